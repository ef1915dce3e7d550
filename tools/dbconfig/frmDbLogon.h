// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbLogonSettings.h"

#include <QtWidgets/QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "数据库连接设置": edits, tests and accepts the firm database of the installation. Its rules are
// DbLogonSettings; the dialog reads the entries into it and shows its answers.
class frmDbLogon : public QDialog
{
    Q_OBJECT

public:
    // The one added action: attaching an existing firm database or copying one ("/D").
    enum class OpenAction { Attach, Detach };

    explicit frmDbLogon(OpenAction eAction = OpenAction::Attach, QWidget *parent = nullptr);
    ~frmDbLogon() override;

    QString GetConnectionString() const;
    QString GetConnectionStringToMaster() const;
    bool InputOK() const;
    bool SaveSet() const;
    void SetData(const vantprep::DbSettings &cSettings);
    vantprep::DbSettings GetData() const;
    void EnableDatabaseInput(bool bEnabled = true);
    void EnableServerInput(bool bEnabled = true);

    QPushButton *cmdTest = nullptr;
    QPushButton *cmdSaveSet = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdAttach = nullptr;
    QGroupBox *Frame2 = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *lblServer = nullptr;
    QLineEdit *txtServer = nullptr;
    QLabel *lblDatabase = nullptr;
    QLineEdit *txtDatabase = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QRadioButton *optWindowsAuth = nullptr;
    QRadioButton *optSQLServerAuth = nullptr;
    QLabel *lblUID = nullptr;
    QLineEdit *txtUID = nullptr;
    QLabel *lblPWD = nullptr;
    QLineEdit *txtPWD = nullptr;

protected:
    void reject() override;

private:
    void Form_Load();
    void ShowData();
    void RefreshLoginInputs();
    bool ReadInput(bool bShowMsg);
    void cmdTest_Click();
    void cmdSaveSet_Click();
    void cmdCancel_Click();
    void cmdAttach_Click();

    DbLogonSettings m_settings;
    bool m_serverInput = true;
};
