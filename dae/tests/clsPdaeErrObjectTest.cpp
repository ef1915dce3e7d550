// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeErrObject.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(clsPdaeErrObject, NewObjectHoldsNothing)
{
    clsPdaeErrObject err;
    // Collects what ShowError would put on screen; it has to exist before ShowError is called.
    MessageRecorder messages;
    EXPECT_EQ(err.Number(), 0);
    EXPECT_EQ(err.GetErrorMsg(), "");
    // With number 0 there is nothing to throw: Raise returns false, and ShowError shows no
    // message.
    EXPECT_FALSE(err.Raise());
    err.ShowError();
    EXPECT_TRUE(messages.shown.empty());
}

TEST(clsPdaeErrObject, DescriptionGetsPrefixAndMessageAlwaysGetsNumber)
{
    struct Case
    {
        const char *name;
        QString prefix;
        qint32 number;
        QString description;
        QString message;
    };
    // The description is prefix, colon and text, and the message adds "(ERR#: n)" to it. The sign
    // of the number makes no difference: 53, -1 and -2147467259 are all written out the same way.
    const std::vector<Case> cases = {
        {"internal error keeps its number", "clsPdaeDAECore", -1, "clsPdaeDAECore:Connection failed.",
         "clsPdaeDAECore:Connection failed.(ERR#: -1)"},
        {"positive number", "PdaeFunctionCall", 53, "PdaeFunctionCall:Connection failed.",
         "PdaeFunctionCall:Connection failed.(ERR#: 53)"},
        {"other negative number", "clsDataExpMgr", -2147467259, "clsDataExpMgr:Connection failed.",
         "clsDataExpMgr:Connection failed.(ERR#: -2147467259)"},
        {"empty prefix still gives the colon", "", 5, ":Connection failed.", ":Connection failed.(ERR#: 5)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPdaeErrObject err;
        err.SetDefaultErrorInfo(pdae::ProductName(), c.prefix);
        err.SetError2(c.number, QStringLiteral("Connection failed."));
        EXPECT_EQ(err.Number(), c.number);
        EXPECT_EQ(err.Description(), c.description);
        EXPECT_EQ(err.GetErrorMsg(), c.message);
    }
}

TEST(clsPdaeErrObject, NoPrefixBeforeDefaultInfoIsSet)
{
    clsPdaeErrObject err;
    // Without default info the text stays bare and the source is an invalid QVariant. That differs
    // from a prefix set to empty text, which still puts a colon in front.
    err.SetError2(-1, QStringLiteral("text"));
    EXPECT_EQ(err.Description(), "text");
    EXPECT_EQ(err.Source(), QVariant());
}

TEST(clsPdaeErrObject, SourceIsDefaultOnlyWhenSetError2LeavesItOut)
{
    clsPdaeErrObject err;
    err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeFunctionResult"));

    // No source argument, so the product name from the default info is filled in.
    err.SetError2(-1, QStringLiteral("a"));
    EXPECT_EQ(err.Source(), QVariant(QStringLiteral("PelkDAE")));

    const QVariant given(QStringLiteral("given"));
    // The source is passed as a pointer, so that leaving it out can be told from giving a value.
    err.SetError2(-1, QStringLiteral("a"), {}, {}, &given);
    EXPECT_EQ(err.Source(), given);

    // SetError copies the source as it finds it and does not fall back to the default. A missing
    // source stays an invalid QVariant and an empty one stays an empty string; the two don't
    // compare equal.
    const pelk::Error noSource(7, QStringLiteral("b"));
    err.SetError(&noSource);
    EXPECT_EQ(err.Source(), QVariant());
    const pelk::Error emptySource(7, QStringLiteral("b"), QString());
    err.SetError(&emptySource);
    EXPECT_EQ(err.Source(), QVariant(QString()));
}

TEST(clsPdaeErrObject, ClearKeepsDefaultSourceAndPrefix)
{
    clsPdaeErrObject err;
    err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeTransactionCall"));
    // Help context and help file are filled so that the Raise further down can show that Clear
    // emptied them.
    err.SetError2(-1, QStringLiteral("first"), QStringLiteral("12"), QStringLiteral("help.chm"));
    err.Clear();
    EXPECT_EQ(err.Number(), 0);
    EXPECT_EQ(err.Description(), "");
    EXPECT_EQ(err.Source(), QVariant());
    EXPECT_EQ(err.GetErrorMsg(), "");
    EXPECT_FALSE(err.Raise());

    // Only number and text are given here, so the prefix and source checked next must come from
    // the default info set before Clear.
    err.SetError2(-1, QStringLiteral("second"));
    EXPECT_EQ(err.Description(), "PdaeTransactionCall:second");
    EXPECT_EQ(err.Source(), QVariant(QStringLiteral("PelkDAE")));
    try {
        err.Raise();
        // FAIL leaves the test if Raise returns, so a missing exception can't pass unnoticed.
        FAIL() << "Raise returned";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.helpFile(), "");
        EXPECT_EQ(e.helpContext(), QVariant());
    }
}

