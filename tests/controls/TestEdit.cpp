// The single-line edit control, driven through the host's input like a user would.
#include "TestEditComboSupport.h"

#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "support/QueuedInputHost.h"
#include "support/SysColors.h"
#include "user/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace edit_combo_test;

namespace {

// Drives an EDIT window inside a recording parent and checks the text, the selection, the
// notifications, the clipboard and the painted pixels that result. Injected keys, characters and
// mouse events are queued, so a test pumps before it looks at their outcome, while SendMessage and
// SetFocus act at once. The fixture creates the focused edit, and set() gives each case a known
// text and selection with an empty notification record. Table cases are replayed step by step
// through perform(). Positions are byte offsets throughout, and later tests add a dialog template
// and a fixture that reads colours back from the screen.
struct Selection {
    int start;
    int end;
    // Both ends must match, in the low to high order EM_GETSEL reports, so a backward selection
    // set as (4, 1) is expected as { 1, 4 }.
    bool operator==(const Selection&) const = default;
};

// GoogleTest prints through this operator, so a failed comparison shows "(1, 4)" rather than raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Selection& s)
{
    return out << "(" << s.start << ", " << s.end << ")";
}

Selection selection_of(HWND edit)
{
    // The odd start value makes an EM_GETSEL that writes nothing show up as (99, 99) instead of
    // passing for an empty selection at 0.
    DWORD start = 99, end = 99;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return { static_cast<int>(start), static_cast<int>(end) };
}

// The client x of the caret position `index`.
int x_of(HWND edit, int index) { return GET_X_LPARAM(SendMessage(edit, EM_POSFROMCHAR, index, 0)); }

// Client coordinates of the area the text is laid out in. Tests take its left and right as the
// limits the caret must stay within, and its top and bottom as the text line.
RECT format_rect(HWND edit)
{
    RECT rect {};
    SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// A point on the text line at caret position `index`.
POINT at_char(HWND edit, int index)
{
    RECT line = format_rect(edit);
    // The vertical middle keeps the point on the text rather than on the border. The x is the
    // boundary in front of the character at `index`, not the middle of that character.
    return { x_of(edit, index), (line.top + line.bottom) / 2 };
}

class EditTest : public ::testing::Test {
protected:
    // The class must be registered before a window of it can be created, and keys go to the
    // focused window, so the edit takes the focus here. That raises notifications of its own,
    // which is why the record is cleared last: each test then counts only what it causes itself.
    void SetUp() override
    {
        RegisterEditClass();
        parent = std::make_unique<Parent>();
        edit = parent->add(
            "EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, { 10, 10, 130, 33 }, 100);
        SetFocus(edit);
        pump();
        parent->notifications.clear();
    }
    void TearDown() override { parent.reset(); }

    // The order matters. Setting the text puts the caret back at 0, so the selection has to follow
    // it, and setting the text also notifies, so the record is cleared at the end. An anchor above
    // the caret makes a backward selection: (4, 2) leaves the caret at 2.
    void set(const std::string& text, int anchor, int caret)
    {
        SetWindowText(edit, text.c_str());
        SendMessage(edit, EM_SETSEL, anchor, caret);
        pump();
        parent->notifications.clear();
    }
    Selection selection() const { return selection_of(edit); }
    std::string text() const { return window_text(edit); }

    test::QueuedInput host;
    std::unique_ptr<Parent> parent;
    HWND edit = nullptr;
};

// One thing a user does: a key with modifiers, or a typed character.
struct Step {
    // Unused for a typed step, as are the modifiers.
    UINT vk = 0;
    std::vector<UINT> modifiers;
    // Negative marks a key step. perform() tests for >= 0, so even the character 0 would count as
    // typed.
    int typed = -1;
};
// The shorter initialisers here leave `typed` at -1, which is what makes these steps keys rather
// than characters.
Step key(UINT vk) { return { vk, {} }; }
Step shift(UINT vk) { return { vk, { VK_SHIFT } }; }
Step ctrl(UINT vk) { return { vk, { VK_CONTROL } }; }
Step ctrl_shift(UINT vk) { return { vk, { VK_CONTROL, VK_SHIFT } }; }
Step typed(char32_t c) { return { 0, {}, static_cast<int>(c) }; }

// Plays one step and pumps, so its messages are handled before the next step or any check.
// Modifiers go down before the key and come up after it; one left down would turn the following
// steps into other shortcuts.
void perform(const Step& step)
{
    if (step.typed >= 0) {
        user::InjectChar(static_cast<char32_t>(step.typed));
    } else {
        for (UINT m : step.modifiers)
            user::InjectKey(m, true);
        user::InjectKey(step.vk, true);
        user::InjectKey(step.vk, false);
        for (UINT m : step.modifiers)
            user::InjectKey(m, false);
    }
    pump();
}

// One row: set(text, anchor, caret), then the steps, then the comparison of text and selection.
// For "abcdef" with (4, 2), Shift+Left moves the caret end from 2 to 1 while the anchor stays at
// 4, which gives { 1, 4 }.
struct EditingCase {
    const char* name;
    const char* text;
    int anchor, caret; // EM_SETSEL(anchor, caret): the caret is the end that moves
    std::vector<Step> steps;
    const char* expected;
    // Low end first whichever end the caret is at, so a row cannot tell by itself where the caret
    // is; a further Shift+arrow step shows it.
    Selection selection;
};

// The word cases count positions in "one two  three": the words start at 0, 4 and 9 and the text
// ends at 14, so Ctrl+Left from 14 gives 9 and then 4. In the undo cases, characters typed in a
// row are taken back together, and undoing again brings them back selected: "ab" plus "cd" returns
// as { 2, 4 }.
const std::vector<EditingCase> editing_cases = {
    { "typing inserts at the caret", "abc", 1, 1, { typed('X') }, "aXbc", { 2, 2 } },
    { "typing replaces the selection", "abc", 0, 3, { typed('X') }, "X", { 1, 1 } },
    { "backspace removes the character before", "abc", 2, 2, { key(VK_BACK) }, "ac", { 1, 1 } },
    { "backspace at the start does nothing", "abc", 0, 0, { key(VK_BACK) }, "abc", { 0, 0 } },
    { "backspace removes the selection", "abcd", 1, 3, { key(VK_BACK) }, "ad", { 1, 1 } },
    { "delete removes the character after", "abc", 1, 1, { key(VK_DELETE) }, "ac", { 1, 1 } },
    { "delete at the end does nothing", "abc", 3, 3, { key(VK_DELETE) }, "abc", { 3, 3 } },
    { "delete removes a backward selection", "abcd", 3, 1, { key(VK_DELETE) }, "ad", { 1, 1 } },
    { "left moves one back", "abc", 2, 2, { key(VK_LEFT) }, "abc", { 1, 1 } },
    { "left stops at the start", "abc", 0, 0, { key(VK_LEFT) }, "abc", { 0, 0 } },
    { "right stops at the end", "abc", 3, 3, { key(VK_RIGHT) }, "abc", { 3, 3 } },
    { "left collapses a selection to its start", "abcd", 1, 3, { key(VK_LEFT) }, "abcd", { 1, 1 } },
    { "right collapses a selection to its end", "abcd", 3, 1, { key(VK_RIGHT) }, "abcd", { 3, 3 } },
    { "up and down act as left and right", "abc", 1, 1, { key(VK_DOWN), key(VK_DOWN), key(VK_UP) },
        "abc", { 2, 2 } },
    { "shift+left moves the caret end", "abcdef", 4, 2, { shift(VK_LEFT) }, "abcdef", { 1, 4 } },
    { "shift+right shrinks from the caret end", "abcdef", 4, 2, { shift(VK_RIGHT) }, "abcdef",
        { 3, 4 } },
    { "shift+right crosses the anchor", "abcdef", 3, 2, { shift(VK_RIGHT), shift(VK_RIGHT) },
        "abcdef", { 3, 4 } },
    { "home and end", "abc", 1, 1, { key(VK_END) }, "abc", { 3, 3 } },
    { "home", "abc", 2, 2, { key(VK_HOME) }, "abc", { 0, 0 } },
    { "shift+home selects to the start", "abcdef", 2, 4, { shift(VK_HOME) }, "abcdef", { 0, 2 } },
    { "shift+end selects to the end", "abcdef", 4, 2, { shift(VK_END) }, "abcdef", { 4, 6 } },
    { "ctrl+left goes to the start of the last word", "one two  three", 14, 14, { ctrl(VK_LEFT) },
        "one two  three", { 9, 9 } },
    { "ctrl+left from inside a word", "one two", 6, 6, { ctrl(VK_LEFT) }, "one two", { 4, 4 } },
    { "ctrl+left twice skips the spaces", "one two  three", 14, 14,
        { ctrl(VK_LEFT), ctrl(VK_LEFT) }, "one two  three", { 4, 4 } },
    { "ctrl+right goes to the next word", "one two  three", 0, 0, { ctrl(VK_RIGHT) },
        "one two  three", { 4, 4 } },
    { "ctrl+right over two spaces", "one two  three", 4, 4, { ctrl(VK_RIGHT) }, "one two  three",
        { 9, 9 } },
    { "ctrl+right from the last word to the end", "one two", 4, 4, { ctrl(VK_RIGHT) }, "one two",
        { 7, 7 } },
    { "ctrl+shift+left selects a word", "one two", 7, 7, { ctrl_shift(VK_LEFT) }, "one two",
        { 4, 7 } },
    { "ctrl+a selects everything", "abc", 1, 1, { ctrl('A') }, "abc", { 0, 3 } },
    { "tab, enter and escape insert nothing", "abc", 1, 1,
        { key(VK_TAB), key(VK_RETURN), key(VK_ESCAPE) }, "abc", { 1, 1 } },
    { "shift+delete cuts", "abcd", 1, 3, { shift(VK_DELETE) }, "ad", { 1, 1 } },
    { "ctrl+x cuts", "abcd", 1, 3, { ctrl('X') }, "ad", { 1, 1 } },
    { "undo takes back what was typed", "ab", 2, 2, { typed('c'), typed('d'), ctrl('Z') }, "ab",
        { 2, 2 } },
    { "a second undo redoes it", "ab", 2, 2, { typed('c'), typed('d'), ctrl('Z'), ctrl('Z') },
        "abcd", { 2, 4 } },
    { "undo restores a deletion and selects it", "abcd", 1, 3, { key(VK_DELETE), ctrl('Z') },
        "abcd", { 1, 3 } },
    { "undo restores what typing replaced", "abc", 0, 3, { typed('X'), ctrl('Z') }, "abc",
        { 0, 3 } },
    { "undo of a backspace", "abc", 3, 3, { key(VK_BACK), ctrl('Z') }, "abc", { 2, 3 } },
    { "control characters are refused", "ab", 2, 2,
        { typed(0x7F), typed(0x1F), typed(0x80), typed(0x85), typed(0x9F) }, "ab", { 2, 2 } },
};

// Characters of two, three and four bytes: positions count bytes, but the caret, the
// selection, Backspace and Delete always take whole characters.
const std::vector<EditingCase> multibyte_cases = {
    { "typed characters go in whole", "", 0, 0,
        { typed(U'ü'), typed(U'€'), typed(U'ß'), typed(U'😀') }, "ü€ß😀", { 11, 11 } },
    { "left over two bytes", "aüb", 3, 3, { key(VK_LEFT) }, "aüb", { 1, 1 } },
    { "left over three bytes", "a€b", 4, 4, { key(VK_LEFT) }, "a€b", { 1, 1 } },
    { "left over four bytes", "a😀b", 5, 5, { key(VK_LEFT) }, "a😀b", { 1, 1 } },
    { "right over two, three and four bytes", "ü€😀", 0, 0,
        { key(VK_RIGHT), key(VK_RIGHT), key(VK_RIGHT) }, "ü€😀", { 9, 9 } },
    { "backspace over two bytes", "aüb", 3, 3, { key(VK_BACK) }, "ab", { 1, 1 } },
    { "backspace over three bytes", "a日b", 4, 4, { key(VK_BACK) }, "ab", { 1, 1 } },
    { "backspace over four bytes", "a😀", 5, 5, { key(VK_BACK) }, "a", { 1, 1 } },
    { "delete over two bytes", "üb", 0, 0, { key(VK_DELETE) }, "b", { 0, 0 } },
    { "delete over three bytes", "a日", 1, 1, { key(VK_DELETE) }, "a", { 1, 1 } },
    { "delete over four bytes", "😀b", 0, 0, { key(VK_DELETE) }, "b", { 0, 0 } },
    { "shift+right selects whole characters", "日本語", 0, 0, { shift(VK_RIGHT), shift(VK_RIGHT) },
        "日本語", { 0, 6 } },
    { "typing replaces a selection of characters", "日本語", 3, 6, { typed(U'x') }, "日x語",
        { 4, 4 } },
    { "ctrl+right over a word of Cyrillic", "Привет мир", 0, 0, { ctrl(VK_RIGHT) }, "Привет мир",
        { 13, 13 } },
    { "a combining mark is a character of its own", "a\u0301", 3, 3, { key(VK_BACK) }, "a",
        { 1, 1 } },
    { "a malformed byte is one character",
        "a\xFF"
        "b",
        2, 2, { key(VK_BACK), key(VK_LEFT) }, "ab", { 0, 0 } },
    { "undo brings back a removed character", "a😀", 5, 5, { key(VK_BACK), ctrl('Z') }, "a😀",
        { 1, 5 } },
};

// All rows share one edit, so each must start from set() and may not count on what an earlier row
// left behind. In the multibyte table the expected numbers are bytes: six two-byte Cyrillic
// letters and a space put the next word at 13.
TEST_F(EditTest, EditingKeys)
{
    for (const auto* cases : { &editing_cases, &multibyte_cases })
        for (const auto& c : *cases) {
            // The name is attached to each failure in this pass; without it a failed comparison
            // would not tell which row it belongs to.
            SCOPED_TRACE(c.name);
            set(c.text, c.anchor, c.caret);
            for (const auto& step : c.steps)
                perform(step);
            // Checked once, after the last step. EXPECT rather than ASSERT lets the remaining rows
            // run after a failure.
            EXPECT_EQ(text(), c.expected);
            EXPECT_EQ(selection(), c.selection);
        }
}

// WM_CHAR carries a code point; what is none (a surrogate, beyond U+10FFFF) is refused.
TEST_F(EditTest, OnlyCharactersAreTyped)
{
    set("ab", 2, 2);
    // Both accepted values are above 0xFF, so a control that kept only the low byte would fail:
    // 0x141 would turn into 0x41, an "A", instead of "Ł".
    SendMessage(edit, WM_CHAR, 0x20AC, 0);
    SendMessage(edit, WM_CHAR, 0x141, 0);
    SendMessage(edit, WM_CHAR, 0xD83D, 0);
    SendMessage(edit, WM_CHAR, 0x110000, 0);
    EXPECT_EQ(text(), "ab€Ł");
}

// A position a program gives inside a character goes back to its start.
TEST_F(EditTest, SelectionNeverSplitsACharacter)
{
    set("a€b😀", 0, 0);
    // The characters of "a€b😀" start at 0, 1, 4 and 5, and the text ends at 9. Positions 2 and 3
    // are inside the euro sign and go back to 1, and 6 is inside the last character and goes back
    // to 5.
    for (int inside : { 2, 3 }) {
        SendMessage(edit, EM_SETSEL, inside, 6);
        EXPECT_EQ(selection(), (Selection { 1, 5 })) << inside;
    }
    // 7 goes back to 5, while 9 is the end of the text, a proper boundary, and stays.
    SendMessage(edit, EM_SETSEL, 7, 9);
    EXPECT_EQ(selection(), (Selection { 5, 9 }));
    // Asking for the place of a position inside a character gives the place of that character's
    // start.
    EXPECT_EQ(x_of(edit, 3), x_of(edit, 1));
}

TEST_F(EditTest, ClipboardRoundTrip)
{
    set("hello world", 6, 11);
    perform(ctrl('C'));
    EXPECT_EQ(host.clipboard_text(), "world");
    // End collapses the selection first; otherwise the paste would replace "world" instead of
    // adding a second one.
    perform(key(VK_END));
    perform(ctrl('V'));
    EXPECT_EQ(text(), "hello worldworld");
    // The caret ends up behind the pasted text: 11 bytes before it plus 5 pasted.
    EXPECT_EQ(selection(), (Selection { 16, 16 }));

    // Bytes 0 to 6 are "hello " with its space, so the cut leaves "worldworld" and pasting at the
    // start restores the whole text.
    SendMessage(edit, EM_SETSEL, 0, 6);
    perform(ctrl('X'));
    EXPECT_EQ(text(), "worldworld");
    EXPECT_EQ(host.clipboard_text(), "hello ");
    perform(key(VK_HOME));
    perform(shift(VK_INSERT));
    EXPECT_EQ(text(), "hello worldworld");

    SendMessage(edit, EM_SETSEL, 0, 5);
    perform(ctrl(VK_INSERT));
    EXPECT_EQ(host.clipboard_text(), "hello");
}

// The same operations asked for by message instead of by key. They act during SendMessage, so
// nothing is pumped between them.
TEST_F(EditTest, ClipboardMessages)
{
    set("one two", 0, 3);
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_EQ(host.clipboard_text(), "one");
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(text(), " two");
    // The end of " two", so the paste appends the "one" that the cut left on the clipboard.
    SendMessage(edit, EM_SETSEL, 4, 4);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), " twoone");
    // WM_CLEAR deletes without touching the clipboard.
    host.set_clipboard_text("kept");
    // In " twoone" the first four bytes are " two". Clearing them leaves "one", and the clipboard
    // must still hold the text set just before.
    SendMessage(edit, EM_SETSEL, 0, 4);
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(text(), "one");
    EXPECT_EQ(host.clipboard_text(), "kept");
    // Copying nothing leaves the clipboard alone.
    SendMessage(edit, EM_SETSEL, 1, 1);
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_EQ(host.clipboard_text(), "kept");
}

TEST_F(EditTest, PastedTextStopsAtTheFirstLineBreak)
{
    // Each text is pasted between two brackets with the caret at 1. What got in stands between
    // them, and the closing bracket shows that the text after the caret survived. A line break
    // ends the paste, while a tab or a C1 control is only dropped and the text after it still goes
    // in.
    struct {
        const char* clipboard;
        const char* expected;
    } cases[] = {
        { "abc\r\ndef", "[abc]" },
        { "abc\ndef", "[abc]" },
        { "abc\rdef", "[abc]" },
        { "\r\nabc", "[]" },
        { "a\tb", "[ab]" },
        { "x\u0085y", "[xy]" }, // a C1 control
        { "Grüße € 你好 ok", "[Grüße € 你好 ok]" },
        // Malformed UTF-8 (here code page 1252's "äöü") is one U+FFFD per sequence.
        { "\xE4\xF6\xFC", "[\uFFFD\uFFFD\uFFFD]" },
        { "x\xE2\x82y", "[x\uFFFDy]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        set("[]", 1, 1);
        host.set_clipboard_text(c.clipboard);
        perform(ctrl('V'));
        EXPECT_EQ(text(), c.expected);
    }
}

// Copy and paste need the host and change nothing without one, but a cut still deletes: its
// removal of the selection does not depend on the clipboard taking the text.
TEST_F(EditTest, WithoutAHostTheClipboardDoesNothing)
{
    set("abc", 0, 3);
    user::SetHost(nullptr);
    SendMessage(edit, WM_COPY, 0, 0);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "abc");
    // The selection is still (0, 3), since the refused paste did not replace it, so the cut
    // empties the field.
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(text(), "");
}

TEST_F(EditTest, PasswordFieldShowsStarsAndNeverCopies)
{
    HWND secret = parent->add("EDIT", ES_PASSWORD | ES_AUTOHSCROLL, { 10, 50, 130, 70 }, 101);
    SetWindowText(secret, "secret");
    // Everything is selected, so the copy and the cut below have something they could take. The
    // cut must refuse as a whole: it neither fills the clipboard nor deletes.
    SendMessage(secret, EM_SETSEL, 0, -1);
    host.set_clipboard_text("before");
    SendMessage(secret, WM_COPY, 0, 0);
    SendMessage(secret, WM_CUT, 0, 0);
    EXPECT_EQ(host.clipboard_text(), "before");
    EXPECT_EQ(window_text(secret), "secret");
    // Every character is as wide as a star, whatever it is and however many bytes.
    SetWindowText(secret, "i日W");
    HWND plain = parent->add("EDIT", ES_AUTOHSCROLL, { 10, 80, 130, 100 }, 102, "***");
    // "i日W" is 1 + 3 + 1 bytes, so byte position 5 lies behind its third character and must match
    // position 3 of three plain stars.
    EXPECT_EQ(x_of(secret, 5), x_of(plain, 3));
}

TEST_F(EditTest, ReadOnlyRefusesChangesButCopies)
{
    set("fixed", 0, 5);
    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    host.set_clipboard_text("x");
    // Everything is selected at the start, so any one of these steps would change the text if it
    // were let through. The refusals also leave the selection alone, which is why Ctrl+C below
    // still copies the whole word.
    for (const Step& step : { typed('a'), key(VK_BACK), key(VK_DELETE), ctrl('V'), ctrl('X') })
        perform(step);
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(text(), "fixed");
    perform(ctrl('C'));
    EXPECT_EQ(host.clipboard_text(), "fixed");
    // Moving the caret is not a change, so it still works: Left collapses the selection to its
    // start.
    perform(key(VK_LEFT));
    EXPECT_EQ(selection(), (Selection { 0, 0 }));
    // Programs still set the text.
    SetWindowText(edit, "new");
    EXPECT_EQ(text(), "new");
}

TEST_F(EditTest, NumberFieldTakesOnlyDigits)
{
    HWND number = parent->add("EDIT", ES_NUMBER, { 10, 50, 130, 70 }, 101);
    // Typed characters go to the focused window, and the fixture gave the focus to its own edit.
    SetFocus(number);
    // The refused characters are skipped one by one and do not stop the digits after them.
    type("4a2-");
    pump();
    EXPECT_EQ(window_text(number), "42");
}

TEST_F(EditTest, ChangeNotifications)
{
    set("", 0, 0);
    type("ab");
    pump();
    // Each typed character raises its own pair, with EN_UPDATE before EN_CHANGE, so two characters
    // give four codes.
    EXPECT_EQ(parent->codes(), (std::vector<int> { EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE }));
    for (const auto& n : parent->notifications)
        EXPECT_EQ(n.id, 100);
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));

    // Moving the caret or selecting changes nothing.
    parent->notifications.clear();
    perform(shift(VK_LEFT));
    perform(key(VK_HOME));
    // Home left the caret at 0, so there is nothing to remove, and a Backspace that removes
    // nothing must not notify.
    perform(key(VK_BACK));
    EXPECT_TRUE(parent->notifications.empty());

    // Setting the text notifies too, but clears the modified flag.
    SetWindowText(edit, "set");
    EXPECT_EQ(parent->codes(), (std::vector<int> { EN_UPDATE, EN_CHANGE }));
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(selection(), (Selection { 0, 0 }));
    SendMessage(edit, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, IBeamOverTheText)
{
    HCURSOR ibeam = LoadCursor(nullptr, IDC_IBEAM);
    // LoadCursor answers null on failure, and a null GetCursor() would then pass the last
    // comparison for no good reason.
    ASSERT_TRUE(ibeam);
    // A point on the parent outside the edit, so the cursor has to change when the mouse moves
    // onto the text.
    mouse_move(parent->hwnd(), { 300, 200 });
    pump();
    EXPECT_NE(GetCursor(), ibeam);
    mouse_move(edit, at_char(edit, 0));
    pump();
    EXPECT_EQ(GetCursor(), ibeam);
}

