// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IMgmtItemEvents.h"
#include "IMgmtItemHelper.h"
#include "clsLibDataHelper.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class IPdaeDataAccess;
class PcuGeneralItems;
class frmMgmtItemBase;

// The frame of every master-data item helper: it opens the entity's item dialog modally, answers the
// dialog's checks, lists and saves with the entity's named database functions ("<family>.getitem",
// ".additem", ".updateitem", ".deleteitem" and the checks), deletes items, and tells the listener
// about every successful write under the entity's data-change id, with the item's GUID and row (an
// empty row for a deletion). Public operations clear the error, trap everything and answer false
// with it recorded.
//
// What the database refuses decides: an item the get function does not find opens no dialog ("指定的
// 项目没有找到。"), and an update that leaves no such item fails the same way; a write that a unique
// index refuses answers the entity's own "already used" message, found by asking the checks again;
// the entity's lookup list, when it has one, is fetched again (forced) after every successful write
// and delete.
class clsMgmtItemHelper : public clsLibDataHelper, public IMgmtItemHelper, public IMgmtItemEvents
{
public:
    ~clsMgmtItemHelper() override;

    QString GetLastError() const override;
    void RaiseLastError() const override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;

    bool AddItemUI(const QString &sInitDataXml, QWidget *ParentForm, QString *sResultXml) override;
    bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml) override;
    bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm) override;
    bool DeleteItem(const QString &sItemGUID, QString *sResultXml) override;
    // Fails: only the agency-authority helper chooses.
    bool SelectItemUI(const QString &sCaseGUID, QString &sResultXml, QWidget *ParentForm) override;

    // The dialog's events. A failure answers the recorded error, else the entity's fixed text.
    void CheckUsedAction(const QString &sCheck, const QString &sValue, const QString &sExcludeGUID, bool &bUsed,
                         QString &sErrMsg) override;
    void LoadListAction(const QString &sList, const QString &sValue, QString &sListXml, QString &sErrMsg) override;
    void DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;

protected:
    // One list the dialog may ask for ("emp"): the function takes the value the dialog sends as its
    // one parameter (an empty name: the function takes none).
    struct ItemList
    {
        QString list;
        QString function;
        QString failText;
        QString param = QStringLiteral("guid");
    };
    struct Config
    {
        // The class name: the prefix of the error descriptions.
        QString className;
        // The function family ("dept" for "dept.getitem" ...).
        QString family;
        qint32 dataChangeId = -1;
        QString addFailText;
        QString updateFailText;
        std::vector<UsedCheck> checks;
        std::vector<ItemList> lists;
        // The lookup list fetched again after every write; empty for none.
        QString lookupList;
        // The update function, when it is not "<family>.updateitem".
        QString updateFunction;
        // Asked before a delete, when set: a "result_code" other than 0 refuses it with "result_str".
        QString canDeleteFunction;
    };

    explicit clsMgmtItemHelper(Config cConfig);

    // Makes the updates versioned, for items several users edit at once: sVersionFunction answers the
    // item's "row_version" by "guid", sUpdateFunction writes the changed columns by "guid" and
    // "rowversion" and changes no row (failing the call) at another version. An edit then stores only
    // the fields its user changed against the row the dialog was opened with; a field another user
    // changed meanwhile refuses the save with sChangedText, and nothing is stored.
    void UseRowVersion(const QString &sVersionFunction, const QString &sUpdateFunction, const QString &sChangedText);
    // The same with the family's "<family>.getrowversion" and the update function's "…version" twin.
    void UseRowVersion(const QString &sChangedText);
    bool Versioned() const { return !m_versionFunction.isEmpty(); }
    const QString &ChangedText() const { return m_changedText; }
    // The item's row version then its row as DBGetDataItem answers it; throws when it is gone.
    QString ReadStored(const QString &sGuid, qint32 &nVersion);
    // The item as stored now kept so; a read that fails leaves the save standing and keeps nothing.
    void KeepStoredRow(const QString &sGuid);
    // Whether two texts of a column mean the same value (the dialog may spell a stored one otherwise).
    virtual bool SameValue(const QString &sColumn, const QString &a, const QString &b) const;

    // A new dialog of the entity over ParentForm.
    virtual std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) = 0;
    // A delete the database refused: the text to record instead of the database's, or "" to keep it.
    virtual QString ExplainDeleteRefusal(const QString &sItemGUID);

    IPelkHost *HostObj() const { return m_host; }
    const Config &Settings() const { return m_cfg; }
    // The function's whole data XML (header row included); throws the engine's error.
    QString GetAll(const QString &sFunction, const PcuGeneralItems &cParams);

    // The item's row; "指定的项目没有找到。" when there is none. An entity may read more of the item.
    virtual QString DBGetDataItem(const QString &sItemGUID);
    // After a refused write: the used text of the first check the row now fails, else "".
    QString UsedRefusal(const QString &sGuid, const QString &sDataXml);
    // Fetches the entity's lookup list again (forced), when it has one, and every other list whose
    // table has changed since it was fetched.
    void RefreshLookupList();

private:
    // The dialog in eMode preset with sDataXml; sResultXml (when given) the row after "确定".
    void ShowItemDialog(qint32 eMode, const QString &sDataXml, QString *sResultXml, QWidget *ParentForm);
    void DBAddDataItem(const QString &sDataXml);
    void DBUpdateDataItem(const QString &sGuid, const QString &sDataXml);
    void DBDeleteDataItem(const QString &sItemGUID);
    // Throws the function's "result_str" when the configured pre-check refuses the delete.
    void CheckCanBeDeleted(const QString &sItemGUID);

    Config m_cfg;
    QString m_versionFunction;
    QString m_versionedUpdate;
    QString m_changedText;
    frmMgmtItemBase *wndDataItem = nullptr;
};
