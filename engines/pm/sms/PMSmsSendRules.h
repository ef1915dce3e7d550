// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

// What the SMS send dialog holds and decides, without widgets: the message, the mode, the signature
// and its room in the 180 characters, the row in and out, the history text, the checks before a send
// and the state kept by "继续发送". The dialog shows and forwards; tests drive this class directly.
class PMSmsSendRules
{
public:
    // Characters of one message, the two line feeds before a signature included.
    static constexpr qint32 kMaxChars = 180;
    // Distinct recipients of one message.
    static constexpr qint32 kMaxRecipients = 50;

    // What the checks read of the controls.
    struct Input
    {
        // The recipients input's own check (it shows its message) and then its count of distinct numbers.
        std::function<bool()> recipientsOk;
        std::function<QString()> recipientCount;
        bool sign = false;
        QString signText;
        bool timed = false;
        // The picked date with the picked time to the minute.
        QDateTime planned;
        QString content;
    };

    // What a failed check asks the dialog to do: put the focus on the recipients input, or nothing.
    enum class Focus { None, Recipients };

    // The clock the pickers' defaults, the cleared state and the past-time question come from; tests
    // put their own in place (an empty function restores the system clock).
    static QDateTime Now();
    static void SetClock(std::function<QDateTime()> cClock);

    // The limit of the text: 180, or with a signature 178 less the trimmed signature, never below 0.
    static qint32 ContentLimit(bool bSign, const QString &sSignText);
    // The planned moment of the pickers: the date with the time cut to the minute.
    static QDateTime PlannedMoment(const QDate &dDate, const QTime &tTime);

    void SetMode(qint32 nMode) { m_mode = nMode; }
    qint32 Mode() const { return m_mode; }
    bool Editable() const { return m_mode == 0 || m_mode == 1; }
    void SetEmpGUID(const QString &sEmpGUID) { m_empGuid = sEmpGUID; }
    void SetDefSignText(const QString &sText) { m_defSignText = sText; }
    const QString &DefSignText() const { return m_defSignText; }

    // Reads "_guid_", "recipient", "mobileno", "content" and "plansendtime" of any root with one element
    // per item; a "plansendtime" that is no date and time turns timed sending off and keeps the time.
    // False with the parser's message in sErrMsg, nothing changed, for a text that does not parse.
    bool Parse(const QString &sDataXml, QString &sErrMsg);
    // The eleven columns of the outbox row in order; "plansendtime" as "yyyy-MM-dd HH:mm:ss" when
    // bTimed, else empty.
    bool Build(QString &sDataXml, bool bTimed, QString &sErrMsg) const;

    // The signature choice of the history data "SmsSend" ("bSign" "1" or "1," on), read when not empty;
    // an empty signature then becomes the default one.
    void ReadHistory(const QString &sHistoryXml);
    QString HistoryXml() const;

    // The checks in order: recipients, their number, a signature leaving no room, a planned time not
    // later than now (asked), an empty text (asked). sInfo shows a box with a title; sAsk puts a Yes/No
    // question with No as default and answers true for Yes.
    bool Check(const Input &cInput, const std::function<void(const QString &, const QString &)> &sInfo,
               const std::function<bool(const QString &)> &sAsk, Focus &eFocus) const;

    // The controls' values into the message: the text trimmed and, with a signature not already at its
    // end, two line feeds and the signature; a new message's GUID at its first send.
    void ReadInput(const Input &cInput, const QString &sRecipient, const QString &sMobileNo);

    // After a "继续发送" that was stored: a new message with the signature choice kept.
    void ClearForNext();

    QString guid;
    QString recipient;
    QString mobileNo;
    QString content;
    // Null for none.
    QDateTime planSendTime;
    bool planSend = false;
    bool sign = false;
    QString signText;

private:
    qint32 m_mode = 0;
    QString m_empGuid;
    QString m_defSignText;
};
