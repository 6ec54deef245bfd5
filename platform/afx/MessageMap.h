// Message maps: one table per class, each chained to its base class's table, written as
//
//     BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//         ON_WM_PAINT()
//         ON_BN_CLICKED(1001, OnSet)
//     END_MESSAGE_MAP()
//
// An entry holds a small captureless function that unpacks the message's parameters and
// calls the handler, so handlers keep the class library's signatures and may be protected.
// A handler is named as `OnSet` or `CBase::OnSet` (the class library's `&CMyDlg::OnSet`
// form is not accepted). A message not found in a class's table is looked up in its base's.
#pragma once

#include "base/windef.h"
#include "user/WinMessages.h"

class CCmdTarget;
class CWnd;
class CDC;

// Calls one handler with the message's parameters; the result is the window procedure's.
typedef LRESULT (*AFX_PMSGCALL)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // 0 ends the table
    UINT nCode; // notification code for WM_COMMAND and WM_NOTIFY entries
    UINT nID; // first control or command id
    UINT nLastID; // last id of the range
    AFX_PMSGCALL pfnCall;
};

// The entry macros read as a table, one message a line.
// clang-format off
struct AFX_MSGMAP {
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)(); // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Command notifications carry code 0 (BN_CLICKED has the same value).
#define CN_COMMAND 0
// A message offered back to the child that sent it is looked up as WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00

#define DECLARE_MESSAGE_MAP()                                 \
protected:                                                    \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                  \
    {                                                                                       \
        using ThisClass [[maybe_unused]] = theClass;                                        \
        using TheBaseClass = baseClass;                                                     \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                   \
        { 0, 0, 0, 0, nullptr }                                                             \
        };                                                                                  \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, _messageEntries }; \
        return &messageMap;                                                                 \
    }

// The handler call of an entry; `p` is the object, `w` and `l` the message parameters.
#define AFX_MSG_CALL(body) \
    [](CCmdTarget* p, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l) -> LRESULT { body }
#define AFX_THIS (static_cast<ThisClass*>(p))

// ---- Window messages (handler signatures as in the class library)
#define ON_WM_CREATE() \
    { WM_CREATE, 0, 0, 0, AFX_MSG_CALL(return AFX_THIS->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l));) },
#define ON_WM_DESTROY() { WM_DESTROY, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnDestroy(); return 0;) },
#define ON_WM_NCDESTROY() { WM_NCDESTROY, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnNcDestroy(); return 0;) },
#define ON_WM_CLOSE() { WM_CLOSE, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnClose(); return 0;) },
#define ON_WM_PAINT() { WM_PAINT, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnPaint(); return 0;) },
#define ON_WM_ERASEBKGND() \
    { WM_ERASEBKGND, 0, 0, 0, AFX_MSG_CALL(return AFX_THIS->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(w)));) },
#define ON_WM_KILLFOCUS() \
    { WM_KILLFOCUS, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); return 0;) },
#define ON_WM_SETFOCUS() \
    { WM_SETFOCUS, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); return 0;) },
#define ON_WM_SIZE() \
    { WM_SIZE, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnSize(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;) },
#define ON_WM_SYSCOMMAND() \
    { WM_SYSCOMMAND, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnSysCommand(static_cast<UINT>(w), l); return 0;) },
#define ON_WM_QUERYDRAGICON() \
    { WM_QUERYDRAGICON, 0, 0, 0, AFX_MSG_CALL(return reinterpret_cast<LRESULT>(AFX_THIS->OnQueryDragIcon());) },
#define ON_WM_DRAWITEM() \
    { WM_DRAWITEM, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnDrawItem(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l)); return 0;) },
#define ON_WM_MEASUREITEM() \
    { WM_MEASUREITEM, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->OnMeasureItem(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l)); return 0;) },

// Any message: LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    { static_cast<UINT>(message), 0, 0, 0, AFX_MSG_CALL(return AFX_THIS->memberFxn(w, l);) },

// ---- Commands and control notifications (WM_COMMAND): void memberFxn()
#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), AFX_MSG_CALL(AFX_THIS->memberFxn(); return 0;) },
// void memberFxn(UINT nID) for every id from first to last.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), AFX_MSG_CALL(AFX_THIS->memberFxn(LOWORD(w)); return 0;) },
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AFX_MSG_CALL(AFX_THIS->memberFxn(); return 0;) },
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)

// ---- WM_NOTIFY: void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    { WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
      AFX_MSG_CALL(LRESULT r = 0; AFX_THIS->memberFxn(reinterpret_cast<NMHDR*>(l), &r); return r;) },

// ---- Reflected to the control that sent them (the parent does not see them)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, AFX_MSG_CALL(AFX_THIS->memberFxn(); return 0;) },
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, \
      AFX_MSG_CALL(LRESULT r = 0; AFX_THIS->memberFxn(reinterpret_cast<NMHDR*>(l), &r); return r;) },
#define ON_WM_DRAWITEM_REFLECT() \
    { WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(l)); return TRUE;) },
#define ON_WM_MEASUREITEM_REFLECT() \
    { WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, AFX_MSG_CALL(AFX_THIS->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(l)); return TRUE;) },
// clang-format on
