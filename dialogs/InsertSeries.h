#pragma once

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The keys of an insertion series (window menu "Вставлять по одному…"): typed
// (as the own-keys dialog reads them), 1, 2, 3 … or random, whether the series
// starts from an empty heap or from the heap shown, and whether each insertion
// is shown with "Авто". OK with typed keys that ParseKeys refuses names the bad
// key and selects it; the dialog stays open.
class InsertSeriesDialog : public QDialog {
    Q_OBJECT
public:
    explicit InsertSeriesDialog(QWidget* owner);

    // After OK: the keys in order; nullopt: a random key, drawn as an
    // insertion without a key of its own draws it.
    std::vector<std::optional<int>> Keys() const { return m_keys; }
    bool FromEmpty() const;
    bool Animate() const;

    // The controls (tests fill them as a user would).
    QRadioButton* TypedChoice() const { return m_typed; }
    QRadioButton* CountingChoice() const { return m_counting; }
    QRadioButton* RandomChoice() const { return m_random; }
    QLineEdit* KeysEdit() const { return m_edit; }
    QSpinBox* CountBox() const { return m_count; }
    QCheckBox* EmptyBox() const { return m_empty; }
    QCheckBox* AnimateBox() const { return m_animate; }

    void accept() override;

private:
    QRadioButton* m_typed = nullptr;
    QRadioButton* m_counting = nullptr;
    QRadioButton* m_random = nullptr;
    QLineEdit* m_edit = nullptr;
    QSpinBox* m_count = nullptr;
    QCheckBox* m_empty = nullptr;
    QCheckBox* m_animate = nullptr;
    std::vector<std::optional<int>> m_keys;
};
