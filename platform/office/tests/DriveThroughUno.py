#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Does what a user does in a LibreOffice of the tests' own, through its private pipe, step by step:

    DriveThroughUno.py PIPE STEP...

    bridges:N        waits until N UNO clients (this one among them) are connected to the program
    new              opens a new text document, as File > New does
    view:PATH        opens the document read-only
    shown:PATH       waits until the document's window shows
    close:PATH:CMD   waits until the document's window shows, then dispatches CMD on it
                     (.uno:CloseDoc as File > Close, .uno:CloseWin as Window > Close Window)
    close-new:CMD    dispatches CMD on the new document's window

Exit code 0 once every step is done; 1 with the failed step on the error output. A program that goes
down during the last step's dispatch (as one ended with its last document does) has done it.
"""

import os
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import DisposedException

# The program may still be starting or loading; the test's own limit guards against a hang.
TRIES = 1200
PAUSE = 0.25


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(TRIES):
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            time.sleep(PAUSE)
    return None


def shown_document(desktop, path):
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        document = components.nextElement()
        try:
            url = document.getURL()
        except Exception:
            continue
        if url and url.startswith("file:") and os.path.realpath(uno.fileUrlToSystemPath(url)) == path:
            frame = document.getCurrentController().getFrame()
            if frame.getContainerWindow().isVisible():
                return frame
    return None


def until(condition):
    for _ in range(TRIES):
        try:
            found = condition()
            if found:
                return found
        except Exception:
            pass
        time.sleep(PAUSE)
    return None


def main(pipe, steps):
    context = connect(pipe)
    if context is None:
        print("no program on the pipe", file=sys.stderr)
        return 1
    manager = context.ServiceManager
    desktop = manager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    dispatcher = manager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
    new_frame = None
    for number, step in enumerate(steps):
        kind, _, rest = step.partition(":")
        done = False
        try:
            if kind == "bridges":
                bridges = manager.createInstanceWithContext("com.sun.star.bridge.BridgeFactory", context)
                done = until(lambda: len(bridges.getExistingBridges()) >= int(rest))
            elif kind == "new":
                document = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
                new_frame = document.getCurrentController().getFrame()
                done = True
            elif kind == "view":
                read_only = PropertyValue()
                read_only.Name = "ReadOnly"
                read_only.Value = True
                url = uno.systemPathToFileUrl(os.path.realpath(rest))
                done = desktop.loadComponentFromURL(url, "_blank", 0, (read_only,)) is not None
            elif kind == "shown":
                done = until(lambda: shown_document(desktop, os.path.realpath(rest))) is not None
            elif kind in ("close", "close-new"):
                if kind == "close":
                    path, _, command = rest.rpartition(":.uno:")
                    command = ".uno:" + command
                    frame = until(lambda: shown_document(desktop, os.path.realpath(path)))
                else:
                    command = rest
                    frame = new_frame if new_frame is not None and new_frame.getController() is not None else None
                if frame is not None:
                    try:
                        dispatcher.executeDispatch(frame, command, "", 0, ())
                    except DisposedException:
                        if number + 1 < len(steps):
                            raise
                    done = True
        except Exception as error:
            print("%s: %s" % (step, error), file=sys.stderr)
            return 1
        if not done:
            print("%s: not done" % step, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
