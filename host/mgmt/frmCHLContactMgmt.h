// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class clsCHLContactMgmtHelper;
class DataChangeListener;
class PucCaseList;
class PucContactList;
class PucDataList;
class QAction;
class QGroupBox;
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
// lblGroupPath (its Tag property the node's key) tells which node the list shows. The contact list's
// own buttons, its row menu and the property pages are laid out here and stay disabled until the
// list's selection handling takes them over.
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
    void prvBuildControls();
    void prvBuildMenu();
    void prvConnectActions();

    void BuildGroupTree();
    // Adds the private groups below the node keyed sRootKey, which becomes the root group's node;
    // false with the error recorded at the first row that cannot be placed.
    bool AddGroupNodes(const QString &sGroupRowsXml, QString &sRootKey);
    bool LoadNodeContactList(const QString &sKey, QString &sContactList, const QString &sGroupGUID);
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
    QPushButton *cmdResetRemindCfg = nullptr;
    QPushButton *cmdUpdateRemindCfg = nullptr;
};
