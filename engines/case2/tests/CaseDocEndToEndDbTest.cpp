// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's document actions through the host and the second case engine as the host loads
// it (its plugin, the real document class and dialogs), on a seeded firm database of both backends:
// "save as" makes the copy that the document tab then lists, "download" writes the chosen file, and
// "case.docapprove" sent through the host and confirmed shows the new state in the open tab; the
// document finder through the host, the open dialog's "RUN" handing the downloaded file to the host,
// and its "VIEW" run by the case engine when that is loaded; the document result list's view and edit refused
// by the case engine for a user without the document's case right.
#include "CaseDialogTestSupport.h"
#include "CaseItemTestSupport.h"
#include "HostTestSupport.h"

#include "CaseDocPage.h"
#include "HostListWindows.h"
#include "frmCHLList.h"
#include "frmCHLCaseItem.h"

#include "PcuDataset.h"
#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucFindDoc.h"
#include "PucListControl.h"
#include "PucMenuButton.h"
#include "PucRecord.h"

#include "DbRecordset.h"
#include "IPelkModule.h"
#include "UrlRecorder.h"
#include "XmlDocument.h"
#include "clsCmdHandlerLibMgr.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>


#include <gtest/gtest.h>

namespace {

// Key of the d_case_doc_file row that SetUp inserts. The document's doc_file_guid points at it, so
// a test that changes the stored file updates this row as well as kDoc's.
const QString kFile = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000F9}");

