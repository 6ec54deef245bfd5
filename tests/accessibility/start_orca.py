"""Starts Orca as its own launcher does, minus the check for other instances.

Orca's launcher refuses to start while any process of the user is named "orca", and
--replace would end them all: other test runs on the machine may have theirs. This
process keeps its own name, so it is no such process to them either.
Usage: start_orca.py DEBUG_LOG PREFERENCES_DIR
"""
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402 (after the log is set up, as the launcher does)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
