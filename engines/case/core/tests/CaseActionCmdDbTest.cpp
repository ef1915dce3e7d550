// SPDX-License-Identifier: GPL-3.0-or-later
// The case action, fee, payment and case contact commands of the case command library on a seeded
// firm database, both backends, with recording stand-ins for the data classes: what each handler
// hands its class, how it reads the answer, the close-approval decision, and the rights and
// ownership checks on the named case.
#include "CaseCmdTestFixture.h"

#include "PcuGeneralItems.h"

#include <QtCore/QRegularExpression>

namespace {

// Each kind of record comes in pairs: the plain name is seeded under kOwnCase and the one ending
// in Elsewhere under kOtherCase. The ownership tests rest on that split, so a new constant needs a
// matching row in SetUp.
const QString kTrans = CaseCmdsOnFirmDatabase::Guid('B', 1);
const QString kTransElsewhere = CaseCmdsOnFirmDatabase::Guid('B', 2);
const QString kProg = CaseCmdsOnFirmDatabase::Guid('C', 1);
const QString kProgElsewhere = CaseCmdsOnFirmDatabase::Guid('C', 2);
const QString kLeadContact = CaseCmdsOnFirmDatabase::Guid('D', 1);
const QString kClientContact = CaseCmdsOnFirmDatabase::Guid('D', 2);
const QString kContactElsewhere = CaseCmdsOnFirmDatabase::Guid('D', 3);

// The root's "name" and the (name, value) pairs of a row text's cols.
struct Row
{
    QString name;
    // A vector rather than a map, so the order of the cols and repeated names both count when two
    // rows are compared. That is how a test notices an option that was moved or sent twice.
    std::vector<std::pair<QString, QString>> cols;
    bool operator==(const Row &) const = default;
};

// Text that does not parse gives an empty Row instead of a failure here; the caller's comparison
// with a filled Row then fails. A wrong root name is reported but reading goes on, so the
// comparison still shows the cols.
Row ReadRow(const QString &sXml)
{
    Row row;
    pelk::xml::Document doc;
    if (!doc.loadXml(sXml))
        return row;
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("row"));
    row.name = doc.documentElement().attribute(QStringLiteral("name"));
    for (const pelk::xml::Node &col : doc.documentElement().selectNodes(QStringLiteral("col")))
        row.cols.emplace_back(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
    return row;
}

// The member a call line names, and its arguments.
QString Member(const QString &sCall)
{
    // Cuts at the first parenthesis: "AddItemFee(g||-1)" gives "AddItemFee".
    return sCall.section(u'(', 0, 0);
}

QStringList Args(const QString &sCall)
{
    // Takes what follows the first parenthesis, drops the closing one and splits at the bars.
    // Empty arguments are kept, so "AddItemFee(g||-1)" gives "g", "" and "-1". An argument that
    // itself holds a bar would come out as two, which the size checks of the callers would catch.
    return sCall.section(u'(', 1).chopped(1).split(u'|');
}

// Adds one fee entry and one progress record to both kOwnCase and kOtherCase, and contacts to the
// same two. kViewCase gets none, so a refusal there must come from the rights check and not from a
// record of that case.
class CaseActionCmds : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion leaves only the function it stands in. Without this wrapper a failed
        // base set-up would go on to the inserts below.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type) VALUES ($1, $2, 1), ($3, $4, 1)"),
                {kTrans, kOwnCase, kTransElsewhere, kOtherCase});
        Execute(QStringLiteral("INSERT INTO d_case_prog (_guid_, case_guid, title) VALUES ($1, $2, '立案'), ($3, $4, '立案')"),
                {kProg, kOwnCase, kProgElsewhere, kOtherCase});
        // The own case has two contacts because deletion treats them differently: type 1 is
        // refused as the lead lawyer, type 4 may go. $1 is used twice, so five values fill three
        // rows.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '主办', 1), ($1, $3, '客户', 4), ($4, $5, '别人', 4)"),
                {kOwnCase, kLeadContact, kClientContact, kOtherCase, kContactElsewhere});
    }

    // Updates the existing option row only; if the name were absent, nothing would change and no
    // error would show. The value is text, so tests can store something that is not a number.
    void SetEndApproval(const QString &sValue)
    {
        Execute(QStringLiteral("UPDATE s_sys_config SET option_value = $1 WHERE option_name = 'end.approval'"), {sValue});
    }

    // A definition of the function that answers sSql.
    void StandIn(const QString &sName, const QStringList &cParams, const QString &sSql)
    {
        // The declared parameters are what the SQL may name between percent signs, such as
        // %UserGUID%.
        QString params;
        for (const QString &param : cParams)
            params += QStringLiteral("<param name=\"%1\" type=\"text\" value=\"x\"/>").arg(param);
        QString sql = sSql;
        // The SQL becomes element text in the definition, where a bare "<" would open a tag: "<>"
        // has to arrive as "&lt;&gt;". Ampersands are not escaped, so SQL passed in must not
        // contain one.
        sql.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
        // The three texts are filled in by one arg call. Chained calls would search the text
        // already inserted, and a "%" followed by a digit in the SQL could be taken for a place
        // marker.
        ReplaceFunction(sName, QStringLiteral("<functiondef name=\"%1\"><paramdef>%2</paramdef><function "
                                              "name=\"public.getdata\"><param name=\"sql\">%3</param></function>"
                                              "</functiondef>")
                                   .arg(sName, params, sql));
    }
};

} // namespace

