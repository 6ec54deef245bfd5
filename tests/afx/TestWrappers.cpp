// The small wrappers: CMenu, CComboBox, the window DCs, and what every wrapper of a
// handle shares: Attach, Detach and FromHandle.
#include "AfxTest.h"

#include <gtest/gtest.h>

namespace {

// A fresh handle of each kind, and how it goes away.
template <typename Wrapper> struct Handles;
template <> struct Handles<CWnd> {
    static HWND make() { return afx_test::MakeTopLevel(); }
    static void destroy(HWND hWnd) { ::DestroyWindow(hWnd); }
};
template <> struct Handles<CMenu> {
    static HMENU make() { return ::CreatePopupMenu(); }
    static void destroy(HMENU hMenu) { ::DestroyMenu(hMenu); }
};
template <> struct Handles<CDC> {
    static HDC make() { return ::CreateCompatibleDC(nullptr); }
    static void destroy(HDC hDC) { ::DeleteDC(hDC); }
};
template <> struct Handles<CGdiObject> {
    static HGDIOBJ make() { return ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }
    static void destroy(HGDIOBJ hObject) { ::DeleteObject(hObject); }
};

template <typename Wrapper> class HandleWrapper : public ::testing::Test {
};
using WrapperKinds = ::testing::Types<CWnd, CMenu, CDC, CGdiObject>;
TYPED_TEST_SUITE(HandleWrapper, WrapperKinds);

// One permanent object per handle and one handle per object; a detached handle gets a
// temporary wrapper, which a later Attach does not hide from the new owner.
TYPED_TEST(HandleWrapper, AHandleHasOnePermanentObjectUntilDetached)
{
    using Kind = Handles<TypeParam>;
    afx_test::Prepare();
    auto handle = Kind::make();
    auto other = Kind::make();
    ASSERT_TRUE(handle && other);
    {
        TypeParam owner, second;
        EXPECT_FALSE(owner.Attach(nullptr));
        EXPECT_TRUE(owner.Attach(handle));
        EXPECT_EQ(TypeParam::FromHandle(handle), &owner);
        EXPECT_FALSE(owner.Attach(other)); // it holds one already
        EXPECT_FALSE(second.Attach(handle)); // the handle has its object
        EXPECT_EQ(owner.Detach(), handle);
        EXPECT_EQ(owner.Detach(), decltype(handle) {});
        TypeParam* temporary = TypeParam::FromHandle(handle);
        ASSERT_NE(temporary, nullptr);
        EXPECT_NE(temporary, &owner);
        EXPECT_TRUE(second.Attach(handle));
        EXPECT_EQ(TypeParam::FromHandle(handle), &second);
        EXPECT_EQ(second.Detach(), handle);
        EXPECT_EQ(TypeParam::FromHandle(handle), temporary);
        AfxDeleteTempMaps();
    }
    Kind::destroy(handle);
    Kind::destroy(other);
    // Neither a permanent object nor a wrapper for a handle that is gone.
    EXPECT_EQ(TypeParam::FromHandle(handle), nullptr);
    EXPECT_EQ(TypeParam::FromHandle(decltype(handle) {}), nullptr);
}

// Tests the menu, combo box and device context wrappers on real handles, with an eye to who owns
// what. A wrapper obtained by lookup goes with AfxDeleteTempMaps and leaves its handle alone,
// while a CMenu that created its menu destroys it at the end of its scope. The raw handle is
// therefore kept in a local and checked after the wrapper has gone.
TEST(Menu, AppendingToTheSystemMenuThroughATemporaryWrapper)
{
    afx_test::Prepare();
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(afx_test::IDD_FIELDS));
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CMenu::FromHandle(menu->m_hMenu), menu);
    UINT count = menu->GetMenuItemCount();
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, 16, "Inf&o..."));
    EXPECT_EQ(menu->GetMenuItemCount(), count + 2);
    // Positions start at zero, so with count old items the separator sits at count and the text
    // item at count + 1.
    EXPECT_EQ(menu->GetMenuItemID(static_cast<int>(count + 1)), 16u);
    CString text;
    menu->GetMenuString(16, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Inf&o...");
    // Copied now because AfxDeleteTempMaps deletes the wrapper that menu points to.
    HMENU hMenu = menu->m_hMenu;
    AfxDeleteTempMaps();
    // The wrapper went; the window's menu stayed.
    EXPECT_TRUE(::IsMenu(hMenu));
    dlg.DestroyWindow();
}

