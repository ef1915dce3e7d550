// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostState.h"

#include "DataChangeListener.h"
#include "SkinChangeListener.h"

#include "IPdaeDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PelkConvert.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace mdu = phost::mduPELK;

namespace {

using HostObjRegistries = HostFixture;

// One row of the listener table: two change ids, and whether the host must hand out the same
// listener object for both.
struct ListenerCase
{
    DataChangeIDEnum first;
    DataChangeIDEnum second;
    bool same;
};

// One QueryData row. The expected text is a QString, not a char pointer, because several rows
// build it at run time from folder paths or the logged-on user.
struct DataCase
{
    const char *specifier;
    QString expected;
};

// Creates an empty file, or empties an existing one. The parent folder is made first because
// opening a QFile does not create folders. The ASSERT returns from Touch alone, so a caller
// carries on after a failure here; it also forces the void return type.
void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST_F(HostObjRegistries, SkinClientsRegisterOnceAndArePaintedAtOnce)
{
    FakeSkin skin(QStringLiteral("blue"));
    CountingSkinClient client;
    EXPECT_TRUE(host->RegisterSkinClient(&client));
    EXPECT_EQ(client.count, 0); // no skin yet
    host->SetCurrentSkin(&skin);
    // The client is already registered, so these two calls are repeats. The total of 2 fits one
    // paint per registration call and none from SetCurrentSkin itself.
    EXPECT_TRUE(host->RegisterSkinClient(&client));
    EXPECT_TRUE(host->RegisterSkinClient(&client));
    EXPECT_EQ(client.count, 2);
    // Cleared so that the next count covers the repaint broadcast alone: 1 means a single entry
    // after three registrations, where a list with duplicates would give 3.
    client.count = 0;
    host->m_cSkin_SkinChanged();
    EXPECT_EQ(client.count, 1); // one entry, however often registered
    EXPECT_EQ(client.lastSkin, QStringLiteral("blue"));
    EXPECT_TRUE(host->UnRegisterSkinClient(&client));
    // Removing a client that is no longer registered still counts as success.
    EXPECT_TRUE(host->UnRegisterSkinClient(&client));
    host->m_cSkin_SkinChanged();
    EXPECT_EQ(client.count, 1);
    // The skin is a local while the host belongs to the fixture and outlives this body, so the
    // pointer is taken back before the skin goes.
    host->SetCurrentSkin(nullptr);
}

// Registers three clients, destroys the middle one without unregistering it, and repaints. The
// registry has to notice the death itself, and walks the remaining entries from the newest to the
// oldest.
TEST_F(HostObjRegistries, SkinClientsThatDieDropOutAndTheRestArePaintedLastFirst)
{
    FakeSkin skin(QStringLiteral("blue"));
    host->SetCurrentSkin(&skin);
    QStringList order;
    CountingSkinClient first;
    first.setObjectName(QStringLiteral("first"));
    first.order = &order;
    // Held by pointer, unlike its neighbours, so that it can be destroyed in the middle of the
    // test.
    auto dying = std::make_unique<CountingSkinClient>();
    CountingSkinClient last;
    last.setObjectName(QStringLiteral("last"));
    last.order = &order;
    ASSERT_TRUE(host->RegisterSkinClient(&first));
    ASSERT_TRUE(host->RegisterSkinClient(dying.get()));
    ASSERT_TRUE(host->RegisterSkinClient(&last));
    dying.reset();
    // Registration with a skin set has already painted the clients and filled the list; clearing
    // it leaves the order of the broadcast alone.
    order.clear();
    host->m_cSkin_SkinChanged();
    EXPECT_EQ(order, (QStringList{QStringLiteral("last"), QStringLiteral("first")}));
    host->SetCurrentSkin(nullptr);
}

// Drives a registry directly, without the fixture's host. While a hold is on, a skin change
// reaches one chosen client at once and the others are remembered; the release then paints those
// still registered and alive, newest first, with the skin current at that moment.
TEST_F(HostObjRegistries, HeldSkinChangesPaintTheKeptClientAtOnceAndTheOthersOnRelease)
{
    // The registry works on this state object, so assigning state.skin and calling
    // RepaintSkinClients stands for a complete skin change.
    HostState state;
    HostRegistries registries(state);
    QStringList order;
    // Makes a named client that appends to the shared list when painted, which lets the order be
    // compared as plain names.
    const auto client = [&order](const char *name) {
        auto made = std::make_unique<CountingSkinClient>();
        made->setObjectName(QLatin1String(name));
        made->order = &order;
        return made;
    };
    const auto first = client("first");
    const auto leaving = client("leaving");
    auto dying = client("dying");
    const auto kept = client("kept");
    const auto last = client("last");
    // No skin is set yet, so registering paints nobody and the order list is still empty when the
    // hold begins.
    for (CountingSkinClient *each : {first.get(), leaving.get(), dying.get(), kept.get(), last.get()})
        ASSERT_TRUE(registries.RegisterSkinClient(each));

    FakeSkin blue(QStringLiteral("blue"));
    FakeSkin red(QStringLiteral("red"));
    // The client passed here is the exception to the hold and goes on being painted with each
    // change below.
    registries.HoldSkinRepaints(kept.get());
    state.skin = &blue;
    registries.RepaintSkinClients();
    EXPECT_EQ(order, QStringList{QStringLiteral("kept")});
    // A client registered meanwhile is painted at once, as ever, and waits for a later change.
    const auto late = client("late");
    ASSERT_TRUE(registries.RegisterSkinClient(late.get()));
    state.skin = &red;
    registries.RepaintSkinClients();
    // One client is unregistered and another destroyed while both still have a paint waiting.
    // Neither may turn up at the release, so waiting paints must follow the registry and not a
    // fixed list made earlier.
    EXPECT_TRUE(registries.UnRegisterSkinClient(leaving.get()));
    dying.reset();
    // The trace so far is kept for blue, late for its own registration under blue, then kept again
    // for red. The second change did not reach late, which by then waits like the others.
    EXPECT_EQ(order, (QStringList{QStringLiteral("kept"), QStringLiteral("late"), QStringLiteral("kept")}));
    EXPECT_EQ(first->count, 0);

    order.clear();
    registries.ReleaseSkinRepaints();
    // Registration order was first, leaving, dying, kept, last, late. Reversed, without the two
    // that left and without kept, which already shows red, that gives late, last, first.
    EXPECT_EQ(order, (QStringList{QStringLiteral("late"), QStringLiteral("last"), QStringLiteral("first")}));
    // Two changes were held but one paint per waiting client followed, with the newest skin. The
    // clients first and last never saw blue.
    for (CountingSkinClient *each : {first.get(), last.get(), late.get(), kept.get()})
        EXPECT_EQ(each->lastSkin, QStringLiteral("red")) << each->objectName().toStdString();
    EXPECT_EQ(leaving->count, 0);

    // Released once; from now on a change paints every client at once.
    order.clear();
    // A second release has nothing waiting and must paint nobody.
    registries.ReleaseSkinRepaints();
    EXPECT_TRUE(order.isEmpty());
    registries.RepaintSkinClients();
    EXPECT_EQ(order, (QStringList{QStringLiteral("late"), QStringLiteral("last"), QStringLiteral("kept"),
                                  QStringLiteral("first")}));
    // The skins are declared after the state and are destroyed before it, so the pointer is
    // cleared while they still exist.
    state.skin = nullptr;
}

// A null argument and an object of the wrong kind both make registration return false, but they
// differ in the error: null leaves the text empty, while a plain QObject reports a type mismatch
// with number 13.
TEST_F(HostObjRegistries, RegistrationsRefuseNothingAndTheWrongKind)
{
    QObject plain;
    EXPECT_FALSE(host->RegisterSkinClient(nullptr));
    EXPECT_EQ(host->GetLastError(), QString());
    EXPECT_FALSE(host->RegisterSkinClient(&plain));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("类型不匹配(ERR#: 13)"));
    EXPECT_FALSE(host->UnRegisterSkinClient(nullptr));
    EXPECT_FALSE(host->RegisterDocEditHandler(nullptr));
    EXPECT_FALSE(host->RegisterDocEditHandler(&plain));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("类型不匹配(ERR#: 13)"));
    EXPECT_FALSE(host->UnRegisterDocEditHandler(nullptr));
}