// The seven dialogs get the command's root name and every option, known or not, twice; their data
// decides 0 or 2; a class that fails says why, or the handler does when the class recorded nothing.
TEST_P(CaseActionCmds, DialogCommandsHandOverTheOptionsAndJudgeTheAnswer)
{
    struct Case
    {
        const char *command;
        // The method the command must reach, spelled as the recorded call line spells it.
        const char *member;
    };
    const Case commands[] = {
        {"case.file", "CaseFile"},         {"case.restore", "CaseRestore"},
        {"case.setsfb", "CaseSFB"},        {"case.setla", "CaseLA"},
        {"case.setcommissionrate", "CaseCommissionRate"}, {"case.setchargetype", "CaseChargeType"},
        {"case.close", "CaseClose"},
    };
    struct Outcome
    {
        const char *what;
        bool answer;
        QString error;
        // What the dialog hands back as its data. With a true answer, empty data means that the
        // user cancelled, and the command returns RCR_RESULT_USERCANCELED.
        QString result;
        ENUM_CMD_RESULT code;
        // The expected error text. "*" stands for the handler's own wording, of which only the
        // ending is checked because it differs from command to command.
        QString message;
    };
    // The answer flag and the data are judged separately: true with data is success, true without
    // data is a cancel, and false is an error whether or not the class left a text.
    const Outcome outcomes[] = {
        {"confirmed", true, {}, QStringLiteral("<row><col name='x' value='1'/></row>"), RCR_RESULT_SUCCESS, {}},
        {"cancelled", true, {}, {}, RCR_RESULT_USERCANCELED, {}},
        {"failed with its error", false, QStringLiteral("对话框出错"), {}, RCR_RESULT_ERROR, QStringLiteral("对话框出错")},
        {"failed without error", false, {}, {}, RCR_RESULT_ERROR, QStringLiteral("*")},
    };
    for (const Case &c : commands) {
        for (const Outcome &o : outcomes) {
            SCOPED_TRACE(std::string(c.command) + " " + o.what);
            // Clears the calls and answers of the previous round. Without it the check for exactly
            // one call would fail from the second round on.
            script = FakeScript{};
            script.answer = o.answer;
            script.error = o.error;
            script.result = o.result;
            // "whatever" is an option that no command knows, and its value holds an escaped
            // ampersand. Together they show that options pass through unfiltered and that the
            // value is decoded and encoded again correctly on the way.
            const Answer answer =
                Run(QStringLiteral("<cmd from='casewin' name='%1'><option name='case_guid' value='%2'/>"
                                   "<option name='whatever' value='a &amp; b'/></cmd>")
                        .arg(QString::fromLatin1(c.command), kOwnCase));
            EXPECT_EQ(answer.code, o.code);
            if (o.code == RCR_RESULT_ERROR) {
                // Both kinds of failure carry the number -1; only the text tells them apart.
                EXPECT_EQ(answer.errNo, QStringLiteral("-1"));
                if (o.message == u"*")
                    EXPECT_TRUE(answer.errMsg.endsWith(QStringLiteral("出错。"))) << answer.errMsg.toStdString();
                else
                    EXPECT_EQ(answer.errMsg, o.message);
            } else {
                // Also covers the cancelled round, where the expected result is empty.
                EXPECT_EQ(answer.result, o.result);
            }
            // Fatal on purpose, since the lines below index the first call.
            ASSERT_EQ(script.calls.size(), 1);
            EXPECT_EQ(Member(script.calls[0]), QString::fromLatin1(c.member));
            const QStringList args = Args(script.calls[0]);
            ASSERT_EQ(args.size(), 2);
            // The class receives the same options text in both arguments. Comparing them here lets
            // the rest of the test read only the first.
            EXPECT_EQ(args[0], args[1]);
            pelk::xml::Document doc;
            ASSERT_TRUE(doc.loadXml(args[0])) << args[0].toStdString();
            // The sender's "from" attribute must survive on the root of the row, next to the
            // command name that ReadRow returns.
            EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("from")), QStringLiteral("casewin"));
            Row expected{QString::fromLatin1(c.command), {{QStringLiteral("case_guid"), kOwnCase},
                                                          {QStringLiteral("whatever"), QStringLiteral("a & b")}}};
            // Closing is the one dialog command that adds a col of its own, and it adds it last.
            // The member is turned into a std::string because comparing two char pointers would
            // compare addresses, not text.
            if (c.member == std::string("CaseClose"))
                expected.cols.emplace_back(QStringLiteral("closeapproval"), QStringLiteral("0"));
            EXPECT_EQ(ReadRow(args[0]), expected);
            // The class must also be given the listener of the case group.
            EXPECT_EQ(script.listener, Listener(PELK_DATACHANGE_ID_CASE));
        }
    }
}

