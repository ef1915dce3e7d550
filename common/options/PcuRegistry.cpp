// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuRegistry.h"

#include "PcuAnsiText.h"
#include "PcuThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "RegistryStore.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QtEndian>

using pelk::registry::RootKey;
using pelk::registry::Status;
using pelk::registry::Store;
using pelk::registry::Value;
using pelk::registry::ValueKind;
using pelk::xml::Document;
using pelk::xml::Node;

namespace {

pelk::Error internalError(const QString &description)
{
    return pelk::Error(pelk::ErrorNumber::Internal, description, pcu::ProductName());
}

struct KeyName
{
    RootKey root;
    QString path;
};

KeyName ParseKeyName(const QString &sFullKeyName)
{
    QString name = pelk::xml::trimSpaces(sFullKeyName);
    if (name.endsWith(u'\\'))
        name.chop(1);
    if (name.left(5).toUpper() != u"HKEY_")
        throw internalError(QStringLiteral("Invalid registry key name."));
    const qsizetype slash = name.indexOf(u'\\');
    const QString rootName = slash < 0 ? name : name.left(slash);
    const std::optional<RootKey> root = pelk::registry::rootKeyFromName(pelk::xml::trimSpaces(rootName));
    if (!root)
        throw internalError(QStringLiteral("Invalid main key name specified - ") + rootName);
    return {*root, slash < 0 ? QString() : name.mid(slash + 1)};
}

// The Windows error code that the registry functions answered for the same failure.
qint32 errorCode(Status status)
{
    switch (status) {
    case Status::Ok:
        return 0;
    case Status::NotFound:
        return 2;
    case Status::AccessDenied:
        return 5;
    case Status::BadKeyName:
        return 1010;
    case Status::Corrupt:
        return 1015;
    case Status::IoError:
        return 1016;
    }
    return 1016;
}

void check(Status status)
{
    if (status != Status::Ok)
        throw internalError(PcuRegistry::GetRegErrorText(errorCode(status)));
}

// The value's data as the registry hands it out: texts in the ANSI code page with their closing zero,
// numbers as four bytes, lowest first.
QByteArray rawData(const Value &v)
{
    switch (v.kind) {
    case ValueKind::String:
        return pcu::toAnsi(v.text) + '\0';
    case ValueKind::DWord: {
        QByteArray bytes(4, '\0');
        qToLittleEndian(v.number, bytes.data());
        return bytes;
    }
    case ValueKind::Binary:
        return v.bytes;
    }
    return {};
}

// A value read as text: the data with its closing zero, trimmed of blanks, less the zero. So leading
// blanks of a text are lost and trailing ones stay; data of another kind reads as its bytes.
QString textOf(const Value &v)
{
    QString buffer = v.kind == ValueKind::String ? v.text + QChar(0) : pcu::fromAnsi(rawData(v));
    buffer = pelk::xml::trimSpaces(buffer + QStringLiteral("  "));
    buffer.chop(1);
    return buffer;
}

qint32 numberOf(const Value &v)
{
    if (v.kind == ValueKind::DWord)
        return qint32(v.number);
    QByteArray bytes = rawData(v);
    if (bytes.size() > 4)
        throw internalError(PcuRegistry::GetRegErrorText(234));
    bytes.resize(4, '\0');
    return qint32(qFromLittleEndian<quint32>(bytes.constData()));
}

Value readValue(const QString &sFullKeyName, const QString &sValueName)
{
    const KeyName key = ParseKeyName(sFullKeyName);
    Store store;
    Value v;
    check(store.value(key.root, key.path, sValueName, v));
    return v;
}

void writeValue(const QString &sFullKeyName, const Value &v)
{
    const KeyName key = ParseKeyName(sFullKeyName);
    Store store;
    check(store.setValue(key.root, key.path, v));
}

} // namespace

PcuRegistry::PcuRegistry()
{
    m_err.SetDefaultErrorInfo(pcu::ProductName(), QStringLiteral("PcuRegistry"));
}

void PcuRegistry::RaiseLastError() const
{
    m_err.Raise();
}

QString PcuRegistry::GetLastError() const
{
    return m_err.GetErrorMsg();
}

bool PcuRegistry::CreateKey(const QString &sFullKeyName)
{
    return pelk::guard(m_err, [&] {
        const KeyName key = ParseKeyName(sFullKeyName);
        Store store;
        check(store.createKey(key.root, key.path));
    });
}

bool PcuRegistry::DeleteKey(const QString &sFullKeyName)
{
    return pelk::guard(m_err, [&] {
        const KeyName key = ParseKeyName(sFullKeyName);
        Store store;
        check(store.deleteKey(key.root, key.path));
    });
}

qint32 PcuRegistry::GetStringValue(const QString &sFullKeyName, const QString &sValueName, QString &sValue)
{
    sValue.clear();
    return pelk::guard(m_err, -1, [&] {
        sValue = textOf(readValue(sFullKeyName, sValueName));
        return qint32(sValue.size());
    });
}

qint32 PcuRegistry::GetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 &lValue)
{
    lValue = 0;
    return pelk::guard(m_err, -1, [&] {
        lValue = numberOf(readValue(sFullKeyName, sValueName));
        return 0;
    });
}

