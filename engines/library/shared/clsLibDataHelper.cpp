// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsLibDataHelper.h"

#include "LibraryThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"
#include "PdsRightAnswer.h"

#include "XmlDocument.h"
#include "XmlUtils.h"

#include "PelkGuard.h"

#include <utility>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Gives the library's data helpers their common reads, writes and checks against the data access
// engine. Most methods build named parameters, call the engine and throw its error text; the
// bool-returning wrappers run such calls under pelk::guard, which records failures in m_err for
// FailureText to read. The names passed to the constructor select the rights, ID check and change
// notices used. One row can be kept between calls, keyed by its GUID.
bool sameGuidText(const QString &a, const QString &b)
{
    // Blank texts do not match even each other, so an empty kept GUID is never taken for a hit.
    // Otherwise " ab1 " and "AB1" are equal.
    return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The base is initialised before m_names, so className is read before the move empties cNames.
clsLibDataHelper::clsLibDataHelper(Names cNames)
    : clsHostDataHelper(EngineUtils::ProductName(), cNames.className), m_names(std::move(cNames))
{
}

clsLibDataHelper::~clsLibDataHelper() = default;

void clsLibDataHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

bool clsLibDataHelper::AnnouncedDelete(const QString &sItemGUID, QString *sResultXml,
                                       const std::function<void()> &cDelete)
{
    if (sResultXml)
        sResultXml->clear();
    // The result row and the notice follow only a delete that did not throw; on failure sResultXml
    // stays empty and the error is in m_err.
    if (!pelk::guard(m_err, cDelete))
        return false;
    if (sResultXml)
        *sResultXml = DeletedRow(sItemGUID);
    NotifyDataChange(PELK_DCT_DATADELETED, sItemGUID, {});
    return true;
}

QString clsLibDataHelper::DeletedRow(const QString &sGUID)
{
    // The GUID is escaped because it goes into a quoted attribute.
    return QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sGUID) +
           QStringLiteral("'/></row></data>");
}

pelk::Error clsLibDataHelper::InternalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

void clsLibDataHelper::RaiseEngineError(const IPdaeDataAccess &cEngine)
{
    throw InternalError(cEngine.GetLastError());
}

QString clsLibDataHelper::ManageFlag() const
{
    // Without a host nobody can be checked, so the right counts as not granted. A failed query
    // throws instead of answering "0", which keeps an engine error apart from a refusal.
    if (!m_host)
        return QStringLiteral("0");
    QString userGUID;
    m_host->QueryData(QStringLiteral("@userguid"), userGUID);
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), userGUID);
    params.Add(QStringLiteral("uid"), m_names.manageRight);
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, row, true))
        RaiseEngineError(engine);
    return PdsRightAnswer::Read(row).Granted() ? QStringLiteral("1") : QStringLiteral("0");
}

QString clsLibDataHelper::DatabaseOption(const QString &sName, const QString &sGroupID, const QString &sDefault) const
{
    if (!m_host)
        throw ObjectNotSet();
    QObject *object = nullptr;
    // A failed query raises the host's own error; an object that is not a PcuOption is reported as
    // not set.
    if (!m_host->QueryObject(HOID_OPTION, object))
        m_host->RaiseLastError();
    auto *option = qobject_cast<PcuOption *>(object);
    if (!option)
        throw ObjectNotSet();
    return option->GetOption(sName, QStringLiteral("@database"), sGroupID, sDefault);
}

QString clsLibDataHelper::HostFolder(const QString &sName, const QString &sMissing) const
{
    QString folder;
    // A missing host and a query that supplies nothing both leave the folder empty and end in the
    // sMissing error below.
    if (m_host)
        m_host->QueryData(sName, folder);
    folder = EngineUtils::NormalizeFolderPath(folder);
    if (folder.isEmpty())
        throw InternalError(sMissing);
    return folder;
}

