// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

#include <QtCore/QObject>

// The agency-authority helper, creatable by class name ("PelkCmdEngine3.clsMgmtDealershipHelper"): the
// "dealership." functions, and the choice of authorities for a case. Its notices go out under 6000
// on the listener the host serves for 6000 at the moment of each notice, whichever listener it was
// handed. The repeat check leaves the authority itself out, so an authority saved unchanged passes.
class clsMgmtDealershipHelper : public QObject, public clsMgmtItemHelper
{
    Q_OBJECT

public:
    clsMgmtDealershipHelper();
    ~clsMgmtDealershipHelper() override;

    bool SelectItemUI(const QString &sCaseGUID, QString &sResultXml, QWidget *ParentForm) override;

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam) override;
};
