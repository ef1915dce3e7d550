// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QString>

class PcuOption;

// Converts between the configured command-library list in the options (section "main": the count
// option of group "general" and one group per library, "lib1" to "libN") and one list XML:
//   <libs><lib id="lib1"><option name="object" value="..."/>...</lib>...</libs>
// Operations clear the error holder, record a failure in it and answer their failure value.
class clsCmdHandlerLibOptBridge
{
public:
    clsCmdHandlerLibOptBridge();

    // Replaces the count option's name ("libcount") and the base of the group names ("lib").
    void SetTagNames(const QString &sCountTag, const QString &sGroupTag);
    // The list XML of the configured libraries; groups that are missing or hold no option are left
    // out. Empty on failure.
    QString GetListXml(PcuOption *cOption);
    // Writes a list XML back into the option groups, numbering the libraries in document order.
    bool SaveList(const QString &sListXml, PcuOption *cOption);
    // Does nothing.
    void Reset();

    void RaiseLastError() const;
    QString GetLastError() const;

private:
    QString m_countTag;
    QString m_groupTag;
    PcuErrObject m_err;
};