// Runs once per backend. SetUp prepares the files and settings that the base SetUp needs, and
// after it fills the lookup lists and seeds one document with a stored file. A test that works in
// the case window calls ShowDocs first, because List, Choose and ApprovalIcon search inside that
// window. Derived fixtures put further libraries into extraLibsXml before they call this SetUp.
class CaseDocEndToEnd : public CaseItemOnFirmDatabase
{
protected:
    void SetUp() override
    {
        useOwnPages = true;
        ASSERT_TRUE(dir.isValid());
        // The copy takes the bare name that the library's cfgfile option gives below. QFile::copy
        // does not overwrite, so the assertion would also fail if the folder already held a file
        // of that name.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/caselib2.cfg"),
                                dir.path() + QStringLiteral("/caselib2.cfg")));
        // The extra libraries come first in the string, so their entries precede the engine's. It
        // has to be put together before the base SetUp, and a value given to extraLibsXml later
        // has no effect.
        leadingLibsXml =
            extraLibsXml + HostFixture::LibXml(QStringLiteral("PelkCmdEngine5.CaseLib2"), {QStringLiteral("cfgfile=caselib2.cfg")});
        // An ASSERT in a called function leaves only that function. The wrapper ends this SetUp
        // too, so the code below does not use a host that failed to start.
        ASSERT_NO_FATAL_FAILURE(CaseItemOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        for (const char *list : {"s_s_case_type", "s_s_case_status", "s_s_case_charge_type", "s_s_case_abroad_type",
                                 "s_l_case_phase", "s_l_case_role_type", "s_s_case_contact_type",
                                 "s_s_case_contact_side", "s_s_doc_type", "s_s_doc_category", "s_s_doc_file_type",
                                 "s_s_app_type", "s_s_emp_type", "s_s_contact_gender", "s_s_contact_customer_type"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")));
        // The stored bytes are short and contain non-ASCII text. The save-as, download, run and
        // view tests compare them byte for byte, so a text conversion on the way would show.
        execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_ext_name, file_content, file_size) "
                               "VALUES ($1, '代理协议.docx', 'docx', $2, 7)"),
                {kFile, QByteArray("PK-协议")});
        // The document waits for the lead lawyer's approval.
        execute(QStringLiteral("UPDATE d_case_doc SET doc_type = 1, doc_file_type = 1, doc_file_guid = $2, "
                               "file_name = '代理协议.docx', approval_flag = 1, approval_emp_guid = $3 WHERE _guid_ = $1"),
                {kDoc, kFile, kLead});
    }

    void TearDown() override
    {
        // The chooser is static and outlives the test. The download test installs a lambda that
        // refers to its local path, which would dangle for a later caller, so it is emptied here
        // even for tests that never set one.
        CaseDocPage::SetDownloadFileChooser({});
        CaseItemOnFirmDatabase::TearDown();
    }

    // Opens the case only when there is no window yet; a second call just returns to the document
    // tab. Callers wrap it in ASSERT_NO_FATAL_FAILURE, since a failed opening would leave them
    // without a window to search.
    void ShowDocs()
    {
        if (!Window()) {
            // OpenCase reports by text, and the empty string counts as success. On failure the
            // text itself appears in the test output.
            ASSERT_EQ(OpenCase(kCase), QString());
            Window()->show();
            Window()->resize(900, 640);
        }
        // The index counts from zero, so 3 is the fourth tab. The events processed next let work
        // queued by the change of tab finish before a test reads the list.
        Window()->TabStrip()->setCurrentIndex(3);
        QApplication::processEvents();
    }

    // Libraries started ahead of the engine, set before SetUp.
    QString extraLibsXml;

    // Looked up anew at each call, so no pointer is kept. It needs an open window, and gives null
    // when the window has no list of that name.
    PucDataList *List() const { return Window()->findChild<PucDataList *>(QStringLiteral("pdlDoc")); }

    // Triggers the entry directly, without opening the menu. trigger() runs the connected slots
    // before it returns, so a test that expects a dialog must register its WhenShown handler
    // before calling this.
    void Choose(const char *menu, const char *key)
    {
        auto *button = Window()->findChild<PucMenuButton *>(QString::fromLatin1(menu));
        ASSERT_NE(button, nullptr);
        PucMenuItem *entry = button->Item(QString::fromLatin1(key));
        ASSERT_NE(entry, nullptr) << key;
        entry->Action()->trigger();
    }

    // Returns -1 when the list has no row for the key, so an absent row differs from a wrong icon.
    // The column is found by name, which keeps the tests independent of the column order. The
    // expected values follow approval_flag: flag 1 goes with 131072 + 1 and flag 2 with 131072 +
    // 2.
    qint32 ApprovalIcon(const QString &sKey) const
    {
        PucRecord *record = List()->GetReportRecordByKeyValue(sKey);
        return record ? record->Icon(List()->GetReportControlColItemIndex(QStringLiteral("approval_icon"))) : -1;
    }

    // The open dialog's entry of that key, triggered once it is enabled.
    static void Trigger(QDialog *dialog, const char *menu, const char *key)
    {
        // The entry is recognised by its data, not by its caption. The loop ends at the first
        // match; if none is found, the failure after it keeps an absent entry from passing
        // unnoticed.
        for (QAction *action : dialog->findChild<QMenu *>(QString::fromLatin1(menu))->actions()) {
            if (action->data().toString() == QLatin1String(key)) {
                // Qt ignores trigger() on an action that was disabled with setEnabled(false).
                // Checking first reports that cause instead of a dialog that merely stays open.
                ASSERT_TRUE(action->isEnabled()) << key;
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << key;
    }

    // "case.docopen" through the host with the document typed by its number and "RUN" chosen.
    bool RunExternally()
    {
        // Gives the seeded document the number that the handler types into the dialog. The two
        // literals must stay equal, or the dialog cannot find the document.
        execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2024-0001-0001' WHERE _guid_ = $1"), {kDoc});
        // The station makes its temp folder when it starts.
        QString temp;
        host->QueryData(QStringLiteral("@tempfolder"), temp);
        // mkpath also returns true when the folder already exists, so the helper works whether or
        // not something created it before.
        EXPECT_TRUE(QDir().mkpath(temp)) << temp.toStdString();
        // Registered before RunCmd, because the dialog is shown and answered while that call is
        // still running.
        WhenShown([](QDialog *dialog) {
            auto *number = Ctl<QLineEdit>(dialog, "txtDocID");
            number->setText(QStringLiteral("2024-0001-0001"));
            LeaveBox(number);
            Trigger(dialog, "mnuOpen", "RUN");
            // Choosing the entry must close the dialog by itself; no OK button is clicked here.
            EXPECT_FALSE(dialog->isVisible());
        });
        QVariant result;
        // Hands back the host's own result without judging it: one caller expects success, the
        // other ignores it and looks at the warning instead.
        return host->RunCmd(HostFixture::Cmd(QStringLiteral("case.docopen"), {}), &result, nullptr);
    }

    // First column of the first row, with the values bound to $1, $2 and so on in list order.
    // Without a row it returns an invalid QVariant, which reads as an empty string or 0, so a test
    // on "not empty" also proves that the row exists.
    QVariant Scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rows = conn.execute(pelk::db::Statement{sql, values});
        return rows->atEnd() ? QVariant() : rows->field(0).value();
    }
};

} // namespace

