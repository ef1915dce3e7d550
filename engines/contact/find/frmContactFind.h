// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IContactWindows.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkSkin;
class PdsLookupDataMgr;
class PucContactList;
class PucFindContact;
class QPushButton;
class QSplitter;
class QWidget;

// "查找联系人": the contact search-condition panel beside the result list. Find runs the one
// "con.findcontactlistby" function the condition's first line chooses (ContactFindRules), "选择"
// hands back the chosen rows, "查看" opens the focused contact through the host's "con.view". The last
// condition is kept per user as history "ContactFind". The window never unloads itself: its buttons
// hide it.
//
// Calling order: SetHostObj, Load, SetOption, SetConditionData, ShowModal, InputOK,
// GetSelectedContactList, Unload.
class frmContactFind : public QDialog, public IPelkSkinClient, public IContactFindWindow
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmContactFind(QWidget *parent = nullptr);
    ~frmContactFind() override;

    bool InputOK() const override { return m_inputOK; }
    bool ShowOKButton() const { return m_showOK; }
    void SetShowOKButton(bool bShow);
    bool ShowViewButton() const { return m_showView; }
    void SetShowViewButton(bool bShow);
    bool MultiSelection() const { return m_multiSelection; }
    void SetMultiSelection(bool bMulti);
    void SetHostObj(IPelkHost *cIHostObj) override;
    // The panel, the history or the employee's default condition, the buttons; registers as skin
    // client; once.
    void Load() override;
    void Unload() override;
    // "multiselection", "showokbutton", "showviewbutton" (numbers, not 0 on), "oktext"; the panel reads
    // its own options from the same text.
    void SetOption(const QString &sOptionXml) override;
    bool SetConditionData(const QString &sDataXml) override;
    QString GetConditionData() const { return m_sCondition; }
    bool GetSelectedContactList(QString &sListXml) override;
    void ShowModal(QWidget *OwnerForm) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    QSplitter *splFind;
    PucFindContact *pfcFind;
    PucContactList *pclContact;
    QPushButton *cmdOK;
    QPushButton *cmdView;
    QPushButton *cmdCancel;

private:
    void OnFind();
    bool prvFindContact(const QString &sConditionXml, QString &sResultXml);
    bool prvLoadContactList();
    void UpdateButtons();
    void OnCompanyPersonChanged(qint32 eSelectionFlag);
    void OnRowDblClick(const QString &sContactGUID);
    void OnOK();
    void OnView();
    void FitPanelHeight();

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    PdsLookupDataMgr *m_lookup = nullptr;
    bool m_loaded = false;
    bool m_inputOK = false;
    bool m_multiSelection = false;
    bool m_showOK = false;
    bool m_showView = true;
    QString m_sCondition;
    QString m_sResult;
    QString m_sSelected;
    QWidget *m_picFind;
    QWidget *m_picContactList;
};
