// CDC. Sections: life, objects, attributes, clipping, drawing, text.
#include "afx/Dc.h"

#include "afx/internal/AfxState.h"
#include "afx/internal/HandleMaps.h"

// ---- CDC: life

CDC::~CDC()
{
    // Detach runs first, as the argument, so the wrapper has given up the handle before the DC is
    // deleted.
    if (m_hDC)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC) { return afx::dc_map().from_handle(hDC); }

void PASCAL CDC::DeleteTempMap()
{
    // CDialog::DoModal runs its loop inside a modal_depth scope, so an idle point in the dialog
    // leaves alone the wrappers held by code waiting in DoModal.
    afx::dc_map().delete_temporaries(afx::state().modal_depth);
    CGdiObject::DeleteTempMap();
}

BOOL CDC::Attach(HDC hDC) { return afx::dc_map().attach(*this, hDC); }
HDC CDC::Detach() { return afx::dc_map().detach(*this); }

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null source handle asks GDI for a memory DC compatible with the screen.
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

// The result is the level to hand to RestoreDC, 0 on failure. RestoreDC also takes -1 for the
// latest save, and going back to an older level drops the newer ones.
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

// ---- CDC: objects

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ object = ::GetStockObject(nIndex);
    // The wrapper returned is for the object that was selected before, not the stock one; select
    // it again to undo the change. An index without a stock object leaves the DC as it was.
    return object ? CGdiObject::FromHandle(::SelectObject(m_hDC, object)) : nullptr;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // A DC holds one object of each kind and gives back the one replaced, so the old handle is a
    // pen and the cast holds. The wrapper may be temporary: put the old pen back before the next
    // idle point.
    return pPen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->m_hObject)))
                : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush
        ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject)))
        : nullptr;
}

// A region is not an object that a DC holds: selecting one sets the clip and gives
// back no object.
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    // For a region ::SelectObject answers a code such as SIMPLEREGION, not a handle, so passing it
    // to FromHandle would wrap a number. GDI clips with a copy, and the caller still owns the
    // region.
    if (!pObject || pObject->GetObjectType() == OBJ_REGION) {
        if (pObject)
            ::SelectObject(m_hDC, pObject->m_hObject);
        return nullptr;
    }
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

// ---- CDC: attributes

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) noexcept { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
// With TA_UPDATECP set, the text output calls ignore their x and y, and start from and advance the
// current position.
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Receives the origin in force before the call, which the caller can pass back to restore it.
    CPoint previous;
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetCurrentPosition() const
{
    CPoint position;
    ::GetCurrentPositionEx(m_hDC, &position);
    return position;
}

// ---- CDC: clipping

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // This can only shrink the clip; SaveDC before and RestoreDC after bring the wider one back.
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    // ERROR is also what GDI answers on failure, so callers test a null rectangle and a failed
    // call alike.
    return lpRect ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom)
                  : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return lpRect ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom)
                  : ERROR;
}

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// ---- CDC: drawing

CPoint CDC::MoveTo(int x, int y)
{
    CPoint previous;
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

// The end point is not drawn but becomes the current position: from (0,0), LineTo(5,0) paints x 0
// to 4.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
// Unlike LineTo, this neither uses nor moves the current position.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return lpRect && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    // The brush goes in as an argument, so the one selected in the DC stays selected.
    if (pBrush)
        ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (pBrush)
        ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

// ETO_OPAQUE paints the rectangle in the background colour, and with no characters to draw that is
// the whole effect, so no brush is needed.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Right and bottom are exclusive: x 10 with cx 5 gives right 15 and paints columns 10 to 14.
    CRect rect(CPoint(x, y), CSize(cx, cy));
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect) {
        CRect rect(lpRect);
        Draw3dRect(rect.left, rect.top, rect.Width(), rect.Height(), clrTopLeft, clrBottomRight);
    }
}

// The top and left edges in the first colour, the right and bottom ones (which own
// the corners they share with them) in the second.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // For a 10 by 5 box at (0,0), the top strip covers x 0 to 8 and the left one y 0 to 3; column
    // 9 and row 4 are then filled whole in the second colour. The DC's background colour ends as
    // clrBottomRight.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // 1LL makes the sum 64-bit, so a box near the end of the int range cannot overflow before
    // base::saturate turns it back into a coordinate.
    FillSolidRect(base::saturate(1LL * x + cx - 1), y, 1, cy, clrBottomRight);
    FillSolidRect(x, base::saturate(1LL * y + cy - 1), cx, 1, clrBottomRight);
}

// Drawn by XOR, so a second call with the same rectangle removes it.
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(
    int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source suits raster operations that read no source, such as BLACKNESS.
    return ::BitBlt(
        m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

// ---- CDC: text

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // A count of -1 means the text is null-terminated. With DT_CALCRECT nothing is drawn and
    // lpRect is changed to the size needed.
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return ::DrawText(m_hDC, str, str.GetLength(), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}
BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ::TextOut(m_hDC, x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(
    int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    // Null lpDxWidths uses the font's own spacing; otherwise it gives the distance from each
    // character cell to the next.
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(
    int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, str, str.GetLength(), lpDxWidths);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Starts at zero so that a failed measurement gives 0 by 0 rather than indeterminate values.
    SIZE size { 0, 0 };
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetrics(m_hDC, lpMetrics);
}
