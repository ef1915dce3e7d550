// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportPages.h"

#include "ReportPagesData.h"

namespace pelk::report {

QString ReportItem::fontFamily() const
{
    return face == 1 ? QStringLiteral("WenQuanYi Zen Hei") : QStringLiteral("AR PL UMing CN");
}

QString ReportItem::lineText(qsizetype i) const
{
    if (lines.empty())
        return i == 0 ? text : QString();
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
    return m_data->realize(page);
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
