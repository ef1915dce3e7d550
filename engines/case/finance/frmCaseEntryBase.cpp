// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseEntryBase.h"

#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"

#include "PdsDatabaseFault.h"
#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"

#include "PelkMessage.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Takes a case by number or GUID through the derived dialog's LoadCase and turns the case input
// off only once that has succeeded, so a failed look-up leaves it as it was. TakeHost has to run
// before RegisterSkinClient, which does nothing without a host. The combo helpers read through the
// one binder created here. Cancel and closing clear m_inputOK, and the derived dialog sets it on
// its own confirming path.
frmCaseEntryBase::frmCaseEntryBase(QWidget *parent)
    : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
}

// Defined here, where PcuDataCtrlHelper is a complete type: the unique_ptr cannot delete the
// forward-declared class of the header.
frmCaseEntryBase::~frmCaseEntryBase() = default;

bool frmCaseEntryBase::SetCaseID(const QString &sCaseID)
{
    if (!LoadCase(sCaseID, false))
        return false;
    EnableCaseInput(false);
    return true;
}

bool frmCaseEntryBase::SetCaseGUID(const QString &sCaseGUID)
{
    if (!LoadCase(sCaseGUID, true))
        return false;
    EnableCaseInput(false);
    return true;
}

void frmCaseEntryBase::ShowCaseError(const QString &sError)
{
    // Worked out afresh for each error, so a plain "not found" after an outage clears the flag.
    m_caseUnreachable = sError.contains(pelk::lostConnectionText()) || PdsDatabaseFault::TellsSchemaChange(sError);
    ::ThisUtils::ShowErrorMsg(sError);
}

void frmCaseEntryBase::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

bool frmCaseEntryBase::TakeHost(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return false;
    QObject *object = nullptr;
    // An object of another type casts to null, and the lists are then not read.
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    return true;
}

void frmCaseEntryBase::RegisterSkinClient()
{
    // A second Load must not register twice; a refused registration leaves the flag false and is
    // tried again.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
}

void frmCaseEntryBase::SkinButtons(IPelkSkin *cSkin, QPushButton *ok, QPushButton *cancel)
{
    ::ThisUtils::ApplySkinIcons(cSkin, {{ok, "btn.ok.gif"}, {cancel, "btn.cancel.gif"}});
}

QString frmCaseEntryBase::SelectedKey(QComboBox *combo) const
{
    QString id;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

QString frmCaseEntryBase::SelectedTag(QComboBox *combo) const
{
    QString tag;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemTag(combo, tag);
    return tag;
}

void frmCaseEntryBase::LockEdit(QLineEdit *edit, bool bLocked)
{
    edit->setReadOnly(bLocked);
    QPalette palette = edit->palette();
    // Taken from the application's palette, not the edit's own, so unlocking brings the normal
    // colour back after any number of locks.
    palette.setColor(QPalette::Base, QApplication::palette().color(bLocked ? QPalette::Button : QPalette::Base));
    edit->setPalette(palette);
}

bool frmCaseEntryBase::LeftByUser(const QEvent *event)
{
    // The cast is unchecked: pass focus events only. Tab or a mouse click counts as leaving, a
    // window switch does not.
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool frmCaseEntryBase::IsEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void frmCaseEntryBase::cmdCancel_Click()
{
    m_inputOK = false;
    reject();
}

void frmCaseEntryBase::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}
