// SPDX-License-Identifier: GPL-3.0-or-later
// The master-data library on a seeded firm database, both backends, through a host's real engine and
// the installed definitions: departments, hour-charge items and agency authorities through their
// commands and dialogs, the choice of authorities for a case, and the engine started from an
// installation with its lists and rights.
#include "MgmtItemTexts.h"
#include "MgmtLib.h"
#include "clsMgmtBizTypeFSHelper.h"
#include "clsMgmtBizTypeZCHelper.h"
#include "clsMgmtCaseCatHelper.h"
#include "clsMgmtDealershipHelper.h"
#include "clsMgmtDeptHelper.h"
#include "clsMgmtHourChgHelper.h"
#include "clsMgmtReasonCatHelper.h"
#include "clsMgmtReasonHelper.h"

#include "DialogGrab.h"
#include "HostDataDbFixture.h"
#include "HostInstallationTest.h"
#include "ModalDriver.h"
#include "NoticeRecording.h"

#include "HostRegistries.h"
#include "HostStartup.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdsLookupDataMgr.h"

#include "ComponentFactory.h"
#include "DataChangeListener.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The role given to the ordinary user in the start-up test, whose rights are compared with the
// administrators'.
const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
// The two departments SetUp stores, numbered D01 and D02. Tests that count rows or provoke a
// repeated name or number rely on exactly these.
const QString kLitigation = QStringLiteral("{D0000000-0000-0000-0000-0000000000D1}");
const QString kFinance = QStringLiteral("{D0000000-0000-0000-0000-0000000000D2}");
// Works in the litigation department, and is the only one there, so the list of possible heads for
// it has one entry.
const QString kLead = QStringLiteral("{E0000000-0000-0000-0000-0000000000E1}");
// Stored as head of the litigation department but working in finance, which makes a head that the
// dialog cannot offer.
const QString kFormerHead = QStringLiteral("{E0000000-0000-0000-0000-0000000000E2}");

// Name and GUID go into the XML as they are, so only texts without XML special characters fit. An
// empty GUID leaves the option out altogether, as the commands for new items need it.
QString Cmd(const QString &sName, const QString &sGuid = {})
{
    if (sGuid.isEmpty())
        return QStringLiteral("<cmd name='") + sName + QStringLiteral("'/>");
    return QStringLiteral("<cmd name='") + sName + QStringLiteral("'><option name='guid' value='") + sGuid +
           QStringLiteral("'/></cmd>");
}

QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// The tests compare whole row texts, so the columns must be listed in the order the dialog writes
// them, with "_guid_" first.
QString RowOf(std::initializer_list<std::pair<const char *, QString>> cColumns)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cColumns)
        row.Add(QLatin1String(name), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Replaces the whole text of the box. Spaces around a value are passed on purpose in many tests,
// to see them trimmed before the checks and the save.
void Type(QDialog *d, const char *box, const QString &text)
{
    FindControl<QLineEdit>(d, box)->setText(text);
}

// The button's slots run before click() returns, so the next line of a test already sees the
// refused, emptied or closed dialog. A disabled button ignores the click.
void Click(QDialog *d, const char *button)
{
    FindControl<QPushButton>(d, button)->click();
}

// An item helper that reads the item as its edit dialog does before it shows.
template <class Helper>
class OpenedHelper : public Helper
{
public:
    // Keeps the row just read as the state the user started from; a later DataToUpdateAction of
    // the same helper can then tell this user's changes from those of others. The "this->" is
    // needed because the base class depends on the template parameter.
    QString Open(const QString &sGuid)
    {
        const QString row = this->DBGetDataItem(sGuid);
        this->KeepReadRow(sGuid, row);
        return row;
    }
};

QString WithValue(const QString &sRowXml, const char *column, const QString &value)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    // Without a column the row is only parsed and written again, which stands for a user who
    // presses OK without changing anything.
    if (column)
        row.SetItemValueByNameAdd(QLatin1String(column), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// B opens the item, A opens and saves column a, then B saves column b (none: B changed nothing);
// the two answers.
template <class Helper>
QStringList SaveOverStaleRead(IPelkHost *cHost, const QString &sGuid, const char *a, const char *b)
{
    // Two helpers, because each one keeps the row that its own user read.
    OpenedHelper<Helper> userA;
    OpenedHelper<Helper> userB;
    userA.SetHostObj(cHost);
    userB.SetHostObj(cHost);
    QStringList answers;
    // Both read before either saves, so they start from the same values; A's save then makes B's
    // copy out of date.
    const QString readB = userB.Open(sGuid);
    const QString readA = userA.Open(sGuid);
    QString error;
    userA.DataToUpdateAction(sGuid, WithValue(readA, a, QStringLiteral("甲改")), error);
    answers << error;
    // B sends the full row, in which A's column still has its old value. Only a comparison with
    // the row B read shows that B did not mean to change it back.
    userB.DataToUpdateAction(sGuid, WithValue(readB, b, QStringLiteral("乙改")), error);
    answers << error;
    return answers;
}

// A department helper whose first save attempt is refused, as a broken connection would.
class RefusingOnceDeptHelper : public clsMgmtDeptHelper
{
public:
    void DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        // Noted before the refusal, so the list also holds the GUID of the attempt that never
        // reached the database.
        attempts << sGuid;
        if (attempts.size() == 1) {
            sErrMsg = QStringLiteral("连接中断");
            return;
        }
        clsMgmtDeptHelper::DataToAddAction(sGuid, sDataXml, sErrMsg);
    }

    QStringList attempts;
};

// Each test starts with an administrator logged on, two departments, two employees, the library
// connected to the host, its lookup lists registered and the host's notices recorded as texts. The
// tests are run once per database backend.
class MgmtOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the called method would only end that method; the macro ends this
        // one too, so nothing is seeded on a half-made host.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        // The head named here is inserted as an employee only further down, and into the other
        // department.
        Execute(QStringLiteral("INSERT INTO d_dept (_guid_, dept_id, dept_name, emp_guid) VALUES ($1, 'D01', '诉讼部', $2)"),
                {kLitigation, kFormerHead});
        Execute(QStringLiteral("INSERT INTO d_dept (_guid_, dept_id, dept_name) VALUES ($1, 'D02', '财务部')"), {kFinance});
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, dept_guid) VALUES "
                               "($1, 'E01', '张明', 1, $2), ($3, 'E02', '李华', 1, $4)"),
                {kLead, kLitigation, kFormerHead, kFinance});
        lookup = host->GetLookupDataMgr();
        // The lookup data gets a folder inside the test's own directory, which has to exist before
        // it is set.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        // The host goes in before the lists are asked for, and the lists are registered before a
        // test runs a command, since the tests expect a changed item to show up in them.
        lib.SetHostObject(host.get());
        QString lists;
        lib.GetLookupDataList(lists);
        ASSERT_TRUE(lookup->AddLookupDataList(lists)) << lookup->GetLastError().toStdString();
        // The master-data listener belongs to the host. Its notices arrive in the form "6001 added
        // {guid} +row", and the tests compare these texts literally.
        auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT));
        ASSERT_NE(listener, nullptr);
        RecordNotices(listener, context, notices);
    }

    // Reads the first column of the first row only. No row and a NULL both give "<null>", so a
    // test that must tell them apart counts rows or uses COALESCE.
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QStringLiteral("<null>") : rs->field(0).value().toString();
    }

    ENUM_CMD_RESULT Run(const QString &sCmdXml, QString &sResultXml, std::vector<ModalDriver::Act> acts = {},
                        int *shown = nullptr)
    {
        // The driver has to exist before the command runs, because HandleCmd returns only after
        // its modal dialog has closed; the acts work on the dialog meanwhile. With no acts given,
        // the count in "shown" can prove that no dialog came up.
        ModalDriver driver(std::move(acts));
        const ENUM_CMD_RESULT result = lib.HandleCmd(sCmdXml, sResultXml, nullptr);
        if (shown)
            *shown = driver.shown;
        return result;
    }

    QString LookupList(const QString &sName)
    {
        QString xml;
        EXPECT_TRUE(lookup->GetLookupDataXml(sName, xml)) << lookup->GetLastError().toStdString();
        return xml;
    }

    // The exact text a failed command answers with. The message is not escaped, so it has to be
    // plain text.
    static QString ErrorRow(const QString &sMessage)
    {
        return QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") + sMessage +
               QStringLiteral("'/></row>");
    }

    MessageRecorder messages;
    // Fetched from the host in SetUp and not owned here.
    PdsLookupDataMgr *lookup = nullptr;
    QObject context;
    QStringList notices;
    MgmtLib lib;
};

} // namespace

