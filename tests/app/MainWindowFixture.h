#pragma once

#include "app/AlgorithmPanel.h"
#include "app/HeapView.h"
#include "app/VorantDlg.h"
#include "framework/Dc.h"
#include "framework/DialogTemplate.h"
#include "res/Resources.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Told of each event of the main window's run (tests).
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void Follow(const OperationRun& run, const StepNews& news) = 0;
};

// The main window, created and shown as the application shows it, with short
// ways to reach its controls and its picture.
struct MainWindow {
    std::unique_ptr<CVorantDlg> dlg = std::make_unique<CVorantDlg>();
    std::vector<QMetaObject::Connection> observers;

    MainWindow()
    {
        dlg->Create();
        dlg->show();
        dlg->activateWindow();
        (void)QTest::qWaitForWindowActive(dlg.get());
    }

    static CVisualVorant& HeapOf(CVorantDlg& d) { return d.Heap(); }
    static const CVisualVorant& HeapOf(const CVorantDlg& d) { return d.Heap(); }
    static bool AutoOf(const CVorantDlg& d) { return d.Auto(); }
    static int OperationOf(const CVorantDlg& d) { return d.OperationIndex(); }
    static int DelayOf(const CVorantDlg& d) { return d.Delay(); }
    static int CountOf(const CVorantDlg& d) { return d.Count(); }
    // The practice mode, built as the window builds it when first switched on.
    static PracticeMode& PracticeOf(CVorantDlg& d) { return d.Practice(); }
    static CRect FrameOf(const CVorantDlg& d) { return d.FrameRect(); }
    static CSize FrameSizeOf(const CVorantDlg& d) { return d.FrameSize(); }
    CVisualVorant& Heap() const { return dlg->Heap(); }
    // The algorithm window's feature.
    AlgorithmPanel& Algorithm() const { return dlg->Algorithm(); }
    // An observer told once the window's features have followed each event
    // (the run's `settled`), until RemoveObservers.
    void AddObserver(StepObserver* observer)
    {
        observers.push_back(QObject::connect(
            &dlg->Run(), &OperationRun::settled, dlg.get(),
            [this, observer](const StepNews& news) { observer->Follow(dlg->Run(), news); }));
    }
    void RemoveObservers()
    {
        for (const QMetaObject::Connection& connection : observers)
            QObject::disconnect(connection);
        observers.clear();
    }
    // The window's operation and its timeline.
    const OperationRun& Run() const { return dlg->Run(); }
    // The layout of the picture the frame shows.
    PictureLayout Shown() const { return dlg->Shown(); }
    // The one view of the picture.
    HeapView& View() const { return dlg->View(); }
    bool Auto() const { return dlg->Auto(); }
    int OperationIndex() const { return dlg->OperationIndex(); }
    int Delay() const { return dlg->Delay(); }
    int Count() const { return dlg->Count(); }
    CRect Frame() const { return dlg->FrameRect(); }
    CSize FrameSize() const { return dlg->FrameSize(); }

    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(dlg->GetDlgItem(id)); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(dlg->GetDlgItem(id)); }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(dlg->GetDlgItem(Res::IDC_OPERATION)); }

    QWindow* Window() const { return dlg->windowHandle(); }

    // A click as a user gives it: at the window, where the control shows (see
    // UserInput).
    void Click(int id) const { UserInput::Click(dlg->GetDlgItem(id)); }
    static void ClickOn(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
    {
        UserInput::Click(widget, button);
    }
    // A key as a user presses it: to the window, which hands it to the focus
    // widget after its shortcuts.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(Window(), key, modifiers);
    }

    // Types `text` into an edit box as a user would: a click into it, select
    // all, erase, type; every key through the window.
    void Type(int id, const QString& text) const
    {
        QVERIFY2(UserInput::Fill(Edit(id), text), "the click did not reach the edit box");
    }

    // Chooses an operation as a user does: a click on the list opens it, the
    // arrow keys move to the operation, Enter takes it.
    void SelectOperation(int index) const
    {
        QComboBox* combo = Combo();
        ClickOn(combo);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY2(popup != nullptr, "the click did not open the list");
        Key(Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(combo->currentIndex(), index);
    }

    // The frame's interior as the view shows it.
    QImage Interior() const { return View().Image(); }

    // What a drawing call of the engine would put into the interior now.
    template <class Draw> QImage Expected(Draw draw) const
    {
        const QImage& shown = View().Image();
        QImage target(shown.size(), shown.format());
        target.fill(Qt::black);
        const CRect frame = dlg->FrameRect();
        CDC dc(&target, QPoint(frame.left + 1, frame.top + 1));
        draw(dc);
        return target;
    }

    QImage ExpectedHeap(int gap) const
    {
        return Expected([&](CDC& dc) { Heap().DrawHeap(dc, Frame(), FrameSize(), gap); });
    }
    QImage ExpectedBoth() const
    {
        return Expected([&](CDC& dc) { Heap().DrawBothHeaps(dc, Frame(), FrameSize()); });
    }

    // Animation controls: combo box, Ok 1007, ">>", "Авто" as "1011".
    QString Controls() const
    {
        auto on = [](QWidget* w) { return w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'); };
        return QString() + on(Combo()) + on(Button(Res::IDC_START)) + on(Button(Res::IDC_STEP)) +
               on(Button(Res::IDC_AUTO));
    }
};
