// SPDX-License-Identifier: GPL-3.0-or-later
// The case document dialogs offscreen with the real document class on a seeded firm database, both
// backends: adding a local file, editing the properties, replacing the file, the checks of each
// dialog in their order with message and focus, the template menu of the new document dialog over a
// test library answering "tpl.find", and their looks.
#include "CaseCmdTestFixture.h"
#include "CaseDialogTestSupport.h"

#include "ICaseDocGenerator.h"
#include "ICaseDocItemDialog.h"
#include "clsCaseDocHelper.h"
#include "frmCaseDocAdd.h"
#include "frmCaseDocBase.h"
#include "frmCaseDocNew.h"
#include "frmCaseDocUpdate.h"

#include "clsCmdHandlerLibMgr.h"

#include "PdaeDbAccessEngine.h"

#include "PelkMessage.h"

#include "DbConnection.h"

#include "PcuGeneralItems.h"

#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"
#include "PlainTextCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// These sentences are compared whole and in order with messages.texts(), so a reworded message in
// a dialog has to be reworded here too. kNoCase, kNotFound and kNotVisible serve both the add and
// the update checks, and kNoFileType the checks of the add, update and new dialogs.
const QString kNotVisible = QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。");
const QString kNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kNoCase = QStringLiteral("请指定该文档所属的卷宗编号。");
const QString kNoDocType = QStringLiteral("请选择文档所属的类别。");
const QString kNoAuthor = QStringLiteral("请从指定文档作者。");
const QString kNoFile = QStringLiteral("请输入或选择对应的文档文件。");
const QString kFileMissing = QStringLiteral("你输入的文档文件不存在，请检查。");
const QString kNoFileType = QStringLiteral("请选择文档文件的类型。");
const QString kNoTitle = QStringLiteral("请输入文档标题（便于以后搜索）。");
const QString kNoDoc = QStringLiteral("请选择要更新的卷宗文档。");

// Reads the keys in the order the box shows them, so a comparison with a list also proves order,
// number and the absence of double entries. The key lies in item data under Qt::UserRole + 101
// behind one leading character, which mid(1) drops. An item without that data gives an empty
// string and still counts.
QStringList Keys(QDialog *dialog, const char *combo)
{
    QStringList keys;
    auto *box = Ctl<QComboBox>(dialog, combo);
    for (int i = 0; i < box->count(); ++i)
        keys.append(box->itemData(i, Qt::UserRole + 101).toString().mid(1));
    return keys;
}

// Types into a box and leaves it.
void Enter(QDialog *dialog, const char *box, const QString &sText)
{
    // setText alone does not emit QLineEdit's editingFinished, so the box is left as well. The
    // tests read what the dialog derived from the input, such as the title, the number or the file
    // type, directly after this returns.
    auto *edit = Ctl<QLineEdit>(dialog, box);
    edit->setText(sText);
    LeaveBox(edit);
}

void ClickOK(QDialog *dialog)
{
    Ctl<QPushButton>(dialog, "cmdOK")->click();
}

// Asks the dialog and not the application: QWidget::focusWidget() names the child that last got
// setFocus(), even while the window is not the active one. Read it before the dialog is gone,
// which is why the check loops call it inside their steps.
QString FocusName(QDialog *dialog)
{
    return dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
}

// The dialog as the user sees it: every caption whole, and it can be confirmed or left.
void Grab(QDialog *dialog, const QString &sName)
{
    ExpectShownWhole(dialog, QStringLiteral("casedoc-") + sName, {"cmdOK", "cmdCancel"});
}

// Tests compare the result with QString() for a column without a value. Qt treats a null and an
// empty string as equal, so such a check does not tell the two apart.
QString Col(const QString &sRowXml, const char *sName)
{
    PcuGeneralItems items;
    items.Parse(sRowXml);
    return items.GetItemValueByName(QLatin1String(sName));
}

// The dialog's row as it would go to its owner now.
QString DialogRow(QDialog *dialog)
{
    QString row;
    // A cross-cast from the window class to the interface the dialog also implements. A dialog
    // without that interface leaves the row empty, and the column comparisons of the caller then
    // fail instead of the program.
    if (auto *item = dynamic_cast<ICaseDocItemDialog *>(dialog))
        item->GetData(row);
    return row;
}

// Writes the start file the row asks for into the temp folder and answers 0.
class StartFileGenerator : public ICaseDocGenerator
{
public:
    // The rows go into a list owned by the fixture and held by reference, because the generator
    // itself belongs to whoever asked the factory for it and may be gone when the test looks. The
    // list must outlive the generator. sFolder has to end in a slash, as the file name is simply
    // appended to it.
    StartFileGenerator(QString sFolder, QStringList &cRows) : m_folder(std::move(sFolder)), m_rows(cRows) {}
    void SetHostObj(IPelkHost *) override {}
    qint32 GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename) override
    {
        // The row is recorded before the name is built, so the first request gives size 1 and the
        // file start-1.docx, the second start-2.docx. As the list is shared by the generators of
        // one test, their files do not overwrite each other.
        m_rows.append(sDocItemXml);
        sDocFilename = m_folder + QStringLiteral("start-") + QString::number(m_rows.size()) + QStringLiteral(".docx");
        QFile file(sDocFilename);
        if (file.open(QIODevice::WriteOnly))
            file.write("start file");
        return 0;
    }
    QString GetLastError() const override { return {}; }
    void RaiseLastError() override {}

private:
    QString m_folder;
    QStringList &m_rows;
};

