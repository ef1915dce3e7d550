// SPDX-License-Identifier: GPL-3.0-or-later
// The case core where no database takes part: the recent-case commands a recording host receives
// and its refusals, the fee entry through the registered transaction class, the modal-dialog
// pattern, and the failures of a core that was given no engine.
#include "CaseHelperTestAccess.h"

#include "ICaseDialog.h"
#include "ICaseTransFeeEntry.h"
#include "InputTestHost.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "XmlDocument.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");

// The command's name and its options as (name, value) pairs in order.
struct SentCommand
{
    QString name;
    std::vector<std::pair<QString, QString>> options;
};

// Reads the sent XML back through the parser, so an escaped "&" in a value compares as plain text.
// XML that does not load gives an empty name and no options, which then fails the caller's
// comparisons.
SentCommand ReadCommand(const QString &sCmdXml)
{
    SentCommand sent;
    pelk::xml::Document doc;
    if (!doc.loadXml(sCmdXml))
        return sent;
    sent.name = doc.documentElement().attribute(QStringLiteral("name"));
    for (const pelk::xml::Node &option : doc.documentElement().selectNodes(QStringLiteral("option")))
        sent.options.emplace_back(option.attribute(QStringLiteral("name")), option.attribute(QStringLiteral("value")));
    return sent;
}

class CaseHelperWithHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda reads refusal at each call, so a test can change the host's answer between
        // two commands. An empty refusal means success, and sError is then written as empty.
        host.commands = [this](const QString &, QString &, QString &sError) {
            sError = refusal;
            return refusal.isEmpty();
        };
        helper.SetHostObj(&host);
    }

    // The host is declared before the helper and so is destroyed after it; the pointer given to
    // SetHostObj stays valid for the helper's whole life.
    InputTestHost host;
    QString refusal;
    CaseHelperTestAccess helper;
};

TEST_F(CaseHelperWithHost, RecentCaseCommandsCarryTheCaseAsTheHostExpects)
{
    ASSERT_TRUE(helper.AddRecentOpenCase(kCase, QStringLiteral("合同纠纷 & 其他")))
        << helper.GetLastError().toStdString();
    ASSERT_TRUE(helper.RemoveRecentOpenCase(kCase)) << helper.GetLastError().toStdString();

    // This has to be an ASSERT, since the indexed reads below need both entries to exist.
    ASSERT_EQ(host.ranCommands.size(), 2);
    const SentCommand added = ReadCommand(host.ranCommands[0]);
    EXPECT_EQ(added.name, QStringLiteral("ui.addrecentopencase"));
    // Comparing whole vectors also fixes the order and number of options: guid first, then name,
    // and nothing more.
    const std::vector<std::pair<QString, QString>> addOptions{{QStringLiteral("guid"), kCase},
                                                              {QStringLiteral("name"), QStringLiteral("合同纠纷 & 其他")}};
    EXPECT_EQ(added.options, addOptions);
    const SentCommand removed = ReadCommand(host.ranCommands[1]);
    EXPECT_EQ(removed.name, QStringLiteral("ui.removerecentopencase"));
    const std::vector<std::pair<QString, QString>> removeOptions{{QStringLiteral("guid"), kCase}};
    EXPECT_EQ(removed.options, removeOptions);
    // Neither command has a window of its own to hang from.
    EXPECT_EQ(host.parents[0], nullptr);
    EXPECT_EQ(host.parents[1], nullptr);
    EXPECT_EQ(helper.GetLastError(), QString());
}