// The GUID, not the object, is the key, and it is compared without regard to case. The first two
// handlers therefore compete for one entry.
TEST_F(HostObjRegistries, DocEditHandlersAreOnePerGuidWithoutRegardToCase)
{
    FakeDocEditHandler first(QStringLiteral("{abc-1}"));
    FakeDocEditHandler second(QStringLiteral("{ABC-1}"));
    FakeDocEditHandler other(QStringLiteral("{XYZ}"));
    EXPECT_TRUE(host->RegisterDocEditHandler(&first));
    // Registering a second handler under a taken GUID reports success yet does not replace the
    // first, as the lookup below shows.
    EXPECT_TRUE(host->RegisterDocEditHandler(&second));
    EXPECT_TRUE(host->RegisterDocEditHandler(&other));
    EXPECT_EQ(host->GetDocEditHandler(QStringLiteral("{Abc-1}")), &first);
    EXPECT_EQ(host->GetDocEditHandler(QStringLiteral("{xyz}")), &other);
    EXPECT_EQ(host->GetDocEditHandler(QStringLiteral("{none}")), nullptr);
    EXPECT_TRUE(host->UnRegisterDocEditHandler(&second)); // removes the one of that GUID
    EXPECT_EQ(host->GetDocEditHandler(QStringLiteral("{ABC-1}")), nullptr);
    // The entry is already gone; a repeated removal still returns true.
    EXPECT_TRUE(host->UnRegisterDocEditHandler(&second));
}

