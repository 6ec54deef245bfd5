"""What a screen reader finds in the program and hears from it, through AT-SPI.

Runs against a program already shown in a window (its X window id is the argument);
keys go to it through xdotool, everything else through the accessibility bus.
"""
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import GLib

XID = sys.argv[1] if len(sys.argv) > 1 else ""
MODE = sys.argv[2] if len(sys.argv) > 2 else "x11"


def pump(condition, seconds=10.0):
    """Serves the client's main loop until `condition()` holds or time runs out."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if condition():
            return True
        time.sleep(0.02)
    return False


def keys(*combos):
    subprocess.run(["xdotool", "windowfocus", "--sync", XID], check=True)
    subprocess.run(["xdotool", "key", "--delay", "50", *combos], check=True)


def find(root, role, name=None):
    """The first object below root with that role (and name), depth first."""
    def matches(obj):
        return obj is not None and obj.getRole() == role and (name is None or obj.name == name)
    return pyatspi.findDescendant(root, matches)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Prismrow":
            return app
    return None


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

    def test_4_a_cell_reads_its_text_and_drawn_colours(self):
        # Blue on red, set through the dialog's own controls; the list has lost the
        # focus (test 3), so the cell shows its own colours.
        background = find(self.dialog, pyatspi.ROLE_COMBO_BOX, "DEF_BACKGROUND")
        text_colour = find(self.dialog, pyatspi.ROLE_COMBO_BOX, "DEF_TEXT")
        self.assertIsNotNone(background)
        self.assertIsNotNone(text_colour)
        self.assertEqual(background.getChildAtIndex(0).childCount, 25)
        self.assertTrue(background.querySelection().selectChild(7))  # BLUE
        self.assertTrue(text_colour.querySelection().selectChild(10))  # RED
        self.press(self.button("color + text"))
        cell = self.table.queryTable().getAccessibleAt(0, 0)
        wanted = {"bg-color": "0,0,255", "fg-color": "255,0,0"}

        def drawn():
            return {k: v for k, v in cell.queryText().getDefaultAttributeSet().items() if k in wanted}
        self.assertTrue(pump(lambda: drawn() == wanted), drawn())
        self.assertEqual(cell.name, "Line 0")
        self.assertEqual(cell.queryText().getText(0, -1), "Line 0")
        self.assertEqual(cell.description, "background BLUE, text RED")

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
        self.assertIn("Prismrow, Version 1.0", about.description)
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


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
