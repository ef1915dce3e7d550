// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocApprove.h"

#include "ICaseDocApproveEvents.h"

#include "Case2ThisUtils.h"
#include "ThisUtilsUi.h"
#include "mduPelk.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucListView.h"

#include "XmlDocument.h"

#include <QtCore/QDate>
#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// Lets an employee pick a document of a case and approve or reject it, or just look at its
// approval log. A case number leads through the owner's events to m_docListXml, FillDocList turns
// that into the combo's entries, and icDocID_Click loads the chosen document's log and sets what
// may be decided. cmdOK_Click then validates, builds the row with GetData and hands it to the
// owner, closing once the owner reports no error. Host, events and options have to be set before
// Load, which configures the controls a single time; SetData may come before or after it.
const QString kStatusList = QStringLiteral("s_s_case_doc_approval_status");
// Limits both the input box and ValidateInput. The document class checks against a constant of its
// own, so a change has to be made in both places.
constexpr int kRemarkMax = 250;
const QString kNoOwner = QStringLiteral("没有接收该数据的对象，数据未保存。");
// Offset of the state pictures in the log list: SetSkin stores the picture for flag 2 at 4096 + 2
// = 4098, and UpdateDataListIcon is given the same base.
constexpr qint32 kIconBase = 4096;

// The field names have to match the log XML and the names used in Load and UpdateDataListIcon.
// Invisible columns still carry their values with the row; "approval_flag_icon" is filled in after
// loading from "approval_flag".
const QString kLogColumns = QStringLiteral(
    "<def>"
    "<col field='_guid_' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' resizable='0' editable='0' sortable='0'/>"
    "<col field='exp_approval_emp_guid' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' resizable='0' editable='0' sortable='0'/>"
    "<col field='approval_emp_guid' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' resizable='0' editable='0' sortable='0'/>"
    "<col field='approval_flag_icon' caption='' capalign='c' align='c' width='20' visible='1' selectable='0' removable='0' resizable='0' editable='0' sortable='0'/>"
    "<col field='approval_time' caption='审批时间' capalign='c' align='l' width='130' visible='1' selectable='0' removable='0' resizable='0' editable='0' sortable='1'/>"
    "<col field='exp_approval_emp_name' caption='原定审批人' capalign='c' align='l' width='80' visible='1' selectable='0' removable='0' resizable='0' editable='0' sortable='0'/>"
    "<col field='approval_emp_name' caption='审批人' capalign='c' align='l' width='60' visible='1' selectable='0' removable='0' resizable='0' editable='0' sortable='0'/>"
    "<col field='approval_flag' caption='结　果' capalign='c' align='l' width='80' visible='1' selectable='0' removable='0' resizable='0' editable='1' sortable='1'/>"
    "<col field='remark' caption='审批备注' capalign='c' align='l' width='140' visible='0' selectable='0' removable='0' resizable='0' editable='0' sortable='0'/>"
    "</def>");

// The rows of a data XML (the header row of index 0 left out), each as field → value.
QList<QMap<QString, QString>> dataRows(const QString &sDataXml)
{
    QList<QMap<QString, QString>> rows;
    pelk::xml::Document doc;
    // Empty or unreadable XML gives no rows and no message, so callers treat a broken list like an
    // empty one.
    if (sDataXml.isEmpty() || !doc.loadXml(sDataXml))
        return rows;
    // Rows without an index attribute pass this filter as well.
    for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        QMap<QString, QString> cols;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
            cols.insert(col.attribute(QStringLiteral("name")).toLower(), col.attribute(QStringLiteral("value")));
        rows.append(cols);
    }
    return rows;
}

// An empty GUID matches nothing, not even another empty one. Otherwise a document without an
// approver would count as belonging to an employee whose GUID is unknown.
bool sameGuid(const QString &a, const QString &b)
{
    return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A missing option takes sDefault, and text that is no number counts as 0, which is off.
bool optionOn(const PcuGeneralItems &cOptions, const char *sName, const char *sDefault)
{
    return EngineUtils::StrToLong(cOptions.GetItemValueByName(QLatin1String(sName), QLatin1String(sDefault)), 0) != 0;
}

} // namespace

