// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>
#include <optional>

// What tells the five deadline kinds (court hearing, contract expiry, resubmission, preservation
// expiry, other deadline) apart: their captions and fields in tab order, whether they take a time and
// how the end follows from the start, the lawyer's message. One dialog and one rules class are
// driven by it.
struct PMDeadlineKind
{
    enum class Field { Subject, When, Text, Desc, Emp, CustomerEmp };

    struct Labelled
    {
        Field field;
        QString label;
    };

    qint32 type = 0;
    // The form's class name, kept as the dialog's object name.
    const char *formName = "";
    QString caption;
    // In tab order, each after its label.
    QList<Labelled> fields;
    // The one-line box is the place (app_place) or else the remark (remark).
    bool textIsPlace = false;
    bool hasTime = false;
    // The time may be left out, which makes the deadline a whole-day one.
    bool optionalTime = false;
    // The end is four hours after the start; else it is the start.
    bool fourHourEnd = false;
    QString empMessage;
    // The form's size in twips.
    QSize twips;

    bool Has(Field eField) const;
    QString Label(Field eField) const;

    // The kind of an app_type; nullptr for none of the five.
    static const PMDeadlineKind *Of(qint32 nAppType);
    static const QList<qint32> &Types();
};

// What a deadline form holds and decides, without widgets: the held values, the mode, the reset of a
// new entry, the row in and out with the columns of its kind and mode, the checks before a save and
// the reading of the controls. The dialog shows and forwards; tests drive this class directly.
class PMDeadlineFormRules
{
public:
    // The controls a failed check puts the focus on.
    enum class Focus { None, Subject, Emp, AlertOffset };

    // What the checks read of the controls.
    struct CheckInput
    {
        QString subject;
        // The lawyer's list: whether it takes a choice, and whether one is made.
        bool empEnabled = true;
        bool empChosen = false;
        bool alert = false;
        bool alertOffsetChosen = false;
        bool alertMobile = false;
        // The number input's check, run once; it shows its own message.
        std::function<bool()> mobileNumbersOk;
    };

    struct Failure
    {
        QString message;
        Focus focus = Focus::None;
    };

    // What the controls hold when OK reads them.
    struct Entry
    {
        QString subject;
        QString text;
        QString desc;
        QDate date;
        // Null: no time (the other deadline's cleared time box); ignored by the date-only kinds.
        QTime time;
        // Nothing: the list has no selection, and the held value stays.
        std::optional<QString> emp;
        std::optional<QString> customer;
        bool alert = false;
        std::optional<qint32> alertOffset;
        bool alertMobile = false;
        // The numbers the input gave back, each followed by ";".
        QString numbers;
    };

    explicit PMDeadlineFormRules(qint32 nAppType);

    const PMDeadlineKind &Kind() const { return *m_kind; }

    void SetMode(qint32 nMode) { m_mode = nMode; }
    qint32 Mode() const { return m_mode; }
    // New (0) or edit (1); anything else looks only.
    bool Editable() const { return m_mode == 0 || m_mode == 1; }

    // The logged-on employee and his person contact (the resubmission's default submitting lawyer).
    void SetCurrentEmp(const QString &sEmpGUID, const QString &sContactGUID);

    // A new entry's values: texts, case and numbers empty, no alert, the start at the next full hour
    // (today 00:00 for the date-only kinds), the current employee as lawyer and creator.
    void Reset();

    // Reads a row: the values its kind reads always (missing ones empty, -1, not whole-day), the start,
    // end and case only when the row has them. False with the reason in sErrMsg, nothing changed, for
    // a text that does not parse.
    bool Parse(const QString &sDataXml, QString &sErrMsg);
    // The row of the kind's columns in order; in edit mode without the new-only ones.
    bool Build(QString &sDataXml, QString &sErrMsg) const;

    // The checks in order; the first failure, or none.
    std::optional<Failure> Check(const CheckInput &cInput) const;
    // The controls into the held values; a new entry then gets the current employee as creator and,
    // at its first save, a GUID.
    void Read(const Entry &cEntry);

    // Whether the held start has a time to show: not a whole-day other deadline.
    bool ShowsTime() const;
    // The start and end as the row writes them: the date alone at midnight, empty when unset.
    static QString TimeText(const QDateTime &dTime);

    QString guid;
    QString subject;
    QString desc;
    // The place or the remark, by kind.
    QString text;
    bool allDay = false;
    // Null: no start.
    QDateTime from;
    QDateTime to;
    QString empGuid;
    QString createEmpGuid;
    // The resubmission's submitting lawyer: his person contact (an older row may hold his employee GUID).
    QString customerGuid;
    QString caseGuid;
    qint32 alertOffsetMinute = -1;
    QString alertMobile;

private:
    const PMDeadlineKind *m_kind;
    qint32 m_mode = 0;
    QString m_currentEmp;
    QString m_currentContact;
};
