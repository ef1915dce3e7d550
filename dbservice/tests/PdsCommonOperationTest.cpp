// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsCommonOperation.h"

#include "FakeDataAccess.h"

#include "PcuGeneralItems.h"
#include "PdaeColumnDataItems.h"
#include "PdaeFunctionResult.h"
#include "PelkConvert.h"
#include "PelkPassword.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks PdsCommonOperation against a scripted engine: logging on and off, contact logos, table
// update times, server time, lookup lists and creation stamps. The fixture registers answers under
// which the user zhang can log on; a test replaces the handlers it cares about, then examines the
// return value, the last error and the calls the engine received. A log-on reads the stored hash,
// checks the password locally, opens the session and reads the user and session records. A wrong
// password is reported through pco.logonrefused, and an opened session that cannot be used is
// ended through pco.logoff. The password has outer blanks and a capital letter because both must
// count.
const QString UserGUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString SessionGUID = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
const QString Password = QStringLiteral(" Geheim 1 ");

class PdsCommonOperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The operation object gets a plain pointer while the fixture keeps ownership. The engine
        // is declared before op and is therefore destroyed after it.
        op.SetDBAccessEngine(engine.get());
        op.SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{STATION}"), QStringLiteral("ws-7"));
        hash = pelk::crypto::hashPassword(Password);
        // The handler reads hash when it is called. An unknown login id yields no rows instead of
        // an error, which is how the log-on meets a user who does not exist.
        engine->on(QStringLiteral("pco.getuserpwd"), [this](const FakeDataAccess::Call &call) {
            if (call.value(QStringLiteral("UserID")) != u"zhang")
                return FakeDataAccess::Answer::None();
            return FakeDataAccess::Answer::OneRow(
                {{QStringLiteral("user_guid"), UserGUID}, {QStringLiteral("password"), hash}});
        });
        logOnAnswer(QStringLiteral("0"));
        engine->on(QStringLiteral("pco.getuserinfobyguid"),
                   FakeDataAccess::Answer::OneRow({{QStringLiteral("_guid_"), UserGUID},
                                                   {QStringLiteral("user_id"), QStringLiteral("zhang")}}));
        engine->on(QStringLiteral("pco.getsessioninfobyguid"),
                   FakeDataAccess::Answer::OneRow({{QStringLiteral("_guid_"), SessionGUID},
                                                   {QStringLiteral("id"), QStringLiteral("7")}}));
        engine->on(QStringLiteral("pco.logoff"), FakeDataAccess::Answer::OneRow({{QStringLiteral("result_code"), "0"}}));
        engine->on(QStringLiteral("pco.logonrefused"), FakeDataAccess::Answer::None());
    }

    // "pco.logon" answers this result code (nullptr: no such column) with a session.
    void logOnAnswer(const QString &code, bool withColumn = true, const QString &message = {})
    {
        // The session and user GUIDs are in the row whatever the code says, so a test can tell
        // whether the code decides the outcome and not the mere presence of a session.
        FakeDataAccess::Row row{{QStringLiteral("session_guid"), SessionGUID},
                                {QStringLiteral("result_str"), message},
                                {QStringLiteral("user_guid"), UserGUID}};
        // A column left out and a column with empty text are different inputs, and both are tried
        // in the result code cases.
        if (withColumn)
            row.prepend({QStringLiteral("result_code"), code});
        engine->on(QStringLiteral("pco.logon"), FakeDataAccess::Answer::OneRow(row));
    }

    std::shared_ptr<FakeDataAccess> engine = std::make_shared<FakeDataAccess>();
    PdsCommonOperation op;
    QString hash;
};