frmCaseDocApprove::frmCaseDocApprove(QWidget *parent)
    : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmCaseDocApprove"));
    setWindowTitle(QStringLiteral("卷宗文档审批"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    const auto edit = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        // eventFilter needs this to see focus leaving the case number and Enter being pressed in
        // it. The two read-only boxes made here pass through the filter without special treatment.
        box->installEventFilter(this);
        return box;
    };
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // In a QDialog an auto-default button is pressed by Enter in a line edit. Turned off for
        // the buttons here, so that Enter in the remark cannot send a decision.
        b->setAutoDefault(false);
        return b;
    };
    lblCaseID = EngineUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    txtCaseID = edit("txtCaseID");
    // "…" until the skin gives the finder its picture.
    cmdFindCase = button("cmdFindCase", QStringLiteral("…"));
    cmdFindCase->setToolTip(QStringLiteral("查找卷宗"));
    cmdFindCase->setFixedWidth(28);
    Label3 = EngineUtils::NamedLabel(this, "Label3", QStringLiteral("审批文档："));
    icDocID = new QComboBox(this);
    icDocID->setObjectName(QStringLiteral("icDocID"));
    icDocID->installEventFilter(this);
    txtDocID = edit("txtDocID");
    txtDocID->setReadOnly(true);
    txtDocTitle = edit("txtDocTitle");
    txtDocTitle->setReadOnly(true);
    chkAllApprDoc = new QCheckBox(QStringLiteral("显示所有待审批的文档"), this);
    chkAllApprDoc->setObjectName(QStringLiteral("chkAllApprDoc"));
    lblHistory = EngineUtils::NamedLabel(this, "lblHistory", QStringLiteral("文档审批记录："));
    pdlLog = new PucDataList(this);
    pdlLog->setObjectName(QStringLiteral("pdlLog"));
    pdlLog->setMinimumSize(380, 80);

    // Holds all that belongs to deciding, OK and Cancel included, so Load can hide it in one step
    // for viewing. cmdClose stays outside, as it is what remains then.
    picApprPane = new QWidget(this);
    picApprPane->setObjectName(QStringLiteral("picApprPane"));
    fraAppr = new QGroupBox(QStringLiteral("审批结果"), picApprPane);
    fraAppr->setObjectName(QStringLiteral("fraAppr"));
    optYes = new QRadioButton(QStringLiteral("审批通过"), fraAppr);
    optYes->setObjectName(QStringLiteral("optYes"));
    optNo = new QRadioButton(QStringLiteral("审批不通过"), fraAppr);
    optNo->setObjectName(QStringLiteral("optNo"));
    optYes->setChecked(true);
    auto *fraLayout = new QHBoxLayout(fraAppr);
    fraLayout->addWidget(optYes);
    fraLayout->addWidget(optNo);
    fraLayout->addStretch();
    lblNote = EngineUtils::NamedLabel(picApprPane, "lblNote", QStringLiteral("审批意见备注（２５０字以内）："));
    txtRemark = new QLineEdit(picApprPane);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    // The label promises the limit; the store refuses a longer remark too.
    txtRemark->setMaxLength(kRemarkMax);
    txtRemark->setMinimumHeight(48);
    Label1 = EngineUtils::NamedLabel(picApprPane, "Label1", QStringLiteral("审批人："));
    icApprEmp = new QComboBox(picApprPane);
    icApprEmp->setObjectName(QStringLiteral("icApprEmp"));
    icApprEmp->setMinimumContentsLength(12);
    icApprEmp->installEventFilter(this);
    Label2 = EngineUtils::NamedLabel(picApprPane, "Label2", QStringLiteral("审批日期："));
    dtpAppr = new QDateEdit(QDate::currentDate(), picApprPane);
    dtpAppr->setObjectName(QStringLiteral("dtpAppr"));
    dtpAppr->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpAppr->setEnabled(false);
    cmdOK = new QPushButton(QStringLiteral("确定"), picApprPane);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), picApprPane);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdClose = button("cmdClose", QStringLiteral("关闭"));

    auto *pane = new QGridLayout(picApprPane);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->addWidget(fraAppr, 0, 0, 1, 4);
    pane->addWidget(lblNote, 1, 0, 1, 4);
    pane->addWidget(txtRemark, 2, 0, 1, 4);
    pane->addWidget(Label1, 3, 0);
    pane->addWidget(icApprEmp, 3, 1);
    pane->addWidget(Label2, 3, 2);
    pane->addWidget(dtpAppr, 3, 3);
    auto *paneButtons = new QHBoxLayout;
    paneButtons->addStretch();
    paneButtons->addWidget(cmdOK);
    paneButtons->addWidget(cmdCancel);
    pane->addLayout(paneButtons, 4, 0, 1, 4);

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    grid->addWidget(cmdFindCase, 0, 2);
    grid->addWidget(Label3, 1, 0);
    // The combo and the read-only number share one cell; Load shows one of them depending on
    // m_docInput.
    grid->addWidget(icDocID, 1, 1, 1, 2);
    grid->addWidget(txtDocID, 1, 1, 1, 2);
    grid->addWidget(txtDocTitle, 2, 1, 1, 2);
    grid->addWidget(chkAllApprDoc, 3, 1, 1, 2, Qt::AlignRight);
    grid->addWidget(lblHistory, 4, 0, 1, 3);
    grid->addWidget(pdlLog, 5, 0, 1, 3);
    grid->addWidget(picApprPane, 6, 0, 1, 3);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(cmdClose);
    grid->addLayout(closeRow, 7, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 300);
    // Keeps the window at the layout's size, so it shrinks by itself when the decision pane is
    // hidden.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);

    // Enter in the case number and the combos also follows this order through focusNextChild. The
    // loop links neighbours: 15 controls give 14 pairs.
    QWidget *order[] = {txtCaseID, cmdFindCase, icDocID, txtDocID, txtDocTitle, chkAllApprDoc, pdlLog,
                        optYes, optNo, txtRemark, icApprEmp, dtpAppr, cmdOK, cmdCancel, cmdClose};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdFindCase, &QPushButton::clicked, this, [this] { cmdFindCase_Click(); });
    // clicked, unlike toggled, is not sent by setChecked, so Load can tick the box without filling
    // the list an extra time.
    connect(chkAllApprDoc, &QCheckBox::clicked, this, [this] { FillDocList(); });
    // activated reports the user's choice and not a change made in code. FillDocList can therefore
    // clear and refill the combo in peace, and calls icDocID_Click itself at the end.
    connect(icDocID, &QComboBox::activated, this, [this] { icDocID_Click(); });
    connect(pdlLog, &PucDataList::DataItemChanged, this, [this] {
        pdlLog->UpdateDataListIcon(QStringLiteral("approval_flag_icon"), QStringLiteral("approval_flag"), kIconBase);
    });

    prvReset();
    m_caseInput = true;
    m_docInput = true;
    m_viewOnly = false;
}

