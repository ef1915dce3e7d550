// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class IPelkHost;
class PcuGeneralItems;

// What the template and the material management windows read and change through their data class:
// the items of a group, of the last search and (templates) the shared ones, the firm's system tree
// and the employee's private tree, new, renamed and deleted groups and memberships. The two classes
// are this one with their family: function prefix, root option, item parameter and column, the word
// of the failure message.
//
// Every operation from GetDataList on clears the error, runs its database calls through the host's
// engine and answers failure through its result with the error recorded; nothing is shown but by
// ShowError. Group writes carry the current employee and whether the user holds the family's manage
// right; the definitions decide what may change (the employee's own private groups, the firm's with
// the manage right, the system groups and roots never): an answer without a row is a refusal.
class clsCHLGroupMgmtHelper : public clsCHLDataHelper
{
public:
    struct Family
    {
        QString sClassName;   // the error object's description prefix
        QString sPrefix;      // "tpl." or "mat."
        QString sRootOption;  // the firm root's option of "@database"
        QString sItemParam;   // "tplguid" or "matguid"
        QString sItemWord;    // "模板" or "资料"
        QString sManageRight; // the right that lets the user change the firm's groups
        // The family's tree read takes the employee (another's private tree reads as none); the
        // group read always does.
        bool bGroupReadsTakeEmp = false;
        // The family's read of a tree by its root's GUID in one statement (the root's row and the
        // tree's otherwise); empty where the family has none.
        QString sTreeByRootFunc = {};
        // The family's read of both trees in one statement (each row with its root's GUID as
        // "tree_guid"), as the tree read by its root answers each; empty where the family has none.
        QString sTreesByRootsFunc = {};
    };

    ~clsCHLGroupMgmtHelper();

    // An error box with the recorded error; nothing when none is recorded.
    void ShowError() const;
    // Keeps the host object (owned by the host); a none host keeps the engine held so far.
    void SetHostObj(IPelkHost *cIHostObj);
    // Held only: the class raises no data-change event.
    void SetDataChangeListener(QObject *cListener);

    // The items of one group as the window's list reads them; empty text for none.
    bool GetDataList(QString &sDataList, const QString &sGroupGUID);
    // The block "result" of a saved search; a missing file answers true with nothing.
    bool GetDataList_FindResult(const QString &sFindResultFile, QString &sDataList);
    // The row of the item sItemGUID in a saved search takes the values of sRowXml (a row as the lists
    // read them), so that the search shows a change made since; nothing when the search lacks it.
    bool UpdateFindResultRow(const QString &sFindResultFile, const QString &sItemGUID, const QString &sRowXml);
    // The firm's tree (root option of "@database") and the employee's private tree; the private tree
    // is not read when the first fails.
    // With sSystemTree and sPrivateTree, a family reading both trees in one statement gives its one
    // answer as both texts and the roots' GUIDs that tell each tree's rows (their "tree_guid"); they
    // are empty where each text holds its tree alone.
    bool GetSystemAndPrivateGroupData(QString &sSystemData, QString &sPrivateData, QString *sSystemTree = nullptr,
                                      QString *sPrivateTree = nullptr);
    // Adds the group and answers the path string the database gave it.
    bool NewGroup(const QString &sGUID, const QString &sPGUID, const QString &sName, QString &sPathStr);
    bool RenameGroup(const QString &sGUID, const QString &sNewName);
    // The group and every group below it go, with their memberships; the items stay.
    bool DeleteGroupByPathStr(const QString &sPathStr);
    // The tree below the root group, the root first, parents before children; empty text for a GUID
    // without a group (an empty GUID names none: nothing is asked).
    bool GetGroupData(const QString &sRootGUID, QString &sGroupDataXml);
    // sItemListXml: general items whose values are item GUIDs; stops at the first failure, keeping
    // what was added before it.
    bool AddItemListToGroup(const QString &sGroupGUID, const QString &sItemListXml);
    // Adds the membership unless it exists already (then nothing is written).
    bool AddItemToGroup(const QString &sGroupGUID, const QString &sItemGUID, const QString &sItemName);
    // 1 member, 0 no member, -1 the test failed.
    qint32 IsItemInGroup(const QString &sGroupGUID, const QString &sItemGUID);

protected:
    explicit clsCHLGroupMgmtHelper(Family cFamily);

    // Runs a list read with the current employee's GUID (and the group, when given); false with the
    // error recorded.
    bool ReadEmpList(const QString &sFuncName, const QString *sGroupGUID, QString &sDataList);

private:
    QString prvFunc(const char *sName) const;
    // "0" or "1": whether the logged-on user holds the family's manage right.
    QString prvManageFlag() const;
    // Runs a group write with the employee and the manage flag; throws sRefused when it answered no row.
    void prvGroupWrite(const char *sName, PcuGeneralItems &cParams, const QString &sRefused);
    // The group's row (empty for none) as general items; throws on failure.
    void prvGroupRow(const QString &sGUID, const QString &sEmpGUID, PcuGeneralItems &cRow);

    Family m_family;
    QPointer<QObject> m_cDCListener;
};
