// SPDX-License-Identifier: GPL-3.0-or-later
// Template documents on a seeded firm database, both backends, through a host's real engine and the
// installed definitions: start documents, stored files, downloads, writing an edited document back
// (both changes or neither), who may read and write which file, the template's edit handler and the
// record and file commands of the template library.
#include "TplFileDbFixture.h"

#include <QtCore/QDate>

namespace {

using namespace tpltest;

// Runs template documents through the helper, the edit handler and the library commands, and after
// a step compares the rows in d_tpl and d_tpl_file, the files in the temp folder and the recorded
// notices. The early tests call clsTplHelper directly, a later one saves through
// clsTplDocEditHandler, and the last ones send commands through Run while a ModalDriver answers
// the dialogs. Refusals and failures are checked for leaving nothing behind, in places by swapping
// a function definition so that one step fails or one check passes. The instantiation at the end
// repeats the suite for both backends.
TEST_P(TplFilesOnFirmDatabase, ANewTemplatesStartDocumentIsCopiedFilledAndStored)
{
    const QString first = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    const QString second = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    const QString local = ColOf(first, QStringLiteral("local_file_name"));
    EXPECT_EQ(local, temp + QStringLiteral("Contract_ A_B.docx"));
    // The first local copy still lies in the temp folder, so the second takes the next free name,
    // with the counter before the extension.
    EXPECT_EQ(ColOf(second, QStringLiteral("local_file_name")), temp + QStringLiteral("Contract_ A_B(1).docx"));
    EXPECT_EQ(ColOf(first, QStringLiteral("file_category")), QStringLiteral("1"));
    // Storing a file announces the template, not the file: both notices carry the GUID of kOwn and
    // a row.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("3000 updated ") + kOwn + QStringLiteral(" +row"),
                                    QStringLiteral("3000 updated ") + kOwn + QStringLiteral(" +row")}));
    const QString fileGUID = ColOf(first, QStringLiteral("_guid_"));
    // The columns are joined with slashes so that one comparison covers them; the casts turn the
    // numbers into text for the concatenation. The result reads "Contract_
    // A_B.docx/docx/<size>/0/<template GUID>".
    EXPECT_EQ(Value(QStringLiteral("SELECT file_name || '/' || file_ext_name || '/' || CAST(file_size AS VARCHAR(20)) || '/' || "
                                   "CAST(compress_flag AS VARCHAR(4)) || '/' || tpl_guid FROM d_tpl_file WHERE _guid_ = $1"),
                    {fileGUID}),
              QStringLiteral("Contract_ A_B.docx/docx/") + QString::number(QFileInfo(local).size()) + QStringLiteral("/0/") + kOwn);
    // Equal bytes show that the title and properties were filled in before the upload, not just in
    // the local copy afterwards.
    EXPECT_EQ(StoredBytes(fileGUID), FileBytes(local));
    // The name stands in the text and the properties; the start document itself stays blank.
    pelk::office::OoxmlPackage package;
    package.open(local);
    const QString text = QString::fromUtf8(package.part(QStringLiteral("word/document.xml")));
    EXPECT_TRUE(text.contains(QStringLiteral("Contract: A/B"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("%TITLE%")));
    PuDocUpdater updater;
    QVariant author;
    // GetDocProperty answers 0 on success and puts the value into its last argument.
    ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, local, QStringLiteral("$VMBT_AUTHOR"), author), 0);
    EXPECT_EQ(author.toString(), QStringLiteral("admin name"));
    EXPECT_TRUE(FileBytes(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/tpl_docx.dat")).size() > 0);
}

// Type 1, Word, has its own test above. Here types 2 to 4 run in a loop, and type 100 stands for
// one without a start document.
TEST_P(TplFilesOnFirmDatabase, EveryFileTypeHasItsStartDocumentAndOthersAreRefused)
{
    struct Case
    {
        const char *name;
        qint32 type;
        const char *ext;
    };
    const Case cases[] = {{"Excel", 2, "xlsx"}, {"RTF", 3, "rtf"}, {"text", 4, "txt"}};
    for (const Case &c : cases) {
        // Names the case in a failure message, since the loop's assertions share their line
        // numbers.
        SCOPED_TRACE(c.name);
        const QString row = StoreStartFile(kOwn, QStringLiteral("起诉状"), c.type);
        const QString local = ColOf(row, QStringLiteral("local_file_name"));
        EXPECT_EQ(QFileInfo(local).suffix(), QLatin1String(c.ext));
        EXPECT_EQ(StoredBytes(ColOf(row, QStringLiteral("_guid_"))), FileBytes(local));
    }
    // Drops the notices of the three successful rounds, so that the emptiness check below speaks
    // for the refused call alone.
    notices.clear();
    auto helper = Helper();
    // A value set beforehand shows that the refused call empties its output and does not just
    // leave it alone.
    QString dataset = QStringLiteral("stale");
    // The loop has already stored files, so the count is compared with itself before and after,
    // not with zero.
    const QString before = Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_file"));
    EXPECT_FALSE(helper->GenerateStartTplFile(TplRow(kOwn, QStringLiteral("其他"), 100), dataset));
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("Unsupported tpl file type."));
    EXPECT_EQ(dataset, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_file")), before);
    EXPECT_TRUE(notices.isEmpty());
    // The bare dot is what a name with an empty extension would end in, and an unknown type has an
    // empty extension.
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("其他.")));

    // The extensions of the list, in any case; none for what it does not name.
    EXPECT_EQ(helper->GetDocFileTypeByExtName(QStringLiteral(" DOCX ")), 1);
    EXPECT_EQ(helper->GetDocFileTypeByExtName(QStringLiteral("Rtf")), 3);
    EXPECT_EQ(helper->GetDocFileTypeByExtName(QStringLiteral("docm")), -1);
    EXPECT_EQ(helper->GetDocFileTypeByExtName(QString()), -1);
    // The reverse lookup: type 2 gives "xlsx" without a dot, and an unknown type gives an empty
    // string where the other direction gives -1.
    EXPECT_EQ(helper->GetDocFileExtnameByFileType(2), QStringLiteral("xlsx"));
    EXPECT_EQ(helper->GetDocFileExtnameByFileType(77), QString());
}