TEST_P(MgmtOnFirmDatabase, DepartmentsAreAddedCheckedAndStoredTrimmed)
{
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.newdept")), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("部门"));
                      GrabIfAsked(d, QStringLiteral("frmMgmtDeptItem-new"));
                      // Refused by the checks, in order, each keeping the dialog open.
                      Type(d, "txtName", QStringLiteral("   "));
                      Click(d, "cmdOK");
                      Type(d, "txtName", QStringLiteral(" 诉讼部 "));
                      Click(d, "cmdOK");
                      Type(d, "txtName", QStringLiteral(" 合同部 "));
                      Type(d, "txtID", QStringLiteral("D01"));
                      Click(d, "cmdOK");
                      Type(d, "txtID", QStringLiteral(" D03 "));
                      FindControl<QPlainTextEdit>(d, "txtRemark")->setPlainText(QStringLiteral(" 第一行\n第二行 "));
                      Click(d, "cmdOK");
                  }}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    // Three messages for four presses, in the order the checks run. A further message would mean
    // that the last save was refused as well.
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("请输入部门名称。"), mgmt::texts::kDeptNameUsed,
                                             mgmt::texts::kDeptIDUsed}));
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    // The answer holds the values as stored: trimmed, with CR LF between the two lines of the
    // remark although the box was given a bare line feed, and with an empty head.
    EXPECT_EQ(result, RowOf({{"_guid_", guid}, {"dept_name", QStringLiteral("合同部")}, {"dept_id", QStringLiteral("D03")},
                             {"remark", QStringLiteral("第一行\r\n第二行")}, {"emp_guid", QString()}}));
    // COALESCE shows that a department without parent or head has NULL there; an empty string
    // would leave a gap between the slashes instead of "none".
    EXPECT_EQ(Value(QStringLiteral("SELECT dept_name || '/' || dept_id || '/' || COALESCE(_pguid_, 'none') || '/' || "
                                   "COALESCE(emp_guid, 'none') FROM d_dept WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("合同部/D03/none/none"));
    // One notice in all: the refused attempts announce nothing.
    EXPECT_EQ(notices, QStringList{QStringLiteral("6001 added ") + guid + QStringLiteral(" +row")});
    EXPECT_TRUE(LookupList(QStringLiteral("d_dept")).contains(QStringLiteral("合同部")));
}

TEST_P(MgmtOnFirmDatabase, ContinueAddingTwiceWithoutNumbersThenCancel)
{
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.newdept")), result,
                  {[](QDialog *d) {
                      for (const QString &name : {QStringLiteral("行政部"), QStringLiteral("人事部")}) {
                          Type(d, "txtName", name);
                          Click(d, "cmdAddNew");
                          // The emptied box shows that the save went through and that the dialog
                          // is ready for the next department.
                          EXPECT_EQ(FindControl<QLineEdit>(d, "txtName")->text(), QString());
                      }
                      // Cancel ends only the third, untouched entry. The command reports a cancel
                      // and an empty result although two departments were stored.
                      Click(d, "cmdCancel");
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(result, QString());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // Both without a number: stored as none, and none is no number another department uses.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_dept WHERE dept_id IS NULL")), QStringLiteral("2"));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("6001 added {")));
    // The notices differ only by GUID, so this shows that the second department did not take over
    // the GUID of the first.
    EXPECT_NE(notices[0], notices[1]);
    const QString listed = LookupList(QStringLiteral("d_dept"));
    EXPECT_TRUE(listed.contains(QStringLiteral("行政部")) && listed.contains(QStringLiteral("人事部")));
}

TEST_P(MgmtOnFirmDatabase, EditingKeepsAHeadWhoLeftAndPassesUnchangedValues)
{
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.editdept"), kLitigation), result,
                  {[](QDialog *d) {
                      auto *head = FindControl<QComboBox>(d, "icEmp");
                      EXPECT_TRUE(head->isVisible());
                      // The stored head works in another department now: listed are only its own.
                      ASSERT_EQ(head->count(), 1);
                      EXPECT_EQ(head->currentIndex(), -1);
                      GrabIfAsked(d, QStringLiteral("frmMgmtDeptItem-edit"));
                      // Only the remark changes; the head combo is saved with no choice made.
                      FindControl<QPlainTextEdit>(d, "txtRemark")->setPlainText(QStringLiteral("诉讼"));
                      Click(d, "cmdOK");
                  }}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // The head is still the one stored before: an entry missing from the list must not turn into
    // an empty head on saving.
    EXPECT_EQ(Value(QStringLiteral("SELECT dept_name || dept_id || remark || emp_guid FROM d_dept WHERE _guid_ = $1"),
                    {kLitigation}),
              QStringLiteral("诉讼部D01诉讼") + kFormerHead);
    EXPECT_EQ(notices, QStringList{QStringLiteral("6001 updated ") + kLitigation + QStringLiteral(" +row")});

    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.editdept"), kLitigation), result,
                  {[](QDialog *d) {
                      // Now a head is chosen, which has to replace the stored one. The refused
                      // name in between must not lose that choice.
                      FindControl<QComboBox>(d, "icEmp")->setCurrentIndex(0);
                      Type(d, "txtName", QStringLiteral("财务部"));
                      Click(d, "cmdOK");
                      Type(d, "txtName", QStringLiteral("诉讼一部"));
                      Click(d, "cmdOK");
                  }}),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(messages.texts().last(), mgmt::texts::kDeptNameUsed);
    // Both changes arrive with the second press: the new name and the head picked before the
    // refusal.
    EXPECT_EQ(Value(QStringLiteral("SELECT dept_name || emp_guid FROM d_dept WHERE _guid_ = $1"), {kLitigation}),
              QStringLiteral("诉讼一部") + kLead);
}

TEST_P(MgmtOnFirmDatabase, TwoUsersEditingOneDepartmentKeepEachOthersChanges)
{
    // B opens the dialog before A saves: a field only one of them changed keeps that change; a field
    // both changed refuses B's save, and nothing of it is stored.
    const auto rename = [](const QString &name) { return [name](QDialog *d) { Type(d, "txtName", name); }; };
    const auto remark = [](const QString &text) {
        return [text](QDialog *d) { FindControl<QPlainTextEdit>(d, "txtRemark")->setPlainText(text); };
    };
    // What each user does, whether B's save is refused, and what the row holds afterwards.
    struct Case
    {
        const char *name;
        std::function<void(QDialog *)> a;
        std::function<void(QDialog *)> b;
        bool refused;
        const char *stored; // name|remark
    };
    const Case cases[] = {
        {"A renames, B changes the remark", rename(QStringLiteral("诉讼一部")), remark(QStringLiteral("B的备注")), false,
         "诉讼一部|B的备注"},
        {"A changes the remark, B renames", remark(QStringLiteral("A的备注")), rename(QStringLiteral("诉讼二部")), false,
         "诉讼二部|A的备注"},
        {"both rename", rename(QStringLiteral("诉讼一部")), rename(QStringLiteral("诉讼二部")), true, "诉讼一部|"},
    };
    // The second user is a second library object on the same host, so both share the database and
    // the message recorder.
    MgmtLib libA;
    libA.SetHostObject(host.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same name and no remark, whatever the case before stored.
        Execute(QStringLiteral("UPDATE d_dept SET dept_name = '诉讼部', remark = NULL WHERE _guid_ = $1"), {kLitigation});
        messages.shown.clear();
        QString resultA;
        QString resultB;
        EXPECT_EQ(Run(Cmd(QStringLiteral("mgmt.editdept"), kLitigation), resultB,
                      {[&](QDialog *d) {
                          {
                              // A's driver has its own block, so it is gone before the act goes on
                              // with B's dialog.
                              ModalDriver driverA({[&](QDialog *da) {
                                  c.a(da);
                                  Click(da, "cmdOK");
                              }});
                              EXPECT_EQ(libA.HandleCmd(Cmd(QStringLiteral("mgmt.editdept"), kLitigation), resultA,
                                                       nullptr),
                                        RCR_RESULT_SUCCESS)
                                  << resultA.toStdString();
                          }
                          c.b(d);
                          Click(d, "cmdOK");
                      }}),
                  c.refused ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS)
            << resultB.toStdString();
        EXPECT_EQ(messages.texts(), c.refused ? QStringList{mgmt::texts::kDeptChanged} : QStringList{});
        // In the case where both rename, A's name stands and the remark is still empty, giving
        // "诉讼一部|".
        EXPECT_EQ(Value(QStringLiteral("SELECT dept_name || '|' || COALESCE(remark, '') FROM d_dept WHERE _guid_ = $1"),
                        {kLitigation}),
                  QString::fromUtf8(c.stored));
    }
}

TEST_P(MgmtOnFirmDatabase, TwoUsersEditingOneMasterDataItemKeepEachOthersChanges)
{
    // Every item dialog of the frame: B opened the item before A saved. A column only A changed keeps
    // A's value when B saves; a column B changed too refuses B's save, and nothing of it is stored.
    const QString item = QStringLiteral("{5A000000-0000-0000-0000-0000000000A1}");
    using Saver = QStringList (*)(IPelkHost *, const QString &, const char *, const char *);
    // The column names a and b go into the SQL as well as into the row, so they have to be the
    // names used by both.
    struct Case
    {
        const char *name;
        Saver save;
        const char *insert; // $1 the item's GUID
        const char *table;
        const char *a;
        const char *b; // B's own column, or none when the item has only one
        QString changedText;
    };
    const Case items[] = {
        {"legal department", &SaveOverStaleRead<clsMgmtCaseCatHelper>,
         "INSERT INTO s_l_case_category (_guid_, _uid_, _code_, _name_, _desc_) VALUES ($1, 90, 'Z9', '原名', '原说明')",
         "s_l_case_category", "_name_", "_desc_", mgmt::texts::kCaseCatChanged},
        {"agency authority", &SaveOverStaleRead<clsMgmtDealershipHelper>,
         "INSERT INTO d_dealership (_guid_, _desc_) VALUES ($1, '原名')", "d_dealership", "_desc_", nullptr,
         mgmt::texts::kDealershipChanged},
        {"hour charge item", &SaveOverStaleRead<clsMgmtHourChgHelper>,
         "INSERT INTO s_l_case_hour_charge_list (_guid_, _name_) VALUES ($1, '原名')", "s_l_case_hour_charge_list",
         "_name_", nullptr, mgmt::texts::kHourChgChanged},
        {"case-reason category", &SaveOverStaleRead<clsMgmtReasonCatHelper>,
         "INSERT INTO s_l_case_reason_cat (_guid_, _name_, _desc_) VALUES ($1, '原名', '原说明')", "s_l_case_reason_cat",
         "_name_", "_desc_", mgmt::texts::kReasonCatChanged},
        {"case reason", &SaveOverStaleRead<clsMgmtReasonHelper>,
         "INSERT INTO s_l_case_reason (_guid_, _uid_, _name_, _desc_) VALUES ($1, 90, '原名', '原说明')",
         "s_l_case_reason", "_name_", "_desc_", mgmt::texts::kReasonChanged},
        {"business type (litigation)", &SaveOverStaleRead<clsMgmtBizTypeFSHelper>,
         "INSERT INTO s_l_case_biztype_fs (_guid_, _uid_, _name_, _desc_) VALUES ($1, 90, '原名', '原说明')",
         "s_l_case_biztype_fs", "_name_", "_desc_", mgmt::texts::kBizTypeChanged},
        {"business type (non-litigation)", &SaveOverStaleRead<clsMgmtBizTypeZCHelper>,
         "INSERT INTO s_l_case_biztype_zc (_guid_, _uid_, _name_, _desc_) VALUES ($1, 90, '原名', '原说明')",
         "s_l_case_biztype_zc", "_name_", "_desc_", mgmt::texts::kBizTypeChanged},
    };
    for (const Case &c : items) {
        SCOPED_TRACE(c.name);
        // The two-text form of arg() fills %1 and %2 in one pass and leaves "$1" alone, which
        // stays the parameter of the statement.
        const auto column = [&](const char *name) {
            return Value(QStringLiteral("SELECT %1 FROM %2 WHERE _guid_ = $1")
                             .arg(QLatin1String(name), QLatin1String(c.table)),
                         {item});
        };
        // Deletes and inserts anew, so each round starts from the original values and not from
        // what the last save left.
        const auto fresh = [&] {
            Execute(QStringLiteral("DELETE FROM %1 WHERE _guid_ = $1").arg(QLatin1String(c.table)), {item});
            Execute(QString::fromUtf8(c.insert), {item});
        };
        // B changed another column, or none: both stand.
        fresh();
        // Two empty answers mean that both saves were accepted. For an item with one column c.b is
        // null, and B saves the row just as it was read.
        EXPECT_EQ(c.save(host.get(), item, c.a, c.b), (QStringList{QString(), QString()}));
        // B's row still carried the old value of this column, so finding A's value shows that B's
        // save did not write it back.
        EXPECT_EQ(column(c.a), QStringLiteral("甲改"));
        if (c.b) {
            EXPECT_EQ(column(c.b), QStringLiteral("乙改"));
        }
        // B changed A's column too: refused, nothing of B's stored.
        fresh();
        // Both now change the same column from the same starting value. A's answer is empty; B's
        // is the message of this kind of item.
        EXPECT_EQ(c.save(host.get(), item, c.a, c.a), (QStringList{QString(), c.changedText}));
        EXPECT_EQ(column(c.a), QStringLiteral("甲改"));
    }
}

TEST_P(MgmtOnFirmDatabase, TheIndexRefusesWhatTheChecksLetPassWithTheSameMessage)
{
    // Calling the helper directly goes round the dialog and its checks, as happens when another
    // user takes the name between check and save. The refusal then has to come from the database
    // and be turned into the message the check would have shown.
    clsMgmtDeptHelper helper;
    helper.SetHostObj(host.get());
    struct Case
    {
        const char *name;
        bool update;
        QString row;
        QString message;
    };
    // Expected never to be stored, so the two adding cases can share it.
    const QString fresh = QStringLiteral("{D0000000-0000-0000-0000-0000000000D9}");
    // Each row breaks one rule only: "D09" is free where the name repeats, "新部门" is free where the
    // number repeats, and the renamed department keeps its own number D01.
    const Case cases[] = {
        {"added with a name in use", false,
         RowOf({{"_guid_", fresh}, {"dept_name", QStringLiteral("诉讼部")}, {"dept_id", QStringLiteral("D09")}}),
         mgmt::texts::kDeptNameUsed},
        {"added with a number in use", false,
         RowOf({{"_guid_", fresh}, {"dept_name", QStringLiteral("新部门")}, {"dept_id", QStringLiteral("D02")}}),
         mgmt::texts::kDeptIDUsed},
        {"renamed to a name in use", true,
         RowOf({{"_guid_", kLitigation}, {"dept_name", QStringLiteral("财务部")}, {"dept_id", QStringLiteral("D01")}}),
         mgmt::texts::kDeptNameUsed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        if (c.update)
            helper.DataToUpdateAction(kLitigation, c.row, error);
        else
            helper.DataToAddAction(fresh, c.row, error);
        EXPECT_EQ(error, c.message);
    }
    // Still the two seeded departments: neither adding case left a row behind.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_dept")), QStringLiteral("2"));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
}

TEST_P(MgmtOnFirmDatabase, ANewDepartmentKeepsTheGuidOfItsFirstAttempt)
{
    RefusingOnceDeptHelper helper;
    helper.SetHostObj(host.get());
    QString result;
    // The same button is pressed twice with the input untouched. The first attempt is refused and
    // leaves the dialog open, the second goes through to the real save.
    ModalDriver driver({[](QDialog *d) {
        Type(d, "txtName", QStringLiteral("知识产权部"));
        Click(d, "cmdOK");
        EXPECT_TRUE(d->isVisible());
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper.AddItemUI({}, nullptr, &result)) << helper.GetLastError().toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("连接中断")});
    ASSERT_EQ(helper.attempts.size(), 2);
    // A new GUID per attempt could store the item twice if the first save had in fact arrived;
    // with the same one the repeated save stays the same item.
    EXPECT_EQ(helper.attempts[0], helper.attempts[1]);
    // The GUID that was announced at the first attempt is also the one in the result and, below,
    // in the table.
    EXPECT_EQ(ColOf(result, QStringLiteral("_guid_")), helper.attempts[0]);
    EXPECT_EQ(Value(QStringLiteral("SELECT dept_name FROM d_dept WHERE _guid_ = $1"), {helper.attempts[0]}),
              QStringLiteral("知识产权部"));
}

TEST_P(MgmtOnFirmDatabase, MissingDepartmentsOpenNoDialogAndTakeNoUpdate)
{
    const QString missing = QStringLiteral("{D0000000-0000-0000-0000-00000000DEAD}");
    for (const char *command : {"mgmt.editdept", "mgmt.viewdept"}) {
        SCOPED_TRACE(command);
        QString result;
        // Starts at -1, so the expected 0 can only come from the driver's count.
        int shown = -1;
        EXPECT_EQ(Run(Cmd(QLatin1String(command), missing), result, {}, &shown), RCR_RESULT_ERROR);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(result, ErrorRow(QStringLiteral("指定的项目没有找到。")));
    }
    // Deleted while the dialog was open: the save fails and the dialog stays.
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.editdept"), kFinance), result,
                  {[this](QDialog *d) {
                      // The row disappears after the dialog has read it, so the update finds
                      // nothing to change. That has to count as a failure and not as a save of no
                      // rows.
                      Execute(QStringLiteral("DELETE FROM d_dept WHERE _guid_ = $1"), {kFinance});
                      Type(d, "txtName", QStringLiteral("财务二部"));
                      Click(d, "cmdOK");
                      EXPECT_TRUE(d->isVisible());
                  }}),
              RCR_RESULT_USERCANCELED);
    // The same text as for a department that was missing from the start, but here it is shown as a
    // message over the open dialog.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("指定的项目没有找到。")});
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
}

TEST_P(MgmtOnFirmDatabase, DeletingKeepsDepartmentsWithMembers)
{
    const QString child = QStringLiteral("{D0000000-0000-0000-0000-0000000000D3}");
    // Gives the finance department a sub-department, which is to keep it from being deleted.
    Execute(QStringLiteral("INSERT INTO d_dept (_guid_, _pguid_, dept_name) VALUES ($1, $2, '合规组')"), {child, kFinance});
    // With a leave date the only employee of the finance department no longer counts, so there the
    // sub-department alone is the obstacle.
    Execute(QStringLiteral("UPDATE d_emp SET leave_date = $1 WHERE _guid_ = $2"), {QDate(2024, 1, 31), kFormerHead});
    struct Case
    {
        const char *name;
        QString guid;
        bool kept;
    };
    // The order matters: the sub-department is deleted last, so that it still exists when its
    // parent is tried.
    const Case cases[] = {
        {"a current employee", kLitigation, true},
        {"a sub-department (its only employee has left)", kFinance, true},
        {"neither", child, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied per case, as both outcomes are checked against the full list of notices.
        notices.clear();
        QString result;
        const ENUM_CMD_RESULT answer = Run(Cmd(QStringLiteral("mgmt.deldept"), c.guid), result);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_dept WHERE _guid_ = $1"), {c.guid}),
                  c.kept ? QStringLiteral("1") : QStringLiteral("0"));
        if (c.kept) {
            EXPECT_EQ(answer, RCR_RESULT_ERROR);
            EXPECT_EQ(result, ErrorRow(QStringLiteral("该部门还有员工或下级部门，不能删除。")));
            EXPECT_TRUE(notices.isEmpty());
        } else {
            EXPECT_EQ(answer, RCR_RESULT_SUCCESS);
            EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='") + c.guid + QStringLiteral("'/></row></data>"));
            EXPECT_EQ(notices, QStringList{QStringLiteral("6001 deleted ") + c.guid});
            // The list that serves the combos must have dropped the department too, not only the
            // table.
            EXPECT_FALSE(LookupList(QStringLiteral("d_dept")).contains(QStringLiteral("合规组")));
        }
    }
    // The result names the GUID as XML.
    clsMgmtDeptHelper helper;
    helper.SetHostObj(host.get());
    QString result;
    // No department has this GUID, and deleting it still succeeds. The characters & and ' are
    // there to show that the result escapes them.
    ASSERT_TRUE(helper.DeleteItem(QStringLiteral("{A&'B}"), &result)) << helper.GetLastError().toStdString();
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{A&amp;&apos;B}'/></row></data>"));
}

TEST_P(MgmtOnFirmDatabase, AHelperTakenOffItsHostNeitherReadsNorDeletesThroughIt)
{
    const QString alone = QStringLiteral("{D0000000-0000-0000-0000-0000000000D4}");
    Execute(QStringLiteral("INSERT INTO d_dept (_guid_, dept_name) VALUES ($1, '档案室')"), {alone});
    clsMgmtDeptHelper helper;
    helper.SetHostObj(host.get());
    // Taking the host away must also end whatever the helper had obtained through it; a kept
    // engine would let the calls below succeed.
    helper.SetHostObj(nullptr);
    QString result;
    int shown = -1;
    {
        // The driver has no acts; it only counts dialogs, and its block ends before the delete is
        // tried.
        ModalDriver driver({});
        EXPECT_FALSE(helper.ViewItemUI(alone, nullptr));
        shown = driver.shown;
    }
    EXPECT_EQ(shown, 0);
    // Only contained, not equal, so the error may carry more text around the message.
    EXPECT_TRUE(helper.GetLastError().contains(QStringLiteral("对象变量或 With 块变量未设置")))
        << helper.GetLastError().toStdString();
    EXPECT_FALSE(helper.DeleteItem(alone, &result));
    EXPECT_TRUE(helper.GetLastError().contains(QStringLiteral("对象变量或 With 块变量未设置")))
        << helper.GetLastError().toStdString();
    EXPECT_TRUE(result.isEmpty());
    // The row is still there, so the failed delete did nothing before it gave up.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_dept WHERE _guid_ = $1"), {alone}), QStringLiteral("1"));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(MgmtOnFirmDatabase, HourChargeItemsKeepTheListOfTheBillableHoursFresh)
{
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.newhourchg")), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(FindControl<QPushButton>(d, "cmdAddNew")->isVisible(), true);
                      GrabIfAsked(d, QStringLiteral("frmMgmtHourChgItem-new"));
                      // Stored trimmed as "出庭", which is why the same name without spaces is
                      // refused two steps later. The third name is then saved by OK and closes the
                      // dialog.
                      Type(d, "txtName", QStringLiteral(" 出庭 "));
                      Click(d, "cmdAddNew");
                      Type(d, "txtName", QStringLiteral("出庭"));
                      Click(d, "cmdOK");
                      Type(d, "txtName", QStringLiteral("阅卷"));
                      Click(d, "cmdOK");
                  }}),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(messages.texts(), QStringList{mgmt::texts::kHourChgNameUsed});
    const QString reading = ColOf(result, QStringLiteral("_guid_"));
    EXPECT_EQ(result, RowOf({{"_guid_", reading}, {"_name_", QStringLiteral("阅卷")}}));
    // Two items were stored, one by each button; the refused repeat between them left no notice.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1], QStringLiteral("6011 added ") + reading + QStringLiteral(" +row"));
    // The list was never asked for: it is known and fresh all the same.
    QString listed = LookupList(QStringLiteral("s_l_case_hour_charge_list"));
    EXPECT_TRUE(listed.contains(QStringLiteral("出庭")) && listed.contains(QStringLiteral("阅卷")));

    // Saved without a change: the check for repeated names must leave the item itself out, and the
    // save is announced all the same.
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.edithourchg"), reading), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(FindControl<QLineEdit>(d, "txtName")->text(), QStringLiteral("阅卷"));
                      Click(d, "cmdOK");
                  }}),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(notices.last(), QStringLiteral("6011 updated ") + reading + QStringLiteral(" +row"));
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.viewhourchg"), reading), result,
                  {[](QDialog *d) {
                      // In view mode the box can be read but not edited. The act presses nothing,
                      // and the command still counts as a success.
                      EXPECT_TRUE(FindControl<QLineEdit>(d, "txtName")->isReadOnly());
                      GrabIfAsked(d, QStringLiteral("frmMgmtHourChgItem-view"));
                  }}),
              RCR_RESULT_SUCCESS);
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.delhourchg"), reading), result), RCR_RESULT_SUCCESS);
    EXPECT_EQ(notices.last(), QStringLiteral("6011 deleted ") + reading);
    listed = LookupList(QStringLiteral("s_l_case_hour_charge_list"));
    EXPECT_FALSE(listed.contains(QStringLiteral("阅卷")));

    // Asks the engine directly, past the lookup list, to see what is really stored. The query
    // takes no values, so the parameter set is empty.
    PcuGeneralItems none;
    QString items;
    ASSERT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("hourchg.getitems"), &none, items));
    PcuDataset rows;
    rows.AddData(QStringLiteral("d"), items);
    // Of the two items only "出庭" is left after the delete. Rows are counted from 1, so the single
    // row is number 1.
    ASSERT_EQ(rows.GetDataRowCount(QStringLiteral("d")), 1);
    EXPECT_EQ(rows.GetDataRowColItems(QStringLiteral("d"), 1)->GetItemValueByName(QStringLiteral("_name_")),
              QStringLiteral("出庭"));
}

