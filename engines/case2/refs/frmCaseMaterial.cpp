// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseMaterial.h"

#include "ICaseMatDialogEvents.h"

#include "Case2ThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"
#include "PucBlockTextInput.h"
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

const QString kTypeList = QStringLiteral("s_s_case_ref_type");
const QString kCategoryList = QStringLiteral("s_s_case_ref_category");

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void lockEdit(QLineEdit *box, bool locked, const QPalette &dialogPalette)
{
    box->setReadOnly(locked);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, locked ? dialogPalette.color(QPalette::Window) : QColor(Qt::white));
    box->setPalette(palette);
}

QString colOf(const PcuGeneralItems &cRow, const char *name)
{
    return cRow.GetItemValueByName(QString::fromLatin1(name));
}

} // namespace

frmCaseMaterial::frmCaseMaterial(QWidget *parent)
    : frmCaseMatDialogBase(parent)
{
    setObjectName(QStringLiteral("frmCaseMaterial"));
    setWindowTitle(QStringLiteral("卷宗参考资料"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const TypeCaptions captions = DesignCaptions();
    lblCaseID = EngineUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    pciCaseID = named(new PucCaseInput(this), "pciCaseID");
    lblFileType = EngineUtils::NamedLabel(this, "lblFileType", QStringLiteral("资料类型："));
    icRefType = named(new QComboBox(this), "icRefType");
    lblTitle = EngineUtils::NamedLabel(this, "lblTitle", captions.title);
    txtTitle = named(new QLineEdit(this), "txtTitle");
    lblDesc = EngineUtils::NamedLabel(this, "lblDesc", captions.desc);
    pbtDesc = named(new PucBlockTextInput(this), "pbtDesc");
    lblRemark = EngineUtils::NamedLabel(this, "lblRemark", captions.remark);
    txtRemark = named(new QLineEdit(this), "txtRemark");
    lblDocType = EngineUtils::NamedLabel(this, "lblDocType", QStringLiteral("所属资料："));
    icRefCategory = named(new QComboBox(this), "icRefCategory");
    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");

    // The type list fits its longest name; the content is the large field.
    icRefType->setMinimumWidth(icRefType->fontMetrics().horizontalAdvance(QStringLiteral("资料库资料资料")) + 40);
    icRefCategory->setMinimumWidth(icRefType->minimumWidth());
    pbtDesc->setMinimumSize(460, 220);
    for (QLabel *label : {lblTitle, lblDesc, lblRemark, lblDocType, lblCaseID})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDesc->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto *fields = new QGridLayout;
    fields->addWidget(lblCaseID, 0, 0);
    fields->addWidget(pciCaseID, 0, 1);
    fields->addWidget(lblFileType, 0, 2);
    fields->addWidget(icRefType, 0, 3);
    fields->addWidget(lblTitle, 1, 0);
    fields->addWidget(txtTitle, 1, 1, 1, 3);
    fields->addWidget(lblDesc, 2, 0);
    fields->addWidget(pbtDesc, 2, 1, 1, 3);
    fields->addWidget(lblRemark, 3, 0);
    fields->addWidget(txtRemark, 3, 1, 1, 3);
    fields->addWidget(lblDocType, 4, 0);
    fields->addWidget(icRefCategory, 4, 1);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(pciCaseID, icRefType);
    setTabOrder(icRefType, txtTitle);
    setTabOrder(txtTitle, pbtDesc);
    setTabOrder(pbtDesc, txtRemark);
    setTabOrder(txtRemark, icRefCategory);
    setTabOrder(icRefCategory, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    for (QWidget *w : {static_cast<QWidget *>(txtTitle), static_cast<QWidget *>(txtRemark),
                       static_cast<QWidget *>(icRefType), static_cast<QWidget *>(icRefCategory)})
        w->installEventFilter(this);

    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, &frmCaseMaterial::pciCaseID_CaseDataChanged);
    connect(icRefType, &QComboBox::activated, this, [this] { icRefType_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    prvReset();
}

frmCaseMaterial::~frmCaseMaterial() = default;

void frmCaseMaterial::prvReset()
{
    m_sGUID.clear();
    m_sCaseID.clear();
    m_sCaseGUID.clear();
    m_sRefTitle.clear();
    m_sRefDesc.clear();
    m_sRemark.clear();
    m_nRefType = 0;
    m_nRefCategory = 0;
}

void frmCaseMaterial::SetEvents(ICaseMatDialogEvents *cEvents)
{
    m_events = cEvents;
}

void frmCaseMaterial::prvLoadLists()
{
    QString xml;
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(kTypeList, xml, QStringLiteral("_type_"), true, true)
        && m_cDataCtrlHelper.LoadXml(xml))
        m_cDataCtrlHelper.ImageCombo_LoadData(icRefType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                              QStringLiteral("def_category"), {}, QStringLiteral("add_flag"),
                                              QStringLiteral("0"), QStringLiteral("!="));
    icRefType->setCurrentIndex(-1);
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(kCategoryList, xml, QStringLiteral("_type_"), true, true)
        && m_cDataCtrlHelper.LoadXml(xml))
        m_cDataCtrlHelper.ImageCombo_LoadData(icRefCategory, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                              QStringLiteral("allow_type"));
    icRefCategory->setCurrentIndex(-1);
    pbtDesc->SetButtonPosition(PBP_RIGHT);
    pbtDesc->SetMaxLength(kDescLimit);
    pbtDesc->SetShowLoadButton(true);
    pbtDesc->SetShowSaveButton(false);
    pbtDesc->SetShowWordCount(true);
    pciCaseID->SetHostObj(m_cHostObj);
    pciCaseID->SetLocked(!m_bCaseInput);
}

void frmCaseMaterial::SetMode(qint32 eMode)
{
    m_eMode = ModeOf(eMode);
    const ControlStates s = States(m_eMode, m_bCaseInput);
    pciCaseID->SetLocked(s.caseLocked);
    prvSetReadOnly(m_eMode == ModeView);
}

void frmCaseMaterial::prvSetReadOnly(bool bReadOnly)
{
    icRefType->setEnabled(!bReadOnly);
    icRefCategory->setEnabled(!bReadOnly);
    cmdOK->setEnabled(!bReadOnly);
    lockEdit(txtTitle, bReadOnly, palette());
    lockEdit(txtRemark, bReadOnly, palette());
    pbtDesc->SetReadOnly(bReadOnly);
    // The case number box is a flat edit box of the dialog too: locked, it takes the dialog's colour.
    lockEdit(pciCaseID->CaseIdEdit(), pciCaseID->CaseIdEdit()->isReadOnly(), palette());
}

bool frmCaseMaterial::SetData(const QString &sDataXml)
{
    PcuGeneralItems row;
    QString parseError;
    if (!row.Parse(sDataXml, false, {}, &parseError)) {
        EngineUtils::ShowErrorMsg(parseError);
        return false;
    }
    auto present = [&](const char *name) { return row.GetItemByName(QString::fromLatin1(name)) != nullptr; };
    if (present("case_guid"))
        m_sCaseGUID = colOf(row, "case_guid");
    if (present("case_id"))
        m_sCaseID = colOf(row, "case_id");
    m_sGUID = colOf(row, "_guid_");
    m_sRefTitle = colOf(row, "ref_title");
    m_sRefDesc = colOf(row, "ref_desc");
    m_sRemark = colOf(row, "remark");
    if (present("ref_type"))
        m_nRefType = EngineUtils::StrToLong(colOf(row, "ref_type"), 0);
    if (present("ref_category"))
        m_nRefCategory = EngineUtils::StrToLong(colOf(row, "ref_category"), 0);
    prvShowData();
    return true;
}

void frmCaseMaterial::prvShowData()
{
    if (!m_bLoaded)
        return;
    if (m_sCaseGUID != pciCaseID->CaseGUID())
        pciCaseID->SetCaseGUID(m_sCaseGUID);
    txtTitle->setText(m_sRefTitle);
    pbtDesc->SetText(m_sRefDesc);
    txtRemark->setText(m_sRemark);
    if (!m_cDataCtrlHelper.ImageCombo_SelectItemByIDString(icRefType, QString::number(m_nRefType)))
        icRefType->setCurrentIndex(-1);
    if (!m_cDataCtrlHelper.ImageCombo_SelectItemByIDString(icRefCategory, QString::number(m_nRefCategory)))
        icRefCategory->setCurrentIndex(-1);
    // The stored category stays as stored: only a type the user chooses proposes its own.
    if (icRefType->currentIndex() >= 0)
        ApplyType(false);
}

qint32 frmCaseMaterial::SelectedId(QComboBox *combo)
{
    QString id;
    if (combo->currentIndex() < 0 || !m_cDataCtrlHelper.ImageCombo_GetSelectedItemIDString(combo, id))
        return 0;
    return EngineUtils::StrToLong(id, 0);
}

qint32 frmCaseMaterial::SelectedTag(QComboBox *combo)
{
    QString tag;
    if (combo->currentIndex() < 0 || !m_cDataCtrlHelper.ImageCombo_GetSelectedItemTag(combo, tag))
        return 0;
    return EngineUtils::StrToLong(tag, 0);
}

void frmCaseMaterial::ApplyType(bool bChooseCategory)
{
    const qint32 type = SelectedId(icRefType);
    TypeRow typeRow;
    if (m_cLookupDataMgr) {
        if (const PcuGeneralItemsPtr row =
                m_cLookupDataMgr->QueryLookupDataRowData(kTypeList, QStringLiteral("_type_"), QString::number(type))) {
            typeRow = {colOf(*row, "title_str"), colOf(*row, "desc_str"), colOf(*row, "remark_str"),
                       colOf(*row, "load_doc_flag")};
        }
    }
    const TypeCaptions captions = CaptionsOf(typeRow);
    lblTitle->setText(captions.title);
    lblDesc->setText(captions.desc);
    lblRemark->setText(captions.remark);
    pbtDesc->SetShowLoadButton(captions.loadDoc);
    pbtDesc->SetShowWordCount(captions.loadDoc);
    pbtDesc->SetShowSaveButton(false);

    qint32 allow = SelectedTag(icRefCategory);
    if (bChooseCategory && TakesDefaultCategory(allow, type)) {
        const QString proposed = QString::number(SelectedTag(icRefType));
        // A proposal that is no category of the list leaves the user's choice as it was.
        const int chosen = icRefCategory->currentIndex();
        if (m_cDataCtrlHelper.ImageCombo_SelectItemByIDString(icRefCategory, proposed))
            allow = SelectedTag(icRefCategory);
        else
            icRefCategory->setCurrentIndex(chosen);
    }
    icRefCategory->setEnabled(CategoryEnabled(m_eMode, allow, type));
}

void frmCaseMaterial::icRefType_Click()
{
    ApplyType(true);
}

void frmCaseMaterial::pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &)
{
    m_sCaseGUID = sCaseGUID;
    m_sCaseID = sCaseID;
}

bool frmCaseMaterial::prvCheckInput(bool bShow)
{
    QString desc;
    const bool descFits = pbtDesc->GetText(desc, kDescLimit, false);
    const OkCheck check = CheckOk({pciCaseID->CaseGUID(), icRefType->currentIndex() >= 0, txtTitle->text(),
                                   icRefCategory->currentIndex() >= 0, !descFits});
    if (check.message.isEmpty())
        return true;
    if (bShow)
        EngineUtils::ShowErrorMsg(check.message);
    QWidget *focus = findChild<QWidget *>(check.focus);
    if (focus == pciCaseID)
        focus = pciCaseID->CaseIdEdit();
    if (focus && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(focus))
            box->selectAll();
    }
    return false;
}

