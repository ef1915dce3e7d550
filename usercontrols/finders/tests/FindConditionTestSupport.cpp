// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindConditionTestSupport.h"

#include "PcuGeneralItems.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace findtest {

// Converts conditions and combo contents to plain string lists and back, so a test can compare a
// whole condition, order included, in one expectation.
QStringList NameValues(const QString &sXml)
{
    PcuGeneralItems items;
    EXPECT_TRUE(items.Parse(sXml)) << sXml.toStdString();
    QStringList list;
    // Item counts from 1, hence the inclusive upper bound.
    for (qint32 i = 1; i <= items.Count(); ++i)
        list.append(items.Item(i)->Name() + u'=' + items.Item(i)->Value());
    return list;
}

QString ConditionOf(const QStringList &pairs)
{
    QString xml = QStringLiteral("<row>");
    for (const QString &pair : pairs) {
        // Splits at the first "=", so "data=a=b" gives the value "a=b".
        const qsizetype eq = pair.indexOf(u'=');
        xml += QStringLiteral("<col name=\"%1\" value=\"%2\"/>").arg(pair.left(eq), pair.mid(eq + 1));
    }
    return xml + QStringLiteral("</row>");
}

QStringList TextsOf(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace findtest
