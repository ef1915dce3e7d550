// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QAction;

// The main window's command-bar control table: the controls (actions) that issue a command, in the
// order they were added, and one item per control: name = the control's id in decimal, TypeString
// "1" when its command is supported, ExtraValue = the command name. The control's data holds its
// command XML. Command names and option values compare without regard to case.
class HostCmdCtrlTable
{
public:
    HostCmdCtrlTable();
    ~HostCmdCtrlTable();
    HostCmdCtrlTable(const HostCmdCtrlTable &) = delete;
    HostCmdCtrlTable &operator=(const HostCmdCtrlTable &) = delete;

    // Adds the control under nId (its "ctrlId" property) with the command XML as its data; the
    // command name is the XML's root attribute "name". A used id throws pelk::Error.
    void Add(QAction *cControl, qint32 nId, const QString &sCmdXml, bool bSupported);
    // Forgets every control and item.
    void Clear();
    qint32 Count() const;

    // The control's item; nullptr when the control has none.
    PcuGeneralItemPtr LookupItem(const QAction *cControl) const;
    // The controls whose item names the command and whose command XML parses and, unless sOptName is
    // empty, holds option sOptName with the value sOptValue. False only when the search fails.
    bool FindControls(const QString &sCmdName, const QString &sOptName, const QString &sOptValue,
                      QList<QAction *> &cFound) const;
    // Gives every control found so the check mark bChecked; true also when none matched.
    bool SetCheckMarks(const QString &sCmdName, const QString &sOptName, const QString &sOptValue, bool bChecked);

private:
    PcuGeneralItems m_cCmdCtrlItems;
    QList<QPointer<QAction>> m_colCmdCtrls;
};
