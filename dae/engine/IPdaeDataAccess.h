// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

class PcuGeneralItems;

// What a module may do with the firm database: run defined functions, alone, in one transaction or
// through the Simple members, with the meaning the engine's members of the same names have. Loading
// definitions, the connection and reconnection belong to the host, so they are not here; built-in
// functions and definitions marked private are refused. Members answering bool keep the error for
// GetLastError.
class PELK_DAE_EXPORT IPdaeDataAccess
{
public:
    virtual ~IPdaeDataAccess() = default;

    // One call XML run; true with the result XML (database failures as error entries), false when refused.
    virtual bool RunFunction(const QString &sXmlParam, QString &sXmlResult) = 0;
    // The calls of a transaction XML run and committed together; on failure the failing call's result.
    virtual bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) = 0;
    // sFuncName run with cParams (may be nullptr) and the row sDataXml as data block "data".
    virtual bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                   const QString &sDataXml) = 0;
    // As SimpleAddDataItem.
    virtual bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                      const QString &sDataXml) = 0;
    // sDataXml: the call's data entry, or with bFirstRowOnly its first record as a "row"; empty for none.
    virtual bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                   bool bFirstRowOnly = false) = 0;
    // The reads (sFuncNames, each with cParams, which may be nullptr) the module runs next, in this
    // order and with nothing between them: the engine may have the database start on them now, while
    // the module does other work. Each still answers as it would have; nothing is told or recorded.
    virtual void ReadAhead(const QStringList &sFuncNames, const PcuGeneralItems *cParams)
    {
        Q_UNUSED(sFuncNames);
        Q_UNUSED(cParams);
    }
    // sFuncName run with cParams (may be nullptr); an error entry of the call fails the member.
    virtual bool SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams) = 0;
    // sDataXml (when given): the call's entry as it stands, or with bFirstRow its row "1".
    virtual bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams,
                                  QString *sDataXml = nullptr, bool bFirstRow = false) = 0;
    // The last recorded error as "description(ERR#: n)"; empty when there is none.
    virtual QString GetLastError() const = 0;
    // Whether the connection exists and is usable; sends nothing to the database.
    virtual bool IsConnectionOK() const = 0;
    // Whether a stored file is moving on another thread now: until it ends every other call is
    // refused, so a timer's call skips this tick and runs at its next one.
    virtual bool IsMovingFile() const { return false; }
};

Q_DECLARE_INTERFACE(IPdaeDataAccess, "org.pelk.IPdaeDataAccess/1.0")
