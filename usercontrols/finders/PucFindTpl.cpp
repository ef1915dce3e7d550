// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucFindTpl.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PelkConvert.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <utility>

namespace {

// Builds the template search panel on top of PucFindPanel and carries its state to and from
// condition items. Both lists are filled through prvSetList, which puts an entry with id "-1" at
// the top, so a list without a restriction still has something to select. Loading runs through
// prvRestore, which selects the stored entry and hands back the number that the selection signals
// carry. Filling or resetting a list emits neither signal; a user's pick and a restored condition
// do.
const QString kUnspecified = QStringLiteral("（未指定）");

// Two steps that can each fail: the text has to read as a number, and that number has to convert
// to 32 bits. Either failure gives nullopt, so a caller can tell a stored "0" from an unreadable
// value.
std::optional<qint32> wholeNumber(const QString &sValue)
{
    const auto number = pelk::conv::toNumber(sValue);
    return number ? pelk::conv::toInt32(*number) : std::nullopt;
}

void selectFirst(QComboBox *combo)
{
    // Index 0 is the unspecified entry put there by prvSetList; -1 means no selection and covers a
    // combo without entries.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    combo->update();
}

} // namespace

PucFindTpl::PucFindTpl(QWidget *parent)
    : PucFindPanel(parent)
{
    prtAddFindSection(QStringLiteral("请输入查找内容："));
    QWidget *scope = prtAddScopeSection(ScopeSection, QStringLiteral("设置模板查找范围"), true);
    // Enter in these lists has no meaning of its own.
    m_icTplType = prtNewCombo(QStringLiteral("icTplType"), false);
    m_icTplFileType = prtNewCombo(QStringLiteral("icTplFileType"), false);
    prtAddScopeRow(scope, QStringLiteral("模板类别："), m_icTplType)->setObjectName(QStringLiteral("lblTplType"));
    prtAddScopeRow(scope, QStringLiteral("文件类型："), m_icTplFileType)->setObjectName(QStringLiteral("lblFileType"));
    prtAddButtonSection();

    // Each call links just one pair, so the calls follow the order in which Tab visits the
    // controls: find text, both lists, then the two buttons.
    setTabOrder(FindContentEdit(), m_icTplType);
    setTabOrder(m_icTplType, m_icTplFileType);
    setTabOrder(m_icTplFileType, FindButton());
    setTabOrder(FindButton(), CancelButton());

    prtAddFindTextCheck(QStringLiteral("请输入查找内容。"));

    // An id that does not read as a whole number is sent as 0, which keeps it apart from the -1 of
    // the unspecified entry.
    const auto numberOf = [this](QComboBox *combo) { return wholeNumber(prtSelectedId(combo)).value_or(0); };
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so resetting a
    // list does not reach this handler. LoadConditionItems therefore emits the signal itself.
    connect(m_icTplType, &QComboBox::activated, this,
            [this, numberOf] { Q_EMIT TplTypeSelectionChanged(numberOf(m_icTplType)); });
    connect(m_icTplFileType, &QComboBox::activated, this,
            [this, numberOf] { Q_EMIT TplFileTypeSelectionChanged(numberOf(m_icTplFileType)); });

    // Blank data gives both lists their unspecified entry, so a reset or a build works before the
    // window has supplied any rows.
    SetTplTypeList({});
    SetTplFileTypeList({});
}

PucFindTpl::~PucFindTpl() = default;

bool PucFindTpl::SetTplTypeList(const QString &sDataXml)
{
    return prvSetList(m_icTplType, sDataXml, QStringLiteral("_name_"), {}, QStringLiteral("tag"));
}

bool PucFindTpl::SetTplFileTypeList(const QString &sDataXml)
{
    return prvSetList(m_icTplFileType, sDataXml, QStringLiteral("_code_"), QStringLiteral("_name_"),
                      QStringLiteral("_code_"));
}

QComboBox *PucFindTpl::TplTypeCombo() const
{
    return m_icTplType;
}

QComboBox *PucFindTpl::TplFileTypeCombo() const
{
    return m_icTplFileType;
}

