// SPDX-License-Identifier: GPL-3.0-or-later
// The fourteen document commands of the case command library on a seeded firm database, both
// backends, with recording stand-ins for the document classes and the viewer: the rights on the
// document's case, the "doc.edit" each editing command forwards and the handler it registers, the
// record forms by the file type's code, the viewer's type, and the files that are never opened.
#include "CaseCmdTestFixture.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "UrlRecorder.h"
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include "PelkDesktopApps.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "PelkFileName.h"
#include "PlainTextCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <utility>

namespace {

// The fixture's Guid is public and static so that these constants can be built outside the class.
// Kind D and number 1 end the guid in D00000000001, the number being padded to eleven digits.
// Documents 1 to 6 are inserted by SetUp.
const QString kDoc = CaseCmdsOnFirmDatabase::Guid('D', 1);
// The seeded document that carries another session's mark, kOtherSession, in update_session_guid;
// the others have NULL there.
const QString kMarkedDoc = CaseCmdsOnFirmDatabase::Guid('D', 2);
const QString kRecordDoc = CaseCmdsOnFirmDatabase::Guid('D', 3);
// Has file type 20, the type SetUp adds with the code xlog, so the record commands meet a code
// they have no form for.
const QString kOddRecordDoc = CaseCmdsOnFirmDatabase::Guid('D', 4);
const QString kViewedDoc = CaseCmdsOnFirmDatabase::Guid('D', 5);
const QString kOthersDoc = CaseCmdsOnFirmDatabase::Guid('D', 6);
// Shared by all the seeded documents as their doc_file_guid; an edit handler for a stored file is
// looked up under this guid and not under the document's.
const QString kFile = CaseCmdsOnFirmDatabase::Guid('F', 1);
// Never inserted into d_case_doc. It is therefore the unknown document in the refusals, and also
// the guid in the row that a new-document dialog hands back.
const QString kNewDoc = CaseCmdsOnFirmDatabase::Guid('D', 9);
const QString kNewFile = CaseCmdsOnFirmDatabase::Guid('F', 9);
const QString kOtherSession = CaseCmdsOnFirmDatabase::Guid('C', 1);

using Options = std::vector<std::pair<QString, QString>>;

// The name and the (name, value) options of a command XML.
std::pair<QString, Options> ReadCmd(const QString &sCmdXml)
{
    // Options keep the order in which the XML lists them, and the tests compare that order too.
    // Unreadable XML gives an empty name and no options, which matches none of the expected
    // commands.
    pelk::xml::Document doc;
    if (!doc.loadXml(sCmdXml))
        return {};
    Options options;
    for (const pelk::xml::Node &option : doc.documentElement().selectNodes(QStringLiteral("option")))
        options.emplace_back(option.attribute(QStringLiteral("name")), option.attribute(QStringLiteral("value")));
    return {doc.documentElement().attribute(QStringLiteral("name")), options};
}

// Puts documents into the base fixture's three cases, so that a command can be tried against full
// rights, view rights and none. What the fakes answer is set through script before each Run, and
// what they were asked is read from script.calls after it.
class CaseDocCmds : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The cases have to exist before the documents below can name them.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        // A record format of the firm's own that no form knows.
        Execute(QStringLiteral("INSERT INTO s_s_doc_file_type (_type_, _name_, _code_, rml_fmt_flag) VALUES (20, '其他记录', 'xlog', 1)"));
        // An invalid QVariant as the session is stored as NULL, which leaves the document
        // unmarked.
        const auto addDoc = [this](const QString &guid, const QString &caseGuid, int type, const QVariant &session) {
            Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_file_type, doc_file_guid, "
                                   "update_session_guid) VALUES ($1, $2, '合同', $3, $4, $5)"),
                    {guid, caseGuid, type, kFile, session});
        };
        addDoc(kDoc, kOwnCase, 1, QVariant());
        addDoc(kMarkedDoc, kOwnCase, 2, kOtherSession);
        addDoc(kRecordDoc, kOwnCase, 11, QVariant());
        addDoc(kOddRecordDoc, kOwnCase, 20, QVariant());
        addDoc(kViewedDoc, kViewCase, 1, QVariant());
        addDoc(kOthersDoc, kOtherCase, 1, QVariant());
        // Loaded after the insert of type 20, so that the list can include it and the commands can
        // report its code xlog.
        ASSERT_TRUE(lookup->AddLookupDataList(QStringLiteral("<list><item name='s_s_doc_file_type'/></list>")))
            << lookup->GetLastError().toStdString();
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        ASSERT_FALSE(tempFolder.isEmpty());
        // Tests write files straight into this folder, so it must exist; mkpath also succeeds when
        // it already does.
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        // Only a path is set here and no file is made: the tests of stored documents compare the
        // path the command forwards and do not open it.
        script.downloaded = tempFolder + QStringLiteral("/合同.docx");
        // The row of the stored file for a new case document. Its guid, kNewFile, is what the
        // forwarded doc.edit must carry as guid.
        script.fileRow = QStringLiteral("<row><col name='_guid_' value='%1'/></row>").arg(kNewFile);
    }

    // A file of the test's folder with the content, executable when asked.
    QString MakeFile(const QString &sName, const QByteArray &cContent, bool bExecutable = false)
    {
        // The name may contain subfolders, as in work/起诉状.docx, so the parent path is created
        // first. Opening for writing truncates, so a second call with the same name starts the
        // file afresh.
        const QString path = dir.filePath(sName);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cContent);
        file.close();
        // The execute bits are added to the present permissions, so the file stays readable and
        // writable.
        if (bExecutable)
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
        return path;
    }

    // What a new-document dialog answers: a document of type 1 whose working file is the given
    // path. The two values are filled in by one arg call, so a percent sign in the path is not
    // read as a further place marker.
    QString NewDocRow(const QString &sWorkingFile) const
    {
        return QStringLiteral("<row><col name='_guid_' value='%1'/><col name='doc_file_type' value='1'/>"
                              "<col name='doc_title' value='起诉状'/><col name='file_name' value='%2'/></row>")
            .arg(kNewDoc, sWorkingFile);
    }

    // Gives null also when the registered handler is not one of the fakes, so a test must assert
    // the result before it reads the fields.
    CaseFakeEditHandler *Registered(const QString &sGuid)
    {
        return qobject_cast<CaseFakeEditHandler *>(host->GetDocEditHandler(sGuid));
    }

    QString tempFolder;
};

