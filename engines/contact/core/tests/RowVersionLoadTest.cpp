// SPDX-License-Identifier: GPL-3.0-or-later
// Twenty clients at once on the PostgreSQL test server, each with its own engine and connection,
// editing the same ten contacts and ten cases through the contact helper and the case window's data
// class for 30 seconds. Each save either goes through or is refused with the helper's text; afterwards
// every accepted change is in the final rows: a token appended to a text is never lost, an
// overwritten field holds one of the values accepted for it. No save fails for any other reason
// (deadlock, duplicate key, time-out).
#include "clsContactHelper.h"
#include "ContactThisUtils.h"

#include "CaseGeneralRules.h"
#include "HostDataDbFixture.h"
#include "HostThisUtils.h"
#include "InputTestHost.h"
#include "clsCHLCaseHelper.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"

#include "PcuGeneralItems.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"

#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int kClients = 20;
constexpr int kRows = 10;
constexpr auto kRunTime = std::chrono::seconds(30);

const QString kContactPrefix = QStringLiteral("{C0A7C000-");
const QString kCasePrefix = QStringLiteral("{C0A7E000-");

// Contacts and cases by number; the prefix tells which table a GUID is in.
QString guid(const QString &sPrefix, int n)
{
    return sPrefix + QStringLiteral("0000-0000-") + QStringLiteral("%1}").arg(n, 12, 10, QLatin1Char('0'));
}

QString tableOf(const QString &sGuid)
{
    return sGuid.startsWith(kContactPrefix) ? QStringLiteral("d_contact") : QStringLiteral("d_case");
}

class ClientHost : public InputTestHost
{
public:
    QString empGUID;
    QString GetCurrentEmpGUID() override { return empGUID; }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        if (sDataSpecifier == u"@userguid") {
            sResult = userGUID;
            return true;
        }
        return InputTestHost::QueryData(sDataSpecifier, sResult);
    }
};

class ClientContactHelper : public clsContactHelper
{
public:
    using clsContactHelper::prvGetContactData;
};

QString rowXml(const PcuGeneralItems &cRow)
{
    QString xml;
    EXPECT_TRUE(cRow.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// What one client saw: the saves accepted, by record and field, and the answers of the others.
struct ClientLog
{
    // (record GUID, column) -> the tokens appended or the values written that were accepted.
    std::map<std::pair<QString, QString>, std::vector<QString>> appended;
    std::map<std::pair<QString, QString>, std::vector<QString>> written;
    int saves = 0;
    int refused = 0;
    QStringList failures;
};

class RowVersionLoad : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        for (int i = 1; i <= kRows; ++i) {
            Execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, create_emp_guid, charge_emp_guid, "
                                   "company_flag, share_level, share_content, contact_id) "
                                   "VALUES ($1, $2, $3, $3, 0, 1, 7, $4)"),
                    {guid(kContactPrefix, i), QStringLiteral("人%1").arg(i), kAdminEmp, QStringLiteral("L-%1").arg(i)});
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, "
                                   "charge_emp_guid, create_emp_guid) VALUES ($1, $2, $3, 30, 2, $4, $4)"),
                    {guid(kCasePrefix, i), QStringLiteral("2026-%1").arg(i), QStringLiteral("卷宗%1").arg(i), kAdminEmp});
        }
    }

    QString Value(const QString &sTable, const QString &sColumn, const QString &sGuid)
    {
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT ") + sColumn + QStringLiteral(" FROM ") + sTable + QStringLiteral(" WHERE _guid_ = $1"),
            {sGuid}});
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }
};

