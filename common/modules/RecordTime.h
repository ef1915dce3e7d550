// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// The time of a case record as its file holds it: the case engine writes it and the record reports
// print it, both reading the one form.
namespace RecordTime {

// A record time as stored now or by older workstations: the fixed form, ISO 8601 (with "T", a zone or
// fractions) and the regional forms ("2008-3-5 9:30:00", "2008/3/5 9:30", "2008年3月5日 9:30",
// "3/5/2008 9:30:00 AM"); nothing when the text names no date and time.
std::optional<QDateTime> Read(const QString &sText);

} // namespace RecordTime
