// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseHourChargeStat.h"

#include "ICaseHourChargeStatEvents.h"

#include "Case2ThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"
#include "PucCaseInput.h"

#include "PelkConvert.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce5::ThisUtils;
using namespace CaseHourChargeStatRules;

namespace {

// Load reads the last run's choices under this key and cmdOK_Click writes them, so both must use
// the same one.
const QString kHistoryKey = QStringLiteral("CaseHourChargeStat");
const QString kPickerFormat = QStringLiteral("yyyy-MM-dd");
// The earliest day a picker offers when the case names no start.
const QDate kEarliest(1900, 1, 1);

// The names are used at run time: CheckInput finds the control to focus through findChild with the
// name that CheckOk answers.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QDateEdit *picker(QWidget *parent, const char *name)
{
    auto *dtp = named(new QDateEdit(parent), name);
    dtp->setDisplayFormat(kPickerFormat);
    dtp->setCalendarPopup(true);
    // The sample text has the shape of kPickerFormat and must change with it. The extra width
    // leaves room for the calendar button.
    dtp->setMinimumWidth(dtp->fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88")) + 48);
    return dtp;
}

QLineEdit *flatEdit(QWidget *parent, const char *name)
{
    auto *box = named(new QLineEdit(parent), name);
    box->setFrame(true);
    return box;
}

// Limits a picker to the days from the case's start to today. A start later than today is pulled
// back to today, as the range would otherwise be upside down: with today 10 June and a start of 1
// July, 10 June is the one day left. The range is set before the value, because the picker fits a
// new date into the range it has at that moment.
void setRange(QDateEdit *dtp, const QDate &dtStart, const QDate &dtToday, const QDate &dtValue)
{
    const QDate earliest = IsZero(dtStart) ? kEarliest : qMin(dtStart, dtToday);
    dtp->setDateRange(earliest, dtToday);
    dtp->setDate(dtValue);
}

} // namespace

// Builds both panels and wires the controls. What is shown and enabled is decided later by
// CaseRefresh, from the case chosen.
frmCaseHourChargeStat::frmCaseHourChargeStat(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaseHourChargeStat"));
    setWindowTitle(QStringLiteral("小时收费统计"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    pciCaseID = named(new PucCaseInput(this), "pciCaseID");
    txtCaseName = flatEdit(this, "txtCaseName");
    txtCaseName->setReadOnly(true);
    txtCaseChargeType = flatEdit(this, "txtCaseChargeType");
    txtCaseChargeType->setReadOnly(true);
    auto *caseRow = new QGridLayout;
    caseRow->addWidget(EngineUtils::NamedLabel(this, "lblCaseID", QStringLiteral("指定需要统计的卷宗：")), 0, 0);
    caseRow->addWidget(pciCaseID, 0, 1);
    caseRow->addWidget(txtCaseChargeType, 0, 2);
    caseRow->addWidget(txtCaseName, 1, 1, 1, 2);
    caseRow->setColumnStretch(1, 1);

    fraStatDate = named(new QGroupBox(QStringLiteral("指定统计项目"), this), "fraStatDate");
    // The period inputs for a case not charged by the hour sit in a widget of their own, so that
    // CaseRefresh can show or hide them together.
    picGeneralCase = named(new QWidget(fraStatDate), "picGeneralCase");
    lblTip = EngineUtils::NamedLabel(picGeneralCase, "lblTip", QStringLiteral("此卷宗非小时计费卷宗，仅可以进行统计时间和费用："));
    lblTip->setStyleSheet(QStringLiteral("color: #800000;"));
    lblFromDate = EngineUtils::NamedLabel(picGeneralCase, "lblFromDate", QStringLiteral("统计起始日期："));
    dtpStatFromDate = picker(picGeneralCase, "dtpStatFromDate");
    lblToDate = EngineUtils::NamedLabel(picGeneralCase, "lblToDate", QStringLiteral("统计截至日期："));
    dtpStatToDate = picker(picGeneralCase, "dtpStatToDate");
    auto *general = new QGridLayout(picGeneralCase);
    general->setContentsMargins(0, 0, 0, 0);
    general->addWidget(lblTip, 0, 0, 1, 4);
    general->addWidget(lblFromDate, 1, 0);
    general->addWidget(dtpStatFromDate, 1, 1);
    general->addWidget(lblToDate, 1, 2);
    general->addWidget(dtpStatToDate, 1, 3);

    picHourCharge = named(new QWidget(fraStatDate), "picHourCharge");
    lblLastStatDate = EngineUtils::NamedLabel(picHourCharge, "lblLastStatDate", QStringLiteral("上次统计截止日期："));
    lblLastStatDate->setStyleSheet(QStringLiteral("color: #800000;"));
    txtLastStatDate = flatEdit(picHourCharge, "txtLastStatDate");
    optNonStatAll = named(new QRadioButton(QStringLiteral("所有未曾统计的项目"), picHourCharge), "optNonStatAll");
    // Checked before the signals are connected, so no handler runs while the rest of the dialog is
    // still missing.
    optNonStatAll->setChecked(true);
    optNonStatByDate = named(new QRadioButton(QStringLiteral("截至下面日期未曾统计的项目"), picHourCharge), "optNonStatByDate");
    dtpStatDate = picker(picHourCharge, "dtpStatDate");
    auto *hour = new QGridLayout(picHourCharge);
    hour->setContentsMargins(0, 0, 0, 0);
    hour->addWidget(lblLastStatDate, 0, 0);
    hour->addWidget(txtLastStatDate, 0, 1);
    hour->addWidget(optNonStatAll, 1, 0, 1, 2);
    hour->addWidget(optNonStatByDate, 2, 0);
    hour->addWidget(dtpStatDate, 2, 1);

    // The two panels lie on top of each other: one of them is shown.
    auto *frame = new QGridLayout(fraStatDate);
    frame->addWidget(picGeneralCase, 0, 0);
    frame->addWidget(picHourCharge, 0, 0);

    chkAddFee = named(new QCheckBox(QStringLiteral("自动生成相应“客户应交费用”，您可以指定项目摘要："), this), "chkAddFee");
    txtFeeTitle = flatEdit(this, "txtFeeTitle");
    chkAddDoc = named(new QCheckBox(QStringLiteral("自动添加“小时收费明细”到卷宗，您可以指定文档标题："), this), "chkAddDoc");
    txtDocTitle = flatEdit(this, "txtDocTitle");
    chkSaveDoc = named(new QCheckBox(QStringLiteral("复制“小时收费明细”到如下目录："), this), "chkSaveDoc");
    txtSaveDocFolder = flatEdit(this, "txtSaveDocFolder");
    cmdFolder = named(new QPushButton(this), "cmdFolder");
    cmdFolder->setToolTip(QStringLiteral("指定文件夹"));
    cmdFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    chkOpenDoc = named(new QCheckBox(QStringLiteral("完成后打开该文档"), this), "chkOpenDoc");
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(txtSaveDocFolder, 1);
    folderRow->addWidget(cmdFolder);

    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caseRow);
    layout->addWidget(fraStatDate);
    layout->addWidget(chkAddFee);
    layout->addWidget(txtFeeTitle);
    layout->addWidget(chkAddDoc);
    layout->addWidget(txtDocTitle);
    layout->addWidget(chkSaveDoc);
    layout->addLayout(folderRow);
    layout->addWidget(chkOpenDoc);
    layout->addLayout(buttons);
    // The dialog follows the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget *order[] = {pciCaseID, txtCaseName, txtCaseChargeType, dtpStatFromDate, dtpStatToDate, txtLastStatDate,
                        optNonStatAll, optNonStatByDate, dtpStatDate, chkAddFee, txtFeeTitle, chkAddDoc, txtDocTitle,
                        chkSaveDoc, txtSaveDocFolder, cmdFolder, chkOpenDoc, cmdOK, cmdCancel};
    // Each control is linked to the one before it. Enter in the filtered boxes walks the same
    // chain through focusNextChild.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QWidget *w : {static_cast<QWidget *>(txtLastStatDate), static_cast<QWidget *>(txtFeeTitle),
                       static_cast<QWidget *>(txtDocTitle), static_cast<QWidget *>(txtSaveDocFolder),
                       static_cast<QWidget *>(dtpStatDate)})
        w->installEventFilter(this);
    // The case input's own line edits are watched so that eventFilter notices when the focus
    // leaves them. Line edits the input created after this point would not be seen.
    for (QLineEdit *box : pciCaseID->findChildren<QLineEdit *>())
        box->installEventFilter(this);

    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, &frmCaseHourChargeStat::pciCaseID_CaseDataChanged);
    // QAbstractButton emits toggled for changes made in code too, unlike clicked, so the dependent
    // controls follow when a refresh ticks a box. It stays silent when the state does not change,
    // and for that case the refresh code calls the handlers itself.
    connect(optNonStatAll, &QRadioButton::toggled, this, [this] { optNonStat_Click(); });
    connect(optNonStatByDate, &QRadioButton::toggled, this, [this] { optNonStat_Click(); });
    connect(chkAddFee, &QCheckBox::toggled, this, [this] { chkAddFee_Click(); });
    connect(chkAddDoc, &QCheckBox::toggled, this, [this] { chkAddDoc_Click(); });
    connect(chkSaveDoc, &QCheckBox::toggled, this, [this] { chkSaveDoc_Click(); });
    // A new date makes both titles anew and replaces any text typed into them. The last counted
    // day is read from the member when the signal arrives, so it is that of the current case.
    connect(dtpStatDate, &QDateEdit::dateChanged, this, [this](const QDate &dt) { SetTitles(m_lastStat, dt); });
    connect(dtpStatFromDate, &QDateEdit::dateChanged, this,
            [this] { SetTitles(dtpStatFromDate->date(), dtpStatToDate->date()); });
    connect(dtpStatToDate, &QDateEdit::dateChanged, this,
            [this] { SetTitles(dtpStatFromDate->date(), dtpStatToDate->date()); });
    connect(cmdFolder, &QPushButton::clicked, this, [this] { cmdFolder_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The zero date stands for "no date" in these members and is tested with IsZero.
    m_caseStart = pelk::conv::zeroDate();
    m_lastStat = pelk::conv::zeroDate();
    // The folder dialog is held as a function, so another one can take its place.
    // getExistingDirectory answers an empty string when the user cancels, and cmdFolder_Click then
    // keeps the folder.
    m_folderPicker = [](QWidget *parent, const QString &title, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, title, start);
    };
}