// Stricter than the skin and document handler registries: a duplicate key and the removal of a
// missing one both fail with an error text.
TEST_F(HostObjRegistries, ObjectsAreKeyedWithoutRegardToCaseButNotTrimmed)
{
    QObject pane;
    QObject other;
    ASSERT_TRUE(host->RegisterObject(QStringLiteral("{pane-guid}"), &pane));
    EXPECT_EQ(host->GetRegisteredObject(QStringLiteral("{PANE-GUID}")), &pane);
    // The leading space makes this a different key. Keys are folded for case but not trimmed, so a
    // caller has to pass the exact GUID text.
    EXPECT_EQ(host->GetRegisteredObject(QStringLiteral(" {pane-guid}")), nullptr);
    EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的过程调用或参数(ERR#: 5)"));
    // A taken key is refused with error 457 even in another spelling, and the pane registered
    // first stays in place.
    EXPECT_FALSE(host->RegisterObject(QStringLiteral("{Pane-Guid}"), &other));
    EXPECT_EQ(host->GetLastError(),
              QStringLiteral("集合中已经有使用这个关键字的元素(ERR#: 457)"));
    EXPECT_EQ(host->GetRegisteredObject(QStringLiteral("{pane-guid}")), &pane);
    EXPECT_TRUE(host->UnRegisterObject(QStringLiteral("{PANE-guid}")));
    EXPECT_FALSE(host->UnRegisterObject(QStringLiteral("{pane-guid}")));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的过程调用或参数(ERR#: 5)"));
}

// An empty key is refused. Otherwise the last value wins: CaseFind and casefind are one entry, so
// the lookup gives two. An unknown key gives an empty string.
TEST_F(HostObjRegistries, HistoryDataIsReplacedByKey)
{
    EXPECT_FALSE(host->RegisterHistoryData(QString(), QStringLiteral("x")));
    EXPECT_TRUE(host->RegisterHistoryData(QStringLiteral("CaseFind"), QStringLiteral("one")));
    EXPECT_TRUE(host->RegisterHistoryData(QStringLiteral("casefind"), QStringLiteral("two")));
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("CASEFIND")), QStringLiteral("two"));
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("MatFind")), QString());
}

