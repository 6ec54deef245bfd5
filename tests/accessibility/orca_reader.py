"""What Orca speaks while a fixed sequence of keys goes to the program.

Orca runs with its speech written to its debug log (DEBUG_LOG); each step sends its keys
through xdotool and collects what Orca spoke until it has been quiet for a while, then
checks that what it must say is there, in order.
Usage: orca_reader.py DEBUG_LOG WINDOW_XID
"""
import re
import subprocess
import sys
import time

LOG = sys.argv[1]
XID = sys.argv[2]
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'")


class Speech:
    def __init__(self):
        self.heard = 0  # utterances already handed out
        self.history = []

    def _all(self):
        with open(LOG, errors="replace") as log:
            return SPOKEN.findall(log.read())

    def next(self, quiet=0.8, limit=10.0):
        """What Orca said since the last call, once it has been quiet for `quiet` s."""
        end = time.monotonic() + limit
        count, since = -1, time.monotonic()
        while time.monotonic() < end:
            now = len(self._all())
            if now != count:
                count, since = now, time.monotonic()
            elif count > self.heard and time.monotonic() - since >= quiet:
                break
            time.sleep(0.05)
        said = self._all()[self.heard:]
        self.heard += len(said)
        return said


def says_in_order(said, expected):
    """Each expected piece appears in an utterance, in this order."""
    at = 0
    for piece in expected:
        while at < len(said) and piece not in said[at]:
            at += 1
        if at == len(said):
            return False
        at += 1
    return True


# (keys or a click, what Orca must say, in order). The list has no focused row at start: the first
# Down focuses row 0 ("Line 0"), the next one row 1.
STEPS = [
    ([], ["Prismrow frame", "table"]),
    (["Down"], ["Line 0"]),
    (["Down"], ["Line 1"]),
    # A click on row 3 (the list unscrolled, its rows 15 pixels high from y 49 in the
    # window): its texts, then its red Sub1 cell's own colours.
    (["click", 60, 101], ["Line 3", "SubLine 3-1", "SubLine 3-2", "SubLine 3-1 background RED text WHITE"]),
    # Flat review (the keypad without Num Lock) reads the row word by word, cell by cell.
    (["KP_Begin"], ["Line"]),
    (["KP_Right"], ["3"]),
    (["KP_Right"], ["SubLine"]),
    (["End"], ["Line 9"]),
    (["ctrl+Down"], []),
    (["ctrl+Up"], ["Line 8", "not selected"]),
    (["ctrl+space"], ["selected"]),
    # Where Am I (keypad Enter) names the row and column, and Orca takes the key: as
    # Return it would end the program.
    (["KP_Enter"], ["table cell", "Line 8", "column 1 of 3 row 9 of 10"]),
    (["alt+space"], ["menu", "Move"]),
    (["Escape"], ["Line 8"]),
    (["Tab"], ["set push button"]),
    # The field's focus comes before its selection: its text, then that it is selected.
    (["Tab"], ["0", "selected"]),
    (["a", "b", "c"], ["a", "b", "c"]),
    (["Left"], ["c"]),
    (["ctrl+Left"], ["abc"]),
    (["shift+Tab", "space"], ["alert Prismrow", "Please enter a positive integer", "OK push button"]),
    (["Return"], ["Prismrow frame", "abc"]),
    (["Tab", "Tab"], ["TextCol combo box", "DEF_TEXT"]),
    (["alt+Down"], ["DEF_TEXT"]),
    (["Down"], ["DEF_SELBACKGROUND"]),
    (["Down"], ["DEF_SELTEXT"]),
    (["Return"], ["TextCol combo box", "DEF_SELTEXT"]),
]
# Orca's table reading of one cell's own colours (row 3's Sub1 cell alone) is still to
# join STEPS: the table's cells are reached, but Orca reads them by word here.


def main():
    speech = Speech()
    failures = []
    for keys, expected in STEPS:
        if keys[:1] == ["click"]:
            x, y = keys[1:]
            subprocess.run(["xdotool", "mousemove", "--window", XID, str(x), str(y), "click", "1"],
                           check=True)
        elif keys:
            subprocess.run(["xdotool", "key", "--delay", "100", *keys], check=True)
        said = speech.next()
        speech.history.append((keys, said))
        if not says_in_order(said, expected):
            failures.append((keys, expected, said))
    for keys, expected, said in failures:
        print(f"after {' '.join(map(str, keys)) or 'the start'}: expected {expected} in order, Orca said {said}")
    if failures:
        print("everything Orca said:")
        for keys, said in speech.history:
            print(f"  {' '.join(map(str, keys)) or 'start'}: {said}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
