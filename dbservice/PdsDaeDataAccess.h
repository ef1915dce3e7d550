// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPdsDataAccess.h"

#include <QtCore/QPointer>

class PdaeDbAccessEngine;

// The host's data access engine behind the service's contract. The engine belongs to the host and is
// only referred to: once it is gone, every member throws the missing-object error (91).
class PdsDaeDataAccess : public IPdsDataAccess
{
public:
    explicit PdsDaeDataAccess(PdaeDbAccessEngine *cPDAE);
    ~PdsDaeDataAccess() override;

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override;
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override;
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override;
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                              const QString &sDataXml) override;
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override;
    bool IsFunctionDefined(const QString &sFunctionName) override;
    bool IsConnectionOK() override;
    void DisConnect() override;
    void RaiseLastError() override;

private:
    PdaeDbAccessEngine &Engine() const;

    QPointer<PdaeDbAccessEngine> m_engine;
};
