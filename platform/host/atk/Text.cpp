// Text: what labels, edit fields and cells read, the caret and selection of an edit
// field, and a cell's colours as text attributes. Offsets are characters, as clients
// count them; an edit field's own are bytes of its UTF-8 text.
#include "host/atk/internal/ClientInput.h"
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Windows.h"

#include "user/winuser.h"

#include <cstdio>
#include <tuple>
#include <vector>

namespace host::atk {

namespace {

// Reads the text afresh on each call, so offsets a client took earlier may no longer fit. Defunct
// objects and other kinds give an empty text, which the callers treat as zero characters.
std::string text_of(Accessible* a)
{
    if (a->defunct)
        return {};
    switch (a->kind) {
    case Kind::Entry:
        return Utf8(WindowText(a->hwnd));
    case Kind::Label:
        return ShownText(a->hwnd);
    case Kind::TableCell:
        return CellText(a->hwnd, a->row, a->column);
    default:
        return {};
    }
}

gchar* get_text(AtkText* text, gint start, gint end)
{
    std::string all = text_of(AsAccessible(text));
    // g_utf8_substring needs offsets that lie within the string, so the range is cut to the length
    // in characters first. The caller frees the result.
    CharacterRange range = ClampedRange(start, end, gint(g_utf8_strlen(all.c_str(), -1)));
    return g_utf8_substring(all.c_str(), range.start, range.end);
}

gint character_count(AtkText* text)
{
    return gint(g_utf8_strlen(text_of(AsAccessible(text)).c_str(), -1));
}

gunichar character_at(AtkText* text, gint offset)
{
    std::string all = text_of(AsAccessible(text));
    // Checked before the walk, because g_utf8_offset_to_pointer does not stop at the end of the
    // string. The offset just past the last character gives 0.
    if (offset < 0 || offset >= g_utf8_strlen(all.c_str(), -1))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(all.c_str(), offset));
}

// Where the text's pieces of one kind begin (or end), in characters, with the text's start
// and end: a character, a word, a sentence or a line.
std::vector<glong> boundaries(const std::u32string& text, AtkTextBoundary kind)
{
    // An index past the end counts as no word. Only letters and digits do, so an apostrophe splits
    // "don't" in two.
    auto word = [&](size_t i) { return i < text.size() && g_unichar_isalnum(text[i]); };
    auto ends_sentence = [&](size_t i) {
        return i > 0 && (text[i - 1] == '.' || text[i - 1] == '!' || text[i - 1] == '?');
    };
    // The result ascends without duplicates: 0 is put in here, the loop starts at 1 and stops
    // before the size, which is added last. "Hi you" gives 0, 3, 6 for word starts and 0, 2, 6 for
    // word ends.
    std::vector<glong> at { 0 };
    for (size_t i = 1; i < text.size(); ++i) {
        bool space = g_unichar_isspace(text[i]);
        bool boundary = false;
        switch (kind) {
        case ATK_TEXT_BOUNDARY_CHAR:
            boundary = true;
            break;
        case ATK_TEXT_BOUNDARY_WORD_START:
            boundary = word(i) && !word(i - 1);
            break;
        case ATK_TEXT_BOUNDARY_WORD_END:
            boundary = !word(i) && word(i - 1);
            break;
        case ATK_TEXT_BOUNDARY_SENTENCE_START: {
            // Walks back over the spaces before i to the character that ended the last sentence.
            // At least one space is required, so "3.14" stays whole, while "Hi. Yes" has a start
            // at 4.
            size_t j = i;
            while (j > 0 && g_unichar_isspace(text[j - 1]))
                --j;
            boundary = !space && j < i && ends_sentence(j);
            break;
        }
        case ATK_TEXT_BOUNDARY_SENTENCE_END:
            // The piece ends right after the punctuation, so the space opens the next one: "Hi.
            // Yes" is cut at 3.
            boundary = space && ends_sentence(i);
            break;
        case ATK_TEXT_BOUNDARY_LINE_START:
            // The newline stays with the line it ends: "a\nb" is cut at 2. For line ends, below,
            // it opens the next piece and the cut is at 1.
            boundary = text[i - 1] == '\n';
            break;
        case ATK_TEXT_BOUNDARY_LINE_END:
            boundary = text[i] == '\n';
            break;
        }
        if (boundary)
            at.push_back(glong(i));
    }
    // An empty text keeps the single boundary 0 and so has no piece, a case piece_at relies on.
    if (!text.empty())
        at.push_back(glong(text.size()));
    return at;
}

// The piece that holds `offset` (`shift` 0), the one before it (-1) or after it (1). At
// the text's end the last piece holds it, as the caret there is still on the last line.
gchar* piece_at(AtkText* text, gint offset, AtkTextBoundary kind, int shift, gint* start, gint* end)
{
    *start = *end = 0;
    std::string all = text_of(AsAccessible(text));
    glong count = 0;
    // One element per character makes indices into the copy the same as the client's offsets,
    // which byte positions in UTF-8 are not.
    gunichar* ucs4 = g_utf8_to_ucs4_fast(all.c_str(), -1, &count);
    std::u32string characters(ucs4, ucs4 + count);
    g_free(ucs4);
    // An offset equal to the count is let through, for a caret behind the last character.
    if (offset < 0 || offset > count)
        return nullptr;
    std::vector<glong> at = boundaries(characters, kind);
    size_t piece = 0;
    // Stops at the last piece even when offset is the text's end. With boundaries 0, 3, 6, offset
    // 3 is in the second piece, and so is 6.
    while (piece + 2 < at.size() && at[piece + 1] <= offset)
        ++piece;
    // No character stands at the end, so the answer is an empty string there; the search above
    // would have given the last character again.
    if (kind == ATK_TEXT_BOUNDARY_CHAR && offset == count) {
        *start = *end = gint(count);
        return g_strdup("");
    }
    // Signed, because the piece before the first one is -1, which an unsigned type would turn into
    // a huge index.
    long chosen = long(piece) + shift;
    // Where there is no such piece, the range collapses to the text's start when looking back and
    // to its end otherwise. An empty text lands here too, as it has one boundary.
    if (chosen < 0 || size_t(chosen) + 1 >= at.size()) {
        *start = *end = gint(shift < 0 ? 0 : count);
        return g_strdup("");
    }
    *start = gint(at[size_t(chosen)]);
    *end = gint(at[size_t(chosen) + 1]);
    return g_utf8_substring(all.c_str(), *start, *end);
}

// In "Hi you" with word starts, offset 4 gives "you" from 3 to 6. For the same offset text_before
// gives "Hi " from 0 to 3, and text_after an empty string at 6.
gchar* text_at(AtkText* text, gint offset, AtkTextBoundary kind, gint* start, gint* end)
{
    return piece_at(text, offset, kind, 0, start, end);
}

gchar* text_before(AtkText* text, gint offset, AtkTextBoundary kind, gint* start, gint* end)
{
    return piece_at(text, offset, kind, -1, start, end);
}

gchar* text_after(AtkText* text, gint offset, AtkTextBoundary kind, gint* start, gint* end)
{
    return piece_at(text, offset, kind, 1, start, end);
}

// A word, sentence or line from its start to the next one's, as GTK's fields give it.
gchar* string_at(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    // Lines are the fallback, so paragraphs are cut at newlines as well.
    AtkTextBoundary kind = ATK_TEXT_BOUNDARY_LINE_START;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR)
        kind = ATK_TEXT_BOUNDARY_CHAR;
    else if (granularity == ATK_TEXT_GRANULARITY_WORD)
        kind = ATK_TEXT_BOUNDARY_WORD_START;
    else if (granularity == ATK_TEXT_GRANULARITY_SENTENCE)
        kind = ATK_TEXT_BOUNDARY_SENTENCE_START;
    return piece_at(text, offset, kind, 0, start, end);
}

