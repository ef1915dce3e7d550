// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsRightAnswer.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <cmath>

// Turns the reply of a rights check into a verdict with a reason. Read and Answered fill the
// object, while a default-built one stays unanswered and so stands for a failed call. The
// accessors tell these cases apart by two flags and the optional code.
PdsRightAnswer PdsRightAnswer::Read(const QString &sRowXml)
{
    PdsRightAnswer answer;
    answer.m_answered = true;
    PcuGeneralItems row;
    if (sRowXml.trimmed().isEmpty() || !row.Parse(sRowXml) || row.Count() == 0)
        return answer;
    answer.m_hasRow = true;
    answer.m_reason = row.GetItemValueByName(QStringLiteral("result_str"));
    const PcuGeneralItemPtr code = row.GetItemByName(QStringLiteral("result_code"));
    const std::optional<double> number = code ? pelk::conv::toNumber(code->Value()) : std::nullopt;
    // The text "0" sets a code and grants; "0.5" differs from its floor, so m_code stays empty and
    // Code() gives -1.
    if (number && *number == std::floor(*number))
        answer.m_code = pelk::conv::toInt32(*number);
    return answer;
}

PdsRightAnswer PdsRightAnswer::Answered(qint32 nCode, const QString &sReason)
{
    PdsRightAnswer answer;
    answer.m_answered = true;
    answer.m_hasRow = true;
    answer.m_code = nCode;
    answer.m_reason = sReason;
    return answer;
}

bool PdsRightAnswer::Granted() const
{
    return m_code && *m_code == 0;
}

qint32 PdsRightAnswer::Code() const
{
    if (m_code)
        return *m_code;
    return m_answered && !m_hasRow ? 1 : -1;
}

QString PdsRightAnswer::Reason() const
{
    return m_reason;
}

bool PdsRightAnswer::HasRow() const
{
    return m_hasRow;
}

bool PdsRightAnswer::HasCode() const
{
    return m_code.has_value();
}
