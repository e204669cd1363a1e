#include "OwnedWindowPlace.h"

#include "framework/Dialog.h"
#include "res/Resources.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace OwnedWindowPlace {
namespace {

constexpr int kGap = 8; // between the owner's frame and the window's

bool PlacesItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Whether `rect` (global) covers any of the owner's controls: its child
// widgets but the picture frame, which the window may cover.
bool OverControls(const QWidget* owner, const QRect& rect)
{
    const auto* dialog = qobject_cast<const CDialog*>(owner);
    const QWidget* frame = dialog != nullptr ? dialog->GetDlgItem(Res::IDC_FRAME) : nullptr;
    for (const QWidget* child : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == frame || child->isWindow() || child->isHidden())
            continue;
        if (QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).intersects(rect))
            return true;
    }
    return false;
}

// The position saved under `key` when it is one the window can use: a point
// as RememberPosition writes it (anything else, a text say, is none), with
// the window's frame of `size` inside `available` and clear of the owner's
// controls. (The settings read a malformed point, "@Point(nan x)", as 0,0,
// which is then judged as that place.)
std::optional<QPoint> Remembered(const char* key, QSize size, const QRect& available,
                                 const QWidget* owner)
{
    const QVariant value = QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).value(key);
    if (value.typeId() != QMetaType::QPoint)
        return std::nullopt;
    const QRect rect(value.toPoint(), size);
    if (!available.contains(rect) || OverControls(owner, rect))
        return std::nullopt;
    return rect.topLeft();
}

} // namespace

double OwnerZoom(const QWidget* window)
{
    // The cast gives null for a missing parent as well as for one that is no CDialog, so both
    // yield 1.
    const auto* owner = qobject_cast<const CDialog*>(window->parentWidget());
    return owner != nullptr ? owner->ZoomFactor() : 1.0;
}

void RememberPosition(const QWidget* window, const char* positionKey, QPoint& placedAt)
{
    if (PlacesItself() && window->pos() != placedAt) {
        QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        settings.setValue(positionKey, window->pos());
        // Hiding again without a move then writes nothing.
        placedAt = window->pos();
    }
}

QPoint Place(QWidget* window, const char* positionKey, bool leftFirst)
{
    QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return window->pos();
    const QRect ownerFrame = owner->frameGeometry();
    const QRect available = owner->screen()->availableGeometry();
    // The frame's decorations are not known before the first show: the
    // owner's stand in for them.
    const QSize decorations = ownerFrame.size() - owner->size();
    QSize size = window->size() + decorations;

    if (PlacesItself()) {
        if (const std::optional<QPoint> remembered = Remembered(positionKey, size, available, owner)) {
            window->move(*remembered);
            return window->pos();
        }
    }

    const int top = std::max(available.top(),
                             std::min(ownerFrame.top(), available.bottom() + 1 - size.height()));
    const bool rightFits = ownerFrame.right() + kGap + size.width() <= available.right();
    const bool leftFits = ownerFrame.left() - kGap - size.width() >= available.left();
    QPoint at;
    if (rightFits && !(leftFirst && leftFits)) {
        at = QPoint(ownerFrame.right() + 1 + kGap, top);
    } else if (leftFits) {
        at = QPoint(ownerFrame.left() - kGap - size.width(), top);
    } else {
        // No room beside the owner: over its picture, clear of its controls.
        const auto* dialog = qobject_cast<const CDialog*>(owner);
        const QWidget* frame = dialog != nullptr ? dialog->GetDlgItem(Res::IDC_FRAME) : nullptr;
        QRect over = ownerFrame;
        if (frame != nullptr)
            over = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size())
                       .adjusted(kGap, kGap, -kGap, -kGap);
        size = size.boundedTo(over.size());
        window->resize(size - decorations);
        at = over.bottomRight() + QPoint(1, 1) - QPoint(size.width(), size.height());
        at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
        at.setY(
            std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
    }
    window->move(at);
    return window->pos();
}

} // namespace OwnedWindowPlace
