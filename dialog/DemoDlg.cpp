// CDemoDlg: the main dialog. Its commands read the panel through the data exchange and
// drive the list control through its public operations only.
#include "dialog/DemoDlg.h"

#include "dialog/AboutDlg.h"

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_DELETE, OnDeleteRow)
    ON_BN_CLICKED(IDC_INSERT, OnInsertRow)
    ON_BN_CLICKED(IDC_SET_STATE, OnSetState)
    ON_BN_CLICKED(IDC_SET_CELL, OnSetCell)
    ON_BN_CLICKED(IDC_BIG_FOCUS, OnCheckBigFocus)
    ON_BN_CLICKED(IDC_CELL_RECTS, OnCheckCellRects)
    ON_BN_CLICKED(IDC_VERT_LINES, OnCheckVertLines)
END_MESSAGE_MAP()

namespace {

// The number field's value for "no row": all 32 bits set, -1 as a row index.
constexpr UINT kNoRow = 0xFFFFFFFF;

}

CDemoDlg::CDemoDlg(CWnd* pParent)
    : CDialog(IDD, pParent)
    , m_list(3)
    , m_nDeleteRow(0)
    , m_nCellRow(0)
    , m_nCellColumn(0)
    , m_strNewItem("Item")
    , m_strNewSub1("Sub1")
    , m_strNewSub2("Sub2")
    , m_nRowState(0)
    , m_nStateRow(0)
    // The check boxes open showing whatever the list control starts with.
    , m_bCheckBigFocus(m_list.m_bBigFocus)
    , m_bCheckVertLines(m_list.m_bVertLines)
    , m_bCheckCellRects(m_list.m_bCellRects)
    , m_hIcon(::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON),
          MAKEINTRESOURCE(IDR_MAINFRAME)))
{
}

CDemoDlg::~CDemoDlg() { }

// The combo boxes and the list are attached on the first run, inside OnInitDialog,
// before the list has a column or a row.
void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT_COLOR, m_comboTextColor);
    DDX_Control(pDX, IDC_BACKGROUND, m_comboBackground);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Text(pDX, IDC_DELETE_ROW, m_nDeleteRow);
    DDX_Text(pDX, IDC_CELL_ROW, m_nCellRow);
    DDX_Text(pDX, IDC_CELL_COLUMN, m_nCellColumn);
    DDX_Text(pDX, IDC_NEW_ITEM, m_strNewItem);
    DDX_Text(pDX, IDC_NEW_SUB1, m_strNewSub1);
    DDX_Text(pDX, IDC_NEW_SUB2, m_strNewSub2);
    DDX_Radio(pDX, IDC_STATE_NORMAL, m_nRowState);
    DDX_Text(pDX, IDC_CELL_TEXT, m_strCellText);
    DDX_Text(pDX, IDC_STATE_ROW, m_nStateRow);
    DDX_Check(pDX, IDC_BIG_FOCUS, m_bCheckBigFocus);
    DDX_Check(pDX, IDC_VERT_LINES, m_bCheckVertLines);
    DDX_Check(pDX, IDC_CELL_RECTS, m_bCheckCellRects);
}

BOOL CDemoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The About item goes at the end of the system menu, after a separator, but only
    // with a text to show.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, ID_SYSMENU_ABOUT, strAboutMenu);
        }
    }

    // One icon, loaded at the standard size, serves both sizes.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CStringArray texts;
    CByteArray percents;
    texts.Add("Item");
    texts.Add("Sub1");
    texts.Add("Sub2");
    percents.Add(40);
    percents.Add(30);
    percents.Add(30);
    m_list.SetColumns(&texts, &percents);

    CString strText;
    for (int i = 0; i < 10; i++) {
        texts.RemoveAll();
        strText.Format("Line %d", i);
        texts.Add(strText);
        strText.Format("SubLine %d-1", i);
        texts.Add(strText);
        strText.Format("SubLine %d-2", i);
        texts.Add(strText);
        m_list.InsertRow(&texts, -1);
    }

    // Mask 0 replaces the whole extended style.
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);

    // Unsorted, so that a position in either box is a row of the name table.
    for (const ColorNameEntry& entry : g_colorNames) {
        m_comboTextColor.AddString(entry.szName);
        m_comboBackground.AddString(entry.szName);
    }
    m_comboBackground.SetCurSel(0);
    m_comboTextColor.SetCurSel(1);
    return TRUE;
}

