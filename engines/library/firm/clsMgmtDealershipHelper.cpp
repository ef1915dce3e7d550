// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtDealershipHelper.h"

#include "LibraryThisUtils.h"
#include "MgmtItemTexts.h"
#include "frmDealership.h"
#include "frmMgmtDealershipItem.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PelkGuard.h"

namespace EngineUtils = pce3::ThisUtils;

// Fits the general item helper to "dealership" records and adds a dialog for choosing among them
// for a case. The constructor hands the base its texts, its repeat check and the row version
// check; CreateDialog supplies the editing window. Notices pass through NotifyDataChange, which
// swaps the listener first and then lets the base send.
clsMgmtDealershipHelper::clsMgmtDealershipHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtDealershipHelper"),
          QStringLiteral("dealership"),
          PELK_DATACHANGE_ID_MGMT,
          QStringLiteral("添加代理权限项目出错。"),
          QStringLiteral("更新代理权限项目出错。"),
          {UsedCheck{QStringLiteral("desc"), QStringLiteral("dealership.checkrepeat"), false, QStringLiteral("desc"),
                     QStringLiteral("dealership_flag"), QStringLiteral("_desc_"),
                     QStringLiteral("检查该项目是否重复出错。"), mgmt::texts::kDealershipUsed}},
          {},
          {},
          {},
          {},
      })
{
    UseRowVersion(mgmt::texts::kDealershipChanged);
    setObjectName(QStringLiteral("clsMgmtDealershipHelper"));
}

clsMgmtDealershipHelper::~clsMgmtDealershipHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtDealershipHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtDealershipItem>(ParentForm);
}

void clsMgmtDealershipHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    // The host's listener of the management group, asked anew each time.
    SetDataChangeListener(HostObj() ? qobject_cast<DataChangeListener *>(HostObj()->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT))
                           : nullptr);
    // Must follow the swap above, as the base sends through the listener that is set at that
    // moment.
    clsMgmtItemHelper::NotifyDataChange(eType, sDataID, sParam);
}

// sResultXml is written after the dialog has closed; an error before that returns false and leaves
// the caller's text untouched.
bool clsMgmtDealershipHelper::SelectItemUI(const QString &sCaseGUID, QString &sResultXml, QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems none;
        const QString list = GetAll(QStringLiteral("dealership.getitems"), none);
        auto dialog = std::make_unique<frmDealership>(ParentForm);
        dialog->SetHostObj(HostObj());
        dialog->SetData(list, sCaseGUID);
        dialog->Load();
        EngineUtils::PositionForm(dialog.get(), ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        // The return value of exec is not looked at: what InputStr holds is passed on however the
        // dialog was closed. It is read before Unload.
        sResultXml = dialog->InputStr();
        dialog->Unload();
    });
}
