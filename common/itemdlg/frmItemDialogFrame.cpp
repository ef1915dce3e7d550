// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmItemDialogFrame.h"

#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuEnums.h"

#include "PelkError.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include <utility>

// Builds the three buttons of an item dialog and runs what they do, leaving the row, its sending,
// the follow-up and the error box to the derived class. A click asks PrepareRow for the row,
// passes it to SendRow and reads the error text: empty means accepted, anything else is shown and
// the dialog stays open. LoadFrame and Unload frame the skin registration, with m_registered
// keeping the two calls paired. Only the pointer sAddNewIcon is kept, so its text must live as
// long as the dialog.
frmItemDialogFrame::frmItemDialogFrame(QWidget *parent, const char *sAddNewIcon)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_addNewIcon(sAddNewIcon)
{
    setSizeGripEnabled(false);
    cmdAddNew = new QPushButton(QStringLiteral("继续添加"), this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter belongs to the boxes (a new line, or the next box): no button may take it as a click.
    for (QPushButton *button : {cmdAddNew, cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmItemDialogFrame::prvOK);
    connect(cmdAddNew, &QPushButton::clicked, this, &frmItemDialogFrame::prvAddNew);
    connect(cmdCancel, &QPushButton::clicked, this, &frmItemDialogFrame::prvCancel);
}

frmItemDialogFrame::~frmItemDialogFrame()
{
    // The host was given a pointer to this dialog, so the registration has to end before the
    // object does.
    Unload();
}

void frmItemDialogFrame::LoadFrame()
{
    // When the host declines, m_registered stays false and the next LoadFrame tries again.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_bInputOK = false;
}

void frmItemDialogFrame::Unload()
{
    if (!m_registered || !m_host)
        return;
    // Cleared before the call, so a throwing host is not asked a second time by the destructor,
    // which must not let an exception out either.
    m_registered = false;
    try {
        m_host->UnRegisterSkinClient(this);
    } catch (...) {
    }
}

QHBoxLayout *frmItemDialogFrame::ButtonRow()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdAddNew);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    return row;
}

void frmItemDialogFrame::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin,
                                {{cmdAddNew, m_addNewIcon}, {cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}

void frmItemDialogFrame::prvOK()
{
    try {
        QString row;
        if (!PrepareRow(row))
            return;
        QString error;
        // A look at an item sends nothing.
        if (m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT)
            SendRow(m_mode == PCU_DIOPMODE_NEW, row, error);
        // In a mode that sends nothing the text is still empty, so the dialog closes as accepted.
        if (!error.isEmpty()) {
            ShowError(error);
            return;
        }
        // Set before accept(), whose signals may lead a listener to ask InputOK.
        m_bInputOK = true;
        accept();
    } catch (...) {
        ShowError(pelk::Error::current().description());
    }
}

void frmItemDialogFrame::prvAddNew()
{
    try {
        QString row;
        if (!PrepareRow(row))
            return;
        QString error;
        // Adds whatever m_mode says, and leaves m_bInputOK alone: items added this way do not make
        // a later cancel count as input.
        SendRow(true, row, error);
        if (!error.isEmpty()) {
            ShowError(error);
            return;
        }
        AfterAddNew();
    } catch (...) {
        ShowError(pelk::Error::current().description());
    }
}

void frmItemDialogFrame::prvCancel()
{
    m_bInputOK = false;
    reject();
}
