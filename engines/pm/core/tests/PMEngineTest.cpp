// SPDX-License-Identifier: GPL-3.0-or-later
// The personal-management engine without a database: the library's identity, command table and
// lookup lists, the commands refused before any data class is made, and the engine's error box.
#include "PMLib.h"
#include "PMThisUtils.h"

#include "MessageRecorder.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

const QString kProduct = QStringLiteral("鹭汀衡卷引擎4");
const QString kGuid = QStringLiteral("{F07D0D81-F714-4685-8C11-C8F390DE3AF3}");

const QStringList kCommands{
    "pm.newtask",        "pm.edittask",      "pm.deltask",  "pm.viewtask",       "pm.updatetaskdata", "pm.newapp",
    "pm.editapp",        "pm.delapp",        "pm.viewapp",  "pm.updateappdata",  "pm.initpm",         "pm.enablepm",
    "pm.checkpmstatus",  "pm.popupalert",    "pm.updatealertdata", "pm.sendsms", "pm.editsms",        "pm.viewsms",
    "pm.delsms",         "pm.getpmdata",     "pm.getpmalertitem"};

QString ErrorRow(const QString &sMessage)
{
    return QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") + sMessage +
           QStringLiteral("'/></row>");
}

} // namespace

TEST(PMLibrary, TellsItsIdentityFromTheEngineBuild)
{
    PMLib lib;
    EXPECT_EQ(lib.ModuleObject(), QStringLiteral("PelkCmdEngine4.PMLib"));
    EXPECT_EQ(lib.ModuleGUID(), kGuid);
    EXPECT_EQ(lib.ModuleName(), kProduct);
    EXPECT_EQ(lib.ModuleTitle(), kProduct);
    EXPECT_EQ(lib.ModuleDesc(), kProduct);
    EXPECT_EQ(lib.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    EXPECT_TRUE(lib.ModuleIcon16().isNull());
    EXPECT_TRUE(lib.ModuleIcon32().isNull());
    QString info;
    EXPECT_TRUE(lib.GetModuleInfo(info));
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='") + kGuid +
                        QStringLiteral("'/><info name='name' value='") + kProduct +
                        QStringLiteral("'/><info name='title' value='") + kProduct +
                        QStringLiteral("'/><info name='object' value='PelkCmdEngine4.PMLib'/><info name='desc' value='") +
                        kProduct + QStringLiteral("'/></moduleinfo>"));
    QString lists;
    EXPECT_TRUE(lib.GetLookupDataList(lists));
    EXPECT_EQ(lists, QStringLiteral(
                         "<list><item name='s_s_alert_type'/><item name='s_s_alert_offset'/><item name='s_s_ta_priority'/>"
                         "<item name='s_s_ta_status'/><item name='s_s_app_appearance'/><item name='s_s_app_label_type'/>"
                         "<item name='s_s_msgr_status'/><item name='d_dept'/><item name='d_emp'/>"
                         "<item name='s_l_case_hour_charge_list'/><item name='s_s_info_type'/>"
                         "<item name='s_s_importance'/></list>"));
}

TEST(PMLibrary, AnswersItsTwentyOneCommandsInOrderFromTheStart)
{
    PMLib lib;
    QStringList names;
    for (const PcuCommandTable::Row &row : lib.CommandTable()) {
        names << row.name;
        EXPECT_TRUE(row.enabled) << row.name.toStdString();
    }
    EXPECT_EQ(names, kCommands);
    for (const QString &name : kCommands)
        EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='") + name.toUpper() + QStringLiteral("'/>")));
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name='pm.newinfo'/>")));
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name='pm'/>")));
    // Each command XML is its own process key: two edits of different appointments run side by side.
    for (const QString &cmd : {QStringLiteral("<cmd name='PM.EditApp'><option name='guid' value='{1}'/></cmd>"),
                               QStringLiteral("<cmd name='pm.editapp'><option name='guid' value='{2}'/></cmd>")}) {
        QString key;
        EXPECT_TRUE(lib.GenerateCmdString(cmd, key));
        EXPECT_EQ(key, cmd);
    }
}

// What no window serves yet is refused with the command manager's text, and so is the status check
// that does nothing; nothing else is tried.
TEST(PMLibrary, RefusesWhatNothingServesYet)
{
    PMLib lib;
    for (const char *name : {"pm.checkpmstatus"}) {
        SCOPED_TRACE(name);
        const QString cmd = QStringLiteral("<cmd name='") + QLatin1String(name) + QStringLiteral("'/>");
        QString result;
        EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(result, ErrorRow(QStringLiteral("系统不支持该命令：&lt;cmd name=&apos;") + QLatin1String(name) +
                                   QStringLiteral("&apos;/&gt;")));
    }
    QString result;
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='case.new'/>"), result, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(result, ErrorRow(QStringLiteral("系统不支持该命令：&lt;cmd name=&apos;case.new&apos;/&gt;")));
}