// One client: its own engine on its own connection, the helpers over it, random edits until the
// deadline. Appends go to a text of each record (remark, the agency authority text), overwrites to a
// field beside it (mobile phone, case name), so that saves of different fields meet as well.
void RunClient(int nClient, const QString &sConnection, const QString &sUser, const QString &sEmp,
               std::chrono::steady_clock::time_point tEnd, ClientLog &log)
{
    PdaeDbAccessEngine engine;
    const QString opened = pelk::firmdb::test::openInstalledEngine(engine, sConnection);
    if (!opened.isEmpty()) {
        log.failures << opened;
        return;
    }
    // Modules reach the engine through its calling members only, as in the program.
    PdaeModuleDataAccess access(&engine);
    ClientHost host;
    host.dataAccess = &access;
    host.userGUID = sUser;
    host.empGUID = sEmp;
    ClientContactHelper contacts;
    contacts.SetHostObj(&host);
    clsCHLCaseHelper cases;
    cases.SetHostObj(&host);
    std::mt19937 random(nClient);
    int n = 0;
    // A client stops at its first failure: the test reports it, and a broken client does not spin.
    while (log.failures.isEmpty() && std::chrono::steady_clock::now() < tEnd) {
        const int row = int(random() % kRows) + 1;
        const bool append = random() % 3 != 0;
        const QString token = QStringLiteral("c%1n%2;").arg(nClient).arg(++n);
        ++log.saves;
        if (random() % 2 == 0) {
            const QString contact = guid(kContactPrefix, row);
            QString dataXml;
            QString linkmen;
            if (!contacts.prvGetContactData(contact, dataXml, linkmen)) {
                log.failures << contacts.GetLastError();
                continue;
            }
            PcuGeneralItems card;
            card.Parse(dataXml);
            const QString column = append ? QStringLiteral("remark") : QStringLiteral("tel_m");
            const QString value = append ? card.GetItemValueByName(column) + token : token;
            card.SetItemValueByNameAdd(column, value);
            QString error;
            contacts.DataToUpdateAction(contact, rowXml(card), {}, error);
            if (error.isEmpty())
                (append ? log.appended : log.written)[{contact, column}].push_back(append ? token : value);
            else if (error == pce::ThisUtils::ContactChangedText())
                ++log.refused;
            else
                log.failures << error;
        } else {
            const QString caseGuid = guid(kCasePrefix, row);
            QString datasetXml;
            if (!cases.GetCaseData_General(caseGuid, datasetXml)) {
                log.failures << cases.GetLastError();
                continue;
            }
            const auto read = CaseGeneralRules::GeneralRow(datasetXml);
            const QString column = append ? QStringLiteral("dealership_values") : QStringLiteral("case_name");
            const QString value = append ? read->GetItemValueByName(column) + token : token;
            PcuGeneralItems change;
            change.Add(column, value);
            if (cases.SaveCaseData(caseGuid, rowXml(change), rowXml(*read)))
                (append ? log.appended : log.written)[{caseGuid, column}].push_back(append ? token : value);
            else if (cases.GetLastError() == phost::ThisUtils::CaseChangedText())
                ++log.refused;
            else
                log.failures << cases.GetLastError();
        }
    }
}

} // namespace

TEST_P(RowVersionLoad, TwentyClientsLoseNothingAndAreToldOfEveryRefusal)
{
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    std::vector<ClientLog> logs(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back(RunClient, i + 1, database().connectionString(), kAdminUser, kAdminEmp, end,
                             std::ref(logs[i]));
    for (std::thread &client : clients)
        client.join();

    int saves = 0;
    int refused = 0;
    int accepted = 0;
    for (const ClientLog &log : logs) {
        EXPECT_TRUE(log.failures.isEmpty()) << log.failures.join(u'\n').toStdString();
        saves += log.saves;
        refused += log.refused;
        for (const auto &[key, tokens] : log.appended) {
            const QString stored = Value(tableOf(key.first), key.second, key.first);
            for (const QString &token : tokens) {
                ++accepted;
                EXPECT_TRUE(stored.contains(token)) << "lost " << token.toStdString() << " in " << key.second.toStdString();
            }
        }
        for (const auto &[key, values] : log.written)
            accepted += int(values.size());
    }
    // An overwritten field holds a value some client had accepted for it.
    std::map<std::pair<QString, QString>, std::set<QString>> written;
    for (const ClientLog &log : logs)
        for (const auto &[key, values] : log.written)
            written[key].insert(values.begin(), values.end());
    for (const auto &[key, values] : written) {
        EXPECT_EQ(values.count(Value(tableOf(key.first), key.second, key.first)), 1u) << key.second.toStdString();
    }
    // Every save was answered one way or the other, and both ways happened.
    EXPECT_EQ(saves, accepted + refused);
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
    std::printf("saves %d, accepted %d, refused %d\n", saves, accepted, refused);
}

INSTANTIATE_TEST_SUITE_P(Server, RowVersionLoad, ::testing::Values(pelk::db::test::Backend::Postgres),
                         pelk::db::test::backendParamName);
