#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

// Answers modal windows as they appear, so a test can trigger code that runs a
// modal loop. Each window that becomes the active modal widget (and is not the
// one the watcher started under) is recorded by its title and text, then
// closed: message boxes with OK, dialogs through `close` (default: reject, the
// Esc path).
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<void(QDialog*)> close = {}) : m_close(std::move(close))
    {
        m_base = QApplication::activeModalWidget();
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(5);
    }

    QStringList titles;
    QStringList texts;
    // Called with each modal window before it is closed (to inspect it).
    std::function<void(QWidget*)> inspect;

    int Count() const { return int(titles.size()); }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_base || !modal->isVisible() || modal == m_last)
            return;
        m_last = modal;
        titles << modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            texts << box->text();
        else
            texts << QString();
        if (inspect)
            inspect(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (m_close)
                m_close(dialog);
            else
                dialog->reject();
        }
    }

    std::function<void(QDialog*)> m_close;
    QPointer<QWidget> m_base;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};
