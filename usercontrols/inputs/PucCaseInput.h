// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtWidgets/QWidget>

#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuErrObject;
class PcuGeneralItems;
class QLineEdit;
class QPushButton;

// The input with which a dialog names one case: the user types a case number or picks a case through
// "case.find", and the input looks the case up ("case.getcaseinfobyguid", "case.getcaseinfobyid") and
// holds its GUID, number and whole row. A case is taken only when the current user holds one of the
// case's view rights (PdsCaseViewRight); any other case answers as an unknown one.
//
// CaseDataChanged comes after a lookup that changed the held GUID, and after every failed lookup of a
// non-empty GUID or number, with the values held at that moment.
class PELK_USER_CTRL_EXPORT PucCaseInput : public QWidget
{
    Q_OBJECT
public:
    explicit PucCaseInput(QWidget *parent = nullptr);
    ~PucCaseInput() override;

    QString GetLastError() const;
    // Not owned; the host outlives the input.
    void SetHostObj(IPelkHost *cHObj);
    // Looks the case up (errors shown) and shows its number; the lookup's result.
    bool SetCaseGUID(const QString &sGUID);
    bool SetCaseID(const QString &sID);

    QString CaseGUID() const;
    QString CaseID() const;
    // The held row as DataRowXml ("row" of "col" items).
    QString CaseDataItem() const;

    bool Enabled() const;
    void SetEnabled(bool bEnabled);
    // Read-only text and a disabled find button.
    void SetLocked(bool bLocked);

    // Makes the held case agree with the typed number.
    void CheckInputData();
    void ApplySkin(IPelkSkin *cISkin);

    QLineEdit *CaseIdEdit() const;
    QPushButton *FindButton() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataItemXml);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool LoadCase(const QString &sGUID, const QString &sID, bool bShowErrors);
    std::unique_ptr<PcuGeneralItems> QueryCaseRow(const QString &sGUID, const QString &sID);
    void CommitCaseText();
    void FindCase();
    void ShowCaseID();
    void ClearCaseData();
    QWidget *OwnerWindow() const;

    IPelkHost *m_host = nullptr;
    std::unique_ptr<PcuErrObject> m_err;
    QString m_caseGUID;
    QString m_caseID;
    QString m_caseData;
    bool m_locked = false;
    QLineEdit *m_txtCaseID;
    QPushButton *m_cmdFindCase;
};