// Before "pm.initpm" loaded a monitor the monitor's other commands fail with one text.
TEST(PMLibrary, MonitorCommandsWithoutMonitorFailWithItsText)
{
    PMLib lib;
    for (const char *cmd : {"<cmd name='pm.enablepm'/>", "<cmd name='pm.popupalert'><option name='request' value=''/></cmd>",
                            "<cmd name='pm.getpmdata'><option name='dataname' value='alert'/></cmd>"}) {
        SCOPED_TRACE(cmd);
        QString result;
        EXPECT_EQ(lib.HandleCmd(QLatin1String(cmd), result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(result, ErrorRow(QStringLiteral("个人事务监视器已经关闭；请重新登录后再试。")));
    }
}

// The SMS commands are served: without a host there is no option object to find the firm's setting
// in, nor an engine, so each fails with its reason and never answers success.
TEST(PMLibrary, SmsCommandsWithoutAHostFail)
{
    PMLib lib;
    MessageRecorder messages;
    for (const char *name : {"pm.sendsms", "pm.editsms", "pm.viewsms", "pm.delsms"}) {
        SCOPED_TRACE(name);
        const QString cmd = QStringLiteral("<cmd name='") + QLatin1String(name) +
                            QStringLiteral("'><option name='guid' value='{A}'/></cmd>");
        QString result;
        EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(result, QStringLiteral("<row id='error'><col name='errno' value='91'/>"
                                         "<col name='errmsg' value='对象变量或 With 块变量未设置'/></row>"));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The deadline kinds have the engine's own dialogs, which cannot load without a host's lookup lists:
// the command fails before any dialog shows; a kind of none of them fails naming itself.
TEST(PMLibrary, ADeadlineKindWithoutAHostFailsBeforeItsDialogShows)
{
    PMLib lib;
    for (const char *kind : {"2", "3", "4", "5", "100", "7"}) {
        SCOPED_TRACE(kind);
        const QString cmd = QStringLiteral("<cmd name='pm.newapp'><option name='app_type' value='") + QLatin1String(kind) +
                            QStringLiteral("'/></cmd>");
        QString result;
        EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), RCR_RESULT_ERROR);
        const QString expected = qstrcmp(kind, "7") == 0 ? QStringLiteral("不支持该类型的预约定义。")
                                                         : QStringLiteral("对象变量或 With 块变量未设置");
        EXPECT_TRUE(result.contains(expected)) << result.toStdString();
        EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
    }
}

// Without a host the data classes have no engine: the command fails with their error.
TEST(PMLibrary, FailsADataCommandWithoutAnEngine)
{
    PMLib lib;
    // An edit or view reads the stored row first: no dialog opens without it.
    for (const char *name : {"pm.delapp", "pm.editapp", "pm.viewapp", "pm.deltask", "pm.edittask", "pm.viewtask",
                             "pm.updatetaskdata"}) {
        SCOPED_TRACE(name);
        QString result;
        EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='") + QLatin1String(name) +
                                    QStringLiteral("'><option name='guid' value='{1}'/></cmd>"),
                                result, nullptr),
                  RCR_RESULT_ERROR);
        EXPECT_EQ(result, QStringLiteral("<row id='error'><col name='errno' value='91'/><col name='errmsg' "
                                         "value='对象变量或 With 块变量未设置'/></row>"));
    }
}

TEST(PMThisUtils, ErrorBoxShowsEveryMessageButTheEmptyOne)
{
    struct Case
    {
        const char *name;
        QString message;
        QString title;
        bool shown;
        QString shownTitle;
    };
    const Case cases[] = {
        {"blanks", QStringLiteral("   "), {}, true, kProduct},
        {"empty", {}, QStringLiteral("错误"), false, {}},
        {"own title", QStringLiteral("出错了"), QStringLiteral("错误"), true, QStringLiteral("错误")},
        {"no title", QStringLiteral("出错了"), {}, true, kProduct},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        pce4::ThisUtils::ShowErrorMsg(c.message, c.title);
        ASSERT_EQ(messages.shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].title, c.shownTitle);
            EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        }
    }
}
