// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnHome.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace pelk::test {

namespace {

// A null value stands for a variable that was not set, an empty one for a variable set to nothing;
// the two go back differently.
void restore(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

// Both old values are read in the initializers, before either variable is written.
OwnHome::OwnHome(const QString &path)
    : m_home(qgetenv("HOME"))
    , m_config(qgetenv("XDG_CONFIG_HOME"))
{
    if (path.isEmpty()) {
        m_temporary = std::make_unique<QTemporaryDir>();
        m_path = m_temporary->path();
    } else {
        m_path = path;
        QDir().mkpath(m_path);
    }
    qputenv("HOME", QFile::encodeName(m_path));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_path + QStringLiteral("/.config")));
}

OwnHome::~OwnHome()
{
    // Runs before the members go, so HOME no longer names the temporary folder when that is
    // removed.
    restore("HOME", m_home);
    restore("XDG_CONFIG_HOME", m_config);
}

QString OwnHome::documents() const
{
    const QString folder = QDir(m_path).filePath(QStringLiteral("Documents"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace pelk::test
