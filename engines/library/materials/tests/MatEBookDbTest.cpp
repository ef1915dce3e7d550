// SPDX-License-Identifier: GPL-3.0-or-later
// Electronic documents of the installed library on a seeded firm database, both backends: the
// dialog driven offscreen through the host's runner, the record and its stored file.
#include "MatDbFixture.h"
#include "OwnHome.h"

#include "PelkLongWork.h"
#include "PlainTextCheck.h"
#include "WorkProgressPresenter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace mattest {
namespace {

const QByteArray kBytes = QByteArray("%PDF-1.4\n\x00\x01\xff ", 13) + QByteArrayLiteral("租赁合同");
const QString kStoredDoc = QStringLiteral("{69000000-0000-0000-0000-000000000001}");
const QString kStoredFile = QStringLiteral("{69000000-0000-0000-0000-0000000000F1}");

class EBookOnInstalledEngine : public MatOnInstalledEngine
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MatOnInstalledEngine::SetUp());
        QString temp;
        ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
        temp = QDir::cleanPath(temp) + u'/';
        ASSERT_TRUE(QDir().mkpath(temp));
        // As the host's start-up does: the engine reads files into the database from there only.
        host->GetPDAEngine()->SetTempFolder(temp);
        tempFolder = temp;
    }

    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmMatItemeBook"));
        MatOnInstalledEngine::TearDown();
    }

    QString LocalFile(const QString &sName)
    {
        const QString path = dir.filePath(sName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBytes);
        return path;
    }

    QByteArray StoredBytes(const QString &sFileGUID)
    {
        auto rs = conn.execute(
            pelk::db::Statement{QStringLiteral("SELECT file_content FROM d_mat_file WHERE _guid_ = $1"), {sFileGUID}});
        return rs->atEnd() ? QByteArray() : rs->field(0).value().toByteArray();
    }

    // A stored PDF document of the firm with its file.
    void AddStoredDocument()
    {
        AddMaterial(kStoredDoc, 2, QStringLiteral("合同范本"), kEBookGroup, kAdminEmp);
        Execute(QStringLiteral("INSERT INTO d_mat_file (_guid_, mat_guid, file_name, file_ext_name, file_size) "
                               "VALUES ($1, $2, '合同范本.pdf', 'pdf', 3)"),
                {kStoredFile, kStoredDoc});
        Execute(QStringLiteral("UPDATE d_mat SET mat_file_guid = $1, mat_file_type = 15, mat_file_name = '合同范本.pdf', "
                               "mat_version = '2.1' WHERE _guid_ = $2"),
                {kStoredFile, kStoredDoc});
    }

    // The path typed and the box left, as the user does.
    static void EnterPath(QDialog *dialog, const QString &sPath)
    {
        auto *box = FindControl<QLineEdit>(dialog, "txtFileName");
        ASSERT_NE(box, nullptr);
        box->setText(sPath);
        Q_EMIT box->editingFinished();
    }

    QTemporaryDir dir;
    QString tempFolder;
};

