// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace pelk::db {

// A statement with its values kept apart from its text: a caller's value never becomes SQL. Markers
// are $1 to $n in the text (both backends read them); values[k - 1] binds $k. A value is a QString,
// qint64, double, QDateTime, QByteArray or bool, or a null QVariant for NULL.
struct Statement
{
    QString text;
    QVariantList values;
    // Its plan does not depend on the values: a backend that plans a kept statement for each call's
    // values plans this one once, for any values.
    bool genericPlan = false;
};

} // namespace pelk::db
