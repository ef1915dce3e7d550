// SPDX-License-Identifier: GPL-3.0-or-later
// Sharing a case or a contact through the access command library on a seeded firm database, both
// backends, with the host's real engine and the installed definitions: who may share, the sharing
// dialog driven as a user drives it, what it writes into the sharing entries and what the rights
// checks then grant.
#include "AccessLib.h"
#include "CaseShareRights.h"
#include "RightsTreeModel.h"
#include "frmCaseShare.h"

#include "DialogGrab.h"
#include "HostDataDbFixture.h"
#include "ModalDriver.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkGuid.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The kind letter and the number, zero-padded to eleven digits, form the last group, so guid('E',
// 1) ends in "-E00000000001}". The letter has to be a hexadecimal digit for the text to remain a
// well-formed GUID; A to F are used here, and different letters keep the kinds of records apart.
QString guid(char kind, int n)
{
    return QStringLiteral("{5A4E0000-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The people: each an employee with a user of the same number; the member belongs to the team role.
enum Person { Lead, Colleague, Member, Stranger, Other };
// Indexed by Person, so its order must follow the enumerators. The texts are UTF-8 bytes, which is
// why they go through QString::fromUtf8 wherever they are used.
const char *const kNames[] = {"张律师", "李律师", "王助理", "赵某", "钱律师"};
QString emp(Person p)
{
    // The enumerators start at 0 and the GUID numbers at 1: Lead is employee "-E00000000001}". The
    // emp_id and user_id texts use the plain value instead, so the same person is "S0" and "s0".
    return guid('E', p + 1);
}
QString user(Person p)
{
    // Differs from the employee's GUID in the kind letter alone. Sharing entries and rights checks
    // take this one, while the case's and contact's charge and creator columns take the
    // employee's.
    return guid('F', p + 1);
}
const QString kTeam = guid('B', 1);
const QString kCase = guid('A', 1);
const QString kOtherCase = guid('A', 2);
const QString kContact = guid('C', 1);

// Each test starts from the records SetUp inserts, gives commands to the library as the host
// would, and then checks the outcome twice: the raw rows in d_access_res through Entries, and what
// the rights check makes of them through Granted. The helpers read the store directly or through
// the engine, never from the dialog's own state, so a dialog that merely looks right does not
// pass.
class ShareOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // Comes first because everything below uses the host, the connection and the folder the
        // base class provides. The wrapper stops this SetUp if the base one failed fatally; a
        // plain call would carry on.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, '诉讼组')"), {kTeam});
        // Runs over the whole enumeration, which relies on Lead staying the first enumerator and
        // Other the last, with no gaps. A new person goes between them and needs a name in kNames.
        for (int p = Lead; p <= Other; ++p) {
            const auto person = static_cast<Person>(p);
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp(person), QStringLiteral("S%1").arg(p), QString::fromUtf8(kNames[p])});
            // Member alone gets the team role; the others have a different one. An entry for the
            // team therefore reaches Member and nobody else, which lets the tests tell a right
            // held through a role from one held by a user.
            Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                   "VALUES ($1, $2, $3, $4, $5)"),
                    {user(person), QStringLiteral("s%1").arg(p), QString::fromUtf8(kNames[p]), emp(person),
                     person == Member ? kTeam : QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}")});
        }
        // The number is cut from the GUID's last seven digits, so the two cases become "0000001"
        // and "0000002". Lead is both the lawyer in charge and the creator of each, and that is
        // what lets Lead share them without any sharing entry.
        for (const QString &c : {kCase, kOtherCase})
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                                   "create_emp_guid) VALUES ($1, $2, '合同纠纷', 30, $3, $3)"),
                    {c, c.mid(30, 7), emp(Lead)});
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid) "
                               "VALUES ($1, 'K1', '甲公司', $2, $2)"),
                {kContact, emp(Lead)});
        // An entry of the other case, which no share of the first may touch.
        Share(kOtherCase, 1, user(Colleague), {}, QStringLiteral("0001"), 1);

        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // The rights definitions are asserted here because the rights tree and the saves made by
        // hand further down are built from this list.
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("s_sys_res_func"))) << lookup->GetLastError().toStdString();
        // Fills the member the query helpers cast to the engine's interface, so it has to happen
        // before any of them is called and before the library is given the engine.
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engineObject));
        lib.SetHostObject(host.get());
        lib.SetDataAccessEngine(engineObject);
        // Lead is the user unless a test logs on somebody else; such a test has to log on before
        // it runs its command.
        ASSERT_NO_FATAL_FAILURE(LogOn(user(Lead), QStringLiteral("s0"), emp(Lead)));
    }

    // Writes an entry straight into the store, bypassing the dialog and its checks, to set up a
    // starting state. Callers name a user or a role and leave the other empty; the empty one is
    // stored as NULL.
    void Share(const QString &sRes, qint32 nType, const QString &sUser, const QString &sRole, const QString &sPath,
               qint32 nAccess)
    {
        // The right is named by its path and its GUID is looked up in the same statement. A path
        // that is not defined selects no row, so nothing is inserted; an entry for an undefined
        // right has to be written without this helper. Note that the access type is bound before
        // the path, the reverse of the argument order.
        Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, role_guid, res_func_guid, "
                               "access_type) SELECT $1, $2, $3, $4, _guid_, $5 FROM s_sys_res_func WHERE path_str = $6"),
                {sRes, nType, sUser.isEmpty() ? QVariant() : QVariant(sUser),
                 sRole.isEmpty() ? QVariant() : QVariant(sRole), nAccess, sPath});
    }

    // The entries of a resource, sorted: "user|role|path|access|type", the path "?" for an unknown right.
    QStringList Entries(const QString &sRes)
    {
        // An entry for user U on the whole case reads "U||0001|1|1": the role is empty, so two
        // bars meet. The left join keeps entries whose right has no definition; an inner join
        // would hide them and a test could not see whether they survived.
        QStringList entries;
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT COALESCE(a.user_guid, ''), COALESCE(a.role_guid, ''), COALESCE(f.path_str, '?'), "
                                "a.access_type, a.res_type FROM d_access_res a "
                                "LEFT JOIN s_sys_res_func f ON f._guid_ = a.res_func_guid WHERE a.res_guid = $1"),
                 {sRes}});
             !rs->atEnd(); rs->moveNext()) {
            QStringList cols;
            for (int i = 0; i < 5; ++i)
                cols << rs->field(i).value().toString();
            entries << cols.join(u'|');
        }
        // The query has no ORDER BY, and the backends may return rows in different orders. Lists
        // compared with this one must be sorted as well.
        entries.sort();
        return entries;
    }

    // The first column of a query's rows, sorted.
    QStringList Guids(const QString &sSql)
    {
        QStringList guids;
        for (auto rs = conn->execute(pelk::db::Statement{sSql, {}}); !rs->atEnd(); rs->moveNext())
            guids << rs->field(0).value().toString();
        guids.sort();
        return guids;
    }

    // Every key of the resource's type, in path order.
    QStringList Keys(qint32 nType)
    {
        // Definitions without a key are left out, as there is nothing to ask the rights check for.
        // The path order matters: Granted walks this list, so the two can be compared without
        // sorting.
        QStringList keys;
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT res_uid FROM s_sys_res_func WHERE _type_ = $1 AND res_uid IS NOT NULL "
                                "ORDER BY path_str"),
                 {nType}});
             !rs->atEnd(); rs->moveNext())
            keys << rs->field(0).value().toString();
        return keys;
    }

    // The keys of the resource's type that "pco.AccValidateRes" grants the user, in path order.
    QStringList Granted(Person p, const QString &sRes, qint32 nType)
    {
        // Asks the engine's rights check once per key and collects those answered with result code
        // "0". Because the check works on the stored entries, this shows what a share really
        // gives, including rights that come through a role or from an entry higher up the path.
        auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
        QStringList granted;
        for (const QString &key : Keys(nType)) {
            PcuGeneralItems params;
            params.Add(QStringLiteral("userguid"), user(p));
            params.Add(QStringLiteral("resguid"), sRes);
            params.Add(QStringLiteral("uid"), key);
            params.Add(QStringLiteral("restype"), QString::number(nType));
            QString row;
            // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be
            // used in a function that returns one. A failed call is still reported and the loop
            // goes on.
            EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("pco.AccValidateRes"), &params, row, true))
                << engine->GetLastError().toStdString();
            PcuGeneralItems answer;
            answer.Parse(row);
            if (answer.GetItemValueByName(QStringLiteral("result_code")) == u"0")
                granted << key;
        }
        return granted;
    }

    // The stamp of the resource's entries, as the dialog reads it.
    QString Stamp(const QString &sRes)
    {
        // Read at the moment of the call, so a save built with it counts as up to date until
        // somebody stores entries for the same resource.
        auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
        PcuGeneralItems params;
        params.Add(QStringLiteral("setname"), QStringLiteral("share"));
        params.Add(QStringLiteral("ownerguid"), sRes.toUpper());
        QString row;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.getsetstamp"), &params, row, true))
            << engine->GetLastError().toStdString();
        PcuGeneralItems answer;
        answer.Parse(row);
        return answer.GetItemValueByName(QStringLiteral("stamp"));
    }

    // What "access.getsharerrights" answers for the user on the resource.
    QString SharerRights(Person p, const QString &sRes, qint32 nType)
    {
        // The person asked about need not be the one logged on. That lets a test present one
        // user's rights as another's.
        auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
        PcuGeneralItems params;
        params.Add(QStringLiteral("userguid"), user(p));
        params.Add(QStringLiteral("resguid"), sRes);
        params.Add(QStringLiteral("restype"), QString::number(nType));
        QString data;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("access.getsharerrights"), &params, data))
            << engine->GetLastError().toStdString();
        return data;
    }

    // The case's entries as the dialog reads them.
    QString CaseEntries(const QString &sRes)
    {
        auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), sRes);
        QString data;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("access.getcaseres"), &params, data))
            << engine->GetLastError().toStdString();
        return data;
    }

    ENUM_CMD_RESULT Run(const QString &sCmdXml, QString &sResultXml, std::vector<ModalDriver::Act> acts = {},
                        int *shown = nullptr)
    {
        // Has to exist before the command is handled: the command runs a modal dialog and does not
        // return until that has closed, so the acts can reach the dialog only from within the
        // call.
        ModalDriver driver(std::move(acts));
        // The command answers RCR_RESULT_USERCANCELED after a stored share as well as after a
        // cancelled one. The result therefore does not tell whether anything was written, and
        // tests have to look at the entries.
        const ENUM_CMD_RESULT result = lib.HandleCmd(sCmdXml, sResultXml, nullptr);
        if (shown)
            *shown = driver.shown;
        return result;
    }

    static QString ErrorRow(const QString &sMessage)
    {
        // Compared as a whole text, so the spelling and order of the attributes count. The message
        // is inserted as it stands, which suits messages without XML special characters.
        return QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") + sMessage +
               QStringLiteral("'/></row>");
    }

    static QString CaseCmd(const QString &sCase)
    {
        // The GUID goes in unchanged, so a blank or unknown one can be passed to see how the
        // command answers.
        return QStringLiteral("<cmd name='access.setcase'><option name='caseguid' value='") + sCase +
               QStringLiteral("'/></cmd>");
    }

    // Picks the entry of the left list and presses ">>".
    static void Add(QDialog *d, const QString &sGuid)
    {
        auto *all = FindControl<PucDataList>(d, "pdlListCon");
        // The button acts on the list's current selection, so the entry is selected first. An
        // entry hidden by the type filter cannot be selected and fails here. The assertion is
        // fatal, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(all->SelectDataItem(sGuid)) << all->GetLastError().toStdString();
        FindControl<QPushButton>(d, "cmdSelectUser")->click();
    }

    // Selects the principal's row of the shared list and presses "<<".
    static void Remove(QDialog *d, const QString &sGuid)
    {
        PucListView *grid = FindControl<PucDataList>(d, "pdlList_User")->DataListControl();
        for (qint32 i = 0; i < grid->RowCount(); ++i) {
            PucRecord *record = grid->RowRecord(i);
            // The GUID is looked for in two columns of the row, so the caller can pass a user's or
            // a role's GUID without saying which it is.
            if (record->Value(0) == sGuid || record->Value(3) == sGuid) {
                grid->ShowRecord(record, true, true);
                FindControl<QPushButton>(d, "cmdDeleteUser")->click();
                // Leaves at once because the click takes rows out of the list the loop is walking;
                // the index and the record must not be used after it.
                return;
            }
        }
        // A non-fatal failure: the test is marked as failed, but a surrounding
        // ASSERT_NO_FATAL_FAILURE does not stop on it.
        ADD_FAILURE() << "not listed: " << sGuid.toStdString();
    }

    // The keys the left list offers, sorted.
    static QStringList Offered(QDialog *d)
    {
        auto *all = FindControl<PucDataList>(d, "pdlListCon");
        QStringList keys;
        for (qint32 i = 0; i < all->DataCount(); ++i) {
            QString key;
            all->GetDataItemByIndex(i, key);
            keys << key;
        }
        // Sorted to match Guids, so the offer can be compared with a query whatever order the list
        // shows.
        keys.sort();
        return keys;
    }

    // The shared list as "name/type" texts.
    static QStringList Shared(QDialog *d)
    {
        // Not sorted, unlike the other helpers: the tests check the order in which the dialog
        // lists the principals too.
        PucListView *grid = FindControl<PucDataList>(d, "pdlList_User")->DataListControl();
        QStringList rows;
        for (qint32 i = 0; i < grid->RowCount(); ++i)
            rows << grid->RowRecord(i)->Value(1) + u'/' + grid->RowRecord(i)->Value(2);
        return rows;
    }

    // Collects the message boxes over the whole test, so a count covers everything shown since the
    // start and not just the last run.
    MessageRecorder messages;
    QObject *engineObject = nullptr;
    AccessLib lib;
};

} // namespace

