// SPDX-License-Identifier: GPL-3.0-or-later
// New case documents and letters from templates, and new local documents and letters, offscreen with
// the real document class on a seeded firm database, both backends, through scripted generators: the
// name completion, the stored rows read back (also when the read fails), retries and cancelled
// generations, the letter dialog's checks and row, the replace question of a local file and the
// user's file left alone by a failed generation, and the dialogs' looks.
#include "CaseCmdTestFixture.h"

#include "ICaseDocDialogEvents.h"
#include "ICaseDocGenerator.h"
#include "ICaseDocItemDialog.h"
#include "clsCaseDocGenerator.h"
#include "clsCaseDocHelper.h"
#include "clsCaseLetterGenerator.h"
#include "frmCaseDocLetter.h"
#include "frmCaseDocNew.h"
#include "frmDocNew.h"
#include "frmDocNewLetter.h"

#include "clsCmdHandlerLibMgr.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PucContactSelector.h"

#include "OoxmlTestSupport.h"
#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"
#include "PelkFileName.h"
#include "PlainTextCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <deque>
#include <functional>

#include <sys/stat.h>

namespace {

// The expected message texts. The tests compare them whole with what the dialogs show, so a
// changed wording in a dialog has to be changed here too.
const QString kNoLetterCase = QStringLiteral("请指定该信函所属的卷宗编号。");
const QString kNoAuthor = QStringLiteral("请从指定文档作者。");
const QString kNoRecipient = QStringLiteral("请选择收信人。");
const QString kNoLetterTitle = QStringLiteral("请在标题处输入该信函的主题（便于以后搜索）。");
const QString kNoApprover = QStringLiteral("请从列表中选择该信函的审批领导。");
const QString kNoFileName = QStringLiteral("请指定所建文档存放文件夹和文件名。");
const QString kNoFileType = QStringLiteral("请选择文档文件的类型。");
const QString kNotWord = QStringLiteral("信函的内容模板必须是 Word 文档，该模板不能嵌入信头。请选择其他模板。");

// Steps run once the dialog shows modally; whatever they leave open is cancelled.
void WhenShown(std::function<void(QDialog *)> steps)
{
    // The call is queued because the dialog does not exist yet: NewItem, NewLocal or Run opens it
    // afterwards and blocks, and its modal event loop then delivers the call. WhenShown therefore
    // has to come before the call that opens the dialog, and one WhenShown serves one dialog.
    // Locals captured by reference stay alive, since the test function is still inside that
    // blocking call.
    QMetaObject::invokeMethod(
        qApp,
        [steps] {
            // A failed ASSERT leaves just this lambda. Without an active modal dialog the steps do
            // not run, and the test goes on with the failure recorded.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(dialog);
            // A dialog left open would keep its event loop running and the test would hang. A step
            // that fails an ASSERT and returns early ends here as well.
            if (dialog->isVisible())
                dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        },
        Qt::QueuedConnection);
}

template <class T>
T *Ctl(QDialog *dialog, const char *name)
{
    return FindControl<T>(dialog, name);
}

// Selects an entry by its id, not by its position. The combo keeps the id under Qt::UserRole + 101
// with a K in front, so Pick(dialog, "icDocType", "1") looks for "K1".
void Pick(QDialog *dialog, const char *combo, const QString &sId)
{
    auto *box = Ctl<QComboBox>(dialog, combo);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, Qt::UserRole + 101).toString() == u'K' + sId) {
            box->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
            // user. It is emitted by hand so that whatever the dialog has tied to a user's choice
            // runs too.
            Q_EMIT box->activated(i);
            return;
        }
    }
    // An id that is missing fails the test but does not stop it; the combo keeps its former
    // selection.
    ADD_FAILURE() << combo << " has no " << sId.toStdString();
}

void ClickOK(QDialog *dialog)
{
    Ctl<QPushButton>(dialog, "cmdOK")->click();
}

