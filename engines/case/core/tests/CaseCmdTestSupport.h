// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostDataDbFixture.h"

#include "INewCaseWizard.h"
#include "ScriptedNewCaseWizard.h"

#include "clsCmdHandlerLibMgr.h"

#include "IPelkModule.h"

#include "PdsLookupDataMgr.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"

#include "DbRecordset.h"
#include "DbStatement.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

// A command as sent: its name and its options as (name, value) pairs in order.
struct SentCommand
{
    QString name;
    std::vector<std::pair<QString, QString>> options;

    // Options compare as an ordered list, so two commands with the same pairs in a different order
    // are not equal.
    bool operator==(const SentCommand &) const = default;
};

// Unreadable XML is not a failure here: the whole text comes back as the name behind a marker,
// with no options, so the comparison in the test fails and prints what was really sent. A readable
// command named x with one option guid of value 1 gives name x and the single pair (guid, 1).
inline SentCommand ReadCommand(const QString &sCmdXml)
{
    SentCommand sent;
    pelk::xml::Document doc;
    if (!doc.loadXml(sCmdXml))
        return {QStringLiteral("<unreadable>") + sCmdXml, {}};
    sent.name = doc.documentElement().attribute(QStringLiteral("name"));
    for (const pelk::xml::Node &option : doc.documentElement().selectNodes(QStringLiteral("option")))
        sent.options.emplace_back(option.attribute(QStringLiteral("name")), option.attribute(QStringLiteral("value")));
    return sent;
}

inline void PrintTo(const SentCommand &c, std::ostream *os)
{
    *os << c.name.toStdString();
    for (const auto &[name, value] : c.options)
        *os << " " << name.toStdString() << "=" << value.toStdString();
}