frmCaseDocApprove::~frmCaseDocApprove()
{
    Unload();
}

// Starts a decision afresh, with approval (flag 2) preselected. It leaves m_docInput alone, which
// is why the constructor sets that one itself.
void frmCaseDocApprove::prvReset()
{
    m_caseInput = true;
    m_viewOnly = false;
    m_apprGuid.clear();
    m_caseID.clear();
    m_caseGuid.clear();
    m_docGuid.clear();
    m_docListXml.clear();
    m_logXml.clear();
    m_apprFlag = 2;
    m_remark.clear();
    m_approver = m_host ? m_host->GetCurrentEmpGUID() : QString();
}

// Has to be called before Load, which uses both the lookup manager and the approver. The approver
// is set here again because prvReset ran in the constructor, before a host was given.
void frmCaseDocApprove::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    // A host without a lookup manager is accepted. The approver list and the state names then stay
    // empty, and ValidateInput refuses a decision for want of an approver.
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    m_approver = m_host->GetCurrentEmpGUID();
}

void frmCaseDocApprove::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    if (!sOptionXml.isEmpty())
        options.Parse(sOptionXml);
    m_caseInput = optionOn(options, "case_input", "1");
    // Whoever may change the case must be able to choose the document too: case_input 1 with
    // doc_input 0 still gives true. The document is fixed when both are 0.
    m_docInput = optionOn(options, "doc_input", "1") || m_caseInput;
    m_viewOnly = optionOn(options, "viewonly", "");
}

