// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdsSysSettings.h"

#include <QtWidgets/QDialog>

class PdsUpDown;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The connection settings window: server, database, authentication, system path and workstation ID,
// with a connection test. Its values and checks are PdsSysSettings'; it closes with InputOK only when
// the checks pass and a connection can be made. The held database password is never put back into
// its box: an empty box keeps it.
class frmSysSettings : public QDialog
{
    Q_OBJECT

public:
    explicit frmSysSettings(QWidget *parent = nullptr);
    ~frmSysSettings() override;

    bool InputOK() const;
    // The settings XML into the held values and the boxes; false with the parser's message.
    bool SetData(const QString &sDataXml, QString *sErrMsg = nullptr);
    bool GetData(QString &sDataXml, QString *sErrMsg = nullptr) const;

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void ShowSettings();
    bool ValidateInput(bool bShowMsg);
    bool ValidateDbSettings(bool bShowMsg);
    // The check's message and the focus on the entry to correct; false when it did not pass.
    bool ReportCheck(const PdsSysSettings::Check &cCheck, bool bShowMsg);
    PdsSysSettings::DbEntries DbEntries() const;
    // A connection with the held values, under the hourglass.
    bool TestConnection();

    void optSQLAuth_Click();
    void optWinAuth_Click();
    void cmdTest_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtStationID_KeyPress(qint32 &KeyAscii);
    void udStationID_UpClick();
    void udStationID_DownClick();

    bool m_inputOK = false;
    PdsSysSettings m_settings;

    QTabWidget *tabOption = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *lblServer = nullptr;
    QLineEdit *txtServer = nullptr;
    QLabel *lblDatabase = nullptr;
    QLineEdit *txtDatabase = nullptr;
    QFrame *Line1 = nullptr;
    QRadioButton *optWinAuth = nullptr;
    QRadioButton *optSQLAuth = nullptr;
    QLabel *lblUID = nullptr;
    QLineEdit *txtUID = nullptr;
    QLabel *lblPWD = nullptr;
    QLineEdit *txtPWD = nullptr;
    QPushButton *cmdTest = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtSysPath = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtStationID = nullptr;
    PdsUpDown *udStationID = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
