// SPDX-License-Identifier: GPL-3.0-or-later
// The second case engine's error box.
#include "Case2ThisUtils.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

TEST(Case2ThisUtils, ErrorBoxShowsBlanksAndTakesTheProductNameWithoutATitle)
{
    struct Case
    {
        const char *name;
        QString message;
        QString title;
        bool shown;
        QString shownTitle;
    };
    const QList<Case> cases{
        {"blanks are shown", QStringLiteral("   "), QStringLiteral("查找"), true, QStringLiteral("查找")},
        {"no title: the product name", QStringLiteral("文档下载失败。"), QString(), true, QStringLiteral("鹭汀衡卷引擎5")},
        {"empty message: no box", QString(), QStringLiteral("查找"), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that the count below starts again and holds just what
        // this one call showed.
        MessageRecorder messages;
        pce5::ThisUtils::ShowErrorMsg(c.message, c.title);
        // Asserted rather than expected, since shown[0] is read below and an empty list would make
        // that read go out of bounds. A message of three blanks is text and expects 1 box; the
        // empty message expects 0 and ends its round here.
        ASSERT_EQ(messages.shown.size(), c.shown ? 1u : 0u);
        if (!c.shown)
            continue;
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, c.shownTitle);
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::Ok);
    }
    EXPECT_EQ(pce5::ThisUtils::DeliverableName(), QStringLiteral("PelkCmdEngine5"));
}
