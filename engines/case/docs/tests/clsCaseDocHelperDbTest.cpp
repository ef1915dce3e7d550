// SPDX-License-Identifier: GPL-3.0-or-later
// The case document class on a seeded firm database, both backends: the add transaction and the
// numbering, deleting, replacing and downloading files, the file types, the answers to the dialogs'
// events with their notices, the editing signature, and the two document-edit handlers.
#include "CaseCmdTestFixture.h"

#include "ICaseDocDialogEvents.h"
#include "ICaseDocGenerator.h"
#include "CaseRecordLogFile.h"
#include "ICaseDocItemDialog.h"
#include "ICaseRecordFileWriter.h"
#include "clsCaseDocEditHandler.h"
#include "clsCaseDocHelper.h"
#include "clsLocalDocEditHandler.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"
#include "PelkLongWork.h"
#include "WorkProgressPresenter.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <functional>
#include <tuple>

namespace {

// A case that SetUp inserts without a case number. The numbering test uses it to show that
// documents of such a case are numbered under the case's GUID.
const QString kDraftCase = CaseCmdsOnFirmDatabase::Guid('A', 9);
// The session GUID of the fixture's own host. After a successful signing through helper,
// update_session_guid holds this text, so it has to match the session the fixture logs on with.
const QString kOwnSession = QStringLiteral("{SESSION-admin}");
// SetUp stores this session with safe_exit_flag 0. A document marked with it counts as being
// edited, and another session is asked before it takes the document over.
const QString kOpenSession = CaseCmdsOnFirmDatabase::Guid('C', 1);
const QString kSafeSession = CaseCmdsOnFirmDatabase::Guid('C', 2);
// An open session as well, but its row has neither a user GUID nor a user id. The question about
// it therefore says just "其他用户", without the part in brackets.
const QString kNoUserSession = CaseCmdsOnFirmDatabase::Guid('C', 3);
// No row in s_logon_session is inserted for this GUID. A document marked with it is signed at
// once, without a question.
const QString kUnknownSession = CaseCmdsOnFirmDatabase::Guid('C', 4);
const QString kWarningTail = QStringLiteral("也正在修改这个文档，两个人同时编辑可能造成该文档的数据丢失。确定继续吗？");

// Every notice of a listener, as "type|id|data id|parameter".
struct NoticeRecorder
{
    // The connections use the listener as their context object, yet the slots write into this
    // recorder. The recorder therefore has to live as long as the listener may still emit.
    explicit NoticeRecorder(DataChangeListener &cListener)
    {
        const auto record = [this](const char *type) {
            // The returned slot copies this and the type pointer, so it stays valid after the
            // helper lambda is gone; the type texts are literals. An added document gives the
            // notice "added|2004|" plus its GUID, while the parameter goes to params.
            return [this, type](qint32 id, const QString &dataId, const QString &param) {
                notices.append(QStringLiteral("%1|%2|%3").arg(QLatin1String(type)).arg(id).arg(dataId));
                params.append(param);
            };
        };
        QObject::connect(&cListener, &DataChangeListener::DataAdded, &cListener, record("added"));
        QObject::connect(&cListener, &DataChangeListener::DataUpdated, &cListener, record("updated"));
        QObject::connect(&cListener, &DataChangeListener::DataDeleted, &cListener, record("deleted"));
    }
    QStringList notices;
    // Filled in step with notices, so params at index i belongs to the notice at index i. It is
    // kept apart because the parameter may be a whole row as XML, or a plain case GUID for a
    // deletion.
    QStringList params;
};

// A dialog that, when shown, raises what the test scripts through its events and ends as told.
class ScriptedDialog : public ICaseDocItemDialog
{
public:
    using Script = std::function<bool(ICaseDocDialogEvents &, QString &sDataXml)>;
    // The log is kept by reference and must outlive the dialog. The tests pass the fixture's
    // dialogLog, so calls to several dialogs gather in one list.
    ScriptedDialog(Script cScript, bool bAcceptData, QStringList &cLog)
        : m_script(std::move(cScript)), m_acceptData(bAcceptData), m_log(cLog)
    {
    }
    void SetEvents(ICaseDocDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *) override {}
    void SetOption(const QString &sOptionXml) override { m_log.append(QStringLiteral("SetOption ") + sOptionXml); }
    void SetMode(qint32 eMode) override { m_log.append(QStringLiteral("SetMode %1").arg(eMode)); }
    bool SetData(const QString &sDataXml)
    {
        m_log.append(QStringLiteral("SetData ") + sDataXml);
        m_data = sDataXml;
        return m_acceptData;
    }
    // The script runs inside this call and takes the place of the user. It starts from the row
    // SetData left in m_data and may replace it. Its return value becomes InputOK. SetEvents has
    // to come first, since m_events is used without a check.
    void ShowModal(QWidget *) override { m_ok = m_script(*m_events, m_data); }
    bool InputOK() const override { return m_ok; }
    // Hands back whatever the script left in m_data. When the script passed m_data through an
    // event that stores it, that is the row as the event rewrote it.
    bool GetData(QString &sDataXml) override
    {
        sDataXml = m_data;
        return true;
    }

private:
    Script m_script;
    // The answer SetData gives. With false the dialog refuses its data, which
    // UpdateDialogReplacesTheFile uses to check that the helper returns false with no error text.
    bool m_acceptData;
    QStringList &m_log;
    ICaseDocDialogEvents *m_events = nullptr;
    QString m_data;
    // Stays false until ShowModal has run, so a dialog that is not shown counts as cancelled.
    bool m_ok = false;
};

// A generator that writes sContent into the file (a temp file named after the title when none is
// given) and answers nAnswer; -1 with sError recorded when told.
class FakeGenerator : public ICaseDocGenerator
{
public:
    FakeGenerator(qint32 nAnswer, QString sError, QString sFolder, QStringList &cRows)
        : m_answer(nAnswer), m_error(std::move(sError)), m_folder(std::move(sFolder)), m_rows(cRows)
    {
    }
    void SetHostObj(IPelkHost *) override {}
    // Records the row it was given, so a test can see what the helper passed on. With no name
    // given it uses start.docx in m_folder, the same name for each call. The file is written
    // whatever the answer will be, which lets a failing answer leave a partial file for the helper
    // to remove.
    qint32 GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename) override
    {
        m_rows.append(sDocItemXml);
        if (sDocFilename.isEmpty())
            sDocFilename = m_folder + QStringLiteral("start.docx");
        QFile file(sDocFilename);
        if (file.open(QIODevice::WriteOnly))
            file.write("start file");
        // The test table pairs 0 with a file that was made, 1 with a generation the user
        // cancelled, and -1 with a failure.
        return m_answer;
    }
    QString GetLastError() const override { return m_error; }
    // Throws only when a text was given. A failure with an empty text passes through here
    // silently, and the helper then has to supply its own fixed text.
    void RaiseLastError() override
    {
        if (!m_error.isEmpty())
            throw pelk::Error(-1, m_error);
    }

private:
    qint32 m_answer;
    QString m_error;
    QString m_folder;
    QStringList &m_rows;
};

// Builds the row XML that the helper takes and returns: one row element with col children that
// carry name and value. col() reads the same shape back.
QString row(std::initializer_list<std::pair<QString, QString>> cCols)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cCols)
        items.Add(name, value);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Parses the row again for each value asked for, so the tests compare columns by name and don't
// depend on their order or on the exact text of the XML.
QString col(const QString &sRowXml, const char *sName)
{
    PcuGeneralItems items;
    items.Parse(sRowXml);
    return items.GetItemValueByName(QLatin1String(sName));
}

