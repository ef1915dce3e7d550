// SPDX-License-Identifier: GPL-3.0-or-later
// The messenger operations: the system carries no messages, so all three answer false and touch
// neither their texts nor the error holder.
#include "clsPMMsgrHelper.h"

#include <gtest/gtest.h>

TEST(MessengerOperations, AnswerFalseAndLeaveTheirTextsAlone)
{
    for (const QString &guid : {QString(), QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}")}) {
        SCOPED_TRACE(guid.toStdString());
        clsPMMsgrHelper helper;
        QString status = QStringLiteral("<row/>");
        QString messages = QStringLiteral("as passed");
        EXPECT_FALSE(helper.GetEmpStatus(guid, status));
        EXPECT_FALSE(helper.RetrieveMsg(guid, messages));
        EXPECT_FALSE(helper.SendMsg(guid, QStringLiteral("<msg/>")));
        EXPECT_EQ(status, QStringLiteral("<row/>"));
        EXPECT_EQ(messages, QStringLiteral("as passed"));
        EXPECT_EQ(helper.GetLastError(), QString());
        EXPECT_NO_THROW(helper.RaiseLastError());
    }
    EXPECT_EQ(PPMS_STATUS_OFFLINE, 100);
    EXPECT_EQ(PPMS_STATUS_INVISIBLE, 6);
}