// "end.approval" asks for the exemption of any value but 0; the sender's own decision never stands.
TEST_P(CaseActionCmds, CloseDecidesTheApprovalFromTheFirmsOptionAndTheRight)
{
    struct Case
    {
        // The label that SCOPED_TRACE prints, so a failure names its row.
        const char *what;
        QString endApproval;
        // True logs on the clerk, whose exemption the firm's own definition refuses; false logs on
        // the administrator, who holds it.
        bool clerk;
        // SQL to answer the rights check with; empty leaves the current definition in place.
        QString rightStandIn;
        ENUM_CMD_RESULT code;
        QString approval;
        QString error;
    };
    // The query succeeds, but its result text holds no code. That must count as a refusal: the
    // administrator, normally exempt, then gets approval "1".
    const QString noCode = QStringLiteral("SELECT '没有结果' AS result_str WHERE '%UserGUID%' <> '%uid%'");
    // Names a table that does not exist, so the rights check itself fails. This must end the
    // command with an error rather than be read as a yes or a no.
    const QString failing = QStringLiteral("SELECT x FROM t_no_such_table WHERE '%UserGUID%' <> '%uid%'");
    // Two facts decide: an option of 0, or one that is not a number, gives "0" without asking for
    // the right; otherwise the exemption gives "0" and its lack gives "1". 70000 guards the width
    // of the conversion: Qt's 16-bit conversion returns 0 on overflow, which would switch the
    // approval off. The last row keeps the failing check in place and still succeeds, which proves
    // that the check is not consulted.
    const Case cases[] = {
        {"off", QStringLiteral("0"), true, {}, RCR_RESULT_SUCCESS, QStringLiteral("0"), {}},
        {"not a number is off", QStringLiteral("x"), true, {}, RCR_RESULT_SUCCESS, QStringLiteral("0"), {}},
        {"on, exemption held", QStringLiteral("1"), false, {}, RCR_RESULT_SUCCESS, QStringLiteral("0"), {}},
        {"on, exemption refused", QStringLiteral("1"), true, {}, RCR_RESULT_SUCCESS, QStringLiteral("1"), {}},
        {"beyond 16 bits", QStringLiteral("70000"), true, {}, RCR_RESULT_SUCCESS, QStringLiteral("1"), {}},
        {"beyond 16 bits, held", QStringLiteral("70000"), false, {}, RCR_RESULT_SUCCESS, QStringLiteral("0"), {}},
        {"answer without a code", QStringLiteral("1"), false, noCode, RCR_RESULT_SUCCESS, QStringLiteral("1"), {}},
        {"failing check", QStringLiteral("1"), false, failing, RCR_RESULT_ERROR, {}, QStringLiteral("*")},
        {"off asks nothing", QStringLiteral("0"), false, failing, RCR_RESULT_SUCCESS, QStringLiteral("0"), {}},
    };
    // Rows with a stand-in come last: the firm's own definition is not put back.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script = FakeScript{};
        // Any data that is not empty will do; empty data would turn the successful rows into
        // cancels.
        script.result = QStringLiteral("<row/>");
        SetEndApproval(c.endApproval);
        if (!c.rightStandIn.isEmpty())
            StandIn(QStringLiteral("pco.AccValidateFun"), {QStringLiteral("UserGUID"), QStringLiteral("uid")},
                    c.rightStandIn);
        // The log-on is repeated for each row, so no row depends on the user of the one before it.
        if (c.clerk)
            ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
        else
            ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        // The sender's own "0" is dropped, wherever it stands.
        const Answer answer = Run(Cmd(QStringLiteral("case.close"), {{QStringLiteral("closeapproval"), QStringLiteral("0")},
                                                                      {QStringLiteral("case_guid"), kOwnCase}}));
        EXPECT_EQ(answer.code, c.code) << answer.errMsg.toStdString();
        if (c.code == RCR_RESULT_ERROR) {
            // The approval is settled before the dialog opens, so a failing check must leave no
            // call behind.
            EXPECT_TRUE(script.calls.isEmpty());
            EXPECT_FALSE(answer.errMsg.isEmpty());
        } else {
            ASSERT_EQ(script.calls.size(), 1);
            const Row row = ReadRow(Args(script.calls[0])[0]);
            // The sender put closeapproval first, yet it is expected once and last. Overwriting
            // the sent value in place would fail on the order, and appending without dropping it
            // would fail on the number of cols.
            EXPECT_EQ(row.cols, (std::vector<std::pair<QString, QString>>{{QStringLiteral("case_guid"), kOwnCase},
                                                                          {QStringLiteral("closeapproval"), c.approval}}));
        }
    }
}

