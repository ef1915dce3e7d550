// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuid.h"
#include "PelkMessage.h"
#include "PelkUserFiles.h"
#include "PelkVersion.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

#include <algorithm>

namespace ThisUtils {

namespace {

const QString crLf = QStringLiteral("\r\n");

// Numbers of the run-time's file errors, kept by the errors raised here.
constexpr qint32 fileNotFound = 53;
constexpr qint32 pathFileAccessError = 75;

qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

void showBox(pelk::MessageIcon icon, const QString &sMsg, const QString &sTitle)
{
    // Without a title the presenter captions the box with the system's name, never a library's.
    pelk::showMessage({icon, sMsg, sTitle, pelk::MessageButtons::Ok, 1});
}

// Removes what stands in the way of replacing or removing a file: the read-only state.
void makeWritable(const QString &path)
{
    QFile file(path);
    const QFileDevice::Permissions permissions = file.permissions();
    if (!(permissions & QFileDevice::WriteOwner))
        file.setPermissions(permissions | QFileDevice::WriteOwner);
}

// "*" and "?" are the only wildcards; every other character stands for itself.
QRegularExpression wildcardPattern(const QString &name)
{
    QString pattern;
    for (const QChar c : name) {
        if (c == u'*')
            pattern += QStringLiteral(".*");
        else if (c == u'?')
            pattern += u'.';
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

qint32 StrToLong(const QString &sText, qint32 nDefault)
{
    return pelk::conv::strToLong(sText, nDefault);
}

QString StaleDataMessage(const QString &sEngineError)
{
    static const QString tail = QStringLiteral("已被其他用户修改，请重新打开后再保存。");
    const qsizetype end = sEngineError.indexOf(tail);
    if (end < 0)
        return {};
    // The engine puts its source before the database's message, separated by colons.
    qsizetype start = end;
    while (start > 0 && sEngineError[start - 1] != u':' && sEngineError[start - 1] != u'\n')
        --start;
    return sEngineError.mid(start, end - start + tail.size()).trimmed();
}

QString GoneDataMessage(const QString &sEngineError)
{
    static const QString marker = QStringLiteral("已被其他用户删除，");
    const qsizetype at = sEngineError.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype end = sEngineError.indexOf(u'。', at + marker.size());
    if (end < 0)
        return {};
    qsizetype start = at;
    while (start > 0 && sEngineError[start - 1] != u':' && sEngineError[start - 1] != u'\n')
        --start;
    return sEngineError.mid(start, end + 1 - start).trimmed();
}

double StrToDouble(const QString &sText, double dDefault)
{
    return pelk::conv::strToDouble(sText, dDefault);
}

QString LfToCrLf(const QString &sText)
{
    // Normalising first keeps an existing CR LF from becoming CR CR LF.
    QString out = sText;
    out.replace(crLf, QStringLiteral("\n"));
    out.replace(u'\n', crLf);
    return out;
}

bool FileExists(const QString &sFile)
{
    try {
        const qsizetype sep = lastSeparator(sFile);
        const QString name = sFile.mid(sep + 1);
        if (name.isEmpty())
            return false;
        // Hidden files (a leading ".") and folders do not count, as a plain directory search skips them.
        if (!name.contains(u'*') && !name.contains(u'?')) {
            const QFileInfo info(sFile);
            return !name.startsWith(u'.') && info.isFile();
        }
        const QString folder = sep < 0 ? QStringLiteral(".") : sFile.left(sep + 1);
        const QRegularExpression pattern = wildcardPattern(name);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        return std::any_of(files.cbegin(), files.cend(),
                           [&](const QString &f) { return pattern.match(f).hasMatch(); });
    } catch (...) {
        return false;
    }
}

void ShowInfoMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.isEmpty())
        return;
    showBox(pelk::MessageIcon::Information, sMsg, sTitle);
}

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.trimmed().isEmpty())
        return;
    showBox(pelk::MessageIcon::Error, sMsg, sTitle);
}

void ShowErrorMsgUntrimmed(const QString &sMsg, const QString &sTitle, const QString &sDefaultTitle)
{
    if (sMsg.isEmpty())
        return;
    showBox(pelk::MessageIcon::Error, sMsg, sTitle.isEmpty() ? sDefaultTitle : sTitle);
}

void ShowWarningMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.trimmed().isEmpty())
        return;
    showBox(pelk::MessageIcon::Warning, sMsg, sTitle);
}

bool ShowYesNoMsg(const QString &sMsg, const QString &sTitle, bool bDefaultButton2)
{
    return pelk::showMessage({pelk::MessageIcon::Question, sMsg, sTitle, pelk::MessageButtons::YesNo,
                              bDefaultButton2 ? 2 : 1})
        == pelk::MessageAnswer::Yes;
}