// Runs the real helper and the real dialogs on top of the base fixture's host and database. Only
// the start file generator is replaced. What happens is observed in three places: the boxes in
// messages, the change notices in notices and the rows handed to the generator in generated.
class CaseDocDialogsDb : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in a called function returns from that function alone. The wrapper ends
        // this SetUp too, so nothing below works with a host or lookup that the base class did not
        // finish building.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        CaseClassFactory<ICaseDocHelper>::SetFactory([] { return std::make_unique<clsCaseDocHelper>(); });
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocNew>::SetFactory([] { return std::make_unique<frmCaseDocNew>(); });
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory([] { return std::make_unique<frmCaseDocAdd>(); });
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocUpdate>::SetFactory(
            [] { return std::make_unique<frmCaseDocUpdate>(); });
        // The lambda reads tempFolder when a generator is asked for, not now, so it may be
        // registered before the folder is known. It holds this fixture's pointer, and TearDown
        // must therefore take it out again before the fixture ends.
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory(
            [this] { return std::make_unique<StartFileGenerator>(tempFolder, generated); });
        for (const char *list : {"s_s_doc_type", "s_s_doc_category", "s_s_doc_file_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        // cleanPath drops a trailing slash and doubled separators, so adding one gives exactly
        // one: "/tmp/x//" becomes "/tmp/x" and then "/tmp/x/". The generator and the expected file
        // name of a new document both append to this string without a separator.
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        // The template finder through the host.
        clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
        ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") + HostFixture::LibXml(QStringLiteral("HostTestLibs.TestTplFindLib")) +
                                QStringLiteral("</libs>")))
            << libs->GetLastError().toStdString();
        ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
        // The library is reached as a QObject so that a test can steer its next answer through
        // properties: "row" is the template it hands back and "result.tpl.find" makes the search
        // fail. The cast gives null both for a module that was not loaded and for one that is no
        // QObject, and the next line stops on either.
        tplLib = dynamic_cast<QObject *>(libs->GetModuleObject(QStringLiteral("HostTestLibs.TestTplFindLib")));
        ASSERT_NE(tplLib, nullptr);
        auto *docs = Listener(PELK_DATACHANGE_ID_CASEDOC);
        ASSERT_NE(docs, nullptr);
        // Makes one slot per kind of notice, writing a line such as "added|2004|" followed by the
        // document GUID. The third argument of the signal is not recorded. The line is appended
        // before onNotice runs, so a hook that breaks the connection cannot lose the notice that
        // started it.
        const auto record = [this](const char *type) {
            return [this, type](qint32 id, const QString &dataId, const QString &) {
                notices.append(QStringLiteral("%1|%2|%3").arg(QLatin1String(type)).arg(id).arg(dataId));
                if (onNotice)
                    onNotice();
            };
        };
        QObject::connect(docs, &DataChangeListener::DataAdded, docs, record("added"));
        QObject::connect(docs, &DataChangeListener::DataUpdated, docs, record("updated"));
    }

    void TearDown() override
    {
        // The factories are static and would outlive this test object, the last one with a pointer
        // to it. They are emptied before the base class takes down the host and the database.
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocNew>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocUpdate>::SetFactory({});
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory({});
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // Opening with WriteOnly truncates, so a second call with the same name replaces the content.
    // The QFile is closed by its destructor as the function returns, so the bytes are on disk
    // before the caller names the path in a dialog.
    QString MakeFile(const QString &sName, const QByteArray &cContent)
    {
        const QString path = dir.filePath(QStringLiteral("local/") + sName);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cContent);
        return path;
    }

    QString Scalar(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return QStringLiteral("<none>");
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }

    QByteArray StoredBytes(const QString &sDocGuid)
    {
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT f.file_content FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid "
                           "WHERE d._guid_ = $1"),
            {sDocGuid}});
        return rs->atEnd() ? QByteArray("<none>") : rs->field(0).value().toByteArray();
    }

    // A stored document of kOwnCase with a text file.
    void StoreDoc(const QString &sDocGuid, const QString &sDocID, const QString &sAuthor)
    {
        // The file row's GUID is derived from the document's, so two stored documents get two file
        // rows and a test can change one and see the other untouched. replace() works in place,
        // hence the copy. A GUID without "-D" would give both rows the same GUID.
        const QString fileGuid = QString(sDocGuid).replace(QStringLiteral("-D"), QStringLiteral("-F"));
        // The file size 3 is the length of "old"; change the two together. The tests later read
        // "old" back to prove that a file was not touched.
        Execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_ext_name, file_content, file_size, "
                               "compress_flag) VALUES ($1, 'old.txt', 'txt', $2, 3, 0)"),
                {fileGuid, QByteArray("old")});
        // The document starts unprotected and with file type 4, the type the add dialog picks for
        // a .txt name. sAuthor goes into create_emp_guid as it is, so a caller can store an author
        // who is not in the employee list.
        Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, doc_type, doc_category, "
                               "doc_file_type, doc_file_guid, file_name, protect_flag, create_emp_guid, remark) "
                               "VALUES ($1, $2, $3, '旧标题', 1, 0, 4, $4, 'old.txt', 0, $5, '备注')"),
                {sDocGuid, kOwnCase, sDocID, fileGuid, sAuthor});
    }

    // Builds the answer of the template search as a row of columns. The GUID is the same for
    // whatever is asked, so two templates within a test differ in name, category and file type but
    // not by GUID, and a test that changes templates has to look at those.
    static QString TplRow(const QString &sType, const QString &sFileType, const QString &sName = QStringLiteral("起诉状模板"))
    {
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), Guid('T', 1));
        row.Add(QStringLiteral("tpl_name"), sName);
        row.Add(QStringLiteral("tpl_type"), sType);
        row.Add(QStringLiteral("tpl_file_type"), sFileType);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // "case.newdoc"'s dialog through the class, as the command drives it.
    bool NewDoc(const QString &sOptionXml, QString &sDocItemXml, QString &sFileItemXml)
    {
        // The same option row is passed as both input arguments. A dialog that was left without
        // storing also counts as done: the call answers true and the document row stays empty, so
        // callers tell cancelled from stored by sDocItemXml and not by the return value.
        clsCaseDocHelper helper;
        helper.SetHostObj(host.get());
        helper.SetDataChangeListener(Listener(PELK_DATACHANGE_ID_CASEDOC));
        const bool done = helper.NewItem(sOptionXml, sOptionXml, sDocItemXml, sFileItemXml, nullptr);
        EXPECT_TRUE(done) << helper.GetLastError().toStdString();
        return done;
    }

    // Ends in a slash once SetUp has run, so names are appended to it directly.
    QString tempFolder;
    // Points at the loaded library object. The fixture uses it but does not delete it.
    QObject *tplLib = nullptr;
    // Lines of the form kind, id and GUID in the order the notices arrived. Comparing the whole
    // list also proves that no second notice was sent.
    QStringList notices;
    // The document rows given to the start file generator, one for each start file made; its size
    // numbers the files.
    QStringList generated;
    // Runs after each notice is recorded.
    std::function<void()> onNotice;
};

} // namespace