TEST_F(PdsCommonOperationTest, RightPasswordOpensTheSessionWithoutSendingAnyPassword)
{
    QString result;
    QString session;
    ASSERT_EQ(op.OptUserLogOn(QStringLiteral("zhang"), Password, 2, QStringLiteral("x"), result, &session), 0)
        << op.GetLastError().toStdString();
    EXPECT_EQ(op.GetLastError(), "");
    EXPECT_EQ(session, SessionGUID);

    const auto logon = engine->callsOf(QStringLiteral("pco.logon"));
    ASSERT_EQ(logon.size(), 1);
    QStringList names;
    for (const auto &p : logon[0].params)
        names << p.first;
    // The names are compared as a complete ordered list, so an added parameter, for instance one
    // carrying a password, fails the test.
    EXPECT_EQ(names, (QStringList{"sessionguid", "uid", "status", "extrainfo", "module", "stationguid", "stationname"}));
    EXPECT_EQ(logon[0].value(QStringLiteral("uid")), "zhang");
    EXPECT_EQ(logon[0].value(QStringLiteral("status")), "2");
    EXPECT_EQ(logon[0].value(QStringLiteral("module")), "pelk");
    EXPECT_EQ(logon[0].value(QStringLiteral("stationguid")), "{STATION}");
    EXPECT_EQ(logon[0].value(QStringLiteral("stationname")), "ws-7");
    // A GUID in braces has 36 + 2 = 38 characters. Its value is not fixed by the test, so the
    // length is what can be checked.
    EXPECT_EQ(logon[0].value(QStringLiteral("sessionguid")).size(), 38);
    // Neither the typed password nor the stored hash may appear in a parameter of any recorded
    // call, not even as part of a longer value.
    EXPECT_FALSE(engine->anyParamContains(Password));
    EXPECT_FALSE(engine->anyParamContains(hash));

    // The records read are those of the session and user that the server named.
    PdaeFunctionResult records;
    ASSERT_TRUE(records.Parse(result));
    EXPECT_EQ(records.GetResultDataItem(QStringLiteral("user"))->GetItemValueByName(QStringLiteral("user_id")), "zhang");
    EXPECT_EQ(records.GetResultDataItem(QStringLiteral("session"))->GetItemValueByName(QStringLiteral("id")), "7");
    EXPECT_EQ(engine->callsOf(QStringLiteral("pco.getuserinfobyguid"))[0].value(QStringLiteral("guid")), UserGUID);
    EXPECT_EQ(engine->callsOf(QStringLiteral("pco.getsessioninfobyguid"))[0].value(QStringLiteral("guid")), SessionGUID);
    // A successful log-on must leave its session open.
    EXPECT_TRUE(engine->callsOf(QStringLiteral("pco.logoff")).isEmpty());
}

TEST_F(PdsCommonOperationTest, UnknownLoginIdAndWrongPasswordGetTheSameAnswer)
{
    // Three wrong passwords for a known user and the right password for an unknown one. All four
    // must end alike, so that the answer does not reveal whether a login id exists.
    const std::pair<const char *, QString> cases[] = {
        {"zhang", QStringLiteral("Geheim 1")},  // blanks are part of the password
        {"zhang", QStringLiteral(" geheim 1 ")}, // so is the letter case
        {"zhang", QString()},
        {"nobody", Password},
    };
    for (const auto &[uid, pwd] : cases) {
        engine->recorded.clear();
        // Starts with old text to show that a refusal empties the output instead of leaving it
        // untouched.
        QString result = QStringLiteral("old");
        EXPECT_EQ(op.OptUserLogOn(QString::fromLatin1(uid), pwd, 2, {}, result), 2) << uid;
        EXPECT_EQ(op.GetLastError(), PdsCommonOperation::LogOnRefusedMessage());
        EXPECT_EQ(op.GetLastError(), "输入的用户名或密码错误。");
        EXPECT_EQ(result, "");
        // The password is decided before a session is requested, so a refusal leaves no session to
        // close.
        EXPECT_TRUE(engine->callsOf(QStringLiteral("pco.logon")).isEmpty());
        // The attempt is recorded with the typed login id and the station, never the password.
        const auto recorded = engine->callsOf(QStringLiteral("pco.logonrefused"));
        ASSERT_EQ(recorded.size(), 1) << uid;
        EXPECT_EQ(recorded[0].params, (FakeDataAccess::Params{{"uid", QString::fromLatin1(uid)}, {"module", "pelk"},
                                                              {"stationguid", "{STATION}"}, {"stationname", "ws-7"}}));
        // Every string contains the empty string, so this check would fail for the empty password
        // whatever was sent.
        if (!pwd.isEmpty()) {
            EXPECT_FALSE(engine->anyParamContains(pwd)) << uid;
        }
        EXPECT_FALSE(engine->anyParamContains(hash));
    }
    // A record that cannot be written leaves the refusal as it is.
    engine->on(QStringLiteral("pco.logonrefused"), FakeDataAccess::Answer::Fail(QStringLiteral("offline")));
    QString result;
    EXPECT_EQ(op.OptUserLogOn(QStringLiteral("nobody"), Password, 2, {}, result), 2);
    EXPECT_EQ(op.GetLastError(), PdsCommonOperation::LogOnRefusedMessage());
}

