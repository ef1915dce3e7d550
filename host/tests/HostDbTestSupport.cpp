// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDbTestSupport.h"

#include "clsHostObj.h"

#include "PdaeDbAccessEngine.h"

#include "FirmDbScriptSet.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

void ConnectHostEngine(clsHostObj &cHost, const QString &sConnectionString)
{
    PdaeDbAccessEngine *engine = cHost.GetPDAEngine();
    ASSERT_NE(engine, nullptr);
    const QDir funclib(pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")));
    for (const QString &file : funclib.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QString report;
        ASSERT_TRUE(engine->LoadFunctionDefs(funclib.filePath(file), report)) << report.toStdString();
    }
    ASSERT_NE(engine->SetDatabaseConnectionString(sConnectionString), nullptr) << engine->GetLastError().toStdString();
}