// Types into a box and leaves it.
void Enter(QDialog *dialog, const char *box, const QString &sText)
{
    auto *edit = Ctl<QLineEdit>(dialog, box);
    edit->setText(sText);
    // Setting the text alone does not tell the dialog that the user has finished with the box.
    // sendEvent delivers the event before it returns and does not take it over, so it may live on
    // the stack, and the text as completed by the dialog can be read directly after Enter.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// The dialog's control that holds the focus, or one of whose parts does.
QString FocusName(QDialog *dialog)
{
    // focusWidget gives the child that last got the focus within the dialog, even if the window is
    // not the active one. A control made of several widgets has the focus on an inner part, so the
    // loop climbs to the direct child of the dialog: focus inside the contact selector yields
    // "pcsRecipient". Without any focus the name is empty.
    QWidget *w = dialog->focusWidget();
    while (w && w->parentWidget() && w->parentWidget() != dialog)
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// The dialog as the user sees it: every caption whole, and it can be confirmed or left.
void Grab(QDialog *dialog, const QString &sName)
{
    ExpectShownWhole(dialog, QStringLiteral("caseletter-") + sName, {"cmdOK", "cmdCancel"});
}

// Tells a column that is not in the row from one that is there but empty. The tests depend on the
// difference: a letter without approval is sent with approval_emp_guid "<absent>", while its
// stored row answers an empty value.
QString Col(const QString &sRowXml, const char *sName)
{
    PcuGeneralItems items;
    items.Parse(sRowXml);
    return items.GetItemByName(QLatin1String(sName)) ? items.GetItemValueByName(QLatin1String(sName))
                                                      : QStringLiteral("<absent>");
}

QStringList ColNames(const QString &sRowXml)
{
    PcuGeneralItems items;
    items.Parse(sRowXml);
    QStringList names;
    // The items are counted from 1. Their order is kept, because the tests compare whole column
    // lists including the order.
    for (qint32 i = 1; i <= items.Count(); ++i)
        names.append(items.Item(i)->Name());
    return names;
}

// Asks the dialog for its current row through ICaseDocItemDialog. This works after a refused OK
// and also right after a successful one, as long as the steps still run. A dialog without that
// interface gives an empty string.
QString DialogRow(QDialog *dialog)
{
    QString row;
    if (auto *item = dynamic_cast<ICaseDocItemDialog *>(dialog))
        item->GetData(row);
    return row;
}

// A missing file gives a marker and not empty bytes, so it can't pass for an empty file.
QByteArray ReadAll(const QString &sFile)
{
    QFile file(sFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What the scripted generators answer, one step per call (0 when none is left), and what they got.
struct GeneratorScript
{
    // 0 makes the file, 1 stands for a generation cancelled by the user, and -1 for a failed one.
    // Taken from the front, so {-1, 1, 0} fails first, is cancelled next and succeeds on the third
    // call.
    std::deque<qint32> results;
    // Gets one entry per call whatever the result, so its size is also the running number in
    // "gen-N.docx" and "made N".
    QStringList rows;
    // The file name as the caller handed it in, recorded before the generator fills it. An empty
    // entry means that the caller named no file.
    QStringList names;
};

// Writes "made N" into the named file, or into a file of the temp folder when none is named; a
// failure leaves a partial file there too, as a real generator might.
class ScriptedGenerator : public ICaseDocGenerator
{
public:
    // The script is held by reference, because the factory makes new generator objects while
    // results and records have to last over all attempts of a test. The folder must end with a
    // slash, as file names are appended to it directly.
    ScriptedGenerator(QString sFolder, GeneratorScript &cScript) : m_folder(std::move(sFolder)), m_script(cScript) {}
    void SetHostObj(IPelkHost *) override {}
    qint32 GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename) override
    {
        // Recorded before the result is looked at, so failed and cancelled calls count as well.
        // With {-1, 1, 0} the successful call is number 3 and yields gen-3.docx with the content
        // "made 3".
        m_script.rows.append(sDocItemXml);
        m_script.names.append(sDocFilename);
        const qint32 result = m_script.results.empty() ? 0 : m_script.results.front();
        if (!m_script.results.empty())
            m_script.results.pop_front();
        // A cancelled generation returns before a file is touched and without an error text, which
        // is how the tests can expect that no error box follows.
        if (result == 1)
            return 1;
        // The name goes back to the caller through the reference parameter, also when the
        // generation then fails, so the caller knows which partial file there is to remove.
        if (sDocFilename.isEmpty())
            sDocFilename = m_folder + QStringLiteral("gen-") + QString::number(m_script.rows.size()) + QStringLiteral(".docx");
        QFile file(sDocFilename);
        if (file.open(QIODevice::WriteOnly))
            file.write(result == 0 ? "made " + QByteArray::number(m_script.rows.size()) : QByteArray("partial"));
        // As private as a temp file, and runnable: a local document made from it takes neither.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (result != 0)
            m_error = QStringLiteral("模板文件读取出错。");
        return result;
    }
    QString GetLastError() const override { return m_error; }
    // Throws only if a generation of this object has failed before; after a success or a
    // cancellation there is no text and the call does nothing.
    void RaiseLastError() override
    {
        if (!m_error.isEmpty())
            throw pelk::Error(-1, m_error);
    }

private:
    QString m_folder;
    GeneratorScript &m_script;
    QString m_error;
};

// Puts the real helper and dialogs in place through the class factories, but scripted generators
// behind them, so a test decides how each generation ends and can inspect what was asked for. A
// test that needs a real generator replaces the factory again in its own body.
class CaseDocLettersDb : public CaseCmdsOnFirmDatabase
{
protected:
    static inline const QString kRecipient = Guid('C', 1);
    // The one letterhead that SetUp stores. Two tests expect exactly one entry in icLetterHead, so
    // a further letterhead in SetUp would break them.
    static inline const QString kLetterhead = Guid('H', 1);

    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone. The wrapper stops
        // here too, before host, lookup and connection are used.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        CaseClassFactory<ICaseDocHelper>::SetFactory([] { return std::make_unique<clsCaseDocHelper>(); });
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocNew>::SetFactory([] { return std::make_unique<frmCaseDocNew>(); });
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocLetter>::SetFactory(
            [] { return std::make_unique<frmCaseDocLetter>(); });
        CaseClassFactory<ICaseDocItemDialog, frmDocNew>::SetFactory([] { return std::make_unique<frmDocNew>(); });
        CaseClassFactory<ICaseDocItemDialog, frmDocNewLetter>::SetFactory(
            [] { return std::make_unique<frmDocNewLetter>(); });
        // The lambda reads tempFolder when a generator is created, not now. That is why the
        // factory may be set before the folder is known further down.
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory(
            [this] { return std::make_unique<ScriptedGenerator>(tempFolder, docGen); });
        CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::SetFactory(
            [this] { return std::make_unique<ScriptedGenerator>(tempFolder, letterGen); });
        for (const char *list : {"s_s_doc_type", "s_s_doc_category", "s_s_doc_file_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        // cleanPath drops a trailing slash and one is added back, so the folder ends with exactly
        // one: "/tmp/t" and "/tmp/t/" both become "/tmp/t/". The generators and the expected file
        // names append to it directly.
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        // The engine gets the same normalized text, so that paths it builds can be compared as
        // strings with those the tests build.
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
        ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") + HostFixture::LibXml(QStringLiteral("HostTestLibs.TestTplFindLib")) +
                                QStringLiteral("</libs>")))
            << libs->GetLastError().toStdString();
        ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
        // The library object that answers the template search. A test puts a template row into its
        // "row" property and then runs the menu entry "FIND" of a dialog, which takes that row as
        // the user's choice.
        tplLib = dynamic_cast<QObject *>(libs->GetModuleObject(QStringLiteral("HostTestLibs.TestTplFindLib")));
        ASSERT_NE(tplLib, nullptr);
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, display_name, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, 'C-1', 1, '甲公司', $2, $2)"),
                {kRecipient, kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, system_flag) "
                               "VALUES ($1, '本所信头', 2, 1, 1)"),
                {kLetterhead});
        auto *docs = Listener(PELK_DATACHANGE_ID_CASEDOC);
        ASSERT_NE(docs, nullptr);
        // Each notice becomes one line such as "added|2004|" followed by the GUID. It is recorded
        // before onNotice runs, so a hook that disturbs the database can't lose it.
        QObject::connect(docs, &DataChangeListener::DataAdded, docs, [this](qint32 id, const QString &dataId) {
            notices.append(QStringLiteral("added|%1|%2").arg(id).arg(dataId));
            if (onNotice)
                onNotice();
        });
    }

    // The factories outlast a single test, and the two generator lambdas hold the pointer to this
    // fixture. They are taken out before the base class cleans up and the fixture is destroyed.
    void TearDown() override
    {
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocNew>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocLetter>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmDocNew>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmDocNewLetter>::SetFactory({});
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory({});
        CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::SetFactory({});
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // The first field of the first row as text, so counts are compared as "0" or "1". No row and a
    // NULL value give two different markers, which keeps them apart from an empty string.
    QString Scalar(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return QStringLiteral("<none>");
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }

    QString DocCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")); }

    // What the temp folder holds (the host's own files aside).
    QStringList TempFiles()
    {
        // Work files with the ending .tmp are included, so a test that expects an empty list also
        // notices one that was left behind.
        return QDir(tempFolder).entryList({QStringLiteral("*.docx"), QStringLiteral("*.txt"), QStringLiteral("*.tmp")},
                                          QDir::Files);
    }

    // The file lies in a folder of its own below the test directory, apart from the temp folder,
    // so TempFiles does not count it. An existing file of that name is overwritten. The content is
    // complete on return, because the QFile is closed when it goes out of scope.
    QString MakeFile(const QString &sName, const QByteArray &cContent)
    {
        const QString path = dir.filePath(QStringLiteral("mine/") + sName);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cContent);
        return path;
    }

    // The template row that the search hands to a dialog. The file type decides what a letter does
    // with it: "1" is accepted as a Word template, while "3" and "4" are refused in the tests. The
    // GUID is the same in all cases, so a test can look for Guid('T', 1) in the result.
    static QString TplRow(const QString &sFileType, const QString &sName = QStringLiteral("催款函正文"))
    {
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), Guid('T', 1));
        row.Add(QStringLiteral("tpl_name"), sName);
        row.Add(QStringLiteral("tpl_type"), QStringLiteral("2"));
        row.Add(QStringLiteral("tpl_file_type"), sFileType);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    static QString CaseRow(const QString &sExtra = {})
    {
        // sExtra goes into the row as it is and has to consist of whole col elements. Both values
        // are passed in one arg call, so a percent sign with a digit in sExtra is not taken for a
        // placeholder.
        return QStringLiteral("<row><col name='case_guid' value='%1'/>%2</row>").arg(kOwnCase, sExtra);
    }

    // The class as the commands drive it.
    bool NewItem(bool bLetter, const QString &sInitXml, QString &sDoc, QString &sFile)
    {
        clsCaseDocHelper helper;
        helper.SetHostObj(host.get());
        helper.SetDataChangeListener(Listener(PELK_DATACHANGE_ID_CASEDOC));
        const bool done = bLetter ? helper.NewItem_Letter(sInitXml, sInitXml, sDoc, sFile, nullptr)
                                  : helper.NewItem(sInitXml, sInitXml, sDoc, sFile, nullptr);
        EXPECT_TRUE(done) << helper.GetLastError().toStdString();
        return done;
    }

    // Like NewItem, but a local document has no stored file row, so there is just the one answer.
    bool NewLocal(bool bLetter, const QString &sInitXml, QString &sDoc)
    {
        clsCaseDocHelper helper;
        helper.SetHostObj(host.get());
        helper.SetDataChangeListener(Listener(PELK_DATACHANGE_ID_CASEDOC));
        const bool done = bLetter ? helper.NewItemLocal_Letter(sInitXml, sInitXml, sDoc, nullptr)
                                  : helper.NewItemLocal(sInitXml, sInitXml, sDoc, nullptr);
        EXPECT_TRUE(done) << helper.GetLastError().toStdString();
        return done;
    }

    // A letter ready to go: recipient, title.
    static void FillLetter(QDialog *dialog)
    {
        Ctl<PucContactSelector>(dialog, "pcsRecipient")->SetContactData(kRecipient);
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("催款函"));
    }

    QString tempFolder;
    // Belongs to the host's library manager, not to the fixture.
    QObject *tplLib = nullptr;
    QStringList notices;
    // Runs inside the notification, that is after the document is stored but before the helper
    // reads it back. A test that sets it has to clear it before it adds documents that should not
    // be disturbed.
    std::function<void()> onNotice;
    // With no results set, the generations succeed, so a test fills in the script only if it wants
    // a failure or a cancellation.
    GeneratorScript docGen;
    GeneratorScript letterGen;
};

} // namespace

