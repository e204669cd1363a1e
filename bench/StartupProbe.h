#pragma once

// What the two start-up programs share: they watch from outside their dialog
// for the frame's first paint, tell bench_startup when it happened, and can
// describe their controls so that the driver can check that both dialogs
// really are alike.
//
// Environment (set by bench_startup):
//   VORANT_BENCH_FD        a pipe to write the report to
//   VORANT_BENCH_GEOMETRY  when set, the report also lists every control

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <ctime>
#include <functional>
#include <unistd.h>

namespace StartupProbe {

inline long long MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// One line per control in creation order, positions in dialog client pixels.
// Windows of their own that the dialog owns (a modeless log, say) are not
// controls and are left out. `staticText`, when given, returns the text of a
// static text control of the program's own kind (a null string for any other
// widget); a QLabel is one anyway.
inline QStringList Geometry(const QDialog* dialog, const QWidget* frame,
                            const std::function<QString(const QWidget*)>& staticText = {})
{
    QStringList lines;
    const QFont font = dialog->font();
    lines << QStringLiteral("window %1x%2 font \"%3\" %4px")
                 .arg(dialog->width())
                 .arg(dialog->height())
                 .arg(font.family())
                 .arg(QFontInfo(font).pixelSize());
    for (const QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        QString kind;
        QString text;
        const QString ownText = staticText ? staticText(child) : QString();
        if (child == frame) {
            kind = QStringLiteral("frame");
        } else if (auto* button = qobject_cast<const QPushButton*>(child)) {
            kind = QStringLiteral("button");
            text = button->text() + (button->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        } else if (auto* edit = qobject_cast<const QLineEdit*>(child)) {
            kind = QStringLiteral("edit");
            text = edit->text();
        } else if (auto* combo = qobject_cast<const QComboBox*>(child)) {
            kind = QStringLiteral("combo");
            for (int i = 0; i < combo->count(); ++i)
                text += (i ? QStringLiteral("|") : QString()) + combo->itemText(i);
        } else if (auto* group = qobject_cast<const QGroupBox*>(child)) {
            kind = QStringLiteral("group");
            text = group->title();
        } else if (auto* label = qobject_cast<const QLabel*>(child)) {
            kind = QStringLiteral("text");
            text = label->text();
        } else if (!ownText.isNull()) {
            kind = QStringLiteral("text");
            text = ownText;
        } else {
            kind = QStringLiteral("other:") + QLatin1String(child->metaObject()->className());
        }
        const QRect r = child->geometry();
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6")
                     .arg(kind)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(text);
    }
    return lines;
}

// Watches every event of the application for the first paint of `frame()`;
// once that paint is over and `shown()` agrees that the picture is there,
// writes the report and calls `finish()`.
class FirstPaint : public QObject {
public:
    FirstPaint(std::function<QWidget*()> frame, std::function<bool()> shown, std::function<QStringList()> geometry,
               std::function<void()> finish)
        : m_frame(std::move(frame)), m_shown(std::move(shown)), m_geometry(std::move(geometry)),
          m_finish(std::move(finish))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_done || m_pending)
            return false;
        QWidget* frame = m_frame();
        if (frame == nullptr || watched != frame)
            return false;
        // The paint is delivered after this filter: look once it is over and
        // the window's contents have gone to the screen.
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] { AfterPaint(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void AfterPaint()
    {
        m_pending = false;
        if (m_done || !m_shown())
            return;
        m_done = true;
        Report(MonotonicNs());
        m_finish();
    }

    void Report(long long ns)
    {
        const QByteArray fd = qgetenv("VORANT_BENCH_FD");
        if (fd.isEmpty())
            return;
        QByteArray text = QByteArray::number(ns) + '\n';
        if (qEnvironmentVariableIsSet("VORANT_BENCH_GEOMETRY"))
            text += m_geometry().join(QLatin1Char('\n')).toUtf8() + '\n';
        const int out = fd.toInt();
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = write(out, text.constData() + done, size_t(text.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
    }

    std::function<QWidget*()> m_frame;
    std::function<bool()> m_shown;
    std::function<QStringList()> m_geometry;
    std::function<void()> m_finish;
    bool m_pending = false;
    bool m_done = false;
};

} // namespace StartupProbe
