// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCmdLibBase.h"

void TestCmdLibBase::RaiseLastError()
{
    TestModule::RaiseLastError();
}

QString TestCmdLibBase::GetLastError()
{
    return TestModule::GetLastError();
}

bool TestCmdLibBase::GetLookupDataList(QString &sLookDataList)
{
    setProperty("lookupAsked", true);
    sLookDataList = QStringLiteral("<list/>");
    return true;
}

bool TestCmdLibBase::SetLookupDataMgr(QObject *cLDataMgr)
{
    setProperty("lookupSet", cLDataMgr != nullptr);
    return true;
}

bool TestCmdLibBase::SetDataAccessEngine(QObject *cDAEObj)
{
    setProperty("engineSet", cDAEObj != nullptr);
    return true;
}
