// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's checks, saves, charge limit, intake sheet and agency agreement on a seeded firm
// database, both backends, through a host whose commands the test answers and a recording owner.
#include "frmNewCase.h"

#include "HostDataDbFixture.h"

#include "CaseClassFactory.h"
#include "ICaseDocGenerator.h"
#include "INewCaseWizard.h"
#include "NewCaseDataset.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucBlockTextInput.h"
#include "PucContactSelector.h"
#include "PucMenuButton.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Passes calls on to wizard members that the tests cannot reach directly. It stands outside the
// anonymous namespace because a friend declaration for it names a class at global scope; a class
// of the same name inside the namespace would be a different type without that access.
class frmNewCaseTestPeer
{
public:
    static bool SetCaseContact(frmNewCase &w, qint32 t, qint32 s, const QString &g, const PcuGeneralItems &d)
    {
        return w.SetCaseContact(t, s, g, d);
    }
    static bool ValidatePage(frmNewCase &w, int p, bool m) { return w.ValidatePage(p, m); }
    static bool ValidateForFinish(frmNewCase &w, bool m) { return w.ValidateForFinish(m); }
    static bool SaveCase(frmNewCase &w, bool m) { return w.SaveCase(m); }
    static void Menu(frmNewCase &w, const QString &k) { w.cmdAgreement_ItemClick(k); }
};

namespace {

// The kind letter and the number, zero-padded to 11 digits, fill the 12 characters of the last
// group: Guid('E', 1) gives {0E3CA5E0-0000-0000-0000-E00000000001}. Kinds such as 'P' are not
// hexadecimal digits, so the result serves as a text key and does not parse as a real GUID.
QString Guid(char kind, int n)
{
    return QStringLiteral("{0E3CA5E0-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The same lawyer under three keys: employee, contact and user. SetUp links them, the employee row
// naming the contact and the user row naming the employee, so a wrong key in one place breaks the
// chain from log-on to lead lawyer.
const QString kLawyer = Guid('E', 1);
const QString kLawyerContact = Guid('P', 1);
const QString kLawyerUser = Guid('F', 1);
const QString kClient = Guid('C', 1);
const QString kOpposing = Guid('C', 2);
// kSS and kSfbCivil are not inserted here: Fill looks them up in the category box and the
// statistics tree, so they must match entries that the seeded lists already hold.
const QString kSS = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");
const QString kSfbCivil = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");
const QString kUserRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");

// The lookup lists that SetUp loads before a wizard is created. A list that cannot be loaded stops
// SetUp with its name and the manager's error, instead of showing up later as an empty box in some
// test.
const char *const kLists[] = {"s_s_case_abroad_type", "s_s_case_take_type", "s_l_case_phase", "s_l_case_role_type",
                              "nl.plalist", "nl.emplist", "s_s_case_charge_type", "s_s_case_sfb_category",
                              "s_s_case_la_type", "s_s_case_la_category", "s_s_case_la_from_type",
                              "s_s_case_la_handler_type", "s_l_case_category", "s_l_case_reason_cat", "s_l_case_reason",
                              "s_l_case_biztype_fs", "s_l_case_biztype_zc", "s_s_case_contact_type",
                              "s_s_case_contact_side", "s_s_doc_file_type"};

// The real host with the commands answered by the test: every other member goes to the host.
class CommandHost : public IPelkHost
{
public:
    using Handler = std::function<bool(const QString &sName, const QString &sCmdXml, QString &sResult, QString &sError)>;

    // Keeps a reference, not ownership, so the real host must outlive this object. TearDown
    // therefore resets the wrapper before the base class takes the host down.
    explicit CommandHost(IPelkHost &real) : m_real(real) {}

    // Answers a command by its name: true means done, with the result filled in; false means
    // refused, with an optional reason in the error text. Without a handler every command is
    // refused.
    Handler commands;
    // Holds the refused commands too, so a test can check what was asked for even when the answer
    // was no.
    QStringList sent;
    QStringList tempFiles;

    // Throws just when the last RunCmd left an error. Errors of the forwarded members stay in the
    // real host and do not appear here.
    void RaiseLastError() override
    {
        if (!m_error.isEmpty())
            throw pelk::Error(pelk::ErrorNumber::Internal, m_error);
    }
    QString GetLastError() override { return m_error; }
    ENUM_HOST_MODE GetCurrentMode() override { return m_real.GetCurrentMode(); }
    IPelkSkin *GetCurrentSkin() override { return m_real.GetCurrentSkin(); }
    QString GetCurrentUserID() override { return m_real.GetCurrentUserID(); }
    QString GetCurrentEmpGUID() override { return m_real.GetCurrentEmpGUID(); }
    QDateTime GetServerTime() override { return m_real.GetServerTime(); }
    QString GenerateTempFilename(const QString &sExtName, bool bRegister) override
    {
        return m_real.GenerateTempFilename(sExtName, bRegister);
    }
    // Not forwarded: a caller gets no host window, and the two skin calls below report success
    // without registering anything.
    QWidget *GetHostForm() override { return nullptr; }
    bool RegisterSkinClient(QObject *) override { return true; }
    bool UnRegisterSkinClient(QObject *) override { return true; }
    bool RegisterDocEditHandler(QObject *cObj) override { return m_real.RegisterDocEditHandler(cObj); }
    bool UnRegisterDocEditHandler(QObject *cObj) override { return m_real.UnRegisterDocEditHandler(cObj); }
    QObject *GetDocEditHandler(const QString &sGUID) override { return m_real.GetDocEditHandler(sGUID); }
    bool RegisterObject(const QString &sGUID, QObject *cObj) override { return m_real.RegisterObject(sGUID, cObj); }
    bool UnRegisterObject(const QString &sGUID) override { return m_real.UnRegisterObject(sGUID); }
    QObject *GetRegisteredObject(const QString &sGUID) override { return m_real.GetRegisteredObject(sGUID); }
    bool RegisterHistoryData(const QString &sKey, const QString &sData) override
    {
        return m_real.RegisterHistoryData(sKey, sData);
    }
    QString GetRegisteredHistoryData(const QString &sKey) override { return m_real.GetRegisteredHistoryData(sKey); }
    // The command is noted and the old error cleared before the handler runs, so a success leaves
    // no stale text behind. The caller's result is written on success alone; after a refusal it
    // keeps its former value. The handler receives m_error by reference and can give its own
    // reason there.
    bool RunCmd(const QString &sCmdXml, QVariant *sResultXml, QWidget *) override
    {
        sent << sCmdXml;
        m_error.clear();
        pelk::xml::Document doc;
        doc.loadXml(sCmdXml);
        const QString name = doc.documentElement().attribute(QStringLiteral("name"));
        QString result;
        if (!commands || !commands(name, sCmdXml, result, m_error)) {
            // The stock text fills in only when the handler gave no reason. An unhandled
            // "case.viewdocfile" thus ends as "Command not available yet - " plus its XML, while a
            // reason such as "报表服务尚未安装。" passes through unchanged.
            if (m_error.isEmpty())
                m_error = QStringLiteral("Command not available yet - ") + sCmdXml;
            return false;
        }
        if (sResultXml)
            *sResultXml = result;
        return true;
    }
    bool IsRunningCmd(const QString &, bool) override { return false; }
    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) override { return m_real.GetDataChangeListener(eDCID); }
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override { return m_real.QueryObject(eObjID, cObj); }
    bool QueryData(const QString &sSpec, QString &sResult) override { return m_real.QueryData(sSpec, sResult); }
    bool UpdateData(const QString &sSpec, const QString &sValue) override { return m_real.UpdateData(sSpec, sValue); }
    // Kept here rather than passed to the real host, so that GeneratedAgreement can count the
    // files the wizard hands over as temporary.
    qint32 RegisterTempFile(const QString &sFileName, const QString &) override
    {
        tempFiles << sFileName;
        return 1;
    }
    QString GetRegisteredTempFile(const QString &sKey) override { return m_real.GetRegisteredTempFile(sKey); }

private:
    IPelkHost &m_real;
    QString m_error;
};

// The owner: an added case gets its row in the database, so that its documents can refer to it.
class Owner : public INewCaseWizardEvents
{
public:
    // Run by DataToAddAction when no add error is set; SetUp fills it with the inserts for the
    // case row.
    std::function<void(const QString &sGuid)> addRow;
    QStringList calls;
    bool numberUsed = false;
    // In these three texts an empty string means the action succeeded. The owner is a fixture
    // member and googletest builds a new fixture for each test, so the defaults and an empty call
    // list hold at every start.
    QString numberError;
    QString conInfoError;
    QString addError;

    // Notes the number along with the question, so a test sees both that it was asked and for
    // which text, as in "number?2026-民-0009".
    void CheckCaseIDAction(const QString &sID, const QString &, bool &bUsed, QString &sErrMsg) override
    {
        calls << QStringLiteral("number?") + sID;
        bUsed = numberUsed;
        sErrMsg = numberError;
    }
    // Hands out the client's row and the error text together. With the error "缺少电话。" the wizard
    // works that text into its own message, which the finish test compares as a whole.
    void CheckConInfoAction(const QString &, QString &sResurtXml, QString &sErrMsg) override
    {
        calls << QStringLiteral("coninfo");
        sResurtXml = QStringLiteral("<row><col name=\"_guid_\" value=\"%1\"/></row>").arg(kClient);
        sErrMsg = conInfoError;
    }
    // The row is inserted during the call, so it is in the database by the time the wizard goes on
    // to store a document for this case. With addError set no row appears, as with an owner that
    // could not store the case.
    void DataToAddAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        calls << QStringLiteral("add:") + Status(sDataXml);
        sErrMsg = addError;
        if (addError.isEmpty() && addRow)
            addRow(sCaseGuid);
    }
    // Notes the status but writes nothing: the d_case row keeps what addRow inserted, apart from
    // what the wizard itself writes to the database.
    void DataToUpdateAction(const QString &, const QString &sDataXml, QString &) override
    {
        calls << QStringLiteral("update:") + Status(sDataXml);
    }
    void SimpleCaseDataToUpdateAction(const QString &, const QString &, QString &) override {}
    void CheckConflictAction(const QString &, const QString &, QString &, QString &) override {}
    // A fixed number, so IntakeSheet can look for exactly this text in the number box after
    // saving.
    void GeneratCaseIDAction(const QString &, QString &sCaseID, QString &) override
    {
        calls << QStringLiteral("generate");
        sCaseID = QStringLiteral("2026-民-0007");
    }

private:
    // Reads the case_status column from the row of the data block whose guid is 'case', wherever
    // that block lies in the XML. Without such a column the result is empty and the noted call
    // reads just "add:", which fails a comparison with "add:10".
    static QString Status(const QString &sDataXml)
    {
        pelk::xml::Document doc;
        doc.loadXml(sDataXml);
        for (const pelk::xml::Node &col : doc.documentElement().selectNodes(QStringLiteral("//data[@guid='case']/row/col"))) {
            if (col.attribute(QStringLiteral("name")) == u"case_status")
                return col.attribute(QStringLiteral("value"));
        }
        return QString();
    }
};

// A generator that writes a small file, or answers as told.
class FakeGenerator : public ICaseDocGenerator
{
public:
    // Static because the factory creates the generator inside the wizard and the test never holds
    // the instance. SetUp resets the answer and the folder; lastItem keeps the XML of the latest
    // call.
    static inline qint32 answer = 0;
    static inline QString folder;
    static inline QString lastItem;

