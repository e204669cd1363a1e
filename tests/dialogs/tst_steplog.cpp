// The step log: a modeless window beside the main window that collects the
// operations' headings and step sentences, newest in view, copyable as plain
// text, and keeps them while hidden.
#include "dialogs/StepLog.h"
#include "support/TestSettings.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>

class TestStepLog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KeepSettingsApart(); }
    void init()
    {
        QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).clear();
        m_owner = std::make_unique<QWidget>();
        m_owner->setGeometry(20, 20, 150, 200);
        m_owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    }
    void cleanup() { m_owner.reset(); }

    void headingsAndLinesInOrder()
    {
        StepLog log(m_owner.get());
        log.AddHeading(QStringLiteral("Удаление минимума. Куча: 12 -5"));
        log.AddLine(QStringLiteral("Шаг 1 из 2. Первый."));
        log.AddLine(QStringLiteral("Шаг 2 из 2. Второй."));
        log.AddHeading(QStringLiteral("Вставка. Куча: 12"));
        log.AddLine(QStringLiteral("Шаг 1 из 1. Третий."));
        QCOMPARE(log.Text(), QStringLiteral("Удаление минимума. Куча: 12 -5\n"
                                            "Шаг 1 из 2. Первый.\n"
                                            "Шаг 2 из 2. Второй.\n"
                                            "\n"
                                            "Вставка. Куча: 12\n"
                                            "Шаг 1 из 1. Третий."));
    }

    // Shown with show(): the owner stays usable, the log sits on its screen
    // with its own title and size.
    void modelessWindowBesideOwner()
    {
        StepLog log(m_owner.get());
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        QVERIFY(log.isWindow());
        QCOMPARE(log.parentWidget(), m_owner.get());
        QCOMPARE(log.windowTitle(), QStringLiteral("Журнал шагов"));
        QCOMPARE(log.windowModality(), Qt::NonModal);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(log.size(), QSize(560, 360));
        const QRect available = m_owner->screen()->availableGeometry();
        QVERIFY2(available.contains(log.geometry()), qPrintable(QStringLiteral("%1,%2").arg(log.x()).arg(log.y())));
        QVERIFY(log.frameGeometry().left() > m_owner->frameGeometry().right()); // room on the right: beside it
        QVERIFY(log.View()->isReadOnly());
    }

    // No room to the right of the owner: the log opens to its left.
    void besideOwnerOnTheLeft()
    {
        const QRect available = m_owner->screen()->availableGeometry();
        m_owner->move(available.right() - m_owner->frameGeometry().width() - 10, 20);
        StepLog log(m_owner.get());
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        QVERIFY(available.contains(log.frameGeometry()));
        QVERIFY(log.frameGeometry().right() < m_owner->frameGeometry().left());
    }

    // Lines added while shown or while hidden: the newest is in view.
    void newestLineInView()
    {
        StepLog log(m_owner.get());
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        QScrollBar* bar = log.View()->verticalScrollBar();
        for (int i = 1; i <= 200; ++i)
            log.AddLine(QStringLiteral("Шаг %1 из 200.").arg(i));
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());

        log.hide();
        log.AddHeading(QStringLiteral("Поиск минимума"));
        log.AddLine(QStringLiteral("Последний."));
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        QTRY_COMPARE(bar->value(), bar->maximum());
        QVERIFY(log.Text().endsWith(QStringLiteral("\n\nПоиск минимума\nПоследний.")));
    }

    // Esc hides the window; shown again it holds the same text, which selects
    // and copies as plain text but does not take typing.
    void keepsTextAndCopiesIt()
    {
        StepLog log(m_owner.get());
        log.AddHeading(QStringLiteral("Объединение"));
        log.AddLine(QStringLiteral("Шаг 1 из 3. Корень -63."));
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        const QString text = log.Text();

        UserInput::Click(log.View());
        UserInput::Key(&log, Qt::Key_Escape);
        QTRY_VERIFY(!log.isVisible());
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        QCOMPARE(log.Text(), text);

        UserInput::Click(log.View());
        UserInput::Key(&log, Qt::Key_X);
        UserInput::Key(&log, Qt::Key_Delete);
        QCOMPARE(log.Text(), text);

        QApplication::clipboard()->clear();
        log.View()->selectAll();
        log.View()->copy();
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

private:
    std::unique_ptr<QWidget> m_owner;
};

QTEST_MAIN(TestStepLog)
#include "tst_steplog.moc"
