// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's documents tab and its action menu on a seeded firm database of both backends, with
// the recording library TestCaseTabsLib: the document list function's columns, the pictures, the entry
// states by file type, kind, agreement and mode, the commands with their rights, making a document the
// case's agreement, the download dialog and the download, and the e-mail's registered copy.
#include "CaseTabsDbFixture.h"

#include "CaseDocPage.h"
#include "CaseDocRules.h"
#include "CaseGeneralPage.h"
#include "HostRegistries.h"
#include "clsCHLCaseHelper.h"

#include "PucDataList.h"
#include "PucRecord.h"

#include "DbRecordset.h"
#include "PelkFileDialog.h"
#include "PelkFileName.h"
#include "PlainTextCheck.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>

namespace {

// PELK_SOURCE_DIR has to be defined as a string literal by the build, since it is joined to the
// path at compile time. The folder holds the function definitions that a test can switch to.
const QString kFuncLib = QStringLiteral(PELK_SOURCE_DIR "/host/tests/funclib/");
// kDoc (the fixture's) is the case's agreement, a Word document of kind 1.
const QString kDraft = QStringLiteral("{D0C00000-0000-0000-0000-000000000002}");
// Of file type 91, which SetUp adds to the type table with the record flag set.
const QString kRecord = QStringLiteral("{D0C00000-0000-0000-0000-000000000003}");
// Of file type 99, which has no row in the type table until a test inserts one.
const QString kStrange = QStringLiteral("{D0C00000-0000-0000-0000-000000000004}");
const QString kOther = QStringLiteral("{D0C00000-0000-0000-0000-000000000005}");
const QString kTpl = QStringLiteral("{7E000000-0000-0000-0000-000000000001}");
const QString kTplDraft = QStringLiteral("{7E000000-0000-0000-0000-000000000002}");
const QString kFile = QStringLiteral("{F1100000-0000-0000-0000-000000000001}");

// Extends the seeded case by four documents, so that each differs from the others in what decides
// its pictures and entries: kind, file type, template and stored file. The helpers read the tab's
// state as short strings, and Stored reads the case straight from the database.
class CaseDocsDb : public CaseTabsDb
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's SetUp, so it is passed on here;
        // otherwise the statements below would run without a database or a host.
        ASSERT_NO_FATAL_FAILURE(CaseTabsDb::SetUp());
        // A record file type of the tests' own, with its icon type.
        execute(QStringLiteral("INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, "
                               "rml_fmt_flag, editable_flag) VALUES (91, '接谈笔录', '接谈笔录', 'rmlx', 7, 'rml', 1, 1)"));
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        // The type table is loaded after the row of type 91 is inserted, so the lookup data hold
        // that type when the window opens. A type changed later by SQL needs a refresh, as the
        // test of the changed list does.
        ASSERT_TRUE(qobject_cast<PdsLookupDataMgr *>(object)->AddLookupData(QStringLiteral("s_s_doc_file_type"), {}, true));
        execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_ext_name, file_size) "
                               "VALUES ($1, '委托代理协议.docx', 'docx', 2048)"),
                {kFile});
        // kDoc is the one document given a stored file, a protection and an approval value and an
        // updating employee, so the other rows show how the same columns look when they are empty
        // or zero.
        execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2024-0001-01', doc_category = 1, doc_file_type = 1, "
                               "doc_file_guid = $2, tpl_guid = $3, protect_flag = 1, approval_flag = 2, "
                               "update_emp_guid = $4, _create_time_ = '2024-03-01 10:00:00' WHERE _guid_ = $1"),
                {kDoc, kFile, kTpl, kLead});
        // Numbers and creation times rise together from document to document, so the order that
        // the tests expect is the same by either. The kind is 1 for the supplementary agreement
        // and 0 for the other three.
        execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, doc_category, doc_file_type, "
                               "tpl_guid, file_name, _create_time_) VALUES "
                               "($1, $6, '2024-0001-02', '补充协议', 1, 1, $7, '补充协议.docx', '2024-03-02 10:00:00'), "
                               "($2, $6, '2024-0001-03', '接谈笔录', 0, 91, NULL, NULL, '2024-03-03 10:00:00'), "
                               "($3, $6, '2024-0001-04', '未知格式', 0, 99, NULL, NULL, '2024-03-04 10:00:00'), "
                               "($4, $6, '2024-0001-05', '扫描件', 0, 100, NULL, NULL, '2024-03-05 10:00:00')"),
                {kDraft, kRecord, kStrange, kOther, QString(), kCase, kTplDraft});
        // The case starts with kDoc as its agreement; a test that needs a case without one has to
        // clear both columns before it opens the window.
        execute(QStringLiteral("UPDATE d_case SET case_agreement_file_guid = $2, case_agreement_tpl_guid = $3 "
                               "WHERE _guid_ = $1"),
                {kCase, kDoc, kTpl});
    }

    void TearDown() override
    {
        // The chooser is set on the class, not on a page, so it would outlast the test. The one
        // set by a test refers to that test's local variables and must not be called once they are
        // gone.
        CaseDocPage::SetDownloadFileChooser({});
        CaseTabsDb::TearDown();
    }

    PucDataList *List() const { return Ctl<PucDataList>("pdlDoc"); }
    // Page 1 is the general tab and page 4 the documents tab; Show takes the same number.
    CaseGeneralPage *General() const { return dynamic_cast<CaseGeneralPage *>(Window()->TabPage(1)); }
    // Asks the database itself, past the window, so a test can tell a written value from one that
    // is only displayed. The column goes into the text because a name cannot be a bound parameter,
    // so pass fixed names only. NULL comes back as an empty string.
    QString Stored(const char *column)
    {
        auto rows = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT %1 FROM d_case WHERE _guid_ = $1").arg(QString::fromLatin1(column)), {kCase}});
        const QVariant value = rows->field(0).value();
        return value.isNull() ? QString() : value.toString();
    }
    qint32 Icon(const QString &sKey, const char *field) const
    {
        // A key without a row gives -1, so a missing document shows up as a wrong picture number
        // and not as a crash.
        PucRecord *record = List()->GetReportRecordByKeyValue(sKey);
        return record ? record->Icon(List()->GetReportControlColItemIndex(QString::fromLatin1(field))) : -1;
    }
    // Buttons (add, edit, delete, view, action) | edit entries | action entries.
    QString AllStates() const
    {
        // Gives one letter for each button or entry in the order named, in three groups parted by
        // blanks. In "xxxxx xxx -xxx" the five buttons and the three edit entries are x and the
        // first action, SETAGREEMENT, is '-'. An 'h' is a state apart from '-', so the two must
        // not be exchanged in expected strings.
        return States({"cmdAddDocPush", "cmdEditDocPush", "cmdDelDoc", "cmdViewDoc", "cmdDocActionPush"}) + u' ' +
               EntryStates("cmdEditDoc", {"DOCFILE", "DOCPROP", "UPDATE"}) + u' ' +
               EntryStates("cmdDocAction", {"SETAGREEMENT", "SAVEAS", "DOWNLOAD", "EMAIL"});
    }
};

} // namespace

