// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "clsCmdHandlerLib.h"
#include "clsCmdHandlerLibMgr.h"
#include "HostMduPelk.h"

#include "IPelkModule.h"

#include "PdsUser.h"

#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "EngineRows.h"
#include "PdaeFunctionResult.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

// Doubles for the host's main window, skins and skin clients, and the fixture that runs a real
// clsHostObj against doubles inside a temporary folder. The main window double writes many of the
// host's requests to calls and answers from plain members, so a test sets the answers first and
// compares the record afterwards. HostFixture::SetUp redirects the user's files, then builds the
// host with a fake data access; TearDown undoes this in an order that matters. The remaining
// helpers produce the XML that the host's own parsers read for log-on data, library lists and
// commands.
FakeMainForm::FakeMainForm()
    : window(std::make_unique<QWidget>())
{
    window->setObjectName(QStringLiteral("mdiMain"));
}

FakeMainForm::~FakeMainForm() = default;

QWidget *FakeMainForm::HostWindow()
{
    return window.get();
}

QObject *FakeMainForm::CommonDialog()
{
    return &commonDialog;
}

QObject *FakeMainForm::SkinFrameObject()
{
    return &skinFrame;
}

// Both lists come back null, so code given this window has to manage without images.
void FakeMainForm::GetImageManager(HostImageList *&imgSmall, HostImageList *&imgLarge, bool &bAlphaIcon)
{
    imgSmall = nullptr;
    imgLarge = nullptr;
    bAlphaIcon = false;
}

bool FakeMainForm::InitializeUI(clsHostObj *)
{
    calls.append(QStringLiteral("InitializeUI"));
    return true;
}

void FakeMainForm::DisableQueryUnload(bool bDisable)
{
    // The flag is written as a number: true is logged as "DisableQueryUnload 1".
    calls.append(QStringLiteral("DisableQueryUnload %1").arg(bDisable));
}

// The handler is dropped, not kept, so this window never calls it.
void FakeMainForm::SetMainFormToUnloadHandler(std::function<void()>)
{
}

bool FakeMainForm::CloseAllChildForms()
{
    calls.append(QStringLiteral("CloseAllChildForms"));
    return true;
}

void FakeMainForm::UpdateLogonUserInfo(PdsUser *)
{
    ++userInfoUpdates;
}

// The flags only reach the log; statusXml is returned whatever they ask for.
bool FakeMainForm::GetUIStatus(QString &sStatusXml, bool bPaneInfo, bool bWindowPos)
{
    calls.append(QStringLiteral("GetUIStatus %1 %2").arg(bPaneInfo).arg(bWindowPos));
    sStatusXml = statusXml;
    return true;
}

bool FakeMainForm::SetUIStatus(const QString &sStatusXml, bool bWindowPos)
{
    calls.append(QStringLiteral("SetUIStatus %1 %2").arg(sStatusXml).arg(bWindowPos));
    return true;
}

bool FakeMainForm::GetTopbarCfg(QString &sCfgXml)
{
    sCfgXml = topbarXml;
    return true;
}

bool FakeMainForm::SetTopbarCfg(const QString &sCfg, bool bIsFile)
{
    calls.append(QStringLiteral("SetTopbarCfg %1 %2").arg(sCfg).arg(bIsFile));
    return true;
}

bool FakeMainForm::GetShortcutCfg(QString &sCfgXml)
{
    sCfgXml = shortcutXml;
    return true;
}

// The call is logged even when it is refused. Refusal goes by the whole configuration text, which
// must equal an entry of refusedShortcuts.
bool FakeMainForm::SetShortcutCfg(const QString &sCfg, bool bIsFile)
{
    calls.append(QStringLiteral("SetShortcutCfg %1 %2").arg(sCfg).arg(bIsFile));
    return !refusedShortcuts.contains(sCfg);
}

// Answers false although the request is logged, so a test reads the request from calls and not
// from the result.
bool FakeMainForm::AddItemToTopbar(const QString &sItemData)
{
    calls.append(QStringLiteral("AddItemToTopbar ") + sItemData);
    return false;
}

bool FakeMainForm::CustomTopbar()
{
    calls.append(QStringLiteral("CustomTopbar"));
    return false;
}

bool FakeMainForm::ToggleSBR()
{
    calls.append(QStringLiteral("ToggleSBR"));
    return true;
}

// The answer is the fixed navigationOpens; repeated calls do not flip it.
bool FakeMainForm::ToggleNavigation()
{
    calls.append(QStringLiteral("ToggleNavigation"));
    return navigationOpens;
}

bool FakeMainForm::ToggleDockingPane(const QString &sPaneName)
{
    calls.append(QStringLiteral("ToggleDockingPane ") + sPaneName);
    return panes.contains(sPaneName);
}

