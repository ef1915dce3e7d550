// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace pelk::test {

// A home of the test's own for the object's life, standing in for the user's: HOME and
// XDG_CONFIG_HOME point into it, and both come back as they were (unset when they were) at its end.
// Without a path it is a temporary folder of its own.
class OwnHome
{
public:
    explicit OwnHome(const QString &path = {});
    ~OwnHome();
    OwnHome(const OwnHome &) = delete;
    OwnHome &operator=(const OwnHome &) = delete;

    QString path() const { return m_path; }
    // Its documents folder, made.
    QString documents() const;

private:
    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_path;
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace pelk::test