// Gives each test a freshly seeded database, a helper attached to the host, and a listener whose
// notices are recorded. Dialogs and generators are replaced through the class factories, so the
// tests drive the helper's real event handlers without windows.
class CaseDocHelperDb : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion in a called function ends just that function. The wrapper stops this
        // SetUp too, before it uses the connection and host that the base class prepares.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        // No case number is given in the column list, which is what makes this case a draft for
        // the numbering test.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_status, create_emp_guid, charge_emp_guid) "
                               "VALUES ($1, '草稿', 10, $2, $2)"),
                {kDraftCase, kAdminEmp});
        // A type whose code is kept in upper case, as older firms wrote their list.
        Execute(QStringLiteral("INSERT INTO s_s_doc_file_type (_type_, _name_, _code_, rml_fmt_flag) VALUES (21, 'Word 97', 'DOC', 0)"));
        // The look-up list is loaded after the insert above, so that it holds type 21 as well.
        // FileTypesByExtensionAndBack relies on this when it expects " doc " to give 21.
        ASSERT_TRUE(lookup->AddLookupDataList(QStringLiteral("<list><item name='s_s_doc_file_type'/></list>")))
            << lookup->GetLastError().toStdString();
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        // cleanPath drops a trailing slash and one is added again, so the path ends in exactly
        // one. The download tests compare whole paths as tempFolder plus a file name, and a
        // doubled or missing slash would fail them.
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        // As the host's start-up does: the engine reads files into the database from there only.
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        // A null user is written as SQL NULL in user_guid. The other values are fixed, so the
        // three sessions differ in their GUID, id, user and exit flag; the station PC-7 shows up
        // again in the expected question.
        const auto session = [this](const QString &guid, int id, const char *user, int safe) {
            Execute(QStringLiteral("INSERT INTO s_logon_session (_guid_, id, user_guid, user_id, station_name, logon_time, "
                                   "safe_exit_flag) VALUES ($1, $2, $3, 'li', 'PC-7', '2026-12-01 08:00:00', $4)"),
                    {guid, id, user ? QVariant(QString::fromLatin1(user)) : QVariant(), safe});
        };
        session(kOpenSession, 901, "{CA5EAC70-0000-0000-0000-F00000000002}", 0);
        session(kSafeSession, 902, "{CA5EAC70-0000-0000-0000-F00000000002}", 1);
        session(kNoUserSession, 903, nullptr, 0);
        // The lambda writes the user id 'li' into each row. Blanking it here leaves this session
        // with no name from either column, so the question can't name anyone.
        Execute(QStringLiteral("UPDATE s_logon_session SET user_id = '' WHERE _guid_ = $1"), {kNoUserSession});
        helper.SetHostObj(host.get());
        helper.SetDataChangeListener(&listener);
    }

    void TearDown() override
    {
        // The factories are shared by the whole process, and the ones set by tests hold references
        // to test locals and to the fixture. Emptying them here keeps a later test from calling
        // into objects that are gone. It also restores the state in which the helper reports that
        // no window is available.
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocUpdate>::SetFactory({});
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory({});
        CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::SetFactory({});
        // The base class is torn down last, after the factories have let go of anything that
        // refers to this fixture.
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // The name may contain folders, as in "in/合同 v2.docx", and they are created first. The QFile
    // closes when the function returns, so the content is on disk before the caller hands the path
    // to the helper. EXPECT is used because ASSERT can't be used in a function that returns a
    // value.
    QString MakeFile(const QString &sName, const QByteArray &cContent)
    {
        const QString path = dir.filePath(sName);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cContent);
        return path;
    }

    // A file that can't be opened gives the marker "<missing>", so a failed comparison tells an
    // absent file from an empty one.
    static QByteArray ReadFile(const QString &sPath)
    {
        QFile file(sPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A value of the first row of a query, as text ("<none>" without a row).
    QString Scalar(const QString &sSql, const QVariantList &cValues = {})
    {
        // A query without a row, a NULL and an empty text give three different answers. Joining
        // columns with || gives NULL as soon as one part is NULL, so a query that expects missing
        // parts wraps them in COALESCE.
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return QStringLiteral("<none>");
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }

    // Adds a document with a file of the content through the class; its stored row.
    QString AddDoc(const QString &sDocGuid, const QString &sCaseGuid, const QString &sFileGuid,
                   const QString &sLocalFile)
    {
        // Title and file type are the same for each document, so tests that compare "起诉状" count on
        // this row. An empty sLocalFile is allowed and creates a file row without name or content.
        QString data = row({{QStringLiteral("_guid_"), sDocGuid}, {QStringLiteral("case_guid"), sCaseGuid},
                            {QStringLiteral("doc_title"), QStringLiteral("起诉状")},
                            {QStringLiteral("doc_file_type"), QStringLiteral("1")},
                            {QStringLiteral("doc_file_guid"), sFileGuid}, {QStringLiteral("file_name"), sLocalFile}});
        EXPECT_TRUE(helper.AddItemNoUI(sDocGuid, data)) << helper.GetLastError().toStdString();
        // AddItemNoUI rewrites data with the row as stored, so the caller can read the number the
        // document was given, which was not in the row sent.
        return data;
    }

    // Goes past the helper to the data engine. TwoSessionsSigningAtOnceOneWins needs this to run
    // case.signdoc with session GUIDs of its own choice, where the helper would use its host's
    // session.
    IPdaeDataAccess &Engine()
    {
        QObject *object = nullptr;
        host->QueryObject(HOID_PDAENGINE, object);
        return *qobject_cast<IPdaeDataAccess *>(object);
    }

    QString tempFolder;
    // Has to be declared before recorder, which connects to it while it is being constructed.
    // Members are destroyed in reverse order, so helper goes first, then recorder, and the
    // listener last of the three.
    DataChangeListener listener;
    NoticeRecorder recorder{listener};
    clsCaseDocHelper helper;
    // ScriptedDialog objects write here through a reference. It gathers the calls of all dialogs
    // in a test, not just those of the last one.
    QStringList dialogLog;
    QStringList generatorRows;
};

} // namespace

// The document and its file row are one transaction: both stored, or neither when the file row
// fails; the row keeps the file's name without folders, and the number comes from the case's counter.
TEST_P(CaseDocHelperDb, AddStoresBothRowsOrNeitherAndNumbersByTheCase)
{
    // The name has a folder before it and a space in it, and the content is 8 bytes long. The
    // checks below expect the name without its folder and "docx/8" for extension and size.
    const QString local = MakeFile(QStringLiteral("in/合同 v2.docx"), "PK-bytes");
    QString next;
    QString error;
    // Asking for the next number doesn't use it up: the answer is 2026-0001-1, and the document
    // added right after still gets 2026-0001-1.
    helper.EventsOf(clsCaseDocHelper::DlgItemAdd)->GetNextCaseDocIDAction(kOwnCase, kAdminEmp, next, error);
    EXPECT_EQ(next, QStringLiteral("2026-0001-1"));

    const QString stored = AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), local);
    EXPECT_EQ(col(stored, "doc_id"), QStringLiteral("2026-0001-1"));
    EXPECT_EQ(col(stored, "file_name"), QStringLiteral("合同 v2.docx"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT file_name FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)}),
              QStringLiteral("合同 v2.docx"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT file_ext_name || '/' || file_size FROM d_case_doc_file WHERE _guid_ = $1"),
                     {Guid('F', 1)}),
              QStringLiteral("docx/8"));
    // The same local file can be added again under another document and file GUID. The case's
    // counter moves on, which gives 2026-0001-2.
    AddDoc(Guid('D', 2), kOwnCase, Guid('F', 2), local);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 2)}),
              QStringLiteral("2026-0001-2"));
    // A draft has no number yet: its documents are numbered under its GUID.
    AddDoc(Guid('D', 3), kDraftCase, Guid('F', 3), QString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 3)}),
              kDraftCase + QStringLiteral("-1"));
    // Without a local file the file row holds its key alone.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(file_name, '-') || COALESCE(CAST(file_size AS VARCHAR(9)), '-') "
                                    "FROM d_case_doc_file WHERE _guid_ = $1"),
                     {Guid('F', 3)}),
              QStringLiteral("--"));

    // The file row's key is taken: the file row fails, and the document row goes with it.
    QString data = row({{QStringLiteral("_guid_"), Guid('D', 4)}, {QStringLiteral("case_guid"), kOwnCase},
                        {QStringLiteral("doc_file_guid"), Guid('F', 1)}, {QStringLiteral("file_name"), local}});
    // Document GUID D4 is new, but file GUID F1 already belongs to D1. The count of 0 below shows
    // that the document row was undone together with the failed file row.
    EXPECT_FALSE(helper.AddItemNoUI(Guid('D', 4), data));
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 4)}),
              QStringLiteral("0"));
    // The failed add used no number.
    AddDoc(Guid('D', 5), kOwnCase, Guid('F', 5), local);
    // Traced through the test: D1 took 1, D2 took 2, D4 failed and D5 takes 3. A counter raised
    // outside the transaction would have given 4 here. D3 doesn't count, since it belongs to the
    // draft case.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 5)}),
              QStringLiteral("2026-0001-3"));
    // The listener is attached to this helper, so the empty list shows that the method stays
    // silent, not that nobody was listening.
    EXPECT_TRUE(recorder.notices.isEmpty()) << "AddItemNoUI announces nothing";
}

// Other users save and are shown the name a document keeps: an added file's name, and the name an
// update gives its file, are stored safe as names of files and as text, the extension kept.
TEST_P(CaseDocHelperDb, AddAndUpdateStoreASafeFileName)
{
    // Characters not fit for a file name or for display as markup become an underscore: "<", ":"
    // and ">" in the second row. The tab and the zero-width space in the third are dropped with
    // nothing in their place. Quotes and percent signs stay.
    const struct
    {
        const char *name;
        QString local;
        QString stored;
        QString extension;
    } cases[] = {
        {"plain", QStringLiteral("答辩状.docx"), QStringLiteral("答辩状.docx"), QStringLiteral("docx")},
        {"markup", QStringLiteral("<img src='file:%2Fetc%2Fx.png'>委托代理协议.docx"),
         QStringLiteral("_img src='file_%2Fetc%2Fx.png'_委托代理协议.docx"), QStringLiteral("docx")},
        {"control characters", QStringLiteral("合\t同\u200B.txt"), QStringLiteral("合同.txt"), QStringLiteral("txt")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        // Each name gets a folder of its own and is used as a real file name on disk. The markup
        // case writes its slashes as %2F, so the name stays one path component.
        const QString local = MakeFile(QStringLiteral("n%1/").arg(n) + c.local, "content");
        AddDoc(Guid('D', n), kOwnCase, Guid('F', n), local);
        // One joined query checks both tables: the name in the document row, the name in the file
        // row and the extension. The two names have to be equal.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT d.file_name || '|' || f.file_name || '|' || f.file_ext_name "
                                        "FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid "
                                        "WHERE d._guid_ = $1"),
                         {Guid('D', n)}),
                  c.stored + u'|' + c.stored + u'|' + c.extension);
    }
    // A name longer than a file system takes is cut before its extension.
    const QString extra = row({{QStringLiteral("file_name"), QString(120, u'案') + QStringLiteral(".rtf")}});
    ASSERT_TRUE(helper.UpdateDocFile(Guid('D', 1), MakeFile(QStringLiteral("new.rtf"), "new"), extra))
        << helper.GetLastError().toStdString();
    // The character takes 3 bytes in UTF-8, so 120 of them plus ".rtf" make 364 bytes. The 83 that
    // are kept make 249 + 4 = 253 bytes; one more would make 256, over the 255 bytes that many
    // file systems allow for a name.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT file_name FROM d_case_doc_file WHERE _guid_ = $1"), {Guid('F', 1)}),
              QString(83, u'案') + QStringLiteral(".rtf"));
}