// The sentence ends with the type's code, here that of type 20; editing and viewing such a
// document both answer with it.
const QString kNoEdit = QStringLiteral("不支持对该类型文档的修改 - xlog");

} // namespace

// Each command with what its class is asked and what the command answers, the rights on the
// document's case first.
TEST_P(CaseDocCmds, CommandsAskTheRightOnTheDocumentsCaseAndAnswerByTheirClass)
{
    struct Case
    {
        const char *what;
        QString cmd;
        // What the faked class hands back. An empty text plays a dialog the user cancelled; for
        // the delete command, which hands back nothing, it is the normal case.
        QString result;
        ENUM_CMD_RESULT code;
        // The expected calls joined by spaces, in the shortened form built in the loop. Empty
        // means that the class must not be asked at all.
        QString calls;
        QString error;
    };
    const QString filled = QStringLiteral("<row/>");
    // Puts the guid first and any further options after it, since the order of options is kept in
    // the XML.
    const auto doc = [](const QString &name, const QString &guid, const Options &more = {}) {
        Options options{{QStringLiteral("guid"), guid}};
        options.insert(options.end(), more.begin(), more.end());
        return Cmd(name, options);
    };
    const auto rml = [](const QString &caseGuid, const QString &type) {
        return Cmd(QStringLiteral("case.newrml"), {{QStringLiteral("case_guid"), caseGuid},
                                                   {QStringLiteral("doc_file_type"), type}});
    };
    // Most refused rows still get a filled answer from the fake, so a command that wrongly went on
    // to its class would show up twice: as a success and as a recorded call. The two unsupported
    // new records differ in the end of their message: type 20 is listed and gives its code xlog,
    // while type 55 is not listed and leaves the code empty.
    const Case cases[] = {
        {"add", Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}), filled, RCR_RESULT_SUCCESS,
         QStringLiteral("AddItem"), {}},
        {"add cancelled", Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}), {},
         RCR_RESULT_USERCANCELED, QStringLiteral("AddItem"), {}},
        {"add to a viewed case", Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kViewCase}}), filled,
         RCR_RESULT_ERROR, {}, kNoCaseRight},
        {"edit properties", doc(QStringLiteral("case.editdoc"), kDoc), filled, RCR_RESULT_SUCCESS, QStringLiteral("EditItem"), {}},
        {"edit properties cancelled", doc(QStringLiteral("case.editdoc"), kDoc), {}, RCR_RESULT_USERCANCELED,
         QStringLiteral("EditItem"), {}},
        {"edit properties of a viewed case", doc(QStringLiteral("case.editdoc"), kViewedDoc), filled, RCR_RESULT_ERROR, {},
         kNoCaseRight},
        {"edit an unknown document", doc(QStringLiteral("case.editdoc"), kNewDoc), filled, RCR_RESULT_ERROR, {},
         QStringLiteral("该文档不存在。")},
        {"update", doc(QStringLiteral("case.updatedocfile"), kDoc), filled, RCR_RESULT_SUCCESS,
         QStringLiteral("UpdateDocFileUI"), {}},
        {"update of a viewed case", doc(QStringLiteral("case.updatedocfile"), kViewedDoc), filled, RCR_RESULT_ERROR, {},
         kNoCaseRight},
        {"delete", doc(QStringLiteral("case.deldoc"), kDoc), {}, RCR_RESULT_SUCCESS, QStringLiteral("DeleteItem"), {}},
        {"delete of a viewed case", doc(QStringLiteral("case.deldoc"), kViewedDoc), {}, RCR_RESULT_ERROR, {}, kNoCaseRight},
        {"edit a visit record", doc(QStringLiteral("case.editdocfile"), kRecordDoc), filled, RCR_RESULT_SUCCESS,
         QStringLiteral("EditItem_HMLog ro=0"), {}},
        {"edit a record cancelled", doc(QStringLiteral("case.editdocfile"), kRecordDoc), {}, RCR_RESULT_USERCANCELED,
         QStringLiteral("EditItem_HMLog ro=0"), {}},
        {"view a visit record", doc(QStringLiteral("case.viewdocfile"), kRecordDoc), filled, RCR_RESULT_SUCCESS,
         QStringLiteral("EditItem_HMLog ro=1"), {}},
        {"edit another record code", doc(QStringLiteral("case.editdocfile"), kOddRecordDoc), filled, RCR_RESULT_ERROR, {}, kNoEdit},
        {"view another record code", doc(QStringLiteral("case.viewdocfile"), kOddRecordDoc), filled, RCR_RESULT_ERROR, {}, kNoEdit},
        {"edit file of a viewed case", doc(QStringLiteral("case.editdocfile"), kViewedDoc), filled, RCR_RESULT_ERROR, {},
         kNoCaseRight},
        {"view file of a case without right", doc(QStringLiteral("case.viewdocfile"), kOthersDoc), filled, RCR_RESULT_ERROR,
         {}, kNoCaseRight},
        {"new phone record", rml(kOwnCase, QStringLiteral("12")), filled, RCR_RESULT_SUCCESS,
         QStringLiteral("NewItem_DHLog ext=dhlog"), {}},
        {"new record cancelled", rml(kOwnCase, QStringLiteral("14")), {}, RCR_RESULT_USERCANCELED,
         QStringLiteral("NewItem_REFLog ext=reflog"), {}},
        {"new record of another code", rml(kOwnCase, QStringLiteral("20")), filled, RCR_RESULT_ERROR, {},
         QStringLiteral("目前还不支持该文档类型 - xlog")},
        {"new record of an unlisted type", rml(kOwnCase, QStringLiteral("55")), filled, RCR_RESULT_ERROR, {},
         QStringLiteral("目前还不支持该文档类型 - ")},
        {"new record in a viewed case", rml(kViewCase, QStringLiteral("12")), filled, RCR_RESULT_ERROR, {}, kNoCaseRight},
        {"new document in a viewed case", Cmd(QStringLiteral("case.newdoc"), {{QStringLiteral("case_guid"), kViewCase}}),
         filled, RCR_RESULT_ERROR, {}, kNoCaseRight},
        {"new document cancelled", Cmd(QStringLiteral("case.newdoc"), {{QStringLiteral("case_guid"), kOwnCase}}), {},
         RCR_RESULT_USERCANCELED, QStringLiteral("NewItem"), {}},
        {"new local document cancelled", Cmd(QStringLiteral("doc.new"), {}), {}, RCR_RESULT_USERCANCELED,
         QStringLiteral("NewItemLocal"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One script serves all rows, so the calls of the row before must go first.
        script.calls.clear();
        script.result = c.result;
        const Answer answer = Run(c.cmd);
        EXPECT_EQ(answer.code, c.code) << answer.errMsg.toStdString();
        EXPECT_EQ(answer.errMsg, c.error);
        QStringList calls;
        for (const QString &call : std::as_const(script.calls)) {
            const QString member = call.section(u'(', 0, 0);
            // A call is recorded as its member followed by the arguments in parentheses, separated
            // by bars. Everything after the first parenthesis is taken, the closing one is cut off
            // and the rest is split. EditItem_HMLog(x|1) gives the arguments x and 1 and is
            // compared as "EditItem_HMLog ro=1".
            const QStringList args = call.section(u'(', 1).chopped(1).split(u'|');
            if (member.startsWith(u"EditItem_"))
                calls.append(member + QStringLiteral(" ro=") + args.value(1));
            else if (member.startsWith(u"NewItem_")) {
                // The first argument of these calls is itself a row of options. Only its
                // doc_file_extname is compared, such as dhlog for type 12, so the other items of
                // the row may change without touching this table.
                PcuGeneralItems options;
                options.Parse(args.value(0));
                calls.append(member + QStringLiteral(" ext=") + options.GetItemValueByName(QStringLiteral("doc_file_extname")));
            } else
                calls.append(member);
        }
        EXPECT_EQ(calls.join(u' '), c.calls);
        // Nothing in this table ends in the document editor, so no handler may be made, not even
        // by the rows that succeed.
        EXPECT_TRUE(script.editHandlers.empty());
    }
}