// Caret and selection exist in edit fields alone; labels, cells and defunct objects report caret 0
// and refuse changes.
bool is_entry(Accessible* a) { return !a->defunct && a->kind == Kind::Entry; }

gint caret_offset(AtkText* text)
{
    Accessible* a = AsAccessible(text);
    // The selection's end counts as the caret; with nothing selected, both ends are the caret.
    return is_entry(a) ? EditSelection(a->hwnd).second : 0;
}

gboolean set_caret_offset(AtkText* text, gint offset)
{
    Accessible* a = AsAccessible(text);
    if (!is_entry(a))
        return FALSE;
    // A selection with equal ends is a bare caret, so this also drops what was selected before.
    SetEditSelection(a->hwnd, offset, offset);
    return TRUE;
}

gint n_selections(AtkText* text)
{
    Accessible* a = AsAccessible(text);
    if (!is_entry(a))
        return 0;
    auto [start, end] = EditSelection(a->hwnd);
    return start != end ? 1 : 0;
}

gchar* get_selection(AtkText* text, gint index, gint* start, gint* end)
{
    Accessible* a = AsAccessible(text);
    *start = *end = 0;
    // n_selections also answers 0 for what is not an edit field, so the window is asked for its
    // selection only when it has one.
    if (index != 0 || !n_selections(text))
        return nullptr;
    std::tie(*start, *end) = EditSelection(a->hwnd);
    return get_text(text, *start, *end);
}

