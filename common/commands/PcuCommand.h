// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <memory>

class PcuGeneralItems;

// A command as it travels through the host: read once where it enters (a menu, a tool bar, a
// library's forward) and handed on as this value to the library manager, the right check and the
// library that runs it. A command is general-items XML whose root carries the attribute "name"
// (matched case-blind) and whose items are its options: <cmd name='ui.togglepane'><item name='name'
// value='fcp'/></cmd>. Cheap to copy.
class PcuCommand
{
public:
    // Reads the text; never fails. What the text lacks is told by the members below.
    static PcuCommand Parse(const QString &sCmdXml);

    // The text as given.
    const QString &Text() const { return m_text; }
    // True when the text is general-items XML whose root carries "name".
    bool IsWellFormed() const { return m_wellFormed; }
    // The root's "name" as written; empty when it has none.
    const QString &Name() const { return m_name; }
    // The name through the system's one name rule (pelk::name::normal); empty for a name that is no
    // name, and for no name.
    const QString &NormalName() const { return m_normalName; }
    // A well-formed command whose name is empty or follows the name rule: what every library accepts
    // as a command text (an empty name asks for a library's whole information).
    bool IsValid() const { return m_wellFormed && (m_name.isEmpty() || !m_normalName.isEmpty()); }
    // A valid command with a non-empty name.
    bool IsNamed() const { return m_wellFormed && !m_normalName.isEmpty(); }

    // The key the right check asks for: the name as written; for "ui.togglepane" the name, a point
    // and the pane's option "name"; for "rpt.run" and "rpt.runmodal" the report's id (option
    // "rpt_id"). False, with the key empty, when the command is unnamed or the pane or report is named
    // by anything but a name.
    bool RightKey(QString &sKey) const;

    // The option of that name (case-blind), or sDefault when the command has none of it.
    QString Option(const QString &sName, const QString &sDefault = {}) const;
    const PcuGeneralItems &Options() const { return *m_options; }

private:
    PcuCommand();

    QString m_text;
    QString m_name;
    QString m_normalName;
    bool m_wellFormed = false;
    std::shared_ptr<const PcuGeneralItems> m_options;
};
