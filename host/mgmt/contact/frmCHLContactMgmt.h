// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include "clsCHLContactMgmtHelper.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class DataChangeListener;
class PucCaseList;
class PucContactList;
class PucDataList;
class PcuGeneralItems;
class QAction;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

// The contact management window "联系人管理", opened by "con.mgmt": three panes in nested splitters
// (the group tree on the left, the contact list top right, the focused contact's property pages below
// it). The tree holds the fixed categories (the user's own contacts, the shared ones by client type and
// kind, the colleagues), the user's private contact groups below the root group, which takes over the
// node "@01", and the latest search results ("@FF"). The group menu mGroupOpt loads a node's contacts,
// makes, deletes and renames private groups and rebuilds the tree (Del, F2, F5, the right button);
// contacts dragged from the contact list onto a private group move into it.
//
// Selecting a node only sets the menu's states; the contact list changes through the load entry, and
// lblGroupPath (its Tag property the node's key) tells which node the list shows; every rule of the
// contact list reads that shown node. At the open the user's own list shows its first rows; once the
// list has painted, the whole list takes their place (a load or a close before then drops that read).
//
// The contact list: its buttons find ("con.finditems" into the search-result file), share
// ("access.setcontact"), create, edit, view and delete contacts ("con.*" of the contacts engine) or
// remove one from the shown private group; its row menu mails ("email.compose"), sends an SMS
// ("pm.sendsms") or views; a drag from the user's own node or groups moves contacts onto a group. The
// window writes nothing but group memberships and reminder settings: the list follows the events of
// id 1000, the log page those of id 1001, both raised while the engine's command still runs.
//
// The focused contact's pages: its cases as a client ("case.openbyguid"), the user's contact logs with
// it ("con.newlog", "con.editlog", "con.viewlog", "con.deletelog") and the user's reminder settings
// for it, one row per kind of the lookup list "s_s_contact_remind_type". Cases and logs show under the
// user's own node and groups only; the stored reminder setting shows for every focused contact, and
// the reminder page stays disabled when the kinds cannot be read.
class frmCHLContactMgmt : public frmMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLContactMgmt(QWidget *parent = nullptr);
    ~frmCHLContactMgmt() override;

    // The search-result file's full name; empty until the first search.
    QString FindResultFile() const { return m_sFindResultFile; }
    // The key of the node standing for the user's root group: "@01" while there is none.
    QString PrivateRootKey() const { return m_sPrivateRootKey; }
    bool IsPrivateGroupKey(const QString &sKey) const;
    bool IsPrivateGroupNode(const QTreeWidgetItem *cNode) const;
    // Names the search-result file (when none is named yet) and adds the node "@FF" when missing.
    void EnsureSearchResultNode();

    // What the tree does with a drag from sSource (the contact list, or any other object) at a point of
    // its viewport: the node under it is highlighted when it is a private group and the drag comes
    // from the contact list. The event filter passes the drag's source; tests call these directly.
    void TreeDragEnter(const QObject *cSource);
    void TreeDragMove(const QPoint &cViewportPos, const QObject *cSource);
    void TreeDragLeave();
    void TreeDrop(const QPoint &cViewportPos, const QObject *cSource);
    // The node highlighted as drop target; none outside a drag.
    QTreeWidgetItem *DropTarget() const { return m_cDropTarget; }

    // The key of the node whose contacts the list shows; empty before the first load.
    QString ShownKey() const;
    // Whether the list shows the first rows of the user's own contacts and reads the whole list once it
    // has painted (the open of a long list); false once the whole list is in or the read was dropped.
    bool WholeListPending() const { return m_bWholeListPending; }
    // Whether a contact row added elsewhere belongs to the node keyed sNodeKey; false with the error
    // recorded for a row that does not parse.
    bool IsContactInNode(const QString &sNodeKey, const QString &sContactRowXml);
    // Whether the employee lookup list "nl.emplist" holds the contact as an employee's.
    bool IsEmployeeContact(const QString &sContactGUID);
    // The group GUID of the shown node; empty when none is shown or it has none.
    QString GetShownGroupGUID() const;
    // Starts the drag of the contact list: the platform's drag by default. Tests record the start
    // instead, since a platform drag runs until the button is released.
    void SetDragStarter(std::function<void(QWidget *cSource)> cStarter) { m_cDragStarter = std::move(cStarter); }

    // The reminder rows: the kind id in each check box's Tag; whether they carry the lookup list's kinds.
    qint32 RemindRowCount() const { return qint32(m_cRemindRows.size()); }
    bool RemindRowsReady() const { return m_bRemindRowsReady; }
    // Shows a reminder configuration (a stored row; the empty text clears every kind).
    bool ShowRemindCfg(const QString &sCfgXml);
    // The configuration the rows show, for the contact and employee; empty when no kind is ticked.
    bool GetRemindCfgXml(QString &sCfgXml, const QString &sContactGUID, const QString &sEmpGUID);

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override;
    std::pair<QString, QString> NodeImageIDs(const QTreeWidgetItem *cNode) const override;
    void ReleaseWindowObjects() override;
    void AfterRelease() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One reminder row of the page "联络提醒"; the day box's own arrows are its up-down buttons.
    struct RemindRow
    {
        QCheckBox *chkRemind = nullptr;
        QLabel *lblRemindDateDesc = nullptr;
        QSpinBox *txtRemindDelta = nullptr;
        QLabel *lblRemind = nullptr;
    };

    void prvBuildControls();
    void prvBuildMenu();
    void prvConnectActions();

    void BuildGroupTree();
    // Adds the private groups below the node keyed sRootKey, which becomes the root group's node;
    // false with the error recorded at the first row that cannot be placed.
    bool AddGroupNodes(const QString &sGroupRowsXml, QString &sRootKey);
    // The node's list as data XML, or with cRows its records handed to cRows (sContactList stays empty
    // but for a saved search); with bFirstRows and cRows the own list's first rows only. False with the
    // error recorded.
    bool LoadNodeContactList(const QString &sKey, QString &sContactList, const QString &sGroupGUID,
                             const clsCHLContactMgmtHelper::ListRows *cRows = nullptr, bool bFirstRows = false);
    // Loads the node's records into the list (the first rows only with bFirstRows, their top-level rows
    // counted into *nTopRows); false with the error shown: a list that could not be read is emptied,
    // unless bKeepOnFailure leaves it as it was.
    bool prvLoadNodeRows(const QString &sKey, const QString &sGroupGUID, bool bFirstRows, qint32 *nTopRows,
                         const QString &sSelItemKey, bool bKeepOnFailure);
    // The whole own list in place of its first rows, when load nLoad is still the list's: the focused
    // contact and the scroll position kept, the pages not read again for the same contact.
    void prvReadWholeList(quint32 nLoad);
    // Whether the node's list is loaded from the records as the engine reads them.
    bool prvNodeReadsRows(const QString &sKey) const;
    void InitContactList();
    void ApplyNodeRules(QTreeWidgetItem *cNode);
    QTreeWidgetItem *prvAddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText,
                                const QString &sTag = {});
    QTreeWidgetItem *prvNode(const QString &sKey) const;
    bool prvFindResultReady() const;

    void mGLoadData_Click();
    void mGNewGroup_Click();
    void mGDelGroup_Click();
    void mGRenGroup_Click();
    void mGRefresh_Click();
    void tvGroup_DblClick();
    void tvGroup_AfterLabelEdit(QTreeWidgetItem *cNode);
    void prvSetDropTarget(QTreeWidgetItem *cNode);
    bool prvFromContactList(const QObject *cSource) const;

    // The contact list.
    void pclContact_SelectionChanged();
    void pclContact_RowDblClick(const QString &sContactGUID);
    void pclContact_RowContextMenuClicked(qint32 nMenuID);
    void pclContact_BeginDrag();
    bool LoadContactTabs(const QString &sDataXml, const QString &sContactLogXml, const QString &sCaseListXml,
                         const QString &sRemindCfgXml);
    void EnableContactTabs(bool bEnabled);
    bool IsShownNodePrivateGroup() const;
    bool IsShownNodeColleagues() const;
    QString prvFocusedContact(QString *sRowXml = nullptr, QString *sParentKey = nullptr) const;
    void cmdFindContact_Click();
    void cmdShare_Click();
    void cmdAddContact_Click();
    void cmdEditContact_Click();
    void cmdViewContact_Click();
    void cmdDelContact_Click();
    void ContactDataChanged(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    // Runs a command with its options (none: nullptr); false when the host refused it or it failed.
    bool prvRunCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QString *sResultXml = nullptr);
    // Runs a command; a failure shows the host's message, titled sTitle or the product name.
    void prvRunCmdShowing(const QString &sCmdName, const PcuGeneralItems *cOptions, const QString &sTitle = {});
    // Runs an action whose failures throw: the error's description in an error box.
    void prvAct(const std::function<void()> &cAction);

    // The pages of the focused contact.
    void InitPropertyPages();
    // Registers the lookup lists the window reads.
    void prvRegisterLookupLists();
    void InitLogList();
    void InitCaseList();
    bool BuildRemindCfgRows(const QString &sRemindTypeXml);
    void prvAddRemindRow(qint32 k);
    void prvRemindRowEnable(const RemindRow &cRow);
    void pdlCase_SelectionChanged();
    void cmdOpenCase_Click();
    void pdlLog_SelectionChanged();
    void cmdAddLog_Click();
    // "con.editlog", "con.deletelog" or "con.viewlog" for the focused log.
    void prvLogCmd(const QString &sCmdName);
    void LogDataChanged(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    void cmdResetRemindCfg_Click();
    void cmdUpdateRemindCfg_Click();

    std::unique_ptr<clsCHLContactMgmtHelper> m_cDataHelper;
    QString m_sEmpGUID;
    // The listeners of ids 1000 and 1001 (one shared object); the contact list's handlers bind them.
    QPointer<DataChangeListener> m_cDCConListener;
    QPointer<DataChangeListener> m_cDCConLogListener;
    QString m_sPrivateRootKey;
    QString m_sFindResultFile;
    // The node whose label is being edited through the rename entry, with its text before.
    QTreeWidgetItem *m_cRenaming = nullptr;
    QString m_sRenameOldText;
    QTreeWidgetItem *m_cDropTarget = nullptr;
    std::function<void(QWidget *)> m_cDragStarter;
    QMetaObject::Connection m_cDCConnections[6];
    std::vector<RemindRow> m_cRemindRows;
    // The rows carry the kinds of "s_s_contact_remind_type": without them nothing is shown or stored.
    bool m_bRemindRowsReady = false;
    // Each load of the list takes the next number; a whole read waiting for an older one is dropped.
    quint32 m_nListLoad = 0;
    bool m_bWholeListPending = false;
    // The list's grid has painted once: the open's first rows are on screen.
    bool m_bListPainted = false;
    // While the whole list replaces its first rows: the selection it restores reads no pages.
    bool m_bKeepingPages = false;

    QPushButton *cmdGroupOpt = nullptr;
    QPushButton *cmdFindContact = nullptr;
    QMenu *mGroupOpt = nullptr;
    QAction *mGLoadData = nullptr;
    QAction *mGNewGroup = nullptr;
    QAction *mGDelGroup = nullptr;
    QAction *mGRenGroup = nullptr;
    QAction *mGRefresh = nullptr;

    QSplitter *splRight = nullptr;
    QWidget *picContact = nullptr;
    QWidget *picListSub = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblGroupPath = nullptr;
    PucContactList *pclContact = nullptr;
    QPushButton *cmdShare = nullptr;
    QPushButton *cmdAddContact = nullptr;
    QPushButton *cmdEditContact = nullptr;
    QPushButton *cmdDelContact = nullptr;
    QPushButton *cmdViewContact = nullptr;

    QWidget *picProperty = nullptr;
    QTabWidget *tabProp = nullptr;
    PucCaseList *pdlCase = nullptr;
    QPushButton *cmdOpenCase = nullptr;
    PucDataList *pdlLog = nullptr;
    QPushButton *cmdFindLog = nullptr;
    QPushButton *cmdAddLog = nullptr;
    QPushButton *cmdEditLog = nullptr;
    QPushButton *cmdDelLog = nullptr;
    QPushButton *cmdViewLog = nullptr;
    QGroupBox *fraRemindCfg = nullptr;
    QWidget *picRemindCfgList = nullptr;
    QPushButton *cmdResetRemindCfg = nullptr;
    QPushButton *cmdUpdateRemindCfg = nullptr;
};