qint32 PcuRegistry::GetBinaryValue(const QString &sFullKeyName, const QString &sValueName, QByteArray &byteValue)
{
    return pelk::guard(m_err, -1, [&] {
        const QByteArray bytes = rawData(readValue(sFullKeyName, sValueName));
        if (!bytes.isEmpty())
            byteValue = bytes;
        return qint32(bytes.size());
    });
}

bool PcuRegistry::SetStringValue(const QString &sFullKeyName, const QString &sValueName, const QString &sValue)
{
    return pelk::guard(m_err, [&] {
        writeValue(sFullKeyName, Value::string(sValueName, sValue));
    });
}

bool PcuRegistry::SetDWORDValue(const QString &sFullKeyName, const QString &sValueName, qint32 lValue)
{
    return pelk::guard(m_err, [&] {
        writeValue(sFullKeyName, Value::dword(sValueName, quint32(lValue)));
    });
}

bool PcuRegistry::SetBinaryValue(const QString &sFullKeyName, const QString &sValueName, const QByteArray &byteValue)
{
    return pelk::guard(m_err, [&] {
        // What reading the bounds of an array without elements always raised.
        if (byteValue.isEmpty())
            throw pelk::Error(9, QStringLiteral("下标越界"), pcu::ProductName());
        writeValue(sFullKeyName, Value::binary(sValueName, byteValue));
    });
}

bool PcuRegistry::GetKeyValuesToXml(const QString &sFullKeyName, QString &sValuesXml, const QString &sXmlRootTag,
                                    const QString &sGroupID)
{
    sValuesXml.clear();
    return pelk::guard(m_err, [&] {
        const QString rootTag = pelk::xml::trimSpaces(sXmlRootTag);
        if (rootTag.isEmpty())
            throw internalError(QStringLiteral("No root tag specified."));
        const KeyName key = ParseKeyName(sFullKeyName);
        Store store;
        QList<Value> values;
        check(store.values(key.root, key.path, values));

        Document doc;
        Node root = doc.appendChild(doc.createElement(rootTag));
        root.setAttribute(QStringLiteral("id"), sGroupID);
        for (const Value &v : values) {
            // Names come back as texts do: leading blanks lost.
            QString name = pelk::xml::trimSpaces(v.name + QChar(0));
            name.chop(1);
            QString text;
            if (v.kind == ValueKind::String)
                text = textOf(v);
            else if (v.kind == ValueKind::DWord)
                text = pelk::conv::numberText(qint64(qint32(v.number)));
            else
                continue;
            if (name.isEmpty())
                continue;
            Node option = root.appendChild(doc.createElement(QStringLiteral("option")));
            option.setAttribute(QStringLiteral("name"), name);
            option.setAttribute(QStringLiteral("value"), text);
        }
        sValuesXml = doc.xml();
    });
}

bool PcuRegistry::SetKeyValuesFromXml(const QString &sFullKeyName, const QString &sValuesXml)
{
    return pelk::guard(m_err, false, [&] {
        if (pelk::xml::trimSpaces(sValuesXml).isEmpty())
            throw internalError(QStringLiteral("No values specified."));
        // When the key cannot be created, the writes below fail with their own message.
        CreateKey(sFullKeyName);
        Document doc;
        if (!doc.loadXml(sValuesXml))
            throw internalError(QStringLiteral("Failed to load values from xml."));
        for (const Node &option : doc.selectNodes(QStringLiteral("//option[@name!='']"))) {
            const QString name = XmlUtils::GetAttrValue(option, QStringLiteral("name"), {});
            const QString value = XmlUtils::GetAttrValue(option, QStringLiteral("value"), {});
            if (pelk::xml::trimSpaces(name).isEmpty())
                continue;
            if (!SetStringValue(sFullKeyName, name, value))
                return false;
        }
        return true;
    });
}

QString PcuRegistry::GetRegErrorText(qint32 nErrCode)
{
    switch (nErrCode) {
    case 0:
        return {};
    case 2:
    case 87:
        return QStringLiteral("Invalid parameter.");
    case 5:
        return QStringLiteral("Access denied.");
    case 14:
        return QStringLiteral("Out of memory.");
    case 234:
        return QStringLiteral("Buffer size too small to hold value.");
    case 259:
        return QStringLiteral("The buffer is too small to hold all data.");
    case 1009:
    case 1015:
        return QStringLiteral("The registry database was corrupted.");
    case 1010:
        return QStringLiteral("Bad registry key name.");
    case 1011:
        return QStringLiteral("Specified key name can't be open.");
    case 1012:
        return QStringLiteral("Failed to read specified key value.");
    case 1013:
        return QStringLiteral("Failed to set specified key value.");
    case 1016:
        return QStringLiteral("Registry database I/O error.");
    case 1018:
        return QStringLiteral("Specified key has been deleted.");
    case 1019:
        return QStringLiteral("Failed to allocate space for registry log.");
    default:
        return QStringLiteral("Unexpected error occurs(Err#: ") + QString::number(nErrCode) + QStringLiteral(").");
    }
}
