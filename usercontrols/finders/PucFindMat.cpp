// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucFindMat.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PelkConvert.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <utility>
#include <vector>

namespace {

// Shown for the "-1" entry, whether the types come from the lookup list or from a data XML.
const QString kUnspecified = QStringLiteral("（未指定）");

// The material types are bits; -1 stands for any type.
constexpr qint32 kAnyType = -1;
// A type may combine bits: 3 is book plus electronic document and offers name, id and author.
constexpr qint32 kBook = 1;
constexpr qint32 kElectronicDoc = 2;
constexpr qint32 kWebLink = 4;

// Text without a number, or a number that toInt32 does not take, counts as 0. That has no bit set,
// so only the name field is offered.
qint32 numberOf(const QString &sValue)
{
    const auto number = pelk::conv::toNumber(sValue);
    const auto whole = number ? pelk::conv::toInt32(*number) : std::nullopt;
    return whole.value_or(0);
}

} // namespace

PucFindMat::PucFindMat(QWidget *parent)
    : PucFindPanel(parent)
{
    prtAddFindSection(QStringLiteral("请输入查找内容："));
    // The field combo starts without entries, because they depend on the type; LoadSelectionLists
    // at the end of the constructor fills them through prvTypeClick.
    prtAddContentFieldSection(QStringLiteral("请选择上述内容性质："), {});
    QWidget *scope = prtAddScopeSection(ScopeSection, QStringLiteral("设置资料查找范围"), true);
    m_icMatType = prtNewCombo(QStringLiteral("icMatType"));
    prtAddScopeRow(scope, QStringLiteral("资料类型："), m_icMatType)->setObjectName(QStringLiteral("lblContactCompany"));
    prtAddButtonSection();

    // This has to follow the building calls, since the accessors answer nullptr until their
    // section exists. Enter in a combo walks the same focus chain, so this order also decides
    // where Enter leads.
    setTabOrder(FindContentEdit(), ContentFieldCombo());
    setTabOrder(ContentFieldCombo(), m_icMatType);
    setTabOrder(m_icMatType, FindButton());
    setTabOrder(FindButton(), CancelButton());

    prtAddFindTextCheck(QStringLiteral("请输入待查找的内容。"));
    prtAddSelectionCheck(ContentFieldCombo(), QStringLiteral("请选择查找内容所属性质。"));
    prtAddSelectionCheck(m_icMatType, QStringLiteral("请选择待查找资料类型。"));

    // The activated signal comes from a user's choice only. Code that sets the index itself has to
    // call prvTypeClick when the fields should follow.
    connect(m_icMatType, &QComboBox::activated, this, [this] { prvTypeClick(); });
    // No manager is set yet, so this leaves just the "-1" entry and offers every field;
    // SetLookupDataMgr runs it again with the real list.
    LoadSelectionLists();
}

PucFindMat::~PucFindMat() = default;

void PucFindMat::SetLookupDataMgr(PdsLookupDataMgr *cObj)
{
    prtSetLookupDataMgr(cObj);
}

bool PucFindMat::SetMatTypeList(const QString &sDataXml)
{
    // The XML is loaded before the combo is handed over, so text that does not load returns with
    // the old entries in place.
    if (sDataXml.trimmed().isEmpty()) {
        m_icMatType->clear();
    } else if (!prtBinder().LoadXml(sDataXml)
               || !prtBinder().ImageCombo_LoadData(m_icMatType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                                   QStringLiteral("tag"))) {
        prtRecordError(prtBinder().GetLastError());
        return false;
    }
    prtInsertFirst(m_icMatType, QStringLiteral("-1"), kUnspecified);
    // prtInsertFirst keeps the earlier selection, so the new entry has to be selected explicitly.
    m_icMatType->setCurrentIndex(0);
    return true;
}

QComboBox *PucFindMat::MatTypeCombo() const
{
    return m_icMatType;
}