void frmCaseDocApprove::Load()
{
    // Load is reached from the owner and again from ShowModal; the second call must not fill the
    // lists or register the skin client twice.
    if (m_loaded)
        return;
    m_loaded = true;
    icApprEmp->clear();
    QString empXml;
    // The decision is stored as the logged-on employee's (the store asks his right): the list shows
    // him alone, so that no other name can be chosen and then not recorded.
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), empXml) && m_binder->LoadXml(empXml)
        && !m_approver.isEmpty())
        m_binder->ImageCombo_LoadData(icApprEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"), {},
                                      QStringLiteral("emp_guid"), m_approver);

    // The state names are this dialog's own list: registered here, as the library's lists leave it out.
    if (m_lookup)
        m_lookup->AddLookupData(kStatusList);
    // The lookup manager is set before the constraints, as these name a lookup list that supplies
    // the texts for the flags.
    pdlLog->SetLookupDataMgr(m_lookup);
    pdlLog->InitializeList(kLogColumns, QStringLiteral("_guid_"), QStringLiteral("remark"));
    pdlLog->SetUseOddRowColor(false);
    pdlLog->SetBorderStyle(2);
    pdlLog->SetMultipleSelection(false);
    pdlLog->LoadColumnConstraints(QStringLiteral("approval_flag"), kStatusList, QStringLiteral("_type_"),
                                  QStringLiteral("_name_"));

    // View-only: the log alone, down to the Close button.
    picApprPane->setVisible(!m_viewOnly);
    picApprPane->setEnabled(!m_viewOnly);
    cmdClose->setVisible(m_viewOnly);
    cmdClose->setEnabled(m_viewOnly);

    txtCaseID->setReadOnly(!m_caseInput);
    cmdFindCase->setEnabled(m_caseInput);
    icDocID->setVisible(m_docInput);
    icDocID->setEnabled(m_docInput);
    chkAllApprDoc->setVisible(m_docInput);
    txtDocID->setVisible(!m_docInput);

    dtpAppr->setEnabled(false);
    // The date is for show: GetData does not put it into the row.
    dtpAppr->setDate(QDate::currentDate());
    // With no employee list loaded the combo is empty, so this selects nothing and ValidateInput
    // later stops at the missing approver.
    m_binder->ImageCombo_SelectItemByIDString(icApprEmp, m_approver);
    icApprEmp->setEnabled(false);

    chkAllApprDoc->setChecked(true);
    // Done after the log list has been set up, because SetSkin works on that list. The result is
    // remembered so that Unload undoes just a registration that took place.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    ShowDataInControls();
}

