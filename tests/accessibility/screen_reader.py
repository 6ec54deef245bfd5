"""What a screen reader finds in the program and hears from it, through AT-SPI.

Runs against a program already shown in a window (its X window id is the argument);
keys go to it through xdotool, everything else through the accessibility bus.
"""
import subprocess
import sys
import textwrap
import time
import unittest

import pyatspi
from gi.repository import Atspi

from atspi_client import application, pump

XID = sys.argv[1] if len(sys.argv) > 1 else ""
MODE = sys.argv[2] if len(sys.argv) > 2 else "x11"


def keys(*combos):
    subprocess.run(["xdotool", "windowfocus", "--sync", XID], check=True)
    subprocess.run(["xdotool", "key", "--delay", "50", *combos], check=True)


def find(root, role, name=None):
    """The first object below root with that role (and name), depth first."""
    def matches(obj):
        return obj is not None and obj.getRole() == role and (name is None or obj.name == name)
    return pyatspi.findDescendant(root, matches)


class Events:
    """Collects the events of one kind while it is registered."""

    def __init__(self, kind):
        self.kind = kind
        self.seen = []

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self.seen.append, self.kind)
        pump(lambda: False, 0.2)  # the program hears of the new listener first
        return self

    def __exit__(self, *exc):
        pyatspi.Registry.deregisterEventListener(self.seen.append, self.kind)

    def wait(self, condition):
        found = []
        pump(lambda: found.extend(e for e in self.seen if condition(e)) or found)
        return found[0] if found else None


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        found = []
        pump(lambda: found.append(application()) or found[-1] is not None, 15)
        cls.app = found[-1]
        if cls.app is None:
            raise AssertionError("the program is not on the accessibility bus")
        cls.dialog = find(cls.app, pyatspi.ROLE_FRAME, "Prismrow")
        cls.table = find(cls.dialog, pyatspi.ROLE_TABLE) if cls.dialog else None

    def button(self, name):
        found = find(self.dialog, pyatspi.ROLE_PUSH_BUTTON, name)
        self.assertIsNotNone(found, name)
        return found

    def press(self, obj):
        action = obj.queryAction()
        self.assertEqual(action.getName(0), "press")
        self.assertTrue(action.doAction(0))

    def test_1_the_application_and_its_dialog_are_found(self):
        self.assertIsNotNone(self.dialog)
        self.assertEqual(self.dialog.getRole(), pyatspi.ROLE_FRAME)
        self.assertIsNotNone(self.table)

    def test_2_the_table_has_three_columns_and_ten_rows(self):
        table = self.table.queryTable()
        self.assertEqual(table.nColumns, 3)
        self.assertEqual(table.nRows, 10)
        self.assertEqual([table.getColumnHeader(c).name for c in range(3)], ["Item", "Sub1", "Sub2"])

    def test_3_tab_moves_the_focus_and_a_focus_event_names_it(self):
        with Events("object:state-changed:focused") as focus:
            keys("Tab")
            event = focus.wait(lambda e: e.detail1 == 1 and e.source.name == "set")
        self.assertIsNotNone(event, [(e.source.name, e.detail1) for e in focus.seen])
        self.assertEqual(event.source.getRole(), pyatspi.ROLE_PUSH_BUTTON)
        self.assertTrue(event.source.getState().contains(pyatspi.STATE_FOCUSED))

    def choose(self, combo_name, index):
        combo = find(self.dialog, pyatspi.ROLE_COMBO_BOX, combo_name)
        self.assertIsNotNone(combo, combo_name)
        self.assertEqual(combo.getChildAtIndex(0).childCount, 25)
        self.assertTrue(combo.querySelection().selectChild(index))

    def nearest_entry(self, name, to):
        """The field of that name nearest to the object `to`."""
        x, y = to.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        entries = pyatspi.findAllDescendants(
            self.dialog, lambda o: o.getRole() == pyatspi.ROLE_ENTRY and o.name == name)
        self.assertTrue(entries, name)

        def distance(entry):
            ex, ey = entry.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
            return abs(ex - x) + abs(ey - y)
        return min(entries, key=distance)

    def colours(self, cell, names=("bg-color", "fg-color", "drawn-bg-color", "drawn-fg-color")):
        attributes = cell.queryText().getDefaultAttributeSet()
        return {k: v for k, v in attributes.items() if k in names}

    def test_4_a_cell_reads_its_text_and_own_colours(self):
        # Blue on red, set through the dialog's own controls; the list has lost the
        # focus (test 3), so the cell shows its own colours too.
        self.choose("DEF_BACKGROUND", 7)  # BLUE
        self.choose("DEF_TEXT", 10)  # RED
        self.press(self.button("color + text"))
        cell = self.table.queryTable().getAccessibleAt(0, 0)
        wanted = {"bg-color": "0,0,255", "fg-color": "255,0,0",
                  "drawn-bg-color": "0,0,255", "drawn-fg-color": "255,0,0"}
        self.assertTrue(pump(lambda: self.colours(cell) == wanted), self.colours(cell))
        self.assertEqual(cell.name, "Line 0")
        self.assertEqual(cell.queryText().getText(0, -1), "Line 0")
        # The row's first cell tells the colours of its row; the others their own.
        self.assertEqual(cell.description, "Line 0 background BLUE text RED")
        self.assertEqual(self.table.queryTable().getAccessibleAt(0, 1).description, "")

    def test_4b_the_focused_row_is_heard_with_the_colours_of_every_cell(self):
        # Row 3's Sub1 cell white on red; then the focus to row 3, as a click gives it.
        self.choose("BLUE", 10)  # RED
        self.choose("RED", 13)  # WHITE
        colour_button = self.button("color + text")
        column = self.nearest_entry("Sub", colour_button)
        row = self.nearest_entry("Item", column)
        before = [field.queryText().getText(0, -1) for field in (row, column)]
        self.assertTrue(row.queryEditableText().setTextContents("3"))
        self.assertTrue(column.queryEditableText().setTextContents("1"))
        self.press(colour_button)
        # The tests after this one colour the cell they did before.
        for field, text in zip((row, column), before):
            field.queryEditableText().setTextContents(text)
        table = self.table.queryTable()
        red = table.getAccessibleAt(3, 1)
        self.assertTrue(pump(lambda: red.description == "background RED text WHITE"), red.description)
        with Events("object:state-changed:focused") as focus:
            self.assertTrue(table.getAccessibleAt(3, 0).queryComponent().grabFocus())
            event = focus.wait(lambda e: e.detail1 == 1 and e.source.getRole() == pyatspi.ROLE_TABLE_CELL)
        self.assertIsNotNone(event, [(e.source.name, e.detail1) for e in focus.seen])
        self.assertEqual((event.source.name, event.source.description),
                         ("Line 3", "SubLine 3-1 background RED text WHITE"))
        # Every cell through the table: its place, its header, its own colours apart from
        # the selected row's highlight it shows now.
        red = table.getAccessibleAt(3, 1)
        self.assertEqual((red.name, red.description), ("SubLine 3-1", "background RED text WHITE"))
        place = red.queryTableCell()
        self.assertEqual(tuple(place.position)[1:], (3, 1))
        self.assertEqual([h.name for h in place.columnHeaderCells], ["Sub1"])
        self.assertEqual((place.rowSpan, place.columnSpan), (1, 1))
        colours = self.colours(red)
        self.assertEqual((colours["bg-color"], colours["fg-color"]), ("255,0,0", "255,255,255"))
        self.assertNotEqual(colours["drawn-bg-color"], colours["bg-color"])
        header = table.getColumnHeader(2)
        index = header.getIndexInParent()
        self.assertEqual((table.getRowAtIndex(index), table.getColumnAtIndex(index)), (-1, 2))
        self.assertEqual(table.getColumnAtIndex(table.getIndexAt(3, 1)), 1)
        # Back to the button, so that the tests after this one find the focus where it was.
        self.assertTrue(colour_button.queryComponent().grabFocus())
        self.assertTrue(pump(lambda: colour_button.getState().contains(pyatspi.STATE_FOCUSED)))

    def test_4c_fields_are_named_once_each(self):
        # The new row's fields share one label: each is named by its column instead.
        insert = self.button("insert")
        for name in ("Item", "Sub1", "Sub2"):
            field = self.nearest_entry(name, insert)
            self.assertEqual(field.name, name)
            self.assertEqual(len(field.getRelationSet()), 0, name)
        texts = pyatspi.findAllDescendants(
            self.dialog, lambda o: o.getRole() == pyatspi.ROLE_ENTRY and o.name == "Text:")
        self.assertEqual(len(texts), 1)
        relations = texts[0].getRelationSet()
        self.assertEqual([r.getRelationType() for r in relations], [pyatspi.RELATION_LABELLED_BY])
        self.assertEqual(relations[0].getTarget(0).name, "Text:")

    def test_5_insert_adds_row_10_and_the_table_reports_it(self):
        with Events("object:row-inserted") as inserted:
            self.press(self.button("insert"))
            event = inserted.wait(lambda e: e.detail1 == 10)
        self.assertIsNotNone(event, [(e.source.getRole(), e.detail1) for e in inserted.seen])
        table = self.table.queryTable()
        self.assertEqual(table.nRows, 11)
        self.assertEqual([table.getAccessibleAt(10, c).name for c in range(3)], ["Item", "Sub1", "Sub2"])

    def test_6_the_about_box_text_is_readable(self):
        keys("alt+space", "o")
        found = []
        pump(lambda: found.append(find(self.app, pyatspi.ROLE_DIALOG)) or found[-1] is not None)
        about = found[-1]
        self.assertIsNotNone(about)
        self.assertEqual(about.name, "Info \u00fcber Prismrow")
        # Its text is its label's, told there once and not again as the box's description.
        self.assertEqual(about.description, "")
        label = find(about, pyatspi.ROLE_LABEL, "Prismrow, Version 1.0")
        self.assertIsNotNone(label)
        self.assertEqual(label.queryText().getText(0, -1), "Prismrow, Version 1.0")
        keys("Escape")
        self.assertTrue(pump(lambda: find(self.app, pyatspi.ROLE_DIALOG) is None))

    def test_7_text_in_every_script_reads_back_whole_counted_in_characters(self):
        # Several fields are labelled "Text:": the cell's is the one by "color + text".
        button = self.button("color + text").queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        entries = pyatspi.findAllDescendants(
            self.dialog, lambda o: o.getRole() == pyatspi.ROLE_ENTRY and o.name == "Text:")

        def distance(entry):
            x, y = entry.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
            return abs(x - button[0]) + abs(y - button[1])
        entry = min(entries, key=distance)
        texts = ["Grün", "ś", "Привет", "Ελληνικά", "日本語", "a\u0301", "\U0001F600", "\U0010FFFD"]
        for text in texts:
            with self.subTest(text=text):
                with Events("object:text-changed:insert") as inserted:
                    self.assertTrue(entry.queryEditableText().setTextContents(text))
                    event = inserted.wait(lambda e: e.source == entry)
                self.assertIsNotNone(event)
                self.assertEqual((event.detail1, event.detail2), (0, len(text)))
                reading = entry.queryText()
                self.assertEqual(reading.getText(0, -1), text)
                self.assertEqual(reading.characterCount, len(text))
                self.assertEqual(reading.caretOffset, len(text))
                self.assertTrue(reading.setCaretOffset(len(text) - 1))
                self.assertEqual(reading.caretOffset, len(text) - 1)
                self.assertEqual(reading.getText(0, reading.caretOffset), text[:-1])
                self.press(self.button("color + text"))
                cell = self.table.queryTable().getAccessibleAt(0, 0)
                self.assertTrue(pump(lambda: cell.queryText().getText(0, -1) == text),
                                cell.queryText().getText(0, -1))
                self.assertEqual(cell.name, text)
        # Typed through the keyboard, read back the same. (weston keeps a keyboard of its own,
        # which the keys xdotool maps for characters outside the X server's layout never
        # reach.)
        if MODE != "x11":
            return
        entry.queryEditableText().setTextContents("")
        self.assertTrue(entry.queryComponent().grabFocus())
        subprocess.run(["xdotool", "type", "--delay", "50", "Grüße 日本語"], check=True)
        self.assertTrue(pump(lambda: entry.queryText().getText(0, -1) == "Grüße 日本語"),
                        entry.queryText().getText(0, -1))

    def test_7a_the_window_and_its_focus_go_and_come_back_with_the_desktop_focus(self):
        if MODE != "x11":
            return  # weston's window keeps the desktop's focus
        root = subprocess.run(["xdotool", "search", "--maxdepth", "0", "--name", ""],
                              capture_output=True, text=True, check=True).stdout.split()[0]
        with Events("window:deactivate") as deactivated:
            subprocess.run(["xdotool", "windowfocus", "--sync", root], check=True)
            self.assertIsNotNone(deactivated.wait(lambda e: e.source == self.dialog))
        with Events("window:activate") as activated, \
                Events("object:state-changed:focused") as focused:
            subprocess.run(["xdotool", "windowfocus", "--sync", XID], check=True)
            self.assertIsNotNone(activated.wait(lambda e: e.source == self.dialog))
            event = focused.wait(lambda e: e.detail1 == 1)
            self.assertIsNotNone(event)
            self.assertTrue(event.source.getState().contains(pyatspi.STATE_FOCUSED))

    def test_7b_a_field_reads_by_character_word_sentence_and_line_at_any_offset(self):
        entry = find(self.dialog, pyatspi.ROLE_ENTRY)
        self.assertTrue(entry.queryEditableText().setTextContents("Öne two. Three"))
        self.assertTrue(pump(lambda: entry.queryText().getText(0, -1) == "Öne two. Three"))
        text = entry.queryText()
        at, before, after = text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset
        # (what, offset, boundary, the piece and where it lies, in characters)
        cases = [
            (at, 5, pyatspi.TEXT_BOUNDARY_CHAR, ("w", 5, 6)),
            (at, 14, pyatspi.TEXT_BOUNDARY_CHAR, ("", 14, 14)),
            (at, 5, pyatspi.TEXT_BOUNDARY_WORD_START, ("two. ", 4, 9)),
            (at, 0, pyatspi.TEXT_BOUNDARY_WORD_START, ("Öne ", 0, 4)),
            (at, 5, pyatspi.TEXT_BOUNDARY_WORD_END, (" two", 3, 7)),
            (at, 5, pyatspi.TEXT_BOUNDARY_SENTENCE_START, ("Öne two. ", 0, 9)),
            (at, 12, pyatspi.TEXT_BOUNDARY_SENTENCE_START, ("Three", 9, 14)),
            (at, 5, pyatspi.TEXT_BOUNDARY_LINE_START, ("Öne two. Three", 0, 14)),
            # The caret after the last character is still on the line.
            (at, 14, pyatspi.TEXT_BOUNDARY_LINE_START, ("Öne two. Three", 0, 14)),
            (before, 5, pyatspi.TEXT_BOUNDARY_WORD_START, ("Öne ", 0, 4)),
            (before, 2, pyatspi.TEXT_BOUNDARY_WORD_START, ("", 0, 0)),
            (after, 5, pyatspi.TEXT_BOUNDARY_WORD_START, ("Three", 9, 14)),
            (after, 5, pyatspi.TEXT_BOUNDARY_CHAR, ("o", 6, 7)),
            (at, 99, pyatspi.TEXT_BOUNDARY_WORD_START, ("", 0, 0)),
            (at, -1, pyatspi.TEXT_BOUNDARY_LINE_START, ("", 0, 0)),
        ]
        for read, offset, boundary, piece in cases:
            with self.subTest(read=read.__name__, offset=offset, boundary=boundary):
                self.assertEqual(tuple(read(offset, boundary)), piece)
        granularities = [
            (Atspi.TextGranularity.CHAR, 1, ("n", 1, 2)),
            (Atspi.TextGranularity.WORD, 6, ("two. ", 4, 9)),
            (Atspi.TextGranularity.SENTENCE, 10, ("Three", 9, 14)),
            (Atspi.TextGranularity.LINE, 3, ("Öne two. Three", 0, 14)),
        ]
        for granularity, offset, piece in granularities:
            with self.subTest(granularity=granularity, offset=offset):
                found = Atspi.Text.get_string_at_offset(entry, offset, granularity)
                self.assertEqual((found.content, found.start_offset, found.end_offset), piece)

    def focused_cell(self):
        table = self.table.queryTable()
        for row in range(table.nRows):
            cell = table.getAccessibleAt(row, 0)
            if cell.getState().contains(pyatspi.STATE_FOCUSED):
                return row
        return None

    def test_8a_keys_reach_a_listener_first_and_those_it_consumes_go_no_further(self):
        self.assertTrue(self.table.queryComponent().grabFocus())
        self.assertTrue(pump(lambda: self.table.getState().contains(pyatspi.STATE_FOCUSED)))
        heard = []

        def consume(event):
            heard.append((event.type, event.id, event.hw_code, event.modifiers, event.event_string))
            return True
        # (keys, X key symbol, X key code, state, text) of the key heard last.
        cases = [
            ("Down", 0xFF54, 116, 0, "Down"),
            ("End", 0xFF57, 115, 0, "End"),
            ("f", ord("f"), 41, 0, "f"),
            ("shift+f", ord("F"), 41, 1, "F"),
            ("ctrl+Down", 0xFF54, 116, 4, "Down"),
            # Orca's own keys: keypad Enter (as Return it would end the program) and Up.
            ("KP_Enter", 0xFF8D, 104, 0, "KP_Enter"),
            ("KP_Up", 0xFF97, 80, 0, "KP_Up"),
        ]
        before = self.focused_cell()
        pyatspi.Registry.registerKeystrokeListener(
            consume, mask=pyatspi.allModifiers(),
            kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
            synchronous=True, preemptive=True)
        try:
            for combo, keysym, keycode, state, text in cases:
                with self.subTest(keys=combo):
                    heard.clear()
                    keys(combo)
                    # xdotool may let go of a modifier first: the release's state (and
                    # with it the symbol) varies.
                    pressed = (pyatspi.KEY_PRESSED_EVENT, keysym, keycode, state, text)
                    released = (pyatspi.KEY_RELEASED_EVENT, keycode)
                    self.assertTrue(pump(lambda: pressed in heard and released in [
                        (kind, code) for kind, _, code, _, _ in heard], 5), heard)
        finally:
            pyatspi.Registry.deregisterKeystrokeListener(
                consume, mask=pyatspi.allModifiers(),
                kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
        pump(lambda: False, 0.3)
        self.assertEqual(self.focused_cell(), before)
        # Nobody consumes them now: the list moves.
        keys("Home")
        self.assertTrue(pump(lambda: self.focused_cell() == 0), self.focused_cell())

    def test_8b_a_client_that_never_answers_or_goes_away_delays_keys_but_never_keeps_them(self):
        listener = textwrap.dedent("""
            import os, sys, time, pyatspi
            def listen(event):
                {}
                return True
            pyatspi.Registry.registerKeystrokeListener(
                listen, mask=pyatspi.allModifiers(),
                kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                synchronous=True, preemptive=True)
            print("ready", flush=True)
            pyatspi.Registry.start()
        """)
        for case, doing in [("never answers", "time.sleep(60)"), ("goes away", "os._exit(0)")]:
            with self.subTest(client=case):
                self.assertTrue(self.table.queryComponent().grabFocus())
                self.assertTrue(pump(lambda: self.focused_cell() is not None))
                start = self.focused_cell()
                last = self.table.queryTable().nRows - 1
                client = subprocess.Popen(
                    ["/usr/bin/python3", "-W", "ignore", "-c", listener.format(doing)],
                    stdout=subprocess.PIPE, text=True)
                try:
                    self.assertEqual(client.stdout.readline().strip(), "ready")
                    pump(lambda: False, 0.5)  # the program hears of the listener
                    keys("End" if start != last else "Home")
                    self.assertTrue(pump(lambda: self.focused_cell() != start, 15), start)
                finally:
                    client.kill()
                    client.wait()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
