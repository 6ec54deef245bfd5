// The dialog manager's keyboard interface, default button, focus and modal runs, driven
// through the queue as a user would. Stand-in controls answer WM_GETDLGCODE as the
// standard controls do and record what the dialog manager sends them.
//
// [Sections] stand-in controls; fixture; Tab and groups; Enter, Esc and close;
// mnemonics; default push button; modal runs; item helpers and bad input.
#include "support/Input.h"
#include "support/QueuedInputHost.h"
#include "user/Host.h"
#include "user/Resources.h"
#include "user/winuser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test::press;
using test::pump;

// ---- Stand-in controls

struct Sent {
    // The id is taken when the message arrives, so a record stays meaningful after its control is
    // destroyed.
    int id;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Shared by all probe windows and appended to by probe_proc. SetUp empties it, and tests empty it
// again where messages sent while a dialog opens would spoil a count.
std::vector<Sent> g_sent;

// Gives the oldest match, or null when there is none, so callers check count_sent first. The
// pointer is into g_sent and dies with the next message recorded or the next clear.
const Sent* find_sent(int id, UINT message)
{
    for (const Sent& s : g_sent)
        if (s.id == id && s.message == message)
            return &s;
    return nullptr;
}

int count_sent(int id, UINT message)
{
    int n = 0;
    for (const Sent& s : g_sent)
        n += s.id == id && s.message == message;
    return n;
}

std::string class_of(HWND hwnd)
{
    // Zero-filled, so a failed GetClassName yields an empty name. Names beyond 31 characters would
    // be cut; the probes' are shorter.
    char name[32] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

// "ProbeEdit" wants characters and arrows and has a selection, as an edit does;
// "ProbeLabel" is a static; "ProbeGreedy" wants every key; "ProbeButton" is a push,
// default push, radio or check button by its BS_ type.
UINT probe_code(HWND hwnd)
{
    std::string name = class_of(hwnd);
    if (name == "ProbeEdit")
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (name == "ProbeLabel")
        return DLGC_STATIC;
    if (name == "ProbeGreedy")
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
    // The type is read from the live style, so a button changed by BM_SETSTYLE answers with its
    // new kind the next time it is asked. A check box falls to the default and is a plain
    // DLGC_BUTTON.
    switch (GetWindowLong(hwnd, GWL_STYLE) & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT CALLBACK probe_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording comes first and does not end the handling: the same message goes on to the second
    // switch, where EM_SETSEL, WM_SETFONT and WM_CHAR reach DefWindowProc.
    switch (message) {
    case EM_SETSEL:
    case BM_CLICK:
    case BM_SETSTYLE:
    case WM_SETFONT:
    case WM_CHAR:
        g_sent.push_back({ GetDlgCtrlID(hwnd), message, wParam, lParam });
        break;
    }
    switch (message) {
    case WM_GETDLGCODE:
        return probe_code(hwnd);
    case BM_SETSTYLE:
        // Only the type bits are exchanged; WS_TABSTOP, WS_DISABLED and the rest must survive.
        // Tests read the default button's look from these bits.
        SetWindowLong(hwnd, GWL_STYLE,
            LONG((GetWindowLong(hwnd, GWL_STYLE) & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        return 0;
    case BM_GETCHECK:
        // The check state lives in the window's user data, which starts at 0, the value of
        // BST_UNCHECKED.
        return GetWindowLongPtr(hwnd, GWLP_USERDATA);
    case BM_SETCHECK:
        SetWindowLongPtr(hwnd, GWLP_USERDATA, LONG_PTR(wParam));
        return 0;
    case BM_CLICK:
        // A radio button is checked before its parent hears of the click, so a command handler
        // sees the new state. The other buttons of the group are not cleared here.
        if (probe_code(hwnd) & DLGC_RADIOBUTTON)
            SetWindowLongPtr(hwnd, GWLP_USERDATA, BST_CHECKED);
        // Sent, not posted: the dialog procedure has recorded the command by the time BM_CLICK
        // returns.
        SendMessage(
            GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), LPARAM(hwnd));
        return 0;
    case WM_LBUTTONDOWN:
        // A mouse press only takes the focus and sends no WM_COMMAND, so a test can click a button
        // without adding to the recorded commands.
        SetFocus(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void register_probes()
{
    for (const char* name :
        { "ProbeEdit", "ProbeLabel", "ProbeGreedy", "ProbeButton", "ProbeOwner" }) {
        WNDCLASS wc {};
        // Classes outlive a test while SetUp runs before each one, so those registered earlier are
        // skipped.
        if (GetClassInfo(nullptr, name, &wc))
            continue;
        // The owner is no control: it gets the default procedure and nothing sent to it is
        // recorded.
        wc.lpfnWndProc = std::string_view(name) == "ProbeOwner" ? DefWindowProc : probe_proc;
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }
}

constexpr const char* Edit = "ProbeEdit";
constexpr const char* Label = "ProbeLabel";
constexpr const char* Greedy = "ProbeGreedy";
constexpr const char* Button = "ProbeButton";
// DS_SETFONT is what brings the template's pointSize and typeface into use.
constexpr DWORD kDialogStyle
    = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// A template under construction; controls stack down the dialog 14 units apart.
struct Template {
    // Kept apart from the dialog and copied into it by get(), so a test can still alter an item's
    // style after add().
    std::vector<user::DialogItemTemplate> items;
    user::DialogTemplate dialog {};

    Template& add(const char* className, int id, DWORD style, const char* text = "")
    {
        // Worked out before the item is appended, so the size is the new item's index: the first
        // control lies at 5, the third at 5 + 14 * 2 = 33.
        short y = short(5 + 14 * items.size());
        // WS_VISIBLE is always added, so a test that wants a hidden control clears the bit in
        // items afterwards.
        items.push_back(
            { 0, 0, DWORD(WS_CHILD | WS_VISIBLE | style), 5, y, 60, 12, id, className, text, 0 });
        return *this;
    }
    // The result points into this Template, which must outlive its use, and each call rebuilds it
    // in place. Changes made to items after a call show only after the next one.
    const user::DialogTemplate* get(DWORD style = kDialogStyle)
    {
        dialog = {};
        dialog.style = style;
        dialog.cx = 120;
        // Three controls give 10 + 42 = 52 units; the last of them ends at 33 + 12 = 45.
        dialog.cy = short(10 + 14 * items.size());
        dialog.caption = "Test";
        dialog.pointSize = 8;
        dialog.typeface = "MS Sans Serif";
        dialog.items = items;
        return &dialog;
    }
};

// What the dialog procedure saw, and what it does.
struct Recorder {
    std::vector<int> commands;
    // TRUE lets the dialog manager place the first focus; FALSE keeps the focus that on_init set.
    BOOL init_result = TRUE;
    std::function<void(HWND)> on_init;
    std::function<void(HWND, int)> on_command; // default: nothing
};

INT_PTR CALLBACK recording_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The Recorder arrives as the creation parameter and is stored in the dialog, where later
        // messages find it. It belongs to the test and must live as long as the dialog gets
        // commands.
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        auto* recorder = reinterpret_cast<Recorder*>(lParam);
        if (recorder->on_init)
            recorder->on_init(dialog);
        return recorder->init_result;
    }
    auto* recorder = reinterpret_cast<Recorder*>(GetWindowLongPtr(dialog, DWLP_USER));
    // DWLP_USER is still zero for messages that come before WM_INITDIALOG, such as WM_SETFONT, so
    // the pointer has to be checked.
    if (!recorder || message != WM_COMMAND)
        return FALSE;
    // Recorded before the handler runs, so the id is kept even if the handler ends the dialog or
    // starts another modal run. The notification code in the high word is dropped.
    recorder->commands.push_back(LOWORD(wParam));
    if (recorder->on_command)
        recorder->on_command(dialog, LOWORD(wParam));
    return TRUE;
}

// Ends the dialog with the id of any command.
void end_with_command(HWND dialog, int id) { EndDialog(dialog, id); }

// ---- Fixture

class DialogManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        register_probes();
        g_sent.clear();
    }
    void TearDown() override
    {
        // A window may be gone already: destroyed by its test, or together with its owner earlier
        // in this loop. A null left by a failed creation is skipped the same way.
        for (HWND hwnd : m_windows)
            if (IsWindow(hwnd))
                DestroyWindow(hwnd);
        MSG msg;
        // Empties the queue, a pending WM_QUIT included, since messages left behind would reach
        // the next test.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) { }
    }

    // Creates a modeless dialog that runs recording_proc with the given recorder, and registers it
    // for TearDown. The queue is pumped before returning, so tests find the first focus settled.
    HWND open(const user::DialogTemplate* dialogTemplate, Recorder& recorder, HWND owner = nullptr)
    {
        HWND dialog = CreateDialogIndirectParam(
            nullptr, dialogTemplate, owner, recording_proc, LPARAM(&recorder));
        m_windows.push_back(dialog);
        pump(dialog);
        return dialog;
    }
    HWND owner_window()
    {
        HWND owner = CreateWindowEx(0, "ProbeOwner", "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0,
            0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        m_windows.push_back(owner);
        return owner;
    }
    // Injects the key and handles the queue before returning, so focus and commands can be checked
    // on the next line.
    static void key(HWND dialog, UINT vk)
    {
        press(vk);
        pump(dialog);
    }
    // 0 stands for no focus, so the controls in these tests have ids other than 0.
    static int focus_id() { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

    // Input for modal runs is added here beforehand, because the test itself does not get control
    // back until the run ends.
    test::QueuedInput m_host;
    std::vector<HWND> m_windows;
};

// ---- Tab and groups

TEST_F(DialogManager, TabWalksEnabledVisibleTabStopsInTemplateOrderAndWraps)
{
    Template t;
    t.add(Edit, 1, WS_TABSTOP)
        .add(Label, 2, 0, "label")
        .add(Button, 3, WS_TABSTOP | BS_PUSHBUTTON, "three")
        .add(Edit, 4, WS_TABSTOP | WS_DISABLED)
        .add(Edit, 5, WS_TABSTOP);
    // Index 4 is control 5. With 4 disabled, this one hidden and 2 without WS_TABSTOP, the only
    // stops left are 1, 3 and 6.
    t.items[4].style &= ~WS_VISIBLE;
    t.add(Button, 6, WS_TABSTOP | BS_PUSHBUTTON, "six");
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(focus_id(), 1);

    std::vector<int> forward;
    for (int i = 0; i < 3; ++i) {
        key(dialog, VK_TAB);
        forward.push_back(focus_id());
    }
    // From 1 the focus goes to 3, passes 4 and 5 to reach 6, then wraps to 1.
    EXPECT_EQ(forward, (std::vector<int> { 3, 6, 1 }));

    std::vector<int> backward;
    for (int i = 0; i < 3; ++i) {
        // The focus is back on 1 here, so the first step backward wraps to the last stop, 6.
        press(VK_TAB, { VK_SHIFT });
        pump(dialog);
        backward.push_back(focus_id());
    }
    EXPECT_EQ(backward, (std::vector<int> { 6, 3, 1 }));
}

TEST_F(DialogManager, TabSelectsAllTextOfAControlWithASelectionOnly)
{
    Template t;
    t.add(Button, 1, WS_TABSTOP | BS_PUSHBUTTON, "one")
        .add(Edit, 2, WS_TABSTOP)
        .add(Greedy, 3, WS_TABSTOP);
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // Drops what opening the dialog sent, so only the Tab presses are counted.
    g_sent.clear();
    key(dialog, VK_TAB);
    ASSERT_EQ(focus_id(), 2);
    ASSERT_EQ(count_sent(2, EM_SETSEL), 1);
    // From 0 to -1 is how EM_SETSEL selects the whole text.
    EXPECT_EQ(find_sent(2, EM_SETSEL)->wParam, 0u);
    EXPECT_EQ(find_sent(2, EM_SETSEL)->lParam, -1);
    key(dialog, VK_TAB);
    EXPECT_EQ(focus_id(), 3);
    // ProbeGreedy takes characters but does not report DLGC_HASSETSEL, so it gets the focus
    // without a selection message.
    EXPECT_EQ(count_sent(3, EM_SETSEL), 0);
    // A control that wants Tab keeps it.
    key(dialog, VK_TAB);
    EXPECT_EQ(focus_id(), 3);
}

TEST_F(DialogManager, InitialFocusGoesToTheFirstTabStopOnlyWhenInitDialogSaysSo)
{
    struct Case {
        BOOL init_result;
        int focused_by_init; // 0: the procedure sets no focus
        int expected;
    };
    // Control 1 is disabled, so the first usable stop is 2. With TRUE the dialog manager moves the
    // focus there even if the procedure had put it on 3; with FALSE it stays on 3.
    for (Case c : { Case { TRUE, 0, 2 }, Case { TRUE, 3, 2 }, Case { FALSE, 3, 3 } }) {
        Template t;
        t.add(Edit, 1, WS_TABSTOP | WS_DISABLED)
            .add(Edit, 2, WS_TABSTOP)
            .add(Button, 3, WS_TABSTOP, "three");
        Recorder recorder;
        recorder.init_result = c.init_result;
        recorder.on_init = [&](HWND dialog) {
            if (c.focused_by_init)
                SetFocus(GetDlgItem(dialog, c.focused_by_init));
        };
        // Cleared before opening, because the EM_SETSEL counted below is sent while the dialog
        // opens.
        g_sent.clear();
        HWND dialog = open(t.get(), recorder);
        EXPECT_EQ(focus_id(), c.expected) << "init returns " << c.init_result;
        // The edit's text is selected only when the dialog manager itself puts the focus there.
        EXPECT_EQ(count_sent(2, EM_SETSEL), c.expected == 2 ? 1 : 0);
        DestroyWindow(dialog);
    }
}

// Radio buttons 11-13 form a group that ends at the WS_GROUP label 14.
Template radio_template()
{
    Template t;
    // Of the radio buttons only 11 is a tab stop; 12 and 13 are reached by arrows, or by Tab when
    // checked.
    t.add(Button, 10, WS_TABSTOP | BS_PUSHBUTTON, "before")
        .add(Button, 11, WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, "one")
        .add(Button, 12, BS_AUTORADIOBUTTON, "two")
        .add(Button, 13, BS_AUTORADIOBUTTON, "three")
        .add(Label, 14, WS_GROUP, "label")
        .add(Button, 15, WS_TABSTOP | BS_PUSHBUTTON, "after");
    return t;
}

TEST_F(DialogManager, ArrowsWrapInsideTheRadioGroupAndClickWhatTheyReach)
{
    Template t = radio_template();
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // Setting the focus directly clicks nothing, so button 11 starts unchecked.
    SetFocus(GetDlgItem(dialog, 11));
    struct Step {
        UINT vk;
        int expected;
    };
    // Down and Right go forward, Up and Left back: 11 to 12, 13, round to 11, round the other way
    // to 13, then 12. Neither 10 nor 14 is reached.
    for (Step s : { Step { VK_DOWN, 12 }, Step { VK_RIGHT, 13 }, Step { VK_DOWN, 11 },
             Step { VK_UP, 13 }, Step { VK_LEFT, 12 } }) {
        recorder.commands.clear();
        key(dialog, s.vk);
        EXPECT_EQ(focus_id(), s.expected) << "key " << s.vk;
        // Exactly one command for each arrow, the one ProbeButton sends on BM_CLICK.
        EXPECT_EQ(recorder.commands, std::vector<int> { s.expected }) << "key " << s.vk;
        EXPECT_EQ(IsDlgButtonChecked(dialog, s.expected), UINT(BST_CHECKED));
    }
}

TEST_F(DialogManager, GroupItemsRunToTheNextGroupStartAndSkipDisabledControls)
{
    Template t = radio_template();
    // With 12 disabled, 11 and 13 are each other's neighbours in both directions.
    t.items[2].style |= WS_DISABLED; // 12
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    auto item = [&](int id) { return GetDlgItem(dialog, id); };
    struct Case {
        int from;
        BOOL previous;
        int expected;
    };
    // 10 is alone in the group the first control starts; 14 and 15 are a group of two.
    for (Case c : { Case { 11, FALSE, 13 }, Case { 13, FALSE, 11 }, Case { 11, TRUE, 13 },
             Case { 10, FALSE, 10 }, Case { 14, FALSE, 15 }, Case { 15, FALSE, 14 } })
        EXPECT_EQ(GetNextDlgGroupItem(dialog, item(c.from), c.previous), item(c.expected))
            << c.from << (c.previous ? " back" : " on");
}

TEST_F(DialogManager, TabIntoARadioGroupLandsOnItsCheckedButton)
{
    Template t = radio_template();
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // Goes through BM_SETCHECK, which sends no command and leaves the focus on 10.
    CheckDlgButton(dialog, 13, BST_CHECKED);
    ASSERT_EQ(focus_id(), 10);
    key(dialog, VK_TAB);
    // Button 13 has no WS_TABSTOP; being the checked button of its group is enough, and 11, which
    // has the style, is passed over.
    EXPECT_EQ(focus_id(), 13);
    key(dialog, VK_TAB);
    // One more Tab leaves the whole group instead of visiting 11 or 12, and passes the label.
    EXPECT_EQ(focus_id(), 15);
    press(VK_TAB, { VK_SHIFT });
    pump(dialog);
    // Coming from behind, the group is again entered at its checked button, not at its last or
    // first one.
    EXPECT_EQ(focus_id(), 13);
}

// ---- Enter, Esc and close

TEST_F(DialogManager, EnterCommandsTheFocusedPushButtonElseTheDefaultElseIdOk)
{
    struct Case {
        const char* what;
        int focus;
        bool with_default; // 7 is a BS_DEFPUSHBUTTON
        bool default_disabled;
        std::vector<int> expected;
    };
    // Focus ids: 100 is the edit, 3 the control that wants all keys, 5 a push button that is not
    // the default. An empty list means that Enter sends no command at all.
    const Case cases[] = {
        { "edit, no default button", 100, false, false, { IDOK } },
        { "edit, default button", 100, true, false, { 7 } },
        { "focused push button", 5, true, false, { 5 } },
        { "control that wants all keys", 3, true, false, {} },
        { "disabled default button", 100, true, true, {} },
    };
    for (const Case& c : cases) {
        Template t;
        t.add(Edit, 100, WS_TABSTOP)
            .add(Greedy, 3, WS_TABSTOP)
            .add(Button, 5, WS_TABSTOP | BS_PUSHBUTTON, "five");
        if (c.with_default)
            t.add(Button, 7, WS_TABSTOP | BS_DEFPUSHBUTTON | (c.default_disabled ? WS_DISABLED : 0),
                "seven");
        Recorder recorder;
        HWND dialog = open(t.get(), recorder);
        SetFocus(GetDlgItem(dialog, c.focus));
        pump(dialog);
        // Only what Enter causes is to be compared, not commands from opening or moving the focus.
        recorder.commands.clear();
        key(dialog, VK_RETURN);
        // A disabled default button blocks Enter: IDOK is the fallback only where the dialog has
        // no default button.
        EXPECT_EQ(recorder.commands, c.expected) << c.what;
        DestroyWindow(dialog);
    }
}

TEST_F(DialogManager, DefaultIdCanBeChangedAndIsReported)
{
    Template t;
    t.add(Edit, 1, WS_TABSTOP)
        .add(Button, 7, WS_TABSTOP | BS_DEFPUSHBUTTON, "seven")
        .add(Button, 9, WS_TABSTOP, "nine");
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // The id is in the low word and DC_HASDEFID in the high word. A dialog without a default
    // button answers plain 0, as the last check shows.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(7, DC_HASDEFID));
    SendMessage(dialog, DM_SETDEFID, 9, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(9, DC_HASDEFID));
    // The look moves with the id: 9 becomes a BS_DEFPUSHBUTTON and 7 goes back to a BS_PUSHBUTTON.
    // It can be read from the styles because the probes apply BM_SETSTYLE.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, 9), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, 7), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    // The focus is on the edit, so Enter goes to the default id and not to a focused button.
    key(dialog, VK_RETURN);
    EXPECT_EQ(recorder.commands, std::vector<int> { 9 });

    Template none;
    none.add(Edit, 1, WS_TABSTOP);
    Recorder other;
    EXPECT_EQ(SendMessage(open(none.get(), other), DM_GETDEFID, 0, 0), 0);
}

TEST_F(DialogManager, EscapeAndCloseCommandIdCancelUnlessTheCancelButtonIsDisabled)
{
    for (bool cancel_disabled : { false, true }) {
        Template t;
        t.add(Edit, 100, WS_TABSTOP)
            .add(Button, IDCANCEL, WS_TABSTOP | (cancel_disabled ? WS_DISABLED : 0), "Cancel");
        // No on_command is set, so IDCANCEL is recorded without ending the dialog and the same
        // dialog serves for WM_CLOSE below.
        Recorder recorder;
        HWND dialog = open(t.get(), recorder);
        std::vector<int> expected
            = cancel_disabled ? std::vector<int> {} : std::vector<int> { IDCANCEL };
        key(dialog, VK_ESCAPE);
        EXPECT_EQ(recorder.commands, expected) << "Esc, disabled " << cancel_disabled;
        recorder.commands.clear();
        SendMessage(dialog, WM_CLOSE, 0, 0);
        // Lets a command that is posted instead of sent reach the procedure before the check.
        pump(dialog);
        EXPECT_EQ(recorder.commands, expected) << "WM_CLOSE, disabled " << cancel_disabled;
        DestroyWindow(dialog);
    }
}

// ---- Mnemonics

TEST_F(DialogManager, MnemonicsMoveToTheControlAfterALabelAndClickButtons)
{
    struct Case {
        const char* what;
        int start_focus;
        bool alt;
        char32_t typed;
        int expected_focus;
        std::vector<int> expected_commands;
    };
    // A label's mnemonic moves the focus to the control after it, label 1 to edit 2 and label 11
    // to edit 12, and sends no command. A push button is clicked where the focus stands; a radio
    // button takes the focus too.
    const Case cases[] = {
        { "Alt+letter of a label", 5, true, 'n', 2, {} },
        { "bare letter while a button has the focus", 5, false, 'n', 2, {} },
        { "capital letter", 5, false, 'N', 2, {} },
        { "bare letter while an edit has the focus goes to the edit", 4, false, 'n', 4, {} },
        { "Alt+letter of a push button clicks it", 2, true, 'o', 2, { 5 } },
        { "Alt+letter of a radio button focuses and clicks it", 2, true, 'r', 6, { 6 } },
        { "label without prefixes", 5, true, 'x', 5, {} },
        { "disabled button", 5, true, 'd', 5, {} },
        { "a doubled ampersand is no mnemonic", 5, true, 'a', 5, {} },
        { "a mnemonic before a letter of two bytes", 5, false, U'ü', 5, { 10 } },
        { "the same letter in upper case", 5, false, U'Ü', 5, { 10 } },
        { "a Cyrillic label's mnemonic", 5, false, U'и', 12, {} },
    };
    for (const Case& c : cases) {
        Template t;
        // Two labels must not act as mnemonics. If SS_NOPREFIX were ignored, x would move to edit
        // 4; if the doubled ampersand in "R&&D" marked the D, Alt+D would move to edit 9 and not
        // stay on 5.
        t.add(Label, 1, WS_GROUP, "&Name:")
            .add(Edit, 2, WS_TABSTOP)
            .add(Label, 3, WS_GROUP | SS_NOPREFIX, "&x")
            .add(Edit, 4, WS_TABSTOP)
            .add(Button, 5, WS_TABSTOP | BS_PUSHBUTTON, "&OK")
            .add(Button, 6, WS_TABSTOP | BS_AUTORADIOBUTTON, "&Radio")
            .add(Button, 7, WS_TABSTOP | WS_DISABLED, "&Disabled")
            .add(Label, 8, WS_GROUP, "R&&D")
            .add(Edit, 9, WS_TABSTOP)
            .add(Button, 10, WS_TABSTOP | BS_PUSHBUTTON, "&Übernehmen")
            .add(Label, 11, WS_GROUP, "&Имя:")
            .add(Edit, 12, WS_TABSTOP);
        Recorder recorder;
        HWND dialog = open(t.get(), recorder);
        SetFocus(GetDlgItem(dialog, c.start_focus));
        pump(dialog);
        g_sent.clear();
        recorder.commands.clear();
        if (c.alt) {
            // With Alt the letter goes in as a key, whose virtual code is the capital ASCII
            // letter, hence toupper; the Alt cases use ASCII letters only. Other letters have no
            // such code and are injected as characters.
            user::InjectKey(VK_MENU, true);
            press(UINT(std::toupper(c.typed)));
            user::InjectKey(VK_MENU, false);
        } else {
            user::InjectChar(c.typed);
        }
        pump(dialog);
        EXPECT_EQ(focus_id(), c.expected_focus) << c.what;
        EXPECT_EQ(recorder.commands, c.expected_commands) << c.what;
        if (c.expected_focus == 4) {
            // The edit must receive the letter as text, exactly once, when the dialog manager does
            // not take it as a mnemonic.
            EXPECT_EQ(count_sent(4, WM_CHAR), 1) << c.what;
        }
        DestroyWindow(dialog);
    }
}

TEST_F(DialogManager, AMnemonicSharedByControlsVisitsEachInTurn)
{
    Template t;
    t.add(Edit, 100, WS_TABSTOP)
        .add(Button, 1, WS_TABSTOP | BS_AUTOCHECKBOX, "&Alpha")
        .add(Button, 2, WS_TABSTOP | BS_AUTOCHECKBOX, "&Another");
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        // Each search starts after the focused control and wraps: from the edit to 1, on to 2, and
        // round to 1 again.
        press('A', { VK_MENU });
        pump(dialog);
        visited.push_back(focus_id());
    }
    EXPECT_EQ(visited, (std::vector<int> { 1, 2, 1 }));
    // These probe check boxes are clicked as well as focused, so every visit sends a command.
    EXPECT_EQ(recorder.commands, (std::vector<int> { 1, 2, 1 }));
}

// ---- Default push button

TEST_F(DialogManager, FocusOnAPushButtonMakesItTheDefaultUntilFocusLeavesPushButtons)
{
    Template t;
    t.add(Edit, 1, WS_TABSTOP)
        .add(Button, 2, WS_TABSTOP | BS_PUSHBUTTON, "two")
        .add(Button, 3, WS_TABSTOP | BS_DEFPUSHBUTTON, "three");
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // Reads the type from the window each time, so it shows the look the dialog manager has given
    // the button since.
    auto type
        = [&](int id) { return GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK; };
    struct Step {
        int focus;
        LONG two, three;
    };
    // Tab to 2, to 3, back to the edit.
    for (Step s :
        { Step { 2, BS_DEFPUSHBUTTON, BS_PUSHBUTTON }, Step { 3, BS_PUSHBUTTON, BS_DEFPUSHBUTTON },
            Step { 1, BS_PUSHBUTTON, BS_DEFPUSHBUTTON } }) {
        // With the focus on 2 the look moves from 3 to 2. On the edit, which is no push button,
        // the template's default 3 has it again.
        key(dialog, VK_TAB);
        ASSERT_EQ(focus_id(), s.focus);
        EXPECT_EQ(type(2), s.two) << "focus on " << s.focus;
        EXPECT_EQ(type(3), s.three) << "focus on " << s.focus;
    }
    // A click moves the focus without the dialog manager; the look follows all the same.
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, 2), &rect);
    // GetWindowRect gives screen coordinates, which are used for the injected click unchanged.
    POINT centre { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    user::InjectMouseButton(user::MouseButton::Left, true, centre);
    user::InjectMouseButton(user::MouseButton::Left, false, centre);
    pump(dialog);
    ASSERT_EQ(focus_id(), 2);
    EXPECT_EQ(type(2), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(3), BS_PUSHBUTTON);
    // Enter presses the focused button, not the template's default.
    key(dialog, VK_RETURN);
    // The press on button 2 sent no command of its own, so this single entry comes from Enter.
    EXPECT_EQ(recorder.commands, std::vector<int> { 2 });
}

TEST_F(DialogManager, NextDialogControlMovesByHandleOrByDirection)
{
    Template t;
    t.add(Edit, 1, WS_TABSTOP).add(Edit, 2, WS_TABSTOP).add(Edit, 3, WS_TABSTOP);
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // With TRUE in lParam, wParam is the handle of the control to focus. With FALSE it is a
    // direction: 0 goes forward, anything else back.
    SendMessage(dialog, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dialog, 3)), TRUE);
    EXPECT_EQ(focus_id(), 3);
    SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
    // Forward from the last control, 3, wraps to 1; the step back after it wraps to 3.
    EXPECT_EQ(focus_id(), 1);
    SendMessage(dialog, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(focus_id(), 3);
    g_sent.clear();
    SendMessage(dialog, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dialog, 2)), TRUE);
    EXPECT_EQ(focus_id(), 2);
    // Moving by handle selects the edit's text just as Tab does.
    EXPECT_EQ(count_sent(2, EM_SETSEL), 1);
}

// ---- Modal runs

TEST_F(DialogManager, ModalRunDisablesTheOwnerAndGivesItBackWithTheResult)
{
    HWND owner = owner_window();
    Template t;
    t.add(Edit, 100, WS_TABSTOP).add(Button, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK");
    Recorder recorder;
    recorder.on_command = end_with_command;
    bool owner_enabled_during = true;
    HWND dialog = nullptr;
    // Played inside the modal loop, when the dialog is up and active. It stores what it sees in
    // the test's variables for checking after the run, then presses Enter to end it.
    m_host.add([&] {
        dialog = GetActiveWindow();
        owner_enabled_during = IsWindowEnabled(owner);
        press(VK_RETURN);
    });
    INT_PTR result
        = DialogBoxIndirectParam(nullptr, t.get(), owner, recording_proc, LPARAM(&recorder));
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(owner_enabled_during);
    // Makes sure the step ran during the run and did not take the owner for the dialog.
    EXPECT_NE(dialog, owner);
    // By the time the call returns the dialog is destroyed, and its owner is enabled and active
    // again.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

int g_ticks = 0;

void CALLBACK count_tick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

TEST_F(DialogManager, TimersRunDuringTheModalLoop)
{
    HWND owner = owner_window();
    Template t;
    t.add(Edit, 100, WS_TABSTOP);
    Recorder recorder;
    recorder.on_command = end_with_command;
    g_ticks = 0;
    // A timer without a window: its ticks come through the thread's queue, so they are counted
    // only if the modal loop dispatches messages that are not the dialog's.
    UINT_PTR timer = SetTimer(nullptr, 0, 250, count_tick);
    m_host.add_wait(1000);
    m_host.add([] { press(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, t.get(), owner, recording_proc, LPARAM(&recorder)),
        IDCANCEL);
    // The timer belongs to no window, so the end of the dialog does not remove it.
    KillTimer(nullptr, timer);
    // 1000 ms of waiting at one tick every 250 ms, before Esc ends the run.
    EXPECT_EQ(g_ticks, 4);
}

TEST_F(DialogManager, EndDialogTwiceEndsTheRunOnceAndKeepsTheLastResult)
{
    HWND owner = owner_window();
    Template t;
    t.add(Edit, 100, WS_TABSTOP);
    Recorder recorder;
    HWND dialog = nullptr;
    BOOL first = FALSE, second = FALSE;
    // EndDialog only marks the run as ending. The window still exists until the handler has
    // returned, so the second call succeeds too and its 6 replaces the 5.
    recorder.on_command = [&](HWND hwnd, int) {
        dialog = hwnd;
        first = EndDialog(hwnd, 5);
        second = EndDialog(hwnd, 6);
    };
    m_host.add([] { press(VK_RETURN); });
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, t.get(), owner, recording_proc, LPARAM(&recorder)), 6);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(recorder.commands.size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // After the run the handle is stale, and EndDialog refuses it.
    EXPECT_FALSE(EndDialog(dialog, 7));
}

TEST_F(DialogManager, EndDialogInInitDialogNeverShowsTheDialog)
{
    HWND owner = owner_window();
    Template t;
    t.add(Edit, 100, WS_TABSTOP);
    Recorder recorder;
    bool shown = false;
    recorder.on_init = [](HWND dialog) { EndDialog(dialog, 42); };
    // This step is played only if the modal loop gets as far as asking for input. The flag staying
    // false shows that the run ended before that.
    m_host.add([&] { shown = true; });
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, t.get(), owner, recording_proc, LPARAM(&recorder)), 42);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogManager, NestedModalRunsUnwindInnermostFirst)
{
    HWND owner = owner_window();
    Template t;
    t.add(Edit, 100, WS_TABSTOP);
    std::vector<std::string> log;
    // Enter opens the next level inside this one; Esc ends this one.
    auto level = [&](std::string name, Recorder* inside, std::string inside_name) {
        // The names and the inner recorder are captured by value, because level's parameters are
        // gone when the handler runs. The log and the template are shared and outlive the runs.
        return [&log, &t, name, inside, inside_name](HWND dialog, int id) {
            if (id == IDOK && inside) {
                // This dialog owns the next one. The call returns when that one has ended, so its
                // result is logged after its own "ends" line.
                INT_PTR result = DialogBoxIndirectParam(
                    nullptr, t.get(), dialog, recording_proc, LPARAM(inside));
                log.push_back(inside_name + " gave " + std::to_string(result) + ", active is "
                    + name + " " + std::to_string(GetActiveWindow() == dialog));
                return;
            }
            // The owner of this level, not the test's outermost one. It is looked at before
            // EndDialog, while it must still be disabled.
            HWND owner = GetWindow(dialog, GW_OWNER);
            log.push_back(name + " ends, owner enabled " + std::to_string(IsWindowEnabled(owner)));
            EndDialog(dialog, id);
        };
    };
    Recorder inner, middle, outer;
    inner.on_command = level("inner", nullptr, "");
    middle.on_command = level("middle", &inner, "inner");
    outer.on_command = level("outer", &middle, "middle");
    // Two Enters open middle and inner; three Escs then end inner, middle and outer. The template
    // has no default button, so Enter gives IDOK.
    for (UINT vk : { VK_RETURN, VK_RETURN, VK_ESCAPE, VK_ESCAPE, VK_ESCAPE })
        m_host.add([vk] { press(vk); });
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, t.get(), owner, recording_proc, LPARAM(&outer)), IDCANCEL);
    // The 2 is IDCANCEL, from Esc. The trailing 1 says that the dialog outside was active again as
    // soon as the inner call returned.
    const std::vector<std::string> expected {
        "inner ends, owner enabled 0",
        "inner gave 2, active is middle 1",
        "middle ends, owner enabled 0",
        "middle gave 2, active is outer 1",
        "outer ends, owner enabled 0",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogManager, QuitEndsTheRunAndIsPostedAgainForTheLoopOutside)
{
    Template t;
    t.add(Edit, 1, WS_TABSTOP);
    Recorder recorder;
    // The handler does not call EndDialog, so it is the quit message alone that ends the run.
    recorder.on_command = [](HWND, int) { PostQuitMessage(3); };
    m_host.add([] { press(VK_RETURN); });
    HWND owner = owner_window();
    DialogBoxIndirectParam(nullptr, t.get(), owner, recording_proc, LPARAM(&recorder));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg {};
    // The modal loop takes WM_QUIT to end itself and posts it again with the same exit code, so
    // the program's outer loop can end too. Reading it here also clears it for the next test.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(DialogManager, ModalRunEndsWhenInputEndsWithoutLeavingAQuitBehind)
{
    HWND owner = owner_window();
    Template t;
    t.add(Edit, 1, WS_TABSTOP);
    Recorder recorder;
    // No input is queued, so the loop finds its input at an end and the run gives 0.
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, t.get(), owner, recording_proc, LPARAM(&recorder)), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg {};
    // Unlike after PostQuitMessage, nothing is left for an outer loop.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// ---- Item helpers and bad input

TEST_F(DialogManager, ItemIntegersTranslateDecimalNumbersOnly)
{
    Template t;
    t.add(Edit, 1, WS_TABSTOP);
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    struct Case {
        const char* text;
        BOOL is_signed;
        BOOL translated;
        UINT value;
    };
    // The limits are tried on both sides: 4294967295 is the largest unsigned value and one more
    // fails; -2147483648 is the smallest signed value, and 2147483648 is one above the largest. A
    // failure gives 0 with the flag FALSE, also where digits are followed by letters.
    const Case cases[] = {
        { "42", FALSE, TRUE, 42 },
        { "  7  ", FALSE, TRUE, 7 },
        { "4294967295", FALSE, TRUE, 4294967295u },
        { "4294967296", FALSE, FALSE, 0 },
        { "-1", FALSE, FALSE, 0 },
        { "-1", TRUE, TRUE, UINT(-1) },
        { "-2147483648", TRUE, TRUE, 0x80000000u },
        { "2147483648", TRUE, FALSE, 0 },
        { "", FALSE, FALSE, 0 },
        { "12abc", FALSE, FALSE, 0 },
        { "abc", TRUE, FALSE, 0 },
        { "-", TRUE, FALSE, 0 },
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, 1, c.text);
        // Neither TRUE nor FALSE, so a call that forgets to write the flag is noticed.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 1, &translated, c.is_signed), c.value)
            << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    }
    // The same bits are written twice: as signed they read -5, as unsigned 4294967296 - 5 =
    // 4294967291.
    SetDlgItemInt(dialog, 1, UINT(-5), TRUE);
    char text[16];
    GetDlgItemText(dialog, 1, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    SetDlgItemInt(dialog, 1, UINT(-5), FALSE);
    GetDlgItemText(dialog, 1, text, sizeof text);
    EXPECT_STREQ(text, "4294967291");
}

TEST_F(DialogManager, CheckRadioButtonChecksOneOfTheRange)
{
    Template t = radio_template();
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // Outside the range 11 to 13, to show that CheckRadioButton leaves other controls alone.
    CheckDlgButton(dialog, 15, BST_CHECKED);
    EXPECT_TRUE(CheckRadioButton(dialog, 11, 13, 12));
    std::vector<UINT> checks;
    for (int id = 11; id <= 15; ++id)
        checks.push_back(IsDlgButtonChecked(dialog, id));
    // For ids 11 to 15: only 12 of the range is checked, 14 is a label and reports 0, and 15 keeps
    // its check.
    EXPECT_EQ(checks, (std::vector<UINT> { 0, 1, 0, 0, 1 }));
}

TEST_F(DialogManager, MessagesForControlsThatDoNotExistFailHarmlessly)
{
    Template t;
    t.add(Edit, 1, WS_TABSTOP);
    Recorder recorder;
    HWND dialog = open(t.get(), recorder);
    // Filled beforehand, so the empty string expected below proves that the failing call wrote to
    // the buffer.
    char text[8] = "junk";
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItem(dialog, 99), nullptr);
    EXPECT_FALSE(SetDlgItemText(dialog, 99, "x"));
    EXPECT_EQ(GetDlgItemText(dialog, 99, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetDlgItemInt(dialog, 99, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
    EXPECT_FALSE(SetDlgItemInt(dialog, 99, 1, FALSE));
    EXPECT_FALSE(CheckDlgButton(dialog, 99, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 99), 0u);
    EXPECT_EQ(SendDlgItemMessage(dialog, 99, WM_GETTEXTLENGTH, 0, 0), 0);
    // Not one id in this range exists, yet the call succeeds: it fails for a bad dialog, not for
    // absent buttons.
    EXPECT_TRUE(CheckRadioButton(dialog, 90, 99, 95));

    HWND stale = dialog;
    // From here on the handle names a destroyed window, and each function has to refuse it with
    // its own failure value.
    DestroyWindow(dialog);
    RECT rect { 1, 2, 3, 4 };
    MSG msg { stale, WM_KEYDOWN, VK_TAB, 0, 0, {} };
    EXPECT_FALSE(EndDialog(stale, 1));
    EXPECT_FALSE(IsDialogMessage(stale, &msg));
    EXPECT_FALSE(IsDialogMessage(nullptr, nullptr));
    EXPECT_FALSE(MapDialogRect(stale, &rect));
    EXPECT_EQ(DefDlgProc(stale, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(GetNextDlgTabItem(stale, nullptr, FALSE), nullptr);
    EXPECT_EQ(GetNextDlgGroupItem(stale, nullptr, FALSE), nullptr);
    EXPECT_EQ(SetDlgItemText(stale, 1, "x"), FALSE);
}

TEST_F(DialogManager, BadTemplatesAndOwnersFailAsWindowsDoes)
{
    Recorder recorder;
    // Kept after its window is destroyed, to serve as an owner that no longer exists.
    HWND stale = owner_window();
    DestroyWindow(stale);
    Template t;
    t.add(Edit, 1, WS_TABSTOP);
    EXPECT_EQ(
        CreateDialogIndirectParam(nullptr, nullptr, nullptr, recording_proc, LPARAM(&recorder)),
        nullptr);
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, t.get(), stale, recording_proc, LPARAM(&recorder)),
        nullptr);
    // The modal call tells two failures apart: -1 when there is no usable template, 0 when the
    // owner is invalid.
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, nullptr, nullptr, recording_proc, LPARAM(&recorder)), -1);
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, t.get(), stale, recording_proc, LPARAM(&recorder)), 0);
    // No dialog resource has this id, which counts as a missing template.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(31999), nullptr, recording_proc, 0), -1);

    // A control of a class nobody registered makes the whole dialog fail, unless the
    // template says DS_NOFAILCREATE.
    Template unknown;
    // The unknown class sits between two good controls, so that control 3 can show whether
    // creation went on after the failure.
    unknown.add(Edit, 1, WS_TABSTOP).add("NoSuchClass", 2, 0).add(Edit, 3, WS_TABSTOP);
    EXPECT_EQ(CreateDialogIndirectParam(
                  nullptr, unknown.get(), nullptr, recording_proc, LPARAM(&recorder)),
        nullptr);
    HWND tolerant = open(unknown.get(kDialogStyle | DS_NOFAILCREATE), recorder);
    ASSERT_TRUE(tolerant);
    EXPECT_TRUE(GetDlgItem(tolerant, 3));
    // The failed control is simply left out; its id finds nothing.
    EXPECT_FALSE(GetDlgItem(tolerant, 2));
}

}