TEST_P(CaseDocEndToEnd, SaveAsFromTheDocumentTabMakesTheCopyTheTabThenLists)
{
    ASSERT_NO_FATAL_FAILURE(ShowDocs());
    ASSERT_NE(List(), nullptr);
    // Taken before the action, so that the check at the end asks for one row more and does not
    // depend on how many documents were seeded.
    const qint32 before = List()->DataCount();
    ASSERT_TRUE(List()->SelectDataItem(kDoc));
    // The checks inside the handler run only if a dialog appears. This flag makes the test fail
    // when the menu entry opens none, instead of skipping them silently.
    bool shown = false;
    WhenShown([&](QDialog *dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("卷宗文档另存为"));
        // The source number and the document type are fixed in this dialog; the test changes the
        // title alone.
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtSrcDocID")->isReadOnly());
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocType")->isEnabled());
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("代理协议（另存）"));
        Click(dialog, "cmdOK");
        EXPECT_FALSE(dialog->isVisible()) << messages.texts().join(u'|').toStdString();
    });
    Choose("cmdDocAction", "SAVEAS");
    EXPECT_TRUE(shown);
    // The copy's key is generated during the save, so the row is found through src_guid, which
    // refers back to the original.
    const QString copy = Scalar(QStringLiteral("SELECT _guid_ FROM d_case_doc WHERE src_guid = $1"), {kDoc}).toString();
    ASSERT_FALSE(copy.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT doc_title FROM d_case_doc WHERE _guid_ = $1"), {copy}).toString(),
              QStringLiteral("代理协议（另存）"));
    // The join requires that the copy refers to an existing file row, and the comparison that this
    // row holds the original's bytes.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT f.file_content FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = "
                                    "d.doc_file_guid WHERE d._guid_ = $1"),
                     {copy})
                  .toByteArray(),
              QByteArray("PK-协议"));
    // Nothing here reloads the list; events are processed and the tab must then show the copy on
    // its own account.
    QApplication::processEvents();
    EXPECT_EQ(List()->DataCount(), before + 1);
    EXPECT_NE(List()->GetReportRecordByKeyValue(copy), nullptr);
}