TEST_P(TplFilesOnFirmDatabase, DownloadsTakeAFreeNameAndOnlyWhatTheEmployeeMaySee)
{
    const QString row = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    // Frees the plain name. With the local copy still there the first download would already get
    // "(1)".
    ASSERT_TRUE(QFile::remove(ColOf(row, QStringLiteral("local_file_name"))));
    auto helper = Helper();
    QString a;
    QString b;
    ASSERT_TRUE(helper->DownloadTplFile(kOwn, a, PTFC_TPL_FILE)) << helper->GetLastError().toStdString();
    ASSERT_TRUE(helper->DownloadTplFile(kOwn, b, PTFC_TPL_FILE)) << helper->GetLastError().toStdString();
    EXPECT_EQ(a, temp + QStringLiteral("Contract_ A_B.docx"));
    EXPECT_EQ(b, temp + QStringLiteral("Contract_ A_B(1).docx"));
    // The second download is compared with the database, so a renamed file still has the full
    // stored content.
    EXPECT_EQ(FileBytes(b), StoredBytes(ColOf(row, QStringLiteral("_guid_"))));

    // A stored name that points elsewhere lands inside the temp folder; a macro type never leaves.
    const QString fileGUID = ColOf(row, QStringLiteral("_guid_"));
    // The six leading characters "../../" come out as three underscores and the question mark as
    // one. No separator is left, so the result stays directly in the temp folder.
    Execute(QStringLiteral("UPDATE d_tpl_file SET file_name = '../../outside?.docx' WHERE _guid_ = $1"), {fileGUID});
    QString c;
    ASSERT_TRUE(helper->DownloadTplFile(kOwn, c, PTFC_TPL_FILE)) << helper->GetLastError().toStdString();
    EXPECT_EQ(c, temp + QStringLiteral("___outside_.docx"));
    // Just file_name changes here and file_ext_name keeps its old value, so the refusal has to
    // come from the extension of the stored name.
    Execute(QStringLiteral("UPDATE d_tpl_file SET file_name = 'macro.docm' WHERE _guid_ = $1"), {fileGUID});
    QString d = QStringLiteral("stale");
    EXPECT_FALSE(helper->DownloadTplFile(kOwn, d, PTFC_TPL_FILE));
    // The output path is emptied on refusal, so a caller cannot go on with an earlier path.
    EXPECT_EQ(d, QString());
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("macro.docm")));

    // The clerk's private template is not there for the administrator, its file neither.
    const QString clerks = StoreClerksStartFile();
    QString info = QStringLiteral("stale");
    // Not visible is no error for the info call: it returns true with an empty row, and callers
    // must look at the row. The download below returns false for the same template.
    EXPECT_TRUE(helper->GetTplFileInfo(kClerksPrivate, info, PTFC_TPL_FILE));
    EXPECT_EQ(info, QString());
    EXPECT_FALSE(helper->DownloadTplFile(kClerksPrivate, d, PTFC_TPL_FILE));
    // A template without a file of the category: found, with no file.
    EXPECT_TRUE(helper->GetTplFileInfo(kOwn, info, PTFC_TPL_PREVIEW_FILE));
    EXPECT_EQ(ColOf(info, QStringLiteral("tpl_name")), QStringLiteral("Contract: A/B"));
    EXPECT_EQ(ColOf(info, QStringLiteral("tpl_file_guid")), QString());
    // Makes sure the clerk's file really was stored; otherwise the empty answers above would prove
    // nothing.
    EXPECT_FALSE(ColOf(clerks, QStringLiteral("_guid_")).isEmpty());
}

