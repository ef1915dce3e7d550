// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkRegistryExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace pelk::registry {

// The predefined keys at the top of the registry; each is a namespace of its own.
enum class RootKey {
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
    PerformanceData,
    CurrentConfig,
    DynData,
};

// "HKEY_LOCAL_MACHINE" and so on.
PELK_REGISTRY_EXPORT QString rootKeyName(RootKey root);
// The root key whose full name equals name without regard to case; nothing for any other text.
PELK_REGISTRY_EXPORT std::optional<RootKey> rootKeyFromName(const QString &name);

// Kinds of values, numbered as the registry numbers its types (REG_SZ, REG_BINARY, REG_DWORD).
enum class ValueKind : quint32 {
    String = 1,
    Binary = 3,
    DWord = 4,
};

// One named value of a key; an empty name is the key's default value. Only the member of its kind
// is meaningful.
struct PELK_REGISTRY_EXPORT Value
{
    QString name;
    ValueKind kind = ValueKind::String;
    QString text;       // String
    QByteArray bytes;   // Binary
    quint32 number = 0; // DWord

    static Value string(const QString &name, const QString &text);
    static Value dword(const QString &name, quint32 number);
    static Value binary(const QString &name, const QByteArray &bytes);
};

enum class Status {
    Ok,
    NotFound,     // no such key or value
    AccessDenied, // the file cannot be written (or read), or the key may not be deleted
    BadKeyName,   // an empty step ("a\\\\b"), a control character in a key name
    Corrupt,      // the file is not in the form below
    IoError,      // reading or writing the file failed otherwise
};

// Registry keys and values kept in one text file, in place of the Windows registry. Key and value
// names compare without regard to case and keep the spelling they were created with; values keep
// the order they were first set in. A key path is the text below the root key with "\" between the
// key names ("Software\\Luting Soft\\QLB_T 4.0"); the empty path is the root key itself.
//
// Every call reads the file afresh, and every change writes it again as a whole: a new file is
// written beside the old one and renamed over it, under a lock file ("<file>.lock"), so a reader
// sees the old or the new registry, never half of one, and two writers do not lose each other's
// changes. A missing file is an empty registry.
//
// The file is UTF-8 text, one key per section, in the manner of exported registry files:
//   [HKEY_LOCAL_MACHINE\Software\Luting Soft\QLB_T 4.0]
//   "root"="/opt/pelk"
//   "count"=dword:00000005
//   "b"=hex:01,02,ff
//   @="the default value"
// Names and texts stand in double quotes with \\, \", \n, \r, \t and \uXXXX (other control
// characters) as escapes; everything else, backslashes in paths included, is written as it is.
// Lines starting with ";" or "#" and blank lines are ignored.
class PELK_REGISTRY_EXPORT Store
{
public:
    // The file named by the environment variable PELK_REGISTRY when it is set and not empty, else
    // "pelk/registry.conf" in the user's configuration folder (~/.config/pelk/registry.conf).
    static QString defaultPath();

    explicit Store(QString fileName = defaultPath());

    const QString &fileName() const { return m_fileName; }
    // Why the last call that did not answer Ok failed (a file name and the system's reason, or the
    // line of the file that is not understood); empty after a call that answered Ok.
    QString errorString() const { return m_error; }

    // Creates the missing keys of the path; Ok when the key exists already.
    Status createKey(RootKey root, const QString &path);
    // Deletes a key that has no sub-keys (AccessDenied when it has some, and for a root key).
    Status deleteKey(RootKey root, const QString &path);
    // Ok when the key exists.
    Status openKey(RootKey root, const QString &path);

    // The value of that name in the key.
    Status value(RootKey root, const QString &path, const QString &name, Value &out);
    // All values of the key, in their order.
    Status values(RootKey root, const QString &path, QList<Value> &out);
    // Sets a value of an existing key, replacing one of the same name (whose spelling stays) in its place.
    Status setValue(RootKey root, const QString &path, const Value &value);

private:
    QString m_fileName;
    QString m_error;
};

} // namespace pelk::registry