TEST_P(CaseDocEndToEnd, DownloadFromTheDocumentTabWritesTheChosenFile)
{
    ASSERT_NO_FATAL_FAILURE(ShowDocs());
    const QString chosen = dir.path() + QStringLiteral("/协议副本.docx");
    {
        // The target exists beforehand with other content, so the final comparison also proves
        // that the download replaces it. The inner block closes the file, which flushes it and
        // releases the handle before the download writes there.
        QFile old(chosen);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Answers in place of a file dialog. The lambda captures the path by reference, which holds as
    // long as the test body runs; TearDown removes it.
    CaseDocPage::SetDownloadFileChooser([&](QWidget *, const QString &, const QString &, const QString &) { return chosen; });
    ASSERT_TRUE(List()->SelectDataItem(kDoc));
    Choose("cmdDocAction", "DOWNLOAD");
    // All messages are joined, so an additional warning would break the equality just as a wrong
    // text would.
    EXPECT_EQ(messages.texts().join(u'|'), QStringLiteral("卷宗文档已成功下载至本地：\r\n\r\n") + chosen);
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PK-协议"));
}

TEST_P(CaseDocEndToEnd, ApprovalThroughTheHostShowsInTheOpenDocumentTab)
{
    ASSERT_NO_FATAL_FAILURE(ShowDocs());
    EXPECT_EQ(ApprovalIcon(kDoc), 131072 + 1);
    // Set before the command, because the confirmation is asked while the click on cmdOK in the
    // handler is still being processed.
    messages.answer = pelk::MessageAnswer::Yes;
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("卷宗文档审批"));
        Pick(dialog, "icDocID", kDoc);
        Click(dialog, "cmdOK");
        EXPECT_FALSE(dialog->isVisible()) << messages.texts().join(u'|').toStdString();
    });
    QVariant result;
    // The command goes through the host with only the case's key, not through the open tab. The
    // icon check at the end therefore shows that the tab learns of a change made outside it.
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.docapprove"), {QStringLiteral("case_guid=") + kCase}),
                             &result, Window()))
        << host->GetLastError().toStdString();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("确定对该文档的审批结果为所选择吗？"));
    // The seeded flag was 1, so 2 proves that the confirmed result reached the database before the
    // display is checked.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT approval_flag FROM d_case_doc WHERE _guid_ = $1"), {kDoc}).toInt(), 2);
    QApplication::processEvents();
    EXPECT_EQ(ApprovalIcon(kDoc), 131072 + 2);
}

// "打开卷宗文档" of the navigation map: the open dialog of the engine finds the document by its number
// and forwards "case.viewdocfile", which the host runs next (no case library is loaded here, so the
// host answers that it does not support it, naming the forwarded command).
TEST_P(CaseDocEndToEnd, OpenDialogForwardsTheChosenAction)
{
    execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2024-0001-0001' WHERE _guid_ = $1"), {kDoc});
    bool shown = false;
    WhenShown([&](QDialog *dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打开文档"));
        auto *number = Ctl<QLineEdit>(dialog, "txtDocID");
        number->setText(QStringLiteral("2024-0001-0001"));
        LeaveBox(number);
        EXPECT_TRUE(Ctl<QPlainTextEdit>(dialog, "txtCaseInfo")->toPlainText().startsWith(QStringLiteral("文档标题：　代理协议")));
        for (QAction *action : dialog->findChild<QMenu *>(QStringLiteral("mnuOpen"))->actions()) {
            if (action->data().toString() == u"VIEW") {
                EXPECT_TRUE(action->isEnabled());
                action->trigger();
            }
        }
        EXPECT_FALSE(dialog->isVisible());
    });
    QVariant result;
    const bool done = host->RunCmd(HostFixture::Cmd(QStringLiteral("case.docopen"), {}), &result, nullptr);
    EXPECT_TRUE(shown);
    // The dialog did its part and closed, yet RunCmd reports false: the result is that of the
    // forwarded command.
    EXPECT_FALSE(done);
    EXPECT_TRUE(host->GetLastError().startsWith(QStringLiteral("系统不支持该命令："))) << host->GetLastError().toStdString();
    EXPECT_TRUE(host->GetLastError().contains(QStringLiteral("case.viewdocfile"))) << host->GetLastError().toStdString();
    // The document's key in the error shows that the forwarded command carried the document found
    // by its number.
    EXPECT_TRUE(host->GetLastError().contains(kDoc));
}