// A local file added through "case.adddoc": the case's next number previewed, the title and file type
// taken from the file, the row and the bytes stored, notice type 0. A refused store keeps the window
// open with all input, and the next OK stores under the same document and file GUIDs.
TEST_P(CaseDocDialogsDb, AddStoresTheLocalFileAndRetriesWithTheSameGuids)
{
    // The upper-case extension and the space are deliberate test input: the file type must still
    // be found as 1, the title must lose just the extension, and the stored file name must keep
    // its spelling.
    const QString local = MakeFile(QStringLiteral("委托合同 v2.DOCX"), "PK-bytes");
    QString firstRow;
    QStringList shownAfterRefusal;
    // The steps are registered before the command runs, because the command returns only when the
    // dialog has closed. Results needed after that are carried out through the captured locals.
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("卷宗文档"));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtCaseID")->text(), QStringLiteral("2026-0001"));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QStringLiteral("2026-0001-1"));
        EXPECT_EQ(KeyOf(dialog, "icDocCategory"), QStringLiteral("0"));
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocCategory")->currentText(), QStringLiteral("（非特殊文档）"));
        // The list's own row for kind 0 gives way to the dialog's: one entry per key.
        EXPECT_EQ(Keys(dialog, "icDocCategory"), (QStringList{"0", "1"}));
        // Only addable categories and file types are offered for a new document.
        EXPECT_EQ(Keys(dialog, "icDocType"), (QStringList{"1", "2", "6", "7"}));
        EXPECT_EQ(Keys(dialog, "icDocFileType"), (QStringList{"1", "2", "3", "4"}));
        // The file type follows from the file name and stays closed to the user. It is opened when
        // the extension fits none of the listed types, as the check table of this dialog shows for
        // a PDF.
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocFileType")->isEnabled());
        // Blanks around the path are typed on purpose. The dialog has to trim them before it looks
        // for the file, or the title and type below would not be filled.
        Enter(dialog, "txtDocFile", QStringLiteral("  ") + local + QStringLiteral(" "));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("委托合同 v2"));
        EXPECT_EQ(KeyOf(dialog, "icDocFileType"), QStringLiteral("1"));
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocFileType")->isEnabled());
        Pick(dialog, "icDocType", QStringLiteral("7"));
        // Picking category 7 ticks the protect box by itself; the stored flag is then expected to
        // be 1 although the test did not tick it.
        EXPECT_TRUE(Ctl<QCheckBox>(dialog, "chkProtect")->isChecked());
        Ctl<QLineEdit>(dialog, "txtRemark")->setText(QStringLiteral("  首次  "));

        // The lawyer loses the case while the window is open: the store is refused.
        Execute(QStringLiteral("UPDATE d_case SET charge_emp_guid = $1, create_emp_guid = $1 WHERE _guid_ = $2"),
                {kOtherEmp, kOwnCase});
        ClickOK(dialog);
        EXPECT_TRUE(dialog->isVisible());
        // The boxes are copied at this moment and compared with the final list further down. Equal
        // lists prove that the refusal showed one message and that the second OK added none.
        shownAfterRefusal = messages.texts();
        // Takes the row after the refusal, with the GUIDs the dialog holds at that point. The
        // answer is compared with them later, so a dialog that drew new GUIDs for the second
        // attempt would fail.
        firstRow = DialogRow(dialog);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), QStringLiteral("0"));
        Execute(QStringLiteral("UPDATE d_case SET charge_emp_guid = $1, create_emp_guid = $1 WHERE _guid_ = $2"),
                {kAdminEmp, kOwnCase});
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    const Answer answer = Run(Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(shownAfterRefusal, QStringList{kNoCaseRight});
    EXPECT_EQ(messages.texts(), QStringList{kNoCaseRight});

    const QString docGuid = Col(answer.result, "_guid_");
    EXPECT_EQ(docGuid, Col(firstRow, "_guid_"));
    EXPECT_EQ(Col(answer.result, "doc_file_guid"), Col(firstRow, "doc_file_guid"));
    EXPECT_EQ(Col(answer.result, "doc_id"), QStringLiteral("2026-0001-1"));
    EXPECT_EQ(Col(answer.result, "doc_title"), QStringLiteral("委托合同 v2"));
    EXPECT_EQ(Col(answer.result, "file_name"), QStringLiteral("委托合同 v2.DOCX"));
    EXPECT_EQ(Col(answer.result, "doc_type"), QStringLiteral("7"));
    EXPECT_EQ(Col(answer.result, "doc_file_type"), QStringLiteral("1"));
    EXPECT_EQ(Col(answer.result, "protect_flag"), QStringLiteral("1"));
    EXPECT_EQ(Col(answer.result, "remark"), QStringLiteral("首次"));
    EXPECT_EQ(Col(answer.result, "create_emp_guid"), kAdminEmp);
    EXPECT_EQ(StoredBytes(docGuid), QByteArray("PK-bytes"));
    // OK was pressed twice but one notice is expected: the refused store must not announce a
    // document that is not there.
    EXPECT_EQ(notices, QStringList{QStringLiteral("added|2004|") + docGuid});
}

