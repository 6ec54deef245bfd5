/*
 * Keeps a UTF-8 string with an anchor and a caret, both byte offsets into it, and the one undo
 * record that goes with them. Insertions and deletions funnel into replace(), which cuts the new
 * text to the limit, saves the bytes it removes and leaves the caret after the insertion. undo()
 * edits the string directly and turns the record round, so a second call redoes the change.
 * Offsets from outside are clamped and moved to a character boundary by boundary() before the
 * selection, the stepping and the word searches use them.
 */
#include "controls/internal/EditText.h"

#include "base/Utf8.h"

#include <algorithm>

namespace controls {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

}

std::string_view EditText::selected_text() const
{
    return std::string_view(m_text).substr(selection_start(), selection_end() - selection_start());
}

int EditText::boundary(int position) const
{
    return static_cast<int>(
        base::utf8_boundary_before(m_text, static_cast<size_t>(std::clamp(position, 0, length()))));
}

int EditText::next(int position) const
{
    return static_cast<int>(base::utf8_next(m_text, static_cast<size_t>(boundary(position))));
}

int EditText::previous(int position) const
{
    return static_cast<int>(base::utf8_previous(m_text, static_cast<size_t>(boundary(position))));
}

void EditText::select(int anchor, int caret)
{
    m_anchor = boundary(anchor);
    m_caret = boundary(caret);
}

void EditText::set_text(std::string_view text)
{
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    // The record holds offsets into the old text, so it cannot outlive that text.
    m_undo.reset();
}

EditText::Change EditText::replace(int position, int count, std::string_view insertion, bool typed)
{
    Change change;
    // The limit counts what stays plus what comes; text set beyond it stays as it is.
    long room = static_cast<long>(m_limit) - (length() - count);
    // With a limit of 10, a length of 8 and 1 byte being replaced, room is 3, so a 5-byte
    // insertion is cut to at most 3 bytes, at a character boundary.
    if (room < static_cast<long>(insertion.size())) {
        // Room is negative when the text already exceeds the limit; it then counts as 0 and
        // nothing is inserted, but the removal still goes ahead.
        insertion = insertion.substr(
            0, base::utf8_boundary_before(insertion, static_cast<size_t>(std::max(room, 0L))));
        change.truncated = true;
    }
    // Returning before the undo record is touched means a keystroke refused by the limit does not
    // cost the user the last undo.
    if (count == 0 && insertion.empty())
        return change;

    // Typing joins the record only where it left off: a record at 3 with 2 bytes inserted grows at
    // 5 and nowhere else. Typing over a selection starts a new record, and the characters after it
    // join that one, so a single undo brings the selection back.
    bool extends_typing = typed && count == 0 && m_undo && m_undo->typing
        && m_undo->position + m_undo->inserted == position;
    if (extends_typing)
        m_undo->inserted += static_cast<int>(insertion.size());
    else
        m_undo = UndoRecord { position, m_text.substr(position, count),
            static_cast<int>(insertion.size()), typed };

    // The record above copies the removed bytes, so it has to be made before this line overwrites
    // them.
    m_text.replace(position, count, insertion);
    m_anchor = m_caret = position + static_cast<int>(insertion.size());
    m_modified = true;
    change.changed = true;
    return change;
}

EditText::Change EditText::replace_selection(std::string_view insertion, bool typed)
{
    int start = selection_start();
    return replace(start, selection_end() - start, insertion, typed);
}

EditText::Change EditText::erase_before()
{
    if (has_selection())
        return replace_selection({});
    if (m_caret == 0)
        return {};
    int start = previous(m_caret);
    return replace(start, m_caret - start, {}, false);
}

EditText::Change EditText::erase_after()
{
    if (has_selection())
        return replace_selection({});
    if (m_caret == length())
        return {};
    return replace(m_caret, next(m_caret) - m_caret, {}, false);
}

bool EditText::undo()
{
    if (!m_undo)
        return false;
    // Moved out first, because m_undo is overwritten below while the old record is still being
    // read.
    UndoRecord record = std::move(*m_undo);
    std::string inserted = m_text.substr(record.position, record.inserted);
    m_text.replace(record.position, record.inserted, record.removed);
    int restored = static_cast<int>(record.removed.size());
    // The inverse record: after typing "d" at 3, undo removes it and stores position 3, removed
    // "d", inserted 0, so the next undo puts it back. Typing is false, so later keystrokes start
    // their own record.
    m_undo = UndoRecord { record.position, std::move(inserted), restored, false };
    // The restored text ends up selected.
    m_anchor = record.position;
    m_caret = record.position + restored;
    m_modified = true;
    return true;
}

int EditText::word_start_before(int position) const
{
    // Stepping by bytes is enough, since a space or tab byte never occurs inside a multi-byte
    // UTF-8 character. In "foo bar", 6 gives 4, and 4 gives 0.
    int i = boundary(position);
    while (i > 0 && is_space(m_text[i - 1]))
        --i;
    while (i > 0 && !is_space(m_text[i - 1]))
        --i;
    return i;
}

int EditText::word_start_after(int position) const
{
    int i = boundary(position);
    while (i < length() && !is_space(m_text[i]))
        ++i;
    while (i < length() && is_space(m_text[i]))
        ++i;
    return i;
}

std::pair<int, int> EditText::word_around(int position) const
{
    if (m_text.empty())
        return { 0, 0 };
    // A position at or past the end takes the last character, so the run found is never empty.
    int at = boundary(std::min(position, length() - 1));
    bool space = is_space(m_text[at]);
    int start = at;
    // This may fall inside a multi-byte character; its remaining bytes are not spaces either, so
    // the loop below takes them in.
    int end = at + 1;
    while (start > 0 && is_space(m_text[start - 1]) == space)
        --start;
    while (end < length() && is_space(m_text[end]) == space)
        ++end;
    return { start, end };
}

}