TEST_P(TplFilesOnFirmDatabase, AnEditedDocumentWritesFileAndConfigurationTogetherOrNeither)
{
    const QString row = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    const QString fileGUID = ColOf(row, QStringLiteral("_guid_"));
    const QString local = ColOf(row, QStringLiteral("local_file_name"));
    auto helper = Helper();
    // 3000 characters outside ASCII, 9000 bytes in UTF-8, so that cutting or a wrong encoding
    // would show on the way through the document and the column.
    const QString config = QString(3000, u'配');
    // The configuration travels inside the document. UpdateTplConfig further down gets just the
    // path and the type, and reads the value from there.
    ASSERT_TRUE(helper->SetTplProperties(PDED_WORD_DOC, local, QStringLiteral("Contract: A/B"), config));

    // The two steps one by one; the template's update time follows its document.
    Execute(QStringLiteral("UPDATE d_tpl SET tpl_update_time = '2001-02-03 00:00:00' WHERE _guid_ = $1"), {kOwn});
    ASSERT_TRUE(helper->UpdateTplFile(fileGUID, local)) << helper->GetLastError().toStdString();
    // The year was set to 2001 just above, so the current year can come from UpdateTplFile only.
    EXPECT_EQ(Value(QStringLiteral("SELECT pelk_datetimetext(tpl_update_time) FROM d_tpl WHERE _guid_ = $1"), {kOwn}).left(4).toInt(),
              QDate::currentDate().year());
    EXPECT_EQ(StoredBytes(fileGUID), FileBytes(local));
    EXPECT_EQ(Value(QStringLiteral("SELECT CAST(file_size AS VARCHAR(20)) FROM d_tpl_file WHERE _guid_ = $1"), {fileGUID}),
              QString::number(QFileInfo(local).size()));
    // The file step alone leaves the configuration as AddTemplate wrote it; the next call is what
    // brings in the new one.
    EXPECT_EQ(Value(QStringLiteral("SELECT tpl_config FROM d_tpl WHERE _guid_ = $1"), {kOwn}), QStringLiteral("old"));
    ASSERT_TRUE(helper->UpdateTplConfig(kOwn, local, PDED_WORD_DOC)) << helper->GetLastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT tpl_config FROM d_tpl WHERE _guid_ = $1"), {kOwn}), config);
    // The upload time in the invariant form.
    const QString uploaded = Value(QStringLiteral("SELECT pelk_datetimetext(upload_time) FROM d_tpl_file WHERE _guid_ = $1"), {fileGUID});
    // 19 characters is the length of "yyyy-MM-dd HH:mm:ss", with no fraction and no zone.
    EXPECT_EQ(uploaded.size(), 19) << uploaded.toStdString();
    EXPECT_EQ(uploaded.left(4).toInt(), QDate::currentDate().year());

    // A failing second step leaves the first undone too.
    const QByteArray stored = StoredBytes(fileGUID);
    // Changes the local document again, so both steps would have something new to write and a
    // partial save could be seen in either table.
    ASSERT_TRUE(helper->SetTplProperties(PDED_WORD_DOC, local, QStringLiteral("Contract: A/B"), QStringLiteral("新配置")));
    // The configuration step now reads from a table that does not exist and fails after the file
    // step has run. Comparisons such as '%empguid%' = '%empguid%' are true for any value; they
    // just take up the declared parameters.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.updateitem"),
        QStringLiteral("<functiondef name='tpl.updateitem'><paramdef><param name='guid' type='text' value=''/>"
                       "<param name='empguid' type='text' value=''/><param name='manageflag' type='integer' value=''/>"
                       "</paramdef><function name='public.updatedata'><param name='sql'>SELECT tpl_config FROM d_tpl_missing "
                       "WHERE _guid_ = '%guid%' AND '%empguid%' = '%empguid%' AND %manageflag% = %manageflag%</param>"
                       "</function></functiondef>")));
    EXPECT_FALSE(helper->SaveTplDocument(fileGUID, kOwn, local, PDED_WORD_DOC));
    EXPECT_FALSE(helper->GetLastError().isEmpty());
    // Both values are those from before the failed call: the earlier file bytes, and the long
    // configuration rather than the new one.
    EXPECT_EQ(StoredBytes(fileGUID), stored);
    EXPECT_EQ(Value(QStringLiteral("SELECT tpl_config FROM d_tpl WHERE _guid_ = $1"), {kOwn}), config);
}

