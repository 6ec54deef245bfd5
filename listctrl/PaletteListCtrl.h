// CPaletteListCtrl: an owner-drawn report-view list whose every cell has its own
// background and text colour, kept as palette indices in a CRowColors record per row.
// It paints its rows in four forms (focused, selected, normal, selected without focus)
// and offers grid lines, cell rectangles and a big dotted focus frame.
#pragma once

#include "afx/afxcmn.h"
#include "afx/afxwin.h"
#include "listctrl/Palette.h"
#include "listctrl/RowColors.h"

class CPaletteListCtrl : public CListCtrl {
public:
    explicit CPaletteListCtrl(int nColumns);
    // Frees no records: they go when the window is destroyed (OnDestroy), which
    // happens before the owner destroys this object.
    virtual ~CPaletteListCtrl();

    // 0 on success, else the first failed check: 1 an array is missing, 2 the caption
    // count is not the column count, 3 the percentage count differs, 4 the percentages
    // do not add up to 100.
    int SetColumns(const CStringArray* pCaptions, const CByteArray* pPercents);

    void SetVertLines(BOOL bVertLines);
    void SetCellRects(BOOL bCellRects);
    void SetBigFocus(BOOL bBigFocus);

    // Rows. A position outside 0..count appends; the result is the new row's index or -1.
    int InsertRow(const CStringArray* pTexts, int nPosition);
    CRowColors* GetRowColors(int nRow);
    BOOL SetCellBackground(ColorIndex color, int nRow, int nColumn);
    BOOL SetCellTextColor(ColorIndex color, int nRow, int nColumn);
    BOOL DeleteRow(int nRow);
    BOOL DeleteAllRows();

    // Geometry, asked of the list view at every call. The shrunk form lies one pixel
    // inside the full one on every side: text goes there, so it never touches a frame.
    CRect GetRowRect(int nRow, BOOL bFull);
    CRect GetCellRect(int nRow, int nColumn, BOOL bFull);
    BOOL InvalidateRow(int nRow, BOOL bErase);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    int m_nColumns;

public:
    // Display options, read by the owner; change them through the setters.
    BOOL m_bVertLines;
    BOOL m_bCellRects;
    BOOL m_bBigFocus;

protected:
    // Set once the first row has been drawn; until then option changes and resizing
    // need no repaint.
    BOOL m_bDrawn;

    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // The look of a row depends on the focus, so a focus change repaints the focused
    // row and, where selections show without the focus, the selected ones.
    void RepaintFocusAndSelection();

private:
    enum DrawForm { DRAW_FOCUSED, DRAW_SELECTED, DRAW_NORMAL, DRAW_DESELECTED };

    static DrawForm ChooseForm(
        UINT itemAction, BOOL bHasFocus, BOOL bRowFocused, BOOL bShownSelected);
    // The colours a form gives a cell: the row's highlight, or the cell's own in the
    // normal form. A record with fewer entries than columns leaves the rest at the
    // defaults.
    static void GetFormColors(DrawForm form, const CRowColors* pColors, int nColumn,
        ColorIndex& background, ColorIndex& text);
    BOOL IsShownSelected(UINT state) const;
    void DrawFocused(CDC* pDC, int nRow, CPen& pen);
    void DrawSelected(CDC* pDC, int nRow);
    void DrawNormal(CDC* pDC, int nRow, const CRowColors* pColors);
    void DrawDeselected(CDC* pDC, int nRow, CPen& pen);
    void DrawCellText(CDC* pDC, int nRow, int nColumn);
    void DrawCellTexts(CDC* pDC, int nRow);

    BOOL SetCellColor(ColorIndex color, int nRow, int nColumn, BOOL bText);
    void RepaintIfDrawn();
    BOOL IsReportView() const;
};
