// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseGeneralRules.h"

#include "HostMduPelk.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkNumberFormat.h"

#include <QtCore/QSet>

#include <array>

namespace {

using Items = std::shared_ptr<PcuGeneralItems>;

// Turns a case's general data XML into rows, display texts, commands and a change row, all without
// widgets. Static readers parse the XML and throw when it or a needed block cannot be read, and
// the Take methods copy values from a row into members. Display texts come from one lookup helper
// that yields nothing when the manager or the key is absent. TakeCaseState has to run before
// ChangeRow and CommandFor, since these rely on the kept case type and agreement document.
// ChangeRow compares the edits with a cached row, so repeated comparisons with the same XML do not
// parse it again.
qint32 number(const PcuGeneralItems &cRow, const QString &sField)
{
    return ::ThisUtils::StrToLong(cRow.GetItemValueByName(sField), 0);
}

const QString kGeneralMissing = QStringLiteral("卷宗数据格式错误－没有找到卷宗基本数据。");
const QString kSfbMissing = QStringLiteral("卷宗数据格式错误－没有找到卷宗司法部分类数据。");

void parseDataset(PcuDataset &dataset, const QString &sDatasetXml)
{
    // Parse reports failure by its result, so the dataset's own error is raised here and callers
    // can go straight on to reading blocks.
    if (!dataset.Parse(sDatasetXml, QStringLiteral("//data")))
        dataset.RaiseLastError();
}

Items datasetRow(const QString &sDatasetXml, const QString &sBlock, const QString &sMissing)
{
    PcuDataset dataset;
    parseDataset(dataset, sDatasetXml);
    // Data rows count from 1, so this is the first row of the block. Later rows are ignored.
    Items row = dataset.GetDataRowColItems(sBlock, 1);
    if (!row)
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, sMissing);
    return row;
}

// The nine editable fields in the order of the change row.
const std::array<QString, 9> kEditableFields = {
    QStringLiteral("case_name"),     QStringLiteral("case_legal_aid_flag"), QStringLiteral("case_abroad_type"),
    QStringLiteral("case_phase"),    QStringLiteral("case_role"),           QStringLiteral("case_desc"),
    QStringLiteral("case_solution"), QStringLiteral("dealership_values"),   QStringLiteral("case_role_opposing_name"),
};

// A choice the save needs: its id, or 0 when it may be left open.
qint32 requiredChoice(const std::optional<qint32> &nChoice, bool bRequired, const QString &sRefusal)
{
    // Whether a choice was made is told by the optional, not by its value: a chosen 0 is returned
    // as 0 and passes even when required, while an empty optional is refused or becomes 0.
    if (nChoice)
        return *nChoice;
    if (bRequired)
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, sRefusal);
    return 0;
}

} // namespace

QString CaseGeneralRules::Command::Xml() const
{
    PcuGeneralItems items;
    // The options are added in vector order, which keeps the order CommandFor put them in: the
    // case GUID first, then the extras.
    for (const auto &[option, value] : options)
        items.Add(option, value);
    return phost::mduPELK::GenerateCmdXml(name, &items);
}

CaseGeneralRules::CaseGeneralRules(PdsLookupDataMgr *cLookup)
    : m_lookup(cLookup)
{
}

CaseGeneralRules::~CaseGeneralRules() = default;

void CaseGeneralRules::SetLookupDataMgr(PdsLookupDataMgr *cLookup)
{
    // The pointer is held as a QPointer, so it turns null by itself when the manager is destroyed.
    // Lookups made after that give empty texts instead of touching a dead object.
    m_lookup = cLookup;
}

Items CaseGeneralRules::GeneralRow(const QString &sDatasetXml)
{
    return datasetRow(sDatasetXml, QStringLiteral("general"), kGeneralMissing);
}

Items CaseGeneralRules::SfbRow(const QString &sDatasetXml)
{
    return datasetRow(sDatasetXml, QStringLiteral("sfb"), kSfbMissing);
}

