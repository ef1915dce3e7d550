// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseFinderWindow.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkSkin;
class PdsLookupDataMgr;
class PucDataList;
class PucFindDoc;
class QPushButton;
class QSplitter;
class QWidget;

// "查找卷宗文档": the document search-condition panel beside the list of the documents that
// "case.doc.finditemlist" finds (the ones the user may view), with the file, protection and approval
// pictures; "选择" hands back the selected rows (block "R", in the list's order), "关闭" nothing. The
// last condition is kept per user as history "CaseDocFind", stored before the search. A failed search
// empties the list, and a choice that cannot be copied keeps the window open.
class frmCaseDocFind : public QDialog, public IPelkSkinClient, public ICaseFinderWindow
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseDocFind(QWidget *parent = nullptr);
    ~frmCaseDocFind() override;

    // The list's column definition: its fields in order, with the three picture columns.
    static QString ColumnDefinition();

    bool InputOK() const override { return m_inputOK; }
    bool ShowOKButton() const { return m_showOK; }
    void SetShowOKButton(bool bShow);
    void SetHostObj(IPelkHost *cIHostObj) override;
    void Load() override;
    void Unload() override;
    void SetOption(const QString &sOptionXml) override;
    bool SetConditionData(const QString &sDataXml) override;
    QString GetConditionData() const { return m_sCondition; }
    bool GetSelectedDataList(QString &sListXml) override;
    void ShowModal(QWidget *OwnerForm) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    QSplitter *splFind;
    PucFindDoc *pfdFind;
    PucDataList *pdlList;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void OnFind();
    bool ShowFoundData();
    void UpdateIcons();
    void UpdateOK();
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
