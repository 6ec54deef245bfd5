// Reflection: owner-draw requests and notifications a control sends to its parent are
// offered back to the control's own object first.
#include "AfxTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends a parent window the messages its controls would send and checks whether the control's own
// object gets them. The parent logs a draw request and passes it to CWnd::OnDrawItem, which leads
// to the list's DrawItem. A click is offered to the button's own map first and reaches the parent
// only if the button does not take it. The controls are created as plain windows and then tied to
// their objects with SubclassWindow, without which there would be no object to reflect to.
class DrawingList : public CListCtrl {
public:
    std::vector<UINT> drawn;
    std::vector<HDC> dcs;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        drawn.push_back(lpDrawItemStruct->itemID);
        // Kept only to be compared with null later; the handle is not used after the drawing call.
        dcs.push_back(lpDrawItemStruct->hDC);
    }
};

class Parent : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        calls.push_back("parent:drawitem " + std::to_string(nIDCtl));
        // This call does the handing back. Without it the parent would log the request but the
        // list would never draw.
        CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
    }
    afx_msg void OnClicked() { calls.push_back("parent:clicked"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_WM_DRAWITEM()
    ON_BN_CLICKED(30, OnClicked)
    ON_BN_CLICKED(31, OnClicked)
END_MESSAGE_MAP()

// A button that takes its own clicks.
class SelfClickingButton : public CButton {
public:
    int clicks = 0;

protected:
    // A reflected handler without a return value counts as having taken the notification, so the
    // parent does not see it.
    afx_msg void OnReflectedClick() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfClickingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx_test::Prepare();
        ASSERT_TRUE(parent.CreateEx(
            0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        parent.calls.clear();
    }
    void TearDown() override { parent.DestroyWindow(); }

    HWND make_child(const char* className, int id, DWORD style = 0)
    {
        return ::CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 150,
            parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    Parent parent;
};

TEST_F(ReflectionTest, DrawItemSentToTheParentReachesTheListsDrawItem)
{
    DrawingList list;
    // A static control is enough here: the test sends the request itself, and the attached object
    // decides what DrawItem does.
    ASSERT_TRUE(list.SubclassWindow(make_child("STATIC", 20)));
    struct Case {
        UINT ctlType;
        bool withHandle;
        bool drawn;
    };
    const Case cases[] = {
        { ODT_LISTVIEW, true, true },
        { ODT_LISTVIEW, false, true }, // found by its id
        { ODT_BUTTON, true, false }, // not a list view's request
        { ODT_MENU, true, false },
    };
    for (const Case& c : cases) {
        list.drawn.clear();
        DRAWITEMSTRUCT dis {};
        dis.CtlType = c.ctlType;
        dis.CtlID = 20;
        dis.itemID = 4;
        dis.itemAction = ODA_DRAWENTIRE;
        // Without a handle, the control id 20 is all there is to find the child by.
        dis.hwndItem = c.withHandle ? list.m_hWnd : nullptr;
        ::SendMessage(parent.m_hWnd, WM_DRAWITEM, 20, reinterpret_cast<LPARAM>(&dis));
        EXPECT_EQ(list.drawn, c.drawn ? std::vector<UINT> { 4 } : std::vector<UINT> {})
            << c.ctlType;
    }
    // The parent saw all four requests, including the two that were not passed to the list.
    EXPECT_EQ(parent.calls.size(), std::size(cases));
}

TEST_F(ReflectionTest, AnOwnerDrawnListViewPaintsItsRowsThroughDrawItem)
{
    DrawingList list;
    // With the owner-draw style in report view, the list view asks its parent to draw each row.
    ASSERT_TRUE(list.SubclassWindow(make_child(WC_LISTVIEW, 21, LVS_REPORT | LVS_OWNERDRAWFIXED)));
    list.InsertColumn(0, "Item", LVCFMT_LEFT, 100);
    for (int row = 0; row < 3; ++row)
        list.InsertItem(row, "row");
    list.drawn.clear();
    // RDW_UPDATENOW paints before the call returns, so the record is complete when it is checked:
    // rows 0, 1 and 2, once each and in order.
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(list.drawn, (std::vector<UINT> { 0, 1, 2 }));
    for (HDC hdc : list.dcs)
        EXPECT_NE(hdc, nullptr);
}

TEST_F(ReflectionTest, AChildThatTakesItsNotificationHidesItFromTheParent)
{
    // The parent's map lists both ids, 30 and 31. The single entry in its log is therefore the
    // plain button's, and only the reflected handler explains why the other click is not there.
    SelfClickingButton own;
    CButton plain;
    ASSERT_TRUE(own.SubclassWindow(make_child("BUTTON", 30)));
    ASSERT_TRUE(plain.SubclassWindow(make_child("BUTTON", 31)));
    ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(30, BN_CLICKED),
        reinterpret_cast<LPARAM>(own.m_hWnd));
    ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(31, BN_CLICKED),
        reinterpret_cast<LPARAM>(plain.m_hWnd));
    EXPECT_EQ(own.clicks, 1);
    EXPECT_EQ(parent.calls, std::vector<std::string> { "parent:clicked" });
}

}