// The connection breaks between the store and the read of the stored row, as in a server restart: the
// command answers success with the dialog's row and says the document was stored, so the user does not
// add it again. On PostgreSQL the server ends the engine's own session; the embedded file has no server,
// so its engine is cut off.
TEST_P(CaseDocDialogsDb, AddStoredBeforeTheConnectionBrokeAnswersTheStoredDocument)
{
    const QString local = MakeFile(QStringLiteral("证据9.docx"), "PK-evidence");
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // The read after the break finds the connection gone instead of opening it again at once.
    engine->SetReConnectInterval(-1);
    // The hook runs inside the notice that the document was added, so the row is already stored
    // while the command has not yet read it back. This is what places the break between the two
    // steps.
    onNotice = [&] {
        onNotice = nullptr;
        if (isSqlite()) {
            engine->DisConnect();
            return;
        }
        // pg_backend_pid() names the session that runs it, so it has to be asked over the engine's
        // own connection. Asked anywhere else it would give a different session, and the engine
        // would keep its connection.
        const QVariant pid = engine->GetDatabaseConnection()->execute(QStringLiteral("SELECT pg_backend_pid()"))->field(0).value();
        Execute(QStringLiteral("SELECT pg_terminate_backend($1)"), {pid});
    };
    WhenShown([&](QDialog *dialog) {
        Enter(dialog, "txtDocFile", local);
        Pick(dialog, "icDocType", QStringLiteral("1"));
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    const Answer answer = Run(Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}));
    // Set again before the first ASSERT, since a failing ASSERT returns from the test and would
    // skip it.
    engine->SetReConnectInterval(30);
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("文档已经保存。与数据库的连接已断开，文档列表将在重新连接后更新。")});
    const QString docGuid = Col(answer.result, "_guid_");
    EXPECT_FALSE(docGuid.isEmpty());
    // The title can come from the dialog's row alone here, as the connection was cut before the
    // stored row could be read. The two queries after it confirm over the test's connection that
    // the database holds the same document, once.
    EXPECT_EQ(Col(answer.result, "doc_title"), QStringLiteral("证据9"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT doc_title FROM d_case_doc WHERE _guid_ = $1"), {docGuid}), QStringLiteral("证据9"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("added|2004|") + docGuid});
}

// The server goes away after the command's right check, before the dialog asks for its case: one box,
// the outage's sentence, and no dialog whose OK could only ask for a case.
TEST_P(CaseDocDialogsDb, AnOutageOpensNoAddDialogAndShowsOneBox)
{
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // The dialog is created after the command has checked the right to the case and before the
    // dialog loads that case. Cutting the connection while the factory runs hits this gap exactly.
    // The interval of -1 is set first so that the engine does not connect again at the next query.
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory([engine] {
        engine->SetReConnectInterval(-1);
        engine->DisConnect();
        return std::make_unique<frmCaseDocAdd>();
    });
    bool shown = false;
    // A guard against hanging: should a dialog open after all, the timer fires in its event loop,
    // notes it and rejects it, so the command returns and the test fails by its checks.
    QTimer::singleShot(0, qApp, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    const Answer answer = Run(Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}));
    // If no dialog ran an event loop, the timer is still waiting. It is let go here, because its
    // lambda refers to the local variable shown and must not run after the test has returned.
    QCoreApplication::processEvents();
    engine->SetReConnectInterval(30);
    // The outage is reported as a cancel and not as an error, in keeping with the single box: the
    // sentence has already been shown to the user, so no error is left for the caller to show
    // again.
    EXPECT_EQ(answer.code, RCR_RESULT_USERCANCELED) << answer.errMsg.toStdString();
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.texts(), QStringList{pelk::lostConnectionText()});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), QStringLiteral("0"));
}

// "case.editdoc": title, remark and protect flag change, the rest stays fixed; notice type 1. A stored
// author missing from the list opens the author box at OK, and the number shown stays the stored one.
TEST_P(CaseDocDialogsDb, EditChangesThePropertiesAndKeepsTheStoredNumber)
{
    // The author is an employee who is not in the loaded list, so the author box has no entry to
    // show and the first OK must stop there.
    StoreDoc(Guid('D', 1), QStringLiteral("2026-0001-7"), Guid('E', 9));
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QStringLiteral("2026-0001-7"));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("旧标题"));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocFile")->text(), QStringLiteral("old.txt"));
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtCaseID")->isReadOnly());
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtDocFile")->isReadOnly());
        EXPECT_FALSE(Ctl<QPushButton>(dialog, "cmdBrowse")->isEnabled());
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocType")->isEnabled());
        // Closed like the other fixed fields at first. It is opened by the failed author check
        // below, since the user could not otherwise get past that check.
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icEmp")->isEnabled());
        EXPECT_EQ(KeyOf(dialog, "icDocFileType"), QStringLiteral("4"));
        // Every category and file type is listed, so a stored one shows whether or not it is addable.
        // (PDF and PowerPoint among them, which no user adds.)
        EXPECT_EQ(Keys(dialog, "icDocFileType").size(), 12);
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral(" 新标题 "));
        Ctl<QCheckBox>(dialog, "chkProtect")->setChecked(true);
        ClickOK(dialog);
        EXPECT_EQ(messages.texts(), QStringList{kNoAuthor});
        EXPECT_TRUE(Ctl<QComboBox>(dialog, "icEmp")->isEnabled());
        EXPECT_EQ(FocusName(dialog), QStringLiteral("icEmp"));
        Pick(dialog, "icEmp", kAdminEmp);
        // Choosing an author must not fetch the next number of the case: the document keeps 7 even
        // though it is the only one stored.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QStringLiteral("2026-0001-7"));
        EXPECT_EQ(Col(DialogRow(dialog), "update_emp_guid"), kAdminEmp);
        // The number shown is not part of the row handed over, so storing cannot change it. The
        // query after the command finds the old number still in place.
        EXPECT_EQ(Col(DialogRow(dialog), "doc_id"), QString());
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    const Answer answer = Run(Cmd(QStringLiteral("case.editdoc"), {{QStringLiteral("guid"), Guid('D', 1)}}));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    // Joins six columns into one text, so one comparison covers what changed and what had to stay.
    // A NULL in one of them makes the whole expression NULL and the result "<null>". The last
    // column shows that the author picked in the dialog replaced the unlisted one.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT doc_title || '|' || protect_flag || '|' || doc_id || '|' || doc_file_type "
                                    "|| '|' || update_emp_guid || '|' || create_emp_guid FROM d_case_doc WHERE _guid_ = $1"),
                     {Guid('D', 1)}),
              QStringLiteral("新标题|1|2026-0001-7|4|") + kAdminEmp + u'|' + kAdminEmp);
    EXPECT_EQ(Col(answer.result, "doc_title"), QStringLiteral("新标题"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("updated|2004|") + Guid('D', 1)});
}