// The option that governs approval cannot be read here, so the command must stop with its own
// message instead of assuming a default.
TEST_P(CaseActionCmds, CloseWithUnreadableOptionsShowsNoDialog)
{
    StandIn(QStringLiteral("sysoption.getitems"), {}, QStringLiteral("SELECT x FROM t_no_such_table"));
    const Answer answer = Run(Cmd(QStringLiteral("case.close"), {{QStringLiteral("case_guid"), kOwnCase}}));
    EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
    EXPECT_EQ(answer.errMsg, QStringLiteral("读取所内系统设置出错!"));
    EXPECT_TRUE(script.calls.isEmpty());
}

// The progress commands ask the progress rights of the case, by command and mode; a view never edits
// and a delete touches only a record of the named case.
TEST_P(CaseActionCmds, ProgressCommandsAskTheProgressRightsOfTheCase)
{
    struct Case
    {
        const char *what;
        QString cmd;
        // The expected method, for NewProgCase followed by the mode it received. Left empty in
        // rows that expect an error.
        QString call;
        QString error;
    };
    // Sends kProg even with a case it does not belong to. The rows on kViewCase and kOtherCase
    // therefore also fix the order of the checks: a missing right is reported before the record's
    // case is looked at.
    const auto prog = [](const QString &name, const QString &caseGuid, const QString &mode) {
        std::vector<std::pair<QString, QString>> options{{QStringLiteral("case_guid"), caseGuid},
                                                         {QStringLiteral("progguid"), kProg}};
        // Only a null mode leaves the option out; an empty but not null string would still be
        // sent.
        if (!mode.isNull())
            options.emplace_back(QStringLiteral("mode"), mode);
        return Cmd(name, options);
    };
    // On kViewCase, modes 0 and 1 are refused and mode 2 is allowed, so the mode picks the right
    // that is asked. A mode such as "x" must not slip through as a view; it is refused like 0. The
    // view command is sent mode 1 and must still deliver 2, or a viewer could reach the editor.
    const Case cases[] = {
        {"window on own case", prog(QStringLiteral("case.prog"), kOwnCase, {}), QStringLiteral("ProgCase"), {}},
        {"window on viewed case", prog(QStringLiteral("case.prog"), kViewCase, {}), QStringLiteral("ProgCase"), {}},
        {"view forces mode 2", prog(QStringLiteral("case.prog.view"), kViewCase, QStringLiteral("1")),
         QStringLiteral("NewProgCase mode=2"), {}},
        {"view without right", prog(QStringLiteral("case.prog.view"), kOtherCase, QStringLiteral("2")), {}, kNoCaseRight},
        {"new on own case", prog(QStringLiteral("case.prog.new"), kOwnCase, QStringLiteral("0")),
         QStringLiteral("NewProgCase mode=0"), {}},
        {"new needs add", prog(QStringLiteral("case.prog.new"), kViewCase, QStringLiteral("0")), {}, kNoCaseRight},
        {"edit needs edit", prog(QStringLiteral("case.prog.new"), kViewCase, QStringLiteral("1")), {}, kNoCaseRight},
        {"view mode of new needs view", prog(QStringLiteral("case.prog.new"), kViewCase, QStringLiteral("2")),
         QStringLiteral("NewProgCase mode=2"), {}},
        {"mode not a number needs add", prog(QStringLiteral("case.prog.new"), kViewCase, QStringLiteral("x")), {},
         kNoCaseRight},
        {"delete on own case", prog(QStringLiteral("case.prog.delete"), kOwnCase, {}), QStringLiteral("DeleteProgCase"), {}},
        {"delete needs del", prog(QStringLiteral("case.prog.delete"), kViewCase, {}), {}, kNoCaseRight},
        {"delete of another case's record",
         Cmd(QStringLiteral("case.prog.delete"),
             {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("progguid"), kProgElsewhere}}),
         {}, QStringLiteral("该进度记录不属于这个卷宗。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script = FakeScript{};
        const Answer answer = Run(c.cmd);
        if (c.error.isEmpty()) {
            EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
            ASSERT_EQ(script.calls.size(), 1);
            QString call = Member(script.calls[0]);
            // Only this method's call is compared with its mode, giving for example "NewProgCase
            // mode=2".
            if (call == u"NewProgCase") {
                PcuGeneralItems options;
                options.Parse(Args(script.calls[0])[0]);
                call += QStringLiteral(" mode=") + options.GetItemValueByName(QStringLiteral("mode"));
                // The three are case_guid, progguid and mode. A forced mode added beside the
                // sender's would make four, which a lookup by name alone could miss.
                EXPECT_EQ(options.Count(), 3);
            }
            EXPECT_EQ(call, c.call);
        } else {
            EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
            EXPECT_EQ(answer.errMsg, c.error);
            // A refusal must come before the class is reached, not merely be reported afterwards.
            EXPECT_TRUE(script.calls.isEmpty());
        }
    }
}

// The progress window's refusal is shown by the check; the command then reports nothing again.
TEST_P(CaseActionCmds, ProgressWindowRefusalIsShownOnceAndReportedEmpty)
{
    // The same missing right that case.prog.view returns in its answer takes another path here:
    // the text goes to the message box once, and the answer carries number 0 and no text. A caller
    // that shows the answer's text therefore does not repeat it.
    const Answer answer = Run(Cmd(QStringLiteral("case.prog"), {{QStringLiteral("case_guid"), kOtherCase}}));
    EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
    EXPECT_EQ(answer.errNo, QStringLiteral("0"));
    EXPECT_EQ(answer.errMsg, QString());
    EXPECT_EQ(messages.texts(), QStringList{kNoCaseRight});
    EXPECT_TRUE(script.calls.isEmpty());
}

// Fees, payments and case contacts change only with the right on the named case, and only entries or
// contacts of that case.
TEST_P(CaseActionCmds, FeesPaymentsAndContactsNeedTheRightAndAnItemOfTheCase)
{
    struct Case
    {
        const char *what;
        QString cmd;
        // The complete expected call text, several calls being joined by a space; empty in rows
        // that expect an error.
        QString call;
        QString error;
    };
    const QString own = kOwnCase;
    const auto trans = [&](const QString &name, const QString &caseGuid, const QString &transGuid) {
        return Cmd(name, {{QStringLiteral("case_guid"), caseGuid}, {QStringLiteral("trans_guid"), transGuid}});
    };
    const auto contact = [&](const QString &name, const QString &caseGuid, const QString &contactGuid) {
        return Cmd(name, {{QStringLiteral("case_guid"), caseGuid}, {QStringLiteral("contact_guid"), contactGuid}});
    };
    const QString elsewhereTrans = QStringLiteral("该收费记录不属于这个卷宗。");
    const QString elsewhereContact = QStringLiteral("该联系人不是这个卷宗的联系人。");
    // Defaults show in the call text: a trans_type that is missing or not a number becomes -1, a
    // missing case_input becomes 1, but one that is not a number becomes 0. A case named by number
    // is handed on by number with the guid left empty, and its right is still checked. Deleting on
    // kViewCase with an entry of kOwnCase reports the missing right, so that check precedes
    // ownership.
    const Case cases[] = {
        {"fee without type", Cmd(QStringLiteral("case.newtransfee"), {{QStringLiteral("case_guid"), own}}),
         QStringLiteral("AddItemFee(%1||-1)").arg(own), {}},
        {"fee with type", Cmd(QStringLiteral("case.newtransfee"), {{QStringLiteral("case_guid"), own}, {QStringLiteral("trans_type"), QStringLiteral("3")}}),
         QStringLiteral("AddItemFee(%1||3)").arg(own), {}},
        {"payment, type no number", Cmd(QStringLiteral("case.newtranspayment"), {{QStringLiteral("case_guid"), own}, {QStringLiteral("trans_type"), QStringLiteral("x")}}),
         QStringLiteral("AddItemPayment(%1||-1)").arg(own), {}},
        {"fee by case number", Cmd(QStringLiteral("case.newtransfee"), {{QStringLiteral("case_id"), QStringLiteral("2026-0001")}}),
         QStringLiteral("AddItemFee(|2026-0001|-1)"), {}},
        {"fee by another case's number", Cmd(QStringLiteral("case.newtransfee"), {{QStringLiteral("case_id"), QStringLiteral("2026-0003")}}),
         {}, kNoCaseRight},
        {"fee by an unknown number", Cmd(QStringLiteral("case.newtransfee"), {{QStringLiteral("case_id"), QStringLiteral("1999-9")}}),
         {}, QStringLiteral("您输入的卷宗编号不存在。")},
        {"fee of no case", Cmd(QStringLiteral("case.newtransfee"), {}), {}, QStringLiteral("未指定卷宗。")},
        {"fee on a viewed case", Cmd(QStringLiteral("case.newtransfee"), {{QStringLiteral("case_guid"), kViewCase}}), {}, kNoCaseRight},
        {"edit entry", trans(QStringLiteral("case.edittrans"), own, kTrans), QStringLiteral("EditItem(%1|%2)").arg(own, kTrans), {}},
        {"edit another case's entry", trans(QStringLiteral("case.edittrans"), own, kTransElsewhere), {}, elsewhereTrans},
        {"edit entry of a case without right", trans(QStringLiteral("case.edittrans"), kOtherCase, kTransElsewhere), {}, kNoCaseRight},
        {"delete entry", trans(QStringLiteral("case.deltrans"), own, kTrans), QStringLiteral("DeleteItem(%1|%2)").arg(own, kTrans), {}},
        {"delete another case's entry", trans(QStringLiteral("case.deltrans"), own, kTransElsewhere), {}, elsewhereTrans},
        {"delete on a viewed case", trans(QStringLiteral("case.deltrans"), kViewCase, kTrans), {}, kNoCaseRight},
        {"new contact", Cmd(QStringLiteral("case.newcontact"), {{QStringLiteral("case_guid"), own}}),
         QStringLiteral("AddItem(%1||1|-1)").arg(own), {}},
        {"new contact, case fixed", Cmd(QStringLiteral("case.newcontact"), {{QStringLiteral("case_guid"), own}, {QStringLiteral("case_input"), QStringLiteral("0")}, {QStringLiteral("contact_type"), QStringLiteral("4")}}),
         QStringLiteral("AddItem(%1||0|4)").arg(own), {}},
        {"new contact, case input no number", Cmd(QStringLiteral("case.newcontact"), {{QStringLiteral("case_guid"), own}, {QStringLiteral("case_input"), QStringLiteral("x")}}),
         QStringLiteral("AddItem(%1||0|-1)").arg(own), {}},
        {"new contact on a viewed case", Cmd(QStringLiteral("case.newcontact"), {{QStringLiteral("case_guid"), kViewCase}}), {}, kNoCaseRight},
        {"edit contact", contact(QStringLiteral("case.editcontact"), own, kClientContact),
         QStringLiteral("EditItem(%1|%2)").arg(own, kClientContact), {}},
        {"edit another case's contact", contact(QStringLiteral("case.editcontact"), own, kContactElsewhere), {}, elsewhereContact},
        {"edit contact without right", contact(QStringLiteral("case.editcontact"), kOtherCase, kContactElsewhere), {}, kNoCaseRight},
        {"delete contact", contact(QStringLiteral("case.delcontact"), own, kClientContact),
         QStringLiteral("CheckContactType(%1|%2) DeleteItem(%1|%2)").arg(own, kClientContact), {}},
        {"delete the lead lawyer", contact(QStringLiteral("case.delcontact"), own, kLeadContact), {}, QStringLiteral("主办律师不能删除。")},
        {"delete another case's contact", contact(QStringLiteral("case.delcontact"), own, kContactElsewhere), {}, elsewhereContact},
        {"delete contact without right", contact(QStringLiteral("case.delcontact"), kViewCase, kClientContact), {}, kNoCaseRight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script = FakeScript{};
        script.result = QStringLiteral("<row/>");
        const Answer answer = Run(c.cmd);
        if (c.error.isEmpty()) {
            EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
            // Comparing the joined text also checks order and number of calls: deleting a contact
            // must run CheckContactType before DeleteItem, with the same two arguments.
            EXPECT_EQ(script.calls.join(u' '), c.call);
        } else {
            EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
            EXPECT_EQ(answer.errMsg, c.error);
            // The lead lawyer's row ends here too, so that refusal comes even before
            // CheckContactType is called.
            EXPECT_TRUE(script.calls.isEmpty()) << script.calls.join(u' ').toStdString();
        }
    }
}

// A deleted case contact is announced on the case group with its case, so only that case's window
// refreshes; a contact the class cannot read is never deleted.
TEST_P(CaseActionCmds, ContactDeletionIsAnnouncedOnTheCaseGroup)
{
    std::vector<QStringList> caseEvents;
    std::vector<QStringList> contactEvents;
    // The context object of both connections, whose lambdas hold references to the two vectors.
    // Declared after them, it is destroyed first and cuts the connections while the vectors still
    // exist.
    QObject receiver;
    QObject::connect(Listener(PELK_DATACHANGE_ID_CASE), &DataChangeListener::DataDeleted, &receiver,
                     [&](qint32 id, const QString &dataId, const QString &item) {
                         caseEvents.push_back({QString::number(id), dataId, item});
                     });
    // Listens on the contact group as well, to prove that nothing is announced there.
    QObject::connect(Listener(PELK_DATACHANGE_ID_CONTACT), &DataChangeListener::DataDeleted, &receiver,
                     [&](qint32 id, const QString &dataId, const QString &item) {
                         contactEvents.push_back({QString::number(id), dataId, item});
                     });
    // Used again in the loop below. That works because the recorded DeleteItem leaves the seeded
    // contact in the table, so the ownership check passes each time.
    const QString cmd = Cmd(QStringLiteral("case.delcontact"),
                            {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("contact_guid"), kClientContact}});
    const Answer done = Run(cmd);
    EXPECT_EQ(done.code, RCR_RESULT_SUCCESS) << done.errMsg.toStdString();
    // One event only, with the deleted contact as the data id and the case as the item.
    EXPECT_EQ(caseEvents, (std::vector<QStringList>{{QStringLiteral("2001"), kClientContact, kOwnCase}}));
    EXPECT_TRUE(contactEvents.empty());

    struct Case
    {
        const char *what;
        QString error;
        QString message;
    };
    // When the class fails without recording an error, the command falls back to the lead lawyer's
    // refusal, so the message is never empty.
    const Case unreadable[] = {
        {"the class's error", QStringLiteral("读取卷宗联系人出错"), QStringLiteral("读取卷宗联系人出错")},
        {"no error recorded", {}, QStringLiteral("主办律师不能删除。")},
    };
    for (const Case &c : unreadable) {
        SCOPED_TRACE(c.what);
        script = FakeScript{};
        // Makes this one method fail.
        script.failing = QStringList{QStringLiteral("CheckContactType")};
        script.error = c.error;
        const Answer refused = Run(cmd);
        EXPECT_EQ(refused.code, RCR_RESULT_ERROR);
        EXPECT_EQ(refused.errMsg, c.message);
        // The list ends after the check: DeleteItem must not follow a failed CheckContactType.
        EXPECT_EQ(script.calls, QStringList{QStringLiteral("CheckContactType(%1|%2)").arg(kOwnCase, kClientContact)});
    }
}

// Until a class has registered, its commands fail and say so.
TEST_P(CaseActionCmds, CommandsOfAMissingClassAreNotAvailableYet)
{
    // An empty factory puts the registry in the state it has before a class registers.
    CaseClassFactory<ICaseUtils>::SetFactory({});
    CaseClassFactory<ICaseContactHelper>::SetFactory({});
    // The commands come without a progress or contact guid, on a case the user has rights to, so
    // the missing class is what the answer must report.
    for (const QString &name : {QStringLiteral("case.close"), QStringLiteral("case.prog.new"), QStringLiteral("case.delcontact")}) {
        SCOPED_TRACE(name.toStdString());
        const Answer answer = Run(Cmd(name, {{QStringLiteral("case_guid"), kOwnCase}}));
        EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
        // The message goes on to quote the command, so only the part up to its name is compared.
        EXPECT_TRUE(answer.errMsg.startsWith(QStringLiteral("系统不支持该命令：<cmd name=\"") + name))
            << answer.errMsg.toStdString();
    }
}

// Runs each test of the suite once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, CaseActionCmds, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
