// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsToolSearch.h"

#include "Case2ThisUtils.h"
#include "ToolSearchRules.h"

#include "IPelkHost.h"

#include "IPdaeDataAccess.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <QtCore/QSaveFile>

namespace EngineUtils = pce5::ThisUtils;

namespace {

[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

[[noreturn]] void objectNotSet()
{
    throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

// Through a save file: a list window that reads the file sees the old result or the new one whole,
// never part of one.
void writeWhole(const QString &sFile, const QString &sText)
{
    QSaveFile file(sFile);
    // The size is compared in encoded bytes, not characters, so a short write is noticed. Without
    // a successful commit QSaveFile drops its temporary data and the previous file stays as it
    // was.
    const QByteArray bytes = sText.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        refuse(QStringLiteral("无法写入文件 ") + sFile + QStringLiteral("：") + file.errorString());
}

} // namespace

clsToolSearch::clsToolSearch() = default;

clsToolSearch::~clsToolSearch() = default;

// Call this before RunSearch, which needs both the host and the engine found here. The objects are
// held in QPointers, which turn null if their object is destroyed, so a later search meets a null
// check instead of a dangling pointer.
void clsToolSearch::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_PDAENGINE, object))
        m_dataAccess = object;
    object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookupDataMgr = object;
}

QString clsToolSearch::prvResultFile(TL_SEARCH_TYPE_ENUM eSearchType)
{
    const QString key = ToolSearchRules::ResultFileKey(eSearchType);
    // A path registered by an earlier search of the same kind is used again, so each kind keeps
    // one file per registration.
    QString file = m_host->GetRegisteredTempFile(key);
    if (!file.isEmpty())
        return file;
    QString folder;
    if (!m_host->QueryData(QStringLiteral("@tempfolder"), folder))
        m_host->RaiseLastError();
    if (folder.isEmpty())
        refuse(QStringLiteral("没有可用的临时文件夹。"));
    // Adds a separator only where there is none: "/tmp" becomes "/tmp/", and a folder that already
    // ends in either slash is left alone.
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    file = folder + EngineUtils::GenerateGUID() + QStringLiteral(".tmp");
    // Registered under the key looked up above, which is how the next search of this kind finds
    // the path.
    m_host->RegisterTempFile(file, key);
    return file;
}

bool clsToolSearch::RunSearch(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sCondition, QString &sSearchResultFile)
{
    sSearchResultFile.clear();
    try {
        // Tested inside the try block, so a missing host ends in the error box and a false return
        // like the other failures.
        if (!m_host)
            objectNotSet();
        QString function;
        PcuGeneralItems params;
        if (!ToolSearchRules::BuildSearch(eSearchType, sCondition, m_host->GetCurrentEmpGUID(), function, params))
            refuse(QStringLiteral("搜索参数不正确。"));
        // The cast gives null both for a missing object and for one of another type, so one test
        // covers the two.
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_dataAccess.data());
        if (!engine)
            objectNotSet();
        QString dataXml;
        if (!engine->SimpleGetDataItem(function, &params, dataXml, false))
            refuse(engine->GetLastError());
        // Settled before the rows are looked at, so a missing temp folder is reported even when
        // the search found nothing.
        const QString file = prvResultFile(eSearchType);
        // Returns true with the output name still empty from the start. An earlier result file of
        // this kind is not touched.
        if (dataXml.isEmpty()) {
            EngineUtils::ShowInfoMsg(QStringLiteral("没有找到符合条件的结果。          \r\n"), QStringLiteral("搜索结果"));
            return true;
        }
        PcuDataset dataset;
        QString datasetXml;
        // Converted completely before the file is opened, so an answer that does not parse leaves
        // the earlier result in place.
        if (!dataset.ParseToXml(dataXml, datasetXml))
            dataset.RaiseLastError();
        writeWhole(file, datasetXml);
        // Set only after the write has succeeded; callers take a filled name as proof of a result.
        sSearchResultFile = file;
        return true;
    } catch (...) {
        sSearchResultFile.clear();
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}
