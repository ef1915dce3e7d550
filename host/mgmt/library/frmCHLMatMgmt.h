// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCHLGroupMgmtFrame.h"

#include <QtCore/QString>

class MaterialPreview;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// The material management window "法律资料管理", opened by "mat.mgmt": the group tree (the user's
// material groups under "我的资料库", the firm's under "系统资料库" and, after a search, "最近搜索结果"),
// the materials of the node on show in the column set of the group's kind (books, e-documents, web
// links; the general set for the search result and groups of no kind), and the preview of the
// selected material below the list. Every material operation is a command: "mat.newbook",
// "mat.newebook", "mat.newweblink", "mat.edit", "mat.delete", "mat.prepareview", "mat.finditems"
// of the material library and "case.newref_lib" of the second case library; the list follows the
// changes they announce (id 4000).
class frmCHLMatMgmt : public frmCHLGroupMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLMatMgmt(QWidget *parent = nullptr);
    ~frmCHLMatMgmt() override;

    // The column set on show: -1 general, 1 books, 2 e-documents, 4 web links.
    qint32 ColumnSet() const { return m_nColumnSet; }
    // The list's kind icons, in the order the skin's strip holds them.
    static QList<qint32> KindIconIDs();

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void AfterFirstSkin() override;
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    bool ApplySkinPictures(IPelkSkin *cSkin) override;
    void AfterColorSet() override;
    void DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) override;
    QString GroupTag(const PucGroupTree::GroupRow &cRow) const override;
    QString NewGroupTag(const QString &sGUID, const QString &sParentTag) const override;
    bool TagIsSystem(const QString &sTag) const override;
    void LoadList() override;
    void ListSelectionChanged() override;

private:
    void prvBuildControls();
    void prvBuildMenus();
    void prvConnectActions();
    // Rebuilds the columns only when the set changes, so the user's column changes survive.
    void ApplyColumnSet(qint32 nMaterialType);
    void ClearPreview();
    void cmdNew_ItemClick(QAction *cItem);
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdAddToCase_Click();
    void cmdPreview_Click();

    qint32 m_nColumnSet = -1;

    QPushButton *cmdAddToCase = nullptr;
    QToolButton *cmdNewPush = nullptr;
    QToolButton *cmdNew = nullptr;
    QMenu *mNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QWidget *picPreview = nullptr;
    QWidget *picNote = nullptr;
    QLineEdit *txtNote = nullptr;
    QPushButton *cmdPreview = nullptr;
    MaterialPreview *stkPreview = nullptr;
};
