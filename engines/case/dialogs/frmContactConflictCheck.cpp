// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmContactConflictCheck.h"

#include "frmContactConflictViewer.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"

#include "ThisUtils.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const QString kListID = QStringLiteral("D");
const QString kRole = QStringLiteral("case_contact_type");

constexpr int kWidthTwips = 5370;
constexpr int kHeightTwips = 3345;
constexpr int kFieldWidthTwips = 3690;
constexpr int kFieldHeightTwips = 330;

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

// The contact list as a dataset: its one block "D" (empty at first).
void loadList(PcuDataset &dataset, const QString &sContactList)
{
    if (!dataset.AddData(kListID, sContactList))
        dataset.RaiseLastError();
}

} // namespace

frmContactConflictCheck::frmContactConflictCheck(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , cmdOK(new QPushButton(QStringLiteral("查询"), this))
    , cmdCancel(new QPushButton(QStringLiteral("取消"), this))
    , icChargeEmp(new QComboBox(this))
    , lblChargeEmp(new QLabel(QStringLiteral("主办律师："), this))
    , m_cDataCtrl(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmContactConflictCheck"));
    setWindowTitle(QStringLiteral("冲突查询"));
    const QString captions[] = {QStringLiteral("当事人："), QStringLiteral("对方律师："), QStringLiteral("对方当事人：")};
    const int fieldWidth = twipsToPixels(kFieldWidthTwips, logicalDpiX());
    for (int i = 0; i < 3; ++i) {
        pcsContact[i] = new PucContactSelector(this);
        pcsContact[i]->setObjectName(QStringLiteral("pcsContact%1").arg(i));
        pcsContact[i]->setMinimumWidth(fieldWidth);
        pcsContact[i]->setFixedHeight(twipsToPixels(kFieldHeightTwips, logicalDpiY()));
        // The selector's field takes the focus given to the selector.
        if (auto *field = pcsContact[i]->findChild<QLineEdit *>(QStringLiteral("txtContact")))
            pcsContact[i]->setFocusProxy(field);
        lblContact[i] = new QLabel(captions[i], this);
        lblContact[i]->setObjectName(QStringLiteral("lblContact%1").arg(i));
    }
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    icChargeEmp->setObjectName(QStringLiteral("icChargeEmp"));
    lblChargeEmp->setObjectName(QStringLiteral("lblChargeEmp"));
    icChargeEmp->setMinimumWidth(fieldWidth);
    // Enter belongs to the selectors' searches: no button is pressed by it.
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(77, 23);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(13, 13, 13, 13);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    grid->addWidget(lblChargeEmp, 0, 0);
    grid->addWidget(icChargeEmp, 0, 1);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(lblContact[i], i + 1, 0);
        grid->addWidget(pcsContact[i], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    setTabOrder(pcsContact[0], pcsContact[1]);
    setTabOrder(pcsContact[1], pcsContact[2]);
    setTabOrder(pcsContact[2], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, icChargeEmp);

    const QSize given(twipsToPixels(kWidthTwips, logicalDpiX()), twipsToPixels(kHeightTwips, logicalDpiY()));
    setFixedSize(given.expandedTo(layout->totalMinimumSize()));

    connect(icChargeEmp, &QComboBox::activated, this, [this](int) { OnChargeEmpClick(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmContactConflictCheck::OnOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(qApp, &QApplication::focusChanged, this, &frmContactConflictCheck::OnFocusChanged);
}

frmContactConflictCheck::~frmContactConflictCheck()
{
    if (m_bRegistered && m_cHostObj)
        m_cHostObj->UnRegisterSkinClient(this);
}

QDialog *frmContactConflictCheck::Dialog()
{
    return this;
}

void frmContactConflictCheck::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    m_cLookupDataMgr.clear();
    QObject *object = nullptr;
    if (cIHostObj && cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
}

bool frmContactConflictCheck::SetData(const QString &)
{
    return true;
}

bool frmContactConflictCheck::InputOK() const
{
    return false;
}

bool frmContactConflictCheck::GetData(QString &sDataXml)
{
    sDataXml.clear();
    return false;
}

void frmContactConflictCheck::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    const QIcon find = cINewSkin->GetSmallIcon(QStringLiteral("btn.find.gif"), QStringLiteral("@pic"));
    if (!find.isNull())
        cmdOK->setIcon(find);
    const QIcon cancel = cINewSkin->GetSmallIcon(QStringLiteral("btn.cancel.gif"), QStringLiteral("@pic"));
    if (!cancel.isNull())
        cmdCancel->setIcon(cancel);
}

void frmContactConflictCheck::showEvent(QShowEvent *event)
{
    // The first showing loads the dialog: its lists and its skin.
    if (!m_bLoaded) {
        m_bLoaded = true;
        InitDialog();
        if (m_cHostObj)
            m_bRegistered = m_cHostObj->RegisterSkinClient(this);
    }
    QDialog::showEvent(event);
}

void frmContactConflictCheck::InitDialog()
{
    if (m_cHostObj)
        m_sEmpGUID = m_cHostObj->GetCurrentEmpGUID();
    for (PucContactSelector *selector : pcsContact)
        selector->SetHostObject(m_cHostObj);

    QString lawyersXml;
    if (m_cLookupDataMgr &&
        m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("nl.plalist"), lawyersXml, QStringLiteral("emp_id"), true) &&
        m_cDataCtrl->LoadXml(lawyersXml)) {
        m_cDataCtrl->ImageCombo_LoadData(icChargeEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                         QStringLiteral("emp_name"), QStringLiteral("_guid_"), {}, {}, {},
                                         QStringLiteral("="));
        m_cDataCtrl->ImageCombo_SelectItemByIDString(icChargeEmp, m_sEmpGUID);
    }

    pcsContact[0]->SetContactListStyle(PCLS_BOTH);
    pcsContact[0]->setProperty("Tag", QStringLiteral("1"));
    pcsContact[1]->SetContactListStyle(PCLS_PERSON_ONLY);
    pcsContact[1]->SetContactType(2);
    pcsContact[1]->setProperty("Tag", QStringLiteral("2"));
    pcsContact[1]->SetIncludeCompany(false);
    pcsContact[2]->SetContactListStyle(PCLS_BOTH);
    pcsContact[2]->SetCustomerType(0);
    pcsContact[2]->setProperty("Tag", QStringLiteral("2"));
    pcsContact[2]->SetContactListHeight(1500);
    lblContact[0]->setProperty("Tag", QString::number(PCCT_CONTACT_PARTY_A));
    lblContact[1]->setProperty("Tag", QString::number(PCCT_CONTACT_LAWER_B));
    lblContact[2]->setProperty("Tag", QString::number(PCCT_CONTACT_PARTY_B));

    OnChargeEmpClick();
}

void frmContactConflictCheck::OnChargeEmpClick()
{
    QString empGUID, contactGUID, empID, name;
    m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icChargeEmp, empGUID);
    m_cDataCtrl->ImageCombo_GetSelectedItemTag(icChargeEmp, contactGUID);
    m_cDataCtrl->ImageCombo_GetSelectedItemText(icChargeEmp, &empID, &name);
    if (!SetCaseContact(PCCT_CONTACT_LAWER_A, PCCS_SIDE_A, contactGUID, name, empGUID)) {
        icChargeEmp->setCurrentIndex(-1);
        icChargeEmp->setEditText({});
    }
}

bool frmContactConflictCheck::IsInSelector(const QWidget *w, int nIndex) const
{
    if (!w)
        return false;
    for (const QWidget *part = w; part; part = part->parentWidget()) {
        if (part == pcsContact[nIndex])
            return true;
    }
    return false;
}

void frmContactConflictCheck::OnFocusChanged(QWidget *old, QWidget *now)
{
    // A selector is left when another control of this dialog takes the focus: its drop-down list, a
    // menu or a message box in between leaves it holding the focus.
    if (m_bInLeave || !now || now->window() != this)
        return;
    for (int i = 0; i < 3; ++i) {
        if (IsInSelector(old, i) && !IsInSelector(now, i)) {
            OnContactLeft(i);
            return;
        }
    }
}

void frmContactConflictCheck::OnContactLeft(int nIndex)
{
    PucContactSelector *selector = pcsContact[nIndex];
    const qint32 side = ThisUtils::StrToLong(selector->property("Tag").toString(), 0);
    QString contactGUID;
    PcuGeneralItems items;
    selector->GetContactData(contactGUID, &items);
    const qint32 role = ThisUtils::StrToLong(lblContact[nIndex]->property("Tag").toString(), 0);
    m_bInLeave = true;
    if (!SetCaseContact(role, side, contactGUID, items.GetItemValueByName(QStringLiteral("display_name")), {})) {
        selector->Clear();
        selector->setFocus();
    }
    m_bInLeave = false;
}

bool frmContactConflictCheck::SetCaseContact(qint32 nRole, qint32 nSide, const QString &sContactGUID,
                                             const QString &sName, const QString &sEmpGUID)
{
    try {
        qint32 otherRole = 0;
        if (!sContactGUID.isEmpty() && FindContactInList(sContactGUID, otherRole) && otherRole != nRole) {
            ThisUtils::ShowErrorMsg(QStringLiteral("该联系人已经被设置为") + GetCaseContactTypeName(otherRole) +
                                    QStringLiteral("，请重新选择。"));
            return false;
        }
        PcuDataset dataset;
        loadList(dataset, m_sContactList);
        const qint32 count = dataset.GetDataRowCount(kListID);
        for (qint32 i = 1; i <= count; ++i) {
            PcuGeneralItemsPtr row = dataset.GetDataRowColItems(kListID, i);
            if (row && ThisUtils::StrToLong(row->GetItemValueByName(kRole), 0) == nRole) {
                if (!dataset.DeleteDataRow(kListID, i))
                    dataset.RaiseLastError();
                break;
            }
        }
        if (!sContactGUID.isEmpty()) {
            PcuGeneralItems row;
            row.Add(QStringLiteral("_guid_"), sContactGUID);
            row.Add(QStringLiteral("contact_guid"), sContactGUID);
            row.Add(QStringLiteral("display_name"), sName);
            row.Add(QStringLiteral("emp_guid"), sEmpGUID);
            row.Add(kRole, QString::number(nRole));
            row.Add(QStringLiteral("case_contact_side"), QString::number(nSide));
            QString rowXml;
            if (!row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")) || !dataset.AddDataRow(kListID, rowXml))
                dataset.RaiseLastError();
        }
        QString listXml;
        if (!dataset.GetData(kListID, listXml))
            dataset.RaiseLastError();
        m_sContactList = listXml;
        return true;
    } catch (...) {
        return false;
    }
}

bool frmContactConflictCheck::FindContactInList(const QString &sContactGUID, qint32 &nRole)
{
    nRole = 0;
    if (m_sContactList.isEmpty())
        return false;
    PcuDataset dataset;
    loadList(dataset, m_sContactList);
    PcuGeneralItemsPtr row = dataset.GetDataRowColItemsByKeyCol(kListID, QStringLiteral("_guid_"), sContactGUID);
    if (!row)
        return false;
    nRole = ThisUtils::StrToLong(row->GetItemValueByName(kRole), 0);
    return true;
}

QString frmContactConflictCheck::GetCaseContactTypeName(qint32 nRole)
{
    if (!m_cLookupDataMgr)
        return {};
    PcuGeneralItemsPtr row = m_cLookupDataMgr->QueryLookupDataRowData(QStringLiteral("s_s_case_contact_type"),
                                                                      QStringLiteral("_type_"), QString::number(nRole));
    return row ? row->GetItemValueByName(QStringLiteral("_name_")) : QString();
}

QString frmContactConflictCheck::GetContactGUIDByType(qint32 nRole)
{
    if (m_sContactList.isEmpty())
        return {};
    PcuDataset dataset;
    loadList(dataset, m_sContactList);
    const qint32 count = dataset.GetDataRowCount(kListID);
    for (qint32 i = 1; i <= count; ++i) {
        PcuGeneralItemsPtr row = dataset.GetDataRowColItems(kListID, i);
        if (row && ThisUtils::StrToLong(row->GetItemValueByName(kRole), 0) == nRole)
            return row->GetItemValueByName(QStringLiteral("_guid_"));
    }
    return {};
}

bool frmContactConflictCheck::ValidateInput()
{
    try {
        if (!GetContactGUIDByType(PCCT_CONTACT_PARTY_B).isEmpty() || !GetContactGUIDByType(PCCT_CONTACT_LAWER_B).isEmpty())
            return true;
    } catch (...) {
        // An unreadable list names nobody.
    }
    ThisUtils::ShowErrorMsg(QStringLiteral("冲突查询至少需要指定案件的对方当事人或对方律师，请输入。"));
    if (pcsContact[2]->isEnabled())
        pcsContact[2]->setFocus();
    return false;
}

bool frmContactConflictCheck::RaiseCheckConflict(QString &sCheckResult)
{
    QString result, errMsg;
    Q_EMIT CheckConflictAction(m_sContactList, result, errMsg);
    if (!errMsg.isEmpty()) {
        ThisUtils::ShowErrorMsg(errMsg);
        return false;
    }
    sCheckResult = result;
    return true;
}

qint32 frmContactConflictCheck::ShowConflicts(bool bQueryMode, bool &bChecked)
{
    QString result;
    bChecked = RaiseCheckConflict(result);
    if (!bChecked || result.isEmpty())
        return frmContactConflictViewer::NoConflicts;
    return frmContactConflictViewer::ShowConflicts(result, bQueryMode, this);
}

void frmContactConflictCheck::OnOKClick()
{
    if (!ValidateInput())
        return;
    bool checked = false;
    if (ShowConflicts(false, checked) == frmContactConflictViewer::NoConflicts && checked)
        ThisUtils::ShowInfoMsg(QStringLiteral("所输入的卷宗联系人不存在潜在冲突，可以受理。"));
}
