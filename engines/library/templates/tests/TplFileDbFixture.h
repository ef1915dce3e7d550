// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A host on a seeded firm database of the test's backend for the template documents: the installed
// start documents, a temp folder of the test's own, the administrator logged on, a clerk, one own
// and one private template of the clerk, the template notices recorded.
#include "TplLib.h"
#include "clsTplDocEditHandler.h"
#include "clsTplHelper.h"

#include "HostDataDbFixture.h"
#include "ModalDriver.h"
#include "NoticeRecording.h"

#include "HostRegistries.h"

#include "PdsLookupDataMgr.h"

#include "DataChangeListener.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PuDocUpdater.h"

#include "MessageRecorder.h"
#include "OoxmlPackage.h"
#include "WindowTestSupport.h"

#include "XmlUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace tpltest {

// Builds one seeded firm database per test and gives the tests short ways to drive clsTplHelper
// and TplLib against it. SetUp keeps a fixed order: base host, data folder option, administrator
// logon, temp folder, clerk, lookup lists, notice recording, and last the two templates.
// AddTemplate writes d_tpl by plain SQL, while StoreStartFile goes through the helper, so a test
// starts with two templates and no stored file. Helper() returns a new object on the shared host
// and listener, whereas Lib() builds one library on first use and keeps it until TearDown. The
// free functions turn rows and commands into comparable strings.
const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
const QString kClerkUser = QStringLiteral("{C0000000-0000-0000-0000-0000000000C1}");
const QString kClerkEmp = QStringLiteral("{E0000000-0000-0000-0000-0000000000C1}");
const QString kOwn = QStringLiteral("{70000000-0000-0000-0000-0000000000A1}");
const QString kClerksPrivate = QStringLiteral("{70000000-0000-0000-0000-0000000000B1}");
const QString kNoTplFile = QStringLiteral("模板文件没有找到。");
const QString kWriteRefused = QStringLiteral("你没有权限修改该模板文件。");

inline QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

