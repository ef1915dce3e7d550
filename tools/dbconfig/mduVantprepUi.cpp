// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduVantprepUi.h"

#include "FirmDbTransfer.h"
#include "frmDbLogon.h"
#include "mduVantprep.h"

#include "FirmDbScriptSet.h"

#include "PcuErrObject.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <QtWidgets/QFileDialog>

namespace vantprep::mduVantprepUi {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

pelk::MessageAnswer tell(pelk::MessageIcon icon, const QString &text,
                         pelk::MessageButtons buttons = pelk::MessageButtons::Ok, int defaultButton = 1)
{
    return pelk::showMessage({icon, text, mduVantprep::AppTitle(), buttons, defaultButton});
}

bool askNo(const QString &text)
{
    // No is the default: both questions can take the firm's data to another database.
    return tell(pelk::MessageIcon::Warning, text, pelk::MessageButtons::YesNo, 2) == pelk::MessageAnswer::Yes;
}

void showError()
{
    PcuErrObject &err = mduVantprep::ErrObject();
    if (err.Number() != 0)
        tell(pelk::MessageIcon::Error, err.GetErrorMsg());
}

void storeError(const QString &text)
{
    try {
        throw pelk::Error(pelk::ErrorNumber::Internal, text);
    } catch (...) {
        mduVantprep::ErrObject().SetError();
    }
}

// Set once the user agreed to start afresh from a settings file that does not parse.
bool g_replaceUnreadable = false;

bool saved(const DbSettings &cSettings, const QString &sSettingsFile)
{
    if (mduVantprep::WriteDbSettings(sSettingsFile, cSettings, g_replaceUnreadable)) {
        tell(pelk::MessageIcon::Information, QStringLiteral("数据库设置成功，你现在可以启动使用鹭汀衡卷管理系统。"));
        return true;
    }
    showError();
    return false;
}

// False when the attach was refused or failed, after telling why: the user may correct the input.
// True when it is done with, attached or declined at a question.
bool attach(const DbSettings &current, const DbSettings &chosen, const QString &sSettingsFile, const QString &schema)
{
    using FirmDbTransfer::State;
    const QString name = chosen.dbn;
    const QString connection = mduVantprep::GetConnectionString(chosen);
    const FirmDbTransfer::Inspection found = FirmDbTransfer::Inspect(connection, schema);
    switch (found.state) {
    case State::Absent:
        tell(pelk::MessageIcon::Warning, FirmDbTransfer::AbsentText(chosen, found.error) + QStringLiteral("无法进行附加。"));
        return false;
    case State::NoFirmSchema:
        tell(pelk::MessageIcon::Warning, QStringLiteral("数据库“") + name
                                             + QStringLiteral("”中没有鹭汀衡卷管理系统的数据。请先用 pelkdb create 创建数据库。"));
        return false;
    case State::Newer:
        tell(pelk::MessageIcon::Warning, QStringLiteral("数据库“%1”的版本（%2）比本程序的数据库版本（%3）新，无法附加。")
                                             .arg(name)
                                             .arg(found.version)
                                             .arg(found.lastScript));
        return false;
    case State::Behind:
    case State::Current:
        break;
    }
    // The settings name another firm database: switching leaves it as it is.
    const QString currentConnection = mduVantprep::GetConnectionString(current);
    if (currentConnection != connection && FirmDbTransfer::DbExists(currentConnection, schema)) {
        if (!askNo(QStringLiteral("已存在数据库 “") + name + QStringLiteral("”， ")
                   + QStringLiteral("是否使用当前数据库进行替换？")))
            return true;
    }
    if (found.state == State::Behind) {
        if (!askNo(QStringLiteral("数据库“%1”的版本（%2）低于本程序的数据库版本（%3），需要先升级。是否现在升级？")
                       .arg(name)
                       .arg(found.version)
                       .arg(found.lastScript)))
            return true;
        mduVantprep::ErrObject().Clear();
        QStringList notes;
        try {
            FirmDbTransfer::Upgrade(connection, schema, &notes);
        } catch (const pelk::Error &e) {
            storeError(QStringLiteral("升级数据库 “") + name + QStringLiteral("” 发生错误：") + kCrLf + kCrLf + e.description());
            showError();
            return false;
        }
        if (!notes.isEmpty())
            tell(pelk::MessageIcon::Information, notes.join(kCrLf));
    }
    return saved(chosen, sSettingsFile);
}

void detach(const DbSettings &chosen, const Hooks &cHooks, const QString &schema)
{
    const QString name = chosen.dbn;
    const FirmDbTransfer::Inspection found = FirmDbTransfer::Inspect(mduVantprep::GetConnectionString(chosen), schema);
    if (found.state == FirmDbTransfer::State::Absent) {
        tell(pelk::MessageIcon::Warning, FirmDbTransfer::AbsentText(chosen, found.error) + QStringLiteral("无法进行分离。"));
        return;
    }
    if (found.state == FirmDbTransfer::State::NoFirmSchema) {
        tell(pelk::MessageIcon::Warning, QStringLiteral("未找到数据库“") + name + QStringLiteral("”。无法进行分离。"));
        return;
    }
    if (!askNo(QStringLiteral("确定要备份数据库 “") + name + QStringLiteral("” 吗？ ")))
        return;
    const QString chosenFile = cHooks.chooseCopyFile
                                   ? cHooks.chooseCopyFile()
                                   : QFileDialog::getSaveFileName(nullptr, QStringLiteral("备份数据库"), QString(),
                                                                  FirmDbTransfer::CopyFileFilter(chosen));
    if (chosenFile.isEmpty())
        return;
    const QString target = FirmDbTransfer::CopyFileName(chosen, chosenFile);
    mduVantprep::ErrObject().Clear();
    try {
        FirmDbTransfer::CopyTo(chosen, target);
    } catch (const pelk::Error &e) {
        storeError(QStringLiteral("备份数据库 “") + name + QStringLiteral("” 发生错误： ") + kCrLf + kCrLf + e.description());
        showError();
        return;
    }
    tell(pelk::MessageIcon::Information, QStringLiteral("备份数据库成功！ ") + kCrLf + kCrLf + QStringLiteral("备份文件：") + target);
}

} // namespace

