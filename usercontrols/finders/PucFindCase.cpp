// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucFindCase.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// Builds a search panel for case files: a text to find, the field it belongs to, and four combos
// that narrow the scope. The constructor creates the widgets and then fills their lists.
// BuildConditionItems turns the current choices into named items, and LoadConditionItems puts such
// items back into the widgets. The category list depends on the chosen case type, so code that
// changes the type must call prvLoadCaseCategoryList afterwards, which also announces the type
// through a signal.
const QString kNotChosen = QStringLiteral("（未指定）");

} // namespace

PucFindCase::PucFindCase(QWidget *parent)
    : PucFindPanel(parent)
{
    prtAddFindSection(QStringLiteral("请输入查找内容："));
    prtAddContentFieldSection(QStringLiteral("请选择上述内容性质："),
                              {{QStringLiteral("id"), QStringLiteral("卷宗编号")},
                               {QStringLiteral("name"), QStringLiteral("卷宗名称，案由，基本案情")},
                               {QStringLiteral("dsrid"), QStringLiteral("当事人或对方当事人编号")},
                               {QStringLiteral("dsrname"), QStringLiteral("当事人或对方当事人姓名")},
                               {QStringLiteral("dsrtel"), QStringLiteral("当事人或对方当事人电话号码")},
                               {QStringLiteral("dsremail"), QStringLiteral("当事人或对方当事人电子邮箱，网址")}});
    QWidget *scope = prtAddScopeSection(ScopeSection, QStringLiteral("设置卷宗查找范围"), true);
    m_icCaseType = prtNewCombo(QStringLiteral("icCaseType"));
    m_icCaseCategory = prtNewCombo(QStringLiteral("icCaseCategory"));
    m_icLegalAid = prtNewCombo(QStringLiteral("icLegalAid"));
    m_icChargeEmp = prtNewCombo(QStringLiteral("icChargeEmp"));
    prtAddScopeRow(scope, QStringLiteral("卷宗类型："), m_icCaseType);
    prtAddScopeRow(scope, QStringLiteral("法律部门："), m_icCaseCategory);
    prtAddScopeRow(scope, QStringLiteral("法律援助？"), m_icLegalAid);
    prtAddScopeRow(scope, QStringLiteral("代理律师："), m_icChargeEmp);
    prtAddButtonSection();

    prtAddFindTextCheck(QStringLiteral("请输入待查找的内容。"));
    prtAddSelectionCheck(ContentFieldCombo(), QStringLiteral("请选择查找内容所属性质。"));

    // QComboBox emits activated only for a user's choice, not for setCurrentIndex. Code that sets
    // the type itself therefore has to reload the categories explicitly.
    connect(m_icCaseType, &QComboBox::activated, this, [this] { prvLoadCaseCategoryList(); });
    // Comes last because it uses the combos created above.
    LoadSelectionLists();
}

PucFindCase::~PucFindCase() = default;

void PucFindCase::SetLookupDataMgr(PdsLookupDataMgr *cObj)
{
    prtSetLookupDataMgr(cObj);
}

QComboBox *PucFindCase::CaseTypeCombo() const
{
    return m_icCaseType;
}

QComboBox *PucFindCase::CaseCategoryCombo() const
{
    return m_icCaseCategory;
}

QComboBox *PucFindCase::LegalAidCombo() const
{
    return m_icLegalAid;
}

QComboBox *PucFindCase::ChargeEmpCombo() const
{
    return m_icChargeEmp;
}

void PucFindCase::LoadSelectionLists()
{
    // Starts with no field selected, whereas ResetCondition picks the first entry.
    ContentFieldCombo()->setCurrentIndex(-1);
    prtLoadLookupCombo(m_icCaseType, QStringLiteral("s_s_case_type"), {}, QStringLiteral("_type_"),
                       QStringLiteral("_name_"), {}, QStringLiteral("tag"), QStringLiteral("-1"), kNotChosen);
    prtFillCombo(m_icLegalAid, {{QStringLiteral("0"), QStringLiteral("非法律援助卷宗")},
                                {QStringLiteral("1"), QStringLiteral("法律援助卷宗")}});
    prtInsertFirst(m_icLegalAid, QStringLiteral("-1"), kNotChosen);
    prtLoadLookupCombo(m_icChargeEmp, QStringLiteral("nl.emplist"), {}, QStringLiteral("emp_guid"),
                       QStringLiteral("emp_id"), QStringLiteral("emp_name"), QStringLiteral("_guid_"), {}, kNotChosen);
    // The type is settled before the categories load, because the filter reads the type combo.
    prvSelectFirst(m_icCaseType);
    prvLoadCaseCategoryList();
    prvSelectFirst(m_icLegalAid);
    prvSelectFirst(m_icChargeEmp);
}

