// Creating and destroying windows: message order, failure paths, destruction from a
// window's own handler, and what stale handles do.
#include "WindowTest.h"

#include "gdi/Region.h"

namespace test {
namespace {

using Lifecycle = WindowTest;

TEST_F(Lifecycle, CreationSendsItsMessagesInWindowsOrder)
{
    HWND parent = top_level();
    clear_log();
    HWND hwnd = child(parent, { 10, 10, 60, 40 }, 7);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(messages_of(hwnd, { WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW }),
        (std::vector<UINT> { WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW }));
}
}
}