// The completion of a typed file name: folder, base name and extension, with the default folder and
// the forced extension of the effective file type.
TEST(CompleteFileName, CompletesFolderAndForcedExtension)
{
    struct Row
    {
        const char *name;
        QString input;
        QString ext;
        QString expected;
    };
    const QString temp = QStringLiteral("/tmp/t/");
    // Two rows show that the extension is compared without regard to case and is rewritten only if
    // it differs: "/home/u/A.DOC" stays as it is for "doc", but becomes "/home/u/A.docx" for
    // "docx". An empty expected value means that no base name is left once folder, extension and
    // blanks are taken off, so ".docx" alone is no file name.
    const Row rows[] = {
        {"no folder: the temp folder", QStringLiteral("起诉状"), QStringLiteral("docx"), temp + QStringLiteral("起诉状.docx")},
        {"other extension of a Word type", QStringLiteral("/home/u/a.rtf"), QStringLiteral("docx"),
         QStringLiteral("/home/u/a.docx")},
        {"other extension of a text type", QStringLiteral("/home/u/a.docx"), QStringLiteral("txt"),
         QStringLiteral("/home/u/a.txt")},
        {"upper-case .DOC kept for doc", QStringLiteral("/home/u/A.DOC"), QStringLiteral("doc"), QStringLiteral("/home/u/A.DOC")},
        {"upper-case .DOCX kept for docx", QStringLiteral("/home/u/A.DOCX"), QStringLiteral("docx"),
         QStringLiteral("/home/u/A.DOCX")},
        {".DOC becomes docx for a letter", QStringLiteral("/home/u/A.DOC"), QStringLiteral("docx"),
         QStringLiteral("/home/u/A.docx")},
        {"only a folder", QStringLiteral("/home/u/"), QStringLiteral("docx"), QString()},
        {"only a folder, Windows form", QStringLiteral("D:\\docs\\"), QStringLiteral("docx"), QString()},
        {"only an extension", QStringLiteral(".docx"), QStringLiteral("docx"), QString()},
        {"only an extension after a folder", QStringLiteral("/home/u/.docx"), QStringLiteral("docx"), QString()},
        {"a dot in the folder part", QStringLiteral("/home/u.v/readme"), QStringLiteral("txt"),
         QStringLiteral("/home/u.v/readme.txt")},
        {"dots in the name", QStringLiteral("/home/u/a.b.rtf"), QStringLiteral("docx"), QStringLiteral("/home/u/a.b.docx")},
        {"blanks around the name", QStringLiteral("  /home/u/函 .docx  "), QStringLiteral("docx"),
         QStringLiteral("/home/u/函.docx")},
        {"only blanks", QStringLiteral("   "), QStringLiteral("docx"), QString()},
        {"no type: own extension kept", QStringLiteral("/home/u/a.rtf"), QString(), QStringLiteral("/home/u/a.rtf")},
        {"no type, no extension: no dot", QStringLiteral("a"), QString(), temp + QStringLiteral("a")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The last argument true forces the extension of the type onto the name.
        EXPECT_EQ(frmDocNewBase::CompleteFileName(row.input, row.ext, temp, true), row.expected);
    }
    // With false a typed extension is kept, so "a.rtf" stays .rtf although the type says docx. The
    // default folder is given without a slash here, and the result has one.
    EXPECT_EQ(frmDocNewBase::CompleteFileName(QStringLiteral("a.rtf"), QStringLiteral("docx"), QStringLiteral("/x"), false),
              QStringLiteral("/x/a.rtf"));
}

// "case.newdoc" confirmed after a failed generation: one document, one notice, the stored row with
// the working file and the file row. A cancelled variables question keeps the dialog open without an
// error box and leaves nothing behind; cancelling the dialog answers nothing.
TEST_P(CaseDocLettersDb, NewDocumentRetriesAndCancelledGeneration)
{
    // One entry for each of the three clicks on OK below: failed, cancelled, made.
    docGen.results = {-1, 1, 0};
    QStringList guids;
    WhenShown([&](QDialog *dialog) {
        Pick(dialog, "icDocType", QStringLiteral("1"));
        Pick(dialog, "icDocFileType", QStringLiteral("1"));
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("代理词"));
        ClickOK(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("模板文件读取出错。")});
        EXPECT_EQ(DocCount(), QStringLiteral("0"));
        // Cleared so that the check after the next click sees only boxes of the cancelled attempt,
        // and there must be none.
        messages.shown.clear();
        ClickOK(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(DocCount(), QStringLiteral("0"));
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    QString doc;
    QString file;
    ASSERT_TRUE(NewItem(false, CaseRow(), doc, file));
    // Fatal, because the entries are accessed by index below.
    ASSERT_EQ(docGen.rows.size(), 3);
    for (const QString &row : docGen.rows)
        guids.append(Col(row, "_guid_"));
    // The document keeps its GUID from the first attempt to the last, so a retry can't store a
    // second document under another one.
    EXPECT_EQ(guids[0], guids[2]);
    EXPECT_EQ(Col(doc, "_guid_"), guids[0]);
    EXPECT_EQ(DocCount(), QStringLiteral("1"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("added|2004|") + guids[0]});
    // The third call made the file, and the number counts the failed and the cancelled call too.
    EXPECT_EQ(Col(doc, "file_name"), tempFolder + QStringLiteral("gen-3.docx"));
    EXPECT_EQ(Col(doc, "doc_title"), QStringLiteral("代理词"));
    EXPECT_TRUE(Col(doc, "doc_id").startsWith(QStringLiteral("2026-0001-"))) << Col(doc, "doc_id").toStdString();
    EXPECT_EQ(Col(file, "_guid_"), Col(doc, "doc_file_guid"));
    // The failed and the cancelled attempt left no file in the temp folder.
    EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("gen-3.docx")});

    notices.clear();
    WhenShown([](QDialog *) {});
    // Filled beforehand, as file still is from the first run, so the checks prove that a cancelled
    // dialog empties both answers and does not merely leave them alone.
    doc = QStringLiteral("x");
    ASSERT_TRUE(NewItem(false, CaseRow(), doc, file));
    EXPECT_EQ(doc, QString());
    EXPECT_EQ(file, QString());
    EXPECT_TRUE(notices.isEmpty());
}