// Walks through who may share and how the command names its resource. A refusal has to come back
// as an error row before any dialog appears; an accepted command opens the dialog with the title
// of its resource type.
TEST_P(ShareOnFirmDatabase, OnlyWhoMayShareIsShownTheDialog)
{
    struct Case
    {
        const char *name;
        Person person;
        QString command;
        QString error; // empty: the dialog opened with the title
        // Defaults to empty so that the refused rows can leave it out.
        QString title = {};
    };
    // A case that does not exist gets the same answer as one the user may not share; the caller
    // cannot tell the two apart.
    const QString refused = QStringLiteral("抱歉，您无此操作的权限。");
    // A missing option, a blank one and a contact given to the case command all count as no case
    // named. Where both options are present, the command's own kind decides and the other option
    // is ignored. Command and option names and the GUID are matched without regard to case.
    const Case cases[] = {
        {"the stranger", Stranger, CaseCmd(kCase), refused},
        {"a colleague without an entry", Colleague, CaseCmd(kCase), refused},
        {"an unknown case", Lead, CaseCmd(guid('A', 9)), refused},
        {"no case named", Lead, QStringLiteral("<cmd name='access.setcase'/>"), QStringLiteral("没有指定要共享的卷宗。")},
        {"an empty case", Lead, CaseCmd(QStringLiteral(" ")), QStringLiteral("没有指定要共享的卷宗。")},
        {"a contact instead of a case", Lead,
         QStringLiteral("<cmd name='access.setcase'><option name='contactguid' value='") + kContact +
             QStringLiteral("'/></cmd>"),
         QStringLiteral("没有指定要共享的卷宗。")},
        {"no contact named", Lead, QStringLiteral("<cmd name='access.setcontact'/>"),
         QStringLiteral("没有指定要共享的联系人。")},
        {"the stranger on the contact", Stranger,
         QStringLiteral("<cmd name='access.setcontact'><option name='contactguid' value='") + kContact +
             QStringLiteral("'/></cmd>"),
         refused},
        {"the lead lawyer", Lead, CaseCmd(kCase), {}, QStringLiteral("卷宗共享")},
        {"names in capitals, the GUID in lower case", Lead,
         QStringLiteral("<cmd name='ACCESS.SETCASE'><option name='CASEGUID' value='") + kCase.toLower() +
             QStringLiteral("'/></cmd>"),
         {}, QStringLiteral("卷宗共享")},
        {"both options: the case is shared", Lead,
         QStringLiteral("<cmd name='access.setcase'><option name='caseguid' value='") + kCase +
             QStringLiteral("'/><option name='contactguid' value='") + kContact + QStringLiteral("'/></cmd>"),
         {}, QStringLiteral("卷宗共享")},
        {"the contact's creator", Lead,
         QStringLiteral("<cmd name='Access.SetContact'><option name='ContactGuid' value='") + kContact +
             QStringLiteral("'/><option name='caseguid' value='") + kCase + QStringLiteral("'/></cmd>"),
         {}, QStringLiteral("联系人共享")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row logs on its own person, since the right to share is judged for the logged-on
        // user. The user ID follows the "s0", "s1" pattern of the seeded users.
        ASSERT_NO_FATAL_FAILURE(LogOn(user(c.person), QStringLiteral("s%1").arg(int(c.person)), emp(c.person)));
        QString result;
        QString title;
        int shown = 0;
        const ENUM_CMD_RESULT answer =
            Run(c.command, result, {[&](QDialog *d) { title = d->windowTitle(); }}, &shown);
        if (c.error.isEmpty()) {
            EXPECT_EQ(answer, RCR_RESULT_USERCANCELED) << result.toStdString();
            EXPECT_TRUE(result.isEmpty());
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(title, c.title);
        } else {
            EXPECT_EQ(answer, RCR_RESULT_ERROR);
            EXPECT_EQ(result, ErrorRow(c.error));
            EXPECT_EQ(shown, 0);
        }
    }
    // Refusals travel in the result alone; none of them may also raise a message box.
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();

    // A filed case is shared by nobody until it is restored, and its lead lawyer is told why.
    conn->execute(pelk::db::Statement{QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kCase}});
    {
        // The same user opened this very case in the loop above, so the changed status is the sole
        // reason for the refusal.
        ASSERT_NO_FATAL_FAILURE(LogOn(user(Lead), QStringLiteral("s%1").arg(int(Lead)), emp(Lead)));
        QString result;
        // Starts at -1 so that the 0 expected below can only come from the run itself.
        int shown = -1;
        EXPECT_EQ(Run(CaseCmd(kCase), result, {[](QDialog *) {}}, &shown), RCR_RESULT_ERROR);
        EXPECT_EQ(result, ErrorRow(QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。")));
        EXPECT_EQ(shown, 0);
    }

    // The options editor needs the firm's contact, which this host's options do not name: refused
    // before any dialog.
    QString result;
    int shown = -1;
    EXPECT_EQ(Run(QStringLiteral("<cmd name='sysoption.mgmt'/>"), result, {[](QDialog *) {}}, &shown), RCR_RESULT_ERROR);
    EXPECT_EQ(result, ErrorRow(QStringLiteral("系统参数中没有设置本所联系人（CustomerGUID），无法设置律所信息。")));
    EXPECT_EQ(shown, 0);
}

// Follows one share from an empty list to the rights check. It also covers the click with nothing
// picked and the repeated add, neither of which may leave a trace in the store.
TEST_P(ShareOnFirmDatabase, AddedUsersAndRolesAreGrantedTheWholeCase)
{
    const QStringList none;
    const QStringList all = Keys(1);
    // Guards the comparisons below: with an empty list of keys, "granted everything" and "granted
    // nothing" would look the same.
    ASSERT_GE(all.size(), 25);
    ASSERT_EQ(Granted(Colleague, kCase, 1), none);
    QString result;
    int shown = 0;
    ASSERT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *d) {
                      EXPECT_EQ(Shared(d), QStringList());
                      // Every role and every user in service is offered, the built-in ones too.
                      EXPECT_EQ(Offered(d), Guids(QStringLiteral("SELECT _guid_ FROM s_role UNION ALL SELECT _guid_ "
                                                                 "FROM s_user WHERE obsolete_flag = 0")));
                      // The five users and the one role seeded by SetUp make six of these nine, so
                      // at least three more must be on offer. This keeps the comparison above from
                      // passing on a list that is too short.
                      EXPECT_GE(Offered(d).size(), 3 + 6);
                      // Nothing picked yet.
                      FindControl<QPushButton>(d, "cmdSelectUser")->click();
                      EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您还没有选择角色或用户。")});
                      ASSERT_NO_FATAL_FAILURE(Add(d, user(Colleague)));
                      ASSERT_NO_FATAL_FAILURE(Add(d, kTeam));
                      ASSERT_NO_FATAL_FAILURE(Add(d, user(Colleague))); // listed already: nothing
                      EXPECT_EQ(Shared(d), QStringList({QStringLiteral("李律师/用户"), QStringLiteral("诉讼组/角色")}));
                      auto *rights = qobject_cast<frmCaseShare *>(d);
                      ASSERT_NE(rights, nullptr);
                      // The team was added last and stays current: adding the colleague a second
                      // time neither adds a row nor moves the selection to him.
                      EXPECT_EQ(rights->Rights().CurrentPrincipal(), kTeam);
                      GrabIfAsked(d, QStringLiteral("frmCaseShare"));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                      EXPECT_FALSE(d->isVisible());
                  }},
                  &shown),
              RCR_RESULT_USERCANCELED)
        << result.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(result.isEmpty());
    // One entry at the top path stands for the whole case; the rights below it are not stored one
    // by one. In the sorted list the user's line comes first because it starts with "{", which
    // sorts just before the "|" that starts a role's line.
    EXPECT_EQ(Entries(kCase), QStringList({user(Colleague) + QStringLiteral("||0001|1|1"),
                                           QStringLiteral("|") + kTeam + QStringLiteral("|0001|1|1")}));
    EXPECT_EQ(Granted(Colleague, kCase, 1), all);
    // Member has no entry of his own and gets everything through the team role.
    EXPECT_EQ(Granted(Member, kCase, 1), all);
    EXPECT_EQ(Granted(Stranger, kCase, 1), none);
    EXPECT_EQ(Granted(Other, kCase, 1), none);
    EXPECT_EQ(Entries(kOtherCase), QStringList{user(Colleague) + QStringLiteral("||0001|1|1")});
    // The one message is that of the click with nothing picked; neither the repeated add nor the
    // save showed another.
    EXPECT_EQ(messages.shown.size(), 1u);

    // Shared now, the colleague may share the case in turn and sees the two principals.
    ASSERT_NO_FATAL_FAILURE(LogOn(user(Colleague), QStringLiteral("s1"), emp(Colleague)));
    EXPECT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *d) {
                      EXPECT_EQ(Shared(d), QStringList({QStringLiteral("李律师/用户"), QStringLiteral("诉讼组/角色")}));
                  }},
                  &shown),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(shown, 1);
}

