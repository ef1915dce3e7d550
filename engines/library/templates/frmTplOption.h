// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TplOptionRules.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <array>

class IPelkHost;
class IPelkSkin;
class PdsUpDown;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

// "设置模板选项": a template's configuration (case-related, contact-related, one to four contacts by
// title and kind). Created, given the host and the configuration, loaded, shown modally; when InputOK,
// GetData answers the new configuration. The rules are TplOptionRules.
class frmTplOption : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmTplOption(QWidget *parent = nullptr);
    ~frmTplOption() override;

    bool InputOK() const { return m_bInputOK; }
    void SetHostObj(IPelkHost *cIHostObj) { m_host = cIHostObj; }
    // Keeps the configuration; false (the design shown) when it is none.
    bool SetData(const QString &sOptionXml);
    // The configuration as last confirmed (or as given when never confirmed).
    bool GetData(QString &sOptionXml);
    // Registers the skin client and shows the configuration.
    void Load();
    void Unload();

    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowData();
    TplOptionRules::Values CollectValues() const;
    bool ValidateInput();
    void chkContactRelated_Click();
    void txtContactCount_Change();
    void txtContactCount_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The variables the configuration on screen allows, to copy into a template.
    void ShowVarNotes();
    void cmdCopyVars_Click();

    QGroupBox *fraTpl = nullptr;
    QCheckBox *chkCaseRelated = nullptr;
    QCheckBox *chkContactRelated = nullptr;
    QLabel *lblContactCount = nullptr;
    QLineEdit *txtContactCount = nullptr;
    PdsUpDown *udContactCount = nullptr;
    QGroupBox *fraContactSetting = nullptr;
    std::array<QLabel *, TplOptionRules::kMaxCount> lblContactName{};
    std::array<QLineEdit *, TplOptionRules::kMaxCount> txtContactName{};
    std::array<QWidget *, TplOptionRules::kMaxCount> picContactType{};
    std::array<QRadioButton *, TplOptionRules::kMaxCount> optCompanyOnly{};
    std::array<QRadioButton *, TplOptionRules::kMaxCount> optPersonOnly{};
    std::array<QRadioButton *, TplOptionRules::kMaxCount> optBoth{};
    QGroupBox *fraVars = nullptr;
    QTreeWidget *lvwVars = nullptr;
    QPushButton *cmdCopyVars = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    IPelkHost *m_host = nullptr;
    bool m_registered = false;
    bool m_bInputOK = false;
    QString m_config;
};