// The low four bits of a system command are Windows' own; bits above 15 are dropped
// too, so 16 to 31 in the low word all mean the About item.
void CDemoDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == ID_SYSMENU_ABOUT) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// A minimised dialog shows its icon centred in what is left of its client area.
void CDemoDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    int cxIcon = GetSystemMetrics(SM_CXICON);
    int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    CPoint origin = IconOrigin(rect, cxIcon, cyIcon);
    dc.DrawIcon(origin.x, origin.y, m_hIcon);
}

CPoint CDemoDlg::IconOrigin(const CRect& rcClient, int cxIcon, int cyIcon)
{
    int cxClient = rcClient.right - rcClient.left;
    int cyClient = rcClient.bottom - rcClient.top;
    return CPoint((cxClient - cxIcon + 1) / 2, (cyClient - cyIcon + 1) / 2);
}

// Shown while the user drags the minimised window.
HCURSOR CDemoDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// Every command first saves the panel into the members and goes on with them as they
// stand: a field that fails the exchange holds back only itself and what follows it.
// The row and column numbers are passed on as they are, so 2^31 and above arrive as
// negative indices, which the list turns down.

void CDemoDlg::OnDeleteRow()
{
    UpdateData(TRUE);
    m_list.DeleteRow(static_cast<int>(m_nDeleteRow));
}

void CDemoDlg::OnInsertRow()
{
    UpdateData(TRUE);
    CStringArray texts;
    texts.Add(m_strNewItem);
    texts.Add(m_strNewSub1);
    texts.Add(m_strNewSub2);
    m_list.InsertRow(&texts, -1);
}

// "normal" clears both marks, "select" adds the row to the selection, "focus" moves
// the focus mark to it and the keyboard focus to the list, with or without a row.
void CDemoDlg::OnSetState()
{
    UpdateData(TRUE);
    switch (m_nRowState) {
    case 0:
        SetStateOfRow(0, LVIS_FOCUSED | LVIS_SELECTED | LVIS_ACTIVATING);
        break;
    case 1:
        SetStateOfRow(LVIS_SELECTED, LVIS_SELECTED | LVIS_ACTIVATING);
        break;
    case 2:
        SetStateOfRow(LVIS_FOCUSED, LVIS_FOCUSED | LVIS_ACTIVATING);
        m_list.SetFocus();
        break;
    }
}

// The row is invalidated before its state changes, with erasing.
void CDemoDlg::SetStateOfRow(UINT nState, UINT nStateMask)
{
    if (m_nStateRow == kNoRow)
        return;
    int nRow = static_cast<int>(m_nStateRow);
    m_list.InvalidateRow(nRow, TRUE);
    m_list.SetItem(nRow, 0, LVIF_STATE, nullptr, 0, nState, nStateMask, 0);
}

// Both colours are always written: choosing a text colour also sets the background
// that the other box shows, and the reverse. A box without a choice gives -1, passed
// on as the colour index itself.
void CDemoDlg::OnSetCell()
{
    UpdateData(TRUE);
    int nBackground = m_comboBackground.GetCurSel();
    int nTextColor = m_comboTextColor.GetCurSel();
    if (nBackground != CB_ERR)
        nBackground = g_colorNames[nBackground].nIndex;
    if (nTextColor != CB_ERR)
        nTextColor = g_colorNames[nTextColor].nIndex;

    int nRow = static_cast<int>(m_nCellRow);
    int nColumn = static_cast<int>(m_nCellColumn);
    // An empty text leaves the cell's text alone.
    if (!m_strCellText.IsEmpty())
        m_list.SetItem(nRow, nColumn, LVIF_TEXT, m_strCellText, 0, 0, 0, 0);
    m_list.SetCellBackground(nBackground, nRow, nColumn);
    m_list.SetCellTextColor(nTextColor, nRow, nColumn);
}

// Each box sets its option to the box's own value, as the exchange left it.

void CDemoDlg::OnCheckBigFocus()
{
    UpdateData(TRUE);
    m_list.SetBigFocus(m_bCheckBigFocus);
}

void CDemoDlg::OnCheckCellRects()
{
    UpdateData(TRUE);
    m_list.SetCellRects(m_bCheckCellRects);
}

void CDemoDlg::OnCheckVertLines()
{
    UpdateData(TRUE);
    m_list.SetVertLines(m_bCheckVertLines);
}
