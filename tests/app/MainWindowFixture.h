#pragma once

#include "app/AlgorithmPanel.h"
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

// The main window, created and shown as the application shows it, with short
// ways to reach its controls and its picture.
struct MainWindow {
    std::unique_ptr<CVorantDlg> dlg = std::make_unique<CVorantDlg>();

    MainWindow()
    {
        dlg->Create();
        dlg->show();
        dlg->activateWindow();
        (void)QTest::qWaitForWindowActive(dlg.get());
    }

    // The window's state, which only this fixture may reach (a friend of the window).
    static CVisualVorant& HeapOf(CVorantDlg& d) { return d.m_heap; }
    static const CVisualVorant& HeapOf(const CVorantDlg& d) { return d.m_heap; }
    static bool AutoOf(const CVorantDlg& d) { return d.m_auto; }
    static int OperationOf(const CVorantDlg& d) { return d.m_operation; }
    static int DelayOf(const CVorantDlg& d) { return d.m_delay; }
    static int CountOf(const CVorantDlg& d) { return d.m_count; }
    // The practice mode, built as the window builds it when first switched on.
    static PracticeMode& PracticeOf(CVorantDlg& d) { return d.Practice(); }
    static CRect FrameOf(const CVorantDlg& d) { return d.m_frame; }
    static CSize FrameSizeOf(const CVorantDlg& d) { return d.m_frameSize; }
    CVisualVorant& Heap() const { return dlg->m_heap; }
    // The algorithm window's feature.
    AlgorithmPanel& Algorithm() const { return *dlg->m_algorithm; }
    // An observer told after the window's features, until RemoveObservers.
    void AddObserver(StepObserver* observer) const { dlg->AddObserver(observer); }
    void RemoveObservers() const { dlg->m_observers.clear(); }
    // The window's operation and its timeline.
    const OperationRun& Run() const { return dlg->m_run; }
    // The layout of the picture the frame shows.
    PictureLayout Shown() const { return dlg->Shown(); }
    bool Auto() const { return dlg->m_auto; }
    int OperationIndex() const { return dlg->m_operation; }
    int Delay() const { return dlg->m_delay; }
    int Count() const { return dlg->m_count; }
    CRect Frame() const { return dlg->m_frame; }
    CSize FrameSize() const { return dlg->m_frameSize; }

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

    // The frame's interior as it stands on the drawing surface.
    QImage Interior() const { return *dlg->ClientSurface(); }

    // What a drawing call of the engine would put into the interior now.
    template <class Draw> QImage Expected(Draw draw) const
    {
        QImage target(dlg->ClientSurface()->size(), dlg->ClientSurface()->format());
        target.fill(Qt::black);
        CDC dc(&target, dlg->ClientSurfaceOrigin());
        draw(dc);
        return target;
    }

    QImage ExpectedHeap(int gap) const
    {
        return Expected([&](CDC& dc) { dlg->m_heap.DrawHeap(dc, dlg->m_frame, dlg->m_frameSize, gap); });
    }
    QImage ExpectedBoth() const
    {
        return Expected([&](CDC& dc) { dlg->m_heap.DrawBothHeaps(dc, dlg->m_frame, dlg->m_frameSize); });
    }

    // Animation controls: combo box, Ok 1007, ">>", "Авто" as "1011".
    QString Controls() const
    {
        auto on = [](QWidget* w) { return w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'); };
        return QString() + on(Combo()) + on(Button(Res::IDC_START)) + on(Button(Res::IDC_STEP)) +
               on(Button(Res::IDC_AUTO));
    }
};
