// CCmdTarget: a class that receives commands through its message map. CWnd and CWinApp
// derive from it.
#pragma once

#include "afx/MessageMap.h"
#include "afx/Object.h"

class CCmdTarget;

// Filled by OnCmdMsg instead of calling the handler, to ask who would take a command.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;

    // Routes a command (WM_COMMAND with code nCode from control or menu id nID) through
    // this object's message maps; TRUE when a handler took it (or, with pHandlerInfo,
    // would take it: then only pHandlerInfo is filled in).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The entry for the message in this object's maps, derived tables first; null if none.
    // For WM_COMMAND and WM_NOTIFY (and their reflections) code and id must match too.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

private:
    [[gnu::noinline]] const AFX_MSGMAP_ENTRY* remember_entry(
        UINT nMessage, UINT nCode, UINT nID) const;
};