frmCaseHourChargeStat::~frmCaseHourChargeStat() = default;

// Set this before Load, which registers the skin client, reads the history and gives the host to
// the case input.
void frmCaseHourChargeStat::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
}

// Without an events object a chosen case cannot be checked: StatusCheck reports an error, and
// CaseRefresh drops the case.
void frmCaseHourChargeStat::SetEvents(ICaseHourChargeStatEvents *cEvents)
{
    m_events = cEvents;
}

// Sets the starting ticks. Call it before Load, which may replace them with the history and then
// shows the result.
void frmCaseHourChargeStat::SetOption(const QString &sOptionXml)
{
    m_flags = OptionFlags(sOptionXml);
}

// The workstation's day, used for the ranges of the pickers and for the titles while the dialog is
// open. What is sent goes by ServerDate.
QDate frmCaseHourChargeStat::Today() const
{
    return QDate::currentDate();
}

// Falls back to the workstation's day when there is no host, or when its time is invalid or the
// zero date.
QDate frmCaseHourChargeStat::ServerDate() const
{
    const QDateTime now = m_host ? m_host->GetServerTime() : QDateTime();
    return now.isValid() && now.date() != pelk::conv::zeroDate() ? now.date() : Today();
}

// Prepares the controls for use and shows the first state. SetHostObj and SetOption belong before
// it, SetData after it.
void frmCaseHourChargeStat::Load()
{
    if (m_host) {
        m_host->RegisterSkinClient(this);
        // The history is the row that cmdOK_Click registered after a run. m_folder is handed over
        // with it, since no other code here sets the folder before the first OK.
        const QString history = m_host->GetRegisteredHistoryData(kHistoryKey);
        // The choices of the last successful run win over the sender's options.
        if (!history.trimmed().isEmpty())
            m_flags = HistoryFlags(history, m_folder);
    }
    pciCaseID->SetHostObj(m_host);
    pciCaseID->SetEnabled(true);
    txtLastStatDate->setReadOnly(true);
    // The window colour shows that the box cannot be edited, although its text can still be
    // selected.
    QPalette locked = txtLastStatDate->palette();
    locked.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtLastStatDate->setPalette(locked);
    dtpStatDate->setDate(Today());
    // Must be set before FillControls, which returns at once while it is false.
    m_loaded = true;
    // The input holds no case yet, so this clears the case members and puts the panels into their
    // state without a case. A case GUID stored by SetData before Load would be lost here.
    pciCaseID_LostFocus();
    FillControls();
}

