// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <exception>

namespace pelk {

// The project's one exception type: the five facts of an error record. Thrown inside a public
// operation and caught at its edge, or thrown on purpose by a RaiseLastError member.
class PELK_PLATFORM_CORE_EXPORT Error : public std::exception
{
public:
    Error() = default;
    Error(qint32 number, QString description, QVariant source = {}, QString helpFile = {},
          QVariant helpContext = {});
    ~Error() override;

    qint32 number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QVariant &source() const { return m_source; }
    const QString &helpFile() const { return m_helpFile; }
    const QVariant &helpContext() const { return m_helpContext; }

    const char *what() const noexcept override;

    // The error being handled on this thread: the exception of the innermost active catch block, as
    // an Error (other exceptions become number -1 with their text); number 0 outside any handler.
    static Error current();

private:
    qint32 m_number = 0;
    QString m_description;
    QVariant m_source;
    QString m_helpFile;
    QVariant m_helpContext;
    QByteArray m_what;
};

// Numbers of the run-time errors the system's classes raise for themselves.
namespace ErrorNumber {
inline constexpr qint32 Internal = -1;
inline constexpr qint32 InvalidCall = 5;      // invalid procedure call or argument, unknown position or key
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 ObjectNotSet = 91;    // a none object where one is required
inline constexpr qint32 TypeMismatch = 13;
inline constexpr qint32 DuplicateKey = 457;
// a versioned write found its row changed or removed by another user since it was read
inline constexpr qint32 RowChanged = 3197;
// a statement met the firm database's schema being changed, or at a version this program does not
// work with: its sentence is told alone, without the class names an error collects on its way
inline constexpr qint32 SchemaChanged = 3078;
inline constexpr qint32 XmlDom = -2147467259; // what the XML layer reports (unspecified failure)
} // namespace ErrorNumber

} // namespace pelk