void PucFindCase::ResetCondition()
{
    FindContentEdit()->clear();
    prvSelectFirst(ContentFieldCombo());
    prvSelectFirst(m_icCaseType);
    prvLoadCaseCategoryList();
    // Needed after the reload, which tries to keep the previously selected category.
    prvSelectFirst(m_icCaseCategory);
    prvSelectFirst(m_icLegalAid);
    prvSelectFirst(m_icChargeEmp);
}

// An absent "field", "type", "category", "legalaid" or "emp" item leaves its combo's selection
// alone, so the result can depend on what was chosen before. The find text is overwritten in every
// case.
bool PucFindCase::LoadConditionItems(const PcuGeneralItems &cItems)
{
    FindContentEdit()->setText(UndecorateFindText(ConditionValue(cItems, QStringLiteral("data"))));
    bool bFound = false;
    const QString sField = ConditionValue(cItems, QStringLiteral("field"), &bFound);
    if (bFound)
        prtRestoreContentField(sField);
    const QString sType = ConditionValue(cItems, QStringLiteral("type"), &bFound);
    if (bFound) {
        prtSelectId(m_icCaseType, sType);
        prvLoadCaseCategoryList();
    }
    // After the type, so that the department is looked up among those the type serves.
    const std::pair<const char *, QComboBox *> scope[] = {
        {"category", m_icCaseCategory}, {"legalaid", m_icLegalAid}, {"emp", m_icChargeEmp}};
    for (const auto &[name, combo] : scope) {
        const QString sValue = ConditionValue(cItems, QString::fromLatin1(name), &bFound);
        if (bFound)
            prtSelectId(combo, sValue);
    }
    return true;
}

// Empty text and empty type, category or legal aid ids are left out, while "field" and "emp" are
// added even when empty.
bool PucFindCase::BuildConditionItems(PcuGeneralItems &cItems)
{
    const QString sData = DecorateFindText(FindContentEdit()->text());
    if (!sData.isEmpty())
        cItems.Add(QStringLiteral("data"), sData);
    cItems.Add(QStringLiteral("field"), prtSelectedId(ContentFieldCombo()));
    const std::pair<const char *, QComboBox *> optional[] = {
        {"type", m_icCaseType}, {"category", m_icCaseCategory}, {"legalaid", m_icLegalAid}};
    for (const auto &[name, combo] : optional) {
        const QString sValue = prtSelectedId(combo);
        if (!sValue.isEmpty())
            cItems.Add(QString::fromLatin1(name), sValue);
    }
    cItems.Add(QStringLiteral("emp"), prtSelectedId(m_icChargeEmp));
    return true;
}

void PucFindCase::prvLoadCaseCategoryList()
{
    // Noted before the list is rebuilt, so the choice can be looked up again afterwards.
    const QString sNoted = prtSelectedId(m_icCaseCategory);
    const QString sType = prtSelectedId(m_icCaseType);
    // -1 means no particular type and turns the filter off. Text that is not a number converts to
    // 0, which matches no flag and would remove every row but the first.
    const qint32 nType = sType.isEmpty() ? -1 : sType.toInt();
    {
        // Keeps the combo silent while rows come and go; the block ends before the panel's own
        // signal is emitted.
        const QSignalBlocker quiet(m_icCaseCategory);
        prtLoadLookupCombo(m_icCaseCategory, QStringLiteral("s_l_case_category"), QStringLiteral("index_str"),
                           QStringLiteral("_guid_"), QStringLiteral("_name_"), {}, QStringLiteral("case_type_flag"), {},
                           kNotChosen, QStringLiteral("_pguid_"));
        // Runs from the end because removeItem shifts later rows down, and stops at 1 so that row
        // 0 survives.
        if (nType != -1) {
            // Each department by its own bits: one can stay when its parent goes.
            for (int i = m_icCaseCategory->count() - 1; i >= 1; --i) {
                // The flag is a bit mask: with type 2, a flag of 6 stays (6 & 2 = 2) and a flag of
                // 4 goes (4 & 2 = 0). A missing flag reads as 0 and goes too.
                const qint32 nFlag = m_icCaseCategory->itemData(i, PcuDataCtrlHelper::TagRole).toString().toInt();
                if ((nFlag & nType) == 0)
                    m_icCaseCategory->removeItem(i);
            }
        }
        if (sNoted.isEmpty())
            m_icCaseCategory->setCurrentIndex(0);
        else
            prtSelectId(m_icCaseCategory, sNoted);
    }
    // Emitted on every reload, including those from code, once the category list is complete.
    Q_EMIT CaseTypeSelectionChanged(nType);
}

void PucFindCase::prvSelectFirst(QComboBox *combo)
{
    // An empty combo gets -1, Qt's index for no selection.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}
