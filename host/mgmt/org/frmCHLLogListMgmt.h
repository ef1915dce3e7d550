// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class clsCHLInfoHelper;
class clsCHLSmsHelper;
class PcuDataCtrlHelper;
class PucDataList;
class PucDateInput;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The two log windows, one class configured twice: the SMS outbox "手机短信发送管理" ("smslog.mgmt",
// the current employee's messages by send status and date range, commands "pm.sendsms", "pm.editsms",
// "pm.delsms", "pm.viewsms", notices 5005) and the firm's notices "所内发布信息管理" ("info.mgmt",
// notices by type and date range, commands "pm.newinfo", "pm.editinfo", "pm.delinfo", "pm.viewinfo",
// notices 5004). Both listen on the personal-management listener group (handed out for 5004) and
// write nothing themselves: their lists follow the notices. No splitter: the window places its
// controls in its layout area.
class frmCHLLogListMgmt : public frmMgmtFrame
{
    Q_OBJECT

public:
    enum class Kind { SmsLog, Info };

    explicit frmCHLLogListMgmt(Kind eKind, QWidget *parent = nullptr);
    ~frmCHLLogListMgmt() override;

    Kind WindowKind() const { return m_eKind; }
    // The dates and the status or type of the last query sent (null dates: the picker held none).
    QDate LoadedFrom() const { return m_dtLoadedFrom; }
    QDate LoadedTo() const { return m_dtLoadedTo; }
    qint32 LoadedFilter() const { return m_nLoadedFilter; }

    // The column definition the list is initialised with.
    static QString ColumnDefinition(Kind eKind);

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void AfterFirstSkin() override;
    void PlaceControls(QSize cLayoutSize) override;
    // The list's skin, then the status or type icons; a skin without the icon option ends the step
    // there (no button pictures, no colours).
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override;
    bool ApplySkinPictures(IPelkSkin *cSkin) override;
    void DataChange(qint32 eType, qint32 nDCID, const QString &sDataID) override;
    void ReleaseWindowObjects() override;

private:
    struct Config;
    static const Config &ConfigOf(Kind eKind);

    void InitializeFilters();
    void LoadList();
    void UpdateButtons();
    QString prvFocusedKey() const;
    // Runs a command on the focused row; sNoRow is the error without one.
    void prvRunOnFocused(const QString &sCmdName, const QString &sNoRow);
    void prvRunCmd(const QString &sCmdName, const QString &sGUID);

    void cmdRefresh_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdView_Click();

    const Kind m_eKind;
    const Config &m_config;
    QString m_sEmpGUID;
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    // The list's data class: one of the two, by kind.
    std::unique_ptr<clsCHLSmsHelper> m_cSmsHelper;
    std::unique_ptr<clsCHLInfoHelper> m_cInfoHelper;
    QDate m_dtLoadedFrom;
    QDate m_dtLoadedTo;
    qint32 m_nLoadedFilter = 0;
    // Whether the last skin named the icon strip: without it the skin step ends after the icons.
    bool m_bSkinHasIcons = false;

    QGroupBox *fraSelector = nullptr;
    QWidget *picSelector = nullptr;
    QLabel *Label1 = nullptr;
    PucDateInput *dtpFrom = nullptr;
    QLabel *Label2 = nullptr;
    PucDateInput *dtpTo = nullptr;
    QLabel *lblFilter = nullptr;
    QComboBox *icFilter = nullptr;
    QPushButton *cmdRefresh = nullptr;
    PucDataList *pdlList = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;
};
