#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stores a document that a LibreOffice of the program's own has open, in place and in its own
format, closes it, and ends that LibreOffice when no other document is left in it.

    pelk-office-close.py PIPE PATH
    pelk-office-close.py --if-closed PIPE PATH
    pelk-office-close.py --watch-view PIPE PATH

PIPE is the name of the private pipe the LibreOffice accepts UNO connections on, PATH the absolute
path of the document. With --if-closed the document has been closed by the user (its lock file went
away): the LibreOffice is ended when it shows no document any more, only its start centre, and left
as it is when the document or another one is still open. With --watch-view the document has been
opened for reading only, which makes no lock file: the script stays with the LibreOffice from its
start, and once the document has been seen and the LibreOffice shows nothing any more but its start
centre, ends it; it ends with its LibreOffice, and prints "seen" once it has seen the document.
Nothing is printed for the user: the program that runs this script tells him what the exit code means.
"""

import os
import re
import sys
import time

OK = 0
NO_OFFICE = 2
NOT_OPEN = 3
NOT_STORED = 4
NOT_CLOSED = 5
NO_BRIDGE = 6
STILL_OPEN = 7
OTHERS_OPEN = 8
USAGE = 64

# How long a LibreOffice that has just started may take to open its pipe.
CONNECT_TRIES = 20
CONNECT_PAUSE = 0.25
# How long a document whose lock file went away may still be listed while it closes.
CLOSING_TRIES = 12
CLOSING_PAUSE = 0.25
# The watch of a read-only view starts with its LibreOffice, whose first start on a busy machine
# takes a while, and then looks this often. It looks, and registers no listener: LibreOffice calls a
# listener of a client while it holds its own lock, and a client that is asking something at that
# moment waits for it for ever.
WATCH_CONNECT_TRIES = 1200
WATCH_PAUSE = 1.0
START_CENTRE = "com.sun.star.frame.StartModule"


def connect(uno, pipe, tries=CONNECT_TRIES):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for attempt in range(tries):
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            if attempt + 1 == tries:
                return None
            time.sleep(CONNECT_PAUSE)
    return None


def document_path(uno, component):
    # Only documents have a URL; the start centre and other windows have none.
    try:
        url = component.getURL()
    except Exception:
        return None
    if not url or not url.startswith("file:"):
        return None
    try:
        return os.path.realpath(uno.fileUrlToSystemPath(url))
    except Exception:
        return None


def documents(uno, desktop):
    found = []
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        component = components.nextElement()
        path = document_path(uno, component)
        if path is not None:
            found.append((path, component))
    return found


def end_office(desktop):
    try:
        if not desktop.terminate():
            return NOT_CLOSED
    except Exception:
        # The bridge goes down with the program it ended.
        pass
    return OK


def shown(uno, desktop):
    """What the program shows but its start centre: the path of each document, None for any other
    work (a new document not saved yet, another window's component)."""
    found = []
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        component = components.nextElement()
        try:
            if component.supportsService(START_CENTRE):
                continue
        except Exception:
            # A document closing as we look is gone already.
            continue
        found.append(document_path(uno, component))
    return found


def watch_view(uno, desktop, path):
    # The start centre may show before the document does: nothing is ended before it was seen.
    seen = False
    while True:
        try:
            work = shown(uno, desktop)
        except Exception:
            # The program has ended.
            return NO_OFFICE
        if path in work:
            if not seen:
                # For a caller that waits for the watch to have the document.
                print("seen", flush=True)
            seen = True
        elif seen and not work:
            # Only the start centre is left: nothing of the user's goes with it, and nothing of
            # a document opened for reading is stored.
            return end_office(desktop)
        time.sleep(WATCH_PAUSE)


def end_if_closed(uno, desktop, path):
    for attempt in range(CLOSING_TRIES):
        try:
            open_documents = documents(uno, desktop)
        except Exception:
            return NO_OFFICE
        if not any(found == path for found, _ in open_documents):
            break
        if attempt + 1 == CLOSING_TRIES:
            return STILL_OPEN
        time.sleep(CLOSING_PAUSE)
    if open_documents:
        # The user's other documents (a copy saved under another name too) stay with their program.
        return OTHERS_OPEN
    return end_office(desktop)


def main(arguments):
    if_closed = bool(arguments) and arguments[0] == "--if-closed"
    watch = bool(arguments) and arguments[0] == "--watch-view"
    if if_closed or watch:
        arguments = arguments[1:]
    if len(arguments) != 2 or not re.fullmatch(r"[A-Za-z0-9_]+", arguments[0]) or not os.path.isabs(arguments[1]):
        return USAGE
    pipe, path = arguments[0], os.path.realpath(arguments[1])
    try:
        import uno
    except ImportError:
        return NO_BRIDGE

    context = connect(uno, pipe, WATCH_CONNECT_TRIES if watch else CONNECT_TRIES)
    if context is None:
        return NO_OFFICE
    try:
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        if watch:
            return watch_view(uno, desktop, path)
        if if_closed:
            return end_if_closed(uno, desktop, path)
        open_documents = documents(uno, desktop)
    except Exception:
        return NO_OFFICE
    document = next((component for found, component in open_documents if found == path), None)
    if document is None:
        return NOT_OPEN

    try:
        read_only = document.isReadonly()
    except Exception:
        read_only = False
    try:
        if document.isModified():
            if read_only:
                # Nothing of a document opened for reading goes back; its changes are dropped.
                document.setModified(False)
            else:
                # Its own location and filter: a .docx stays a .docx, and no format question is asked.
                document.store()
                if document.isModified():
                    return NOT_STORED
    except Exception:
        return NOT_STORED

    try:
        # False: a veto (a dialog still open over the document) leaves it open, and says so.
        document.close(False)
    except Exception:
        return NOT_CLOSED

    try:
        if not documents(uno, desktop):
            desktop.terminate()
    except Exception:
        # The bridge goes down with the program it ended.
        pass
    return OK


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