// The colleague's own task and appointment of the case name the case in each of her lists while the
// case is shared with her, and no longer once the share is taken back.
TEST_P(ShareOnFirmDatabase, HerListsNameTheCaseOnlyWhileSheMayViewIt)
{
    // A fixed hour of the previous day, so the outcome does not depend on the time the test runs.
    // The items end at 11:00 yesterday and are still open, which makes them overdue, and they lie
    // inside the span from three days ago to tomorrow.
    const QDateTime yesterday(QDate::currentDate().addDays(-1), QTime(10, 0));
    Execute(QStringLiteral("INSERT INTO d_pm_task (task_subject, task_from_time, task_to_time, task_status, emp_guid, "
                           "case_guid) VALUES ('阅卷', $1, $2, 0, $3, $4)"),
            {yesterday, yesterday.addSecs(3600), emp(Colleague), kCase});
    Execute(QStringLiteral("INSERT INTO d_pm_appointment (app_subject, app_from_time, app_to_time, app_status, emp_guid, "
                           "case_guid) VALUES ('会见', $1, $2, 0, $3, $4)"),
            {yesterday, yesterday.addSecs(3600), emp(Colleague), kCase});
    const QString span = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
    const QString spanEnd = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    const struct Reader {
        const char *function;
        std::vector<std::pair<const char *, QString>> params;
    } readers[] = {
        {"pm.gettoptaskitemsbyemp", {{"empguid", emp(Colleague)}}},
        {"pm.getoverduetaskitemsbyemp", {{"empguid", emp(Colleague)}}},
        {"pm.getpmdata_task", {{"empguid", emp(Colleague)}, {"resetflag", QStringLiteral("1")}}},
        {"pm.getpmdatabydate_tasklist",
         {{"empguid", emp(Colleague)}, {"issueempguid", emp(Colleague)}, {"fromdate", span}, {"todate", spanEnd}}},
    };
    // The case each reader names for her two items of the case.
    const auto named = [&](const Reader &reader) {
        auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
        PcuGeneralItems params;
        for (const auto &[name, value] : reader.params)
            params.Add(QLatin1String(name), value);
        QString data;
        EXPECT_TRUE(engine->SimpleGetDataItem(QLatin1String(reader.function), &params, data))
            << engine->GetLastError().toStdString();
        PcuDataset rows;
        EXPECT_TRUE(rows.AddData(QStringLiteral("D"), data)) << data.toStdString();
        QStringList names;
        for (const PcuGeneralItemsPtr &row : rows.GetDataRowsColItems(QStringLiteral("D"))) {
            // Rows of other cases are skipped, but an empty name is kept. The length of the list
            // thus shows that the items are there, and its texts show whether the case is named.
            if (row->GetItemValueByName(QStringLiteral("case_guid")) == kCase)
                names << row->GetItemValueByName(QStringLiteral("related_case"));
        }
        return names;
    };
    // Two empty texts, one for the task and one for the appointment: without the right to view the
    // case she still sees her own items, just not the case's name. An empty list would mean that
    // the items themselves had disappeared.
    const QStringList none{QString(), QString()};
    const QStringList shown{QStringLiteral("合同纠纷"), QStringLiteral("合同纠纷")};
    for (const Reader &reader : readers)
        EXPECT_EQ(named(reader), none) << reader.function;
    // The share is written and later deleted directly in the store, with the same readers asked
    // after each step, so the name has to follow the current entries and not an earlier answer.
    Share(kCase, 1, user(Colleague), {}, QStringLiteral("0001"), 1);
    for (const Reader &reader : readers)
        EXPECT_EQ(named(reader), shown) << reader.function;
    Execute(QStringLiteral("DELETE FROM d_access_res WHERE res_guid = $1 AND user_guid = $2"), {kCase, user(Colleague)});
    for (const Reader &reader : readers)
        EXPECT_EQ(named(reader), none) << reader.function;
}

