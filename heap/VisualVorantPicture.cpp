#include "VisualVorant.h"

#include "Colors.h"
#include "PictureLayout.h"
#include "PicturePainter.h"

#include "framework/Dc.h"
#include "framework/Geometry.h"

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
    // At the surface's scale (a zoomed window, a high-density screen): the
    // same layout, painted in the surface's device pixels.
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

bool CVisualVorant::DrawnStep(bool reset, void (CVisualVorant::*resetStep)(),
                             Advanced (CVisualVorant::*advance)(), CDC& dc, const CRect& frame,
                             const CSize& frameSize)
{
    if (reset) {
        (this->*resetStep)();
        return false;
    }
    const Advanced step = (this->*advance)();
    Draw(dc, frame, frameSize, step.plan);
    return step.finished;
}

bool CVisualVorant::StepFindMin(bool reset, CDC& dc, const CRect& frame, const CSize& frameSize)
{
    return DrawnStep(reset, &CVisualVorant::ResetFindMin, &CVisualVorant::AdvanceFindMin, dc, frame,
                     frameSize);
}

bool CVisualVorant::StepDeleteMin(bool reset, CDC& dc, const CRect& frame,
                                  const CSize& frameSize)
{
    return DrawnStep(reset, &CVisualVorant::ResetDeleteMin, &CVisualVorant::AdvanceDeleteMin, dc,
                     frame, frameSize);
}

bool CVisualVorant::StepUnion(bool reset, CDC& dc, const CRect& frame, const CSize& frameSize)
{
    return DrawnStep(reset, &CVisualVorant::ResetUnion, &CVisualVorant::AdvanceUnion, dc, frame,
                     frameSize);
}
