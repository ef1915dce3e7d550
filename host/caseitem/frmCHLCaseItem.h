// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostCaseWindow.h"
#include "IHostWindow.h"

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CaseItemTabPage;
class DataChangeListener;
class IPelkCmdProcess;
class IPelkHost;
class PdsLookupDataMgr;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class clsCHLCaseHelper;

// The MDI window of one case ("case.opencasebyguid"): six tabs, each a page (CaseItemTabPage) that
// the window fetches under the tab's view right and hands its data. Tabs 1 (general) and 2
// (contacts) load with the case, tabs 3 to 6 at their first selection. Only the general page is made
// with the window; the others are made and set up (skin, icons, colours, button states) when first
// shown or asked for, so that the window opens without building what it does not show. The contacts
// read while their page is not made are held for it (with the row to select), and shown at once in
// the general tab's key contacts. The Refresh button and the
// data-change events of the contact, case and personal-management groups reload the tabs of this
// case. Tabs are numbered 1 to 6 in every procedure. The layout keeps at least 640 x 510 pixels; a
// smaller window scrolls.
class frmCHLCaseItem : public QWidget,
                       public IPelkContainerForm,
                       public IHostWindow,
                       public IHostCaseWindow,
                       public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm IHostWindow IHostCaseWindow IPelkSkinClient)

