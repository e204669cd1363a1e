#pragma once

// Rectangles and sizes in the convention the handlers and the picture rely on:
// right and bottom are exclusive, so Width() == right - left.
struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    friend bool operator==(const CRect&, const CRect&) = default;
};