// Deleting takes the file row along (but not a file row another document still names), and the
// notice carries the case.
TEST_P(CaseDocHelperDb, DeleteRemovesTheDocumentAndItsFileRow)
{
    const QString local = MakeFile(QStringLiteral("a.txt"), "abc");
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), local);
    AddDoc(Guid('D', 2), kOwnCase, Guid('F', 2), local);
    // The row is written with SQL because AddItemNoUI refuses a file GUID that is already taken.
    // After this D2 and D3 both name file F2.
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_file_guid) VALUES ($1, $2, 'X-1', $3)"),
            {Guid('D', 3), kOwnCase, Guid('F', 2)});

    QString result;
    ASSERT_TRUE(helper.DeleteItem(Guid('D', 1), &result)) << helper.GetLastError().toStdString();
    // On success the result names the deleted document, so a caller can drop it from a list
    // without reading the documents again.
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='%1'/></row></data>").arg(Guid('D', 1)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)}), u"0");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file WHERE _guid_ = $1"), {Guid('F', 1)}), u"0");
    EXPECT_EQ(recorder.notices, QStringList{QStringLiteral("deleted|2004|") + Guid('D', 1)});
    // For a deletion the notice's parameter is the bare case GUID. The notice for an added
    // document carries the stored row instead, as AddAndEditDialogsAnnounceEveryStoredChangeOnce
    // checks.
    EXPECT_EQ(recorder.params, QStringList{kOwnCase});

    // A null result pointer is accepted when the caller doesn't need the answer. The file row F2
    // has to stay, because D3 still names it.
    ASSERT_TRUE(helper.DeleteItem(Guid('D', 2), nullptr));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file WHERE _guid_ = $1"), {Guid('F', 2)}), u"1");

    // A document of a case without the delete right stays.
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id) VALUES ($1, $2, 'X-2')"),
            {Guid('D', 6), kOtherCase});
    // result still holds the answer for D1 at this point. The check that it is empty afterwards
    // shows that a refused deletion clears it and doesn't leave an old answer behind.
    EXPECT_FALSE(helper.DeleteItem(Guid('D', 6), &result));
    EXPECT_EQ(helper.GetLastError(), kNoCaseRight);
    EXPECT_TRUE(result.isEmpty());
    // The two notices are those of D1 and D2; the refused deletion of D6 added none.
    EXPECT_EQ(recorder.notices.size(), 2);
}

// A document of a case the user may not view reads as one that is not there; the cases he may view,
// as lead lawyer or as a named assistant, answer their rows.
TEST_P(CaseDocHelperDb, GetItemAnswersOnlyDocumentsOfViewableCases)
{
    const struct
    {
        QString doc;
        QString caseGuid;
        bool shown;
    } cases[] = {{Guid('D', 1), kOwnCase, true}, {Guid('D', 2), kViewCase, true}, {Guid('D', 3), kOtherCase, false}};
    for (const auto &c : cases)
        Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title) VALUES ($1, $2, $3, '起诉状')"),
                {c.doc, c.caseGuid, c.doc.right(3)});
    for (const auto &c : cases) {
        // Starts with a leftover value, so an empty row afterwards has to come from GetItem
        // itself.
        QString rowXml = QStringLiteral("<old/>");
        // The call succeeds for the hidden document too. A caller therefore has to look at the
        // row, not at the return value, to learn whether it got a document, and it can't tell a
        // hidden one from one that doesn't exist.
        ASSERT_TRUE(helper.GetItem(c.doc, rowXml)) << helper.GetLastError().toStdString();
        if (c.shown) {
            EXPECT_TRUE(rowXml.contains(c.caseGuid)) << rowXml.toStdString();
            EXPECT_TRUE(rowXml.contains(QStringLiteral("起诉状"))) << rowXml.toStdString();
        } else {
            EXPECT_TRUE(rowXml.isEmpty()) << rowXml.toStdString();
        }
    }
    // An unknown document answers empty as well, without an error.
    QString rowXml = QStringLiteral("<old/>");
    EXPECT_TRUE(helper.GetItem(Guid('D', 9), rowXml));
    EXPECT_TRUE(rowXml.isEmpty());
    EXPECT_TRUE(helper.GetLastError().isEmpty());
}

// The file and the record of who replaced it are one write: a refused document row leaves the old
// file; without extra data name and extension stay; a given name keeps its name part only.
TEST_P(CaseDocHelperDb, UpdateDocFileIsOneTransaction)
{
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), MakeFile(QStringLiteral("old.txt"), "old"));
    // Emptied so that finding the current user here later proves that UpdateDocFile wrote it, not
    // the add before it.
    Execute(QStringLiteral("UPDATE d_case_doc SET update_emp_guid = NULL WHERE _guid_ = $1"), {Guid('D', 1)});
    const QString fresh = MakeFile(QStringLiteral("fresh.rtf"), "fresh content");
    const QString empty = MakeFile(QStringLiteral("empty.txt"), "");
    const auto stored = [this] {
        return Scalar(QStringLiteral("SELECT file_name || '|' || file_ext_name || '|' || file_size FROM d_case_doc_file "
                                     "WHERE _guid_ = $1"),
                      {Guid('F', 1)});
    };

    ASSERT_TRUE(helper.UpdateDocFile(Guid('D', 1), fresh, QString())) << helper.GetLastError().toStdString();
    // The local file is called fresh.rtf, but without extra data the stored name and extension
    // stay old.txt and txt. Just the size changes: "fresh content" is 13 bytes long.
    EXPECT_EQ(stored(), QStringLiteral("old.txt|txt|13"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT update_emp_guid FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)}), kAdminEmp);
    QString local = tempFolder + QStringLiteral("check.bin");
    ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 1), local, false));
    EXPECT_EQ(ReadFile(local), QByteArray("fresh content"));

    // A path with backslashes is cut down to its last part, "新.rtf", on either kind of system. The
    // editor named in the row takes the place of the current user, who is written when the row
    // names none.
    const QString extra = row({{QStringLiteral("file_name"), QStringLiteral("C:\\docs\\新.rtf")},
                               {QStringLiteral("file_ext_name"), QStringLiteral("rtf")},
                               {QStringLiteral("update_emp_guid"), kOtherEmp},
                               {QStringLiteral("doc_file_type"), QStringLiteral("3")}});
    ASSERT_TRUE(helper.UpdateDocFile(Guid('D', 1), empty, extra)) << helper.GetLastError().toStdString();
    // An empty local file is a valid replacement and stores a size of 0. The refusal below relies
    // on this value to see whether the file has changed.
    EXPECT_EQ(stored(), QStringLiteral("新.rtf|rtf|0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT update_emp_guid || '|' || doc_file_type FROM d_case_doc WHERE _guid_ = $1"),
                     {Guid('D', 1)}),
              kOtherEmp + QStringLiteral("|3"));

    // The document row is refused: the file stays as it was.
    ReplaceFunction(QStringLiteral("case.updatecasedocitemversion"),
                    QStringLiteral("<functiondef name='case.updatecasedocitemversion'><paramdef><param name='guid' "
                                   "type='text' value='g'/><param name='rowversion' type='integer' value='1'/></paramdef>"
                                   "<function name='public.updatedata'><param name='sql'>SELECT no_such_column FROM "
                                   "d_case_doc WHERE _guid_ = '%guid%'</param></function></functiondef>"));
    EXPECT_FALSE(helper.UpdateDocFile(Guid('D', 1), fresh, extra));
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    // Name and extension in extra are the ones already stored, so the size is what gives a
    // half-done write away. It would read 13 if the file had been kept without its document row.
    EXPECT_EQ(stored(), QStringLiteral("新.rtf|rtf|0"));

    // Nothing to replace: no document, or no local file.
    EXPECT_FALSE(helper.UpdateDocFile(Guid('D', 9), fresh, QString()));
    // An unknown document has a text of its own. For the missing local file below just the failure
    // is checked.
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("指定的卷宗文档没有找到。"));
    EXPECT_FALSE(helper.UpdateDocFile(Guid('D', 1), dir.filePath(QStringLiteral("gone.txt")), QString()));
    EXPECT_TRUE(recorder.notices.isEmpty()) << "UpdateDocFile announces nothing";
}

TEST_P(CaseDocHelperDb, AReplacedFileMovesTheDocumentsUpdateTimeWithTheStore)
{
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), MakeFile(QStringLiteral("old.txt"), "old"));
    const QString fresh = MakeFile(QStringLiteral("fresh.txt"), "fresh content");
    // Both statements below share these values: $1 is the document and $2 a time in 2001. The time
    // is far enough back that any current clock gives a later one, so the test needs no exact
    // time.
    const QVariantList doc{Guid('D', 1), QDateTime(QDate(2001, 1, 2), QTime(0, 0))};
    const auto setOld = [&] {
        Execute(QStringLiteral("UPDATE d_case_doc SET update_time = $2 WHERE _guid_ = $1"), doc);
    };
    // Gives "1" once update_time is later than the old value and "0" while it still is the old
    // value.
    const auto moved = [&] {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE _guid_ = $1 AND update_time > $2"), doc);
    };
    setOld();
    ASSERT_EQ(moved(), QStringLiteral("0"));
    ASSERT_TRUE(helper.UpdateDocFile(Guid('D', 1), fresh, QString())) << helper.GetLastError().toStdString();
    EXPECT_EQ(moved(), QStringLiteral("1"));

    // A store the document row refuses leaves the time as it was.
    setOld();
    // The same failing function as in UpdateDocFileIsOneTransaction. Here it shows that the update
    // time is undone together with the file.
    ReplaceFunction(QStringLiteral("case.updatecasedocitemversion"),
                    QStringLiteral("<functiondef name='case.updatecasedocitemversion'><paramdef><param name='guid' "
                                   "type='text' value='g'/><param name='rowversion' type='integer' value='1'/></paramdef>"
                                   "<function name='public.updatedata'><param name='sql'>SELECT no_such_column FROM "
                                   "d_case_doc WHERE _guid_ = '%guid%'</param></function></functiondef>"));
    EXPECT_FALSE(helper.UpdateDocFile(Guid('D', 1), fresh, QString()));
    EXPECT_EQ(moved(), QStringLiteral("0"));
}

