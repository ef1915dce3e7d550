// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMEntryFormRules.h"
#include "PMTaskRecord.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <optional>

// What the task entry form holds and decides, without widgets: besides what it shares with the
// appointment form (the mode, the case-input option, the linked case), the record, the reset of a new
// record, the row in and out and the checks before a save. The dialog shows and forwards; tests
// drive this class directly.
class PMTaskFormRules : public PMEntryFormRules
{
public:
    // The controls a failed check puts the focus on.
    enum class Focus { None, Subject, FromDate, ToDate, Emp, AlertOffset, Mobile };

    // What the checks read of the controls; the times are composed as ComposeTime does.
    struct Input
    {
        QString subject;
        QDateTime from;
        QDateTime to;
        // Whether the owner list has a selection.
        bool empChosen = false;
        bool alert = false;
        bool alertOffsetChosen = false;
        bool alertMobile = false;
        // The number input's own check (it shows its message).
        std::function<bool()> mobileNumbersOk;
    };

    struct Failure
    {
        qint32 number = 0;
        // Empty when a question was answered No or the number input told the user itself.
        QString message;
        Focus focus = Focus::None;
    };

    // The clock a new record's times come from and the checks compare with; tests put their own in
    // place (an empty function restores the system clock).
    static QDateTime Now() { return PMReplaceableClock<PMTaskFormRules>::Now(); }
    static void SetClock(std::function<QDateTime()> cClock) { PMReplaceableClock<PMTaskFormRules>::Set(std::move(cClock)); }

    // The options: "case_input", default on; a value 0, empty or not a number turns it off. A text
    // that does not parse holds no options.
    void ReadOptions(const QString &sOptionXml);

    // The employee a new record belongs to and is created by: the host's; without a host neither is
    // set.
    void SetCurrentEmp(const QString &sEmpGUID);

    // Level 0: a whole new record. Level 1 (the next of "继续添加"): keeps the owner, the case, the
    // client, the two link flags, the lead time and the SMS numbers.
    void Reset(qint32 nLevel);

    // Reads a row: texts, times, flags, case, client and alert always (missing ones empty, unset, off,
    // -1); status, priority and the two employees only when the row has them. Then a named case is
    // looked up, by its GUID.
    bool Parse(const QString &sDataXml, IPMEntryEvents *cEvents, QString &sErrMsg, QString &sCaseError) override;
    // The 18 fields in order.
    bool Build(QString &sDataXml, QString &sErrMsg) const override;

    // The checks in order; the first failure, or none. sAsk puts a Yes/No question (true for Yes).
    std::optional<Failure> Check(const Input &cInput, const std::function<bool(const QString &)> &sAsk) const;

    // A start or deadline from the pickers: null without a date, the date at 00:00 without a time,
    // else the date and the time to the minute.
    static QDateTime ComposeTime(const QDate &dDate, const QTime &tTime);

    // After the controls were read in: a new record gets the current employee as creator, kind 1, and
    // a GUID at its first save.
    void Complete();

    PMTaskRecord record;

protected:
    QString &CaseGuid() override { return record.sCaseGUID; }

private:
    std::optional<QString> m_currentEmp;
};