// A filed case takes no new document and no change of one: each command is refused with the filing's
// sentence before its class is asked, while its documents may still be viewed. Restored, they may be
// added again.
TEST_P(CaseDocCmds, AFiledCaseTakesNoDocumentUntilItIsRestored)
{
    const QString filed = QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。");
    const auto doc = [](const QString &name, const QString &guid) { return Cmd(name, {{QStringLiteral("guid"), guid}}); };
    const QString add = Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}});
    // Status 50 is what the commands take as filed; the fixture creates its cases with 20. It is
    // written straight into the table, so no command of the library has a part in the filing.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kOwnCase});
    // Counts the case's documents in the database itself, independently of what the fakes record.
    const auto documents = [this] {
        return conn->execute(pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE case_guid = $1"),
                                                 {kOwnCase}})
            ->field(0)
            .value()
            .toLongLong();
    };
    const qint64 before = documents();
    // With a filled answer a command that reached its class would succeed, so a refusal cannot be
    // confused with a cancelled dialog.
    script.result = QStringLiteral("<row/>");
    // The administrator is the lead lawyer of kOwnCase and holds every right there, so the filing
    // alone can be the reason for these refusals. The record document is used for editdocfile
    // because it would open a form and not the editor.
    for (const QString &cmd : {add, Cmd(QStringLiteral("case.newdoc"), {{QStringLiteral("case_guid"), kOwnCase}}),
                               Cmd(QStringLiteral("case.newrml"), {{QStringLiteral("case_guid"), kOwnCase},
                                                                   {QStringLiteral("doc_file_type"), QStringLiteral("12")}}),
                               doc(QStringLiteral("case.editdoc"), kDoc), doc(QStringLiteral("case.deldoc"), kDoc),
                               doc(QStringLiteral("case.updatedocfile"), kDoc),
                               doc(QStringLiteral("case.editdocfile"), kRecordDoc)}) {
        SCOPED_TRACE(cmd.toStdString());
        script.calls.clear();
        const Answer answer = Run(cmd);
        EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
        EXPECT_EQ(answer.errMsg, filed);
        // The refusal has to come before the class is asked; otherwise a user could fill in a
        // whole dialog and only then be turned away.
        EXPECT_TRUE(script.calls.isEmpty()) << script.calls.join(u' ').toStdString();
    }
    // Catches a document row that was added or removed without any recorded call.
    EXPECT_EQ(documents(), before);
    script.calls.clear();
    // The case is still filed at this point; viewing needs only the right to view.
    EXPECT_EQ(Run(doc(QStringLiteral("case.viewdocfile"), kRecordDoc)).code, RCR_RESULT_SUCCESS);

    // Status 60 is the restored state. The case does not go back to 20, so the commands must
    // accept this value as well.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kOwnCase});
    script.calls.clear();
    const Answer restored = Run(add);
    EXPECT_EQ(restored.code, RCR_RESULT_SUCCESS) << restored.errMsg.toStdString();
    // The list was cleared just before, so the one call is that of the restored add.
    EXPECT_EQ(script.calls.size(), 1);
}

