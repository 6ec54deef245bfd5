// Making dialogs: the main dialog's template (33 controls) created and painted once, and
// the cost per control of templates of 33 to 330 standard controls, which should stay
// flat (within 1.5x) as the dialog grows.
#include "controls/Controls.h"
#include "user/Host.h"
#include "user/Resources.h"
#include "user/winuser.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Everything queued, painting included, as the modal loop runs it before it waits.
void pump(HWND dialog)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// Creates the dialog, lets every window paint, composes the screen once; the dialog is
// destroyed outside the timing.
void create_and_paint(benchmark::State& state, const user::DialogTemplate* dialogTemplate)
{
    RegisterControlClasses();
    for (auto _ : state) {
        HWND dialog = CreateDialogIndirectParam(
            user::ApplicationInstance(), dialogTemplate, nullptr, nullptr, 0);
        if (!dialog) {
            state.SkipWithError("the dialog was not created");
            return;
        }
        pump(dialog);
        benchmark::DoNotOptimize(user::ComposeScreen());
        state.PauseTiming();
        DestroyWindow(dialog);
        pump(nullptr);
        state.ResumeTiming();
    }
}

void BM_MainDialogCreateAndPaint(benchmark::State& state)
{
    const user::DialogTemplate* main = user::FindDialogTemplate(nullptr, 102);
    if (!main) {
        state.SkipWithError("no template 102");
        return;
    }
    create_and_paint(state, main);
    state.counters["controls"] = double(main->items.size());
}
BENCHMARK(BM_MainDialogCreateAndPaint)->Unit(benchmark::kMicrosecond);

// A dialog of `count` controls in the main dialog's mix of kinds, in a grid of cells
// 50 x 14 units, eleven to a row.
struct GeneratedTemplate {
    std::vector<user::DialogItemTemplate> items;
    user::DialogTemplate dialog {};

    explicit GeneratedTemplate(int count)
    {
        struct Kind {
            const char* window_class;
            DWORD style;
            const char* text;
        };
        static const Kind kinds[] = {
            { "STATIC", WS_GROUP | SS_LEFT, "&Label" },
            { "EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "0" },
            { "BUTTON", WS_TABSTOP | BS_PUSHBUTTON, "insert" },
            { "BUTTON", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, "normal" },
            { "BUTTON", BS_AUTORADIOBUTTON, "select" },
            { "BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, "with rect" },
            { "COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, "" },
            { "STATIC", SS_BLACKFRAME, "" },
        };
        constexpr int columns = 11;
        for (int i = 0; i < count; ++i) {
            const Kind& kind = kinds[i % std::size(kinds)];
            short x = short(5 + (i % columns) * 50), y = short(5 + (i / columns) * 14);
            // A combo box's height is that of its open list.
            short cy = short(kind.window_class[0] == 'C' ? 60 : 12);
            items.push_back({ 0, 0, DWORD(WS_CHILD | WS_VISIBLE | kind.style), x, y, 46, cy,
                1000 + i, kind.window_class, kind.text, 0 });
        }
        dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
        dialog.cx = short(10 + columns * 50);
        dialog.cy = short(10 + ((count + columns - 1) / columns) * 14);
        dialog.caption = "Bench";
        dialog.pointSize = 8;
        dialog.typeface = "MS Sans Serif";
        dialog.items = items;
    }
};

void BM_DialogCostPerControl(benchmark::State& state)
{
    GeneratedTemplate generated(int(state.range(0)));
    create_and_paint(state, &generated.dialog);
    // Seconds per control: compare 33 with 330.
    state.counters["per_control"] = benchmark::Counter(double(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DialogCostPerControl)
    ->Arg(33)
    ->Arg(66)
    ->Arg(165)
    ->Arg(330)
    ->Unit(benchmark::kMicrosecond);

}
