"""A screen reader's share of the work: listens to every object event of the program
and has read the list's cells once, then stays until its input closes."""
import sys
import threading

import pyatspi
from gi.repository import GLib

heard = [0]


def on_event(event):
    heard[0] += 1


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == sys.argv[1]:
            return app
    return None


def start():
    app = program()
    if app is None:
        return True  # ask again
    for kind in ("object:", "focus:", "window:"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    table = pyatspi.findDescendant(app, lambda o: o is not None and o.getRole() == pyatspi.ROLE_TABLE)
    if table is not None:
        cells = table.queryTable()
        for row in range(cells.nRows):
            for column in range(cells.nColumns):
                cell = cells.getAccessibleAt(row, column)
                cell.name, cell.queryText().getDefaultAttributeSet()
    print("ready", flush=True)
    return False


loop = GLib.MainLoop()
threading.Thread(target=lambda: (sys.stdin.read(), GLib.idle_add(loop.quit)), daemon=True).start()
GLib.timeout_add(50, start)
loop.run()