QString GetAppVersion()
{
    return QString::number(PELK_VERSION_MAJOR) + u'.' + QString::number(PELK_VERSION_MINOR) + u'.'
        + QStringLiteral("%1").arg(PELK_VERSION_PATCH, 4, 10, QLatin1Char('0'));
}

bool CopyFile(const QString &sSource, const QString &sDestination)
{
    try {
        QFile source(sSource);
        if (!source.open(QIODevice::ReadOnly)) {
            if (!QFileInfo::exists(sSource))
                throw pelk::Error(fileNotFound, QStringLiteral("File not found"));
            throw pelk::Error(pathFileAccessError, source.errorString());
        }
        // Taken before the destination is made writable: a copy over a file keeps that file's mode.
        const QFileDevice::Permissions mode = pelk::userfiles::documentMode(sDestination);
        if (FileExists(sDestination))
            makeWritable(sDestination);
        QSaveFile destination(sDestination);
        if (!destination.open(QIODevice::WriteOnly))
            throw pelk::Error(pathFileAccessError, destination.errorString());
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(64 * 1024);
            if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
                throw pelk::Error(pathFileAccessError, source.errorString());
            if (destination.write(chunk) != chunk.size())
                throw pelk::Error(pathFileAccessError, destination.errorString());
        }
        if (!destination.commit())
            throw pelk::Error(pathFileAccessError, destination.errorString());
        // Not the source's mode: a temp file's or a program's would make the copy private by mistake,
        // wider than the user's umask, or runnable.
        QFile::setPermissions(sDestination, mode);
        return true;
    } catch (...) {
        const pelk::Error e = pelk::Error::current();
        const QString cause = e.description().isEmpty() ? QStringLiteral("复制文件发生意外错误。")
                                                        : QStringLiteral("复制文件时发生下列错误：") + crLf + crLf + e.description();
        throw pelk::Error(e.number(), cause + crLf + crLf + QStringLiteral("源文件：") + sSource + crLf
                              + QStringLiteral("目标文件：") + sDestination,
                          e.source(), e.helpFile(), e.helpContext());
    }
}

bool DeleteFile(const QString &sFile, QString *sMsg)
{
    try {
        if (sFile.isEmpty())
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("未指定文件名。"));
        if (FileExists(sFile)) {
            makeWritable(sFile);
            QFile file(sFile);
            if (!file.remove())
                throw pelk::Error(pathFileAccessError, file.errorString());
        }
        return true;
    } catch (...) {
        const pelk::Error e = pelk::Error::current();
        if (sMsg) {
            *sMsg = (e.description().isEmpty() ? QStringLiteral("删除文件发生意外错误。")
                                               : QStringLiteral("删除文件时发生下列错误：") + crLf + crLf + e.description())
                + crLf + crLf + QStringLiteral("文件名：") + sFile;
        }
        return false;
    }
}

