// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class PcuGeneralItems;

// The data access engine as the database service uses it: the engine's own members of the same names
// and meaning. PdaeDbAccessEngine implements it; the service's classes hold it, so the host's engine
// and a scripted one of the tests come in alike. Only RaiseLastError throws; every other member
// records its failure for RaiseLastError and answers false.
class PELK_DAE_EXPORT IPdsDataAccess
{
public:
    virtual ~IPdsDataAccess() = default;

    // Runs one call (call XML); sXmlResult receives the result XML. False only when the call could not
    // be read or compiled: a failure of the database work is an error entry of the result.
    virtual bool RunFunction(const QString &sXmlParam, QString &sXmlResult) = 0;
    // Runs the calls of a transaction XML in one database transaction; sXmlResult receives the merged
    // result, or the failing call's result.
    virtual bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) = 0;
    // Runs sFuncName with the items of cParams (may be nullptr) as parameters; sDataXml receives the
    // call's data entry, or with bFirstRowOnly its record 1 as a "row" element; empty without records.
    virtual bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                   bool bFirstRowOnly) = 0;
    // Runs sFuncName with the parameters and the row sDataXml as its "data" block.
    virtual bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                      const QString &sDataXml) = 0;
    // Runs sFuncName; sDataXml (when given) receives the call's entry, or with bFirstRow its stored row 1.
    virtual bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                                  bool bFirstRow) = 0;
    // Whether a function definition of that name is loaded.
    virtual bool IsFunctionDefined(const QString &sFunctionName) const = 0;
    // Whether the connection exists and is usable; sends nothing to the database.
    virtual bool IsConnectionOK() const = 0;
    // Closes the connection; the engine opens it again before a later call when its rules allow.
    virtual void DisConnect() = 0;
    // Throws the recorded error as pelk::Error; nothing when none is recorded.
    virtual void RaiseLastError() const = 0;
};

Q_DECLARE_INTERFACE(IPdsDataAccess, "org.pelk.IPdsDataAccess/1.0")