TEST_F(PdsCommonOperationTest, StoredTextThatIsNoHashLetsNobodyIn)
{
    // The typed password equals the stored text in each round. A comparison of plain text would
    // let the user in, so this shows that a stored value must be a valid hash before it can match.
    for (const QString &stored : {QString(), Password, QStringLiteral("-eXYZe-")}) {
        engine->on(QStringLiteral("pco.getuserpwd"), FakeDataAccess::Answer::OneRow(
                                                         {{QStringLiteral("user_guid"), UserGUID},
                                                          {QStringLiteral("password"), stored}}));
        QString result;
        EXPECT_EQ(op.OptUserLogOn(QStringLiteral("zhang"), stored, 2, {}, result), 2) << stored.toStdString();
    }
}

// One answer of pco.logon and what must follow from it: the value the log-on returns, and whether
// the session named in the answer has to be logged off.
struct ResultCodeCase
{
    const char *name;
    const char *code; // nullptr: no result_code column
    qint32 answer;
    bool sessionLoggedOff;
};

// Printed by name: the raw bytes would include padding.
void PrintTo(const ResultCodeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Combines the ordinary fixture with a parameter, so the cases run with the same SetUp and the
// same scripted user.
class LogOnResultCode : public PdsCommonOperationTest, public ::testing::WithParamInterface<ResultCodeCase>
{
};

TEST_P(LogOnResultCode, OnlyAPresentNumericZeroGrants)
{
    const ResultCodeCase &c = GetParam();
    logOnAnswer(c.code ? QString::fromLatin1(c.code) : QString(), c.code != nullptr, QStringLiteral("已在别处登录"));
    QString result;
    QString session = QStringLiteral("old");
    EXPECT_EQ(op.OptUserLogOn(QStringLiteral("zhang"), Password, 2, {}, result, &session), c.answer);
    // Any outcome but zero empties both outputs, including the old session text, and stops before
    // the user record is read.
    if (c.answer != 0) {
        EXPECT_EQ(result, "");
        EXPECT_EQ(session, "");
        EXPECT_TRUE(engine->callsOf(QStringLiteral("pco.getuserinfobyguid")).isEmpty());
    }
    // When the code cannot be read, the server may already have opened the session, so it is
    // logged off by the GUID from the answer. A readable refusal such as 3 or 17 causes no
    // log-off.
    const auto logoff = engine->callsOf(QStringLiteral("pco.logoff"));
    EXPECT_EQ(logoff.size(), c.sessionLoggedOff ? 1 : 0);
    if (c.sessionLoggedOff) {
        EXPECT_EQ(logoff[0].value(QStringLiteral("sessionguid")), SessionGUID);
    }
    // The message names both the function and the column, which tells an unusable answer apart
    // from a real refusal.
    if (c.answer == -1) {
        EXPECT_EQ(op.GetLastError(), "返回结果无效：pco.logon - result_code 缺失或不是数字。");
    }
    // For a readable refusal the server's own text becomes the last error.
    if (c.answer == 3) {
        EXPECT_EQ(op.GetLastError(), "已在别处登录");
    }
}

// Blanks around the zero are accepted, so " 0 " grants. The text 0.5 is not cut down to 0 but
// gives -1 like a missing code, while 3 and 17 are returned unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, LogOnResultCode,
                         ::testing::Values(ResultCodeCase{"Zero", "0", 0, false},
                                           ResultCodeCase{"ZeroWithBlanks", " 0 ", 0, false},
                                           ResultCodeCase{"Missing", nullptr, -1, true},
                                           ResultCodeCase{"Empty", "", -1, true},
                                           ResultCodeCase{"NotANumber", "ok", -1, true},
                                           ResultCodeCase{"Fraction", "0.5", -1, true},
                                           ResultCodeCase{"ElsewhereLoggedOn", "3", 3, false},
                                           ResultCodeCase{"OtherRefusal", "17", 17, false}),
                         [](const ::testing::TestParamInfo<ResultCodeCase> &info) {
                             // GoogleTest builds the test name from this text, so the names must
                             // be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(PdsCommonOperationTest, RefusalWithAnEmptyTextRecordsAnEmptyMessage)
{
    // The helper's default message is empty. No substitute text is put in its place, so callers
    // have to go by the return value 3.
    logOnAnswer(QStringLiteral("3"));
    QString result;
    EXPECT_EQ(op.OptUserLogOn(QStringLiteral("zhang"), Password, 2, {}, result), 3);
    EXPECT_EQ(op.GetLastError(), "");
}

TEST_F(PdsCommonOperationTest, FailedRecordReadLogsTheOpenSessionOff)
{
    // The failure comes after pco.logon has opened the session, so returning an error is not
    // enough: the session must be ended as well.
    engine->on(QStringLiteral("pco.getsessioninfobyguid"), FakeDataAccess::Answer::Fail(QStringLiteral("read failed")));
    QString result;
    QString session;
    EXPECT_EQ(op.OptUserLogOn(QStringLiteral("zhang"), Password, 2, {}, result, &session), -1);
    // The log-off that follows succeeds, yet the last error still holds the text of the read that
    // failed.
    EXPECT_EQ(op.GetLastError(), "read failed");
    EXPECT_EQ(result, "");
    EXPECT_EQ(session, "");
    const auto logoff = engine->callsOf(QStringLiteral("pco.logoff"));
    ASSERT_EQ(logoff.size(), 1);
    EXPECT_EQ(logoff[0].value(QStringLiteral("sessionguid")), SessionGUID);
}

TEST_F(PdsCommonOperationTest, EngineFailureBeforeTheSessionGivesMinusOne)
{
    engine->on(QStringLiteral("pco.getuserpwd"), FakeDataAccess::Answer::Fail(QStringLiteral("offline"), 1234));
    QString result;
    EXPECT_EQ(op.OptUserLogOn(QStringLiteral("zhang"), Password, 2, {}, result), -1);
    // An engine error number is appended to the text. Fail uses -1 when no number is given, and
    // such errors appear without the suffix, as in the failed record read.
    EXPECT_EQ(op.GetLastError(), "offline(ERR#: 1234)");
    // The failure came before pco.logon, so there is no session to end.
    EXPECT_TRUE(engine->callsOf(QStringLiteral("pco.logoff")).isEmpty());

    // An object that was given no engine returns -1 and records an error instead of letting an
    // exception out.
    PdsCommonOperation bare;
    EXPECT_EQ(bare.OptUserLogOn(QStringLiteral("zhang"), Password, 2, {}, result), -1);
    EXPECT_EQ(bare.GetLastError(), "对象变量或 With 块变量未设置(ERR#: 91)");
}

TEST_F(PdsCommonOperationTest, LogOffReturnsRowOne)
{
    QString row = QStringLiteral("old");
    ASSERT_TRUE(op.OptUserLogOff(SessionGUID, &row));
    // The caller gets the first row as XML text, with its index counted from 1.
    EXPECT_EQ(row, "<row index=\"1\"><col name=\"result_code\" value=\"0\"/></row>");
    EXPECT_EQ(engine->callsOf(QStringLiteral("pco.logoff"))[0].value(QStringLiteral("sessionguid")), SessionGUID);
    // A log-off that answers no row still succeeds. The old row text is emptied, so the caller
    // cannot mistake it for a new answer.
    engine->on(QStringLiteral("pco.logoff"), FakeDataAccess::Answer::None());
    ASSERT_TRUE(op.OptUserLogOff(SessionGUID, &row));
    EXPECT_EQ(row, "");
    // The row argument is optional.
    EXPECT_TRUE(op.OptUserLogOff(SessionGUID));
}

// Adds a temporary folder and an engine answer that really writes a file, so the tests can follow
// a logo from the call to its final name on disk. The folder is removed together with the fixture.
class ContactLogo : public PdsCommonOperationTest
{
protected:
    void contactAnswers(const QString &logoGUID, const QString &ext)
    {
        engine->on(QStringLiteral("pco.getcontactbyguid"),
                   FakeDataAccess::Answer::OneRow({{QStringLiteral("_guid_"), QStringLiteral("{C}")},
                                                   {QStringLiteral("name"), QStringLiteral("鹭汀律师事务所")},
                                                   {QStringLiteral("logo_guid"), logoGUID},
                                                   {QStringLiteral("file_ext_name"), ext}}));
        // Plays the engine's part: it writes three bytes to the path given in the file parameter
        // and returns no rows. The path is kept so that a test can compare it with the final name.
        // Calling contactAnswers again replaces both handlers.
        engine->on(QStringLiteral("pco.getcontactlogofilebyguid"), [this](const FakeDataAccess::Call &call) {
            writtenTo = call.value(QStringLiteral("file"));
            QFile file(writtenTo);
            file.open(QIODevice::WriteOnly);
            file.write("PNG");
            return FakeDataAccess::Answer::None();
        });
    }

    QTemporaryDir dir;
    QString writtenTo;
};

TEST_F(ContactLogo, LogoIsNamedAfterItsGuidOnlyOnceWritten)
{
    // Given in lower case on purpose, since the file name must carry the GUID in upper case.
    const QString logo = QStringLiteral("{abcdef01-2345-6789-abcd-ef0123456789}");
    // The three spellings of the extension must all lead to .png, without a doubled dot or a blank
    // in the name.
    for (const QString &ext : {QStringLiteral("png"), QStringLiteral(".png"), QStringLiteral(". png")}) {
        contactAnswers(logo, ext);
        QString xml;
        const QString folder = dir.path();
        ASSERT_TRUE(op.OptGetContactInfo(QStringLiteral("{C}"), xml, &folder)) << op.GetLastError().toStdString();
        const QString target = dir.path() + QStringLiteral("/{ABCDEF01-2345-6789-ABCD-EF0123456789}.png");
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(xml));
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("logo_file")), target);
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("name")), "鹭汀律师事务所");
        // Written under a name of its own first, in the same folder.
        EXPECT_NE(writtenTo, target);
        EXPECT_EQ(QFileInfo(writtenTo).path(), dir.path());
        // The working name must be gone once the logo stands under its final name, so a file with
        // the final name is a finished one.
        EXPECT_FALSE(QFileInfo::exists(writtenTo));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "PNG");
        // The rounds share one folder and one target, so from the second round on the target
        // already exists. A count of one shows that it is replaced and that no working file stays
        // behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(ContactLogo, DatabaseTextThatIsNoGuidOrShortExtensionFetchesNoLogo)
{
    // Both values become part of a file name, so each must have the right form as a whole. The
    // cases cover a path instead of a GUID, text after a valid GUID, an extension with path parts,
    // one that is too long, and a GUID without its closing brace.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("../../home/x"), QStringLiteral("png")},
        {QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789}/.."), QStringLiteral("png")},
        {QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789}"), QStringLiteral("png/../../x")},
        {QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789}"), QStringLiteral("verylongext")},
        {QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789"), QStringLiteral("png")},
    };
    for (const auto &[logo, ext] : cases) {
        engine->recorded.clear();
        contactAnswers(logo, ext);
        QString xml;
        const QString folder = dir.path();
        // An unusable logo does not spoil the contact: the call succeeds, and the record comes
        // back without a logo_file item.
        ASSERT_TRUE(op.OptGetContactInfo(QStringLiteral("{C}"), xml, &folder));
        EXPECT_TRUE(engine->callsOf(QStringLiteral("pco.getcontactlogofilebyguid")).isEmpty()) << logo.toStdString();
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(xml));
        EXPECT_EQ(items.GetItemByName(QStringLiteral("logo_file")), nullptr);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ContactLogo, WithoutFolderOrLogoOnlyTheRecordIsRead)
{
    // First a folder but no logo GUID, then a logo but no folder. Either one missing is enough to
    // skip the logo.
    contactAnswers(QString(), QStringLiteral("png"));
    QString xml;
    const QString folder = dir.path();
    ASSERT_TRUE(op.OptGetContactInfo(QStringLiteral("{C}"), xml, &folder));
    contactAnswers(QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789}"), QStringLiteral("png"));
    ASSERT_TRUE(op.OptGetContactInfo(QStringLiteral("{C}"), xml));
    // Two contacts were read with one call each, which leaves no room for a logo call.
    EXPECT_EQ(engine->recorded.size(), 2);
    EXPECT_EQ(engine->callsOf(QStringLiteral("pco.getcontactbyguid"))[0].value(QStringLiteral("guid")), "{C}");
}