// Takes nothing but the case from the row, and a row without case_guid keeps the present one. A
// row that cannot be parsed is reported and changes nothing.
bool frmCaseHourChargeStat::SetData(const QString &sDataXml)
{
    PcuGeneralItems data;
    QString parseError;
    if (!data.Parse(sDataXml, false, {}, &parseError)) {
        EngineUtils::ShowErrorMsg(parseError);
        return false;
    }
    if (data.GetItemByName(QStringLiteral("case_guid")))
        m_caseGuid = data.GetItemValueByName(QStringLiteral("case_guid")).trimmed();
    FillControls();
    return true;
}

// Shows the case and then the stored choices. The case goes in first, because CaseRefresh, started
// by the input's change signal, decides which boxes are enabled, and the ticks below depend on
// that.
void frmCaseHourChargeStat::FillControls()
{
    if (!m_loaded)
        return;
    pciCaseID->SetCaseGUID(m_caseGuid);
    optNonStatAll->setChecked(true);
    optNonStat_Click();
    dtpStatDate->setDate(Today());
    // A box the case leaves disabled stays unticked, whatever was chosen last time.
    chkAddFee->setChecked(m_flags.addFee && chkAddFee->isEnabled());
    chkAddDoc->setChecked(m_flags.addDoc && chkAddDoc->isEnabled());
    chkSaveDoc->setChecked(m_flags.saveDoc && chkSaveDoc->isEnabled());
    // Called directly because a tick that did not change sends no signal.
    chkAddFee_Click();
    chkAddDoc_Click();
    chkSaveDoc_Click();
    // Comes after chkSaveDoc_Click, which enables or disables this box. Without a copy in a folder
    // it stays unticked.
    chkOpenDoc->setChecked(m_flags.openDoc && chkOpenDoc->isEnabled());
    txtSaveDocFolder->setText(m_folder);
    // The titles the refresh derived stay: the stored ones are empty until an OK collected them.
}

