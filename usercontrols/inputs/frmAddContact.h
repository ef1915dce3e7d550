// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PucContactSelector;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The e-mail input's add-address dialog: an address taken from a contact picked with the contact
// selector, or typed in. OK raises DataAdded with the row ("name", "email", "contact_guid",
// "emp_guid"); a handler that sets sErrMsg keeps the dialog open and the message is shown. It creates
// no contact.
class frmAddContact : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmAddContact(QWidget *parent = nullptr);
    ~frmAddContact() override;

    // Before the dialog is shown: the contact selector gets it, and the dialog follows its skin.
    void SetHostObj(IPelkHost *cIHostObj);
    bool InputOK() const;
    // The row of the fields taken at the last OK.
    bool GetData(QString &sDataXml) const;
    void SetSkin(IPelkSkin *cINewSkin) override;

Q_SIGNALS:
    void DataAdded(const QString &sDataItemXml, QString &sErrMsg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void prvOptionChanged();
    bool ValidateInput();
    void CollectInput();
    bool BuildDataXml(QString &sDataXml) const;
    void prvOkClicked();
    void prvCancelClicked();

    QRadioButton *optContact;
    QRadioButton *optManual;
    PucContactSelector *pcsContact;
    QLineEdit *txtEmail;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    IPelkHost *m_cHost = nullptr;
    QString m_sName;
    QString m_sEmail;
    QString m_sContactGUID;
    QString m_sEmpGUID;
    bool m_bInputOK = false;
    bool m_bRegistered = false;
};
