// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsCaseViewRight.h"

#include "PdsThisUtils.h"
#include "PdsXmlUtils.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <cmath>

namespace {

// Answers which rights a user holds on a case by running named functions through the engine. There
// are two ways in. HasViewRight asks the view rights one at a time through AnyViewRight and
// AskCaseRight and stops at the first grant, while AskOpenRights fetches the view rights and the
// edit right together in one call. Both ways throw when there is no engine or when a call fails,
// so a caller can tell a refusal from a check that could not be made. Nothing is kept between
// calls except the two constant key lists.
pelk::Error noEngine()
{
    return pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"),
                       pds::ProductName());
}

} // namespace

const QStringList &PdsCaseViewRight::ViewRights()
{
    // The order matters to AnyViewRight: a right placed early saves the later calls for users who
    // hold it.
    static const QStringList rights{QStringLiteral("case.general.view"), QStringLiteral("case.con.view"),
                                    QStringLiteral("case.task.view"),    QStringLiteral("case.doc.view"),
                                    QStringLiteral("case.trans.view"),   QStringLiteral("case.ref.view")};
    return rights;
}

bool PdsCaseViewRight::AnyViewRight(const std::function<qint32(const QString &)> &ask)
{
    for (const QString &right : ViewRights()) {
        if (ask(right) == 0)
            return true;
    }
    return false;
}

PdsRightAnswer PdsCaseViewRight::AskCaseRight(IPdaeDataAccess *cData, const QString &sUserGUID,
                                              const QString &sCaseGUID, const QString &sResKey)
{
    if (!cData)
        throw noEngine();
    PcuGeneralItems params;
    params.Add(QStringLiteral("userguid"), sUserGUID);
    params.Add(QStringLiteral("resguid"), sCaseGUID);
    params.Add(QStringLiteral("uid"), sResKey);
    params.Add(QStringLiteral("ResType"), QStringLiteral("1"));
    QString rowXml;
    // A false return is a failed call, not a refusal, so it throws instead of answering a code.
    if (!cData->SimpleGetDataItem(QStringLiteral("pco.AccValidateRes"), &params, rowXml, true))
        throw pelk::Error(pelk::ErrorNumber::Internal, cData->GetLastError(), pds::ProductName());
    return PdsRightAnswer::Read(rowXml);
}

const QStringList &PdsCaseViewRight::OpenRights()
{
    // Built from ViewRights, so a view right added there is also part of this list.
    static const QStringList rights = ViewRights() + QStringList{QStringLiteral("case.general.edit")};
    return rights;
}

QHash<QString, PdsRightAnswer> PdsCaseViewRight::AskOpenRights(IPdaeDataAccess *cData, const QString &sUserGUID,
                                                               const QString &sCaseGUID)
{
    if (!cData)
        throw noEngine();
    PcuGeneralItems params;
    params.Add(QStringLiteral("userguid"), sUserGUID);
    params.Add(QStringLiteral("guid"), sCaseGUID);
    QString data;
    if (!cData->SimpleGetDataItem(QStringLiteral("case.getcaseopenrights"), &params, data, false))
        throw pelk::Error(pelk::ErrorNumber::Internal, cData->GetLastError(), pds::ProductName());
    QHash<QString, PdsRightAnswer> answers;
    pelk::xml::Document doc;
    // Empty or unreadable data yields an empty hash rather than an error; the caller then finds no
    // entry for any right.
    if (data.isEmpty() || !doc.loadXml(data))
        return answers;
    for (const QHash<QString, QString> &row : pds::XmlUtils::ResultRows(doc)) {
        const QString key = row.value(QStringLiteral("res_uid"));
        const QString code = row.value(QStringLiteral("result_code"));
        const QString reason = row.value(QStringLiteral("result_str"));
        const std::optional<double> number = pelk::conv::toNumber(code);
        // Only a whole numeric code answers; anything else is a failed check, as for a single right.
        const std::optional<qint32> whole =
            number && *number == std::floor(*number) ? pelk::conv::toInt32(*number) : std::nullopt;
        // A code of "0" is stored as 0, while "2.5" differs from its floor 2 and leaves the key
        // out. If a key comes twice, the later row replaces the earlier one.
        if (!key.isEmpty() && whole)
            answers.insert(key, PdsRightAnswer::Answered(*whole, reason));
    }
    return answers;
}

bool PdsCaseViewRight::HasViewRight(IPdaeDataAccess *cData, const QString &sUserGUID, const QString &sCaseGUID)
{
    // Trimming serves this test only; the ids go to the engine as they were given.
    if (sUserGUID.trimmed().isEmpty() || sCaseGUID.trimmed().isEmpty())
        return false;
    // Costs one engine call per right asked: one when the first is granted, six when none is.
    return AnyViewRight(
        [&](const QString &right) { return AskCaseRight(cData, sUserGUID, sCaseGUID, right).Code(); });
}
