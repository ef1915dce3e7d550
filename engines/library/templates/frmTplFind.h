// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class PdsLookupDataMgr;
class PucDataList;
class QLabel;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class clsTplHelper;

// The window "选择模板": the private ("我的模板") and the firm's ("系统模板") group trees and, after a
// search, "最近搜索结果" on the left, the templates of the node shown on the right, with "查看"
// ("tpl.viewfile"), "选择" and "关闭". "查找" runs "tpl.finditems" through the host and keeps its answer in
// a file of the temp folder, deleted when the window unloads. Options: "showokbutton" (default "1") and
// "oktext". Choosing and closing only hide the window, so that the library reads InputOK and the
// chosen row before it unloads it.
//
// Calling order: SetHostObj, Load, SetOption, exec; InputOK, GetSelectedTpl; Unload.
class frmTplFind : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmTplFind(QWidget *parent = nullptr);
    ~frmTplFind() override;

    bool InputOK() const { return m_inputOK; }
    bool ShowOKButton() const { return m_showOKButton; }
    void SetShowOKButton(bool bShowOKButton);

    // Keeps the host, takes its lookup-data manager and hands the host to the template object.
    void SetHostObj(IPelkHost *cIHostObj);
    void SetOption(const QString &sOptionXml);
    // Registers the skin client, loads both trees and shows the first node's templates.
    void Load();
    // Leaves the skin clients and deletes the find-result file, also after a failure.
    void Unload();
    // The chosen row: one "col" per list column.
    bool GetSelectedTpl(QString &sDataXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

    // The window's file of the last search result; empty before the first search.
    QString FindResultFile() const { return m_findResultFile; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void InitPanes();
    void LoadGroupTree();
    bool LoadGroupNodes(const QString &sGroupDataXml, QString &sTopKey);
    static QString MakeGroupTag(const QString &sGUID, bool bSystem);
    static QString GetGroupGUIDFromTag(const QString &sTag);
    void InitListColumns();
    void EnsureFindResultNode();
    QTreeWidgetItem *AddNode(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText);
    QTreeWidgetItem *Node(const QString &sKey) const;
    void SetNodeKey(QTreeWidgetItem *cNode, const QString &sKey);
    void ApplyFolderIcons();
    QString NodePath(const QTreeWidgetItem *cNode) const;

    void OnNodeClick(QTreeWidgetItem *cNode);
    void OnRefresh();
    void OnFind();
    void OnChoose();
    void OnClose();
    void OnView();
    void OnSelectionChanged();
    void OnRowDblClick(const QString &sKeyValue);

    IPelkHost *m_host = nullptr;
    QPointer<PdsLookupDataMgr> m_lookup;
    std::unique_ptr<clsTplHelper> m_tpl;
    PcuErrObject m_err;
    bool m_registered = false;
    bool m_inputOK = false;
    bool m_showOKButton = false;
    QString m_selected;
    QString m_findResultFile;
    QString m_privateKey;
    QString m_systemKey;
    QString m_findKey;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    QIcon m_folder;
    QIcon m_folderOpen;

    QSplitter *splMgmt = nullptr;
    QWidget *picGroup = nullptr;
    QTreeWidget *tvGroup = nullptr;
    QPushButton *cmdFind = nullptr;
    QWidget *picList = nullptr;
    QWidget *picListSub = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblGroupPath = nullptr;
    QPushButton *cmdRefresh = nullptr;
    PucDataList *pdlList = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
