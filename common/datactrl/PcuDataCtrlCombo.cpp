// SPDX-License-Identifier: GPL-3.0-or-later
// Image combo binding on a QComboBox: each item keeps its key, tag and indentation level as item data.
#include "PcuDataCtrlHelper.h"

#include "PcuComboItemDelegate.h"

#include "PcuDataCtrlRows.h"

#include "PelkGuard.h"

#include <QtCore/QHash>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

using pelk::xml::Node;
using pelk::xml::trimSpaces;
using namespace pcu::datactrl;

namespace {

QComboBox *imageCombo(QWidget *control)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (combo == nullptr)
        throw internalError(QStringLiteral("ImageCombo object required."));
    return combo;
}

QString comboKey(const QComboBox *combo, int index)
{
    return combo->itemData(index, PcuDataCtrlHelper::KeyRole).toString();
}

// Empties what the combo shows: no item selected, and no text in an editable one.
void clearText(QComboBox *combo)
{
    // Asked for -1 again, a combo reports a change all the same.
    if (combo->currentIndex() != -1)
        combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->clearEditText();
}

// The fields of a load, each resolved on the first row (the last column of a matching name counts);
// a field that matches no column is read as empty in every row.
struct ComboFields
{
    std::optional<QString> key;
    std::optional<QString> parent;
    std::optional<QString> text;
    std::optional<QString> text2;
    std::optional<QString> tag;
    std::optional<QString> filter;
};

QString fieldValue(const Node &row, const std::optional<QString> &field)
{
    return field ? valueOrText(findCol(row, *field)) : QString();
}

// The item text: the text, or with a second text present in the row "A\r B" ("\rB" for a blank A).
QString itemText(const Node &row, const ComboFields &fields)
{
    QString text = fieldValue(row, fields.text);
    if (fields.text2) {
        const Node second = findCol(row, *fields.text2);
        if (!second.isNull()) {
            const bool blankFirst = trimSpaces(text).isEmpty();
            text += u'\r';
            if (!blankFirst)
                text += u' ';
            text += valueOrText(second);
        }
    }
    return text;
}

// The item's index that vtSelectedItem names, as positions from 1 and keys name items; -1 for none.
int namedIndex(const QComboBox *combo, const QVariant &vtSelectedItem)
{
    if (const std::optional<qint32> position = variantPosition(vtSelectedItem))
        return *position >= 1 && *position <= combo->count() ? *position - 1 : -1;
    if (vtSelectedItem.typeId() != QMetaType::QString || vtSelectedItem.toString().isEmpty())
        return -1;
    const QString key = vtSelectedItem.toString();
    for (int i = 0; i < combo->count(); ++i) {
        if (sameKey(comboKey(combo, i), key))
            return i;
    }
    return -1;
}

// Both loads: the rows become items; with a parent field, each row is indented one level below its
// parent when that is already in the combo. The items before a failing row stay, unselected.
void loadCombo(QComboBox *combo, const Node &doc, const ComboFields &fields, const QString &filterValue,
               const QString &filterOperator, const QVariant &vtSelectedItem, bool hierarchical)
{
    combo->clear();
    clearText(combo);
    // The plain combo draws its entries flat; a tree needs the indenting delegate.
    if (hierarchical && !PcuComboItemDelegate::IsInstalled(combo))
        combo->setItemDelegate(new PcuComboItemDelegate(combo));
    const QList<Node> rows = filteredRows(doc, fields.filter, filterValue, filterOperator);
    {
        // The window hears of the selection once the combo is filled, not of each item added.
        const QSignalBlocker quiet(combo);
        QHash<QString, int> levels; // key index to indentation
        try {
            for (const Node &row : rows) {
                const QString key = PcuDataCtrlHelper::GenerateKeyFromIDString(fieldValue(row, fields.key));
                const QString text = itemText(row, fields);
                if (key.isEmpty() || text.isEmpty())
                    continue;
                int level = 0;
                if (hierarchical) {
                    const QString parent = PcuDataCtrlHelper::GenerateKeyFromIDString(fieldValue(row, fields.parent));
                    const auto found = levels.constFind(keyIndex(parent));
                    if (!parent.isEmpty() && found != levels.constEnd())
                        level = found.value() + 1;
                }
                if (levels.contains(keyIndex(key)))
                    throw duplicateKeyError();
                levels.insert(keyIndex(key), level);
                combo->addItem(text);
                const int index = combo->count() - 1;
                combo->setItemData(index, key, PcuDataCtrlHelper::KeyRole);
                combo->setItemData(index, fieldValue(row, fields.tag), PcuDataCtrlHelper::TagRole);
                if (hierarchical)
                    combo->setItemData(index, level, PcuDataCtrlHelper::IndentRole);
            }
        } catch (...) {
            clearText(combo);
            throw;
        }
        // A combo selects its first item by itself; the choice below is the load's.
        clearText(combo);
    }
    if (combo->count() == 0)
        return;
    const int index = namedIndex(combo, vtSelectedItem);
    combo->setCurrentIndex(index >= 0 ? index : 0);
    if (!hierarchical)
        combo->update();
}

} // namespace