CaseGeneralRules::GeneralRows CaseGeneralRules::Rows(const QString &sDatasetXml)
{
    PcuDataset dataset;
    parseDataset(dataset, sDatasetXml);
    // The initializers follow the member order of GeneralRows, general before sfb. Swapping either
    // side alone would compile and silently exchange the two rows.
    GeneralRows rows{dataset.GetDataRowColItems(QStringLiteral("general"), 1),
                     dataset.GetDataRowColItems(QStringLiteral("sfb"), 1)};
    // Only the general row is demanded here. A missing sfb row stays null, so a caller that never
    // needs it can still show the rest, and SfbOf raises the error when it is asked for.
    if (!rows.general)
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, kGeneralMissing);
    return rows;
}

// The reference points into the row that cRows shares. The caller has to keep its GeneralRows, or
// another pointer to the row, alive while using it, so a temporary must not be passed if the
// result is stored.
const PcuGeneralItems &CaseGeneralRules::SfbOf(const GeneralRows &cRows)
{
    if (!cRows.sfb)
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, kSfbMissing);
    return *cRows.sfb;
}

// Replaces the whole kept state in one go, including an agreement set earlier through
// SetAgreement. The type taken here decides Litigation(), and with it which choices ChangeRow
// insists on.
void CaseGeneralRules::TakeCaseState(const PcuGeneralItems &cRow)
{
    m_caseID = cRow.GetItemValueByName(QStringLiteral("case_id"));
    m_caseName = cRow.GetItemValueByName(QStringLiteral("case_name"));
    m_status = number(cRow, QStringLiteral("case_status"));
    m_type = number(cRow, QStringLiteral("case_type"));
    m_chargeType = number(cRow, QStringLiteral("charge_type"));
    m_agreementDoc = cRow.GetItemValueByName(QStringLiteral("case_agreement_file_guid"));
    m_agreementTpl = cRow.GetItemValueByName(QStringLiteral("case_agreement_tpl_guid"));
    m_dealership = cRow.GetItemValueByName(QStringLiteral("dealership_values"));
    m_chargeEmp = cRow.GetItemValueByName(QStringLiteral("charge_emp_guid"));
}

// Leaves every other member alone, so a row fetched after a case action cannot replace the kept
// name, type or agreement.
void CaseGeneralRules::TakeStatus(const PcuGeneralItems &cRow)
{
    m_status = number(cRow, QStringLiteral("case_status"));
}

void CaseGeneralRules::TakeChargeType(const PcuGeneralItems &cRow)
{
    m_chargeType = number(cRow, QStringLiteral("charge_type"));
}

Items CaseGeneralRules::LookupRow(const QString &sList, const QString &sKeyCol, const QString &sKeyValue) const
{
    // The member is typed as QObject, so the cast restores the manager's type. It gives null for a
    // null pointer, which covers both no manager and one already destroyed.
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup.data());
    if (!lookup || sKeyValue.isEmpty())
        return nullptr;
    return lookup->QueryLookupDataRowData(sList, sKeyCol, sKeyValue);
}

QString CaseGeneralRules::LookupName(const QString &sList, const QString &sKeyCol, const QString &sKeyValue) const
{
    const Items row = LookupRow(sList, sKeyCol, sKeyValue);
    // An unknown key and a missing manager both end as an empty string. Callers cannot tell these
    // apart from a row whose name is empty.
    return row ? row->GetItemValueByName(QStringLiteral("_name_")) : QString();
}

QString CaseGeneralRules::StatusText(qint32 nStatus) const
{
    const Items row = LookupRow(QStringLiteral("s_s_case_status"), QStringLiteral("_type_"), QString::number(nStatus));
    // The status text is taken from the _desc2_ column, not from _name_, which is why LookupName
    // is not used here.
    return row ? row->GetItemValueByName(QStringLiteral("_desc2_")) : QString();
}

QString CaseGeneralRules::DateText(const QString &sStored)
{
    const std::optional<QDateTime> value = pelk::conv::toDateTime(sStored);
    // Only the date part is formatted; a time of day in the stored value is dropped.
    return value ? pelk::conv::dateText(value->date()) : QString();
}

QString CaseGeneralRules::CaseTypeName(qint32 nType) const
{
    return LookupName(QStringLiteral("s_s_case_type"), QStringLiteral("_type_"), QString::number(nType));
}

