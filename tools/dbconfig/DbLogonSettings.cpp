// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbLogonSettings.h"

#include "DbConnection.h"
#include "LibpqText.h"
#include "PelkError.h"

// Replaces all held values at once, the password too; the SaveSet and InputOK flags stay as they
// are.
void DbLogonSettings::SetData(const vantprep::DbSettings &cSettings)
{
    m_settings = cSettings;
}

vantprep::DbSettings DbLogonSettings::GetData() const
{
    return m_settings;
}

// Decided by dbt alone, blanks around it and case ignored: " Jet " is embedded, while anything
// else, an empty text too, counts as a server.
bool DbLogonSettings::IsEmbedded() const
{
    return m_settings.dbt.trimmed().compare(u"jet", Qt::CaseInsensitive) == 0;
}

bool DbLogonSettings::HasPassword() const
{
    return !m_settings.pwd.isEmpty();
}

// The kind comes from the held dbt, so SetData has to run before. For the embedded file only dbn
// is taken; server, login and password keep their held values.
QString DbLogonSettings::ReadInput(const Entries &cEntries)
{
    if (!IsEmbedded())
        m_settings.svr = cEntries.sServer.trimmed();
    m_settings.dbn = cEntries.sDatabase.trimmed();
    if (!IsEmbedded()) {
        m_settings.uid = cEntries.sUID.trimmed();
        m_settings.windowsAuth = cEntries.bWindowsAuth;
        if (!cEntries.sPWD.isEmpty())
            m_settings.pwd = cEntries.sPWD;
    }
    if (m_settings.dbn.isEmpty())
        return QStringLiteral("请先输入数据库名称。");
    if (!IsEmbedded() && !m_settings.windowsAuth && m_settings.uid.isEmpty())
        return QStringLiteral("请先输入用户名。");
    return {};
}

QString DbLogonSettings::GetConnectionString() const
{
    return vantprep::mduVantprep::GetConnectionString(m_settings);
}

QString DbLogonSettings::GetConnectionStringToMaster() const
{
    return PdaeFirmConnection::MaintenanceConnectionString(vantprep::mduVantprep::ConnectionSettings(m_settings));
}

// A thrown error becomes false and, if sErrMsg is given, a text. That text is cleared first, so
// after a success it is empty.
bool DbLogonSettings::TestConnection(QString *sErrMsg) const
{
    if (sErrMsg)
        sErrMsg->clear();
    try {
        pelk::db::Connection probe;
        // Has to come before open, which is where the wait happens.
        probe.setConnectTimeout(kTestConnectTimeout);
        probe.open(GetConnectionString());
        probe.close();
        return true;
    } catch (const pelk::Error &e) {
        // The client's own text only as the detail, after the cause in the user's words.
        if (sErrMsg)
            *sErrMsg = pelkdb::LibpqText::connectionFailure(
                e.description(), QStringLiteral("请在“密码”中填写，或写在本用户的密码文件（~/.pgpass）中。"));
    } catch (...) {
        if (sErrMsg)
            *sErrMsg = QStringLiteral("连接数据库时发生未知错误。");
    }
    return false;
}