// The browse button opens in the user's documents, not where the program started, and then in the
// folder of the file he last chose there.
TEST_P(EBookOnInstalledEngine, BrowsingOpensInTheDocumentsThenWhereTheLastFileWasChosen)
{
    const pelk::test::OwnHome home;
    const QString documents = home.documents();
    ASSERT_TRUE(QFileInfo(documents).isDir());
    const QString path = LocalFile(QStringLiteral("租赁合同.pdf"));
    QStringList shownIn;
    // Answers the next file dialog: the file chosen, or cancelled for an empty name.
    const auto answer = [&shownIn](const QString &sFile) {
        QTimer::singleShot(0, [&shownIn, sFile] {
            auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!files) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            shownIn << QDir(files->directory()).absolutePath();
            if (sFile.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(sFile);
            static_cast<QDialog *>(files)->accept();
        });
    };
    QString result;
    const auto act = [&](QDialog *dialog) {
        auto *browse = FindControl<QToolButton>(dialog, "cmdBrowse");
        ASSERT_NE(browse, nullptr);
        answer({});
        browse->click();
        answer(path);
        browse->click();
        EXPECT_EQ(QDir::cleanPath(TextOf(dialog, "txtFileName")), QDir::cleanPath(path));
        SetText(dialog, "txtFileName", QString());
        answer({});
        browse->click();
        Click(dialog, "cmdCancel");
    };
    Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act});
    EXPECT_EQ(shownIn, (QStringList{documents, documents, QFileInfo(path).absolutePath()}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
}

TEST_P(EBookOnInstalledEngine, ANewDocumentIsStoredWithItsFileInOneGo)
{
    const QString path = LocalFile(QStringLiteral("Lease.final.PDF"));
    QString result;
    const auto act = [&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("电子文档"));
        EXPECT_EQ(TextOf(dialog, "txtVersion"), QStringLiteral("1.0"));
        auto *types = FindControl<QComboBox>(dialog, "icDocFileType");
        ASSERT_NE(types, nullptr);
        // The flagged types only: the case record formats are none of them.
        QStringList offered;
        PcuDataCtrlHelper helper;
        for (const char *key : {"1", "2", "3", "4", "11", "15", "16", "17", "100"})
            if (helper.ImageCombo_SelectItemByIDString(types, QLatin1String(key)))
                offered << QLatin1String(key);
        EXPECT_EQ(offered, (QStringList{"1", "2", "3", "4", "15", "16", "17", "100"}));
        types->setCurrentIndex(-1);
        EXPECT_TRUE(FindControl<QPushButton>(dialog, "cmdAddNew")->isVisible());
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemeBook-new"),
                         {"txtFileName", "icDocFileType", "txtName", "cmdAddNew", "cmdOK", "cmdBrowse"});
        EnterPath(dialog, QStringLiteral("  ") + path + QStringLiteral(" "));
        EXPECT_EQ(TextOf(dialog, "txtName"), QStringLiteral("Lease.final"));
        EXPECT_EQ(Picked(dialog, "icDocFileType"), QStringLiteral("15"));
        EXPECT_FALSE(types->isEnabled());
        SetText(dialog, "txtDesc", QStringLiteral("第一行\n第二行"));
        SetText(dialog, "txtAuthor", QStringLiteral("房管局"));
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kEBookGroup));
        Click(dialog, "cmdOK");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act}), RCR_RESULT_SUCCESS)
        << result.toStdString() << messages.texts().join(u'|').toStdString();
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    const QString fileGUID = ColOf(result, QStringLiteral("mat_file_guid"));
    ASSERT_FALSE(guid.isEmpty());
    ASSERT_FALSE(fileGUID.isEmpty());
    EXPECT_NE(guid, fileGUID);
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_type")), QStringLiteral("2"));
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_file_type")), QStringLiteral("15"));
    const QVariantList key{guid};
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_type FROM d_mat WHERE _guid_ = $1"), key), QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_name FROM d_mat WHERE _guid_ = $1"), key), QStringLiteral("Lease.final"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_desc FROM d_mat WHERE _guid_ = $1"), key),
              QStringLiteral("第一行\r\n第二行"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_version FROM d_mat WHERE _guid_ = $1"), key), QStringLiteral("1.0"));
    // The record keeps the file's name, not the user's folder.
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_file_name FROM d_mat WHERE _guid_ = $1"), key),
              QStringLiteral("Lease.final.PDF"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_file_guid FROM d_mat WHERE _guid_ = $1"), key), fileGUID);
    EXPECT_EQ(Value(QStringLiteral("SELECT create_emp_guid FROM d_mat WHERE _guid_ = $1"), key), kAdminEmp);
    EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat_group_xref WHERE mat_guid = $1"), key), kEBookGroup);
    EXPECT_EQ(Value(QStringLiteral("SELECT file_name FROM d_mat_file WHERE _guid_ = $1"), {fileGUID}),
              QStringLiteral("Lease.final.PDF"));
    EXPECT_EQ(Value(QStringLiteral("SELECT file_ext_name FROM d_mat_file WHERE _guid_ = $1"), {fileGUID}),
              QStringLiteral("PDF"));
    EXPECT_EQ(Value(QStringLiteral("SELECT file_size FROM d_mat_file WHERE _guid_ = $1"), {fileGUID}),
              QString::number(kBytes.size()));
    EXPECT_EQ(StoredBytes(fileGUID), kBytes);
    // The file belongs to its record.
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_guid FROM d_mat_file WHERE _guid_ = $1"), {fileGUID}), guid);
    // The copy the engine read is gone; the user's file stays.
    EXPECT_EQ(QDir(tempFolder).entryList({QStringLiteral("Lease*")}, QDir::Files), QStringList());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(notices, QStringList{QStringLiteral("4000 added ") + guid + QStringLiteral(" +row")});
    EXPECT_EQ(messages.texts(), QStringList());
}

// A scanned file of 50 MiB goes in through the dialog and comes back through the view, both moved off
// the window thread as the workstation moves them; a view the user cancels leaves no file behind.
TEST_P(EBookOnInstalledEngine, AFiftyMebibyteDocumentIsStoredAndReadBackWholeAndACancelledReadLeavesNoFile)
{
    const pelk::LongWorkPresenter previous = pelk::setLongWorkPresenter(&pelk::WorkProgressPresenter::present);
    const auto restore = qScopeGuard([&previous] { pelk::setLongWorkPresenter(previous); });
    QByteArray bytes(50 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + i / 4099) % 251);
    const QString path = dir.filePath(QStringLiteral("扫描件.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QString result;
    const auto act = [&](QDialog *dialog) {
        EnterPath(dialog, path);
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kEBookGroup));
        Click(dialog, "cmdOK");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act}), RCR_RESULT_SUCCESS)
        << result.toStdString() << messages.texts().join(u'|').toStdString();
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    const QString fileGUID = ColOf(result, QStringLiteral("mat_file_guid"));
    EXPECT_EQ(Value(QStringLiteral("SELECT file_size FROM d_mat_file WHERE _guid_ = $1"), {fileGUID}),
              QString::number(bytes.size()));
    EXPECT_TRUE(StoredBytes(fileGUID) == bytes);

    const QString view = QStringLiteral("mat.prepareview");
    ASSERT_EQ(Answer(HostFixture::Cmd(view, {QStringLiteral("guid=") + guid}), result), RCR_RESULT_SUCCESS)
        << ErrorText(result).toStdString();
    const QString local = ColOf(result, QStringLiteral("file"));
    EXPECT_EQ(local, tempFolder + QStringLiteral("扫描件.pdf"));
    QFile back(local);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_TRUE(back.readAll() == bytes);
    back.close();

    pelk::setLongWorkPresenter([](const pelk::LongWork &work, pelk::WorkProgress &progress) {
        progress.cancel();
        pelk::WorkProgressPresenter::present(work, progress);
    });
    const QStringList before = QDir(tempFolder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_NE(Answer(HostFixture::Cmd(view, {QStringLiteral("guid=") + guid}), result), RCR_RESULT_SUCCESS);
    EXPECT_TRUE(ErrorText(result).contains(pelk::workCancelledText())) << result.toStdString();
    EXPECT_EQ(QDir(tempFolder).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_P(EBookOnInstalledEngine, AFailingFileStoreLeavesNoRecordAndKeepsTheDialogOpen)
{
    ReplaceFunction(QStringLiteral("mat.addfileitem"),
                    QStringLiteral("<functiondef name=\"mat.addfileitem\"><function name=\"public.executesql\">"
                                   "<param name=\"sql\">INSERT INTO no_such_table (a) VALUES (1)</param>"
                                   "</function></functiondef>"));
    const QString path = LocalFile(QStringLiteral("章程.pdf"));
    QString result;
    int shown = 0;
    const auto act = [&](QDialog *dialog) {
        EnterPath(dialog, path);
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kEBookGroup));
        Click(dialog, "cmdOK");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(TextOf(dialog, "txtName"), QStringLiteral("章程"));
        Click(dialog, "cmdCancel");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act}, &shown), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_file")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref")), QStringLiteral("0"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(messages.texts().first().isEmpty());
    EXPECT_EQ(notices, QStringList());
}

