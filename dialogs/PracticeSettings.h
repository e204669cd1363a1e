#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;

// The practice mode's settings (window menu "Вопросы самопроверки…"): one check
// box per kind of question, in the order given. A change is announced at once
// (`switched`: the kind's index, on or off); the window stays open beside the
// main window until closed. The caller remembers the choices.
class PracticeSettings : public QDialog {
    Q_OBJECT
public:
    struct Kind {
        QString name;
        bool on = true;
    };
    PracticeSettings(QWidget* owner, const std::vector<Kind>& kinds);

    // The check box of kind `index`.
    QCheckBox* Box(int index) const { return m_boxes[std::size_t(index)]; }
    int Count() const { return int(m_boxes.size()); }

signals:
    void switched(int index, bool on);

private:
    std::vector<QCheckBox*> m_boxes;
};
