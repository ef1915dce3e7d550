// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuErrObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Registry keys and values by full key name, "HKEY_LOCAL_MACHINE\Software\Luting Soft\QLB_T 4.0":
// the root key's full name in any case, a backslash and the path below it (one trailing backslash
// is ignored). Values are strings, 32-bit numbers or bytes; an empty value name is the key's default
// value. The keys live in the registry file of pelk::registry::Store (PELK_REGISTRY or the user's
// configuration folder); each operation reads it afresh and holds nothing open between calls.
//
// Every failure is recorded with number -1 and one of the fixed English texts (see GetRegErrorText);
// the read operations answer -1, the others false.
class PELK_COMMON_UTILITY_EXPORT PcuRegistry
{
public:
    PcuRegistry();

    void RaiseLastError() const;
    QString GetLastError() const;

    // True when the key exists afterwards (missing keys of the path are created).
    bool CreateKey(const QString &sFullKeyName);
    // Deletes a key without sub-keys.
    bool DeleteKey(const QString &sFullKeyName);

    // The value as text (leading blanks dropped, as the registry's text reads always did) and its
    // length; sValue is empty on failure.
    qint32 GetStringValue(const QString &sFullKeyName, const QString &sValueName, QString &sValue);
    // 0 with the value in lValue (4294967295 reads as -1); lValue is 0 on failure.
    qint32 GetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 &lValue);
    // The number of bytes, which fill byteValue; an empty value answers 0 and leaves byteValue alone.
    qint32 GetBinaryValue(const QString &sFullKeyName, const QString &sValueName, QByteArray &byteValue);

    // Write a value into an existing key.
    bool SetStringValue(const QString &sFullKeyName, const QString &sValueName, const QString &sValue);
    bool SetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 lValue);
    // An empty array is refused.
    bool SetBinaryValue(const QString &sFullKeyName, const QString &sValueName, const QByteArray &byteValue);

    // The key's named string and number values as option XML:
    //   <group id="general"><option name="root" value="..."/><option name="n" value="7"/></group>
    // (root tag and id as given; numbers in signed decimal; bytes values left out).
    bool GetKeyValuesToXml(const QString &sFullKeyName, QString &sValuesXml,
                           const QString &sXmlRootTag = QStringLiteral("group"),
                           const QString &sGroupID = QStringLiteral("general"));
    // Writes every option with a non-blank name as a string value, creating the key first.
    bool SetKeyValuesFromXml(const QString &sFullKeyName, const QString &sValuesXml);

    // The message of a Windows registry error code, as the operations record it: "Invalid
    // parameter." for 2 (a missing key or value), "Access denied." for 5, and so on; the empty text
    // for 0.
    static QString GetRegErrorText(qint32 nErrCode);

private:
    PcuErrObject m_err;
};