inline QByteArray FileBytes(const QString &sPath)
{
    QFile file(sPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fatal assertion leaves just this function, and gtest needs a void return type for it; callers
// therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void WriteFile(const QString &sPath, const QByteArray &cBytes)
{
    QFile file(sPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(cBytes);
}

// The message is escaped as the library's answer has it, since tests compare the whole XML text,
// quotes and attribute order included.
inline QString ErrorRow(const QString &message)
{
    return QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") +
           XmlUtils::EscapeXml(message) + QStringLiteral("'/></row>");
}

// The options of a forwarded command, "name=value" in order.
inline QStringList ForwardedOptions(const QString &sCmdXml, QString *sName = nullptr)
{
    PcuGeneralItems cmd;
    // Commands hold option elements where rows hold col elements, so the tag is passed: <option
    // name='guid' value='x'/> becomes "guid=x".
    cmd.Parse(sCmdXml, false, QStringLiteral("option"));
    if (sName)
        cmd.GetRootTag(QStringLiteral("name"), sName);
    QStringList options;
    for (const PcuGeneralItemPtr &item : cmd)
        options << item->Name() + u'=' + item->Value();
    return options;
}

class TplFilesOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The wrapper makes SetUp stop when a nested step fails fatally, rather than go on with a
        // half-built host.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        option.SetOption(QStringLiteral("sysdatafolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                         QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
        // cleanPath drops a trailing slash, so exactly one is added here; tests build expected
        // paths by plain concatenation with temp.
        temp = QDir::cleanPath(temp) + u'/';
        ASSERT_TRUE(QDir().mkpath(temp));
        // As the host's start-up does: the engine reads files into the database from there only.
        host->GetPDAEngine()->SetTempFolder(temp);
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) VALUES ($1, 'clerk', '文员', $2, $3)"),
                {kClerkUser, kClerkEmp, kUsersRole});
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        QString lists;
        // A throwaway library supplies the list definitions; it has no host and is not the one
        // Lib() builds later.
        TplLib().GetLookupDataList(lists);
        ASSERT_TRUE(lookup->AddLookupDataList(lists)) << lookup->GetLastError().toStdString();
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_TPL));
        ASSERT_NE(listener, nullptr);
        // Recording may start before the inserts below: they are plain SQL and raise no notice.
        RecordNotices(listener, context, notices);
        // The colon and the slash are there on purpose, as neither survives in a file name: the
        // document becomes "Contract_ A_B.docx".
        AddTemplate(kOwn, kAdminEmp, 0, 0, QStringLiteral("Contract: A/B"));
        AddTemplate(kClerksPrivate, kClerkEmp, 0, 0, QStringLiteral("文员的模板"));
    }

    void TearDown() override
    {
        // The library holds the raw pointer from host.get(), so it goes before the base class
        // takes down its part.
        lib.reset();
        DeleteTopLevelWindows(QStringLiteral("frmTplItem"));
        HostDataOnFirmDatabase::TearDown();
    }

    // The helper borrows host and listener by raw pointer and must not outlive the fixture.
    std::unique_ptr<clsTplHelper> Helper()
    {
        auto helper = std::make_unique<clsTplHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(listener);
        return helper;
    }

    // tpl_config starts as 'old', which lets a test see whether a save reached the configuration.
    // With both flags 0 the template is private to its owner.
    void AddTemplate(const QString &sGUID, const QString &sOwner, qint32 nShared, qint32 nSystem, const QString &sName,
                     qint32 nFileType = 1)
    {
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, emp_guid, share_flag, system_flag, "
                               "tpl_config) VALUES ($1, $2, 1, $3, $4, $5, $6, 'old')"),
                {sGUID, sName, nFileType, sOwner, nShared, nSystem});
    }

    // Builds just the XML row a helper call takes; nothing is inserted, so the GUID has to belong
    // to a template added before.
    static QString TplRow(const QString &sGUID, const QString &sName, qint32 nFileType, const QString &sConfig = {})
    {
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), sGUID);
        row.Add(QStringLiteral("tpl_name"), sName);
        row.Add(QStringLiteral("tpl_file_type"), QString::number(nFileType));
        row.Add(QStringLiteral("tpl_config"), sConfig);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // A stored file for the template, made as a new template's first file; its file row.
    QString StoreStartFile(const QString &sTplGUID, const QString &sName, qint32 nFileType = 1)
    {
        auto helper = Helper();
        QString dataset;
        // EXPECT instead of ASSERT, because a function that returns a value cannot use the fatal
        // form.
        EXPECT_TRUE(helper->GenerateStartTplFile(TplRow(sTplGUID, sName, nFileType), dataset))
            << helper->GetLastError().toStdString();
        PcuDataset d;
        d.AddData(QStringLiteral("D"), dataset);
        QString row;
        d.GetDataRow(QStringLiteral("D"), 1, row);
        return row;
    }

    // The clerk's own template gets its start file from the clerk: no one else may add one.
    QString StoreClerksStartFile()
    {
        LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp);
        const QString row = StoreStartFile(kClerksPrivate, QStringLiteral("文员的模板"));
        // Back to the administrator, so callers go on with the same logon as before.
        LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp);
        return row;
    }

    // No row and a NULL column both come back as "<null>". Numbers come back as text, so a count
    // is compared with "0" or "2".
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QStringLiteral("<null>") : rs->field(0).value().toString();
    }

    QByteArray StoredBytes(const QString &sFileGUID)
    {
        auto rs = conn->execute(pelk::db::Statement{QStringLiteral("SELECT file_content FROM d_tpl_file WHERE _guid_ = $1"),
                                                    {sFileGUID}});
        return rs->atEnd() ? QByteArray("<none>") : rs->field(0).value().toByteArray();
    }

    TplLib &Lib()
    {
        // Built on the first command, when SetUp has finished and the host exists; later commands
        // of the test reuse the same object and its state.
        if (!lib) {
            lib = std::make_unique<TplLib>();
            lib->SetOption(QStringLiteral("@folder_config"), QStringLiteral(PELK_SOURCE_DIR "/runtime/config/"));
            lib->SetOption(QStringLiteral("cfgfile"), QStringLiteral("tpllib.cfg"));
            lib->SetHostObject(host.get());
            EXPECT_TRUE(lib->Initialize()) << lib->GetLastError().toStdString();
        }
        return *lib;
    }

    ENUM_CMD_RESULT Run(const QString &sCmdXml, QString &sResultXml)
    {
        return Lib().HandleCmd(sCmdXml, sResultXml, nullptr);
    }

    MessageRecorder messages;
    DataChangeListener *listener = nullptr;
    QObject context;
    QStringList notices;
    QString temp;
    std::unique_ptr<TplLib> lib;
};

} // namespace tpltest
