// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseItemTestSupport.h"

#include "HostDbTestSupport.h"
#include "HostTestSupport.h"

#include "HostRegistries.h"
#include "HostWindowClasses.h"
#include "clsCmdHandlerLibMgr.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "SeededFirmDatabase.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

// Sets up the case window's test bench: a seeded database with a lead, a sharee and a stranger, a
// started host, and a window class that hands out recording pages. SetUp writes the rows first,
// then creates and connects the host, logs the lead on, starts the command libraries and finally
// puts its own window maker in place. OpenCase sends a command through the host; the maker files
// what it builds in made and pages, where Window and Page look it up. Recording pages append to
// one shared log, so a test can check the order of calls across tabs.
const QString CaseItemOnFirmDatabase::kCase = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000A1}");
const QString CaseItemOnFirmDatabase::kOtherCase = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000A2}");
const QString CaseItemOnFirmDatabase::kLead = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000E1}");
const QString CaseItemOnFirmDatabase::kLeadUser = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000F1}");
const QString CaseItemOnFirmDatabase::kSharee = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000E2}");
const QString CaseItemOnFirmDatabase::kShareeUser = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000F2}");
const QString CaseItemOnFirmDatabase::kStranger = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000E3}");
const QString CaseItemOnFirmDatabase::kStrangerUser = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000F3}");
const QString CaseItemOnFirmDatabase::kDoc = QStringLiteral("{CA5E1000-0000-0000-0000-0000000000D1}");

// The page borrows the log and appends to it on each recorded call, so the list must outlive the
// page. The fixture passes its own member.
RecordingPage::RecordingPage(qint32 nTab, QStringList *cLog)
    : tab(nTab)
    , m_log(cLog)
{
    // Tab 5 alone gets an inner strip, holding one page; for other tabs InnerTabStrip returns
    // null. The strip is a child of the page and goes with it.
    if (nTab == 5) {
        innerStrip = new QTabWidget(this);
        innerStrip->addTab(new QWidget, QStringLiteral("按时间排列"));
    }
}

void RecordingPage::LoadTab(const QString &sData)
{
    lastData = sData;
    m_log->append(QStringLiteral("load %1").arg(tab));
    // The general tab reports the case as the window's own general page does.
    if (tab == 1 && m_window) {
        const auto general = CaseItemXml::Rows(sData, QStringLiteral("general"));
        // Data without a "general" row leaves the window title as it was; front() must not be
        // called on an empty list.
        if (!general.empty())
            m_window->SetCaseTitle(general.front().value(QStringLiteral("case_id")),
                                   general.front().value(QStringLiteral("case_name")));
    }
}

void RecordingPage::UpdateTabButtons(bool bEnabled)
{
    buttonsEnabled = bEnabled;
}

// The key becomes the focused one even when rows does not hold it, so FocusedRowKey afterwards
// returns the last key asked for.
void RecordingPage::SelectRow(const QString &sKey)
{
    m_log->append(QStringLiteral("select %1 %2").arg(tab).arg(sKey));
    focused = sKey;
}

qint32 RecordingPage::DeleteRow(const QString &sKey)
{
    m_log->append(QStringLiteral("delete %1 %2").arg(tab).arg(sKey));
    // Returns how many entries went, duplicates included: deleting T1 from T1, T2, T1 gives 2, and
    // an unknown key gives 0. The focused key is not touched.
    return qint32(rows.removeAll(sKey));
}

void RecordingPage::SetListIcons(const QMap<qint32, QIcon> &cIcons, qint32)
{
    icons = cIcons;
}

bool RecordingPage::CollectChanges(QString &sChanges)
{
    m_log->append(QStringLiteral("collect"));
    // The text is handed over before the result is decided, so the caller receives it even when
    // failCollect makes the call report failure.
    sChanges = changes;
    return !failCollect;
}

bool RecordingPage::SaveChanges()
{
    m_log->append(QStringLiteral("save"));
    return !failSave;
}

