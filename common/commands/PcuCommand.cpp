// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuCommand.h"

#include "PcuGeneralItems.h"

#include "PelkName.h"

PcuCommand::PcuCommand() = default;

PcuCommand PcuCommand::Parse(const QString &sCmdXml)
{
    PcuCommand command;
    command.m_text = sCmdXml;
    auto options = std::make_shared<PcuGeneralItems>();
    if (options->Parse(sCmdXml) && options->GetRootTag(QStringLiteral("name"), &command.m_name) > 0) {
        command.m_wellFormed = true;
        command.m_normalName = pelk::name::normal(command.m_name);
    } else {
        command.m_name.clear();
    }
    command.m_options = std::move(options);
    return command;
}

QString PcuCommand::Option(const QString &sName, const QString &sDefault) const
{
    return m_options->GetItemValueByName(sName, sDefault);
}

bool PcuCommand::RightKey(QString &sKey) const
{
    sKey.clear();
    if (!IsNamed())
        return false;
    // The key's parts follow the one name rule, so that the database compares the key as the host
    // does. An empty pane or report passes: no right is seeded under such a key.
    QString part;
    QString key = m_name;
    if (m_normalName == u"ui.togglepane") {
        part = Option(QStringLiteral("name"));
        key += u'.' + part;
    } else if (m_normalName == u"rpt.runmodal" || m_normalName == u"rpt.run") {
        part = Option(QStringLiteral("rpt_id"));
        key = part;
    }
    if (!part.isEmpty() && !pelk::name::isValid(part))
        return false;
    sKey = key;
    return true;
}