TEST_P(TplFilesOnFirmDatabase, OnlyAWritableTemplatesFileIsWritten)
{
    // No file is added to another's private template, not even by an administrator.
    const QString files = Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_file"));
    QString refused;
    // The administrator is logged on here. The row names the clerk's template correctly, so
    // ownership is what refuses the call.
    EXPECT_FALSE(Helper()->GenerateStartTplFile(TplRow(kClerksPrivate, QStringLiteral("文员的模板"), 1), refused));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_file")), files);

    // This logs the clerk on and then the administrator again, so the refusals below are the
    // administrator's.
    const QString clerks = StoreClerksStartFile();
    const QString own = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    const QString clerksFile = ColOf(clerks, QStringLiteral("_guid_"));
    const QString ownFile = ColOf(own, QStringLiteral("_guid_"));
    const QString local = temp + QStringLiteral("changed.txt");
    ASSERT_NO_FATAL_FAILURE(WriteFile(local, "changed"));
    const QByteArray before = StoredBytes(clerksFile);
    auto helper = Helper();
    // The call names just the file, so the right to write has to be found through the template
    // that the file belongs to.
    EXPECT_FALSE(helper->UpdateTplFile(clerksFile, local));
    EXPECT_EQ(helper->GetLastError(), kWriteRefused);
    EXPECT_EQ(StoredBytes(clerksFile), before);
    // The own file under another template's name is refused as well.
    EXPECT_FALSE(helper->SaveTplDocument(ownFile, kClerksPrivate, local, PDED_TEXT_TXT));
    EXPECT_EQ(helper->GetLastError(), kWriteRefused);
    // The file alone would be writable for this employee; it is the pair of file and foreign
    // template that is refused, and before a byte is written.
    EXPECT_NE(StoredBytes(ownFile), QByteArray("changed"));
    // A check passed before another client's change still refuses inside the transaction.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.isfilewritable"),
        QStringLiteral("<functiondef name='tpl.isfilewritable'><paramdef><param name='fileguid' type='text' value=''/>"
                       "<param name='tplguid' type='text' value=''/><param name='empguid' type='text' value=''/>"
                       "<param name='manageflag' type='integer' value=''/></paramdef><function name='public.getdata'>"
                       "<param name='sql'>SELECT 1 AS writable_flag WHERE '%fileguid%' = '%fileguid%' AND '%tplguid%' = "
                       "'%tplguid%' AND '%empguid%' = '%empguid%' AND %manageflag% = %manageflag%</param></function>"
                       "</functiondef>")));
    // The replaced check now answers 1 for any file and employee, so this refusal has to come from
    // the write itself.
    EXPECT_FALSE(helper->UpdateTplFile(clerksFile, local));
    // The text is searched for, not compared whole as in the earlier refusal, because here the
    // error may carry more around it.
    EXPECT_TRUE(helper->GetLastError().contains(kWriteRefused)) << helper->GetLastError().toStdString();
    EXPECT_EQ(StoredBytes(clerksFile), before);
    // The clerk writes the own one.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp));
    // The helper was made under the administrator's logon and still works for the clerk, so it
    // takes the employee from the host at the time of the call. The replaced check is still in
    // force, which leaves the decision to the write step.
    EXPECT_TRUE(helper->UpdateTplFile(clerksFile, local)) << helper->GetLastError().toStdString();
    EXPECT_EQ(StoredBytes(clerksFile), QByteArray("changed"));
}

