// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseSfbT3Report.h"

// The statistics table with its own parameter dialog (frmCaseSFB_T3) in place of a host command.
class CAseSFB_T3 final : public CaseSfbT3Report
{
    Q_OBJECT
public:
    CAseSFB_T3() = default;

    bool GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
};

// A new module of the widgets' part for the class name (exact spelling); nullptr for another name.
QObject *CreateRptUiModule(const QString &sClassName);
// The class names CreateRptUiModule makes.
QStringList RptUiModuleClassNames();