// "case.updatedocfile": the preselected document's file is replaced by the named local file, its
// type taken from the extension, and the employee who did it recorded.
TEST_P(CaseDocDialogsDb, UpdateReplacesTheFileAndRecordsTheEmployee)
{
    StoreDoc(Guid('D', 1), QStringLiteral("2026-0001-1"), kAdminEmp);
    // The second document makes the preselection visible: both are listed but the box must stand
    // on the second, not simply on the first entry. The first one also shows later that its file
    // was left alone.
    StoreDoc(Guid('D', 2), QStringLiteral("2026-0001-2"), kAdminEmp);
    const QString local = MakeFile(QStringLiteral("新版.rtf"), "{\\rtf1 new}");
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("更新卷宗文档"));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtCaseID")->text(), QStringLiteral("2026-0001"));
        EXPECT_EQ(Keys(dialog, "icDoc"), (QStringList{Guid('D', 1), Guid('D', 2)}));
        EXPECT_EQ(KeyOf(dialog, "icDoc"), Guid('D', 2));
        EXPECT_EQ(Keys(dialog, "icDocFileType"), (QStringList{"1", "2", "3", "4"}));
        Enter(dialog, "txtDocFile", local);
        EXPECT_EQ(KeyOf(dialog, "icDocFileType"), QStringLiteral("3"));
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    const Answer answer = Run(Cmd(QStringLiteral("case.updatedocfile"),
                                  {{QStringLiteral("guid"), Guid('D', 2)}, {QStringLiteral("case_guid"), kOwnCase}}));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(StoredBytes(Guid('D', 2)), QByteArray("{\\rtf1 new}"));
    EXPECT_EQ(StoredBytes(Guid('D', 1)), QByteArray("old"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT update_emp_guid || '|' || doc_file_type FROM d_case_doc WHERE _guid_ = $1"),
                     {Guid('D', 2)}),
              kAdminEmp + QStringLiteral("|3"));
    // Name and extension are read from the file row the document points to, not from the document
    // row, so the new name must have reached the table that holds the bytes.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT f.file_name || '|' || f.file_ext_name FROM d_case_doc d JOIN d_case_doc_file f "
                                    "ON f._guid_ = d.doc_file_guid WHERE d._guid_ = $1"),
                     {Guid('D', 2)}),
              QStringLiteral("新版.rtf|rtf"));
    EXPECT_EQ(Col(answer.result, "_guid_"), Guid('D', 2));
    EXPECT_EQ(notices, QStringList{QStringLiteral("updated|2004|") + Guid('D', 2)});
}

namespace {

// One check of a dialog: what the user does, then OK; the messages shown and where the focus ends.
struct CheckRow
{
    const char *name;
    // Run while the dialog is open and before OK is pressed. The steps may hold expectations of
    // their own about what the dialog shows in between.
    std::function<void(QDialog *)> steps;
    // Holds the boxes in the order shown, those raised during the steps included. With an unknown
    // case number, leaving the box gives kNotFound and OK then gives kNoCase, so the row lists
    // both.
    QStringList messages;
    const char *focus;
};

} // namespace

// The add dialog's checks in their order, each with its message and focus; a case typed by number is
// taken only when found and visible.
TEST_P(CaseDocDialogsDb, AddDialogChecksInOrder)
{
    const QString docx = MakeFile(QStringLiteral("a.docx"), "x");
    const QString pdf = MakeFile(QStringLiteral("a.pdf"), "x");
    const auto withCase = [](QDialog *dialog) { Enter(dialog, "txtCaseID", QStringLiteral(" 2026-0001 ")); };
    // Brings the dialog past its first checks. The author needs no step because the box is already
    // filled when the dialog opens; the row for a missing author has to empty it.
    const auto upToFile = [withCase](QDialog *dialog) {
        withCase(dialog);
        Pick(dialog, "icDocType", QStringLiteral("1"));
    };
    // Every row satisfies the checks that come before the one it is about, and so gets that
    // check's message rather than an earlier one. A check moved to another place in the dialog
    // shows up here as a different message or focus.
    const CheckRow rows[] = {
        {"case by number found", [](QDialog *dialog) {
             Enter(dialog, "txtCaseID", QStringLiteral("2026-0002"));
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QStringLiteral("2026-0002-1"));
         }, {kNoDocType}, "icDocType"},
        {"case not found", [](QDialog *dialog) {
             Enter(dialog, "txtCaseID", QStringLiteral("2099-0001"));
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QString());
         }, {kNotFound, kNoCase}, "txtCaseID"},
        {"case not visible", [](QDialog *dialog) { Enter(dialog, "txtCaseID", QStringLiteral("2026-0003")); },
         {kNotVisible, kNoCase}, "txtCaseID"},
        {"no category", withCase, {kNoDocType}, "icDocType"},
        {"no author", [upToFile](QDialog *dialog) {
             upToFile(dialog);
             Ctl<QComboBox>(dialog, "icEmp")->setCurrentIndex(-1);
         }, {kNoAuthor}, "icEmp"},
        {"no file", upToFile, {kNoFile}, "txtDocFile"},
        {"file missing", [upToFile, docx](QDialog *dialog) {
             upToFile(dialog);
             Enter(dialog, "txtDocFile", docx + QStringLiteral(".gone"));
         }, {kFileMissing}, "txtDocFile"},
        {"a folder", [upToFile, docx](QDialog *dialog) {
             upToFile(dialog);
             // A folder exists, so a mere test for existence would let it through. It has to be
             // answered like a missing file, and so does the device in the next row.
             Enter(dialog, "txtDocFile", QFileInfo(docx).path());
         }, {kFileMissing}, "txtDocFile"},
        {"a device", [upToFile](QDialog *dialog) {
             upToFile(dialog);
             Enter(dialog, "txtDocFile", QStringLiteral("/dev/null"));
         }, {kFileMissing}, "txtDocFile"},
        {"extension of no type", [upToFile, pdf](QDialog *dialog) {
             upToFile(dialog);
             // PDF is not among the types a user may add, so nothing is selected. The type box
             // opens for a choice by hand and OK asks for that choice.
             Enter(dialog, "txtDocFile", pdf);
             EXPECT_TRUE(Ctl<QComboBox>(dialog, "icDocFileType")->isEnabled());
         }, {kNoFileType}, "icDocFileType"},
        {"empty title", [upToFile, docx](QDialog *dialog) {
             upToFile(dialog);
             Enter(dialog, "txtDocFile", docx);
             // Blanked after the file was entered, because leaving the file box fills the title
             // with the file's name. Blanks alone count as no title.
             Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("  "));
         }, {kNoTitle}, "txtTitle"},
        {"protect rule", [upToFile](QDialog *dialog) {
             upToFile(dialog);
             // Category 7 ticks the box and going back to category 1 does not untick it. The
             // protection can be set by the category but is not taken away by it. OK then stops at
             // the missing file.
             Pick(dialog, "icDocType", QStringLiteral("7"));
             Pick(dialog, "icDocType", QStringLiteral("1"));
             EXPECT_TRUE(Ctl<QCheckBox>(dialog, "chkProtect")->isChecked());
         }, {kNoFile}, "txtDocFile"},
    };
    for (const CheckRow &row : rows) {
        SCOPED_TRACE(row.name);
        // The list of boxes belongs to the fixture and would otherwise carry the messages of the
        // previous row into this one.
        messages.shown.clear();
        QString focus;
        WhenShown([&](QDialog *dialog) {
            row.steps(dialog);
            ClickOK(dialog);
            EXPECT_TRUE(dialog->isVisible());
            focus = FocusName(dialog);
        });
        // Run without a case GUID, so the case box starts empty and the number has to be typed.
        // The steps end with the dialog still open, hence the expected answer is a cancel.
        const Answer answer = Run(Cmd(QStringLiteral("case.adddoc"), {}));
        EXPECT_EQ(answer.code, RCR_RESULT_USERCANCELED);
        EXPECT_EQ(messages.texts(), row.messages);
        EXPECT_EQ(focus, QLatin1String(row.focus));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), QStringLiteral("0"));
}

