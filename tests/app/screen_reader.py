"""What a screen reader hears of the editor window, read through AT-SPI (python3-pyatspi) while
xdotool presses real keys and clicks: names, roles and states of the panes and controls, and the
events and new names that Alt+Down, Space and Split bring, and the open count menu. The window shows
tests/app/data/screen-reader.workflow. Exit status 1 with a line for each fault.
    screen_reader.py LANGUAGE   (C.UTF-8 or de)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TEXTS = {
    "C.UTF-8": {
        "layout": "Disk layout, 4 Partitions",
        "panes": [
            "EFI, 0.5\u00a0%, 0.5\u00a0GB of 100\u00a0GB, MS-DOS (FAT), locked, shown at the minimum height",
            "Swap, 8\u00a0GB, Extended",
            "System, 30\u00a0%, 30\u00a0GB of 100\u00a0GB, Extended (Journaled)",
            "Home, 61.5\u00a0%, 61.5\u00a0GB of 100\u00a0GB, Extended (Journaled)",
        ],
        "locked": ", locked",
        "fold": "Fold Disk Layout",
        "copy": ("Copy JSON", "There is no result to copy: run the workflow first."),
        "split": "Split",
        "total": "5 partitions",
        "plan": ("4 Partitions", "Plan:"),
    },
    "de": {
        "layout": "Plattenaufteilung, 4 Partitionen",
        "panes": [
            "EFI, 0,5\u00a0%, 0,5\u00a0GB von 100\u00a0GB, MS-DOS (FAT), gesperrt, in der Mindesthöhe gezeigt",
            "Swap, 8\u00a0GB, Erweitert",
            "System, 30\u00a0%, 30\u00a0GB von 100\u00a0GB, Erweitert (Journal)",
            "Home, 61,5\u00a0%, 61,5\u00a0GB von 100\u00a0GB, Erweitert (Journal)",
        ],
        "locked": ", gesperrt",
        "fold": "Disk Layout einklappen",
        "copy": ("JSON kopieren", "Es gibt kein Ergebnis zum Kopieren: Führen Sie zuerst den Arbeitsablauf aus."),
        "split": "Teilen",
        "total": "5 Partitionen",
        "plan": ("4 Partitionen", "Plan:"),
    },
}
# Roles whose every shown node a screen reader must be able to name (a line is a separator, no frame).
NAMED_ROLES = {"push button", "check box", "combo box", "text", "list item", "list", "tree", "page tab",
               "menu item", "tool bar", "frame"}

texts = TEXTS[sys.argv[1]]
faults = []
events = []


def fault(message):
    faults.append(message)
    print("screen_reader: " + message)


def nodes(root):
    """Every node under root, depth first; nodes that went away meanwhile are passed over."""
    stack = [root]
    while stack:
        node = stack.pop()
        try:
            count = node.childCount
        except Exception:
            continue
        yield node
        for i in reversed(range(count)):
            try:
                child = node.getChildAtIndex(i)
            except Exception:
                child = None
            if child is not None:
                stack.append(child)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def state(node, which):
    return node.getState().contains(which)


def application():
    for _ in range(150):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Pipeworks":
                return app
        time.sleep(0.2)
    return None


def panes(app):
    """The list items of the split view, top to bottom."""
    for node in nodes(app):
        if node.name == texts["layout"] or node.name.startswith(texts["layout"].split(",")[0] + ","):
            return [child for child in (node.getChildAtIndex(i) for i in range(node.childCount))
                    if child is not None and child.getRoleName() == "list item"]
    return []


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def pump(seconds, until):
    """Delivers the queued events for at most `seconds`, or until `until()` holds."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        # The events come in through the main loop's context.
        while GLib.MainContext.default().iteration(False):
            pass
        pyatspi.Registry.pumpQueuedEvents()
        if until():
            return True
        time.sleep(0.05)
    return until()


def afresh(node):
    """What the program says now, past what the client kept of events: tells a lost event from a
    change that was not made."""
    try:
        node.clearCache()
        return "%r, %s the keyboard" % (node.name, "with" if state(node, pyatspi.STATE_FOCUSED) else "without")
    except Exception as error:
        return "unreadable (%s)" % error


def heard(kind, name_start):
    return [e for e in events if e[0] == kind and e[1].startswith(name_start)]


def listener(event):
    try:
        name = event.source.name
    except Exception:
        name = ""
    events.append((event.type, name, event.detail1, event.any_data))


app = application()
if app is None:
    print("screen_reader: the program does not show on the accessibility bus")
    sys.exit(1)
# The view is built a moment after the window shows.
for _ in range(100):
    if len(panes(app)) == 4:
        break
    time.sleep(0.1)
shown = panes(app)

# The panes are list items named with their sizes (and what a share stands for on the editor's
# disk); they can be selected, and the first one is.
names = [pane.name for pane in shown]
if names != texts["panes"]:
    fault("the panes are named %r, not %r" % (names, texts["panes"]))
