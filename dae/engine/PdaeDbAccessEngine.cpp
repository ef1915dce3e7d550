// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeDbAccessEngine.h"

#include "IPdaeDataExporter.h"
#include "PdaeColumnDataItems.h"
#include "PdaeConnectionString.h"
#include "PdaeEnums.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"
#include "PdaeThisUtils.h"
#include "PdaeTransactionCall.h"
#include "clsPdaeDAECore.h"
#include "clsPdaeDataExporterMgr.h"
#include "clsPdaeFunctionDef.h"
#include "clsPdaeFunctionDefLibrary.h"

#include "PcuGeneralItems.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbSelectShape.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkFiledCase.h"
#include "PelkGuard.h"
#include "PelkLongWork.h"
#include "PelkMessage.h"
#include "PelkName.h"
#include "XmlDocument.h"
#include "XmlNode.h"
#include "XmlText.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <optional>
#include <utility>

using pelk::db::Recordset;
using pelk::db::Statement;

namespace {

const QString pSql = QStringLiteral("sql");
const QString pSqlCount = QStringLiteral("sqlcount");
const QString pCSql = QStringLiteral("csql");
const QString pDataFolder = QStringLiteral("datafolder");
const QString pFilename = QStringLiteral("filename");
const QString pTableName = QStringLiteral("tablename");
const QString pExportType = QStringLiteral("exporttype");
const QString pClearData = QStringLiteral("cleardata");
const QString pCol = QStringLiteral("col");
const QString pColName = QStringLiteral("colname");
const QString pExpectRows = QStringLiteral("expectrows");
const QString blockData = QStringLiteral("data");
const QString blockRefCols = QStringLiteral("refcols");

// Cursor types of the database core.
constexpr qint32 forwardOnly = 0;
constexpr qint32 dynamicCursor = 2;

// The engine's own failures come from the engine library.
[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text, pdae::ProductName());
}

// Thrown where the failure is already recorded in the engine's error holder, so it is not recorded
// (and prefixed) a second time.
struct Recorded
{
};

Statement requiredSql(const PdaeFunctionCall &call)
{
    Statement statement = call.GetStatement(pSql).Statement;
    if (statement.text.isEmpty())
        fail(QStringLiteral("Invalid Xml - sql parameter missed."));
    return statement;
}

// A parameter a built-in may go without: empty when absent.
QString optionalParam(const PdaeFunctionCall &call, const QString &name)
{
    return call.FindParamValue(name).value_or(QString());
}

QString requiredParam(const PdaeFunctionCall &call, const QString &name, const QString &message)
{
    const QString value = optionalParam(call, name);
    if (value.isEmpty())
        fail(message);
    return value;
}

QString filenameParam(const PdaeFunctionCall &call)
{
    return requiredParam(call, pFilename, QStringLiteral("Invalid Xml - filename not specified."));
}

QString colnameParam(const PdaeFunctionCall &call)
{
    return requiredParam(call, pColName, QStringLiteral("Invalid Xml - colname not specified."));
}

QString derivedGuid(const QString &guid, qint32 n)
{
    return guid + u'.' + QString::number(n);
}

// A call of a Simple member: the items as simple parameters, in list order, then the name.
void addParams(PdaeFunctionCall &call, const QString &sFuncName, const PcuGeneralItems *cParams)
{
    if (cParams) {
        // Values typed into a window reach the database here without passing through XML; they are
        // cleaned as the XML writers clean, so that whatever is stored reads back in a result.
        for (const PcuGeneralItemPtr &item : *cParams)
            call.AddParam(item->Name(), pelk::xml::cleanText(item->Value()));
    }
    call.SetFunctionName(sFuncName);
}

// The data blocks a caller gave: each one's tag and column names.
struct CallerBlock
{
    QString tag;
    QStringList columns;
};

QList<CallerBlock> callerBlocks(const PdaeFunctionCall &call)
{
    QList<CallerBlock> blocks;
    for (qint32 b = 1; b <= call.DataParamCount(); ++b) {
        const auto block = call.GetDataParam(b);
        CallerBlock given{block->Tag(), {}};
        for (const PdaeColumnDataItemPtr &col : *block)
            given.columns.append(col->Name());
        blocks.append(given);
    }
    return blocks;
}

bool isWriteBuiltIn(const QString &name)
{
    const QString n = pelk::name::normal(name);
    return n == u"public.adddata" || n == u"public.updatedata" || n == u"public.updatedataex"
        || n == u"public.updatedatacoladd";
}

// A column as a statement names it, bare or double-quoted, compared as a name.
QString unquoted(const QString &column)
{
    if (column.size() >= 2 && column.startsWith(u'"') && column.endsWith(u'"'))
        return column.mid(1, column.size() - 2);
    return column;
}

// A caller's block may only fill columns the definition declares: those of the definition's own block
// of that name, and for the write built-ins' "data" the columns their statement names ("*" names
// none). "refcols" says which parent fields a complex read binds: the definition's alone. The kind of
// a column is the caller's to choose; a file column still reads only from the temp folder.
void checkCallerBlocks(const QList<CallerBlock> &given, const clsPdaeFunctionDef &def, const PdaeFunctionCall &compiled)
{
    for (const CallerBlock &block : given) {
        if (pelk::name::sameText(block.tag.trimmed(), blockRefCols))
            fail(QStringLiteral("不允许传入数据块“") + block.tag
                 + QStringLiteral("”，它只能由函数定义给出。"));
        QStringList declared = def.DeclaredColumns(block.tag);
        if (pelk::name::sameText(block.tag.trimmed(), blockData) && isWriteBuiltIn(compiled.FunctionName())) {
            try {
                const pelk::db::SelectShape shape = pelk::db::SelectShape::parse(compiled.GetStatement(pSql).Statement);
                for (const QString &column : shape.columns())
                    declared.append(unquoted(column));
            } catch (...) {
                // A statement of no write shape fails the built-in itself, with its own reason.
            }
        }
        for (const QString &column : block.columns) {
            const bool known = std::any_of(declared.cbegin(), declared.cend(), [&column](const QString &d) {
                return pelk::name::sameText(d.trimmed(), column.trimmed());
            });
            if (!known)
                fail(QStringLiteral("不允许传入列“") + column.trimmed() + QStringLiteral("”（数据块“")
                     + block.tag + QStringLiteral("”），函数没有声明这一列。"));
        }
    }
}

