// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseThisUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>

namespace pce2::ThisUtils {

// Tells the user that nothing received the data and that it was not saved.
QString NoOwnerText()
{
    return QStringLiteral("没有接收该数据的对象，数据未保存。");
}

// For a save refused because another user has changed the fee entry meanwhile; it asks the user to
// read the entry again first. The next function says the same of a case contact.
QString TransChangedText()
{
    return QStringLiteral("该费用记录已被其他用户修改，请重新读取后再保存。");
}

QString CaseContactChangedText()
{
    return QStringLiteral("该卷宗联系人已被其他用户修改，请重新读取后再保存。");
}

// Returns the text after the last dot, without the dot and in its original case:
// "report.final.DOCX" gives "DOCX". A name with no dot, or one ending in a dot, gives an empty
// string. Callers that compare it must fold the case themselves.
QString GetFileExt(const QString &sPath)
{
    const QString name = ::ThisUtils::GetFileName(sPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

namespace {

// What the desktop would run rather than show: programs, scripts and desktop entries, by content and
// by name, so that a renamed script is refused as well.
const QStringList kRunnableTypes{
    QStringLiteral("application/x-executable"), QStringLiteral("application/x-pie-executable"),
    QStringLiteral("application/x-sharedlib"), QStringLiteral("application/x-shellscript"),
    QStringLiteral("application/x-desktop"), QStringLiteral("application/x-ms-dos-executable"),
    QStringLiteral("application/x-msdownload"), QStringLiteral("application/vnd.microsoft.portable-executable"),
    QStringLiteral("application/x-msi"), QStringLiteral("application/x-java-archive"),
    QStringLiteral("application/x-appimage"), QStringLiteral("application/x-ms-shortcut"),
    QStringLiteral("application/x-perl"), QStringLiteral("text/x-python"), QStringLiteral("text/x-python3"),
    QStringLiteral("application/x-ruby"), QStringLiteral("application/javascript"),
    QStringLiteral("text/javascript"), QStringLiteral("application/x-csh"), QStringLiteral("application/x-bat"),
    QStringLiteral("application/x-powershell"), QStringLiteral("text/vbscript"),
};
// Entries must be lower case and without a dot, since they are compared with the lower-cased
// suffix; "SH" or ".sh" would never match.
const QStringList kRunnableExtensions{
    QStringLiteral("desktop"), QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("csh"),
    QStringLiteral("zsh"), QStringLiteral("ksh"), QStringLiteral("py"), QStringLiteral("pyw"), QStringLiteral("pl"),
    QStringLiteral("rb"), QStringLiteral("js"), QStringLiteral("jar"), QStringLiteral("exe"), QStringLiteral("com"),
    QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("msi"), QStringLiteral("appimage"),
    QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("so"), QStringLiteral("lnk"), QStringLiteral("ps1"),
    QStringLiteral("vbs"), QStringLiteral("wsf"), QStringLiteral("scr"),
};

// The documents the desktop may open for the user. Anything else could be something the desktop runs
// (a Java launcher, PostScript, a package, a macro document, a scripted picture or web page).
const QStringList kDocumentExtensions{
    QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
    QStringLiteral("ppt"),  QStringLiteral("pptx"), QStringLiteral("odt"), QStringLiteral("ods"),
    QStringLiteral("odp"),  QStringLiteral("rtf"),  QStringLiteral("txt"), QStringLiteral("csv"),
    QStringLiteral("pdf"),  QStringLiteral("eml"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
    QStringLiteral("png"),  QStringLiteral("gif"),  QStringLiteral("bmp"), QStringLiteral("tif"),
    QStringLiteral("tiff"),
};

} // namespace

// Goes from the cheapest test to the dearest and answers true at the first hit. False means that
// no test matched, so doubtful cases have to answer true.
bool IsRunnableFile(const QFileInfo &cFile)
{
    if (cFile.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther))
        return true;
    if (kRunnableExtensions.contains(cFile.suffix().toLower()))
        return true;
    QFile file(cFile.filePath());
    // A file that cannot be read cannot be judged, so it counts as runnable.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(4);
    // Four bytes are enough for the longest mark, 0x7F plus "ELF". That literal is split because E
    // is a hex digit and would otherwise be taken into the \x escape. An empty file matches none
    // of the marks and goes on to the type test.
    if (head.startsWith("#!") || head.startsWith("\x7f" "ELF") || head.startsWith("MZ"))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(cFile);
    for (const QString &runnable : kRunnableTypes) {
        // inherits also matches types derived from a listed one, so a subtype need not have its
        // own entry.
        if (type.inherits(runnable))
            return true;
    }
    return false;
}

// A file must pass both ways: its extension is on the document list and IsRunnableFile finds
// nothing. A shell script renamed to "notes.txt" passes the first test and fails the second on its
// "#!".
bool MayOpenExternally(const QString &sFilename)
{
    const QFileInfo named(sFilename);
    if (sFilename.isEmpty() || !named.exists())
        return false;
    // Links are resolved first, so the target is judged and not the link's name: "report.pdf"
    // pointing to "setup.sh" is tested as "sh" and refused.
    const QFileInfo file(named.canonicalFilePath());
    // isFile turns away a folder that happens to be named like a document.
    if (!file.isFile() || !kDocumentExtensions.contains(file.suffix().toLower()))
        return false;
    return !IsRunnableFile(file);
}

} // namespace pce2::ThisUtils
