// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportPages.h"

#include "ReportPagesData.h"

namespace pelk::report {

// Answers questions about a laid-out report from one shared, optional data block, with plain
// defaults while there is none. A page's items pass from items() to itemsOf(), which takes them
// from its store or has realize make them. Copies of a report share that store, so a lock guards
// it even though the data is const.
QString ReportItem::fontFamily() const
{
    return face == 1 ? QStringLiteral("WenQuanYi Zen Hei") : QStringLiteral("AR PL UMing CN");
}

QString ReportItem::lineText(qsizetype i) const
{
    if (lines.empty())
        return i == 0 ? text : QString();
    // Here i must be below lineCount(); the index is not checked.
    const ReportTextLine &l = lines[size_t(i)];
    return text.mid(l.start, l.length);
}

double ReportItem::lineWidth(qsizetype i) const
{
    if (lines.empty())
        return i == 0 ? extentWidth : 0;
    return lines[size_t(i)].width;
}

ReportPages::ReportPages() = default;
ReportPages::~ReportPages() = default;
ReportPages::ReportPages(const ReportPages &) = default;
ReportPages &ReportPages::operator=(const ReportPages &) = default;
ReportPages::ReportPages(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

bool ReportPages::isNull() const
{
    return !m_data;
}

qsizetype ReportPages::pageCount() const
{
    return m_data ? m_data->pageCount : 0;
}

QSizeF ReportPages::paperSize() const
{
    return m_data ? m_data->paperSize : QSizeF();
}

Orientation ReportPages::orientation() const
{
    return m_data ? m_data->orientation : Orientation::Portrait;
}

QString ReportPages::paperName() const
{
    return m_data ? m_data->paperName : QString();
}

QRectF ReportPages::bodyRect() const
{
    return m_data ? m_data->body : QRectF();
}

std::vector<ReportItem> ReportPages::items(qsizetype page) const
{
    if (!m_data || page < 0 || page >= pageCount())
        return {};
    return m_data->itemsOf(page);
}

std::vector<ReportItem> ReportPages::Data::itemsOf(qsizetype page) const
{
    {
        const std::lock_guard lock(m_keptLock);
        const auto it = m_kept.find(page);
        if (it != m_kept.end())
            return it->second;
    }
    // Made outside the lock, so a slow page does not hold up other callers; two of them may then
    // make the same page.
    std::vector<ReportItem> items = realize(page);
    const std::lock_guard lock(m_keptLock);
    // Looks again because another caller may have stored the page meanwhile; counting it twice
    // would spoil m_keptCount.
    if (m_tooLong || m_kept.count(page))
        return items;
    // With 4000 items kept, a page of 96 still fits (4096), while one of 97 ends all keeping for
    // good.
    if (m_keptCount + qsizetype(items.size()) > KeptItemsLimit) {
        // Too long to hold: the pages kept so far are given up as well.
        m_tooLong = true;
        m_kept.clear();
        m_keptCount = 0;
        return items;
    }
    m_keptCount += qsizetype(items.size());
    m_kept.emplace(page, items);
    return items;
}

QStringList ReportPages::texts(qsizetype page) const
{
    QStringList result;
    for (const ReportItem &item : items(page))
        if (item.kind == ObjectKind::Text)
            result.append(item.text);
    return result;
}

} // namespace pelk::report
