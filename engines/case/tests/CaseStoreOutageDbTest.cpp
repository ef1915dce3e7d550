// SPDX-License-Identifier: GPL-3.0-or-later
// The firm database goes away in the middle of a store, as in a server restart: an action that stored
// its record says only that it is stored (and that the lists follow on reconnecting), one that did not
// says only that the connection is gone. A window showing the case follows every notice with a read of
// its own, as the case window does. On PostgreSQL the test's own server is stopped at that moment; the
// embedded file has no server, so its engine is cut off. Both backends, real dialogs and commands.
#include "CaseCmdTestFixture.h"
#include "CaseDialogTestSupport.h"
#include "ICaseDocItemDialog.h"
#include "ICaseTransFeeEntry.h"
#include "clsCaseDocHelper.h"
#include "clsCaseTransHelper.h"
#include "frmCaseDocAdd.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "PdaeDbAccessEngine.h"

#include "PelkMessage.h"

#include "DbConnection.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace {

const QString kFirm = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");
const QString kClient = CaseCmdsOnFirmDatabase::Guid('D', 1);
const QString kStoredFee = QStringLiteral("数据已经保存。与数据库的连接已断开，列表将在重新连接后更新。");
const QString kStoredDoc = QStringLiteral("文档已经保存。与数据库的连接已断开，文档列表将在重新连接后更新。");

class CaseStoreOutage : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        if (!isSqlite()) {
            ASSERT_FALSE(qEnvironmentVariable("PELK_TEST_PG_CTL").isEmpty())
                << "run beside a server of its own: scripts/with-test-pg";
        }
        engine = host->GetPDAEngine();
        CaseClassFactory<ICaseTransHelper>::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
        CaseTransFeeEntry::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
        CaseClassFactory<ICaseDocHelper>::SetFactory([] { return std::make_unique<clsCaseDocHelper>(); });
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory([] { return std::make_unique<frmCaseDocAdd>(); });
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_OPTION, object));
        qobject_cast<PcuOption *>(object)->SetOption(QStringLiteral("CustomerGUID"), kFirm,
                                                     QStringLiteral("@database"), QStringLiteral("general"));
        for (const char *list : {"s_s_trans_type", "s_l_case_trans_list", "s_s_doc_type", "s_s_doc_category",
                                 "s_s_doc_file_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        QString tempFolder;
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        engine->SetTempFolder(tempFolder);
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name) "
                               "VALUES ($1, 'C1', 1, 1, '甲公司')"),
                {kClient});
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '甲公司', 4)"),
                {kOwnCase, kClient});
        // The case window: each notice of the case's records is followed by a read of the case, whose
        // failure it shows as the error it is.
        auto *cases = Listener(PELK_DATACHANGE_ID_CASE);
        ASSERT_NE(cases, nullptr);
        const auto refresh = [this](qint32, const QString &, const QString &) {
            if (onNotice)
                std::exchange(onNotice, nullptr)();
            PcuGeneralItems params;
            params.Add(QStringLiteral("guid"), kOwnCase);
            QString row;
            if (!engine->SimpleGetDataItem(QStringLiteral("case.getcaseitem"), &params, row, true)) {
                pelk::MessageRequest box;
                box.icon = pelk::MessageIcon::Error;
                box.text = engine->GetLastError();
                pelk::showMessage(box);
            }
        };
        QObject::connect(cases, &DataChangeListener::DataAdded, cases, refresh);
        QObject::connect(cases, &DataChangeListener::DataUpdated, cases, refresh);
    }

    void TearDown() override
    {
        if (stopped)
            StartServer();
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocAdd>::SetFactory({});
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // The server goes away; the engine's next call meets the outage.
    void StopServer()
    {
        stopped = true;
        ASSERT_NO_FATAL_FAILURE(CutOffDatabase());
    }

    // The server is back and the engine and the test's connection with it.
    void StartServer()
    {
        stopped = false;
        ASSERT_NO_FATAL_FAILURE(ReconnectDatabase());
        conn = std::make_unique<pelk::db::Connection>();
        conn->open(database().connectionString());
    }


    QString Count(const QString &sTable)
    {
        auto rs = conn->execute(QStringLiteral("SELECT COUNT(*) FROM ") + sTable);
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    QString MakeFile(const QString &sName, const QByteArray &cContent)
    {
        const QString path = dir.filePath(QStringLiteral("local/") + sName);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cContent);
        return path;
    }

    static void EnterFee(QDialog *dialog)
    {
        auto *amount = Ctl<QLineEdit>(dialog, "txtAmt");
        amount->setText(QStringLiteral("500"));
        LeaveBox(amount);
        Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("律师费"));
        Ctl<QLineEdit>(dialog, "txtRemark")->setText(QStringLiteral("停机时"));
    }

    PdaeDbAccessEngine *engine = nullptr;
    // Runs once, at the next notice, before the case window's read.
    std::function<void()> onNotice;
    bool stopped = false;
};