// The browse button offers the addable types as Qt filters under its title; the chosen file fills
// the box as typing would.
TEST_P(CaseDocDialogsDb, AddDialogBrowsesWithTheAddableTypes)
{
    // The filter text alternates label and pattern, separated by bars. A label that already shows
    // its pattern is taken as it is, while "Text" with "*.txt" becomes "Text (*.txt)", since Qt
    // reads the pattern from the brackets.
    EXPECT_EQ(frmCaseDocBase::QtNameFilters(QStringLiteral("Word 文档(*.docx)|*.docx|Text|*.txt")),
              (QStringList{QStringLiteral("Word 文档(*.docx)"), QStringLiteral("Text (*.txt)")}));
    const QString local = MakeFile(QStringLiteral("答辩状.txt"), "text");
    QStringList filters;
    QString title;
    WhenShown([&](QDialog *dialog) {
        // The click below does not return until the file dialog has closed. The call is therefore
        // queued first and runs in the file dialog's own event loop; called directly, it would
        // find no file dialog yet.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(files, nullptr);
                title = files->windowTitle();
                filters = files->nameFilters();
                files->selectFile(local);
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(files, "accept");
            },
            Qt::QueuedConnection);
        Ctl<QPushButton>(dialog, "cmdBrowse")->click();
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocFile")->text(), local);
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("答辩状"));
        EXPECT_EQ(KeyOf(dialog, "icDocFileType"), QStringLiteral("4"));
    });
    Run(Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}));
    EXPECT_EQ(title, QStringLiteral("选择添加到卷宗的文档"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Word 文档(*.docx)"), QStringLiteral("Excel 表格(*.xlsx)"),
                                    QStringLiteral("RTF 文本(*.rtf)"), QStringLiteral("文本文件(*.txt)")}));
}

// The add dialog's browse opens on the file named in the box, which may be a stored name: a name that
// reads as a page where Qt lays it out, of a file that is not there, is told by the dialog's own box
// as text, drawing no picture, and the dialog stays for another choice.
TEST_P(CaseDocDialogsDb, BrowsingForAMissingFileIsToldPlainly)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    // The folder is real and just the file name is missing, so the file dialog can open where the
    // box points and the complaint is about the name alone.
    const QString folder = QFileInfo(MakeFile(QStringLiteral("答辩状.txt"), "text")).path();
    const QString missing = bait.fileNameMarkup() + QStringLiteral("委托代理协议.txt");
    std::vector<ShownBox> shown;
    bool stayed = false;
    WhenShown([&](QDialog *dialog) {
        // Set without leaving the box, so the path reaches the browse button as it stands and the
        // first message comes from browsing.
        Ctl<QLineEdit>(dialog, "txtDocFile")->setText(folder + u'/' + missing);
        AnsweredBoxes boxes(QMessageBox::Ok);
        // Accepting a name that does not exist must leave the file dialog open, so its visibility
        // is read straight after. Rejecting it then lets the click return.
        boxes.fileDialogs = [&](QFileDialog *files) {
            QMetaObject::invokeMethod(files, "accept");
            stayed = files->isVisible();
            files->reject();
        };
        Ctl<QPushButton>(dialog, "cmdBrowse")->click();
        // The recorder ends with these steps, so what it saw is copied out for the checks after
        // the command.
        shown = boxes.shown;
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocFile")->text(), folder + u'/' + missing);
    });
    Run(Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}));
    EXPECT_TRUE(stayed);
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].plain);
    // The sentence must contain the markup literally, character for character. Had it been laid
    // out as rich text, the tags would be missing from what the user reads.
    EXPECT_EQ(shown[0].read, QStringLiteral("文件“%1”不存在，请确认文件名是否正确。").arg(missing));
    EXPECT_FALSE(shown[0].picture);
}

