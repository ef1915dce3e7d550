// SPDX-License-Identifier: GPL-3.0-or-later
// The pop-up queue: keyed by the request's GUID without regard to case, replaced in place, oldest
// first, requests without a GUID not taken.
#include "clsPMPopupRequestMgr.h"

#include <gtest/gtest.h>

namespace {

QString Request(const QString &sGuid, const QString &sTitle)
{
    return QStringLiteral("<row><col name='type' value='2'/><col name='guid' value='%1'/>"
                          "<col name='title' value='%2'/></row>")
        .arg(sGuid, sTitle);
}

const QString kA = QStringLiteral("{0A000000-0000-0000-0000-00000000000A}");
const QString kB = QStringLiteral("{0B000000-0000-0000-0000-00000000000B}");

} // namespace

TEST(PopupRequestQueue, AddsReplacesInPlaceAndServesOldestFirst)
{
    struct Row {
        const char *name;
        QString guid;
        QString answer;
        qint32 count;
    };
    clsPMPopupRequestMgr queue;
    const Row rows[] = {
        {"first request", kA, kA, 1},
        {"another record", kB, kB, 2},
        {"same GUID replaces", kA, kA, 2},
        {"other letter case replaces", kA.toLower(), kA.toLower(), 2},
        {"empty GUID not taken", QString(), QString(), 2},
        {"blank GUID not taken", QStringLiteral(""), QString(), 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(queue.AddRequest(Request(row.guid, QLatin1String(row.name))), row.answer);
        EXPECT_EQ(queue.RequestCount(), row.count);
    }
    EXPECT_EQ(queue.AddRequest(QStringLiteral("<row><col name='guid' value='x'")), QString());
    EXPECT_EQ(queue.RequestCount(), 2);

    // The first entry keeps its place and holds the last request for its record.
    QString id;
    QString xml;
    ASSERT_TRUE(queue.GetNextRequest(id, xml));
    EXPECT_EQ(id, kA);
    EXPECT_EQ(xml, Request(kA.toLower(), QStringLiteral("other letter case replaces")));
    EXPECT_EQ(queue.RequestCount(), 2);

    EXPECT_FALSE(queue.DeleteRequest(QStringLiteral("{0C000000-0000-0000-0000-00000000000C}")));
    EXPECT_TRUE(queue.DeleteRequest(kA.toLower()));
    ASSERT_TRUE(queue.GetNextRequest(id, xml));
    EXPECT_EQ(id, kB);
    // Once shown, a record's GUID makes a new entry at the end.
    EXPECT_EQ(queue.AddRequest(Request(kA, QStringLiteral("again"))), kA);
    queue.DeleteRequest(kB);
    ASSERT_TRUE(queue.GetNextRequest(id, xml));
    EXPECT_EQ(id, kA);

    queue.ClearRequest();
    EXPECT_EQ(queue.RequestCount(), 0);
    id = QStringLiteral("x");
    xml = QStringLiteral("y");
    EXPECT_FALSE(queue.GetNextRequest(id, xml));
    EXPECT_TRUE(id.isEmpty());
    EXPECT_TRUE(xml.isEmpty());
}
