// SPDX-License-Identifier: GPL-3.0-or-later
// The right check refuses a key that no function right names, so the seed of a new firm must name the
// key of every command the program's own libraries accept, or nobody could run that command.
#include "HostTestSupport.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

using pelk::db::test::DatabaseTest;

// The short names of the main window's docking panes, which "ui.togglepane" names in its option.
const QStringList kPaneNames{QStringLiteral("fcp"), QStringLiteral("rpt"), QStringLiteral("tsk"), QStringLiteral("inf"),
                             QStringLiteral("rmd"), QStringLiteral("msg"), QStringLiteral("cmd"), QStringLiteral("hc")};

// The command XMLs of one command whose right keys differ: one per pane for "ui.togglepane"; none for
// the report commands, whose key is the report's id and comes with each report; else the bare command.
QStringList commandsOf(const QString &name)
{
    if (name == u"ui.togglepane") {
        QStringList commands;
        for (const QString &pane : kPaneNames)
            commands.append(HostFixture::Cmd(name, {QStringLiteral("name=") + pane}));
        return commands;
    }
    if (name == u"rpt.run" || name == u"rpt.runmodal")
        return {};
    return {HostFixture::Cmd(name)};
}

class CommandRightKeys : public DatabaseTest
{
protected:
    CommandRightKeys() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}
};

TEST_P(CommandRightKeys, EveryCommandOfTheBuiltInLibrariesHasASeededKey)
{
    QSet<QString> seeded;
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        for (auto rs = conn.execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE func_uid IS NOT NULL"));
             !rs->atEnd(); rs->moveNext())
            seeded.insert(rs->field(0).value().toString());
    }

    // The command tables are the only lists of the libraries' commands.
    QStringList names;
    CHL_UILib ui;
    CHL_MDIOnlyLib mdiOnly;
    for (const PcuCommandTable *table : {&ui.CommandTable(), &mdiOnly.CommandTable()}) {
        for (const PcuCommandTable::Row &row : *table)
            names.append(row.name);
    }
    ASSERT_GE(names.size(), 50);
    QStringList checked;
    QStringList missing;
    for (const QString &name : names) {
        for (const QString &command : commandsOf(name)) {
            // The key exactly as the host asks the right check for it; keys are stored in lower case.
            QString key;
            ASSERT_TRUE(PcuCommand::Parse(command).RightKey(key)) << command.toStdString();
            checked.append(key);
            if (!seeded.contains(key.toLower()))
                missing.append(key);
        }
    }
    EXPECT_EQ(missing, QStringList());
    EXPECT_TRUE(checked.contains(QStringLiteral("ui.togglepane.rpt")));
    EXPECT_TRUE(checked.contains(QStringLiteral("desktop.mgmt")));
    // The rights that are no command are there too.
    for (const char *right : {"sys.unlimitcharge", "sys.unforcedapp", "sys.unforcedapptoend"})
        EXPECT_TRUE(seeded.contains(QString::fromLatin1(right))) << right;
}

INSTANTIATE_TEST_SUITE_P(Backends, CommandRightKeys, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace
