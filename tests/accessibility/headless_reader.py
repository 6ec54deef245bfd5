"""A client of the headless program, whose script comes line by line through a pipe.

The program must answer while it waits for the next line, and offer each key of the
script to the clients that listen to keys before the window system sees it.
Usage: headless_reader.py PRISMROW
"""
import os
import subprocess
import sys
import time
import unittest

import pyatspi

from atspi_client import application, pump

PRISMROW = sys.argv[1]


class HeadlessReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.program = subprocess.Popen(
            [PRISMROW, "--accessible", "--script", "-"], stdin=subprocess.PIPE, text=True)
        found = []
        pump(lambda: found.append(application()) or found[-1] is not None, 15)
        cls.app = found[-1]

    @classmethod
    def tearDownClass(cls):
        if cls.program.poll() is None:
            cls.program.stdin.close()
            cls.program.wait(30)

    def line(self, text):
        self.program.stdin.write(text + "\n")
        self.program.stdin.flush()

    def test_1_the_program_answers_while_it_waits_for_a_line(self):
        self.assertIsNotNone(self.app, "the program is not on the accessibility bus")
        # No line has come: every call is answered all the same.
        started = time.monotonic()
        dialog = pyatspi.findDescendant(self.app, lambda o: o.getRole() == pyatspi.ROLE_FRAME)
        self.assertIsNotNone(dialog)
        self.assertEqual(dialog.name, "Prismrow")
        table = pyatspi.findDescendant(dialog, lambda o: o.getRole() == pyatspi.ROLE_TABLE)
        self.assertEqual(table.queryTable().nRows, 10)
        self.assertLess(time.monotonic() - started, 20)

    def test_2_keys_of_the_script_reach_a_listener_first(self):
        heard = []
        consumed = {"Return"}

        def listen(event):
            heard.append((event.type, event.id, event.hw_code, event.modifiers, event.event_string))
            return event.event_string in consumed
        kinds = (pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT)
        pyatspi.Registry.registerKeystrokeListener(
            listen, mask=pyatspi.allModifiers(), kind=kinds, synchronous=True, preemptive=True)
        try:
            # (script line, X key symbol, X key code, state, text of the key's press); a
            # typed character comes as the key that types it, of no code.
            cases = [
                ("key Down", 0xFF54, 116, 0, "Down"),
                ("key ctrl+Down", 0xFF54, 116, 4, "Down"),
                ("key shift+Tab", 0xFE20, 23, 1, "ISO_Left_Tab"),
                ("key F4", 0xFFC1, 70, 0, "F4"),
                ("type é", 0xE9, 0, 0, "é"),
                ("type 日", 0x1000000 + ord("日"), 0, 0, "日"),
                # Return would press the dialog's default button, and end the program.
                ("key Return", 0xFF0D, 36, 0, "Return"),
            ]
            for line, keysym, keycode, state, text in cases:
                with self.subTest(line=line):
                    heard.clear()
                    self.line(line)
                    press = (pyatspi.KEY_PRESSED_EVENT, keysym, keycode, state, text)
                    self.assertTrue(pump(lambda: press in heard, 5), heard)
                    self.assertTrue(pump(lambda: any(
                        h[0] == pyatspi.KEY_RELEASED_EVENT and h[1:3] == (keysym, keycode)
                        for h in heard), 5), heard)
        finally:
            pyatspi.Registry.deregisterKeystrokeListener(listen, mask=pyatspi.allModifiers(), kind=kinds)
        pump(lambda: False, 0.5)
        self.assertIsNone(self.program.poll(), "a consumed Return reached the dialog")

    def test_3_the_script_ends_the_program_as_before(self):
        self.program.stdin.close()
        self.assertEqual(self.program.wait(30), 0)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
