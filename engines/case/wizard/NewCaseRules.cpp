// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewCaseRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "ThisUtils.h"

namespace {

// Answers the wizard's questions that need no widget: captions and positions for a case or charge
// type, which list entries to offer, and how GUIDs, roles and typed texts compare. The functions
// keep no state, so each answer depends on the arguments alone. Those that get a list as XML load
// it through loadRows into a local PcuDataset and walk its rows, numbered from 1. GUID comparisons
// go through CanonicalGuid.
const QString kBlock = QStringLiteral("D");

// The rows of a data XML; an empty dataset when the text holds none.
void loadRows(PcuDataset &ds, const QString &sXml)
{
    ds.AddData(kBlock, sXml);
}

} // namespace

// Fields not set in a branch keep their defaults: type 2 has no captions or tags for rows 1, 3 and
// 4, and an unlisted type comes back with known not set here. The tags are contact types as text,
// matching those in NewCaseDataset::IsMainContactType.
NewCaseRules::CaseTypeLayout NewCaseRules::LayoutForCaseType(qint32 nCaseType)
{
    CaseTypeLayout l;
    switch (nCaseType) {
    case 1:
        l.known = true;
        l.reasonCatCaption = QStringLiteral("案由分类：");
        l.reasonCaption = QStringLiteral("案　　由：");
        l.chargeEmpCaption = QStringLiteral("委托律师：");
        l.row1Caption = QStringLiteral("对方委托律师：");
        l.row3Caption = QStringLiteral("法院：");
        l.row3Tag = QStringLiteral("101");
        l.row4Caption = QStringLiteral("法官：");
        l.row4Tag = QStringLiteral("102");
        // "%b%%r%" is two placeholders side by side, so the opposing party and the reason follow
        // each other without a space.
        l.namePattern = QStringLiteral("%a% V. %b%%r%");
        l.conflictCheck = true;
        break;
    case 2:
        l.known = true;
        l.reasonCatCaption = QStringLiteral("业务类型：");
        l.reasonCaption = QStringLiteral("备　　注：");
        l.bizTypeList = QStringLiteral("s_l_case_biztype_fs");
        l.chargeEmpCaption = QStringLiteral("承办律师：");
        l.namePattern = QStringLiteral("%a%%r%%t%");
        l.conflictCheck = false;
        break;
    case 4:
        l.known = true;
        l.reasonCatCaption = QStringLiteral("业务类型：");
        l.reasonCaption = QStringLiteral("备　　注：");
        l.bizTypeList = QStringLiteral("s_l_case_biztype_zc");
        l.chargeEmpCaption = QStringLiteral("承办律师：");
        l.row1Caption = QStringLiteral("对方承办律师：");
        l.row3Caption = QStringLiteral("仲裁机构：");
        l.row3Tag = QStringLiteral("103");
        l.row4Caption = QStringLiteral("仲裁员：");
        l.row4Tag = QStringLiteral("104");
        l.namePattern = QStringLiteral("%a%，%b%%r%仲裁");
        l.conflictCheck = true;
        break;
    default:
        break;
    }
    return l;
}

// Type 2 is hourly charging, the type for which NewCaseDataset::BuildDataset writes the rates.
// Types 3 and 4 share the base-pay box and differ in its caption; an unlisted type shows just the
// case value.
NewCaseRules::ChargeTypeLayout NewCaseRules::LayoutForChargeType(qint32 c)
{
    ChargeTypeLayout l;
    l.caseValue = c != 2;
    l.percentage = c == 1;
    l.basePayCaption = c == 4;
    l.agreedPayCaption = c == 3;
    l.basePay = c == 3 || c == 4;
    l.hourRates = c == 2;
    // The remark takes the room the rate grid leaves.
    if (c == 2) {
        // The remark box starts 285 below its label in both branches, so move the two tops
        // together.
        l.remarkLabelTop = 2520;
        l.remarkTop = 2805;
        l.remarkHeight = 1635;
    } else {
        l.remarkLabelTop = 1080;
        l.remarkTop = 1365;
        l.remarkHeight = 3195;
    }
    return l;
}

// Trims outside and inside the braces, so " { ab-1 } " becomes "AB-1". Braces are removed only as
// a pair.
QString NewCaseRules::CanonicalGuid(const QString &sGuid)
{
    QString g = sGuid.trimmed();
    if (g.startsWith(QLatin1Char('{')) && g.endsWith(QLatin1Char('}')))
        g = g.mid(1, g.size() - 2).trimmed();
    return g.toUpper();
}

