// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The text of a Word document in the Office Open XML form (.docx), read from the package itself:
// paragraphs become lines (LF), tabs stay tabs, manual breaks become line breaks; deleted revisions
// and field codes are left out. False with a description in sError when the file is no such
// document.
bool PucReadDocxText(const QString &sPath, QString &sText, QString &sError);

// The text of a legacy Word document (.doc), converted to .docx by headless LibreOffice in a private
// folder of its own (removed afterwards) and read as above. False with a description in sError when
// LibreOffice is missing or cannot convert the file.
bool PucReadDocText(const QString &sPath, QString &sText, QString &sError);
// Whether .doc documents can be read: LibreOffice is installed.
bool PucCanReadDoc();