// The group deleted by a colleague between the save's check and its write: the file that went in
// first goes back with the record, the dialog stays open and says the group is gone.
TEST_P(EBookOnInstalledEngine, AGroupDeletedBetweenTheCheckAndTheWriteStoresNoFile)
{
    ReplaceFunction(QStringLiteral("mat.isgroupallowed"), kCheckThenGroupDeleted);
    const QString path = LocalFile(QStringLiteral("章程.pdf"));
    QString result;
    const auto act = [&](QDialog *dialog) {
        EnterPath(dialog, path);
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kEBookGroup));
        Click(dialog, "cmdOK");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(TextOf(dialog, "txtName"), QStringLiteral("章程"));
        Click(dialog, "cmdCancel");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act}), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_group WHERE _guid_ = $1"), {kEBookGroup}), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_file")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref")), QStringLiteral("0"));
    EXPECT_EQ(messages.texts(), QStringList{kGroupGone});
    EXPECT_EQ(notices, QStringList());
}

TEST_P(EBookOnInstalledEngine, AMissingLocalFileIsRefusedAndNothingStored)
{
    QString result;
    const auto act = [&](QDialog *dialog) {
        EnterPath(dialog, dir.filePath(QStringLiteral("gone.pdf")));
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kEBookGroup));
        Click(dialog, "cmdOK");
        EXPECT_TRUE(dialog->isVisible());
        Click(dialog, "cmdCancel");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act}), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
    // Told in Chinese as the box is left and again on OK, the dialog kept.
    ASSERT_EQ(messages.texts().size(), 2);
    for (const QString &text : messages.texts()) {
        EXPECT_TRUE(text.contains(QStringLiteral("gone.pdf"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("找不到文件"))) << text.toStdString();
    }
}