// A document's file of many megabytes moves off the window thread, as the workstation runs it, and
// comes back byte for byte; a download the user cancels leaves no file and keeps the one it replaces.
TEST_P(CaseDocHelperDb, AFiftyMebibyteFileIsStoredAndReadBackWholeAndACancelledReadLeavesNoFile)
{
    // The presenter is a setting of the whole process. The guard below puts the previous one back
    // even when an ASSERT leaves the test early.
    const pelk::LongWorkPresenter previous = pelk::setLongWorkPresenter(&pelk::WorkProgressPresenter::present);
    const auto restore = qScopeGuard([&previous] { pelk::setLongWorkPresenter(previous); });
    // Makes 52,428,800 bytes. They can start uninitialized because the loop below writes each one.
    QByteArray bytes(50 * 1024 * 1024, Qt::Uninitialized);
    // The values lie between 0 and 250. The first term alone would repeat after 251 bytes; i /
    // 4099 shifts it by one more every 4099 bytes, so a block that is lost, repeated or out of
    // place shows up. For example i = 1 gives 131, i = 2 gives 262 % 251 = 11, and i = 4099 gives
    // 81 instead of 80.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + i / 4099) % 251);
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), MakeFile(QStringLiteral("old.pdf"), "old"));
    ASSERT_TRUE(helper.UpdateDocFile(Guid('D', 1), MakeFile(QStringLiteral("scan.pdf"), bytes), QString()))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT file_size FROM d_case_doc_file WHERE _guid_ = $1"), {Guid('F', 1)}),
              QString::number(bytes.size()));
    QString local = tempFolder + QStringLiteral("back.pdf");
    ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 1), local, false)) << helper.GetLastError().toStdString();
    // Compared inside EXPECT_TRUE, so that a failure doesn't try to print two arrays of 50 MiB.
    EXPECT_TRUE(ReadFile(local) == bytes);

    // Cancels before the work is presented, so the download meets the request from its start and
    // the test doesn't depend on timing.
    pelk::setLongWorkPresenter([](const pelk::LongWork &work, pelk::WorkProgress &progress) {
        progress.cancel();
        pelk::WorkProgressPresenter::present(work, progress);
    });
    const QString kept = MakeFile(QStringLiteral("out/kept.pdf"), "kept");
    // DownloadDocFile takes the name by reference and may change it. A copy is passed so that kept
    // still names the original file for the checks.
    QString target = kept;
    EXPECT_FALSE(helper.DownloadDocFile(Guid('D', 1), target, false));
    EXPECT_TRUE(helper.GetLastError().contains(pelk::workCancelledText())) << helper.GetLastError().toStdString();
    EXPECT_EQ(ReadFile(kept), QByteArray("kept"));
    // Hidden files are listed as well, so a partial file left next to the target under another
    // name would be found.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pdf"});
    QString fresh = dir.filePath(QStringLiteral("out/fresh.pdf"));
    EXPECT_FALSE(helper.DownloadDocFile(Guid('D', 1), fresh, false));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/fresh.pdf"))));
}

// The local name of a download: the stored name made safe inside the temp folder, "(n)" for a name
// already there, a given path as it is; a temp copy is registered under the file GUID.
TEST_P(CaseDocHelperDb, DownloadNamesTheLocalFileSafely)
{
    struct Case
    {
        const char *what;
        QString storedName;
        QString expected; // file name in the temp folder
    };
    const QString fileGuid = Guid('F', 1);
    // Separators of both kinds cut the name to its last part, so "..\..\etc/passwd" becomes
    // "passwd". Colon and question mark become underscores, and control characters are dropped.
    // When no usable name is left, as with "..", the file GUID is used.
    const std::vector<Case> cases{
        {"plain", QStringLiteral("合同.docx"), QStringLiteral("合同.docx")},
        {"colon and question mark", QStringLiteral("a:b?.docx"), QStringLiteral("a_b_.docx")},
        {"folders of either kind", QStringLiteral("..\\..\\etc/passwd"), QStringLiteral("passwd")},
        {"parent folder alone", QStringLiteral(".."), fileGuid},
        {"control characters", QStringLiteral("x\ty\u0001z\u200e.txt"), QStringLiteral("xyz.txt")},
        {"nothing left", QStringLiteral("\u0001\u0002"), fileGuid},
    };
    AddDoc(Guid('D', 1), kOwnCase, fileGuid, MakeFile(QStringLiteral("src.bin"), "bytes"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written with SQL, because adding the document through the helper would already clean the
        // name. The download has to cope with such names on its own, whatever the table holds.
        Execute(QStringLiteral("UPDATE d_case_doc_file SET file_name = $1 WHERE _guid_ = $2"), {c.storedName, fileGuid});
        // An empty name asks the helper to choose one and to return the full path here.
        QString local;
        ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 1), local, false)) << helper.GetLastError().toStdString();
        EXPECT_EQ(local, tempFolder + c.expected);
        EXPECT_EQ(ReadFile(local), QByteArray("bytes"));
        // Two of the cases expect the bare file GUID as a name. Without removing the file, the
        // second of them would find the name taken and get "(1)" added.
        QFile::remove(local);
    }
    // The downloads so far passed false as the last argument, so none of their files was
    // registered.
    EXPECT_TRUE(host->GetRegisteredTempFile(fileGuid).isEmpty());

    // The second copy of one name gets "(1)"; the first stays, registered under the file's GUID.
    AddDoc(Guid('D', 3), kOwnCase, Guid('F', 3), MakeFile(QStringLiteral("合同.docx"), "bytes"));
    QString first;
    QString second;
    // The first download passes true and is registered; the second passes false and leaves that
    // registration alone. The counter goes before the extension, which gives "合同(1).docx".
    ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 3), first, true));
    ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 3), second, false));
    EXPECT_EQ(first, tempFolder + QStringLiteral("合同.docx"));
    EXPECT_EQ(second, tempFolder + QStringLiteral("合同(1).docx"));
    EXPECT_TRUE(QFileInfo::exists(first)) << "the first copy is kept";
    EXPECT_EQ(host->GetRegisteredTempFile(Guid('F', 3)), first);

    // A given path is written as it is, replacing a file there.
    QString given = MakeFile(QStringLiteral("out/here.bin"), "old content");
    // The old content has 11 bytes and the new one 5. Writing over the file without cutting it
    // would leave the tail of the old text.
    ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 1), given, false));
    EXPECT_EQ(given, dir.filePath(QStringLiteral("out/here.bin")));
    EXPECT_EQ(ReadFile(given), QByteArray("bytes"));

    // A document without a stored file leaves the caller's name alone.
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id) VALUES ($1, $2, 'X-1')"),
            {Guid('D', 2), kOwnCase});
    QString none;
    // The document row names no file. The call fails even though a registered temp copy was asked
    // for, and it makes up no name.
    EXPECT_FALSE(helper.DownloadDocFile(Guid('D', 2), none, true));
    EXPECT_TRUE(none.isEmpty());
}

TEST_P(CaseDocHelperDb, FileTypesByExtensionAndBack)
{
    struct Case
    {
        QString ext;
        qint32 type;
    };
    // Blanks around the extension and its letter case don't matter: " docx " gives 1 and "XLSX"
    // gives 2. " doc " finds type 21 although its code is stored as DOC. An unknown or blank
    // extension gives -1.
    for (const Case &c : std::vector<Case>{{QStringLiteral(" docx "), 1},
                                           {QStringLiteral("XLSX"), 2},
                                           {QStringLiteral(" doc "), 21},
                                           {QStringLiteral("hmlog"), 11},
                                           {QStringLiteral("pdf"), 15},
                                           {QStringLiteral("odt"), -1},
                                           {QStringLiteral("  "), -1}})
        EXPECT_EQ(helper.GetDocFileTypeByExtName(c.ext), c.type) << c.ext.toStdString();
    // The code is stored in upper case but comes back in lower case, so it can be used as a file
    // extension directly.
    EXPECT_EQ(helper.GetDocFileExtnameByFileType(21), QStringLiteral("doc"));
    EXPECT_EQ(helper.GetDocFileExtnameByFileType(4), QStringLiteral("txt"));
    // An unknown type gives an empty text and isn't an error, as the next line checks.
    EXPECT_EQ(helper.GetDocFileExtnameByFileType(99), QString());
    EXPECT_TRUE(helper.GetLastError().isEmpty());
}

// The shared look-ups: the case by GUID (blanks are a GUID) or by number, a missing case with its own
// text, the next number, the letterheads and the case's documents.
TEST_P(CaseDocHelperDb, LookupEventsAnswerOrTellWhy)
{
    ICaseDocDialogEvents &events = *helper.EventsOf(clsCaseDocHelper::DlgItemLetter);
    QString caseGuid = kOwnCase;
    // GUID and number name two different cases on purpose. The number is an in and out value and
    // is overwritten with that of the case found by GUID. The stale error text has to be cleared
    // on success.
    QString caseID = QStringLiteral("2026-0003");
    QString data;
    QString error = QStringLiteral("stale");
    events.RetrieveCaseDataAction(caseGuid, caseID, data, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(caseID, QStringLiteral("2026-0001")) << "the GUID wins over the number";
    EXPECT_EQ(col(data, "_guid_"), kOwnCase);

    // With an empty GUID the number decides, and the GUID is filled in from the case that was
    // found.
    caseGuid.clear();
    caseID = QStringLiteral("2026-0002");
    events.RetrieveCaseDataAction(caseGuid, caseID, data, error);
    EXPECT_EQ(caseGuid, kViewCase);

    // Three blanks aren't empty, so they are looked up as a GUID and match nothing. The number
    // beside them belongs to an existing case, which shows that there is no second try by number.
    for (const QString &missing : {QStringLiteral("   "), Guid('A', 8)}) {
        caseGuid = missing;
        caseID = QStringLiteral("2026-0001");
        events.RetrieveCaseDataAction(caseGuid, caseID, data, error);
        EXPECT_EQ(error, QStringLiteral("指定的卷宗没有找到。"));
        EXPECT_EQ(caseGuid, missing) << "unchanged on failure";
        EXPECT_TRUE(data.isEmpty());
    }
    QString next = QStringLiteral("stale");
    // The stale value has to be cleared on failure, so a dialog can't go on to show an old number.
    events.GetNextCaseDocIDAction(Guid('A', 8), kAdminEmp, next, error);
    EXPECT_EQ(error, QStringLiteral("指定的卷宗没有找到。"));
    EXPECT_TRUE(next.isEmpty());

    Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, system_flag) VALUES ($1, '信头', 2, 1)"),
            {Guid('B', 1)});
    QString list;
    events.GetLetterHeadTplListAction(list, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(list.contains(Guid('B', 1))) << list.toStdString();

    // The document has no local file and is still listed.
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), QString());
    helper.EventsOf(clsCaseDocHelper::DlgItemUpdate)->RetrieveCaseDocListAction(kOwnCase, list, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(list.contains(Guid('D', 1)));

    // The engine's own text reaches the dialog; the fixed text only when there is none.
    ReplaceFunction(QStringLiteral("case.getcasedocitems"),
                    QStringLiteral("<functiondef name='case.getcasedocitems'><paramdef><param name='guid' type='text' "
                                   "value='g'/></paramdef><function name='public.getdata'><param name='sql'>SELECT "
                                   "no_such_column FROM d_case_doc WHERE case_guid = '%guid%'</param></function>"
                                   "</functiondef>"));
    helper.EventsOf(clsCaseDocHelper::DlgItemUpdate)->RetrieveCaseDocListAction(kOwnCase, list, error);
    // list held the answer of the call before, so finding it empty shows that a failed reading
    // clears it. The text must also differ from the fixed one, since the engine gave a reason of
    // its own.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("读取卷宗文档列表出错。"));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(recorder.notices.isEmpty());
}

