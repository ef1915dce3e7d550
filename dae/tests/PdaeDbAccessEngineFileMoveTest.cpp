// SPDX-License-Identifier: GPL-3.0-or-later
// Stored files moved off the calling thread: every stored-file read and every write of a file of a
// few megabytes goes through pelk::runLongWork, whose presenter here runs it on a thread of its own
// as the program's does; the calling thread's other calls wait their turn, a cancellation stores
// nothing and leaves no file.
#include "PdaeDbAccessEngineTestSupport.h"

#include "PelkLongWork.h"

#include <QtCore/QThread>

#include <thread>

using namespace enginetest;

namespace {

// Looked for inside GetLastError with contains, because the engine may put text of its own around
// the sentence.
const QString kBusy = QStringLiteral("正在传输文件，请等传输结束后再试。");

// When the user presses cancel while a file is stored.
enum class CancelMoment {
    // With this value the work runs on the progress the presenter was given, so cancelFirst takes
    // effect here and not with the other moments.
    Never,
    AtTheLastByte,      // the whole file read, told as its last piece
    AsTheCommitComes,   // the statement has run; the latest moment before the commit
    AfterTheCommitBegan // the work has passed its point of no return
};

// Cancels from inside the work's own progress callbacks, so the moment is fixed by the work's
// position and not by timing between threads. AfterTheCommitBegan does nothing here: the presenter
// cancels for it once the worker has ended.
class CancellingProgress final : public pelk::WorkProgress
{
public:
    explicit CancellingProgress(CancelMoment moment) : m_moment(moment) {}
    void advance(qint64 done) override
    {
        // The base class counts the piece first, so that done() below already includes it.
        WorkProgress::advance(done);
        // Without the check for a positive total, work of unknown size (total 0) would be
        // cancelled at its first piece, since any count reaches 0. The parameter hides the method,
        // hence this->done().
        if (m_moment == CancelMoment::AtTheLastByte && total() > 0 && this->done() >= total())
            cancel();
    }

protected:
    void finishing() override
    {
        if (m_moment == CancelMoment::AsTheCommitComes)
            cancel();
    }

private:
    CancelMoment m_moment;
};

// Installs a presenter that notes what each move announced, tries the engine from the calling
// thread, then runs the work on a thread it waits for. The tests choose the moment of a cancel
// through cancelFirst and cancelMoment and read the notes afterwards.
class PdaeDbAccessEngineFileMoveTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the macro ends this
        // one too.
        ASSERT_NO_FATAL_FAILURE(EngineTest::SetUp());
        QString report;
        // Gives the store a name that RunFunction and RunTransaction can call, where storeCall
        // goes through runInternal.
        ASSERT_TRUE(m_engine.LoadFunctionDefsXml(
            QStringLiteral("<lib><functiondef name='filemove.store'><function name='public.adddata'>"
                           "<param name='sql'>SELECT id, photo FROM cases</param></function></functiondef></lib>"),
            report))
            << m_engine.GetLastError().toStdString();
        // The presenter captures this fixture, so it must be taken out again before the fixture
        // ends; the one it replaces is kept for that.
        m_previous = pelk::setLongWorkPresenter([this](const pelk::LongWork &work, pelk::WorkProgress &progress) {
            ++presented;
            labels << work.label;
            totals << work.total;
            // What the calling thread may do while the file moves: it is asked now, the move having begun.
            QString result;
            // Runs before the worker starts, so the refusal cannot depend on how far the copying
            // has come. Both the failure and its text are required, so another error does not
            // count. A later move overwrites the value.
            refusedRead = !m_engine.RunFunction(callXml(QStringLiteral("public.getdata"),
                                                        {{"sql", QStringLiteral("SELECT id FROM cases")}}),
                                                result)
                          && m_engine.GetLastError().contains(kBusy);
            connectionShownOpen = m_engine.IsConnectionOK();
            if (cancelFirst)
                progress.cancel();
            // Made anew for each move, as a cancelled progress must not carry over to the next
            // one. It takes over the announced total, which advance() compares with to know the
            // last byte.
            CancellingProgress cancelling(cancelMoment);
            cancelling.setTotal(progress.total());
            pelk::WorkProgress &used = cancelMoment == CancelMoment::Never ? progress : cancelling;
            // An exception that left the thread's function would end the program, so it is carried
            // across and thrown again on the calling thread, where the engine expects the work's
            // failure.
            std::exception_ptr failure;
            std::thread worker([&] {
                workerThread = QThread::currentThread();
                try {
                    work.run(used);
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            // After the join the worker's writes to failure, workerThread and the progress can be
            // read here without a lock, and the locals it holds by reference have outlived it.
            worker.join();
            if (cancelMoment == CancelMoment::AfterTheCommitBegan)
                lateCancelTaken = used.cancel();
            // Noted before the rethrow, so cancelled and failed moves have their entries too.
            finishedLabels << work.finishedLabel;
            done << used.done();
            if (failure)
                std::rethrow_exception(failure);
        });
    }

    void TearDown() override
    {
        pelk::setLongWorkPresenter(m_previous);
        EngineTest::TearDown();
    }

    QString folder() { return database().folder() + u'/'; }

    // The values repeat after 253 bytes (7, 138, 16, ...), a length that shares no factor with a
    // power of two, so pieces of such a size that were swapped, lost or repeated would change the
    // content.
    static QByteArray bytesOf(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 131 + 7) % 253);
        return bytes;
    }

