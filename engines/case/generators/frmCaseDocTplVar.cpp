// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocTplVar.h"

#include "ThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "IPdaeDataAccess.h"

#include "PucContactSelector.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// LoadWindow puts the slot's label in place of %s; a slot the template counts but doesn't label
// shows the bare colon.
const QString kSlotCaption = QStringLiteral("%s：");
const QString kMissingQuestion = QStringLiteral("尚未输入的联系人信息在新文档里将不会被自动提取替换。确定继续吗？");

} // namespace

// Builds a row for each of the kSlots selectors, before any option is known; LoadWindow later
// hides the rows the template doesn't use. The object names are how the widgets are found from
// outside, so renaming one breaks findChild lookups.
frmCaseDocTplVar::frmCaseDocTplVar(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaseDocTplVar"));
    setWindowTitle(QStringLiteral("指定模板变量来源"));
    auto *grid = new QGridLayout;
    lblCaseID = new QLabel(QStringLiteral("卷宗编号："), this);
    lblCaseID->setObjectName(QStringLiteral("lblCaseID"));
    txtCaseID = new QLineEdit(this);
    txtCaseID->setObjectName(QStringLiteral("txtCaseID"));
    // Focus and key events of the case box pass through eventFilter, which runs the lookup when
    // the box is left.
    txtCaseID->installEventFilter(this);
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    for (int i = 0; i < CaseDocTplVarRules::kSlots; ++i) {
        lblContactName[i] = new QLabel(kSlotCaption, this);
        lblContactName[i]->setObjectName(QStringLiteral("lblContactName_%1").arg(i));
        // The caption names the template's contact slot: text, never markup.
        lblContactName[i]->setTextFormat(Qt::PlainText);
        pcsContact[i] = new PucContactSelector(this);
        pcsContact[i]->setObjectName(QStringLiteral("pcsContact_%1").arg(i));
        grid->addWidget(lblContactName[i], i + 1, 0);
        grid->addWidget(pcsContact[i], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button it answers Enter in the dialog, which is why eventFilter keeps Enter
    // in the case box from getting that far.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    // Each call places its second widget right after its first, so the chain must be built from
    // front to back: case box, selectors, OK, Cancel.
    setTabOrder(txtCaseID, pcsContact[0]);
    for (int i = 1; i < CaseDocTplVarRules::kSlots; ++i)
        setTabOrder(pcsContact[i - 1], pcsContact[i]);
    setTabOrder(pcsContact[CaseDocTplVarRules::kSlots - 1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmCaseDocTplVar::OnOK);
    // Hiding the dialog ends exec() in ShowModal. The flag is cleared first, so that GetData hands
    // out nothing after a cancel, even when an earlier OK had set it.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        hide();
    });
}

frmCaseDocTplVar::~frmCaseDocTplVar()
{
    Unload();
}

void frmCaseDocTplVar::SetHostObj(IPelkHost *cIHostObj)
{
    // The host is borrowed, not owned. It must be set before LoadWindow, which registers with it,
    // passes it to the selectors and looks up the case through it.
    m_host = cIHostObj;
}

void frmCaseDocTplVar::SetOption(const QString &sOptionXml)
{
    m_optionXml = sOptionXml;
    // Parsed at once, while the data stays raw text until LoadWindow. LoadWindow reads the slots
    // only once, so an option set after it no longer reaches the widgets.
    m_rules.SetOption(sOptionXml);
}

void frmCaseDocTplVar::SetData(const QString &sDataXml)
{
    m_dataXml = sDataXml;
}

void frmCaseDocTplVar::LoadWindow()
{
    // A second run would overwrite what the user has typed or chosen since the first.
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    // The box opens only when the template needs a case and the caller allows input; either one
    // alone leaves it disabled.
    txtCaseID->setEnabled(m_rules.NeedCase() && m_caseInput);
    for (int i = 0; i < CaseDocTplVarRules::kSlots; ++i) {
        const CaseDocTplVarRules::Slot &slot = m_rules.SlotAt(i);
        pcsContact[i]->SetHostObject(m_host);
        pcsContact[i]->SetContactListStyle(slot.eStyle);
        pcsContact[i]->SetIncludeCompany(slot.bIncludeCompany);
        pcsContact[i]->SetIncludePerson(slot.bIncludePerson);
        pcsContact[i]->setVisible(slot.bVisible);
        lblContactName[i]->setVisible(slot.bVisible);
        lblContactName[i]->setText(CaseDocTplVarRules::Caption(kSlotCaption, slot.sLabel));
    }
    PcuGeneralItems data;
    if (!data.Parse(m_dataXml))
        data.Reset();
    const QString caseId = data.GetItemValueByName(QStringLiteral("case_id"));
    const QString caseGuid = data.GetItemValueByName(QStringLiteral("case_guid"));
    // The number wins when both are given, and the GUID isn't tried when the number finds nothing.
    if (!caseId.isEmpty())
        LookUpCase(caseId, false);
    else if (!caseGuid.isEmpty())
        LookUpCase(caseGuid, true);
    // Shows the case the rules accepted, not the one in the data: after a refused GUID the box
    // stays empty.
    txtCaseID->setText(m_rules.CaseID());
    // Items count from 1 and selectors from 0, so "contact3" fills pcsContact[2]. Items beyond the
    // template's contact count are ignored.
    for (int i = 0; i < m_rules.ContactCount(); ++i)
        if (const PcuGeneralItemPtr item = data.GetItemByName(QStringLiteral("contact") + QString::number(i + 1)))
            pcsContact[i]->SetContactData(item->Value());
    adjustSize();
}

void frmCaseDocTplVar::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmCaseDocTplVar::ShowModal(QWidget *ParentForm)
{
    LoadWindow();
    // The window flags are passed along because setParent with a parent alone would reset them and
    // embed the dialog in the parent as a plain child widget.
    if (ParentForm)
        setParent(ParentForm, windowFlags());
    exec();
}

void frmCaseDocTplVar::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}

