// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucRecord.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>

// Holds a record's item texts end to end in one string, m_text, while m_ends[k] is the offset just
// past item k, so item k starts where item k-1 ends. Writes to the texts must keep these offsets
// ascending and the last one equal to the length of m_text. Icons, colours, check boxes, sort
// values and group data sit apart in m_styles, which the getters search through StyleOf and the
// setters fill through StyleRef. Parent, child and group links are only read here; PucRecordModel
// sets them as a friend.
PucRecord::PucRecord(qint32 nItemCount)
{
    // The offsets start at 0, so every item begins as an empty text; a negative count gives a
    // record without items.
    m_ends.resize(qMax(0, nItemCount));
}

PucRecord::~PucRecord() = default;

qint32 PucRecord::ItemCount() const
{
    return qint32(m_ends.size());
}

// The shared return also applies to a record of several items when all the others are empty, since
// the item then spans the whole block.
QString PucRecord::Value(qint32 nItem) const
{
    const QStringView value = ValueView(nItem);
    // A record of one item shares its text.
    if (!value.isEmpty() && value.size() == m_text.size())
        return m_text;
    return value.toString();
}

// With the texts "ab", "" and "cde" m_ends is {2, 2, 5}: item 2 starts at 2 and is 3 long, item 1
// is empty. The view points into m_text, so the next change of any item can invalidate it.
QStringView PucRecord::ValueView(qint32 nItem) const
{
    if (nItem < 0 || nItem >= m_ends.size())
        return {};
    const qint32 start = nItem > 0 ? m_ends.at(nItem - 1) : 0;
    return QStringView(m_text).sliced(start, m_ends.at(nItem) - start);
}

void PucRecord::SetValue(qint32 nItem, const QString &sValue)
{
    if (nItem < 0)
        return;
    // New items end at the current text length, which makes them empty and keeps the offsets
    // ascending.
    if (nItem >= m_ends.size())
        m_ends.resize(nItem + 1, qint32(m_text.size()));
    const qint32 start = nItem > 0 ? m_ends.at(nItem - 1) : 0;
    const qint32 length = m_ends.at(nItem) - start;
    if (m_ends.size() == 1) {
        // A record of one item shares the text it was given.
        m_text = sValue;
    } else {
        m_text.replace(start, length, sValue);
    }
    const qint32 shift = qint32(sValue.size()) - length;
    // Items before nItem keep their offsets. With "ab" and "c", ends {2, 3}, setting item 0 to
    // "xyz" gives a shift of 1 and ends {3, 4}.
    for (qsizetype k = nItem; shift != 0 && k < m_ends.size(); ++k)
        m_ends[k] += shift;
}

// An empty list takes the general path too and leaves a record without items. Styles are not
// touched, so icons and colours stay with their item indexes.
void PucRecord::SetValues(const QList<QString> &cValues)
{
    if (cValues.size() != 1) {
        const QVarLengthArray<QStringView, 64> views(cValues.cbegin(), cValues.cend());
        SetValues(std::span<const QStringView>(views.constData(), std::size_t(views.size())));
        return;
    }
    // One value: its text shared, not copied.
    m_text = cValues.front();
    m_ends = {qint32(m_text.size())};
}

// Measures first, then copies, so the block is sized once. The views must not point into this
// record's own text, which is cleared before the copying starts.
void PucRecord::SetValues(std::span<const QStringView> cValues)
{
    qsizetype total = 0;
    for (const QStringView value : cValues)
        total += value.size();
    m_ends.resize(qsizetype(cValues.size()));
    m_text.clear();
    if (total > 0) {
        m_text.reserve(total);
        m_text.resize(total);
    }
    // With a total of 0 every value is empty, so the null pointer is never written through.
    QChar *out = total > 0 ? m_text.data() : nullptr;
    qint32 end = 0;
    for (std::size_t k = 0; k < cValues.size(); ++k) {
        const QStringView value = cValues[k];
        if (!value.isEmpty()) {
            std::copy_n(value.data(), value.size(), out + end);
            end += qint32(value.size());
        }
        // Empty values repeat the previous end: "ab", "" and "c" give {2, 2, 3}.
        m_ends[qsizetype(k)] = end;
    }
}

// The preview, the tag and the child records stay.
void PucRecord::RemoveAllItems()
{
    m_text.clear();
    m_ends.clear();
    m_styles.clear();
}

// The pointer leads into m_styles and holds only until StyleRef adds an entry or the items are
// removed.
const PucRecord::ItemStyle *PucRecord::StyleOf(qint32 nItem) const
{
    for (const auto &[item, style] : m_styles) {
        if (item == nItem)
            return &style;
    }
    return nullptr;
}

// Appends an entry with default values on first use, in order of use and not of index. Adding an
// entry may move the others, so don't keep the reference across another call.
PucRecord::ItemStyle &PucRecord::StyleRef(qint32 nItem)
{
    for (auto &[item, style] : m_styles) {
        if (item == nItem)
            return style;
    }
    return m_styles.emplace_back(nItem, ItemStyle{}).second;
}

qint32 PucRecord::Icon(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style ? style->icon : -1;
}

// Like the other style setters this ignores a negative index but accepts one beyond ItemCount,
// because styles are stored independently of the texts.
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

// Returns false both for an unticked box and for no box; HasCheckbox tells them apart.
bool PucRecord::Checked(qint32 nItem) const
{
    const ItemStyle *style = StyleOf(nItem);
    return style && style->checked.value_or(false);
}

// Passing false still gives the cell a box, since the optional then holds a value.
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

// An empty stored caption falls back to the text, but GroupPriority still returns the priority
// stored with it.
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

// Follows m_parent only, so a group row above the record adds nothing to the depth.
qint32 PucRecord::Depth() const
{
    qint32 depth = 0;
    for (const PucRecord *p = m_parent; p; p = p->m_parent)
        ++depth;
    return depth;
}

// A record is not its own descendant, and a nullptr ancestor gives false.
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