// The browse opens on the file named in the box, which may have come with the record: a name that
// reads as a page where Qt lays it out, of a file that is not there, is told by the dialog's own box as
// text, drawing no picture, and the dialog stays for the file the user then picks.
TEST_P(EBookOnInstalledEngine, BrowsingFromAMissingFileIsToldPlainly)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    const QString missing = bait.fileNameMarkup() + QStringLiteral("合同.pdf");
    const QString picked = LocalFile(QStringLiteral("Lease.pdf"));
    std::vector<ShownBox> shown;
    bool stayed = false;
    QString result;
    const auto act = [&](QDialog *dialog) {
        FindControl<QLineEdit>(dialog, "txtFileName")->setText(dir.filePath(missing));
        AnsweredBoxes boxes(QMessageBox::Ok);
        boxes.fileDialogs = [&](QFileDialog *files) {
            QMetaObject::invokeMethod(files, "accept");
            stayed = files->isVisible();
            files->selectFile(picked);
            QMetaObject::invokeMethod(files, "accept");
        };
        FindControl<QToolButton>(dialog, "cmdBrowse")->click();
        shown = boxes.shown;
        EXPECT_EQ(TextOf(dialog, "txtFileName"), picked);
        Click(dialog, "cmdCancel");
    };
    Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act});
    EXPECT_TRUE(stayed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].plain);
    EXPECT_EQ(shown[0].read, QStringLiteral("文件“%1”不存在，请确认文件名是否正确。").arg(missing));
    EXPECT_FALSE(shown[0].picture);
}

