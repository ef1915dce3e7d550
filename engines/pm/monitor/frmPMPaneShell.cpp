// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMPaneShell.h"

#include <QtCore/QVariant>

// Stores what the monitor hands over and acts on none of it. LoadData accepts every set, so the
// monitor never has to offer one again. The view status is kept as unread text and returned
// unchanged, so it survives from loading to saving.
frmPMPaneShell::frmPMPaneShell(const QString &sName, const QString &sTag)
{
    setObjectName(sName);
    setProperty("Tag", sTag);
}

void frmPMPaneShell::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
}

bool frmPMPaneShell::LoadData(const QString &sDataXml, bool)
{
    m_data = sDataXml;
    return true;
}

QString frmPMPaneShell::GetDataViewStatus()
{
    return m_viewStatus;
}

bool frmPMPaneShell::SetDataViewStatus(const QString &sStatusXml)
{
    m_viewStatus = sStatusXml;
    return true;
}

bool frmPMPaneShell::PopupItemClickCallback(qint32, qint32, const QString &, const QString &)
{
    return true;
}

void frmPMPaneShell::StartOperation()
{
    m_operating = true;
}

void frmPMPaneShell::StopOperation()
{
    m_operating = false;
}