TEST_F(ContactLogo, FailedLogoCallLeavesNoLogoAndNoFile)
{
    contactAnswers(QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789}"), QStringLiteral("png"));
    // Registered after contactAnswers because that helper sets a handler of its own for this
    // function, which must be replaced here.
    engine->on(QStringLiteral("pco.getcontactlogofilebyguid"),
               FakeDataAccess::Answer::Fail(QStringLiteral("No data retrieved from database.")));
    QString xml;
    const QString folder = dir.path();
    // The failed logo call is not passed on as a failure of the contact, whose record is still
    // returned.
    ASSERT_TRUE(op.OptGetContactInfo(QStringLiteral("{C}"), xml, &folder));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(xml));
    EXPECT_EQ(items.GetItemByName(QStringLiteral("logo_file")), nullptr);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ContactLogo, MissingContactFails)
{
    // Here an answer without rows is a failure, unlike at log-off, because the caller asked for
    // one particular contact. The old text in the output is emptied as well.
    engine->on(QStringLiteral("pco.getcontactbyguid"), FakeDataAccess::Answer::None());
    QString xml = QStringLiteral("old");
    EXPECT_FALSE(op.OptGetContactInfo(QStringLiteral("{C}"), xml));
    EXPECT_EQ(op.GetLastError(), "Specified Contact data can't be found.");
    EXPECT_EQ(xml, "");
}