TEST_F(EditTest, FocusNotificationsAndDialogCode)
{
    HWND other = parent->add("EDIT", 0, { 10, 50, 130, 70 }, 101);
    SetFocus(other);
    SetFocus(edit);
    // The edit that loses the focus is heard before the one that gains it, on the way out (100,
    // then 101) and on the way back. SetFocus notifies before it returns, so no pump is needed.
    EXPECT_EQ(parent->notifications,
        (std::vector<Notification> { { 100, EN_KILLFOCUS }, { 101, EN_SETFOCUS },
            { 101, EN_KILLFOCUS }, { 100, EN_SETFOCUS } }));
    EXPECT_EQ(
        SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS);
}

TEST_F(EditTest, LimitText)
{
    // The limit a new edit starts with.
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    set("", 0, 0);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    type("abcd");
    pump();
    EXPECT_EQ(text(), "abc");
    int maxtext = 0;
    // The comparison adds 1 for each EN_MAXTEXT among the codes. Only the fourth of the four
    // characters is over the limit, so the sum is 1.
    for (int code : parent->codes())
        maxtext += code == EN_MAXTEXT;
    EXPECT_EQ(maxtext, 1);

    // A paste takes what fits in the room the selection leaves.
    SendMessage(edit, EM_SETSEL, 1, 2);
    host.set_clipboard_text("xyz");
    perform(ctrl('V'));
    EXPECT_EQ(text(), "axc");

    // The limit does not apply to text a program sets.
    SetWindowText(edit, "abcdef");
    EXPECT_EQ(text(), "abcdef");
    // The text is now longer than the limit. Typing is refused, but deleting still works although
    // the result remains too long.
    SendMessage(edit, EM_SETSEL, 6, 6);
    perform(typed('g'));
    EXPECT_EQ(text(), "abcdef");
    perform(key(VK_BACK));
    EXPECT_EQ(text(), "abcde");

    // Zero does not forbid all text; it sets the largest limit, as the answer below shows.
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// The limit counts bytes, as Windows counts a multi-byte code page's, and never cuts a
// character in two: what does not fit whole is left out.
TEST_F(EditTest, TheLimitCountsBytesAndTakesWholeCharacters)
{
    set("", 0, 0);
    // "ü" takes 2 of the 4 bytes and "€" needs 3, so it is refused whole. In the paste "a" and "ü"
    // take 3 bytes, and the four-byte character does not fit in the one left. The limit outlives
    // set(), so both halves run under it.
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    type("ü€");
    pump();
    EXPECT_EQ(text(), "ü");
    set("", 0, 0);
    host.set_clipboard_text("aü😀");
    perform(ctrl('V'));
    EXPECT_EQ(text(), "aü");
    EXPECT_EQ(selection(), (Selection { 3, 3 }));
}

TEST_F(EditTest, ReplaceSel)
{
    set("abcdef", 1, 3);
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(text(), "aXYdef");
    // The caret goes behind the replacement: start 1 plus 2 inserted bytes.
    EXPECT_EQ(selection(), (Selection { 3, 3 }));
    EXPECT_EQ(parent->codes(), (std::vector<int> { EN_UPDATE, EN_CHANGE }));
    // A null text counts as empty, and with nothing selected the message changes nothing.
    SendMessage(edit, EM_REPLACESEL, TRUE, 0);
    EXPECT_EQ(text(), "aXYdef");
}

TEST_F(EditTest, SetSelBoundaries)
{
    struct {
        int start, end;
        Selection expected;
    } cases[] = {
        { 0, -1, { 0, 5 } }, // all
        { 2, 99, { 2, 5 } }, // clamped to the text
        { 4, 1, { 1, 4 } }, // reported low to high
        { 99, 99, { 5, 5 } }, { 3, -5, { 3, 5 } }, // any negative end is the end of the text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.end);
        set("hello", 0, 0);
        // Negative numbers go through the unsigned WPARAM here, so the control has to read both
        // ends back as signed.
        SendMessage(edit, EM_SETSEL, c.start, c.end);
        EXPECT_EQ(selection(), c.expected);
    }
    // A start of -1 drops the selection and keeps the caret where it was.
    set("hello", 1, 4);
    // The anchor was 1 and the caret 4, so the collapsed selection lies at 4 and not at its low
    // end.
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(selection(), (Selection { 4, 4 }));
}

TEST_F(EditTest, GetSelPacksBothEnds)
{
    set("hello world", 3, 8);
    // MAKELRESULT puts the start in the low 16 bits and the end in the high 16 bits.
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELRESULT(3, 8));
    // Ends beyond 16 bits: the packed answer is -1, the pointers still tell.
    set(std::string(70000, 'x'), 0, -1);
    // 70000 is more than the 65535 a 16-bit half can hold. selection() reads through the pointers,
    // which are 32 bits wide, and gets the true ends.
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), -1);
    EXPECT_EQ(selection(), (Selection { 0, 70000 }));
}

