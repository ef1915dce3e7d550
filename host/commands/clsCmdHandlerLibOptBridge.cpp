// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCmdHandlerLibOptBridge.h"

#include "HostMduPelk.h"

#include "PcuOption.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "XmlDocument.h"

namespace {

const QString kSectionMain = QStringLiteral("main");
const QString kGroupGeneral = QStringLiteral("general");

// The count with a "0" in front, so that an empty option counts as none; any other text that is no
// whole number is refused as the conversion would refuse it.
qint32 countValue(const QString &text)
{
    const auto number = pelk::conv::toNumber(QString(QStringLiteral("0") + text));
    if (!number)
        throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
    const auto count = pelk::conv::toInt32(*number);
    if (!count)
        throw pelk::Error(pelk::ErrorNumber::Overflow, QStringLiteral("溢出"));
    return *count;
}

} // namespace

clsCmdHandlerLibOptBridge::clsCmdHandlerLibOptBridge()
    : m_countTag(QStringLiteral("libcount"))
    , m_groupTag(QStringLiteral("lib"))
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

void clsCmdHandlerLibOptBridge::SetTagNames(const QString &sCountTag, const QString &sGroupTag)
{
    m_countTag = sCountTag;
    m_groupTag = sGroupTag;
}

QString clsCmdHandlerLibOptBridge::GetListXml(PcuOption *cOption)
{
    m_err.Clear();
    try {
        if (!cOption)
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid option object."));
        const qint32 count =
            countValue(cOption->GetOption(m_countTag, kSectionMain, kGroupGeneral, QStringLiteral("0")));
        pelk::xml::Document doc;
        pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("libs")));
        for (qint32 i = 1; i <= count; ++i) {
            const QString groupId = m_groupTag + QString::number(i);
            const auto options = cOption->GetOptionGroup(kSectionMain, groupId);
            if (!options || options->isEmpty())
                continue;
            pelk::xml::Node lib = root.appendChild(doc.createElement(QStringLiteral("lib")));
            lib.setAttribute(QStringLiteral("id"), groupId);
            for (const pelk::xml::Node &option : *options)
                lib.appendChild(doc.importNode(option, true));
        }
        return root.xml();
    } catch (...) {
        m_err.SetError();
        return {};
    }
}

bool clsCmdHandlerLibOptBridge::SaveList(const QString &sListXml, PcuOption *cOption)
{
    m_err.Clear();
    try {
        pelk::xml::Document doc;
        if (!doc.loadXml(sListXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid lib list xml."));
        if (!cOption)
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid option object."));
        const qint32 present = countValue(cOption->GetOption(m_countTag, {}, kGroupGeneral, QStringLiteral("0")));
        if (!cOption->SetOption(m_countTag, QStringLiteral("0"), kSectionMain, kGroupGeneral))
            cOption->RaiseLastError();
        for (qint32 i = present; i >= 1; --i) {
            if (!cOption->RemoveOptionGroup(kSectionMain, m_groupTag + QString::number(i)))
                cOption->RaiseLastError();
        }
        const QList<pelk::xml::Node> libs = doc.selectNodes(QStringLiteral("/*/lib"));
        for (qsizetype i = 1; i <= libs.size(); ++i) {
            const QList<pelk::xml::Node> options =
                doc.selectNodes(QStringLiteral("/*/lib[") + QString::number(i) + QStringLiteral("]/option"));
            if (!cOption->SetOptionGroup(kSectionMain, m_groupTag + QString::number(i), &options))
                cOption->RaiseLastError();
        }
        if (!cOption->SetOption(m_countTag, QString::number(libs.size()), kSectionMain, kGroupGeneral))
            cOption->RaiseLastError();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

void clsCmdHandlerLibOptBridge::Reset()
{
}

void clsCmdHandlerLibOptBridge::RaiseLastError() const
{
    m_err.Raise();
}

QString clsCmdHandlerLibOptBridge::GetLastError() const
{
    return m_err.GetErrorMsg();
}