// Two blank GUIDs compare as the same, so callers for whom blank means "none" must test for that
// first.
bool NewCaseRules::SameGuid(const QString &a, const QString &b)
{
    return CanonicalGuid(a) == CanonicalGuid(b);
}

bool NewCaseRules::DepartmentOffered(const QString &sFlag, qint32 nCaseType)
{
    // The flag is a bit mask over the case types 1, 2 and 4: "5" offers the department for types 1
    // and 4 but not for 2, as 5 & 2 is 0. Text that is not a number offers it for none.
    return (ThisUtils::StrToLong(sFlag, 0) & nCaseType) != 0;
}

QString NewCaseRules::ReasonsUnderCategory(const QString &sReasonXml, const QString &sUid)
{
    if (sUid.isEmpty())
        return sReasonXml;
    PcuDataset ds;
    loadRows(ds, sReasonXml);
    // Goes backwards so that a deletion does not shift rows still to be visited. The match is by
    // prefix: for "01", rows under "01" and "0102" stay and "02" goes.
    for (qint32 i = ds.GetDataRowCount(kBlock); i >= 1; --i) {
        const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kBlock, i);
        if (!row || !row->GetItemValueByName(QStringLiteral("reason_cat_uid")).startsWith(sUid))
            ds.DeleteDataRow(kBlock, i);
    }
    QString xml;
    ds.GetData(kBlock, xml);
    return xml;
}

QList<bool> NewCaseRules::KeepForDepartment(const QList<PickerItem> &items, const QString &sDepartmentGuid)
{
    QList<bool> keep(items.size(), true);
    if (sDepartmentGuid.isEmpty())
        return keep;
    // From the last item to the first; "the item after" is the next item that stays.
    qint32 nextLevel = -1;
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const PickerItem &item = items.at(i);
        // An item stays if it is the department itself or lies at a higher level than the next
        // item kept, which makes it an ancestor. With levels 0, 1, 2, 1 and a match on the third,
        // the fourth is dropped, then 2, 1 and 0 are kept. Without a match nothing is kept.
        if (!SameGuid(item.tag, sDepartmentGuid) && (nextLevel < 0 || nextLevel <= item.level)) {
            keep[i] = false;
            continue;
        }
        nextLevel = item.level;
    }
    return keep;
}

QString NewCaseRules::TypedCaseID(const QString &sText, const QString &sProposed)
{
    const QString text = sText.trimmed();
    // An empty answer means that the user typed no ID of their own: the box still shows the
    // proposal or is blank.
    return text == sProposed.trimmed() ? QString() : text;
}

QString NewCaseRules::OpposingRoleOf(const QString &sRoleListXml, const QString &sRole)
{
    PcuDataset ds;
    loadRows(ds, sRoleListXml);
    const QString role = sRole.trimmed();
    QString opposing;
    for (qint32 i = 1; i <= ds.GetDataRowCount(kBlock); ++i) {
        const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kBlock, i);
        // The loop does not stop at a match, so with duplicate names the last row decides.
        if (row && row->GetItemValueByName(QStringLiteral("_name_")).trimmed() == role)
            opposing = row->GetItemValueByName(QStringLiteral("opposing_name"));
    }
    return opposing;
}

bool NewCaseRules::StoredOpposingRoleLocked(const QString &sRoleListXml, const QString &sStoredRole,
                                            const QString &sRole)
{
    const QString stored = sStoredRole.trimmed();
    const QString role = sRole.trimmed();
    if (stored.isEmpty() || role.isEmpty())
        return false;
    PcuDataset ds;
    loadRows(ds, sRoleListXml);
    for (qint32 i = 1; i <= ds.GetDataRowCount(kBlock); ++i) {
        const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kBlock, i);
        if (row && (stored == row->GetItemValueByName(QStringLiteral("opposing_name")).trimmed() || stored == role))
            return true;
    }
    return false;
}

QString NewCaseRules::AppendDealership(const QString &sOld, const QString &sPicked)
{
    if (sPicked.isEmpty())
        return sOld;
    // A blank old text is replaced, so the result does not start with an empty line.
    if (sOld.trimmed().isEmpty())
        return sPicked;
    return sOld + QStringLiteral("\r\n") + sPicked;
}
