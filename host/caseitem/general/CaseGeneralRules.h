// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class PcuGeneralItems;
class PdsLookupDataMgr;

// The rules of the case window's general tab without its widgets: the case state the tab keeps, the
// texts its fields show (looked up in the lookup lists of the manager given), the case-operation
// entries, the change row of the nine editable fields and the commands its buttons and menus send.
// Errors are thrown as pelk::Error with the texts the tab shows.
class CaseGeneralRules
{
public:
    // The case types and the charge type the display rules know.
    static constexpr qint32 kLitigation = 1;
    static constexpr qint32 kNonLitigation = 2;
    static constexpr qint32 kChargeByHour = 2;

    // A dotted command and its options in the order they are sent.
    struct Command
    {
        QString name;
        std::vector<std::pair<QString, QString>> options;
        // The command XML as the host runs it.
        QString Xml() const;
    };

    // The entries of the case-operation menu that depend on the case.
    struct OperationEntries
    {
        bool closeVisible = false;
        QString closeCaption;
        bool fileVisible = false;
        bool restoreVisible = false;
        bool separatorVisible = false;
    };

    // What the nine editable inputs hold. A combo without a selection holds nothing.
    struct Edits
    {
        QString caseName;
        bool legalAid = false;
        std::optional<qint32> abroad;
        std::optional<qint32> phase;
        std::optional<qint32> role;
        QString desc;
        QString solution;
        QString dealership;
        QString opposingName;
    };

    // The refusal of a case name that would be saved empty.
    static inline const QString kEmptyNameRefusal = QStringLiteral("卷宗名称不能为空。");
    // The longest basic facts and strategy texts.
    static constexpr qint32 kMaxTextLength = 500;

    // cLookup is kept, not owned; without one every looked-up text is empty.
    explicit CaseGeneralRules(PdsLookupDataMgr *cLookup = nullptr);
    ~CaseGeneralRules();
    CaseGeneralRules(const CaseGeneralRules &) = delete;
    CaseGeneralRules &operator=(const CaseGeneralRules &) = delete;

    void SetLookupDataMgr(PdsLookupDataMgr *cLookup);

    // Row 1 of block "general" or "sfb" of the general data; throws the dataset's error or
    // "卷宗数据格式错误－没有找到卷宗基本数据。" / "...司法部分类数据。".
    static std::shared_ptr<PcuGeneralItems> GeneralRow(const QString &sDatasetXml);
    static std::shared_ptr<PcuGeneralItems> SfbRow(const QString &sDatasetXml);
    // Both rows from one reading of the general data: throws as GeneralRow does; the "sfb" row is
    // nullptr when missing, and SfbOf throws then as SfbRow does.
    struct GeneralRows
    {
        std::shared_ptr<PcuGeneralItems> general;
        std::shared_ptr<PcuGeneralItems> sfb;
    };
    static GeneralRows Rows(const QString &sDatasetXml);
    static const PcuGeneralItems &SfbOf(const GeneralRows &cRows);

    // Takes the case state from a "general" row: number, name, status, type, charge type, agreement
    // document and template, agency authority text and the lawyer in charge.
    void TakeCaseState(const PcuGeneralItems &cRow);
    // Takes the status and dates only (after a case action); the editable fields stay as they are.
    void TakeStatus(const PcuGeneralItems &cRow);
    // The charge type of a row ("case.setchargetype" answers one).
    void TakeChargeType(const PcuGeneralItems &cRow);

    QString CaseID() const { return m_caseID; }
    QString CaseName() const { return m_caseName; }
    qint32 CaseStatus() const { return m_status; }
    qint32 CaseType() const { return m_type; }
    qint32 ChargeType() const { return m_chargeType; }
    QString AgreementDocGUID() const { return m_agreementDoc; }
    QString AgreementTplGUID() const { return m_agreementTpl; }
    // The documents tab made another document the agency agreement.
    void SetAgreement(const QString &sDocGUID, const QString &sTplGUID)
    {
        m_agreementDoc = sDocGUID;
        m_agreementTpl = sTplGUID;
    }
    QString Dealership() const { return m_dealership; }
    QString ChargeEmpGUID() const { return m_chargeEmp; }
    bool Litigation() const { return m_type == kLitigation; }

    QString StatusText(qint32 nStatus) const;
    // A stored date as "yyyy-MM-dd", whatever the locale; empty for anything that is no date.
    static QString DateText(const QString &sStored);
    QString CaseTypeName(qint32 nType) const;
    // The legal department's code, a space and its name.
    QString CategoryText(const QString &sCategoryGUID) const;
    // "案　　由：" for litigation, "业务类型：" otherwise.
    static QString ReasonLabel(qint32 nType);
    // The cause of action of a litigation case, else the name of its business type.
    QString ReasonText(const PcuGeneralItems &cRow, qint32 nType) const;
    QString ChargeTypeName(qint32 nChargeType) const;
    // "－" by the hour, else the value's leading number as "#,##0.00".
    static QString CaseValueText(qint32 nChargeType, const QString &sCaseValue);
    // The category's names from the root down, each after a backslash; a parent link met twice ends
    // the walk, so a cyclic list cannot hold the window.
    QString SFBCategoryPath(const QString &sCategoryGUID) const;
    // The fixed opposing role of a role type; empty when it has none or the type is unknown.
    QString FixedOpposingRole(qint32 nRole) const;

    // A filed case is editable by nobody: its restore is offered to whoever may open the window for
    // changes and read its general data (bMayRestore).
    static OperationEntries Operations(bool bEditable, qint32 nStatus, bool bMayRestore);

    // The change row of the edits against the general data loaded (a "row" of "col" elements, in
    // the order of the nine fields; empty when nothing changed). Throws the refusal of a missing
    // choice or an empty name.
    QString ChangeRow(const Edits &cEdits, const QString &sLoadedDatasetXml) const;
    // The general row read from the data loaded, kept so that comparing with that same text (every
    // close asks) reads it no second time.
    void KeepLoadedRow(const QString &sLoadedDatasetXml, std::shared_ptr<PcuGeneralItems> cRow) const;

    // The command of a button (sKey empty) or of a menu entry (the hidden menu button's name and the
    // entry's key); nothing for a key without command. sCaseIDShown is the number the tab shows.
    std::optional<Command> CommandFor(const QString &sControl, const QString &sKey, const QString &sCaseGUID,
                                      const QString &sCaseIDShown) const;
    // The agency authority text after the picker answered: appended on a new line unless the input
    // holds only blanks.
    static QString AppendDealership(const QString &sCurrent, const QString &sPicked);

private:
    std::shared_ptr<PcuGeneralItems> LookupRow(const QString &sList, const QString &sKeyCol,
                                               const QString &sKeyValue) const;
    QString LookupName(const QString &sList, const QString &sKeyCol, const QString &sKeyValue) const;

    std::shared_ptr<PcuGeneralItems> LoadedRow(const QString &sLoadedDatasetXml) const;

    QPointer<QObject> m_lookup;
    mutable QString m_loadedXml;
    mutable std::shared_ptr<PcuGeneralItems> m_loadedRow;
    QString m_caseID;
    QString m_caseName;
    qint32 m_status = 0;
    qint32 m_type = 0;
    qint32 m_chargeType = 0;
    QString m_agreementDoc;
    QString m_agreementTpl;
    QString m_dealership;
    QString m_chargeEmp;
};