// The add and edit dialog through its events: one notice per stored change, none for a refusal, a
// failure or a cancel, and none at all without a listener.
TEST_P(CaseDocHelperDb, AddAndEditDialogsAnnounceEveryStoredChangeOnce)
{
    const QString local = MakeFile(QStringLiteral("证据.pdf"), "%PDF");
    QStringList answers;
    // Makes a script for a user who fills in a new document and presses save. caseGuid is copied
    // into the script, because the argument is gone by the time the dialog runs. The other locals
    // are used by reference and live as long as the test.
    const auto addFor = [&](const QString &caseGuid, bool thenConfirm) -> ScriptedDialog::Script {
        return [&, caseGuid, thenConfirm](ICaseDocDialogEvents &events, QString &data) {
            data = row({{QStringLiteral("_guid_"), Guid('D', 1)}, {QStringLiteral("case_guid"), caseGuid},
                        {QStringLiteral("doc_title"), QStringLiteral("证据")}, {QStringLiteral("doc_file_guid"), Guid('F', 1)},
                        {QStringLiteral("file_name"), local}});
            QString file;
            QString error;
            bool canceled = false;
            // The document is stored here, while the dialog is still open. The script confirms
            // only when the store succeeded, so the row it leaves in data is the stored one.
            events.DataToAddAction(Guid('D', 1), data, file, error, canceled);
            answers.append(error);
            return thenConfirm && error.isEmpty();
        };
    };
    // The factory makes a new dialog for each call of the helper. Script and accept flag are
    // copied, since they belong to a call of this lambda that has ended by then.
    const auto useDialog = [this](ScriptedDialog::Script script, bool accept = true) {
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory(
            [this, script, accept] { return std::make_unique<ScriptedDialog>(script, accept, dialogLog); });
    };

    QString result;
    useDialog(addFor(kOtherCase, false));
    // AddItem returns true although the store was refused. The dialog got the refusal as an error
    // text and then ended unconfirmed, which the helper treats as a cancel with an empty result.
    ASSERT_TRUE(helper.AddItem(QStringLiteral("<row/>"), QStringLiteral("<row/>"), result, nullptr));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.last(), kNoCaseRight);
    EXPECT_TRUE(result.isEmpty());

    useDialog(addFor(kOwnCase, true));
    ASSERT_TRUE(helper.AddItem(QStringLiteral("<row/>"), QStringLiteral("<row/>"), result, nullptr));
    EXPECT_TRUE(answers.last().isEmpty());
    EXPECT_EQ(col(result, "doc_id"), QStringLiteral("2026-0001-1"));
    EXPECT_EQ(recorder.notices, QStringList{QStringLiteral("added|2004|") + Guid('D', 1)});
    // For an added document the notice's parameter is the stored row, including its new number.
    EXPECT_EQ(col(recorder.params.last(), "doc_id"), QStringLiteral("2026-0001-1"));

    // The same GUID again: the engine's refusal, no notice.
    useDialog(addFor(kOwnCase, false));
    // D1 already exists, so the database refuses the row. The dialog is given the engine's reason,
    // and the count of notices stays at one.
    ASSERT_TRUE(helper.AddItem(QStringLiteral("<row/>"), QStringLiteral("<row/>"), result, nullptr));
    EXPECT_FALSE(answers.last().isEmpty());
    EXPECT_NE(answers.last(), QStringLiteral("添加卷宗文档出错。"));
    EXPECT_EQ(recorder.notices.size(), 1);

    // Edit: the row as stored comes back, with one notice; a cancel answers true and empty.
    useDialog([&](ICaseDocDialogEvents &events, QString &data) {
        // The row names another case on purpose. The result below still shows the old one, so
        // changing the properties can't move a document to another case.
        data = row({{QStringLiteral("_guid_"), Guid('D', 1)}, {QStringLiteral("doc_title"), QStringLiteral("新证据")},
                    {QStringLiteral("case_guid"), kOtherCase}});
        QString error;
        events.DataToUpdateAction(Guid('D', 1), data, error);
        answers.append(error);
        return error.isEmpty();
    });
    ASSERT_TRUE(helper.EditItem(Guid('D', 1), result, nullptr)) << helper.GetLastError().toStdString();
    EXPECT_TRUE(answers.last().isEmpty());
    EXPECT_EQ(col(result, "doc_title"), QStringLiteral("新证据"));
    EXPECT_EQ(col(result, "case_guid"), kOwnCase) << "the case is not written by the properties";
    EXPECT_EQ(recorder.notices.last(), QStringLiteral("updated|2004|") + Guid('D', 1));
    EXPECT_TRUE(dialogLog.contains(QStringLiteral("SetMode 1")));

    useDialog([](ICaseDocDialogEvents &, QString &) { return false; });
    // The user closed the dialog without saving. That is a success with an empty result, and the
    // two notices counted are still those of the one add and the one edit.
    ASSERT_TRUE(helper.EditItem(Guid('D', 1), result, nullptr));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(recorder.notices.size(), 2);

    // Without a listener the same work tells nobody.
    clsCaseDocHelper quiet;
    quiet.SetHostObj(host.get());
    QString data = row({{QStringLiteral("doc_title"), QStringLiteral("再改")}});
    QString error;
    // Called directly on the events, without a dialog. The events of DlgItemAdd serve both adding
    // and changing the properties.
    quiet.EventsOf(clsCaseDocHelper::DlgItemAdd)->DataToUpdateAction(Guid('D', 1), data, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(col(data, "doc_title"), QStringLiteral("再改"));
    EXPECT_EQ(recorder.notices.size(), 2);

    // No dialog class yet: a clear error.
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory({});
    // An empty factory is reported as a failure of the helper with the name of the dialog class,
    // unlike a cancel, which returns true.
    EXPECT_FALSE(helper.AddItem(QString(), QString(), result, nullptr));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("没有可用的文档窗口 - frmCaseDocAdd"));
}

