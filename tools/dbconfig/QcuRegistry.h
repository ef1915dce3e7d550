// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuRegistry.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The set-up program's registry accessor: PcuRegistry, its stored errors behind "QcuRegistry: ".
class QcuRegistry
{
public:
    void RaiseLastError() const;
    QString GetLastError() const;
    bool CreateKey(const QString &sFullKeyName);
    bool DeleteKey(const QString &sFullKeyName);
    qint32 GetStringValue(const QString &sFullKeyName, const QString &sValueName, QString &sValue);
    qint32 GetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 &lValue);
    qint32 GetBinaryValue(const QString &sFullKeyName, const QString &sValueName, QByteArray &byteValue);
    bool SetStringValue(const QString &sFullKeyName, const QString &sValueName, const QString &sValue);
    bool SetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 lValue);
    bool SetBinaryValue(const QString &sFullKeyName, const QString &sValueName, const QByteArray &byteValue);
    bool GetKeyValuesToXml(const QString &sFullKeyName, QString &sValuesXml,
                           const QString &sXmlRootTag = QStringLiteral("group"),
                           const QString &sGroupID = QStringLiteral("general"));
    bool SetKeyValuesFromXml(const QString &sFullKeyName, const QString &sValuesXml);

private:
    PcuRegistry m_registry;
};