QString clsLibDataHelper::FailureText(const QString &sFixedText) const
{
    const QString recorded = m_err.GetErrorMsg();
    // A row the save named was deleted by another user meanwhile: the engine's sentence alone.
    const QString gone = pce3::ThisUtils::GoneDataMessage(recorded);
    // Order of preference: the sentence for deleted data, then the recorded error, then the
    // caller's fixed text.
    if (!gone.isEmpty())
        return gone;
    return recorded.isEmpty() ? sFixedText : recorded;
}

DataChangeListener *clsLibDataHelper::Listener() const
{
    return m_listener.data();
}

void clsLibDataHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    if (!m_listener)
        return;
    // The listener gets a writable pointer, so it is given a local copy; whatever it writes there
    // is dropped.
    QString param = sParam;
    m_listener->DataChangeNotify(eType, m_names.dataChangeId, sDataID, &param, nullptr);
}

// Throws on failure, which suits callers that already run under a guard or catch; GetKeyedRow is
// the form that records the error and returns false.
QString clsLibDataHelper::KeyedRow(const QString &sFunction, const QString &sGUID) const
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sGUID);
    params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(sFunction, &params, row, true))
        RaiseEngineError(engine);
    return row;
}

bool clsLibDataHelper::GetKeyedRow(const QString &sFunction, const QString &sGUID, QString &sRowXml)
{
    // Cleared first, so a failed read cannot leave an older row in the caller's text.
    sRowXml.clear();
    return pelk::guard(m_err, [&] { sRowXml = KeyedRow(sFunction, sGUID); });
}

qint32 clsLibDataHelper::RowVersion(const QString &sFunction, const QString &sGUID, const QString &sNotFound) const
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sGUID);
    IPdaeDataAccess &engine = Engine();
    QString answer;
    if (!engine.SimpleGetDataItem(sFunction, &params, answer, true))
        RaiseEngineError(engine);
    // A blank answer means there is no such row, which is reported with the caller's own text
    // instead of as a parse error.
    if (answer.trimmed().isEmpty())
        throw InternalError(sNotFound);
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(answer, false, QStringLiteral("col"), &why))
        throw InternalError(why);
    // A version that is not a number is returned as 0.
    return EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("row_version")), 0);
}

qint32 clsLibDataHelper::RunCountedWrite(const QString &sFunction, const QString &sGUID, const QString *sDataXml)
{
    // ManageFlag queries the engine itself and can throw, so it is settled before the transaction
    // is built.
    const QString manage = ManageFlag();
    PdaeTransactionBuilder trans;
    trans.Begin(QStringLiteral("write"), sFunction);
    trans.AddParam(QStringLiteral("guid"), sGUID);
    trans.AddParam(QStringLiteral("empguid"), CurrentEmpGUID());
    trans.AddParam(QStringLiteral("manageflag"), manage);
    // A null sDataXml sends the write with its key parameters only.
    if (sDataXml)
        trans.AddRow(*sDataXml);
    trans.End();
    const QString result = trans.Run(Engine());
    pelk::xml::Document doc;
    if (!doc.loadXml(result))
        throw InternalError(QStringLiteral("返回结果无效：") + sFunction + u'.');
    // The block is found by the name "write" given to Begin above, so the two must change
    // together. A "return" value of '1' gives 1; a result without that column gives 0.
    const pelk::xml::Node count =
        doc.selectSingleNode(QStringLiteral("//data[@guid='write']/row/col[@name='return']"));
    return count.isNull() ? 0 : EngineUtils::StrToLong(count.attribute(QStringLiteral("value")), 0);
}