TEST_P(EBookOnInstalledEngine, AnEditChangesTheRecordAloneAndAViewLocksEverything)
{
    AddStoredDocument();
    QString result;
    const auto edit = [](QDialog *dialog) {
        auto *file = FindControl<QLineEdit>(dialog, "txtFileName");
        EXPECT_TRUE(file->isReadOnly());
        // The file box shows the document's name.
        EXPECT_EQ(file->text(), QStringLiteral("合同范本"));
        EXPECT_FALSE(FindControl<QComboBox>(dialog, "icDocFileType")->isEnabled());
        EXPECT_EQ(Picked(dialog, "icDocFileType"), QStringLiteral("15"));
        EXPECT_FALSE(FindControl<QToolButton>(dialog, "cmdBrowse")->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(dialog, "cmdAddNew")->isVisible());
        EXPECT_EQ(TextOf(dialog, "txtVersion"), QStringLiteral("2.1"));
        EXPECT_EQ(Picked(dialog, "icSysGroup"), kEBookGroup);
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemeBook-edit"), {"txtName", "icSysGroup", "cmdOK"});
        SetText(dialog, "txtAuthor", QStringLiteral("律协"));
        Click(dialog, "cmdOK");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.edit"), {QStringLiteral("guid=") + kStoredDoc}), result, {edit}),
              RCR_RESULT_SUCCESS)
        << result.toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_author")), QStringLiteral("律协"));
    EXPECT_FALSE(result.contains(QStringLiteral("mat_file_"))) << result.toStdString();
    const QVariantList key{kStoredDoc};
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_author FROM d_mat WHERE _guid_ = $1"), key), QStringLiteral("律协"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_file_guid FROM d_mat WHERE _guid_ = $1"), key), kStoredFile);
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_file_name FROM d_mat WHERE _guid_ = $1"), key),
              QStringLiteral("合同范本.pdf"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_file_type FROM d_mat WHERE _guid_ = $1"), key), QStringLiteral("15"));
    const auto look = [](QDialog *dialog) {
        for (const char *box : {"txtFileName", "txtName", "txtAuthor", "txtVersion", "txtRemark"})
            EXPECT_TRUE(FindControl<QLineEdit>(dialog, box)->isReadOnly()) << box;
        EXPECT_TRUE(FindControl<QPlainTextEdit>(dialog, "txtDesc")->isReadOnly());
        EXPECT_FALSE(FindControl<QComboBox>(dialog, "icSysGroup")->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(dialog, "cmdOK")->isEnabled());
        EXPECT_TRUE(FindControl<QRadioButton>(dialog, "optMyMat")->isEnabled());
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemeBook-view"), {"cmdCancel", "optMyMat"});
        Click(dialog, "cmdCancel");
    };
    int shown = 0;
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("MAT.View"), {QStringLiteral("guid=") + kStoredDoc}), result, {look},
                     &shown),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_P(EBookOnInstalledEngine, ContinueAddingCarriesThePathTypeAuthorAndGroupWithNewGuids)
{
    const QString path = LocalFile(QStringLiteral("规则.txt"));
    QString result;
    const auto act = [&](QDialog *dialog) {
        EnterPath(dialog, path);
        SetText(dialog, "txtAuthor", QStringLiteral("法院"));
        SetText(dialog, "txtRemark", QStringLiteral("备"));
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kEBookGroup));
        Click(dialog, "cmdAddNew");
        EXPECT_EQ(TextOf(dialog, "txtName"), QString());
        EXPECT_EQ(TextOf(dialog, "txtRemark"), QString());
        EXPECT_EQ(TextOf(dialog, "txtAuthor"), QStringLiteral("法院"));
        EXPECT_EQ(TextOf(dialog, "txtFileName"), path);
        EXPECT_EQ(Picked(dialog, "icDocFileType"), QStringLiteral("4"));
        EXPECT_EQ(Picked(dialog, "icSysGroup"), kEBookGroup);
        SetText(dialog, "txtName", QStringLiteral("规则二"));
        Click(dialog, "cmdOK");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newebook")), result, {act}), RCR_RESULT_SUCCESS)
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat WHERE mat_type = 2 AND mat_author = '法院'")),
              QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(DISTINCT mat_file_guid) FROM d_mat")), QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_file WHERE file_name = '规则.txt'")), QStringLiteral("2"));
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_name")), QStringLiteral("规则二"));
    EXPECT_EQ(notices.size(), 2);
}

TEST_P(EBookOnInstalledEngine, TheSeededFirmFlagsTheDocumentTypesAndHasNoRetiredCodes)
{
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_s_doc_file_type WHERE material_flag <> 0")),
              QStringLiteral("8"));
    for (const char *code : {"docx", "xlsx", "rtf", "txt", "pdf", "ppt", "pptx"})
        EXPECT_EQ(Value(QStringLiteral("SELECT material_flag FROM s_s_doc_file_type WHERE _code_ = $1"),
                        {QLatin1String(code)}),
                  QStringLiteral("1"))
            << code;
    EXPECT_EQ(Value(QStringLiteral("SELECT material_flag FROM s_s_doc_file_type WHERE _type_ = 11")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_s_doc_file_type WHERE _code_ IN ('doc', 'xls') OR _type_ = 9")),
              QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT addable_flag + editable_flag FROM s_s_doc_file_type WHERE _code_ = 'pdf'")),
              QStringLiteral("0"));
}

