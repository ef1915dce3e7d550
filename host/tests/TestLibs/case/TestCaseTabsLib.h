// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The libraries behind the case window's contacts, tasks and documents tabs, recording what they are
// sent and raising, while the command runs, the data-change events the real ones raise: the case
// contact commands 2001, the document commands (save-as included) 2004 on the case group (added and
// updated with a row of "case_guid" and the item's key, deleted with the case GUID as parameter); the
// task commands 5002 and the appointment commands 5003 on the personal-management group (a row of
// "case_guid" and "_guid_"; deleted with the key as data id). A new item's key is the setting
// "key.<name>" (default "{NEW-<name>}"), a changed one's the command's "contact_guid" or "guid".
// "case.docdownload" writes the setting "content" (default "doc") into its "file", or with "tempfile"
// "1" into a new file of the host's temp folder that it registers as a temp file, and answers the path
// as the result item "file". The reports, e-mail, SMS and contact-record commands raise nothing.
// The finance commands raise 2003 and the material commands 2005 on the case group, keyed by the
// command's "trans_guid" or "guid"; "case.openbyguid" raises nothing; "mat.prepareview" answers the
// settings "prepare.<item>" (guid, name, type, filetype, fileextname, file, link) as its result items.
//
// Settings are dynamic properties, set by module options of the same name too. For a command <name>:
//   "result.<name>"  "success" (the default), "fail" or "cancel" (nothing raised, no result text);
//   "error.<name>"   the error text of a failure (default "<name> failed.").
// What happened: "commands" (every command XML handled, in order) and "names" (lower-case names).
class TestCaseTabsLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestCaseTabsLib(QObject *parent = nullptr);
    ~TestCaseTabsLib() override;

    // The claimed command names, lower case; inline so that a test seeding their right keys reads them.
    static QStringList CaseTabsCommands()
    {
        return {QStringLiteral("case.newcontact"),  QStringLiteral("case.editcontact"),  QStringLiteral("case.delcontact"),
                QStringLiteral("con.edit"),         QStringLiteral("con.view"),          QStringLiteral("rpt.runmodal"),
                QStringLiteral("email.compose"),    QStringLiteral("pm.sendsms"),        QStringLiteral("pm.newtask"),
                QStringLiteral("pm.edittask"),      QStringLiteral("pm.deltask"),        QStringLiteral("pm.viewtask"),
                QStringLiteral("pm.newapp"),        QStringLiteral("pm.editapp"),        QStringLiteral("pm.delapp"),
                QStringLiteral("pm.viewapp"),       QStringLiteral("case.newdoc"),       QStringLiteral("case.newdocletter"),
                QStringLiteral("case.newrml"),      QStringLiteral("case.adddoc"),       QStringLiteral("case.editdocfile"),
                QStringLiteral("case.editdoc"),     QStringLiteral("case.updatedocfile"), QStringLiteral("case.deldoc"),
                QStringLiteral("case.viewdocfile"), QStringLiteral("case.docsaveas"),    QStringLiteral("case.docdownload"),
                QStringLiteral("case.newtransfee"), QStringLiteral("case.newtranspayment"), QStringLiteral("case.edittrans"),
                QStringLiteral("case.deltrans"),    QStringLiteral("case.newref"),       QStringLiteral("case.newref_lib"),
                QStringLiteral("case.newref_case"), QStringLiteral("case.editref"),      QStringLiteral("case.delref"),
                QStringLiteral("case.openbyguid"),  QStringLiteral("mat.prepareview")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;

private:
    bool prvDownload(const QString &sCmdXml, QString &sResultXml);
    bool prvPrepareView(QString &sResultXml) const;
};
