// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QString>

#include <memory>

class IPelkHost;
class QWidget;
class frmGetCond_DeptDate;

// Shows the department-and-dates condition dialog for one chart command and hands back its row; the
// dates-only twin (clsGetCaseDateCondHelper) shows the dates-only dialog the same way.
class clsGetCondHelper
{
public:
    clsGetCondHelper();
    virtual ~clsGetCondHelper();

    void SetHostObj(IPelkHost *cIHostObj) { m_cHostObj = cIHostObj; }
    // True with the dialog's row in sDataXml, or with the empty text when the user cancelled or closed
    // it; false with the error recorded.
    bool GetDeptDate(const QString &sInitDataXml, const QString &sOptionsXml, QString &sDataXml,
                     QWidget *ParentForm = nullptr);
    QString GetLastError() const;
    void RaiseLastError();

protected:
    virtual std::unique_ptr<frmGetCond_DeptDate> NewDialog(QWidget *ParentForm) const;

private:
    IPelkHost *m_cHostObj = nullptr;
    PcuErrObject m_cErrObj;
};

class clsGetCaseDateCondHelper : public clsGetCondHelper
{
protected:
    std::unique_ptr<frmGetCond_DeptDate> NewDialog(QWidget *ParentForm) const override;
};
