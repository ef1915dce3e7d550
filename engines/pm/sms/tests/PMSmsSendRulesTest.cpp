// SPDX-License-Identifier: GPL-3.0-or-later
// The SMS send dialog's rules without widgets: the room a signature leaves, the checks in order, the
// text sent with its signature, the row in and out, the signature choice kept between uses and what
// "继续发送" keeps.
#include "PMSmsSendRules.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

// The fixed present lies 30 seconds into its minute, so the cases can tell the current minute,
// 09:20, from the next one, 09:21.
const QDateTime kNow(QDate(2031, 3, 4), QTime(9, 20, 30));

// Runs every test against the fixed time and supplies an input that passes all checks, so a case
// changes only what it is about.
class PMSmsRules : public ::testing::Test
{
protected:
    // The clock is set on the class, not on one object, so it reaches every rules object a test
    // creates.
    void SetUp() override { PMSmsSendRules::SetClock([] { return kNow; }); }
    // An empty function takes the fixed time away again; without it the time would stay in force
    // for whatever runs later in the same process.
    void TearDown() override { PMSmsSendRules::SetClock({}); }

    // An input of the recipients' count that passes the recipients' own check.
    static PMSmsSendRules::Input Input(qint32 nRecipients, const QString &sContent = QStringLiteral("明天开庭"))
    {
        // Untimed and unsigned by default, which the cases rely on: one moves the planned time
        // into the past without switching timing on and expects no question.
        PMSmsSendRules::Input in;
        in.recipientsOk = [] { return true; };
        in.recipientCount = [nRecipients] { return QString::number(nRecipients); };
        in.content = sContent;
        in.planned = kNow.addSecs(3600);
        return in;
    }
};

// The limit is 180, less two line feeds and the trimmed signature once signing is on, and stops at
// 0: 200 characters would otherwise give -22.
TEST_F(PMSmsRules, TheSignatureLeavesTheRestOf180NeverBelowNothing)
{
    // The first case has a signature text but signing off, so nothing is deducted. The one with
    // blanks is nine characters long untrimmed and would leave 169 instead of 172.
    const struct
    {
        const char *name;
        bool sign;
        QString signText;
        qint32 limit;
    } cases[] = {
        {"no signature", false, QStringLiteral("甲律师事务所-张三"), 180},
        {"six characters", true, QStringLiteral("甲所-张三律"), 172},
        {"blanks around it do not count", true, QStringLiteral("  甲所-张三律 "), 172},
        {"an empty signature still keeps the two line feeds' room", true, QString(), 178},
        {"177 characters leave one", true, QString(177, u'签'), 1},
        {"178 characters leave none", true, QString(178, u'签'), 0},
        {"longer ones leave none too", true, QString(200, u'签'), 0},
    };
    // SCOPED_TRACE adds the case's name to a failure, and EXPECT lets the remaining cases run.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PMSmsSendRules::ContentLimit(c.sign, c.signText), c.limit);
    }
}