// Stored files written from files at least this large move off the window thread; smaller ones are
// done before a dialog could show.
constexpr qint64 kLongFileBytes = 4 * 1024 * 1024;

const QString kFileBusyText = QStringLiteral("正在传输文件，请等传输结束后再试。");
const QString kReadingText = QStringLiteral("正在从数据库读取文件，请稍候……");
const QString kWritingText = QStringLiteral("正在把文件保存到数据库，请稍候……");
const QString kReadDoneText = QStringLiteral("文件已从数据库读出，不能再取消。");
const QString kWriteDoneText = QStringLiteral("文件已保存到数据库，不能再取消。");

// A built-in that moves a stored file: every read (its size is known only once the database answered),
// and a write of files of a few megabytes.
struct FileMove
{
    QString label;
    QString finishedLabel; // once the move can no longer be cancelled
    qint64 bytes = 0;      // 0: not known
};

qint64 fileItemBytes(const PdaeFunctionCall &call);

std::optional<FileMove> storedFileMove(const QString &name, const PdaeFunctionCall &call)
{
    if (name == QStringLiteral("public.getbinarydata"))
        return FileMove{kReadingText, kReadDoneText, 0};
    qint64 bytes = 0;
    if (name == QStringLiteral("public.setbinarydata")) {
        const QString file = optionalParam(call, pFilename);
        bytes = file.isEmpty() ? 0 : QFileInfo(file).size();
    } else if (name == QStringLiteral("public.adddata") || name == QStringLiteral("public.updatedata")
               || name == QStringLiteral("public.updatedataex") || name == QStringLiteral("public.updatedatacoladd")) {
        bytes = fileItemBytes(call);
    }
    if (bytes < kLongFileBytes)
        return std::nullopt;
    return FileMove{kWritingText, kWriteDoneText, bytes};
}

// While a stored file moves on another thread the connection is not this thread's: its other calls
// are refused until the move is over.
void refuseWhileMovingFile(const clsPdaeDAECore &core)
{
    if (core.IsMovingFile())
        throw pelk::Error(pelk::ErrorNumber::Internal, kFileBusyText, pdae::ProductName());
}

// The bytes of the files a write built-in reads into columns.
qint64 fileItemBytes(const PdaeFunctionCall &call)
{
    qint64 bytes = 0;
    if (const auto data = call.GetDataParamByName(blockData)) {
        for (const PdaeColumnDataItemPtr &item : *data) {
            if (item->DataType() == DBAE_COLUMN_FILE && !item->Value().isEmpty())
                bytes += std::max<qint64>(QFileInfo(item->Value()).size(), 0);
        }
    }
    return bytes;
}

// Ends the engine's part in a transaction on every path out of RunTransaction.
class DepthGuard
{
public:
    explicit DepthGuard(qint32 &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    qint32 &m_depth;
};

} // namespace

PdaeDbAccessEngine::PdaeDbAccessEngine(QObject *parent)
    : QObject(parent),
      m_funcLib(std::make_unique<clsPdaeFunctionDefLibrary>()),
      m_core(std::make_unique<clsPdaeDAECore>()),
      // The zero date lets the first reconnection go ahead at once.
      m_lastReconnect(pelk::conv::zeroDateTime()),
      m_exporters(std::make_unique<clsPdaeDataExporterMgr>()),
      m_now(&QDateTime::currentDateTimeUtc)
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeDbAccessEngine"));
}

PdaeDbAccessEngine::~PdaeDbAccessEngine() = default;

qint32 PdaeDbAccessEngine::DataExporterCount() const
{
    return m_exporters->DataExporterCount();
}

qint32 PdaeDbAccessEngine::ReConnectInterval() const
{
    return m_reconnectInterval;
}

void PdaeDbAccessEngine::SetReConnectInterval(qint32 value)
{
    if (value >= -1)
        m_reconnectInterval = value;
}

void PdaeDbAccessEngine::RaiseLastError() const
{
    m_err.Raise();
}

QString PdaeDbAccessEngine::GetLastError() const
{
    return m_err.GetErrorMsg();
}

bool PdaeDbAccessEngine::IsConnectionOK() const
{
    // In use on the transfer thread: open, and not to be looked at from here meanwhile.
    return m_core->IsMovingFile() || m_core->IsConnectionOK();
}

bool PdaeDbAccessEngine::IsMovingFile() const
{
    return m_core->IsMovingFile();
}

QString PdaeDbAccessEngine::LostConnectionText() const
{
    return pelk::lostConnectionText();
}

void PdaeDbAccessEngine::ReportLostConnection()
{
    // A call that failed while the connection is gone (lost under it, or not to be opened again) says
    // so as the reconnection's own refusal does, never in the driver's English, which the user
    // cannot act on.
    if (!IsConnectionOK())
        m_err.SetError2(pelk::ErrorNumber::Internal, LostConnectionText());
}

void PdaeDbAccessEngine::ReportSchemaFault()
{
    pelk::db::Connection *conn = m_core->GetDatabaseConnection();
    if (!m_schemaFaultTeller || !conn || m_core->IsMovingFile() || !m_core->IsConnectionOK())
        return;
    // Only a statement the database refused has a code of the backend's own.
    const QString code = conn->lastErrorCode();
    if (code.isEmpty())
        return;
    const pelk::Error failure(m_err.Number(), m_err.Description(), m_err.Source());
    QString told;
    try {
        told = m_schemaFaultTeller(failure, code, *conn);
    } catch (...) {
        return;
    }
    if (!told.isEmpty())
        m_err.SetError2(pelk::ErrorNumber::SchemaChanged, told, {}, {}, &failure.source());
}

