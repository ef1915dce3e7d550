// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <utility>

class IPMEntryEvents;
class PcuGeneralItems;

// A clock tests put in place of the system's (an empty function restores it); one per Owner, so that
// each form's rules keep their own.
template <class Owner>
class PMReplaceableClock
{
public:
    static QDateTime Now() { return installed() ? installed()() : QDateTime::currentDateTime(); }
    static void Set(std::function<QDateTime()> cClock) { installed() = std::move(cClock); }

private:
    static std::function<QDateTime()> &installed()
    {
        static std::function<QDateTime()> clock;
        return clock;
    }
};

// What the appointment and the task form hold and decide alike, without widgets: the mode, the
// case-input option, the linked case looked up through the helper, and the recipients of the SMS
// alert. Each form's rules add their record, its reset, its row in and out and their checks.
class PMEntryFormRules
{
public:
    virtual ~PMEntryFormRules() = default;

    bool CaseInput() const { return m_caseInput; }

    void SetMode(qint32 nMode) { m_mode = nMode; }
    qint32 Mode() const { return m_mode; }
    // New (0) or edit (1); anything else looks only.
    bool Editable() const { return m_mode == 0 || m_mode == 1; }

    // Reads a row, then looks its case up; a look-up that fails keeps the stored case linked and
    // leaves its text in sCaseError. False with the reason in sErrMsg, the record unchanged, for a
    // text that does not parse.
    virtual bool Parse(const QString &sDataXml, IPMEntryEvents *cEvents, QString &sErrMsg, QString &sCaseError) = 0;
    // The record's row, its fields in order.
    virtual bool Build(QString &sDataXml, QString &sErrMsg) const = 0;

    // Looks the case up by its GUID or number through the helper. Found: the case's GUID, number and
    // row are held. Not found: false with the helper's text; a look-up by number then leaves no case
    // linked, one by GUID (the stored case) keeps its GUID so that a save does not unlink it.
    bool RetrieveCase(IPMEntryEvents *cEvents, const QString &sKey, bool bByGuid, QString &sErrMsg);
    // The case box emptied by the user: no case is linked any more.
    void ClearCase();

    QString caseId;
    QString caseRow;
    QString recipients;

protected:
    PMEntryFormRules() = default;
    PMEntryFormRules(const PMEntryFormRules &) = default;
    PMEntryFormRules &operator=(const PMEntryFormRules &) = default;

    // The record's case GUID.
    virtual QString &CaseGuid() = 0;

    // A whole new record's links: no case, no client, neither link box ticked, no alert.
    template <class Record>
    void ClearLinks(Record &r)
    {
        ClearCase();
        r.sCustomerGUID.clear();
        r.bCaseRelated = r.bContactLog = false;
        r.nAlertOffsetMinute = -1;
        r.sAlertMobile.clear();
    }
    // A new record's texts: no key, subject, description, place or remark.
    template <class Record>
    static void ClearTexts(Record &r)
    {
        r.sGuid.clear();
        r.sSubject.clear();
        r.sDesc.clear();
        r.sPlace.clear();
        r.sRemark.clear();
    }
    // Whether a row carries the field.
    static bool Has(const PcuGeneralItems &cRow, const char *sName);

    qint32 m_mode = 0;
    bool m_caseInput = true;
};
