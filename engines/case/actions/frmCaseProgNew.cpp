// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseProgNew.h"

#include "ThisUtilsUi.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "ThisUtils.h"
#include "SkinClientUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkInputFilter.h"
#include "PelkStoredText.h"

#include "PelkDateTyping.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Builds the entry dialog in code, fills its boxes from a stored row and turns them back into a
// row for the events object. The mode has to be set before SetOption, which reads the entry's GUID
// only in edit and view mode. SetData may come before or after the first show: the row waits in
// m_stored, and EnsureLoaded displays it once the controls are reset. OnOK checks the title,
// builds the row through GetData and closes the dialog only while the error text is still empty.
template <class Edit>
Edit *edit(QWidget *parent, const char *sName)
{
    auto *e = new Edit(parent);
    e->setObjectName(QLatin1String(sName));
    return e;
}

// The labels of the row's fields, for a refusal that names one.
QHash<QString, QString> fieldLabels()
{
    return {{QStringLiteral("title"), QStringLiteral("标题")},      {QStringLiteral("content"), QStringLiteral("内容")},
            {QStringLiteral("extraperson"), QStringLiteral("参与人员")}, {QStringLiteral("location"), QStringLiteral("地点")},
            {QStringLiteral("remark"), QStringLiteral("备注")}};
}

} // namespace

// m_stored starts as an empty item set and is never null, so ShowData can read it even when
// SetData was not called, as for a new entry.
frmCaseProgNew::frmCaseProgNew(QWidget *parent) : QDialog(parent), m_stored(std::make_unique<PcuGeneralItems>())
{
    setObjectName(QStringLiteral("frmCaseProgNew"));
    setWindowTitle(QStringLiteral("新建卷宗进展"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    txtTitle = edit<QLineEdit>(this, "txtTitle");
    dtpTime = edit<QDateTimeEdit>(this, "dtpTime");
    dtpTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    dtpTime->setCalendarPopup(true);
    pelk::DateTyping::installOn(dtpTime);
    txtExtraPerson = edit<QLineEdit>(this, "txtExtraPerson");
    txtAdder = edit<QLineEdit>(this, "txtAdder");
    txtContent = edit<QPlainTextEdit>(this, "txtContent");
    // Tab leaves the box instead of typing a tab character, so the tab order set below also works
    // through the two multi-line boxes.
    txtContent->setTabChangesFocus(true);
    txtContent->setMinimumHeight(110);
    txtRemark = edit<QPlainTextEdit>(this, "txtRemark");
    txtRemark->setTabChangesFocus(true);
    txtRemark->setFixedHeight(50);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // would then press one. Both buttons switch it off, so Enter while typing neither stores nor
    // cancels.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(ThisUtils::NamedLabel(this, "lblTitle", QStringLiteral("标　　题：")), 0, 0);
    grid->addWidget(txtTitle, 0, 1, 1, 3);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblTime", QStringLiteral("日　　期：")), 1, 0);
    grid->addWidget(dtpTime, 1, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblExtraPerson", QStringLiteral("参与人员：")), 1, 2);
    grid->addWidget(txtExtraPerson, 1, 3);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblAdder", QStringLiteral("地    点：")), 2, 0);
    grid->addWidget(txtAdder, 2, 1, 1, 3);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblContent", QStringLiteral("内    容：")), 3, 0, Qt::AlignTop);
    grid->addWidget(txtContent, 3, 1, 1, 3);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblRemark", QStringLiteral("备   注：")), 4, 0, Qt::AlignTop);
    grid->addWidget(txtRemark, 4, 1, 1, 3);
    // Column 3 takes the spare width. The title, place, content and remark boxes span columns 1 to
    // 3 and so grow with it, while the date box in column 1 does not.
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, 160);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    QWidget *order[] = {txtTitle, dtpTime, txtExtraPerson, txtAdder, txtContent, txtRemark, cmdOK, cmdCancel};
    // Links each widget to the one before it, so the loop starts at 1; the eight widgets give
    // seven links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    setMinimumWidth(460);
    pelk::InputFilter::installOn(this);

    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

frmCaseProgNew::~frmCaseProgNew()
{
    Unload();
}

void frmCaseProgNew::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    // The case GUID is taken in each mode. A new entry leaves m_guid alone, so it stays empty
    // until OnOK fills it.
    m_caseGuid = options.GetItemValueByName(QStringLiteral("case_guid"));
    if (m_mode == PCU_DIOPMODE_EDIT || m_mode == PCU_DIOPMODE_VIEW)
        m_guid = options.GetItemValueByName(QStringLiteral("progguid"));
}

bool frmCaseProgNew::SetData(const QString &sDataXml)
{
    // Starts from a fresh set, so no field of an earlier row survives when the new data lacks it
    // or cannot be read.
    m_stored = std::make_unique<PcuGeneralItems>();
    // The helper reads the stored entry as its first row alone; data XML of rows is read as well.
    if (sDataXml.trimmed().startsWith(QStringLiteral("<row"))) {
        // A row that does not parse is emptied rather than refused: no half-read values are shown,
        // and SetData still returns true.
        if (!m_stored->Parse(sDataXml))
            m_stored->Reset();
    } else {
        PcuDataset dataset;
        // Failing here returns false with m_stored already emptied and the boxes untouched.
        if (!dataset.AddData(QStringLiteral("D"), sDataXml))
            return false;
        // Rows count from 1, so this is the first one. Without a row the pointer is null and
        // m_stored stays empty.
        if (const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), 1))
            m_stored->CopyFrom(row.get());
    }
    // Before the first show there is nothing to refresh, because EnsureLoaded will call ShowData
    // itself.
    if (m_loaded)
        ShowData();
    return true;
}