void PucFindMat::LoadSelectionLists()
{
    prtLoadLookupCombo(m_icMatType, QStringLiteral("s_s_material_type"), {}, QStringLiteral("_type_"),
                       QStringLiteral("_name_"), {}, QStringLiteral("tag"), QStringLiteral("-1"), kUnspecified);
    m_icMatType->setCurrentIndex(0);
    prvTypeClick();
}

void PucFindMat::ResetCondition()
{
    FindContentEdit()->clear();
    m_icMatType->setCurrentIndex(m_icMatType->count() > 0 ? 0 : -1);
    // The content field survives the reset: prvTypeClick passes the current one on and selects it
    // again if the type offers it.
    prvTypeClick();
}

bool PucFindMat::LoadConditionItems(const PcuGeneralItems &cItems)
{
    FindContentEdit()->setText(UndecorateFindText(ConditionValue(cItems, QStringLiteral("data"))));
    bool bFound = false;
    // The type goes before the field because it rebuilds the field list. With type "4" the list
    // becomes name and link, and only then is "link" looked up.
    const QString sType = ConditionValue(cItems, QStringLiteral("type"), &bFound);
    if (bFound) {
        prtSelectId(m_icMatType, sType);
        prvTypeClick();
    }
    const QString sField = ConditionValue(cItems, QStringLiteral("field"), &bFound);
    if (bFound)
        prtRestoreContentField(sField);
    return true;
}

bool PucFindMat::BuildConditionItems(PcuGeneralItems &cItems)
{
    const std::pair<QString, QString> items[] = {
        {QStringLiteral("data"), DecorateFindText(FindContentEdit()->text())},
        {QStringLiteral("type"), prtSelectedId(m_icMatType)},
        {QStringLiteral("field"), prtSelectedId(ContentFieldCombo())}};
    for (const auto &[sName, sValue] : items) {
        // Decorated text is at least "*", so "data" is always added; type and field drop out when
        // their id is empty.
        if (!sValue.isEmpty())
            cItems.Add(sName, sValue);
    }
    return true;
}

void PucFindMat::ApplyOptions(const PcuGeneralItems &cOptions)
{
    bool bFound = false;
    const QString sEnable = ConditionValue(cOptions, QStringLiteral("enabletype"), &bFound);
    if (bFound)
        m_icMatType->setEnabled(pelk::conv::toNumber(sEnable).value_or(0) != 0);
}

void PucFindMat::prvTypeClick()
{
    // Read before the refill, which empties the combo and would lose the choice.
    const QString sField = prtSelectedId(ContentFieldCombo());
    const qint32 nType = numberOf(prtSelectedId(m_icMatType));
    prvFillContentFields(nType, sField);
    // Raised after the fields are rebuilt, so a receiver already finds the new list.
    Q_EMIT MatTypeSelectionChanged(nType);
}

void PucFindMat::prvFillContentFields(qint32 nType, const QString &sField)
{
    const bool bAny = nType == kAnyType;
    std::vector<std::pair<QString, QString>> fields{{QStringLiteral("name"), QStringLiteral("资料名称，描述内容")}};
    if (bAny || (nType & kBook) != 0)
        fields.emplace_back(QStringLiteral("id"), QStringLiteral("图书编号，ISBN"));
    if (bAny || (nType & (kBook | kElectronicDoc)) != 0)
        fields.emplace_back(QStringLiteral("author"), QStringLiteral("作者，出版社"));
    if (bAny || (nType & kWebLink) != 0)
        fields.emplace_back(QStringLiteral("link"), QStringLiteral("链接部分内容"));
    QComboBox *combo = ContentFieldCombo();
    prtFillCombo(combo, fields);
    // With no earlier field the name entry is chosen. A field that is no longer offered leaves
    // nothing selected, for instance "id" after a change to type 4, and the selection check then
    // asks for one.
    if (sField.isEmpty())
        combo->setCurrentIndex(0);
    else
        prtSelectId(combo, sField);
}
