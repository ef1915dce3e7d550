// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// One record of a list: the values of one data row, one item per column (item k belongs to the column
// whose item index is k), a preview text and a tag, all text, and its child records. Items may carry an
// icon id, a sort value, colours and a group caption beside their text.
//
// Records belong to the list's model (PucRecordModel), which creates, places and removes them. A window
// that changes a record it got from the list (GetReportRecordByKeyValue) calls Redraw of the list's view
// to show the change and Populate to sort and group again.
class PELK_USER_CTRL_EXPORT PucRecord
{
public:
    explicit PucRecord(qint32 nItemCount = 0);
    ~PucRecord();
    PucRecord(const PucRecord &) = delete;
    PucRecord &operator=(const PucRecord &) = delete;

    qint32 ItemCount() const;
    // The item's text; empty for an item the record does not have.
    QString Value(qint32 nItem) const;
    // The same text where the record holds it, without a copy; valid while the record is unchanged.
    QStringView ValueView(qint32 nItem) const;
    // Sets the item's text, adding empty items up to it.
    void SetValue(qint32 nItem, const QString &sValue);
    // Sets every item's text at once: the record then has as many items as cValues holds.
    void SetValues(const QList<QString> &cValues);
    // The same from texts the record copies (a loaded row's texts, which the reader keeps).
    void SetValues(std::span<const QStringView> cValues);
    // Removes every item with its icon, sort value, colours and group caption.
    void RemoveAllItems();

    // The item's icon id in the list's icon list; -1 for none.
    qint32 Icon(qint32 nItem) const;
    void SetIcon(qint32 nItem, qint32 nIconID);
    // The number the list sorts the item's column by; nothing when the item sorts by its text.
    std::optional<double> SortValue(qint32 nItem) const;
    void SetSortValue(qint32 nItem, double dValue);
    // Colours of one cell; an invalid colour paints the list's own.
    QColor TextColor(qint32 nItem) const;
    void SetTextColor(qint32 nItem, const QColor &cColor);
    QColor BackColor(qint32 nItem) const;
    void SetBackColor(qint32 nItem, const QColor &cColor);
    // The group the record joins while the list groups by the item's column: the caption (the item's
    // text when empty) and its order among the groups (lower first).
    QString GroupCaption(qint32 nItem) const;
    qint32 GroupPriority(qint32 nItem) const;
    void SetGroupCaption(qint32 nItem, const QString &sCaption, qint32 nPriority);

    // A check box in the item's cell, ticked or not, which the cell shows in place of its text (the
    // text stays the row's value). The user cannot tick it: the list shows state, it takes none.
    bool HasCheckbox(qint32 nItem) const;
    bool Checked(qint32 nItem) const;
    void SetCheckbox(qint32 nItem, bool bChecked);

    const QString &Preview() const;
    void SetPreview(const QString &sPreview);
    const QString &Tag() const;
    void SetTag(const QString &sTag);

    // The record above this one; nullptr for a top-level record.
    PucRecord *Parent() const;
    qint32 ChildCount() const;
    PucRecord *Child(qint32 nIndex) const;
    // 0 for a top-level record.
    qint32 Depth() const;
    // Whether another record lies above this one.
    bool IsDescendantOf(const PucRecord *cAncestor) const;
    // A row the list made for a group of records; it holds no values of its own.
    bool IsGroup() const;
    // The caption a group row shows.
    const QString &GroupRowCaption() const;

private:
    friend class PucRecordModel;

    struct ItemStyle
    {
        qint32 icon = -1;
        std::optional<double> sortValue;
        QColor textColor;
        QColor backColor;
        QString groupCaption;
        qint32 groupPriority = 0;
        std::optional<bool> checked;
    };
    const ItemStyle *StyleOf(qint32 nItem) const;
    ItemStyle &StyleRef(qint32 nItem);

    // The items' texts one after another in one block, and where each ends: a long list holds
    // thousands of records, and one heap text per value made and freed them slowly.
    QString m_text;
    QList<qint32> m_ends;
    // Only the items styled, by item index: most records of a long list have none or one (an icon).
    std::vector<std::pair<qint32, ItemStyle>> m_styles;
    QString m_preview;
    QString m_tag;

    PucRecord *m_parent = nullptr;
    std::vector<std::unique_ptr<PucRecord>> m_children;
    // Position among the parent's children, or among the top-level records.
    qint32 m_row = 0;

    // Grouped view: the group row above a top-level record and its position there; for a group row its
    // caption, order and member records.
    PucRecord *m_group = nullptr;
    qint32 m_groupRow = 0;
    bool m_isGroup = false;
    QString m_groupRowCaption;
    qint32 m_groupRowPriority = 0;
    std::vector<PucRecord *> m_members;
};
