// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ListWindowRules.h"

#include "IHostListWindow.h"
#include "IHostWindow.h"

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class IPelkCmdProcess;
class IPelkHost;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucDataList;
class PucListControl;
class PucMenuButton;
class QPushButton;

// The result-list windows ("list.doc", "list.tpl", "list.contact", "list.case", "list.mat"), one class
// configured per kind (ListWindowRules::Config): the rows of a search's dataset file, a find that
// replaces them, the kind's buttons and menus acting on the focused row, and the data file, which the
// window deletes when a newer one showed or when it closes, but only with "deletefile" set and only a
// file of the host's temp folder.
class frmCHLList : public QWidget,
                   public IPelkContainerForm,
                   public IHostWindow,
                   public IHostListWindow,
                   public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm IHostWindow IHostListWindow IPelkSkinClient)

public:
    explicit frmCHLList(phost::ListWindowRules::Kind eKind, QWidget *parent = nullptr);
    ~frmCHLList() override;

    phost::ListWindowRules::Kind WindowKind() const { return m_config.eKind; }
    QString DataFile() const { return m_sDataFile; }
    bool DeleteFileFlag() const { return m_bDeleteFile; }

    // IHostWindow
    void SetHostObj(IPelkHost *cHostObj) override;
    bool Load() override;

    // IHostListWindow
    void SetOptions(const QString &sOptionsXml) override;
    bool SetDataFile(const QString &sFileName) override;
    // Shows a data XML, the focused key focused again when it is among the rows; false after the box.
    bool SetData(const QString &sDataListXml);

    // IPelkContainerForm
    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    // Shows the file the repeated command names; the old file goes only after the new one showed, and a
    // file that cannot be shown keeps the old rows and file.
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    // IPelkSkinClient
    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void prvBuildControls();
    void prvSetUpList();
    void prvLayout();
    void prvUpdateButtons();
    void prvUpdateIcons();
    void prvAddFileTypeIcons(IPelkSkin *cSkin);
    bool prvShowDataFile(const QString &sFileName);
    QString prvFocusedKey(QString *sRowXml = nullptr) const;
    // Runs an action; what it throws is recorded and shown in the error box.
    void prvAct(const std::function<void()> &cAction);
    // Sends a command; a refusal throws the host's error. vResult receives the answer when given.
    void prvRunCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QVariant *vResult = nullptr);
    void prvFormUnload();

    void cmdFind_Click();
    void cmdButton_Click(const phost::ListWindowRules::ActionButton &cButton);
    void cmdMenu_ItemClick(const phost::ListWindowRules::ActionButton &cButton, const QString &sKey);
    void pdlList_RowDblClick(const QString &sKey);
    QString prvDocAction(const QString &sKey, const QString &sRowXml, PcuGeneralItems &cOptions);

    const phost::ListWindowRules::KindConfig &m_config;
    IPelkHost *m_cHostObj = nullptr;
    QPointer<PdsLookupDataMgr> m_cLookupDataMgr;
    PcuErrObject m_cErr;
    IPelkCmdProcess *m_cProcess = nullptr;
    QPointer<QObject> m_cProcessObject;
    QString m_sDataFile;
    bool m_bDeleteFile = false;
    bool m_bLoaded = false;
    bool m_bUnloaded = false;
    bool m_bSkinRegistered = false;

    PucListControl *pdlList = nullptr;
    // The same list when it is a data list (documents, templates, materials).
    PucDataList *m_cDataList = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdCancel = nullptr;
    // The kind's buttons by name, right to left as configured, and the hidden menu buttons.
    QList<QPushButton *> m_cButtons;
    QHash<QString, PucMenuButton *> m_cMenus;
};