    // The photo value is a path; DBAE_COLUMN_FILE marks it so that the file's content is stored.
    // The cases table starts with ids 1 and 2, so the default 3 is a new row.
    QString storeCall(const QString &file, const QString &id = QStringLiteral("3"))
    {
        return callXml(QStringLiteral("public.adddata"), {{"sql", QStringLiteral("SELECT id, photo FROM cases")}},
                       {{"data", {{"id", id}, {"photo", file, DBAE_COLUMN_FILE}}}});
    }

    QString readCall(const QString &file, const QString &id = QStringLiteral("3"))
    {
        return callXml(QStringLiteral("public.getbinarydata"),
                       {{"sql", QStringLiteral("SELECT photo FROM cases WHERE id = ") + id},
                        {"colname", QStringLiteral("photo")},
                        {"filename", file}});
    }

    int presented = 0;
    // These lists get one entry for each presented move, in order, so the same index means the
    // same move.
    QStringList labels;
    QList<qint64> totals;
    QList<qint64> done;
    bool refusedRead = false;
    bool connectionShownOpen = false;
    bool cancelFirst = false;
    CancelMoment cancelMoment = CancelMoment::Never;
    bool lateCancelTaken = false;
    QStringList finishedLabels;
    // Only for comparing: Qt's object for a std::thread goes away with that thread, so the pointer
    // must not be followed after the join.
    QThread *workerThread = nullptr;

private:
    pelk::LongWorkPresenter m_previous;
};