void PdaeDbAccessEngine::ReportFiledCase()
{
    // The schema's triggers state it; the backend's text may carry more around it.
    const QString sentence = pelk::filedCaseText();
    if (m_err.Number() == 0 || !m_err.Description().contains(sentence))
        return;
    const QVariant source = m_err.Source();
    m_err.SetError2(pelk::ErrorNumber::CaseFiled, sentence, {}, {}, &source);
}

bool PdaeDbAccessEngine::EndedByConflict() const
{
    const pelk::db::Connection *conn = m_core->GetDatabaseConnection();
    if (!conn || !m_core->IsConnectionOK() || conn->isSqlite())
        return false;
    const QString code = conn->lastErrorCode();
    return code == QStringLiteral("40P01") || code == QStringLiteral("40001");
}

void PdaeDbAccessEngine::SetSchemaFaultTeller(SchemaFaultTeller fnTeller)
{
    m_schemaFaultTeller = std::move(fnTeller);
}

bool PdaeDbAccessEngine::ReConnect(const QString &sConnStr)
{
    const bool reconnected = pelk::guard(m_err, false, [&] {
        refuseWhileMovingFile(*m_core);
        const QDateTime now = m_now();
        const qint64 passed = m_lastReconnect.msecsTo(now);
        // The wait grows with each failure, to a few seconds at most and never beyond the interval: a
        // server back after a restart is used within that at the user's next action, and a server down
        // for long is not asked at every one.
        const qint64 wait = std::min(m_reconnectWait, qint64(m_reconnectInterval) * 1000);
        if (m_reconnectInterval == -1 || passed < wait)
            fail(LostConnectionText());
        m_lastReconnect = now;
        const QString connStr = sConnStr.isEmpty() ? m_connStr : sConnStr;
        if (connStr.isEmpty())
            fail(QStringLiteral("ConnectionString is not set."));
        if (!m_core->ReConnect(connStr)) {
            m_reconnectWait = std::min({std::max(m_reconnectWait * 2, kFirstReconnectWait), kLongestReconnectWait,
                                          qint64(m_reconnectInterval) * 1000});
            m_core->RaiseLastError();
        }
        m_reconnectWait = 0;
        return true;
    });
    // After the guard, so that a receiver's calls find the engine's error holder as a call leaves it.
    if (reconnected)
        Q_EMIT ReConnected();
    return reconnected;
}

void PdaeDbAccessEngine::DisConnect()
{
    if (m_core->IsMovingFile())
        return;
    m_core->DisConnect();
    m_lastReconnect = m_now();
    // Whoever disconnected found the server gone: the next attempt waits the first step only.
    m_reconnectWait = kFirstReconnectWait;
}

pelk::db::Connection *PdaeDbAccessEngine::GetDatabaseConnection() const
{
    return m_core->GetDatabaseConnection();
}

pelk::db::Connection *PdaeDbAccessEngine::Connect(const QString &sConnStr)
{
    pelk::db::Connection *connection = m_core->SetDatabaseConnectionString(sConnStr);
    if (!connection)
        m_core->RaiseLastError();
    return connection;
}

