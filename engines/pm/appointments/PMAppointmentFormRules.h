// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMAppointmentRecord.h"
#include "PMEntryFormRules.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

// What the general appointment form holds and decides, without widgets: besides what it shares with
// the task form (the mode, the case-input option, the linked case), the record, the colour labels,
// the reset of a new record, the row in and out and the checks before a save. The dialog shows and
// forwards; tests drive this class directly.
class PMAppointmentFormRules : public PMEntryFormRules
{
public:
    // The controls a failed check puts the focus on.
    enum class Focus { None, Subject, Emp, ToDate, FromDate, AlertOffset };

    // What the checks read of the controls; the times are composed as ComposeTime does.
    struct Input
    {
        QString subject;
        // The owner combo: whether it takes a choice, and whether one is made.
        bool empEnabled = true;
        bool empChosen = false;
        QDateTime from;
        QDateTime to;
        bool allDay = false;
        bool alert = false;
        bool alertOffsetChosen = false;
        bool alertMobile = false;
        // The number input's own check (it shows its message).
        std::function<bool()> mobileNumbersOk;
    };

    struct Failure
    {
        qint32 number = 0;
        QString message;
        Focus focus = Focus::None;
    };

    struct Label
    {
        qint32 code = 0;
        qint32 colour = 0;
        QString caption;
    };

    // The clock a new record's times come from and the checks compare with; tests put their own in
    // place (an empty function restores the system clock).
    static QDateTime Now() { return PMReplaceableClock<PMAppointmentFormRules>::Now(); }
    static void SetClock(std::function<QDateTime()> cClock)
    {
        PMReplaceableClock<PMAppointmentFormRules>::Set(std::move(cClock));
    }

    // The options row: "case_input", default on; a numeric value 0 turns it off. A text that does not
    // parse holds no options.
    void ReadOptions(const QString &sOptionXml);

    // The employee a new record belongs to and is created by.
    void SetCurrentEmp(const QString &sEmpGUID) { m_currentEmp = sEmpGUID; }

    // Level 0: a whole new record. Level 1 (the next of "继续添加"): keeps the owner, the case, the
    // client, the two link boxes, the lead time and the SMS numbers.
    void Reset(qint32 nLevel);

    // Reads a row: the texts, flags, case, client and alert always (missing ones empty, off, -1); the
    // times, the four codes and the two employees only when the row has them. Then the case is looked
    // up, by its GUID or else by the number held.
    bool Parse(const QString &sDataXml, IPMEntryEvents *cEvents, QString &sErrMsg, QString &sCaseError) override;
    // The 23 fields in order.
    bool Build(QString &sDataXml, QString &sErrMsg) const override;

    // The checks in order; the first failure, or none. sAsk puts a Yes/No question (true for Yes).
    std::optional<Failure> Check(const Input &cInput, const std::function<bool(const QString &)> &sAsk) const;

    // A start or end from the pickers: the date and, unless all-day, the time to the minute; null for
    // no date.
    static QDateTime ComposeTime(const QDate &dDate, const QTime &tTime, bool bAllDay);
    // The end to show for a record without one: an hour after the start.
    QDateTime ShownEnd() const;

    // The colour labels from the list's data text (rows of _type_, _value_, _name_), in row order.
    void LoadLabels(const QString &sListXml);
    const QList<Label> &Labels() const { return m_labels; }
    // The entry of a label code; the first entry for a code not in the list (0 without labels).
    qint32 LabelIndex(qint32 nCode) const;
    // The code of an entry; an entry outside the list reads as the first; 0 without labels.
    qint32 LabelCode(qint32 nIndex) const;

    // After the controls were read in: a new record gets the current employee as creator, kind 1, and
    // a GUID at its first save.
    void Complete();

    PMAppointmentRecord record;

protected:
    QString &CaseGuid() override { return record.sCaseGUID; }

private:
    QString m_currentEmp;
    QList<Label> m_labels;
};