    void SetHostObj(IPelkHost *) override {}
    // 0 writes the file and returns its name, 1 stands for cancelled variables and -1 for a
    // failure. On a non-zero answer the file name is left untouched and no file is written.
    qint32 GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename) override
    {
        lastItem = sDocItemXml;
        if (answer != 0)
            return answer;
        sDocFilename = folder + QStringLiteral("/agreement-generated.docx");
        QFile file(sDocFilename);
        file.open(QIODevice::WriteOnly);
        file.write("generated agreement");
        return 0;
    }
    // Only -1 has a text. That is why the cancelled case, with answer 1, is expected to end
    // without a message while the failed one shows this sentence.
    QString GetLastError() const override { return answer == -1 ? QStringLiteral("模板变量写入失败。") : QString(); }
    void RaiseLastError() override
    {
        if (answer == -1)
            throw pelk::Error(pelk::ErrorNumber::Internal, GetLastError());
    }
};

// The wizard whose file dialog answers the file the test names.
class Wizard : public frmNewCase
{
public:
    QString chosenFile;
    QStringList dialogTitles;

protected:
    // Replaces the modal dialog, which would block the run. The noted titles also tell how often
    // the wizard got as far as asking for a file.
    QString SelectOpenFile(const QString &sTitle) override
    {
        dialogTitles << sTitle;
        return chosenFile;
    }
};

// Picks the entry by its ID, not its position, so the order of a list does not matter. A missing
// ID is a fatal failure that leaves this helper, not the calling test.
void Choose(QComboBox *combo, const QString &sID)
{
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.ImageCombo_SelectItemByIDString(combo, sID)) << sID.toStdString();
    // Qt sends activated for a user's choice and not for an index set by code, so the signal is
    // sent by hand to let the wizard react as it would to a click.
    Q_EMIT combo->activated(combo->currentIndex());
}

// Does nothing unless PELK_SHOTS_DIR is set and its folder exists or can be created, so an
// ordinary run writes no pictures.
void Shot(QWidget *w, const QString &sName)
{
    const QString shots = qEnvironmentVariable("PELK_SHOTS_DIR");
    if (!shots.isEmpty() && QDir().mkpath(shots))
        w->grab().save(shots + u'/' + sName + QStringLiteral(".png"));
}

class NewCaseFinishOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function returns from that function alone. The macro
        // makes SetUp stop as well, rather than run inserts on a database that was not prepared.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name, "
                               "create_emp_guid) VALUES ($1, 'P1', 0, 2, '一律师', $4), ($2, 'C1', 1, 1, '甲公司', $4), "
                               "($3, 'C2', 1, 1, '乙公司', $4)"),
                {kLawyerContact, kClient, kOpposing, kLawyer});
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type, emp_initials) "
                               "VALUES ($1, $2, '101', '一律师', 3, 'YL')"),
                {kLawyer, kLawyerContact});
        // An ordinary user: the role of everyday work holds no exemption from the charge limit.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'yi', '一律师', $2, $3)"),
                {kLawyerUser, kLawyer, kUserRole});
        // From 100000 upwards with no upper value, charge type 1 may take 1 % to 5 %. The case
        // from Fill, 200000 at 5 %, lies exactly on the upper bound and passes; the same case at 8
        // % is refused with "5.00%" in the message.
        Execute(QStringLiteral("INSERT INTO d_charge_limit (charge_type, from_value, to_value, min_fee, max_fee, "
                               "min_rate, max_rate) VALUES (1, 100000, NULL, NULL, NULL, 0.01, 0.05)"));
        // The user and employee rows must be in place before this log-on, which names both.
        ASSERT_NO_FATAL_FAILURE(LogOn(kLawyerUser, QStringLiteral("yi"), kLawyer));
        // A firm whose list still names the older Word type.
        Execute(QStringLiteral("INSERT INTO s_s_doc_file_type (_type_, _name_, _code_, rml_fmt_flag) VALUES (21, 'Word 97', 'DOC', 0)"));
        // The lists are loaded after the 'DOC' row is inserted, so they contain type 21. A later
        // change to the table needs RefreshLookupData, as ChosenAgreementFileTypes does.
        PdsLookupDataMgr *lookup = Lookup();
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        for (const char *list : kLists)
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
        // As the host's start-up does: the engine reads files into the database from its temp folder only.
        QString tempFolder;
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        // cleanPath drops a trailing slash if there is one, so the folder ends in exactly one
        // slash whichever form the host returns.
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        // Wizards are given this wrapper and not the host itself. A later LogOn still takes effect
        // in them, because the user and employee queries are forwarded to the real host.
        commands = std::make_unique<CommandHost>(*host);
        // Inserts a draft with status 10, the same status the wizard is expected to send, and the
        // statistics row that goes with the case. It uses the key passed by the wizard, so
        // documents can refer to the case by it.
        owner.addRow = [this](const QString &sGuid) {
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_status, create_emp_guid, charge_emp_guid) "
                                   "VALUES ($1, '草稿', 10, $2, $2)"),
                    {sGuid, kLawyer});
            Execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid) VALUES ($1)"), {sGuid});
        };
        // The factory is static and outlives the test, so the one in force is kept for TearDown.
        // The empty one set here means no generator is available until a test installs
        // FakeGenerator.
        previousGenerator = CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory({});
        FakeGenerator::answer = 0;
        FakeGenerator::folder = dir.path();
    }

    // The order matters: wizards hold a pointer to the wrapper, and the wrapper refers to the real
    // host. Leftover windows go first, then the wrapper, and the base class takes the host down
    // last.
    void TearDown() override
    {
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory(previousGenerator);
        DeleteTopLevelWindows(QStringLiteral("frmNewCase"));
        commands.reset();
        HostDataOnFirmDatabase::TearDown();
    }

    // Returns null if the host has no lookup manager or the object is of another type; SetUp
    // checks for that before using it.
    PdsLookupDataMgr *Lookup()
    {
        QObject *object = nullptr;
        EXPECT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        return qobject_cast<PdsLookupDataMgr *>(object);
    }

    // The host and the owner are set before Load, which needs the host's lists. A failed Load is
    // reported with the wizard's own error, but the wizard is returned all the same and the test
    // carries on.
    std::unique_ptr<Wizard> NewWizard()
    {
        auto w = std::make_unique<Wizard>();
        w->SetHostObj(commands.get(), 0);
        w->SetEvents(&owner);
        EXPECT_TRUE(w->Load()) << w->LoadError().toStdString();
        return w;
    }

    // A litigation case that passes every page: 200000 at 5 %.
    void Fill(Wizard &w)
    {
        // Catches message boxes raised while the fields are filled, so none of them blocks the run
        // or is counted by a recorder that the test opens later.
        MessageRecorder quiet;
        Choose(FindControl<QComboBox>(&w, "icCaseCat"), kSS);
        FindControl<QComboBox>(&w, "icReason")->setEditText(QStringLiteral("合同纠纷"));
        // Takes the first entry of each box. In an empty box setCurrentIndex(0) leaves nothing
        // selected, so these lists must hold at least one entry for the case to pass page 0.
        for (const char *name : {"icCaseAbroad", "icCasePhase", "icCaseRole", "icCaseTake"})
            FindControl<QComboBox>(&w, name)->setCurrentIndex(0);
        Choose(FindControl<QComboBox>(&w, "icChargeEmp"), kLawyer);
        PcuGeneralItems client;
        client.Add(QStringLiteral("display_name"), QStringLiteral("甲公司"));
        // The third argument is the side: 1 for our client here, 2 for the opposing party below.
        // PageRulesInTheirOrder later empties the contact on side 2 to provoke the refusal.
        ASSERT_TRUE(frmNewCaseTestPeer::SetCaseContact(w, 4, 1, kClient, client));
        PcuGeneralItems opposing;
        opposing.Add(QStringLiteral("display_name"), QStringLiteral("乙公司"));
        ASSERT_TRUE(frmNewCaseTestPeer::SetCaseContact(w, 44, 2, kOpposing, opposing));
        FindControl<QLineEdit>(&w, "txtCaseName")->setText(QStringLiteral("甲公司 V. 乙公司合同纠纷"));
        Choose(FindControl<QComboBox>(&w, "icChargeType"), QStringLiteral("1"));
        FindControl<QLineEdit>(&w, "txtCaseValue")->setText(QStringLiteral("200000"));
        // The box takes a percentage while the limit row holds a fraction: 5 typed here is
        // compared with 0.05.
        FindControl<QLineEdit>(&w, "txtChargePercentage")->setText(QStringLiteral("5"));
        PcuDataCtrlHelper helper;
        ASSERT_TRUE(helper.TreeView_SelectItemByIDString(FindControl<QTreeWidget>(&w, "tvSFBCategory"), kSfbCivil));
    }

    // Tells three cases apart: no row gives nullopt, a NULL gives an empty string, and anything
    // else gives its text. Reading as text lets a count be compared with "1" on both backends,
    // whatever number type the driver returns.
    std::optional<QString> Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return std::nullopt;
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QString() : value.toString();
    }

    QString Backend() const { return isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("pg"); }

    std::unique_ptr<CommandHost> commands;
    Owner owner;
    CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::Factory previousGenerator;
};

} // namespace