// "搜索文档" of the navigation map: the finder over the documents of the user's cases, the chosen
// one handed back to the sender.
TEST_P(CaseDocEndToEnd, DocumentFinderThroughTheHostHandsBackTheChosenDocument)
{
    // Belongs to another case than kDoc, so the finder has to look beyond a single case to list
    // both.
    const QString other = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000D2}");
    execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2024-0001-0001' WHERE _guid_ = $1"), {kDoc});
    execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, doc_type, doc_file_type) "
                           "VALUES ($1, $2, '2024-0002-0001', '答辩状', 2, 1)"),
            {other, kOtherCase});
    bool shown = false;
    WhenShown([&](QDialog *dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查找卷宗文档"));
        auto *panel = dialog->findChild<PucFindDoc *>(QStringLiteral("pfdFind"));
        ASSERT_NE(panel, nullptr);
        // The pattern matches 2024-0001-0001 and 2024-0002-0001, hence the two rows expected
        // below. With both listed, handing back the right one depends on the selection.
        panel->findChild<QLineEdit *>(QStringLiteral("txtFindContent"))->setText(QStringLiteral("2024-000*"));
        panel->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
        auto *list = dialog->findChild<PucDataList *>(QStringLiteral("pdlList"));
        ASSERT_EQ(list->DataCount(), 2) << messages.texts().join(u'|').toStdString();
        ASSERT_TRUE(list->SelectDataItem(other));
        Click(dialog, "cmdOK");
        EXPECT_FALSE(dialog->isVisible());
    });
    QVariant result;
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.docfind"), {}), &result, nullptr))
        << host->GetLastError().toStdString();
    EXPECT_TRUE(shown);
    const QString chosen = result.toString();
    EXPECT_TRUE(chosen.contains(other)) << chosen.toStdString();
    // Excludes the other listed row, so a result that returned the whole list would fail.
    EXPECT_FALSE(chosen.contains(kDoc)) << chosen.toStdString();
    EXPECT_TRUE(chosen.contains(QStringLiteral("答辩状")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// "RUN": the document's file downloaded as a temp file and handed to the host, which opens it.
TEST_P(CaseDocEndToEnd, RunOpensTheDownloadedDocumentThroughTheHost)
{
    // Must exist before the command runs, since it records the file URLs that would otherwise go
    // to the desktop.
    UrlRecorder desktop({QStringLiteral("file")});
    EXPECT_TRUE(RunExternally()) << host->GetLastError().toStdString();
    ASSERT_EQ(desktop.opened.size(), 1) << messages.texts().join(u'|').toStdString();
    const QFileInfo opened(desktop.opened.front().toLocalFile());
    // The temp file has to keep the document's extension, as the desktop picks the program by it.
    EXPECT_EQ(opened.suffix(), QStringLiteral("docx"));
    QFile file(opened.absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PK-协议"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// A file type that is no document the host opens: downloaded, then refused with the host's warning.
TEST_P(CaseDocEndToEnd, RunOfAFileTypeTheHostRefusesOpensNothing)
{
    // The name is changed in the document row and in the file row, together with the stored
    // extension, so the outcome does not depend on which of them supplies the temp file's name.
    execute(QStringLiteral("UPDATE d_case_doc SET file_name = '代理协议.desktop' WHERE _guid_ = $1"), {kDoc});
    execute(QStringLiteral("UPDATE d_case_doc_file SET file_name = '代理协议.desktop', file_ext_name = 'desktop' "
                           "WHERE _guid_ = $1"),
            {kFile});
    UrlRecorder desktop({QStringLiteral("file")});
    // The return value is left aside; the recorded URLs and the single warning decide the test.
    RunExternally();
    EXPECT_TRUE(desktop.opened.isEmpty());
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("系统只能打开网址、电子邮件地址和已有的文档，不能打开或运行：")));
    EXPECT_TRUE(messages.texts().front().endsWith(QStringLiteral(".desktop"))) << messages.texts().front().toStdString();
}

// The same with the case engine loaded: the forwarded "case.viewdocfile" is run by it, which downloads
// the file and forwards the viewer's "doc.view", taken here by a recording library.
class CaseDocOpenThroughTheCaseEngine : public CaseDocEndToEnd
{
protected:
    void SetUp() override
    {
        // Checked here as well as in the base, because this copy is made before the base SetUp
        // runs.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/caselib.cfg"),
                                dir.path() + QStringLiteral("/caselib.cfg")));
        // Has to be set before the base SetUp, which builds the library list from it. The
        // recording library answers to doc.view, so the command that the case engine forwards has
        // a receiver.
        extraLibsXml = HostFixture::LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=doc.view")}) +
                       HostFixture::LibXml(QStringLiteral("PelkCmdEngine2.CaseLib"), {QStringLiteral("cfgfile=caselib.cfg")});
        ASSERT_NO_FATAL_FAILURE(CaseDocEndToEnd::SetUp());
        // qobject_cast needs a QObject to start from; dynamic_cast can cross from the module's
        // interface to the QObject that the same instance also is. The tests read the recorded
        // command through that object's properties.
        viewer = dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(QStringLiteral("HostTestLibs.TestCmdLib")));
        ASSERT_NE(viewer, nullptr);
    }

    // Borrowed from the host's library manager and not deleted here. Its lastCmd property holds
    // the XML of the command it received, and a test may clear it to detect a new one.
    QObject *viewer = nullptr;
};