// Called by the owner and again by the destructor. Clearing m_registered makes the second call do
// nothing.
void frmCaseDocApprove::Unload()
{
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

bool frmCaseDocApprove::SetData(const QString &sDataXml)
{
    PcuGeneralItems data;
    if (!sDataXml.isEmpty() && !data.Parse(sDataXml)) {
        EngineUtils::ShowErrorMsg(QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。"));
        return false;
    }
    // Each field is replaced when the XML has it and kept otherwise, so data with just a
    // "doc_guid" keeps the case set earlier. A field that is present but empty does clear the old
    // value.
    if (data.GetItemByName(QStringLiteral("case_guid")))
        m_caseGuid = data.GetItemValueByName(QStringLiteral("case_guid"));
    if (data.GetItemByName(QStringLiteral("case_id")))
        m_caseID = data.GetItemValueByName(QStringLiteral("case_id"));
    if (data.GetItemByName(QStringLiteral("doc_guid")))
        m_docGuid = data.GetItemValueByName(QStringLiteral("doc_guid"));
    if ((!m_caseGuid.isEmpty() || !m_caseID.isEmpty()) && m_events) {
        QString error;
        // The members are passed by reference: a case given by number alone comes back with its
        // GUID, and the other way round.
        m_events->RetrieveCaseApprDocListAction(m_caseGuid, m_caseID, m_docListXml, error);
        if (!error.isEmpty()) {
            // Without a GUID ValidateInput refuses the case, so nothing can be decided on a case
            // that failed to load. The number stays, and the method still answers true, as the
            // data itself was readable.
            m_caseGuid.clear();
            m_docListXml.clear();
            EngineUtils::ShowErrorMsg(error);
        }
    }
    // Before Load this does nothing; Load then shows the members set here.
    ShowDataInControls();
    return true;
}

void frmCaseDocApprove::ShowModal(QWidget *ParentForm)
{
    Load();
    // Reset before each showing, so an earlier OK is not taken for the answer to this one.
    m_inputOK = false;
    EngineUtils::PositionForm(this, ParentForm);
    setWindowModality(Qt::ApplicationModal);
    exec();
}

// Built from the members, not the controls, so it gives what cmdOK_Click last stored there. It
// serves both for the event and for the owner's question after closing.
bool frmCaseDocApprove::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_apprGuid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("doc_guid"), m_docGuid);
    row.Add(QStringLiteral("approval_flag"), QString::number(m_apprFlag));
    row.Add(QStringLiteral("approval_emp_guid"), m_approver);
    row.Add(QStringLiteral("remark"), m_remark);
    QString error;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        EngineUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("保存数据出错：数据无法写出，请检查所填内容后再试。") : error);
        return false;
    }
    return true;
}

// Can run after the document list has been filled, so it also repaints the entries already there;
// later ones take their picture from m_stateIcons.
void frmCaseDocApprove::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pdlLog->ApplySkin(cINewSkin);
    // The order matters: the name at position i belongs to approval flag i + 1, so "case.approved"
    // is the picture for flag 2, the value cmdOK_Click stores for approval.
    const char *names[] = {"case.approve", "case.approved", "case.notapproved"};
    for (int i = 0; i < 3; ++i) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(names[i]));
        m_stateIcons[i + 1] = icon;
        if (!icon.isNull() && pdlLog->DataListControl())
            pdlLog->DataListControl()->SetIcon(kIconBase + i + 1, icon);
    }
    for (int i = 0; i < icDocID->count(); ++i) {
        const qint32 flag = icDocID->itemData(i, Qt::UserRole + 100).toInt();
        // The flag was left in the item by FillDocList. The range is tested before it is used as
        // an index; any other value gets no picture.
        icDocID->setItemIcon(i, flag >= 1 && flag <= 3 ? m_stateIcons[flag] : QIcon());
    }
    const auto setIcon = [cINewSkin](QPushButton *b, const char *name) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name), QStringLiteral("@pic"));
        if (!icon.isNull())
            b->setIcon(icon);
    };
    setIcon(cmdOK, "btn.ok.gif");
    setIcon(cmdCancel, "btn.cancel.gif");
    setIcon(cmdClose, "btn.cancel.gif");
    setIcon(cmdFindCase, "btn.find.gif");
    // The "…" goes away just when a picture has taken its place, so the button is never blank.
    if (!cmdFindCase->icon().isNull())
        cmdFindCase->setText(QString());
    pdlLog->UpdateDataListIcon(QStringLiteral("approval_flag_icon"), QStringLiteral("approval_flag"), kIconBase);
}

