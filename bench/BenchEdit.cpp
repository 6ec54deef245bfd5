// Typing into a single-line edit: one character and its repaint, at the end and in the
// middle of texts from 100 to 100 000 characters. The cost per keystroke must stay
// flat as the text grows (target: at most 2x from 100 to 100 000 characters at the
// end), so long texts never get slower to type into.
#include "controls/Controls.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Field {
    HWND parent;
    HWND edit;

    explicit Field(int length)
    {
        RegisterEditClass();
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "BenchEditParent";
        RegisterClass(&wc);
        parent = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 60,
            nullptr, nullptr, nullptr, nullptr);
        edit = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", std::string(length, 'n').c_str(),
            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 23, parent, nullptr, nullptr,
            nullptr);
        SendMessage(edit, EM_LIMITTEXT, 0, 0);
        SetFocus(edit);
        UpdateWindow(edit);
    }
    ~Field() { DestroyWindow(parent); }

    // Types a character and takes it back, painting after each, so the length stays.
    void keystroke_pair()
    {
        SendMessage(edit, WM_CHAR, 'x', 0);
        UpdateWindow(edit);
        SendMessage(edit, WM_CHAR, VK_BACK, 0);
        UpdateWindow(edit);
    }
};

void TypeAtTheEnd(benchmark::State& state)
{
    Field field(static_cast<int>(state.range(0)));
    SendMessage(field.edit, EM_SETSEL, state.range(0), state.range(0));
    for (auto _ : state)
        field.keystroke_pair();
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(TypeAtTheEnd)->Arg(100)->Arg(10000)->Arg(100000);

void TypeInTheMiddle(benchmark::State& state)
{
    Field field(static_cast<int>(state.range(0)));
    SendMessage(field.edit, EM_SETSEL, state.range(0) / 2, state.range(0) / 2);
    for (auto _ : state)
        field.keystroke_pair();
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(TypeInTheMiddle)->Arg(100)->Arg(10000)->Arg(100000);

}