// The order is the recipients' own check, their number, the room left by the signature, the
// planned time, the empty text. The first three refuse outright; the last two ask, and Yes goes
// on.
TEST_F(PMSmsRules, TheChecksRunInOrderAndOnlyAsked)
{
    // "change" turns the passing input into the case, "answerYes" answers every question of that
    // case, and "infos" holds each message as "title|text". Both lists are compared whole, so an
    // extra, missing or reordered message fails.
    const struct
    {
        const char *name;
        std::function<void(PMSmsSendRules::Input &)> change;
        bool answerYes;
        bool passes;
        QStringList infos;
        QStringList questions;
        PMSmsSendRules::Focus focus;
    } cases[] = {
        {"50 distinct numbers pass", [](auto &in) { in.recipientCount = [] { return QStringLiteral("50"); }; }, false,
         true, {}, {}, PMSmsSendRules::Focus::None},
        {"51 are refused", [](auto &in) { in.recipientCount = [] { return QStringLiteral("51"); }; }, true, false,
         {QStringLiteral("收件人过多|收件人不能多于50个。 ")}, {}, PMSmsSendRules::Focus::None},
        {"the recipients' own check comes first",
         [](auto &in) {
             // Both recipient checks would fail here. The empty list of messages shows that the
             // count is not reached once the first check refuses.
             in.recipientsOk = [] { return false; };
             in.recipientCount = [] { return QStringLiteral("51"); };
         },
         true, false, {}, {}, PMSmsSendRules::Focus::Recipients},
        {"a signature without room is refused",
         [](auto &in) {
             // 178 characters and two line feeds use up all 180.
             in.sign = true;
             in.signText = QString(178, u'签');
             // The text is emptied too, yet no question is expected: the signature is refused
             // before the text is looked at.
             in.content.clear();
         },
         true, false, {QStringLiteral("签名过长|签名太长，短信已没有可写内容的字数，请缩短签名。")}, {},
         PMSmsSendRules::Focus::None},
        {"a signature off is not measured",
         [](auto &in) { in.signText = QString(178, u'签'); }, false, true, {}, {}, PMSmsSendRules::Focus::None},
        {"a planned time in the current minute asks, No stops",
         [](auto &in) {
             // Planned for 09:20 while it is 09:20:30, which already counts as earlier than now.
             // The answer No makes Check return false.
             in.timed = true;
             in.planned = PMSmsSendRules::PlannedMoment(kNow.date(), kNow.time());
         },
         false, false, {}, {QStringLiteral("预定发送时间早于当前时间，你确定继续吗？  ")}, PMSmsSendRules::Focus::None},
        {"an earlier one asks, Yes goes on",
         [](auto &in) {
             in.timed = true;
             in.planned = kNow.addDays(-1);
         },
         true, true, {}, {QStringLiteral("预定发送时间早于当前时间，你确定继续吗？  ")}, PMSmsSendRules::Focus::None},
        {"the next minute does not ask",
         [](auto &in) {
             // One minute further, at 09:21, the time lies ahead and nothing is asked.
             in.timed = true;
             in.planned = PMSmsSendRules::PlannedMoment(kNow.date(), kNow.time().addSecs(60));
         },
         false, true, {}, {}, PMSmsSendRules::Focus::None},
        {"a past time with timed sending off does not ask", [](auto &in) { in.planned = kNow.addDays(-1); }, false,
         true, {}, {}, PMSmsSendRules::Focus::None},
        {"blank text asks, No stops", [](auto &in) { in.content = QStringLiteral(" \n "); }, false, false, {},
         {QStringLiteral("短信内容为空，你确定继续吗？  ")}, PMSmsSendRules::Focus::None},
        {"blank text asks, Yes sends", [](auto &in) { in.content.clear(); }, true, true, {},
         {QStringLiteral("短信内容为空，你确定继续吗？  ")}, PMSmsSendRules::Focus::None},
        {"both questions when both apply",
         [](auto &in) {
             // Both answers are Yes, since a No to the first question would end the check before
             // the second. The list below fixes the order: time first, then text.
             in.timed = true;
             in.planned = kNow.addSecs(-3600);
             in.content.clear();
         },
         true, true, {},
         {QStringLiteral("预定发送时间早于当前时间，你确定继续吗？  "), QStringLiteral("短信内容为空，你确定继续吗？  ")},
         PMSmsSendRules::Focus::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PMSmsSendRules rules;
        PMSmsSendRules::Input in = Input(3);
        c.change(in);
        QStringList infos;
        QStringList questions;
        // Starts at the value most cases do not expect, so those expecting None show that Check
        // sets the focus itself.
        PMSmsSendRules::Focus focus = PMSmsSendRules::Focus::Recipients;
        const bool passed = rules.Check(
            in, [&](const QString &text, const QString &title) { infos << title + u'|' + text; },
            [&](const QString &question) {
                // Noted before answering, so a question answered with No is in the list as well.
                questions << question;
                return c.answerYes;
            },
            focus);
        EXPECT_EQ(passed, c.passes);
        EXPECT_EQ(infos, c.infos);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(focus, c.focus);
    }
}

// ReadInput trims text and signature and joins them with two line feeds, unless the text already
// ends with the signature or the signature is blank or off.
TEST_F(PMSmsRules, TheSignatureIsAppendedOnce)
{
    const QString sign = QStringLiteral("甲所-张三律");
    // The first case fills the message exactly: 172 + 2 + 6 = 180. In the last one the two line
    // feeds stay although no text stands before them.
    const struct
    {
        const char *name;
        QString content;
        bool sign;
        QString signText;
        QString sent;
    } cases[] = {
        {"172 characters and six of signature make 180", QString(172, u'字'), true, sign,
         QString(172, u'字') + QStringLiteral("\n\n") + sign},
        {"a text already ending with it gets no second copy", QStringLiteral("明天开庭\n\n") + sign, true, sign,
         QStringLiteral("明天开庭\n\n") + sign},
        {"the text and the signature are trimmed", QStringLiteral("  明天开庭 \n"), true, QStringLiteral(" 甲所 "),
         QStringLiteral("明天开庭\n\n甲所")},
        {"an empty signature appends nothing", QStringLiteral("明天开庭"), true, QStringLiteral("  "),
         QStringLiteral("明天开庭")},
        {"a signature off appends nothing", QStringLiteral("明天开庭"), false, sign, QStringLiteral("明天开庭")},
        {"an empty text gets the signature alone", QString(), true, sign, QStringLiteral("\n\n") + sign},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PMSmsSendRules rules;
        PMSmsSendRules::Input in = Input(1, c.content);
        in.sign = c.sign;
        in.signText = c.signText;
        // Names and numbers come as lists in which each entry ends with a semicolon.
        rules.ReadInput(in, QStringLiteral("乙;"), QStringLiteral("13800000000;"));
        EXPECT_EQ(rules.content, c.sent);
        // Guards the total length: what ContentLimit leaves for the text must still fit once the
        // signature is added.
        EXPECT_LE(rules.content.size(), PMSmsSendRules::kMaxChars);
        // A retry reads the same controls again: still one copy.
        rules.ReadInput(in, QStringLiteral("乙;"), QStringLiteral("13800000000;"));
        // The second read starts from the same unsigned input, not from the content already
        // signed, and has to give the same text.
        EXPECT_EQ(rules.content, c.sent);
    }
}

// The GUID has to survive a second read, because a send that failed is repeated with the same
// object and must stay the same message.
TEST_F(PMSmsRules, ANewMessageGetsItsGuidOnceAnEditKeepsItsOwn)
{
    PMSmsSendRules added;
    added.ReadInput(Input(1), {}, {});
    // 36 characters of GUID and the two braces make 38.
    ASSERT_EQ(added.guid.size(), 38);
    EXPECT_TRUE(added.guid.startsWith(u'{'));
    EXPECT_EQ(added.guid, added.guid.toUpper());
    const QString first = added.guid;
    added.ReadInput(Input(1), {}, {});
    EXPECT_EQ(added.guid, first);

    PMSmsSendRules edited;
    edited.SetMode(1);
    edited.ReadInput(Input(1), {}, {});
    // In edit mode the GUID comes from the parsed row. None was parsed here, so it stays empty:
    // ReadInput does not make one for an edit.
    EXPECT_EQ(edited.guid, QString());
}

// Covers three things: what Parse takes from a row, the exact text Build writes, and that a failed
// Parse leaves the message alone.
TEST_F(PMSmsRules, TheRowInAndOut)
{
    // Set before parsing to show that a missing or unreadable time leaves planSendTime untouched
    // and only planSend false.
    const QDateTime unchanged(QDate(2030, 1, 2), QTime(3, 4));
    const struct
    {
        const char *name;
        QString plansendtime;
        bool planSend;
        QDateTime planned;
    } cases[] = {
        {"a date and time", QStringLiteral("2031-05-06 14:30:00"), true, QDateTime(QDate(2031, 5, 6), QTime(14, 30))},
        {"a date alone is midnight", QStringLiteral("2031-05-06"), true, QDateTime(QDate(2031, 5, 6), QTime(0, 0))},
        {"empty", QString(), false, unchanged},
        {"no date", QStringLiteral("明天"), false, unchanged},
        {"a time alone", QStringLiteral("14:30"), false, unchanged},
    };
    // A date is required: "2031-05-06" alone becomes midnight of that day, while "14:30" alone
    // counts as no planned time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PMSmsSendRules rules;
        rules.planSendTime = unchanged;
        QString error;
        // This text uses data and item elements, the one further down row and col; Parse accepts
        // both.
        ASSERT_TRUE(rules.Parse(QStringLiteral("<data><item name='_guid_' value='{A}'/><item name='recipient' "
                                               "value='乙;丙;'/><item name='mobileno' value='138;139;'/>"
                                               "<item name='content' value='开庭&#10;改期'/><item name='plansendtime' "
                                               "value='") +
                                    c.plansendtime + QStringLiteral("'/><item name='smsstatus' value='2'/></data>"),
                                error))
            << error.toStdString();
        EXPECT_EQ(rules.guid, QStringLiteral("{A}"));
        EXPECT_EQ(rules.recipient, QStringLiteral("乙;丙;"));
        EXPECT_EQ(rules.mobileNo, QStringLiteral("138;139;"));
        // The line feed is written as a character reference in the XML, since a bare line break in
        // an attribute value is read as a blank.
        EXPECT_EQ(rules.content, QStringLiteral("开庭\n改期"));
        EXPECT_EQ(rules.planSend, c.planSend);
        EXPECT_EQ(rules.planSendTime, c.planned);
    }

    PMSmsSendRules rules;
    rules.SetEmpGUID(QStringLiteral("{EMP}"));
    QString error;
    // Recipient and number are left out here, and Build has to write them as empty columns. The
    // content carries two escaped characters to follow through reading and writing.
    ASSERT_TRUE(rules.Parse(QStringLiteral("<row><col name='_guid_' value='{A}'/><col name='content' value='x&lt;&apos;'/>"
                                           "<col name='plansendtime' value='2031-05-06 14:30:00'/></row>"),
                            error));
    QString row;
    // The same parsed time is written with timing on and left empty with timing off, so the flag
    // passed to Build decides, not the time the rules hold.
    for (bool timed : {true, false}) {
        ASSERT_TRUE(rules.Build(row, timed, error)) << error.toStdString();
        // Compared as whole text, so the order and spelling of the columns and the fixed values
        // count too. The apostrophe comes out plain because the values stand in double quotes; the
        // less-than sign has to stay escaped.
        EXPECT_EQ(row, QStringLiteral("<row><col name=\"_guid_\" value=\"{A}\"/><col name=\"empguid\" value=\"{EMP}\"/>"
                                      "<col name=\"recipient\" value=\"\"/><col name=\"mobileno\" value=\"\"/>"
                                      "<col name=\"content\" value=\"x&lt;'\"/><col name=\"plansendtime\" value=\"") +
                           (timed ? QStringLiteral("2031-05-06 14:30:00") : QString()) +
                           QStringLiteral("\"/><col name=\"SmsStatus\" value=\"1\"/><col name=\"Categories\" value=\"0\"/>"
                                          "<col name=\"lockstatus\" value=\"0\"/><col name=\"priority\" value=\"0\"/>"
                                          "<col name=\"sendtime\" value=\"\"/></row>"));
    }

    // A text that does not parse changes nothing.
    rules.content = QStringLiteral("留着");
    // The col element is not closed, so the text is not well-formed; the content set just before
    // must remain.
    EXPECT_FALSE(rules.Parse(QStringLiteral("<row><col name='content' value='x'></row>"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rules.content, QStringLiteral("留着"));
}

// The stored text wins unless it is empty or absent; then the default signature is used, whether
// or not signing is on.
TEST_F(PMSmsRules, TheSignatureChoiceComesFromTheHistoryOrTheDefault)
{
    // "1" and "1," switch the signature on; "0", "yes" and a missing history leave it off.
    const struct
    {
        const char *name;
        QString history;
        bool sign;
        QString signText;
    } cases[] = {
        {"none: off with the default", QString(), false, QStringLiteral("诉讼部-张三")},
        {"on", QStringLiteral("<group><option name='bSign' value='1'/><option name='sSigntext' value='张律师'/></group>"),
         true, QStringLiteral("张律师")},
        {"\"1,\" is on too",
         QStringLiteral("<group><option name='bSign' value='1,'/><option name='sSigntext' value='张律师'/></group>"), true,
         QStringLiteral("张律师")},
        {"off with an empty text takes the default",
         QStringLiteral("<group><option name='bSign' value='0'/><option name='sSigntext' value=''/></group>"), false,
         QStringLiteral("诉讼部-张三")},
        {"anything else is off", QStringLiteral("<group><option name='bSign' value='yes'/></group>"), false,
         QStringLiteral("诉讼部-张三")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PMSmsSendRules rules;
        // Set before ReadHistory, which needs the default at the moment it finds no stored text.
        rules.SetDefSignText(QStringLiteral("诉讼部-张三"));
        rules.ReadHistory(c.history);
        EXPECT_EQ(rules.sign, c.sign);
        EXPECT_EQ(rules.signText, c.signText);
        // What is written reads back the same.
        PMSmsSendRules again;
        // This object has no default signature, so its text can only come from the XML that
        // HistoryXml wrote.
        again.ReadHistory(rules.HistoryXml());
        EXPECT_EQ(again.sign, c.sign);
        EXPECT_EQ(again.signText, c.signText);
    }
    PMSmsSendRules rules;
    rules.sign = true;
    rules.signText = QStringLiteral("张律师");
    // Fixes the written form itself; the round trip above would not notice a change made to
    // reading and writing alike.
    EXPECT_EQ(rules.HistoryXml(), QStringLiteral("<group><option name=\"bSign\" value=\"1\"/>"
                                                 "<option name=\"sSigntext\" value=\"张律师\"/></group>"));
}

// The GUID has to go with the message: ReadInput keeps one that is there, so the next message
// would otherwise carry the number of the last.
TEST_F(PMSmsRules, TheNextMessageKeepsOnlyTheSignature)
{
    PMSmsSendRules rules;
    PMSmsSendRules::Input in = Input(2);
    in.sign = true;
    in.signText = QStringLiteral("张律师");
    in.timed = true;
    rules.ReadInput(in, QStringLiteral("乙;丙;"), QStringLiteral("138;139;"));
    rules.ClearForNext();
    EXPECT_EQ(rules.guid, QString());
    EXPECT_EQ(rules.recipient, QString());
    EXPECT_EQ(rules.mobileNo, QString());
    EXPECT_EQ(rules.content, QString());
    EXPECT_FALSE(rules.planSend);
    // One day after the fixed present, not the hour ahead that the input carried.
    EXPECT_EQ(rules.planSendTime, kNow.addDays(1));
    EXPECT_TRUE(rules.sign);
    EXPECT_EQ(rules.signText, QStringLiteral("张律师"));
}

} // namespace
