// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "IPdaeDataRows.h"
#include "IPdsDataAccess.h"
#include "clsPdaeErrObject.h"
#include "PdaeFunctionResult.h"
#include "clsPdaeFunctionDefLibrary.h"

#include "DbStatement.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

class IPdaeDataExporter;
class PcuGeneralItems;
class PdaeFunctionCall;
class clsPdaeDAECore;
class clsPdaeDataExporterMgr;
class clsPdaeFunctionDefLibrary;

namespace pelk {
class Error;
}
namespace pelk::db {
class Connection;
}
namespace pelk::xml {
class Document;
}

// The data access engine: the one object through which the system reaches the firm database. It
// holds one connection, the named database functions loaded from function-definition files and the
// registry of data exporters. Callers run named functions (call XML in, result XML out) one at a time
// or several in one database transaction; the functions are compiled onto the engine's thirteen
// built-in functions, which only the engine itself may call.
//
// A lost connection is opened again before the next call, never while a transaction runs. After
// DisConnect or a failed attempt the next one waits a quarter of a second, twice as long after each
// further failure up to two seconds, never longer than ReConnectInterval seconds; a success ends the
// waiting.
//
// The engine's own members trust their caller: the host and the database service hold the engine.
// Modules get a PdaeModuleDataAccess instead, which refuses definitions marked private. Every caller
// reaches only the data-block columns a definition declares, and file columns read only files of the
// temp folder.
//
// Members that can fail clear the error holder, record the failure ("PdaeDbAccessEngine:" before the
// inner classes' prefixes) and report it through their result; only RaiseLastError throws.
//
// The engine is the database service's data access itself (IPdsDataAccess): the host hands it to the
// service's classes, which only refer to it.
class PELK_DAE_EXPORT PdaeDbAccessEngine : public QObject, public IPdsDataAccess, public IPdaeDataRows
{
    Q_OBJECT
    Q_INTERFACES(IPdsDataAccess IPdaeDataRows)

public:
    explicit PdaeDbAccessEngine(QObject *parent = nullptr);
    ~PdaeDbAccessEngine() override;

    qint32 DataExporterCount() const;
    // Seconds between reconnection attempts; -1 (the start) never reconnects by itself, 0 always tries.
    qint32 ReConnectInterval() const;
    // Values below -1 are ignored.
    void SetReConnectInterval(qint32 value);
    void RaiseLastError() const override;
    // The recorded error as "description(ERR#: n)"; empty when there is none.
    QString GetLastError() const;

    // The connection exists and is usable; sends nothing to the database.
    bool IsConnectionOK() const override;
    // A stored file is moving on another thread: this thread's other calls are refused until it ends.
    bool IsMovingFile() const;
    // Connects again with sConnStr or else the string SetDatabaseConnectionString stored, once the
    // waiting period since the last attempt or DisConnect has passed. sConnStr is not stored.
    // ReConnected follows a success.
    bool ReConnect(const QString &sConnStr = {});
    // Closes the connection and starts the shortest waiting period for reconnection.
    void DisConnect() override;
    // The connection (owned by the engine), or nullptr.
    pelk::db::Connection *GetDatabaseConnection() const;
    // Connects with the string and stores it for ReConnect; the connection, or nullptr.
    pelk::db::Connection *SetDatabaseConnectionString(const QString &sConnStr);
    // Connects to a database file; the string is not stored.
    pelk::db::Connection *SetDatabaseConnection_MDBFile(const QString &sMDBFile, const QString &sUID = {},
                                                        const QString &sPWD = {});

    // Runs the calls of the transaction XML in one database transaction, committed only when every
    // call succeeded. sXmlResult: every call's entries under the transaction's guid and name, or on
    // failure the failing call's result (an error entry under the transaction's guid when the
    // transaction itself could not begin or commit).
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override;
    // Runs one call of a defined function. False (sXmlResult empty) when the call cannot be read or
    // compiled, names a built-in function, or gives a result that does not read back as XML; otherwise
    // true with the result XML, where a failure of the database work stands as an error entry under
    // the call's guid.
    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override;

