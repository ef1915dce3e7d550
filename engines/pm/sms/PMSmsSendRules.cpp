// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMSmsSendRules.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkGuid.h"

#include <algorithm>

namespace {

std::function<QDateTime()> &installedClock()
{
    // Built at first use, so code that runs during static initialisation can already reach it. The
    // one clock serves the whole process: a test that installs its own changes the time for every
    // instance until it puts an empty function back.
    static std::function<QDateTime()> fn;
    return fn;
}

const QString kTooMany = QStringLiteral("收件人不能多于50个。 ");
const QString kTooManyTitle = QStringLiteral("收件人过多");
const QString kSignTooLong = QStringLiteral("签名太长，短信已没有可写内容的字数，请缩短签名。");
const QString kSignTooLongTitle = QStringLiteral("签名过长");
const QString kPastTime = QStringLiteral("预定发送时间早于当前时间，你确定继续吗？  ");
const QString kEmptyContent = QStringLiteral("短信内容为空，你确定继续吗？  ");

} // namespace

QDateTime PMSmsSendRules::Now()
{
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}

void PMSmsSendRules::SetClock(std::function<QDateTime()> cClock)
{
    installedClock() = std::move(cClock);
}

// A trimmed signature of 8 characters leaves 180 - 2 - 8 = 170 for the text; one of 178 or more
// leaves 0. Lengths are UTF-16 units, so an emoji outside the basic plane counts as two.
qint32 PMSmsSendRules::ContentLimit(bool bSign, const QString &sSignText)
{
    if (!bSign)
        return kMaxChars;
    // The signature goes after two line feeds; a signature too long for any text leaves 0, which the
    // send refuses.
    return std::max<qint32>(0, kMaxChars - 2 - qint32(sSignText.trimmed().size()));
}

QDateTime PMSmsSendRules::PlannedMoment(const QDate &dDate, const QTime &tTime)
{
    // 14:30:45 becomes 14:30:00, so picking the current minute already counts as past in Check,
    // which compares with <=.
    return QDateTime(dDate, QTime(tTime.hour(), tTime.minute()));
}

// The row's "empguid" is not read; Build writes the one given to SetEmpGUID. A signature inside
// the content stays part of it, which ReadInput allows for.
bool PMSmsSendRules::Parse(const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    PcuGeneralItems row;
    if (!row.Parse(sDataXml, false, {}, &sErrMsg))
        return false;
    guid = row.GetItemValueByName(QStringLiteral("_guid_"));
    recipient = row.GetItemValueByName(QStringLiteral("recipient"));
    mobileNo = row.GetItemValueByName(QStringLiteral("mobileno"));
    content = row.GetItemValueByName(QStringLiteral("content"));
    const std::optional<QDateTime> planned = pelk::conv::toDateTime(row.GetItemValueByName(QStringLiteral("plansendtime")));
    // A time alone stands on the zero date: no planned moment either.
    if (planned && planned->isValid() && planned->date() != pelk::conv::zeroDate()) {
        planSendTime = *planned;
        planSend = true;
    } else {
        planSend = false;
    }
    return true;
}

bool PMSmsSendRules::Build(QString &sDataXml, bool bTimed, QString &sErrMsg) const
{
    sDataXml.clear();
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), guid);
    row.Add(QStringLiteral("empguid"), m_empGuid);
    row.Add(QStringLiteral("recipient"), recipient);
    row.Add(QStringLiteral("mobileno"), mobileNo);
    row.Add(QStringLiteral("content"), content);
    // The argument decides here, not planSend; an invalid time is written as empty even when
    // bTimed is set.
    row.Add(QStringLiteral("plansendtime"),
            bTimed && planSendTime.isValid() ? pelk::conv::dateTimeText(planSendTime) : QString());
    // State and lock are fixed whatever row was parsed. The outbox class sets both itself for a
    // new message and drops them from an edit, so a change here alone does not reach the store.
    row.Add(QStringLiteral("SmsStatus"), QStringLiteral("1"));
    row.Add(QStringLiteral("Categories"), QStringLiteral("0"));
    row.Add(QStringLiteral("lockstatus"), QStringLiteral("0"));
    row.Add(QStringLiteral("priority"), QStringLiteral("0"));
    row.Add(QStringLiteral("sendtime"), QString());
    return row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &sErrMsg);
}