pelk::db::Connection *PdaeDbAccessEngine::SetDatabaseConnectionString(const QString &sConnStr)
{
    m_err.Clear();
    try {
        refuseWhileMovingFile(*m_core);
        pelk::db::Connection *connection = Connect(sConnStr);
        m_connStr = sConnStr;
        return connection;
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

pelk::db::Connection *PdaeDbAccessEngine::SetDatabaseConnection_MDBFile(const QString &sMDBFile, const QString &sUID,
                                                                       const QString &sPWD)
{
    m_err.Clear();
    try {
        return Connect(PdaeConnectionString().GenerateConnectionString_Jet(sMDBFile, sUID, sPWD));
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

void PdaeDbAccessEngine::EnsureConnection()
{
    if (m_core->IsConnectionOK())
        return;
    // A new connection would have no transaction, and the calls after it would commit alone.
    if (m_transactionDepth > 0) {
        m_err.SetError2(pelk::ErrorNumber::Internal,
                        QStringLiteral("事务进行中与数据库的连接断开了，这次的修改没有保存，"
                                       "请确认网络和数据库服务器正常后重新操作。"));
        throw Recorded();
    }
    if (!ReConnect())
        throw Recorded();
}

// Calls.

void PdaeDbAccessEngine::PrepareCall(PdaeFunctionCall &cFuncCall, Caller eCaller)
{
    if (m_callListener)
        m_callListener(cFuncCall.FunctionName());
    if (m_funcLib->IsBuildInFunction(cFuncCall.FunctionName())) {
        // A built-in runs whatever statement it is given: only the engine itself may name one.
        if (eCaller != Caller::Engine)
            fail(QStringLiteral("内置函数不能直接调用：") + cFuncCall.FunctionName()
                 + u'。');
        return;
    }
    const std::shared_ptr<clsPdaeFunctionDef> def =
        eCaller == Caller::Engine ? nullptr : m_funcLib->GetItemByName(cFuncCall.FunctionName());
    // Password hashes and password writes are for the code that verifies them, which holds the engine.
    if (def && def->IsPrivate() && eCaller == Caller::Module)
        fail(QStringLiteral("这个函数只供主程序使用，模块不能调用：")
             + def->FunctionName() + u'。');
    // Compiling merges the definition's blocks into the caller's: what the caller gave is read first.
    const QList<CallerBlock> given = def ? callerBlocks(cFuncCall) : QList<CallerBlock>();
    const QString named = m_readListener ? cFuncCall.FunctionName() : QString();
    if (!m_funcLib->CompileFunction(cFuncCall))
        m_funcLib->RaiseLastError();
    if (!given.isEmpty())
        checkCallerBlocks(given, *def, cFuncCall);
    if (m_readListener && pelk::name::normal(cFuncCall.FunctionName()) == QStringLiteral("public.getdata"))
        m_readListener(named, cFuncCall.GetStatement(pSql).Statement);
}

bool PdaeDbAccessEngine::RunFunction(const QString &sXmlParam, QString &sXmlResult)
{
    return RunFunctionAs(sXmlParam, sXmlResult, Caller::Outside);
}

bool PdaeDbAccessEngine::RunFunctionAs(const QString &sXmlParam, QString &sXmlResult, Caller eCaller)
{
    sXmlResult.clear();
    m_err.Clear();
    try {
        refuseWhileMovingFile(*m_core);
        PdaeFunctionCall call;
        if (!call.Parse(sXmlParam))
            call.RaiseLastError();
        PrepareCall(call, eCaller);
        PdaeFunctionResult result;
        // A failure of the database work stands in the result; the call itself ran.
        DispatchBuiltInFunction(call, result);
        if (!result.Save(sXmlResult))
            result.RaiseLastError();
        return true;
    } catch (...) {
        m_err.SetError();
        sXmlResult.clear();
        return false;
    }
}

bool PdaeDbAccessEngine::RunTransaction(const QString &sXmlTrans, QString &sXmlResult)
{
    return RunTransactionAs(sXmlTrans, sXmlResult, Caller::Outside);
}

bool PdaeDbAccessEngine::RunTransactionAs(const QString &sXmlTrans, QString &sXmlResult, Caller eCaller)
{
    sXmlResult.clear();
    m_err.Clear();
    PdaeTransactionCall trans;
    std::unique_ptr<PdaeFunctionResult> callResult;
    bool parsed = false;
    bool begun = false;
    std::optional<DepthGuard> depth;
    try {
        refuseWhileMovingFile(*m_core);
        if (!trans.Parse(sXmlTrans))
            trans.RaiseLastError();
        parsed = true;
        PdaeFunctionResult total;
        total.SetResultGUID(trans.TransGUID());
        total.SetResultName(trans.TransName());

        // Before the transaction begins a lost connection may still be opened again; after that not.
        EnsureConnection();
        if (!m_core->BeginTrans())
            m_core->RaiseLastError();
        begun = true;
        depth.emplace(m_transactionDepth);

        for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
            const PdaeFunctionCallPtr call = trans.GetFunction(i);
            callResult = std::make_unique<PdaeFunctionResult>();
            callResult->SetResultGUID(trans.TransGUID());
            callResult->SetResultName(trans.TransName());
            PrepareCall(*call, eCaller);
            if (!DispatchBuiltInFunction(*call, *callResult))
                throw Recorded();
            if (!total.MergeResult(*callResult))
                total.RaiseLastError();
        }
        callResult.reset();

        // A result that does not read back fails the transaction before anything is committed.
        QString totalXml;
        if (!total.Save(totalXml))
            total.RaiseLastError();
        if (!m_core->CommitTrans())
            m_core->RaiseLastError();
        begun = false;
        sXmlResult = totalXml;
        return true;
    } catch (...) {
        try {
            throw;
        } catch (const Recorded &) {
        } catch (...) {
            m_err.SetError();
        }
        if (begun)
            m_core->RollbackTrans(); // on a lost connection the server has rolled back already
        ReportLostConnection();
        // The failing call's result, unless it does not read back: then, as when the transaction
        // itself failed (connection, begin, commit), the error under the transaction's own guid.
        const bool callSaved = callResult && callResult->Save(sXmlResult);
        if (!callSaved && parsed) {
            PdaeFunctionResult failed;
            failed.SetResultGUID(trans.TransGUID());
            failed.SetResultName(trans.TransName());
            failed.AddFunctionResult_Error(trans.TransGUID(), m_err.Number(), m_err.Description(),
                                           m_err.Source().toString());
            failed.Save(sXmlResult);
        }
        return false;
    }
}

bool PdaeDbAccessEngine::DispatchBuiltInFunction(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    m_err.Clear();
    const QString guid = cFuncCall.FunctionGUID();
    try {
        EnsureConnection();
        const QString name = pelk::name::normal(cFuncCall.FunctionName());
        const std::optional<FileMove> move = storedFileMove(name, cFuncCall);
        if (!move) {
            // A statement on its own that the server ended to let another go on (a deadlock, a
            // serialization failure) changed nothing and may well go through now: it runs once more.
            // Not inside the caller's transaction, which the server has undone whole, nor a call of
            // several reads, whose first answers stand in the result.
            const pelk::db::Connection *conn = m_core->GetDatabaseConnection();
            const bool alone = m_transactionDepth == 0 && conn && conn->transactionDepth() == 0
                && name != QStringLiteral("public.getcomplexdata");
            try {
                RunBuiltIn(name, cFuncCall, cResult);
            } catch (...) {
                if (!alone || !EndedByConflict())
                    throw;
                RunBuiltIn(name, cFuncCall, cResult);
            }
            return true;
        }
        // The built-in runs where runLongWork puts it: with windows, on a thread of its own while this
        // one shows the progress and stays responsive. The connection serves one thread at a time:
        // until the work is over this thread's other calls are refused (the core is moving a file), and
        // the work itself neither reconnects nor tells anything to a window. A cancellation stops the
        // core at its next piece and fails the call, so a transaction around it stores nothing and a
        // read leaves no file. From the core's commit on (its savepoint's inside a transaction) a
        // cancellation is refused and the file counts as stored.
        m_core->SetMovingFile(true);
        const auto done = qScopeGuard([this] {
            m_core->SetProgress(nullptr);
            m_core->SetMovingFile(false);
        });
        pelk::LongWork work;
        work.label = move->label;
        work.finishedLabel = move->finishedLabel;
        work.total = move->bytes;
        work.run = [&](pelk::WorkProgress &progress) {
            m_core->SetProgress(&progress);
            RunBuiltIn(name, cFuncCall, cResult);
        };
        pelk::runLongWork(work);
        return true;
    } catch (...) {
        try {
            throw;
        } catch (const Recorded &) {
        } catch (...) {
            m_err.SetError();
        }
        ReportLostConnection();
        ReportSchemaFault();
        ReportFiledCase();
        // Entries under derived guids that the built-in wrote before it failed stay.
        cResult.AddFunctionResult_Error(guid, m_err.Number(), m_err.Description(), m_err.Source().toString());
        return false;
    }
}

void PdaeDbAccessEngine::RunBuiltIn(const QString &sName, PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    using BuiltIn = void (PdaeDbAccessEngine::*)(PdaeFunctionCall &, PdaeFunctionResult &);
    static const QList<std::pair<QString, BuiltIn>> builtIns = {
        {QStringLiteral("public.getdata"), &PdaeDbAccessEngine::PublicGetData},
        {QStringLiteral("public.adddata"), &PdaeDbAccessEngine::PublicAddData},
        {QStringLiteral("public.updatedata"), &PdaeDbAccessEngine::PublicUpdateData},
        {QStringLiteral("public.deletedata"), &PdaeDbAccessEngine::PublicDeleteData},
        {QStringLiteral("public.getdatatofile"), &PdaeDbAccessEngine::PublicGetDataToFile},
        {QStringLiteral("public.getdatatoexportfile"), &PdaeDbAccessEngine::PublicGetDataToExportFile},
        {QStringLiteral("public.executesql"), &PdaeDbAccessEngine::PublicExecuteSQL},
        {QStringLiteral("public.getbinarydata"), &PdaeDbAccessEngine::PublicGetBinaryData},
        {QStringLiteral("public.setbinarydata"), &PdaeDbAccessEngine::PublicSetBinaryData},
        {QStringLiteral("public.deletebinarydata"), &PdaeDbAccessEngine::PublicDeleteBinaryData},
        {QStringLiteral("public.getcomplexdata"), &PdaeDbAccessEngine::PublicGetComplexData},
        {QStringLiteral("public.updatedatacoladd"), &PdaeDbAccessEngine::PublicUpdateDataColAdd},
        {QStringLiteral("public.updatedataex"), &PdaeDbAccessEngine::PublicUpdateDataEx},
    };
    for (const auto &[name, builtIn] : builtIns) {
        if (name == sName) {
            m_err.Clear();
            (this->*builtIn)(cFuncCall, cResult);
            return;
        }
    }
    fail(QStringLiteral("Function not implemented - ") + sName + u'.');
}

// The built-in functions.

void PdaeDbAccessEngine::PublicGetData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString folder = optionalParam(cFuncCall, pDataFolder);
    std::unique_ptr<Recordset> rs;
    if (!m_core->GetData(sql, rs, forwardOnly))
        m_core->RaiseLastError();
    if (!cResult.AddFunctionResult_Data(cFuncCall.FunctionGUID(), *rs, folder))
        cResult.RaiseLastError();
}

void PdaeDbAccessEngine::PublicGetDataToFile(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString filename = filenameParam(cFuncCall);
    const QString folder = optionalParam(cFuncCall, pDataFolder);
    std::unique_ptr<Recordset> rs;
    if (!m_core->GetData(sql, rs, forwardOnly))
        m_core->RaiseLastError();
    if (!cResult.AddFunctionResult_DataFile(cFuncCall.FunctionGUID(), *rs, filename, folder))
        cResult.RaiseLastError();
}

void PdaeDbAccessEngine::PublicGetDataToExportFile(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString filename = filenameParam(cFuncCall);
    const QString exportType =
        requiredParam(cFuncCall, pExportType, QStringLiteral("Invalid Xml - Export Type not specified."));
    const Statement sqlCount = cFuncCall.GetStatement(pSqlCount).Statement;
    const QString folder = optionalParam(cFuncCall, pDataFolder);
    const QString tableName = optionalParam(cFuncCall, pTableName);
    const QString clearData = optionalParam(cFuncCall, pClearData);

    std::unique_ptr<Recordset> rs;
    qint32 count = -1;
    if (!m_core->GetDataAndCount(sql, sqlCount, rs, count))
        m_core->RaiseLastError();
    // The records are those of the first result set with more than one column.
    Recordset *records = rs.get();
    while (records && (!records->isOpen() || records->fieldCount() <= 1)) {
        if (!records->nextRecordset())
            records = nullptr;
    }

    IPdaeDataExporter *exporter = m_exporters->GetDataExporterByTypeString(exportType);
    if (!exporter) {
        // An exporter that failed while asked ends the search with its own error.
        m_exporters->RaiseLastError();
        fail(QStringLiteral("Corresponding Data Exporter not installed - ") + exportType + u'.');
    }
    exporter->SetClearTableBeforeExport(pdae::ThisUtils::StrToLong(clearData, 1) != 0);
    exporter->SetDataCount(count);
    // A negative answer of the exporter fails this entry even when the exporter holds no error.
    if (!cResult.AddFunctionResult_ExportFile(cFuncCall.FunctionGUID(), records, *exporter, filename, tableName,
                                              folder))
        cResult.RaiseLastError();
}

void PdaeDbAccessEngine::AddCoreCount(const PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult, qint32 nCount)
{
    // The core answers a negative count when it failed and holds the reason.
    if (nCount < 0)
        m_core->RaiseLastError();
    if (!cResult.AddFunctionResult_Info(cFuncCall.FunctionGUID(), nCount))
        cResult.RaiseLastError();
}

void PdaeDbAccessEngine::PublicAddData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const auto data = cFuncCall.GetDataParamByName(blockData);
    AddCoreCount(cFuncCall, cResult, m_core->AddData(sql, data.get()));
}

void PdaeDbAccessEngine::PublicUpdateData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const auto data = cFuncCall.GetDataParamByName(blockData);
    const qint32 count = m_core->UpdateData(sql, data.get());
    RequireExpectedRows(cFuncCall, count);
    AddCoreCount(cFuncCall, cResult, count);
}

