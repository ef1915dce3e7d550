// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucRecord.h"

PucRecord::PucRecord(qint32 nItemCount)
{
    m_values.resize(qMax(0, nItemCount));
}

PucRecord::~PucRecord() = default;

qint32 PucRecord::ItemCount() const
{
    return qint32(m_values.size());
}

QString PucRecord::Value(qint32 nItem) const
{
    return nItem >= 0 && nItem < m_values.size() ? m_values.at(nItem) : QString();
}

void PucRecord::SetValue(qint32 nItem, const QString &sValue)
{
    if (nItem < 0)
        return;
    if (nItem >= m_values.size())
        m_values.resize(nItem + 1);
    m_values[nItem] = sValue;
}

void PucRecord::RemoveAllItems()
{
    m_values.clear();
    m_styles.clear();
}

const PucRecord::ItemStyle *PucRecord::StyleOf(qint32 nItem) const
{
    return nItem >= 0 && nItem < m_styles.size() ? &m_styles.at(nItem) : nullptr;
}

PucRecord::ItemStyle &PucRecord::StyleRef(qint32 nItem)
{
    // Only up to the item styled: an icon column near the front of a long list would otherwise give
    // every record a style for each of its items.
    if (nItem >= m_styles.size())
        m_styles.resize(nItem + 1);
    return m_styles[nItem];
}

qint32 PucRecord::Icon(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style ? style->icon : -1;
}

void PucRecord::SetIcon(qint32 nItem, qint32 nIconID)
{
    if (nItem >= 0)
        StyleRef(nItem).icon = nIconID;
}

bool PucRecord::HasCheckbox(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style && style->checked.has_value();
}

bool PucRecord::Checked(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style && style->checked.value_or(false);
}

void PucRecord::SetCheckbox(qint32 nItem, bool bChecked)
{
    if (nItem >= 0)
        StyleRef(nItem).checked = bChecked;
}

std::optional<double> PucRecord::SortValue(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style ? style->sortValue : std::nullopt;
}

void PucRecord::SetSortValue(qint32 nItem, double dValue)
{
    if (nItem >= 0)
        StyleRef(nItem).sortValue = dValue;
}

QColor PucRecord::TextColor(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style ? style->textColor : QColor();
}

void PucRecord::SetTextColor(qint32 nItem, const QColor &cColor)
{
    if (nItem >= 0)
        StyleRef(nItem).textColor = cColor;
}

QColor PucRecord::BackColor(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style ? style->backColor : QColor();
}

void PucRecord::SetBackColor(qint32 nItem, const QColor &cColor)
{
    if (nItem >= 0)
        StyleRef(nItem).backColor = cColor;
}

QString PucRecord::GroupCaption(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style && !style->groupCaption.isEmpty() ? style->groupCaption : Value(nItem);
}

qint32 PucRecord::GroupPriority(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style ? style->groupPriority : 0;
}

void PucRecord::SetGroupCaption(qint32 nItem, const QString &sCaption, qint32 nPriority)
{
    if (nItem < 0)
        return;
    ItemStyle &style = StyleRef(nItem);
    style.groupCaption = sCaption;
    style.groupPriority = nPriority;
}

const QString &PucRecord::Preview() const
{
    return m_preview;
}

void PucRecord::SetPreview(const QString &sPreview)
{
    m_preview = sPreview;
}

const QString &PucRecord::Tag() const
{
    return m_tag;
}

void PucRecord::SetTag(const QString &sTag)
{
    m_tag = sTag;
}

PucRecord *PucRecord::Parent() const
{
    return m_parent;
}

qint32 PucRecord::ChildCount() const
{
    return qint32(m_children.size());
}

PucRecord *PucRecord::Child(qint32 nIndex) const
{
    return nIndex >= 0 && nIndex < qint32(m_children.size()) ? m_children[nIndex].get() : nullptr;
}

qint32 PucRecord::Depth() const
{
    qint32 depth = 0;
    for (const PucRecord *p = m_parent; p; p = p->m_parent)
        ++depth;
    return depth;
}

bool PucRecord::IsDescendantOf(const PucRecord *cAncestor) const
{
    for (const PucRecord *p = m_parent; p; p = p->m_parent) {
        if (p == cAncestor)
            return true;
    }
    return false;
}

bool PucRecord::IsGroup() const
{
    return m_isGroup;
}

const QString &PucRecord::GroupRowCaption() const
{
    return m_groupRowCaption;
}
