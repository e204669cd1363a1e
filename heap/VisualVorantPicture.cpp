#include "VisualVorant.h"

#include "Colors.h"
#include "PictureLayout.h"
#include "PicturePainter.h"

#include <QImage>

// The picture is composed in an image as large as the frame's interior and
// copied into the frame in one piece. Where everything stands comes from
// PictureLayout, how it looks from PicturePainter.

void CVisualVorant::ComposeAndCopy(CDC& dc, const CRect& frame, const CSize& frameSize,
                                   const PictureLayout& layout)
{
    // The frame's 1-pixel border stays as it is; the image is its interior.
    const int width = frameSize.cx - 2;
    const int height = frameSize.cy - 2;
    if (width <= 0 || height <= 0)
        return;
    // At the surface's scale (a zoomed window): the same layout, painted in
    // the surface's device pixels.
    QImage image = dc.CreateCompatibleBitmap(width, height);
    if (image.isNull())
        return; // no image: the frame keeps its old picture
    ComposeInto(image, layout, dc.Scale());

    dc.BitBlt(frame.left + 1, frame.top + 1, image);
}

void CVisualVorant::DrawHeap(CDC& dc, const CRect& frame, const CSize& frameSize, int gap)
{
    ComposeAndCopy(dc, frame, frameSize, LayOut(*this, Picture::Plan{false, gap}));
}

void CVisualVorant::DrawBothHeaps(CDC& dc, const CRect& frame, const CSize& frameSize)
{
    ComposeAndCopy(dc, frame, frameSize, LayOut(*this, Picture::Plan{true, Picture::WideGap}));
}

void CVisualVorant::Draw(CDC& dc, const CRect& frame, const CSize& frameSize, Picture::Plan plan)
{
    if (plan.bothLists)
        DrawBothHeaps(dc, frame, frameSize);
    else
        DrawHeap(dc, frame, frameSize, plan.gap);
}

// --- the drawing steppers: one step's list work, then its picture -------------------

bool CVisualVorant::StepFindMin(bool reset, CDC& dc, const CRect& frame, const CSize& frameSize)
{
    if (reset) {
        ResetFindMin();
        return false;
    }
    const Advanced step = AdvanceFindMin();
    Draw(dc, frame, frameSize, step.plan);
    return step.finished;
}

bool CVisualVorant::StepDeleteMin(bool reset, CDC& dc, const CRect& frame,
                                  const CSize& frameSize)
{
    if (reset) {
        ResetDeleteMin();
        return false;
    }
    const Advanced step = AdvanceDeleteMin();
    Draw(dc, frame, frameSize, step.plan);
    return step.finished;
}

bool CVisualVorant::StepUnion(bool reset, CDC& dc, const CRect& frame, const CSize& frameSize)
{
    if (reset) {
        ResetUnion();
        return false;
    }
    const Advanced step = AdvanceUnion();
    Draw(dc, frame, frameSize, step.plan);
    return step.finished;
}
