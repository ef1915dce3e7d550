// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmContactListViewer.h"

#include "ContactThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "PucContactList.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace EngineUtils = pce::ThisUtils;

namespace {

// An inch has 1440 twips, so at 96 dpi the button width of 1155 twips becomes 77 pixels and its
// height of 345 becomes 23. Dividing by a double keeps the fraction for qRound.
int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

frmContactListViewer::frmContactListViewer(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pclList(new PucContactList(this))
    , cmdViewContact(new QPushButton(QStringLiteral("详细"), this))
    , cmdOK(new QPushButton(QStringLiteral("确定"), this))
    , cmdCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmContactListViewer"));
    setWindowTitle(QStringLiteral("联系人列表"));
    pclList->setObjectName(QStringLiteral("pclList"));
    cmdViewContact->setObjectName(QStringLiteral("cmdViewContact"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // Layouts keep the designed margins of 5 pixels; the window's smallest size is 270 by 100.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(pclList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch();
    for (QPushButton *button : {cmdViewContact, cmdOK, cmdCancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them while the list has the focus.
        button->setAutoDefault(false);
        button->setFixedSize(twipsToPixels(1155, logicalDpiX()), twipsToPixels(345, logicalDpiY()));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    setMinimumSize(270, 100);
    resize(twipsToPixels(6090, logicalDpiX()), twipsToPixels(2895, logicalDpiY()));
    setTabOrder(pclList, cmdViewContact);
    setTabOrder(cmdViewContact, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(pclList, &PucContactList::SelectionChanged, this, [this] { UpdateViewButton(); });
    // A double click goes through the button, because click() does nothing while the button is
    // disabled; both ways then share the checks in ViewContact.
    connect(pclList, &PucContactList::RowDblClick, this, [this](const QString &sContactGUID, const QString &, const QString &) {
        if (!sContactGUID.isEmpty())
            cmdViewContact->click();
    });
    connect(cmdViewContact, &QPushButton::clicked, this, [this] { ViewContact(); });
    // m_sResult is written only here, so cancelling a new window leaves GetData with the empty
    // text. OK hands back the whole list, not just the focused row.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_sResult = m_sList;
        QDialog::accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    UpdateViewButton();
}

frmContactListViewer::~frmContactListViewer()
{
    // Load registers this window with the host by pointer, so the registration has to end before
    // the object does. Unless Unload has already run, the host must still exist here.
    Unload();
}

void frmContactListViewer::Load()
{
    // The host must be set before the first call: without one the flag is still set, and a later
    // call returns here without registering.
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host)
        m_host->RegisterSkinClient(this);
    pclList->SetBorderStyle(2);
    pclList->SetMultipleSelection(false);
    FillList();
}

void frmContactListViewer::Unload()
{
    if (!m_loaded)
        return;
    // Clearing the flag makes an explicit Unload followed by the destructor unregister once only,
    // and lets Load run again.
    m_loaded = false;
    if (m_host)
        m_host->UnRegisterSkinClient(this);
}

bool frmContactListViewer::SetData(const QString &sListXml)
{
    // The text is kept even if the list cannot load it, and OK returns it unchanged.
    m_sList = sListXml;
    FillList();
    return true;
}

bool frmContactListViewer::GetData(QString &sListXml) const
{
    sListXml = m_sResult;
    return true;
}

void frmContactListViewer::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pclList->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdViewContact, "btn.view.gif"}, {cmdOK, "btn.ok.gif"},
        {cmdCancel, "btn.cancel.gif"}});
}

void frmContactListViewer::FillList()
{
    if (!pclList->LoadData(m_sList))
        EngineUtils::ShowErrorMsg(pclList->GetLastError());
    // Refreshed after a failed load too, and without relying on the list to signal a selection
    // change when its rows are replaced.
    UpdateViewButton();
}

void frmContactListViewer::UpdateViewButton()
{
    // The key starts empty, so the button stays disabled if the list has no focused row to report.
    QString key;
    pclList->GetFocusedDataItemKey(key);
    cmdViewContact->setEnabled(!key.isEmpty());
}

void frmContactListViewer::ViewContact()
{
    if (!cmdViewContact->isEnabled() || !cmdViewContact->isVisible())
        return;
    QString key;
    pclList->GetFocusedDataItemKey(key);
    if (key.isEmpty() || !m_host)
        return;
    // Through the host, so that the contact library checks the right to open this contact.
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), key);
    options.Add(QStringLiteral("caption"), QStringLiteral("具体联系人详细信息"));
    const QString command = mduPelk::GenerateCmdXml(QStringLiteral("con.view"), &options);
    if (!m_host->RunCmd(command, nullptr, this))
        EngineUtils::ShowErrorMsg(m_host->GetLastError());
}