void PucFindTpl::ResetCondition()
{
    FindContentEdit()->clear();
    selectFirst(m_icTplType);
    selectFirst(m_icTplFileType);
}

// Applies the items one after another and stops at the first list value that is not a number; the
// find text and a list restored before that keep their new state. An item that is absent leaves
// its list as it was and emits nothing.
bool PucFindTpl::LoadConditionItems(const PcuGeneralItems &cItems)
{
    FindContentEdit()->setText(UndecorateFindText(ConditionValue(cItems, QStringLiteral("data"))));
    qint32 nValue = 0;
    bool bFound = false;
    ConditionValue(cItems, QStringLiteral("type"), &bFound);
    if (bFound) {
        if (!prvRestore(cItems, QStringLiteral("type"), m_icTplType, nValue))
            return false;
        // Emitted after the selection has been made, so a listener that reads the combo already
        // sees the restored entry.
        Q_EMIT TplTypeSelectionChanged(nValue);
    }
    ConditionValue(cItems, QStringLiteral("filetype"), &bFound);
    if (bFound) {
        if (!prvRestore(cItems, QStringLiteral("filetype"), m_icTplFileType, nValue))
            return false;
        Q_EMIT TplFileTypeSelectionChanged(nValue);
    }
    return true;
}

bool PucFindTpl::BuildConditionItems(PcuGeneralItems &cItems)
{
    const std::pair<QString, QString> items[] = {
        {QStringLiteral("data"), DecorateFindText(FindContentEdit()->text())},
        {QStringLiteral("type"), prtSelectedId(m_icTplType)},
        {QStringLiteral("filetype"), prtSelectedId(m_icTplFileType)}};
    for (const auto &[sName, sValue] : items) {
        // A list left at the unspecified entry has the id "-1", which is not empty and is
        // therefore written; only a value with no text at all is skipped.
        if (!sValue.isEmpty())
            cItems.Add(sName, sValue);
    }
    return true;
}

void PucFindTpl::ApplyOptions(const PcuGeneralItems &cOptions)
{
    const std::pair<const char *, QComboBox *> options[] = {{"enabletype", m_icTplType},
                                                            {"enablefiletype", m_icTplFileType}};
    for (const auto &[name, combo] : options) {
        bool bFound = false;
        const QString sValue = ConditionValue(cOptions, QString::fromLatin1(name), &bFound);
        // An option that is absent leaves the list's state alone. A value such as "x" counts as 0
        // and so disables the list.
        if (bFound)
            combo->setEnabled(pelk::conv::toNumber(sValue).value_or(0) != 0);
    }
}

bool PucFindTpl::prvSetList(QComboBox *combo, const QString &sDataXml, const QString &sTextField,
                            const QString &sTextField2, const QString &sTagField)
{
    // Blank text is a valid request for an empty list, so it bypasses the binder and cannot fail.
    if (sDataXml.trimmed().isEmpty()) {
        combo->clear();
    } else if (!prtBinder().LoadXml(sDataXml)
               || !prtBinder().ImageCombo_LoadData(combo, QStringLiteral("_type_"), sTextField, sTextField2,
                                                   sTagField)) {
        prtRecordError(prtBinder().GetLastError());
        // Leaves before the insertion below; otherwise a list that kept its old entries would get
        // a second unspecified one.
        return false;
    }
    prtInsertFirst(combo, QStringLiteral("-1"), kUnspecified);
    combo->setCurrentIndex(0);
    return true;
}

bool PucFindTpl::prvRestore(const PcuGeneralItems &cItems, const QString &sName, QComboBox *combo, qint32 &nValue)
{
    const QString sValue = ConditionValue(cItems, sName);
    // Selection comes before the number check, so for a value such as "x" the combo has already
    // been asked to select it when the call answers false. nValue is not written in that case.
    prtSelectId(combo, sValue);
    const std::optional<qint32> number = wholeNumber(sValue);
    if (!number) {
        prtRecordError(QStringLiteral("条件项“%1”的值“%2”不是数字。").arg(sName, sValue));
        return false;
    }
    nValue = *number;
    return true;
}