TEST_P(TplFilesOnFirmDatabase, TheEditHandlerStoresEverySaveAndAnnouncesOnlyStoredOnes)
{
    const QString row = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    const QString fileGUID = ColOf(row, QStringLiteral("_guid_"));
    const QString local = ColOf(row, QStringLiteral("local_file_name"));
    clsTplDocEditHandler handler;
    // A new handler has no document type until SetDocType is called.
    EXPECT_EQ(handler.GetDocType(), PDED_UNKNOWN);
    EXPECT_TRUE(handler.ExtraSaveRequired());
    handler.SetDataChangeListener(listener);
    handler.SetTplGUID(kOwn);
    // The handler goes by the file's GUID, not the template's. It is the same key by which the
    // host finds handlers in the command tests below.
    handler.SetHandlerGUID(fileGUID);
    handler.SetDocType(PDED_WORD_DOC);
    handler.SetHostObj(host.get());
    EXPECT_EQ(handler.GUID(), fileGUID);
    notices.clear();
    const QByteArray stored = StoredBytes(fileGUID);
    auto helper = Helper();
    // Makes the local document differ from the stored one, so that the save marked unchanged below
    // would be caught if it wrote anything.
    ASSERT_TRUE(helper->SetTplProperties(PDED_WORD_DOC, local, QStringLiteral("Contract: A/B"), QStringLiteral("<cfg/>")));

    // Unchanged: nothing stored, nothing announced.
    EXPECT_TRUE(handler.SaveDocument(local, false));
    EXPECT_EQ(StoredBytes(fileGUID), stored);
    EXPECT_TRUE(notices.isEmpty());

    struct Case
    {
        const char *name;
        QString option;
    };
    // The first three options carry no usable file GUID, and the handler falls back to its own. In
    // the second one tpl_guid='x' must not replace the template set on the handler either; the
    // notice still names kOwn.
    const Case cases[] = {
        {"no option: the handler's GUID", QString()},
        {"an option without the file", QStringLiteral("<row><col name='tpl_guid' value='x'/></row>")},
        {"an empty file GUID", QStringLiteral("<row><col name='_guid_' value=''/></row>")},
        {"the file row", row},
    };
    QStringList announced;
    QStringList rows;
    // A second recording beside the fixture's, which keeps filling notices. This one is added for
    // the row XML, which the fixture's recording reduces to "+row".
    RecordNotices(listener, context, announced, rows);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, since the checks below expect exactly one notice and one row per
        // save.
        notices.clear();
        rows.clear();
        handler.SetOption(c.option);
        EXPECT_EQ(handler.GetOption(), c.option);
        // After the first round the local file equals the stored one. The save is still carried
        // out and announced, as the second argument decides and not a comparison of bytes.
        ASSERT_TRUE(handler.SaveDocument(local, true)) << handler.GetLastError().toStdString();
        EXPECT_EQ(handler.GetLastError(), QString());
        EXPECT_EQ(StoredBytes(fileGUID), FileBytes(local));
        EXPECT_EQ(Value(QStringLiteral("SELECT tpl_config FROM d_tpl WHERE _guid_ = $1"), {kOwn}), QStringLiteral("<cfg/>"));
        // The notice carries the template read back, with the stored file's size, as the lists show it.
        EXPECT_EQ(notices, QStringList{QStringLiteral("3000 updated ") + kOwn + QStringLiteral(" +row")});
        // Fatal, because the lines below index rows[0].
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(ColOf(rows[0], QStringLiteral("_guid_")), kOwn);
        EXPECT_EQ(ColOf(rows[0], QStringLiteral("tpl_file_guid")), fileGUID);
        EXPECT_EQ(ColOf(rows[0], QStringLiteral("file_size")), QString::number(QFileInfo(local).size()));
    }

    // A refused save stores nothing and announces nothing; its error stays until the next save.
    notices.clear();
    // Without an option the handler uses its own file GUID again. Together with the clerk's
    // template set next, this makes the mismatched pair that the helper refuses.
    handler.SetOption(QString());
    handler.SetTplGUID(kClerksPrivate);
    EXPECT_FALSE(handler.SaveDocument(local, true));
    EXPECT_EQ(handler.GetLastError(), kWriteRefused);
    // Throws while an error is set and does nothing once it is cleared, as the last line of this
    // test shows.
    EXPECT_ANY_THROW(handler.RaiseLastError());
    EXPECT_TRUE(notices.isEmpty());
    // An unchanged save succeeds even with the foreign template still set, because nothing is
    // written, and it clears the earlier error.
    EXPECT_TRUE(handler.SaveDocument(local, false));
    EXPECT_EQ(handler.GetLastError(), QString());
    EXPECT_NO_THROW(handler.RaiseLastError());
}