TEST_P(EBookOnInstalledEngine, ADownloadComesUnderAPlainFreeNameInTheTempFolder)
{
    AddStoredDocument();
    Execute(QStringLiteral("UPDATE d_mat_file SET file_content = $1, file_size = $2 WHERE _guid_ = $3"),
            {kBytes, kBytes.size(), kStoredFile});
    auto helper = Helper();
    QString first;
    QString second;
    ASSERT_TRUE(helper->DownloadMatFile(kStoredDoc, first)) << helper->GetLastError().toStdString();
    ASSERT_TRUE(helper->DownloadMatFile(kStoredDoc, second)) << helper->GetLastError().toStdString();
    EXPECT_EQ(first, tempFolder + QStringLiteral("合同范本.pdf"));
    EXPECT_EQ(second, tempFolder + QStringLiteral("合同范本(1).pdf"));
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kBytes);
    const struct
    {
        const char *stored;
        QString expected; // empty: a braced GUID
    } cases[] = {
        {"a/b:c?.pdf", QStringLiteral("a_b_c_.pdf")},
        {".hidden.txt", QStringLiteral("hidden.txt")},
        {".pdf", QStringLiteral("pdf")},
        {"..", QString()},
        {"", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Execute(QStringLiteral("UPDATE d_mat_file SET file_name = $1 WHERE _guid_ = $2"),
                {QString::fromUtf8(c.stored), kStoredFile});
        QString local;
        ASSERT_TRUE(helper->DownloadMatFile(kStoredDoc, local)) << helper->GetLastError().toStdString();
        EXPECT_TRUE(local.startsWith(tempFolder));
        const QString name = local.mid(tempFolder.size());
        EXPECT_FALSE(name.contains(u'/'));
        if (!c.expected.isEmpty())
            EXPECT_EQ(name, c.expected);
        else
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-Fa-f-]{36}\\}$")).match(name).hasMatch())
                << name.toStdString();
        EXPECT_TRUE(QFile::exists(local));
    }
    // A control character never reaches the name (the engine's XML may carry it as a replacement).
    Execute(QStringLiteral("UPDATE d_mat_file SET file_name = $1 WHERE _guid_ = $2"),
            {QStringLiteral("x\u0001y.pdf"), kStoredFile});
    QString control;
    ASSERT_TRUE(helper->DownloadMatFile(kStoredDoc, control)) << helper->GetLastError().toStdString();
    EXPECT_FALSE(control.contains(QChar(1)));
    EXPECT_TRUE(control.startsWith(tempFolder + u'x'));
    EXPECT_TRUE(control.endsWith(QStringLiteral("y.pdf")));
    // A long stored name stays one file whose name the file system takes.
    Execute(QStringLiteral("UPDATE d_mat_file SET file_name = $1 WHERE _guid_ = $2"),
            {QString(QString(250, u'长') + QStringLiteral(".pdf")), kStoredFile});
    QString local;
    ASSERT_TRUE(helper->DownloadMatFile(kStoredDoc, local)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(QFile::exists(local));
    EXPECT_TRUE(local.endsWith(QStringLiteral("长长.pdf")));
    EXPECT_LE(local.mid(tempFolder.size()).toUtf8().size(), 240);
}

TEST_P(EBookOnInstalledEngine, AnotherEmployeesPrivateDocumentIsNeitherReadNorDownloaded)
{
    const QString doc = QStringLiteral("{69000000-0000-0000-0000-000000000002}");
    const QString file = QStringLiteral("{69000000-0000-0000-0000-0000000000F2}");
    AddMaterial(doc, 2, QStringLiteral("文员笔记"), kClerkCases, kClerkEmp);
    Execute(QStringLiteral("INSERT INTO d_mat_file (_guid_, mat_guid, file_name, file_content, file_size) "
                           "VALUES ($1, $2, 'n.txt', $3, 3)"),
            {file, doc, QByteArray("abc")});
    Execute(QStringLiteral("UPDATE d_mat SET mat_file_guid = $1, mat_file_type = 4 WHERE _guid_ = $2"), {file, doc});
    auto helper = Helper();
    QString info;
    ASSERT_TRUE(helper->GetMatFileInfo(doc, info)) << helper->GetLastError().toStdString();
    EXPECT_EQ(info, QString());
    QString local;
    EXPECT_FALSE(helper->DownloadMatFile(doc, local));
    EXPECT_EQ(helper->GetLastError(), kNotFound);
    EXPECT_EQ(local, QString());
    EXPECT_EQ(QDir(tempFolder).entryList({QStringLiteral("n*")}, QDir::Files), QStringList());
    // Its owner gets it.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp));
    auto owner = Helper();
    ASSERT_TRUE(owner->DownloadMatFile(doc, local)) << owner->GetLastError().toStdString();
    EXPECT_EQ(local, tempFolder + QStringLiteral("n.txt"));
}

