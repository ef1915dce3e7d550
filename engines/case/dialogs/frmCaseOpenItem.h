// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseChoiceDialog.h"

#include <QtCore/QPointer>

#include <memory>

class PcuDataCtrlHelper;
class QCheckBox;
class QComboBox;
class QRadioButton;

// "打开卷宗": one of the employee's own drafts from a list, or any case by its number on which the
// employee holds a right, read-only when the right does not allow writing (a draft always opens for
// editing). In: "case_guid", "case_id"; out: "emp_guid", "readonly" ("1"/"0"), "case_guid" and the
// "case_id" given, unchanged.
//
// OK follows the current mode: in draft mode it is disabled only for a draft that no longer exists,
// in case mode only while the case input holds no case the employee may open.
class frmCaseOpenItem : public CaseChoiceDialog
{
    Q_OBJECT

public:
    explicit frmCaseOpenItem(QWidget *parent = nullptr);
    ~frmCaseOpenItem() override;

    // Also takes the host's data access engine for the draft list.
    void SetHostObj(IPelkHost *cIHostObj) override;

protected:
    void InitializeControls() override;
    void TakeInputData(const PcuGeneralItems &cItems) override;
    void ShowInputData() override;
    void CheckInput() override;
    void SaveInputData() override;
    void BuildOutputData(PcuGeneralItems &cItems) const override;
    void CaseRightShown(qint32 eRight) override;
    bool OkAllowed() const override;
    void BeforeValidate() override;

private:
    bool DraftMode() const;
    // Selects the mode's option button without running the mode update.
    void SelectMode(bool bDraft);
    void UpdateMode();
    void DraftSelected();
    // The employee's drafts as data XML; false after showing the error.
    bool LoadCaseDraftList(const QString &sEmpGUID, QString &sDataXml);
    // The draft's row; nullptr when there is none or after showing the error of the look-up.
    std::unique_ptr<PcuGeneralItems> LoadCaseInfoByGUID(const QString &sCaseGuid);

    QRadioButton *optCaseDraft;
    QComboBox *icCaseDraft;
    QRadioButton *optCase;
    QCheckBox *chkReadOnly;

    QPointer<QObject> m_cDAEngine;
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrl;
    QString m_sCaseID;
    bool m_bReadOnly = false;
    // The selected draft was found (or none is selected, which validation tells).
    bool m_bDraftOk = true;
};