    // The function-definition library (a report of the load in sFuncDefLoadResult either way). Once
    // sealed, a load naming a definition already held fails before it loads anything, and removing
    // fails.
    bool LoadFunctionDefs(const QString &sFuncDefFile, QString &sFuncDefLoadResult);
    bool LoadFunctionDefsXml(const QString &sXmlFuncDefs, QString &sFuncDefLoadResult);
    // LoadFunctionDefs of a file whose definitions were read and parsed ahead, on any thread, by
    // clsPdaeFunctionDefLibrary::PrepareFunctionDefs(sFuncDefFile): the same load, report and errors.
    bool LoadPreparedFunctionDefs(const QString &sFuncDefFile, clsPdaeFunctionDefLibrary::PreparedFunctionDefs &&cPrepared,
                                  QString &sFuncDefLoadResult);
    bool RemoveFunctionDef(const QString &sFunctionName);
    // Does nothing but record an error once sealed.
    void RemoveAllFunctionDefs();
    bool IsFunctionDefined(const QString &sFunctionName) const override;
    // Keeps the definitions held now as they are for the rest of the engine's life; new names still load.
    void SealFunctionDefs();
    bool IsFunctionDefsSealed() const;

    // The folder file columns may read from (the host's temp folder); file columns are refused while
    // it is empty.
    void SetTempFolder(const QString &sFolder);
    QString TempFolder() const;

    // Told the name of every function run, as its caller names it (a definition, or a built-in the
    // engine runs itself), before it is compiled: the benchmark counts a workstation's statements by
    // definition with it. One listener; an empty one removes it.
    void SetCallListener(std::function<void(const QString &sFunctionName)> fnListener);
    // Told every read ("public.getdata") as compiled, with the name its caller gave and the statement
    // with its values, when it runs: the window benchmark reads the same rows with the bare API. One
    // listener; an empty one removes it.
    void SetReadListener(std::function<void(const QString &sFunctionName, const pelk::db::Statement &cRead)> fnListener);

    // A built-in's statement run on its own (outside RunTransaction and any transaction open on the
    // connection) that the server ended with a deadlock or a serialization failure is run once more.
    //
    // Told a built-in's failed statement with the backend's own code of the failure
    // (DbConnection::lastErrorCode) and the connection it failed on, before the call records it; a
    // teller that answers a sentence has it recorded instead, numbered SchemaChanged, so that it is
    // what the user reads: the database service's word on a schema changed under the workstation. Not
    // told failures of the engine's own checks, nor while the connection is gone. One teller; an empty
    // one removes it.
    using SchemaFaultTeller =
        std::function<QString(const pelk::Error &cFailure, const QString &sCode, pelk::db::Connection &cConn)>;
    void SetSchemaFaultTeller(SchemaFaultTeller fnTeller);

    // Registers an exporter (not owned: the caller keeps it alive as long as the engine).
    bool AddDataExporter(IPdaeDataExporter *cExporter);
    // "Excel(*.XLS)|*.xls" per exporter joined by "|"; empty without exporters or when one fails.
    QString GetExportFileFilterString();

    // One call of sFuncName with the items of cParams (may be nullptr) as its parameters. An error
    // entry in the result, or a result that does not read back, fails the member with that error. Add
    // and Update pass sDataXml (a row of "col" elements) as the data block "data".
    bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml);
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                              const QString &sDataXml) override;
    // sDataXml: the call's whole data entry, or with bFirstRowOnly its first record as a "row" of "col"
    // elements; empty when there is no record.
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly = false) override;
    bool SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams);
    // The records of SimpleGetDataItem's read handed over as read (IPdaeDataRows).
    bool SimpleGetDataRows(const QString &sFuncName, const PcuGeneralItems *cParams,
                           const std::function<void(const QStringList &names)> &onColumns,
                           const std::function<void(QList<QString> &values)> &onRow) override;
    // sDataXml (when given): the call's entry as it stands, or with bFirstRow its row "1".
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml = nullptr,
                          bool bFirstRow = false) override;

Q_SIGNALS:
    // A lost connection was opened again: a new session on the server, which keeps nothing of the old.
    void ReConnected();