// One wizard goes through the whole table: each entry breaks a single field, expects the refusal
// and then mends the field. The mending is part of the check, since a field left broken would stop
// the following entries with the wrong message.
TEST_P(NewCaseFinishOnFirmDatabase, PageRulesInTheirOrder)
{
    auto w = NewWizard();
    ASSERT_NO_FATAL_FAILURE(Fill(*w));
    w->show();
    auto *tab = FindControl<QTabWidget>(w.get(), "tabNewCase");
    // The expected message, page and focus for one broken field. The lambdas refer to the wizard
    // by reference, so the table is valid only while that wizard lives.
    const struct
    {
        const char *what;
        int page;
        std::function<void()> breakIt;
        std::function<void()> mend;
        const char *message;
        QWidget *focus;
    } rules[] = {
        {"no foreign-relation entry", 0, [&] { FindControl<QComboBox>(w.get(), "icCaseAbroad")->setCurrentIndex(-1); },
         [&] { FindControl<QComboBox>(w.get(), "icCaseAbroad")->setCurrentIndex(0); }, "请确定该卷宗是否涉外以及涉外类型。",
         FindControl<QComboBox>(w.get(), "icCaseAbroad")},
        {"no reason", 0, [&] { FindControl<QComboBox>(w.get(), "icReason")->setEditText(QString()); },
         [&] { FindControl<QComboBox>(w.get(), "icReason")->setEditText(QStringLiteral("合同纠纷")); }, "请确定该卷宗的案由。",
         FindControl<QComboBox>(w.get(), "icReason")},
        {"no phase", 0,
         [&] {
             FindControl<QComboBox>(w.get(), "icCasePhase")->setCurrentIndex(-1);
             // The record has its own copy of the phase, so it is set to 0 along with the box; the
             // check must find no phase in either place.
             w->Record().Data().phase = 0;
         },
         [&] { FindControl<QComboBox>(w.get(), "icCasePhase")->setCurrentIndex(0); }, "请选择该卷宗当前所处的司法阶段。",
         FindControl<QComboBox>(w.get(), "icCasePhase")},
        {"no lead lawyer", 1, [&] { FindControl<QComboBox>(w.get(), "icChargeEmp")->setCurrentIndex(-1); },
         [&] { FindControl<QComboBox>(w.get(), "icChargeEmp")->setCurrentIndex(0); }, "请选择本案的主办律师。",
         FindControl<QComboBox>(w.get(), "icChargeEmp")},
        {"no case name", 1, [&] { FindControl<QLineEdit>(w.get(), "txtCaseName")->clear(); },
         [&] { FindControl<QLineEdit>(w.get(), "txtCaseName")->setText(QStringLiteral("甲乙案")); }, "请输入卷宗名称。",
         FindControl<QLineEdit>(w.get(), "txtCaseName")},
        {"no statistics category", 4, [&] { FindControl<QTreeWidget>(w.get(), "tvSFBCategory")->setCurrentItem(nullptr); },
         [&] {
             PcuDataCtrlHelper helper;
             helper.TreeView_SelectItemByIDString(FindControl<QTreeWidget>(w.get(), "tvSFBCategory"), kSfbCivil);
         },
         "请确定该卷宗的司法部所属分类。", FindControl<QTreeWidget>(w.get(), "tvSFBCategory")},
    };
    for (const auto &r : rules) {
        SCOPED_TRACE(r.what);
        // Starts from page 6, which no entry expects, so a tab index equal to the rule's page
        // shows that the check itself switched there.
        tab->setCurrentIndex(6);
        r.breakIt();
        {
            MessageRecorder messages;
            EXPECT_FALSE(frmNewCaseTestPeer::ValidatePage(*w, r.page, true));
            EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(r.message)});
            EXPECT_EQ(tab->currentIndex(), r.page);
            // A widget with a focus proxy hands the focus on, and focusWidget then names the
            // proxy. The comparison therefore follows the proxy where there is one.
            EXPECT_EQ(w->focusWidget(), r.focus->focusProxy() ? r.focus->focusProxy() : r.focus);
        }
        // Messages off: no box, the page and the focus all the same.
        tab->setCurrentIndex(6);
        {
            MessageRecorder messages;
            EXPECT_FALSE(frmNewCaseTestPeer::ValidatePage(*w, r.page, false));
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(tab->currentIndex(), r.page);
        }
        r.mend();
        MessageRecorder messages;
        EXPECT_TRUE(frmNewCaseTestPeer::ValidatePage(*w, r.page, true)) << messages.texts().join(u'|').toStdString();
    }
    // The selected case name gets its whole text selected.
    auto *name = FindControl<QLineEdit>(w.get(), "txtCaseName");
    // Spaces alone count as no name, but the text stays in the box; selecting it lets the user
    // type straight over it.
    name->setText(QStringLiteral("   "));
    {
        MessageRecorder messages;
        EXPECT_FALSE(frmNewCaseTestPeer::ValidatePage(*w, 1, true));
    }
    EXPECT_EQ(name->selectedText(), QStringLiteral("   "));
    name->setText(QStringLiteral("甲乙案"));
    // The opposing party: litigation needs one, non-litigation not.
    PcuGeneralItems none;
    // An empty key without items takes the opposing party off the case again. The category is
    // still the litigation one, so page 1 has to refuse.
    ASSERT_TRUE(frmNewCaseTestPeer::SetCaseContact(*w, 44, 2, QString(), none));
    {
        MessageRecorder messages;
        EXPECT_FALSE(frmNewCaseTestPeer::ValidatePage(*w, 1, true));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择或输入本案的对方当事人。")});
    }
    // Page 3 by charge type.
    FindControl<QLineEdit>(w.get(), "txtCaseValue")->setText(QStringLiteral("-1"));
    {
        MessageRecorder messages;
        EXPECT_FALSE(frmNewCaseTestPeer::ValidatePage(*w, 3, true));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请确定该卷宗的案值。")});
    }
    // The value box still holds -1. Charge type 2, the hourly one, does not ask for a case value,
    // so the page that has just been refused passes with nothing else changed.
    Choose(FindControl<QComboBox>(w.get(), "icChargeType"), QStringLiteral("2"));
    {
        MessageRecorder messages;
        EXPECT_TRUE(frmNewCaseTestPeer::ValidatePage(*w, 3, true));
    }
    w->hide();
}

