// SPDX-License-Identifier: GPL-3.0-or-later
// The case-number input against seeded firm databases on both backends, through the real engine as
// modules see it. The resource-right check is answered by the tests' own definition
// (dbservice/tests/funclib/caserights.xml); "case.find" by the test host.
#include "InputTestHost.h"

#include "CaseRightsTestSupport.h"

#include "PucCaseInput.h"

#include "PdsCaseViewRight.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "MessageRecorder.h"
#include "SeededFirmDatabase.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using pelk::db::test::DatabaseTest;

namespace {

// Runs the case-number control against a freshly seeded database, with engine, data access and
// host linked up by the fixture. A lookup goes from the control through the host to the engine,
// which reads the case and asks the right check whether the user may see it. Tests change what
// comes back by adding right rows, by switching the host's user or by answering the find command.
// After each step they compare the held case, the text in the box, the change signals and the
// messages shown. Signals are taken off the spy as they are checked, so a later count of 0 means
// that nothing new was sent.
const QString kUser = QStringLiteral("{05E20000-0000-0000-0000-000000000001}");
const QString kEmp = QStringLiteral("{E1000000-0000-0000-0000-000000000001}");
const QString kCase1 = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
const QString kCase2 = QStringLiteral("{CA5E0000-0000-0000-0000-000000000002}");
const QString kHidden = QStringLiteral("{CA5E0000-0000-0000-0000-000000000003}");
const QString kNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kTypedUnknown = QStringLiteral("您输入的卷宗编号不存在。");

QString Col(const PcuGeneralItems &row, const char *name)
{
    return row.GetItemValueByName(QString::fromLatin1(name));
}

// Every object here points at the one set up before it: data access at the engine, the host at
// data access, the control at the host. SetUp builds them in that order and TearDown takes them
// apart from the other end.
class CaseInputOnFirmDatabase : public DatabaseTest
{
protected:
    CaseInputOnFirmDatabase() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        // The base class comes first, as the connection string used below is taken from its
        // database.
        DatabaseTest::SetUp();
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        caserightstest::CreateRightTable(conn);
        execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E1', $2, 3)"),
                {kEmp, QStringLiteral("张明")});
        addCase(kCase1, QStringLiteral("2024-0001"), QStringLiteral("合同纠纷"));
        addCase(kCase2, QStringLiteral("2024-0002"), QStringLiteral("借款纠纷"));
        addCase(kHidden, QStringLiteral("2024-0003"), QStringLiteral("他人卷宗"));
        // One view right each, the first and the last asked; none on the third case.
        grant(kCase1, QStringLiteral("case.general.view"));
        grant(kCase2, QStringLiteral("case.ref.view"));
        // The third case does have a row, but with code '1' and a reason where grant writes '0'
        // and NULL. The refusal is thus an answer of the right check and not just a missing row.
        execute(QStringLiteral("INSERT INTO t_case_right_fixture VALUES ($1, $2, 'case.general.view', 1, '1', "
                               "'refused', 0)"),
                {kUser, kHidden});
        // A failure inside the helper ends only the helper; this wrapper stops SetUp too, before a
        // control is built on an engine that did not open.
        ASSERT_NO_FATAL_FAILURE(caserightstest::OpenEngineWithTestRights(engine, database().connectionString()));
        data = std::make_unique<PdaeModuleDataAccess>(&engine);
        host.dataAccess = data.get();
        host.userGUID = kUser;
        // The window owns both child widgets, so the raw pointers to them are valid only until it
        // is reset.
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        input = new PucCaseInput(window.get());
        // A second control gives the focus somewhere to go, which the tests need to make the first
        // one lose it.
        other = new QLineEdit(window.get());
        layout->addWidget(input);
        layout->addWidget(other);
        input->SetHostObj(&host);
        spy = std::make_unique<QSignalSpy>(input, &PucCaseInput::CaseDataChanged);
    }

    // Dismantles in reverse: the spy before the control it watches, the window with the control
    // before the data access object it uses, then the engine and the own connection, so that both
    // are closed when the base class finishes.
    void TearDown() override
    {
        spy.reset();
        window.reset();
        data.reset();
        engine.DisConnect();
        conn.close();
        DatabaseTest::TearDown();
    }

    void execute(const QString &sql, const QVariantList &values)
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // The employee's GUID is bound once and used twice, as lead lawyer and as creator, so every
    // case here belongs to the same employee.
    void addCase(const QString &guid, const QString &id, const QString &name)
    {
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, "
                               "charge_emp_guid, create_emp_guid) VALUES ($1, $2, $3, 30, 2, $4, $4)"),
                {guid, id, name, kEmp});
    }

    // Adds one allowing row for the fixture's user. Rights add up: a second call for the same case
    // with another key leaves the first row in place.
    void grant(const QString &caseGUID, const QString &right)
    {
        execute(QStringLiteral("INSERT INTO t_case_right_fixture VALUES ($1, $2, $3, 1, '0', NULL, 0)"),
                {kUser, caseGUID, right});
    }

    // The held case as GUID and number, and the signals since the last look.
    void ExpectHeld(const QString &guid, const QString &id)
    {
        EXPECT_EQ(input->CaseGUID(), guid);
        EXPECT_EQ(input->CaseID(), id);
        // The data item must be empty exactly when no case is held, so the two can never disagree.
        EXPECT_EQ(input->CaseDataItem().isEmpty(), guid.isEmpty());
    }

    // Expects exactly one waiting signal and removes it. With none waiting it returns an empty
    // list, since takeFirst must not be called on an empty spy.
    QList<QVariant> TakeSignal()
    {
        EXPECT_EQ(spy->count(), 1);
        return spy->isEmpty() ? QList<QVariant>() : spy->takeFirst();
    }

    // Types the text into the box and moves the focus to the other control.
    void TypeAndLeave(const QString &text)
    {
        input->CaseIdEdit()->setFocus();
        input->CaseIdEdit()->clear();
        QTest::keyClicks(input->CaseIdEdit(), text);
        // Leaving the box is what starts the lookup. The window has to be active for this, so
        // tests show it before they call the helper.
        other->setFocus();
    }

    pelk::db::Connection conn;
    PdaeDbAccessEngine engine;
    std::unique_ptr<PdaeModuleDataAccess> data;
    InputTestHost host;
    std::unique_ptr<QWidget> window;
    PucCaseInput *input = nullptr;
    QLineEdit *other = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_P(CaseInputOnFirmDatabase, LooksUpByGuidAndByNumber)
{
    MessageRecorder messages;
    ASSERT_TRUE(input->SetCaseGUID(kCase1));
    ExpectHeld(kCase1, QStringLiteral("2024-0001"));
    EXPECT_EQ(input->CaseIdEdit()->text(), QStringLiteral("2024-0001"));
    // The signal carries the GUID, the number and the whole data item, in that order.
    const QList<QVariant> changed = TakeSignal();
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed.at(0).toString(), kCase1);
    EXPECT_EQ(changed.at(1).toString(), QStringLiteral("2024-0001"));
    EXPECT_EQ(changed.at(2).toString(), input->CaseDataItem());
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(input->CaseDataItem()));
    EXPECT_EQ(Col(row, "_guid_"), kCase1);
    EXPECT_EQ(Col(row, "case_name"), QStringLiteral("合同纠纷"));
    EXPECT_EQ(Col(row, "case_status"), QStringLiteral("30"));
    // The name stands in the employee table, not in the case row, so the lookup has to bring it in
    // through the lead lawyer's GUID.
    EXPECT_EQ(Col(row, "charge_emp_name"), QStringLiteral("张明"));
    EXPECT_FALSE(Col(row, "create_date").isEmpty());
    EXPECT_TRUE(input->CaseDataItem().startsWith(QStringLiteral("<row")));

    // By number, the right granted by the last key asked.
    ASSERT_TRUE(input->SetCaseID(QStringLiteral("2024-0002")));
    ExpectHeld(kCase2, QStringLiteral("2024-0002"));
    EXPECT_EQ(TakeSignal().at(0).toString(), kCase2);
    // The same case again changes nothing.
    ASSERT_TRUE(input->SetCaseGUID(kCase2));
    // The earlier signals were taken off the spy, so this 0 shows that setting the held case again
    // sent none.
    EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