void frmCaseProgNew::EnsureLoaded()
{
    // Show events can come again after a hide; without this guard each one would clear what the
    // user has typed.
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    // The reset must come before ShowData, since it clears the boxes and sets the current time and
    // would wipe the stored row if run after it.
    InitControls();
    ShowData();
}

void frmCaseProgNew::InitControls()
{
    for (QLineEdit *e : {txtTitle, txtExtraPerson, txtAdder})
        e->clear();
    txtContent->clear();
    txtRemark->clear();
    dtpTime->setDateTime(QDateTime::currentDateTime());
    switch (m_mode) {
    case PCU_DIOPMODE_NEW:
        setWindowTitle(QStringLiteral("新建卷宗进展"));
        break;
    case PCU_DIOPMODE_EDIT:
        setWindowTitle(QStringLiteral("修改卷宗进展"));
        break;
    case PCU_DIOPMODE_VIEW:
        setWindowTitle(QStringLiteral("查看卷宗进展"));
        // The click on this button is the one way into OnOK, so disabling it keeps a viewed entry
        // from being sent.
        cmdOK->setEnabled(false);
        break;
    default:
        break;
    }
}

void frmCaseProgNew::ShowData()
{
    txtTitle->setText(m_stored->GetItemValueByName(QStringLiteral("title")));
    txtAdder->setText(m_stored->GetItemValueByName(QStringLiteral("location")));
    txtContent->setPlainText(m_stored->GetItemValueByName(QStringLiteral("content")));
    txtExtraPerson->setText(m_stored->GetItemValueByName(QStringLiteral("extraperson")));
    txtRemark->setPlainText(m_stored->GetItemValueByName(QStringLiteral("remark")));
    // Any form a workstation ever stored is read; a text that is no date keeps the current time.
    if (const std::optional<QDateTime> time = pelk::conv::toDateTime(m_stored->GetItemValueByName(QStringLiteral("prog_time"))))
        dtpTime->setDateTime(*time);
}

bool frmCaseProgNew::GetData(QString &sDataXml, QString *sErrMsg)
{
    // Stays empty without a host, and the row is then still built, with empty employee columns.
    QString empGuid;
    if (m_host)
        m_host->QueryData(QStringLiteral("@empguid"), empGuid);
    // One text form for every workstation, whatever its locale.
    const QString now = pelk::conv::dateTimeText(QDateTime::currentDateTime());
    // Creation and update columns get the same employee and the same instant, taken once above, so
    // the two times cannot differ by a second within one row.
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_guid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("title"), txtTitle->text());
    row.Add(QStringLiteral("content"), txtContent->toPlainText());
    row.Add(QStringLiteral("extraperson"), txtExtraPerson->text());
    row.Add(QStringLiteral("create_emp_guid"), empGuid);
    row.Add(QStringLiteral("create_time"), now);
    row.Add(QStringLiteral("update_emp_guid"), empGuid);
    row.Add(QStringLiteral("update_time"), now);
    row.Add(QStringLiteral("prog_time"), pelk::conv::dateTimeText(dtpTime->dateTime()));
    row.Add(QStringLiteral("location"), txtAdder->text());
    row.Add(QStringLiteral("remark"), txtRemark->toPlainText());
    QString error;
    QString xml;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        if (sErrMsg)
            *sErrMsg = error;
        return false;
    }
    // The caller's text is replaced only after the save succeeded, so a failed call leaves it as
    // it was.
    sDataXml = xml;
    return true;
}

void frmCaseProgNew::OnOK()
{
    // Untrimmed: a title of blanks is a title.
    if (txtTitle->text().isEmpty()) {
        ThisUtils::ShowErrorMsg(QStringLiteral("请输入进展标题。"));
        if (txtTitle->isEnabled())
            txtTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Must run before GetData, which copies m_guid into the row. The empty check keeps the GUID
    // when a refused store is tried again.
    if (m_mode == PCU_DIOPMODE_NEW && m_guid.isEmpty())
        m_guid = ThisUtils::GenerateGUID();
    QString rowXml;
    QString error;
    if (!GetData(rowXml, &error)) {
        ThisUtils::ShowErrorMsg(pelk::storedtext::relabelled(error, fieldLabels()));
        return;
    }
    // The error text is still empty here, because GetData writes it only on failure. The handlers
    // report a refusal through the same variable, and a mode other than new or edit goes straight
    // on to accept.
    if (m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT) {
        if (!m_events)
            error = QStringLiteral("对象变量或 With 块变量未设置");
        else if (m_mode == PCU_DIOPMODE_NEW)
            m_events->DataToAddProgAction(rowXml, error);
        else
            m_events->DataToUpdateProgAction(rowXml, error);
    }
    // Any text counts as a refusal: the dialog stays open with the input intact for another try.
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(pelk::storedtext::relabelled(error, fieldLabels()));
        return;
    }
    accept();
}

void frmCaseProgNew::showEvent(QShowEvent *event)
{
    // Loading comes before the base handler, so the title and the boxes are filled when the dialog
    // is shown.
    EnsureLoaded();
    QDialog::showEvent(event);
}

void frmCaseProgNew::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmCaseProgNew::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}
