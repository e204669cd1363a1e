#include "HeapView.h"

#include "heap/HeapDescription.h"
#include "heap/HitTest.h"
#include "heap/OperationRun.h"
#include "heap/PicturePainter.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

HeapView::HeapView(QWidget* frame, const OperationRun& run)
    : QWidget(frame), m_run(run), m_frame(frame), m_logical(frame->size() - QSize(2, 2)),
      m_normalLogical(m_logical)
{
    // The view paints every pixel of its rectangle, so the frame under it is
    // never painted for the view's own repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
    FitFrame();
    frame->installEventFilter(this);
    show();
}

PictureLayout HeapView::Shown() const
{
    return m_run.Shown();
}

void HeapView::Refresh()
{
    m_dirty = true;
    update();
    const QString description = DescribeHeap(m_run.Heap());
    // Setting the description announces it to assistive technology: only a
    // change is set.
    if (m_frame->accessibleDescription() != description)
        m_frame->setAccessibleDescription(description);
}

double HeapView::Scale() const
{
    const double ratio = devicePixelRatioF();
    if (m_logical.isEmpty() || size() == m_logical)
        return ratio;
    // The base units grow with the font's metrics, not exactly with the zoom:
    // the largest uniform scale at which the zoom-1 interior fits the zoomed one.
    return std::min(double(width()) / m_logical.width(), double(height()) / m_logical.height()) *
           ratio;
}

const QImage& HeapView::Image() const
{
    if (m_dirty || m_image.devicePixelRatio() != Scale())
        Compose();
    return m_image;
}

void HeapView::Compose() const
{
    m_dirty = false;
    const double scale = Scale();
    QImage image((QSizeF(m_logical) * scale).toSize(), QImage::Format_RGB32);
    if (image.isNull())
        return; // no memory for it: the view keeps its last picture
    image.setDevicePixelRatio(scale);
    const PicturePlacement at = PictureAt(scale);
    ComposeInto(image, m_inBetween ? *m_inBetween : Shown(), at.scale, at.offset);
    m_image = std::move(image);
    emit const_cast<HeapView*>(this)->composed();
}

void HeapView::SetPictureExtent(const QRect& extent)
{
    if (extent == m_extent)
        return;
    const PicturePlacement before = Placement();
    m_extent = extent;
    if (Placement() != before)
        Refresh();
}

PicturePlacement HeapView::PictureAt(double scale) const
{
    const PicturePlacement plain{scale, {}};
    if (m_extent.isEmpty() || m_logical.isEmpty() || !(scale > 0))
        return plain;
    // One logical pixel of room on every side keeps the rounded device edges
    // inside the picture.
    const double magnification =
        std::min({(m_logical.width() - 2.0) / m_extent.width(),
                  (m_logical.height() - 2.0) / m_extent.height(), MaxMagnification});
    if (!(magnification > 1.0) && !(m_fills && magnification > 0.0))
        return plain;
    const double magnified = scale * magnification;
    // Device edges as the picture's painter rounds them: halves away from zero.
    const auto edge = [magnified](int logical) { return int(std::lround(logical * magnified)); };
    const QSize device = (QSizeF(m_logical) * scale).toSize();
    const auto centred = [](int room, int low, int high) {
        // [low, high) centred in [0, room), never past either end.
        const int at = (room - (high - low)) / 2 - low;
        return std::max(-low, std::min(at, room - high));
    };
    const QPoint offset(centred(device.width(), edge(m_extent.left()),
                                edge(m_extent.left() + m_extent.width())),
                        centred(device.height(), edge(m_extent.top()),
                                edge(m_extent.top() + m_extent.height())));
    return {magnified, offset};
}

void HeapView::ShowInBetween(std::optional<PictureLayout> layout)
{
    if (!layout && !m_inBetween)
        return;
    m_inBetween = std::move(layout);
    Refresh();
}

int HeapView::AddLayer(int order, Layer layer)
{
    const int handle = ++m_lastLayer;
    const auto at = std::upper_bound(m_layers.begin(), m_layers.end(), order,
                                     [](int o, const LayerEntry& entry) { return o < entry.order; });
    m_layers.insert(at, LayerEntry{handle, order, std::move(layer)});
    UpdateLayers();
    return handle;
}

void HeapView::RemoveLayer(int handle)
{
    const auto found = std::find_if(m_layers.begin(), m_layers.end(),
                                    [handle](const LayerEntry& e) { return e.handle == handle; });
    if (found == m_layers.end())
        return;
    m_layers.erase(found);
    UpdateLayers();
}

void HeapView::UpdateLayers()
{
    update();
}

void HeapView::SetWantsMouse(const void* owner, bool wanted)
{
    const auto found = std::find(m_mouseOwners.begin(), m_mouseOwners.end(), owner);
    if (wanted && found == m_mouseOwners.end())
        m_mouseOwners.push_back(owner);
    else if (!wanted && found != m_mouseOwners.end())
        m_mouseOwners.erase(found);
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents, m_mouseOwners.empty());
}

QPoint HeapView::DevicePixel(QPointF framePoint) const
{
    const QPointF device = (framePoint - QPointF(pos())) * devicePixelRatioF();
    return QPoint(int(std::floor(device.x())), int(std::floor(device.y()))) - Placement().offset;
}

int HeapView::NodeAt(QPointF framePoint) const
{
    return NodeAtDevicePixel(Shown(), DevicePixel(framePoint), Placement().scale);
}

void HeapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& image = Image();
    const QRect all = rect();
    if (image.devicePixelRatio() == 1.0 && image.size() == all.size()) {
        painter.drawImage(0, 0, image);
    } else {
        // A zoomed window: the picture has the logical size of zoom 1 at a
        // resolution that fills the interior along one side; it is drawn
        // pixel for pixel, the strip left over on the other side in the
        // colour of its bottom-right pixel (the picture's background).
        if (!image.isNull())
            painter.fillRect(all, image.pixelColor(image.width() - 1, image.height() - 1));
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / devicePixelRatioF()), image);
    }
    if (m_layers.empty())
        return;
    const qreal ratio = devicePixelRatioF();
    const PicturePlacement picture = Placement();
    for (const LayerEntry& layer : m_layers) {
        painter.save();
        painter.setClipRect(all);
        // One unit a device pixel: the picture is shown pixel for pixel.
        painter.scale(1 / ratio, 1 / ratio);
        painter.translate(picture.offset);
        painter.setRenderHint(QPainter::Antialiasing, false);
        layer.paint(painter, picture.scale);
        painter.restore();
    }
}

bool HeapView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame && event->type() == QEvent::Resize)
        FitFrame();
    return QWidget::eventFilter(watched, event);
}

void HeapView::FitFrame()
{
    setGeometry(m_frame->rect().adjusted(1, 1, -1, -1));
    if (m_fills)
        m_logical = size();
    m_dirty = true;
}

void HeapView::SetFillsView(bool fills)
{
    if (fills == m_fills)
        return;
    m_fills = fills;
    m_logical = fills ? size() : m_normalLogical;
    Refresh();
}