// A case the user may not see and one that does not exist must give the same message, the same
// signal and the same empty control, so the answer does not tell them apart.
TEST_P(CaseInputOnFirmDatabase, CaseWithoutViewRightAnswersAsUnknown)
{
    struct Case
    {
        const char *name;
        bool byGuid;
        QString value;
    };
    const std::vector<Case> cases{
        {"no right, by GUID", true, kHidden},
        {"no right, by number", false, QStringLiteral("2024-0003")},
        {"unknown GUID", true, QStringLiteral("{CA5E0000-0000-0000-0000-0000000000FF}")},
        {"unknown number", false, QStringLiteral("2099-9999")},
        {"number of a case that only another user may see", false, QStringLiteral("2024-0003")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a held case; otherwise the refusal would have nothing to drop and
        // no change to signal.
        ASSERT_TRUE(input->SetCaseGUID(kCase1) || input->CaseGUID() == kCase1);
        // Discards the signal of the case just set, leaving only the one the refusal sends.
        spy->clear();
        MessageRecorder messages;
        EXPECT_FALSE(c.byGuid ? input->SetCaseGUID(c.value) : input->SetCaseID(c.value));
        ExpectHeld({}, {});
        EXPECT_EQ(input->CaseIdEdit()->text(), QString());
        // Dropping the case counts as a change and is signalled once, with all three values empty.
        EXPECT_EQ(TakeSignal(), (QList<QVariant>{QString(), QString(), QString()}));
        EXPECT_EQ(messages.texts(), QStringList{kNotFound});
        EXPECT_EQ(input->GetLastError(), kNotFound);
    }
    // The same case is taken once the user holds a view right on it.
    grant(kHidden, QStringLiteral("case.doc.view"));
    MessageRecorder messages;
    // The refusing row for the general key is still there, so one allowing row under another key
    // is enough to see the case.
    EXPECT_TRUE(input->SetCaseID(QStringLiteral("2024-0003")));
    ExpectHeld(kHidden, QStringLiteral("2024-0003"));
    // A successful lookup also clears the error text that the refusals before it left.
    EXPECT_EQ(input->GetLastError(), QString());
}

TEST_P(CaseInputOnFirmDatabase, FailingRightCheckShowsTheEngineMessageThenNotFound)
{
    // Gives the row a value on which the right check fails with an error instead of answering yes
    // or no. The smallest BIGINT is written as a subtraction because its digits without the sign
    // are too large for the type.
    execute(QStringLiteral("UPDATE t_case_right_fixture SET boom = -9223372036854775807 - 1 WHERE res_guid = $1"),
            {kCase1});
    MessageRecorder messages;
    EXPECT_FALSE(input->SetCaseGUID(kCase1));
    ExpectHeld({}, {});
    // The failed check is reported first with the engine's own text, then the case is treated as
    // not found. An error therefore never lets a case through.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(messages.texts().at(0).isEmpty());
    EXPECT_NE(messages.texts().at(0), kNotFound);
    EXPECT_EQ(messages.texts().at(1), kNotFound);
}

// An empty number returns false like an unknown one, but it only empties the control: no message
// and no signal.
TEST_P(CaseInputOnFirmDatabase, EmptyNumberEmptiesWithoutEvent)
{
    ASSERT_TRUE(input->SetCaseGUID(kCase1));
    spy->clear();
    MessageRecorder messages;
    EXPECT_FALSE(input->SetCaseID(QString()));
    ExpectHeld({}, {});
    EXPECT_EQ(input->CaseIdEdit()->text(), QString());
    EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(CaseInputOnFirmDatabase, CommitsOnFocusLossAndSignalsOnlyChanges)
{
    // The lookups below hang on focus changes, which need an active window.
    ASSERT_TRUE(ShowActive(window.get()));
    MessageRecorder messages;
    // Blanks around the number are dropped and the box shows the number as stored.
    TypeAndLeave(QStringLiteral(" 2024-0001 "));
    ExpectHeld(kCase1, QStringLiteral("2024-0001"));
    EXPECT_EQ(input->CaseIdEdit()->text(), QStringLiteral("2024-0001"));
    EXPECT_EQ(TakeSignal().at(0).toString(), kCase1);
    // The held case typed again: looked up, no signal.
    TypeAndLeave(QStringLiteral("2024-0001"));
    ExpectHeld(kCase1, QStringLiteral("2024-0001"));
    // The same number gives the same case, so the lookup ends without a signal.
    EXPECT_EQ(spy->count(), 0);
    // Enter moves on like Tab, and leaving looks the number up.
    input->CaseIdEdit()->setFocus();
    input->CaseIdEdit()->clear();
    QTest::keyClicks(input->CaseIdEdit(), QStringLiteral("2024-0002"));
    // Return moves the focus to the next control, and it is the loss of focus that looks the
    // number up.
    QTest::keyClick(input->CaseIdEdit(), Qt::Key_Return);
    EXPECT_TRUE(other->hasFocus());
    ExpectHeld(kCase2, QStringLiteral("2024-0002"));
    EXPECT_EQ(TakeSignal().at(0).toString(), kCase2);
    EXPECT_TRUE(messages.shown.empty());
    // A case without a view right is refused like an unknown number; the typed text stays.
    TypeAndLeave(QStringLiteral("2024-0003"));
    ExpectHeld({}, {});
    // Unlike SetCaseID, which empties the box on a refusal, a typed number stays so that the user
    // can correct it.
    EXPECT_EQ(input->CaseIdEdit()->text(), QStringLiteral("2024-0003"));
    EXPECT_EQ(TakeSignal(), (QList<QVariant>{QString(), QString(), QString()}));
    // Typed numbers have their own wording, different from the one for a case set by the program.
    EXPECT_EQ(messages.texts(), QStringList{kTypedUnknown});
    // An emptied box drops the case without a signal.
    TypeAndLeave(QStringLiteral("2024-0002"));
    // Drops the signal of the case just typed, so that the count below belongs to the emptied box
    // alone.
    spy->clear();
    TypeAndLeave(QString());
    ExpectHeld({}, {});
    EXPECT_EQ(spy->count(), 0);
    // CheckInputData makes the held case agree with the text.
    input->CaseIdEdit()->setText(QStringLiteral("2024-0001"));
    // Setting the text from code moves no focus, so nothing has been looked up yet; this call does
    // it on demand.
    input->CheckInputData();
    ExpectHeld(kCase1, QStringLiteral("2024-0001"));
}

TEST_P(CaseInputOnFirmDatabase, FindButtonRunsCaseFindAndTakesTheChosenCase)
{
    ASSERT_TRUE(ShowActive(window.get()));
    MessageRecorder messages;
    QString answer = QStringLiteral("<data><row index=\"1\"><col name=\"_guid_\" value=\"%1\"/>"
                                    "<col name=\"case_id\" value=\"2024-0002\"/></row></data>")
                         .arg(kCase2);
    bool refuse = false;
    // The handler refers to answer and refuse by reference, so changing them between clicks
    // changes the host's next reply. The references hold only while this test runs.
    host.commands = [&](const QString &cmd, QString &result, QString &error) {
        if (refuse) {
            error = QStringLiteral("您没有查找卷宗的权限。");
            return false;
        }
        EXPECT_TRUE(cmd.contains(QStringLiteral("case.find")));
        result = answer;
        return true;
    };
    // The typed text goes to the find window; nothing is looked up on the click.
    input->CaseIdEdit()->setFocus();
    // The blanks around the text must be gone in the command, which is to carry "2024" in its data
    // item.
    QTest::keyClicks(input->CaseIdEdit(), QStringLiteral(" 2024 "));
    QTest::mouseClick(input->FindButton(), Qt::LeftButton);
    ASSERT_EQ(host.ranCommands.size(), 1);
    PcuGeneralItems cmd;
    ASSERT_TRUE(cmd.Parse(host.ranCommands.at(0)));
    EXPECT_EQ(cmd.GetItemValueByName(QStringLiteral("data")), QStringLiteral("2024"));
    EXPECT_EQ(cmd.GetItemValueByName(QStringLiteral("field")), QStringLiteral("id"));
    // Both values must be typed as data items, apart from the command's name, which is read from
    // the root tag.
    EXPECT_EQ(cmd.GetItemByName(QStringLiteral("data"))->TypeString(), QStringLiteral("data"));
    EXPECT_EQ(cmd.GetItemByName(QStringLiteral("field"))->TypeString(), QStringLiteral("data"));
    QString name;
    cmd.GetRootTag(QStringLiteral("name"), &name);
    EXPECT_EQ(name, QStringLiteral("case.find"));
    // The find window gets the top-level window as its parent, not the small control.
    EXPECT_EQ(host.parents.at(0).data(), window.get());
    ExpectHeld(kCase2, QStringLiteral("2024-0002"));
    EXPECT_EQ(input->CaseIdEdit()->text(), QStringLiteral("2024-0002"));
    EXPECT_EQ(TakeSignal().at(0).toString(), kCase2);
    // "2024" alone is no existing number, so a lookup on the click would have left a message here.
    EXPECT_TRUE(messages.shown.empty());

    // Cancelled: nothing changes.
    answer.clear();
    // Cancelling is a success with an empty result, which must be told apart from a refusal by the
    // host.
    QTest::mouseClick(input->FindButton(), Qt::LeftButton);
    ExpectHeld(kCase2, QStringLiteral("2024-0002"));
    EXPECT_EQ(spy->count(), 0);
    // Refused by the host: its message, nothing changes.
    refuse = true;
    QTest::mouseClick(input->FindButton(), Qt::LeftButton);
    ExpectHeld(kCase2, QStringLiteral("2024-0002"));
    // The host's text is shown as it is, and the case held before stays.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您没有查找卷宗的权限。")});
    // A chosen case the user may not see is refused like a typed one.
    refuse = false;
    // This row has the number but no GUID, so the choice can be looked up only by number, and it
    // is refused with the wording for typed numbers.
    answer = QStringLiteral("<data><row index=\"1\"><col name=\"case_id\" value=\"2024-0003\"/></row></data>");
    // Removes the refusal checked above, so that the list compared at the end holds only the new
    // message.
    messages.shown.clear();
    QTest::mouseClick(input->FindButton(), Qt::LeftButton);
    ExpectHeld({}, {});
    EXPECT_EQ(messages.texts(), QStringList{kTypedUnknown});
}

// Locking makes the box read-only and turns the find button off, while disabling switches off
// both. Each is undone by its own setter.
TEST_P(CaseInputOnFirmDatabase, LockedAndEnabled)
{
    input->SetLocked(true);
    EXPECT_TRUE(input->CaseIdEdit()->isReadOnly());
    EXPECT_FALSE(input->FindButton()->isEnabled());
    input->SetLocked(false);
    EXPECT_FALSE(input->CaseIdEdit()->isReadOnly());
    EXPECT_TRUE(input->FindButton()->isEnabled());
    input->SetEnabled(false);
    EXPECT_FALSE(input->Enabled());
    EXPECT_FALSE(input->CaseIdEdit()->isEnabled());
    EXPECT_FALSE(input->FindButton()->isEnabled());
    input->SetEnabled(true);
    EXPECT_TRUE(input->FindButton()->isEnabled());
}

TEST_P(CaseInputOnFirmDatabase, DrawsAtItsMinimumAndALargerSize)
{
    MessageRecorder messages;
    ASSERT_TRUE(input->SetCaseGUID(kCase1));
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    for (const QSize size : {input->minimumSizeHint(), QSize(320, 40)}) {
        // A separate control without a parent, so that no layout overrides the size given to it.
        PucCaseInput shot;
        shot.SetHostObj(&host);
        ASSERT_TRUE(shot.SetCaseGUID(kCase1));
        shot.resize(size);
        shot.show();
        const QImage image = shot.grab().toImage();
        ASSERT_FALSE(image.isNull());
        // QRect counts its right edge as left plus width minus 1, so a button flush with the edge
        // of a 320 wide control ends at 319.
        EXPECT_EQ(shot.FindButton()->geometry().right(), size.width() - 1);
        EXPECT_LT(shot.CaseIdEdit()->geometry().right(), shot.FindButton()->geometry().left());
        // Pictures are kept only when the variable names a folder.
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("PucCaseInput-%1x%2.png").arg(size.width()).arg(size.height())));
    }
}

