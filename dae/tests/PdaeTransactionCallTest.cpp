// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeTransactionCall.h"

#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace {

// Takes a non-const reference because Save may give the transaction a GUID. A failed save is
// recorded without stopping the test, and the caller goes on with whatever text there is.
QString saved(PdaeTransactionCall &trans)
{
    QString xml;
    EXPECT_TRUE(trans.Save(xml)) << trans.GetLastError().toStdString();
    return xml;
}

// Follows two calls from one reused object into a transaction, through its text and back, to show
// what is copied and what is shared with the caller.
TEST(PdaeTransactionCall, CallsAreCopiesMadeThroughTheirTextAndRoundTrip)
{
    PdaeTransactionCall trans;
    trans.SetTransName(QStringLiteral("addcase"));
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("case.addcase"));
    call.SetFunctionGUID(QStringLiteral("general"));
    call.AddParam(QStringLiteral("caseid"), QStringLiteral("1"));
    // The value is escaped in this text and must come back as plain "a & b", so saving and parsing
    // may neither lose the escape nor apply it twice.
    call.AddDataParamXml(QStringLiteral("<row><col name='memo' value='a &amp; b'/></row>"));
    const PdaeFunctionCallPtr first = trans.AddFunction(call);
    ASSERT_TRUE(first) << trans.GetLastError().toStdString();
    EXPECT_NE(first.get(), &call);

    // Refilling the same object for the next call leaves the first one alone; a call without a tag
    // receives one, which the caller's object then carries too.
    call.Reset();
    call.SetFunctionName(QStringLiteral("case.addparty"));
    call.AddParam(QStringLiteral("caseid"), QStringLiteral("2"));
    const PdaeFunctionCallPtr second = trans.AddFunction(call);
    ASSERT_TRUE(second);
    // Reset cleared the tag and none was set again, so AddFunction had to supply it. The copy and
    // the caller's object must agree, or the caller could not find its call by tag.
    EXPECT_EQ(second->FunctionGUID(), call.FunctionGUID());
    EXPECT_EQ(first->GetParamByName(QStringLiteral("caseid")), QStringLiteral("1"));

    // Changes made through a held call appear in the next save.
    first->SetParam(1, QStringLiteral("11"));

    PdaeTransactionCall back;
    ASSERT_TRUE(back.Parse(saved(trans))) << back.GetLastError().toStdString();
    EXPECT_EQ(back.TransName(), QStringLiteral("addcase"));
    EXPECT_EQ(back.TransGUID(), trans.TransGUID());
    ASSERT_EQ(back.FunctionCount(), 2);
    EXPECT_EQ(back.FunctionName(1), QStringLiteral("case.addcase"));
    EXPECT_EQ(back.FunctionGUID(1), QStringLiteral("general"));
    // Shows 11, not 1: Save writes the present state of the held call, not the text it had when it
    // was added.
    EXPECT_EQ(back.GetFunction(1)->GetParamByName(QStringLiteral("caseid")), QStringLiteral("11"));
    EXPECT_EQ(back.GetFunction(1)->GetSubParamByName(1, QStringLiteral("memo")), QStringLiteral("a & b"));
    EXPECT_EQ(back.FunctionName(2), QStringLiteral("case.addparty"));
    EXPECT_EQ(back.FunctionGUID(2), call.FunctionGUID());
}

// A transaction gets its GUID when it is first saved, if the caller gave none, and keeps it in the
// object for later saves.
TEST(PdaeTransactionCall, SavingWithoutGuidGeneratesOneAndRepeatsIt)
{
    PdaeTransactionCall trans;
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(saved(trans)));
    // TransGUID is read after the save, so it already holds the generated value that the text must
    // contain.
    EXPECT_EQ(doc.documentElement().xml(),
              QStringLiteral("<transaction name=\"\" guid=\"") + trans.TransGUID() + QStringLiteral("\"/>"));
    // The generated form is 32 upper-case hex digits without braces or hyphens. A GUID set by the
    // caller is not forced into that form, as "{abc}" below shows.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(trans.TransGUID()).hasMatch());
    const QString guid = trans.TransGUID();
    saved(trans);
    EXPECT_EQ(trans.TransGUID(), guid);

    PdaeTransactionCall given;
    given.SetTransGUID(QStringLiteral("{abc}"));
    EXPECT_TRUE(saved(given).contains(QStringLiteral("guid=\"{abc}\"")));
}