TEST(clsPdaeErrObject, RaiseThrowsTheStoredFactsWithTheStoredSource)
{
    clsPdaeErrObject err;
    err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsPdaeDAECore"));
    // The help context goes in as the text "1001" and comes out of the raised error as the integer
    // 1001.
    err.SetError2(53, QStringLiteral("File not found"), QStringLiteral("1001"), QStringLiteral("help.chm"));
    try {
        // A pending error of another source must not lend the raised error its source.
        throw pelk::Error(9, QStringLiteral("pending"), QStringLiteral("Other"));
    } catch (const pelk::Error &) {
        // Raise is called while the outer handler still has its error in hand, so two errors exist
        // at once and the stored one must win in every field checked.
        try {
            err.Raise();
            FAIL() << "Raise returned";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.number(), 53);
            EXPECT_EQ(e.description(), "clsPdaeDAECore:File not found");
            EXPECT_EQ(e.source(), QVariant(QStringLiteral("PelkDAE")));
            EXPECT_EQ(e.helpFile(), "help.chm");
            EXPECT_EQ(e.helpContext(), QVariant(qint32(1001)));
        }
    }
    EXPECT_EQ(err.Number(), 53); // raising changes nothing
}

TEST(clsPdaeErrObject, SetErrorTakesTheCurrentErrorWithHelpContextAsText)
{
    clsPdaeErrObject err;
    err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeFunctionCall"));
    try {
        throw pelk::Error(13, QStringLiteral("类型不匹配"), QStringLiteral("Caller"), QStringLiteral("h.chm"), 77);
    } catch (...) {
        // Called without an argument, SetError reads the exception being handled, so it has to
        // stand inside the catch block.
        err.SetError();
    }
    EXPECT_EQ(err.Number(), 13);
    EXPECT_EQ(err.Description(), "PdaeFunctionCall:类型不匹配");
    // The caught error brings its own source, which is kept in place of the product name.
    EXPECT_EQ(err.Source(), QVariant(QStringLiteral("Caller")));
    EXPECT_EQ(err.GetErrorMsg(), "PdaeFunctionCall:类型不匹配(ERR#: 13)");
    try {
        err.Raise();
        FAIL() << "Raise returned";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.helpFile(), "h.chm");
        // The number 77 returns as an integer, although the object takes help contexts as text.
        EXPECT_EQ(e.helpContext(), QVariant(qint32(77)));
    }
}

TEST(clsPdaeErrObject, ErrorPassedFromClassToClassCollectsPrefixes)
{
    clsPdaeErrObject core;
    core.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsPdaeDAECore"));
    clsPdaeErrObject engine;
    engine.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeDbAccessEngine"));

    core.SetError2(-1, QStringLiteral("Database connection not set."));
    try {
        core.Raise();
    } catch (...) {
        // The engine puts its prefix before a description that already has the core's, so the
        // outermost class comes first in the text.
        engine.SetError();
    }
    EXPECT_EQ(engine.Number(), -1);
    EXPECT_EQ(engine.Description(), "PdaeDbAccessEngine:clsPdaeDAECore:Database connection not set.");
    // The number is added when the message is made and is not part of the description passed on,
    // so it appears once however many classes the error went through.
    EXPECT_EQ(engine.GetErrorMsg(),
              "PdaeDbAccessEngine:clsPdaeDAECore:Database connection not set.(ERR#: -1)");
    EXPECT_EQ(engine.Source(), QVariant(QStringLiteral("PelkDAE")));
}

// The schema's state is told in its own words whichever classes pass it on: no prefix, no number.
TEST(clsPdaeErrObject, TheSchemasStateIsPassedOnAsItsSentenceAlone)
{
    // Both objects have a prefix set, so the bare sentence at the end shows that neither of them
    // added it; the number SchemaChanged is what makes the difference.
    clsPdaeErrObject core;
    core.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsPdaeDAECore"));
    clsPdaeErrObject engine;
    engine.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeDbAccessEngine"));
    const QString sentence = QStringLiteral("本所数据库正在升级，请稍候再试。");
    core.SetError2(pelk::ErrorNumber::SchemaChanged, sentence);
    try {
        core.Raise();
    } catch (...) {
        engine.SetError();
    }
    EXPECT_EQ(engine.Number(), pelk::ErrorNumber::SchemaChanged);
    EXPECT_EQ(engine.Description(), sentence);
    EXPECT_EQ(engine.GetErrorMsg(), sentence);
}

TEST(clsPdaeErrObject, ShowErrorShowsTheMessageWithErrorIconAndOk)
{
    clsPdaeErrObject err;
    err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsPdaeDAECore"));
    err.SetError2(-1, QStringLiteral("数据库连接失败。"));
    MessageRecorder messages;
    err.ShowError();
    // ASSERT stops the test here when nothing was shown, since front() on an empty list would be
    // undefined.
    ASSERT_EQ(messages.shown.size(), 1u);
    const pelk::MessageRequest &r = messages.shown.front();
    EXPECT_EQ(r.text, "clsPdaeDAECore:数据库连接失败。(ERR#: -1)");
    EXPECT_EQ(r.icon, pelk::MessageIcon::Error);
    EXPECT_EQ(r.buttons, pelk::MessageButtons::Ok);
    // ShowError leaves the title of the request empty.
    EXPECT_EQ(r.title, "");
}

} // namespace
