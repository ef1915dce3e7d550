// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmGetCond_DeptDate.h"

#include "Case2ThisUtils.h"
#include "SkinClientUtils.h"
#include "GetCondDatePicker.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataCtrlHelper.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// The id of the "all departments" entry. InitializeControls stores it as that entry's key and
// ReadInput compares against it, so both must use this one constant.
const QString kAll = QStringLiteral("ALL");

} // namespace

frmGetCond_DeptDate::frmGetCond_DeptDate(QWidget *parent)
    : frmGetCond_DeptDate(QStringLiteral("frmGetCond_DeptDate"), QStringLiteral("律师创收统计"), true, parent)
{
}

// Builds the complete set of controls for both windows; bWithDept only decides whether the
// department block is visible. The widgets belong to their Qt parents, so the raw pointers are
// never deleted by hand. Options and host are not known yet and are applied in Load.
frmGetCond_DeptDate::frmGetCond_DeptDate(const QString &sObjectName, const QString &sCaption, bool bWithDept,
                                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_withDept(bWithDept)
    , m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(sObjectName);
    setWindowTitle(sCaption);

    Frame2 = new QGroupBox(QStringLiteral("日期范围"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Picture1 = new QWidget(Frame2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label1 = new QLabel(QStringLiteral("起始日期："), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    dtpFrom = new GetCondDatePicker(Picture1);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    Label2 = new QLabel(QStringLiteral("结束日期："), Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    dtpTo = new GetCondDatePicker(Picture1);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    auto *dates = new QHBoxLayout(Picture1);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(Label1);
    dates->addWidget(dtpFrom, 1);
    dates->addSpacing(12);
    dates->addWidget(Label2);
    dates->addWidget(dtpTo, 1);
    auto *frameLayout = new QVBoxLayout(Frame2);
    frameLayout->addWidget(Picture1);

    lblSelectDept = new QLabel(QStringLiteral("指定要统计的律师部门："), this);
    lblSelectDept->setObjectName(QStringLiteral("lblSelectDept"));
    icDept = new QComboBox(this);
    icDept->setObjectName(QStringLiteral("icDept"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Makes Enter trigger OK while no other auto-default button has the focus.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(lblSelectDept);
    layout->addWidget(icDept);
    layout->addLayout(buttons);
    // A fixed dialog: the hidden department block makes it shorter by itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblSelectDept->setVisible(m_withDept);
    icDept->setVisible(m_withDept);

    // Each call continues the chain from the previous one: from date, to date, department, OK,
    // cancel. When the department combo is hidden, Qt skips it and Tab goes on to OK.
    setTabOrder(dtpFrom, dtpTo);
    setTabOrder(dtpTo, icDept);
    setTabOrder(icDept, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Covers a caller that never called Unload, so the host does not keep a registration for a
// destroyed window. After an earlier Unload this does nothing.
frmGetCond_DeptDate::~frmGetCond_DeptDate()
{
    Unload();
}

void frmGetCond_DeptDate::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
}

bool frmGetCond_DeptDate::SetOptions(const QString &sOptionXml)
{
    // Only stores the options; the controls change when Load runs. SetData and ValidateInput use
    // them too.
    m_options = GetCondRules::ReadOptions(sOptionXml);
    return true;
}

void frmGetCond_DeptDate::Load()
{
    // A second call would register the skin client again and add another "all departments" entry.
    if (m_loaded)
        return;
    m_loaded = true;
    // The host must be set before this point. Without one the dialog still opens, but with no skin
    // registration and an empty department combo.
    if (m_cHostObj)
        m_registered = m_cHostObj->RegisterSkinClient(this);
    InitializeControls();
}

void frmGetCond_DeptDate::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    // Undone only if the registration in Load succeeded.
    if (m_registered && m_cHostObj)
        m_cHostObj->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmGetCond_DeptDate::InitializeControls()
{
    // The list is read only when the block will be seen, so the dates-only window never asks for
    // departments.
    if (ShowsDept()) {
        QObject *object = nullptr;
        auto *lookup = m_cHostObj && m_cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object)
                           ? qobject_cast<PdsLookupDataMgr *>(object)
                           : nullptr;
        QString depts;
        // A list that cannot be read leaves the combo empty, without a message.
        if (lookup && lookup->GetLookupDataXml(QStringLiteral("d_dept"), depts, QStringLiteral("dept_name"), true, false) &&
            m_binder->LoadXml(depts) &&
            m_binder->ImageCombo_LoadData(icDept, QStringLiteral("_guid_"), QStringLiteral("dept_id"),
                                          QStringLiteral("dept_name"), QStringLiteral("dept_id"))) {
            // Added only after the list has loaded, and always at the top: with three departments
            // the combo shows four entries, this one at index 0.
            icDept->insertItem(0, QStringLiteral("（所有部门）"));
            // The key is built from the id and stored under the binder's own role, so selecting
            // and reading by id work for this entry as for the loaded ones.
            icDept->setItemData(0, PcuDataCtrlHelper::GenerateKeyFromIDString(kAll), PcuDataCtrlHelper::KeyRole);
        }
    }
    // The constructor knew only the window type; now the options can hide the department block as
    // well.
    lblSelectDept->setVisible(ShowsDept());
    icDept->setVisible(ShowsDept());
    dtpFrom->SetCheckBoxShown(m_options.fromNull);
    dtpTo->SetCheckBoxShown(m_options.toNull);
    // A blank title, or one of spaces only, keeps the caption given in the constructor.
    if (!m_options.title.trimmed().isEmpty())
        setWindowTitle(m_options.title);
    adjustSize();
}

bool frmGetCond_DeptDate::SetData(const QString &sDataXml)
{
    try {
        // The options serve as input here, so they must be set first. The current date is passed
        // in, which leaves the rules free of any clock of their own.
        const bool parsed = GetCondRules::ReadData(sDataXml, m_options, QDate::currentDate(), m_data);
        // The controls are filled whatever ReadData returned. The condition helper ignores the
        // result of SetData and shows the dialog in either case.
        ShowData();
        return parsed;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

void frmGetCond_DeptDate::ShowData()
{
    // The selection looks for the id among the loaded entries, so it depends on Load having filled
    // the combo.
    if (ShowsDept())
        m_binder->ImageCombo_SelectItemByIDString(icDept, m_data.deptGuid);
    dtpFrom->SetValue(m_data.from);
    dtpTo->SetValue(m_data.to);
}

bool frmGetCond_DeptDate::ValidateInput()
{
    // Checks what the pickers show now, not m_data, which still holds the initial values until
    // ReadInput runs.
    const GetCondRules::Refusal refusal =
        GetCondRules::Validate(m_options, dtpFrom->Value(), dtpTo->Value(), QDate::currentDate());
    if (refusal.message.isEmpty())
        return true;
    EngineUtils::ShowErrorMsg(refusal.message);
    // The refusal says which date is at fault, and the focus goes there so the user can correct it
    // at once. The dialog stays open.
    GetCondDatePicker *focus = refusal.focusTo ? dtpTo : dtpFrom;
    if (focus->isEnabled())
        focus->setFocus();
    return false;
}

void frmGetCond_DeptDate::ReadInput()
{
    if (ShowsDept()) {
        // Cleared first, so the name stays empty for "all departments" and for no selection.
        m_sDeptName.clear();
        QString id;
        // With nothing selected the department id from the initial data is kept.
        if (m_binder->ImageCombo_GetSelectedItemIDString(icDept, id)) {
            m_data.deptGuid = id;
            // For the first entry the id "ALL" goes into the data without a name, since its
            // caption is not the name of a department.
            if (id != kAll) {
                QString name;
                m_binder->ImageCombo_GetSelectedItemText(icDept, nullptr, &name);
                m_sDeptName = name.trimmed();
            }
        }
    }
    m_data.from = dtpFrom->Value();
    m_data.to = dtpTo->Value();
}

void frmGetCond_DeptDate::cmdOK_Click()
{
    // A refused input leaves m_inputOK, m_data and the visible window unchanged.
    if (!ValidateInput())
        return;
    ReadInput();
    m_inputOK = true;
    // Hiding a modal dialog ends the event loop in exec(), so ShowModal returns. The outcome is
    // carried by m_inputOK, not by a dialog result code, and must be set by then.
    hide();
}

void frmGetCond_DeptDate::cmdCancel_Click()
{
    m_inputOK = false;
    hide();
}

bool frmGetCond_DeptDate::GetData(QString &sDataXml)
{
    sDataXml.clear();
    try {
        // Uses m_withDept and not ShowsDept(): the form of the row depends on the window type,
        // even if the options hide the department. The id is then the one from the initial data
        // and the name is empty.
        sDataXml = GetCondRules::ResultXml(m_withDept, m_data, m_sDeptName);
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

void frmGetCond_DeptDate::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    // Blocks until the window is hidden; InputOK and GetData are meant to be read afterwards.
    exec();
}

void frmGetCond_DeptDate::SetSkin(IPelkSkin *cINewSkin)
{
    // Without a skin the buttons keep the look they have.
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}

// Passing false makes ShowsDept() false for good, whatever the options say, so loading, showing
// and reading all pass over the department.
frmGetCaseDateCond::frmGetCaseDateCond(QWidget *parent)
    : frmGetCond_DeptDate(QStringLiteral("frmGetCaseDateCond"), QStringLiteral("卷宗部门创收统计"), false, parent)
{
}
