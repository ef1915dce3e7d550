// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucFindDoc.h"

#include "IPelkHost.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PucCaseInput.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <iterator>
#include <utility>

namespace {

// Builds the document search form and carries its choices to and from named condition items. The
// constructor lays out the controls, registers the input checks and fills the lists once;
// SetHostObj later brings in the host's lookup manager and gives the case input its host.
// LoadSelectionLists puts the scope lists on their first entry, so a condition has to be loaded
// after the lists are filled. LoadConditionItems and BuildConditionItems must agree on the item
// names and on the ids used in the lists.
const QString kUnspecified = QStringLiteral("（未指定）");

// An empty list gets -1, which is Qt's index for no selection.
void selectFirst(QComboBox *combo)
{
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

} // namespace

PucFindDoc::PucFindDoc(QWidget *parent)
    : PucFindPanel(parent)
{
    prtAddFindSection(QStringLiteral("请输入查找内容："));
    prtAddContentFieldSection(QStringLiteral("请选择上述内容性质："),
                              {{QStringLiteral("id"), QStringLiteral("文档编号")},
                               {QStringLiteral("name"), QStringLiteral("文档标题")},
                               {QStringLiteral("remark"), QStringLiteral("备注")}});
    QWidget *scope = prtAddScopeSection(ScopeSection, QStringLiteral("设置文档查找范围"), true);
    m_pciCaseID = new PucCaseInput(this);
    m_pciCaseID->setObjectName(QStringLiteral("pciCaseID"));
    m_icChargeEmp = prtNewCombo(QStringLiteral("icChargeEmp"));
    m_icDocType = prtNewCombo(QStringLiteral("icDocType"));
    m_icDocFileType = prtNewCombo(QStringLiteral("icDocFileType"));
    m_icProtectFlag = prtNewCombo(QStringLiteral("icProtectFlag"));
    // The label object names do not follow the captions: lblContactCompany belongs to the file
    // type and lblCustomer to the protection list. Anything that looks labels up by name needs
    // these exact names.
    prtAddScopeRow(scope, QStringLiteral("卷宗编号："), m_pciCaseID)->setObjectName(QStringLiteral("lblCaseID"));
    prtAddScopeRow(scope, QStringLiteral("文档作者："), m_icChargeEmp)->setObjectName(QStringLiteral("lblChargeEmp"));
    prtAddScopeRow(scope, QStringLiteral("文档类型："), m_icDocType)->setObjectName(QStringLiteral("lblFindType"));
    prtAddScopeRow(scope, QStringLiteral("文件类型："), m_icDocFileType)
        ->setObjectName(QStringLiteral("lblContactCompany"));
    prtAddScopeRow(scope, QStringLiteral("所有文档？"), m_icProtectFlag)->setObjectName(QStringLiteral("lblCustomer"));
    prtAddButtonSection();

    // Needs all the controls, buttons included, to exist. The case input takes part through its
    // inner edit. Nine widgets give eight calls, each linking one widget to the next, so a new
    // control must be placed here at its position on screen.
    QWidget *order[] = {FindContentEdit(), ContentFieldCombo(), m_pciCaseID->CaseIdEdit(), m_icChargeEmp,
                        m_icDocType,       m_icDocFileType,     m_icProtectFlag,           FindButton(),
                        CancelButton()};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    prtAddFindTextCheck(QStringLiteral("请输入待查找的内容。"));
    prtAddSelectionCheck(ContentFieldCombo(), QStringLiteral("请选择查找内容所属性质。"));
    prtAddSelectionCheck(m_icChargeEmp, QStringLiteral("请选择文档作者。"));
    prtAddSelectionCheck(m_icDocType, QStringLiteral("请选择文档类型。"));
    prtAddSelectionCheck(m_icDocFileType, QStringLiteral("请选择文件类型。"));
    prtAddSelectionCheck(m_icProtectFlag, QStringLiteral("请选择是否查找共享文档。"));

    LoadSelectionLists();
}

PucFindDoc::~PucFindDoc() = default;

void PucFindDoc::SetHostObj(IPelkHost *cHObj)
{
    m_host = cHObj;
    // A null host is only stored; the case input and the lookup manager keep what they had.
    if (m_host == nullptr)
        return;
    // Starts from the present manager, so a host that does not serve one leaves it in use. If the
    // host returns an object of another type, the cast makes this null.
    PdsLookupDataMgr *mgr = prtLookupDataMgr();
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        mgr = qobject_cast<PdsLookupDataMgr *>(object);
    m_pciCaseID->SetHostObj(m_host);
    prtSetLookupDataMgr(mgr);
}

PucCaseInput *PucFindDoc::CaseInput() const
{
    return m_pciCaseID;
}

QComboBox *PucFindDoc::ChargeEmpCombo() const
{
    return m_icChargeEmp;
}

QComboBox *PucFindDoc::DocTypeCombo() const
{
    return m_icDocType;
}

QComboBox *PucFindDoc::DocFileTypeCombo() const
{
    return m_icDocFileType;
}

QComboBox *PucFindDoc::ProtectFlagCombo() const
{
    return m_icProtectFlag;
}

void PucFindDoc::LoadSelectionLists()
{
    // The same three fields as in the constructor; a change to the field list has to be made in
    // both places.
    prtFillCombo(ContentFieldCombo(), {{QStringLiteral("id"), QStringLiteral("文档编号")},
                                       {QStringLiteral("name"), QStringLiteral("文档标题")},
                                       {QStringLiteral("remark"), QStringLiteral("备注")}});
    prtLoadLookupCombo(m_icDocType, QStringLiteral("s_s_doc_type"), {}, QStringLiteral("_type_"),
                       QStringLiteral("_name_"), {}, QStringLiteral("tag"), QStringLiteral("-1"), kUnspecified);
    prtLoadLookupCombo(m_icDocFileType, QStringLiteral("s_s_doc_file_type"), {}, QStringLiteral("_type_"),
                       QStringLiteral("_name_"), {}, QStringLiteral("tag"), QStringLiteral("-1"), kUnspecified);
    prtFillCombo(m_icProtectFlag, {{QStringLiteral("0"), QStringLiteral("只显示共享文档")},
                                   {QStringLiteral("1"), QStringLiteral("只显示受保护文档")}});
    // The id is "-1" and not empty, so BuildConditionItems writes "protect" as "-1" when this
    // entry is chosen.
    prtInsertFirst(m_icProtectFlag, QStringLiteral("-1"), kUnspecified);
    prtLoadLookupCombo(m_icChargeEmp, QStringLiteral("nl.emplist"), {}, QStringLiteral("emp_guid"),
                       QStringLiteral("emp_id"), QStringLiteral("emp_name"), QStringLiteral("_guid_"), {},
                       kUnspecified);
    // Earlier choices are not remembered: each refill puts these four lists back on their first
    // entry.
    selectFirst(m_icDocType);
    selectFirst(m_icDocFileType);
    selectFirst(m_icProtectFlag);
    selectFirst(m_icChargeEmp);
}

void PucFindDoc::ResetCondition()
{
    // The case input keeps its case: a condition without "case" leaves it as it is.
    FindContentEdit()->clear();
    selectFirst(ContentFieldCombo());
    selectFirst(m_icDocType);
    selectFirst(m_icDocFileType);
    selectFirst(m_icProtectFlag);
    selectFirst(m_icChargeEmp);
}

bool PucFindDoc::LoadConditionItems(const PcuGeneralItems &cItems)
{
    FindContentEdit()->setText(UndecorateFindText(ConditionValue(cItems, QStringLiteral("data"))));
    bool bFound = false;
    const QString sField = ConditionValue(cItems, QStringLiteral("field"), &bFound);
    if (bFound)
        prtRestoreContentField(sField);
    const QString sCase = ConditionValue(cItems, QStringLiteral("case"), &bFound);
    if (bFound)
        m_pciCaseID->SetCaseGUID(sCase);
    // An item that is absent leaves its list untouched, so values from an earlier condition remain
    // unless ResetCondition has run before.
    const std::pair<const char *, QComboBox *> scope[] = {
        {"emp", m_icChargeEmp}, {"type", m_icDocType}, {"filetype", m_icDocFileType}, {"protect", m_icProtectFlag}};
    for (const auto &[name, combo] : scope) {
        const QString sValue = ConditionValue(cItems, QString::fromLatin1(name), &bFound);
        if (bFound)
            prtSelectId(combo, sValue);
    }
    return true;
}

bool PucFindDoc::BuildConditionItems(PcuGeneralItems &cItems)
{
    const QString sData = DecorateFindText(FindContentEdit()->text());
    if (!sData.isEmpty())
        cItems.Add(QStringLiteral("data"), sData);
    // Field, case and author are added even when empty, unlike the text above and the three lists
    // below, which are left out if they have no value.
    cItems.Add(QStringLiteral("field"), prtSelectedId(ContentFieldCombo()));
    cItems.Add(QStringLiteral("case"), m_pciCaseID->CaseGUID());
    cItems.Add(QStringLiteral("emp"), prtSelectedId(m_icChargeEmp));
    const std::pair<const char *, QComboBox *> optional[] = {
        {"type", m_icDocType}, {"filetype", m_icDocFileType}, {"protect", m_icProtectFlag}};
    // An empty id means that nothing with an id is selected, for example in an empty list.
    for (const auto &[name, combo] : optional) {
        const QString sValue = prtSelectedId(combo);
        if (!sValue.isEmpty())
            cItems.Add(QString::fromLatin1(name), sValue);
    }
    return true;
}

// Of the controls this class adds, only the case input is handed the skin here.
void PucFindDoc::ApplyPanelSkin(IPelkSkin *cISkin)
{
    m_pciCaseID->ApplySkin(cISkin);
}