for index, pane in enumerate(shown):
    if not state(pane, pyatspi.STATE_SELECTABLE):
        fault("pane %d is not selectable" % index)
    if state(pane, pyatspi.STATE_SELECTED) != (index == 0):
        fault("pane %d is %sselected" % (index, "" if state(pane, pyatspi.STATE_SELECTED) else "not "))

def unnamed(root):
    return [node for node in nodes(root)
            if node.getRoleName() in NAMED_ROLES and showing(node) and not node.name.strip()]


# Every control shown has a name; the line between the plan and the parameters is a separator.
for node in unnamed(app):
    fault("a shown %s has no name (description %r)" % (node.getRoleName(), node.description))
if not any(node.getRoleName() == "separator" and showing(node) for node in nodes(app)):
    fault("no separator is shown")

# The count menu opened by a click: its list is named as the menu's label names it.
plan = [node for node in nodes(app) if node.getRoleName() == "combo box" and node.name == texts["plan"][0]
        and showing(node)]
if len(plan) != 1:
    fault("there is no one %r menu" % texts["plan"][0])
else:
    def open_lists():
        return [node for node in nodes(plan[0]) if node.getRoleName() == "list" and showing(node)]
    xdotool("mousemove", *map(str, centre(plan[0])), "click", "1")
    if not pump(10, open_lists):
        fault("the %r menu shows no list when clicked" % texts["plan"][0])
    else:
        if open_lists()[0].name != texts["plan"][1]:
            fault("the open %r menu's list is named %r" % (texts["plan"][0], open_lists()[0].name))
        for node in unnamed(plan[0]):
            fault("a shown %s in the open menu has no name" % node.getRoleName())
    xdotool("key", "Escape")
    if not pump(10, lambda: not open_lists()):
        fault("Escape did not close the %r menu" % texts["plan"][0])

# Copy JSON, on the JSON tab: off, and its description says why.
copy = [node for node in nodes(app) if node.getRoleName() == "push button" and node.name == texts["copy"][0]]
if len(copy) != 1:
    fault("there is no one %r button" % texts["copy"][0])
elif state(copy[0], pyatspi.STATE_ENABLED) or copy[0].description != texts["copy"][1]:
    fault("%r is enabled or does not say why it is off: %r" % (texts["copy"][0], copy[0].description))
if not any(node.getRoleName() == "push button" and node.name == texts["fold"] and showing(node) for node in nodes(app)):
    fault("the disclosure button %r is not there" % texts["fold"])

pyatspi.Registry.registerEventListener(
    listener, "object:property-change:accessible-name", "object:state-changed:selected")

# A click selects System: it says so, and EFI is no longer selected.
system_name = shown[2].name
xdotool("mousemove", *map(str, centre(shown[2])), "click", "1")
if not pump(10, lambda: heard("object:state-changed:selected", "System")):
    fault("no selection event for System")
if not state(shown[2], pyatspi.STATE_SELECTED) or state(shown[0], pyatspi.STATE_SELECTED):
    fault("System is not the selected pane after the click")
# Keys go to the window that has the keyboard: on a busy machine the window manager gives it to the
# window a while after the click has reached the program.
if not pump(10, lambda: state(shown[2], pyatspi.STATE_FOCUSED)):
    fault("System does not have the keyboard after the click")

# Alt+Down moves the divider below System one point: System and Home are renamed with their new shares.
home_name = shown[3].name
xdotool("key", "alt+Down")
if not pump(10, lambda: heard("object:property-change:accessible-name", "System")
            and heard("object:property-change:accessible-name", "Home")):
    fault("Alt+Down sent no name change for both panes beside the divider (System reads %s): %r"
          % (afresh(shown[2]), events))
if shown[2].name == system_name or shown[3].name == home_name:
    fault("the panes kept their names after Alt+Down: %r, %r" % (shown[2].name, shown[3].name))

# Space locks System, which its name then says.
xdotool("key", "space")
if not pump(10, lambda: shown[2].name.endswith(texts["locked"])):
    fault("Space did not lock System as far as its name says: %r (read afresh %s)"
          % (shown[2].name, afresh(shown[2])))
if not any(e[1].endswith(texts["locked"]) for e in heard("object:property-change:accessible-name", "System")):
    fault("no name change says that System is locked")

# Home split in two: the plan total, a label, is heard with its new text.
xdotool("mousemove", *map(str, centre(shown[3])), "click", "1")
pump(5, lambda: state(shown[3], pyatspi.STATE_SELECTED))
split = [node for node in nodes(app) if node.getRoleName() == "push button" and node.name == texts["split"]
         and showing(node)]
if len(split) != 1:
    fault("there is no one %r button" % texts["split"])
else:
    xdotool("mousemove", *map(str, centre(split[0])), "click", "1")
    if not pump(10, lambda: heard("object:property-change:accessible-name", texts["total"])):
        fault("the plan total was not heard after the split: %r" % events[-6:])

pyatspi.Registry.deregisterEventListener(
    listener, "object:property-change:accessible-name", "object:state-changed:selected")
sys.exit(1 if faults else 0)