TEST_F(EditTest, GetTextBuffers)
{
    set("hello", 0, 0);
    // Filled with letters, so the comparison below also proves that the terminator was written.
    char buffer[8] = "ZZZZZZZ";
    // The size includes the terminator: 3 leaves room for "he", and the answer counts the 2
    // characters without it.
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "he");
    // With a size of 0 there is no room even for a terminator, and a null buffer takes nothing
    // either; both answer 0.
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 8, 0), 0);
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 5);
    // A null text empties the field.
    SendMessage(edit, WM_SETTEXT, 0, 0);
    EXPECT_EQ(text(), "");
}

TEST_F(EditTest, FontRoundTrip)
{
    HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(SendMessage(edit, WM_GETFONT, 0, 0), 0);
    set("mmmm", 0, 0);
    // Position 4 is behind the last "m", so its x measures the width of the text, and the larger
    // font must push it to the right.
    int small = x_of(edit, 4);
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessage(edit, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    EXPECT_GT(x_of(edit, 4), small);
    // The edit still holds the font, so it has to go before the font is deleted.
    DestroyWindow(edit);
    DeleteObject(font);
}

TEST_F(EditTest, LongTextKeepsWorking)
{
    set("", 0, 0);
    std::string typed_text;
    // The repeating alphabet makes a lost or swapped character visible, which a run of one letter
    // would not. 10000 characters stay below the default limit of 30000.
    for (int i = 0; i < 10000; ++i)
        typed_text += static_cast<char>('a' + i % 26);
    type(typed_text);
    pump();
    EXPECT_EQ(text(), typed_text);
    EXPECT_EQ(selection(), (Selection { 10000, 10000 }));
    RECT line = format_rect(edit);
    // The text is far wider than the field, so the end is visible only if the view scrolled along
    // with the caret.
    EXPECT_GE(x_of(edit, 10000), line.left);
    EXPECT_LT(x_of(edit, 10000), line.right);

    perform(key(VK_HOME));
    EXPECT_EQ(x_of(edit, 0), line.left);
    perform(key(VK_DELETE));
    perform(key(VK_END));
    perform(key(VK_BACK));
    // One character went from each end: 10000 - 2 = 9998, starting at the second one.
    EXPECT_EQ(text(), typed_text.substr(1, 9998));
    EXPECT_LT(x_of(edit, 9998), line.right);
}

TEST_F(EditTest, TypingBeyondTheDefaultLimitIsRefused)
{
    set(std::string(30000, 'x'), 30000, 30000);
    perform(typed('y'));
    EXPECT_EQ(text().size(), 30000u);
    // The refusal is the only thing reported. An EN_UPDATE or EN_CHANGE would claim a change that
    // did not happen.
    EXPECT_EQ(parent->codes(), (std::vector<int> { EN_MAXTEXT }));
}

TEST_F(EditTest, CaretStaysVisibleAndScrollsByAThird)
{
    set("", 0, 0);
    RECT line = format_rect(edit);
    int area = line.right - line.left;
    bool scrolled = false;
    for (int i = 1; i <= 60; ++i) {
        // Where the caret stands before the character goes in. Typing moves it to the right, so an
        // x that is smaller afterwards can only mean that the text scrolled.
        int before = x_of(edit, i - 1);
        perform(typed('W'));
        int after = x_of(edit, i);
        ASSERT_GE(after, line.left) << i;
        ASSERT_LT(after, line.right) << i;
        // Only the first scroll is measured; the checks above hold for each character.
        if (after < before && !scrolled) {
            scrolled = true;
            // A jump, not a character at a time: the caret lands about two thirds in.
            EXPECT_LE(after - line.left, area * 2 / 3);
            EXPECT_GT(after - line.left, area / 3);
        }
    }
    EXPECT_TRUE(scrolled);
    // Going back past the left edge scrolls the other way, leaving room before the caret.
    perform(key(VK_END));
    // Walks back from the end to the leftmost caret position still in view: it stops when the
    // position before it lies left of the text area, or at 0.
    int first_visible = 60;
    while (first_visible > 0 && x_of(edit, first_visible - 1) >= line.left)
        --first_visible;
    // This position is already visible, so the Left that follows is the step that crosses the
    // edge.
    SendMessage(edit, EM_SETSEL, first_visible, first_visible);
    perform(key(VK_LEFT));
    // Strictly greater: scrolling just far enough to show the caret would put it exactly on the
    // edge.
    EXPECT_GT(x_of(edit, first_visible - 1), line.left);
    perform(key(VK_HOME));
    EXPECT_EQ(x_of(edit, 0), line.left);
}

TEST_F(EditTest, MouseClickDragAndShiftClick)
{
    set("hello wide world", 0, 0);
    // The focus starts elsewhere, so finding it on the edit afterwards shows that the click
    // brought it there.
    HWND other = parent->add("EDIT", 0, { 10, 50, 130, 70 }, 101);
    SetFocus(other);
    pump();

    // A click gives the focus and places the caret; it selects nothing.
    click(edit, at_char(edit, 3));
    pump();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(selection(), (Selection { 3, 3 }));

    // Dragging selects, holding the capture until the release. (A moment later: a press
    // this close at once would be a double click.)
    host.jump_clock(GetDoubleClickTime() + 1);
    mouse_down(edit, at_char(edit, 2));
    pump();
    mouse_move(edit, at_char(edit, 5));
    pump();
    EXPECT_EQ(GetCapture(), edit);
    EXPECT_EQ(selection(), (Selection { 2, 5 }));
    // The drag goes back across the anchor at 2. The anchor stays and the caret moves to 1, so the
    // selection turns from (2, 5) into (1, 2).
    mouse_move(edit, at_char(edit, 1));
    pump();
    EXPECT_EQ(selection(), (Selection { 1, 2 }));
    mouse_up(edit, at_char(edit, 1));
    pump();
    EXPECT_EQ(GetCapture(), nullptr);

    // Shift+click extends from the anchor.
    click(edit, at_char(edit, 4));
    // The key events are queued like the clicks, so Shift is down just for the click between them.
    user::InjectKey(VK_SHIFT, true);
    click(edit, at_char(edit, 8));
    user::InjectKey(VK_SHIFT, false);
    pump();
    EXPECT_EQ(selection(), (Selection { 4, 8 }));

    // A click lands on the nearer character boundary.
    int between = (x_of(edit, 6) + x_of(edit, 7)) / 2;
    // One pixel left of the middle between positions 6 and 7, so 6 is the nearer one.
    click(edit, { between - 1, at_char(edit, 0).y });
    pump();
    EXPECT_EQ(selection(), (Selection { 6, 6 }));
}

// Wherever a click lands on text of mixed widths and lengths, the caret goes between two
// characters, at the boundary nearest the click.
TEST_F(EditTest, AClickPlacesTheCaretBetweenCharacters)
{
    // The byte lengths 1, 3, 2, 4, 3 and 1 added up from 0. Any other position would be inside a
    // character.
    const std::vector<int> boundaries { 0, 1, 4, 6, 10, 13, 14 };
    set("a日ü😀€b", 0, 0);
    int y = at_char(edit, 0).y;
    // Tries each pixel across the text and two beyond its end, where the caret must stay at 14.
    for (int x = x_of(edit, 0); x <= x_of(edit, 14) + 2; ++x) {
        // Neighbouring clicks are one pixel apart. Without the jump they would pair up as double
        // clicks and select a word.
        host.jump_clock(GetDoubleClickTime() + 1);
        click(edit, { x, y });
        pump();
        Selection at = selection();
        ASSERT_EQ(at.start, at.end);
        ASSERT_NE(std::find(boundaries.begin(), boundaries.end(), at.start), boundaries.end())
            << "x " << x << ": " << at.start;
        // The chosen boundary may be no farther from the click than any other. At equal distance
        // either neighbour passes.
        for (int other : boundaries)
            EXPECT_LE(std::abs(x - x_of(edit, at.start)), std::abs(x - x_of(edit, other)))
                << "x " << x << ": " << at.start << " rather than " << other;
    }
}

// Also when the focus went elsewhere between its two presses (a Tab): the second press
// takes it back, as the first did.
TEST_F(EditTest, DoubleClickSelectsAWordAndTakesTheFocus)
{
    set("hello wide world", 0, 0);
    HWND other = parent->add("EDIT", 0, { 10, 50, 130, 70 }, 101);
    POINT inside_wide = at_char(edit, 8);
    // One pixel into the "d" of "wide", so the press is clearly inside the word and not on a
    // boundary.
    inside_wide.x += 1;
    click(edit, inside_wide);
    pump();
    // Takes the focus away between the two presses. The clock is not moved, so the second press
    // still makes a double click.
    SetFocus(other);
    mouse_down(edit, inside_wide);
    mouse_up(edit, inside_wide);
    pump();
    EXPECT_EQ(GetFocus(), edit);
    // "wide" covers bytes 6 to 10; the space behind it is not part of the selection.
    EXPECT_EQ(selection(), (Selection { 6, 10 }));
}

// As the desktop's fields do: every new selection, by the mouse or the keyboard, becomes
// the desktop's primary selection (a password field's never does).
TEST_F(EditTest, ASelectionBecomesThePrimaryOne)
{
    set("hello wide world", 0, 0);
    host.set_primary_selection("before");
    mouse_down(edit, at_char(edit, 1));
    mouse_move(edit, at_char(edit, 4));
    mouse_up(edit, at_char(edit, 4));
    pump();
    EXPECT_EQ(host.primary_selection(), "ell");
    // The anchor is still at 1 from the drag, so the selection grows from "ell" to the end of the
    // text.
    perform(shift(VK_END));
    EXPECT_EQ(host.primary_selection(), "ello wide world");
    // A click drops the selection and leaves the primary one as it was.
    host.jump_clock(GetDoubleClickTime() + 1);
    click(edit, at_char(edit, 8));
    pump();
    EXPECT_EQ(host.primary_selection(), "ello wide world");
    // The clock has not moved since the click above, so this press completes a double click at the
    // same place.
    mouse_down(edit, at_char(edit, 8));
    mouse_up(edit, at_char(edit, 8));
    pump();
    EXPECT_EQ(host.primary_selection(), "wide") << "a double click selects a word";

    HWND secret = parent->add("EDIT", ES_PASSWORD, { 10, 50, 130, 70 }, 101);
    SetWindowText(secret, "hidden");
    // Even with everything selected the hidden text must not get out; the primary selection stays
    // what the other edit made it.
    SendMessage(secret, EM_SETSEL, 0, -1);
    pump();
    EXPECT_EQ(host.primary_selection(), "wide");
}

// A middle click pastes the primary selection at the character boundary clicked, as far
// as the first line break; the field takes the focus and notifies the change. A
// read-only field takes nothing.
TEST_F(EditTest, AMiddleClickPastesThePrimarySelectionWhereItIs)
{
    set("hello world", 0, 0);
    HWND other = parent->add("EDIT", 0, { 10, 50, 130, 70 }, 101);
    SetFocus(other);
    pump();
    parent->notifications.clear();
    host.set_primary_selection("XYZ\nrest");
    // Injected mouse events take screen positions, hence the conversion from the client point.
    auto middle_click = [](HWND hwnd, POINT client) {
        user::InjectMouseButton(user::MouseButton::Middle, true, on_screen(hwnd, client));
        user::InjectMouseButton(user::MouseButton::Middle, false, on_screen(hwnd, client));
        pump();
    };
    middle_click(edit, at_char(edit, 5));
    EXPECT_EQ(text(), "helloXYZ world");
    // The caret lies behind the pasted part: clicked at 5, plus the 3 bytes of "XYZ".
    EXPECT_EQ(selection(), (Selection { 8, 8 }));
    EXPECT_EQ(GetFocus(), edit);
    std::vector<Notification> seen = parent->notifications;
    // Searched for rather than compared as a whole, because the click also moves the focus and
    // that notifies too.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Notification { 100, EN_CHANGE }), seen.end());

    SendMessage(other, EM_SETREADONLY, TRUE, 0);
    SetWindowText(other, "fixed");
    middle_click(other, at_char(other, 2));
    EXPECT_EQ(window_text(other), "fixed");
    // Nothing to paste: the click only places the caret.
    host.set_primary_selection("");
    middle_click(edit, at_char(edit, 2));
    EXPECT_EQ(text(), "helloXYZ world");
    EXPECT_EQ(selection(), (Selection { 2, 2 }));
}

TEST_F(EditTest, DraggingPastTheRightEdgeScrolls)
{
    set(std::string(100, 'n'), 0, 0);
    RECT client {};
    GetClientRect(edit, &client);
    mouse_down(edit, at_char(edit, 0));
    // The mouse stays at the same point outside the field, and pumping after each move lets the
    // edit handle it before the next.
    for (int i = 0; i < 5; ++i) {
        mouse_move(edit, { client.right + 20, at_char(edit, 0).y });
        pump();
    }
    mouse_up(edit, { client.right + 20, at_char(edit, 0).y });
    pump();
    Selection s = selection();
    EXPECT_EQ(s.start, 0);
    EXPECT_GT(s.end, 0);
    // The caret end of the selection is still in view, although the mouse was beyond the edge.
    EXPECT_LT(x_of(edit, s.end), format_rect(edit).right);
    EXPECT_LT(x_of(edit, 0), 0); // the start scrolled out of view
}

TEST_F(EditTest, NotificationHandlersMayDestroyTheEdit)
{
    // Each pass destroys the edit from inside a different notification. With a limit of 1, typing
    // "abc" raises EN_UPDATE and EN_CHANGE for the "a" and EN_MAXTEXT for the "b"; moving the
    // focus away raises EN_KILLFOCUS. Where the edit dies early, the rest of the input arrives
    // with it already gone.
    for (int code : { EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_KILLFOCUS }) {
        SCOPED_TRACE(code);
        HWND victim = parent->add("EDIT", ES_AUTOHSCROLL, { 10, 50, 130, 70 }, 101);
        SendMessage(victim, EM_LIMITTEXT, 1, 0);
        SetFocus(victim);
        // The id check keeps the fixture's own edit, id 100, alive when it raises the same code.
        parent->on_command = [code](int id, int got, HWND control) {
            if (id == 101 && got == code)
                DestroyWindow(control);
        };
        type("abc");
        host.set_clipboard_text("xyz");
        press('V', { VK_CONTROL });
        pump();
        SetFocus(edit);
        pump();
        EXPECT_FALSE(IsWindow(victim));
        parent->on_command = nullptr;
        // Does nothing when the handler has already destroyed the window; it only cleans up after
        // a failed pass, so the next one can use id 101 again.
        DestroyWindow(victim);
    }
}

TEST_F(EditTest, MessagesToADestroyedEdit)
{
    DestroyWindow(edit);
    // Known contents in the buffer and in `start` show that a message to a dead window writes
    // nothing through the pointers it is given.
    char buffer[4] = "abc";
    DWORD start = 7;
    EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0), 0);
    EXPECT_EQ(start, 7u);
    EXPECT_EQ(SendMessage(edit, EM_SETSEL, 0, -1), 0);
    EXPECT_EQ(SendMessage(edit, WM_PASTE, 0, 0), 0);
    pump();
}