// The document is stored, but reading it back fails: the answer is still success, with the dialog's
// row and a file row of the file GUID, and the failure shown as a warning; the user is not led to
// store it twice.
TEST_P(CaseDocLettersDb, FailedReadBackAnswersTheStoredDocument)
{
    // The file table goes away the moment the document is announced, so both reads fail.
    onNotice = [this] { Execute(QStringLiteral("ALTER TABLE d_case_doc_file RENAME TO d_case_doc_file_hidden")); };
    WhenShown([](QDialog *dialog) {
        Pick(dialog, "icDocType", QStringLiteral("1"));
        Pick(dialog, "icDocFileType", QStringLiteral("1"));
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("代理词"));
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    QString doc;
    QString file;
    // Kept in a variable and asserted further down: an ASSERT at this point would leave the test
    // with the file table still renamed.
    const bool done = NewItem(false, CaseRow(), doc, file);
    // Cleared before the table gets its name back, so that no later notice renames it again.
    onNotice = nullptr;
    Execute(QStringLiteral("ALTER TABLE d_case_doc_file_hidden RENAME TO d_case_doc_file"));
    ASSERT_TRUE(done);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Warning);
    // Only the beginning is compared; the text after the colon is left open.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("文档已经保存，但读取它的数据时出错：")))
        << messages.shown[0].text.toStdString();
    ASSERT_EQ(docGen.rows.size(), 1);
    // With the read failing, the answer has to come from the row the dialog sent, so it is
    // compared with what the generator was given.
    EXPECT_EQ(Col(doc, "_guid_"), Col(docGen.rows[0], "_guid_"));
    EXPECT_EQ(Col(doc, "file_name"), tempFolder + QStringLiteral("gen-1.docx"));
    EXPECT_EQ(Col(doc, "doc_file_type"), QStringLiteral("1"));
    EXPECT_EQ(Col(file, "_guid_"), Col(docGen.rows[0], "doc_file_guid"));
    EXPECT_EQ(DocCount(), QStringLiteral("1"));
    EXPECT_EQ(notices.size(), 1);
}

// The letter dialog's checks in their order with message and focus; the approver combo follows the box.
TEST_P(CaseDocLettersDb, LetterDialogChecksInOrder)
{
    struct CheckRow
    {
        const char *name;
        QString init;
        std::function<void(QDialog *)> steps;
        QString message;
        const char *focus;
    };
    // Each row gives just enough to pass the checks before the one it names, in the order case,
    // author, recipient, title, approver. "no recipient" needs no steps, which shows that the case
    // row alone also leaves an author selected. A new check has to be added at its place in this
    // order, or the rows after it will stop at the wrong message.
    const CheckRow rows[] = {
        {"no case", QString(), [](QDialog *) {}, kNoLetterCase, "txtCaseID"},
        {"a case the user may not see", QString(),
         [](QDialog *dialog) { Enter(dialog, "txtCaseID", QStringLiteral("2026-0003")); }, kNoLetterCase, "txtCaseID"},
        {"no author", CaseRow(), [](QDialog *dialog) { Ctl<QComboBox>(dialog, "icEmp")->setCurrentIndex(-1); }, kNoAuthor,
         "icEmp"},
        {"no recipient", CaseRow(), [](QDialog *) {}, kNoRecipient, "pcsRecipient"},
        {"no title", CaseRow(),
         [](QDialog *dialog) { Ctl<PucContactSelector>(dialog, "pcsRecipient")->SetContactData(kRecipient); },
         kNoLetterTitle, "txtTitle"},
        {"approval without approver", CaseRow(),
         [](QDialog *dialog) {
             FillLetter(dialog);
             EXPECT_FALSE(Ctl<QComboBox>(dialog, "icApprovalEmp")->isEnabled());
             Ctl<QCheckBox>(dialog, "chkNeedApproval")->click();
             EXPECT_TRUE(Ctl<QComboBox>(dialog, "icApprovalEmp")->isEnabled());
         },
         kNoApprover, "icApprovalEmp"},
    };
    for (const CheckRow &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        QString focus;
        WhenShown([&](QDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新建信函"));
            row.steps(dialog);
            // Drops anything the steps themselves brought up, for example on leaving the case
            // number box, so that just the message of the click on OK is compared.
            messages.shown.clear();
            ClickOK(dialog);
            EXPECT_TRUE(dialog->isVisible());
            // Read while the dialog is still open; WhenShown cancels it right after these steps
            // and it is gone when the comparison runs.
            focus = FocusName(dialog);
        });
        QString doc;
        QString file;
        NewItem(true, row.init.isEmpty() ? QStringLiteral("<row/>") : row.init, doc, file);
        EXPECT_EQ(doc, QString());
        EXPECT_EQ(messages.texts(), QStringList{row.message});
        EXPECT_EQ(focus, QLatin1String(row.focus));
    }
    // No refused check got as far as the generator, and nothing was stored.
    EXPECT_TRUE(letterGen.rows.isEmpty());
    EXPECT_EQ(DocCount(), QStringLiteral("0"));
}