TEST_F(CaseHelperWithHost, TheHostsRefusalBecomesTheMembersError)
{
    refusal = QStringLiteral("最近打开的卷宗无法保存。");
    EXPECT_FALSE(helper.AddRecentOpenCase(kCase, QStringLiteral("合同纠纷")));
    EXPECT_EQ(helper.GetLastError(), refusal);
    // A second, different text shows that the stored error is replaced by each failure and not
    // kept from the first one.
    refusal = QStringLiteral("列表不可用。");
    EXPECT_FALSE(helper.RemoveRecentOpenCase(kCase));
    EXPECT_EQ(helper.GetLastError(), refusal);
    EXPECT_THROW(helper.RaiseLastError(), pelk::Error);

    // The next member that succeeds starts with a clean error.
    refusal.clear();
    EXPECT_TRUE(helper.AddRecentOpenCase(kCase, QStringLiteral("合同纠纷")));
    EXPECT_EQ(helper.GetLastError(), QString());
    EXPECT_NO_THROW(helper.RaiseLastError());
}

TEST(CaseHelper, MembersWithoutHostOrEngineFailWithTheirError)
{
    CaseHelperTestAccess helper;
    EXPECT_FALSE(helper.AddRecentOpenCase(kCase, QStringLiteral("x")));
    // 91 is the number that goes with the "object variable not set" text checked in the
    // right-check test below.
    EXPECT_EQ(helper.m_cErrO.Number(), 91);
    EXPECT_FALSE(helper.RemoveRecentOpenCase(kCase));
    EXPECT_EQ(helper.m_cErrO.Number(), 91);
    QString datasetXml = QStringLiteral("kept");
    // The two members treat their output differently on failure: LoadCaseData empties datasetXml,
    // while DeleteCase leaves deleted as the caller had it.
    EXPECT_FALSE(helper.LoadCaseData(kCase, datasetXml));
    EXPECT_EQ(datasetXml, QString());
    QString deleted = QStringLiteral("kept");
    EXPECT_FALSE(helper.DeleteCase(kCase, QStringLiteral("{E}"), &deleted));
    EXPECT_EQ(deleted, QStringLiteral("kept"));
}

TEST(CaseHelper, AFailedRightCheckIsShownEvenWhenNoMessageWasAskedFor)
{
    // The recorder has to exist before the helper is called, so that the message lands in shown.
    MessageRecorder messages;
    CaseHelperTestAccess helper;
    QString reason = QStringLiteral("kept");
    // The check itself fails here for want of an engine, which is not the same as a right that was
    // denied. The false argument therefore does not silence the message.
    EXPECT_FALSE(helper.GetCaseShareItem(kCase, QStringLiteral("case.del"), false, &reason));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].title, QString());
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("对象变量或 With 块变量未设置"));
    EXPECT_EQ(helper.m_cErrO.Number(), 91);
}

TEST(CaseHelper, NotifyingWithoutAListenerDoesNothingAndWithOneTellsTheCaseGroup)
{
    CaseHelperTestAccess helper;
    QString param = QStringLiteral("<row/>");
    EXPECT_NO_THROW(helper.NotifyCaseDataChange(1, kCase, param));

    DataChangeListener listener;
    std::vector<std::tuple<qint32, QString, QString>> updated;
    // Sender and receiver are the same object in one thread, so the lambda runs during the emit
    // and updated can be checked right after the call, without an event loop.
    QObject::connect(&listener, &DataChangeListener::DataUpdated, &listener,
                     [&](qint32 id, const QString &dataID, const QString &item) { updated.emplace_back(id, dataID, item); });
    helper.SetDataChangeListener(&listener);
    helper.NotifyCaseDataChange(1, kCase, param);
    ASSERT_EQ(updated.size(), 1u);
    // The 1 passed in is not the id that goes out: the signal carries 2000, while the GUID and the
    // row arrive unchanged.
    EXPECT_EQ(updated[0], std::make_tuple(qint32(2000), kCase, QStringLiteral("<row/>")));

    helper.SetDataChangeListener(nullptr);
    helper.NotifyCaseDataChange(1, kCase, param);
    EXPECT_EQ(updated.size(), 1u);
}

// A transaction class as the fee windows' issue will register it: records what it was asked.
class FeeEntryStandIn : public ICaseTransFeeEntry
{
public:
    struct Calls
    {
        IPelkHost *host = nullptr;
        DataChangeListener *listener = nullptr;
        QString caseGUID, caseID;
        PCL_TRANS_TYPE_ENUM type = PTTE_UNKNOWN;
        QWidget *parent = nullptr;
        qint32 count = 0;
    };