// Asks the owner whether the period can be counted. With messages on, true means a status of 0.
// With them off, true means only that the query was answered, so the caller must look at the
// status too. The text gets the error or the status description.
bool frmCaseHourChargeStat::StatusCheck(bool bMessages, const QDate &dtFrom, const QDate &dtTo, Status &cStatus,
                                        QString &sText)
{
    // The results are reset first, because CaseRefresh reads the last counted day even after a
    // failed query.
    cStatus = Status{};
    sText.clear();
    QString info;
    QString err;
    // A missing events object counts as a failed query, so OK cannot pass without a check.
    if (m_events)
        m_events->CheckHourChargeStatusAction(m_caseGuid, dtFrom, dtTo, m_hourCase ? 0 : -1, info, err);
    else
        err = QStringLiteral("查询小时计费数据出错。");
    if (!err.isEmpty()) {
        sText = err;
        if (bMessages)
            EngineUtils::ShowErrorMsg(err);
        return false;
    }
    cStatus = ParseStatus(info);
    sText = cStatus.desc;
    if (cStatus.status != 0 && bMessages) {
        EngineUtils::ShowInfoMsg(cStatus.desc);
        return false;
    }
    return true;
}

// Rebuilds the whole state from m_caseGuid and m_caseRow: the names, the panels, the date ranges,
// the ticks and the titles. It runs for an empty case as well, which takes the dialog back to its
// inactive state.
void frmCaseHourChargeStat::CaseRefresh()
{
    const QDate today = Today();
    bool active = !m_caseGuid.isEmpty();
    // The former case's values go first, so that none of them survives when the new case lacks a
    // date or its query fails.
    m_hourCase = false;
    m_caseStart = pelk::conv::zeroDate();
    m_lastStat = pelk::conv::zeroDate();
    m_from = pelk::conv::zeroDate();
    m_to = pelk::conv::zeroDate();
    QString caseName;
    QString typeName;
    QString message;
    if (active) {
        PcuGeneralItems row;
        row.Parse(m_caseRow);
        caseName = row.GetItemValueByName(QStringLiteral("case_name"));
        const std::optional<QDateTime> start =
            pelk::conv::toDateTime(row.GetItemValueByName(QStringLiteral("start_date")).trimmed());
        // A start date that is empty or unreadable leaves the zero date, which setRange takes as
        // no lower limit from the case.
        if (start && start->isValid())
            m_caseStart = start->date();
        const qint32 chargeType = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("charge_type")), 0);
        QObject *object = nullptr;
        if (m_host && m_host->QueryObject(HOID_LOOKUPDATAMGR, object)) {
            if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(object)) {
                // The name is for display only. If the lookup finds nothing, the box stays empty
                // and the case can still be counted.
                if (const auto found = lookup->QueryLookupDataRowData(QStringLiteral("s_s_case_charge_type"),
                                                                      QStringLiteral("_type_"), QString::number(chargeType)))
                    typeName = found->GetItemValueByName(QStringLiteral("_name_"));
            }
        }
        // Must be known before StatusCheck, which passes it on in its query.
        m_hourCase = chargeType == kHourChargeType;
        Status status;
        // Asked without messages, so that the controls are brought up to date before the user sees
        // a message box. The text is kept for the end of the method.
        const bool checked = StatusCheck(false, m_caseStart, today, status, message);
        m_lastStat = status.lastToDate;
        active = checked && status.status == 0;
    }

    // The panels depend on whether the case can be counted and whether it is charged by the hour;
    // the code below only carries the answer into the controls.
    const Panels p = PanelsFor(active, m_hourCase);
    txtCaseName->setText(caseName);
    txtCaseChargeType->setText(typeName);
    fraStatDate->setEnabled(p.frameEnabled);
    picGeneralCase->setVisible(p.generalVisible);
    picHourCharge->setVisible(p.hourVisible);
    for (QWidget *w : {static_cast<QWidget *>(lblTip), static_cast<QWidget *>(lblFromDate),
                       static_cast<QWidget *>(lblToDate), static_cast<QWidget *>(dtpStatFromDate),
                       static_cast<QWidget *>(dtpStatToDate)})
        w->setEnabled(p.generalInputs);
    // The period starts on the first day of the case, or today when the case names no start or a
    // later one. A case begun on 1 March, opened on 10 June, offers 1 March to 10 June.
    setRange(dtpStatFromDate, m_caseStart, today, IsZero(m_caseStart) ? today : qMin(m_caseStart, today));
    setRange(dtpStatToDate, m_caseStart, today, today);
    for (QWidget *w : {static_cast<QWidget *>(lblLastStatDate), static_cast<QWidget *>(txtLastStatDate),
                       static_cast<QWidget *>(optNonStatAll), static_cast<QWidget *>(optNonStatByDate)})
        w->setEnabled(p.hourInputs);
    // Follows the enabling of the option buttons, because the date box depends on whether its
    // option is enabled.
    optNonStat_Click();
    txtLastStatDate->setText(IsZero(m_lastStat) ? kNeverCounted : pelk::conv::dateText(m_lastStat));
    setRange(dtpStatDate, m_caseStart, today, today);
    chkAddFee->setEnabled(p.feeDocEnabled);
    // These ticks are the defaults for the case. FillControls puts the stored choices over them,
    // but a case the user picks later keeps the defaults.
    chkAddFee->setChecked(p.feeDocTicked);
    chkAddDoc->setEnabled(p.feeDocEnabled);
    chkAddDoc->setChecked(p.feeDocTicked);
    chkAddFee_Click();
    chkAddDoc_Click();
    chkSaveDoc->setEnabled(p.saveEnabled);
    chkSaveDoc->setChecked(p.saveTicked);
    chkSaveDoc_Click();
    cmdOK->setEnabled(p.okEnabled);
    // Done after the pickers are set: each date changed above may have made titles for its own
    // panel, and this settles them on the period of the case shown.
    if (m_hourCase)
        SetTitles(m_lastStat, dtpStatDate->date());
    else
        SetTitles(dtpStatFromDate->date(), dtpStatToDate->date());

    // A case that cannot be counted is reported once the controls show it as inactive. Dropping
    // its GUID makes CheckInput see no case.
    if (!message.isEmpty() && !active) {
        EngineUtils::ShowErrorMsg(message);
        // The user chooses another case; the input and the names keep what was typed.
        m_caseGuid.clear();
        m_caseRow.clear();
        m_caseStart = pelk::conv::zeroDate();
        m_lastStat = pelk::conv::zeroDate();
    }
}

// Remembers the titles it made, so that Collect can tell an untouched title from one the user
// typed.
void frmCaseHourChargeStat::SetTitles(const QDate &dtFrom, const QDate &dtTo)
{
    m_madeTitles = MakeTitles(dtFrom, dtTo, Today());
    txtFeeTitle->setText(m_madeTitles.fee);
    txtDocTitle->setText(m_madeTitles.doc);
}

// The date box is open only while its option is both enabled and chosen.
void frmCaseHourChargeStat::optNonStat_Click()
{
    dtpStatDate->setEnabled(StatDateEnabled(optNonStatByDate->isEnabled(), optNonStatByDate->isChecked()));
}

void frmCaseHourChargeStat::chkAddFee_Click()
{
    txtFeeTitle->setEnabled(TitleEnabled(chkAddFee->isChecked(), chkAddFee->isEnabled()));
}

void frmCaseHourChargeStat::chkAddDoc_Click()
{
    // The title also names the copy in the folder, so it takes input whenever a list is made.
    txtDocTitle->setEnabled(TitleEnabled(chkAddDoc->isChecked(), chkAddDoc->isEnabled()) || chkSaveDoc->isChecked());
}

void frmCaseHourChargeStat::chkSaveDoc_Click()
{
    const bool on = chkSaveDoc->isChecked();
    txtSaveDocFolder->setEnabled(on);
    cmdFolder->setEnabled(on);
    chkOpenDoc->setEnabled(on);
    // Opening the document needs the copy in the folder, so its tick goes when the copy is
    // switched off.
    if (!on)
        chkOpenDoc->setChecked(false);
    // The document title depends on this box too, so its state is worked out again.
    chkAddDoc_Click();
}

