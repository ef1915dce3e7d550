// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseMaterial_Lib.h"

#include "Case2ThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"
#include "PucCaseInput.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce5::ThisUtils;
using namespace CaseMatItemRules;

namespace {

// Collects the target case and the category for a library material and hands them back as one row.
// The three data members sit between caller and widgets: SetData fills them, prvShowData pushes
// them into the widgets once the dialog is loaded, and prvReadData pulls the widgets back after a
// passed check. GetData reads the members and not the widgets, so a category picked but not
// confirmed with OK does not reach the caller. A case change, in contrast, reaches the members at
// once through the case input's signal.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

frmCaseMaterial_Lib::frmCaseMaterial_Lib(QWidget *parent)
    : frmCaseMatDialogBase(parent)
{
    setObjectName(QStringLiteral("frmCaseMaterial_Lib"));
    setWindowTitle(QStringLiteral("添加资料库资料到卷宗"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblCaseID = EngineUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    pciCaseID = named(new PucCaseInput(this), "pciCaseID");
    lblDocType = EngineUtils::NamedLabel(this, "lblDocType", QStringLiteral("所属资料："));
    icRefCategory = named(new QComboBox(this), "icRefCategory");
    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
    // Measured in the combo's own font, so the minimum follows the font size: the width of seven
    // Chinese characters plus 40 pixels.
    icRefCategory->setMinimumWidth(icRefCategory->fontMetrics().horizontalAdvance(QStringLiteral("资料库资料资料")) + 40);

    auto *fields = new QGridLayout;
    fields->addWidget(lblCaseID, 0, 0);
    fields->addWidget(pciCaseID, 0, 1);
    fields->addWidget(lblDocType, 1, 0);
    fields->addWidget(icRefCategory, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The window keeps to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(pciCaseID, icRefCategory);
    setTabOrder(icRefCategory, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    icRefCategory->installEventFilter(this);

    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, &frmCaseMaterial_Lib::pciCaseID_CaseDataChanged);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    prvReset();
}

frmCaseMaterial_Lib::~frmCaseMaterial_Lib() = default;

void frmCaseMaterial_Lib::prvReset()
{
    m_sCaseID.clear();
    m_sCaseGUID.clear();
    m_nRefCategory = 0;
}

// The three conditions run in order and stop at the first failure: no lookup manager, no list or
// unreadable XML each leave the combo unfilled, without a message.
void frmCaseMaterial_Lib::prvLoadLists()
{
    QString xml;
    // Every category is offered: a library material has no reference type to filter them by.
    if (m_cLookupDataMgr
        && m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_case_ref_category"), xml, QStringLiteral("_type_"), true, true)
        && m_cDataCtrlHelper.LoadXml(xml))
        m_cDataCtrlHelper.ImageCombo_LoadData(icRefCategory, QStringLiteral("_type_"), QStringLiteral("_name_"));
    // Leaves no category preselected, so OK is refused until the user picks one or prvShowData
    // selects the one given.
    icRefCategory->setCurrentIndex(-1);
    pciCaseID->SetHostObj(m_cHostObj);
    pciCaseID->SetLocked(!m_bCaseInput);
}

// The lock has to be set before prvSetReadOnly runs, because that method chooses the case box's
// background from its read-only state.
void frmCaseMaterial_Lib::SetMode(qint32 eMode)
{
    m_eMode = ModeOf(eMode);
    pciCaseID->SetLocked(States(m_eMode, m_bCaseInput).caseLocked);
    prvSetReadOnly(m_eMode == ModeView);
}

void frmCaseMaterial_Lib::prvSetReadOnly(bool bReadOnly)
{
    icRefCategory->setEnabled(!bReadOnly);
    cmdOK->setEnabled(!bReadOnly);
    QLineEdit *box = pciCaseID->CaseIdEdit();
    QPalette palette = box->palette();
    // The colour follows the box and not bReadOnly: with a given case the box is grey while the
    // category and OK stay enabled.
    palette.setColor(QPalette::Base, box->isReadOnly() ? this->palette().color(QPalette::Window) : QColor(Qt::white));
    box->setPalette(palette);
}

// Columns missing from the row leave their members as they were, and a row that cannot be parsed
// changes none of them. Before loading, the values just wait in the members.
bool frmCaseMaterial_Lib::SetData(const QString &sDataXml)
{
    PcuGeneralItems row;
    QString parseError;
    if (!row.Parse(sDataXml, false, {}, &parseError)) {
        EngineUtils::ShowErrorMsg(parseError);
        return false;
    }
    if (row.GetItemByName(QStringLiteral("case_guid")))
        m_sCaseGUID = row.GetItemValueByName(QStringLiteral("case_guid"));
    if (row.GetItemByName(QStringLiteral("case_id")))
        m_sCaseID = row.GetItemValueByName(QStringLiteral("case_id"));
    if (row.GetItemByName(QStringLiteral("ref_category")))
        m_nRefCategory = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("ref_category")), 0);
    prvShowData();
    return true;
}

void frmCaseMaterial_Lib::prvShowData()
{
    if (!m_bLoaded)
        return;
    // Skips setting a GUID the input already holds.
    if (m_sCaseGUID != pciCaseID->CaseGUID())
        pciCaseID->SetCaseGUID(m_sCaseGUID);
    // A category without a matching entry, such as the initial 0 when the list has no such ID,
    // clears the selection instead of leaving an old one.
    if (!m_cDataCtrlHelper.ImageCombo_SelectItemByIDString(icRefCategory, QString::number(m_nRefCategory)))
        icRefCategory->setCurrentIndex(-1);
}

void frmCaseMaterial_Lib::pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &)
{
    m_sCaseGUID = sCaseGUID;
    m_sCaseID = sCaseID;
}

void frmCaseMaterial_Lib::prvReadData()
{
    m_sCaseGUID = pciCaseID->CaseGUID();
    m_sCaseID = pciCaseID->CaseID();
    QString id;
    if (icRefCategory->currentIndex() >= 0 && m_cDataCtrlHelper.ImageCombo_GetSelectedItemIDString(icRefCategory, id))
        m_nRefCategory = EngineUtils::StrToLong(id, 0);
}

// An empty message from CheckLibOk means the input is complete. With bShow false the message is
// left out, but the focus still moves to the field at fault.
bool frmCaseMaterial_Lib::prvCheckInput(bool bShow)
{
    const OkCheck check = CheckLibOk(pciCaseID->CaseGUID(), icRefCategory->currentIndex() >= 0);
    if (check.message.isEmpty())
        return true;
    if (bShow)
        EngineUtils::ShowErrorMsg(check.message);
    QWidget *focus = check.focus == u"pciCaseID" ? static_cast<QWidget *>(pciCaseID->CaseIdEdit()) : icRefCategory;
    // A disabled widget cannot take the focus, so it is left where it was.
    if (focus->isEnabled()) {
        focus->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(focus))
            box->selectAll();
    }
    return false;
}

bool frmCaseMaterial_Lib::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("case_guid"), m_sCaseGUID);
    row.Add(QStringLiteral("case_id"), m_sCaseID);
    row.Add(QStringLiteral("ref_category"), QString::number(m_nRefCategory));
    QString saveError;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &saveError)) {
        EngineUtils::ShowErrorMsg(saveError);
        return false;
    }
    return true;
}

// Checking comes first, so a refusal leaves the dialog open and the members untouched.
void frmCaseMaterial_Lib::cmdOK_Click()
{
    if (!prvCheckInput(true))
        return;
    prvReadData();
    Accept();
}

// Enter on the category moves to the next field. Unhandled, the key would go on to QDialog, which
// presses its default button.
bool frmCaseMaterial_Lib::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == icRefCategory && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