TEST_F(HostObjRegistries, TempFilesAreNamedInTheTempFolderAndRegistered)
{
    const QString name = host->GenerateTempFilename();
    EXPECT_TRUE(name.startsWith(TempFolder()));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".tmp")));
    // A generated name is the temp folder, a key of 32 characters and the extension. The key is
    // cut out here to show that the file was registered under it.
    const QString key = name.mid(TempFolder().size(), 32);
    // Unlike the object registry, this lookup tolerates trailing spaces as well as another case.
    EXPECT_EQ(host->GetRegisteredTempFile(key.toLower() + QStringLiteral("  ")), name);
    // Generating reserves a name in the registry but creates nothing on disk.
    EXPECT_FALSE(QFile::exists(name));
    // A blank extension leaves out the dot too, so the name is just the folder and 32 characters
    // long. With false as second argument the name is not registered, which the counts below
    // depend on.
    const QString bare = host->GenerateTempFilename(QStringLiteral("   "), false);
    EXPECT_EQ(bare.size(), TempFolder().size() + 32);
    EXPECT_EQ(host->GenerateTempFilename(QStringLiteral("docx"), false).right(5), QStringLiteral(".docx"));

    // White space around an extension, a line break included, is trimmed before the dot is put in
    // front.
    EXPECT_EQ(host->GenerateTempFilename(QStringLiteral(" pdf\n"), false).right(4), QStringLiteral(".pdf"));

    // The result is the position in the registry. The first generated name took 1 and the three
    // made with false took none, so this path is 2.
    EXPECT_EQ(host->RegisterTempFile(QStringLiteral("/tmp/A.doc"), QStringLiteral("k1")), 2);
    // The same path once trimmed and compared without case, so it keeps position 2 and the
    // spelling stored first. Its key changes to k2, and k1 no longer finds anything.
    EXPECT_EQ(host->RegisterTempFile(QStringLiteral("  /TMP/a.DOC "), QStringLiteral("k2")), 2);
    EXPECT_EQ(host->GetRegisteredTempFile(QStringLiteral("K2")), QStringLiteral("/tmp/A.doc"));
    EXPECT_EQ(host->GetRegisteredTempFile(QStringLiteral("k1")), QString());
}

// All four files are registered in the same way, so being registered is not enough: where a path
// really lies decides whether it is deleted.
TEST_F(HostObjRegistries, OnlyTempFilesInsideTheTempFolderAreDeleted)
{
    const QString inside = TempFolder() + QStringLiteral("inside.tmp");
    const QString outside = dir.path() + QStringLiteral("/outside.txt");
    // Begins with the temp folder as text but resolves to its parent, so a plain prefix comparison
    // would wrongly accept it.
    const QString sneaky = TempFolder() + QStringLiteral("../sneaky.txt");
    // The reverse case: the link itself lies in the temp folder while its target is the outside
    // file, which must survive.
    const QString link = TempFolder() + QStringLiteral("link.txt");
    Touch(inside);
    Touch(outside);
    Touch(sneaky);
    ASSERT_TRUE(QFile::link(outside, link));
    host->RegisterTempFile(inside);
    host->RegisterTempFile(outside);
    host->RegisterTempFile(sneaky);
    host->RegisterTempFile(link);
    host->Registries().DeleteTempFiles();
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(sneaky));
    EXPECT_FALSE(QFileInfo(link).isSymLink()); // the link went, not what it pointed to
}

// Change ids are grouped, and ids of one group share one listener object. The rows pin both sides
// of the group borders; for example, CASEDOC shares with CASECHARGETYPE but not with
// CASEHOURCHARGE.
TEST_F(HostObjRegistries, DataChangeListenerTableByGroup)
{
    host->Registries().CreateDataChangeListeners();
    const ListenerCase cases[] = {
        {PELK_DATACHANGE_ID_CONTACT, PELK_DATACHANGE_ID_CONTACTLOG, true},
        {PELK_DATACHANGE_ID_CASEDOC, PELK_DATACHANGE_ID_CASECHARGETYPE, true},
        {PELK_DATACHANGE_ID_CASEDOC, PELK_DATACHANGE_ID_CASEHOURCHARGE, false},
        {PELK_DATACHANGE_ID_CASE, PELK_DATACHANGE_ID_CONTACT, false},
        {PELK_DATACHANGE_ID_TPL, PELK_DATACHANGE_ID_MATERIAL, false},
        {PELK_DATACHANGE_ID_PM, PELK_DATACHANGE_ID_PMINFO, true},
        {PELK_DATACHANGE_ID_MGMT, PELK_DATACHANGE_ID_MGMTEMPVACLOG, true},
        {PELK_DATACHANGE_ID_MGMTUSER, PELK_DATACHANGE_ID_PMTASK, false},
    };
    for (const ListenerCase &row : cases) {
        SCOPED_TRACE(QString::number(row.first).toStdString() + " " + QString::number(row.second).toStdString());
        QObject *first = host->GetDataChangeListener(row.first);
        QObject *second = host->GetDataChangeListener(row.second);
        // Both pointers are checked before the comparison, since two nulls would be equal and
        // would pass a row that expects the same listener.
        ASSERT_NE(qobject_cast<DataChangeListener *>(first), nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first == second, row.same);
    }
    // These ids have no listener, the made-up value 7000 among them. The answer is null without an
    // error text, so a caller has to test the pointer.
    for (DataChangeIDEnum id : {PELK_DATACHANGE_ID_PMSMS, PELK_DATACHANGE_ID_MGMTBIZTYPEFS,
                                PELK_DATACHANGE_ID_MGMTBIZTYPEZC, PELK_DATACHANGE_ID_MGMTVACATION,
                                DataChangeIDEnum(7000)}) {
        SCOPED_TRACE(qint32(id));
        EXPECT_EQ(host->GetDataChangeListener(id), nullptr);
    }
    EXPECT_EQ(host->GetLastError(), QString());
}