// The name of the root element does not matter, its attributes are trimmed, and functions nested
// deeper are skipped. That leaves two functions here, A and a.
TEST(PdaeTransactionCall, ParseAcceptsAnyRootAndTakesOnlyDirectFunctionChildren)
{
    PdaeTransactionCall trans;
    ASSERT_TRUE(trans.Parse(QStringLiteral("<t name=' n ' guid=' g '>root text"
                                           "<function name='A' guid='1'/>"
                                           "<group><function name='nested'/></group>"
                                           "<function name='a' guid='1'/>"
                                           "</t>")));
    EXPECT_EQ(trans.TransName(), QStringLiteral("n"));
    EXPECT_EQ(trans.TransGUID(), QStringLiteral("g"));
    ASSERT_EQ(trans.FunctionCount(), 2);
    EXPECT_EQ(trans.FunctionName(2), QStringLiteral("a"));
    // Positions run from 1 to the count. On either side, 0 and 3 here, the name is empty, and
    // GetFunction(3) gives null.
    EXPECT_TRUE(trans.FunctionName(0).isEmpty());
    EXPECT_TRUE(trans.FunctionName(3).isEmpty());
    EXPECT_EQ(trans.GetFunction(3), nullptr);
    EXPECT_EQ(trans.GetFunctionByName(QStringLiteral("a")), trans.GetFunction(1)); // case ignored, first wins
    // Both functions carry the GUID 1. Duplicates are kept, and a lookup returns the first.
    EXPECT_EQ(trans.GetFunctionByGUID(QStringLiteral("1")), trans.GetFunction(1));
    EXPECT_EQ(trans.GetFunctionByName(QStringLiteral("nested")), nullptr);

    // Parsing again replaces the contents instead of adding to them: the count drops from 2 to 0.
    ASSERT_TRUE(trans.Parse(QStringLiteral("<transaction/>")));
    EXPECT_EQ(trans.FunctionCount(), 0);
}

// Separates two failures: a transaction text that cannot be parsed leaves no name behind, while a
// bad function text leaves the calls already added in place.
TEST(PdaeTransactionCall, ParseFailuresEmptyTheTransaction)
{
    PdaeTransactionCall trans;
    EXPECT_FALSE(trans.Parse(QStringLiteral("<transaction name='x'>")));
    EXPECT_EQ(trans.GetLastError(), QStringLiteral("PdaeTransactionCall:Failed to load Xml Transaction.(ERR#: -1)"));
    EXPECT_TRUE(trans.TransName().isEmpty());

    // The same object is used after the failed parse, so a failure must leave it able to take new
    // calls.
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("kept"));
    ASSERT_TRUE(trans.AddFunction(call));
    EXPECT_EQ(trans.AddFunctionXml(QStringLiteral("not xml")), nullptr);
    // Both class prefixes appear, the outer first, because the transaction passes on the error of
    // the call that failed to parse.
    EXPECT_EQ(trans.GetLastError(),
              QStringLiteral("PdaeTransactionCall:PdaeFunctionCall:Failed to load Xml Param.(ERR#: -1)"));
    EXPECT_EQ(trans.FunctionCount(), 1);
}

TEST(PdaeTransactionCall, SaveKeepsACallWhoseValueHoldsACharacterXmlCannotCarry)
{
    // A control character cannot be written as XML 1.0: the call's text carries U+FFFD in its place,
    // so it reads back, and the transaction is never run without the call.
    PdaeTransactionCall trans;
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("case.update"));
    call.AddParam(QStringLiteral("memo"), QStringLiteral("ok"));
    ASSERT_TRUE(trans.AddFunction(call));
    // Adding the same object twice makes two separate calls, so the change to the second below
    // must leave the first at "ok".
    ASSERT_TRUE(trans.AddFunction(call));
    // The character is set through the held call after adding, so it has not passed through the
    // text copy that AddFunction makes. Save is the first step to meet it.
    trans.GetFunction(2)->SetParam(1, QStringLiteral("bad") + QChar(0x01));

    QString xml;
    ASSERT_TRUE(trans.Save(xml)) << trans.GetLastError().toStdString();
    PdaeTransactionCall back;
    ASSERT_TRUE(back.Parse(xml)) << back.GetLastError().toStdString();
    ASSERT_EQ(back.FunctionCount(), 2);
    EXPECT_EQ(back.GetFunction(1)->GetParam(1), QStringLiteral("ok"));
    // One character is replaced by one other and the rest of the value stays, so "bad" is still
    // there.
    EXPECT_EQ(back.GetFunction(2)->GetParam(1), QStringLiteral("bad") + QChar(0xFFFD));
}

} // namespace