QString CaseGeneralRules::CategoryText(const QString &sCategoryGUID) const
{
    const Items row = LookupRow(QStringLiteral("s_l_case_category"), QStringLiteral("_guid_"), sCategoryGUID);
    if (!row)
        return {};
    // With code "03" and name "Contracts" the result is "03 Contracts".
    return row->GetItemValueByName(QStringLiteral("_code_")) + u' ' + row->GetItemValueByName(QStringLiteral("_name_"));
}

QString CaseGeneralRules::ReasonLabel(qint32 nType)
{
    // The two wide spaces pad the shorter label to five characters including the colon, the same
    // count as the other label, so both take up equal room in a full-width font.
    return nType == kLitigation ? QStringLiteral("案\u3000\u3000由：") : QStringLiteral("业务类型：");
}

QString CaseGeneralRules::ReasonText(const PcuGeneralItems &cRow, qint32 nType) const
{
    // Litigation keeps its cause as text in the row itself. The other types store only a GUID,
    // which has to be looked up in a list that depends on the type; every type other than
    // kNonLitigation, 0 included, uses the second list.
    if (nType == kLitigation)
        return cRow.GetItemValueByName(QStringLiteral("case_reason_note"));
    const QString list =
        nType == kNonLitigation ? QStringLiteral("s_l_case_biztype_fs") : QStringLiteral("s_l_case_biztype_zc");
    return LookupName(list, QStringLiteral("_guid_"), cRow.GetItemValueByName(QStringLiteral("case_reason_guid")));
}

QString CaseGeneralRules::ChargeTypeName(qint32 nChargeType) const
{
    return LookupName(QStringLiteral("s_s_case_charge_type"), QStringLiteral("_type_"), QString::number(nChargeType));
}

QString CaseGeneralRules::CaseValueText(qint32 nChargeType, const QString &sCaseValue)
{
    if (nChargeType == kChargeByHour)
        return QStringLiteral("－");
    // Formats the leading number with grouping and two decimals: "1234.5" becomes "1,234.50".
    return pelk::NumberFormat(QStringLiteral("#,##0.00")).format(pelk::conv::val(sCaseValue));
}

QString CaseGeneralRules::SFBCategoryPath(const QString &sCategoryGUID) const
{
    // Built from the leaf upwards, each parent being put in front. For a category B whose parent
    // is A, the path is first "B", then "A\B". The walk ends at an empty parent GUID, an unknown
    // GUID or a repeated one, and the names found so far are kept.
    QString path;
    QSet<QString> seen;
    QString guid = sCategoryGUID;
    while (!guid.isEmpty()) {
        // GUIDs are compared as the database keeps them: letter case does not tell two apart.
        if (seen.contains(guid.toUpper()))
            break;
        seen.insert(guid.toUpper());
        const Items row = LookupRow(QStringLiteral("s_s_case_sfb_category"), QStringLiteral("_guid_"), guid);
        if (!row)
            break;
        // Separators between the levels only: the path reads "诉讼案件\民事诉讼代理".
        if (!path.isEmpty())
            path.prepend(u'\\');
        path.prepend(row->GetItemValueByName(QStringLiteral("_name_")));
        guid = row->GetItemValueByName(QStringLiteral("_pguid_"));
    }
    return path;
}

QString CaseGeneralRules::FixedOpposingRole(qint32 nRole) const
{
    const Items row = LookupRow(QStringLiteral("s_l_case_role_type"), QStringLiteral("_type_"), QString::number(nRole));
    return row ? row->GetItemValueByName(QStringLiteral("opposing_name")) : QString();
}

CaseGeneralRules::OperationEntries CaseGeneralRules::Operations(bool bEditable, qint32 nStatus, bool bMayRestore)
{
    // 30 in process, 40 closed, 50 filed, 60 restored.
    OperationEntries entries;
    // The three flags are worked out independently. An editable case with status 40 offers
    // closing, captioned as a change of the record, and filing; one with status 50 offers at most
    // the restore, whatever bEditable says.
    entries.closeVisible = bEditable && (nStatus == 30 || nStatus == 40 || nStatus == 60);
    // The caption is set even when the entry is hidden, so it means something only together with
    // closeVisible.
    entries.closeCaption = nStatus == 30 ? QStringLiteral("卷宗结案") : QStringLiteral("修改结案记录");
    entries.fileVisible = bEditable && (nStatus == 40 || nStatus == 60);
    entries.restoreVisible = bMayRestore && nStatus == 50;
    // Has to come after the three flags it combines; the separator shows only when at least one
    // entry does.
    entries.separatorVisible = entries.closeVisible || entries.fileVisible || entries.restoreVisible;
    return entries;
}