// The firm's own rule in place of the fixture: the lead lawyer's user takes the case, the user of an
// employee with no part in it is answered as for an unknown case.
TEST_P(CaseInputOnFirmDatabase, FirmRuleDecidesWhichUserTakesTheCase)
{
    // The lead user is tied to the employee who leads and created every case, the other user to an
    // employee named in none of them.
    const QString otherEmp = QStringLiteral("{E1000000-0000-0000-0000-000000000002}");
    const QString leadUser = QStringLiteral("{05E20000-0000-0000-0000-0000000000A1}");
    const QString otherUser = QStringLiteral("{05E20000-0000-0000-0000-0000000000A2}");
    execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', $2, 3)"),
            {otherEmp, QStringLiteral("李华")});
    execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid) VALUES ($1, 'lead', $2)"), {leadUser, kEmp});
    execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid) VALUES ($1, 'other', $2)"),
            {otherUser, otherEmp});
    // A second engine is opened with the installed definitions alone, so the fixture's table has
    // no say in the answers.
    PdaeDbAccessEngine firmEngine;
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(firmEngine, database().connectionString()), QString());
    PdaeModuleDataAccess firmData(&firmEngine);
    // The control got its host in SetUp; the exchange takes effect because the control asks the
    // host for data access again.
    host.dataAccess = &firmData;
    MessageRecorder messages;
    host.userGUID = leadUser;
    EXPECT_TRUE(input->SetCaseID(QStringLiteral("2024-0003")));
    // The fixture refuses this very case to its own user, so taking it here shows that the firm's
    // rule gave the answer.
    ExpectHeld(kHidden, QStringLiteral("2024-0003"));
    host.userGUID = otherUser;
    EXPECT_FALSE(input->SetCaseGUID(kCase1));
    ExpectHeld({}, {});
    EXPECT_EQ(messages.texts(), QStringList{kNotFound});
    // The data access object is local to this test, so the host is pointed back at the fixture's
    // own before it goes.
    host.dataAccess = data.get();
    firmEngine.DisConnect();
}

// Runs every test above once for each backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, CaseInputOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