void PMSmsSendRules::ReadHistory(const QString &sHistoryXml)
{
    if (!sHistoryXml.isEmpty()) {
        PcuGeneralItems history;
        history.Parse(sHistoryXml);
        const QString on = history.GetItemValueByName(QStringLiteral("bSign"));
        sign = on == u"1" || on == u"1,";
        signText = history.GetItemValueByName(QStringLiteral("sSigntext"));
    }
    // Also reached without a history, so SetDefSignText has to be called before ReadHistory.
    if (signText.isEmpty())
        signText = m_defSignText;
}

QString PMSmsSendRules::HistoryXml() const
{
    PcuGeneralItems history;
    history.Add(QStringLiteral("bSign"), pelk::conv::flagText(sign));
    history.Add(QStringLiteral("sSigntext"), signText);
    QString xml;
    history.Save(xml, QStringLiteral("group"), QStringLiteral("option"));
    return xml;
}

// Refusals come before questions, so nobody confirms a send that is then refused. The message
// itself stays untouched; ReadInput takes the values over. Unlike the recipient callbacks, sInfo
// and sAsk are called without a test and must be set.
bool PMSmsSendRules::Check(const Input &cInput, const std::function<void(const QString &, const QString &)> &sInfo,
                           const std::function<bool(const QString &)> &sAsk, Focus &eFocus) const
{
    eFocus = Focus::None;
    if (cInput.recipientsOk && !cInput.recipientsOk()) {
        eFocus = Focus::Recipients;
        return false;
    }
    // Without a count callback the number is 0 and passes; 50 passes too, 51 is refused.
    const qint32 count = cInput.recipientCount ? pelk::conv::strToLong(cInput.recipientCount(), 0) : 0;
    if (count > kMaxRecipients) {
        sInfo(kTooMany, kTooManyTitle);
        return false;
    }
    if (cInput.sign && ContentLimit(true, cInput.signText) <= 0) {
        sInfo(kSignTooLong, kSignTooLongTitle);
        return false;
    }
    // A Yes only moves on to the next check, so a past time with an empty text asks twice.
    if (cInput.timed && cInput.planned <= Now() && !sAsk(kPastTime))
        return false;
    if (cInput.content.trimmed().isEmpty())
        return sAsk(kEmptyContent);
    return true;
}

void PMSmsSendRules::ReadInput(const Input &cInput, const QString &sRecipient, const QString &sMobileNo)
{
    planSendTime = cInput.planned;
    planSend = cInput.timed;
    // Trimmed before the signature is looked for, so blanks typed after it do not cause a second
    // copy. "Hi" signed "Bob" becomes "Hi", two line feeds, "Bob": 7 characters.
    content = cInput.content.trimmed();
    sign = cInput.sign;
    signText = cInput.signText.trimmed();
    // A retried send, or a text that already carries the signature, gets no second copy.
    if (sign && !signText.isEmpty() && !content.endsWith(signText))
        content += QStringLiteral("\n\n") + signText;
    recipient = sRecipient;
    mobileNo = sMobileNo;
    // A retry after a failed store keeps its GUID, and an edit keeps the one Parse read.
    if (guid.isEmpty() && m_mode == 0)
        guid = pelk::newGuidText(true);
}

void PMSmsSendRules::ClearForNext()
{
    // Emptied so that ReadInput gives the next message its own GUID.
    guid.clear();
    recipient.clear();
    mobileNo.clear();
    content.clear();
    planSendTime = Now().addDays(1);
    planSend = false;
}