// A letter stored with approval after a refused attempt: the same GUIDs both times, the letter row in
// its order, the generator given the stored number and file GUID, the stored row with the approver.
// A non-Word content template is refused in the menu; option "approval_input" "0" locks approval.
TEST_P(CaseDocLettersDb, LetterIsStoredWithApprovalAndTheSameGuids)
{
    letterGen.results = {-1, 0};
    QStringList rowsSent;
    WhenShown([&](QDialog *dialog) {
        // The number shown in the dialog beforehand. The final one comes from the database, so
        // further down only its beginning and its agreement with the stored row are checked.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QStringLiteral("2026-0001-1"));
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icLetterHead")->count(), 1);
        auto *letter = static_cast<frmCaseDocLetter *>(dialog);
        // File type "3" is not a Word type. The refused template must leave no trace: no GUID, and
        // the name box still says that none is chosen.
        tplLib->setProperty("row", TplRow(QStringLiteral("3")));
        letter->RunMenuEntry(QStringLiteral("FIND"));
        EXPECT_EQ(messages.texts(), QStringList{kNotWord});
        EXPECT_EQ(letter->TemplateGuid(), QString());
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTplName")->text(), QStringLiteral("(未指定模板)"));
        messages.shown.clear();
        tplLib->setProperty("row", TplRow(QStringLiteral("1")));
        letter->RunMenuEntry(QStringLiteral("FIND"));
        // The accepted template also fills the empty title with its name, so this test never
        // enters a title itself.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("催款函正文"));
        Ctl<PucContactSelector>(dialog, "pcsRecipient")->SetContactData(kRecipient);
        Pick(dialog, "icLetterHead", kLetterhead);
        // The blanks around the text are there on purpose; the row sent later has to hold the
        // trimmed "第一次".
        Ctl<QLineEdit>(dialog, "txtRemark")->setText(QStringLiteral(" 第一次 "));
        // Comes before the choice of the approver, because icApprovalEmp is disabled until the box
        // is checked.
        Ctl<QCheckBox>(dialog, "chkNeedApproval")->click();
        Pick(dialog, "icApprovalEmp", kOtherEmp);
        ClickOK(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("模板文件读取出错。")});
        rowsSent.append(DialogRow(dialog));
        // The failed generation did hand back a file name, gen-1.docx, but it must not stay in the
        // dialog's row, or a retry would start with the name of a removed file.
        EXPECT_EQ(Col(rowsSent[0], "file_name"), QStringLiteral("<absent>"));
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
        rowsSent.append(DialogRow(dialog));
    });
    QString doc;
    QString file;
    ASSERT_TRUE(NewItem(true, CaseRow(), doc, file));
    ASSERT_EQ(rowsSent.size(), 2);
    // Compares names and order of the columns, so a column added to or moved in the letter's row
    // fails here. This is the row of the refused attempt; file_name joins it only after a
    // successful generation.
    EXPECT_EQ(ColNames(rowsSent[0]),
              (QStringList{"_guid_", "case_guid", "create_emp_guid", "doc_file_guid", "doc_file_type", "tpl_guid",
                           "tpl_doc_file_type", "doc_type", "letterhead_tpl_guid", "contact_guid", "doc_title", "remark",
                           "protect_flag", "approval_flag", "approval_emp_guid"}));
    EXPECT_EQ(Col(rowsSent[1], "file_name"), tempFolder + QStringLiteral("gen-2.docx"));
    ASSERT_EQ(letterGen.rows.size(), 2);
    EXPECT_EQ(Col(letterGen.rows[0], "_guid_"), Col(letterGen.rows[1], "_guid_"));
    EXPECT_EQ(Col(letterGen.rows[0], "doc_file_guid"), Col(letterGen.rows[1], "doc_file_guid"));
    // A reference into the list of rows. The next letter appends to that list and may move its
    // entries, so sent must not be used after the second NewItem below.
    const QString &sent = letterGen.rows[1];
    // The letter carries the number the database gave the stored row.
    EXPECT_EQ(Col(sent, "doc_id"), Col(doc, "doc_id"));
    EXPECT_TRUE(Col(sent, "doc_id").startsWith(QStringLiteral("2026-0001-"))) << Col(sent, "doc_id").toStdString();
    EXPECT_EQ(Col(sent, "letterhead_tpl_guid"), kLetterhead);
    EXPECT_EQ(Col(sent, "contact_guid"), kRecipient);
    EXPECT_EQ(Col(sent, "tpl_guid"), Guid('T', 1));
    EXPECT_EQ(Col(sent, "tpl_doc_file_type"), QStringLiteral("1"));
    EXPECT_EQ(Col(sent, "remark"), QStringLiteral("第一次"));
    EXPECT_EQ(DocCount(), QStringLiteral("1"));
    EXPECT_EQ(Col(doc, "doc_type"), QStringLiteral("2"));
    EXPECT_EQ(Col(doc, "doc_file_type"), QStringLiteral("1"));
    EXPECT_EQ(Col(doc, "approval_flag"), QStringLiteral("1"));
    EXPECT_EQ(Col(doc, "approval_emp_guid"), kOtherEmp);
    EXPECT_EQ(Col(doc, "letterhead_tpl_guid"), kLetterhead);
    EXPECT_EQ(Col(doc, "contact_guid"), kRecipient);
    EXPECT_EQ(Col(doc, "file_name"), tempFolder + QStringLiteral("gen-2.docx"));
    EXPECT_EQ(Col(file, "_guid_"), Col(doc, "doc_file_guid"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("added|2004|") + Col(doc, "_guid_")});

    // Without approval the row carries no approver, and the option locks the box.
    WhenShown([&](QDialog *dialog) {
        EXPECT_FALSE(Ctl<QCheckBox>(dialog, "chkNeedApproval")->isEnabled());
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icApprovalEmp")->isEnabled());
        EXPECT_FALSE(Ctl<QLineEdit>(dialog, "txtCaseID")->isReadOnly());
        FillLetter(dialog);
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    // The option travels as one more column of the initial row, next to the case.
    const QString options = CaseRow(QStringLiteral("<col name='approval_input' value='0'/>"));
    ASSERT_TRUE(NewItem(true, options, doc, file));
    EXPECT_EQ(Col(letterGen.rows.back(), "approval_flag"), QStringLiteral("0"));
    // The row sent leaves the column out altogether, while the stored row below has the column
    // with an empty value. Col keeps the two apart.
    EXPECT_EQ(Col(letterGen.rows.back(), "approval_emp_guid"), QStringLiteral("<absent>"));
    EXPECT_EQ(Col(doc, "approval_flag"), QStringLiteral("0"));
    EXPECT_EQ(Col(doc, "approval_emp_guid"), QString());
}

// "doc.new" onto an existing file: the question, No keeps the file and the dialog; a failed and a
// cancelled generation leave the user's file as it was (and no work file), Yes then replaces it.
TEST_P(CaseDocLettersDb, LocalDocumentAsksBeforeReplacingAndKeepsTheFileOnFailure)
{
    const QString mine = MakeFile(QStringLiteral("我的文件.txt"), "mine");
    // Three results for four clicks on OK: the first click is answered with No and never reaches
    // the generator.
    docGen.results = {-1, 1, 0};
    messages.answer = pelk::MessageAnswer::No;
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新建文档"));
        // A position in the list, not an id: the type "4" from the initial row is the fourth
        // entry.
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocFileType")->currentIndex(), 3);
        // The blanks must be gone in the question, in the answered row and in the path that is
        // written.
        Ctl<QLineEdit>(dialog, "txtFilename")->setText(QStringLiteral(" ") + mine + QStringLiteral(" "));
        ClickOK(dialog);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("文件“") + mine + QStringLiteral("”已经存在。要替换它吗？"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(docGen.rows.isEmpty());
        messages.shown.clear();
        messages.answer = pelk::MessageAnswer::Yes;
        ClickOK(dialog);
        // The first entry is compared with itself, so this line checks that two boxes came up and
        // that the second is the generator's error. The question is asked anew on every click,
        // since the earlier Yes is not remembered.
        EXPECT_EQ(messages.texts(), (QStringList{messages.shown[0].text, QStringLiteral("模板文件读取出错。")}));
        EXPECT_EQ(ReadAll(mine), QByteArray("mine"));
        messages.shown.clear();
        ClickOK(dialog);
        // Just the question: the cancelled generation adds no error box.
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ReadAll(mine), QByteArray("mine"));
        // The answer is still Yes from above, and this third generation succeeds.
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    QString doc;
    // The type from the initial row is taken over, its file name is not: the answered file_name
    // has to be the path typed in the dialog.
    ASSERT_TRUE(NewLocal(false, QStringLiteral("<row><col name='doc_file_type' value='4'/>"
                                               "<col name='file_name' value='/etc/ignored'/></row>"),
                         doc));
    EXPECT_EQ(ColNames(doc), (QStringList{"_guid_", "case_guid", "create_emp_guid", "doc_file_type", "file_name", "tpl_guid"}));
    EXPECT_EQ(Col(doc, "file_name"), mine);
    EXPECT_EQ(Col(doc, "doc_file_type"), QStringLiteral("4"));
    EXPECT_EQ(Col(doc, "case_guid"), QString());
    // The third call of the generator made the content; the refused first click did not count.
    EXPECT_EQ(ReadAll(mine), QByteArray("made 3"));
    ASSERT_EQ(docGen.names.size(), 3);
    // The generator is never handed the user's file: it writes into the temp folder.
    for (const QString &name : docGen.names)
        EXPECT_EQ(name, QString());
    // After the success as well, nothing of the generated file may remain in the temp folder.
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u'|').toStdString();
    // A local document is neither stored in the database nor announced.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(DocCount(), QStringLiteral("0"));
}