TEST_P(TplFilesOnFirmDatabase, NewTemplateCommandsOpenTheStartDocumentOrStoreNothing)
{
    // Cancelled: nothing stored, nothing forwarded.
    {
        // The answer has to be in place before Run, which does not return until the modal dialog
        // is closed. The braces end this driver before the next one starts.
        ModalDriver driver({[](QDialog *d) { FindControl<QPushButton>(d, "cmdCancel")->click(); }});
        QString result = QStringLiteral("stale");
        EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.new'/>"), result), RCR_RESULT_USERCANCELED);
        EXPECT_EQ(driver.shown, 1);
        EXPECT_EQ(result, QString());
    }
    // The two templates are those from SetUp; no test file was stored before, hence the zero
    // below.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl")), QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_file")), QStringLiteral("0"));

    // The name typed here comes back in the stored record, the file name and the window caption.
    ModalDriver driver({[](QDialog *d) {
        FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("委托合同"));
        FindControl<QPushButton>(d, "cmdOK")->click();
    }});
    QString result;
    ASSERT_EQ(Run(QStringLiteral("<cmd name='tpl.new'/>"), result), RCR_RESULT_FORWARD) << result.toStdString();
    const QString tplGUID = Value(QStringLiteral("SELECT _guid_ FROM d_tpl WHERE tpl_name = '委托合同'"));
    const QString fileGUID = Value(QStringLiteral("SELECT _guid_ FROM d_tpl_file WHERE tpl_guid = $1"), {tplGUID});
    QString name;
    // The order of the options counts, as the lists are compared whole. The option guid is the
    // file's, and tpl_guid is the template's.
    EXPECT_EQ(ForwardedOptions(result, &name),
              (QStringList{QStringLiteral("guid=") + fileGUID, QStringLiteral("tpl_guid=") + tplGUID,
                           QStringLiteral("tpl_name=委托合同"), QStringLiteral("filename=") + temp + QStringLiteral("委托合同.docx"),
                           QStringLiteral("caption=新建模板 - 委托合同"), QStringLiteral("readonly=0")}));
    EXPECT_EQ(name, QStringLiteral("doc.edit"));
    // The handler must be registered with the host under the file GUID by the time the command is
    // forwarded, so that whoever opens the document can find it.
    auto *handler = qobject_cast<IPelkDocEditHandler *>(host->GetDocEditHandler(fileGUID));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetDocType(), PDED_WORD_DOC);
    // The handler's option is the file row, so its saves find the file by the _guid_ column.
    EXPECT_EQ(ColOf(handler->GetOption(), QStringLiteral("_guid_")), fileGUID);
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("委托合同.docx")));
}

TEST_P(TplFilesOnFirmDatabase, ANewTemplateWhoseStartDocumentFailsIsRemovedAgain)
{
    // Adding the file row now reads a table that does not exist, so the command fails after the
    // dialog has been confirmed.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.addfileitem"),
        QStringLiteral("<functiondef name='tpl.addfileitem'><function name='public.adddata'><param name='sql'>SELECT _guid_ "
                       "FROM d_tpl_file_missing</param></function></functiondef>")));
    ModalDriver driver({[](QDialog *d) {
        FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("半途"));
        FindControl<QPushButton>(d, "cmdOK")->click();
    }});
    QString result;
    EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.new'/>"), result), RCR_RESULT_ERROR);
    EXPECT_TRUE(result.contains(QStringLiteral("errmsg"))) << result.toStdString();
    // No template record may stay behind without its document; the error answer and the empty
    // table belong together.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl WHERE tpl_name = '半途'")), QStringLiteral("0"));
}