QString GetFileBaseName(const QString &sPath)
{
    const QString name = sPath.mid(lastSeparator(sPath) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString GetFileExt(const QString &sPath)
{
    // Only the file name's own dot: a dot in a folder name ("/home/my.dir/readme") is no extension.
    const qsizetype start = lastSeparator(sPath) + 1;
    const qsizetype dot = sPath.lastIndexOf(u'.');
    return dot < start ? QString() : sPath.mid(dot + 1);
}

QString GetFileName(const QString &sPath)
{
    return sPath.mid(lastSeparator(sPath) + 1);
}

QString GetFileFolder(const QString &sPath)
{
    const qsizetype sep = lastSeparator(sPath);
    return sep < 0 ? QString() : sPath.left(sep + 1);
}

QString ReplaceInvalidFileChars(const QString &sText, const QString &sReplacement)
{
    static const QString invalid = QStringLiteral("\\/:*?\"<>|");
    QString out = sText;
    for (const QChar c : invalid)
        out.replace(c, sReplacement);
    return out;
}

QString NormalizeFolderPath(const QString &sFolder)
{
    // On Windows the form was backslashes with a trailing backslash; here the platform's separator
    // takes that place.
    if (sFolder.isEmpty())
        return {};
    QString out = sFolder;
    out.replace(u'\\', u'/');
    if (!out.endsWith(u'/'))
        out += u'/';
    return out;
}

bool FolderExists(const QString &sFolder)
{
    // No folder is meant by the empty text: the root it would name on Windows is no answer here.
    if (sFolder.isEmpty())
        return false;
    const QFileInfo info(NormalizeFolderPath(sFolder));
    return info.isDir() && info.isReadable();
}

QString GenerateGUID(qint32 nFormat)
{
    // The formats are PcuGuidFormatEnum's, which this module cannot see: 0 general, 1 pure data.
    switch (nFormat) {
    case 0:
        return pelk::newGuidText(true);
    case 1:
        return pelk::newGuidText(false);
    default:
        return {};
    }
}

QString GeneratePureGUID()
{
    return pelk::newGuidText(false);
}

namespace {

// Programs, scripts and desktop entries by content type, so that a renamed script is refused as well.
const QStringList kRunnableTypes{
    QStringLiteral("application/x-executable"), QStringLiteral("application/x-pie-executable"),
    QStringLiteral("application/x-sharedlib"), QStringLiteral("application/x-shellscript"),
    QStringLiteral("application/x-desktop"), QStringLiteral("application/x-ms-dos-executable"),
    QStringLiteral("application/x-msdownload"), QStringLiteral("application/vnd.microsoft.portable-executable"),
    QStringLiteral("application/x-msi"), QStringLiteral("application/x-java-archive"),
    QStringLiteral("application/x-appimage"), QStringLiteral("application/vnd.appimage"),
    QStringLiteral("application/x-ms-shortcut"), QStringLiteral("application/x-perl"), QStringLiteral("text/x-python"),
    QStringLiteral("text/x-python3"), QStringLiteral("application/x-ruby"), QStringLiteral("application/javascript"),
    QStringLiteral("text/javascript"), QStringLiteral("application/x-php"), QStringLiteral("application/x-csh"),
    QStringLiteral("application/x-bat"), QStringLiteral("application/x-powershell"), QStringLiteral("text/vbscript"),
    QStringLiteral("application/x-executable-script"),
};
const QStringList kRunnableExtensions{
    QStringLiteral("desktop"), QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("csh"),
    QStringLiteral("zsh"), QStringLiteral("ksh"), QStringLiteral("py"), QStringLiteral("pyw"), QStringLiteral("pl"),
    QStringLiteral("rb"), QStringLiteral("js"), QStringLiteral("jar"), QStringLiteral("exe"), QStringLiteral("com"),
    QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("msi"), QStringLiteral("appimage"),
    QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("so"), QStringLiteral("lnk"), QStringLiteral("ps1"),
    QStringLiteral("vbs"), QStringLiteral("wsf"), QStringLiteral("scr"),
};

// An allow-list, as a deny-list always misses a type some desktop runs (".jnlp", ".deb",
// ".flatpakref", macro documents). Left out on purpose: HTML, SVG and XML, which a browser shows with
// their scripts; macro-enabled office types (".docm", ".xlsm", ...). The old binary office types stay,
// as a firm's older documents are in them; an office suite at its default security runs none of
// their unsigned macros. A mail file opens in the mail program, which runs nothing of it.
const QStringList kDocumentExtensions{
    QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
    QStringLiteral("ppt"),  QStringLiteral("pptx"), QStringLiteral("odt"), QStringLiteral("ods"),
    QStringLiteral("odp"),  QStringLiteral("rtf"),  QStringLiteral("txt"), QStringLiteral("csv"),
    QStringLiteral("pdf"),  QStringLiteral("eml"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
    QStringLiteral("png"),  QStringLiteral("gif"),  QStringLiteral("bmp"), QStringLiteral("tif"),
    QStringLiteral("tiff"),
};

} // namespace

bool IsOpenableDocumentName(const QString &sFileName)
{
    const QString suffix = QFileInfo(sFileName).suffix();
    // ASCII only before lowering: no other letter may lower into one of the types.
    for (const QChar c : suffix) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return kDocumentExtensions.contains(suffix.toLower());
}

bool IsRunnableFile(const QFileInfo &cFile)
{
    if (cFile.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther))
        return true;
    if (kRunnableExtensions.contains(cFile.suffix().toLower()))
        return true;
    QFile file(cFile.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // The first bytes whatever the name: the content type goes by the name first and would call a
    // script named ".pdf" a PDF.
    const QByteArray head = file.read(4);
    if (head.startsWith("#!") || head.startsWith("\x7f" "ELF") || head.startsWith("MZ"))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(cFile);
    return std::any_of(kRunnableTypes.cbegin(), kRunnableTypes.cend(),
                       [&type](const QString &name) { return type.inherits(name); });
}

bool MayOpenExternally(const QString &sFilename)
{
    const QFileInfo named(sFilename);
    if (sFilename.trimmed().isEmpty() || !named.exists())
        return false;
    const QFileInfo file(named.canonicalFilePath());
    if (file.filePath().isEmpty() || !file.isFile() || !IsOpenableDocumentName(file.fileName()))
        return false;
    return !IsRunnableFile(file);
}

} // namespace ThisUtils
