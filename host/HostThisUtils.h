// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtCore/QString>

#include <optional>

class QIcon;
class QFileInfo;
class QUrl;
class QLineEdit;
class QSpinBox;
class QWidget;

// The host's copy of the general procedures: the shared modules (those that read widgets included)
// plus the procedures only the host has, and its own ShowErrorMsg. A text box's number format is its
// dynamic property "Tag".
namespace phost::ThisUtils {

using namespace ::ThisUtils;

// An error message box titled sTitle or the program's product name. Unlike the shared form, a
// message of blanks is shown too: only the empty message shows nothing.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

// What the case window's save says when another user changed or removed a field it changed since the
// window read the case; the save stored nothing.
QString CaseChangedText();

// FolderExists is the shared one.
// Creates one folder level (its parent must exist); false on any failure.
bool MakeFolder(const QString &sFolder);

// The shared rule of what the desktop may be handed, under the host's names: the allow-list of
// document names (::ThisUtils::IsOpenableDocumentName) and what the desktop would run rather than
// show (::ThisUtils::IsRunnableFile, by the first bytes and content too). A file for the desktop is
// judged whole by ::ThisUtils::MayOpenExternally.
bool IsOpenableDocument(const QString &sFileName);
bool IsProgramOrScript(const QFileInfo &cFile);
// A "mailto:" address with only the fields "subject", "body", "cc" and "bcc" of its query (matched
// after percent-decoding, ASCII case ignored, values kept as written) and no fragment; an empty URL
// for anything that is no valid mail address.
QUrl SafeMailLink(const QString &sLink);

// The image file as a picture; a null icon when it cannot be loaded.
QIcon LoadPictureFile(const QString &sFile);
// Raises the window to the top of the window order; nothing for nullptr, failures ignored.
void BringFormToTop(QWidget *frm);

// A stored yes/no: "True" or "False" in any letter case, or a number (0 for False); nothing for any
// other text.
std::optional<bool> ReadBoolean(const QString &sText);

// The trimmed text when it is at most nLimit + 1 characters long, else its first nLimit - 2
// characters followed by "..".
QString TruncateText(const QString &sText, qint32 nLimit);

// Steps the box's number by dStep up or down within the up-down control's limits and writes it
// back (negative numbers allowed); failures of single steps ignored.
void StepTextBoxNumber(const QSpinBox *udCtl, QLineEdit *txtBox, bool bUp, double dStep);

} // namespace phost::ThisUtils
