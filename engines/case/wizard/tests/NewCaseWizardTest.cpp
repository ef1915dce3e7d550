// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard driver where no database takes part: the events' own messages when a procedure
// fails without telling why, no notification for what was not stored, and no wizard to show.
#include "ScriptedNewCaseWizard.h"

#include "clsCaseHelper.h"

#include "InputTestHost.h"

#include "DataChangeListener.h"
#include "IPdaeDataAccess.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

using Wizard = ScriptedNewCaseWizard;

// An engine that fails the calls it is told to (by function name, "transaction" for every
// transaction) without a word, grants the rights it is asked, and answers the others with nothing.
class SilentEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    // Looked up on every call, so a wizard step can change what fails in the middle of a run.
    QSet<QString> failing;

    // Fails whatever the set says; no test here depends on its answer.
    bool RunFunction(const QString &, QString &sXmlResult) override
    {
        sXmlResult.clear();
        return false;
    }
    bool RunTransaction(const QString &, QString &sXmlResult) override
    {
        // The result is filled in even when the transaction is told to fail, so only the return
        // value tells the caller.
        sXmlResult = QStringLiteral("<result/>");
        return !failing.contains(QStringLiteral("transaction"));
    }
    bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *, const QString &) override
    {
        return !failing.contains(sFuncName);
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *, const QString &) override
    {
        return !failing.contains(sFuncName);
    }
    // A name in the failing set still fails here, even the rights check that has just been given a
    // granting row.
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *, QString &sDataXml, bool) override
    {
        sDataXml.clear();
        // The user may edit the case: the stores get as far as their own calls.
        if (sFuncName == u"pco.AccValidateRes")
            sDataXml = QStringLiteral("<row><col name=\"result_code\" value=\"0\"/></row>");
        return !failing.contains(sFuncName);
    }
    bool SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *) override
    {
        return !failing.contains(sFuncName);
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *, QString *sDataXml, bool) override
    {
        // The output is optional for this call, so a null pointer is accepted.
        if (sDataXml)
            sDataXml->clear();
        return !failing.contains(sFuncName);
    }
    // The point of the class: with no error text from the engine, the events have to supply a
    // message of their own.
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};

// Connects the helper to the silent engine and to a host that accepts every command. Each test
// decides which wizard factory is registered; changes collects the notifications and the host
// keeps the commands it ran.
class WizardDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts each test without a registered wizard and remembers the factory found, which is
        // global state that TearDown has to put back for later tests.
        previousFactory = NewCaseWizardFactory::SetFactory({});
        host.dataAccess = &engine;
        host.commands = [](const QString &, QString &, QString &) { return true; };
        helper.SetHostObj(&host);
        helper.SetDataChangeListener(&listener);
        QObject::connect(&listener, &DataChangeListener::DataAdded, &listener,
                         [this](qint32, const QString &, const QString &) { changes << QStringLiteral("added"); });
        QObject::connect(&listener, &DataChangeListener::DataUpdated, &listener,
                         [this](qint32, const QString &, const QString &) { changes << QStringLiteral("updated"); });
    }

    void TearDown() override { NewCaseWizardFactory::SetFactory(previousFactory); }

    // The step replaces the whole set and adds nothing to it, so calls named by an earlier step
    // work again unless they are repeated.
    Wizard::Step Failing(QSet<QString> names)
    {
        return [this, names](Wizard &) { engine.failing = names; };
    }

    // Declared before the host and the helper that use it, so it is destroyed after them.
    SilentEngine engine;
    InputTestHost host;
    DataChangeListener listener;
    clsCaseHelper helper;
    QStringList changes;
    Wizard::Log wizard;
    NewCaseWizardFactory::Factory previousFactory;
};

TEST_F(WizardDriver, EventsFailingWithoutAMessageAnswerTheirOwn)
{
    const QString transaction = QStringLiteral("transaction");
    // The number check fails first, then, with the number emptied, the adding transaction. The
    // third save goes through and is the one that counts. The fourth fails as an update, the
    // simple update fails on its own call, and Finish stores the case but gets no number.
    NewCaseWizardFactory::SetFactory(Wizard::Factory(
        wizard, {Failing({QStringLiteral("case.isidused"), transaction}),
                 Wizard::Set(QStringLiteral("case_id"), QStringLiteral("N1")), Wizard::Save(),
                 Wizard::Set(QStringLiteral("case_id"), QString()), Wizard::Save(),
                 Failing({QStringLiteral("case.generatecaseid"), QStringLiteral("case.updatecaseitem")}), Wizard::Save(),
                 Failing({QStringLiteral("case.generatecaseid"), QStringLiteral("case.updatecaseitem"), transaction}),
                 Wizard::Save(), Wizard::SimpleUpdate(QStringLiteral("<row/>")),
                 Failing({QStringLiteral("case.generatecaseid")}), Wizard::Finish()}));
    QString datasetXml;
    ASSERT_TRUE(helper.NewCaseWizard(datasetXml)) << helper.GetLastError().toStdString();
    // Five failures, five messages in script order. The text for a failed update appears twice
    // because the full and the simple update share it.
    EXPECT_EQ(wizard.messages, (QStringList{QStringLiteral("检查卷宗编号是否重复出错。"), QStringLiteral("Failed to add data."),
                                            QStringLiteral("更新卷宗数据出错。"), QStringLiteral("更新卷宗数据出错。"),
                                            QStringLiteral("创建卷宗编号出错。")}));
    // The first save shows no add event because it stopped at the number check; the second add is
    // the one that succeeded. The last update belongs to Finish, which stores before it asks for a
    // number.
    EXPECT_EQ(wizard.events, (QStringList{"CheckCaseIDAction", "DataToAddAction", "DataToAddAction",
                                          "DataToUpdateAction", "SimpleCaseDataToUpdateAction", "DataToUpdateAction",
                                          "GeneratCaseIDAction"}));
    // Only what was stored is announced.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("added"), QStringLiteral("updated")}));
    EXPECT_TRUE(wizard.openAfterSteps);
    // The save counted: the draft is handed back, listed and, without a number, not opened.
    EXPECT_FALSE(datasetXml.isEmpty());
    // A second command would be the opening of the case, which must not follow a finish that
    // failed.
    ASSERT_EQ(host.ranCommands.size(), 1);
    EXPECT_TRUE(host.ranCommands[0].contains(QStringLiteral("ui.addrecentopencase")));
}

// SetUp has already removed the factory, so nothing is registered here. The call has to fail with
// its own message, clear the output and send no command to the host.
TEST_F(WizardDriver, WithoutARegisteredWizardNothingIsShown)
{
    QString datasetXml = QStringLiteral("kept");
    EXPECT_FALSE(helper.NewCaseWizard(datasetXml));
    EXPECT_EQ(datasetXml, QString());
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("卷宗助手尚未安装。"));
    EXPECT_TRUE(host.ranCommands.isEmpty());
}

} // namespace

#include "NewCaseWizardTest.moc"