TEST_F(PdsCommonOperationTest, TableUpdateTimeIsAskedInLowerCaseAndKeptAtFullPrecision)
{
    // The two outputs differ in precision: a QDateTime holds milliseconds, while the text keeps
    // the whole fraction.
    struct Case
    {
        const char *answer; // nullptr: no row
        QDateTime time;
        const char *text;
    };
    // From .123456 the time keeps 123 milliseconds and the text is padded to nine digits,
    // .123456000. A time without a fraction gets nine zeros. Empty, unreadable and absent answers
    // give the zero time and an empty text, and the call still succeeds.
    const Case cases[] = {
        {"2024-05-01 10:00:00.123456", QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123)),
         "2024-05-01 10:00:00.123456000"},
        {"2024-05-01 10:00:00", QDateTime(QDate(2024, 5, 1), QTime(10, 0)), "2024-05-01 10:00:00.000000000"},
        {"", pelk::conv::zeroDateTime(), ""},
        {"soon", pelk::conv::zeroDateTime(), ""},
        {nullptr, pelk::conv::zeroDateTime(), ""},
    };
    for (const Case &c : cases) {
        engine->recorded.clear();
        if (c.answer)
            engine->on(QStringLiteral("pco.gettableupdateinfo"),
                       FakeDataAccess::Answer::OneRow({{QStringLiteral("update_time"), QString::fromLatin1(c.answer)}}));
        else
            engine->on(QStringLiteral("pco.gettableupdateinfo"), FakeDataAccess::Answer::None());
        QDateTime time;
        QString text = QStringLiteral("old");
        ASSERT_TRUE(op.OptGetTableUpdateInfo(QStringLiteral("S_S_Case_Type"), time, &text));
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // The mixed-case table name given above must reach the engine in lower case.
        EXPECT_EQ(engine->recorded[0].value(QStringLiteral("table")), "s_s_case_type");
    }
}