// The dialog starts in the folder now in the box. A cancelled choice leaves the box unchanged.
void frmCaseHourChargeStat::cmdFolder_Click()
{
    const QString chosen = m_folderPicker ? m_folderPicker(this, QStringLiteral("指定文件夹"), txtSaveDocFolder->text().trimmed())
                                          : QString();
    if (!chosen.trimmed().isEmpty())
        txtSaveDocFolder->setText(QDir::toNativeSeparators(chosen.trimmed()));
}

// Stores the GUID and the row before the refresh, which reads both from the members.
void frmCaseHourChargeStat::pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &,
                                                      const QString &sCaseDataXml)
{
    m_caseGuid = sCaseGUID;
    m_caseRow = sCaseDataXml;
    CaseRefresh();
    // With no case the input is emptied too, so that pciCaseID_LostFocus finds it without a GUID
    // and clears the row text as well.
    if (sCaseGUID.isEmpty()) {
        pciCaseID->SetCaseGUID({});
        pciCaseID_LostFocus();
    }
}

// Does nothing while the input holds a case. Otherwise the case last shown is dropped, so its
// names and dates do not stay beside an empty input.
void frmCaseHourChargeStat::pciCaseID_LostFocus()
{
    if (!pciCaseID->CaseGUID().isEmpty())
        return;
    m_caseGuid.clear();
    m_caseRow.clear();
    CaseRefresh();
}

// Selecting the text lets the user type straight over the refused value. A null, disabled or
// hidden control gets no focus, but the message is shown all the same.
void frmCaseHourChargeStat::Fail(const QString &sMessage, QWidget *cFocus)
{
    EngineUtils::ShowErrorMsg(sMessage);
    if (cFocus && cFocus->isEnabled() && cFocus->isVisible()) {
        cFocus->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(cFocus))
            box->selectAll();
    }
}

