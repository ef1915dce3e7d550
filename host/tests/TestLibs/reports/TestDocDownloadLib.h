// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The document download "case.docdownload" as the record reports send it: copies the file of the
// setting "source" into the folder of the setting "folder" under a new name and answers it as the
// row's "file". "result.case.docdownload" "fail" or "cancel" as every recording library.
class TestDocDownloadLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestDocDownloadLib(QObject *parent = nullptr);
    ~TestDocDownloadLib() override;

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