QString CaseGeneralRules::ChangeRow(const Edits &cEdits, const QString &sLoadedDatasetXml) const
{
    const bool litigation = Litigation();
    // A choice left open reads as 0, which is what a case stores when none was made: a case only
    // looked at is unchanged. Only a change to write needs the choices its save requires.
    const qint32 abroad = cEdits.abroad.value_or(0);
    const qint32 phase = cEdits.phase.value_or(0);
    const qint32 role = cEdits.role.value_or(0);
    // A line break counts as one character, as the inputs count it. The inputs have told the user
    // already; the text stays out of a second box.
    auto tooLong = [](QString sText) {
        // The lambda takes its text by value because replace changes it in place. "a\r\nb" counts
        // as 3, not 4, and a text of exactly 500 passes.
        return sText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size() > kMaxTextLength;
    };
    if (tooLong(cEdits.desc) || tooLong(cEdits.solution))
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, QString());

    // The values are paired with kEditableFields by index alone, so both arrays must change
    // together. Only the case name is trimmed; the other texts are compared and written as
    // entered.
    const std::array<QString, 9> values = {
        cEdits.caseName.trimmed(),   pelk::conv::flagText(cEdits.legalAid),
        QString::number(abroad),     QString::number(phase),
        QString::number(role),       cEdits.desc,
        cEdits.solution,             cEdits.dealership,
        cEdits.opposingName,
    };
    const Items loaded = LoadedRow(sLoadedDatasetXml);
    // The inputs hand their texts back with CR LF breaks: a text stored with bare line feeds (the
    // wizard's) is unchanged when only its line ends differ.
    const auto sameText = [](QString sValue, QString sStored) {
        // Both sides are copies, so normalizing the breaks affects the comparison only. A changed
        // text is written with the breaks it came with.
        return sValue.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) ==
               sStored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    PcuGeneralItems changes;
    for (size_t i = 0; i < kEditableFields.size(); ++i) {
        if (!sameText(values[i], loaded->GetItemValueByName(kEditableFields[i])))
            changes.Add(kEditableFields[i], values[i]);
    }
    // An empty name would be written: the case would vanish from every list that shows names.
    if (changes.GetItemByName(QStringLiteral("case_name")) && values[0].isEmpty())
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, kEmptyNameRefusal);
    // Comes before the required choices are checked, so an untouched case with open combos gives
    // an empty row instead of a refusal.
    if (changes.Count() == 0)
        return {};
    // These calls are made for their throw and their results are dropped. The abroad choice is
    // needed for every case, phase and role only for litigation: a type 2 case with an open phase
    // is accepted.
    requiredChoice(cEdits.abroad, true, QStringLiteral("请选择卷宗涉外情况。"));
    requiredChoice(cEdits.phase, litigation, QStringLiteral("请选择卷宗所处审理阶段。"));
    requiredChoice(cEdits.role, litigation, QStringLiteral("请选择当事人在本案中的身份。"));
    QString row;
    if (!changes.Save(row, QStringLiteral("row"), QStringLiteral("col")))
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("写入修改数据出错。"));
    return row;
}

void CaseGeneralRules::KeepLoadedRow(const QString &sLoadedDatasetXml, Items cRow) const
{
    // Text and row form one cache entry. Nothing checks that the row was read from this text, so a
    // caller passing a mismatched pair would make ChangeRow compare against the wrong values.
    m_loadedXml = sLoadedDatasetXml;
    m_loadedRow = std::move(cRow);
}

