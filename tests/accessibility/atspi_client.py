"""What the AT-SPI clients of the tests share: serving the client's main loop while they
wait, and finding the program on the bus."""
import time

import pyatspi
from gi.repository import GLib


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


def application():
    """The program's application object on the bus, or None while it has none."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Prismrow":
            return app
    return None