// The one way to a case, for the preset data, the left box and OK alike. Without a host or a data
// engine the rules get a null pointer and decide on the answer; an error text is shown here, and
// the callers then reread CaseID.
void frmCaseDocTplVar::LookUpCase(const QString &sKey, bool bByGuid)
{
    IPdaeDataAccess *data = nullptr;
    QString userGuid;
    if (m_host) {
        QObject *object = nullptr;
        if (m_host->QueryObject(HOID_PDAENGINE, object))
            data = qobject_cast<IPdaeDataAccess *>(object);
        m_host->QueryData(QStringLiteral("@userguid"), userGuid);
    }
    const QString error = m_rules.LookUpCase(data, userGuid, sKey, bByGuid);
    if (!error.isEmpty())
        ThisUtils::ShowErrorMsg(error);
}

bool frmCaseDocTplVar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCaseID) {
        if (event->type() == QEvent::FocusIn) {
            // Queued because a mouse click gives focus before the press is handled; selecting at
            // once would be undone when the press places the cursor.
            QMetaObject::invokeMethod(txtCaseID, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter moves on instead of confirming: the focus change triggers the lookup below,
            // and returning true keeps the key from the default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && txtCaseID->isEnabled() && !txtCaseID->isReadOnly()) {
            // An emptied box keeps the case found before.
            const QString number = txtCaseID->text().trimmed();
            if (!number.isEmpty()) {
                LookUpCase(number, false);
                txtCaseID->setText(m_rules.CaseID());
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// One entry per slot, empty ones included, so that entry i remains slot i for FirstMissing and
// Collect.
QStringList frmCaseDocTplVar::SlotGuids() const
{
    QStringList guids;
    for (int i = 0; i < m_rules.ContactCount(); ++i) {
        QString guid;
        pcsContact[i]->GetContactData(guid);
        guids.append(guid);
    }
    return guids;
}

void frmCaseDocTplVar::OnOK()
{
    // A case number typed and confirmed at once is looked up before the check.
    if (txtCaseID->isEnabled() && txtCaseID->hasFocus()) {
        const QString number = txtCaseID->text().trimmed();
        // The number of the case already found isn't looked up again.
        if (!number.isEmpty() && number != m_rules.CaseID()) {
            LookUpCase(number, false);
            txtCaseID->setText(m_rules.CaseID());
        }
    }
    const QStringList guids = SlotGuids();
    // 0 stands for the case, n for slot n counted from 1, and -1 for nothing missing. With no case
    // needed and the contacts "a" and "", the answer is 2, which is pcsContact[1].
    const int missing = m_rules.FirstMissing(guids);
    if (missing >= 0 && !ThisUtils::ShowYesNoMsg(kMissingQuestion, {}, true)) {
        QWidget *control = missing == 0 ? static_cast<QWidget *>(txtCaseID) : pcsContact[missing - 1];
        // The case can be missing while its box is disabled, and then there is nothing to focus.
        if (control->isVisible() && control->isEnabled()) {
            control->setFocus();
            if (missing == 0)
                txtCaseID->selectAll();
        }
        return;
    }
    // Collected once at OK, so GetData no longer depends on the widgets.
    m_result = m_rules.Collect(guids);
    m_inputOK = true;
    hide();
}

bool frmCaseDocTplVar::GetData(QString &sDataXml)
{
    // Without an OK the caller's string is left untouched.
    if (!m_inputOK)
        return false;
    sDataXml = m_result;
    return true;
}