private:
    // The engine's own tests reach the built-ins and the clock through this.
    friend class PdaeDbAccessEngineTestAccess;
    // The modules' view calls the members below as Caller::Module.
    friend class PdaeModuleDataAccess;

    // Module: refused built-ins and private definitions. Outside: the host and the database service,
    // refused built-ins. Engine: anything.
    enum class Caller { Module, Outside, Engine };

    bool RunFunctionAs(const QString &sXmlParam, QString &sXmlResult, Caller eCaller);
    bool RunTransactionAs(const QString &sXmlTrans, QString &sXmlResult, Caller eCaller);
    bool SimpleWrite(const QString &sFuncName, const PcuGeneralItems *cParams, const QString *sDataXml,
                     Caller eCaller);
    bool SimpleGet(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml, bool bFirstRowOnly,
                   Caller eCaller);
    bool SimpleExecute(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml, bool bFirstRow,
                       Caller eCaller);
    // The reads a caller runs next through SimpleGet or RunFunction, each compiled as those compile
    // it, handed to the connection to start on; nothing when any of them is not a plain read, inside
    // a transaction or without a connection. Records nothing: the reads tell their own failures.
    void ReadAheadAs(const QStringList &sFuncNames, const PcuGeneralItems *cParams, Caller eCaller);
    bool SimpleGetRows(const QString &sFuncName, const PcuGeneralItems *cParams,
                       const std::function<void(const QStringList &)> &onColumns,
                       const std::function<void(QList<QString> &)> &onRow, Caller eCaller);
    // Refuses a built-in name from outside and a private definition to modules, compiles a defined
    // function in place and checks the data blocks the caller gave against the definition.
    void PrepareCall(PdaeFunctionCall &cFuncCall, Caller eCaller);
    // Refused before anything of the load is kept: a definition of a name already held once sealed.
    void CheckSealedLoad(const pelk::xml::Document &doc) const;
    // The call's results in cResult, an error entry under its guid when it failed; false then.
    bool DispatchBuiltInFunction(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void RunBuiltIn(const QString &sName, PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    // Runs a Simple member's call; an error entry of the call, or a result that does not read back,
    // throws its error.
    // cRows: the call must be a single read, whose records go to the sink instead of the result.
    void RunSimpleCall(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult, Caller eCaller,
                       const PdaeFunctionResult::RowSink *cRows = nullptr);
    // Opens a lost connection again when the rules allow it, else throws.
    void EnsureConnection();
    // The one sentence users see while the server cannot be reached (pelk::lostConnectionText).
    QString LostConnectionText() const;
    // Records the lost-connection text in place of the failure when the connection is gone.
    void ReportLostConnection();
    // Records the schema fault teller's sentence in place of the failure when it has one.
    void ReportSchemaFault();
    // Records the sentence alone when the database refused the write because its case is filed.
    void ReportFiledCase();
    // Whether the server ended the last statement with a deadlock or a serialization failure.
    bool EndedByConflict() const;
    pelk::db::Connection *Connect(const QString &sConnStr);

    // The thirteen built-in functions; each throws what makes it fail.
    // The count a write of the core answered, as the call's info entry.
    void AddCoreCount(const PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult, qint32 nCount);
    // Throws the row-changed error when a definition expecting rows ("expectrows") changed fewer.
    void RequireExpectedRows(const PdaeFunctionCall &cFuncCall, qint32 nCount);
    void PublicGetData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicGetDataToFile(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicGetDataToExportFile(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicAddData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicUpdateData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicUpdateDataEx(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicUpdateDataColAdd(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicDeleteData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicExecuteSQL(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicGetBinaryData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicSetBinaryData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicDeleteBinaryData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);
    void PublicGetComplexData(PdaeFunctionCall &cFuncCall, PdaeFunctionResult &cResult);

    std::unique_ptr<clsPdaeFunctionDefLibrary> m_funcLib;
    std::unique_ptr<clsPdaeDAECore> m_core;
    QString m_connStr;
    QDateTime m_lastReconnect;
    qint32 m_reconnectInterval = -1;
    // Milliseconds the next reconnection waits after m_lastReconnect (the interval caps it).
    qint64 m_reconnectWait = 0;
    static constexpr qint64 kFirstReconnectWait = 250;
    static constexpr qint64 kLongestReconnectWait = 2000;
    std::unique_ptr<clsPdaeDataExporterMgr> m_exporters;
    clsPdaeErrObject m_err;
    // Open transactions of RunTransaction; no reconnection while there is one.
    qint32 m_transactionDepth = 0;
    std::function<void(const QString &)> m_callListener;
    std::function<void(const QString &, const pelk::db::Statement &)> m_readListener;
    SchemaFaultTeller m_schemaFaultTeller;
    bool m_sealed = false;
    std::function<QDateTime()> m_now;
};