// The host on a seeded firm database with the administrator logged on, the recording library of the
// recent list and the case window (TestCaseCmdsLib) after the libraries a test lists first, the
// case group's events written down, and the scripted wizard registered for the test's steps.
class CaseCmdsOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    static inline const QString kLawyer = QStringLiteral("{CA5E0C0D-0000-0000-0000-0000000000E2}");

    // The order counts: the folders are redirected before the log-on and before the libraries
    // start, and the listener is fetched once they run. Each helper that asserts is wrapped,
    // because a fatal assertion only returns from the function it stands in and the set-up would
    // otherwise go on with a half-built host.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        // The installation's files and the lookup cache stay in the test's folder.
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        // QFile::copy does not overwrite, so this also requires that the folder holds no
        // caselib.cfg yet.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/caselib.cfg"),
                                dir.path() + QStringLiteral("/caselib.cfg")));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '王律师', 3)"),
                {kLawyer});
        ASSERT_NO_FATAL_FAILURE(StartLibraries());
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE));
        ASSERT_NE(listener, nullptr);
        // The listener is sender and context at once, so these connections end with it. The
        // lambdas keep the id and the guid and drop the third argument.
        QObject::connect(listener, &DataChangeListener::DataAdded, listener,
                         [this](qint32 id, const QString &guid, const QString &) { Event("added", id, guid); });
        QObject::connect(listener, &DataChangeListener::DataUpdated, listener,
                         [this](qint32 id, const QString &guid, const QString &) { Event("updated", id, guid); });
        QObject::connect(listener, &DataChangeListener::DataDeleted, listener,
                         [this](qint32 id, const QString &guid, const QString &) { Event("deleted", id, guid); });
        // An empty factory replaces the current one until a test calls UseWizard; what the call
        // returns is kept for TearDown.
        previousFactory = NewCaseWizardFactory::SetFactory({});
    }

    void TearDown() override
    {
        // The factory is set through a static call and not on this object, so without putting the
        // old one back the scripted wizard would carry over into later tests of the process.
        NewCaseWizardFactory::SetFactory(previousFactory);
        HostDataOnFirmDatabase::TearDown();
    }

    // Library list entries ("lib" elements) asked before the recording library.
    virtual QString LeadingLibs() const { return {}; }

    // The virtual call to LeadingLibs reaches a derived fixture's override because this runs from
    // SetUp, when the object is fully constructed. The manager's last error is printed when
    // parsing or initialising fails.
    void StartLibraries()
    {
        clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
        ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") + LeadingLibs() +
                                HostFixture::LibXml(QStringLiteral("HostTestLibs.TestCaseCmdsLib")) +
                                QStringLiteral("</libs>")))
            << libs->GetLastError().toStdString();
        ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
        // The recorder is reached only as a QObject, through its properties, so the tests need no
        // header of its class.
        recorder = dynamic_cast<QObject *>(libs->GetModuleObject(QStringLiteral("HostTestLibs.TestCaseCmdsLib")));
        ASSERT_NE(recorder, nullptr);
    }

    // Each showing of the wizard plays these steps.
    void UseWizard(std::vector<ScriptedNewCaseWizard::Step> steps)
    {
        // The log is emptied first, so that what a test reads afterwards comes from the steps
        // given here.
        wizard = {};
        NewCaseWizardFactory::SetFactory(ScriptedNewCaseWizard::Factory(wizard, std::move(steps)));
    }

    // The commands the recording library ran, and forgets them.
    std::vector<SentCommand> Sent()
    {
        std::vector<SentCommand> sent;
        for (const QString &xml : recorder->property("commands").toStringList())
            sent.push_back(ReadCommand(xml));
        // Without this a later call would report the same commands again; two calls in a row give
        // the commands and then an empty list.
        recorder->setProperty("commands", QStringList());
        return sent;
    }

    void AddCase(const QString &sGuid, const QString &sCaseID, const QString &sName, int nStatus,
                 const QString &sCreator, const QString &sLead)
    {
        // An empty sCaseID is stored as NULL and not as an empty text, which gives a case without
        // a number.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, $2, $3, $4, $5, $6)"),
                {sGuid, sCaseID.isEmpty() ? QVariant() : QVariant(sCaseID), sName, nStatus, sCreator, sLead});
        Execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid) VALUES ($1)"), {sGuid});
    }

    // Reads the first column of the first row only. No row gives nullopt, a NULL gives a null
    // QString, anything else its text. Because a null and an empty QString compare equal, a test
    // that must tell NULL from an empty text has to ask isNull.
    std::optional<QString> Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return std::nullopt;
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QString() : value.toString();
    }

    // The function answers with sSql, which reads the function's parameters as %name%.
    void StandIn(const QString &sName, const QStringList &cParams, const QString &sSql)
    {
        // Parameter names go into the XML as they are, so they must be free of XML's special
        // characters; the SQL is escaped below because comparison signs in it would break the
        // element.
        QString params;
        for (const QString &param : cParams)
            params += QStringLiteral("<param name=\"") + param + QStringLiteral("\" type=\"text\" value=\"x\"/>");
        ReplaceFunction(sName, QStringLiteral("<functiondef name=\"") + sName + QStringLiteral("\"><paramdef>") +
                                   params +
                                   QStringLiteral("</paramdef><function name=\"public.getdata\"><param name=\"sql\">") +
                                   XmlUtils::EscapeXml(sSql) + QStringLiteral("</param></function></functiondef>"));
    }

    // Appends one line in the order the signals arrive: "added", 7 and {X} give "added 7 {X}". The
    // guid is joined on after the number is filled in, so a percent sign in it is not taken as a
    // place marker.
    void Event(const char *what, qint32 id, const QString &guid)
    {
        events.push_back(QString::fromLatin1(what) + QStringLiteral(" %1 ").arg(id) + guid);
    }

    QObject *recorder = nullptr;
    DataChangeListener *listener = nullptr;
    QStringList events;
    ScriptedNewCaseWizard::Log wizard;
    NewCaseWizardFactory::Factory previousFactory;
};