CaseItemOnFirmDatabase::CaseItemOnFirmDatabase()
    : HostOnTestDatabase(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
{
}

void CaseItemOnFirmDatabase::SetUp()
{
    // This goes straight to DatabaseTest because the host is built further down, once its rows are
    // in the database.
    DatabaseTest::SetUp();
    // A fatal assertion inside a helper ends only that helper; the macro makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
    conn.open(database().connectionString());
    pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
    execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E1', '张律师', 3), "
                           "($2, 'E2', '李助理', 3), ($3, 'E3', '王律师', 3)"),
            {kLead, kSharee, kStranger});
    execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid) VALUES ($1, 'lead', $2), "
                           "($3, 'sharee', $4), ($5, 'stranger', $6)"),
            {kLeadUser, kLead, kShareeUser, kSharee, kStrangerUser, kStranger});
    // The function rights of the firm's administrators; the case rights come from the case alone.
    execute(QStringLiteral("UPDATE s_user SET role_guid = (SELECT a.role_guid FROM s_user a WHERE a.user_id = 'admin') "
                           "WHERE user_id IN ('lead', 'sharee', 'stranger')"));
    // The lead is bound once as $2 and serves as both charge and creating employee of both cases.
    // The second case has a NULL description.
    execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                           "create_emp_guid, case_desc) VALUES ($1, '2024-0001', '张三诉李四合同纠纷', 30, $2, $2, "
                           "'双方就货款发生争议'), ($3, '2024-0002', '另一卷宗', 30, $2, $2, NULL)"),
            {kCase, kLead, kOtherCase});
    // Every stored case has its row of justice-statistics data, as the case library writes it.
    execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid) VALUES ($1), ($2)"), {kCase, kOtherCase});
    execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title) VALUES ($1, $2, '代理协议')"),
            {kDoc, kCase});
    // The sharing entry covers kCase only, by the default argument; the sharee gets none for
    // kOtherCase.
    Share(kShareeUser, QStringLiteral("case.ref.view"));
    // A second file type with the icon type of Word documents.
    execute(QStringLiteral("INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code) "
                           "VALUES (5, 'Word 97 文档', 'Word 97 文档', 'doc', 1, 'word97')"));

    ASSERT_NO_FATAL_FAILURE(CreateHost());
    // The listener groups exist from the station's preparation on.
    host->Registries().CreateDataChangeListeners();
    option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                     QStringLiteral("general"));
    option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
    ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
    QObject *object = nullptr;
    host->QueryObject(HOID_LOOKUPDATAMGR, object);
    qobject_cast<PdsLookupDataMgr *>(object)->SetLookupDataFolder(dir.path() + u'/');
    // The lead is logged on before the libraries start, so they start with a user in place.
    LogOn(kLeadUser, kLead);
    ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path(), leadingLibsXml));

    phost::HostWindowClasses::Unregister(QStringLiteral("frmCHLCaseItem"));
    phost::HostWindowClasses::Register(QStringLiteral("frmCHLCaseItem"), [this]() -> QWidget * {
        frmCHLCaseItem::PageFactory factory;
        if (!useOwnPages) {
            factory = [this](qint32 nTab) {
                auto *page = new RecordingPage(nTab, &log);
                pages.push_back(page);
                return page;
            };
            // Cleared before the new window can ask for pages, so the vector describes the window
            // last made. With useOwnPages the factory stays empty and the vector is left alone.
            pages.clear();
        }
        auto *window = new frmCHLCaseItem(factory);
        // Filed before the callback runs, so onWindowMade can already reach the new window through
        // Window().
        made.emplace_back(window);
        if (onWindowMade)
            onWindowMade();
        return window;
    });
}

void CaseItemOnFirmDatabase::TearDown()
{
    // A window destroyed earlier has turned its QPointer null, and deleting null does nothing.
    for (const QPointer<frmCHLCaseItem> &window : made)
        delete window.data();
    made.clear();
    // The registered maker captures this fixture, so it must be gone before the fixture is
    // destroyed.
    phost::HostWindowClasses::Unregister(QStringLiteral("frmCHLCaseItem"));
    HostOnTestDatabase::TearDown();
}

void CaseItemOnFirmDatabase::LogOn(const QString &sUser, const QString &sEmp)
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    ASSERT_TRUE(qobject_cast<PdsUser *>(object)->Parse(HostFixture::LogOnData(sUser, QStringLiteral("u"), sEmp)));
}

// The right's GUID is looked up by its res_uid. A name that matches no row inserts nothing and
// raises no SQL error, so a misspelt right shows only as a missing one.
void CaseItemOnFirmDatabase::Share(const QString &sUser, const QString &sRight, const QString &sCase)
{
    execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE _type_ = 1 AND res_uid = $3"),
            {sCase, sUser, sRight});
}

void CaseItemOnFirmDatabase::UseDefinitions(const QString &sFile)
{
    QString report;
    ASSERT_TRUE(host->GetPDAEngine()->LoadFunctionDefs(sFile, report)) << report.toStdString();
}

void CaseItemOnFirmDatabase::execute(const QString &sql, const QVariantList &values)
{
    conn.execute(pelk::db::Statement{sql, values});
}

QString CaseItemOnFirmDatabase::OpenCase(const QString &sCase, bool bReadOnly)
{
    const QString cmd = HostFixture::Cmd(QStringLiteral("case.opencasebyguid"),
                                         {QStringLiteral("guid=") + sCase,
                                          QStringLiteral("readonly=") + (bReadOnly ? u'1' : u'0')});
    if (host->RunCmd(cmd))
        return {};
    return host->GetLastError();
}

// Looks at the newest entry only: if that window has been destroyed the result is null, even while
// an older one still exists.
frmCHLCaseItem *CaseItemOnFirmDatabase::Window() const
{
    return made.empty() ? nullptr : made.back().data();
}

// Null when there is no window, and also when the tab's page is not a RecordingPage, as with
// useOwnPages.
RecordingPage *CaseItemOnFirmDatabase::Page(qint32 nTab) const
{
    return Window() ? dynamic_cast<RecordingPage *>(Window()->TabPage(nTab)) : nullptr;
}

void CaseItemOnFirmDatabase::Notify(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sParam)
{
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(DataChangeIDEnum(nDCID)));
    ASSERT_NE(listener, nullptr) << nDCID;
    // The listener takes a pointer to a text it may change, so it gets a local copy; whatever it
    // writes there is dropped.
    QString param = sParam;
    listener->DataChangeNotify(eType, nDCID, sDataID, &param);
}

QString CaseItemOnFirmDatabase::Row(const QStringList &cColumns)
{
    PcuGeneralItems items;
    for (const QString &entry : cColumns) {
        // Splits at the first equals sign, so "case_name=a=b" gives the column case_name with the
        // value "a=b". Each entry needs a sign.
        const qsizetype equals = entry.indexOf(u'=');
        items.Add(entry.left(equals), entry.mid(equals + 1));
    }
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}
