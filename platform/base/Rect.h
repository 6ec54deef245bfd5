// CPoint, CSize and CRect over the Win32 POINT, SIZE and RECT, and the Win32 rectangle
// functions. Right and bottom edges are exclusive. Arithmetic saturates at the LONG range
// instead of overflowing, so huge coordinates from a caller cannot wrap a rectangle.
#pragma once

#include "base/windef.h"

#include <algorithm>
#include <limits>

// The functions from here to InflateRect return FALSE for a null rectangle and write nothing,
// except IsRectEmpty, which counts a missing rectangle as empty.
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
// Both return FALSE and an empty destination when the result is empty.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// FALSE also covers a missing destination or first rectangle, when nothing is written; a missing
// second rectangle cuts nothing away.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

namespace base {
// Inline: every drawing primitive saturates its coordinates.
inline LONG saturate(long long value)
{
    // Clamping happens in long long, so the narrowing cast sees only values that fit. Callers must
    // widen before adding, as in 1LL * a + b; an int sum would already have overflowed.
    return static_cast<LONG>(std::clamp<long long>(
        value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}
}

// A width and height that converts implicitly from SIZE and POINT. Constructors and SetSize store
// values unchanged, negatives included; only the arithmetic saturates.
class CSize : public SIZE {
public:
    CSize() { cx = cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX, cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx, cy = initSize.cy; }
    CSize(POINT initPt) { cx = initPt.x, cy = initPt.y; }
    // The casts to short restore the sign of each 16-bit half: 0xFFFE0003 gives cx 3 and cy -2.
    explicit CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize), cy = (short)HIWORD(dwSize); }

    void SetSize(int CX, int CY) { cx = CX, cy = CY; }
    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size)
    {
        cx = base::saturate(1LL * cx + size.cx), cy = base::saturate(1LL * cy + size.cy);
    }
    void operator-=(SIZE size)
    {
        cx = base::saturate(1LL * cx - size.cx), cy = base::saturate(1LL * cy - size.cy);
    }
    CSize operator+(SIZE size) const
    {
        CSize s(*this);
        s += size;
        return s;
    }
    CSize operator-(SIZE size) const
    {
        CSize s(*this);
        s -= size;
        return s;
    }
    // Negated in 64 bits, because the lowest LONG has no positive counterpart.
    CSize operator-() const { return CSize(base::saturate(-1LL * cx), base::saturate(-1LL * cy)); }
};

// A position that converts implicitly from POINT and SIZE. Moves go through Offset(int, int),
// which does the clamping; the -= operators negate the amounts and reuse it.
class CPoint : public POINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int initX, int initY) { x = initX, y = initY; }
    CPoint(POINT initPt) { x = initPt.x, y = initPt.y; }
    CPoint(SIZE initSize) { x = initSize.cx, y = initSize.cy; }
    // The packed form of a mouse message's lParam: signed low and high words.
    explicit CPoint(DWORD dwPoint) { x = (short)LOWORD(dwPoint), y = (short)HIWORD(dwPoint); }

    void Offset(int xOffset, int yOffset)
    {
        x = base::saturate(1LL * x + xOffset), y = base::saturate(1LL * y + yOffset);
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size)
    {
        Offset(base::saturate(-1LL * size.cx), base::saturate(-1LL * size.cy));
    }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point)
    {
        Offset(base::saturate(-1LL * point.x), base::saturate(-1LL * point.y));
    }
    CPoint operator+(SIZE size) const
    {
        CPoint p(*this);
        p += size;
        return p;
    }
    CPoint operator-(SIZE size) const
    {
        CPoint p(*this);
        p -= size;
        return p;
    }
    CPoint operator+(POINT point) const
    {
        CPoint p(*this);
        p += point;
        return p;
    }
    // The difference of two points is a distance, hence a CSize: (5, 5) - (2, 7) is (3, -2).
    // Subtracting a size gives a point instead.
    CSize operator-(POINT point) const
    {
        return CSize(base::saturate(1LL * x - point.x), base::saturate(1LL * y - point.y));
    }
    CPoint operator-() const { return CPoint(base::saturate(-1LL * x), base::saturate(-1LL * y)); }
};

