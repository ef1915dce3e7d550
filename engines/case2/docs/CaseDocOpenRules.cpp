// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDocOpenRules.h"

#include "Case2ThisUtils.h"
#include "mduPelk.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkShownForm.h"

#include <QtCore/QDateTime>

namespace CaseDocOpenRules {

namespace {

QString command(const char *sName, std::initializer_list<std::pair<const char *, QString>> cOptions)
{
    PcuGeneralItems options;
    for (const auto &[name, value] : cOptions)
        options.Add(QLatin1String(name), value);
    return mduPelk::GenerateCmdXml(QLatin1String(sName), &options);
}

QString timeText(const QString &sValue)
{
    const std::optional<QDateTime> time = pelk::conv::toDateTime(sValue);
    return time && time->isValid() ? pelk::shown::dateTime(*time) : sValue;
}

} // namespace

DocState StateOf(const PcuGeneralItems *cInfoRow, bool bEditable, bool bRecordFormat)
{
    DocState state;
    if (!cInfoRow)
        return state;
    const auto flag = [cInfoRow](const char *name) {
        return pce5::ThisUtils::StrToLong(cInfoRow->GetItemValueByName(QLatin1String(name)), 0);
    };
    state.hasDoc = !cInfoRow->GetItemValueByName(QStringLiteral("_guid_")).isEmpty();
    state.read = flag("access_read_flag") != 0;
    state.write = flag("access_write_flag") != 0;
    state.approval = flag("approval_flag");
    state.caseGuid = cInfoRow->GetItemValueByName(QStringLiteral("case_guid"));
    state.editable = bEditable;
    state.recordFormat = bRecordFormat;
    return state;
}

Enabled EnableTable(const DocState &cState)
{
    Enabled on;
    const bool readable = cState.hasDoc && cState.read;
    on.open = readable;
    on.action = readable;
    on.edit = readable && cState.write && cState.editable;
    on.view = readable;
    on.run = readable && !cState.recordFormat;
    // Nothing of a document the user may not read: its approval and its case would tell it is there.
    on.apprLog = readable && cState.approval != 0;
    on.appr = readable && cState.approval == 1;
    on.openCase = readable && !cState.caseGuid.isEmpty();
    return on;
}

QString InfoText(const PcuGeneralItems &cInfoRow)
{
    const auto col = [&cInfoRow](const char *name) { return cInfoRow.GetItemValueByName(QLatin1String(name)); };
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("文档标题：　") + col("doc_title") + crlf;
    text += QStringLiteral("所属卷宗：　") + col("case_id") + crlf;
    text += QStringLiteral("文档作者：　") + col("create_emp_name") + QStringLiteral("（创建于：") +
            timeText(col("create_time")) + QStringLiteral("）") + crlf;
    text += QStringLiteral("最后修改：　") + col("update_emp_name") + QStringLiteral("（修改于：") +
            timeText(col("update_time")) + QStringLiteral("）") + crlf;
    text += crlf;
    static const char *const kStates[] = {nullptr, "[等待审批]", "[审批通过]", "[审批未通过]"};
    const qint32 approval = pce5::ThisUtils::StrToLong(col("approval_flag"), 0);
    if (approval >= 1 && approval <= 3)
        text += QStringLiteral("当前状态：　") + QString::fromUtf8(kStates[approval]) + crlf;
    return text;
}

QString ForwardCmd(const QString &sKey, const QString &sDocGUID, const QString &sCaseGUID)
{
    if (sKey == u"VIEW")
        return command("case.viewdocfile", {{"guid", sDocGUID}});
    if (sKey == u"EDIT")
        return command("case.editdocfile", {{"guid", sDocGUID}});
    if (sKey == u"OPENCASE")
        return command("case.openbyguid", {{"guid", sCaseGUID}});
    if (sKey == u"APPR")
        return command("case.docapprove", {{"case_guid", sCaseGUID}, {"doc_guid", sDocGUID}});
    if (sKey == u"APPRLOG")
        return command("case.docapprove", {{"case_guid", sCaseGUID},
                                            {"doc_guid", sDocGUID},
                                            {"case_input", QStringLiteral("0")},
                                            {"doc_input", QStringLiteral("0")},
                                            {"viewonly", QStringLiteral("1")}});
    return {};
}

QString DownloadCommand(const QString &sDocGUID)
{
    return command("case.docdownload", {{"guid", sDocGUID}, {"tempfile", QStringLiteral("1")}});
}

QString RunCommand(const QString &sLocalFile)
{
    return command("tools.externexc", {{"filename", sLocalFile}});
}

} // namespace CaseDocOpenRules