// With the filter on, a document is listed if the employee is either of its two approvers, the one
// in "appr_emp_guid" or the one in "exp_appr_emp_guid".
bool frmCaseDocApprove::ListedFor(const QMap<QString, QString> &cRow, const QString &sEmpGUID, bool bShowAll)
{
    return bShowAll || sameGuid(cRow.value(QStringLiteral("appr_emp_guid")), sEmpGUID)
        || sameGuid(cRow.value(QStringLiteral("exp_appr_emp_guid")), sEmpGUID);
}

void frmCaseDocApprove::ShowDataInControls()
{
    // SetData may come before Load, when the combos and the log list are not set up yet.
    if (!m_loaded)
        return;
    FillDocList();
    (m_apprFlag == 2 ? optYes : optNo)->setChecked(true);
}

void frmCaseDocApprove::FillDocList()
{
    txtCaseID->setText(m_caseID);
    // Remembers the choice before the combo is cleared. m_docGuid is empty after a failed log
    // read, and then the combo's own selection is kept, so that refilling tries the same document
    // again.
    QString keep = m_docGuid;
    if (keep.isEmpty() && icDocID->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(icDocID, keep);
    const bool showAll = chkAllApprDoc->isChecked();
    const QString me = m_host ? m_host->GetCurrentEmpGUID() : QString();
    icDocID->clear();
    for (const auto &row : dataRows(m_docListXml)) {
        if (!ListedFor(row, me, showAll))
            continue;
        const qint32 flag = EngineUtils::StrToLong(row.value(QStringLiteral("approval_flag")), 0);
        icDocID->addItem(flag >= 1 && flag <= 3 ? m_stateIcons[flag] : QIcon(), row.value(QStringLiteral("doc_id")));
        const int i = icDocID->count() - 1;
        // The key made from the GUID is what later selects the entry and gives its GUID back. The
        // visible text is the document's number and is not used for finding it.
        icDocID->setItemData(i, PcuDataCtrlHelper::GenerateKeyFromIDString(row.value(QStringLiteral("_guid_"))),
                             PcuDataCtrlHelper::KeyRole);
        icDocID->setItemData(i, flag, Qt::UserRole + 100);
    }
    // Qt selects the first entry added to an empty combo. Undone here, so that no document is
    // chosen which neither the user nor SetData named.
    icDocID->setCurrentIndex(-1);
    if (!keep.isEmpty())
        m_binder->ImageCombo_SelectItemByIDString(icDocID, keep);
    // Called even when nothing could be selected. If the filter has just hidden the chosen
    // document, this clears its title, log and GUID, so it can no longer be decided.
    icDocID_Click();
}

// Gives an empty map for an unknown or empty GUID. The list XML is parsed anew on each call, so
// the answer always fits the current m_docListXml.
QMap<QString, QString> frmCaseDocApprove::DocRow(const QString &sDocGUID) const
{
    for (const auto &row : dataRows(m_docListXml)) {
        if (sameGuid(row.value(QStringLiteral("_guid_")), sDocGUID))
            return row;
    }
    return {};
}

void frmCaseDocApprove::icDocID_Click()
{
    QString id;
    if (icDocID->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(icDocID, id);
    // Cleared before the log is asked for and set again on success. After a failure no document
    // counts as chosen, though the combo still shows one, and ValidateInput asks for a choice.
    m_docGuid.clear();
    m_logXml.clear();
    if (!id.isEmpty() && m_events) {
        QString error;
        m_events->RetrieveDocApprLogAction(id, m_logXml, error);
        if (error.isEmpty())
            m_docGuid = id;
        else
            FailEvent(error);
    }
    // Looked up by m_docGuid and not by id, so a document whose log could not be read shows no
    // number or title.
    const auto row = DocRow(m_docGuid);
    if (row.isEmpty()) {
        txtDocID->clear();
        txtDocTitle->clear();
    } else {
        txtDocID->setText(row.value(QStringLiteral("doc_id")));
        QString status;
        QString listXml;
        if (m_lookup && m_lookup->GetLookupDataXml(kStatusList, listXml)) {
            for (const auto &s : dataRows(listXml)) {
                if (s.value(QStringLiteral("_type_")) == row.value(QStringLiteral("approval_flag")))
                    status = s.value(QStringLiteral("_name_"));
            }
        }
        // The title is prefixed with the state's name. With no lookup list, or a flag not in it,
        // the brackets stay empty: "[] " and the title.
        txtDocTitle->setText(u'[' + status + QStringLiteral("] ") + row.value(QStringLiteral("doc_title")));
    }
    pdlLog->LoadWellFormatData(m_logXml);
    // Each load brings new rows, so their pictures have to be derived again.
    pdlLog->UpdateDataListIcon(QStringLiteral("approval_flag_icon"), QStringLiteral("approval_flag"), kIconBase);
    UpdateDecisionState();
}

void frmCaseDocApprove::UpdateDecisionState()
{
    // A document the employee may not decide is shown, not decided: the store would refuse anyway.
    const auto row = DocRow(m_docGuid);
    // A row without "decide_flag" may be decided; "0" alone forbids it. With no document chosen
    // the controls stay enabled too, so that OK can tell the user what is missing.
    const bool decide = row.isEmpty() || row.value(QStringLiteral("decide_flag"), QStringLiteral("1")) != u"0";
    fraAppr->setEnabled(decide);
    txtRemark->setEnabled(decide);
    cmdOK->setEnabled(decide);
}

bool frmCaseDocApprove::FailEvent(const QString &sErrMsg)
{
    EngineUtils::ShowErrorMsg(sErrMsg);
    return false;
}

void frmCaseDocApprove::txtCaseID_LostFocus()
{
    // A read-only number means that the owner fixed the case, and leaving the box must not look it
    // up again.
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    const QString typed = txtCaseID->text().trimmed();
    if (typed.isEmpty())
        return;
    // Dropped before the lookup, so that a failure leaves no valid case behind and ValidateInput
    // refuses to decide.
    m_caseGuid.clear();
    // Passed empty on purpose: the owner prefers a GUID to a number, so the previous case's GUID
    // would bring that case back whatever was typed.
    QString caseGuid;
    QString caseID = typed;
    QString error;
    if (m_events)
        m_events->RetrieveCaseApprDocListAction(caseGuid, caseID, m_docListXml, error);
    else
        error = kNoOwner;
    if (error.isEmpty()) {
        m_caseGuid = caseGuid;
        m_caseID = caseID;
    } else {
        m_docListXml.clear();
        FailEvent(error);
        // Focus returns to the number for another try, unless the user was on the way to Cancel;
        // pulling it back then would get in the way of leaving.
        if (focusWidget() != cmdCancel)
            txtCaseID->setFocus(Qt::OtherFocusReason);
    }
    FillDocList();
}

void frmCaseDocApprove::cmdFindCase_Click()
{
    if (!m_host)
        return;
    PcuGeneralItems options;
    // The search starts from at most the first six characters typed: "ABCDEFGH" is passed as
    // "ABCDEF".
    options.Add(QStringLiteral("data"), txtCaseID->text().trimmed().left(6), QStringLiteral("data"));
    options.Add(QStringLiteral("field"), QStringLiteral("id"), QStringLiteral("data"));
    QVariant result;
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("case.find"), &options), &result, this)) {
        EngineUtils::ShowErrorMsg(m_host->GetLastError());
        return;
    }
    const auto rows = dataRows(result.toString());
    // The finder can succeed without giving a case; the current case then stays as it is. If it
    // gives several rows, the first is taken.
    if (rows.isEmpty() || rows.first().value(QStringLiteral("case_id")).isEmpty())
        return;
    txtCaseID->setText(rows.first().value(QStringLiteral("case_id")));
    // Setting the text sends no focus event, so the lookup is started by hand.
    txtCaseID_LostFocus();
}

