// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoDocHelperBase.h"

#include "PuThisUtils.h"

PuoDocHelperBase::PuoDocHelperBase(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType, const QString &sClassName)
    : m_eDocType(eDocType)
{
    m_err.SetDefaultErrorInfo(pu::ProductName(), sClassName);
}

PuoDocHelperBase::~PuoDocHelperBase() = default;

PCL_DOC_EDIT_DOCTYPE_ENUM PuoDocHelperBase::DocType() const
{
    return m_eDocType;
}

void PuoDocHelperBase::RaiseLastError() const
{
    m_err.Raise();
}

QString PuoDocHelperBase::GetLastError() const
{
    return m_err.GetErrorMsg();
}
