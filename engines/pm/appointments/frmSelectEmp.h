// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class QComboBox;
class QLabel;
class QPushButton;

// A small modal dialog in which the user picks one employee of the firm ("nl.emplist") and confirms.
// The last choice is remembered per user as the host's history data under "SelectEmp" (stored on OK
// only) and preselected next time. Use: SetHostObj, SetTitle, Load, exec, then InputOK and, when true,
// GetEmpData; Unload.
class frmSelectEmp : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmSelectEmp(QWidget *parent = nullptr);
    ~frmSelectEmp() override;

    // Not owned; the lookup-data manager is kept only when the host grants it.
    void SetHostObj(IPelkHost *cIHostObj);
    // The caption and the prompt, applied when the form loads.
    void SetTitle(const QString &sCaption, const QString &sTitle);
    // The current employee; loading the form replaces it by the remembered one.
    void SetEmpGUID(const QString &sEmpGUID);
    // The current employee and, after OK, the row of the choice ("emp_guid", "emp_id", "emp_name",
    // "contact_guid"; root "row", items "col"); empty before an OK.
    void GetEmpData(QString &sEmpGUID, QString &sDataXml) const;
    bool InputOK() const { return m_bInputOK; }

    // Registers the skin client, fills the list, selects the remembered employee.
    void Load();
    // Removes the skin-client registration (errors ignored); also done when the dialog goes.
    void Unload();

    void SetSkin(IPelkSkin *cINewSkin) override;

    QLabel *lblEmp = nullptr;
    QComboBox *icEmp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvOK();
    void prvCancel();

    IPelkHost *m_host = nullptr;
    QObject *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_filler;
    QString m_empGuid;
    QString m_empRow;
    QString m_caption;
    QString m_title;
    bool m_bInputOK = false;
    bool m_registered = false;
};