TEST_P(CaseDocsDb, TheFunctionAnswersTheTabsColumns)
{
    clsCHLCaseHelper helper;
    // The helper reaches the database through the host, so the host is set before the first data
    // call.
    helper.SetHostObj(host.get());
    QString xml;
    ASSERT_TRUE(helper.GetCaseData_DocList(kCase, xml)) << helper.GetLastError().toStdString();
    QStringList got;
    for (const auto &row : CaseItemXml::Rows(xml)) {
        // Values are joined in the order of the field names, so an empty field shows as two
        // semicolons in a row and a shifted column cannot go unnoticed.
        QStringList values;
        for (const char *field : {"_guid_", "doc_id", "doc_file_type", "doc_file_icon_type", "doc_category",
                                  "protect_flag", "approval_flag", "update_emp_name", "file_name", "file_ext_name",
                                  "file_size", "tpl_guid"})
            values << row.value(QString::fromLatin1(field));
        got << values.join(u';');
    }
    // The icon type comes from the file type's row: 7 for type 91, and 0 for type 99, which has
    // none. The draft has a file name of its own but no stored file, so its extension and size
    // stay empty.
    EXPECT_EQ(got, (QStringList{
                       kDoc + ";2024-0001-01;1;1;1;1;2;张律师;委托代理协议.docx;docx;2048;" + kTpl,
                       kDraft + ";2024-0001-02;1;1;1;0;0;;补充协议.docx;;;" + kTplDraft,
                       kRecord + ";2024-0001-03;91;7;0;0;0;;;;;",
                       kStrange + ";2024-0001-04;99;0;0;0;0;;;;;",
                       kOther + ";2024-0001-05;100;0;0;0;0;;;;;",
                   }));
}

