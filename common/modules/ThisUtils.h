// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class QFileInfo;

// The general procedures compiled into most deliverables: numbers read from texts, line ends,
// message boxes, GUIDs, the component's version, file copying and deleting, and the parts of file
// names. A deliverable whose copy differs in a procedure declares its own in a namespace of its own.
//
// File names are split at "/" and also at "\", so names stored in the Windows form still give their
// folder, base name and extension.
namespace ThisUtils {

// The text as a 32-bit whole number when it is numeric (invariant form, blanks around it allowed, a
// fraction rounded half to even) and fits; otherwise nDefault.
qint32 StrToLong(const QString &sText, qint32 nDefault);
// The text as a double when it is numeric (the same rules as StrToLong), otherwise dDefault.
double StrToDouble(const QString &sText, double dDefault);

// The sentence "……已被其他用户修改，请重新打开后再保存。" that a refused store of changed data
// (the database's set checks) carries inside an engine's error text, without the engine's source
// and error number around it, so the user reads it plainly; empty when the text carries none.
QString StaleDataMessage(const QString &sEngineError);
// The sentence "……已被其他用户删除，……。" that the engine tells a write refused by a foreign key with
// (the row it named was deleted meanwhile), without the engine's source and error number around it;
// empty when the text carries none.
QString GoneDataMessage(const QString &sEngineError);

// The text with uniform Windows line ends: a CR LF pair is first taken as one LF, then every LF
// becomes CR LF. A text converted twice stays as it was after the first time.
QString LfToCrLf(const QString &sText);

// True when the path names an ordinary file that is not hidden; "*" and "?" in the file name match
// any files of its folder. Any error gives false.
bool FileExists(const QString &sFile);

// Message boxes through pelk::showMessage, titled sTitle or, when that is empty, by the presenter
// (the system's name). ShowInfoMsg shows every message but the empty one; ShowErrorMsg and
// ShowWarningMsg show nothing for a message of blanks.
void ShowInfoMsg(const QString &sMsg, const QString &sTitle = {});
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});
void ShowWarningMsg(const QString &sMsg, const QString &sTitle = {});
// The engines' error box: shown for every message but the empty one (blanks too), titled sTitle or,
// when that is empty, sDefaultTitle (the engine's product name).
void ShowErrorMsgUntrimmed(const QString &sMsg, const QString &sTitle, const QString &sDefaultTitle);
// A yes/no question (No the default button when bDefaultButton2); titled only when sTitle is given.
// True when Yes is chosen.
bool ShowYesNoMsg(const QString &sMsg, const QString &sTitle = {}, bool bDefaultButton2 = false);

// The running component's version: major, minor and revision joined by points, the revision with at
// least four digits ("4.0.0000").
QString GetAppVersion();

// Copies sSource over sDestination (a read-only destination is made writable first) through a save
// file, so the destination is replaced whole or not at all. The copy takes the mode of the file it
// replaces, or the user's umask for a new one, never an execute bit (pelk::userfiles::documentMode).
// True; a failure throws pelk::Error with the cause and both file names in its description.
bool CopyFile(const QString &sSource, const QString &sDestination);

// Deletes the file when it exists (making it writable first); a missing file is no error. False with
// the reason in sMsg (when given) on failure, an empty path included.
bool DeleteFile(const QString &sFile, QString *sMsg = nullptr);

// The file name without folder and extension: between the last separator and the last "." after it.
QString GetFileBaseName(const QString &sPath);
// The text after the last "." of the file name (after the last separator); empty without one.
QString GetFileExt(const QString &sPath);
// The file name with its extension: the text after the last separator (all of it without one).
QString GetFileName(const QString &sPath);
// The path up to and including its last separator; empty when it has none.
QString GetFileFolder(const QString &sPath);
// Every \ / : * ? " < > | replaced by sReplacement.
QString ReplaceInvalidFileChars(const QString &sText, const QString &sReplacement);
// The folder in the platform's form: every "\" becomes "/" and a "/" ends it; empty stays empty.
QString NormalizeFolderPath(const QString &sFolder);
// True when the path names an existing folder the user may read, with or without a trailing "/" or
// "\"; a file, the empty text and an unreadable path give false.
bool FolderExists(const QString &sFolder);

// A new upper-case GUID text: format 0 (the default) in braces with dashes ("{8-4-4-4-12}"), format 1
// the 32 digits alone; the empty text for any other format. The deliverables' copies and PcuUtils
// answer through this one.
QString GenerateGUID(qint32 nFormat = 0);
// A new GUID as its 32 hexadecimal digits alone (temporary files are named with it).
QString GeneratePureGUID();

// The one rule of what the desktop may be handed, for every path that hands it files (the document
// viewer, "doc.openexternal", "tools.externexc", the material preview). True when the file name ends
// in a document type of the allow-list: office documents, PDF, text, mail and pictures, in any ASCII
// case. Only the last extension counts ("brief.pdf.desktop" is refused); no extension is refused.
bool IsOpenableDocumentName(const QString &sFileName);
// What the desktop would run rather than show: an executable file, a program, script or desktop entry
// by its extension, its first bytes ("#!", ELF, "MZ") or its content type, whatever its name says;
// also a file that cannot be read.
bool IsRunnableFile(const QFileInfo &cFile);
// An existing plain file (links resolved, judged by the file they lead to) with an allowed name that
// is no runnable file.
bool MayOpenExternally(const QString &sFilename);

} // namespace ThisUtils
