#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Changes a document that the editor session's LibreOffice has open, as a user's typing would,
without saving it: text at the end of a text document, the first cell of a spreadsheet.

    EditThroughUno.py PIPE PATH TEXT

Exit code 0 once the change is made; 1 when the document never came up.
"""

import os
import sys
import time

import uno


def main(pipe, path, text):
    path = os.path.realpath(path)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    # The program may still be loading the document; the test's own limit guards against a hang.
    for _ in range(600):
        try:
            context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
            components = desktop.getComponents().createEnumeration()
            while components.hasMoreElements():
                document = components.nextElement()
                url = document.getURL() if hasattr(document, "getURL") else ""
                if not url or os.path.realpath(uno.fileUrlToSystemPath(url)) != path:
                    continue
                if document.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
                    document.getSheets().getByIndex(0).getCellByPosition(0, 0).setString(text)
                else:
                    body = document.getText()
                    body.insertString(body.getEnd(), text, False)
                return 0 if document.isModified() else 1
        except Exception:
            pass
        time.sleep(0.25)
    return 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
