// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuThisUtils.h"

#include "PelkMessage.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// Runs ShowErrorMsg over a table of message and title pairs and checks through a MessageRecorder
// what reaches the user. The empty message is dropped, while blanks count as content in both
// message and title.
TEST(PcuThisUtils, ShowErrorMsgSkipsOnlyTheEmptyMessage)
{
    struct Case
    {
        const char *name;
        QString message;
        QString title;
        bool shown;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"empty message", "", "T", false, {}},
        {"message of blanks is shown, untitled for the presenter", "   ", {}, true, {}},
        {"own title", "保存失败", "标题", true, "标题"},
        {"blank title is a title", "m", " ", true, " "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        pcu::ThisUtils::ShowErrorMsg(c.message, c.title);
        // A wrong count has to end the test here, since the checks below read shown[0], which
        // exists just when one message was recorded.
        ASSERT_EQ(messages.shown.size(), c.shown ? 1u : 0u);
        if (!c.shown)
            continue;
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, c.caption);
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::Ok);
    }
}

} // namespace
