// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class IPdaeDataAccess;
class IPelkHost;
class PcuOption;
class QWidget;
class frmSysOption;

// The system options data class behind "sysoption.mgmt": reads the firm's options and its own
// contact row, shows the system options dialog in edit mode, builds sample case numbers for it and
// saves what it returns in one transaction (the options, the firm's contact, the setting "Customer"),
// then the machine's firm name. One object serves one command. Public operations clear the error,
// trap everything and answer false with it recorded.
//
// Calling order: SetHostObj, EditSysOption; RaiseLastError after a false answer.
class clsSysOptionHelper : public QObject
{
    Q_OBJECT

public:
    clsSysOptionHelper();
    ~clsSysOptionHelper() override;

    QString GetLastError() const;
    // Throws the recorded error; nothing when none is recorded.
    void RaiseLastError() const;
    // Keeps the host and, with one, its data access engine and option object.
    void SetHostObj(IPelkHost *cIHostObj);
    // Shows the dialog modally over ParentForm until OK saved or the user cancelled: true then. False
    // when the options could not be read (no dialog shown) or an error occurred. sResultXml is kept.
    bool EditSysOption(QString &sResultXml, QWidget *ParentForm = nullptr);

    // The dialog's two requests.
    void frmOptions_GetCaseIDTest(const QString &sDataXml, QString &sCaseID, QString &sErrMsg);
    void frmOptions_SetOptions(const QString &sDataXml, QString &sErrMsg);

    // The options dataset: block "sysoption" (one column per option, typed by its group) and block
    // "officeinfo" (the firm's contact row and "customer", the machine's firm name).
    bool LoadSysOptions(QString &sDataXml);
    // Every option of block "sysoption" ("xref.1" ... "xref.n"), the firm row of "officeinfo" without
    // "customer" into the firm's contact ("xref.n+2") and the firm name into setting "Customer" of
    // "general" ("xref.n+3"), all or nothing; then the machine's firm name.
    bool SaveSysOptions(const QString &sDataXml);
    // The sample number "sysoption.gencaseidtest" builds from the test parameters.
    bool TestCaseID(const QString &sDataXml, QString &sCaseID);

    // The save transaction for the options dataset (TransactionXml); sFirmName the firm name it
    // writes. Throws on a dataset that does not parse.
    static QString SaveTransactionXml(const QString &sDataXml, const QString &sCustomerGUID, QString &sFirmName);

private:
    IPdaeDataAccess &Engine() const;
    // The firm's contact GUID; an empty one is refused: the firm's data would be read from and
    // written to no contact.
    QString CustomerGUID() const;

    PcuErrObject m_err;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<PcuOption> m_option;
    frmSysOption *frmOptions = nullptr;
};