Items CaseGeneralRules::LoadedRow(const QString &sLoadedDatasetXml) const
{
    // GeneralRow runs before KeepLoadedRow is entered, so if it throws, the earlier pair stays
    // intact. The members are mutable because filling the cache happens inside const calls.
    if (!m_loadedRow || sLoadedDatasetXml != m_loadedXml)
        KeepLoadedRow(sLoadedDatasetXml, GeneralRow(sLoadedDatasetXml));
    return m_loadedRow;
}

std::optional<CaseGeneralRules::Command> CaseGeneralRules::CommandFor(const QString &sControl, const QString &sKey,
                                                                      const QString &sCaseGUID,
                                                                      const QString &sCaseIDShown) const
{
    const QString caseGuid = QStringLiteral("case_guid");
    const QString caseInput = QStringLiteral("case_input");
    // Only the key is matched without regard to case; control names have to match exactly.
    const QString key = sKey.toUpper();
    auto withCase = [&](const QString &sName, std::vector<std::pair<QString, QString>> cMore = {}) {
        Command command{sName, {{caseGuid, sCaseGUID}}};
        command.options.insert(command.options.end(), cMore.begin(), cMore.end());
        return command;
    };
    auto report = [&](const char *sId) {
        return withCase(QStringLiteral("rpt.runmodal"), {{QStringLiteral("query_param"), QStringLiteral("0")},
                                                         {QStringLiteral("rpt_id"), QString::fromLatin1(sId)}});
    };

    // This command names its option "caseguid" without an underscore, so it cannot go through
    // withCase, which sends "case_guid".
    if (sControl == u"cmdDealershipSel")
        return Command{QStringLiteral("mgmt.selectdealership"), {{QStringLiteral("caseguid"), sCaseGUID}}};
    if (sControl == u"cmdLawAid")
        return withCase(QStringLiteral("case.setla"), {{caseInput, QStringLiteral("0")}});
    if (sControl == u"cmdSFBCategory")
        return withCase(QStringLiteral("case.setsfb"), {{caseInput, QStringLiteral("0")}});
    if (sControl == u"cmdCommission")
        return withCase(QStringLiteral("case.setcommissionrate"), {{caseInput, QStringLiteral("0")}});
    if (sControl == u"cmdChargeType")
        return withCase(QStringLiteral("case.setchargetype"), {{caseInput, QStringLiteral("1")}});
    if (sControl == u"cmdCaseAgreement") {
        // An unknown key falls out of this block, matches none of the later controls and reaches
        // nullopt at the end. The print and case operation blocks work the same way.
        if (key == u"EDIT")
            return withCase(QStringLiteral("case.editdocfile"), {{QStringLiteral("guid"), m_agreementDoc}});
        if (key == u"VIEW")
            return withCase(QStringLiteral("case.viewdocfile"), {{QStringLiteral("guid"), m_agreementDoc},
                                                                 {QStringLiteral("external_app"), QStringLiteral("1")}});
    }
    if (sControl == u"cmdPrintOperation") {
        if (key == u"COVER")
            return report("PelkRptService.CaseCoverPage");
        if (key == u"INFOFORM")
            return report("PelkRptService.CaseInfoForm");
        if (key == u"CONTACT")
            return report("PelkRptService.CaseContact");
    }
    if (sControl == u"cmdCaseOperation") {
        if (key == u"CLOSE")
            return withCase(QStringLiteral("case.close"), {{caseInput, QStringLiteral("0")}});
        if (key == u"FILE")
            return withCase(QStringLiteral("case.file"));
        if (key == u"RESTORE")
            return withCase(QStringLiteral("case.restore"));
        // Sends the case number passed in by the caller, which may differ from the kept m_caseID.
        if (key == u"CASEPROG")
            return withCase(QStringLiteral("case.prog"), {{QStringLiteral("case_id"), sCaseIDShown}});
    }
    return std::nullopt;
}

QString CaseGeneralRules::AppendDealership(const QString &sCurrent, const QString &sPicked)
{
    if (sPicked.isEmpty())
        return sCurrent;
    // Blanks alone count as empty and are replaced. "A" with "B" picked gives "A", a line break
    // and "B"; "  " with "B" picked gives just "B".
    if (sCurrent.trimmed().isEmpty())
        return sPicked;
    return sCurrent + QStringLiteral("\r\n") + sPicked;
}
