#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Does what a user does in a LibreOffice of the tests' own, through its private pipe, step by step:

    DriveThroughUno.py PIPE STEP...

    bridges:N        waits until N UNO clients (this one among them) are connected to the program
    new              opens a new text document, as File > New does
    view:PATH        opens the document read-only
    shown:PATH       waits until the program has the document

Exit code 0 once every step is done; 1 with the failed step on the error output. The windows are
found and closed with xdotool, as a user closes them: LibreOffice 7.4 asked about its windows or
told to close one through UNO works outside its main thread, and may corrupt its memory or stop
while another client asks it something.
"""

import os
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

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
            return document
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
    for step in steps:
        kind, _, rest = step.partition(":")
        done = False
        try:
            if kind == "bridges":
                bridges = manager.createInstanceWithContext("com.sun.star.bridge.BridgeFactory", context)
                done = until(lambda: len(bridges.getExistingBridges()) >= int(rest))
            elif kind == "new":
                done = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ()) is not None
            elif kind == "shown":
                done = until(lambda: shown_document(desktop, os.path.realpath(rest))) is not None
            elif kind == "view":
                read_only = PropertyValue()
                read_only.Name = "ReadOnly"
                read_only.Value = True
                url = uno.systemPathToFileUrl(os.path.realpath(rest))
                done = desktop.loadComponentFromURL(url, "_blank", 0, (read_only,)) is not None
        except Exception as error:
            print("%s: %s" % (step, error), file=sys.stderr)
            return 1
        if not done:
            print("%s: not done" % step, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
