// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSelectEmp.h"

#include "PMThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// Lets the user pick one employee from a combo and hands the pick back as a GUID and a small XML
// row. Load rebuilds the list, splits each item's text into number and name under two private item
// roles and preselects the GUID the host remembered. prvOK reads those roles back, builds the row,
// stores the GUID with the host and sets m_bInputOK, which the caller reads after the dialog
// closes. SetHostObj has to come before Load, since the list, the remembered GUID and the skin
// registration are all reached through m_host.
const QString kHistoryKey = QStringLiteral("SelectEmp");
// The number and the name of an item, kept apart from its one-line text.
constexpr int kIdRole = Qt::UserRole + 201;
constexpr int kNameRole = Qt::UserRole + 202;

} // namespace

// Builds the widgets only; the list, caption and prompt stay empty until Load. At 96 dpi the
// minimum size works out as 336 × 114 pixels.
frmSelectEmp::frmSelectEmp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_filler(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmSelectEmp"));
    setSizeGripEnabled(false);
    lblEmp = new QLabel(this);
    lblEmp->setObjectName(QStringLiteral("lblEmp"));
    icEmp = new QComboBox(this);
    icEmp->setObjectName(QStringLiteral("icEmp"));
    icEmp->setEditable(false);
    lblEmp->setBuddy(icEmp);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter in the list moves on; no button takes it as a click.
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblEmp);
    root->addWidget(icEmp);
    root->addStretch(1);
    root->addLayout(buttons);
    // Enter in the list follows this order too, so it lands on cmdCancel first and then cmdOK.
    setTabOrder(icEmp, cmdCancel);
    setTabOrder(cmdCancel, cmdOK);
    icEmp->installEventFilter(this);
    // 5040 × 1710 twips, or more where the texts need it.
    resize(minimumSizeHint().expandedTo(QSize(5040 * logicalDpiX() / 1440, 1710 * logicalDpiY() / 1440)));
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectEmp::prvOK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectEmp::prvCancel);
}

frmSelectEmp::~frmSelectEmp()
{
    // A client still registered makes this call into m_host, so the host must outlive the dialog
    // unless Unload ran earlier.
    Unload();
}

void frmSelectEmp::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    // Cleared first, so a host that refuses the query does not leave the previous host's manager
    // in place.
    m_lookup = nullptr;
    QObject *object = nullptr;
    if (cIHostObj && cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = object;
}

void frmSelectEmp::SetTitle(const QString &sCaption, const QString &sTitle)
{
    m_caption = sCaption;
    m_title = sTitle;
}

void frmSelectEmp::SetEmpGUID(const QString &sEmpGUID)
{
    m_empGuid = sEmpGUID;
}

void frmSelectEmp::GetEmpData(QString &sEmpGUID, QString &sDataXml) const
{
    sEmpGUID = m_empGuid;
    sDataXml = m_empRow;
}

void frmSelectEmp::Load()
{
    m_bInputOK = false;
    // The flag keeps a repeated Load from registering twice; a refused registration is tried again
    // at the next Load.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    {
        const QSignalBlocker quiet(icEmp);
        icEmp->clear();
        // A null m_lookup casts to null, so a missing manager ends in the same empty list as a
        // failed look-up.
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup);
        QString xml;
        // A list that cannot be had stays empty without a message; OK then asks for a choice.
        if (lookup && lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), xml) && m_filler->LoadXml(xml)) {
            m_filler->ImageCombo_LoadData(icEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                                          QStringLiteral("_guid_"));
            for (int i = 0; i < icEmp->count(); ++i) {
                QString text = icEmp->itemText(i);
                // A carriage return parts number and name: "12\rWang" gives "12" under kIdRole,
                // "Wang" under kNameRole and the shown text "12 Wang". Without one the whole text
                // counts as the number and the name is empty.
                const qsizetype cut = text.indexOf(u'\r');
                icEmp->setItemData(i, (cut < 0 ? text : text.left(cut)).trimmed(), kIdRole);
                icEmp->setItemData(i, cut < 0 ? QString() : text.mid(cut + 1).trimmed(), kNameRole);
                // The combo draws its two texts on one line.
                icEmp->setItemText(i, text.replace(u'\r', u' ').simplified());
            }
        }
        // Qt makes the first item added to an empty combo current, which would look like a choice
        // to prvOK.
        icEmp->setCurrentIndex(-1);
    }
    // The remembered choice wins over a GUID set before (no caller sets one).
    m_empGuid = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    m_empRow.clear();
    setWindowTitle(m_caption);
    lblEmp->setText(m_title);
    if (m_empGuid.isEmpty() || !m_filler->ImageCombo_SelectItemByIDString(icEmp, m_empGuid))
        icEmp->setCurrentIndex(-1);
}

void frmSelectEmp::Unload()
{
    if (!m_registered || !m_host)
        return;
    // Cleared before the call, so a host that throws is not asked again by the destructor; the
    // catch matters there because an exception leaving a destructor ends the program.
    m_registered = false;
    try {
        m_host->UnRegisterSkinClient(this);
    } catch (...) {
    }
}

void frmSelectEmp::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}

void frmSelectEmp::prvOK()
{
    const int at = icEmp->currentIndex();
    if (at < 0) {
        EngineUtils::ShowErrorMsg(QStringLiteral("请从列表中选择一位。"));
        if (icEmp->isEnabled() && icEmp->isVisible())
            icEmp->setFocus();
        return;
    }
    m_empGuid = PcuDataCtrlHelper::GetIDStringFromKey(icEmp->itemData(at, PcuDataCtrlHelper::KeyRole).toString());
    PcuGeneralItems row;
    row.Add(QStringLiteral("emp_guid"), m_empGuid);
    row.Add(QStringLiteral("emp_id"), icEmp->itemData(at, kIdRole).toString());
    row.Add(QStringLiteral("emp_name"), icEmp->itemData(at, kNameRole).toString());
    row.Add(QStringLiteral("contact_guid"), icEmp->itemData(at, PcuDataCtrlHelper::TagRole).toString());
    QString xml;
    QString why;
    // The row, the host's history and m_bInputOK change only once the row could be written; until
    // then the dialog stays open.
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why)) {
        EngineUtils::ShowErrorMsg(why);
        return;
    }
    m_empRow = xml;
    if (m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_empGuid);
    m_bInputOK = true;
    accept();
}

void frmSelectEmp::prvCancel()
{
    // Esc and the window's close button reach reject without this slot; InputOK is false then
    // because Load cleared it.
    m_bInputOK = false;
    reject();
}

bool frmSelectEmp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == icEmp && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextPrevChild(true);
            // Consumes the key, so neither the combo nor the dialog handles it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