TEST_P(MgmtOnFirmDatabase, AgencyAuthoritiesTellTheHostsListenerAndCarryTheMode)
{
    clsMgmtDealershipHelper helper;
    helper.SetHostObj(host.get());
    // A listener of the test's own, handed to the helper. It has to stay silent, because the
    // helper is expected to tell the host's listener instead.
    DataChangeListener handedIn;
    QStringList handedInNotices;
    RecordNotices(&handedIn, context, handedInNotices);
    helper.SetDataChangeListener(&handedIn);

    QString result;
    {
        ModalDriver driver({[](QDialog *d) {
            GrabIfAsked(d, QStringLiteral("frmMgmtDealershipItem-new"));
            for (const char *text : {"代为承认、放弃诉讼请求", "进行和解"}) {
                Type(d, "txtDesc", QString::fromUtf8(text));
                // Pressed as with the mouse, which takes the focus to the button.
                FindControl<QPushButton>(d, "cmdAddNew")->setFocus(Qt::MouseFocusReason);
                Click(d, "cmdAddNew");
                EXPECT_EQ(FindControl<QLineEdit>(d, "txtDesc")->text(), QString());
                // The next authority is typed at once.
                EXPECT_EQ(d->focusWidget(), FindControl<QLineEdit>(d, "txtDesc"));
            }
            // Equal to the second authority once trimmed, so it is refused; the next text is free
            // and closes the dialog.
            Type(d, "txtDesc", QStringLiteral(" 进行和解 "));
            Click(d, "cmdOK");
            Type(d, "txtDesc", QStringLiteral(" 提起反诉 "));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper.AddItemUI({}, nullptr, &result)) << helper.GetLastError().toStdString();
    }
    EXPECT_EQ(messages.texts(), QStringList{mgmt::texts::kDealershipUsed});
    const QString counter = ColOf(result, QStringLiteral("_guid_"));
    // Besides its own column the row carries the dialog's mode: "0" here after adding and "1"
    // after the edit below.
    EXPECT_EQ(result, RowOf({{"_guid_", counter}, {"_desc_", QStringLiteral("提起反诉")}, {"Mode", QStringLiteral("0")}}));
    EXPECT_TRUE(handedInNotices.isEmpty());
    // Two from continuing and one from OK. All three went to the host's listener, none to the one
    // handed in.
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(notices[2], QStringLiteral("6000 added ") + counter + QStringLiteral(" +row"));

    // Saved unchanged in edit: the repeat check leaves the authority itself out.
    {
        ModalDriver driver({[](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("添加系统代理权限"));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper.EditItemUI(counter, nullptr, &result)) << helper.GetLastError().toStdString();
    }
    EXPECT_EQ(ColOf(result, QStringLiteral("Mode")), QStringLiteral("1"));
    EXPECT_EQ(notices.last(), QStringLiteral("6000 updated ") + counter + QStringLiteral(" +row"));
    // Still the single message from the repeated text above, so the unchanged edit was not
    // refused.
    EXPECT_EQ(messages.texts().size(), 1);

    // Display numbers come from the counter: a deleted last number is not given again.
    EXPECT_EQ(Value(QStringLiteral("SELECT id FROM d_dealership WHERE _guid_ = $1"), {counter}), QStringLiteral("3"));
    ASSERT_TRUE(helper.DeleteItem(counter, nullptr)) << helper.GetLastError().toStdString();
    EXPECT_EQ(notices.last(), QStringLiteral("6000 deleted ") + counter);
    {
        ModalDriver driver({[](QDialog *d) {
            Type(d, "txtDesc", QStringLiteral("提起上诉"));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper.AddItemUI({}, nullptr, &result)) << helper.GetLastError().toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT id FROM d_dealership WHERE _desc_ = '提起上诉'")), QStringLiteral("4"));
    EXPECT_TRUE(handedInNotices.isEmpty()) << handedInNotices.join(u'|').toStdString();
}

TEST_P(MgmtOnFirmDatabase, ChoosingAuthoritiesAnswersTheCheckedTexts)
{
    // The second and fourth texts are equal on purpose: the choice must go by row and not by text.
    for (const char *text : {"代为承认", "进行和解", "提起反诉", "进行和解"})
        Execute(QStringLiteral("INSERT INTO d_dealership (_desc_) VALUES ($1)"), {QString::fromUtf8(text)});
    // ASSERT_EQ needs a function without a result, which the inner lambda is. Its failure ends
    // only that lambda, not the act that called it.
    const auto check = [](std::vector<int> rows) {
        return [rows](QDialog *d) {
            auto *list = FindControl<QListWidget>(d, "listbox");
            ASSERT_EQ(list->count(), 4);
            for (int row : rows)
                list->item(row)->setCheckState(Qt::Checked);
        };
    };
    struct Case
    {
        const char *name;
        ModalDriver::Act act;
        QString answer;
    };
    // Cancelling, closing and checking nothing all give an empty answer. Otherwise the texts of
    // the checked rows are joined by CR LF in list order, and equal texts are not merged.
    const Case cases[] = {
        {"first and third", [&](QDialog *d) { check({0, 2})(d); Click(d, "cmdOK"); },
         QStringLiteral("代为承认\r\n提起反诉")},
        {"none", [](QDialog *d) { Click(d, "cmdOK"); }, QString()},
        {"cancelled", [&](QDialog *d) { check({1})(d); Click(d, "cmdCancel"); }, QString()},
        {"closed", [&](QDialog *d) { check({1})(d); d->close(); }, QString()},
        {"all", [](QDialog *d) {
             GrabIfAsked(d, QStringLiteral("frmDealership-db"));
             FindControl<QCheckBox>(d, "chkSelAll")->click();
             Click(d, "cmdOK");
         },
         QStringLiteral("代为承认\r\n进行和解\r\n提起反诉\r\n进行和解")},
        {"all and back, also those checked by hand", [&](QDialog *d) {
             // Row 3 is checked by hand, then everything is switched on and off again. The
             // hand-made check goes as well, so nothing is answered.
             check({3})(d);
             FindControl<QCheckBox>(d, "chkSelAll")->click();
             FindControl<QCheckBox>(d, "chkSelAll")->click();
             Click(d, "cmdOK");
         },
         QString()},
        {"two equal texts", [&](QDialog *d) { check({1, 3})(d); Click(d, "cmdOK"); },
         QStringLiteral("进行和解\r\n进行和解")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so an empty answer shows that the command cleared the result and did
        // not merely leave it alone.
        QString result = QStringLiteral("stale");
        int shown = 0;
        EXPECT_EQ(Run(QStringLiteral("<cmd name='mgmt.selectdealership'><option name='caseguid' value='{C}'/></cmd>"),
                      result, {c.act}, &shown),
                  RCR_RESULT_SUCCESS);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(result, c.answer);
    }
}

// Parameterised tests run only through such an instantiation; it gives every test above one run
// per backend, named after it.
INSTANTIATE_TEST_SUITE_P(Backends, MgmtOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

namespace {

// Adds nothing to its base; the separate name gives the start-up test a suite and an instantiation
// of its own.
class MgmtEngineStartup : public HostInstallationTest
{
};

} // namespace

TEST_P(MgmtEngineStartup, StartsFromTheInstallationWithItsListsAndRights)
{
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
    // Set before the libraries are loaded, so that the lists have their folder by the time the
    // start-up deals with them.
    host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
    // Loading comes before initialising, and each step is asserted, as the rest of the test needs
    // the library object from it.
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine3.MgmtLib"));
    ASSERT_NE(lib, nullptr);
    // The command is written here in mixed case, although the table's names are used in lower case
    // elsewhere: finding the library must not depend on case.
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='MGMT.NewDept'/>")), lib);
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='mgmt.selectdealership'/>"), info));
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"选择代理权\"/></group>"));
    // The lists have to be available from the start, without any master-data command having run
    // first.
    for (const char *list : {"s_l_job_title_list", "d_dept", "d_emp", "s_role", "s_sys_func_group", "s_sys_func",
                             "s_sys_func_option"}) {
        QString data;
        EXPECT_TRUE(host->GetLookupDataMgr()->GetLookupDataXml(QLatin1String(list), data)) << list;
    }

    pelk::ComponentFactory factory;
    QString why;
    // The created object has no other owner here, so the pointer takes it over and deletes it at
    // the end.
    std::unique_ptr<QObject> helper(factory.Create(QStringLiteral("PelkCmdEngine3.clsMgmtDealershipHelper"), &why));
    ASSERT_NE(helper, nullptr) << why.toStdString();
    // Checks the real class of what the factory made, since the pointer itself only says QObject.
    EXPECT_EQ(QLatin1String(helper->metaObject()->className()), QStringLiteral("clsMgmtDealershipHelper"));

    // Every command has its right: the administrators hold them all, the ordinary users the views
    // (but the users') and the choice of authorities.
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    const QString user = QStringLiteral("{A0000000-0000-0000-0000-0000000000B1}");
    // A user with the ordinary role and nothing else, so the rights found for him below come from
    // that role.
    conn.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, role_guid) VALUES ($1, 'clerk', '文员', $2)"),
        {user, kUsersRole}});
    // Puts the question to the engine as the right of one user to one command, with the command's
    // name as the key. Only the result code "0" counts as granted; a missing code does not.
    const auto granted = [&](const QString &sUser, const QString &sKey) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), sUser);
        params.Add(QStringLiteral("uid"), sKey);
        QString row;
        EXPECT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, row, true));
        return ColOf(row, QStringLiteral("result_code")) == u"0";
    };
    MgmtLib mgmt;
    // Going through the library's own table means that a command added later is checked here too
    // and fails until its right exists.
    for (const PcuCommandTable::Row &row : mgmt.CommandTable()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_TRUE(granted(QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}"), row.name));
        // So "mgmt.viewdept" and "mgmt.selectdealership" must be granted to the clerk, while
        // "mgmt.viewuser" and "mgmt.newdept" must not. The comparison works both ways: a right too
        // many fails like a right too few.
        const bool everyday = (row.name.startsWith(QStringLiteral("mgmt.view")) && row.name != u"mgmt.viewuser") ||
                              row.name == u"mgmt.selectdealership";
        EXPECT_EQ(granted(user, row.name), everyday);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, MgmtEngineStartup, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
