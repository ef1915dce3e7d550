// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseMatDialogBase.h"

#include "Case2ThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"
#include "PucCaseInput.h"

#include <QtWidgets/QPushButton>

namespace EngineUtils = pce5::ThisUtils;

frmCaseMatDialogBase::frmCaseMatDialogBase(QWidget *parent)
    : QDialog(parent)
{
}

frmCaseMatDialogBase::~frmCaseMatDialogBase() = default;

void frmCaseMatDialogBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    m_cLookupDataMgr = nullptr;
    QObject *object = nullptr;
    if (m_cHostObj && m_cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmCaseMatDialogBase::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    m_bCaseInput =
        EngineUtils::StrToLong(options.GetItemValueByName(QStringLiteral("case_input"), QStringLiteral("1")), 0) != 0;
}

void frmCaseMatDialogBase::Load()
{
    if (m_cHostObj)
        m_cHostObj->RegisterSkinClient(this);
    prvLoadLists();
    m_bLoaded = true;
    prvShowData();
}

void frmCaseMatDialogBase::Accept()
{
    m_bInputOK = true;
    hide();
    done(QDialog::Accepted);
}

void frmCaseMatDialogBase::cmdCancel_Click()
{
    m_bInputOK = false;
    hide();
    done(QDialog::Rejected);
}

void frmCaseMatDialogBase::ShowModal(QWidget *ParentForm)
{
    if (ParentForm)
        setParent(ParentForm, windowFlags());
    EngineUtils::PositionForm(this, ParentForm);
    exec();
}

void frmCaseMatDialogBase::Unload()
{
    if (m_cHostObj && m_bLoaded)
        m_cHostObj->UnRegisterSkinClient(this);
    m_bLoaded = false;
    hide();
}

void frmCaseMatDialogBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pciCaseID->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}
