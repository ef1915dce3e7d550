// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsGetCondHelper.h"

#include "Case2ThisUtils.h"
#include "frmGetCond_DeptDate.h"

#include "PelkError.h"

#include <QtCore/QScopeGuard>

clsGetCondHelper::clsGetCondHelper()
{
    m_cErrObj.SetDefaultErrorInfo(pce5::ThisUtils::ProductName());
}

clsGetCondHelper::~clsGetCondHelper() = default;

// The only step in which the two helpers differ. GetDeptDate calls it and does the rest through
// the base dialog type.
std::unique_ptr<frmGetCond_DeptDate> clsGetCondHelper::NewDialog(QWidget *ParentForm) const
{
    return std::make_unique<frmGetCond_DeptDate>(ParentForm);
}

bool clsGetCondHelper::GetDeptDate(const QString &sInitDataXml, const QString &sOptionsXml, QString &sDataXml,
                                   QWidget *ParentForm)
{
    sDataXml.clear();
    m_cErrObj.Clear();
    try {
        const std::unique_ptr<frmGetCond_DeptDate> dialog = NewDialog(ParentForm);
        // Declared after the dialog, so it runs before the dialog is destroyed, on a normal return
        // and on an exception alike.
        const auto unload = qScopeGuard([&dialog] { dialog->Unload(); });
        dialog->SetHostObj(m_cHostObj);
        // Options must come before Load, which sets up the check boxes, title and department block
        // from them. The data must come after it, because a department can be selected only once
        // the combo is filled.
        dialog->SetOptions(sOptionsXml);
        dialog->Load();
        dialog->SetData(sInitDataXml);
        dialog->ShowModal(ParentForm);
        // A row that cannot be written has been shown in its box: the caller sees a cancel.
        if (dialog->InputOK() && !dialog->GetData(sDataXml))
            sDataXml.clear();
        return true;
    } catch (...) {
        // Called inside the handler, while the exception is still the current one; RaiseLastError
        // can then bring it up again later.
        m_cErrObj.SetError();
        return false;
    }
}

QString clsGetCondHelper::GetLastError() const
{
    return m_cErrObj.GetErrorMsg();
}

void clsGetCondHelper::RaiseLastError()
{
    m_cErrObj.Raise();
}

// The object is returned as its base type, whose virtual destructor lets the caller delete it
// correctly.
std::unique_ptr<frmGetCond_DeptDate> clsGetCaseDateCondHelper::NewDialog(QWidget *ParentForm) const
{
    return std::make_unique<frmGetCaseDateCond>(ParentForm);
}