// New documents and letters open in the editor through a registered handler; local ones keep their file.
TEST_P(CaseDocCmds, NewDocumentsForwardDocEditWithTheirHandler)
{
    struct Case
    {
        const char *what;
        QString cmd;
        // The kind of fake handler the command must create: Case for a stored document, Local for
        // one that stays a file on disk.
        QString kind;
        // The options of the forwarded doc.edit in their exact order. The first is always guid,
        // and its value is also the key under which the handler is registered.
        Options edit;
    };
    // A real file, because the test also checks that it is still there after each command.
    const QString work = MakeFile(QStringLiteral("work/起诉状.docx"), "x");
    // A case document is keyed by the guid of its stored file and titled without the extension. A
    // local one has no stored file, so the path of its working file takes the place of the guid,
    // the title is the file name with its extension, and keepfile is added.
    const Case cases[] = {
        {"case document", Cmd(QStringLiteral("case.newdoc"), {{QStringLiteral("case_guid"), kOwnCase}}), QStringLiteral("Case"),
         {{QStringLiteral("guid"), kNewFile}, {QStringLiteral("doc_guid"), kNewDoc}, {QStringLiteral("doc_title"), QStringLiteral("起诉状")},
          {QStringLiteral("filename"), work}, {QStringLiteral("caption"), QStringLiteral("新建文档 - 起诉状")},
          {QStringLiteral("readonly"), QStringLiteral("0")}}},
        {"case letter", Cmd(QStringLiteral("case.newdocletter"), {{QStringLiteral("case_guid"), kOwnCase}}), QStringLiteral("Case"),
         {{QStringLiteral("guid"), kNewFile}, {QStringLiteral("doc_guid"), kNewDoc}, {QStringLiteral("doc_title"), QStringLiteral("起诉状")},
          {QStringLiteral("filename"), work}, {QStringLiteral("caption"), QStringLiteral("新建信件 - 起诉状")},
          {QStringLiteral("readonly"), QStringLiteral("0")}}},
        {"local document", Cmd(QStringLiteral("doc.new"), {}), QStringLiteral("Local"),
         {{QStringLiteral("guid"), work}, {QStringLiteral("doc_guid"), kNewDoc}, {QStringLiteral("doc_title"), QStringLiteral("起诉状.docx")},
          {QStringLiteral("filename"), work}, {QStringLiteral("caption"), QStringLiteral("新建文档 - 起诉状.docx")},
          {QStringLiteral("readonly"), QStringLiteral("0")}, {QStringLiteral("keepfile"), QStringLiteral("1")}}},
        {"local letter", Cmd(QStringLiteral("doc.newletter"), {}), QStringLiteral("Local"),
         {{QStringLiteral("guid"), work}, {QStringLiteral("doc_guid"), kNewDoc}, {QStringLiteral("doc_title"), QStringLiteral("起诉状.docx")},
          {QStringLiteral("filename"), work}, {QStringLiteral("caption"), QStringLiteral("新建文档 - 起诉状.docx")},
          {QStringLiteral("readonly"), QStringLiteral("0")}, {QStringLiteral("keepfile"), QStringLiteral("1")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script.result = NewDocRow(work);
        const Answer answer = Run(c.cmd);
        // A forward means that the result is itself a command for the host to run next. The check
        // is fatal because the lines below read that command.
        ASSERT_EQ(answer.code, RCR_RESULT_FORWARD) << answer.errMsg.toStdString();
        const auto [name, options] = ReadCmd(answer.result);
        EXPECT_EQ(name, QStringLiteral("doc.edit"));
        EXPECT_EQ(options, c.edit);
        // Both case rows register under kNewFile and both local rows under the path of the work
        // file. That is why each round has to end by unregistering its handler: the next lookup
        // with the same key could otherwise find the handler of the round before.
        CaseFakeEditHandler *handler = Registered(c.edit.front().second);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->kind, c.kind);
        EXPECT_EQ(handler->docType, PDED_WORD_DOC);
        EXPECT_EQ(handler->host, host.get());
        // A case handler works from the row of the stored file and reports to the listener of the
        // case group. A local handler gets the dialog's own row, as there is no stored file to
        // describe.
        if (c.kind == u"Case") {
            EXPECT_EQ(handler->docGuid, kNewDoc);
            EXPECT_EQ(handler->option, script.fileRow);
            EXPECT_EQ(handler->listener, Listener(PELK_DATACHANGE_ID_CASE));
        } else {
            EXPECT_EQ(handler->option, script.result);
        }
        // The editor opens this very file, so forwarding the command must leave it in place.
        EXPECT_TRUE(QFile::exists(work));
        // The editor closes: the host lets the handler go.
        host->UnRegisterDocEditHandler(handler);
    }
}

// A failure once the dialog made the working file leaves no file behind.
// A failure after the working file exists deletes a case document's working copy, which no editor
// will own now; a local document's file is where the user asked for it, and stays.
TEST_P(CaseDocCmds, FailureAfterTheWorkingFileExistsDeletesOnlyTheWorkingCopy)
{
    for (const auto &[name, kept] : {std::pair{QStringLiteral("case.newdoc"), false}, std::pair{QStringLiteral("doc.new"), true}}) {
        SCOPED_TRACE(name.toStdString());
        // Made anew in each round, since the first round is expected to delete it.
        const QString work = MakeFile(QStringLiteral("work/草稿.docx"), "x");
        script.result = NewDocRow(work);
        // The dialog has already answered with the working file when this makes the command fail,
        // which is the moment the test is about.
        script.handlerWithoutInterface = true;
        const Answer answer = Run(Cmd(name, {{QStringLiteral("case_guid"), kOwnCase}}));
        EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
        // Only the presence of a message is required, not its wording.
        EXPECT_FALSE(answer.errMsg.isEmpty());
        EXPECT_EQ(QFile::exists(work), kept);
    }
}

// A stored document is claimed for every editor that opens it; a second command finds the open
// editor's handler and downloads nothing.
TEST_P(CaseDocCmds, EditingAStoredFileClaimsItAndRegistersOneHandler)
{
    const QString cmd = Cmd(QStringLiteral("case.editdocfile"), {{QStringLiteral("guid"), kDoc}});
    const Answer first = Run(cmd);
    ASSERT_EQ(first.code, RCR_RESULT_FORWARD) << first.errMsg.toStdString();
    // The question about other users comes before the download, so a user who declines costs no
    // transfer. The middle argument is the session mark of the document, empty here because kDoc
    // has none.
    EXPECT_EQ(script.calls, (QStringList{QStringLiteral("CheckDocMultipleUser(%1||1)").arg(kDoc),
                                         QStringLiteral("DownloadDocFile(%1||1)").arg(kDoc)}));
    // Unlike a new document, a stored one is forwarded without doc_guid and doc_title; the handler
    // knows the document instead.
    const Options edit{{QStringLiteral("guid"), kFile}, {QStringLiteral("filename"), script.downloaded},
                       {QStringLiteral("caption"), QStringLiteral("修改文档 - 合同")}, {QStringLiteral("readonly"), QStringLiteral("0")}};
    EXPECT_EQ(ReadCmd(first.result), std::make_pair(QStringLiteral("doc.edit"), edit));
    CaseFakeEditHandler *handler = Registered(kFile);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->kind, QStringLiteral("Case"));
    EXPECT_EQ(handler->docGuid, kDoc);
    EXPECT_EQ(handler->docType, PDED_WORD_DOC);
    PcuGeneralItems docRow;
    // The handler's option is the row of the document. Its case_guid is compared to show that the
    // row belongs to the right case.
    ASSERT_TRUE(docRow.Parse(handler->option));
    EXPECT_EQ(docRow.GetItemValueByName(QStringLiteral("case_guid")), kOwnCase);

    script.calls.clear();
    const Answer second = Run(cmd);
    ASSERT_EQ(second.code, RCR_RESULT_FORWARD) << second.errMsg.toStdString();
    EXPECT_TRUE(script.calls.isEmpty()) << script.calls.join(u' ').toStdString();
    // The second command differs from the first only in its file name, which is option 1 and comes
    // back empty: nothing was downloaded, and the editor that is already open has the file.
    Options again = edit;
    again[1].second.clear();
    EXPECT_EQ(ReadCmd(second.result).second, again);
    // The count covers both commands, so the second one made no handler of its own.
    EXPECT_EQ(script.editHandlers.size(), 1u);
}

// Plays the user who answers no when told that another session has marked the document. The mark
// is only a warning that can be accepted or declined, so the outcome is a cancelled command and
// not an error.
TEST_P(CaseDocCmds, DecliningAnotherSessionsMarkCancelsTheEdit)
{
    script.multiUserAnswer = false;
    const Answer answer = Run(Cmd(QStringLiteral("case.editdocfile"), {{QStringLiteral("guid"), kMarkedDoc}}));
    EXPECT_EQ(answer.code, RCR_RESULT_USERCANCELED);
    // The whole list is compared, so this also proves that no download followed. The second
    // argument is the mark read from the document's row.
    EXPECT_EQ(script.calls, QStringList{QStringLiteral("CheckDocMultipleUser(%1|%2|1)").arg(kMarkedDoc, kOtherSession)});
    EXPECT_TRUE(script.editHandlers.empty());
}

// Viewing downloads the file and forwards the viewer, or the desktop's program on request.
TEST_P(CaseDocCmds, ViewingForwardsTheViewerOrTheDesktop)
{
    // A null text stands for a command without the external_app option, while "0" sends the option
    // switched off; both must lead to the viewer. Only "1" chooses the desktop's program.
    for (const auto &[external, forwarded] :
         {std::pair{QString(), QStringLiteral("doc.view")}, std::pair{QStringLiteral("1"), QStringLiteral("doc.openexternal")},
          std::pair{QStringLiteral("0"), QStringLiteral("doc.view")}}) {
        SCOPED_TRACE(external.toStdString());
        // This document is in a case with view rights only, so the test also shows that viewing
        // asks for no right to edit.
        Options options{{QStringLiteral("guid"), kViewedDoc}};
        if (!external.isNull())
            options.emplace_back(QStringLiteral("external_app"), external);
        const Answer answer = Run(Cmd(QStringLiteral("case.viewdocfile"), options));
        ASSERT_EQ(answer.code, RCR_RESULT_FORWARD) << answer.errMsg.toStdString();
        // Title, type and file guid come from the document's row: 合同, 1 and kFile. Only the path
        // comes from the download.
        Options expected{{QStringLiteral("file"), script.downloaded}, {QStringLiteral("title"), QStringLiteral("合同")},
                         {QStringLiteral("file_type"), QStringLiteral("1")}, {QStringLiteral("file_guid"), kFile}};
        // The desktop's program gets a view: the download is no copy to edit.
        if (forwarded == u"doc.openexternal")
            expected.emplace_back(QStringLiteral("readonly"), QStringLiteral("1"));
        EXPECT_EQ(ReadCmd(answer.result), std::make_pair(forwarded, expected));
    }
    // Nothing is written back after viewing, so neither route may leave an edit handler behind.
    EXPECT_TRUE(script.editHandlers.empty());
}

// Only a file inside the host's temp folder is stored, with the right to edit the document.
TEST_P(CaseDocCmds, StoringAFileWithoutDialogTakesOnlyTheTempFolder)
{
    const QString inTemp = QDir(tempFolder).filePath(QStringLiteral("工时统计.pdf"));
    QFile file(inTemp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
    file.close();
    // Has the same file name and content as the one in the temp folder, so only the place of the
    // file can decide.
    const QString outside = MakeFile(QStringLiteral("工时统计.pdf"), "%PDF-1.4");
    // Lies in the temp folder by its own path but leads out of it. A comparison of path prefixes
    // alone would let it through, so the command has to follow the link first.
    const QString link = QDir(tempFolder).filePath(QStringLiteral("外面.pdf"));
    ASSERT_TRUE(QFile::link(outside, link));
    struct Case
    {
        const char *what;
        Options options;
        QString call;
        QString error;
    };
    // The options file_name and ext_name are handed on as a row whose columns are file_name and
    // file_ext_name; without them the third argument is empty. The refusals quote the path as it
    // was sent, for the link too, and not the place it leads to. The last row sends an acceptable
    // file, so only the missing right can refuse it.
    const Case cases[] = {
        {"with name and extension",
         {{QStringLiteral("doc_guid"), kDoc}, {QStringLiteral("doc_file"), inTemp}, {QStringLiteral("file_name"), QStringLiteral("工时统计.pdf")},
          {QStringLiteral("ext_name"), QStringLiteral("pdf")}},
         QStringLiteral("UpdateDocFile(%1|%2|<row><col name=\"file_name\" value=\"工时统计.pdf\"/><col name=\"file_ext_name\" "
                        "value=\"pdf\"/></row>)")
             .arg(kDoc, inTemp),
         {}},
        {"without extra data", {{QStringLiteral("doc_guid"), kDoc}, {QStringLiteral("doc_file"), inTemp}},
         QStringLiteral("UpdateDocFile(%1|%2|)").arg(kDoc, inTemp), {}},
        {"outside the temp folder", {{QStringLiteral("doc_guid"), kDoc}, {QStringLiteral("doc_file"), outside}}, {},
         QStringLiteral("只能上传临时文件夹中的文件：") + outside},
        {"a link out of the temp folder", {{QStringLiteral("doc_guid"), kDoc}, {QStringLiteral("doc_file"), link}}, {},
         QStringLiteral("只能上传临时文件夹中的文件：") + link},
        {"the temp folder itself", {{QStringLiteral("doc_guid"), kDoc}, {QStringLiteral("doc_file"), tempFolder}}, {},
         QStringLiteral("只能上传临时文件夹中的文件：") + tempFolder},
        {"document of a viewed case", {{QStringLiteral("doc_guid"), kViewedDoc}, {QStringLiteral("doc_file"), inTemp}}, {}, kNoCaseRight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script.calls.clear();
        const Answer answer = Run(Cmd(QStringLiteral("case.upddocfile"), c.options));
        // The expected code follows from the error column, so a row cannot state a message
        // together with a success.
        EXPECT_EQ(answer.code, c.error.isEmpty() ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR);
        EXPECT_EQ(answer.errMsg, c.error);
        // For the refused rows the expected text is empty: the file must not reach UpdateDocFile.
        EXPECT_EQ(script.calls.join(u' '), c.call);
    }
}

// The viewer shows plain documents by the type's viewer code or, without one, by the file's own
// extension; programs, scripts, desktop entries and what is no file are refused and nothing is run.
TEST_P(CaseDocCmds, ViewerAndDesktopOpenOnlyPlainDocuments)
{
    const QString word = MakeFile(QStringLiteral("a.docx"), "PK");
    // The only dot is in the folder's name. An extension cut from the whole path would come out as
    // dir/readme, so it has to be taken from the file name, where it is empty.
    const QString noExt = MakeFile(QStringLiteral("my.dir/readme"), "text");
    // Name and content are those of a PDF; the execute bit alone makes it a program.
    const QString program = MakeFile(QStringLiteral("report.pdf"), "%PDF", true);
    // Not executable, and named like a text file, but its first line names an interpreter. The
    // type has to be judged by content as well as by name and permissions.
    const QString script_ = MakeFile(QStringLiteral("notes.txt"), "#!/bin/sh\necho\n");
    const QString entry = MakeFile(QStringLiteral("link.desktop"), "[Desktop Entry]\nExec=true\n");
    // Never created, so it tests the answer for a missing file.
    const QString missing = dir.filePath(QStringLiteral("gone.docx"));
    // Exists because making the readme file above created it, so the refusal is for being a folder
    // and not for being absent.
    const QString folder = dir.filePath(QStringLiteral("my.dir"));
    struct Case
    {
        const char *what;
        QString file;
        QString fileType;
        // Makes the faked viewer report that the document went to the desktop. The command then
        // stops after OpenDoc, shows no window and still counts as a success.
        bool desktopTakesIt;
        QString calls;
        QString error;
        // Shown by the viewer, but no document of the list the desktop may be handed.
        bool notForDesktop = false;
    };
    // The calls of a complete showing in order, with the document type passed to OpenDoc filled in
    // per row.
    const QString shown = QStringLiteral("SetFolderInfo SetDocInfo OpenDoc:%1 ShowModal");
    const QString refused = QStringLiteral("不能打开程序、脚本或桌面启动项：");
    // Type 1 has a viewer code, so the docx file is opened as DOC. Types 100 and 55 give none, the
    // first listed without one and the second not listed, so the file's own extension docx is
    // passed. The refused rows expect no call at all: a file is judged before the viewer is
    // prepared.
    const Case cases[] = {
        {"by viewer code", word, QStringLiteral("1"), false, shown.arg(QStringLiteral("DOC")), {}},
        {"type without code", word, QStringLiteral("100"), false, shown.arg(QStringLiteral("docx")), {}},
        {"unlisted type", word, QStringLiteral("55"), false, shown.arg(QStringLiteral("docx")), {}},
        {"no extension, dotted folder", noExt, QStringLiteral("100"), false, shown.arg(QString()), {}, true},
        {"taken by the desktop", word, QStringLiteral("1"), true, QStringLiteral("SetFolderInfo SetDocInfo OpenDoc:DOC"), {}},
        {"program", program, QStringLiteral("1"), false, {}, refused + program},
        {"script", script_, QStringLiteral("4"), false, {}, refused + script_},
        {"desktop entry", entry, QStringLiteral("4"), false, {}, refused + entry},
        {"missing file", missing, QStringLiteral("1"), false, {}, QStringLiteral("文件不存在：") + missing},
        {"folder", folder, QStringLiteral("1"), false, {}, QStringLiteral("只能打开普通文件：") + folder},
    };
    // Takes the file URLs that would go to the desktop, so the test can compare them.
    UrlRecorder desktop({QStringLiteral("file")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script.calls.clear();
        // Set in every round, to false as well, so that the one row that uses it does not affect
        // the rows after it.
        fakes.viewerCancels = c.desktopTakesIt;
        const Answer viewed = Run(Cmd(QStringLiteral("doc.view"), {{QStringLiteral("file"), c.file},
                                                                   {QStringLiteral("file_type"), c.fileType},
                                                                   {QStringLiteral("title"), QStringLiteral("合同")}}));
        EXPECT_EQ(viewed.code, c.error.isEmpty() ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR);
        EXPECT_EQ(viewed.errMsg, c.error);
        QStringList calls;
        for (const QString &call : std::as_const(script.calls)) {
            const QString member = call.section(u'(', 0, 0);
            // Only the type is kept from OpenDoc, as in OpenDoc:DOC; everything after the first
            // bar is taken and the closing parenthesis cut off. The other members are compared by
            // name.
            calls.append(member == u"OpenDoc" ? member + u':' + call.section(u'|', 1).chopped(1) : member);
        }
        EXPECT_EQ(calls.join(u' '), c.calls);

        desktop.opened.clear();
        const Answer opened = Run(Cmd(QStringLiteral("doc.openexternal"), {{QStringLiteral("file"), c.file}}));
        // Both commands refuse with the same sentence, except for the file without an extension:
        // the viewer shows it, while the desktop gets only listed kinds of document.
        const QString refusal =
            c.notForDesktop ? QStringLiteral("该类文件不能交给外部程序打开：") + c.file : c.error;
        EXPECT_EQ(opened.code, refusal.isEmpty() ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR);
        EXPECT_EQ(opened.errMsg, refusal);
        // The whole list is compared, so a file handed over twice fails as well as one handed over
        // after a refusal.
        EXPECT_EQ(desktop.opened, refusal.isEmpty() ? QList<QUrl>{QUrl::fromLocalFile(c.file)} : QList<QUrl>());
    }
}

// A read-only "doc.openexternal" of an office document starts LibreOffice (here the stub that records
// how it was started) read-only, with a private profile, as the document editor does; the desktop is
// not asked. Another type goes to the desktop as before.
TEST_P(CaseDocCmds, AReadOnlyViewOfAnOfficeDocumentOpensInLibreOfficeReadOnly)
{
    const QString record = dir.filePath(QStringLiteral("office-record"));
    ASSERT_TRUE(QDir().mkpath(record));
    // qgetenv gives a null array for a variable that is not set, which differs from one set to an
    // empty text; the restore below relies on that.
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray office = qgetenv("PELK_SOFFICE");
    qputenv("PELK_SOFFICE", PELK_EDITOR_STUB);
    qputenv("PELK_STUB_RECORD", QFile::encodeName(record));
    qputenv("PELK_STUB_MODE", "leave");
    // The stub shows no window, but the session starts a program only where one could.
    qputenv("DISPLAY", "stub:0");
    // Runs however the test ends, also when a fatal assertion returns early. A variable that was
    // not set before is removed and not set to an empty text, because the environment is shared by
    // the later tests of the process.
    const auto restore = qScopeGuard([&] {
        for (const auto &[name, value] : {std::pair{"DISPLAY", display}, std::pair{"PELK_SOFFICE", office}}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        qunsetenv("PELK_STUB_RECORD");
        qunsetenv("PELK_STUB_MODE");
    });
    // The installation's prepared profile, which every session copies.
    QObject *options = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_OPTION, options));
    ASSERT_NE(qobject_cast<PcuOption *>(options), nullptr);
    qobject_cast<PcuOption *>(options)->SetOption(QStringLiteral("sysdatafolder"),
                                                  QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                                                  QStringLiteral("general"), QStringLiteral("system"));
    UrlRecorder desktop({QStringLiteral("file")});
    // The space after the escape ends it; a hex digit there would be read as part of the byte.
    const QString agreement = MakeFile(QStringLiteral("委托协议.docx"), "PK\x03\x04 word");
    const Answer opened = Run(Cmd(QStringLiteral("doc.openexternal"),
                                  {{QStringLiteral("file"), agreement}, {QStringLiteral("readonly"), QStringLiteral("1")}}));
    ASSERT_EQ(opened.code, RCR_RESULT_SUCCESS) << opened.errMsg.toStdString();
    // Shows that the office route replaces the desktop's and is not taken in addition to it.
    EXPECT_TRUE(desktop.opened.isEmpty());
    // The stub writes down its arguments as it starts.
    QFile calls(record + QStringLiteral("/calls.txt"));
    // The program runs as a process of its own, so its record appears some time after the command
    // has answered. The wait ends as soon as the file exists and gives up after 6000 rounds of 10
    // ms, about a minute; events are still processed meanwhile.
    for (int i = 0; i < 6000 && !calls.exists(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly)) << "LibreOffice was not started";
    // The stub separates its arguments with the unit separator character, so a path with spaces
    // stays in one piece.
    const QStringList arguments = QString::fromUtf8(calls.readAll().trimmed()).split(u'\x1f');
    EXPECT_TRUE(arguments.contains(QStringLiteral("--view"))) << arguments.join(u' ').toStdString();
    // The document has to come last and as an absolute path, since the started program need not
    // share the test's working directory.
    EXPECT_EQ(arguments.value(arguments.size() - 1), QFileInfo(agreement).absoluteFilePath());
    ASSERT_FALSE(arguments.isEmpty());
    // The first argument names the profile folder. Together with the next check it shows that the
    // session runs on a profile of its own and leaves the user's settings alone.
    EXPECT_TRUE(arguments.first().startsWith(QStringLiteral("-env:UserInstallation=file://")))
        << arguments.first().toStdString();
    EXPECT_FALSE(arguments.first().contains(QDir::homePath() + QStringLiteral("/.config/libreoffice")));

    const QString pdf = MakeFile(QStringLiteral("委托协议.pdf"), "%PDF-1.4\n");
    const Answer handed = Run(Cmd(QStringLiteral("doc.openexternal"),
                                  {{QStringLiteral("file"), pdf}, {QStringLiteral("readonly"), QStringLiteral("1")}}));
    EXPECT_EQ(handed.code, RCR_RESULT_SUCCESS) << handed.errMsg.toStdString();
    // The list was empty after the office document, so this one entry belongs to the PDF: readonly
    // alone does not send a file to the office program.
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(pdf)});
}

// "doc.openexternal" hands the desktop only the documents the viewer would hand it: what the desktop
// would run, install or script is refused however harmless its first bytes look.
TEST_P(CaseDocCmds, TheDesktopIsHandedOnlyDocumentsOfTheViewersList)
{
    struct Case
    {
        const char *name;
        const char *content;
        bool handed;
    };
    // The file names decide and not how harmless the content is: a.htm holds a plain paragraph and
    // is refused like a.html with its script, and a.docm is refused although it starts with the
    // same bytes as a.docx, which is handed over.
    const Case cases[] = {
        {"a.jnlp", "<?xml version='1.0'?><jnlp><application-desc main-class='X'/></jnlp>", false},
        {"a.ps", "%!PS\n(x) show\n", false},
        {"a.docm", "PK\x03\x04 macros", false},
        {"a.flatpakref", "[Flatpak Ref]\nName=x\n", false},
        {"a.deb", "!<arch>\ndebian-binary\n", false},
        {"a.svg", "<svg xmlns='http://www.w3.org/2000/svg'><script>alert(1)</script></svg>", false},
        {"a.html", "<html><body><script>alert(1)</script></body></html>", false},
        {"a.htm", "<html><body><p>卷宗</p></body></html>", false},
        {"a.pdf", "%PDF-1.4\n", true},
        {"a.docx", "PK\x03\x04 word", true},
    };
    UrlRecorder desktop({QStringLiteral("file")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // None of these files is made executable, so the execute bit cannot be the reason for a
        // refusal.
        const QString file = MakeFile(QString::fromLatin1(c.name), c.content);
        desktop.opened.clear();
        const Answer opened = Run(Cmd(QStringLiteral("doc.openexternal"), {{QStringLiteral("file"), file}}));
        EXPECT_EQ(opened.code, c.handed ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR);
        // The sentence is the one about the kind of file, not the one about programs and scripts,
        // so the test also fixes which of the two rules refuses.
        EXPECT_EQ(opened.errMsg, c.handed ? QString() : QStringLiteral("该类文件不能交给外部程序打开：") + file);
        EXPECT_EQ(desktop.opened, c.handed ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>());
    }
}

// The desktop's open only tells that its opener started: a type no program takes is said so, and
// the file is offered to be saved elsewhere instead.
TEST_P(CaseDocCmds, AFileNoProgramOpensIsSaidSoAndOfferedToBeSaved)
{
    UrlRecorder desktop({QStringLiteral("file")});
    // The lookup answers with an empty name and not with nullopt: it did find out, and the answer
    // is that no program takes the type. This keeps the test independent of the programs installed
    // on the machine.
    const auto previous = pelk::desktop::setDefaultAppLookup(
        [](const QString &) -> std::optional<QString> { return QString(); });
    // The lookup is set for the whole process, so it is put back even when an assertion ends the
    // test early.
    const auto restore = qScopeGuard([&] { pelk::desktop::setDefaultAppLookup(previous); });
    const QString file = MakeFile(QStringLiteral("委托协议.docx"), "PK\x03\x04 word");
    // Names the extension and the file name without its folder.
    const QString question = QStringLiteral("本机没有可以打开 .docx 文件的程序：委托协议.docx\r\n要把文件另存到别处吗？");

    MessageRecorder no(pelk::MessageAnswer::No);
    Answer opened = Run(Cmd(QStringLiteral("doc.openexternal"), {{QStringLiteral("file"), file}}));
    // Declining the offer is not an error: the user has been told, and the command is done.
    EXPECT_EQ(opened.code, RCR_RESULT_SUCCESS) << opened.errMsg.toStdString();
    EXPECT_EQ(no.texts(), QStringList{question});
    EXPECT_TRUE(desktop.opened.isEmpty());

    // A recorder of its own for the second run, so that its texts hold only the question asked
    // there.
    MessageRecorder yes(pelk::MessageAnswer::Yes);
    const QString saved = QFileInfo(file).absolutePath() + QStringLiteral("/elsewhere.docx");
    // Has to be arranged before Run, because the command does not return until the save dialog is
    // closed.
    ChooseFileInNextDialog(saved, QStringLiteral("cmdlgSave"));
    opened = Run(Cmd(QStringLiteral("doc.openexternal"), {{QStringLiteral("file"), file}}));
    EXPECT_EQ(opened.code, RCR_RESULT_SUCCESS) << opened.errMsg.toStdString();
    EXPECT_EQ(yes.texts(), QStringList{question});
    EXPECT_TRUE(desktop.opened.isEmpty());
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The bytes are compared to show that a real copy was written and not just an empty file of
    // that name.
    EXPECT_EQ(copy.readAll(), QByteArray("PK\x03\x04 word"));
}

// The same offer for a file whose name, from a stored one, reads as a page where Qt lays it out: the
// copy is proposed as a plain name, and saved twice into one folder the second time the library's own
// question shows the name as text and draws no picture; Yes replaces the copy.
TEST_P(CaseDocCmds, ACopyOfAnUnopenedFileSavedTwiceIsAskedAboutPlainly)
{
    UrlRecorder desktop({QStringLiteral("file")});
    const auto previous = pelk::desktop::setDefaultAppLookup(
        [](const QString &) -> std::optional<QString> { return QString(); });
    const auto restore = qScopeGuard([&] { pelk::desktop::setDefaultAppLookup(previous); });
    // Supplies markup that is legal in a file name and would load a picture if a message box laid
    // the name out as rich text.
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    const QString file = MakeFile(bait.fileNameMarkup() + QStringLiteral("委托协议.docx"), "PK\x03\x04 word");
    // The name the save dialog must propose. It is checked to be free of the opening angle
    // bracket, without which the text cannot be read as a tag.
    const QString safe = pelk::safeFileName(QFileInfo(file).fileName());
    ASSERT_FALSE(safe.contains(u'<'));
    // A folder apart from the source file, so the first save meets no file of that name; it is
    // removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Both rounds save into the same folder under the same name, so the second one meets the copy
    // the first one left.
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        // Made anew per round, so the boxes counted below belong to this round only. Yes answers
        // the offer to save as well as the question about replacing.
        AnsweredBoxes boxes(QMessageBox::Yes);
        QString proposed;
        // The variable is filled while the command runs, so it is declared outside the call and
        // read only after it.
        boxes.saveProposedNameIn(folder.path(), &proposed);
        // The name carries quotes: written into the command escaped.
        const Answer opened = Run(QStringLiteral("<cmd name='doc.openexternal'><option name='file' value='%1'/></cmd>")
                                      .arg(file.toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;"))));
        EXPECT_EQ(opened.code, RCR_RESULT_SUCCESS) << opened.errMsg.toStdString();
        EXPECT_EQ(proposed, safe);
        // Whether to save it elsewhere, then, the second time, whether to replace the copy.
        ASSERT_EQ(boxes.shown.size(), n == 1 ? 1u : 2u);
        // Both questions show the file's name or its cleaned form, so each of them has to be plain
        // text without a picture.
        for (const ShownBox &box : boxes.shown) {
            EXPECT_TRUE(box.plain);
            EXPECT_FALSE(box.picture);
        }
        if (n == 2) {
            // The question about replacing quotes the cleaned name, which is the name of the file
            // that would be overwritten, and not that of the source.
            EXPECT_EQ(boxes.shown[1].read, QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(safe));
        }
        // Read after each round: the first shows that the copy was made, the second that it is
        // whole after being replaced.
        QFile copy(folder.filePath(safe));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray("PK\x03\x04 word"));
    }
    // Checked after both rounds: with no program for the type the desktop is not asked at all.
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// Runs each test above once per database backend and puts the backend into the test's name, so a
// failure tells which of them it came from.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocCmds, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