public:
    static constexpr qint32 kTabCount = 6;
    // The page of a tab (1 to 6); the window owns what it answers.
    using PageFactory = std::function<CaseItemTabPage *(qint32 nTab)>;

    // Without a factory the window uses its own pages.
    explicit frmCHLCaseItem(PageFactory cPages = {}, QWidget *parent = nullptr);
    ~frmCHLCaseItem() override;

    // IHostWindow
    void SetHostObj(IPelkHost *cHostObj) override;
    // Sets the tabs up, registers as skin client and selects the general tab; nothing is fetched.
    bool Load() override;

    // IHostCaseWindow
    void SetReadOnlyMode(bool bReadOnly) override;
    void SetOpenRights(const QHash<QString, PdsRightAnswer> &cAnswers) override;
    // Reads the general data and the contacts; false (after the box "打开卷宗") when either fails.
    // The rights given by SetOpenRights answer these reads once; then they are forgotten.
    bool SetCaseGUID(const QString &sCaseGUID) override;
    void RunAfterFirstPaint(std::function<void()> fn) override;
    QString CaseName() const override;
    QString CaseID() const;

    // IPelkContainerForm
    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    // IPelkSkinClient
    void SetSkin(IPelkSkin *cINewSkin) override;

    // What the pages read and call.
    IPelkHost *HostObj() const { return m_host; }
    PdsLookupDataMgr *LookupDataMgr() const;
    clsCHLCaseHelper &CaseHelper() const { return *m_caseHelper; }
    QString CaseGUID() const { return m_caseGUID; }
    bool ReadOnlyMode() const { return m_readOnly; }
    bool GeneralEditRight() const { return m_generalEditRight; }
    bool TabViewRight(qint32 nTab) const;
    bool TabLoaded(qint32 nTab) const;
    QColor OddRowColor() const { return m_oddRowColor; }
    QString GeneralDataXml() const { return m_generalDataXml; }
    // The general tab's loader reports the case number and name; the caption follows.
    void SetCaseTitle(const QString &sCaseID, const QString &sCaseName);
    // The general tab's save keeps the data it saved as the loaded state.
    void SetGeneralDataXml(const QString &sXml) { m_generalDataXml = sXml; }
    // The page of the tab, made and set up first when it was not yet; null for no tab.
    CaseItemTabPage *TabPage(qint32 nTab);
    // Whether the tab's page has been made.
    bool TabMade(qint32 nTab) const;
    QTabWidget *TabStrip() const { return tabCase; }

    // Tab data and rights.
    bool FetchTabData(qint32 nTab, QString &sData, bool bShowError);
    void LoadTabData(qint32 nTab, const QString &sData);
    bool prvRefreshCaseGeneral();
    bool RefreshContactTab(const QString &sSelectID = {});
    bool RefreshTaskTab(const QString &sSelectID = {});
    bool RefreshDocTab(const QString &sSelectID = {});
    bool RefreshTransTab(const QString &sSelectID = {});
    bool RefreshMaterialTab(const QString &sSelectID = {});
    qint32 CheckTabViewRight(qint32 nTab);
    bool CheckCaseAction(const QString &sRightKey, bool bShowRefusal);
    bool ConfirmDiscardChanges();
    bool RefreshLegalAid(const QString &sItemXml);
    // Every tab's button states from the rights and the read-only mode.
    void UpdateButtonStates();
    // A command through the host: the host's error text in an error box on failure.
    bool RunCmd(const QString &sCmdXml, QString *sResultXml = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A window on its own (no MDI frame) takes its size before it is first laid out.
    void setVisible(bool bVisible) override;

private:
    void prvBuildControls();
    // The user's right on the case: an answer SetOpenRights gave (used once), else asked.
    qint32 prvAskCaseRight(const QString &sRightKey, QString &sReason, QString &sError);
    // What waits for the first paint, run from the events in the order given.
    void prvQueueAfterPaint();
    void InitializeTabs();
    void InitializeTabStrip();
    void ApplyWindowSkin(IPelkSkin *cSkin);
    // A page's share of the skin: its lists, its inner strip, its icon set, the colour set.
    void prvApplyPageSkin(qint32 nTab, IPelkSkin *cSkin);
    void prvApplyListIcons(qint32 nTab, IPelkSkin *cSkin);
    // The skin last applied, while it exists.
    IPelkSkin *prvCurrentSkin() const;
    // Makes the tab's page into its holder; sets it up when the tabs are, and shows the data held
    // for it.
    CaseItemTabPage *prvMakePage(qint32 nTab);
    // The contacts read before their page was made, into the page just made; a loader's error is
    // shown in an error box.
    void prvLoadHeldContacts();
    // Whether the contacts' page may show a row of the contact: true once it is made, and before
    // that when the held contacts' text names the contact anywhere.
    bool prvHeldContactsMayName(const QString &sContactGUID) const;
    // What the window does to every page once it has tabs: its set-up, the grey of its locked
    // fields, the skin and the button states.
    void prvSetUpPage(qint32 nTab);
    void prvGreyLockedEdits(QWidget *cPart);
    // The page's buttons from the rights and the read-only mode.
    void prvUpdatePageButtons(qint32 nTab);
    void prvLayoutCorner();
    void prvUpdateCanvasMinimum();
    void prvUpdateCaption();
    void prvTabSelected(int nIndex);
    void cmdRefresh_Click();
    void cmdClose_Click();
    // A list tab (2, 3, 4, 6) reloaded with its selection kept or the given row selected.
    bool prvRefreshListTab(qint32 nTab, const QString &sSelectID);
    // A loader's error from a selection, the Refresh button or an event: an error box; the window
    // stays open and the tab keeps its loaded flag.
    void prvLoadGuarded(qint32 nTab, const QString &sData);
    bool prvQueryClose();
    // Whether the general tab holds changes not saved.
    bool prvHasChanges() const;
    void prvUnload();

    void prvCaseAdded(qint32 nDCID, const QString &sDataID, const QString &sItemXml);
    void prvCaseUpdated(qint32 nDCID, const QString &sDataID, const QString &sItemXml);
    void prvCaseDeleted(qint32 nDCID, const QString &sDataID, const QString &sCaseGUID);
    void prvCaseAddedOrUpdated(qint32 nDCID, const QString &sDataID, const QString &sItemXml);
    void prvPMAddedOrUpdated(qint32 nDCID, const QString &sDataID, const QString &sItemXml);
    void prvPMDeleted(qint32 nDCID, const QString &sDataID);
    void prvContactUpdated(qint32 nDCID, const QString &sDataID);
    void prvContactDeleted(qint32 nDCID, const QString &sDataID);

    bool m_ownPages = true;
    PageFactory m_pageFactory;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_lookupDataMgr;
    std::unique_ptr<clsCHLCaseHelper> m_caseHelper;
    // The failure a tab's read last showed in its box, so that the opening does not tell it twice.
    QString m_toldReadError;
    QString m_caseGUID;
    bool m_readOnly = false;
    bool m_generalEditRight = false;
    std::array<bool, kTabCount> m_tabViewRight{};
    std::array<bool, kTabCount> m_tabLoaded{};
    QString m_generalDataXml;
    // The contacts' data and the row to select, read while their page was not made.
    bool m_holdingContacts = false;
    QString m_heldContacts;
    QString m_heldContactKey;
    QString m_caseID;
    QString m_caseName;
    IPelkCmdProcess *m_process = nullptr;
    QPointer<QObject> m_processObject;
    QColor m_oddRowColor;
    bool m_skinRegistered = false;
    bool m_tabsInitialized = false;
    IPelkSkin *m_skin = nullptr;
    QPointer<QObject> m_skinObject;
    bool m_unloaded = false;
    QHash<QString, PdsRightAnswer> m_openRights;
    std::vector<std::function<void()>> m_afterPaint;
    bool m_painted = false;
    bool m_watchingPaint = false;

    QPointer<DataChangeListener> m_cDCContactChangeListener;
    QPointer<DataChangeListener> m_cDCCaseChangeListener;
    QPointer<DataChangeListener> m_cDCPMChangeListener;

    QScrollArea *scrArea = nullptr;
    QWidget *fraCanvas = nullptr;
    QTabWidget *tabCase = nullptr;
    // A tab's page, null until made; the tabs made later hold theirs in a plain holder.
    std::array<CaseItemTabPage *, kTabCount> pic{};
    std::array<QWidget *, kTabCount> m_pageHolder{};
    QWidget *picCaseID = nullptr;
    QLabel *lblCaseID = nullptr;
    QLineEdit *txtCaseIDLabel = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;
};