TEST_P(NewCaseFinishOnFirmDatabase, FinishChecksTheCaseWideRules)
{
    // A page of -1 means that the tab is not checked for that row. Each row lists the complete set
    // of messages, so a second box after the first refusal would fail it too.
    const struct
    {
        const char *what;
        std::function<void(Wizard &)> setUp;
        bool result;
        QStringList messages;
        int page;
    } cases[] = {
        {"no agreement", [](Wizard &) {}, false, {QStringLiteral("卷宗协议尚未建立")}, 3},
        {"value 0, litigation", [](Wizard &w) { FindControl<QLineEdit>(&w, "txtCaseValue")->setText("0"); }, false,
         {QStringLiteral("请输入本案案值。")}, 3},
        {"value 0, hourly", [](Wizard &w) {
             FindControl<QLineEdit>(&w, "txtCaseValue")->setText("0");
             Choose(FindControl<QComboBox>(&w, "icChargeType"), QStringLiteral("2"));
         },
         false, {QStringLiteral("卷宗协议尚未建立")}, 3},
        {"above the limit", [](Wizard &w) { FindControl<QLineEdit>(&w, "txtChargePercentage")->setText("8"); }, false,
         {QStringLiteral("收费比例超过收费限额的上限 5.00%。")}, 3},
        {"a number in use", [](Wizard &) {}, false, {QStringLiteral("当前卷宗编号已被占用，请重新输入。")}, -1},
        {"our side incomplete", [](Wizard &) {}, false,
         {QStringLiteral("我方当事人电话、地址为必填项。\r\n缺少电话。是否修改？")}, 1},
        {"all well", [](Wizard &) {}, true, {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new wizard for each row, so a value of 0 or a rate of 8 % set by one row cannot reach
        // the next.
        auto w = NewWizard();
        ASSERT_NO_FATAL_FAILURE(Fill(*w));
        c.setUp(*w);
        const QString what = QLatin1String(c.what);
        // The two rows that expect the missing-agreement message go without a key. The others get
        // one that belongs to no stored document, and "all well" still passes, so this check goes
        // by the key in the record and not by the database.
        if (what != u"no agreement" && what != u"value 0, hourly")
            w->Record().Data().agreementFileGuid = Guid('A', 1);
        FindControl<QLineEdit>(w.get(), "txtCaseID")->setText(QStringLiteral("2026-民-0001"));
        // The owner is shared by all rows, so both answers are set again each time; otherwise a
        // number in use would also stop the rows after it.
        owner.numberUsed = what == u"a number in use";
        owner.conInfoError = what == u"our side incomplete" ? QStringLiteral("缺少电话。") : QString();
        MessageRecorder messages(pelk::MessageAnswer::No);
        EXPECT_EQ(frmNewCaseTestPeer::ValidateForFinish(*w, true), c.result);
        EXPECT_EQ(messages.texts(), c.messages);
        if (c.page >= 0) {
            EXPECT_EQ(FindControl<QTabWidget>(w.get(), "tabNewCase")->currentIndex(), c.page);
        }
    }
    owner.numberUsed = false;
    owner.conInfoError.clear();

    // The administrators are exempt; an answer without "result_code" or a failing check never allows.
    const auto limitFor = [&](const char *percent) {
        // A fresh wizard reads the user logged on at the time of the call. The calls below can
        // thus change the user or the limit function in between and compare the same case under
        // both.
        auto w = NewWizard();
        Fill(*w);
        w->Record().Data().agreementFileGuid = Guid('A', 1);
        FindControl<QLineEdit>(w.get(), "txtChargePercentage")->setText(QLatin1String(percent));
        MessageRecorder messages;
        const bool ok = frmNewCaseTestPeer::ValidateForFinish(*w, true);
        return std::make_pair(ok, messages.texts());
    };
    EXPECT_EQ(limitFor("5"), std::make_pair(true, QStringList{}));
    // The employee stays the same and only the user changes. That 8 % now passes therefore comes
    // from the user's rights, not from the lawyer on the case.
    ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kLawyer));
    EXPECT_EQ(limitFor("8"), std::make_pair(true, QStringList{}));
    ASSERT_NO_FATAL_FAILURE(LogOn(kLawyerUser, QStringLiteral("yi"), kLawyer));
    // Takes the same parameters as the usual function but returns a result_str without a
    // result_code. Even the permitted 5 % must then be refused, and the returned text "no code" is
    // what the user reads.
    ReplaceFunction(QStringLiteral("case.checkchargelimit"),
                    QStringLiteral("<functiondef name='case.checkchargelimit'><paramdef>"
                                   "<param name='UserGUID' type='text' value=''/><param name='chargetype' type='text' value=''/>"
                                   "<param name='fee' type='text' value=''/><param name='casevalue' type='text' value=''/>"
                                   "</paramdef><function name='public.getdata'><param name='sql'>SELECT 'no code' AS "
                                   "result_str</param></function></functiondef>"));
    const auto noCode = limitFor("5");
    EXPECT_FALSE(noCode.first);
    EXPECT_EQ(noCode.second, QStringList{QStringLiteral("no code")});
    ReplaceFunction(QStringLiteral("case.checkchargelimit"),
                    QStringLiteral("<functiondef name='case.checkchargelimit'><paramdef>"
                                   "<param name='UserGUID' type='text' value=''/><param name='chargetype' type='text' value=''/>"
                                   "<param name='fee' type='text' value=''/><param name='casevalue' type='text' value=''/>"
                                   "</paramdef><function name='public.getdata'><param name='sql'>SELECT x FROM "
                                   "t_no_such_table</param></function></functiondef>"));
    const auto failing = limitFor("5");
    EXPECT_FALSE(failing.first);
    // The error for the missing table is worded differently by each database, so the test asks for
    // exactly one message with some text and not for a fixed sentence.
    ASSERT_EQ(failing.second.size(), 1);
    EXPECT_FALSE(failing.second.first().isEmpty());
}

TEST_P(NewCaseFinishOnFirmDatabase, SavesFinishAndTheCaseNumber)
{
    auto w = NewWizard();
    ASSERT_NO_FATAL_FAILURE(Fill(*w));
    // A draft save checks pages 0 to 3 and 6 only: no statistics category, no agreement needed.
    FindControl<QTreeWidget>(w.get(), "tvSFBCategory")->setCurrentItem(nullptr);
    {
        MessageRecorder messages;
        // The second argument turns the messages on: this save confirms with a box, the silent one
        // further down shows nothing.
        EXPECT_TRUE(frmNewCaseTestPeer::SaveCase(*w, true));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("卷宗信息保存成功。")});
    }
    const QString guid = w->caseguid();
    EXPECT_TRUE(guid.startsWith(u'{'));
    {
        MessageRecorder messages;
        EXPECT_TRUE(frmNewCaseTestPeer::SaveCase(*w, false));
        EXPECT_TRUE(messages.shown.empty());
    }
    EXPECT_EQ(w->caseguid(), guid);
    // The key given at the first save makes the second one an update of the same case, not another
    // case. There is no "number?" entry, since the number box is still empty and there is nothing
    // to check.
    EXPECT_EQ(owner.calls, (QStringList{"add:10", "update:10"}));
    // A typed number in use stops the save.
    FindControl<QLineEdit>(w.get(), "txtCaseID")->setText(QStringLiteral("2026-民-0009"));
    owner.numberUsed = true;
    owner.calls.clear();
    {
        MessageRecorder messages;
        EXPECT_FALSE(frmNewCaseTestPeer::SaveCase(*w, true));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("当前卷宗编号已被占用，请重新输入。")});
    }
    // The question is the only call that reached the owner: the number is checked before anything
    // is added or updated.
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("number?2026-民-0009")});
    owner.numberUsed = false;

    // Finish stops on the missing category, then stores as in process and asks for the number.
    owner.calls.clear();
    {
        MessageRecorder messages;
        // Goes through the button, so its connection is tested as well. The category skipped by
        // the draft save is required here, and the wizard stops before it asks the owner anything,
        // even about the number typed above.
        FindControl<QPushButton>(w.get(), "cmdFinish")->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请确定该卷宗的司法部所属分类。")});
        EXPECT_TRUE(owner.calls.isEmpty());
    }
}

