/*
 * Derives a font's dialog base units by measuring it on a scratch surface, and uses them to turn
 * template coordinates into pixels, where 4 horizontal or 8 vertical units make one base unit.
 */
#include "user/internal/DialogUnits.h"

#include "gdi/Surface.h"
#include "user/Resources.h"
#include "user/internal/DialogState.h"
#include "user/winuser.h"

namespace user {

SIZE FontBaseUnits(HFONT font)
{
    // Measuring needs no screen: a one-pixel surface carries the font as well as any DC.
    gdi::Bitmap scratch(1, 1);
    HDC dc = gdi::CreateSurfaceDC(&scratch, { 0, 0 }, gdi::Region(scratch.bounds()));
    if (!dc)
        return {};
    SIZE units {};
    HGDIOBJ previous = SelectObject(dc, font);
    if (previous) {
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        TEXTMETRIC metrics {};
        SIZE extent {};
        // The 52 letters make cx / 26 twice the average width, so adding 1 before halving rounds
        // to nearest: 390 gives 15, then 16 / 2 = 8. If either call fails the units stay zero.
        if (GetTextMetrics(dc, &metrics) && GetTextExtentPoint32(dc, letters, 52, &extent)) {
            // Windows rounds the average as (cx / 26 + 1) / 2, not with tmAveCharWidth.
            units.cx = (extent.cx / 26 + 1) / 2;
            units.cy = metrics.tmHeight;
        }
        // The caller's font must leave the DC before the DC is deleted; it stays the caller's to
        // delete.
        SelectObject(dc, previous);
    }
    DeleteDC(dc);
    return units;
}

HFONT CreateTemplateFont(const DialogTemplate& dialog)
{
    if (!(dialog.style & DS_SETFONT) || !dialog.typeface)
        return nullptr;
    // Points at 96 pixels per inch; a negative height asks for the em size.
    int height = -MulDiv(dialog.pointSize, 96, 72);
    // Weight, italic and charset are read from extended templates only, and a weight of 0 there
    // also means normal.
    int weight = dialog.extended && dialog.weight ? dialog.weight : FW_NORMAL;
    BYTE italic = dialog.extended ? dialog.italic : 0;
    BYTE charset = dialog.extended ? dialog.charset : DEFAULT_CHARSET;
    return CreateFont(height, 0, 0, 0, weight, italic, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, dialog.typeface);
}

// MulDiv rounds to nearest: 7 units with a base width of 6 give 42 / 4 = 10.5, so 11 pixels.
int DialogUnitsToPixelsX(int units, SIZE base) { return MulDiv(units, base.cx, 4); }
int DialogUnitsToPixelsY(int units, SIZE base) { return MulDiv(units, base.cy, 8); }

}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    auto* state = user::DialogState::find(hDlg);
    if (!state || !lpRect || !IsWindow(hDlg))
        return FALSE;
    // Each edge is scaled in place from the units stored for this dialog, so mapping the same
    // rectangle twice scales it twice.
    lpRect->left = user::DialogUnitsToPixelsX(lpRect->left, state->base_units);
    lpRect->right = user::DialogUnitsToPixelsX(lpRect->right, state->base_units);
    lpRect->top = user::DialogUnitsToPixelsY(lpRect->top, state->base_units);
    lpRect->bottom = user::DialogUnitsToPixelsY(lpRect->bottom, state->base_units);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    SIZE units = user::FontBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    return MAKELONG(units.cx, units.cy);
}