TEST_F(PdsCommonOperationTest, AllTableUpdateTimesComeInOneCallAtFullPrecision)
{
    // Four tables are answered, two of them with a usable time. The empty one and the unreadable
    // one must be missing from the map, not present with an empty value.
    engine->on(QStringLiteral("pco.getalltableupdateinfo"),
               FakeDataAccess::Answer::Rows({
                   {{QStringLiteral("table_name"), QStringLiteral("d_emp")},
                    {QStringLiteral("update_time"), QStringLiteral("2024-05-01 10:00:00.123456")}},
                   {{QStringLiteral("table_name"), QStringLiteral("d_dept")},
                    {QStringLiteral("update_time"), QStringLiteral("2024-05-01 10:00:00")}},
                   {{QStringLiteral("table_name"), QStringLiteral("s_role")}, {QStringLiteral("update_time"), QString()}},
                   {{QStringLiteral("table_name"), QStringLiteral("s_l_terms_list")},
                    {QStringLiteral("update_time"), QStringLiteral("soon")}},
               }));
    // The entry put in beforehand shows that the map is replaced and not added to.
    QHash<QString, QString> times{{QStringLiteral("old"), QStringLiteral("x")}};
    ASSERT_TRUE(op.OptGetAllTableUpdateInfo(times)) << op.GetLastError().toStdString();
    // Tables without a valid time are left out, as one table's question answers no time for them.
    EXPECT_EQ(times, (QHash<QString, QString>{{QStringLiteral("d_emp"), QStringLiteral("2024-05-01 10:00:00.123456000")},
                                              {QStringLiteral("d_dept"), QStringLiteral("2024-05-01 10:00:00.000000000")}}));
    // One call without parameters has to serve for all tables, in place of one question per table.
    ASSERT_EQ(engine->recorded.size(), 1);
    EXPECT_TRUE(engine->recorded[0].params.isEmpty());

    engine->on(QStringLiteral("pco.getalltableupdateinfo"), FakeDataAccess::Answer::None());
    ASSERT_TRUE(op.OptGetAllTableUpdateInfo(times));
    EXPECT_TRUE(times.isEmpty());

    // The map is filled again because the step before left it empty; without an entry the check
    // after the failure would prove nothing.
    times.insert(QStringLiteral("old"), QStringLiteral("x"));
    engine->on(QStringLiteral("pco.getalltableupdateinfo"), FakeDataAccess::Answer::Fail(QStringLiteral("offline")));
    EXPECT_FALSE(op.OptGetAllTableUpdateInfo(times));
    EXPECT_TRUE(times.isEmpty());
    EXPECT_EQ(op.GetLastError(), "offline");
}

TEST_F(PdsCommonOperationTest, ConnectionCheckClosesTheConnectionWithoutServerTime)
{
    engine->on(QStringLiteral("pco.getservertime"),
               FakeDataAccess::Answer::OneRow({{QStringLiteral("servertime"), QStringLiteral("2024-05-01 08:30:00")}}));
    QDateTime time;
    EXPECT_TRUE(op.OptUpdateDatabaseConnection(&time));
    EXPECT_EQ(time, QDateTime(QDate(2024, 5, 1), QTime(8, 30)));
    // A server that tells its time keeps its connection.
    EXPECT_EQ(engine->disconnects, 0);

    engine->on(QStringLiteral("pco.getservertime"),
               FakeDataAccess::Answer::Fail(QStringLiteral("数据库连接已经断开，请稍后再试。30")));
    EXPECT_FALSE(op.OptUpdateDatabaseConnection(&time));
    // The time from the successful check must not survive the failed one, so the output goes back
    // to the zero time.
    EXPECT_EQ(time, pelk::conv::zeroDateTime());
    EXPECT_EQ(engine->disconnects, 1);
    // Closing the connection leaves the error of the failed question in place for the caller.
    EXPECT_EQ(op.GetLastError(), "数据库连接已经断开，请稍后再试。30");

    // Marks the fake as connected again, so that the error below comes from the unreadable time
    // and not from a closed connection.
    engine->connected = true;
    engine->on(QStringLiteral("pco.getservertime"),
               FakeDataAccess::Answer::OneRow({{QStringLiteral("servertime"), QStringLiteral("x")}}));
    // Unreadable text is an error here, with a type mismatch recorded, whereas the table update
    // questions above succeed with no time.
    EXPECT_EQ(op.OptGetServerTime(), pelk::conv::zeroDateTime());
    EXPECT_EQ(op.GetLastError(), "类型不匹配(ERR#: 13)");
}