bool clsLibDataHelper::IsUsed(const UsedCheck &cCheck, const QString &sValue, const QString &sExcludeGUID) const
{
    PcuGeneralItems params;
    params.Add(cCheck.param, sValue);
    QString function = cCheck.function;
    // Two conventions for leaving out the record itself. Without exceptTwin the parameter is sent
    // even when empty. With it, an exclusion switches to a second function: "x.used" becomes
    // "x.usedexcept", while an empty sExcludeGUID calls "x.used" with the value alone.
    if (!cCheck.exceptTwin) {
        params.Add(QStringLiteral("excludeguid"), sExcludeGUID);
    } else if (!sExcludeGUID.isEmpty()) {
        params.Add(QStringLiteral("excludeguid"), sExcludeGUID);
        function += QStringLiteral("except");
    }
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(function, &params, row, true))
        RaiseEngineError(engine);
    // No row means not used. Below, the flag must be a number above 0 to count as used, so an
    // unreadable one counts as not used.
    if (row.isEmpty())
        return false;
    PcuGeneralItems answer;
    answer.Parse(row);
    return EngineUtils::StrToLong(answer.GetItemValueByName(cCheck.flagColumn), 0) > 0;
}

bool clsLibDataHelper::IsIdUsed(const QString &sID, const QString &sExcludeGUID) const
{
    return IsUsed(m_names.idCheck, sID, sExcludeGUID);
}

QString clsLibDataHelper::AskAfterRefusal(const QString &sDataXml,
                                         const std::function<QString(const PcuGeneralItems &)> &cAsk)
{
    // Asked only after the database refused the write: the checks before it may have been passed by
    // another client's write since.
    const PcuErrObject recorded = m_err;
    QString text;
    // A failure while asking is caught here and leaves the text empty, so the caller sees no
    // special reason for the refusal.
    pelk::guard(m_err, [&] {
        PcuGeneralItems row;
        if (row.Parse(sDataXml, false, QStringLiteral("col")))
            text = cAsk(row);
    });
    // The guard may have overwritten m_err; restoring it keeps the original refusal available to
    // FailureText.
    m_err = recorded;
    return text;
}

QString clsLibDataHelper::IdUsedRefusal(const QString &sGUID, const QString &sDataXml)
{
    return AskAfterRefusal(sDataXml, [&](const PcuGeneralItems &cRow) {
        const QString id = cRow.GetItemValueByName(m_names.idCheck.rowColumn).trimmed();
        // When the caller has no GUID, the row's own "_guid_" is excluded, so that a record is not
        // reported as clashing with itself.
        const QString exclude = sGUID.isEmpty() ? cRow.GetItemValueByName(QStringLiteral("_guid_")) : sGUID;
        // A blank ID is not looked up and gives no refusal text.
        return !id.isEmpty() && IsIdUsed(id, exclude) ? m_names.idCheck.usedText : QString();
    });
}

void clsLibDataHelper::DownloadFileItem(const QString &sFunction, const QString &sFileGUID,
                                        const QString &sLocalFile) const
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sFileGUID);
    // The target path travels to the engine as a parameter; the answer text is not used, and only
    // the return value tells whether the call succeeded.
    params.Add(QStringLiteral("file"), sLocalFile);
    params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
    IPdaeDataAccess &engine = Engine();
    QString ignored;
    if (!engine.SimpleGetDataItem(sFunction, &params, ignored, true))
        RaiseEngineError(engine);
}

void clsLibDataHelper::KeepReadRow(const QString &sGUID, const QString &sRowXml)
{
    // There is a single slot: keeping another row replaces the previous one.
    m_readGUID = sGUID;
    m_readRowXml = sRowXml;
}

QString clsLibDataHelper::ReadRow(const QString &sGUID) const
{
    // An empty text means that no row is kept for this GUID, so the caller has to read it itself.
    return sameGuidText(m_readGUID, sGUID) ? m_readRowXml : QString();
}

void clsLibDataHelper::KeepStored(const QString &sFunction, const QString &sGUID)
{
    // Emptied before reading, so that a failed or empty read leaves no outdated row for ReadRow to
    // return.
    m_readGUID.clear();
    m_readRowXml.clear();
    // Refreshing the kept row is optional: an error is dropped here, and ReadRow then simply
    // answers with an empty text.
    try {
        const QString row = KeyedRow(sFunction, sGUID);
        if (!row.isEmpty())
            KeepReadRow(sGUID, row);
    } catch (...) {
    }
}
