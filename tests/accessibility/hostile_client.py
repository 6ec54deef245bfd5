"""A client that sends what no well-behaved client would: lengths, offsets, positions,
rows, columns and indices out of range and at the ends of 32 bits, and calls of the
wrong shape, to each interface the program's objects offer. It talks D-Bus straight to
the objects (org.a11y.atspi.*), since pyatspi clamps or refuses some of these values.
Each answer is the one GTK's widgets give (nothing done, FALSE, empty, -1, the null
object), and the program keeps running and answering.

Runs against a program already shown in a window (its X window id is the argument), as
screen_reader.py does; run.sh starts both.
"""
import time
import unittest

from gi.repository import Atspi, GLib, Gio

MAX, MIN = 2**31 - 1, -2**31
UMAX = 2**32 - 1
TEXT = "Grün日本"  # 6 characters in 11 bytes
NULL_PATH = "/org/a11y/atspi/null"
REGISTRY_ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")

ANY = object()  # any answer that is not an error
ERROR = object()  # a D-Bus error


def null(answer):
    return answer[1] == NULL_PATH


def no_attributes(answer):
    return answer[0] == {}


class Bus:
    """The accessibility bus, as a client's own connection to it."""

    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), 0, -1).unpack()[0]
        self.connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)

    def call(self, obj, interface, method, signature=None, args=None):
        """The answer, a one-value answer unwrapped; a D-Bus error raises GLib.Error."""
        if "." not in interface:
            interface = "org.a11y.atspi." + interface
        reply = self.connection.call_sync(
            obj[0], obj[1], interface, method,
            GLib.Variant(signature, args) if signature else None, None, 0, 10000, None).unpack()
        return reply[0] if len(reply) == 1 else reply

    def get(self, obj, interface, name):
        return self.call(obj, "org.freedesktop.DBus.Properties", "Get", "(ss)",
                         ("org.a11y.atspi." + interface, name))


def find_application(bus):
    end = time.monotonic() + 15
    while time.monotonic() < end:
        for obj in bus.call(REGISTRY_ROOT, "Accessible", "GetChildren"):
            try:
                if bus.get(obj, "Accessible", "Name") == "Prismrow":
                    return obj
            except GLib.Error:
                pass  # another application, gone meanwhile
        time.sleep(0.1)
    raise AssertionError("the program is not on the accessibility bus")


def objects_below(bus, root):
    """(role, name, object) of each object, breadth first, the table's cells aside."""
    found, pending = [], [root]
    while pending:
        obj = pending.pop(0)
        role = bus.call(obj, "Accessible", "GetRole")
        found.append((role, bus.get(obj, "Accessible", "Name"), obj))
        if role != Atspi.Role.TABLE:
            pending.extend(bus.call(obj, "Accessible", "GetChildren"))
    return found


