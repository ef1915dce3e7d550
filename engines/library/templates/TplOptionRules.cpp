// SPDX-License-Identifier: GPL-3.0-or-later
#include "TplOptionRules.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include "PelkError.h"

#include <algorithm>

// Translates between the template configuration XML and the dialog's values, and checks those
// values. Read fills a copy and assigns it only at the end, so a failed parse leaves the caller's
// values alone, and an absent "case" or "contact" item keeps what the caller passed in. Write,
// Validate and RowEnabled all turn the count text into a number through CountOf, so they agree on
// what a blank box means. Write does not check titles or the range of the count; that is
// Validate's part.
bool TplOptionRules::Read(const QString &sOptionXml, Values &cValues)
{
    if (sOptionXml.trimmed().isEmpty())
        return false;
    PcuGeneralItems items;
    if (!items.Parse(sOptionXml))
        return false;
    Values v = cValues;
    if (const PcuGeneralItemPtr item = items.GetItemByName(QStringLiteral("case")))
        v.caseRelated = ThisUtils::StrToLong(item->Value(), 0) != 0;
    if (const PcuGeneralItemPtr item = items.GetItemByName(QStringLiteral("contact"))) {
        // A stored count above the rows (never written here) shows the rows there are.
        const qint32 count = std::min(ThisUtils::StrToLong(item->Value(), 0), kMaxCount);
        // Zero, a negative count or text that is no number switches the contact part off; the
        // count text and the contacts then stay as the caller passed them.
        v.contactRelated = count > 0;
        if (count > 0) {
            v.countText = QString::number(count);
            for (qint32 k = 1; k <= count; ++k) {
                // Items count from 1, the array from 0: "c3" fills contacts[2]. Rows above the
                // count keep the caller's contacts.
                Contact &contact = v.contacts[size_t(k - 1)];
                if (const PcuGeneralItemPtr c = items.GetItemByName(QStringLiteral("c") + QString::number(k))) {
                    contact.title = c->Value();
                    const qint32 type = ThisUtils::StrToLong(c->TypeString(), 0);
                    contact.type = type == 1 || type == 2 ? type : kEither;
                } else {
                    // With a count of 3 and no "c3", the third title becomes "联系人3" instead of the
                    // title passed in.
                    contact.title = QStringLiteral("联系人") + QString::number(k);
                    contact.type = kEither;
                }
            }
        }
    }
    cValues = v;
    return true;
}

QString TplOptionRules::Write(const Values &cValues)
{
    const qint32 count = cValues.contactRelated ? CountOf(cValues.countText) : 0;
    PcuGeneralItems items;
    items.Add(QStringLiteral("case"), cValues.caseRelated ? QStringLiteral("1") : QStringLiteral("0"));
    items.Add(QStringLiteral("contact"), QString::number(count));
    // The bound keeps the index inside the array of four, whatever number the count text holds.
    for (qint32 k = 1; k <= std::min(count, kMaxCount); ++k) {
        const Contact &contact = cValues.contacts[size_t(k - 1)];
        const qint32 type = contact.type == 1 || contact.type == 2 ? contact.type : kEither;
        items.Add(QStringLiteral("c") + QString::number(k), contact.title.trimmed(), QString::number(type));
    }
    QString xml;
    QString why;
    if (!items.Save(xml, QStringLiteral("r"), QStringLiteral("c"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    return xml;
}

qint32 TplOptionRules::CountOf(const QString &sCountText)
{
    return ThisUtils::StrToLong(sCountText.trimmed(), 0);
}

qint32 TplOptionRules::ClampedCount(const QString &sCountText)
{
    return std::clamp(CountOf(sCountText), kMinCount, kMaxCount);
}

bool TplOptionRules::RowEnabled(qint32 k, const QString &sCountText, bool bCountEnabled)
{
    // The count is not clamped here: "2" opens rows 1 and 2, "9" opens all four and an empty box
    // none.
    return bCountEnabled && CountOf(sCountText) >= k;
}

TplOptionRules::Verdict TplOptionRules::Validate(const Values &cValues)
{
    if (!cValues.contactRelated)
        return {};
    const qint32 count = CountOf(cValues.countText);
    // The range has to be settled before the loop, which uses the count to index the array.
    if (count < kMinCount || count > kMaxCount)
        return {0, QStringLiteral("请输入正确的涉及联系人数量。")};
    for (qint32 k = 1; k <= count; ++k) {
        // The first blank title ends the check, so field names the topmost row to correct; titles
        // beyond the count are not looked at.
        if (cValues.contacts[size_t(k - 1)].title.trimmed().isEmpty())
            return {k, QStringLiteral("请输入联系人") + QString::number(k) + QStringLiteral("的称谓。")};
    }
    return {};
}
