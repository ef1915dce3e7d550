// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordTime.h"

#include "PelkConvert.h"

#include <QtCore/QLocale>
#include <QtCore/QStringList>

namespace RecordTime {

// Tries a stored record time against one form after another, and the first form that fits decides:
// the fixed form, ISO 8601, the regional patterns, then the Chinese day halves. For the last, the
// function takes the marker out and calls itself on the rest, so a marked text may use any of the
// earlier forms. Text that fits none gives nullopt.
std::optional<QDateTime> Read(const QString &sText)
{
    const QString text = sText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<QDateTime> fixed = pelk::conv::toDateTime(text)) {
        // A time alone names no day: no record happened on the zero date.
        if (!fixed->date().isValid() || fixed->date() == pelk::conv::zeroDate())
            return std::nullopt;
        return fixed;
    }
    for (const Qt::DateFormat format : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime iso = QDateTime::fromString(text, format);
        // A zone given in the text is brought to the workstation's time, as the record was meant.
        if (iso.isValid())
            return iso.toLocalTime();
    }
    // Each pattern must fit the whole text. The separator settles the order of day and month:
    // "3/5/2008" and "5.3.2008" both mean 5 March. A date alone reads as midnight.
    static const QStringList regional{
        QStringLiteral("yyyy-M-d H:mm:ss"), QStringLiteral("yyyy-M-d H:mm"), QStringLiteral("yyyy/M/d H:mm:ss"),
        QStringLiteral("yyyy/M/d H:mm"), QStringLiteral("yyyy.M.d H:mm:ss"), QStringLiteral("yyyy.M.d H:mm"),
        QStringLiteral("yyyy年M月d日 H:mm:ss"), QStringLiteral("yyyy年M月d日 H:mm"), QStringLiteral("yyyy年M月d日H:mm"),
        QStringLiteral("yyyy年M月d日"), QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
        QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"), QStringLiteral("M/d/yyyy H:mm:ss"),
        QStringLiteral("M/d/yyyy H:mm"), QStringLiteral("M/d/yyyy"), QStringLiteral("d.M.yyyy H:mm:ss"),
        QStringLiteral("d.M.yyyy H:mm"), QStringLiteral("d.M.yyyy"),
    };
    // The C locale keeps AM and PM readable whatever language the workstation uses.
    const QLocale c = QLocale::c();
    for (const QString &format : regional) {
        const QDateTime value = c.toDateTime(text, format);
        if (value.isValid())
            return value;
    }
    // Regional forms with the Chinese day halves ("上午"/"下午") before the time.
    for (const auto &[half, pm] : {std::pair{u"上午", false}, std::pair{u"下午", true}}) {
        const qsizetype at = text.indexOf(QString::fromUtf16(half));
        if (at < 0)
            continue;
        QString rest = text;
        rest.remove(at, 2);
        // Each call has one marker fewer, so the recursion ends; simplified() closes the double
        // blank the marker may leave.
        const std::optional<QDateTime> value = Read(rest.simplified());
        if (!value)
            return std::nullopt;
        // The remainder maps 12 to 0 first: 上午12:30 gives 0:30, 下午12:30 gives 12:30, 下午3:20 gives
        // 15:20, and an hour already in 24-hour form, 下午15:20, stays 15:20.
        const int hour = value->time().hour() % 12 + (pm ? 12 : 0);
        return QDateTime(value->date(), QTime(hour, value->time().minute(), value->time().second()));
    }
    return std::nullopt;
}

} // namespace RecordTime