class HostileClient(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bus = Bus()
        cls.app = find_application(cls.bus)
        objects = objects_below(cls.bus, cls.app)

        def first(role, name=None):
            return next(obj for r, n, obj in objects if r == role and name in (None, n))
        cls.frame = first(Atspi.Role.FRAME)
        cls.table = first(Atspi.Role.TABLE)
        cls.entry = first(Atspi.Role.ENTRY)
        cls.label = first(Atspi.Role.LABEL)
        cls.button = first(Atspi.Role.PUSH_BUTTON, "insert")
        cls.combo = first(Atspi.Role.COMBO_BOX)
        cls.combo_list = cls.bus.call(cls.combo, "Accessible", "GetChildAtIndex", "(i)", (0,))
        cls.cell = cls.bus.call(cls.table, "Table", "GetAccessibleAt", "(ii)", (0, 0))

    def call(self, obj, interface, method, signature=None, args=None):
        return self.bus.call(obj, interface, method, signature, args)

    def property_of(self, obj, interface, name):
        return self.bus.get(obj, interface, name)

    def assert_alive(self):
        self.assertEqual(self.property_of(self.app, "Accessible", "Name"), "Prismrow")

    def check(self, rows):
        """Each row: object, interface, method, signature, arguments, and the answer:
        a value, a test of it, ANY or ERROR. The program answers the next call too."""
        for obj, interface, method, signature, args, expected in rows:
            with self.subTest(call=f"{interface}.{method}{args or ()}", object=obj[1]):
                try:
                    answer = self.call(obj, interface, method, signature, args)
                except GLib.Error as error:
                    answer = error
                if expected is ERROR:
                    self.assertIsInstance(answer, GLib.Error)
                else:
                    self.assertNotIsInstance(answer, GLib.Error)
                    if callable(expected):
                        self.assertTrue(expected(answer), answer)
                    elif expected is not ANY:
                        self.assertEqual(answer, expected)
                self.assert_alive()

    def text_of(self, obj):
        return self.call(obj, "Text", "GetText", "(ii)", (0, -1))

    def set_entry(self, text):
        self.assertTrue(self.call(self.entry, "EditableText", "SetTextContents", "(s)", (text,)))
        self.assertEqual(self.text_of(self.entry), text)

    # ---- EditableText: lengths in bytes, positions and ranges in characters

    def test_insert_takes_the_text_received_cut_to_whole_characters_within_the_field(self):
        rows = [  # position, text, length in bytes, the field's text after
            (1, "xy", 1000000, "Gxyrün日本"),
            (1, "xy", MAX, "Gxyrün日本"),
            (1, "xy", 3, "Gxyrün日本"),
            (1, "xy", 1, "Gxrün日本"),
            (1, "xy", 0, TEXT),
            (1, "xy", -1, "Gxyrün日本"),
            (1, "xy", MIN, "Gxyrün日本"),
            (0, "日本", 4, "日" + TEXT),  # the second character is cut short
            (0, "ü", 1, TEXT),
            (3, "", 1000000, TEXT),
            (6, "xy", 2, TEXT + "xy"),  # positions outside the text: its end
            (7, "xy", 2, TEXT + "xy"),
            (MAX, "xy", MAX, TEXT + "xy"),
            (-1, "xy", 2, TEXT + "xy"),
            (MIN, "xy", 2, TEXT + "xy"),
        ]
        for position, text, length, after in rows:
            with self.subTest(position=position, text=text, length=length):
                self.set_entry(TEXT)
                self.assertTrue(self.call(self.entry, "EditableText", "InsertText", "(isi)",
                                          (position, text, length)))
                self.assertEqual(self.text_of(self.entry), after)
                self.assert_alive()

    def test_delete_takes_the_range_within_the_text_and_nothing_when_it_is_reversed(self):
        rows = [  # start, end, the field's text after
            (1, 3, "Gn日本"),
            (-1, 2, "ün日本"),
            (MIN, 2, "ün日本"),
            (2, -1, "Gr"),
            (2, MIN, "Gr"),
            (4, MAX, "Grün"),
            (0, -1, ""),
            (MIN, MAX, ""),
            (3, 1, TEXT),
            (6, 6, TEXT),
            (MAX, -1, TEXT),
            (MAX, MIN, TEXT),
        ]
        for start, end, after in rows:
            with self.subTest(start=start, end=end):
                self.set_entry(TEXT)
                self.assertTrue(self.call(self.entry, "EditableText", "DeleteText", "(ii)",
                                          (start, end)))
                self.assertEqual(self.text_of(self.entry), after)
                self.assert_alive()

    # ---- Text: what fields, labels and cells read

    def test_text_read_at_any_offset_answers_within_the_text(self):
        self.set_entry(TEXT)
        entry, cell, label = self.entry, self.cell, self.label
        whole = self.call(entry, "Text", "GetRangeExtents", "(iiu)", (0, len(TEXT), 0))
        rows = [(entry, "Text", "GetText", "(ii)", args, answer) for args, answer in [
            ((0, MAX), TEXT), ((3, 100), "n日本"), ((4, 2), ""), ((-1, 3), ""), ((MIN, MAX), ""),
            ((MAX, -1), ""), ((MAX, MAX), ""), ((6, 6), "")]]
        rows += [(obj, "Text", "GetText", "(ii)", (MIN, MAX), "") for obj in (cell, label)]
        rows += [(obj, "Text", "GetText", "(ii)", (0, MAX), self.text_of(obj)) for obj in (cell, label)]
        rows += [(entry, "Text", "GetCharacterAtOffset", "(i)", (offset,), answer)
                 for offset, answer in [(4, ord("日")), (6, 0), (-1, 0), (MAX, 0), (MIN, 0)]]
        rows += [(cell, "Text", "GetCharacterAtOffset", "(i)", (offset,), 0) for offset in (-1, MAX, MIN)]
        # A cell's colours are its one run; no run lies outside the text.
        rows += [(cell, "Text", "GetAttributeRun", "(ib)", (0, False),
                  lambda answer: "bg-color" in answer[0])]
        rows += [(obj, "Text", method, "(ib)" if method == "GetAttributeRun" else "(i)", args,
                  no_attributes)
                 for obj in (entry, cell) for offset in (-1, MAX, MIN)
                 for method, args in [("GetAttributeRun", (offset, False)), ("GetAttributes", (offset,))]]
        rows += [(entry, "Text", "GetAttributeValue", "(is)", (MAX, "bg-color"), "")]
        # The extents of characters that are not there are those of the ones that are.
        rows += [(entry, "Text", "GetRangeExtents", "(iiu)", (0, MAX, 0), whole),
                 (entry, "Text", "GetRangeExtents", "(iiu)", (MIN, MAX, 99), ANY),
                 (cell, "Text", "GetRangeExtents", "(iiu)", (0, MAX, 0), ANY),
                 (entry, "Text", "GetCharacterExtents", "(iu)", (MAX, 0), ANY),
                 (entry, "Text", "GetCharacterExtents", "(iu)", (MIN, UMAX), ANY),
                 (entry, "Text", "GetOffsetAtPoint", "(iiu)", (MAX, MAX, 99), -1),
                 (entry, "Text", "GetBoundedRanges", "(iiiiuuu)", (MIN, MIN, MAX, MAX, 0, 0, 0), ANY),
                 (entry, "Text", "GetBoundedRanges", "(iiiiuuu)", (MAX, MAX, MAX, MAX, 9, UMAX, UMAX), ANY),
                 (entry, "Text", "ScrollSubstringTo", "(iiu)", (MIN, MAX, 99), False),
                 (entry, "Text", "ScrollSubstringToPoint", "(iiuii)", (MAX, MIN, 99, MAX, MAX), False)]
        # Text by character, word, sentence, line: nothing outside the text; a
        # granularity or boundary that does not exist is refused.
        for obj in (entry, cell):
            for method in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"):
                rows += [(obj, "Text", method, "(iu)", (offset, boundary), lambda answer: answer[0] == "")
                         for offset in (MAX, MIN) for boundary in (0, 2, 6)]
                rows += [(obj, "Text", method, "(iu)", (0, boundary), ANY) for boundary in (7, UMAX)]
            rows += [(obj, "Text", "GetStringAtOffset", "(iu)", (offset, granularity),
                      lambda answer: answer[0] == "")
                     for offset in (MAX, MIN) for granularity in (0, 1, 3, 4)]
            rows += [(obj, "Text", "GetStringAtOffset", "(iu)", (offset, granularity), ERROR)
                     for offset in (0, 3, MAX, -1, MIN) for granularity in (5, 99, UMAX)]
        self.check(rows)

    def test_caret_and_selection_outside_the_text_go_to_its_end(self):
        for offset, caret in [(2, 2), (6, 6), (7, 6), (MAX, 6), (-1, 6), (MIN, 6)]:
            with self.subTest(caret=offset):
                self.set_entry(TEXT)
                self.assertTrue(self.call(self.entry, "Text", "SetCaretOffset", "(i)", (offset,)))
                self.assertEqual(self.property_of(self.entry, "Text", "CaretOffset"), caret)
        rows = [  # selection index, start, end; the answer; the selection after (none: [])
            (1, 0, 2, False, []),
            (-1, 0, 2, False, []),
            (MAX, 0, 2, False, []),
            (MIN, 0, 2, False, []),
            (0, 1, MAX, True, [(1, 6)]),
            (0, MIN, 2, True, [(2, 6)]),
            (0, -7, MAX, True, []),
            (0, MAX, MIN, True, []),
        ]
        for index, start, end, answer, selections in rows:
            with self.subTest(selection=(index, start, end)):
                self.set_entry(TEXT)
                self.assertTrue(self.call(self.entry, "Text", "SetCaretOffset", "(i)", (0,)))
                self.assertEqual(self.call(self.entry, "Text", "SetSelection", "(iii)",
                                           (index, start, end)), answer)
                self.assertEqual([self.call(self.entry, "Text", "GetSelection", "(i)", (i,))
                                  for i in range(self.call(self.entry, "Text", "GetNSelections"))],
                                 selections)
                self.assert_alive()
        # One selection, numbered 0: no other is there to read, remove or add.
        self.set_entry(TEXT)
        self.assertTrue(self.call(self.entry, "Text", "SetSelection", "(iii)", (0, 1, 3)))
        rows = [(self.entry, "Text", "GetSelection", "(i)", (index,), (0, 0)) for index in (1, -1, MAX, MIN)]
        rows += [(self.entry, "Text", "RemoveSelection", "(i)", (index,), False) for index in (1, -1, MAX, MIN)]
        rows += [(self.entry, "Text", "AddSelection", "(ii)", (MIN, MAX), False)]
        rows += [(obj, "Text", "SetCaretOffset", "(i)", (offset,), False)
                 for obj in (self.cell, self.label) for offset in (MAX, MIN)]
        self.check(rows)
        self.assertEqual(self.call(self.entry, "Text", "GetSelection", "(i)", (0,)), (1, 3))

    # ---- Table and selection: rows, columns and child indices

    def test_table_answers_nothing_for_rows_columns_and_indices_it_does_not_have(self):
        table = self.table
        rows, columns = self.property_of(table, "Table", "NRows"), self.property_of(table, "Table", "NColumns")
        children = self.property_of(table, "Accessible", "ChildCount")
        last = children - 1
        self.assertEqual(children, columns * (rows + 1))  # the headers, then the cells
        selected = self.call(table, "Table", "GetSelectedRows")
        bad_rows, bad_columns = (-1, rows, MAX, MIN), (-1, columns, MAX, MIN)
        cells = [(row, 0) for row in bad_rows] + [(0, column) for column in bad_columns] + [(MAX, MIN)]
        checks = [
            (table, "Table", "GetAccessibleAt", "(ii)", (rows - 1, columns - 1),
             lambda answer: not null(answer)),
            (table, "Table", "GetIndexAt", "(ii)", (rows - 1, columns - 1), last),
            (table, "Table", "GetRowAtIndex", "(i)", (last,), rows - 1),
            (table, "Table", "GetColumnAtIndex", "(i)", (last,), columns - 1),
        ]
        for cell in cells:
            checks += [(table, "Table", "GetAccessibleAt", "(ii)", cell, null),
                       (table, "Table", "GetIndexAt", "(ii)", cell, -1),
                       (table, "Table", "IsSelected", "(ii)", cell, False),
                       (table, "Table", "GetRowExtentAt", "(ii)", cell, ANY),
                       (table, "Table", "GetColumnExtentAt", "(ii)", cell, ANY)]
        for row in bad_rows:
            checks += [(table, "Table", "IsRowSelected", "(i)", (row,), False),
                       (table, "Table", "AddRowSelection", "(i)", (row,), False),
                       (table, "Table", "RemoveRowSelection", "(i)", (row,), False),
                       (table, "Table", "GetRowDescription", "(i)", (row,), ""),
                       (table, "Table", "GetRowHeader", "(i)", (row,), null)]
        for column in bad_columns:
            checks += [(table, "Table", "GetColumnHeader", "(i)", (column,), null),
                       (table, "Table", "GetColumnDescription", "(i)", (column,), ""),
                       (table, "Table", "IsColumnSelected", "(i)", (column,), False),
                       (table, "Table", "AddColumnSelection", "(i)", (column,), False),
                       (table, "Table", "RemoveColumnSelection", "(i)", (column,), False)]
        for index in (-1, children, MAX, MIN):
            checks += [(table, "Table", "GetRowAtIndex", "(i)", (index,), -1),
                       (table, "Table", "GetColumnAtIndex", "(i)", (index,), -1),
                       (table, "Table", "GetRowColumnExtentsAtIndex", "(i)", (index,),
                        lambda answer: answer[:3] == (False, -1, -1) and answer[5] is False)]
        self.check(checks)
        self.assertEqual(self.call(table, "Table", "GetSelectedRows"), selected)

    def test_selection_by_an_index_that_names_no_child_changes_nothing(self):
        items = self.property_of(self.combo_list, "Accessible", "ChildCount")
        chosen = self.property_of(self.combo, "Accessible", "Name")
        selected = self.call(self.table, "Table", "GetSelectedRows")
        self.assertEqual(self.call(self.table, "Selection", "DeselectChild", "(i)", (0,)), False)
        rows = []
        for obj, children in [(self.table, self.property_of(self.table, "Accessible", "ChildCount")),
                              (self.combo, items), (self.combo_list, items)]:
            for index in (-1, children, MAX, MIN):
                rows += [(obj, "Selection", "SelectChild", "(i)", (index,), False),
                         (obj, "Selection", "DeselectChild", "(i)", (index,), False),
                         (obj, "Selection", "IsChildSelected", "(i)", (index,), False),
                         (obj, "Selection", "GetSelectedChild", "(i)", (index,), null),
                         (obj, "Selection", "DeselectSelectedChild", "(i)", (index,), False)]
        self.check(rows)
        self.assertEqual(self.property_of(self.combo, "Accessible", "Name"), chosen)
        self.assertEqual(self.call(self.table, "Table", "GetSelectedRows"), selected)

    # ---- Action, children, Component

    def expanded(self, obj):
        states = self.call(obj, "Accessible", "GetState")
        return bool(states[Atspi.StateType.EXPANDED // 32] & (1 << Atspi.StateType.EXPANDED % 32))

    def test_actions_children_and_places_that_do_not_exist_answer_nothing(self):
        rows_before = self.property_of(self.table, "Table", "NRows")
        rows = [(self.button, "Action", "GetName", "(i)", (0,), "press")]
        for obj in (self.button, self.combo):
            for index in (1, -1, MAX, MIN):
                rows += [(obj, "Action", method, "(i)", (index,), "")
                         for method in ("GetName", "GetLocalizedName", "GetDescription", "GetKeyBinding")]
                # The adaptor answers before the action would run: what it did shows below.
                rows += [(obj, "Action", "DoAction", "(i)", (index,), True)]
        for obj in (self.app, self.frame, self.table, self.combo, self.combo_list):
            children = self.property_of(obj, "Accessible", "ChildCount")
            rows += [(obj, "Accessible", "GetChildAtIndex", "(i)", (children - 1,),
                      lambda answer: not null(answer))]
            rows += [(obj, "Accessible", "GetChildAtIndex", "(i)", (index,), null)
                     for index in (-1, children, MAX, MIN)]
        # A coordinate type that does not exist is the screen's.
        for obj in (self.frame, self.table, self.cell, self.entry):
            screen = self.call(obj, "Component", "GetExtents", "(u)", (0,))
            rows += [(obj, "Component", "GetExtents", "(u)", (coords,), screen) for coords in (3, 99, UMAX)]
            rows += [(obj, "Component", "GetAccessibleAtPoint", "(iiu)", point, null)
                     for point in [(MAX, MAX, 0), (MIN, MIN, 0), (MAX, MIN, 99), (MIN, MAX, UMAX)]]
            rows += [(obj, "Component", "Contains", "(iiu)", point, False)
                     for point in [(MAX, MAX, 0), (MIN, MIN, 1), (MIN, MAX, UMAX)]]
            rows += [(obj, "Component", "SetExtents", "((iiii)u)", ((MAX, MAX, MAX, MAX), 0), False),
                     (obj, "Component", "SetPosition", "(iiu)", (MIN, MIN, 99), False),
                     (obj, "Component", "SetSize", "(ii)", (MAX, MIN), False),
                     (obj, "Component", "ScrollTo", "(u)", (UMAX,), False),
                     (obj, "Component", "ScrollToPoint", "(uii)", (99, MAX, MIN), False)]
        self.check(rows)
        # A press is posted as input is: once the one real press has inserted its row,
        # a press of any index above would have been handled too.
        self.assertTrue(self.call(self.button, "Action", "DoAction", "(i)", (0,)))
        end = time.monotonic() + 10
        while self.property_of(self.table, "Table", "NRows") == rows_before and time.monotonic() < end:
            time.sleep(0.05)
        self.assertEqual(self.property_of(self.table, "Table", "NRows"), rows_before + 1)
        self.assertFalse(self.expanded(self.combo))

    # ---- Searches the adaptor runs over the objects: counts and match rules of any size

    def test_searches_take_any_count_and_rule(self):
        rules = [([], 0, {}, 0, [], 0, [], 0, False),
                 ([-1] * 3, 1, {"a": "b:c\\"}, 99, [-1] * 8, MAX, ["org.a11y.atspi.Text"] * 20, MIN, True),
                 ([0, 0], MIN, {}, MAX, [], MAX, [], 5, False)]
        rule_type = "(aiia{ss}iaiiasib)"
        rows = []
        for rule in rules:
            for count in (MIN, -1, 0, MAX):
                rows += [(obj, "Collection", "GetMatches", f"({rule_type}uib)", (rule, sort, count, True), ANY)
                         for obj in (self.app, self.frame, self.table) for sort in (0, 7, UMAX)]
                for tree in (0, 1, 2):
                    rows += [(self.app, "Collection", "GetMatchesFrom", f"(o{rule_type}uuib)",
                              (self.entry[1], rule, 0, tree, count, True), ANY),
                             (self.app, "Collection", "GetMatchesTo", f"(o{rule_type}uubib)",
                              (self.cell[1], rule, 0, tree, True, count, False), ANY)]
        self.check(rows)

    # ---- Calls of the wrong shape, to interfaces and objects that are not there

    def test_calls_of_the_wrong_shape_are_refused(self):
        self.set_entry(TEXT)
        bus_name = self.app[0]
        rows = [(self.entry, "EditableText", "InsertText", "(s)", ("xy",), ERROR),
                (self.entry, "EditableText", "InsertText", "(sis)", ("xy", 2, "0"), ERROR),
                (self.entry, "EditableText", "DeleteText", "(i)", (0,), ERROR),
                (self.entry, "Text", "GetText", "(ss)", ("0", "1"), ERROR),
                (self.entry, "Text", "GetText", None, None, ERROR),
                (self.table, "Table", "GetAccessibleAt", "(i)", (0,), ERROR),
                (self.table, "Table", "GetAccessibleAt", "(uu)", (UMAX, UMAX), ERROR),
                (self.combo, "Selection", "SelectChild", "(s)", ("1",), ERROR),
                (self.button, "Action", "DoAction", "(d)", (0.0,), ERROR),
                (self.entry, "EditableText", "NoSuchMethod", None, None, ERROR),
                # Interfaces the object does not offer.
                (self.entry, "Hypertext", "GetLink", "(i)", (MAX,), ERROR),
                (self.entry, "Value", "SetCurrentValue", "(d)", (1e308,), ERROR),
                (self.entry, "Image", "GetImageExtents", "(u)", (UMAX,), ERROR),
                (self.label, "EditableText", "InsertText", "(isi)", (0, "xy", MAX), ERROR),
                (self.button, "Table", "GetAccessibleAt", "(ii)", (0, 0), ERROR),
                # Objects that do not exist.
                ((bus_name, "/org/a11y/atspi/accessible/999999999"), "Accessible", "GetChildAtIndex",
                 "(i)", (0,), ERROR),
                ((bus_name, "/org/a11y/atspi/accessible/99999999999999999999"), "Text", "GetText",
                 "(ii)", (0, -1), ERROR),
                ((bus_name, NULL_PATH), "Accessible", "GetChildAtIndex", "(i)", (0,), ERROR)]
        self.check(rows)
        self.assertEqual(self.text_of(self.entry), TEXT)


if __name__ == "__main__":
    unittest.main(argv=["hostile_client.py", "-v"])