QString FeeCmd()
{
    return QStringLiteral("<cmd name='case.newtransfee'><option name='case_guid' value='%1'/>"
                          "<option name='trans_type' value='1'/></cmd>")
        .arg(CaseCmdsOnFirmDatabase::Guid('A', 1));
}

} // namespace

// The fee is stored; the server stops as the case window reads it again: the fee's save says it is
// stored, and no box says the connection is gone, or the user enters the fee twice.
TEST_P(CaseStoreOutage, AFeeStoredAsTheServerStopsSaysItIsStoredOnly)
{
    onNotice = [this] { StopServer(); };
    bool closed = false;
    WhenShown([&](QDialog *dialog) {
        EnterFee(dialog);
        Click(dialog, "cmdOK");
        closed = !dialog->isVisible();
    });
    const Answer answer = Run(FeeCmd());
    EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    EXPECT_TRUE(closed);
    EXPECT_EQ(messages.texts(), QStringList{kStoredFee});
    StartServer();
    EXPECT_EQ(Count(QStringLiteral("d_case_trans WHERE remark = '停机时'")), QStringLiteral("1"));
}

// The document is stored; the server stops as the case window reads it, and the command's own read of
// the stored document fails too: one box, that the document is stored.
TEST_P(CaseStoreOutage, ADocumentStoredAsTheServerStopsSaysItIsStoredOnce)
{
    const QString local = MakeFile(QStringLiteral("证据9.docx"), "PK-evidence");
    onNotice = [this] { StopServer(); };
    WhenShown([&](QDialog *dialog) {
        auto *file = Ctl<QLineEdit>(dialog, "txtDocFile");
        file->setText(local);
        LeaveBox(file);
        Pick(dialog, "icDocType", QStringLiteral("1"));
        Click(dialog, "cmdOK");
        EXPECT_FALSE(dialog->isVisible());
    });
    const Answer answer = Run(QStringLiteral("<cmd name='case.adddoc'><option name='case_guid' value='%1'/></cmd>")
                                  .arg(kOwnCase));
    EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    EXPECT_EQ(messages.texts(), QStringList{kStoredDoc});
    StartServer();
    EXPECT_EQ(Count(QStringLiteral("d_case_doc")), QStringLiteral("1"));
}

// The server stops before OK: the fee is not stored, and the one box says the connection is gone; the
// dialog stays open for another try.
TEST_P(CaseStoreOutage, AFeeNotStoredSaysOnlyThatTheConnectionIsGone)
{
    bool stayed = false;
    WhenShown([&](QDialog *dialog) {
        EnterFee(dialog);
        StopServer();
        Click(dialog, "cmdOK");
        stayed = dialog->isVisible();
    });
    Run(FeeCmd());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages.texts(), QStringList{pelk::lostConnectionText()});
    StartServer();
    EXPECT_EQ(Count(QStringLiteral("d_case_trans")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseStoreOutage, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