void FakeMainForm::Arrange(qint32 nArrangement)
{
    calls.append(QStringLiteral("Arrange %1").arg(nArrangement));
}

// Each call replaces the items of the one before, so commandItems shows only the latest update,
// one "name=value" per item in the order given. cItems must not be null.
bool FakeMainForm::UpdateUI_Normalize(PcuGeneralItems *cItems)
{
    commandItems.clear();
    for (const PcuGeneralItemPtr &item : *cItems)
        commandItems.append(item->Name() + u'=' + item->Value());
    return true;
}

// Saves a picture of the widget only when PELK_GRAB_DIR names a folder; in an ordinary run, or
// with a null widget, it does nothing. A failed save marks the test as failed but lets it go on.
void GrabForReview(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    const QString file = folder + u'/' + name + QStringLiteral(".png");
    EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
}

FakeSkin::FakeSkin(QString id)
    : m_id(std::move(id))
{
}

// Options are keyed by the joined path: section "a", group "b" and name "c" are looked up as
// "a/b/c". For an unknown key sOptValue keeps what the caller had in it.
bool FakeSkin::GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                         QString &sOptValue)
{
    const QString key = sSectionID + u'/' + sGroupID + u'/' + sOptionName;
    if (!options.contains(key))
        return false;
    sOptValue = options.value(key);
    return true;
}

// Records the skin's ID instead of its index, and records nothing when failApply makes it fail.
bool FakeSkinList::ApplySkin(qint32 nIndex)
{
    if (failApply)
        return false;
    applied.append(SkinID(nIndex));
    return true;
}

// A null skin still counts as a call and leaves lastSkin empty. When several clients share one
// order list, their object names show who was told first.
void CountingSkinClient::SetSkin(IPelkSkin *cINewSkin)
{
    ++count;
    lastSkin = cINewSkin ? cINewSkin->SkinID() : QString();
    if (order)
        order->append(objectName());
}

void HostFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    oldRegistry = qgetenv("PELK_REGISTRY");
    oldData = qgetenv("XDG_DATA_HOME");
    oldCache = qgetenv("XDG_CACHE_HOME");
    // The environment is redirected before the options and the host are created, so that whatever
    // they read or write from the start falls inside dir.
    qputenv("PELK_REGISTRY", (dir.path() + QStringLiteral("/registry.conf")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toLocal8Bit());
    messages = std::make_unique<MessageRecorder>();
    option = std::make_unique<PcuOption>();
    host = std::make_unique<clsHostObj>();
    // The host works on this same object, not a copy: options a test sets later take effect. It
    // must therefore outlive the host.
    host->SetHostOptionObject(option.get());
    ASSERT_TRUE(host->prvInitializeGloballyUsedObjects()) << host->GetLastError().toStdString();
    data = std::make_shared<FakeDataAccess>();
    host->SetDataAccess(data.get());
    // A granted right unless a test says otherwise.
    data->rows.insert(QStringLiteral("pco.AccValidateFun"), RightRow(QStringLiteral("0"), {}));
    option->SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                      QStringLiteral("general"));
}

void HostFixture::TearDown()
{
    // The host goes first because it uses option and data. The global pointer is cleared next,
    // before option is deleted, so that it is not left pointing at a freed object. The environment
    // returns last, once these objects are gone.
    host.reset();
    phost::mduPELK::SetOptionObject(nullptr);
    option.reset();
    messages.reset();
    qputenv("PELK_REGISTRY", oldRegistry);
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CACHE_HOME", oldCache);
}

// Builds the log-on answer as XML with one user row and one session row. For sUserID "zhang" the
// user name is "zhang name" and the session's GUID "{SESSION-zhang}"; the role, employee type and
// times are fixed.
QString HostFixture::LogOnData(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID,
                               const QString &sContactGUID)
{
    using Row = QList<std::pair<QString, QString>>;
    Row user{{QStringLiteral("_guid_"), sUserGUID},
             {QStringLiteral("user_id"), sUserID},
             {QStringLiteral("user_name"), sUserID + QStringLiteral(" name")},
             {QStringLiteral("user_role"), QStringLiteral("1")},
             {QStringLiteral("emp_guid"), sEmpGUID},
             {QStringLiteral("emp_type"), QStringLiteral("3")},
             {QStringLiteral("emp_id"), QStringLiteral("E01")}};
    // Without a contact the column is missing altogether, not present with an empty value.
    if (!sContactGUID.isEmpty())
        user.append({QStringLiteral("contact_guid"), sContactGUID});
    const Row session{{QStringLiteral("_guid_"), QStringLiteral("{SESSION-") + sUserID + u'}'},
                      {QStringLiteral("id"), QStringLiteral("7")},
                      {QStringLiteral("logon_time"), QStringLiteral("2024-05-01 08:00:00")}};
    // Written by the engine's own writer, as the log-on reads it from the database.
    PdaeFunctionResult result;
    result.AddFunctionResult_Data(QStringLiteral("user"), *textRecords({user}));
    result.AddFunctionResult_Data(QStringLiteral("session"), *textRecords({session}));
    QString xml;
    result.Save(xml);
    return xml;
}

