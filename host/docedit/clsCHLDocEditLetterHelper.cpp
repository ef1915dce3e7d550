// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLDocEditLetterHelper.h"

#include "HostErrors.h"
#include "HostThisUtils.h"

#include "IPelkHost.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QFileInfo>

#include <limits>

// Fetches letter heads and template files through the data access engine, which SetHostObj has to
// supply first. The queries run inside pelk::guard, which turns a thrown error into a False result
// and records it in m_err for ShowError. DownloadTplFile builds on GetTplFileInfo: it takes the
// file's GUID and stored name from that row, makes a free path in the temp folder with
// PlainFileName and UniqueFileName, has the engine write there and registers the result with the
// host.
clsCHLDocEditLetterHelper::clsCHLDocEditLetterHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLTplHelper"))
{
}

clsCHLDocEditLetterHelper::~clsCHLDocEditLetterHelper() = default;

void clsCHLDocEditLetterHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
}

void clsCHLDocEditLetterHelper::ShowError() const
{
    const QString error = GetLastError();
    if (!error.isEmpty())
        phost::ThisUtils::ShowErrorMsg(error);
}

bool clsCHLDocEditLetterHelper::GetLetterHeadList(QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &data = Engine();
        // The query is for the current employee, whom only the host knows, so there is no list
        // without a host.
        if (!m_host)
            throw phost::objectNotSet();
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), m_host->GetCurrentEmpGUID());
        if (!data.SimpleExecuteSQL(QStringLiteral("tpl.finditemlist_letterhead"), &params, &sDataXml)) {
            // A failed call may have left something in the output; the caller gets an empty string
            // with every False.
            sDataXml.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}

bool clsCHLDocEditLetterHelper::GetTplFileInfo(const QString &sTplGUID, QString &sTplDataXml,
                                               PCL_TPL_FILE_CATEGORY_ENUM eFileCategory)
{
    sTplDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sTplGUID);
        params.Add(QStringLiteral("filecategory"), QString::number(qint32(eFileCategory)));
        // Without a host the query still runs, with an empty employee GUID; GetLetterHeadList and
        // DownloadTplFile throw in that case.
        params.Add(QStringLiteral("empguid"), m_host ? m_host->GetCurrentEmpGUID() : QString());
        if (!data.SimpleGetDataItem(QStringLiteral("tpl.getitemandfileinfo"), &params, sTplDataXml, true)) {
            sTplDataXml.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}

bool clsCHLDocEditLetterHelper::DownloadTplFile(const QString &sTplGUID, QString &sLocalFileFullName,
                                                PCL_TPL_FILE_CATEGORY_ENUM eFileCategory)
{
    sLocalFileFullName.clear();
    QString info;
    // Stands outside the guard below: GetTplFileInfo has its own and has already recorded the
    // error.
    if (!GetTplFileInfo(sTplGUID, info, eFileCategory))
        return false;
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &data = Engine();
        if (!m_host)
            throw phost::objectNotSet();
        PcuGeneralItems row;
        row.Parse(info);
        const QString fileGUID = row.GetItemValueByName(QStringLiteral("tpl_file_guid"));
        // A template without a file of that category has nothing to fetch.
        if (fileGUID.isEmpty())
            throw phost::internalError(QStringLiteral("模板没有类别为 %1 的文件：%2")
                                           .arg(qint32(eFileCategory))
                                           .arg(sTplGUID));
        QString folder;
        m_host->QueryData(QStringLiteral("@tempfolder"), folder);
        // The file name is appended to the folder directly, so the path relies on the form
        // NormalizeFolderPath gives it.
        folder = phost::ThisUtils::NormalizeFolderPath(folder);
        if (folder.isEmpty())
            throw phost::internalError(QStringLiteral("没有可用的临时文件夹。"));
        // The name comes from the database. It is reduced before it becomes part of a path, so
        // that it cannot lead out of the temp folder.
        const QString name = PlainFileName(row.GetItemValueByName(QStringLiteral("file_name")));
        QString path = folder + name;
        // With "a.doc" taken, base "a" and extension "doc", UniqueFileName tries "a.doc" once more
        // and then "a(1).doc".
        if (QFileInfo::exists(path))
            path = UniqueFileName(folder, phost::ThisUtils::GetFileBaseName(name), phost::ThisUtils::GetFileExt(name));
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), fileGUID);
        params.Add(QStringLiteral("file"), path);
        params.Add(QStringLiteral("empguid"), m_host->GetCurrentEmpGUID());
        QString ignored;
        // The target path goes in as the "file" parameter; the data item that comes back is not
        // used.
        if (!data.SimpleGetDataItem(QStringLiteral("tpl.getfileitem_file"), &params, ignored, true))
            throw phost::internalError(data.GetLastError());
        // The host deletes it at the end like every other temp file.
        m_host->RegisterTempFile(path);
        // Set last, so that a failure at any earlier step leaves the caller with an empty path.
        sLocalFileFullName = path;
        return true;
    });
}

QString clsCHLDocEditLetterHelper::PlainFileName(const QString &sStoredName)
{
    QString name;
    for (const QChar c : phost::ThisUtils::ReplaceInvalidFileChars(sStoredName, QStringLiteral("_")))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            name += c;
    // Tested after the filtering, because dropping characters can create these names: a control
    // character followed by "." ends up as ".". The two dot names mean folders, not files.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        throw phost::internalError(QStringLiteral("保存的文件名无效：“%1”").arg(name));
    return name;
}

QString clsCHLDocEditLetterHelper::UniqueFileName(const QString &sFolder, const QString &sBaseName,
                                                  const QString &sExtension)
{
    const QString base = phost::ThisUtils::ReplaceInvalidFileChars(sBaseName, QStringLiteral("_"));
    for (qint32 n = 0;; ++n) {
        const QString candidate = sFolder + base +
                                  (n == 0 ? QString() : QStringLiteral("(%1)").arg(n)) + u'.' + sExtension;
        if (!QFileInfo::exists(candidate))
            return candidate;
        // Tested before the loop's ++n, since a signed counter must not pass its largest value.
        if (n == std::numeric_limits<qint32>::max())
            throw phost::internalError(QStringLiteral("无法为 %1 找到可用的文件名").arg(base));
    }
}