// Saving rewrites what changed and must leave the rest alone, even entries the dialog cannot fully
// show. The starting state therefore mixes an allow with a deny below it, a right without a
// definition, a role with a part of the case, and the role that stands for every user.
TEST_P(ShareOnFirmDatabase, EntriesOfPrincipalsNobodyAddedSurviveUnchanged)
{
    // The colleague: the whole case with the fees denied, and a right no longer defined.
    Share(kCase, 1, user(Colleague), {}, QStringLiteral("0001"), 1);
    Share(kCase, 1, user(Colleague), {}, QStringLiteral("00010005"), 0);
    // Written without Share, which finds the right by its path and would insert nothing here. The
    // right's GUID has no definition, so Entries shows its path as "?".
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "VALUES ($1, 1, $2, '{5A4E0000-0000-0000-0000-D00000000001}', 1)"),
            {kCase, user(Colleague)});
    // The team: the documents only; every user: the general data, stored as a role as the rule reads it.
    Share(kCase, 1, {}, kTeam, QStringLiteral("00010004"), 1);
    Share(kCase, 1, {}, QStringLiteral("{00000000-0000-0000-0000-000000000002}"), QStringLiteral("00010001"), 1);
    const QStringList before = Entries(kCase);
    // Three entries for the colleague, one for the team and one for every user. The count catches
    // a path that found no definition and so inserted nothing.
    ASSERT_EQ(before.size(), 5);
    const QStringList colleagueBefore = Granted(Colleague, kCase, 1);
    // Everything but the fees.
    QStringList allButFees = Keys(1);
    // The deny at 00010005 lies below the allow at 0001 and takes away these two keys; the deeper
    // entry wins over the higher one and the other keys stay granted.
    allButFees.removeAll(QStringLiteral("case.trans.view"));
    allButFees.removeAll(QStringLiteral("case.trans.edit"));
    ASSERT_EQ(colleagueBefore, allButFees);

    QString result;
    ASSERT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *d) {
                      EXPECT_EQ(Shared(d), QStringList({QStringLiteral("李律师/用户"), QStringLiteral("全部/角色"),
                                                        QStringLiteral("诉讼组/角色")}));
                      auto *share = qobject_cast<frmCaseShare *>(d);
                      ASSERT_NE(share, nullptr);
                      const RightsTreeModel &tree = share->Rights().Tree();
                      // The first principal is shown, its deny under its allow.
                      EXPECT_EQ(share->Rights().CurrentPrincipal(), user(Colleague));
                      EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("00010005"))), RightsTreeModel::Access::Deny);
                      EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("00010004"))), RightsTreeModel::Access::Allow);
                      // Only rights of cases.
                      EXPECT_FALSE(tree.NodeOfPath(QStringLiteral("0002")).isValid());
                      // Gives the save something to store. Without a change, surviving entries
                      // would prove little.
                      ASSERT_NO_FATAL_FAILURE(Add(d, user(Other)));
                      // Through every principal and back.
                      PucListView *grid = FindControl<PucDataList>(d, "pdlList_User")->DataListControl();
                      // The three stored principals and the new one make rows 0 to 3; ending at 0
                      // also leaves the last one again. Moving the selection switches the rights
                      // tree from one principal to the next, and that alone must not count as a
                      // change to anybody's rights.
                      for (qint32 i : {0, 1, 2, 3, 0})
                          grid->ShowRecord(grid->RowRecord(i), true, true);
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_USERCANCELED);
    QStringList expected = before;
    // The new user's single line is the whole difference. The deny and the undefined right are
    // still stored as they were.
    expected << user(Other) + QStringLiteral("||0001|1|1");
    expected.sort();
    EXPECT_EQ(Entries(kCase), expected);
    EXPECT_EQ(Granted(Colleague, kCase, 1), colleagueBefore);
    EXPECT_EQ(Granted(Other, kCase, 1), Keys(1));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