void PdaeDbAccessEngine::PublicUpdateDataEx(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const auto data = cFuncCall.GetDataParamByName(blockData);
    AddCoreCount(cFuncCall, cResult, m_core->UpdateDataEx(sql, data.get()));
}

void PdaeDbAccessEngine::PublicUpdateDataColAdd(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString col = requiredParam(cFuncCall, pCol, QStringLiteral("Invalid Xml - 'col' parameter missed."));
    const auto data = cFuncCall.GetDataParamByName(blockData);
    AddCoreCount(cFuncCall, cResult, m_core->UpdateDataColAdd(sql, col, data.get()));
}

void PdaeDbAccessEngine::PublicDeleteData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const qint32 count = m_core->DeleteData(sql);
    RequireExpectedRows(cFuncCall, count);
    AddCoreCount(cFuncCall, cResult, count);
}

void PdaeDbAccessEngine::RequireExpectedRows(const PdaeFunctionCall &cFuncCall, qint32 nCount)
{
    // A definition whose condition names the row version it was read with, or the rights and state the
    // row must still have, says how many rows it must change: fewer means another user changed or
    // removed them, and the call fails, so that the transaction around it stores nothing either.
    const QString expected = optionalParam(cFuncCall, pExpectRows);
    if (nCount >= 0 && !expected.isEmpty() && nCount < pdae::ThisUtils::StrToLong(expected, 1))
        throw pelk::Error(pelk::ErrorNumber::RowChanged,
                          QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。"));
}

void PdaeDbAccessEngine::PublicExecuteSQL(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString folder = optionalParam(cFuncCall, pDataFolder);
    const QString guid = cFuncCall.FunctionGUID();
    std::unique_ptr<Recordset> rs;
    if (!m_core->ExecuteSQL(sql, &rs))
        m_core->RaiseLastError();
    // Every result set with columns gets an entry; statements without rows give closed ones.
    qint32 n = 0;
    for (bool more = rs != nullptr; more; more = rs->nextRecordset()) {
        if (!rs->isOpen())
            continue;
        if (!cResult.AddFunctionResult_Data(derivedGuid(guid, ++n), *rs, folder))
            cResult.RaiseLastError();
    }
    if (n == 0) {
        if (!cResult.AddFunctionResult_Info(guid, 1))
            cResult.RaiseLastError();
        return;
    }
    // Callers read the call's own entry: the last result set.
    if (!cResult.ChangeResultDataGUID(derivedGuid(guid, n), guid))
        cResult.RaiseLastError();
}

void PdaeDbAccessEngine::PublicGetBinaryData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString colName = colnameParam(cFuncCall);
    const QString filename = filenameParam(cFuncCall);
    AddCoreCount(cFuncCall, cResult, m_core->GetBinaryData(sql, colName, filename));
}