TEST_P(TplFilesOnFirmDatabase, FileCommandsDownloadOnceAndRefuseTemplatesWithoutDocument)
{
    const QString row = StoreStartFile(kOwn, QStringLiteral("Contract: A/B"));
    const QString fileGUID = ColOf(row, QStringLiteral("_guid_"));
    // The command takes the template's GUID, while the forwarded command further down carries the
    // file's.
    const QString cmd = QStringLiteral("<cmd name='tpl.editfile'><option name='guid' value='%1'/></cmd>").arg(kOwn);
    QString result;
    ASSERT_EQ(Run(cmd, result), RCR_RESULT_FORWARD) << result.toStdString();
    // StoreStartFile has left its local copy under the plain name, so the download gets "(1)".
    EXPECT_EQ(ForwardedOptions(result),
              (QStringList{QStringLiteral("guid=") + fileGUID, QStringLiteral("filename=") + temp + QStringLiteral("Contract_ A_B(1).docx"),
                           QStringLiteral("caption=修改模板 - Contract: A/B"), QStringLiteral("readonly=0")}));
    QObject *first = host->GetDocEditHandler(fileGUID);
    ASSERT_NE(first, nullptr);
    // Open already: the same handler, nothing downloaded.
    ASSERT_EQ(Run(cmd, result), RCR_RESULT_FORWARD);
    // An empty filename is how the answer says that the document is already open; the other
    // options stay the same.
    EXPECT_EQ(ForwardedOptions(result),
              (QStringList{QStringLiteral("guid=") + fileGUID, QStringLiteral("filename="),
                           QStringLiteral("caption=修改模板 - Contract: A/B"), QStringLiteral("readonly=0")}));
    EXPECT_EQ(host->GetDocEditHandler(fileGUID), first);
    // "(2)" would be the next free name, so its absence shows that no second copy was downloaded.
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("Contract_ A_B(2).docx")));

    QString name;
    ASSERT_EQ(Run(QStringLiteral("<cmd name='tpl.viewfile'><option name='guid' value='%1'/></cmd>").arg(kOwn), result),
              RCR_RESULT_FORWARD);
    // Viewing takes a copy of its own even while the document is open for editing, and so uses the
    // name "(2)" that the repeated edit left free.
    EXPECT_EQ(ForwardedOptions(result, &name),
              (QStringList{QStringLiteral("file=") + temp + QStringLiteral("Contract_ A_B(2).docx"), QStringLiteral("title=Contract: A/B"),
                           QStringLiteral("file_type=1"), QStringLiteral("file_guid=") + fileGUID}));
    EXPECT_EQ(name, QStringLiteral("doc.view"));

    // No document, or not visible: refused the same way.
    const QString other = QStringLiteral("{70000000-0000-0000-0000-0000000000C1}");
    AddTemplate(other, kAdminEmp, 0, 0, QStringLiteral("无文件"));
    // Two templates by two commands, four rounds, and the same error row is expected in each.
    for (const QString &guid : {other, kClerksPrivate}) {
        for (const char *command : {"tpl.editfile", "tpl.viewfile"}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(Run(QStringLiteral("<cmd name='%1'><option name='guid' value='%2'/></cmd>").arg(QLatin1String(command), guid),
                          result),
                      RCR_RESULT_ERROR);
            EXPECT_EQ(result, ErrorRow(kNoTplFile));
        }
    }
}