TEST_P(ShareOnFirmDatabase, RemovingEveryPrincipalLeavesNoEntry)
{
    Share(kCase, 1, user(Colleague), {}, QStringLiteral("0001"), 1);
    Share(kCase, 1, {}, kTeam, QStringLiteral("00010004"), 1);
    // The team holds two entries, an allow and a deny, but is one row in the shared list. Removing
    // that row has to delete both.
    Share(kCase, 1, {}, kTeam, QStringLiteral("00010005"), 0);
    QString result;
    ASSERT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *d) {
                      ASSERT_NO_FATAL_FAILURE(Remove(d, kTeam));
                      EXPECT_EQ(Shared(d), QStringList{QStringLiteral("李律师/用户")});
                      ASSERT_NO_FATAL_FAILURE(Remove(d, user(Colleague)));
                      EXPECT_EQ(Shared(d), QStringList());
                      // Nothing left to remove.
                      FindControl<QPushButton>(d, "cmdDeleteUser")->click();
                      // An emptied list is still a change to be saved; it deletes the remaining
                      // entries of this case and leaves the other case's entry in place.
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(Entries(kCase), QStringList());
    EXPECT_EQ(Granted(Colleague, kCase, 1), QStringList());
    EXPECT_EQ(Entries(kOtherCase), QStringList{user(Colleague) + QStringLiteral("||0001|1|1")});
    // Pressing "<<" on an empty list does nothing and shows no message, unlike ">>" with nothing
    // picked.
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

TEST_P(ShareOnFirmDatabase, AFailingSaveKeepsTheEntriesAndTheDialogOpen)
{
    Share(kCase, 1, user(Colleague), {}, QStringLiteral("0001"), 1);
    const QStringList before = Entries(kCase);
    // Replaces the step that adds entries with a query on a table that does not exist, so the save
    // fails inside the engine and not at one of the dialog's own checks.
    ReplaceFunction(QStringLiteral("access.addresitems"),
                    QStringLiteral("<functiondef name='access.addresitems'><function name='public.adddata'>"
                                   "<param name='sql'>SELECT a, b FROM no_such_table</param></function></functiondef>"));
    QString result;
    // Starts as false and is set while the dialog is up, since the cancel that follows closes it.
    // If the act never ran, the expectation below fails.
    bool open = false;
    ASSERT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *d) {
                      ASSERT_NO_FATAL_FAILURE(Add(d, user(Member)));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                      open = d->isVisible();
                      // Still there to cancel.
                      FindControl<QPushButton>(d, "cmdCancel")->click();
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(open);
    ASSERT_EQ(messages.shown.size(), 1u);
    // A failure that is not a known refusal gets this general text; refusals have texts of their
    // own.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("权限设置失败!"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("设置不成功!"));
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Warning);
    // The save is one transaction, so a failing step leaves the stored entries as they were.
    EXPECT_EQ(Entries(kCase), before);
}

