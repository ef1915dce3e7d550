// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkError.h"
#include "PelkMessage.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelk;

TEST(PelkError, CurrentIsTheErrorBeingHandled)
{
    EXPECT_EQ(Error::current().number(), 0);
    try {
        throw Error(53, QStringLiteral("File not found"), QStringLiteral("src"));
    } catch (...) {
        const Error e = Error::current();
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.description(), "File not found");
        EXPECT_EQ(e.source().toString(), "src");
    }
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        EXPECT_EQ(Error::current().number(), ErrorNumber::Internal);
        EXPECT_EQ(Error::current().description(), "boom");
    }
    EXPECT_EQ(Error::current().number(), 0);
}

TEST(PelkMessage, PresenterCanBeReplacedAndRestored)
{
    MessageRequest seen;
    auto previous = setMessagePresenter([&](const MessageRequest &r) {
        seen = r;
        return MessageAnswer::No;
    });
    EXPECT_EQ(showMessage({MessageIcon::Question, "q?", "t", MessageButtons::YesNo, 1}), MessageAnswer::No);
    EXPECT_EQ(seen.text, "q?");
    setMessagePresenter(previous);
    // The logging presenter takes the default button.
    EXPECT_EQ(showMessage({MessageIcon::Question, "q?", {}, MessageButtons::YesNoCancel, 3}),
              MessageAnswer::Cancel);
}
