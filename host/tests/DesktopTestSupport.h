// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsHostObj.h"

#include "PcuOption.h"

#include "DatabaseTest.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The desktop's world on a seeded firm database, both backends:
//   class MyDesktopTest : public DesktopDbTest {};
//   TEST_P(MyDesktopTest, Something) { ... host ... SentNames() ... }
//   INSTANTIATE_TEST_SUITE_P(Backends, MyDesktopTest, pelk::db::test::bothBackends(),
//                            pelk::db::test::backendParamName);
// SetUp seeds the firm database and the rows below, makes a host whose engine runs the installed
// function definitions on it, logs the employee kEmp on as user "zhangming" (an administrator, so
// that every command with a seeded right key is granted), and loads the libraries "@ui", "@mdionly"
// and the recording library HostTestLibs.TestDesktopLib (TestLibs/TestDesktopLib.h) with the module
// options of DesktopLibOptions(). The right keys of the recording library's commands and of
// "pm.initpm" are seeded. The user's files (registry, data, cache) stay in the test's folder. The
// test runs in a fixed-offset zone (TZ and PGTZ) in which it is about midday, so that the day does not
// end while it runs.
//
// Seeded rows, dates relative to the day the test runs (Today()):
//   employees  kEmp "张明" (the user), kOtherEmp "李华";
//   contacts   kCustomer "华南贸易有限公司" (a client);
//   cases      kCaseLed "张明主办的合同纠纷" (led by kEmp, 办理中), kCaseCreated "张明立案的劳动争议"
//              (created by kEmp, led by kOtherEmp, 新建), kCaseOther (kOtherEmp's, 办理中),
//              kCaseClosed (led by kEmp, 已结案);
//   tasks of kEmp:
//     kTaskToday      open (0), today 09:00-23:59, on kCaseLed with kCustomer;
//     kTaskDoneToday  done (2), today 08:00-08:30;
//     kTaskNoStart    in process (1), no start and no end;
//     kTaskNextWeek   open (0), in 7 days;
//     kTaskCancelled  cancelled (-100), today;
//     kTaskOverdue    open (0), 3 days ago to 2 days ago (overdue);
//     kTaskDoneLong   done (2), 10 days ago (not a top task);
//   appointments of kEmp:
//     kAppToday       open (0), today 14:00-23:59, at "第一会议室", on kCaseCreated;
//     kAppOverdue     in process (1), yesterday 10:00-11:00 (overdue);
//   of kOtherEmp: one task today and one overdue appointment, which kEmp's lists never show;
//   alerts of kEmp (d_pm_alert): kAlertTask (on kTaskToday) and kAlertApp (on kAppToday).
class DesktopDbTest : public pelk::db::test::DatabaseTest
{
public:
    static const QString kEmp;
    static const QString kOtherEmp;
    static const QString kUser;
    static const QString kCustomer;
    static const QString kCaseLed;
    static const QString kCaseCreated;
    static const QString kCaseOther;
    static const QString kCaseClosed;
    static const QString kTaskToday;
    static const QString kTaskDoneToday;
    static const QString kTaskNoStart;
    static const QString kTaskNextWeek;
    static const QString kTaskCancelled;
    static const QString kTaskOverdue;
    static const QString kTaskDoneLong;
    static const QString kAppToday;
    static const QString kAppOverdue;
    static const QString kAlertTask;
    static const QString kAlertApp;

    // The day the seeded dates are relative to.
    static QDate Today();

protected:
    DesktopDbTest();
    void SetUp() override;
    void TearDown() override;

    // Module options "name=value" of the recording library (for example "initpm=1"); none by default.
    virtual QStringList DesktopLibOptions() const;

    // One statement on the test database with bound values ($1, $2, ...).
    void Execute(const QString &sSql, const QVariantList &cValues = {});
    // The rows of an engine function for the parameters "name=value": the engine's answer text.
    QString EngineRows(const QString &sFunction, const QStringList &cParams);

    // The recording library (the properties of TestDesktopLib.h).
    QObject *DesktopLib() const { return m_lib; }
    // What the desktop sent, in order: the command XMLs and their lower-case names.
    QStringList SentCommands() const;
    QStringList SentNames() const;
    void ClearSent();
    // How the library answers a command from now on: "success", "fail" or "cancel", with the result
    // text of a success and the error text of a failure.
    void Answer(const QString &sCommand, const QString &sResult, const QString &sAnswer = {},
                const QString &sError = {});
    // The value of an option of the n-th command sent (0 first), empty when it has none.
    QString SentOption(qint32 nIndex, const QString &sOption) const;

    // The seeded alerts of kEmp as "pm.getpmdata" with "dataname" = "alert" answers them: a data
    // block of rows with the columns of the desktop's alert list; made the library's answer by SetUp.
    QString AlertAnswerXml();
    // The user's recently opened cases (section "user_log", group "case"), most recent first.
    void SetCaseHistory(const QStringList &cCaseGUIDs);

    QTemporaryDir dir;
    PcuOption option;
    std::unique_ptr<clsHostObj> host;

private:
    void SeedDesktopRows();

    QObject *m_lib = nullptr;
    std::vector<std::pair<const char *, QByteArray>> m_oldEnvironment;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_oldZone;
};