void PdaeDbAccessEngine::PublicSetBinaryData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString colName = colnameParam(cFuncCall);
    const QString filename = optionalParam(cFuncCall, pFilename);
    AddCoreCount(cFuncCall, cResult, m_core->SetBinaryData(sql, colName, filename));
}

void PdaeDbAccessEngine::PublicDeleteBinaryData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement sql = requiredSql(cFuncCall);
    const QString colName = colnameParam(cFuncCall);
    AddCoreCount(cFuncCall, cResult, m_core->DeleteBinaryData(sql, colName));
}

void PdaeDbAccessEngine::PublicGetComplexData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult)
{
    const Statement parentSql = requiredSql(cFuncCall);
    const QString folder = optionalParam(cFuncCall, pDataFolder);
    const QString guid = cFuncCall.FunctionGUID();
    QStringList childTexts;
    const qint32 childCount = cFuncCall.GetParamArray(pCSql, childTexts);
    if (childCount <= 0)
        fail(QStringLiteral("No child table specified for complex data."));

    const auto refCols = cFuncCall.GetDataParamByName(blockRefCols);
    if (refCols) {
        for (const PdaeColumnDataItemPtr &col : *refCols) {
            if (col->Name().isEmpty() || col->Value().isEmpty())
                fail(QStringLiteral("Invalid referenced column definition - name or value missing."));
        }
    }

    // Read twice: once for the parent entry, once for the children of each parent record.
    std::unique_ptr<Recordset> rs;
    if (!m_core->GetData(parentSql, rs, dynamicCursor))
        m_core->RaiseLastError();
    if (refCols) {
        for (const PdaeColumnDataItemPtr &col : *refCols) {
            if (!rs->field(col->Value()))
                fail(QStringLiteral("Specified referenced column not found in parent data - ") + col->Value());
        }
    }

    // Parent values are bound to the markers of the child statements, never put into their text: a
    // child statement still holding a placeholder of a referenced column would run unfilled.
    QList<PdaeFunctionCall::CompiledStatement> children;
    for (qint32 k = 1; k <= childCount; ++k) {
        PdaeFunctionCall::CompiledStatement child = cFuncCall.GetStatement(pCSql, k);
        if (refCols) {
            for (const PdaeColumnDataItemPtr &col : *refCols) {
                const QString placeholder = u'%' + col->Name() + u'%';
                if (child.Statement.text.contains(placeholder))
                    fail(QStringLiteral("子语句中的占位符没有绑定：") + placeholder
                         + QStringLiteral(" 只能在编译过的函数中填入。"));
            }
        }
        children.append(std::move(child));
    }
    const bool anyParent = !rs->atEnd();
    if (!cResult.AddFunctionResult_Data(guid, *rs, folder))
        cResult.RaiseLastError();
    if (!anyParent)
        return;

    rs->moveFirst();
    for (qint32 j = 1; !rs->atEnd(); ++j, rs->moveNext()) {
        for (qint32 k = 1; k <= childCount; ++k) {
            const PdaeFunctionCall::CompiledStatement &child = children.at(k - 1);
            Statement statement = child.Statement;
            for (const PdaeFunctionCall::ParentRef &ref : child.ParentRefs) {
                pelk::db::Field *field = rs->field(ref.ParentField);
                if (!field)
                    fail(QStringLiteral("Specified referenced column not found in parent data - ") + ref.ParentField);
                // A placeholder that stood as a quoted literal takes the value as text, trimmed, NULL
                // as empty text; a bare one takes the value as it is.
                const QVariant value = field->value();
                statement.values[ref.Marker - 1] =
                    ref.Quoted ? QVariant(pelk::xml::trimSpaces(PdaeFunctionResult::ValueText(value))) : value;
            }
            std::unique_ptr<Recordset> childRs;
            if (!m_core->GetData(statement, childRs, forwardOnly))
                m_core->RaiseLastError();
            if (!cResult.AddFunctionResult_Data(derivedGuid(derivedGuid(guid, j), k), *childRs, folder))
                cResult.RaiseLastError();
        }
    }
}