TEST_P(CaseDocOpenThroughTheCaseEngine, ViewChosenInTheOpenDialogReachesTheViewerWithTheFile)
{
    execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2024-0001-0001' WHERE _guid_ = $1"), {kDoc});
    QString temp;
    host->QueryData(QStringLiteral("@tempfolder"), temp);
    ASSERT_TRUE(QDir().mkpath(temp));
    WhenShown([](QDialog *dialog) {
        auto *number = Ctl<QLineEdit>(dialog, "txtDocID");
        number->setText(QStringLiteral("2024-0001-0001"));
        LeaveBox(number);
        Trigger(dialog, "mnuOpen", "VIEW");
    });
    QVariant result;
    // Succeeds here, while the same dialog's "VIEW" fails in the base fixture's test: the
    // difference is the case engine that now runs the forwarded command.
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.docopen"), {}), &result, nullptr))
        << host->GetLastError().toStdString();
    const QString viewed = viewer->property("lastCmd").toString();
    pelk::xml::Document cmd;
    ASSERT_TRUE(cmd.loadXml(viewed)) << viewed.toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(cmd.selectSingleNode(QStringLiteral("/cmd")).attribute(QStringLiteral("name")), QStringLiteral("doc.view"));
    // The file option is a path to the downloaded copy. Opening it proves that the file still
    // exists when the command has returned, so the viewer can read it.
    const QString file = cmd.selectSingleNode(QStringLiteral("/cmd/option[@name='file']")).attribute(QStringLiteral("value"));
    QFile downloaded(file);
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(downloaded.readAll(), QByteArray("PK-协议"));
    EXPECT_EQ(cmd.selectSingleNode(QStringLiteral("/cmd/option[@name='title']")).attribute(QStringLiteral("value")),
              QStringLiteral("代理协议"));
}