// Two users edit one document, B's dialog opened before A saved his properties: B's properties
// dialog, or B's visit record, whose subject makes the document's remark and whose visitor its
// title. A property only one of them changed keeps that change; one both changed refuses B's save,
// storing nothing of it (nor the record's file).
TEST_P(CaseDocHelperDb, TwoUsersEditingOneDocumentKeepEachOthersChanges)
{
    const QString local = MakeFile(QStringLiteral("证据.pdf"), "%PDF");
    // B's visit records need a real file writer, which the helper gets from this factory. TearDown
    // doesn't reset it, so the guard below does.
    CaseClassFactory<ICaseRecordFileWriter>::SetFactory([] { return std::make_unique<CaseRecordLogFile>(); });
    const auto resetWriter = qScopeGuard([] { CaseClassFactory<ICaseRecordFileWriter>::SetFactory({}); });
    // Changes or adds the named columns and keeps the rest of the row as it was read. A user's
    // save therefore still carries the old values of the columns he didn't touch, which the check
    // for conflicts has to cope with.
    const auto with = [](const QString &sRowXml, std::initializer_list<std::pair<const char *, QString>> cValues) {
        PcuGeneralItems r;
        r.Parse(sRowXml);
        for (const auto &[name, value] : cValues)
            r.SetItemValueByNameAdd(QLatin1String(name), value);
        QString xml;
        r.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    };
    // The record's title is built from these columns: from_time cut to the minute, then the
    // lawyer, a comma and the visitor. The subject becomes the document's remark.
    const QString visit = row({{QStringLiteral("_guid_"), Guid('D', 1)}, {QStringLiteral("case_guid"), kOwnCase},
                               {QStringLiteral("emp_guid"), kAdminEmp}, {QStringLiteral("emp_name"), QStringLiteral("张律师")},
                               {QStringLiteral("customer_name"), QStringLiteral("李四")},
                               {QStringLiteral("from_time"), QStringLiteral("2008-03-05 09:30:00")},
                               {QStringLiteral("to_time"), QStringLiteral("2008-03-05 10:15:00")},
                               {QStringLiteral("subject"), QStringLiteral("合同咨询")},
                               {QStringLiteral("doc_file_type"), QStringLiteral("11")}});
    const QString visitTitle = QStringLiteral("2008-03-05 09:30 张律师, 李四会面记录");
    struct Case
    {
        const char *name;
        bool record; // B saves the visit record, whose item b is
        std::pair<const char *, QString> a;
        std::pair<const char *, QString> b;
        bool refused;
        QString stored; // title|remark|protect flag
    };
    // A conflict is judged on the document's columns, not on the names in the record. In the last
    // case A changes the remark and B the subject, but B's subject is written into the remark as
    // well, so B is refused. With the visitor it is the title that changes, and both changes stay.
    const Case cases[] = {
        {"A changes the title, B the remark", false, {"doc_title", QStringLiteral("A的标题")},
         {"remark", QStringLiteral("B的备注")}, false, QStringLiteral("A的标题|B的备注|0")},
        {"A changes the remark, B protects it", false, {"remark", QStringLiteral("A的备注")},
         {"protect_flag", QStringLiteral("1")}, false, QStringLiteral("起诉状|A的备注|1")},
        {"both change the title", false, {"doc_title", QStringLiteral("A的标题")}, {"doc_title", QStringLiteral("B的标题")},
         true, QStringLiteral("A的标题||0")},
        {"A changes the title, B's record the subject", true, {"doc_title", QStringLiteral("A的标题")},
         {"subject", QStringLiteral("二次会面")}, false, QStringLiteral("A的标题|二次会面|0")},
        {"A changes the remark, B's record the visitor", true, {"remark", QStringLiteral("A的备注")},
         {"customer_name", QStringLiteral("王五")}, false, QStringLiteral("2008-03-05 09:30 张律师, 王五会面记录|A的备注|0")},
        {"A changes the remark, B's record the subject", true, {"remark", QStringLiteral("A的备注")},
         {"subject", QStringLiteral("二次会面")}, true, visitTitle + QStringLiteral("|A的备注|0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round uses document D1 again, so both tables are emptied first.
        Execute(QStringLiteral("DELETE FROM d_case_doc"));
        Execute(QStringLiteral("DELETE FROM d_case_doc_file"));
        // A record is first written to a file by the writer, which also makes the document row
        // that names the file. The helper then stores both, and the local file is no longer
        // needed.
        if (c.record) {
            CaseRecordLogFile writer;
            writer.SetHostObj(host.get());
            QString file;
            QString doc;
            ASSERT_TRUE(writer.SaveHMLogFile(visit, doc, file)) << writer.GetLastError().toStdString();
            ASSERT_TRUE(helper.AddItemNoUI(Guid('D', 1), doc)) << helper.GetLastError().toStdString();
            QFile::remove(file);
        } else {
            AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), local);
            // Gives both columns a known start value, so the expected texts hold "" and 0 where
            // nobody changed anything.
            Execute(QStringLiteral("UPDATE d_case_doc SET remark = '', protect_flag = 0 WHERE _guid_ = $1"),
                    {Guid('D', 1)});
        }
        // Neither outcome expects this value, so a script that didn't run fails the check below
        // instead of passing as a save without error.
        QString answerB = QStringLiteral("<none>");
        // The order inside the script makes the conflict. The helper has already read the row for
        // B and given it to the dialog; A then reads and saves; after that B sends his row, which
        // is out of date by now.
        const auto dialogB = [&] {
            return std::make_unique<ScriptedDialog>(
                [&](ICaseDocDialogEvents &events, QString &data) {
                    // A's save, from a dialog of his own opened on the document as it is now.
                    clsCaseDocHelper userA;
                    userA.SetHostObj(host.get());
                    QString rowA;
                    QString current;
                    EXPECT_TRUE(userA.GetItem(Guid('D', 1), current)) << userA.GetLastError().toStdString();
                    // For the properties both sides write update_emp_guid, here with the same
                    // value. That alone is no conflict, as the first two cases show.
                    rowA = with(current, {c.a, {"update_emp_guid", kAdminEmp}});
                    QString errorA;
                    userA.EventsOf(clsCaseDocHelper::DlgItemAdd)->DataToUpdateAction(Guid('D', 1), rowA, errorA);
                    EXPECT_EQ(errorA, QString());
                    data = c.record ? with(data, {c.b}) : with(data, {c.b, {"update_emp_guid", kAdminEmp}});
                    events.DataToUpdateAction(Guid('D', 1), data, answerB);
                    return answerB.isEmpty();
                },
                true, dialogLog);
        };
        // Both dialog classes get the same factory, and the call below opens the one that fits the
        // case. It refers to locals of this round, so the one for frmCaseDocHMLog is emptied again
        // below and the other is replaced in the next round or by TearDown.
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory(dialogB);
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocHMLog>::SetFactory(dialogB);
        QString result;
        if (c.record)
            ASSERT_TRUE(helper.EditItem_HMLog(Guid('D', 1), result, nullptr, false)) << helper.GetLastError().toStdString();
        else
            ASSERT_TRUE(helper.EditItem(Guid('D', 1), result, nullptr)) << helper.GetLastError().toStdString();
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocHMLog>::SetFactory({});
        EXPECT_EQ(answerB, c.refused ? QStringLiteral("该文档已被其他用户修改，请重新读取后再保存。") : QString());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT doc_title || '|' || COALESCE(remark, '') || '|' || protect_flag FROM "
                                        "d_case_doc WHERE _guid_ = $1"),
                         {Guid('D', 1)}),
                  c.stored);
        if (c.record) {
            QString stored = tempFolder + QStringLiteral("record.bin");
            ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 1), stored, false)) << helper.GetLastError().toStdString();
            // The new subject or visitor has to be in the stored file when B's save went through.
            // It must be absent when he was refused, so file and row can't drift apart.
            EXPECT_EQ(ReadFile(stored).contains(c.b.second.toUtf8()), !c.refused) << "the record's file";
            QFile::remove(stored);
        }
    }
}

// The file update dialog: the file replaced and announced once; a dialog that refuses its data is a
// cancel with nothing recorded.
TEST_P(CaseDocHelperDb, UpdateDialogReplacesTheFile)
{
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), MakeFile(QStringLiteral("v1.txt"), "v1"));
    const QString v2 = MakeFile(QStringLiteral("v2.txt"), "version 2");
    QString answer = QStringLiteral("unset");
    // accept is what the dialog answers to SetData, and docGuid the document the user picks. Both
    // are copied into the factory, which runs after this lambda has returned.
    const auto use = [&](bool accept, const QString &docGuid) {
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocUpdate>::SetFactory([&, accept, docGuid] {
            return std::make_unique<ScriptedDialog>(
                [&, docGuid](ICaseDocDialogEvents &events, QString &data) {
                    data = row({{QStringLiteral("doc_guid"), docGuid}, {QStringLiteral("file_name"), v2},
                                {QStringLiteral("file_ext_name"), QStringLiteral("txt")}});
                    events.UpdateCaseDocFileAction(docGuid, data, answer);
                    return answer.isEmpty();
                },
                accept, dialogLog);
        });
    };
    QString result;
    use(true, Guid('D', 1));
    ASSERT_TRUE(helper.UpdateDocFileUI(QStringLiteral("<row/>"), QStringLiteral("<row/>"), result, nullptr));
    EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
    EXPECT_EQ(col(result, "_guid_"), Guid('D', 1));
    // The dialog passed the full local path, and the row that comes back has the name alone.
    EXPECT_EQ(col(result, "file_name"), QStringLiteral("v2.txt"));
    EXPECT_EQ(recorder.notices, QStringList{QStringLiteral("updated|2004|") + Guid('D', 1)});

    use(true, Guid('D', 9));
    // The unknown document is reported inside the dialog. The call itself returns true with an
    // empty result, like a cancel.
    ASSERT_TRUE(helper.UpdateDocFileUI(QString(), QString(), result, nullptr));
    EXPECT_EQ(answer, QStringLiteral("指定的卷宗文档没有找到。"));
    EXPECT_TRUE(result.isEmpty());

    use(false, Guid('D', 1));
    // Here the call returns false but leaves no error text, so a caller has to read an empty
    // GetLastError as a cancel and not as a failure.
    EXPECT_FALSE(helper.UpdateDocFileUI(QString(), QString(), result, nullptr));
    EXPECT_TRUE(helper.GetLastError().isEmpty());
    EXPECT_EQ(recorder.notices.size(), 1);
}