// The Simple members.

void PdaeDbAccessEngine::RunSimpleCall(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult, Caller eCaller,
                                       const PdaeFunctionResult::RowSink *cRows)
{
    refuseWhileMovingFile(*m_core);
    // The call is taken as its call XML would read, as any caller's call is: it gets its guid, its
    // names and values are trimmed. Only a call the text would change otherwise travels as text.
    PdaeFunctionCall call;
    if (!cFuncCall.CopyAsSaved(call)) {
        QString callXml;
        if (!cFuncCall.Save(callXml))
            cFuncCall.RaiseLastError();
        if (!call.Parse(callXml))
            call.RaiseLastError();
    }
    PrepareCall(call, eCaller);
    if (cRows) {
        if (pelk::name::normal(call.FunctionName()) != QStringLiteral("public.getdata"))
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("该函数不是单一的数据读取，不能逐行读取：") + cFuncCall.FunctionName());
        cResult.SetRowSink(call.FunctionGUID(), *cRows);
    }
    DispatchBuiltInFunction(call, cResult);
    // The members read the result through its document: one that does not read back is the call's
    // failure, never "no record".
    if (!cResult.ReadBack())
        cResult.RaiseLastError();
    const QString guid = cFuncCall.FunctionGUID();
    if (cResult.GetResultType(guid) == DBAE_OUTPUT_ERROR)
        cResult.RaiseResultError(guid);
}

bool PdaeDbAccessEngine::SimpleWrite(const QString &sFuncName, const PcuGeneralItems *cParams, const QString *sDataXml,
                                     Caller eCaller)
{
    return pelk::guard(m_err, false, [&] {
        PdaeFunctionCall call;
        addParams(call, sFuncName, cParams);
        // Unreadable data adds no block; the built-in then fails for want of it.
        if (sDataXml)
            call.AddDataParamXml(*sDataXml, blockData);
        PdaeFunctionResult result;
        RunSimpleCall(call, result, eCaller);
        return true;
    });
}

bool PdaeDbAccessEngine::SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                           const QString &sDataXml)
{
    return SimpleWrite(sFuncName, cParams, &sDataXml, Caller::Outside);
}

bool PdaeDbAccessEngine::SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                              const QString &sDataXml)
{
    return SimpleWrite(sFuncName, cParams, &sDataXml, Caller::Outside);
}

bool PdaeDbAccessEngine::SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams)
{
    return SimpleWrite(sFuncName, cParams, nullptr, Caller::Outside);
}

bool PdaeDbAccessEngine::SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                           QString &sDataXml, bool bFirstRowOnly)
{
    return SimpleGet(sFuncName, cParams, sDataXml, bFirstRowOnly, Caller::Outside);
}

bool PdaeDbAccessEngine::SimpleGet(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                   bool bFirstRowOnly, Caller eCaller)
{
    m_err.Clear();
    sDataXml.clear();
    try {
        PdaeFunctionCall call;
        addParams(call, sFuncName, cParams);
        PdaeFunctionResult result;
        RunSimpleCall(call, result, eCaller);
        const QString guid = call.FunctionGUID();
        if (!bFirstRowOnly) {
            if (!result.GetResultDataItemXml(guid, 1).isEmpty())
                sDataXml = result.GetResultDataXml(guid);
            return true;
        }
        const auto first = result.GetResultDataItem(guid, 1);
        if (!first)
            return true;
        QString why;
        if (!first->Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            fail(why);
        return true;
    } catch (...) {
        m_err.SetError();
        sDataXml.clear();
        return false;
    }
}

void PdaeDbAccessEngine::ReadAheadAs(const QStringList &sFuncNames, const PcuGeneralItems *cParams, Caller eCaller)
{
    pelk::db::Connection *connection = m_core->GetDatabaseConnection();
    if (m_core->IsMovingFile() || m_transactionDepth > 0 || !connection || !connection->readsAhead() || sFuncNames.isEmpty())
        return;
    // The listener hears the reads when they run, not when they are compiled for the hand-over.
    struct Quiet
    {
        std::function<void(const QString &)> &listener;
        std::function<void(const QString &)> kept = std::exchange(listener, {});
        ~Quiet() { listener = std::move(kept); }
    } quiet{m_callListener};
    const auto readListener = std::exchange(m_readListener, {});
    const auto restoreReads = qScopeGuard([&] { m_readListener = readListener; });
    try {
        QList<Statement> reads;
        for (const QString &name : sFuncNames) {
            PdaeFunctionCall given;
            addParams(given, name, cParams);
            PdaeFunctionCall call;
            if (!given.CopyAsSaved(call))
                return;
            PrepareCall(call, eCaller);
            if (pelk::name::normal(call.FunctionName()) != QStringLiteral("public.getdata"))
                return;
            reads.append(requiredSql(call));
        }
        connection->readAhead(reads);
    } catch (...) {
        // Only a hint: the reads themselves run and fail as they would have.
    }
}

bool PdaeDbAccessEngine::SimpleGetDataRows(const QString &sFuncName, const PcuGeneralItems *cParams,
                                           const std::function<void(const QStringList &)> &onColumns,
                                           const std::function<void(QList<QString> &)> &onRow)
{
    return SimpleGetRows(sFuncName, cParams, onColumns, onRow, Caller::Outside);
}

bool PdaeDbAccessEngine::SimpleGetRows(const QString &sFuncName, const PcuGeneralItems *cParams,
                                       const std::function<void(const QStringList &)> &onColumns,
                                       const std::function<void(QList<QString> &)> &onRow, Caller eCaller)
{
    return pelk::guard(m_err, false, [&] {
        PdaeFunctionCall call;
        addParams(call, sFuncName, cParams);
        PdaeFunctionResult result;
        const PdaeFunctionResult::RowSink sink{onColumns, onRow};
        RunSimpleCall(call, result, eCaller, &sink);
        return true;
    });
}

bool PdaeDbAccessEngine::SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                                          bool bFirstRow)
{
    return SimpleExecute(sFuncName, cParams, sDataXml, bFirstRow, Caller::Outside);
}

