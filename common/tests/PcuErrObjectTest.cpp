// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuErrObject.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The error Raise throws, or nothing when it returned.
std::optional<pelk::Error> raised(const PcuErrObject &err)
{
    // Raise returns false when the object holds no error and throws otherwise. The error is handed
    // back as a copy, since the caught object does not outlive its handler.
    try {
        EXPECT_FALSE(err.Raise());
    } catch (const pelk::Error &e) {
        return e;
    }
    return std::nullopt;
}

TEST(PcuErrObject, NewObjectHoldsNothingAndShowsNothing)
{
    // The recorder collects the requested message boxes in shown, so the test can check that an
    // empty object asks for none.
    MessageRecorder recorder;
    PcuErrObject err;
    EXPECT_EQ(err.Number(), 0);
    EXPECT_EQ(err.Description(), "");
    EXPECT_FALSE(err.Source().isValid());
    EXPECT_EQ(err.GetErrorMsg(), "");
    EXPECT_FALSE(raised(err).has_value());
    err.ShowError();
    EXPECT_TRUE(recorder.shown.empty());
}

// The number decides the form of the message: 0 suppresses the text, -1 gives the text alone, and
// the other numbers tested append "(ERR#: n)" directly behind it. So -2 with "x" becomes "x(ERR#:
// -2)".
TEST(PcuErrObject, GetErrorMsgDependsOnTheNumber)
{
    struct Case
    {
        const char *name;
        qint32 number;
        QString description;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"zero hides the text", 0, "ignored", ""},
        {"internal error shows the text alone", -1, "Failed to load xml data.", "Failed to load xml data."},
        {"positive number follows without blank", 53, "File not found", "File not found(ERR#: 53)"},
        {"negative number keeps its sign", -2147467259, "Unspecified error", "Unspecified error(ERR#: -2147467259)"},
        {"other negative number", -2, "x", "x(ERR#: -2)"},
        {"empty text with number", 5, "", "(ERR#: 5)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuErrObject err;
        err.SetError2(c.number, c.description);
        EXPECT_EQ(err.Number(), c.number);
        // The description is stored even for number 0; it is GetErrorMsg that hides it.
        EXPECT_EQ(err.Description(), c.description);
        EXPECT_EQ(err.GetErrorMsg(), c.expected);
    }
}

TEST(PcuErrObject, DefaultSourceFillsInAndSurvivesClear)
{
    PcuErrObject err;
    err.SetDefaultErrorInfo(QStringLiteral("PelkCommonUtility.PcuOptions"), QStringLiteral("Options: "));
    err.SetError2(-1, QStringLiteral("Failed to load xml data."));
    EXPECT_EQ(err.Source(), QVariant(QStringLiteral("PelkCommonUtility.PcuOptions")));
    EXPECT_EQ(err.Description(), "Failed to load xml data."); // the prefix is never applied

    const QVariant given(QStringLiteral("caller"));
    // A source passed by pointer takes precedence over the default one. The two empty arguments
    // before it are the help file and the help context.
    err.SetError2(7, QStringLiteral("Out of memory"), {}, {}, &given);
    EXPECT_EQ(err.Source(), given);

    err.Clear();
    EXPECT_EQ(err.Number(), 0);
    EXPECT_EQ(err.Description(), "");
    // After Clear the source is a null value of its own type, whereas a new object has an invalid
    // QVariant. Code that tests for "no source" has to expect both.
    EXPECT_EQ(err.Source().typeId(), QMetaType::Nullptr);
    EXPECT_EQ(err.GetErrorMsg(), "");

    err.SetError2(5, QStringLiteral("again"));
    // Clear empties the current error but not the default source, so the next SetError2 without a
    // source picks it up again.
    EXPECT_EQ(err.Source(), QVariant(QStringLiteral("PelkCommonUtility.PcuOptions")));
}

// SetError copies the source from the error record, even an empty one, whereas SetError2 fills in
// the default when no source is given.
TEST(PcuErrObject, SetErrorTakesTheRecordsOwnSource)
{
    PcuErrObject err;
    err.SetDefaultErrorInfo(QStringLiteral("default"));

    const pelk::Error record(53, QStringLiteral("File not found"), {}, QStringLiteral("h.chm"), 12);
    err.SetError(&record);
    EXPECT_EQ(err.Number(), 53);
    EXPECT_EQ(err.Description(), "File not found");
    EXPECT_FALSE(err.Source().isValid()); // the record's empty source, not the default one

    try {
        throw pelk::Error(457, QStringLiteral("Used key"), QStringLiteral("PelkXml"));
    } catch (...) {
        // Without an argument SetError takes the error being handled at that moment, so the call
        // has to be made inside the catch block.
        err.SetError();
    }
    EXPECT_EQ(err.Number(), 457);
    EXPECT_EQ(err.Description(), "Used key");
    EXPECT_EQ(err.Source(), QVariant(QStringLiteral("PelkXml")));

    // Outside any handler there is no current error: the object ends up empty.
    err.SetError();
    EXPECT_EQ(err.Number(), 0);
    EXPECT_EQ(err.GetErrorMsg(), "");
}

// Raise throws the stored number, text, help file and help context, but takes the source from the
// error being handled at the time. The stored source is left out of the thrown error and stays in
// the object.
TEST(PcuErrObject, RaiseThrowsTheStoredErrorWithTheCurrentSource)
{
    PcuErrObject err;
    const QVariant stored(QStringLiteral("stored source"));
    err.SetError2(53, QStringLiteral("File not found"), QStringLiteral("h.chm"), 12, &stored);

    std::optional<pelk::Error> e = raised(err);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number(), 53);
    EXPECT_EQ(e->description(), "File not found");
    EXPECT_EQ(e->helpFile(), "h.chm");
    EXPECT_EQ(e->helpContext(), QVariant(12));
    EXPECT_FALSE(e->source().isValid()); // no error was being handled

    try {
        throw pelk::Error(1, QStringLiteral("outer"), QStringLiteral("PelkDAE"));
    } catch (...) {
        // Raised within the handler of another error, the thrown error carries that error's source
        // "PelkDAE" and still its own number 53.
        e = raised(err);
    }
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->source(), QVariant(QStringLiteral("PelkDAE")));
    EXPECT_EQ(e->number(), 53);

    // Raising leaves the object as it was.
    EXPECT_EQ(err.Number(), 53);
    EXPECT_EQ(err.Source(), stored);
}

TEST(PcuErrObject, ShowErrorAsksForAnErrorBoxWithoutCaption)
{
    MessageRecorder recorder;
    PcuErrObject err;
    err.SetError2(-5, QStringLiteral("失败"));
    err.ShowError();
    // The test has to stop here if nothing was recorded, because the next lines read the first
    // entry.
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(recorder.shown[0].buttons, pelk::MessageButtons::Ok);
    EXPECT_EQ(recorder.shown[0].text, "失败(ERR#: -5)");
    EXPECT_EQ(recorder.shown[0].title, "");

    err.Clear();
    err.ShowError();
    // The count stays at 1, so showing a cleared object adds no box.
    EXPECT_EQ(recorder.shown.size(), 1u);
}

} // namespace
