// SPDX-License-Identifier: GPL-3.0-or-later
#include "SysOptionCheck.h"

#include <QtCore/QLocale>
#include <QtCore/QStringList>

namespace SysOptionCheck {

namespace {

// Decides whether the typed options may be saved, working on plain strings and handing back a
// Result instead of showing anything. Check runs the case-number part before the office part and
// turns the first broken rule into a Result through failure. The skip list is normalised before it
// is judged, so the caller gets back the same text that was checked.
bool holds(const QString &sText, const char16_t *token)
{
    return sText.contains(QString::fromUtf16(token), Qt::CaseInsensitive);
}

Result failure(const QString &sMessage, Field eField)
{
    Result r;
    r.ok = false;
    r.message = sMessage;
    r.field = eField;
    return r;
}

// Whether every digit 0 to 9 is the value of one of the pieces ("04" covers 4, "14" nothing).
bool coversEveryDigit(const QString &sList)
{
    const QStringList pieces = sList.split(u',');
    for (int d = 0; d <= 9; ++d) {
        bool covered = false;
        for (const QString &piece : pieces) {
            bool ok = false;
            const double value = QLocale::c().toDouble(piece.trimmed(), &ok);
            // Compares values, not text: "4" and "04" both cover 4, while "14" and an empty piece
            // between two commas cover nothing.
            if (ok && value == d) {
                covered = true;
                break;
            }
        }
        if (!covered)
            return false;
    }
    return true;
}

} // namespace

QString NormalisedSpecialNo(const QString &sSpecialNo)
{
    QString text = sSpecialNo.trimmed();
    // Only one comma goes at each end: ",4,13," becomes "4,13", ",,4" becomes ",4", and a lone ","
    // becomes empty.
    if (text.startsWith(u','))
        text.remove(0, 1);
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

Result Check(qint32 nParts, const QString &sRule, const QString &sSpecialNo, const QString &sOfficeName)
{
    Result result;
    if (nParts & PartCaseID) {
        if (sRule.isEmpty())
            return failure(QStringLiteral("卷宗编号规则不能为空，请重新输入。"), FieldRule);
        // The brackets are part of the search, so "[YY]" does not also count as "[Y]".
        if (!holds(sRule, u"[YY]") && !holds(sRule, u"[Y]"))
            return failure(QStringLiteral("请在卷宗编号规则中输入年份，以保证编号的唯一性。"), FieldRule);
        // "[YSN]" is enough beside the year; "[CSN]" counts only together with "[CC]".
        if (!holds(sRule, u"[YSN]") && !(holds(sRule, u"[CC]") && holds(sRule, u"[CSN]")))
            return failure(QStringLiteral("请在卷宗编号规则中输入相应的流水号组合，以保证编号的唯一性。\r\n\r\n"
                                          "如：年份＋按年份流水号 或 年份＋法律部门缩写＋按年及法律部门流水号 等。"),
                           FieldRule);
        const QString list = NormalisedSpecialNo(sSpecialNo);
        if (!list.isEmpty() && coversEveryDigit(list))
            return failure(QStringLiteral("跳过数字过多。\r\n0到9均包含在跳过数字中，将无法生成流水号，请重新输入。 "),
                           FieldSpecialNo);
        result.writeSpecialNo = true;
        result.specialNo = list;
    }
    if ((nParts & PartOffice) && sOfficeName.trimmed().isEmpty()) {
        Result r = failure(QStringLiteral("请输入律所全称。　　"), FieldOfficeName);
        // failure starts from a fresh Result, so the skip list that already passed is carried over
        // by hand; otherwise the caller would not write it back.
        r.writeSpecialNo = result.writeSpecialNo;
        r.specialNo = result.specialNo;
        return r;
    }
    return result;
}

} // namespace SysOptionCheck