TEST_P(CaseDocsDb, PicturesOfFileTypeProtectionAndApproval)
{
    Show(4);
    // Within a column the picture number moves with the row's value. The file pictures 65537 and
    // 65543 are six apart, as the icon types 1 and 7 are; the approval pictures 131074 and 131072
    // are two apart, as the flags 2 and 0 are; the protection pictures are one apart for the flags
    // 1 and 0.
    EXPECT_EQ(Icon(kDoc, "doc_file_icon"), 65537);
    EXPECT_EQ(Icon(kDoc, "protect_icon"), 151553);
    EXPECT_EQ(Icon(kDoc, "approval_icon"), 131074);
    EXPECT_EQ(Icon(kRecord, "doc_file_icon"), 65543);
    EXPECT_EQ(Icon(kRecord, "protect_icon"), 151552);
    EXPECT_EQ(Icon(kRecord, "approval_icon"), 131072);
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseDocsDb, EntryStatesByFileTypeKindAgreementAndMode)
{
    Show(4);
    struct Row
    {
        const char *name;
        QString key;
        const char *states;
    };
    // SETAGREEMENT is '-' on the present agreement, x on another document of kind 1 and 'h' on the
    // documents of kind 0. The file type decides the edit entries: a record type loses UPDATE,
    // while a type that is not editable or has no row keeps UPDATE alone.
    const Row rows[] = {
        {"the agreement itself", kDoc, "xxxxx xxx -xxx"},
        {"another document of kind 1", kDraft, "xxxxx xxx xxxx"},
        {"a record type", kRecord, "xxxxx xx- hxxx"},
        {"no row of its file type", kStrange, "xxxxx --x hxxx"},
        {"a file type not editable", kOther, "xxxxx --x hxxx"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(List()->SelectDataItem(row.key));
        EXPECT_EQ(AllStates(), QString::fromLatin1(row.states));
    }
    // The mode is changed on the open window and the document selected afterwards, so the states
    // are those of a fresh selection. View and the action button stay, and with them DOWNLOAD and
    // EMAIL, while SETAGREEMENT and SAVEAS go.
    Window()->SetReadOnlyMode(true);
    ASSERT_TRUE(List()->SelectDataItem(kDraft));
    EXPECT_EQ(AllStates(), QStringLiteral("---xx --x --xx"));
    // Choosing the entry while it is '-' must do nothing: the draft is selected, yet the case
    // keeps kDoc and no message appears.
    Choose("cmdDocAction", "SETAGREEMENT");
    EXPECT_EQ(Stored("case_agreement_file_guid"), kDoc);
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
    EXPECT_EQ(dynamic_cast<CaseDocPage *>(Window()->TabPage(4))->IsTextDocFileType(3), true);
    EXPECT_EQ(dynamic_cast<CaseDocPage *>(Window()->TabPage(4))->IsTextDocFileType(1), false);
    // A type without a row is answered with false, not with an error.
    EXPECT_EQ(dynamic_cast<CaseDocPage *>(Window()->TabPage(4))->IsTextDocFileType(99), false);
}

TEST_P(CaseDocsDb, EntryStatesFollowAFileTypeListChangedInTheFirm)
{
    Show(4);
    ASSERT_TRUE(List()->SelectDataItem(kRecord));
    // The states before the change are asserted first, so that the different ones below can be put
    // down to the refresh.
    ASSERT_EQ(AllStates(), QStringLiteral("xxxxx xx- hxxx"));
    ASSERT_TRUE(List()->SelectDataItem(kStrange));
    ASSERT_EQ(AllStates(), QStringLiteral("xxxxx --x hxxx"));
    // The record type becomes a plain one that cannot be edited; the unknown type gets a row.
    execute(QStringLiteral("UPDATE s_s_doc_file_type SET rml_fmt_flag = 0, editable_flag = 0 WHERE _type_ = 91"));
    execute(QStringLiteral("INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, "
                           "rml_fmt_flag, editable_flag) VALUES (99, '表格', '表格', 'xlsx', 0, 'xls', 0, 1)"));
    QObject *object = nullptr;
    host->QueryObject(HOID_LOOKUPDATAMGR, object);
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
    // The rows were changed by SQL behind the lookup manager, so it has to read the table again.
    // The window stays open meanwhile, which shows that the tab does not hold on to what it
    // learned about a type earlier.
    ASSERT_TRUE(lookup->RefreshLookupData(QStringLiteral("s_s_doc_file_type"))) << lookup->GetLastError().toStdString();
    struct Row
    {
        const char *name;
        QString key;
        const char *states;
    };
    // The refreshed rows change the edit entries alone: kRecord goes from "xx-" to "--x" and
    // kStrange from "--x" to "xxx". Both keep 'h' for SETAGREEMENT, because that depends on their
    // kind, which is still 0.
    const Row rows[] = {
        {"the former record type", kRecord, "xxxxx --x hxxx"},
        {"the type given a row", kStrange, "xxxxx xxx hxxx"},
        {"a type the change left alone", kDraft, "xxxxx xxx xxxx"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(List()->SelectDataItem(row.key));
        EXPECT_EQ(AllStates(), QString::fromLatin1(row.states));
    }
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

TEST_P(CaseDocsDb, MakingADocumentTheAgreementChangesCaseAndGeneralTab)
{
    // The seeded agreement is cleared before the window opens, so the general tab's agreement
    // button starts disabled and its later state comes from the choice made here.
    execute(QStringLiteral("UPDATE d_case SET case_agreement_file_guid = NULL, case_agreement_tpl_guid = NULL "
                           "WHERE _guid_ = $1"),
            {kCase});
    Show(4);
    EXPECT_FALSE(Enabled("cmdCaseAgreementPush"));
    ASSERT_TRUE(List()->SelectDataItem(kDraft));
    Choose("cmdDocAction", "SETAGREEMENT");
    EXPECT_EQ(Stored("case_agreement_file_guid"), kDraft);
    EXPECT_EQ(Stored("case_agreement_tpl_guid"), kTplDraft);
    // The general tab must take over the document and its template at once, without being loaded
    // again; otherwise it would go on working with the old agreement.
    EXPECT_EQ(General()->Rules().AgreementDocGUID(), kDraft);
    EXPECT_EQ(General()->Rules().AgreementTplGUID(), kTplDraft);
    EXPECT_EQ(Messages(), QStringLiteral("本卷宗的委托代理协议现在被设定为以下文档：\r\n\r\n[2024-0001-02] 补充协议"));
    EXPECT_EQ(EntryStates("cmdDocAction", {"SETAGREEMENT"}), QStringLiteral("-"));
    EXPECT_TRUE(Enabled("cmdCaseAgreementPush"));
    // With the agreement moved to the draft, kDoc is an ordinary document of kind 1 again and can
    // be chosen in its turn.
    ASSERT_TRUE(List()->SelectDataItem(kDoc));
    EXPECT_EQ(EntryStates("cmdDocAction", {"SETAGREEMENT"}), QStringLiteral("x"));
    // The agreement is written without a command to the library, so nothing is recorded as sent.
    EXPECT_TRUE(Sent().isEmpty());
    // A failing write shows its error and changes nothing.
    messages.shown.clear();
    // kDoc is still selected, so a write that went through would put kDoc in the place of the
    // draft. The checks below look for the draft in the general tab as well as in the database,
    // since the tab must not run ahead of a failed write.
    UseDefinitions(kFuncLib + QStringLiteral("casedocs_agreement_fails.xml"));
    Choose("cmdDocAction", "SETAGREEMENT");
    ASSERT_EQ(messages.shown.size(), 1u) << Messages().toStdString();
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    EXPECT_EQ(General()->Rules().AgreementDocGUID(), kDraft);
    EXPECT_EQ(General()->Rules().AgreementTplGUID(), kTplDraft);
    EXPECT_EQ(Stored("case_agreement_file_guid"), kDraft);
}

TEST_P(CaseDocsDb, EveryActionSendsItsCommandWithItsOptions)
{
    Show(4);
    // Set before the actions because delete asks first; with another answer its command would not
    // be sent.
    messages.answer = pelk::MessageAnswer::Yes;
    const QString guid = QStringLiteral("case_guid=") + kCase;
    const QString key = QStringLiteral("guid=") + kDoc;
    struct Row
    {
        const char *name;
        std::function<void()> act;
        QStringList expected;
    };
    PucDataList *list = List();
    // The add entries name the case, as no document exists yet, while editing, viewing and
    // deleting name the document; UPDATE needs both. The entry key K91 carries the file type,
    // which arrives in the command as doc_file_type=91.
    const Row rows[] = {
        {"NEWDOC", [this] { Choose("cmdAddDoc", "NEWDOC"); }, {"case.newdoc", guid, "case_input=0"}},
        {"NEWMAIL", [this] { Choose("cmdAddDoc", "NEWMAIL"); }, {"case.newdocletter", guid, "case_input=0"}},
        {"K91", [this] { Choose("cmdAddDoc", "K91"); }, {"case.newrml", guid, "case_input=0", "doc_file_type=91"}},
        {"ADDDOC", [this] { Choose("cmdAddDoc", "ADDDOC"); }, {"case.adddoc", guid, "case_input=0"}},
        {"DOCFILE", [this] { Choose("cmdEditDoc", "DOCFILE"); }, {"case.editdocfile", key}},
        {"DOCPROP", [this] { Choose("cmdEditDoc", "DOCPROP"); }, {"case.editdoc", key}},
        {"UPDATE", [this] { Choose("cmdEditDoc", "UPDATE"); }, {"case.updatedocfile", key, guid, "case_input=0"}},
        {"view", [this] { Ctl<QPushButton>("cmdViewDoc")->click(); }, {"case.viewdocfile", key}},
        {"double click", [list] { Q_EMIT list->RowDblClick(kDoc, QString(), QString()); }, {"case.viewdocfile", key}},
        {"SAVEAS", [this] { Choose("cmdDocAction", "SAVEAS"); },
         {"case.docsaveas", "doc_input=0", "doc_type_select=0", "src_guid=" + kDoc}},
        {"delete", [this] { Ctl<QPushButton>("cmdDelDoc")->click(); }, {"case.deldoc", key}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Selects the document anew for each action, so that no row depends on what the action
        // before it left selected.
        ASSERT_TRUE(List()->SelectDataItem(kDoc));
        const qsizetype before = Sent().size();
        row.act();
        // Exactly one more command may be recorded; a second one sent by the same action would
        // otherwise go unseen, because Last shows just the latest.
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Last(), row.expected);
    }
    // One message after all eleven actions: the question before deleting is the only one asked.
    // The twenty blanks at its end are part of the text and must match.
    ASSERT_EQ(messages.shown.size(), 1u) << Messages().toStdString();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除选中的文档吗？") + QString(20, u' '));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("删除确认"));
    EXPECT_EQ(messages.shown[0].defaultButton, 2);
    // The add menu holds the tests' record type between its separators.
    QStringList keys;
    auto *menu = Ctl<PucMenuButton>("cmdAddDoc");
    // Menu items are counted from 1, so the loop runs up to and including ItemCount.
    for (qint32 i = 1; i <= menu->ItemCount(); ++i)
        keys << menu->Item(i)->Key();
    EXPECT_TRUE(keys.contains(QStringLiteral("K91")));
    EXPECT_EQ(keys.first(), QStringLiteral("NEWDOC"));
    EXPECT_EQ(keys.last(), QStringLiteral("ADDDOC"));
}

// A filed case, even to its lead lawyer: no document is made, added, changed, set as the agreement or
// deleted, and each refusal says that the case is filed.
TEST_P(CaseDocsDb, AFiledCaseTellsEveryChangeOfItsDocumentsWhy)
{
    // The status is set before the window opens, so the tab works on a filed case from the start.
    execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kCase});
    Show(4);
    // The answer is Yes so that a refusal, and not a declined question, is what stops the
    // deletion.
    messages.answer = pelk::MessageAnswer::Yes;
    // The draft is used because SETAGREEMENT is '-' on the present agreement and would give no
    // message there. Six attempts must give six refusals, one each.
    ASSERT_TRUE(List()->SelectDataItem(kDraft));
    Choose("cmdAddDoc", "NEWDOC");
    Choose("cmdAddDoc", "ADDDOC");
    Choose("cmdEditDoc", "DOCPROP");
    Choose("cmdEditDoc", "UPDATE");
    Choose("cmdDocAction", "SETAGREEMENT");
    Ctl<QPushButton>("cmdDelDoc")->click();
    EXPECT_TRUE(Sent().isEmpty()) << Sent().join(u'|').toStdString();
    ASSERT_EQ(messages.shown.size(), 6u) << Messages().toStdString();
    for (const auto &shown : messages.shown)
        EXPECT_EQ(shown.text, QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。"));
}

TEST_P(CaseDocsDb, DeletingAsksTheDeleteRight)
{
    LogOn(kShareeUser, kSharee);
    // Adding is held, deleting is not.
    Share(kShareeUser, QStringLiteral("case.doc.view"));
    Deny(kShareeUser, QStringLiteral("case.doc.del"));
    Show(4);
    // With Yes as the answer the missing right alone can stop the command. The single message is
    // the refusal, so the question whether to delete is not asked of someone who may not do it.
    messages.answer = pelk::MessageAnswer::Yes;
    ASSERT_TRUE(List()->SelectDataItem(kDraft));
    Ctl<QPushButton>("cmdDelDoc")->click();
    EXPECT_TRUE(Sent().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u) << Messages().toStdString();
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("抱歉"));
    messages.shown.clear();
    // The right is granted while the window is open and the same click then works, so the right
    // has to be looked up at each click and not kept from the opening.
    Allow(kShareeUser, QStringLiteral("case.doc.del"));
    Ctl<QPushButton>("cmdDelDoc")->click();
    EXPECT_EQ(Last(), (QStringList{"case.deldoc", "guid=" + kDraft}));
}

TEST_P(CaseDocsDb, TheDownloadDialog)
{
    struct Row
    {
        const char *extension;
        QStringList filters;
    };
    // The filter is written in small letters even for DOC, and an extension of blanks counts as
    // none, which leaves the filter for all files alone.
    const Row rows[] = {
        {"DOC", {QStringLiteral("卷宗文档 (*.doc)"), QStringLiteral("所有文件 (*)")}},
        {"", {QStringLiteral("所有文件 (*)")}},
        {"  ", {QStringLiteral("所有文件 (*)")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.extension);
        // The dialog has no parent here, so the test owns it and has to delete it.
        std::unique_ptr<QFileDialog> dialog(CaseDocPage::CreateDownloadDialog(
            nullptr, QStringLiteral("委托代理协议.doc"), QString::fromLatin1(row.extension), CaseDocRules::kDownloadTitle));
        EXPECT_EQ(dialog->nameFilters(), row.filters);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("下载卷宗文档"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The replace question is the dialog's own, plain; Qt's would lay a stored name out as a page.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_NE(dynamic_cast<pelk::FileDialog *>(dialog.get()), nullptr);
        ASSERT_FALSE(dialog->selectedFiles().isEmpty());
        // Only the end of the path is compared, because the folder in front of it depends on the
        // machine.
        EXPECT_TRUE(dialog->selectedFiles().constFirst().endsWith(QStringLiteral("/委托代理协议.doc")))
            << dialog->selectedFiles().constFirst().toStdString();
    }
}

TEST_P(CaseDocsDb, DownloadingWritesTheChosenFileCancellingNothing)
{
    Show(4);
    QStringList asked;
    QString chosen;
    // The chooser stands in for the dialog and reads chosen by reference. Its value is empty at
    // the first download, which counts as cancelling, and a path at the second, so one chooser
    // serves both cases.
    CaseDocPage::SetDownloadFileChooser(
        [&](QWidget *, const QString &sFile, const QString &sExtension, const QString &sTitle) {
            asked << sFile + u'|' + sExtension + u'|' + sTitle;
            return chosen;
        });
    ASSERT_TRUE(List()->SelectDataItem(kDoc));
    Choose("cmdDocAction", "DOWNLOAD");
    EXPECT_EQ(asked, QStringList{QStringLiteral("委托代理协议.docx|docx|下载卷宗文档")});
    // The file is asked for before the library is called, so cancelling leaves no command, no
    // message and no file behind.
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
    chosen = dir.path() + QStringLiteral("/协议副本.docx");
    // This is the text that the recording library writes to the requested path, and reading the
    // file back below proves that the download went there.
    Lib()->setProperty("content", QStringLiteral("协议内容"));
    Choose("cmdDocAction", "DOWNLOAD");
    EXPECT_EQ(Last(), (QStringList{"case.docdownload", "guid=" + kDoc, "file=" + chosen}));
    EXPECT_EQ(Messages(), QStringLiteral("卷宗文档已成功下载至本地：\r\n\r\n") + chosen);
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("协议内容"));
}

// A name a colleague stored that reads as a page where Qt lays it out: the download proposes it as a
// plain name of a file, and the same document downloaded twice into one folder asks the window's own
// question, which shows the name as text and draws no picture; Yes replaces the file.
TEST_P(CaseDocsDb, DownloadingAStoredNameTwiceAsksAPlainQuestion)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    const QString stored = bait.fileNameMarkup() + QStringLiteral("委托代理协议.docx");
    // The name is stored with the document and with its file, so both are changed; otherwise the
    // outcome would depend on which of the two the tab reads.
    execute(QStringLiteral("UPDATE d_case_doc SET file_name = $2 WHERE _guid_ = $1"), {kDoc, stored});
    execute(QStringLiteral("UPDATE d_case_doc_file SET file_name = $2 WHERE _guid_ = $1"), {kFile, stored});
    const QString safe = pelk::safeFileName(stored);
    // Makes sure that the cleaned name really differs from the stored one, since with the markup
    // left in it the later checks would prove nothing.
    ASSERT_FALSE(safe.contains(u'<'));
    const QString saved = dir.path() + u'/' + safe;
    Show(4);
    ASSERT_TRUE(List()->SelectDataItem(kDoc));
    // Both passes save to the same path. The first finds no file there, the second finds the one
    // just written and has to ask.
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        // Each pass has its own content, so reading the file at the end tells a replaced file from
        // one left as it was.
        Lib()->setProperty("content", QStringLiteral("第%1次").arg(n));
        AnsweredBoxes boxes(QMessageBox::Yes);
        QString proposed;
        // Queued before the entry is chosen, because Choose does not return until the dialog is
        // closed. The call runs in the dialog's own event loop, where the dialog is the active
        // modal widget.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                // Read before the folder is changed, so that it is the name proposed by the tab
                // and not one set here.
                proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                dialog->setDirectory(dir.path());
                dialog->selectFile(proposed);
                // QFileDialog declares accept as protected, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            },
            Qt::QueuedConnection);
        Choose("cmdDocAction", "DOWNLOAD");
        EXPECT_EQ(proposed, safe);
        EXPECT_EQ(Last(), (QStringList{"case.docdownload", "guid=" + kDoc, "file=" + saved}));
        // The second time the question, then, as the first time, the download's information.
        ASSERT_EQ(boxes.shown.size(), n == 1 ? 1u : 2u);
        if (n == 2) {
            EXPECT_TRUE(boxes.shown[0].plain);
            EXPECT_EQ(boxes.shown[0].read, QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(safe));
            EXPECT_FALSE(boxes.shown[0].picture);
        }
        EXPECT_EQ(boxes.shown.back().read, QStringLiteral("卷宗文档已成功下载至本地：\r\n\r\n") + saved);
        EXPECT_FALSE(boxes.shown.back().picture);
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("第%1次").arg(n));
    }
}

