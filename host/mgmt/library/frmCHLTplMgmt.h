// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCHLGroupMgmtFrame.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class clsCHLTplMgmtHelper;
class QAction;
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
class frmCHLTplMgmt : public frmCHLGroupMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLTplMgmt(QWidget *parent = nullptr);
    ~frmCHLTplMgmt() override;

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
    bool ApplySkinPictures(IPelkSkin *cSkin) override;
    void DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) override;
    void AddFixedNodes() override;
    bool IsFixedNode(const QString &sKey) const override;
    QString GroupTag(const PucGroupTree::GroupRow &cRow) const override;
    QString NewGroupTag(const QString &sGUID, const QString &sParentTag) const override;
    bool TagIsSystem(const QString &sTag) const override;
    void LoadList() override;
    void ListSelectionChanged() override;

private:
    void prvBuildControls();
    void prvBuildMenus();
    void prvConnectActions();
    void cmdNew_Click();
    void cmdImport_Click();
    void cmdEdit_ItemClick(QAction *cItem);
    void cmdView_Click();
    void cmdDelete_Click();

    clsCHLTplMgmtHelper *m_cDataHelper = nullptr;
    std::function<QString(QWidget *)> m_cFileChooser;

    QPushButton *cmdImport = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdNew = nullptr;
    QToolButton *cmdEditPush = nullptr;
    QToolButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdView = nullptr;
};