// A colleague who learnt the GUID of the administrator's private file names it in a material of his
// own, through the dialogs' record store (which takes any row): refused in the user's words, in any
// spelling, and so is a file he stored apart himself; nothing reads through the refused record, and
// the administrator's deletion takes the file.
TEST_P(EBookOnInstalledEngine, AMaterialNamingAFileNotStoredForItIsRefusedAndReadsNothing)
{
    const QString doc = QStringLiteral("{69000000-0000-0000-0000-000000000003}");
    const QString file = QStringLiteral("{69000000-0000-0000-0000-0000000000F3}");
    const QString apart = QStringLiteral("{69000000-0000-0000-0000-0000000000F4}");
    AddMaterial(doc, 2, QStringLiteral("私人笔记"), kAdminCases, kAdminEmp);
    Execute(QStringLiteral("INSERT INTO d_mat_file (_guid_, mat_guid, file_name, file_content, file_size) "
                           "VALUES ($1, $2, 'secret.txt', $3, 3)"),
            {file, doc, QByteArray("abc")});
    Execute(QStringLiteral("UPDATE d_mat SET mat_file_guid = $1, mat_file_type = 4 WHERE _guid_ = $2"), {file, doc});
    Execute(QStringLiteral("INSERT INTO d_mat_file (_guid_, file_name, file_content, file_size) VALUES ($1, 'apart.txt', $2, 3)"),
            {apart, QByteArray("def")});

    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp));
    struct Crafted
    {
        const char *name;
        QString fileGUID;
    };
    const Crafted crafted[] = {
        {"another's file", file},
        {"another's file in lower case", file.toLower()},
        {"a file stored apart", apart},
    };
    int n = 0;
    for (const Crafted &row : crafted) {
        SCOPED_TRACE(row.name);
        const QString mine = QStringLiteral("{69000000-0000-0000-0000-00000000C00%1}").arg(++n);
        auto helper = Helper();
        const QString xml = QStringLiteral("<row><col name='_guid_' value='") + mine
            + QStringLiteral("'/><col name='mat_type' value='2'/><col name='mat_name' value='抄来的'/>"
                             "<col name='mat_file_type' value='4'/><col name='mat_file_guid' value='")
            + row.fileGUID + QStringLiteral("'/><col name='group_guid' value='") + kClerkCases + QStringLiteral("'/></row>");
        // The dialog's store, as a book or link dialog hands it its row.
        QString refusal;
        static_cast<IMgmtItemEvents &>(*helper).DataToAddAction(mine, xml, refusal);
        EXPECT_TRUE(refusal.contains(QStringLiteral("资料只能使用与它一起保存的文件，资料没有保存。"))) << refusal.toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat WHERE _guid_ = $1"), {mine}), QStringLiteral("0"));
        QString local;
        EXPECT_FALSE(helper->DownloadMatFile(mine, local));
        EXPECT_EQ(helper->GetLastError(), kNotFound);
        EXPECT_EQ(local, QString());
    }
    EXPECT_EQ(QDir(tempFolder).entryList({QStringLiteral("secret*")}, QDir::Files), QStringList());

    ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    auto owner = Helper();
    QString answer;
    ASSERT_TRUE(owner->DeleteItem(doc, &answer)) << owner->GetLastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_file WHERE _guid_ = $1"), {file}), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Backends, EBookOnInstalledEngine, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
} // namespace mattest