TEST_F(HostObjRegistries, QueryObjectHandsOutTheSharedObjects)
{
    // A non-null starting value shows that QueryObject overwrites its argument even when the
    // answer is null.
    QObject stale;
    QObject *object = &stale;
    // True means the id is known, not that an object exists: the progress bar and the skin are
    // answered with null here.
    EXPECT_TRUE(host->QueryObject(HOID_PROGRESSBAR, object));
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(host->QueryObject(HOID_OPTION, object));
    EXPECT_EQ(object, option.get());
    EXPECT_TRUE(host->QueryObject(HOID_SKIN, object));
    EXPECT_EQ(object, nullptr); // before the first skin
    EXPECT_TRUE(host->QueryObject(HOID_SKINCHANGELISTENER, object));
    EXPECT_EQ(object, host->GetSkinChangeListener());
    EXPECT_TRUE(host->QueryObject(HOID_USER, object));
    EXPECT_NE(qobject_cast<PdsUser *>(object), nullptr);
    EXPECT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    // Modules get the calling members for the engine id, never the engine itself.
    EXPECT_NE(qobject_cast<IPdaeDataAccess *>(object), nullptr);
    EXPECT_EQ(qobject_cast<PdaeDbAccessEngine *>(object), nullptr);
    // The object has no QObject parent, so a module cannot climb from it to another object through
    // parent().
    EXPECT_EQ(object->parent(), nullptr);
    EXPECT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
    EXPECT_EQ(object, host->GetLookupDataMgr());
    // Ids outside the known range return false and null the argument, but leave no error text. The
    // pointer is made stale again on each turn so that the nulling is proved for both.
    for (qint32 id : {9, -1}) {
        object = &stale;
        EXPECT_FALSE(host->QueryObject(ENUM_HOST_OBJECT_ID(id), object));
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(host->GetLastError(), QString());
    // The main window's objects are refused before the main window exists.
    EXPECT_FALSE(host->QueryObject(HOID_CMDLG, object));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
    FakeMainForm mainForm;
    host->SetHostMainForm(&mainForm);
    EXPECT_TRUE(host->QueryObject(HOID_CMDLG, object));
    EXPECT_EQ(object, &mainForm.commonDialog);
    EXPECT_TRUE(host->QueryObject(HOID_SKINFRAMEOBJ, object));
    EXPECT_EQ(object, &mainForm.skinFrame);
    EXPECT_EQ(host->GetHostForm(), mainForm.window.get());
    // The form is a local, so it is detached before it is destroyed; the host lives on until the
    // fixture ends.
    host->SetHostMainForm(nullptr);
}

// Accepts one to eight ASCII letters or digits. The limit is pinned from both sides: abcdefgh
// passes and abcdefghi, with nine, is refused.
TEST_F(HostObjRegistries, TempFileExtensionsAreShortRunsOfLettersAndDigits)
{
    for (const char *extension : {"tmp", "DOCX", "7z", "abcdefgh", "mp4"}) {
        SCOPED_TRACE(extension);
        const QString name = host->GenerateTempFilename(QString::fromLatin1(extension), false);
        // The random key is taken from the name itself, so the comparison fixes everything around
        // it: the folder, the single dot and the extension in its given case, DOCX staying DOCX.
        EXPECT_EQ(name, TempFolder() + name.mid(TempFolder().size(), 32) + u'.' + QString::fromLatin1(extension));
        EXPECT_EQ(host->GetLastError(), QString());
    }
    // Covers path separators, dots in any position, an inner space, non-ASCII text, full-width
    // letters that merely look like pdf, and a trailing null character, which QStringLiteral keeps
    // as a fourth character.
    const QString refused[] = {
        QStringLiteral("../../x"), QStringLiteral("a/b"),    QStringLiteral("a\\b"),      QStringLiteral(".tmp"),
        QStringLiteral("tmp."),    QStringLiteral("tar.gz"), QStringLiteral("abcdefghi"), QStringLiteral("d o c"),
        QStringLiteral("文档"),    QStringLiteral("ｐｄｆ"),  QStringLiteral("pdf\u0000"),  QStringLiteral("x*"),
    };
    for (const QString &extension : refused) {
        SCOPED_TRACE(extension.toStdString());
        EXPECT_EQ(host->GenerateTempFilename(extension), QString());
        EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的文件扩展名：") + extension);
    }
    // A refused name was never registered.
    EXPECT_EQ(host->RegisterTempFile(QStringLiteral("/tmp/only.tmp"), QStringLiteral("k")), 1);
}

TEST_F(HostObjRegistries, QueryDataAnswersEverySpecifier)
{
    // Source of the value that the @customerguid row expects.
    option->SetOption(QStringLiteral("CustomerGUID"), QStringLiteral("{FIRM}"), QStringLiteral("@database"),
                      QStringLiteral("general"));
    QString value = QStringLiteral("stale");
    EXPECT_TRUE(host->QueryData(QStringLiteral("@emptype"), value));
    EXPECT_EQ(value, QString()); // nobody logged on
    const QString userGUID = QStringLiteral("{0C5A1D2E-3F40-4B5C-8D6E-7F8091A2B3C4}");
    LogOn(userGUID, QStringLiteral("zhang"), QStringLiteral("{EMP-1}"));
    // Specifiers are matched without regard to case and need the leading @. One without it, or an
    // unknown one, still returns true with an empty value, so a misspelt specifier raises no
    // error.
    const DataCase cases[] = {
        {"userguid", QString()},
        {"@UserGUID", userGUID},
        {"@userid", QStringLiteral("zhang")},
        {"@username", QStringLiteral("zhang name")},
        {"@EMPNAME", QStringLiteral("zhang name")},
        {"@empguid", QStringLiteral("{EMP-1}")},
        {"@empid", QStringLiteral("E01")},
        {"@emptype", QStringLiteral("3")},
        {"@sessionguid", QStringLiteral("{SESSION-zhang}")},
        {"@customerguid", QStringLiteral("{FIRM}")},
        {"@userfolder", mdu::GetUserDataFolder() + userGUID + u'/'},
        {"@tempfolder", mdu::GetTempFolder()},
        {"@sysdatafolder", mdu::GetRootFolder() + QStringLiteral("share/pelk/sysdata/")},
        {"@systemfolder", mdu::GetRootFolder()},
        {"@nothing", QString()},
    };
    for (const DataCase &row : cases) {
        SCOPED_TRACE(row.specifier);
        // Reset for each row; otherwise a row expecting an empty value could pass on what the
        // previous one left.
        value = QStringLiteral("stale");
        EXPECT_TRUE(host->QueryData(QString::fromLatin1(row.specifier), value));
        EXPECT_EQ(value, row.expected);
    }
    EXPECT_EQ(host->GetCurrentUserID(), QStringLiteral("zhang"));
    EXPECT_EQ(host->GetCurrentEmpGUID(), QStringLiteral("{EMP-1}"));
}

TEST_F(HostObjRegistries, UpdateDataIsNotOffered)
{
    EXPECT_FALSE(host->UpdateData(QStringLiteral("@userid"), QStringLiteral("x")));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("UpdateData - to be implemented"));
    EXPECT_EQ(messages->shown[0].buttons, pelk::MessageButtons::Ok);
}

