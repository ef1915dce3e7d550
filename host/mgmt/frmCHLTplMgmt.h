// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class clsCHLTplMgmtHelper;
class PucDataList;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The template management window "模板管理", opened by "tpl.mgmt": the group tree on the left (the
// user's private groups under "我的模板", the firm's under "系统模板", the shared templates "共享模板" and,
// after a search, "最近搜索结果"), the templates of the node on show on the right. The group menu
// mGroupOpt loads a node's templates, makes, renames and deletes groups and rebuilds the tree (Del,
// F2, F5, the right button); groups are written through the data helper, whose definitions decide
// what the user may change.
//
// Selecting a node only sets the menu's states; the list changes on a double click, "读取该组模板",
// "刷新", a search or a template change (id 3000). Every template operation is a command of the
// template library ("tpl.new", "tpl.importfile", "tpl.editfile", "tpl.edit", "tpl.viewfile",
// "tpl.delete", "tpl.finditems"); the list follows the changes they announce.
class frmCHLTplMgmt : public frmMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLTplMgmt(QWidget *parent = nullptr);
    ~frmCHLTplMgmt() override;

    // The search-result file's full name; empty until the first search with a result.
    QString FindResultFile() const { return m_sFindResultFile; }
    // The GUID of the group whose templates the list shows; empty for the shared templates, the
    // search result and before the first load.
    QString ShownGroupGUID() const { return m_sShownGroupGUID; }
    QString MyRootKey() const { return m_sMyRootKey; }
    QString SystemRootKey() const { return m_sSystemRootKey; }
    // The list's column definition (root "def", one "col" per column).
    static QString ColumnDefinition();
    // Asks for the file to import: the platform's open-file dialog by default; tests answer instead.
    void SetFileChooser(std::function<QString(QWidget *)> cChooser) { m_cFileChooser = std::move(cChooser); }

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void AfterFirstSkin() override;
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override;
    bool ApplySkinPictures(IPelkSkin *cSkin) override;
    void DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) override;
    void ReleaseWindowObjects() override;
    void AfterRelease() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvBuildControls();
    void prvBuildMenus();
    void prvConnectActions();
    void LoadGroupTree();
    // Fills the root keyed sRootKey from the tree XML; false with the error recorded in the window's
    // error object.
    bool FillTree(const QString &sTreeXml, QString &sRootKey);
    QTreeWidgetItem *prvAddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText);
    QTreeWidgetItem *prvNode(const QString &sKey) const;
    bool prvFindResultReady() const;
    void ApplyNodeRules();
    // Loads the selected node's templates; throws on failure, after emptying the list.
    void LoadList();
    void prvLoadListShowing();
    void pdlList_SelectionChanged();
    void mGNewGroup_Click();
    void mGRenGroup_Click();
    void tvGroup_AfterLabelEdit(QTreeWidgetItem *cNode);
    void mGDelGroup_Click();
    void cmdNew_Click();
    void cmdImport_Click();
    void cmdEdit_ItemClick(QAction *cItem);
    void cmdView_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    // The focused row's key, or throws sNoRow.
    QString prvFocusedKey(const QString &sNoRow, QString *sRowXml = nullptr) const;
    void prvRunCmd(const QString &sCmdName, std::initializer_list<std::pair<QString, QString>> cOptions,
                   QVariant *vResult = nullptr);

    std::unique_ptr<clsCHLTplMgmtHelper> m_cDataHelper;
    QString m_sMyRootKey;
    QString m_sSystemRootKey;
    QString m_sFindResultFile;
    QString m_sShownGroupGUID;
    QTreeWidgetItem *m_cRenaming = nullptr;
    QString m_sRenameOldText;
    std::function<QString(QWidget *)> m_cFileChooser;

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
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdNew = nullptr;
    QToolButton *cmdEditPush = nullptr;
    QToolButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdView = nullptr;
};