TEST_P(CaseDocsDb, EmailSendsARegisteredTempCopy)
{
    Show(4);
    ASSERT_TRUE(List()->SelectDataItem(kDoc));
    Choose("cmdDocAction", "EMAIL");
    const QStringList commands = Lib()->property("commands").toStringList();
    ASSERT_EQ(Sent(), (QStringList{"case.docdownload", "email.compose"})) << Messages().toStdString();
    PcuGeneralItems download;
    ASSERT_TRUE(download.Parse(commands[0]));
    EXPECT_EQ(download.GetItemValueByName(QStringLiteral("guid")), kDoc);
    // The e-mail's download asks for a temporary file where a download by the user passes file=
    // and a path; no dialog is involved.
    EXPECT_EQ(download.GetItemValueByName(QStringLiteral("tempfile")), QStringLiteral("1"));
    const QStringList compose = Last();
    ASSERT_EQ(compose.size(), 3);
    EXPECT_EQ(compose[1], QStringLiteral("file_count=1"));
    // Cuts off "file1=" and keeps the path, which must be a file that exists and that the host has
    // registered as temporary.
    const QString copy = compose[2].mid(QStringLiteral("file1=").size());
    EXPECT_TRUE(QFile::exists(copy)) << copy.toStdString();
    EXPECT_TRUE(host->Registries().IsRegisteredTempFile(copy)) << copy.toStdString();
    // A failed download shows its error and sends no e-mail.
    Lib()->setProperty("result.case.docdownload", QStringLiteral("fail"));
    Choose("cmdDocAction", "EMAIL");
    // Three in all: the download and the e-mail of the first run and the failed download of the
    // second. A fourth would be an e-mail without its file.
    EXPECT_EQ(Sent().size(), 3);
    EXPECT_EQ(Messages(), QStringLiteral("case.docdownload failed."));
}

TEST_P(CaseDocsDb, TheTabAtItsLeastAndALargerSize)
{
    Show(4);
    ASSERT_TRUE(List()->SelectDataItem(kDoc));
    // Draws the tab with a document selected, so that its buttons and menus are in their usual
    // state; no message may come up on the way.
    GrabTab(4, QStringLiteral("casedocs"));
    EXPECT_TRUE(messages.shown.empty()) << Messages().toStdString();
}

// Runs each test above once for each backend, with the backend in the test's name, so a failure
// tells which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocsDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