// New documents from a template: stored with their start file and announced; a cancelled generation
// is no error and leaves nothing; a failed one gives the generator's text or the fixed one.
TEST_P(CaseDocHelperDb, GeneratedDocumentsAreStoredOrLeaveNothing)
{
    struct Case
    {
        const char *what;
        clsCaseDocHelper::DialogKind kind;
        qint32 answer;
        QString error;
        QString expectedError;
        bool canceled;
        bool stored;
    };
    // The generator's own text is passed on as it is. Without one, the fixed text depends on the
    // dialog: one for stored documents and one each for a local document and a local letter. A
    // cancel sets the flag and gives no error.
    const std::vector<Case> cases{
        {"document made", clsCaseDocHelper::DlgItemNew, 0, {}, {}, false, true},
        {"letter made", clsCaseDocHelper::DlgItemLetter, 0, {}, {}, false, true},
        {"variables cancelled", clsCaseDocHelper::DlgItemNew, 1, {}, {}, true, false},
        {"generator's own text", clsCaseDocHelper::DlgItemNew, -1, QStringLiteral("模板文件缺失。"),
         QStringLiteral("模板文件缺失。"), false, false},
        {"no text of its own", clsCaseDocHelper::DlgItemLetter, -1, {}, QStringLiteral("添加卷宗文档出错。"), false, false},
        {"local document cancelled", clsCaseDocHelper::DlgDocNew, 1, {}, {}, true, false},
        {"local document failed", clsCaseDocHelper::DlgDocNew, -1, {}, QStringLiteral("生成文档出错。"), false, false},
        {"local letter failed", clsCaseDocHelper::DlgDocNewLetter, -1, {}, QStringLiteral("生成往来信函文档出错。"), false,
         false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        // Both generator classes get the same fake, set anew in each round because it refers to
        // the current case.
        const auto generator = [&] {
            return std::make_unique<FakeGenerator>(c.answer, c.error, tempFolder, generatorRows);
        };
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory(generator);
        CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::SetFactory(generator);
        const QString docGuid = Guid('D', n);
        // The typed doc_id is there to be replaced, because the number has to come from the case's
        // counter. No file GUID is given either, so the add has to supply one for the file row.
        QString data = row({{QStringLiteral("_guid_"), docGuid}, {QStringLiteral("case_guid"), kOwnCase},
                            {QStringLiteral("doc_title"), QStringLiteral("函")}, {QStringLiteral("doc_file_type"), QStringLiteral("1")},
                            {QStringLiteral("doc_id"), QStringLiteral("typed")}});
        QString file;
        QString error;
        bool canceled = false;
        const int before = recorder.notices.size();
        helper.EventsOf(c.kind)->DataToAddAction(docGuid, data, file, error, canceled);
        EXPECT_EQ(error, c.expectedError);
        EXPECT_EQ(canceled, c.canceled);
        // The two local kinds make a file without storing a document, so the check below for a
        // removed partial file leaves them out.
        const bool local = c.kind == clsCaseDocHelper::DlgDocNew || c.kind == clsCaseDocHelper::DlgDocNewLetter;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE _guid_ = $1"), {docGuid}),
                  c.stored ? u"1" : u"0");
        EXPECT_EQ(recorder.notices.size(), before + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_EQ(file, tempFolder + QStringLiteral("start.docx"));
            EXPECT_EQ(col(data, "file_name"), file);
            ASSERT_FALSE(generatorRows.isEmpty());
            // The generator receives the row with the number already assigned, so the number can
            // go into the text of the document. "typed" doesn't reach it.
            EXPECT_TRUE(col(generatorRows.last(), "doc_id").startsWith(u"2026-0001-")) << "the stored number";
            QString copy = tempFolder + QStringLiteral("copy.docx");
            ASSERT_TRUE(helper.DownloadDocFile(docGuid, copy, false));
            EXPECT_EQ(ReadFile(copy), QByteArray("start file"));
        } else if (!local && c.answer == -1) {
            // The fake writes its file before it answers -1, so an absent file means that the
            // helper has removed it.
            EXPECT_FALSE(QFileInfo::exists(tempFolder + QStringLiteral("start.docx"))) << "the partial file is gone";
        }
        // The fake uses the same name in each round. A file left over would make a later check for
        // a removed partial file fail.
        QFile::remove(tempFolder + QStringLiteral("start.docx"));
    }
    // Two of the eight cases store a document, so two file rows are expected. A higher count would
    // mean that a cancelled or failed add left its file row behind.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), u"2") << "no file row of a failed add stays";
}

// The signature: signed at once when free, own, safely ended or unknown; the question for an open
// session, Yes taking over and No changing nothing.
TEST_P(CaseDocHelperDb, SignatureTable)
{
    struct Case
    {
        const char *what;
        QVariant mark;
        pelk::MessageAnswer answer;
        bool expected;
        QString question; // empty: none asked
        QString markAfter;
    };
    // The station of the signing session, a backslash and the user's name are put between "其他用户"
    // and the common end.
    const QString openQuestion = QStringLiteral("其他用户(PC-7\\李助理)") + kWarningTail;
    // The rows that expect no question are set to answer No. If a box did appear for them, the
    // result would be false and the text would be recorded, so both checks would catch it.
    const std::vector<Case> cases{
        {"unsigned", QVariant(), pelk::MessageAnswer::No, true, {}, kOwnSession},
        {"own session", kOwnSession, pelk::MessageAnswer::No, true, {}, kOwnSession},
        {"other, ended safely", kSafeSession, pelk::MessageAnswer::No, true, {}, kOwnSession},
        {"other, unknown", kUnknownSession, pelk::MessageAnswer::No, true, {}, kOwnSession},
        {"other, open, Yes", kOpenSession, pelk::MessageAnswer::Yes, true, openQuestion, kOwnSession},
        {"other, open, No", kOpenSession, pelk::MessageAnswer::No, false, openQuestion, kOpenSession},
        {"other, open, no user name", kNoUserSession, pelk::MessageAnswer::No, false,
         QStringLiteral("其他用户") + kWarningTail, kNoUserSession},
    };
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id) VALUES ($1, $2, 'S-1')"),
            {Guid('D', 1), kOwnCase});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Execute(QStringLiteral("UPDATE d_case_doc SET update_session_guid = $1 WHERE _guid_ = $2"), {c.mark, Guid('D', 1)});
        MessageRecorder boxes(c.answer);
        // The second argument is the signature the caller saw when it read the document; an
        // unsigned one is passed as an empty text.
        EXPECT_EQ(helper.CheckDocMultipleUser(Guid('D', 1), c.mark.toString(), true), c.expected);
        // Answering No gives false without an error text, so a caller can tell the user's choice
        // from a failure.
        EXPECT_TRUE(helper.GetLastError().isEmpty()) << helper.GetLastError().toStdString();
        EXPECT_EQ(boxes.texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        if (!boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown.front().title, QStringLiteral("警告"));
            EXPECT_EQ(boxes.shown.front().icon, pelk::MessageIcon::Warning);
            EXPECT_EQ(boxes.shown.front().buttons, pelk::MessageButtons::YesNo);
            EXPECT_EQ(boxes.shown.front().defaultButton, 1);
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT update_session_guid FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)}),
                  c.markAfter);
    }
}

// Two sessions signing a free document at once: the one conditional write lets exactly one through.
TEST_P(CaseDocHelperDb, TwoSessionsSigningAtOnceOneWins)
{
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id) VALUES ($1, $2, 'S-1')"),
            {Guid('D', 1), kOwnCase});
    // Signs through the engine function in the name of any session. An empty expectedguid means
    // the caller saw the document unsigned. A row comes back only when the signature was written;
    // a refused write succeeds with an empty row.
    const auto sign = [this](const QString &session) {
        PcuGeneralItems p;
        p.Add(QStringLiteral("guid"), Guid('D', 1));
        p.Add(QStringLiteral("sessionguid"), session);
        p.Add(QStringLiteral("expectedguid"), QString());
        QString rowXml;
        EXPECT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.signdoc"), &p, &rowXml, true)) << Engine().GetLastError().toStdString();
        return !rowXml.isEmpty();
    };
    EXPECT_TRUE(sign(kOpenSession));
    // Both calls claim to have seen the document unsigned, as two sessions would that read it at
    // the same moment. The second has to lose because the signature it meets belongs to a session
    // that is still open; SetUp stores that session with exit flag 0.
    EXPECT_FALSE(sign(kNoUserSession)) << "the first signer's session is open";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT update_session_guid FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)}),
              kOpenSession);

    // Clearing removes only the own session's signature.
    EXPECT_TRUE(helper.ClearDocMySignature(Guid('D', 1)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT update_session_guid FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)}),
              kOpenSession);
}

