#pragma once

#include "framework/Dc.h"
#include "heap/PictureLayout.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class OperationRun;
class QPainter;
struct StepNews;

// The one view of the heap picture: a widget over the picture frame's
// interior (never over its 1-pixel border) that paints what the operation's
// cursor says is shown (OperationRun::Shown): the current frame, or both
// lists at the wide gap after a repaint.
//
// - The picture is composed once per change (a move of the cursor, a
//   repaint, a zoom or a new device pixel ratio, a new extent, an
//   in-between picture) and only when it is next needed; a mark changed
//   over it repaints the marks alone.
// - Resolution: the picture keeps the logical size of the frame's interior
//   at zoom 1 and gains device pixels instead (Scale: the widget's device
//   pixel ratio, times the largest scale at which the zoom-1 interior fits
//   the zoomed interior), so it is drawn at the screen's resolution, never
//   enlarged. The strip a zoomed interior leaves over along one side is
//   filled with the picture's background.
// - Magnification (the large picture): a rectangle of the picture, in its
//   logical pixels, to be shown as large as the interior allows; PictureAt
//   is the one rule that drawing, transitions, marks, hit-testing and
//   copies follow.
// - Marks (variable labels, the practice mode's ring, the node chooser's
//   focus box) are layers that their owners add and remove, painted in
//   ascending order over the picture and never part of it.
// - The frame itself stays the control that takes the keyboard and, while
//   an owner wants it, the mouse (SetWantsMouse); the view never does, and
//   has no tab stop. Positions handed to the view are in the frame's
//   coordinates, as a mouse event on the frame has them.
// - The frame's accessible description follows the heap.
class HeapView : public QWidget {
    Q_OBJECT
public:
    static constexpr double MaxMagnification = 4;

    // frame: the picture frame, which becomes the view's parent; its size
    // now is the size at zoom 1.
    HeapView(QWidget* frame, const OperationRun& run);

    // The layout of the picture shown (an in-between picture left out).
    PictureLayout Shown() const;
    // What is shown changed: composed anew when next needed.
    void Refresh();

    // The composed picture as the view shows it: the interior's logical
    // size at Scale() device pixels per logical pixel.
    const QImage& Image() const;
    // Device pixels per logical pixel of the composed picture.
    double Scale() const;
    // The interior's size at zoom 1, in logical pixels.
    QSize LogicalSize() const { return m_logical; }

    // --- magnification -----------------------------------------------------
    // A null rectangle (the default) or one that does not fit larger leaves
    // the picture at the view's scale. Otherwise it is magnified by the
    // largest factor m, 1 < m <= MaxMagnification, at which the rectangle
    // fits the logical size less one pixel on every side, centred.
    void SetPictureExtent(const QRect& extent);
    QRect PictureExtent() const { return m_extent; }
    // Filling the view (the lecture view): the picture's logical size is the
    // view's own size, drawn at the device pixel ratio, and the extent is
    // shown as large as the view allows, smaller than at the normal scale
    // too where the view is smaller than the extent. Off again: the logical
    // size of the frame's interior at zoom 1 as before.
    void SetFillsView(bool fills);
    bool FillsView() const { return m_fills; }
    // Where the picture stands on an image of the logical size at `scale`.
    PicturePlacement PictureAt(double scale) const;
    // At the view's own scale.
    PicturePlacement Placement() const { return PictureAt(Scale()); }

    // --- a transition's in-between picture ------------------------------------
    // Shown instead of Shown() until cleared with nullopt.
    void ShowInBetween(std::optional<PictureLayout> layout);
    bool InBetween() const { return m_inBetween.has_value(); }

    // --- marks ---------------------------------------------------------------
    // Called with a painter whose origin is the picture's origin (the
    // interior's first pixel moved by Placement().offset), whose unit is one
    // device pixel of the picture, clipped to the interior, without
    // antialiasing, and with the picture's scale. Returns a handle (never 0).
    using Layer = std::function<void(QPainter& painter, double scale)>;
    int AddLayer(int order, Layer layer);
    void RemoveLayer(int handle);
    // Repaints the marks; the picture is not composed anew.
    void UpdateLayers();
    int LayerCount() const { return int(m_layers.size()); }

    // --- the mouse ---------------------------------------------------------
    // While at least one owner wants the mouse, the frame takes it (its mouse
    // events reach its event filters); otherwise it is transparent for the
    // mouse, as every static control. Owners are told apart by address.
    void SetWantsMouse(const void* owner, bool wanted);
    bool TakesMouse() const { return !m_mouseOwners.empty(); }
    // The picture's device pixel under a point of the frame (offset left out).
    QPoint DevicePixel(QPointF framePoint) const;
    // The id of the node whose box is under a point of the frame in the
    // picture shown (0 for none).
    int NodeAt(QPointF framePoint) const;

signals:
    // The composed picture changed (a test's or a watcher's cue).
    void composed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Compose() const;
    void FitFrame();

    const OperationRun& m_run;
    QWidget* m_frame;
    QSize m_logical;
    QSize m_normalLogical; // the interior's size at zoom 1
    bool m_fills = false;
    QRect m_extent;
    std::optional<PictureLayout> m_inBetween;
    mutable QImage m_image;
    mutable bool m_dirty = true;
    struct LayerEntry {
        int handle;
        int order;
        Layer paint;
    };
    std::vector<LayerEntry> m_layers; // by order, then by handle
    int m_lastLayer = 0;
    std::vector<const void*> m_mouseOwners;
};
