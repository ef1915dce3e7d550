// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "IPdaeDataAccess.h"
#include "IPdaeDataRows.h"
#include "clsPdaeErrObject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class PdaeDbAccessEngine;

// The engine as modules see it: the calling members only, private definitions refused. The host owns
// it beside the engine; it is no child of the engine and keeps the engine to itself, so neither
// qobject_cast nor parent() leads a module from here to loading definitions or the connection.
class PELK_DAE_EXPORT PdaeModuleDataAccess final : public QObject, public IPdaeDataAccess, public IPdaeDataRows
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess IPdaeDataRows)

public:
    // The engine is not owned; once it is gone every call fails.
    explicit PdaeModuleDataAccess(PdaeDbAccessEngine *cEngine);
    ~PdaeModuleDataAccess() override;

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override;
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override;
    bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override;
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                              const QString &sDataXml) override;
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly = false) override;
    void ReadAhead(const QStringList &sFuncNames, const PcuGeneralItems *cParams) override;
    bool SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams) override;
    bool SimpleGetDataRows(const QString &sFuncName, const PcuGeneralItems *cParams,
                           const std::function<void(const QStringList &names)> &onColumns,
                           const std::function<void(QList<QString> &values)> &onRow) override;
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml = nullptr,
                          bool bFirstRow = false) override;
    QString GetLastError() const override;
    bool IsConnectionOK() const override;
    bool IsMovingFile() const override;

private:
    // The engine, or nullptr with the error recorded.
    PdaeDbAccessEngine *Engine();

    QPointer<PdaeDbAccessEngine> m_engine;
    clsPdaeErrObject m_err;
};