// The case-document result list sends "case.viewdocfile" and "case.editdocfile" for its focused row;
// the case library checks the document's case right whatever the list holds, so a user without it is
// refused and nothing is opened.
class CaseDocListActionsThroughTheCaseEngine : public CaseDocOpenThroughTheCaseEngine
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CaseDocOpenThroughTheCaseEngine::SetUp());
        // Done before a test sends list.doc, whose window the host has to be able to create.
        phost::RegisterListWindows();
        QString temp;
        host->QueryData(QStringLiteral("@tempfolder"), temp);
        ASSERT_TRUE(QDir().mkpath(temp));
        // A result file naming the document, as a search of another user would have written it.
        file = temp + QStringLiteral("{CA5E1000-0000-0000-0000-0000000000FA}.tmp");
        PcuDataset dataset;
        // One row with the keys of the document and its case, in the form the list reads. It is
        // written by hand so that the list shows the document to a user who could not have found
        // it by a search of their own.
        ASSERT_TRUE(dataset.AddData(
            QStringLiteral("R"),
            QStringLiteral("<data guid='R'><row index='1'><col name='_guid_' value='") + kDoc +
                QStringLiteral("'/><col name='case_guid' value='") + kCase +
                QStringLiteral("'/><col name='doc_title' value='代理协议'/><col name='doc_file_type' value='1'/>"
                               "<col name='file_name' value='代理协议.docx'/></row></data>")));
        ASSERT_TRUE(dataset.SaveToFile(file)) << dataset.GetLastError().toStdString();
    }

    void TearDown() override
    {
        // The list windows are not children of the case window, so they are looked up among all
        // widgets. deleteLater is used because allWidgets also returns their child widgets: an
        // immediate delete would leave dangling pointers in the list being walked.
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *list = qobject_cast<frmCHLList *>(w))
                list->deleteLater();
        }
        QApplication::processEvents();
        CaseDocOpenThroughTheCaseEngine::TearDown();
    }

    // The command does not hand back its window, so it is recognised by the data file it shows.
    // Null means that no list with this file is open.
    frmCHLList *ListWindow() const
    {
        for (QWidget *w : QApplication::allWidgets()) {
            auto *list = qobject_cast<frmCHLList *>(w);
            if (list && list->DataFile() == file)
                return list;
        }
        return nullptr;
    }

    // Path of the result file that SetUp writes. It is both the option passed to list.doc and the
    // mark by which ListWindow finds the window.
    QString file;
};

TEST_P(CaseDocListActionsThroughTheCaseEngine, ViewAndEditAreRefusedWithoutTheDocumentsCaseRight)
{
    // The user is switched before the list opens, so the window and its buttons work entirely
    // under the user without the right.
    LogOn(kStrangerUser, kStranger);
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("list.doc"), {QStringLiteral("file=") + file})))
        << host->GetLastError().toStdString();
    frmCHLList *list = ListWindow();
    ASSERT_NE(list, nullptr);
    auto *rows = list->findChild<PucListControl *>(QStringLiteral("pdlList"));
    ASSERT_NE(rows, nullptr);
    // The buttons act on the focused row, so it has to be selected before either is clicked.
    ASSERT_TRUE(rows->SelectDataItem(kDoc));
    for (const char *button : {"cmdView", "cmdEdit"}) {
        SCOPED_TRACE(button);
        // Both records are cleared in each round; otherwise the refusal of cmdView could satisfy
        // the check meant for cmdEdit.
        messages.shown.clear();
        viewer->setProperty("lastCmd", QString());
        auto *push = list->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(push, nullptr);
        // The button must be enabled, so that the refusal comes from the engine's check and not
        // from a control that ignores the click.
        ASSERT_TRUE(push->isEnabled());
        push->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您没有该卷宗的此项权限。")});
        // Still empty after the click, so no doc.view was forwarded alongside the message.
        EXPECT_EQ(viewer->property("lastCmd").toString(), QString());
    }
    // The lead lawyer's view of the same row reaches the viewer.
    LogOn(kLeadUser, kLead);
    messages.shown.clear();
    // Same window, row and button as before, with only the user changed. This counter-check shows
    // that the refusals above came from the case right and not from a broken path to the viewer.
    list->findChild<QPushButton *>(QStringLiteral("cmdView"))->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(viewer->property("lastCmd").toString().contains(QStringLiteral("doc.view")));
}

// A TEST_P runs only for fixtures instantiated with parameters, so each fixture has its own line.
// Tests belong to the fixture they name; those of the base fixtures are not repeated for the
// derived ones.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocListActionsThroughTheCaseEngine, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, CaseDocOpenThroughTheCaseEngine, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, CaseDocEndToEnd, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
