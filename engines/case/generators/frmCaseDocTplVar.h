// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseDocTplVarRules.h"
#include "ICaseDocTplVarDialog.h"

#include "IPelkSkinClient.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QDialog>

#include <array>

class PucContactSelector;
class QLabel;
class QLineEdit;
class QPushButton;

// "指定模板变量来源": the case number when the template needs a case that was not given, and one
// contact selector per contact slot of the template, labelled with the slot's label. It looks the
// case up (only a case the user may view) and reads the chosen contacts; it writes no data. The rules
// live in CaseDocTplVarRules.
class frmCaseDocTplVar : public QDialog, public ICaseDocTplVarDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseDocTplVar(QWidget *parent = nullptr);
    ~frmCaseDocTplVar() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;
    void EnableCaseInput(bool bEnable) override { m_caseInput = bEnable; }
    void SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_inputOK; }
    bool GetData(QString &sDataXml) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    // Loads the window from the options and the data (ShowModal does it when not yet done).
    void LoadWindow();
    // Unregisters from the host as a skin client.
    void Unload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LookUpCase(const QString &sKey, bool bByGuid);
    void OnOK();
    QStringList SlotGuids() const;

    QLineEdit *txtCaseID = nullptr;
    QLabel *lblCaseID = nullptr;
    std::array<QLabel *, CaseDocTplVarRules::kSlots> lblContactName{};
    std::array<PucContactSelector *, CaseDocTplVarRules::kSlots> pcsContact{};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    IPelkHost *m_host = nullptr;
    CaseDocTplVarRules m_rules;
    QString m_optionXml;
    QString m_dataXml;
    bool m_caseInput = true;
    bool m_inputOK = false;
    bool m_loaded = false;
    bool m_registered = false;
    QString m_result;
};