TEST_P(TplFilesOnFirmDatabase, ImportsStoreAWorkingCopyAndLeaveTheSourceAsItWas)
{
    struct Case
    {
        const char *name;
        const char *ext;
        bool withProperties;
        const char *presetName;
        const char *fileType;
    };
    // The Word case carries a name and a configuration in its properties; the RTF case has none,
    // so its dialog has to open with an empty name.
    const Case cases[] = {
        {"a Word document with template properties", "docx", true, "导入的名称", "1"},
        {"an RTF document", "rtf", false, "", "3"},
    };
    const QString source = dir.path() + QStringLiteral("/source");
    ASSERT_TRUE(QDir().mkpath(source));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = source + QStringLiteral("/原件.") + QLatin1String(c.ext);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/tpl_") + QLatin1String(c.ext) + QStringLiteral(".dat"), file));
        // QFile::copy takes over the permissions of the source, so the copy of a read-only
        // installed file could not be given properties below.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        if (c.withProperties) {
            auto helper = Helper();
            ASSERT_TRUE(helper->SetTplProperties(PDED_WORD_DOC, file, QString::fromUtf8(c.presetName), QStringLiteral("<imported/>")));
        }
        // Read after the properties are set, so the later comparison covers just what the import
        // does to the source.
        const QByteArray before = FileBytes(file);
        QString preset;
        // The preset name is read before it is overwritten. The lambda holds preset and c by
        // reference, so both have to live until the command returns.
        ModalDriver driver({[&](QDialog *d) {
            preset = FindControl<QLineEdit>(d, "txtName")->text();
            FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("导入") + QLatin1String(c.ext));
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        QString result;
        ASSERT_EQ(Run(QStringLiteral("<cmd name='tpl.importfile'><option name='file' value='%1'/></cmd>").arg(file), result),
                  RCR_RESULT_SUCCESS)
            << result.toStdString();
        EXPECT_EQ(preset, QString::fromUtf8(c.presetName));
        EXPECT_EQ(FileBytes(file), before);
        const QString tplGUID = ColOf(result, QStringLiteral("_guid_"));
        EXPECT_EQ(ColOf(result, QStringLiteral("tpl_file_type")), QLatin1String(c.fileType));
        // The stored file keeps the name of the source. The name from the dialog, such as
        // "导入docx", goes to the template and the document title.
        EXPECT_EQ(Value(QStringLiteral("SELECT file_name FROM d_tpl_file WHERE tpl_guid = $1"), {tplGUID}),
                  QStringLiteral("原件.") + QLatin1String(c.ext));
        if (c.withProperties) {
            EXPECT_EQ(Value(QStringLiteral("SELECT tpl_config FROM d_tpl WHERE _guid_ = $1"), {tplGUID}), QStringLiteral("<imported/>"));
            // The stored copy carries the name given in the dialog.
            const QString stored = temp + QStringLiteral("check.docx");
            // The property reader works on a path, so the stored bytes are written to a file of
            // their own first.
            auto rs = conn->execute(pelk::db::Statement{QStringLiteral("SELECT file_content FROM d_tpl_file WHERE tpl_guid = $1"), {tplGUID}});
            ASSERT_FALSE(rs->atEnd());
            ASSERT_NO_FATAL_FAILURE(WriteFile(stored, rs->field(0).value().toByteArray()));
            PuDocUpdater updater;
            QVariant title;
            ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, stored, QStringLiteral("$VMBT_TITLE"), title), 0);
            // The title was "导入的名称" in the source, so this value shows that the working copy was
            // changed before it was stored.
            EXPECT_EQ(title.toString(), QStringLiteral("导入docx"));
        }
        // The working copy went with the import.
        EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("原件.") + QLatin1String(c.ext)));
    }
    // A file that is not there, and a macro document.
    QString result;
    // The path is repeated in the message, and the whole error row is compared.
    EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.importfile'><option name='file' value='/nowhere/x.docx'/></cmd>"), result),
              RCR_RESULT_ERROR);
    EXPECT_EQ(result, ErrorRow(QStringLiteral("文件不存在：/nowhere/x.docx")));
    const QString macro = source + QStringLiteral("/m.docm");
    // Two bytes are enough, as the expected error is about the file type and not about the
    // content.
    ASSERT_NO_FATAL_FAILURE(WriteFile(macro, "PK"));
    EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.importfile'><option name='file' value='%1'/></cmd>").arg(macro), result),
              RCR_RESULT_ERROR);
    EXPECT_EQ(result, ErrorRow(QStringLiteral("Unsupported tpl file type.")));
}

TEST_P(TplFilesOnFirmDatabase, RecordCommandsAnswerAsTheirDialogsClose)
{
    QString result;
    {
        // Cancelling the edit dialog still answers success and returns the template's row, unlike
        // the view command below.
        ModalDriver driver({[](QDialog *d) { FindControl<QPushButton>(d, "cmdCancel")->click(); }});
        EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.edit'><option name='guid' value='%1'/></cmd>").arg(kOwn), result),
                  RCR_RESULT_SUCCESS);
        EXPECT_EQ(ColOf(result, QStringLiteral("tpl_name")), QStringLiteral("Contract: A/B"));
    }
    {
        ModalDriver driver({[](QDialog *d) { d->reject(); }});
        // Closing the view counts as cancelled, and result, still filled by the edit above, has to
        // be emptied.
        EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.view'><option name='guid' value='%1'/></cmd>").arg(kOwn), result),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(driver.shown, 1);
        EXPECT_EQ(result, QString());
    }
    EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.gettpl'/>"), result), RCR_RESULT_ERROR);
    EXPECT_EQ(result, ErrorRow(QStringLiteral("Not implemented yet...")));
    // Leaves just the notice of the deletion for the comparison below.
    notices.clear();
    EXPECT_EQ(Run(QStringLiteral("<cmd name='tpl.delete'><option name='guid' value='%1'/></cmd>").arg(kOwn), result),
              RCR_RESULT_SUCCESS);
    // The answer wraps its row in a data element and names the column guid, not _guid_ as in
    // template rows.
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='") + kOwn + QStringLiteral("'/></row></data>"));
    // A deletion is announced without a row, so the "+row" of the update notices is absent.
    EXPECT_EQ(notices, QStringList{QStringLiteral("3000 deleted ") + kOwn});
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl WHERE _guid_ = $1"), {kOwn}), QStringLiteral("0"));
}

// Runs every test above once per backend, with the backend's name in the test name, so a failure
// shows which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, TplFilesOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace
