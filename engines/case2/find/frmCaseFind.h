// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseFinderWindow.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkSkin;
class PdsLookupDataMgr;
class PucCaseList;
class PucFindCase;
class QPushButton;
class QSplitter;
class QWidget;

// "查找卷宗": the case search-condition panel beside the list of the cases "case.finditemlist" finds;
// "选择" hands back the selected rows (block "R", in the list's order), "关闭" nothing. The last
// condition is kept per user as history "CaseFind", stored before the search. A failed search empties
// the list, so that no row of an older search can be chosen.
class frmCaseFind : public QDialog, public IPelkSkinClient, public ICaseFinderWindow
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseFind(QWidget *parent = nullptr);
    ~frmCaseFind() override;

    bool InputOK() const override { return m_inputOK; }
    bool ShowOKButton() const { return m_showOK; }
    void SetShowOKButton(bool bShow);
    void SetHostObj(IPelkHost *cIHostObj) override;
    void Load() override;
    void Unload() override;
    // "showokbutton" (a number, not 0 shows "选择") and "oktext"; the panel reads its own options from
    // the same text.
    void SetOption(const QString &sOptionXml) override;
    bool SetConditionData(const QString &sDataXml) override;
    QString GetConditionData() const { return m_sCondition; }
    bool GetSelectedDataList(QString &sListXml) override;
    void ShowModal(QWidget *OwnerForm) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    QSplitter *splFind;
    PucFindCase *pfcFind;
    PucCaseList *pdlList;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void OnFind();
    bool ShowFoundData();
    void UpdateOK();
    void OnRowDblClick(const QString &sKey);
    void OnOK();
    void FitPanelHeight();

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    PdsLookupDataMgr *m_lookup = nullptr;
    bool m_loaded = false;
    bool m_registered = false;
    bool m_inputOK = false;
    bool m_showOK = true;
    QString m_sCondition;
    QString m_sFound;
    QString m_sSelected;
    QWidget *m_picFind;
    QWidget *m_picList;
};
