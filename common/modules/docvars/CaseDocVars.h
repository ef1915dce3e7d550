// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <vector>

class IPdaeDataAccess;
class IPelkHost;
class PcuErrObject;
class PdsLookupDataMgr;

// The template variables of generated documents, written once for the case start-document
// generator, the host's variant of it and the letter generator: the case with its parties and
// co-handling lawyers, a chosen contact, the document and the firm, and the readers that fetch their
// rows. Where the generators differ the difference is a parameter here.
//
// A variable is one general item: Name the document property ("$VMBT_..."), Value the text,
// TypeString the placeholder of RTF and text documents ("%...%"). Sets travel as DocVarsXml, the
// items saved with root "row" and item "col".
//
// Errors are recorded in the owner's error object (each operation clears it first) and reported
// through the result, so the generators keep one error object for their whole contract.
class CaseDocVars
{
public:
    // The case fields that become variables. Full: the start document's set. Short: the set of the
    // host's generator and of the letter, without the dealership, the way the case was taken in, the
    // opposing party's role, the receivable and the charge agreement.
    enum class CaseFieldSet { Full, Short };

    // How one contact's variables are named: "$VMBT_" + sNamePrefix + suffix, placeholder "%" +
    // sAliasPrefix + tail. With bWithTitle a person also gets "TITLE" (the form of address); with
    // bKindFromRecord the contact kind is taken from the record (1 company, 2 person) instead of
    // the caller's.
    struct ContactNaming
    {
        QString sNamePrefix;
        QString sAliasPrefix;
        bool bWithTitle = false;
        bool bKindFromRecord = false;
    };
    // A template's contact slot: "C1" names "$VMBT_C1_NAME" with the placeholder "%C1_LXRMC%".
    static ContactNaming SlotNaming(const QString &sPrefix);
    // A letter's recipient: no group in the names ("$VMBT_NAME", "%LXRMC%"), the form of address,
    // the kind by the record's company flag.
    static ContactNaming RecipientNaming();

    // The contact kinds of a template configuration.
    static constexpr qint32 kKindCompany = 1;
    static constexpr qint32 kKindPerson = 2;
    static constexpr qint32 kKindAny = 3;

    // cErrO is the owner's error object; it outlives this catalogue.
    explicit CaseDocVars(PcuErrObject &cErrO);

    // Keeps the host (not owned) and takes its data access engine and lookup-data manager.
    void SetHostObj(IPelkHost *cIHostObj);
    // The date ages are counted to; the current date when none is set.
    void SetToday(const QDate &dToday) { m_today = dToday; }

    // The case's variables into sVarsXml (unchanged on failure): case fields, one group per role that
    // has a contact, the co-handling lawyers. The logged-on user's rights on the case decide the fees.
    bool GetCaseVars(const QString &sCaseGuid, QString &sVarsXml, CaseFieldSet eSet = CaseFieldSet::Full);
    // A template slot's contact: prefix "C1" to "C4", kind 1 company, 2 person, 3 either (any other
    // adds only the variables every kind gets).
    bool GetContactVars(const QString &sContactGuid, QString &sVarsXml, const QString &sPrefix, qint32 nKind);
    bool GetContactVars(const QString &sContactGuid, QString &sVarsXml, const ContactNaming &cNaming, qint32 nKind);
    // The one-line description of a person (empty for a company, which leaves the three texts as
    // they came); the gender, citizenship and ethnic-group texts through the references.
    QString GetContactBriefInfo(const PcuGeneralItems &cContact, QString &sGender, QString &sNation,
                                QString &sEthnicGroup);
    // The document's number and title (when its row has them) and the firm's data. sVarsXml is
    // emptied first and stays empty on failure.
    bool GetGeneralVars(const QString &sDocItemXml, QString &sVarsXml);

    // The case row by GUID, else by number; both come back from the row.
    bool GetCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sRowXml);
    // The case's contact rows as data block "D", followed by the rows of the two parties' legal
    // representatives (types 65537 and 65577).
    bool GetCaseContactData(const QString &sCaseGuid, QString &sDataXml);
    // One contact row as the current employee may see it.
    bool GetContactItem(const QString &sContactGuid, QString &sRowXml);
    // The template's own file written to sFilename, which must lie in the host's temp folder.
    bool DownloadTplFile(const QString &sTplGuid, const QString &sFilename);

    // One variable as a template author sees it: the placeholder, what it holds, an example value.
    struct VarNote
    {
        QString sPlaceholder;
        QString sMeaning;
        QString sExample;
    };
    // The variables a template may hold, in the order the generators add them: those of every
    // document (its number and title, the firm), then the case's with its parties when bCase, then
    // those of each configured contact (slot "C1" to "C4" with its title and kind 1, 2 or 3).
    struct SlotNote
    {
        QString sTitle;
        qint32 nKind = kKindAny;
    };
    static std::vector<VarNote> VarNotes(bool bCase, const std::vector<SlotNote> &cSlots);

    // Every variable whose value is blank takes its placeholder as value, so that the placeholder
    // stays visible in the document.
    static void FillEmptyWithPlaceholders(PcuGeneralItems &cVars);

    // The engine and lookup-data manager taken from the host; throw pelk::Error (ObjectNotSet)
    // without them.
    IPdaeDataAccess &Engine() const;
    PdsLookupDataMgr &Lookup() const;
    // The lookup list's column of the first row whose key column holds the key; false when none.
    // Throws when the list cannot be read.
    bool LookupValue(const QString &sList, const QString &sKeyCol, const QString &sKey, const QString &sValueCol,
                     QString &sValue) const;

private:
    // bFinance: the user may see the case's fees ("case.trans.view"); without it the receivable and
    // the charge agreement hold their placeholders.
    void AddCaseFields(const PcuGeneralItems &cCase, PcuGeneralItems &cVars, CaseFieldSet eSet, bool bFinance) const;
    void AddRoleVars(const PcuGeneralItems &cContact, const QString &sPrefix, PcuGeneralItems &cVars);
    void ReadCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sRowXml);
    void ReadCaseContactData(const QString &sCaseGuid, QString &sDataXml);
    void ReadContactItem(const QString &sContactGuid, QString &sRowXml);

    PcuErrObject &m_cErrO;
    IPelkHost *m_cHostObj = nullptr;
    IPdaeDataAccess *m_cEngine = nullptr;
    PdsLookupDataMgr *m_cLookup = nullptr;
    QDate m_today;
};