INT_PTR CALLBACK plain_dialog(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the dialog give the focus to its first tab stop, which the Tab
    // test counts on. FALSE for the rest leaves the default handling in place.
    return message == WM_INITDIALOG;
}

// The lengths of the two texts are the expected ends when a Tab selects everything: 5 for "first"
// and 6 for "second".
const user::DialogItemTemplate two_edits[] = {
    { 0, 0, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 60, 14, 201,
        "EDIT", "first", 0 },
    { 0, 0, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 25, 60, 14, 202,
        "EDIT", "second", 0 },
};
const user::DialogTemplate two_edits_dialog = { false, 0, 0, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0,
    0, 100, 50, nullptr, nullptr, "", 8, 0, 0, DEFAULT_CHARSET, "MS Sans Serif", two_edits };

TEST_F(EditTest, BorderInADialogBecomesTheSunkenEdge)
{
    // Outside a dialog WS_BORDER stays the flat border.
    EXPECT_TRUE(GetWindowLong(edit, GWL_STYLE) & WS_BORDER);
    EXPECT_FALSE(GetWindowLong(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    HWND dialog
        = CreateDialogIndirectParam(nullptr, &two_edits_dialog, parent->hwnd(), plain_dialog, 0);
    ASSERT_TRUE(dialog);
    HWND field = GetDlgItem(dialog, 201);
    // The dialog trades the style bit for the extended one, so a field has one kind of edge and
    // not both.
    EXPECT_FALSE(GetWindowLong(field, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLong(field, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The two-pixel edge takes its share of the window.
    RECT window {}, client {};
    GetWindowRect(field, &window);
    GetClientRect(field, &client);
    // Two pixels on each side. The client rectangle starts at 0, so its right is its width.
    EXPECT_EQ(window.right - window.left - client.right, 4);
    pump(dialog);
    write_screenshot("edit-in-dialog.png");
    DestroyWindow(dialog);
}

TEST_F(EditTest, TabSelectsAllAndAClickDeselects)
{
    HWND dialog
        = CreateDialogIndirectParam(nullptr, &two_edits_dialog, parent->hwnd(), plain_dialog, 0);
    ASSERT_TRUE(dialog);
    HWND first = GetDlgItem(dialog, 201);
    HWND second = GetDlgItem(dialog, 202);
    pump(dialog);
    EXPECT_EQ(GetFocus(), first);

    press(VK_TAB);
    pump(dialog);
    EXPECT_EQ(GetFocus(), second);
    // Arriving by Tab selects the whole text, as Shift+Tab does below on the way back.
    EXPECT_EQ(selection_of(second), (Selection { 0, 6 }));

    press(VK_TAB, { VK_SHIFT });
    pump(dialog);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(selection_of(first), (Selection { 0, 5 }));

    click(second, at_char(second, 2));
    pump(dialog);
    EXPECT_EQ(GetFocus(), second);
    // A click also brings the focus, but it must leave only a caret where it landed and not the
    // whole text selected.
    EXPECT_EQ(selection_of(second), (Selection { 2, 2 }));
    DestroyWindow(dialog);
}

// ---- Painting

class EditPaintTest : public EditTest {
protected:
    // How many pixels of the text line have the colour, in screen coordinates.
    int count_on_line(COLORREF color)
    {
        RECT line = format_rect(edit);
        RECT client {};
        GetClientRect(edit, &client);
        int n = 0;
        // Covers the full client width, so the space beside the text counts too. The caret is
        // counted as well, which matters when a test expects none of the text colour.
        for (int y = line.top; y < line.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                n += screen_pixel(on_screen(edit, { x, y })) == color;
        return n;
    }
    // Answers with the colour of the pixel column at a caret position if it is the same from top
    // to bottom of the line, else CLR_INVALID. A shown caret gives one solid colour, and empty
    // background gives the window colour. A column crossed by a letter is mixed, so tests look for
    // the caret at the end of the text.
    COLORREF caret_column_color(int index)
    {
        RECT line = format_rect(edit);
        int x = x_of(edit, index);
        COLORREF first = screen_pixel(on_screen(edit, { x, line.top }));
        for (int y = line.top; y < line.bottom; ++y)
            if (screen_pixel(on_screen(edit, { x, y })) != first)
                return CLR_INVALID;
        return first;
    }
};

TEST_F(EditPaintTest, SelectionAndCaretShowWhileFocused)
{
    set("Selected text", 0, 8);
    pump();
    write_screenshot("edit-selection.png");
    EXPECT_GT(count_on_line(GetSysColor(COLOR_HIGHLIGHT)), 0);
    // Beyond the selection the background is the window colour.
    RECT line = format_rect(edit);
    RECT client {};
    GetClientRect(edit, &client);
    EXPECT_EQ(
        screen_pixel(on_screen(edit, { client.right - 2, line.top })), GetSysColor(COLOR_WINDOW));

    // 13 is the length of "Selected text", so no letter covers the caret's column.
    SendMessage(edit, EM_SETSEL, 13, 13);
    pump();
    EXPECT_EQ(count_on_line(GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_EQ(caret_column_color(13), GetSysColor(COLOR_WINDOWTEXT));

    // Without the focus the selection hides and the caret goes.
    SendMessage(edit, EM_SETSEL, 0, 8);
    HWND other = parent->add("EDIT", 0, { 10, 50, 130, 70 }, 101);
    SetFocus(other);
    pump();
    EXPECT_EQ(count_on_line(GetSysColor(COLOR_HIGHLIGHT)), 0);
    SendMessage(edit, EM_SETSEL, 13, 13);
    pump();
    EXPECT_EQ(caret_column_color(13), GetSysColor(COLOR_WINDOW));
}

TEST_F(EditPaintTest, TheCaretBlinksAndEveryKeystrokeShowsItAgain)
{
    set("abc", 3, 3);
    // Lets `ms` of the host's time pass while messages are handled. The loop ends when GetMessage
    // answers 0 or less, so it relies on the host to end the wait that way.
    auto idle = [this](uint64_t ms) {
        host.add_wait(ms);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    };
    const UINT blink = GetCaretBlinkTime();
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT), paper = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(caret_column_color(3), ink);
    idle(blink);
    EXPECT_EQ(caret_column_color(3), paper);
    idle(blink);
    EXPECT_EQ(caret_column_color(3), ink);
    idle(blink);
    EXPECT_EQ(caret_column_color(3), paper);
    perform(key(VK_END)); // the caret stays where it is, yet shows at once
    EXPECT_EQ(caret_column_color(3), ink);
    // Together with the last millisecond below this makes exactly one period. Had the keystroke
    // only shown the caret and not restarted the timing, the caret could vanish earlier.
    idle(blink - 1);
    EXPECT_EQ(caret_column_color(3), ink) << "a full period from the keystroke";
    idle(1);
    EXPECT_EQ(caret_column_color(3), paper);
    perform(typed('d'));
    EXPECT_EQ(caret_column_color(4), ink);
    EXPECT_EQ(caret_column_color(3), CLR_INVALID) << "the old place shows the text again";
}

TEST_F(EditPaintTest, SelectionFollowsTheSystemColours)
{
    set("Selected text", 0, 8);
    COLORREF green = RGB(0, 160, 0);
    test::SysColors colors({ { COLOR_HIGHLIGHT, green } });
    // The pump in set() has already painted the selection in the old colour, so the edit has to
    // paint again before its pixels are read.
    InvalidateRect(edit, nullptr, TRUE);
    pump();
    EXPECT_GT(count_on_line(green), 0);
}

TEST_F(EditPaintTest, ParentChoosesTheColours)
{
    const COLORREF ink = RGB(200, 0, 0);
    const COLORREF paper = RGB(255, 255, 0);
    HBRUSH brush = CreateSolidBrush(paper);
    std::vector<UINT> asked;
    // Stands in for a parent that answers the colour messages: it notes which one came, sets the
    // colours on the device context and returns the brush for the background.
    parent->on_color = [&](UINT message, HDC dc, HWND) {
        asked.push_back(message);
        SetTextColor(dc, ink);
        SetBkColor(dc, paper);
        return brush;
    };
    set("Coloured", 0, 0);
    InvalidateRect(edit, nullptr, TRUE);
    pump();
    EXPECT_GT(count_on_line(ink), 0);
    EXPECT_EQ(count_on_line(GetSysColor(COLOR_WINDOWTEXT)), 0); // the caret inverts the paper
    RECT client {};
    GetClientRect(edit, &client);
    // Near the top right corner, away from the letters, so this shows the field's background and
    // not just the paper behind the text.
    EXPECT_EQ(screen_pixel(on_screen(edit, { client.right - 2, 1 })), paper);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), static_cast<UINT>(WM_CTLCOLOREDIT));

    // A read-only field asks as a static control does.
    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    // No InvalidateRect this time: turning the field read-only must cause the repaint by itself.
    pump();
    EXPECT_EQ(asked.back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    // The handler refers to local variables of this test, while the parent lives until TearDown,
    // so it must not be called after this point.
    parent->on_color = nullptr;
    // The edit goes before the brush it was painted with is deleted.
    DestroyWindow(edit);
    DeleteObject(brush);
}

TEST_F(EditPaintTest, DisabledLooksGrey)
{
    set("Disabled", 0, 0);
    EnableWindow(edit, FALSE);
    pump();
    // The letters turn grey and none of the normal text colour is left; the background below takes
    // the dialog face colour.
    EXPECT_GT(count_on_line(GetSysColor(COLOR_GRAYTEXT)), 0);
    EXPECT_EQ(count_on_line(GetSysColor(COLOR_WINDOWTEXT)), 0);
    RECT client {};
    GetClientRect(edit, &client);
    EXPECT_EQ(screen_pixel(on_screen(edit, { client.right - 2, 1 })), GetSysColor(COLOR_3DFACE));
}

}