// One document signed out for editing on two workstations: the second is told who holds it (No
// leaves it with the holder, Yes takes it over); the first save of the two stores, the other's copy
// is then stale and never stored over it; each editor's own later saves go on storing.
TEST_P(CaseDocHelperDb, TwoSessionsSignOutOneDocumentAndTheStaleCopyIsRefused)
{
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), MakeFile(QStringLiteral("old.docx"), "old"));
    const QString kTheirSession = QStringLiteral("{SESSION-li}");
    // Both sessions need an open logon row. A session without one counts as unknown, and the
    // document would be signed over without the question this test is about.
    for (const auto &[session, id, user, station] :
         {std::tuple{kOwnSession, 904, kAdminUser, "PC-1"}, std::tuple{kTheirSession, 905, kClerkUser, "PC-9"}}) {
        Execute(QStringLiteral("INSERT INTO s_logon_session (_guid_, id, user_guid, user_id, station_name, logon_time, "
                               "safe_exit_flag) VALUES ($1, $2, $3, 'x', $4, '2026-12-01 08:00:00', 0)"),
                {session, id, user, QString::fromLatin1(station)});
    }
    // A second host with its own logon. Its engine needs the temp folder as well, as SetUp does
    // for the first host, because its saves read files from there.
    std::unique_ptr<clsHostObj> other = OtherSession(kClerkUser, QStringLiteral("li"), kClerkEmp);
    other->GetPDAEngine()->SetTempFolder(tempFolder);
    clsCaseDocHelper theirs;
    theirs.SetHostObj(other.get());
    const auto mark = [this] {
        return Scalar(QStringLiteral("SELECT update_session_guid FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)});
    };
    // The row is read after signing and later given to the editor as its option. It stands for the
    // state of the document the editor started from.
    const auto signedRow = [](clsCaseDocHelper &cHelper) {
        QString rowXml;
        EXPECT_TRUE(cHelper.GetItem(Guid('D', 1), rowXml)) << cHelper.GetLastError().toStdString();
        return rowXml;
    };

    // This session signs the free document out; the other is told who holds it.
    ASSERT_TRUE(helper.CheckDocMultipleUser(Guid('D', 1), {}, true)) << helper.GetLastError().toStdString();
    const QString myRow = signedRow(helper);
    EXPECT_EQ(mark(), kOwnSession);
    // The name in the question is the user_name of the s_user row. The logon rows above carry 'x'
    // as user id, which must not show up here.
    const QString question = QStringLiteral("其他用户(PC-1\\") +
                             Scalar(QStringLiteral("SELECT user_name FROM s_user WHERE _guid_ = $1"), {kAdminUser}) +
                             u')' + kWarningTail;
    {
        MessageRecorder boxes(pelk::MessageAnswer::No);
        // The other user passes the signature he saw. No leaves it with the holder, and the check
        // below finds it unchanged.
        EXPECT_FALSE(theirs.CheckDocMultipleUser(Guid('D', 1), kOwnSession, true));
        EXPECT_EQ(boxes.texts(), QStringList{question});
        EXPECT_EQ(mark(), kOwnSession);
    }
    {
        MessageRecorder boxes(pelk::MessageAnswer::Yes);
        // Yes moves the signature to the other session. This session isn't told, so its editor
        // goes on with the row it read earlier, which is how two editors come to work on one
        // document.
        EXPECT_TRUE(theirs.CheckDocMultipleUser(Guid('D', 1), kOwnSession, true)) << theirs.GetLastError().toStdString();
        EXPECT_EQ(boxes.texts(), QStringList{question});
        EXPECT_EQ(mark(), kTheirSession);
    }
    const QString theirRow = signedRow(theirs);

    // Sets up a handler the way an opened document would have it: the document, its file, the row
    // it started from and the host of its user.
    const auto editor = [this](clsHostObj *cHost, const QString &sRow) {
        auto handler = std::make_unique<clsCaseDocEditHandler>();
        handler->SetDocGUID(Guid('D', 1));
        handler->SetHandlerGUID(Guid('F', 1));
        handler->SetOption(sRow);
        handler->SetHostObj(cHost);
        return handler;
    };
    const std::unique_ptr<clsCaseDocEditHandler> mine = editor(host.get(), myRow);
    const std::unique_ptr<clsCaseDocEditHandler> their = editor(other.get(), theirRow);
    const auto storedFile = [this] {
        QString copy = tempFolder + QStringLiteral("check.docx");
        EXPECT_TRUE(helper.DownloadDocFile(Guid('D', 1), copy, false)) << helper.GetLastError().toStdString();
        return ReadFile(copy);
    };
    struct Save
    {
        const char *what;
        clsCaseDocEditHandler *editor;
        QByteArray content;
        bool stored;
        QByteArray storedAfter;
    };
    // Both editors start from the same stored file, and the first save wins. A refused save
    // doesn't bring the stale editor up to date, so its second try fails too. The winner's own
    // save counts as its new start, so it can save again.
    const Save saves[] = {
        {"the other user saves first", their.get(), "their text", true, "their text"},
        {"this stale copy", mine.get(), "my text", false, "their text"},
        {"this stale copy again", mine.get(), "my text 2", false, "their text"},
        {"the other user saves again", their.get(), "their text 2", true, "their text 2"},
    };
    qint32 n = 0;
    for (const Save &save : saves) {
        SCOPED_TRACE(save.what);
        const QString file = MakeFile(QStringLiteral("edit%1.docx").arg(++n), save.content);
        EXPECT_EQ(save.editor->SaveDocument(file, true), save.stored) << save.editor->GetLastError().toStdString();
        if (!save.stored) {
            EXPECT_TRUE(save.editor->GetLastError().contains(QStringLiteral("文档已被其他用户修改，请重新打开后再保存。")))
                << save.editor->GetLastError().toStdString();
        }
        // Read back through a download, so the check covers the stored bytes after a refusal as
        // well as after a save.
        EXPECT_EQ(storedFile(), save.storedAfter);
    }

    // Reopened, this user's editor starts from the newest file and stores.
    const std::unique_ptr<clsCaseDocEditHandler> reopened = editor(host.get(), signedRow(helper));
    EXPECT_TRUE(reopened->SaveDocument(MakeFile(QStringLiteral("edit9.docx"), "my text 3"), true))
        << reopened->GetLastError().toStdString();
    EXPECT_EQ(storedFile(), QByteArray("my text 3"));
}

// The case document's edit handler stores each save and announces it; a failed store announces
// nothing; closing clears the own signature, as often as it comes. The local handler stores nothing.
TEST_P(CaseDocHelperDb, EditHandlersStoreAnnounceAndReleaseTheSignature)
{
    AddDoc(Guid('D', 1), kOwnCase, Guid('F', 1), MakeFile(QStringLiteral("old.docx"), "old"));
    const QString edited = MakeFile(QStringLiteral("edited.docx"), "edited text");
    // Put in place directly, so that closing the editor below has a signature of this session to
    // remove.
    Execute(QStringLiteral("UPDATE d_case_doc SET update_session_guid = $1 WHERE _guid_ = $2"), {kOwnSession, Guid('D', 1)});

    clsCaseDocEditHandler handler;
    EXPECT_TRUE(handler.GUID().startsWith(u'{'));
    EXPECT_EQ(handler.GetDocType(), PDED_UNKNOWN);
    EXPECT_TRUE(handler.ExtraSaveRequired());
    handler.SetDocGUID(Guid('D', 1));
    handler.SetHandlerGUID(Guid('F', 1));
    handler.SetDocType(PDED_WORD_DOC);
    // A new document's editing begins with its file's row, which names neither the document nor its case.
    handler.SetOption(row({{QStringLiteral("_guid_"), Guid('F', 1)}, {QStringLiteral("file_size"), QStringLiteral("3")}}));
    handler.SetDataChangeListener(&listener);
    handler.SetHostObj(host.get());

    struct Save
    {
        const char *what;
        bool update;
        bool expected;
        QByteArray storedAfter;
        qsizetype notices;
    };
    // The notices are counted across the rounds. A save without an update stores nothing but still
    // returns true and announces the document, so the first round keeps "old" and has one notice.
    for (const Save &s : std::vector<Save>{{"unchanged: notice only", false, true, "old", 1},
                                           {"changed: stored", true, true, "edited text", 2},
                                           {"saved again", true, true, "edited text", 3}}) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(handler.SaveDocument(edited, s.update), s.expected) << handler.GetLastError().toStdString();
        QString copy = tempFolder + QStringLiteral("check.docx");
        ASSERT_TRUE(helper.DownloadDocFile(Guid('D', 1), copy, false));
        EXPECT_EQ(ReadFile(copy), s.storedAfter);
        EXPECT_EQ(recorder.notices.size(), s.notices);
    }
    EXPECT_EQ(recorder.notices.last(), QStringLiteral("updated|2004|") + Guid('D', 1));
    // The notice names the document's case, by which the case window reloads its documents, and the
    // stored file's size.
    EXPECT_EQ(col(recorder.params.last(), "_guid_"), Guid('D', 1));
    EXPECT_EQ(col(recorder.params.last(), "case_guid"), kOwnCase);
    // "edited text" is 11 bytes long. The option row said 3, so the size in the notice comes from
    // the stored file and not from the row the editor began with.
    EXPECT_EQ(col(recorder.params.last(), "file_size"), QStringLiteral("11"));

    // The store fails (no such document): false, no notice, the error kept and raised.
    clsCaseDocEditHandler orphan;
    orphan.SetDocGUID(Guid('D', 9));
    orphan.SetDataChangeListener(&listener);
    orphan.SetHostObj(host.get());
    // Document D9 doesn't exist. The count of notices below stays at 3 although this handler has
    // the same listener.
    EXPECT_FALSE(orphan.SaveDocument(edited, true));
    EXPECT_EQ(orphan.GetLastError(), QStringLiteral("指定的卷宗文档没有找到。"));
    EXPECT_THROW(orphan.RaiseLastError(), pelk::Error);
    EXPECT_EQ(recorder.notices.size(), 3);

    // Closing the editor, twice: the signature goes, nothing is recorded either time.
    for (int i = 0; i < 2; ++i) {
        handler.PostEditAction(edited);
        EXPECT_TRUE(handler.GetLastError().isEmpty());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(update_session_guid, '-') FROM d_case_doc WHERE _guid_ = $1"),
                         {Guid('D', 1)}),
                  u"-");
    }
    EXPECT_TRUE(QFileInfo::exists(edited)) << "the editor decides about its file";

    clsLocalDocEditHandler local;
    EXPECT_FALSE(local.ExtraSaveRequired());
    EXPECT_EQ(local.GetDocType(), PDED_UNKNOWN);
    // For a local document the path serves as the handler's GUID and comes back unchanged, where
    // the case handler starts with a GUID of its own in braces.
    local.SetHandlerGUID(edited);
    local.SetHostObj(host.get());
    EXPECT_EQ(local.GUID(), edited);
    EXPECT_TRUE(local.SaveDocument(edited, true));
    // An empty path is accepted too, since there is nothing to store. The file's content is
    // checked below to show that none of the calls touched it.
    EXPECT_TRUE(local.SaveDocument(QString(), false));
    local.PostEditAction(edited);
    EXPECT_EQ(ReadFile(edited), QByteArray("edited text"));
    EXPECT_TRUE(local.GetLastError().isEmpty());
}

// Operations whose dialog classes are not registered say so, and a class without host fails with
// the error it met.
TEST_P(CaseDocHelperDb, FreshAndHostlessInstancesFailCleanly)
{
    clsCaseDocHelper fresh;
    EXPECT_TRUE(fresh.GetLastError().isEmpty());
    EXPECT_NO_THROW(fresh.RaiseLastError());
    // A null host is accepted here; the failure comes with the first call that needs the host.
    // GetItem then returns false with an error text and doesn't throw.
    fresh.SetHostObj(nullptr);
    QString rowXml;
    EXPECT_FALSE(fresh.GetItem(Guid('D', 1), rowXml));
    EXPECT_EQ(fresh.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
    QString doc;
    QString file;
    // None of these four dialog classes has a factory in this test. Each error text ends with the
    // class that was looked for, which also checks that each operation asks for its own dialog.
    EXPECT_FALSE(helper.NewItem_Letter(QString(), QString(), doc, file, nullptr));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("没有可用的文档窗口 - frmCaseDocLetter"));
    EXPECT_FALSE(helper.NewItemLocal(QString(), QString(), doc, nullptr));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("没有可用的文档窗口 - frmDocNew"));
    EXPECT_FALSE(helper.NewItemLocal_Letter(QString(), QString(), doc, nullptr));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("没有可用的文档窗口 - frmDocNewLetter"));
    EXPECT_FALSE(helper.NewItem(QString(), QString(), doc, file, nullptr));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("没有可用的文档窗口 - frmCaseDocNew"));
}

// Runs each TEST_P above once per database backend, so the SQL in the tests has to be valid for
// both.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocHelperDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
