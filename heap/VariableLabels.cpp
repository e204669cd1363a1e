#include "VariableLabels.h"

#include "PictureGeometry.h"
#include "PicturePainter.h"
#include "VisualVorant.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Logical pixels kept clear between a label and the box it names, and
// between a label and whatever stands left of it.
constexpr int kClearance = 3;
constexpr int kPadding = 1;

QFont LabelFont(double scale)
{
    QFont font = KeyFont(scale);
    font.setItalic(true);
    return font;
}

// The root the scan's mark `fill`/`pen` is on, 0 when none.
int MarkedRoot(const PictureLayout& layout, bool byFill, COLORREF colour)
{
    for (const NodeBox& box : layout.boxes) {
        if (byFill ? box.fill == colour : box.pen == colour)
            return box.id;
    }
    return 0;
}

bool IsScan(const StepRecord& record)
{
    if (record.operation != Operation::FindMin && record.operation != Operation::DeleteMin)
        return false;
    return record.kind == StepRecord::Kind::Start || record.kind == StepRecord::Kind::ScanMove ||
           record.kind == StepRecord::Kind::ScanEnd;
}

bool InLinkLoop(const StepRecord& record)
{
    return record.kind == StepRecord::Kind::Merge || record.kind == StepRecord::Kind::Link;
}

// Roots stand in a list's root row; every other box is lower down in its tree.
bool IsRoot(const NodeBox& box)
{
    return box.box.top() == Picture::MainOriginY || box.box.top() == Picture::SecondOriginY;
}

} // namespace

QColor VariableLabelColor()
{
    return QColor(140, 0, 160);
}

std::vector<VariableLabel> VariableLabels(const PictureLayout& layout, const StepRecord& record,
                                          const CVisualVorant& heap, double scale)
{
    // The names per node, in the order they are written.
    std::vector<std::pair<int, QStringList>> named;
    const auto name = [&named](int id, const QString& text) {
        if (id == 0)
            return;
        for (auto& [nodeId, texts] : named) {
            if (nodeId == id) {
                texts << text;
                return;
            }
        }
        named.push_back({id, QStringList{text}});
    };
    if (record.finished) {
        // Nothing left to look at.
    } else if (IsScan(record)) {
        name(MarkedRoot(layout, true, Colors::MinimumFill), QStringLiteral("min"));
        if (record.kind != StepRecord::Kind::ScanEnd)
            name(MarkedRoot(layout, false, Colors::ScanPen), QStringLiteral("x"));
    } else if (InLinkLoop(record)) {
        if (const HeapNode* x = heap.LinkCursor()) {
            name(x->id, QStringLiteral("x"));
            if (x->next != nullptr)
                name(x->next->id, QStringLiteral("y"));
        }
    }

    const QFontMetrics metrics(LabelFont(scale));
    std::vector<VariableLabel> labels;
    for (const auto& [id, texts] : named) {
        const NodeBox* box = layout.Find(id);
        if (box == nullptr)
            continue;
        // Only a root: the blank space left of it in its row holds no box.
        if (!IsRoot(*box))
            continue;
        const NodeBox* leftNeighbour = nullptr;
        for (const NodeBox& other : layout.boxes) {
            if (other.id == id || other.box.top() != box->box.top())
                continue;
            if (other.box.left() < box->box.left() &&
                (leftNeighbour == nullptr || other.box.left() > leftNeighbour->box.left()))
                leftNeighbour = &other;
        }
        VariableLabel label;
        label.nodeId = id;
        label.text = texts.join(QStringLiteral(", "));
        const int pad = ScaledEdge(kPadding, scale);
        const int width = metrics.horizontalAdvance(label.text) + 2 * pad;
        const int height = metrics.height();
        const int right = ScaledEdge(box->box.left() - kClearance, scale);
        const int middle = ScaledEdge(box->box.top(), scale) +
                           (ScaledEdge(box->box.bottom() + 1, scale) - ScaledEdge(box->box.top(), scale)) / 2;
        label.device = QRect(right - width, middle - height / 2, width, height);
        // The space ends at the box to the left (its outline's ring and some air) or the frame's edge.
        const int limit = leftNeighbour != nullptr
                              ? PaintedBox(*leftNeighbour, scale).right() + 1 + ScaledEdge(kClearance, scale)
                              : 0;
        if (label.device.left() < limit)
            continue;
        labels.push_back(label);
    }
    return labels;
}

void PaintVariableLabels(QPainter& painter, const std::vector<VariableLabel>& labels, double scale)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(LabelFont(scale));
    for (const VariableLabel& label : labels) {
        painter.fillRect(label.device, Qt::white);
        painter.setPen(VariableLabelColor());
        painter.drawText(label.device, Qt::AlignCenter, label.text);
    }
    painter.restore();
}
