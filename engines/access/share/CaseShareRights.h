// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class PcuDataset;
class PcuGeneralItems;
class RightsTreeModel;

// What the sharing dialog holds of one case or contact, without widgets: the principals it is shared
// with (users and roles, in list order), their rights rows (one per stored right) and the rights tree
// of the resource's type, which holds the rights of the current principal.
//
// Rights rows come as the sharing entries' query answers them (data block "D": "user_guid",
// "role_guid", "user_name", "type_name" 1 for a user and any other number for a role, "path_guid",
// "path_str", "access_type", "res_type"). A principal is its user GUID, or its role GUID when that is
// empty; GUIDs compare whole and without regard to case.
//
// The rows of a principal pass through as they came unless the tree was changed for it: nobody
// can change the tree but the adding of a principal, which gives the new principal an allow on each
// top-most right that the sharer may pass on whole (he holds every key at and below it), and nothing
// more: a sharer grants no right he does not hold. So a deny under an allow, or a right the
// definitions no longer know, stays as it was. Rows of a principal that is no longer listed are
// dropped at every store and at saving.
//
// Saving writes only what changed against the rows read, so that entries another user changed
// meanwhile are not overwritten from this copy; and the save is refused as a whole when the
// resource's entries changed since they were read (the stamp of the set "share"), when the sharer no
// longer holds the share right, or when he grants a right he does not hold (checked again by the
// store, whatever the dialog offered).
class CaseShareRights
{
public:
    // One row of the shared list, in its column order.
    struct Principal
    {
        QString userGUID;
        QString userName;
        // "用户" or "角色".
        QString typeName;
        QString roleGUID;

        QString GUID() const { return userGUID.isEmpty() ? roleGUID : userGUID; }
        bool IsUser() const { return !userGUID.isEmpty(); }
    };

    CaseShareRights();
    ~CaseShareRights();
    CaseShareRights(const CaseShareRights &) = delete;
    CaseShareRights &operator=(const CaseShareRights &) = delete;

    // Takes the rights rows and names the resource: type 1 (a case) when the case GUID is set, else 2.
    // Each principal is listed once, in the order of its first row. False with sError when the text is
    // no data XML or a row's "type_name" is no number; the principals read before stay listed.
    bool SetData(const QString &sDataXml, const QString &sCaseGUID, const QString &sContactGUID, QString &sError);
    const QString &CaseGUID() const { return m_caseGUID; }
    const QString &ContactGUID() const { return m_contactGUID; }
    qint32 ResType() const { return m_resType; }

    // The rights definitions (the lookup list "s_sys_res_func") of the resource's type into the tree.
    // False with sError when the list does not read or is no tree.
    bool LoadDefinitions(const QString &sListXml, QString &sError);
    RightsTreeModel &Tree() const { return *m_tree; }

    const std::vector<Principal> &Principals() const { return m_principals; }
    // The shared list as data XML (block "D", columns in Principal's order), for the list control.
    QString SharedListXml() const;
    // The listed principal of that GUID; nullptr when none.
    const Principal *FindPrincipal(const QString &sGUID) const;

    // The selection step: the tree is stored for the current principal, then shows the stored rights of
    // sGUID (nothing for an empty or unlisted one), which becomes the current principal. Throws
    // pelk::Error when the rows cannot be read or written.
    void ShowShareRights(const QString &sGUID);
    const QString &CurrentPrincipal() const { return m_current; }

    // The sharer: the logged-on user's GUID, the stamp of the set "share" read before the entries, and
    // what he holds on the resource (the answer of "access.getsharerrights": "path_str" and "held", 1
    // held, 0 not, -1 a group without a key). False with sError when the text is no data XML; the
    // sharer may then pass on nothing.
    bool SetSharer(const QString &sUserGUID, const QString &sReadStamp, const QString &sRightsXml, QString &sError);
    // The paths of the top-most rights the sharer may pass on whole, in path order.
    QStringList ShareablePaths() const;

    // Lists the entry of "role.getroleuserlist" (`_guid_`, `_name_`, "type" 1 a user and 0 a role) and
    // gives it an allow on each right of ShareablePaths (none when the sharer may pass on nothing); it
    // becomes the current principal. False, changing nothing, when it names no GUID or is listed
    // already. Throws pelk::Error as ShowShareRights.
    bool AddShareEntries(const PcuGeneralItems &cEntry);
    // Removes the first listed principal of that GUID from the list, and leaves no current principal;
    // its rows go at the next store or at saving. False when it is not listed.
    bool RemoveShareEntry(const QString &sGUID);

    // The rights rows as they stand (a dataset of block "D").
    QString RightsXml() const;

    // Stores the tree for the current principal and returns the transaction that stores what changed
    // against the rows read, or an empty text when nothing did. An entry is a principal's right (rows
    // without "path_guid" are passed over); one whose rows differ from those read is deleted
    // ("remove i", "access.delresitem") and written again from the rows ("access i"). Before any change
    // "shareright" checks the sharer's share right, "claim" takes the set from the stamp read to
    // sNewStamp and "grant i" checks each allow written. Throws pelk::Error unless exactly one of the
    // case and the contact is named.
    QString SaveTransactionXml(const QString &sNewStamp);

    // The refusal a failed save's engine error carries (another user's change, the share right lost,
    // a right the sharer does not hold); empty for any other failure.
    static QString RefusalText(const QString &sEngineError);

private:
    // The shared list from the rights rows: each principal once, in the order of its first row.
    bool LoadShareList(QString &sError);
    // The tree's decisions become the current principal's rows when it changed for them; rows of
    // unlisted principals are dropped.
    void StoreShareRights();
    // The principal's rows in the tree: each right with everything below it, a deeper row deciding.
    void Show(const QString &sGUID);
    // The new principal's rows: an allow on each right of ShareablePaths.
    void AllowSharerRights(const QString &sGUID, bool bUser);
    void DropUnlistedShareRights();
    // Rows of the principal (by the user column for a user, else the role column), last first.
    std::vector<qint32> RowsOf(const QString &sGUID, bool bUser) const;

    QString m_caseGUID;
    QString m_contactGUID;
    qint32 m_resType = 1;
    std::unique_ptr<PcuDataset> m_rights;
    std::vector<Principal> m_principals;
    std::unique_ptr<RightsTreeModel> m_tree;
    QString m_current;
    QString m_sharer;
    QString m_readStamp;
    QStringList m_shareable;
    // The entries' text as read, for what a save changes.
    QString m_readXml;
    // The tree changed since it showed the current principal's rows.
    bool m_changed = false;
};
