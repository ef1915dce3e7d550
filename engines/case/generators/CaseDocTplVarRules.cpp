// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDocTplVarRules.h"

#include "ThisUtils.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsCaseViewRight.h"

#include "PelkError.h"

#include <algorithm>

namespace {

// Turns a template configuration into up to four contact slots and a flag for needing a case,
// resolves a case the user may view, then checks and packs what was chosen. SetOption comes first,
// because it sets the flag and the count that FirstMissing and Collect work from. LookUpCase fills
// the GUID that FirstMissing tests and Collect writes, so both answer from the latest look-up. The
// chosen contacts are not kept here; the caller passes them in on each call.
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");

} // namespace

void CaseDocTplVarRules::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    if (!options.Parse(sOptionXml))
        options.Reset();
    m_needCase = ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("case")), 0) != 0;
    // Clamped so that later loops can index m_slots by this count: 9 becomes 4 and -2 becomes 0.
    m_contactCount = std::clamp(ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("contact")), 0), 0,
                                qint32(kSlots));
    // Slots beyond the count are rebuilt too, so a second call leaves no label or kind from an
    // earlier configuration.
    for (int i = 0; i < kSlots; ++i) {
        Slot slot;
        if (const PcuGeneralItemPtr item = options.GetItemByName(QStringLiteral("c") + QString::number(i + 1))) {
            slot.sLabel = item->Value();
            slot.nKind = ThisUtils::StrToLong(item->TypeString(), 0);
        }
        // Kind 1 lists companies only and 2 persons only; any other number, 0 included, gives
        // both. nKind itself stays as read, and Collect writes it out.
        slot.eStyle = slot.nKind == 1 ? PCLS_COMPANY_ONLY : slot.nKind == 2 ? PCLS_PERSON_ONLY : PCLS_BOTH;
        slot.bIncludeCompany = slot.nKind != 2;
        slot.bIncludePerson = slot.nKind != 1;
        slot.bVisible = i < m_contactCount;
        m_slots[i] = slot;
    }
}

QString CaseDocTplVarRules::Caption(const QString &sDesigned, const QString &sLabel)
{
    QString caption = sDesigned;
    return caption.replace(QStringLiteral("%s"), sLabel);
}

QString CaseDocTplVarRules::LookUpCase(IPdaeDataAccess *cData, const QString &sUserGUID, const QString &sKey,
                                       bool bByGuid)
{
    // Cleared before anything can fail, so a failed look-up never leaves the previous case in
    // place.
    m_caseGuid.clear();
    m_caseId.clear();
    if (sKey.isEmpty())
        return {};
    try {
        if (!cData)
            return QStringLiteral("对象变量或 With 块变量未设置");
        PcuGeneralItems p;
        p.Add(bByGuid ? QStringLiteral("guid") : QStringLiteral("caseid"), sKey);
        QString rowXml;
        if (!cData->SimpleGetDataItem(bByGuid ? QStringLiteral("case.getcaseinfobyguid")
                                              : QStringLiteral("case.getcaseinfobyid"),
                                      &p, rowXml, true))
            return cData->GetLastError();
        PcuGeneralItems row;
        if (rowXml.isEmpty() || !row.Parse(rowXml))
            return kCaseNotFound;
        // The right is checked on the GUID from the row, since sKey may be a case number.
        const QString guid = row.GetItemValueByName(QStringLiteral("_guid_"));
        // The case's data goes into the document: only a case the user may view is taken.
        if (!PdsCaseViewRight::HasViewRight(cData, sUserGUID, guid))
            return kCaseNotFound;
        m_caseGuid = guid;
        m_caseId = row.GetItemValueByName(QStringLiteral("case_id"));
        return {};
    } catch (...) {
        // An exception between the two assignments above would otherwise leave a GUID without its
        // number.
        m_caseGuid.clear();
        m_caseId.clear();
        const pelk::Error error = pelk::Error::current();
        return error.description();
    }
}

int CaseDocTplVarRules::FirstMissing(const QStringList &cSlotGuids) const
{
    if (m_needCase && m_caseGuid.isEmpty())
        return 0;
    // A list that is too short counts as missing contacts: with a count of 3, ("a", "") answers 2
    // and ("a", "b") answers 3.
    for (int i = 0; i < m_contactCount; ++i)
        if (i >= cSlotGuids.size() || cSlotGuids.at(i).isEmpty())
            return i + 1;
    return -1;
}

QString CaseDocTplVarRules::Collect(const QStringList &cSlotGuids) const
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("contact_count"), QString::number(m_contactCount));
    // A contact absent from the list is written with an empty value, so the row holds as many
    // contact items as contact_count says. The kind travels as the item's type.
    for (int i = 0; i < m_contactCount; ++i)
        row.Add(QStringLiteral("contact") + QString::number(i + 1), i < cSlotGuids.size() ? cSlotGuids.at(i) : QString(),
                QString::number(m_slots[i].nKind));
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}
