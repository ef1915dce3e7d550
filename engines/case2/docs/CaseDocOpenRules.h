// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PcuGeneralItems;

// The document open dialog's rules without widgets: what a chosen document allows, its information
// text and the command each menu entry forwards to the host.
namespace CaseDocOpenRules {

// What the enable table reads of the chosen document: its information row's rights, approval state
// and case, and its file type's editable and record-format flags.
struct DocState
{
    bool hasDoc = false;
    bool read = false;
    bool write = false;
    bool editable = false;
    bool recordFormat = false;
    qint32 approval = 0;
    QString caseGuid;
};

struct Enabled
{
    bool open = false;
    bool action = false;
    bool edit = false;
    bool view = false;
    bool run = false;
    bool apprLog = false;
    bool appr = false;
    bool openCase = false;
};

// The state of an information row ("case.getcasedocinfoby…"; none: no document) with its file type's
// flags.
DocState StateOf(const PcuGeneralItems *cInfoRow, bool bEditable, bool bRecordFormat);
// The menus' enabled states. "审批文档" only while the document waits for approval: a decided one
// has nothing left to decide.
Enabled EnableTable(const DocState &cState);
// The lines of "文档信息：", CR LF apart, times as "yyyy/MM/dd HH:mm" when they read as dates.
QString InfoText(const PcuGeneralItems &cInfoRow);
// The forwarded command of a menu entry ("VIEW", "EDIT", "OPENCASE", "APPR", "APPRLOG"); empty for any
// other key ("RUN" downloads first, then forwards RunCommand).
QString ForwardCmd(const QString &sKey, const QString &sDocGUID, const QString &sCaseGUID);
// "case.docdownload" of the document into a temp file, and "tools.externexc" of the file it wrote.
QString DownloadCommand(const QString &sDocGUID);
QString RunCommand(const QString &sLocalFile);

} // namespace CaseDocOpenRules