// A name that reads as a page where Qt lays it out, in the box when the user browses: the save dialog
// proposes it as a plain name; onto the file of that name it asks its own question, which shows the
// name as text and draws no picture, and Yes takes the file.
TEST_P(CaseDocLettersDb, BrowsingOntoAFileThatIsThereIsAskedAboutPlainly)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    const QString name = bait.fileNameMarkup() + QStringLiteral("委托代理协议.txt");
    const QString safe = pelk::safeFileName(name);
    // Makes sure that the name and its plain form really differ; otherwise the test would prove
    // nothing.
    ASSERT_FALSE(safe.contains(u'<'));
    const QString mine = MakeFile(safe, "mine");
    const QString folder = QFileInfo(mine).path();
    QString proposed;
    std::vector<ShownBox> shown;
    QString chosen;
    WhenShown([&](QDialog *dialog) {
        Ctl<QLineEdit>(dialog, "txtFilename")->setText(folder + u'/' + name);
        // Answers the message boxes while it is in scope, so it has to exist before the browse
        // button is clicked, and what it recorded is copied out before the steps end.
        AnsweredBoxes boxes(QMessageBox::Yes);
        boxes.fileDialogs = [&](QFileDialog *files) {
            // The proposed name is read before the dialog is accepted. value(0) gives an empty
            // string if nothing is selected, where an index would be out of range.
            proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            // Called by name through the meta-object, because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(files, "accept");
        };
        Ctl<QPushButton>(dialog, "cmdBrowseFile")->click();
        shown = boxes.shown;
        chosen = Ctl<QLineEdit>(dialog, "txtFilename")->text();
    });
    QString doc;
    // The dialog is cancelled after browsing, so the result does not matter here.
    NewLocal(false, QStringLiteral("<row><col name='doc_file_type' value='4'/></row>"), doc);
    EXPECT_EQ(proposed, safe);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].plain);
    // The question of the browse button has a comma before its second half, while the one asked on
    // OK has a full stop. The two texts are separate and are not to be unified in the tests alone.
    EXPECT_EQ(shown[0].read, QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(safe));
    EXPECT_FALSE(shown[0].picture);
    EXPECT_EQ(chosen, mine);
    // Yes only accepts the path into the box. The file itself is not touched by browsing.
    EXPECT_EQ(ReadAll(mine), QByteArray("mine"));
}

// A generated local document takes the user's umask, or the mode of the file it replaces, not the
// mode of the temp file it was made in.
TEST_P(CaseDocLettersDb, ALocalDocumentTakesTheUmaskNotTheTempFilesMode)
{
    struct Case
    {
        const char *name;
        mode_t umask;
        int existing; // -1: a new file
        const char *expected;
    };
    // A new file gets 0666 without the bits of the umask: 077 leaves 600 and 022 leaves 644. The
    // third case replaces a file with mode 640, which must survive although the umask would give
    // 644. The scripted generator makes its temp file with mode 700, so a mode that was carried
    // over would show in all three.
    const Case cases[] = {
        {"new077", 077, -1, "600"},
        {"new022", 022, -1, "644"},
        {"group022", 022, 0640, "640"},
    };
    // The umask can be read only by setting it, and it applies to the whole process. The guard
    // puts the old value back on every way out, including a failed ASSERT in the loop, so later
    // tests are not affected.
    const mode_t before = ::umask(022);
    const auto back = qScopeGuard([before] { ::umask(before); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::umask(c.umask);
        const QString mine = dir.filePath(QStringLiteral("mine/") + QString::fromLatin1(c.name) + QStringLiteral(".txt"));
        QDir().mkpath(QFileInfo(mine).path());
        if (c.existing >= 0) {
            MakeFile(QString::fromLatin1(c.name) + QStringLiteral(".txt"), "old");
            // Set explicitly, because a file created under the umask 022 would have the mode 644
            // and the case would show nothing.
            ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), mode_t(c.existing)), 0);
        }
        // Needed for the case with an existing file, where the replace question comes up.
        messages.answer = pelk::MessageAnswer::Yes;
        WhenShown([&](QDialog *dialog) {
            Ctl<QLineEdit>(dialog, "txtFilename")->setText(mine);
            ClickOK(dialog);
            EXPECT_FALSE(dialog->isVisible());
        });
        QString doc;
        ASSERT_TRUE(NewLocal(false, QStringLiteral("<row><col name='doc_file_type' value='4'/></row>"), doc));
        EXPECT_EQ(Col(doc, "file_name"), mine);
        EXPECT_TRUE(ReadAll(mine).startsWith("made"));
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(mine).constData(), &st), 0);
        // The mask takes off the file type bits, and the rest is compared as octal text, so
        // 0100644 becomes "644".
        EXPECT_EQ(QString::number(st.st_mode & 07777, 8), QLatin1String(c.expected));
    }
}

