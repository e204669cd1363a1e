// The step log: a modeless window beside the main window that collects the
// operations' headings and step sentences, newest in view, copyable as plain
// text, and keeps them while hidden; a long session keeps only the newest
// operations.
#include "dialogs/StepLog.h"
#include "support/TestSettings.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTextCursor>
#include <QtTest>

namespace {

// The log's text for operations first..last, each "Операция k" with two
// steps, and lines before the first heading when `preamble`.
QString ExpectedText(int first, int last, bool dropped, bool preamble)
{
    QStringList operations;
    for (int k = first; k <= last; ++k)
        operations << QStringLiteral("Операция %1\nШаг 1 из 2.\nШаг 2 из 2.").arg(k);
    QString text = operations.join(QStringLiteral("\n\n"));
    if (dropped)
        return StepLog::DroppedNote() + QStringLiteral("\n\n") + text;
    if (preamble)
        return QStringLiteral("Режим угадывания включён.\n\n") + text;
    return text;
}

// Lines kept as the main window keeps them while the log does not exist.
struct PendingLines {
    QStringList lines;
    StepLogWindow window;

    void Line(const QString& line)
    {
        lines << line;
        window.Appended(false);
    }
    void Heading(const QString& heading)
    {
        const bool first = lines.isEmpty();
        if (!first)
            lines << QString();
        window.Appended(true);
        lines << heading;
        if (!first)
            window.Appended(false);
        lines.remove(0, window.TakeExcess());
    }
};

} // namespace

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

    // The newest kMaxOperations operations stay, whole; once older ones
    // went, the first line says so. The same whether the log was shown,
    // hidden, or handed lines kept before it existed.
    void keepsNewestOperations_data()
    {
        QTest::addColumn<int>("operations");
        QTest::addColumn<bool>("preamble"); // a line before the first heading
        QTest::addColumn<QString>("how");   // shown, hidden, handed over
        for (const char* how : {"shown", "hidden", "handed over"}) {
            for (int n : {1, 199, 200, 201, 450}) {
                QTest::addRow("%s, %d", how, n) << n << false << QString::fromLatin1(how);
                if (n == 200 || n == 201)
                    QTest::addRow("%s, %d after a line", how, n) << n << true << QString::fromLatin1(how);
            }
        }
    }
    void keepsNewestOperations()
    {
        QFETCH(int, operations);
        QFETCH(bool, preamble);
        QFETCH(QString, how);
        StepLog log(m_owner.get());
        const bool handed = how == QLatin1String("handed over");
        if (how == QLatin1String("shown")) {
            log.show();
            QVERIFY(QTest::qWaitForWindowExposed(&log));
        }
        PendingLines pending;
        const auto line = [&](const QString& text) { handed ? pending.Line(text) : log.AddLine(text); };
        const auto heading = [&](const QString& text) { handed ? pending.Heading(text) : log.AddHeading(text); };
        if (preamble)
            line(QStringLiteral("Режим угадывания включён."));
        for (int k = 1; k <= operations; ++k) {
            heading(QStringLiteral("Операция %1").arg(k));
            line(QStringLiteral("Шаг 1 из 2."));
            line(QStringLiteral("Шаг 2 из 2."));
        }
        if (handed)
            log.AddLines(pending.lines, pending.window);
        const int kept = std::min(operations, StepLog::kMaxOperations);
        const bool dropped = operations > StepLog::kMaxOperations;
        QCOMPARE(log.Text(), ExpectedText(operations - kept + 1, operations, dropped, preamble));

        // And on: the next operation drops the oldest again, below the note.
        log.AddHeading(QStringLiteral("Операция %1").arg(operations + 1));
        log.AddLine(QStringLiteral("Шаг 1 из 2."));
        log.AddLine(QStringLiteral("Шаг 2 из 2."));
        const int keptNow = std::min(operations + 1, StepLog::kMaxOperations);
        QCOMPARE(log.Text(), ExpectedText(operations + 2 - keptNow, operations + 1,
                                          operations + 1 > StepLog::kMaxOperations, preamble));
        // Nothing of it is kept a second time for undoing.
        QCOMPARE(log.View()->document()->availableUndoSteps(), 0);
    }

    // Dropping operations from the top keeps the user's selection on the
    // same text, as long as that text stays.
    void selectionSurvivesDropping()
    {
        StepLog log(m_owner.get());
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        for (int k = 1; k <= StepLog::kMaxOperations; ++k) {
            log.AddHeading(QStringLiteral("Операция %1").arg(k));
            log.AddLine(QStringLiteral("Шаг 1 из 1."));
        }
        const QString chosen = QStringLiteral("Операция 150");
        QTextCursor cursor = log.View()->document()->find(chosen);
        QVERIFY(!cursor.isNull());
        log.View()->setTextCursor(cursor);
        for (int k = StepLog::kMaxOperations + 1; k <= StepLog::kMaxOperations + 20; ++k) {
            log.AddHeading(QStringLiteral("Операция %1").arg(k));
            log.AddLine(QStringLiteral("Шаг 1 из 1."));
        }
        QVERIFY(log.Text().startsWith(StepLog::DroppedNote()));
        QCOMPARE(log.View()->textCursor().selectedText(), chosen);
    }

private:
    std::unique_ptr<QWidget> m_owner;
};

QTEST_MAIN(TestStepLog)
#include "tst_steplog.moc"