// The update dialog's checks in their order; a typed case that is not found or not visible empties the
// box and the document list.
TEST_P(CaseDocDialogsDb, UpdateDialogChecksInOrder)
{
    StoreDoc(Guid('D', 1), QStringLiteral("2026-0001-1"), kAdminEmp);
    const QString txt = MakeFile(QStringLiteral("b.txt"), "x");
    const QString pdf = MakeFile(QStringLiteral("b.pdf"), "x");
    // Brings the dialog past its case and document checks. Typing the number fills the document
    // list, so the document can be picked only afterwards.
    const auto withDoc = [](QDialog *dialog) {
        Enter(dialog, "txtCaseID", QStringLiteral("2026-0001"));
        Pick(dialog, "icDoc", Guid('D', 1));
    };
    const CheckRow rows[] = {
        {"no case", [](QDialog *) {}, {kNoCase}, "txtCaseID"},
        {"case not found", [](QDialog *dialog) {
             Enter(dialog, "txtCaseID", QStringLiteral("2099-0001"));
             // Unlike the number preview of the add dialog, the case box itself is emptied here,
             // which is why OK then also asks for a case.
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtCaseID")->text(), QString());
         }, {kNotFound, kNoCase}, "txtCaseID"},
        {"case not visible", [](QDialog *dialog) { Enter(dialog, "txtCaseID", QStringLiteral("2026-0003")); },
         {kNotVisible, kNoCase}, "txtCaseID"},
        {"no document", [](QDialog *dialog) { Enter(dialog, "txtCaseID", QStringLiteral("2026-0001")); }, {kNoDoc},
         "icDoc"},
        {"no file", withDoc, {kNoFile}, "txtDocFile"},
        {"file missing", [withDoc, txt](QDialog *dialog) {
             withDoc(dialog);
             Enter(dialog, "txtDocFile", txt + QStringLiteral("x"));
         }, {kFileMissing}, "txtDocFile"},
        {"a folder", [withDoc, txt](QDialog *dialog) {
             withDoc(dialog);
             Enter(dialog, "txtDocFile", QFileInfo(txt).path());
         }, {kFileMissing}, "txtDocFile"},
        {"extension of no type", [withDoc, pdf](QDialog *dialog) {
             withDoc(dialog);
             Enter(dialog, "txtDocFile", pdf);
         }, {kNoFileType}, "icDocFileType"},
    };
    for (const CheckRow &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        QString focus;
        WhenShown([&](QDialog *dialog) {
            row.steps(dialog);
            ClickOK(dialog);
            EXPECT_TRUE(dialog->isVisible());
            focus = FocusName(dialog);
        });
        // The class is called directly with empty options, so the dialog opens without a case or a
        // preselected document. Leaving it unconfirmed answers true with an empty result; false
        // would mean an error.
        clsCaseDocHelper helper;
        helper.SetHostObj(host.get());
        QString result;
        EXPECT_TRUE(helper.UpdateDocFileUI(QString(), QString(), result, nullptr)) << helper.GetLastError().toStdString();
        EXPECT_EQ(result, QString());
        EXPECT_EQ(messages.texts(), row.messages);
        EXPECT_EQ(focus, QLatin1String(row.focus));
    }
    EXPECT_EQ(StoredBytes(Guid('D', 1)), QByteArray("old"));
}

// The new document dialog: its checks, and the template menu over "tpl.find": a template fixes the
// category and the file type, one of a type the system cannot edit is refused, "CLEAR" is offered
// only while a template is held, the title is filled only while empty.
TEST_P(CaseDocDialogsDb, NewDialogTemplateMenuAndChecks)
{
    // Finds an entry by the key in its action data and not by its caption. An unknown key gives
    // null. The cast on the last return is needed because both returns of the lambda must have the
    // same type.
    const auto menuEntry = [](QDialog *dialog, const char *key) {
        for (QAction *action : dialog->findChild<QMenu *>(QStringLiteral("mnuTemplate"))->actions()) {
            if (action->data().toString() == QLatin1String(key))
                return action;
        }
        return static_cast<QAction *>(nullptr);
    };
    // Runs the entry's action without opening the menu. The cast holds because the fixture's
    // factory makes this very class for the new document dialog.
    const auto find = [](QDialog *dialog) { static_cast<frmCaseDocNew *>(dialog)->RunMenuEntry(QStringLiteral("FIND")); };
    const CheckRow rows[] = {
        {"no file type without a template", [](QDialog *dialog) {
             Pick(dialog, "icDocType", QStringLiteral("1"));
             Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("标题"));
         }, {kNoFileType}, "icDocFileType"},
        {"empty title", [](QDialog *dialog) {
             Pick(dialog, "icDocType", QStringLiteral("1"));
             Pick(dialog, "icDocFileType", QStringLiteral("4"));
         }, {kNoTitle}, "txtTitle"},
        {"template fixes category and file type", [this, find, menuEntry](QDialog *dialog) {
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTplName")->text(), QStringLiteral("(未指定模板)"));
             EXPECT_FALSE(Ctl<QLineEdit>(dialog, "txtTplName")->isEnabled());
             // Only editable types that are no record format start a document.
             EXPECT_EQ(Keys(dialog, "icDocFileType"), (QStringList{"1", "2", "3", "4"}));
             // The state of CLEAR is read after the menu was opened through its button, once
             // without and once with a template. The menu is closed again each time so that it
             // does not stay open over the dialog during the next steps.
             Ctl<QPushButton>(dialog, "cmdBrowsePush")->click();
             EXPECT_FALSE(menuEntry(dialog, "CLEAR")->isEnabled());
             dialog->findChild<QMenu *>(QStringLiteral("mnuTemplate"))->close();
             // The library's answer must be in place before the search runs. Category 7 and file
             // type 2 differ from each other, so mixing up the two boxes would show.
             tplLib->setProperty("row", TplRow(QStringLiteral("7"), QStringLiteral("2")));
             find(dialog);
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTplName")->text(), QStringLiteral("起诉状模板"));
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("起诉状模板"));
             EXPECT_EQ(KeyOf(dialog, "icDocType"), QStringLiteral("7"));
             EXPECT_EQ(KeyOf(dialog, "icDocFileType"), QStringLiteral("2"));
             EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocType")->isEnabled());
             EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocFileType")->isEnabled());
             Ctl<QPushButton>(dialog, "cmdBrowsePush")->click();
             EXPECT_TRUE(menuEntry(dialog, "CLEAR")->isEnabled());
             dialog->findChild<QMenu *>(QStringLiteral("mnuTemplate"))->close();
             // A second template leaves the title taken from the first.
             tplLib->setProperty("row", TplRow(QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("答辩状模板")));
             // Category 99 matches no entry of the list. The box is left without a selection and
             // open for the user, instead of being locked on nothing, and OK asks for the
             // category.
             find(dialog);
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("起诉状模板"));
             EXPECT_TRUE(Ctl<QComboBox>(dialog, "icDocType")->isEnabled());
             EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocType")->currentIndex(), -1);
         }, {kNoDocType}, "icDocType"},
        {"template of a type not editable refused", [this, find](QDialog *dialog) {
             // File type 13 is not offered for a new document. The template is dropped whole: no
             // GUID, no name and no title remain. Category and title are then filled by hand so
             // that OK gets as far as the file type, which gives the second message.
             tplLib->setProperty("row", TplRow(QStringLiteral("1"), QStringLiteral("13")));
             find(dialog);
             EXPECT_EQ(static_cast<frmCaseDocNew *>(dialog)->TemplateGuid(), QString());
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTplName")->text(), QStringLiteral("(未指定模板)"));
             EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QString());
             Pick(dialog, "icDocType", QStringLiteral("1"));
             Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("标题"));
         }, {QStringLiteral("该模板的文件类型不能在系统中编辑，不能用它新建卷宗文档。请选择其他模板。"), kNoFileType},
         "icDocFileType"},
        {"cancelled or refused search and clearing", [this, find](QDialog *dialog) {
             tplLib->setProperty("row", TplRow(QStringLiteral("1"), QStringLiteral("1")));
             find(dialog);
             // An empty row is how the library reports a cancelled search. The template chosen
             // just before has to stay.
             tplLib->setProperty("row", QString());
             find(dialog);
             EXPECT_EQ(static_cast<frmCaseDocNew *>(dialog)->TemplateGuid(), Guid('T', 1));
             // A search the host refuses shows nothing of its own and changes nothing.
             tplLib->setProperty("result.tpl.find", QStringLiteral("fail"));
             find(dialog);
             // Taken back at once, because the library object is shared by the rows of this table
             // and by the searches after it.
             tplLib->setProperty("result.tpl.find", QString());
             EXPECT_EQ(static_cast<frmCaseDocNew *>(dialog)->TemplateGuid(), Guid('T', 1));
             static_cast<frmCaseDocNew *>(dialog)->RunMenuEntry(QStringLiteral("CLEAR"));
             EXPECT_TRUE(Ctl<QComboBox>(dialog, "icDocFileType")->isEnabled());
             // Clearing the template opens the file type box again but keeps the selected type.
             // The selection is therefore removed by hand before OK, or the file type check would
             // pass.
             EXPECT_EQ(KeyOf(dialog, "icDocFileType"), QStringLiteral("1"));
             Ctl<QComboBox>(dialog, "icDocFileType")->setCurrentIndex(-1);
         }, {kNoFileType}, "icDocFileType"},
    };
    for (const CheckRow &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        QString focus;
        WhenShown([&](QDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新建卷宗文档"));
            row.steps(dialog);
            ClickOK(dialog);
            EXPECT_TRUE(dialog->isVisible());
            focus = FocusName(dialog);
        });
        QString doc;
        QString file;
        NewDoc(QStringLiteral("<row><col name='case_guid' value='%1'/></row>").arg(kOwnCase), doc, file);
        EXPECT_EQ(doc, QString());
        EXPECT_EQ(messages.texts(), row.messages);
        EXPECT_EQ(focus, QLatin1String(row.focus));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), QStringLiteral("0"));
}