bool PdaeDbAccessEngine::SimpleExecute(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                                       bool bFirstRow, Caller eCaller)
{
    m_err.Clear();
    if (sDataXml)
        sDataXml->clear();
    try {
        PdaeFunctionCall call;
        addParams(call, sFuncName, cParams);
        PdaeFunctionResult result;
        RunSimpleCall(call, result, eCaller);
        if (sDataXml) {
            const QString guid = call.FunctionGUID();
            *sDataXml = bFirstRow ? result.GetResultDataItemXml(guid, 1) : result.GetResultDataXml(guid);
        }
        return true;
    } catch (...) {
        m_err.SetError();
        if (sDataXml)
            sDataXml->clear();
        return false;
    }
}

// The function-definition library.

void PdaeDbAccessEngine::CheckSealedLoad(const pelk::xml::Document &doc) const
{
    if (!m_sealed || doc.documentElement().isNull())
        return;
    // Every name is looked at before anything loads, so a refused load changes nothing.
    for (const pelk::xml::Node &element : pelk::xml::namedItems(doc.documentElement(), QStringLiteral("functiondef"))) {
        const QString name = pelk::xml::trimSpaces(element.attribute(QStringLiteral("name")));
        if (m_funcLib->IsFunctionDefined(name))
            fail(QStringLiteral("启动时载入的函数定义不能替换：") + name + u'。');
    }
}

bool PdaeDbAccessEngine::LoadFunctionDefs(const QString &sFuncDefFile, QString &sFuncDefLoadResult)
{
    return pelk::guard(m_err, false, [&] {
        if (m_sealed) {
            // A file that does not read is the library's to report.
            pelk::xml::Document doc;
            if (doc.load(sFuncDefFile))
                CheckSealedLoad(doc);
        }
        if (!m_funcLib->LoadFunctionDefs(sFuncDefFile, sFuncDefLoadResult))
            m_funcLib->RaiseLastError();
        return true;
    });
}

bool PdaeDbAccessEngine::LoadPreparedFunctionDefs(const QString &sFuncDefFile,
                                                  clsPdaeFunctionDefLibrary::PreparedFunctionDefs &&cPrepared,
                                                  QString &sFuncDefLoadResult)
{
    // A sealed library checks the file's names before it loads anything: read as ever.
    if (m_sealed)
        return LoadFunctionDefs(sFuncDefFile, sFuncDefLoadResult);
    return pelk::guard(m_err, false, [&] {
        if (!m_funcLib->LoadPreparedFunctionDefs(std::move(cPrepared), sFuncDefLoadResult))
            m_funcLib->RaiseLastError();
        return true;
    });
}

bool PdaeDbAccessEngine::LoadFunctionDefsXml(const QString &sXmlFuncDefs, QString &sFuncDefLoadResult)
{
    return pelk::guard(m_err, false, [&] {
        if (m_sealed) {
            pelk::xml::Document doc;
            if (doc.loadXml(sXmlFuncDefs))
                CheckSealedLoad(doc);
        }
        if (!m_funcLib->LoadFunctionDefsXml(sXmlFuncDefs, sFuncDefLoadResult))
            m_funcLib->RaiseLastError();
        return true;
    });
}

bool PdaeDbAccessEngine::RemoveFunctionDef(const QString &sFunctionName)
{
    return pelk::guard(m_err, false, [&] {
        if (m_sealed)
            fail(QStringLiteral("启动时载入的函数定义不能删除：") + sFunctionName + u'。');
        if (!m_funcLib->RemoveItem(sFunctionName))
            m_funcLib->RaiseLastError();
        return true;
    });
}

void PdaeDbAccessEngine::RemoveAllFunctionDefs()
{
    m_err.Clear();
    if (m_sealed) {
        m_err.SetError2(pelk::ErrorNumber::Internal,
                        QStringLiteral("启动时载入的函数定义不能删除。"));
        return;
    }
    m_funcLib->RemoveAllItems();
}

void PdaeDbAccessEngine::SealFunctionDefs()
{
    m_sealed = true;
}

bool PdaeDbAccessEngine::IsFunctionDefsSealed() const
{
    return m_sealed;
}

void PdaeDbAccessEngine::SetTempFolder(const QString &sFolder)
{
    m_core->SetTempFolder(sFolder);
}

void PdaeDbAccessEngine::SetCallListener(std::function<void(const QString &sFunctionName)> fnListener)
{
    m_callListener = std::move(fnListener);
}

void PdaeDbAccessEngine::SetReadListener(
    std::function<void(const QString &sFunctionName, const pelk::db::Statement &cRead)> fnListener)
{
    m_readListener = std::move(fnListener);
}

QString PdaeDbAccessEngine::TempFolder() const
{
    return m_core->TempFolder();
}

bool PdaeDbAccessEngine::IsFunctionDefined(const QString &sFunctionName) const
{
    return m_funcLib->IsFunctionDefined(sFunctionName);
}

// The exporter registry.

bool PdaeDbAccessEngine::AddDataExporter(IPdaeDataExporter *cExporter)
{
    return pelk::guard(m_err, false, [&] {
        if (!m_exporters->AddDataExporter(cExporter))
            m_exporters->RaiseLastError();
        return true;
    });
}

QString PdaeDbAccessEngine::GetExportFileFilterString()
{
    return m_exporters->GetFileFilterString();
}
