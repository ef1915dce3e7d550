// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include <QtCore/QString>

#include <memory>

class clsCHLGroupMgmtHelper;
class PucDataList;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace PucGroupTree {
struct GroupRow;
}

// What the template and the material management windows share: the group tree with the user's
// private root "@02", the firm's "@01" and, after a search, "最近搜索结果" "@FF"; the group menu
// mGroupOpt (load, new, rename, delete, refresh; Del, F2, F5 and the right button in the tree); the
// search through the family's find command into a result file deleted at close; and the list pane's
// head (the path of the node on show, "刷新") with the data list pdlList and a row for the window's
// buttons. Groups are written through the family's data helper, whose definitions decide what the
// user may change.
//
// Selecting a node only sets the menu's states; the list changes on a double click, the load entry,
// "刷新", a search or a data change, through the window's LoadList.
class frmCHLGroupMgmtFrame : public frmMgmtFrame
{
    Q_OBJECT

public:
    ~frmCHLGroupMgmtFrame() override;

    // The search-result file's full name; empty until the first search with a result.
    QString FindResultFile() const { return m_sFindResultFile; }
    // The GUID of the group whose items the list shows; empty for the search result, the window's
    // other fixed nodes and before the first load.
    QString ShownGroupGUID() const { return m_sShownGroupGUID; }
    QString MyRootKey() const { return m_sMyRootKey; }
    QString SystemRootKey() const { return m_sSystemRootKey; }

protected:
    struct Texts
    {
        QString sMyRoot;     // the private root's text before its tree is read
        QString sSystemRoot; // the firm root's
        QString sLoadGroup;  // the menu entry that loads a group's items
        QString sFindCmd;    // the family's search command
    };

    static constexpr int kKeyRole = Qt::UserRole;
    static constexpr int kTagRole = Qt::UserRole + 1;

    frmCHLGroupMgmtFrame(const QString &sClassName, QSize cMinSize, std::unique_ptr<clsCHLGroupMgmtHelper> cHelper,
                         Texts cTexts, QWidget *parent = nullptr);

    // The window's fixed top-level nodes after the two roots (none by default).
    virtual void AddFixedNodes() {}
    // A node that is never a group of the database besides the roots and the search result.
    virtual bool IsFixedNode(const QString &) const { return false; }
    // A group node's tag from its tree row, and a new group's from its parent's tag.
    virtual QString GroupTag(const PucGroupTree::GroupRow &cRow) const = 0;
    virtual QString NewGroupTag(const QString &sGUID, const QString &sParentTag) const = 0;
    virtual bool TagIsSystem(const QString &sTag) const = 0;
    // Loads the selected node's items; throws on failure, after emptying the list.
    virtual void LoadList() = 0;
    // The list buttons' states for the focused row.
    virtual void ListSelectionChanged() = 0;

    void TakeHost(IPelkHost *cHostObj) override;
    QStringList TreeIconIDs() const override;
    void ReleaseWindowObjects() override;
    void AfterRelease() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The selected node's items, with a failure shown.
    void LoadListShowing();
    void LoadGroupTree();
    void ApplyNodeRules();
    QTreeWidgetItem *Node(const QString &sKey) const;
    static QString NodeKey(const QTreeWidgetItem *cNode);
    static QString NodeTag(const QTreeWidgetItem *cNode);
    // Keeps or forgets the GUID of the group on show.
    void SetShownGroupGUID(const QString &sGUID) { m_sShownGroupGUID = sGUID; }
    // Whether the data change concerns the list on show: an item of the group shown, or a row the
    // list holds (the search result).
    bool ChangeConcernsList(const QString &sDataID);
    // The focused row's key, or throws sNoRow.
    QString FocusedKey(const QString &sNoRow, QString *sRowXml = nullptr) const;
    void RunCmd(const QString &sCmdName, std::initializer_list<std::pair<QString, QString>> cOptions,
                QVariant *vResult = nullptr);

    std::unique_ptr<clsCHLGroupMgmtHelper> m_cGroupHelper;

    QToolButton *cmdGroupOpt = nullptr;
    QPushButton *cmdFind = nullptr;
    QMenu *mGroupOpt = nullptr;
    QAction *mGLoadData = nullptr;
    QAction *mGNewGroup = nullptr;
    QAction *mGRenGroup = nullptr;
    QAction *mGDelGroup = nullptr;
    QAction *mGRefresh = nullptr;
    QWidget *picList = nullptr;
    QWidget *picListSub = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblGroupPath = nullptr;
    QPushButton *cmdRefresh = nullptr;
    PucDataList *pdlList = nullptr;
    // The list pane's bottom row, for the window's buttons.
    QHBoxLayout *ListButtons = nullptr;

private:
    void prvBuildControls();
    void prvBuildMenu();
    void prvConnectActions();
    // Fills the root keyed sRootKey from the tree XML; false with the error recorded in the window's
    // error object.
    // sTreeGUID: only the rows of that tree's root (their "tree_guid"), where the text holds two trees.
    bool FillTree(const QString &sTreeXml, QString &sRootKey, const QString &sTreeGUID = {});
    QTreeWidgetItem *prvAddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText);
    bool prvFindResultReady() const;
    // The "最近搜索结果" node, added once.
    void prvAddFindNode();
    void mGNewGroup_Click();
    void mGRenGroup_Click();
    void tvGroup_AfterLabelEdit(QTreeWidgetItem *cNode);
    void mGDelGroup_Click();
    void cmdFind_Click();

    Texts m_texts;
    QString m_sMyRootKey;
    QString m_sSystemRootKey;
    QString m_sFindResultFile;
    QString m_sShownGroupGUID;
    QTreeWidgetItem *m_cRenaming = nullptr;
    QString m_sRenameOldText;
};
