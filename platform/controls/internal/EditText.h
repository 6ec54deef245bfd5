// The text of a single-line edit control: UTF-8, positions in bytes as a multi-byte code
// page's edit control counts them but always between whole characters; the selection as
// an anchor and a caret, the length limit in bytes, the modified flag and one level of
// undo. No window, no drawing: the edit window calls this for every change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace controls {

class EditText {
public:
    // As on Windows, a single-line edit takes at most 30000 characters until
    // EM_LIMITTEXT says otherwise.
    static constexpr int default_limit = 30000;
    // EM_LIMITTEXT with 0 lifts the limit to the largest length Windows allows.
    static constexpr int largest_limit = 0x7FFFFFFE;

    const std::string& text() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }

    // The caret is the end that moves; the anchor stays where a selection began.
    int anchor() const { return m_anchor; }
    int caret() const { return m_caret; }
    int selection_start() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    int selection_end() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool has_selection() const { return m_anchor != m_caret; }
    std::string_view selected_text() const;
    // Both ends go to their boundary().
    void select(int anchor, int caret);
    // The position clamped to the text and moved back to the start of a character it
    // falls inside; the positions one character on and one back (the same at the ends).
    int boundary(int position) const;
    int next(int position) const;
    int previous(int position) const;

    // Replaces the text, forgets the undo record and clears the modified flag; the caret
    // goes to the start. The limit does not apply, as on Windows.
    void set_text(std::string_view text);

    struct Change {
        bool changed = false;
        bool truncated = false; // the limit cut the insertion short
    };
    // Replaces the selection with `insertion`, cut to the whole characters the limit
    // leaves room for; the caret ends after it. Consecutive typed characters form one undo step.
    Change replace_selection(std::string_view insertion, bool typed = false);
    // Backspace and Delete without a selection; with one, they remove it.
    Change erase_before();
    Change erase_after();

    int limit() const { return m_limit; }
    void set_limit(int limit) { m_limit = limit; }

    bool modified() const { return m_modified; }
    void set_modified(bool modified) { m_modified = modified; }

    // Undo swaps the last change with its inverse, so a second undo redoes it, as the
    // classic edit control's single undo level does. The restored text is selected.
    bool can_undo() const { return m_undo.has_value(); }
    bool undo();

    // Word movement as Ctrl+Left and Ctrl+Right do it: words are runs of characters
    // between spaces or tabs; both land on the start of a word (or the text's ends).
    int word_start_before(int position) const;
    int word_start_after(int position) const;
    // The run of word characters (or of spaces) that holds the character at `position`,
    // as a double click selects it.
    std::pair<int, int> word_around(int position) const;

private:
    struct UndoRecord {
        int position;
        std::string removed;
        int inserted;
        bool typing;
    };

    Change replace(int position, int count, std::string_view insertion, bool typed);

    std::string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = default_limit;
    bool m_modified = false;
    std::optional<UndoRecord> m_undo;
};

}