gboolean set_selection(AtkText* text, gint index, gint start, gint end)
{
    Accessible* a = AsAccessible(text);
    if (index != 0 || !is_entry(a))
        return FALSE;
    SetEditSelection(a->hwnd, start, end);
    return TRUE;
}

gboolean add_selection(AtkText* text, gint start, gint end)
{
    // A field holds one selection at most, so a second is refused rather than replacing the first,
    // which set_selection would do.
    return !n_selections(text) && set_selection(text, 0, start, end);
}

gboolean remove_selection(AtkText* text, gint index)
{
    // Collapses the selection onto the caret and leaves the text alone: with 2 to 5 selected, the
    // caret ends up at 5.
    return index == 0 && n_selections(text) && set_caret_offset(text, caret_offset(text));
}

// ATK's own range extents unite the characters' extents one by one, for any range: the
// range is cut to the text first, so a client's huge one cannot hold the program.
using RangeExtents = void (*)(AtkText*, gint, gint, AtkCoordType, AtkTextRectangle*);
// InitText stores ATK's function here before it installs range_extents, which calls it without a
// null check.
RangeExtents g_united_extents = nullptr;

void range_extents(AtkText* text, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect)
{
    CharacterRange range = ClampedRange(start, end, character_count(text));
    g_united_extents(text, range.start, range.end, coords, rect);
}

// Name and value are copied with GLib's allocator, since ATK frees a set with g_free. Prepending
// makes the new node the head, so the caller must go on with the returned pointer.
AtkAttributeSet* add_attribute(AtkAttributeSet* set, const char* name, const std::string& value)
{
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(value.c_str());
    return g_slist_prepend(set, attribute);
}

std::string rgb(COLORREF color)
{
    // The longest result, "255,255,255", takes 12 bytes with its terminator.
    char text[16];
    // A COLORREF has red in its lowest byte, so 0x0000ff becomes "255,0,0".
    std::snprintf(
        text, sizeof text, "%u,%u,%u", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// A cell is one run: bg-color and fg-color are its own colours, drawn-bg-color and
// drawn-fg-color the ones it shows now (a selected row's highlight covers its own).
AtkAttributeSet* cell_attributes(Accessible* a)
{
    // Null is the empty set, the answer for whatever is not a live cell.
    AtkAttributeSet* set = nullptr;
    if (a->defunct || a->kind != Kind::TableCell)
        return set;
    auto drawn = CellColorsOf(a->hwnd, a->row, a->column, true);
    auto own = CellColorsOf(a->hwnd, a->row, a->column, false);
    // The shown and the own colours are looked up separately and either may be missing; its pair
    // of attributes is then left out.
    if (drawn) {
        set = add_attribute(set, "drawn-fg-color", rgb(drawn->text));
        set = add_attribute(set, "drawn-bg-color", rgb(drawn->background));
    }
    if (own) {
        set = add_attribute(
            set, atk_text_attribute_get_name(ATK_TEXT_ATTR_FG_COLOR), rgb(own->text));
        set = add_attribute(
            set, atk_text_attribute_get_name(ATK_TEXT_ATTR_BG_COLOR), rgb(own->background));
    }
    return set;
}

AtkAttributeSet* default_attributes(AtkText* text) { return cell_attributes(AsAccessible(text)); }

// The whole text is one run, so the range does not depend on offset. It is filled in even when an
// offset outside the text gets null.
AtkAttributeSet* run_attributes(AtkText* text, gint offset, gint* start, gint* end)
{
    *start = 0;
    *end = character_count(text);
    if (offset < 0 || offset > *end)
        return nullptr;
    return cell_attributes(AsAccessible(text));
}

}

void InitText(AtkTextIface* iface)
{
    iface->get_text = get_text;
    iface->get_character_count = character_count;
    iface->get_character_at_offset = character_at;
    iface->get_text_at_offset = text_at;
    iface->get_text_before_offset = text_before;
    iface->get_text_after_offset = text_after;
    iface->get_string_at_offset = string_at;
    iface->get_caret_offset = caret_offset;
    iface->set_caret_offset = set_caret_offset;
    iface->get_n_selections = n_selections;
    iface->get_selection = get_selection;
    iface->set_selection = set_selection;
    iface->add_selection = add_selection;
    iface->remove_selection = remove_selection;
    iface->get_default_attributes = default_attributes;
    iface->get_run_attributes = run_attributes;
    // If the slot already holds range_extents, saving it as ATK's function would make it call
    // itself without end. An empty slot stays empty, as there would be nothing to pass the cut
    // range to.
    if (iface->get_range_extents && iface->get_range_extents != range_extents) {
        g_united_extents = iface->get_range_extents;
        iface->get_range_extents = range_extents;
    }
}

}
