#pragma once

// A small dialog for the framework's tests: the main window's kinds of
// controls (two validated edit boxes, buttons, a combo box, a black frame),
// and helpers that answer the modal windows a test opens.

#include "framework/ClientDC.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/DialogTemplate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace TestIds {
inline constexpr int Template = 9001;
inline constexpr int Combo = 1000;
inline constexpr int Delay = 1001;
inline constexpr int Other = 1004;
inline constexpr int Count = 1009;
inline constexpr int Frame = 1018;
} // namespace TestIds

inline const DialogTemplate& TestTemplate()
{
    static const DialogTemplate t = [] {
        using K = ControlKind;
        namespace S = ControlStyle;
        DialogTemplate d;
        d.id = TestIds::Template;
        d.caption = QStringLiteral("Test");
        d.cx = 220;
        d.cy = 120;
        auto add = [&d](int id, K kind, unsigned style, QRect r, const char* text = "") {
            ControlTemplate c;
            c.id = id;
            c.kind = kind;
            c.style = style;
            c.x = r.x();
            c.y = r.y();
            c.cx = r.width();
            c.cy = r.height();
            c.text = QString::fromUtf8(text);
            d.controls.push_back(c);
        };
        add(IDOK, K::DefPushButton, S::TabStop, QRect(160, 7, 50, 14), "OK");
        add(TestIds::Delay, K::Edit, S::Border | S::TabStop, QRect(10, 10, 40, 12));
        add(TestIds::Count, K::Edit, S::Border | S::TabStop, QRect(60, 10, 40, 12));
        add(TestIds::Other, K::PushButton, S::TabStop, QRect(110, 10, 40, 12), "Other");
        add(TestIds::Combo, K::ComboBox, S::TabStop, QRect(10, 26, 80, 50));
        add(IDC_STATIC, K::GroupBox, S::None, QRect(5, 0, 150, 42), "Values");
        add(TestIds::Frame, K::BlackFrame, S::None, QRect(5, 45, 210, 70));
        d.initData = {{TestIds::Combo, {QStringLiteral("zero"), QStringLiteral("one")}}};
        return d;
    }();
    return t;
}

// The dialog: delay 0..10000 and count 1..16 exchanged in that order; counts
// of the notifications it received; OnPaint fills the frame's interior.
class TestDialog : public CDialog {
public:
    explicit TestDialog(QWidget* parent = nullptr) : CDialog(&TestTemplate(), parent)
    {
        OnKillFocus(TestIds::Delay, [this] { ++killFocus; });
        OnClicked(TestIds::Other, [this] { ++clicks; });
        OnSelChange(TestIds::Combo, [this] { ++selChanges; });
    }

    QRect FrameInterior() const
    {
        const CRect r = GetDlgItemRect(TestIds::Frame);
        return QRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2);
    }

    // Draws a plain colour over the frame's interior, as a handler would.
    void Draw(const QColor& color)
    {
        CClientDC dc(this);
        QImage image = dc.CreateCompatibleBitmap(FrameInterior().width(),
                                                 FrameInterior().height());
        image.fill(color);
        dc.BitBlt(FrameInterior().x(), FrameInterior().y(), image);
    }

    int m_delay = 500;
    int m_count = 10;
    int killFocus = 0;
    int clicks = 0;
    int selChanges = 0;
    int paints = 0;
    QColor paintColor; // invalid: OnPaint draws nothing
    std::vector<int> ticks;
    std::vector<std::pair<unsigned, long>> sysCommands;

    using CDialog::OnClicked;
    using CDialog::OnMenuCommand;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, TestIds::Delay, m_delay);
        DDV_MinMaxInt(pDX, m_delay, 0, 10000);
        DDX_Text(pDX, TestIds::Count, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 16);
    }

    void OnPaint() override
    {
        ++paints;
        if (paintColor.isValid())
            Draw(paintColor);
    }

    void OnTimer(int id) override { ticks.push_back(id); }

    void OnSysCommand(unsigned id, long param) override
    {
        sysCommands.emplace_back(id, param);
        CDialog::OnSysCommand(id, param);
    }
};

// Polls for modal windows and popups the code under test opens (they run their
// own event loops) and hands each to `answer` once; `answer` closes it.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }

    int answered = 0;

private:
    void Poll()
    {
        QWidget* window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window == m_current || !Interesting(window))
            return;
        m_current = window;
        ++answered;
        m_answer(window);
        m_current = nullptr;
    }

    bool Interesting(QWidget* window) const
    {
        return qobject_cast<QMessageBox*>(window) || qobject_cast<QMenu*>(window) ||
               window->property("answerMe").toBool();
    }

    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    QWidget* m_current = nullptr;
};

// Presses a message box's OK button, after looking at it.
inline void PressOk(QWidget* window)
{
    if (auto* box = qobject_cast<QMessageBox*>(window))
        box->button(QMessageBox::Ok)->click();
}

// Runs `action` once the dialog's modal loop shows it, then returns DoModal's
// result. A dialog still open after 10 seconds is ended with -99, so a broken
// close path fails the test instead of hanging it.
inline int RunModal(CDialog& dialog, std::function<void()> action)
{
    bool done = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (dialog.isVisible() && QTest::qWaitForWindowActive(&dialog))
            action();
    });
    QElapsedTimer clock;
    clock.start();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (!done && clock.elapsed() > 10000 && dialog.isVisible())
            dialog.EndDialog(-99);
    });
    watchdog.start(100);
    const int result = dialog.DoModal();
    done = true;
    return result;
}
