// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseLAInfo.h"

#include "ThisUtilsUi.h"

#include "PcuDataCtrlHelper.h"

#include "PdsLookupDataMgr.h"

#include "PucCaseInput.h"

#include "ThisUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace CaseSettingRules;

namespace {

// Moves one case's legal-aid values between m_data and the controls. SetData parses the row and
// passes the case to the case input; if that is a new case, the input reports it, and
// OnCaseDataChanged refills the same m_data before ShowValues selects from it. OnOK runs the other
// way: it checks the controls, ReadInput copies them into m_data, GetData turns m_data into a row,
// and Store hands that over. The lists must be loaded before any value is shown, because selection
// goes by item id.
QComboBox *combo(QWidget *parent, const char *sName)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(sName));
    return c;
}

} // namespace

frmCaseLAInfo::frmCaseLAInfo(QWidget *parent)
    : frmCaseCategoryBase(parent, "tvAidCategory", "txtAidCategory", QStringLiteral("案件分类："))
{
    setObjectName(QStringLiteral("frmCaseLAInfo"));
    setWindowTitle(QStringLiteral("卷宗法律援助设定"));
    icAidType = combo(this, "icAidType");
    icAidFromType = combo(this, "icAidFromType");
    icAidHandlerType = combo(this, "icAidHandlerType");
    chkAidDeath = new QCheckBox(QStringLiteral("可能被判处死刑"), this);
    chkAidDeath->setObjectName(QStringLiteral("chkAidDeath"));
    MoveOnEnter({icAidType});

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(pciCaseID, 0, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblAidType", QStringLiteral("援助对象：")), 1, 0);
    grid->addWidget(icAidType, 1, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblAidFromType", QStringLiteral("案件来源：")), 2, 0);
    grid->addWidget(icAidFromType, 2, 1);
    grid->addWidget(lblCategory, 3, 0);
    grid->addWidget(txtCategory, 3, 1);
    grid->addWidget(tvCategory, 4, 0, 1, 2);
    grid->addWidget(chkAidDeath, 5, 0, 1, 2);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblAidHandlerType", QStringLiteral("办理机构：")), 6, 0);
    grid->addWidget(icAidHandlerType, 6, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    // The case input closes the tab order although it stands first in the grid, so the aid fields
    // are reached before it.
    QWidget *order[] = {icAidType, icAidFromType, txtCategory, tvCategory, chkAidDeath, icAidHandlerType,
                        cmdOK, cmdCancel, pciCaseID};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

frmCaseLAInfo::~frmCaseLAInfo() = default;

// Clearing comes first, so a missing lookup manager or a failed read leaves an empty combo instead
// of old items. ShowValues then finds no item for any id and shows no selection.
void frmCaseLAInfo::LoadCombo(const QString &sListID, QComboBox *cCombo)
{
    cCombo->clear();
    QString dataXml;
    if (m_lookup && m_lookup->GetLookupDataXml(sListID, dataXml, QStringLiteral("_type_"), true, true) &&
        m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(cCombo, QStringLiteral("_type_"), QStringLiteral("_name_"));
}

// Runs once, from EnsureLoaded. m_caseInput is read only here, so it has to be set before the
// first SetData or showing.
void frmCaseLAInfo::Load()
{
    LoadCombo(QStringLiteral("s_s_case_la_type"), icAidType);
    LoadTree(QStringLiteral("s_s_case_la_category"));
    LoadCombo(QStringLiteral("s_s_case_la_from_type"), icAidFromType);
    LoadCombo(QStringLiteral("s_s_case_la_handler_type"), icAidHandlerType);
    pciCaseID->SetEnabled(m_caseInput);
}

bool frmCaseLAInfo::SetData(const QString &sDataXml, const QString &)
{
    // Without the loaded lists ShowValues would find no ids and leave the combos blank.
    EnsureLoaded();
    ReadLARow(sDataXml, m_data);
    ShowData();
    return true;
}

void frmCaseLAInfo::ShowData()
{
    // A changed case is reported at once and its values replace the held ones first.
    pciCaseID->SetCaseGUID(m_data.caseGuid);
    ShowValues();
}

void frmCaseLAInfo::ShowValues()
{
    // An id without an item, such as type 0, must clear the combo; otherwise the previous case's
    // choice would stay visible and be read back on OK.
    if (!m_binder->ImageCombo_SelectItemByIDString(icAidType, QString::number(m_data.aidType)))
        icAidType->setCurrentIndex(-1);
    if (!m_binder->ImageCombo_SelectItemByIDString(icAidFromType, QString::number(m_data.fromType)))
        icAidFromType->setCurrentIndex(-1);
    SelectCategory(m_data.categoryGuid);
    chkAidDeath->setChecked(m_data.deathFlag);
    if (!m_binder->ImageCombo_SelectItemByIDString(icAidHandlerType, QString::number(m_data.handlerType)))
        icAidHandlerType->setCurrentIndex(-1);
}

void frmCaseLAInfo::OnCaseDataChanged(const QString &, const QString &, const QString &sCaseDataXml)
{
    ReadLACaseRow(sCaseDataXml, m_data);
    // Every control follows the chosen case, so OK never writes the previous case's values into it.
    ShowValues();
}

std::optional<qint32> frmCaseLAInfo::SelectedType(QComboBox *cCombo) const
{
    QString id;
    if (cCombo->currentIndex() < 0 || !m_binder->ImageCombo_GetSelectedItemIDString(cCombo, id))
        return std::nullopt;
    return ThisUtils::StrToLong(id, 0);
}

// A combo without a selection leaves the held number alone. A fromType of 7 that the list lacks
// shows as blank and is still 7 after OK, so a stored value is not lost just because it cannot be
// shown.
void frmCaseLAInfo::ReadInput()
{
    m_data.caseGuid = pciCaseID->CaseGUID();
    m_data.categoryGuid = SelectedCategory();
    if (const auto type = SelectedType(icAidType))
        m_data.aidType = *type;
    if (const auto type = SelectedType(icAidFromType))
        m_data.fromType = *type;
    if (const auto type = SelectedType(icAidHandlerType))
        m_data.handlerType = *type;
    m_data.deathFlag = chkAidDeath->isChecked();
}

// Builds from m_data, not from the controls, so edits count only after ReadInput. On failure both
// output strings stay as they were.
bool frmCaseLAInfo::GetData(QString &sDataXml, QString &sExtraDataXml)
{
    QString rowXml;
    QString error;
    if (!BuildLARow(m_data, rowXml, error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    sDataXml = rowXml;
    sExtraDataXml.clear();
    return true;
}

void frmCaseLAInfo::OnOK()
{
    // The case the input holds: an emptied box leaves no case to store for.
    if (pciCaseID->CaseGUID().isEmpty()) {
        Refuse(QStringLiteral("请输入待设定的卷宗编号。"), pciCaseID);
        return;
    }
    // Aid type and category are required, while source and handling body may stay unselected. The
    // checks stop at the first failure, so the user sees one message at a time.
    if (icAidType->currentIndex() < 0) {
        Refuse(QStringLiteral("请选择该所援助的对象。"), icAidType);
        return;
    }
    if (txtCategory->text().isEmpty()) {
        Refuse(QStringLiteral("请选择该法律援助卷宗所属的案件分类。"), tvCategory);
        return;
    }
    // Read only after the checks have passed, so a refused OK leaves m_data as it was.
    ReadInput();
    QString dataXml;
    QString extra;
    if (!GetData(dataXml, extra))
        return;
    // Closes the dialog on success; an error text from the receiver is shown and leaves it open
    // with the entries in place.
    Store(m_data.caseGuid, dataXml, {});
}