TEST_P(PdaeDbAccessEngineFileMoveTest, ALargeFileMovesOffTheCallingThreadWhileItsOtherCallsWait)
{
    // 6291461 bytes, an odd number, so the last piece is a short one for any even piece size.
    const QByteArray bytes = bytesOf(6 * 1024 * 1024 + 5);
    const QString source = folder() + QStringLiteral("in.bin");
    writeBytes(source, bytes);
    const QString stored = runInternal(storeCall(source));
    EXPECT_EQ(rowsOf(stored, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")})) << stored.toStdString();
    const QString target = folder() + QStringLiteral("out.bin");
    const QString read = runInternal(readCall(target));
    EXPECT_EQ(rowsOf(read, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")})) << read.toStdString();
    EXPECT_EQ(fileBytes(target), bytes);

    EXPECT_EQ(presented, 2);
    EXPECT_EQ(labels, QStringList({QStringLiteral("正在把文件保存到数据库，请稍候……"),
                                   QStringLiteral("正在从数据库读取文件，请稍候……")}));
    // The write's size is known before; the read's only once the database answered.
    EXPECT_EQ(totals, QList<qint64>({bytes.size(), 0}));
    // The read announced 0 but still counted its pieces up to the full size.
    EXPECT_EQ(done, QList<qint64>({bytes.size(), bytes.size()}));
    EXPECT_TRUE(refusedRead);
    EXPECT_TRUE(connectionShownOpen);
    EXPECT_NE(workerThread, nullptr);
    EXPECT_NE(workerThread, QThread::currentThread());
    // Over: the calling thread's calls run again.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM cases")), QStringList({QStringLiteral("3")}));
    EXPECT_TRUE(m_engine.IsConnectionOK());
}

TEST_P(PdaeDbAccessEngineFileMoveTest, ASmallWriteStaysWhereItIsAndEveryReadMoves)
{
    // Small enough for the write to stay on the calling thread, so the counter is still 0 after it
    // and becomes 1 through the read of the same content.
    const QByteArray bytes = bytesOf(100000);
    const QString source = folder() + QStringLiteral("small.bin");
    writeBytes(source, bytes);
    runInternal(storeCall(source));
    EXPECT_EQ(presented, 0);
    const QString target = folder() + QStringLiteral("small.out");
    runInternal(readCall(target));
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(fileBytes(target), bytes);
}

TEST_P(PdaeDbAccessEngineFileMoveTest, ACancelledMoveStoresNothingAndLeavesNoFile)
{
    const QByteArray bytes = bytesOf(5 * 1024 * 1024);
    const QString source = folder() + QStringLiteral("in.bin");
    writeBytes(source, bytes);
    const QString cancelled = QString::number(pelk::workCancelledNumber) + u'|' + pelk::workCancelledText() + u'|';
    cancelFirst = true;
    // The file and the row that names it: all or nothing.
    QString result;
    // The title's update comes first, so it has already run when the store is cancelled, and the
    // checks below show that it was undone as well.
    EXPECT_FALSE(m_engine.RunTransaction(
        transactionXml({callXml(QStringLiteral("case.update"), {{"id", QStringLiteral("1")}},
                                {{"data", {{"title", QStringLiteral("改过")}}}}),
                        callXml(QStringLiteral("filemove.store"), {},
                                {{"data", {{"id", QStringLiteral("3")}, {"photo", source, DBAE_COLUMN_FILE}}}},
                                QStringLiteral("G2"))}),
        result));
    EXPECT_TRUE(m_engine.GetLastError().contains(pelk::workCancelledText())) << m_engine.GetLastError().toStdString();
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM cases")), QStringList({QStringLiteral("2")}));
    EXPECT_EQ(query(QStringLiteral("SELECT title FROM cases WHERE id = 1")), QStringList({QStringLiteral("Lee")}));

    cancelFirst = false;
    // The read needs a stored photo; without the row it could fail for a reason other than the
    // cancel.
    runInternal(storeCall(source));
    cancelFirst = true;
    const QString target = folder() + QStringLiteral("out.bin");
    const QString read = runInternal(readCall(target));
    EXPECT_TRUE(errorOf(read, QStringLiteral("G1")).startsWith(cancelled)) << read.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    // The pattern also finds a leftover whose name merely begins with the target's, such as a
    // partial file with a suffix.
    EXPECT_EQ(QDir(database().folder()).entryList({QStringLiteral("out.bin*")}, QDir::Files), QStringList());
}

// The user may cancel a large file's store up to its commit, also while its statement runs: nothing
// is stored and the call is told cancelled in the sentence alone. Once the commit has begun the
// cancel is refused and the file is told stored. Alone and inside a transaction.
TEST_P(PdaeDbAccessEngineFileMoveTest, ACancelUpToTheCommitStoresNothingAndOneAfterItIsToldStored)
{
    const qint64 size = 50 * 1024 * 1024;
    const QString source = folder() + QStringLiteral("large.bin");
    writeBytes(source, bytesOf(size));
    const QString sentence = pelk::workCancelledText();
    const QString told = QString::number(pelk::workCancelledNumber) + u'|' + sentence;
    const QString fileCall = callXml(QStringLiteral("filemove.store"), {},
                                     {{"data", {{"id", QStringLiteral("3")}, {"photo", source, DBAE_COLUMN_FILE}}}},
                                     QStringLiteral("G2"));
    struct Row
    {
        const char *name;
        CancelMoment moment;
        bool stored;
    };
    const Row rows[] = {
        {"at the last byte", CancelMoment::AtTheLastByte, false},
        {"as the commit comes", CancelMoment::AsTheCommitComes, false},
        {"after the commit began", CancelMoment::AfterTheCommitBegan, true},
    };
    for (const Row &row : rows) {
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (inTransaction ? " in a transaction" : " alone"));
            cancelMoment = row.moment;
            // The presenter sets this for the last moment alone, so an earlier round's value would
            // otherwise remain.
            lateCancelTaken = false;
            QString result;
            if (inTransaction) {
                const bool ran = m_engine.RunTransaction(
                    transactionXml({callXml(QStringLiteral("case.update"), {{"id", QStringLiteral("1")}},
                                            {{"data", {{"title", QStringLiteral("改过")}}}}),
                                    fileCall}),
                    result);
                EXPECT_EQ(ran, row.stored) << result.toStdString();
                if (!row.stored) {
                    // Compared whole, not with contains: the sentence must stand without a prefix
                    // or number.
                    EXPECT_EQ(m_engine.GetLastError(), sentence);
                }
                EXPECT_EQ(query(QStringLiteral("SELECT title FROM cases WHERE id = 1")),
                          QStringList({row.stored ? QStringLiteral("改过") : QStringLiteral("Lee")}));
            } else {
                // RunFunction returns true even for the cancelled store; the failure is told in
                // the call's entry in the result.
                ASSERT_TRUE(m_engine.RunFunction(fileCall, result)) << m_engine.GetLastError().toStdString();
                const QString error = errorOf(result, QStringLiteral("G2"));
                // Sections 0 to 1 keep the number and the sentence and drop what follows the
                // second bar. A stored file must have no error at all.
                EXPECT_EQ(row.stored ? error : error.section(u'|', 0, 1), row.stored ? QString() : told)
                    << result.toStdString();
            }
            EXPECT_FALSE(lateCancelTaken);
            // A cancelled store leaves no row, hence an empty list and not a length of 0; a stored
            // one gives 52428800.
            EXPECT_EQ(query(QStringLiteral("SELECT LENGTH(photo) FROM cases WHERE id = 3")),
                      row.stored ? QStringList({QString::number(size)}) : QStringList());
            EXPECT_FALSE(m_engine.IsMovingFile());
            // Puts the table back to its two starting rows, so that id 3 is free and the title is
            // Lee for the next round.
            db().execute(QStringLiteral("DELETE FROM cases WHERE id = 3"));
            db().execute(QStringLiteral("UPDATE cases SET title = 'Lee' WHERE id = 1"));
        }
    }
    // Three moments, each alone and in a transaction; the four cancelled moves count as well.
    EXPECT_EQ(finishedLabels.size(), 6);
    EXPECT_EQ(finishedLabels.value(0), QStringLiteral("文件已保存到数据库，不能再取消。"));
}

// Runs each test above once for each backend that bothBackends() gives, with the backend's name in
// the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, PdaeDbAccessEngineFileMoveTest, bothBackends(), backendParamName);

} // namespace
