// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMAppointmentRecord.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class IPMAppointmentEvents;

// What the general appointment form holds and decides, without widgets: the record, the mode, the
// case-input option, the linked case's number, the colour labels, the reset of a new record, the row
// in and out, the case look-up through the helper and the checks before a save. The dialog shows and
// forwards; tests drive this class directly.
class PMAppointmentFormRules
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
    static QDateTime Now();
    static void SetClock(std::function<QDateTime()> cClock);

    // The options row: "case_input", default on; a numeric value 0 turns it off. A text that does not
    // parse holds no options.
    void ReadOptions(const QString &sOptionXml);
    bool CaseInput() const { return m_caseInput; }

    void SetMode(qint32 nMode) { m_mode = nMode; }
    qint32 Mode() const { return m_mode; }
    // New (0) or edit (1); anything else looks only.
    bool Editable() const { return m_mode == 0 || m_mode == 1; }

    // The employee a new record belongs to and is created by.
    void SetCurrentEmp(const QString &sEmpGUID) { m_currentEmp = sEmpGUID; }

    // Level 0: a whole new record. Level 1 (the next of "继续添加"): keeps the owner, the case, the
    // client, the two link boxes, the lead time and the SMS numbers.
    void Reset(qint32 nLevel);

    // Reads a row: the texts, flags, case, client and alert always (missing ones empty, off, -1); the
    // times, the four codes and the two employees only when the row has them. Then the case is looked
    // up; a look-up that fails keeps the stored case linked and leaves its text in sCaseError. False
    // with the reason in sErrMsg, the record unchanged, for a text that does not parse.
    bool Parse(const QString &sDataXml, IPMAppointmentEvents *cEvents, QString &sErrMsg, QString &sCaseError);
    // The 23 fields in order.
    bool Build(QString &sDataXml, QString &sErrMsg) const;

    // Looks the case up by its GUID or number through the helper. Found: the case's GUID, number and
    // row are held. Not found: false with the helper's text; a look-up by number then leaves no case
    // linked, one by GUID (the stored case) keeps its GUID so that a save does not unlink it.
    bool RetrieveCase(IPMAppointmentEvents *cEvents, const QString &sKey, bool bByGuid, QString &sErrMsg);
    // The case box emptied by the user: no case is linked any more.
    void ClearCase();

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
    QString caseId;
    QString caseRow;
    QString recipients;

private:
    qint32 m_mode = 0;
    bool m_caseInput = true;
    QString m_currentEmp;
    QList<Label> m_labels;
};