TEST_P(ShareOnFirmDatabase, CancelWritesNothing)
{
    Share(kCase, 1, user(Colleague), {}, QStringLiteral("0001"), 1);
    const QStringList before = Entries(kCase);
    QString result;
    EXPECT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *d) {
                      // Both an addition and a removal are pending when the dialog is cancelled,
                      // so either kind being written early would show in the entries.
                      ASSERT_NO_FATAL_FAILURE(Add(d, kTeam));
                      ASSERT_NO_FATAL_FAILURE(Remove(d, user(Colleague)));
                      FindControl<QPushButton>(d, "cmdCancel")->click();
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(Entries(kCase), before);
}

// The same dialog with the contact's part of the definitions: resource type 2, whose rights start
// at path 0002 where those of a case start at 0001.
TEST_P(ShareOnFirmDatabase, AContactIsSharedWithTheRightsOfContacts)
{
    const QStringList none;
    ASSERT_EQ(Granted(Colleague, kContact, 2), none);
    QString result;
    ASSERT_EQ(Run(QStringLiteral("<cmd name='access.setcontact'><option name='contactguid' value='") + kContact +
                      QStringLiteral("'/></cmd>"),
                  result,
                  {[&](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("联系人共享"));
                      auto *share = qobject_cast<frmCaseShare *>(d);
                      ASSERT_NE(share, nullptr);
                      const RightsTreeModel &tree = share->Rights().Tree();
                      EXPECT_TRUE(tree.NodeOfPath(QStringLiteral("0002")).isValid());
                      EXPECT_FALSE(tree.NodeOfPath(QStringLiteral("0001")).isValid());
                      // Roles or users only.
                      auto *type = FindControl<QComboBox>(d, "icType");
                      type->setCurrentIndex(2);
                      // Changing the index in code does not emit activated, which Qt reserves for
                      // a choice made by the user. The signal is sent by hand so that the dialog
                      // filters its list.
                      Q_EMIT type->activated(2);
                      QString row;
                      // With the filter on users the team role is no longer in the list, while the
                      // user added next still is.
                      EXPECT_FALSE(FindControl<PucDataList>(d, "pdlListCon")->GetDataItem(kTeam, row));
                      ASSERT_NO_FATAL_FAILURE(Add(d, user(Colleague)));
                      GrabIfAsked(d, QStringLiteral("frmCaseShare-contact"));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_USERCANCELED);
    // The new principal gets the top path of contacts, 0002, stored with resource type 2.
    EXPECT_EQ(Entries(kContact), QStringList{user(Colleague) + QStringLiteral("||0002|1|2")});
    EXPECT_EQ(Granted(Colleague, kContact, 2), Keys(2));
    EXPECT_EQ(Granted(Stranger, kContact, 2), none);
    // The case of the same GUIDs' owner is not touched.
    EXPECT_EQ(Entries(kCase), QStringList());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

// A colleague the case is shared with passes on what he holds and nothing more, in the dialog and,
// whatever the dialog offers, in the store.
TEST_P(ShareOnFirmDatabase, TheShareRightAloneGivesNoRightBeyondTheSharersOwn)
{
    struct Case
    {
        const char *name;
        QStringList paths; // the colleague's entries
        QStringList granted;
    };
    // The keys that the path 00010004 covers, in path order. The share key belongs to 00010009 and
    // so comes after them in the expected lists.
    const QStringList docs{QStringLiteral("case.doc.view"), QStringLiteral("case.doc.add"), QStringLiteral("case.doc.edit"),
                           QStringLiteral("case.doc.del"), QStringLiteral("case.doc.opt")};
    const Case cases[] = {
        {"the share right only", {QStringLiteral("00010009")}, {QStringLiteral("case.share")}},
        {"the documents and the share right", {QStringLiteral("00010004"), QStringLiteral("00010009")},
         docs + QStringList{QStringLiteral("case.share")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row stored, for the second colleague too; otherwise the rights
        // of one row would add to those of the next.
        Execute(QStringLiteral("DELETE FROM d_access_res WHERE res_guid = $1"), {kCase});
        for (const QString &path : c.paths)
            Share(kCase, 1, user(Colleague), {}, path, 1);
        // Confirms that the paths give exactly the listed keys before the dialog is used, so a
        // difference afterwards comes from the save.
        ASSERT_EQ(Granted(Colleague, kCase, 1), c.granted);
        ASSERT_NO_FATAL_FAILURE(LogOn(user(Colleague), QStringLiteral("s1"), emp(Colleague)));
        QString result;
        ASSERT_EQ(Run(CaseCmd(kCase), result,
                      {[&](QDialog *d) {
                          // Removed and added again, and a second colleague added.
                          ASSERT_NO_FATAL_FAILURE(Remove(d, user(Colleague)));
                          ASSERT_NO_FATAL_FAILURE(Add(d, user(Colleague)));
                          ASSERT_NO_FATAL_FAILURE(Add(d, user(Other)));
                          FindControl<QPushButton>(d, "cmdOK")->click();
                          EXPECT_FALSE(d->isVisible());
                      }}),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(Granted(Colleague, kCase, 1), c.granted);
        // The second colleague ends up with exactly the sharer's own keys. With the share right
        // alone that is case.share and nothing else.
        EXPECT_EQ(Granted(Other, kCase, 1), c.granted);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
    }

    // A save made by hand that grants more is refused by the store and writes nothing; so is one by a
    // user without the share right.
    auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
    struct Forged
    {
        const char *name;
        Person sharer;
        QString refusal;
    };
    // The store still holds the last row's entries, so the colleague has the documents and the
    // share right but not the whole case, and the stranger has nothing at all.
    const Forged forged[] = {
        {"more than he holds", Colleague, QStringLiteral("您不能共享自己没有的权限，共享设置未保存。")},
        {"without the share right", Stranger, QStringLiteral("您没有共享的权限，共享设置未保存。")},
    };
    for (const Forged &f : forged) {
        SCOPED_TRACE(f.name);
        const QStringList before = Entries(kCase);
        // The state class is used without the dialog, as its order of calls requires: the entries,
        // the definitions, the sharer and then the change. This gets past whatever the dialog
        // would not have offered.
        CaseShareRights rights;
        QString error;
        ASSERT_TRUE(rights.SetData(CaseEntries(kCase), kCase, {}, error)) << error.toStdString();
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        QString list;
        ASSERT_TRUE(qobject_cast<PdsLookupDataMgr *>(object)->GetLookupDataXml(QStringLiteral("s_sys_res_func"), list,
                                                                               QStringLiteral("path_str")));
        ASSERT_TRUE(rights.LoadDefinitions(list, error)) << error.toStdString();
        // The sharer claims to hold the whole case.
        ASSERT_TRUE(rights.SetSharer(user(f.sharer), Stamp(kCase), SharerRights(Lead, kCase, 1), error));
        // Shows that the claim was accepted here: the whole case, as the one path 0001, is what
        // the next added principal would receive.
        ASSERT_EQ(rights.ShareablePaths(), QStringList{QStringLiteral("0001")});
        PcuGeneralItems entry;
        entry.Add(QStringLiteral("_guid_"), user(Stranger));
        entry.Add(QStringLiteral("_name_"), QStringLiteral("赵某"));
        entry.Add(QStringLiteral("type"), QStringLiteral("1"));
        ASSERT_TRUE(rights.AddShareEntries(entry));
        QString answer;
        EXPECT_FALSE(engine->RunTransaction(rights.SaveTransactionXml(pelk::newGuidText(true)), answer));
        // The engine's error text is translated into the sentence for the user, which also tells
        // which of the two rules turned the save down.
        EXPECT_EQ(CaseShareRights::RefusalText(engine->GetLastError()), f.refusal) << engine->GetLastError().toStdString();
        EXPECT_EQ(Entries(kCase), before);
    }
}

// Two dialogs open on one case: the one that read the entries before the other stored a revocation
// stores nothing and says why.
TEST_P(ShareOnFirmDatabase, AStaleDialogIsRefusedAndTheRevocationKept)
{
    Share(kCase, 1, user(Colleague), {}, QStringLiteral("0001"), 1);
    ASSERT_EQ(Granted(Colleague, kCase, 1), Keys(1));
    QString result;
    bool staleOpen = false;
    ASSERT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *stale) {
                      EXPECT_EQ(Shared(stale), QStringList{QStringLiteral("李律师/用户")});
                      // Meanwhile a second dialog revokes the colleague.
                      QString inner;
                      // Run from within the outer dialog's act, so the outer dialog has already
                      // read its entries and stamp while this one opens, saves and closes. The
                      // inner run has its own driver and result text.
                      EXPECT_EQ(Run(CaseCmd(kCase), inner,
                                    {[&](QDialog *d) {
                                        ASSERT_NO_FATAL_FAILURE(Remove(d, user(Colleague)));
                                        FindControl<QPushButton>(d, "cmdOK")->click();
                                        EXPECT_FALSE(d->isVisible());
                                    }}),
                                RCR_RESULT_USERCANCELED);
                      EXPECT_EQ(Granted(Colleague, kCase, 1), QStringList());
                      EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
                      // The stale one still lists him; it adds another colleague and saves.
                      ASSERT_NO_FATAL_FAILURE(Add(stale, user(Other)));
                      // The added colleague is unrelated to the revoked one, yet the save is
                      // refused as a whole: the stamp covers all entries of the case, and they
                      // have changed since this dialog read them.
                      FindControl<QPushButton>(stale, "cmdOK")->click();
                      staleOpen = stale->isVisible();
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(staleOpen);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("共享设置已被其他用户修改，请重新打开后再保存。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("设置不成功!"));
    // Neither the revoked colleague has come back nor the new one been stored; the refused save
    // left no part of itself behind.
    EXPECT_EQ(Entries(kCase), QStringList());
    EXPECT_EQ(Granted(Colleague, kCase, 1), QStringList());
    EXPECT_EQ(Granted(Other, kCase, 1), QStringList());

    // Opened again, it reads what is stored and saves.
    ASSERT_EQ(Run(CaseCmd(kCase), result,
                  {[&](QDialog *d) {
                      EXPECT_EQ(Shared(d), QStringList());
                      ASSERT_NO_FATAL_FAILURE(Add(d, user(Other)));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                      EXPECT_FALSE(d->isVisible());
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(Entries(kCase), QStringList{user(Other) + QStringLiteral("||0001|1|1")});
    // Still the message of the refused save; the second attempt added none.
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Runs every test above once per database backend, with the backend's name in the test's name. The
// TEST_P definitions do not run without an instantiation.
INSTANTIATE_TEST_SUITE_P(Backends, ShareOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