TEST(Menu, APermanentMenuDestroysItsMenu)
{
    afx_test::Prepare();
    HMENU hMenu = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        hMenu = menu.m_hMenu;
        EXPECT_EQ(CMenu::FromHandle(hMenu), &menu);
        CMenu other;
        // A menu that already has a permanent object cannot get a second one, which would
        // otherwise destroy it twice.
        EXPECT_FALSE(other.Attach(hMenu));
    }
    EXPECT_FALSE(::IsMenu(hMenu));
    EXPECT_EQ(CMenu::FromHandle(hMenu), nullptr);
}

TEST(ComboBox, ItemsInOrderAndNothingForAMissingOne)
{
    afx_test::Prepare();
    HWND top = afx_test::MakeTopLevel();
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100),
        CWnd::FromHandle(top), 7));
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.AddString("RED");
    combo.AddString("BLUE");
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    CString text = "old";
    combo.GetLBText(0, text);
    EXPECT_EQ(text, "RED");
    combo.GetLBText(5, text);
    EXPECT_EQ(text, "");
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    ::DestroyWindow(top);
}

TEST(WindowDc, PaintAndClientDcsCoverTheWindowAndReleaseIt)
{
    afx_test::Prepare();
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "dc", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr));
    wnd.Invalidate();
    {
        CPaintDC dc(&wnd);
        EXPECT_NE(dc.m_hDC, nullptr);
        EXPECT_EQ(dc.m_ps.rcPaint.right, 60);
    }
    CRect update;
    EXPECT_FALSE(wnd.GetUpdateRect(&update));
    {
        CClientDC dc(&wnd);
        ASSERT_NE(dc.m_hDC, nullptr);
        dc.FillSolidRect(0, 0, 5, 5, RGB(1, 2, 3));
        EXPECT_EQ(dc.GetPixel(2, 2), RGB(1, 2, 3));
    }
    wnd.DestroyWindow();
}

}

// A handler that made temporary wrappers and then runs a dialog still holds them when the
// dialog returns: the nested loop's idle point frees only what its own depth made.
TEST(TemporaryWrappers, EveryKindOutlivesANestedModalRun)
{
    afx_test::Prepare();
    afx_test::Input input;
    HWND top = afx_test::MakeTopLevel();
    HDC hdc = ::GetDC(top);
    HPEN pen = ::CreatePen(PS_DOT, 0, RGB(255, 0, 0));
    HMENU hMenu = ::CreatePopupMenu();
    CWnd* wnd = CWnd::FromHandle(top);
    CDC* dc = CDC::FromHandle(hdc);
    CPen* temporaryPen = CPen::FromHandle(pen);
    CMenu* menu = CMenu::FromHandle(hMenu);
    auto expectSame = [&] {
        EXPECT_EQ(CWnd::FromHandle(top), wnd);
        EXPECT_EQ(CDC::FromHandle(hdc), dc);
        EXPECT_EQ(CPen::FromHandle(pen), temporaryPen);
        EXPECT_EQ(CGdiObject::FromHandle(pen), temporaryPen);
        EXPECT_EQ(CMenu::FromHandle(hMenu), menu);
        EXPECT_EQ(dc->m_hDC, hdc);
        EXPECT_EQ(menu->m_hMenu, hMenu);
    };
    CDialog dlg(afx_test::IDD_SMALL, wnd);
    // Runs inside the dialog's own loop; Return then ends it with IDOK.
    input.then([&] {
        expectSame();
        input.key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    expectSame();
    // At the outer depth the wrappers do go, so the checks below use only raw handles.
    AfxDeleteTempMaps();
    // The handles the wrappers stood for are all still there.
    EXPECT_TRUE(::IsWindow(top));
    EXPECT_TRUE(::IsMenu(hMenu));
    EXPECT_EQ(::GetObjectType(pen), DWORD(OBJ_PEN));
    EXPECT_EQ(::GetObjectType(hdc), DWORD(OBJ_DC));
    ::DestroyMenu(hMenu);
    ::DeleteObject(pen);
    ::ReleaseDC(top, hdc);
    ::DestroyWindow(top);
}