// Edges are stored as given, so a rectangle may stay inverted until NormalizeRect is called;
// IsRectEmpty reports such a one as empty, and its Width() or Height() is negative.
class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
    // Null gives {0, 0, 0, 0}, whereas CopyRect with null leaves the rectangle as it was.
    CRect(LPCRECT lpSrcRect);
    // A SIZE as second argument is an extent, a POINT the opposite corner: after (10, 20), a SIZE
    // of (30, 40) puts the bottom right at (40, 60), a POINT of (30, 40) at (30, 40).
    CRect(POINT point, SIZE size);
    CRect(POINT topLeft, POINT bottomRight);

    // Edges far apart on either side of zero can differ by more than a LONG holds; the result then
    // stops at its limit.
    int Width() const { return base::saturate(1LL * right - left); }
    int Height() const { return base::saturate(1LL * bottom - top); }
    CSize Size() const { return CSize(Width(), Height()); }
    // References into the rectangle, as the class library hands them out, so that
    // ClientToScreen(&rc.TopLeft()) converts the corner in place.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // The cast needs right and bottom to lie side by side as x and y do in POINT, and CPoint to
    // add no fields or virtual functions to POINT.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    CPoint CenterPoint() const;

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Null is narrower than empty: {5, 5, 5, 5} is empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight)
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }

    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The fields are amounts for the four sides: {1, 2, 3, 4} moves left out by 1 and bottom by 4.
    // Null changes nothing.
    void InflateRect(LPCRECT lpRect);
    void InflateRect(int l, int t, int r, int b);
    void DeflateRect(int x, int y);
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(LPCRECT lpRect);
    void DeflateRect(int l, int t, int r, int b);
    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void MoveToX(int x);
    void MoveToY(int y);
    void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    void NormalizeRect();

    // Either argument may be this rectangle itself, as in the operators below. An empty result
    // clears the rectangle to zeros.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2)
    {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2)
    {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    CRect& operator=(const RECT& srcRect)
    {
        ::CopyRect(this, &srcRect);
        return *this;
    }
    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect); }
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    // Two CRects compare without a conversion, so C++20's reversed operands are no rival.
    bool operator==(const CRect& rect) const { return ::EqualRect(this, &rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // A rectangle operand moves each side by its own amount, where a point or size operand shifts
    // the whole.
    void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point)
    {
        OffsetRect(base::saturate(-1LL * point.x), base::saturate(-1LL * point.y));
    }
    void operator-=(SIZE size)
    {
        OffsetRect(base::saturate(-1LL * size.cx), base::saturate(-1LL * size.cy));
    }
    void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
    void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
    // An empty operand is ignored, so a union gathered from an empty CRect starts with the first
    // non-empty rectangle added.
    void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }
    CRect operator+(POINT point) const
    {
        CRect r(*this);
        r += point;
        return r;
    }
    CRect operator-(POINT point) const
    {
        CRect r(*this);
        r -= point;
        return r;
    }
    CRect operator+(SIZE size) const
    {
        CRect r(*this);
        r += size;
        return r;
    }
    CRect operator-(SIZE size) const
    {
        CRect r(*this);
        r -= size;
        return r;
    }
    CRect operator&(const RECT& rect) const
    {
        CRect r(*this);
        r &= rect;
        return r;
    }
    CRect operator|(const RECT& rect) const
    {
        // The result is the bounding box, which may cover area in neither operand: {0, 0, 2, 2} |
        // {8, 8, 9, 9} is {0, 0, 9, 9}.
        CRect r(*this);
        r |= rect;
        return r;
    }
};