void frmCaseMaterial::prvReadData()
{
    m_sCaseGUID = pciCaseID->CaseGUID();
    m_sCaseID = pciCaseID->CaseID();
    m_sRefTitle = txtTitle->text().trimmed();
    pbtDesc->GetText(m_sRefDesc, kDescLimit, false);
    m_sRemark = txtRemark->text().trimmed();
    if (icRefCategory->currentIndex() >= 0)
        m_nRefCategory = SelectedId(icRefCategory);
    if (icRefType->currentIndex() >= 0)
        m_nRefType = SelectedId(icRefType);
    // A new entry keeps its GUID through every OK, so that a retry after a refused write is one entry.
    if (m_sGUID.isEmpty())
        m_sGUID = EngineUtils::GenerateGUID();
}

bool frmCaseMaterial::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_sGUID);
    row.Add(QStringLiteral("case_guid"), m_sCaseGUID);
    row.Add(QStringLiteral("case_id"), m_sCaseID);
    if (m_eMode == ModeNew)
        row.Add(QStringLiteral("create_emp_guid"), m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString());
    row.Add(QStringLiteral("ref_type"), QString::number(m_nRefType));
    row.Add(QStringLiteral("ref_title"), m_sRefTitle);
    row.Add(QStringLiteral("ref_desc"), m_sRefDesc);
    row.Add(QStringLiteral("remark"), m_sRemark);
    row.Add(QStringLiteral("ref_category"), QString::number(m_nRefCategory));
    QString saveError;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &saveError)) {
        EngineUtils::ShowErrorMsg(saveError);
        return false;
    }
    return true;
}

void frmCaseMaterial::cmdOK_Click()
{
    if (!prvCheckInput(true))
        return;
    prvReadData();
    QString row;
    if (!GetData(row))
        return;
    QString err;
    if (m_events) {
        if (m_eMode == ModeNew)
            m_events->DataToAddAction(m_sGUID, row, err);
        else
            m_events->DataToUpdateAction(m_sGUID, row, err);
    }
    if (!err.isEmpty()) {
        EngineUtils::ShowErrorMsg(err);
        return;
    }
    Accept();
}

bool frmCaseMaterial::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Ctrl+Enter types a line feed (10): in the one-line boxes it moves on like Enter.
        if (enter && (watched == txtTitle || watched == txtRemark || watched == icRefType || watched == icRefCategory)) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && (watched == txtTitle || watched == txtRemark)) {
        QMetaObject::invokeMethod(static_cast<QLineEdit *>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}