TEST_P(NewCaseFinishOnFirmDatabase, ChosenAgreementStoredAndRecordedAtOnce)
{
    auto w = NewWizard();
    ASSERT_NO_FATAL_FAILURE(Fill(*w));
    // The name has no extension on purpose: the wizard must fall back to a Word type, which is 21
    // as long as the list holds "DOC".
    const QString file = dir.path() + QStringLiteral("/委托协议");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two control characters after the text show that the content is stored as bytes. A zero
        // byte would not work here, since both this write and the QByteArray compared later stop
        // at the first one.
        f.write("agreement bytes \x01\x02");
    }
    w->chosenFile = file;
    auto *state = FindControl<QLineEdit>(w.get(), "txtXieYi");
    auto *menu = FindControl<PucMenuButton>(w.get(), "cmdAgreement");
    EXPECT_EQ(state->text(), QStringLiteral("协议未创建"));

    // Opening needs an agreement.
    {
        MessageRecorder messages;
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("OPEN"));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你还没有为该卷宗生成或者指定代理协议。")});
    }
    // An unsaved case: Cancel stops, OK saves and stores.
    {
        // Cancel ends the action before the save and before the file dialog: the owner gets no
        // call, and the single dialog title checked further down comes from the second attempt.
        MessageRecorder messages(pelk::MessageAnswer::Cancel);
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("BROWSE"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("保存卷宗"));
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_TRUE(owner.calls.isEmpty());
    }
    {
        MessageRecorder messages(pelk::MessageAnswer::Ok);
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("BROWSE"));
        EXPECT_EQ(messages.texts(), (QStringList{"该卷宗尚未保存，你必须先保存卷宗之后才可以指定委托协议。现在保存吗？",
                                                 "卷宗信息保存成功。", "更新卷宗委托代理协议成功。"}));
    }
    EXPECT_EQ(w->dialogTitles, QStringList{QStringLiteral("指定委托协议文件")});
    const QString doc = w->Record().Data().agreementFileGuid;
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_EQ(state->text(), QStringLiteral("协议已创建"));
    EXPECT_TRUE(menu->Item(QStringLiteral("OPEN"))->Enabled());
    // On the case at once, its rows read back: the name without folders, the type of "DOC", the bytes.
    EXPECT_EQ(Value(QStringLiteral("SELECT case_agreement_file_guid FROM d_case WHERE _guid_ = $1"), {w->caseguid()}), doc);
    EXPECT_EQ(Value(QStringLiteral("SELECT file_name FROM d_case_doc WHERE _guid_ = $1"), {doc}), QStringLiteral("委托协议"));
    EXPECT_EQ(Value(QStringLiteral("SELECT doc_file_type FROM d_case_doc WHERE _guid_ = $1"), {doc}),
              QStringLiteral("21"));
    // Joins both columns so one comparison covers them: a file picked by hand has neither a
    // template nor a remark, whether the database holds NULL or an empty text.
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(tpl_guid, '') || COALESCE(remark, '') FROM d_case_doc WHERE _guid_ = $1"),
                    {doc}),
              QString());
    // Read straight from the connection and not through Value, which would turn the bytes into
    // text.
    auto rs = conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT f.file_content FROM d_case_doc_file f JOIN d_case_doc d ON d.doc_file_guid = f._guid_ "
                       "WHERE d._guid_ = $1"),
        {doc}});
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toByteArray(), QByteArray("agreement bytes \x01\x02"));

    // Again: the replace warning; No keeps the agreement.
    {
        // Only the replace question appears this time; the case is already stored, so the wizard
        // has no reason to ask about saving.
        MessageRecorder messages(pelk::MessageAnswer::No);
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("BROWSE"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("替换警告"));
    }
    EXPECT_EQ(w->Record().Data().agreementFileGuid, doc);

    // Opening runs "case.viewdocfile"; a refusal of the host is shown in its own words.
    {
        // No handler is set in this test, so the wrapper refuses the command with its stock text.
        // Only the start is compared, because the rest of the command follows in the message.
        MessageRecorder messages;
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("OPEN"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Command not available yet - <cmd name=\"case.viewdocfile\"")));
        EXPECT_TRUE(commands->sent.last().contains(doc));
    }
    // Page 3 with its agreement as the user sees it.
    FindControl<QTabWidget>(w.get(), "tabNewCase")->setCurrentIndex(3);
    w->show();
    // Lets the pending show and layout events run, so the picture has the finished page.
    QApplication::processEvents();
    Shot(w.get(), QStringLiteral("newcase-page3-agreement-") + Backend());
    w->hide();
}

// The agreement and its link on the case are one store: when the case cannot take the link, no
// document is left behind that no case names.
TEST_P(NewCaseFinishOnFirmDatabase, AgreementIsStoredLinkedOrNotAtAll)
{
    auto w = NewWizard();
    ASSERT_NO_FATAL_FAILURE(Fill(*w));
    const QString file = dir.path() + QStringLiteral("/协议.docx");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("agreement");
    }
    w->chosenFile = file;
    {
        // Ok agrees to saving the case and leads on to the first agreement, the state that must
        // survive the failed replacement.
        MessageRecorder messages(pelk::MessageAnswer::Ok);
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("BROWSE"));
    }
    const QString first = w->Record().Data().agreementFileGuid;
    ASSERT_FALSE(first.isEmpty());
    // The case refuses every new link from here on.
    if (isSqlite()) {
        // RAISE(ABORT) undoes only the statement that fired the trigger, so document rows written
        // earlier in the same transaction disappear only if the caller rolls back. The trigger
        // fires just for updates that set the link column; other changes to the case still work.
        Execute(QStringLiteral("CREATE TRIGGER t_refuse_link BEFORE UPDATE OF case_agreement_file_guid ON d_case "
                               "BEGIN SELECT RAISE(ABORT, 'link refused'); END"));
    } else {
        // PostgreSQL takes the trigger's body from a function, which has to exist before the
        // trigger is created.
        Execute(QStringLiteral("CREATE FUNCTION t_refuse_link() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN RAISE EXCEPTION 'link refused'; END $$"));
        Execute(QStringLiteral("CREATE TRIGGER t_refuse_link BEFORE UPDATE OF case_agreement_file_guid ON d_case "
                               "FOR EACH ROW EXECUTE FUNCTION t_refuse_link()"));
    }
    {
        // Yes accepts the replace warning, so the wizard goes on to the store, where the trigger
        // refuses the new link.
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("BROWSE"));
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("link refused"))) << messages.texts().join(u'|').toStdString();
    }
    // The record in memory must not run ahead of the database either: after the failure both still
    // name the first agreement.
    EXPECT_EQ(w->Record().Data().agreementFileGuid, first);
    EXPECT_EQ(Value(QStringLiteral("SELECT case_agreement_file_guid FROM d_case WHERE _guid_ = $1"), {w->caseguid()}), first);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE case_guid = $1"), {w->caseguid()}),
              QStringLiteral("1"));
    // Counts the whole table without a filter, so file content left behind without a document
    // pointing to it would be found as well.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file"), {}), QStringLiteral("1"));
}