// Gathers the controls into one input for CheckOk and reports the first objection. It changes no
// stored choice; that is left to Collect.
bool frmCaseHourChargeStat::CheckInput()
{
    // Runs before m_caseGuid is read, so a change of case it reports still counts in this check.
    pciCaseID->CheckInputData();
    OkInput input;
    input.caseGuid = m_caseGuid;
    // isVisibleTo asks whether the panel is shown within the dialog, which holds even when the
    // dialog itself is not on the screen.
    input.hourCase = picHourCharge->isVisibleTo(this);
    input.fromPicker = dtpStatFromDate->date();
    input.toPicker = dtpStatToDate->date();
    input.statDateEnabled = dtpStatDate->isEnabled();
    input.statDate = dtpStatDate->date();
    input.lastStatDate = m_lastStat;
    input.addFee = chkAddFee->isChecked();
    input.feeTitle = txtFeeTitle->text();
    input.addDoc = chkAddDoc->isChecked();
    input.saveDoc = chkSaveDoc->isChecked();
    input.docTitle = txtDocTitle->text();
    input.folder = txtSaveDocFolder->text().trimmed();
    input.folderExists = EngineUtils::FolderExists(input.folder);
    OkCheck check = CheckOk(input);
    // A missing folder is a question, not an error. If the user declines, or the folder cannot be
    // made, the check ends with the focus on the folder box.
    if (check.askCreateFolder) {
        const QString folder = input.folder;
        if (!EngineUtils::ShowYesNoMsg(CreateFolderQuestion(folder), {}, true)) {
            Fail(kCreateFolderRefused, txtSaveDocFolder);
            return false;
        }
        // mkpath creates the missing parent folders too, and it answers true when the folder is
        // already there.
        if (folder.isEmpty() || !QDir().mkpath(QDir::fromNativeSeparators(folder))) {
            Fail(CreateFolderFailed(folder), txtSaveDocFolder);
            return false;
        }
        input.folderExists = true;
        // The check runs again because the first one stopped at the question; any other objection
        // comes out now.
        check = CheckOk(input);
    }
    if (!check.message.isEmpty()) {
        Fail(check.message, findChild<QWidget *>(check.focus));
        return false;
    }
    return true;
}

// Freezes the input into the members that GetData and cmdOK_Click use. It runs after CheckInput
// has passed, so the values need no further check here.
void frmCaseHourChargeStat::Collect()
{
    const QDate server = ServerDate();
    if (picHourCharge->isVisibleTo(this)) {
        // The period of an hour case begins at the last counted day, which is the zero date when
        // nothing was counted before. It ends on the server's day, or on the chosen day.
        m_from = m_lastStat;
        m_to = optNonStatAll->isChecked() ? server : dtpStatDate->date();
    } else {
        m_from = dtpStatFromDate->date();
        m_to = dtpStatToDate->date();
    }
    m_statDate = server;
    m_flags.addFee = chkAddFee->isChecked();
    m_flags.addDoc = chkAddDoc->isChecked();
    m_flags.saveDoc = chkSaveDoc->isChecked();
    m_flags.openDoc = chkOpenDoc->isChecked();
    m_feeTitle = txtFeeTitle->text().trimmed();
    m_docTitle = txtDocTitle->text().trimmed();
    // The period ends on the server's day, which the workstation's clock may not show: the titles it
    // made name the period sent, so that the run knows them for its own and names what it stores.
    const Titles collected = MakeTitles(m_from, m_to, server);
    // A title equal to the one made for the pickers was not edited and is made again for the
    // period sent. If the workstation says 10 June and the server 11 June, an untouched title is
    // remade for 11 June, while a typed one stays.
    if (m_feeTitle == m_madeTitles.fee)
        m_feeTitle = collected.fee;
    if (m_docTitle == m_madeTitles.doc)
        m_docTitle = collected.doc;
    m_folder = txtSaveDocFolder->text().trimmed();
}

