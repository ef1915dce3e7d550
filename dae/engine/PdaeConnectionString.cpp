// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeConnectionString.h"

#include "PdaeThisUtils.h"

#include "DbConnectionString.h"
#include "XmlNode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <dlfcn.h>

#include <initializer_list>

namespace {

const QString jetBase = QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=%DBN%;User ID=%UID%;Password=%PWD%");
const QString sqlServerBase =
    QStringLiteral("Provider=SQLOLEDB.1;User ID=%UID%;Password=%PWD%;Initial Catalog=%DBN%;Data Source=%SVR%");

const QString appPathPlaceholder = QStringLiteral("%APPPATH%");

// Any object of this library: its address tells the loader which file holds the library.
const char libraryAnchor = 0;

// The folder of the engine library's file, in the platform's form ending with "/".
const QString &engineFolder()
{
    static const QString folder = [] {
        Dl_info info{};
        if (dladdr(&libraryAnchor, &info) != 0 && info.dli_fname && *info.dli_fname)
            return pdae::ThisUtils::NormalizeFolderPath(
                QDir::cleanPath(QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath()));
        // The loader always knows a loaded library; should it not, paths stay relative to the
        // working folder rather than to the file system's root.
        return pdae::ThisUtils::NormalizeFolderPath(QDir::currentPath());
    }();
    return folder;
}

struct Placeholder
{
    const QString &name;
    QString value;
    bool isFolder = false; // takes one "/" or "\" after it, which the folder already ends with
};

// Replaces every placeholder found in text (letter case ignored) by its value in one pass, so that
// text a placeholder puts in is never read for placeholders again.
QString fillPlaceholders(const QString &text, std::initializer_list<Placeholder> placeholders)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const Placeholder *found = nullptr;
        if (text.at(i) == u'%') {
            for (const Placeholder &p : placeholders) {
                if (QStringView(text).mid(i).startsWith(p.name, Qt::CaseInsensitive)) {
                    found = &p;
                    break;
                }
            }
        }
        if (!found) {
            out += text.at(i++);
            continue;
        }
        out += found->value;
        i += found->name.size();
        if (found->isFolder && i < text.size() && (text.at(i) == u'/' || text.at(i) == u'\\'))
            ++i;
    }
    return out;
}

QString fill(const QString &base, const QString &svr, const QString &dbn, const QString &uid, const QString &pwd)
{
    using pelk::db::ConnectionString::quoteValue;
    static const QString svrName = QStringLiteral("%SVR%");
    static const QString dbnName = QStringLiteral("%DBN%");
    static const QString uidName = QStringLiteral("%UID%");
    static const QString pwdName = QStringLiteral("%PWD%");
    // A database path may start from the engine's folder; it is expanded before quoting, so that a
    // folder holding ";" is quoted with the rest. User names and passwords are taken as typed.
    const QString database = fillPlaceholders(dbn, {{appPathPlaceholder, engineFolder(), true}});
    return fillPlaceholders(base, {{svrName, quoteValue(svr)},
                                   {dbnName, quoteValue(database)},
                                   {uidName, quoteValue(uid)},
                                   {pwdName, quoteValue(pwd)},
                                   {appPathPlaceholder, engineFolder(), true}});
}

} // namespace

PdaeConnectionString::PdaeConnectionString() = default;
PdaeConnectionString::~PdaeConnectionString() = default;

QString PdaeConnectionString::GetConnectionStringBase_Jet() const
{
    return jetBase;
}

QString PdaeConnectionString::GetConnectionStringBase_SQLServer() const
{
    return sqlServerBase;
}

void PdaeConnectionString::SetServerName(const QString &value)
{
    m_serverName = value;
}

void PdaeConnectionString::SetDatabaseName(const QString &value)
{
    m_databaseName = value;
}

void PdaeConnectionString::SetUserID(const QString &value)
{
    m_userID = value;
}

void PdaeConnectionString::SetPassword(const QString &value)
{
    m_password = value;
}

void PdaeConnectionString::SetConnectionStringBase(const QString &value)
{
    m_connectionStringBase = value;
}

QString PdaeConnectionString::ServerName() const
{
    return m_serverName;
}

QString PdaeConnectionString::DatabaseName() const
{
    return m_databaseName;
}

QString PdaeConnectionString::UserID() const
{
    return m_userID;
}

QString PdaeConnectionString::Password() const
{
    return m_password;
}

QString PdaeConnectionString::ConnectionStringBase() const
{
    return m_connectionStringBase;
}

void PdaeConnectionString::SetParams(const QString &sDBN, const QString &sSVR, const QString &sUID,
                                     const QString &sPWD, const QString &ConStrBase)
{
    m_databaseName = sDBN;
    m_serverName = sSVR;
    m_userID = sUID;
    m_password = sPWD;
    m_connectionStringBase = pelk::xml::trimSpaces(ConStrBase);
    if (m_connectionStringBase.isEmpty())
        m_connectionStringBase = jetBase;
}

void PdaeConnectionString::CopyFrom(const PdaeConnectionString *cDbConnParm)
{
    if (!cDbConnParm)
        return;
    m_databaseName = cDbConnParm->m_databaseName;
    m_password = cDbConnParm->m_password;
    m_serverName = cDbConnParm->m_serverName;
    m_userID = cDbConnParm->m_userID;
    m_connectionStringBase = cDbConnParm->m_connectionStringBase;
}

QString PdaeConnectionString::GenerateConnectionString() const
{
    const QString &base = m_connectionStringBase.isEmpty() ? jetBase : m_connectionStringBase;
    return fill(base, m_serverName, m_databaseName, m_userID, m_password);
}

QString PdaeConnectionString::GenerateConnectionStringWithParams(const QString &sConnStrBase, const QString &sSVR,
                                                                 const QString &sDBN, const QString &sUID,
                                                                 const QString &sPWD) const
{
    return fill(sConnStrBase, sSVR, sDBN, sUID, sPWD);
}

QString PdaeConnectionString::GenerateConnectionString_Jet(const QString &sDBN, const QString &sUID,
                                                           const QString &sPWD) const
{
    return fill(jetBase, {}, sDBN, sUID, sPWD);
}

QString PdaeConnectionString::GenerateConnectionString_SQLServer(const QString &sSVR, const QString &sDBN,
                                                                 const QString &sUID, const QString &sPWD) const
{
    return fill(sqlServerBase, sSVR, sDBN, sUID, sPWD);
}