// The file type of a chosen agreement: a firm list that knows Word only as "docx" gives its Word type
// to a ".doc" file and to a file without extension; an extension the list does not know is refused
// and nothing is stored.
TEST_P(NewCaseFinishOnFirmDatabase, ChosenAgreementFileTypes)
{
    auto w = NewWizard();
    ASSERT_NO_FATAL_FAILURE(Fill(*w));
    {
        MessageRecorder messages;
        // Saved beforehand, so the BROWSE calls below are not met by the question about an unsaved
        // case.
        ASSERT_TRUE(frmNewCaseTestPeer::SaveCase(*w, false));
    }
    // Deletes type 21 before it may insert it again, so it works from either state. The refresh is
    // needed because the lookup manager keeps the list it loaded; without it the wizard would go
    // on choosing from the old types.
    const auto useFirmList = [&](bool bWithDoc) {
        Execute(QStringLiteral("DELETE FROM s_s_doc_file_type WHERE _type_ = 21"));
        if (bWithDoc)
            Execute(QStringLiteral("INSERT INTO s_s_doc_file_type (_type_, _name_, _code_, rml_fmt_flag) "
                                   "VALUES (21, 'Word 97', 'DOC', 0)"));
        ASSERT_TRUE(Lookup()->RefreshLookupData(QStringLiteral("s_s_doc_file_type"), true))
            << Lookup()->GetLastError().toStdString();
    };
    // The type is given as text because Value returns text: 1 is the seeded Word type, 15 the
    // seeded PDF type and 21 the added DOC type. With DOC in the list a .doc file gets 21, without
    // it the same extension gets 1.
    const struct
    {
        const char *what;
        bool listHasDoc;
        const char *file;
        const char *type; // nullptr: refused
    } rows[] = {
        {"no extension, seeded list", false, "委托协议", "1"},
        {".doc, seeded list", false, "委托协议.doc", "1"},
        {".DOC, seeded list", false, "委托协议.DOC", "1"},
        {".docx", false, "委托协议.docx", "1"},
        {".pdf, a seeded type", false, "委托协议.pdf", "15"},
        {".odt, no type", false, "委托协议.odt", nullptr},
        {"no extension, list with DOC", true, "委托协议", "21"},
        {".doc, list with DOC", true, "委托协议.doc", "21"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(useFirmList(r.listHasDoc));
        const QString name = QString::fromUtf8(r.file);
        w->chosenFile = dir.path() + u'/' + name;
        {
            QFile f(w->chosenFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("agreement");
        }
        // Taken before the action, so a refusal can be shown to change nothing and a success to
        // produce a new document key. Both carry over from row to row, since the wizard is the
        // same throughout.
        const QString before = w->Record().Data().agreementFileGuid;
        const QString docs = Value(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")).value_or(QString());
        // From the second row on there is an agreement to replace, and Yes gets past that warning.
        // The checks below therefore look at the last message and not at the full list.
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("BROWSE"));
        const QString doc = w->Record().Data().agreementFileGuid;
        if (r.type) {
            EXPECT_EQ(messages.texts().last(), QStringLiteral("更新卷宗委托代理协议成功。"));
            ASSERT_NE(doc, before);
            EXPECT_EQ(Value(QStringLiteral("SELECT doc_file_type FROM d_case_doc WHERE _guid_ = $1"), {doc}),
                      QString::fromUtf8(r.type));
            EXPECT_EQ(Value(QStringLiteral("SELECT file_name FROM d_case_doc WHERE _guid_ = $1"), {doc}), name);
        } else {
            // Names the extension without its dot and the file without its folder, so the user
            // sees which file and which type were refused.
            EXPECT_EQ(messages.texts().last(),
                      QStringLiteral("系统的文档文件类型中没有“odt”，该文件不能作为委托协议：委托协议.odt"));
            // The refusal must leave three places alone: the key in the record, the number of
            // documents and the link on the case.
            EXPECT_EQ(doc, before);
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), docs);
            EXPECT_EQ(Value(QStringLiteral("SELECT case_agreement_file_guid FROM d_case WHERE _guid_ = $1"), {w->caseguid()}),
                      before);
        }
        // Checked after each row: no document may carry 0 or a negative number as its file type,
        // which would mean a type that was not found had been stored.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE doc_file_type < 1")), QStringLiteral("0"));
    }
}

