/*
 * Turns a window message event into one readable line and writes it to standard error. The message
 * number is looked up among the window system's own names first, then in a table of list view and
 * header messages, and is shown in hex when neither knows it. The writer goes through the
 * formatter, so the same text can be had as a string without printing. No state is kept between
 * calls.
 */
#include "host/internal/MessageLog.h"

#include "controls/commctrl.h"

#include <cstdio>
#include <iostream>

namespace host {

namespace {

// The list view's and header's messages, which the window system does not name.
const char* common_control_message_name(UINT message)
{
    struct Name {
        UINT message;
        const char* name;
    };
    static constexpr Name names[] = {
        { LVM_GETITEMCOUNT, "LVM_GETITEMCOUNT" },
        { LVM_GETITEM, "LVM_GETITEM" },
        { LVM_SETITEM, "LVM_SETITEM" },
        { LVM_INSERTITEM, "LVM_INSERTITEM" },
        { LVM_DELETEITEM, "LVM_DELETEITEM" },
        { LVM_DELETEALLITEMS, "LVM_DELETEALLITEMS" },
        { LVM_GETNEXTITEM, "LVM_GETNEXTITEM" },
        { LVM_GETITEMRECT, "LVM_GETITEMRECT" },
        { LVM_HITTEST, "LVM_HITTEST" },
        { LVM_ENSUREVISIBLE, "LVM_ENSUREVISIBLE" },
        { LVM_SCROLL, "LVM_SCROLL" },
        { LVM_REDRAWITEMS, "LVM_REDRAWITEMS" },
        { LVM_GETCOLUMN, "LVM_GETCOLUMN" },
        { LVM_SETCOLUMN, "LVM_SETCOLUMN" },
        { LVM_INSERTCOLUMN, "LVM_INSERTCOLUMN" },
        { LVM_DELETECOLUMN, "LVM_DELETECOLUMN" },
        { LVM_GETCOLUMNWIDTH, "LVM_GETCOLUMNWIDTH" },
        { LVM_SETCOLUMNWIDTH, "LVM_SETCOLUMNWIDTH" },
        { LVM_GETHEADER, "LVM_GETHEADER" },
        { LVM_GETTOPINDEX, "LVM_GETTOPINDEX" },
        { LVM_GETCOUNTPERPAGE, "LVM_GETCOUNTPERPAGE" },
        { LVM_SETITEMSTATE, "LVM_SETITEMSTATE" },
        { LVM_GETITEMSTATE, "LVM_GETITEMSTATE" },
        { LVM_GETITEMTEXT, "LVM_GETITEMTEXT" },
        { LVM_SETITEMTEXT, "LVM_SETITEMTEXT" },
        { LVM_GETSELECTEDCOUNT, "LVM_GETSELECTEDCOUNT" },
        { LVM_SETEXTENDEDLISTVIEWSTYLE, "LVM_SETEXTENDEDLISTVIEWSTYLE" },
        { LVM_GETEXTENDEDLISTVIEWSTYLE, "LVM_GETEXTENDEDLISTVIEWSTYLE" },
        { HDM_GETITEMCOUNT, "HDM_GETITEMCOUNT" },
        { HDM_INSERTITEM, "HDM_INSERTITEM" },
        { HDM_DELETEITEM, "HDM_DELETEITEM" },
        { HDM_GETITEM, "HDM_GETITEM" },
        { HDM_SETITEM, "HDM_SETITEM" },
        { HDM_LAYOUT, "HDM_LAYOUT" },
        { HDM_HITTEST, "HDM_HITTEST" },
        { HDM_GETITEMRECT, "HDM_GETITEMRECT" },
    };
    for (const auto& entry : names)
        if (entry.message == message)
            return entry.name;
    // Null is not an error here: it sends FormatMessageEvent on to the hex form.
    return nullptr;
}

}

std::string FormatMessageEvent(const user::MessageEvent& event)
{
    const char* name = user::MessageName(event.message);
    if (!name)
        name = common_control_message_name(event.message);
    // Declared outside the block because name points into it until the line is built. An unnamed
    // 0x464 becomes "0x0464"; a full 32-bit number takes 10 characters and a terminator, which
    // fits.
    char number[16];
    if (!name) {
        std::snprintf(number, sizeof number, "0x%04X", event.message);
        name = number;
    }
    // The fixed text and three 64-bit values take at most 81 characters, leaving 78 for the name.
    // A longer line would be cut by snprintf, not overrun the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "%s hwnd=%#llx %s wParam=%#llx lParam=%#llx",
        event.posted ? "post" : "send",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(event.hwnd)), name,
        static_cast<unsigned long long>(event.wParam),
        static_cast<unsigned long long>(event.lParam));
    return line;
}

void LogMessageEvent(const user::MessageEvent& event)
{
    std::cerr << FormatMessageEvent(event) << '\n';
}

}
