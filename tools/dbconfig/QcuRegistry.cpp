// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuRegistry.h"

#include "QcuPrefixedErrors.h"

namespace {

const QString kPrefix = QStringLiteral("QcuRegistry: ");

} // namespace

void QcuRegistry::RaiseLastError() const
{
    QcuPrefixedErrors::RaiseWithPrefix(kPrefix, [this] { m_registry.RaiseLastError(); });
}

QString QcuRegistry::GetLastError() const
{
    return QcuPrefixedErrors::Message(kPrefix, m_registry.GetLastError());
}

bool QcuRegistry::CreateKey(const QString &sFullKeyName)
{
    return m_registry.CreateKey(sFullKeyName);
}

bool QcuRegistry::DeleteKey(const QString &sFullKeyName)
{
    return m_registry.DeleteKey(sFullKeyName);
}

qint32 QcuRegistry::GetStringValue(const QString &sFullKeyName, const QString &sValueName, QString &sValue)
{
    return m_registry.GetStringValue(sFullKeyName, sValueName, sValue);
}

qint32 QcuRegistry::GetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 &lValue)
{
    return m_registry.GetDWORDValue(sFullKeyName, sValueName, lValue);
}

qint32 QcuRegistry::GetBinaryValue(const QString &sFullKeyName, const QString &sValueName, QByteArray &byteValue)
{
    return m_registry.GetBinaryValue(sFullKeyName, sValueName, byteValue);
}

bool QcuRegistry::SetStringValue(const QString &sFullKeyName, const QString &sValueName, const QString &sValue)
{
    return m_registry.SetStringValue(sFullKeyName, sValueName, sValue);
}

bool QcuRegistry::SetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 lValue)
{
    return m_registry.SetDWORDValue(sFullKeyName, sValueName, lValue);
}

bool QcuRegistry::SetBinaryValue(const QString &sFullKeyName, const QString &sValueName, const QByteArray &byteValue)
{
    return m_registry.SetBinaryValue(sFullKeyName, sValueName, byteValue);
}

bool QcuRegistry::GetKeyValuesToXml(const QString &sFullKeyName, QString &sValuesXml, const QString &sXmlRootTag,
                                    const QString &sGroupID)
{
    return m_registry.GetKeyValuesToXml(sFullKeyName, sValuesXml, sXmlRootTag, sGroupID);
}

bool QcuRegistry::SetKeyValuesFromXml(const QString &sFullKeyName, const QString &sValuesXml)
{
    return m_registry.SetKeyValuesFromXml(sFullKeyName, sValuesXml);
}
