// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRoleItem.h"

#include "AccessThisUtils.h"
#include "IRoleDialogEvents.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkDateTyping.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce6::ThisUtils;

// Holds one role twice, in the m_ fields and in the three input controls, and copies between them.
// SetData and SetMode fill the controls from the fields; PrepareRow reads the controls back and
// builds the row to send. PrepareRow, SendRow, AfterAddNew and ShowError are overrides through
// which the dialog frame runs its buttons, and SendRow relies on the m_guid that PrepareRow has
// settled just before. SetMode refills the controls from the fields, so it belongs before the user
// starts typing.
frmRoleItem::frmRoleItem(QWidget *parent)
    : frmItemDialogFrame(parent, "btn.add.gif")
{
    setObjectName(QStringLiteral("frmRoleItem"));
    setWindowTitle(QStringLiteral("创建角色"));

    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the date instead of typing a tab character, so the tab order set below also
    // works from inside this box.
    txtDesc->setTabChangesFocus(true);
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    pelk::DateTyping::installOn(dtpDate);

    auto *fields = new QGridLayout;
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    fields->addWidget(label(QStringLiteral("角色名称："), txtName), 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(label(QStringLiteral("角色描述："), txtDesc), 1, 0, Qt::AlignTop);
    fields->addWidget(txtDesc, 1, 1);
    fields->addWidget(label(QStringLiteral("创建时间："), dtpDate), 2, 0);
    fields->addWidget(dtpDate, 2, 1, Qt::AlignLeft);
    // The description row takes all spare height when the dialog grows.
    fields->setRowStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 4);
    txtName->setMinimumWidth(fontMetrics().horizontalAdvance(u'角') * 22);

    setTabOrder(txtName, txtDesc);
    setTabOrder(txtDesc, dtpDate);
    setTabOrder(dtpDate, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    // Puts caption and buttons in step with the starting mode, even before SetMode is called.
    prvApplyMode();
}

frmRoleItem::~frmRoleItem() = default;

void frmRoleItem::Load()
{
    LoadFrame();
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
}

// Only stores the text; the title changes at the next Load or SetMode.
void frmRoleItem::SetCaption(const QString &sCaption)
{
    m_caption = sCaption;
}

void frmRoleItem::SetMode(qint32 nMode)
{
    m_mode = nMode;
    prvApplyMode();
    try {
        prvFieldsToControls();
    } catch (...) {
    }
}

void frmRoleItem::prvApplyMode()
{
    // Hidden rather than disabled, as adding a further role makes sense only while creating.
    cmdAddNew->setVisible(m_mode == PCU_DIOPMODE_NEW);
    if (m_mode == PCU_DIOPMODE_NEW)
        setWindowTitle(QStringLiteral("新建角色"));
    else if (m_mode == PCU_DIOPMODE_EDIT)
        setWindowTitle(QStringLiteral("修改角色"));
    else if (m_mode == PCU_DIOPMODE_VIEW)
        setWindowTitle(QStringLiteral("查看角色"));
    // Comes after the mode captions so that a custom caption wins over them.
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    cmdOK->setEnabled(m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT);
}

void frmRoleItem::prvFieldsToControls()
{
    // A role without a creation time shows today's date; m_createTime itself stays invalid.
    dtpDate->setDate(m_createTime.isValid() ? m_createTime.date() : QDate::currentDate());
    txtName->setText(m_name);
    // Stored lines end in CR LF; the box shows a line per line whichever end it came with.
    QString shown = EngineUtils::LfToCrLf(m_desc);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtDesc->setPlainText(shown);
}

void frmRoleItem::prvControlsToFields()
{
    m_name = txtName->text();
    // Turns the box's LF line ends back into the stored CR LF form.
    m_desc = EngineUtils::LfToCrLf(txtDesc->toPlainText());
    // Made once: a refused OK sends the same role again.
    if (m_guid.isEmpty() && m_mode == PCU_DIOPMODE_NEW)
        m_guid = EngineUtils::GenerateGUID();
}

bool frmRoleItem::SetData(const QString &sDataXml)
{
    PcuGeneralItems items;
    QString why;
    // Parsed into a local first, so a text that fails has not touched the fields yet.
    if (!items.Parse(sDataXml, false, {}, &why)) {
        EngineUtils::ShowErrorMsg(why);
        return false;
    }
    m_guid = items.GetItemValueByName(QStringLiteral("_guid_"));
    m_name = items.GetItemValueByName(QStringLiteral("_name_"));
    m_desc = items.GetItemValueByName(QStringLiteral("_desc_"));
    if (const auto created = pelk::conv::toDateTime(items.GetItemValueByName(QStringLiteral("_create_time_"))))
        m_createTime = *created;
    try {
        prvFieldsToControls();
    } catch (...) {
    }
    return true;
}

// Reads the fields, not the controls: what was typed since the last prvControlsToFields is not in
// the row.
bool frmRoleItem::GetData(QString &sDataXml)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("_guid_"), m_guid);
    items.Add(QStringLiteral("_name_"), m_name);
    items.Add(QStringLiteral("_desc_"), m_desc);
    QString why;
    if (!items.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &why)) {
        EngineUtils::ShowErrorMsg(why);
        return false;
    }
    return true;
}

bool frmRoleItem::PrepareRow(QString &sDataXml)
{
    // An empty name stops here without a message, before the fields are changed.
    if (txtName->text().isEmpty())
        return false;
    // Must run before GetData, which reads the fields, and it also gives a new role its GUID.
    prvControlsToFields();
    return GetData(sDataXml);
}

void frmRoleItem::SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg)
{
    // Without a receiver the row goes nowhere and sErrMsg stays as it was passed in.
    if (!m_events)
        return;
    if (bAdd)
        m_events->DataToAddAction(m_guid, sDataXml, sErrMsg);
    else
        m_events->DataToUpdateAction(m_guid, sDataXml, sErrMsg);
}

void frmRoleItem::AfterAddNew()
{
    // The empty GUID makes the next prvControlsToFields generate a new one; otherwise the next
    // role would be sent under the GUID of the one just added.
    m_guid.clear();
    m_name.clear();
    m_desc.clear();
    m_createTime = QDateTime::currentDateTime();
    prvFieldsToControls();
    txtName->setFocus();
}

void frmRoleItem::ShowError(const QString &sMsg) const
{
    EngineUtils::ShowErrorMsg(sMsg);
}
