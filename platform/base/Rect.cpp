/*
 * Implements the Win32 rectangle functions, then the CRect members that build on them or on the
 * same arithmetic. The 1LL factor widens each sum to 64 bits before saturate() narrows it, since
 * clamping an int sum would come after the overflow. The combining functions finish reading their
 * sources before writing the destination, so the destination may be one of the sources; CRect's &=
 * and |= depend on this.
 */
#include "base/Rect.h"

#include <algorithm>
#include <limits>

using base::saturate;

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (!lprc)
        return FALSE;
    *lprc = { xLeft, yTop, xRight, yBottom };
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (!lprcDst || !lprcSrc)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

// As on Windows, a rectangle with right <= left or bottom <= top is empty, and so is
// a missing one.
BOOL IsRectEmpty(const RECT* lprc)
{
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (!lprc1 || !lprc2)
        return FALSE;
    // Edges are compared as they stand, so two empty rectangles with different edges are not
    // equal.
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right
        && lprc1->bottom == lprc2->bottom;
}

BOOL PtInRect(const RECT* lprc, POINT pt)
{
    // {0, 0, 10, 10} holds (9, 9) but not (10, 10), and an empty rectangle holds no point.
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top
        && pt.y < lprc->bottom;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    // Each edge is clamped on its own, so a rectangle pushed against the limit loses width or
    // height instead of wrapping.
    lprc->left = saturate(1LL * lprc->left + dx);
    lprc->right = saturate(1LL * lprc->right + dx);
    lprc->top = saturate(1LL * lprc->top + dy);
    lprc->bottom = saturate(1LL * lprc->bottom + dy);
    return TRUE;
}

BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    lprc->left = saturate(1LL * lprc->left - dx);
    lprc->right = saturate(1LL * lprc->right + dx);
    lprc->top = saturate(1LL * lprc->top - dy);
    lprc->bottom = saturate(1LL * lprc->bottom + dy);
    return TRUE;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst)
        return FALSE;
    if (!lprcSrc1 || !lprcSrc2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // {0, 0, 10, 10} and {6, 4, 20, 8} give {6, 4, 10, 8}. Rectangles that merely touch give zero
    // width or height, which the test below treats as empty.
    RECT result = { std::max(lprcSrc1->left, lprcSrc2->left),
        std::max(lprcSrc1->top, lprcSrc2->top), std::min(lprcSrc1->right, lprcSrc2->right),
        std::min(lprcSrc1->bottom, lprcSrc2->bottom) };
    if (IsRectEmpty(&result) || IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = result;
    return TRUE;
}

// As on Windows, an empty source does not count: the union is the other one.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst)
        return FALSE;
    // Tested before either source is read, since IsRectEmpty also screens out null pointers.
    bool empty1 = IsRectEmpty(lprcSrc1);
    bool empty2 = IsRectEmpty(lprcSrc2);
    if (empty1 && empty2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    if (empty1 || empty2) {
        *lprcDst = empty1 ? *lprcSrc2 : *lprcSrc1;
        return TRUE;
    }
    *lprcDst = { std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
        std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom) };
    return TRUE;
}

// Windows' SubtractRect only shrinks the first rectangle when the second covers it
// along one whole side; otherwise the result is the first rectangle unchanged.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst || !lprcSrc1)
        return FALSE;
    if (IsRectEmpty(lprcSrc1)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    RECT result = *lprcSrc1;
    RECT cut;
    if (lprcSrc2 && IntersectRect(&cut, lprcSrc1, lprcSrc2)) {
        // The cut never reaches outside the first rectangle, so equal edges on both sides mean
        // that it spans that direction completely.
        bool full_width = cut.left == result.left && cut.right == result.right;
        bool full_height = cut.top == result.top && cut.bottom == result.bottom;
        if (full_width && full_height) {
            SetRectEmpty(lprcDst);
            return FALSE;
        }
        // {0, 0, 10, 10} less {0, 0, 10, 4} leaves {0, 4, 10, 10}. A full-width band from 4 to 6
        // meets neither top nor bottom and changes nothing.
        if (full_width && cut.top == result.top)
            result.top = cut.bottom;
        else if (full_width && cut.bottom == result.bottom)
            result.bottom = cut.top;
        else if (full_height && cut.left == result.left)
            result.left = cut.right;
        else if (full_height && cut.right == result.right)
            result.right = cut.left;
    }
    *lprcDst = result;
    return TRUE;
}

CRect::CRect(LPCRECT lpSrcRect)
{
    // CopyRect writes nothing for a null source, so the edges are set here.
    if (!::CopyRect(this, lpSrcRect))
        left = top = right = bottom = 0;
}

CRect::CRect(POINT point, SIZE size)
{
    left = point.x;
    top = point.y;
    right = saturate(1LL * point.x + size.cx);
    bottom = saturate(1LL * point.y + size.cy);
}

CRect::CRect(POINT topLeft, POINT bottomRight)
{
    left = topLeft.x;
    top = topLeft.y;
    right = bottomRight.x;
    bottom = bottomRight.y;
}

CPoint CRect::CenterPoint() const
{
    // The sum of two edges may exceed an int, though their mean cannot. Division truncates toward
    // zero: -3 and 0 give -1.
    return CPoint(
        static_cast<int>((1LL * left + right) / 2), static_cast<int>((1LL * top + bottom) / 2));
}

void CRect::InflateRect(LPCRECT lpRect)
{
    if (lpRect)
        InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::InflateRect(int l, int t, int r, int b)
{
    left = saturate(1LL * left - l);
    top = saturate(1LL * top - t);
    right = saturate(1LL * right + r);
    bottom = saturate(1LL * bottom + b);
}

// Deflating is inflating by the negated amounts; saturate() covers the lowest int, whose negation
// does not fit.
void CRect::DeflateRect(int x, int y) { InflateRect(saturate(-1LL * x), saturate(-1LL * y)); }

void CRect::DeflateRect(LPCRECT lpRect)
{
    if (lpRect)
        DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b)
{
    InflateRect(saturate(-1LL * l), saturate(-1LL * t), saturate(-1LL * r), saturate(-1LL * b));
}

void CRect::MoveToX(int x)
{
    // Width() reads left, so right must be worked out before left changes.
    right = saturate(1LL * x + Width());
    left = x;
}

void CRect::MoveToY(int y)
{
    bottom = saturate(1LL * y + Height());
    top = y;
}

void CRect::NormalizeRect()
{
    // {10, 0, 4, 8} counts as empty until its sides are swapped to {4, 0, 10, 8}.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