// A new document from a template is stored with the template, its category and file type; the class
// answers the stored row with the working file and the file row.
TEST_P(CaseDocDialogsDb, NewDocumentFromATemplateIsStored)
{
    tplLib->setProperty("row", TplRow(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("律师函")));
    WhenShown([](QDialog *dialog) {
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QStringLiteral("2026-0001-1"));
        static_cast<frmCaseDocNew *>(dialog)->RunMenuEntry(QStringLiteral("FIND"));
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    QString doc;
    QString file;
    // Only the case number of this row is meant to be used. The GUID "x" and the remark are bait:
    // the stored document must have a GUID of its own and an empty remark.
    ASSERT_TRUE(NewDoc(QStringLiteral("<row><col name='case_id' value='2026-0001'/><col name='_guid_' value='x'/>"
                                      "<col name='remark' value='不读'/></row>"),
                       doc, file));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    const QString docGuid = Col(doc, "_guid_");
    EXPECT_NE(docGuid, QStringLiteral("x"));
    EXPECT_EQ(Col(doc, "tpl_guid"), Guid('T', 1));
    EXPECT_EQ(Col(doc, "doc_type"), QStringLiteral("2"));
    EXPECT_EQ(Col(doc, "doc_file_type"), QStringLiteral("1"));
    EXPECT_EQ(Col(doc, "doc_title"), QStringLiteral("律师函"));
    EXPECT_EQ(Col(doc, "remark"), QString());
    // Here the row names the working file with its full path, unlike a file added through
    // "case.adddoc", whose row carries the bare name. It is start-1.docx because the generator was
    // asked once.
    EXPECT_EQ(Col(doc, "file_name"), tempFolder + QStringLiteral("start-1.docx"));
    EXPECT_EQ(Col(file, "_guid_"), Col(doc, "doc_file_guid"));
    // These are the bytes the generator wrote, so the start file was read back from the temp
    // folder and stored with the document.
    EXPECT_EQ(StoredBytes(docGuid), QByteArray("start file"));
    ASSERT_EQ(generated.size(), 1);
    EXPECT_EQ(Col(generated[0], "tpl_guid"), Guid('T', 1));
    EXPECT_EQ(notices, QStringList{QStringLiteral("added|2004|") + docGuid});
}

// The three dialogs as the user sees them (saved for a look, not compared).
TEST_P(CaseDocDialogsDb, DialogsShowTheirTexts)
{
    // The update dialog needs a stored document to preselect. The title typed for the new dialog
    // gives its picture a realistic text; none of the three dialogs is confirmed, so the rows
    // returned are not looked at.
    StoreDoc(Guid('D', 1), QStringLiteral("2026-0001-1"), kAdminEmp);
    WhenShown([](QDialog *dialog) {
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("关于合同纠纷的起诉状（一审）"));
        Grab(dialog, QStringLiteral("new"));
    });
    QString doc;
    QString file;
    NewDoc(QStringLiteral("<row><col name='case_guid' value='%1'/></row>").arg(kOwnCase), doc, file);
    WhenShown([](QDialog *dialog) { Grab(dialog, QStringLiteral("add")); });
    Run(Cmd(QStringLiteral("case.adddoc"), {{QStringLiteral("case_guid"), kOwnCase}}));
    WhenShown([](QDialog *dialog) { Grab(dialog, QStringLiteral("update")); });
    Run(Cmd(QStringLiteral("case.updatedocfile"), {{QStringLiteral("guid"), Guid('D', 1)},
                                                       {QStringLiteral("case_guid"), kOwnCase}}));
}

// Runs each test above once per backend, with the backend in the test's name. Without this line
// the TEST_P bodies would have no parameter and would not run.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocDialogsDb, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
