// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseContactRules.h"

#include "ICaseContactDialogEvents.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "ThisUtils.h"

namespace CaseContactRules {

namespace {

QString col(const PcuGeneralItems &cRow, const char *name)
{
    return cRow.GetItemValueByName(QString::fromLatin1(name));
}

// A Check counts as failed by its message alone, so sMessage must not be empty here. The duplicate
// checks pass no control, as no single input is to blame.
Check fail(const QString &sMessage, const char *control = "")
{
    return {sMessage, QString::fromLatin1(control)};
}

} // namespace

// A null row returns the defaults: found false, no name, side -1 and both flags false.
TypeInfo ReadType(const PcuGeneralItems *cTypeRow)
{
    TypeInfo info;
    if (!cTypeRow)
        return info;
    info.found = true;
    info.name = col(*cTypeRow, "_name_");
    // The fallback -1 is the value SideChoosable tests for, so a default_side that is no number
    // leaves the side to the user.
    info.defaultSide = ThisUtils::StrToLong(col(*cTypeRow, "default_side"), -1);
    // Any non-zero number sets the flag: "2" gives true, "0" or text that is no number gives
    // false.
    info.empFlag = ThisUtils::StrToLong(col(*cTypeRow, "emp_flag"), 0) != 0;
    info.multiple = ThisUtils::StrToLong(col(*cTypeRow, "multiple_flag"), 0) != 0;
    return info;
}

bool SideChoosable(qint32 nDefaultSide, qint32 eMode)
{
    // Only -1 opens the choice; a default side of 0 is a fixed side like any other.
    return nDefaultSide == -1 && eMode != PCU_DIOPMODE_VIEW;
}

Check Validate(const Record &cRec, const Input &cInput)
{
    if (cRec.caseGuid.isEmpty() || cRec.caseId.isEmpty())
        return fail(QStringLiteral("请输入该联系人所属卷宗的卷宗编号。"), "txtCaseID");
    if (!cInput.typeSelected)
        return fail(QStringLiteral("请选择卷宗联系人类型。"), "icContactType");
    // empShown decides which of the two picks is required, so a missing contact is ignored while
    // the employee list is shown, and the reverse.
    if (cInput.empShown && !cInput.empSelected)
        return fail(QStringLiteral("请从员工列表中选择协办人员。"), "icEmp");
    if (!cInput.empShown && !cInput.contactChosen)
        return fail(QStringLiteral("请选择或新建联系人。"), "pcsContact");
    return {};
}

// Asks the owner up to twice, first by contact and then by type. The contact check comes first
// because it holds even for types that allow several contacts.
Check CheckDuplicate(const Record &cRec, ICaseContactDialogEvents &cOwner, const TypeLookup &cTypes)
{
    QString rowXml;
    QString error;
    cOwner.RetrieveCaseContactDataAction(cRec.caseGuid, cRec.contactGuid, rowXml, error);
    if (!error.isEmpty())
        return fail(error);
    if (!rowXml.isEmpty()) {
        // One contact stands once in a case, whatever the roles.
        PcuGeneralItems stored;
        stored.Parse(rowXml);
        // The message names the role already stored, which may differ from the one chosen now.
        const TypeInfo storedType = cTypes(ThisUtils::StrToLong(col(stored, "case_contact_type"), 0));
        return fail(QStringLiteral("该联系人已经作为“") + storedType.name +
                    QStringLiteral("”存在于此卷宗中，不可以重复添加。"));
    }
    const TypeInfo chosen = cTypes(cRec.contactType);
    // An unlisted type does not pass here; it is treated as single and goes on to the lookup by
    // type.
    if (chosen.found && chosen.multiple)
        return {};
    // rowXml and error are both still empty here, since either one filled would have returned
    // above.
    cOwner.RetrieveCaseContactDataByTypeAction(cRec.caseGuid, cRec.contactType, rowXml, error);
    if (!error.isEmpty())
        return fail(error);
    if (!rowXml.isEmpty())
        return fail(QStringLiteral("该卷宗的") + chosen.name + QStringLiteral("已经设定，如需修改，请先删除该联系人。"));
    return {};
}

bool BuildRow(const Record &cRec, QString &sDataXml, QString &sErrMsg)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("case_guid"), cRec.caseGuid);
    row.Add(QStringLiteral("case_id"), cRec.caseId);
    row.Add(QStringLiteral("contact_guid"), cRec.contactGuid);
    row.Add(QStringLiteral("emp_guid"), cRec.empGuid);
    row.Add(QStringLiteral("case_contact_type"), QString::number(cRec.contactType));
    row.Add(QStringLiteral("case_contact_side"), QString::number(cRec.side));
    QString xml;
    // The XML goes to a local first, so sDataXml keeps its old value when Save fails.
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &sErrMsg))
        return false;
    sDataXml = xml;
    return true;
}

bool ParseRow(const QString &sDataXml, Record &cRec, QString &sErrMsg)
{
    PcuGeneralItems row;
    // Parsing comes before any assignment, so a failure leaves cRec untouched.
    if (!row.Parse(sDataXml, false, {}, &sErrMsg))
        return false;
    cRec.caseGuid = col(row, "case_guid");
    cRec.caseId = col(row, "case_id");
    cRec.contactGuid = col(row, "contact_guid");
    cRec.empGuid = col(row, "emp_guid");
    cRec.contactType = ThisUtils::StrToLong(col(row, "case_contact_type"), 0);
    cRec.side = ThisUtils::StrToLong(col(row, "case_contact_side"), -1);
    return true;
}

QString TypedCaseNumber(const QString &sText)
{
    // Only the ends are trimmed: " 12 34 " becomes "12 34".
    return sText.trimmed();
}

} // namespace CaseContactRules