// "新建文档"'s checks and the extension of the effective type; a local letter's checks, its row and the
// name always completed to .docx.
TEST_P(CaseDocLettersDb, LocalDialogsCompleteNamesAndCheck)
{
    const QString folder = dir.filePath(QStringLiteral("mine/"));
    QDir().mkpath(folder);
    WhenShown([&](QDialog *dialog) {
        Enter(dialog, "txtFilename", QStringLiteral("说明.rtf"));
        // No type is chosen yet, so the typed extension .rtf is kept and just the folder is added.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtFilename")->text(), tempFolder + QStringLiteral("说明.rtf"));
        ClickOK(dialog);
        EXPECT_EQ(messages.texts(), QStringList{kNoFileType});
        EXPECT_EQ(FocusName(dialog), QStringLiteral("icDocFileType"));
        Pick(dialog, "icDocFileType", QStringLiteral("4"));
        // Choosing the type rewrites the name at once, without the name box being entered again.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtFilename")->text(), tempFolder + QStringLiteral("说明.txt"));
        // A template decides the type, and so the extension.
        tplLib->setProperty("row", TplRow(QStringLiteral("1")));
        static_cast<frmDocNew *>(dialog)->RunMenuEntry(QStringLiteral("FIND"));
        // With a template chosen, the type is no longer the user's to set; the extension follows
        // the template's Word type.
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocFileType")->isEnabled());
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtFilename")->text(), tempFolder + QStringLiteral("说明.docx"));
        messages.shown.clear();
        // A folder without a file name is no name at all, so the box is emptied and OK refuses it.
        Enter(dialog, "txtFilename", folder);
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtFilename")->text(), QString());
        ClickOK(dialog);
        EXPECT_EQ(messages.texts(), QStringList{kNoFileName});
        EXPECT_EQ(FocusName(dialog), QStringLiteral("txtFilename"));
        Enter(dialog, "txtFilename", folder + QStringLiteral("新文档"));
        messages.shown.clear();
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    QString doc;
    ASSERT_TRUE(NewLocal(false, CaseRow(), doc));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Col(doc, "file_name"), folder + QStringLiteral("新文档.docx"));
    EXPECT_EQ(Col(doc, "doc_file_type"), QStringLiteral("1"));
    EXPECT_EQ(Col(doc, "tpl_guid"), Guid('T', 1));
    EXPECT_EQ(Col(doc, "case_guid"), kOwnCase);
    // The first call of the document generator in this test; the refused clicks before it never
    // got that far.
    EXPECT_EQ(ReadAll(folder + QStringLiteral("新文档.docx")), QByteArray("made 1"));

    messages.shown.clear();
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新建往来信函文档"));
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icLetterHead")->count(), 1);
        Enter(dialog, "txtFilename", folder + QStringLiteral("致甲公司.rtf"));
        // The letter dialog has no type to wait for: the extension becomes .docx as soon as the
        // box is left.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtFilename")->text(), folder + QStringLiteral("致甲公司.docx"));
        ClickOK(dialog);
        EXPECT_EQ(messages.texts(), QStringList{kNoRecipient});
        EXPECT_EQ(FocusName(dialog), QStringLiteral("pcsRecipient"));
        messages.shown.clear();
        tplLib->setProperty("row", TplRow(QStringLiteral("4")));
        static_cast<frmDocNewLetter *>(dialog)->RunMenuEntry(QStringLiteral("FIND"));
        EXPECT_EQ(messages.texts(), QStringList{kNotWord});
        // The refused template is not kept, so the letter is made without a content template.
        EXPECT_EQ(static_cast<frmDocNewLetter *>(dialog)->TemplateGuid(), QString());
        messages.shown.clear();
        Ctl<PucContactSelector>(dialog, "pcsRecipient")->SetContactData(kRecipient);
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    // The letterhead from the initial row is preselected, so the steps need not pick it. The
    // template file type from the row has to come through unchanged, since no template was
    // accepted that could replace it.
    ASSERT_TRUE(NewLocal(true, QStringLiteral("<row><col name='letterhead_tpl_guid' value='%1'/>"
                                              "<col name='tpl_doc_file_type' value='7'/></row>")
                                   .arg(kLetterhead),
                         doc));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // The common columns come first, and the letter's own are appended after file_name.
    EXPECT_EQ(ColNames(doc), (QStringList{"_guid_", "case_guid", "create_emp_guid", "doc_file_type", "tpl_guid",
                                          "tpl_doc_file_type", "file_name", "doc_type", "letterhead_tpl_guid",
                                          "contact_guid"}));
    EXPECT_EQ(Col(doc, "file_name"), folder + QStringLiteral("致甲公司.docx"));
    EXPECT_EQ(Col(doc, "doc_file_type"), QStringLiteral("1"));
    EXPECT_EQ(Col(doc, "doc_type"), QStringLiteral("2"));
    EXPECT_EQ(Col(doc, "tpl_doc_file_type"), QStringLiteral("7"));
    EXPECT_EQ(Col(doc, "letterhead_tpl_guid"), kLetterhead);
    EXPECT_EQ(Col(doc, "contact_guid"), kRecipient);
    EXPECT_EQ(Col(doc, "create_emp_guid"), kAdminEmp);
    ASSERT_EQ(letterGen.rows.size(), 1);
    EXPECT_EQ(Col(letterGen.rows[0], "contact_guid"), kRecipient);
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u'|').toStdString();
    EXPECT_EQ(DocCount(), QStringLiteral("0"));

    // A row naming a case the user may not see makes nothing of it.
    clsCaseDocHelper helper;
    helper.SetHostObj(host.get());
    QString row = QStringLiteral("<row><col name='_guid_' value='%1'/><col name='case_guid' value='%2'/>"
                                 "<col name='doc_file_type' value='4'/></row>")
                      .arg(Guid('D', 9), kOtherCase);
    QString target = folder + QStringLiteral("他案.txt");
    QString error;
    bool canceled = false;
    // The step behind the OK button is called directly, without a dialog, with a row that names
    // another's case. It has to answer with an error text, create no target file and not reach the
    // generator: the count below is still 1 from the first document of this test.
    helper.EventsOf(clsCaseDocHelper::DlgDocNew)->DataToAddAction(Guid('D', 9), row, target, error, canceled);
    EXPECT_EQ(error, QStringLiteral("指定的卷宗没有找到。"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(docGen.rows.size(), 1);
}

// "doc.new" with the real start-document generator onto an existing file: No keeps the file and the
// dialog; Yes replaces it with the type's blank file and forwards the local editor on that file.
TEST_P(CaseDocLettersDb, DocNewCommandWithTheRealGenerator)
{
    // The real generator takes its blank files from this folder, so it is pointed at the one in
    // the source tree.
    option.SetOption(QStringLiteral("sysdatafolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                     QStringLiteral("general"), QStringLiteral("system"));
    // Replaces the scripted factory for this test; TearDown removes whichever one is set.
    CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory(
        [] { return std::make_unique<clsCaseDocGenerator>(); });
    const QString mine = MakeFile(QStringLiteral("笔记.txt"), "mine");
    const auto typeName = [mine](QDialog *dialog) {
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocFileType")->currentIndex(), 3);
        Enter(dialog, "txtFilename", mine);
        ClickOK(dialog);
    };
    messages.answer = pelk::MessageAnswer::No;
    WhenShown([&](QDialog *dialog) {
        typeName(dialog);
        EXPECT_TRUE(dialog->isVisible());
    });
    const auto cmd = Cmd(QStringLiteral("doc.new"), {{QStringLiteral("doc_file_type"), QStringLiteral("4")}});
    Answer answer = Run(cmd);
    // The steps left the dialog open after the No, WhenShown cancelled it, and the command reports
    // that as cancelled by the user.
    EXPECT_EQ(answer.code, RCR_RESULT_USERCANCELED) << answer.errMsg.toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("文件“") + mine + QStringLiteral("”已经存在。要替换它吗？")});
    EXPECT_EQ(ReadAll(mine), QByteArray("mine"));

    messages.answer = pelk::MessageAnswer::Yes;
    WhenShown([&](QDialog *dialog) {
        typeName(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    answer = Run(cmd);
    // The answer is itself a command in XML that the host is to run next, so it is parsed and its
    // options are looked up by name.
    ASSERT_EQ(answer.code, RCR_RESULT_FORWARD) << answer.errMsg.toStdString();
    pelk::xml::Document edit;
    ASSERT_TRUE(edit.loadXml(answer.result)) << answer.result.toStdString();
    const auto editOption = [&edit](const char *name) {
        return edit.selectSingleNode(QStringLiteral("/cmd/option[@name='%1']/@value").arg(QLatin1String(name))).text();
    };
    EXPECT_EQ(edit.selectSingleNode(QStringLiteral("/cmd/@name")).text(), QStringLiteral("doc.edit"));
    EXPECT_EQ(editOption("filename"), mine);
    EXPECT_EQ(editOption("keepfile"), QStringLiteral("1"));
    // The file must equal the blank file of the type byte for byte, so nothing of the old content
    // is left.
    EXPECT_EQ(ReadAll(mine), ReadAll(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/blank_txt.dat")));
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u'|').toStdString();
}

// "case.newdocletter" with the real letter generator: the stored letter is a .docx made from the
// letterhead, with the Word content template in place of "%LETTER_CONTENT%" and the case's and the
// recipient's values filled; the editor is forwarded on the working file.
TEST_P(CaseDocLettersDb, NewLetterCommandWithTheRealGenerator)
{
    option.SetOption(QStringLiteral("sysdatafolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                     QStringLiteral("general"), QStringLiteral("system"));
    option.SetOption(QStringLiteral("CustomerGUID"), QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}"),
                     QStringLiteral("@database"), QStringLiteral("general"));
    // The lists the case engine names for its variables.
    for (const char *list : {"s_s_case_take_type", "s_s_case_type", "s_l_case_category", "s_l_case_phase",
                             "s_l_case_role_type", "s_l_case_biztype_fs", "s_l_case_biztype_zc", "s_s_case_charge_type",
                             "s_s_case_sfb_category", "s_s_contact_gender", "s_s_nationality", "s_s_nation"})
        ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
    CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::SetFactory(
        [] { return std::make_unique<clsCaseLetterGenerator>(); });
    // Builds a small Word file with one paragraph per string and returns its bytes. Each paragraph
    // is a single run, so a placeholder is not split over several text elements. The strings go
    // into the XML as they are and must not contain characters such as < or &.
    const auto docx = [this](const QStringList &cParagraphs) {
        QString body;
        for (const QString &p : cParagraphs)
            body += QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") + p + QStringLiteral("</w:t></w:r></w:p>");
        const QString file = dir.filePath(QStringLiteral("made.docx"));
        // The same file name is used for both templates, so the former file is removed first.
        QFile::remove(file);
        EXPECT_TRUE(pelk::office::test::writeDocx(file, {body, {}, {}, {}}));
        return ReadAll(file);
    };
    // A template consists of two rows: its description in d_tpl and its bytes in d_tpl_file,
    // joined by the GUID.
    const auto addTemplate = [this](const QString &sGuid, int nType, const QString &sName, const QByteArray &bytes) {
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, tpl_config, system_flag) "
                               "VALUES ($1, $2, $3, 1, $4, 1)"),
                {sGuid, sName, nType, QStringLiteral("<row><col name='case' value='0'/><col name='contact' value='0'/></row>")});
        Execute(QStringLiteral("INSERT INTO d_tpl_file (tpl_guid, file_category, file_content, file_size) VALUES ($1, 1, $2, $3)"),
                {sGuid, bytes, qint64(bytes.size())});
    };
    const QString head = Guid('H', 2);
    // In the letter %JZBH% becomes the case number, 2026-0001, and %LXRMC% the recipient's name,
    // 甲公司. The paragraph with %LETTER_CONTENT% gives way to the content template.
    addTemplate(head, 2, QStringLiteral("华南信头"),
                docx({QStringLiteral("华南律师事务所 %JZBH%"), QStringLiteral("%LETTER_CONTENT%"), QStringLiteral("此致 %LXRMC%")}));
    // Has the GUID that TplRow reports, so the template chosen through the menu is found in the
    // database.
    addTemplate(Guid('T', 1), 1, QStringLiteral("催款函正文"), docx({QStringLiteral("兹致函 %JZMC%")}));
    tplLib->setProperty("row", TplRow(QStringLiteral("1")));
    WhenShown([&](QDialog *dialog) {
        static_cast<frmCaseDocLetter *>(dialog)->RunMenuEntry(QStringLiteral("FIND"));
        Ctl<PucContactSelector>(dialog, "pcsRecipient")->SetContactData(kRecipient);
        Pick(dialog, "icLetterHead", head);
        ClickOK(dialog);
        EXPECT_FALSE(dialog->isVisible()) << messages.texts().join(u'|').toStdString();
    });
    const Answer answer = Run(Cmd(QStringLiteral("case.newdocletter"), {{QStringLiteral("case_guid"), kOwnCase}}));
    ASSERT_EQ(answer.code, RCR_RESULT_FORWARD) << answer.errMsg.toStdString();
    pelk::xml::Document edit;
    ASSERT_TRUE(edit.loadXml(answer.result)) << answer.result.toStdString();
    const QString made = edit.selectSingleNode(QStringLiteral("/cmd/option[@name='filename']/@value")).text();
    EXPECT_TRUE(made.endsWith(QStringLiteral(".docx"))) << made.toStdString();
    QString body = QString::fromUtf8(pelk::office::test::readZipEntry(made, QStringLiteral("word/document.xml")));
    const QByteArray chunk = pelk::office::test::readZipEntry(made, QStringLiteral("word/afchunk1.docx"));
    // The content may be merged into the letter's own text or embedded as a complete Word file
    // that an altChunk element points to. In the second case the element is replaced by the text
    // of the embedded file, so the search below works for both. The result is no longer a valid
    // document and serves for searching only.
    if (!chunk.isEmpty()) {
        const QString chunkFile = dir.filePath(QStringLiteral("chunk.docx"));
        QFile out(chunkFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(chunk);
        // Closed so that the bytes are on disk before the file is opened again by its path.
        out.close();
        body.replace(QRegularExpression(QStringLiteral("<w:altChunk[^>]*/>")),
                     QString::fromUtf8(pelk::office::test::readZipEntry(chunkFile, QStringLiteral("word/document.xml"))));
    }
    // Each text has to be found behind the one before it, which proves that the content stands
    // between the head and the closing line. A text that is missing gives -1 and fails as well.
    qsizetype at = -1;
    for (const QString &text : {QStringLiteral("华南律师事务所 2026-0001"), QStringLiteral("兹致函 案件 2026-0001"),
                                QStringLiteral("此致 甲公司")}) {
        const qsizetype found = body.indexOf(text);
        EXPECT_GT(found, at) << text.toStdString() << "\n" << body.toStdString();
        at = found;
    }
    EXPECT_FALSE(body.contains(QStringLiteral("%LETTER_CONTENT%")));
    const QString docGuid = edit.selectSingleNode(QStringLiteral("/cmd/option[@name='doc_guid']/@value")).text();
    // The size noted in the database must match the working file the editor is opened on.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT file_size FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid "
                                    "WHERE d._guid_ = $1"),
                     {docGuid}),
              QString::number(QFileInfo(made).size()));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT letterhead_tpl_guid FROM d_case_doc WHERE _guid_ = $1"), {docGuid}), head);
}

// The three dialogs as the user sees them (saved for a look, not compared).
TEST_P(CaseDocLettersDb, DialogsShowTheirTexts)
{
    WhenShown([](QDialog *dialog) {
        FillLetter(dialog);
        Ctl<QLineEdit>(dialog, "txtRemark")->setText(QStringLiteral("关于合同款项的催告（第二次）"));
        Grab(dialog, QStringLiteral("letter"));
    });
    QString doc;
    QString file;
    // The dialog is cancelled after the picture is taken, so nothing is stored; the same goes for
    // the two below.
    NewItem(true, CaseRow(), doc, file);
    WhenShown([](QDialog *dialog) {
        Enter(dialog, "txtFilename", QStringLiteral("答辩状（二审）"));
        Grab(dialog, QStringLiteral("docnew"));
    });
    NewLocal(false, CaseRow(QStringLiteral("<col name='doc_file_type' value='1'/>")), doc);
    WhenShown([](QDialog *dialog) {
        Ctl<PucContactSelector>(dialog, "pcsRecipient")->SetContactData(kRecipient);
        Enter(dialog, "txtFilename", QStringLiteral("致甲公司函"));
        Grab(dialog, QStringLiteral("docnewletter"));
    });
    NewLocal(true, CaseRow(), doc);
}

// Runs each test of the fixture once per backend. The test of CompleteFileName is not part of it,
// as it needs no database.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocLettersDb, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
