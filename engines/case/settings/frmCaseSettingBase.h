// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseSettingDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

class IPelkSkin;
class PcuGeneralItems;
class PucCaseInput;
class PucDataList;
class QLabel;
class QPushButton;

// What the four per-case settings dialogs share: the case input, OK and Cancel, the skin, the talk
// with the case actions helper, and the window loaded once (skin client registered, controls set up)
// by the first SetData or showing. Each dialog builds its controls, takes the case the input reports
// and runs its own OK.
class frmCaseSettingBase : public QDialog, public ICaseSettingDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmCaseSettingBase() override;

    QDialog *Dialog() override { return this; }
    void SetEvents(ICaseSettingDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    bool InputOK() const override { return m_inputOK; }

    void SetSkin(IPelkSkin *cINewSkin) override;

    PucCaseInput *CaseInput() const { return pciCaseID; }

protected:
    explicit frmCaseSettingBase(QWidget *parent);

    // The case input, its label and the two buttons (the dialog places them).
    void BuildCommonControls();
    // Loads the window once: skin client, then Load.
    void EnsureLoaded();
    // The option "case_input": a number other than 0 lets the user choose the case; missing is "1".
    static bool CaseInputFlag(const PcuGeneralItems &cOptions);
    // The message, then the focus to the control when it is enabled and visible; false.
    bool Refuse(const QString &sMessage, QWidget *cFocus, const QString &sTitle = {});
    // Raises DataToUpdateAction; an answer with a text is shown and keeps the dialog open.
    bool Store(const QString &sCaseGUID, const QString &sDataXml, const QString &sExtraDataXml);
    // Checks the edits of the list's editable column: a text the normaliser refuses is answered with
    // sRefusal and not taken; one it takes stands in the cell in its normal form ("￥150" as "150.00"),
    // then cAfterEdit runs. Cells written while m_normalising is set are the dialog's own and pass.
    void CheckColumnEdits(PucDataList *cList, const QString &sColumn, const QString &sRefusal,
                          std::function<std::optional<QString>(const QString &)> cNormal,
                          std::function<void()> cAfterEdit = {});

    virtual void Load() = 0;
    virtual void OnCaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml) = 0;
    virtual void OnOK() = 0;
    virtual void OnSkin(IPelkSkin *) {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    ICaseSettingDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    bool m_inputOK = false;
    bool m_normalising = false;

    QLabel *lblCaseID = nullptr;
    PucCaseInput *pciCaseID = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void Unload();
    void NormaliseCell(PucDataList *cList, const QString &sColumn, int nRow,
                       const std::function<std::optional<QString>(const QString &)> &cNormal);

    bool m_loaded = false;
    bool m_registered = false;
};