bool IsDetachCommandLine(const QString &sCommandLine)
{
    const QString option = sCommandLine.trimmed();
    return option.compare(u"/D", Qt::CaseInsensitive) == 0 || option.compare(u"-D", Qt::CaseInsensitive) == 0;
}

void Main(const QString &sCommandLine, const QString &sSettingsFile, const Hooks &cHooks)
{
    DbSettings current;
    g_replaceUnreadable = false;
    if (!mduVantprep::ReadDbSettings(sSettingsFile, current)) {
        const mduVantprep::ParseFault fault = mduVantprep::FindParseFault(sSettingsFile);
        if (fault.isNull()) {
            showError();
            return;
        }
        // The file is never overwritten unasked: the user hears where it is broken first, and his
        // file is kept as a copy before the defaults are offered.
        const QString copy = mduVantprep::UnreadableCopyOf(sSettingsFile);
        if (!askNo(mduVantprep::ParseFaultText(sSettingsFile, fault) + kCrLf + kCrLf
                   + QStringLiteral("是否从默认设置重新开始？原文件将另存为“") + copy
                   + QStringLiteral("”，保存设置时新文件只含数据库设置。")))
            return;
        if (!mduVantprep::KeepUnreadableCopy(sSettingsFile)) {
            showError();
            return;
        }
        // No file: the installation's defaults.
        current = DbSettings{};
        mduVantprep::ReadDbSettings(QString(), current);
        g_replaceUnreadable = true;
    }
    const bool detaching = IsDetachCommandLine(sCommandLine);
    frmDbLogon dialog(detaching ? frmDbLogon::OpenAction::Detach : frmDbLogon::OpenAction::Attach);
    dialog.SetData(current);
    dialog.EnableServerInput(true);
    dialog.EnableDatabaseInput(true);
    const QString schema = cHooks.schemaFolder.isEmpty()
                               ? pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("schema"))
                               : cHooks.schemaFolder;
    // An attach that was refused or failed shows the dialog again as the user left it, so that a
    // mistyped name or login is corrected rather than typed anew.
    for (;;) {
        if (cHooks.showDialog)
            cHooks.showDialog(dialog);
        else
            dialog.exec();

        if (dialog.SaveSet()) {
            saved(dialog.GetData(), sSettingsFile);
            return;
        }
        if (!dialog.InputOK())
            return;
        if (detaching) {
            detach(dialog.GetData(), cHooks, schema);
            return;
        }
        if (attach(current, dialog.GetData(), sSettingsFile, schema))
            return;
    }
}

} // namespace vantprep::mduVantprepUi