// Logs on without a dialog or a database by filling the host's own user object. A failed ASSERT
// here leaves only this helper; the calling test runs on.
void HostFixture::LogOn(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID,
                        const QString &sContactGUID)
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    auto *user = qobject_cast<PdsUser *>(object);
    // The cast gives null both for a missing object and for one of another type, so this one check
    // covers both.
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(user->Parse(LogOnData(sUserGUID, sUserID, sEmpGUID, sContactGUID)))
        << user->GetLastError().toStdString();
}

// Empties the user object and then releases the user's options, without the steps of a full
// shutdown. The host must still hold its user object.
void HostFixture::LogOff()
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    qobject_cast<PdsUser *>(object)->Reset();
    host->Options().ReleaseUserOptions();
}

// Has to run before LibObject is asked for one of these libraries. Initialization is tried only if
// the list was parsed.
void HostFixture::UseLibraries(const QString &sListXml)
{
    clsCmdHandlerLibMgr *manager = host->GetCHLMgr();
    ASSERT_TRUE(manager->Parse(sListXml)) << manager->GetLastError().toStdString();
    ASSERT_TRUE(manager->InitializeLibs()) << manager->GetLastError().toStdString();
}

// Returns the entry of one library, which callers wrap in a libs element. The file name is the
// object's name plus ".so".
QString HostFixture::LibXml(const QString &sObject, const QStringList &cModuleOptions)
{
    PcuGeneralItems lib;
    lib.Add(QStringLiteral("object"), sObject);
    lib.Add(QStringLiteral("file"), sObject + QStringLiteral(".so"));
    for (const QString &entry : cModuleOptions) {
        // Splits at the first '=' only: "commands=test.run,test.second" gives the name "commands"
        // and the value "test.run,test.second", and a value may contain further '=' signs. An
        // entry without '=' becomes both name and value.
        const qsizetype equals = entry.indexOf(u'=');
        lib.Add(entry.left(equals), entry.mid(equals + 1), {}, QStringLiteral("module"));
    }
    QString xml;
    lib.Save(xml, QStringLiteral("lib"), QStringLiteral("option"));
    return xml;
}

// Works on the host passed in, not on the fixture's member of the same name. Libraries in
// sLeadingLibsXml are listed ahead of the two built-in ones; an empty text leaves just those two.
void HostFixture::StartBuiltInLibs(clsHostObj &host, const QString &sFolder, const QString &sLeadingLibsXml)
{
    QFile cfg(sFolder + QStringLiteral("/cmd.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("<config><section id='uilib'/><section id='mdionlylib'/></config>");
    // Closing writes out the buffered text, so the file is complete before the libraries start.
    cfg.close();
    clsCmdHandlerLibMgr *libraries = host.GetCHLMgr();
    ASSERT_TRUE(libraries->Parse(QStringLiteral("<libs>") + sLeadingLibsXml +
                                 LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=cmd.cfg")}) +
                                 LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=cmd.cfg")}) +
                                 QStringLiteral("</libs>")));
    ASSERT_TRUE(libraries->InitializeLibs()) << libraries->GetLastError().toStdString();
}

// Options are "name=value" entries split at the first '=', which lets a whole command's XML be
// passed as the value of "forward".
QString HostFixture::Cmd(const QString &sName, const QStringList &cOptions)
{
    PcuGeneralItems options;
    for (const QString &entry : cOptions) {
        const qsizetype equals = entry.indexOf(u'=');
        options.Add(entry.left(equals), entry.mid(equals + 1));
    }
    return mduPelk::GenerateCmdXml(sName, &options);
}

// Code "0" grants the right, as SetUp does by default; the tests refuse it with "1" and a reason,
// which then becomes the host's last error.
QString HostFixture::RightRow(const QString &sCode, const QString &sReason)
{
    return rightAnswerRow(sCode, sReason);
}

QString HostFixture::TempFolder() const
{
    return phost::mduPELK::GetTempFolder();
}

// The cast goes from the module's interface across to QObject, through which tests read properties
// such as handleCount. It gives null if the module is not a QObject.
QObject *HostFixture::LibObject(const QString &sObjectName)
{
    return dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(sObjectName));
}
