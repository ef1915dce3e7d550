// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUtilsExport.h"

#include "IPuoDocHelper.h"

#include "PcuErrObject.h"

// What every document helper has alike: its type, and the error its members record and give out.
class PELK_UTILS_EXPORT PuoDocHelperBase : public IPuoDocHelper
{
public:
    ~PuoDocHelperBase() override;
    PuoDocHelperBase(const PuoDocHelperBase &) = delete;
    PuoDocHelperBase &operator=(const PuoDocHelperBase &) = delete;

    PCL_DOC_EDIT_DOCTYPE_ENUM DocType() const override;
    void RaiseLastError() const override;
    QString GetLastError() const override;

protected:
    // sClassName is the error's default source.
    PuoDocHelperBase(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType, const QString &sClassName);

    PcuErrObject m_err;

private:
    PCL_DOC_EDIT_DOCTYPE_ENUM m_eDocType;
};