// The server is asked once and later calls build on that reading.
TEST_F(HostObjRegistries, ServerTimeRunsOnFromTheLastReading)
{
    data->rows.insert(QStringLiteral("pco.getservertime"),
                      QStringLiteral("<row><col name='servertime' value='2024-05-01 10:00:00'/></row>"));
    const QDateTime first = host->GetServerTime();
    EXPECT_EQ(first.date(), QDate(2024, 5, 1));
    // The result moves on with elapsed time, so it is compared with a window of one minute from
    // 10:00 instead of an exact value.
    EXPECT_GE(first, QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    EXPECT_LT(first, QDateTime(QDate(2024, 5, 1), QTime(10, 1)));
    host->GetServerTime();
    // Two calls of GetServerTime but one recorded query, so the second was answered without the
    // database.
    EXPECT_EQ(data->calls.filter(QStringLiteral("pco.getservertime")).size(), 1);
}

// Separates a query that fails from a connection that is broken; the second alone may lead to a
// disconnect.
TEST_F(HostObjRegistries, ConnectionCheckDisconnectsOnlyABrokenConnection)
{
    data->failures.insert(QStringLiteral("pco.getservertime"), QStringLiteral("no such function"));
    QDateTime time;
    // A failed read on a sound connection leaves it alone.
    EXPECT_TRUE(host->CheckDatabaseConnection(time));
    EXPECT_EQ(time, pelk::conv::zeroDateTime());
    EXPECT_EQ(data->disconnects, 0);
    EXPECT_EQ(host->GetServerTime(), pelk::conv::zeroDateTime());
    // A read that breaks the connection drops it once; later checks leave the waiting engine alone.
    data->breaksOnFailure = true;
    EXPECT_FALSE(host->CheckDatabaseConnection(time));
    EXPECT_EQ(data->disconnects, 1);
    EXPECT_FALSE(host->CheckDatabaseConnection(time));
    EXPECT_EQ(data->disconnects, 1);
}

TEST_F(HostObjRegistries, HostModeChangesOnlyWhenEveryProcessAllowsIt)
{
    // The host starts in MDI mode. Asking for the current mode returns false without an error
    // text, so false alone does not mean that something went wrong.
    EXPECT_FALSE(host->SetHostMode(HM_MDI_MODE));
    EXPECT_EQ(host->GetLastError(), QString());
    EXPECT_EQ(host->GetHostMode(), HM_MDI_MODE);
    bool vetoed = false;
    // First stage: a listener can veto through the bool reference, which the host reads after the
    // signal returns. This relies on the slot running directly, within the emit.
    auto veto = QObject::connect(host.get(), &clsHostObj::QueryModeChangable, host.get(),
                                 [&vetoed](qint32, bool &bChangeable) {
                                     bChangeable = false;
                                     vetoed = true;
                                 });
    EXPECT_FALSE(host->SetHostMode(HM_DESKTOP_MODE));
    EXPECT_TRUE(vetoed);
    EXPECT_EQ(host->GetLastError(), QStringLiteral("你正在运行的模块无法在新模式下运行，请先关闭所有模块。"));
    // The veto has to go, or the next attempt would stop at the first stage and never reach
    // HostModeChanged.
    QObject::disconnect(veto);
    // Second stage: a listener that cannot follow the change reports failure, and its message
    // becomes the host's last error.
    auto failing = QObject::connect(host.get(), &clsHostObj::HostModeChanged, host.get(),
                                    [](qint32, bool &bFailed, QString &sErrMsg) {
                                        bFailed = true;
                                        sErrMsg = QStringLiteral("cannot move");
                                    });
    EXPECT_FALSE(host->SetHostMode(HM_DESKTOP_MODE));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("cannot move"));
    QObject::disconnect(failing);
    // With no objection the change succeeds. It also shows that the failed attempt did not leave
    // the host in desktop mode, as asking for the current mode returns false.
    EXPECT_TRUE(host->SetHostMode(HM_DESKTOP_MODE));
    EXPECT_EQ(host->GetCurrentMode(), HM_DESKTOP_MODE);
}