    // The answer has two roles: with ok it is the result XML, without ok it is the error text that
    // GetLastError returns.
    FeeEntryStandIn(Calls &calls, bool ok, QString answer)
        : m_calls(calls), m_ok(ok), m_answer(std::move(answer))
    {
    }

    void SetHostObj(IPelkHost *cIHostObj) override { m_calls.host = cIHostObj; }
    void SetDataChangeListener(DataChangeListener *cDCListener) override { m_calls.listener = cDCListener; }
    bool AddItemFee(const QString &sCaseGUID, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                    QString &sResultXml, QWidget *ParentForm) override
    {
        ++m_calls.count;
        m_calls.caseGUID = sCaseGUID;
        m_calls.caseID = sCaseID;
        m_calls.type = eTransType;
        m_calls.parent = ParentForm;
        // On failure sResultXml is left untouched, so an empty result seen by a failing test was
        // emptied by the helper and not by this class.
        if (m_ok)
            sResultXml = m_answer;
        return m_ok;
    }
    QString GetLastError() const override { return m_ok ? QString() : m_answer; }

private:
    Calls &m_calls;
    bool m_ok;
    QString m_answer;
};

class FeeEntry : public CaseHelperWithHost
{
protected:
    // The factory is static and would outlive the test, and its lambda holds this fixture's
    // address. Resetting it prevents a call into a destroyed fixture and gives the next test an
    // unregistered class to start from.
    void TearDown() override { CaseTransFeeEntry::SetFactory({}); }

    void Register(bool ok, const QString &answer)
    {
        // ok and answer are copied into the lambda, while calls is reached through this. Each
        // instance the factory makes writes to the same record, so count adds up across instances.
        CaseTransFeeEntry::SetFactory(
            [this, ok, answer] { return std::make_unique<FeeEntryStandIn>(calls, ok, answer); });
    }

    FeeEntryStandIn::Calls calls;
};

TEST_F(FeeEntry, WithoutTheTransactionClassNothingCanBeEntered)
{
    QString result = QStringLiteral("kept");
    // Register is deliberately not called in this test, so the refusal comes from the helper
    // itself, which also empties result.
    EXPECT_FALSE(helper.NewTransFee(kCase, QString(), PTTE_SERVICE_FEE, result));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("卷宗收费录入功能尚未安装。"));
}

TEST_F(FeeEntry, TheRegisteredClassEntersAndStoresTheFee)
{
    DataChangeListener listener;
    helper.SetDataChangeListener(&listener);
    // Qt allows widgets only once a QApplication exists, so the test program must have created one
    // before this runs.
    QWidget parent;
    Register(true, QStringLiteral("<row><col name=\"recvable_amt\" value=\"5000\"/></row>"));
    QString result;
    ASSERT_TRUE(helper.NewTransFee(kCase, QStringLiteral("2024-0001"), PTTE_PROCESS_FEE, result, &parent))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(result, QStringLiteral("<row><col name=\"recvable_amt\" value=\"5000\"/></row>"));
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.host, &host);
    EXPECT_EQ(calls.listener, &listener);
    EXPECT_EQ(calls.caseGUID, kCase);
    EXPECT_EQ(calls.caseID, QStringLiteral("2024-0001"));
    EXPECT_EQ(calls.type, PTTE_PROCESS_FEE);
    EXPECT_EQ(calls.parent, &parent);
}

TEST_F(FeeEntry, TheClassesFailureIsTheMembersError)
{
    Register(false, QStringLiteral("收费金额无效。"));
    QString result = QStringLiteral("kept");
    EXPECT_FALSE(helper.NewTransFee(QString(), QString(), PTTE_SERVICE_FEE, result));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("收费金额无效。"));
}