bool PcuDataCtrlHelper::ImageCombo_LoadData(QWidget *cImgComboCtrl, const QString &sKeyFieldName,
                                            const QString &sTextFieldName, const QString &sTextFieldName2,
                                            const QString &sTagFieldName, const QVariant &vtSelectedItem,
                                            const QString &sFilterFieldName, const QString &sFilterValue,
                                            const QString &sFilterOperator)
{
    return pelk::guard(m_err, [&] {
        QComboBox *combo = imageCombo(cImgComboCtrl);
        const Node sample = sampleRow(m_doc);
        const auto field = [&sample](const QString &name) { return resolveField(sample, name, FieldMatch::Last); };
        const ComboFields fields{field(sKeyFieldName), std::nullopt, field(sTextFieldName),
                                 field(sTextFieldName2), field(sTagFieldName), field(sFilterFieldName)};
        loadCombo(combo, m_doc, fields, sFilterValue, sFilterOperator, vtSelectedItem, false);
    });
}

bool PcuDataCtrlHelper::ImageCombo_LoadHierData(QWidget *cImgComboCtrl, const QString &sKeyFieldName,
                                                const QString &sParentKeyFieldName, const QString &sTextFieldName,
                                                const QString &sTextFieldName2, const QString &sTagFieldName,
                                                const QVariant &vtSelectedItem, const QString &sFilterFieldName,
                                                const QString &sFilterValue)
{
    return pelk::guard(m_err, [&] {
        QComboBox *combo = imageCombo(cImgComboCtrl);
        const Node sample = sampleRow(m_doc);
        const auto field = [&sample](const QString &name) { return resolveField(sample, name, FieldMatch::Last); };
        const ComboFields fields{field(sKeyFieldName), field(sParentKeyFieldName), field(sTextFieldName),
                                 field(sTextFieldName2), field(sTagFieldName), field(sFilterFieldName)};
        loadCombo(combo, m_doc, fields, sFilterValue, QStringLiteral("="), vtSelectedItem, true);
    });
}

namespace {

// Selects the first item whose text (or tag) matches, trimmed and without regard to case; none
// selected and false when nothing does.
bool selectMatching(QComboBox *combo, const QString &wanted, int role)
{
    clearText(combo);
    const QString needle = trimSpaces(wanted).toLower();
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = role == Qt::DisplayRole ? combo->itemText(i) : combo->itemData(i, role).toString();
        if (trimSpaces(text).toLower() == needle) {
            combo->setCurrentIndex(i);
            combo->update();
            return true;
        }
    }
    return false;
}

} // namespace

bool PcuDataCtrlHelper::ImageCombo_SelectItemByText(QWidget *cImgComboCtrl, const QString &sText)
{
    return pelk::guard(m_err, false,
                       [&] { return selectMatching(imageCombo(cImgComboCtrl), sText, Qt::DisplayRole); });
}

bool PcuDataCtrlHelper::ImageCombo_SelectItemByTag(QWidget *cImgComboCtrl, const QString &sTag)
{
    return pelk::guard(m_err, false, [&] { return selectMatching(imageCombo(cImgComboCtrl), sTag, TagRole); });
}

bool PcuDataCtrlHelper::ImageCombo_SelectItemByIDString(QWidget *cImgComboCtrl, const QString &sIDString)
{
    return pelk::guard(m_err, [&] {
        QComboBox *combo = imageCombo(cImgComboCtrl);
        const QString key = GenerateKeyFromIDString(sIDString);
        const int current = combo->currentIndex();
        if (current >= 0 && comboKey(combo, current) == key)
            return;
        for (int i = 0; i < combo->count(); ++i) {
            // An empty key names no item by key; it means the first item that has none.
            if (key.isEmpty() ? comboKey(combo, i).isEmpty() : sameKey(comboKey(combo, i), key)) {
                combo->setCurrentIndex(i);
                combo->update();
                return;
            }
        }
        clearText(combo);
        throw internalError(QStringLiteral("Specified item not found in the list."));
    });
}

bool PcuDataCtrlHelper::ImageCombo_GetSelectedItemIDString(QWidget *cImgComboCtrl, QString &sIDString)
{
    return pelk::guard(m_err, [&] {
        const QComboBox *combo = imageCombo(cImgComboCtrl);
        if (combo->currentIndex() < 0)
            throw internalError(QStringLiteral("No item selected."));
        sIDString = GetIDStringFromKey(comboKey(combo, combo->currentIndex()));
    });
}

bool PcuDataCtrlHelper::ImageCombo_GetSelectedItemTag(QWidget *cImgComboCtrl, QString &sTag)
{
    return pelk::guard(m_err, [&] {
        const QComboBox *combo = imageCombo(cImgComboCtrl);
        if (combo->currentIndex() < 0)
            throw internalError(QStringLiteral("No item selected."));
        sTag = combo->itemData(combo->currentIndex(), TagRole).toString();
    });
}

bool PcuDataCtrlHelper::ImageCombo_GetSelectedItemText(QWidget *cImgComboCtrl, QString *sText1, QString *sText2)
{
    if (sText1 != nullptr)
        sText1->clear();
    if (sText2 != nullptr)
        sText2->clear();
    return pelk::guard(m_err, [&] {
        const QComboBox *combo = imageCombo(cImgComboCtrl);
        if (combo->currentIndex() < 0)
            throw internalError(QStringLiteral("No item selected."));
        const QString text = combo->itemText(combo->currentIndex());
        const qsizetype separator = text.indexOf(u'\r');
        if (separator < 0) {
            if (sText1 != nullptr)
                *sText1 = text;
            return;
        }
        if (sText1 != nullptr)
            *sText1 = trimSpaces(text.left(separator));
        if (sText2 != nullptr)
            *sText2 = trimSpaces(text.mid(separator + 1));
    });
}