// Checks in the order the user fills in the form and stops at the first fault, so there is one
// message at a time. Rejecting needs a remark; approving does not.
bool frmCaseDocApprove::ValidateInput()
{
    const auto fail = [](QWidget *control, const QString &msg) {
        EngineUtils::ShowErrorMsg(msg);
        // A control that is hidden or disabled cannot take the focus, such as the document combo
        // when the owner fixed the document; the message is then shown alone.
        if (control->isVisible() && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            if (auto *box = qobject_cast<QLineEdit *>(control))
                box->selectAll();
        }
        return false;
    };
    if (m_caseGuid.isEmpty() || m_caseID.isEmpty())
        return fail(txtCaseID, QStringLiteral("请输入待审批文档所属的卷宗编号。"));
    if (m_docGuid.isEmpty())
        return fail(icDocID, QStringLiteral("请从列表中选择要审批的文档编号。"));
    if (optNo->isChecked() && txtRemark->text().trimmed().isEmpty())
        return fail(txtRemark, QStringLiteral("请输入不通过审批的原因。"));
    if (txtRemark->text().trimmed().size() > kRemarkMax)
        return fail(txtRemark, QStringLiteral("审批意见备注不能超过250个字。"));
    if (icApprEmp->currentIndex() < 0)
        return fail(icApprEmp, QStringLiteral("请选择审批人。"));
    return true;
}