// Checks, collects, builds the row, asks the owner about the period, has the user confirm and then
// runs the count. Each step that fails or is declined leaves the dialog open for another try.
void frmCaseHourChargeStat::cmdOK_Click()
{
    if (!CheckInput())
        return;
    Collect();
    QString row;
    if (!GetData(row))
        return;
    Status status;
    QString text;
    // Asked again although CaseRefresh already did, because that query covered the case's start to
    // today and this one covers the period really sent. Now the answer is shown to the user.
    if (!StatusCheck(true, m_from, m_to, status, text))
        return;
    // The extra question is put for hour cases alone; other cases run straight away.
    if (m_hourCase && !EngineUtils::ShowYesNoMsg(QStringLiteral("你现在确定对该卷宗进行小时计费统计吗？请仔细核对日期无误后继续。"),
                                                 QStringLiteral("警告"), true))
        return;
    QString result;
    QString err;
    if (m_events)
        m_events->HourChargeStatAction(row, !m_hourCase, result, err);
    else
        err = QStringLiteral("小时计费统计过程出错。");
    if (!err.isEmpty()) {
        EngineUtils::ShowErrorMsg(err);
        return;
    }
    // Registered after a successful run only, so a failed or declined one does not change the
    // choices offered next time.
    if (m_host)
        m_host->RegisterHistoryData(kHistoryKey, row);
    m_inputOK = true;
    hide();
    done(QDialog::Accepted);
}

// Leaves the history untouched, so the ticks changed before cancelling are not remembered.
void frmCaseHourChargeStat::cmdCancel_Click()
{
    m_inputOK = false;
    hide();
    done(QDialog::Rejected);
}

// Builds the row from the members, so it shows the state of the last Collect, not what the
// controls hold now. The case number comes out of the stored case row. A row that cannot be built
// is reported and answered with false.
bool frmCaseHourChargeStat::GetData(QString &sDataXml)
{
    Data data;
    data.caseGuid = m_caseGuid;
    PcuGeneralItems caseRow;
    caseRow.Parse(m_caseRow);
    data.caseId = caseRow.GetItemValueByName(QStringLiteral("case_id"));
    data.empGuid = m_host ? m_host->GetCurrentEmpGUID() : QString();
    data.statDate = ServerDate();
    data.fromDate = m_from;
    data.toDate = m_to;
    data.flags = m_flags;
    data.feeTitle = m_feeTitle;
    data.docTitle = m_docTitle;
    data.folder = m_folder;
    QString saveError;
    if (!DataRow(data, sDataXml, &saveError)) {
        EngineUtils::ShowErrorMsg(saveError);
        return false;
    }
    return true;
}

void frmCaseHourChargeStat::ShowModal(QWidget *ParentForm)
{
    // Asked without an owner (the floating hour pane runs the command so), the dialog belongs to the
    // window the user works in: a tool window left as a stranger to it would stay above it.
    QWidget *owner = ParentForm ? ParentForm : QApplication::activeWindow();
    // The active window can be this very dialog, and a widget cannot be its own parent.
    if (owner == this)
        owner = nullptr;
    // The window flags are given again because setParent without them would make the dialog a
    // plain child widget.
    if (owner)
        setParent(owner, windowFlags());
    EngineUtils::PositionForm(this, owner);
    exec();
}

// Takes back the registration made in Load. Clearing m_loaded keeps a second call from doing it
// twice and stops FillControls.
void frmCaseHourChargeStat::Unload()
{
    if (m_host && m_loaded)
        m_host->UnRegisterSkinClient(this);
    m_loaded = false;
    hide();
}

void frmCaseHourChargeStat::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pciCaseID->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin,
                                {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}, {cmdFolder, "img.folder.gif"}});
}

bool frmCaseHourChargeStat::eventFilter(QObject *watched, QEvent *event)
{
    // Enter inside the case input is left to that input. In the other watched boxes it moves to
    // the next control and is swallowed, so it does not press a button of the dialog. The cast
    // holds because the filter is installed on widgets only.
    if (event->type() == QEvent::KeyPress && !pciCaseID->isAncestorOf(static_cast<QWidget *>(watched))) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn &&
               (watched == txtFeeTitle || watched == txtDocTitle || watched == txtSaveDocFolder)) {
        // Queued, because the click that brings the focus sets the cursor after this event and
        // would undo the selection.
        QMetaObject::invokeMethod(static_cast<QLineEdit *>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit *>(watched) &&
               pciCaseID->isAncestorOf(static_cast<QWidget *>(watched))) {
        // A filter sees the event before the line edit does. The call is therefore queued, so the
        // case input can finish its own handling before its GUID is read.
        const auto *focus = static_cast<QFocusEvent *>(event);
        // Focus lost to another window or a pop-up is no leaving.
        if (focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this] { pciCaseID_LostFocus(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}
