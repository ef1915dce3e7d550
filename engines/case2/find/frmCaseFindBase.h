// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseFinderWindow.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPdaeDataAccess;
class IPelkSkin;
class PdsLookupDataMgr;
class PucFindPanel;
class PucListControl;
class QPushButton;
class QSplitter;
class QWidget;

// The frame both finders stand on: a find panel beside the list of what its search finds, with "选择"
// and "关闭" under the list. "选择" hands back the selected rows (block "R", in the list's order),
// "关闭" nothing. The last condition is kept per user as history under the finder's key, stored before
// the search. A failed search empties the list, so that no row of an older search can be chosen, and a
// choice that cannot be copied keeps the window open. A finder builds its panel and list in the panes
// (FindPane, ListPane), hands them to Assemble and fills in the hooks where it differs.
class frmCaseFindBase : public QDialog, public IPelkSkinClient, public ICaseFinderWindow
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // What sets one finder apart from the other without code of its own.
    struct Texts
    {
        QString historyKey;
        QString noneChosen;
        QString emptyList;
    };

    ~frmCaseFindBase() override;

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
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    frmCaseFindBase(const QString &sName, const QString &sCaption, Texts cTexts, QWidget *parent);

    QWidget *FindPane() const { return m_picFind; }
    QWidget *ListPane() const { return m_picList; }
    // Lays the panel and the list out in their panes and connects them; once, from the finder's constructor.
    void Assemble(PucFindPanel *cPanel, PucListControl *cList);

    IPelkHost *Host() const { return m_host; }
    PdsLookupDataMgr *LookupDataMgr() const { return m_lookup; }

    // Load: what the panel takes of the host; what the list needs beyond the lookup lists and its border.
    virtual void PreparePanel() = 0;
    virtual void PrepareList() {}
    // The search behind Find: the condition and the user in, the whole answer out.
    virtual bool Search(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID,
                        QString &sFound, QString *sError) = 0;
    // The list's own pictures, after the panel, the list and the buttons took the skin.
    virtual void ApplyListSkin(IPelkSkin *cISkin) { Q_UNUSED(cISkin); }

private:
    void OnFind();
    bool ShowFoundData();
    void UpdateOK();
    void OnOK();
    void FitPanelHeight();

    Texts m_texts;
    PucFindPanel *m_panel = nullptr;
    PucListControl *m_list = nullptr;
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