TEST_F(PdsCommonOperationTest, LookupListRunsItsOwnFunctionWhenDefined)
{
    engine->on(QStringLiteral("pco.getlookupdatatofile"), FakeDataAccess::Answer::None());
    engine->on(QStringLiteral("nl.emplist"), FakeDataAccess::Answer::None());
    // No function of this name is defined, so the general function runs and receives the name as
    // dataid.
    ASSERT_TRUE(op.OptGetLookupData(QStringLiteral("s_s_case_type"), QStringLiteral("/tmp/x.lkd")));
    // What decides is whether the engine knows the function, not the form of the name. From here
    // on the list is fetched by its own function, which needs the file and no dataid.
    engine->definedFunctions.insert(QStringLiteral("nl.emplist"));
    ASSERT_TRUE(op.OptGetLookupData(QStringLiteral("nl.emplist"), QStringLiteral("/tmp/y.lkd")));
    ASSERT_EQ(engine->recorded.size(), 2);
    EXPECT_EQ(engine->recorded[0].name, "pco.getlookupdatatofile");
    EXPECT_EQ(engine->recorded[0].params,
              (FakeDataAccess::Params{{"dataid", "s_s_case_type"}, {"file", "/tmp/x.lkd"}}));
    EXPECT_EQ(engine->recorded[1].name, "nl.emplist");
    EXPECT_EQ(engine->recorded[1].params, (FakeDataAccess::Params{{"file", "/tmp/y.lkd"}}));

    engine->on(QStringLiteral("nl.emplist"), FakeDataAccess::Answer::Fail(QStringLiteral("bad list"), 7));
    // An error in a list's own function is reported as it is; the call does not count as a
    // success.
    EXPECT_FALSE(op.OptGetLookupData(QStringLiteral("nl.emplist"), QStringLiteral("/tmp/y.lkd")));
    EXPECT_EQ(op.GetLastError(), "bad list(ERR#: 7)");
}

TEST_F(PdsCommonOperationTest, CreateTimeStampKeepsTheTableNameAsGiven)
{
    engine->on(QStringLiteral("pco.updatecreatetime"), FakeDataAccess::Answer::None());
    // The table name keeps its capitals, unlike in the update time question, which lowers them.
    // The GUID loses its outer blanks, so " {G} " is sent as {G}.
    ASSERT_TRUE(op.OptUpdateCreateTime(QStringLiteral("T_Case"), QStringLiteral(" {G} ")));
    EXPECT_EQ(engine->recorded[0].params, (FakeDataAccess::Params{{"table", "T_Case"}, {"guid", "{G}"}}));
    engine->on(QStringLiteral("pco.updatecreatetime"), FakeDataAccess::Answer::Fail(QStringLiteral("no table")));
    EXPECT_FALSE(op.OptUpdateCreateTime(QStringLiteral("T_Case"), QStringLiteral("{G}")));
    EXPECT_EQ(op.GetLastError(), "no table");
}

} // namespace