void frmCaseDocApprove::cmdOK_Click()
{
    if (m_viewOnly || !ValidateInput())
        return;
    // The members are set before GetData, which reads them and not the controls. Flag 2 is
    // approval, 3 rejection.
    m_apprFlag = optYes->isChecked() ? 2 : 3;
    m_remark = txtRemark->text().trimmed();
    QString approver;
    m_binder->ImageCombo_GetSelectedItemIDString(icApprEmp, approver);
    m_approver = approver;
    // Made once and kept while the dialog is open, so a second try after an error or a "no" sends
    // the same GUID instead of a new decision.
    if (m_apprGuid.isEmpty())
        m_apprGuid = EngineUtils::GenerateGUID();
    QString rowXml;
    if (!GetData(rowXml))
        return;
    // Asked after the row is built and before anything is sent; "no" returns to the open dialog
    // with the input kept.
    if (!EngineUtils::ShowYesNoMsg(QStringLiteral("确定对该文档的审批结果为所选择吗？"), {}, true))
        return;
    QString error;
    if (m_events)
        m_events->DataToAddAction(m_apprGuid, rowXml, error);
    else
        error = kNoOwner;
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    // Set after the owner has answered without an error, so InputOK means that the decision was
    // stored and not just that OK was pressed.
    m_inputOK = true;
    accept();
}

// Serves both Cancel and the Close button of the view-only form. Escape reaches reject without
// coming here, which works because ShowModal has already set m_inputOK to false.
void frmCaseDocApprove::cmdCancel_Click()
{
    m_inputOK = false;
    reject();
}

// The title bar's close button counts as a cancel.
void frmCaseDocApprove::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

bool frmCaseDocApprove::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut && watched == txtCaseID) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup does not count as leaving the box. This
        // also keeps a message box raised by the lookup from starting the lookup again when it
        // takes the focus.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtCaseID_LostFocus();
    } else if (type == QEvent::KeyPress) {
        const std::optional<qint32> code = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        const bool enter = code && *code == 13;
        const bool lineFeed = code && *code == 10;
        // Enter moves on like Tab. From the case number this makes the box lose focus, which
        // starts the lookup, so none is called here. Returning true ends the key's handling, so
        // the control and the dialog do not act on it as well.
        if ((watched == txtCaseID && (enter || lineFeed)) || ((watched == icDocID || watched == icApprEmp) && enter)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