// A dialog that closes itself as soon as it shows, confirmed or not, and tells what it was given.
class SelfClosingDialog : public ICaseDialog
{
public:
    explicit SelfClosingDialog(bool confirm)
        : m_confirm(confirm)
    {
        // The parent is noted when the dialog finishes, because the dialog is gone by the time the
        // test can look. The static member keeps the answer.
        QObject::connect(&m_dialog, &QDialog::finished, &m_dialog, [this] { parentWhileShown = m_dialog.parentWidget(); });
        // QPointer turns null when the dialog is destroyed, which lets a test check that the
        // helper released it.
        alive = &m_dialog;
    }

    // The dialog is a member of this object, so the returned pointer is borrowed: the caller must
    // not delete it or use it after this object is gone. Closing directly here would come before
    // the modal run, which would then have nothing to end it.
    QDialog *Dialog() override
    {
        // Closing from the event loop the modal run starts: no timer involved.
        QMetaObject::invokeMethod(&m_dialog, [this] { m_confirm ? m_dialog.accept() : m_dialog.reject(); },
                                  Qt::QueuedConnection);
        return &m_dialog;
    }
    void SetHostObj(IPelkHost *cIHostObj) override { host = cIHostObj; }
    bool SetData(const QString &sInitDataXml) override
    {
        initData = sInitDataXml;
        return true;
    }
    bool InputOK() const override { return m_dialog.result() == QDialog::Accepted; }
    bool GetData(QString &sDataXml) override
    {
        // Builds the row from the initial data, so "A" given to SetData comes back as value="A"
        // and shows that data went in before it was read out.
        sDataXml = QStringLiteral("<row><col name=\"from\" value=\"") + initData + QStringLiteral("\"/></row>");
        return true;
    }

    // Shared by all instances and overwritten by each new dialog, so a test should read them
    // before it starts another one.
    static inline IPelkHost *host = nullptr;
    static inline QString initData;
    static inline QPointer<QWidget> parentWhileShown;
    static inline QPointer<QDialog> alive;

private:
    QDialog m_dialog;
    bool m_confirm;
};

TEST_F(CaseHelperWithHost, ADialogIsShownOverItsParentAndOnlyAConfirmedOneGivesData)
{
    QWidget parent;
    parent.resize(600, 400);
    QString result = QStringLiteral("kept");
    ASSERT_TRUE(helper.ShowCaseDialog([] { return std::make_unique<SelfClosingDialog>(true); },
                                      QStringLiteral("A"), result, &parent))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(result, QStringLiteral("<row><col name=\"from\" value=\"A\"/></row>"));
    EXPECT_EQ(SelfClosingDialog::host, &host);
    EXPECT_EQ(SelfClosingDialog::parentWhileShown, &parent);
    EXPECT_TRUE(SelfClosingDialog::alive.isNull());

    result = QStringLiteral("kept");
    // Cancelling is not a failure: the call still returns true. GetData would have given a row
    // with value="B", so the unchanged "kept" shows that its data never reached the caller.
    ASSERT_TRUE(helper.ShowCaseDialog([] { return std::make_unique<SelfClosingDialog>(false); },
                                      QStringLiteral("B"), result, nullptr));
    EXPECT_EQ(result, QStringLiteral("kept"));
    EXPECT_EQ(SelfClosingDialog::parentWhileShown, nullptr);
    EXPECT_TRUE(SelfClosingDialog::alive.isNull());
}

TEST_F(CaseHelperWithHost, ADialogThatCannotBeMadeFails)
{
    QString result = QStringLiteral("kept");
    // A factory that returns null is reported as error 91 and leaves result alone, unlike
    // NewTransFee, which empties its result when it fails.
    EXPECT_FALSE(helper.ShowCaseDialog([] { return std::unique_ptr<ICaseDialog>(); }, QString(), result, nullptr));
    EXPECT_EQ(result, QStringLiteral("kept"));
    EXPECT_EQ(helper.m_cErrO.Number(), 91);
}

} // namespace