TEST_P(NewCaseFinishOnFirmDatabase, GeneratedAgreement)
{
    auto w = NewWizard();
    ASSERT_NO_FATAL_FAILURE(Fill(*w));
    {
        MessageRecorder messages(pelk::MessageAnswer::Ok);
        ASSERT_TRUE(frmNewCaseTestPeer::SaveCase(*w, false));
    }
    // Long enough to force the cut: the prefix has 12 characters and this name 54, together 66, so
    // the stored remark of 64 loses the last two.
    const QString tplName = QStringLiteral("标准委托代理协议模板（诉讼类）——适用于一般民商事案件的一审、二审、再审、执行及其他各类非诉讼程序的委托代理");
    QString tplAnswer;
    // Answers the template search alone and refuses other commands. It reads tplAnswer by
    // reference, so each row can supply another template; success with an empty result stands for
    // a user who chose none.
    commands->commands = [&](const QString &sName, const QString &, QString &sResult, QString &) {
        if (sName != u"tpl.Find")
            return false;
        sResult = tplAnswer;
        return true;
    };
    // The messages leave out the opening question, which the loop checks by its title. The
    // successful row must stay last: once an agreement is stored, the next AUTOGEN starts with the
    // replace warning instead.
    const struct
    {
        const char *what;
        QString tpl;
        bool generator;
        qint32 answer;
        QStringList messages;
        bool stored;
    } cases[] = {
        {"no generator yet", QStringLiteral("<row><col name=\"_guid_\" value=\"{T1}\"/></row>"), false, 0,
         {QStringLiteral("没有可用的文档生成程序 - clsCaseDocGenerator")}, false},
        {"no template chosen", QString(), true, 0, {}, false},
        {"variables cancelled", QStringLiteral("<row><col name=\"_guid_\" value=\"{T1}\"/></row>"), true, 1, {}, false},
        {"generation failed", QStringLiteral("<row><col name=\"_guid_\" value=\"{T1}\"/></row>"), true, -1,
         {QStringLiteral("模板变量写入失败。")}, false},
        {"generated", QStringLiteral("<row><col name=\"_guid_\" value=\"{0E3CA5E0-0000-0000-0000-T00000000001}\"/>"
                                     "<col name=\"tpl_name\" value=\"%1\"/><col name=\"tpl_file_type\" value=\"0\"/></row>")
                          .arg(tplName),
         true, 0, {QStringLiteral("委托协议已经成功生成，需要现在打开吗？")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tplAnswer = c.tpl;
        FakeGenerator::answer = c.answer;
        if (c.generator)
            CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory([] { return std::make_unique<FakeGenerator>(); });
        else
            CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory({});
        // Not saving the latest data first: the question's No; Cancel to opening the new agreement.
        MessageRecorder messages(pelk::MessageAnswer::No);
        messages.answer = pelk::MessageAnswer::No;
        frmNewCaseTestPeer::Menu(*w, QStringLiteral("AUTOGEN"));
        ASSERT_GE(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("委托协议自动生成"));
        // mid(1) drops the opening question, so the list in the table starts with what the wizard
        // says after it.
        EXPECT_EQ(messages.texts().mid(1), c.messages);
        EXPECT_EQ(!w->Record().Data().agreementFileGuid.isEmpty(), c.stored);
    }
    // The generated file is the host's temp file; the document carries the template and the cut remark.
    ASSERT_EQ(commands->tempFiles.size(), 1);
    const QString doc = w->Record().Data().agreementFileGuid;
    EXPECT_EQ(Value(QStringLiteral("SELECT tpl_guid FROM d_case_doc WHERE _guid_ = $1"), {doc}),
              QStringLiteral("{0E3CA5E0-0000-0000-0000-T00000000001}"));
    const QString remark = Value(QStringLiteral("SELECT remark FROM d_case_doc WHERE _guid_ = $1"), {doc}).value_or(QString());
    EXPECT_EQ(remark, QString(QStringLiteral("*** 自动生成，模板：") + tplName).left(64));
    EXPECT_EQ(remark.size(), 64);
    // The title's date is in the fixed form, whatever the workstation's locale.
    EXPECT_EQ(Value(QStringLiteral("SELECT doc_title FROM d_case_doc WHERE _guid_ = $1"), {doc}),
              QStringLiteral("委托代理协议(") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u')');
    // The template key is kept in three places that must agree: on the document, on the case and
    // in the wizard's record.
    EXPECT_EQ(Value(QStringLiteral("SELECT case_agreement_tpl_guid FROM d_case WHERE _guid_ = $1"), {w->caseguid()}),
              QStringLiteral("{0E3CA5E0-0000-0000-0000-T00000000001}"));
    EXPECT_EQ(w->Record().Data().agreementTplGuid, QStringLiteral("{0E3CA5E0-0000-0000-0000-T00000000001}"));
    // The XML handed to the generator carries the case key, by which a generator can tell which
    // case the agreement is for.
    EXPECT_TRUE(FakeGenerator::lastItem.contains(w->caseguid()));
    // Generating again warns first.
    MessageRecorder messages(pelk::MessageAnswer::No);
    frmNewCaseTestPeer::Menu(*w, QStringLiteral("AUTOGEN"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("替换警告"));
}

TEST_P(NewCaseFinishOnFirmDatabase, IntakeSheet)
{
    auto w = NewWizard();
    ASSERT_NO_FATAL_FAILURE(Fill(*w));
    auto *print = FindControl<QPushButton>(w.get(), "cmdCaseInfo");
    bool refuse = false;
    // Accepts the report command unless refuse is set. The flag is captured by reference, so the
    // last block can switch the answer without a new handler.
    commands->commands = [&](const QString &sName, const QString &, QString &, QString &sError) {
        if (sName != u"rpt.runmodal")
            return false;
        if (refuse)
            sError = QStringLiteral("报表服务尚未安装。");
        return !refuse;
    };
    {
        // With No nothing may happen at all: no save through the owner and no command to the host.
        MessageRecorder messages(pelk::MessageAnswer::No);
        print->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("卷宗须保存之后才可以打印收案信息表，现在保存卷宗？")});
        EXPECT_TRUE(owner.calls.isEmpty());
        EXPECT_TRUE(commands->sent.isEmpty());
    }
    {
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        print->click();
        // The draft is stored and numbered before its sheet prints.
        EXPECT_EQ(owner.calls, (QStringList{"add:10", "generate"}));
        EXPECT_EQ(FindControl<QLineEdit>(w.get(), "txtCaseID")->text(), QStringLiteral("2026-民-0007"));
        ASSERT_EQ(commands->sent.size(), 1);
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.loadXml(commands->sent.first()));
        EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("name")), QStringLiteral("rpt.runmodal"));
        QStringList options;
        for (const pelk::xml::Node &o : doc.documentElement().selectNodes(QStringLiteral("option")))
            options << o.attribute(QStringLiteral("name")) + u'=' + o.attribute(QStringLiteral("value"));
        // The options are compared in their order as name=value. The case key in the expected list
        // is read after the save, because the case has none before it.
        EXPECT_EQ(options, (QStringList{"rpt_id=PelkRptService.CaseInfoForm", "case_guid=" + w->caseguid(), "query_param=0"}));
    }
    refuse = true;
    {
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        print->click();
        // The refusal is the only message: the case is stored by now, so the question about saving
        // does not come up again.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("报表服务尚未安装。")});
    }
}

TEST_P(NewCaseFinishOnFirmDatabase, NumberBoxes)
{
    auto w = NewWizard();
    // On leaving a box the percentage is held between 0 and 100, amounts get two decimals and
    // thousands separators, and text that is not a number becomes 0.00.
    const struct
    {
        const char *box;
        const char *typed;
        const char *shown;
    } rows[] = {{"txtChargePercentage", "150", "100.00"},
                {"txtChargePercentage", "-3", "0.00"},
                {"txtCaseValue", "12345.6", "12,345.60"},
                {"txtChargeBasePay", "abc", "0.00"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.box) + " " + r.typed);
        auto *box = FindControl<QLineEdit>(w.get(), r.box);
        box->setText(QLatin1String(r.typed));
        // Setting the text from code does not format it; that happens when the box loses the
        // focus. sendEvent returns after the event is handled, so the text can be compared at
        // once.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), QLatin1String(r.shown));
    }
    // A percentage that never left its box is limited when the page is read.
    FindControl<QLineEdit>(w.get(), "txtChargePercentage")->setText(QStringLiteral("250"));
    MessageRecorder messages;
    // The result is ignored, since this wizard was never filled in and the page may well be
    // refused. What counts is that the check reads the boxes into the record and limits 250 to 100
    // there.
    frmNewCaseTestPeer::ValidatePage(*w, 3, false);
    EXPECT_EQ(w->Record().Data().chargePercentage, 100.0);
}

// Runs every test above once per backend and puts the backend's name into the test name, so a
// failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, NewCaseFinishOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
