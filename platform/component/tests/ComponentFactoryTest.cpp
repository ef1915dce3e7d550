// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComponentFactory.h"

#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"
#include "IPelkModule.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPluginLoader>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <memory>
#include <thread>

using pelk::ComponentFactory;

namespace {

// Checks how ComponentFactory turns a name into an object: a name with a point is split into a
// deliverable and a class served by a plugin file, while a name such as "@ui" goes to a function
// registered on the factory. The tests build factories of their own, since registrations, plugin
// folders and the list of loaded deliverables belong to one factory, whereas loaded libraries are
// shared by the process. A failed Create must give nullptr and one fixed text ending in the
// requested name, which this helper rebuilds for comparison. Returned objects are mostly held in
// unique_ptr because the caller owns them.
QString refusal(const QString &progId)
{
    return QStringLiteral("Specified module may not be registered - ") + progId;
}

} // namespace

TEST(ComponentFactory, CreatesPluginClassAnsweringItsContracts)
{
    ComponentFactory factory;
    // Starts non-empty, so the check below proves that a successful Create clears an earlier
    // message and does not merely leave the string alone.
    QString error = QStringLiteral("stale");
    std::unique_ptr<QObject> object(factory.Create(QStringLiteral("TestPlugin.SomeClass"), &error));
    // On failure the searched folders are printed, since a plugin that was not built into one of
    // them gives the same nullptr as a refused name.
    ASSERT_NE(object, nullptr) << factory.PluginFolders().join(u';').toStdString();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(object->parent(), nullptr);
    EXPECT_EQ(factory.LoadedDeliverables(), QStringList{QStringLiteral("TestPlugin")});

    auto *cmdLib = qobject_cast<IPelkCmdHandlerLib *>(object.get());
    ASSERT_NE(cmdLib, nullptr);
    EXPECT_NE(qobject_cast<IPelkDbModule *>(object.get()), nullptr);
    // The negative case matters: it shows that the cast tells contracts apart and does not accept
    // every object from the plugin.
    EXPECT_EQ(qobject_cast<IPelkModule *>(object.get()), nullptr);
    EXPECT_TRUE(cmdLib->CanHandleCmd(QStringLiteral("<cmd name='test.ping'/>")));
    EXPECT_FALSE(cmdLib->CanHandleCmd(QStringLiteral("<cmd name='test.other'/>")));

    // The error pointer is left out here, so this call also covers Create's form without a
    // message.
    std::unique_ptr<QObject> plain(factory.Create(QStringLiteral("TestPlugin.PlainClass")));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(qobject_cast<IPelkCmdHandlerLib *>(plain.get()), nullptr);
    // A second class from the same deliverable must not add a second entry.
    EXPECT_EQ(factory.LoadedDeliverables(), QStringList{QStringLiteral("TestPlugin")});
}

TEST(ComponentFactory, NamesCompareWithoutRegardToCase)
{
    ComponentFactory factory;
    for (const char *progId : {"testplugin.someclass", "TESTPLUGIN.SOMECLASS", "tESTpLUGIN.sOMEcLASS"}) {
        SCOPED_TRACE(progId);
        std::unique_ptr<QObject> object(factory.Create(QString::fromLatin1(progId)));
        ASSERT_NE(object, nullptr);
        // The class name comes from the object's own meta-object, so it shows the declared
        // spelling whatever case the request used.
        EXPECT_STREQ(object->metaObject()->className(), "SomeClass");
    }
    // The list holds the deliverable's own spelling, once, although three other spellings were
    // requested.
    EXPECT_EQ(factory.LoadedDeliverables(), QStringList{QStringLiteral("TestPlugin")});
}

TEST(ComponentFactory, RefusesUnknownAndMalformedNames)
{
    struct Row
    {
        const char *name;
        const char *progId;
        // Tells how far Create gets before refusing. For an unknown class the plugin must be
        // loaded to learn that it lacks the class, so TestPlugin stays listed;
        // "TestPlugin.SomeClass.X" is malformed and must be refused before any load, although its
        // first part names a real plugin.
        bool loadsTestPlugin;
    };
    const std::vector<Row> rows = {
        {"unknown class", "TestPlugin.NoSuchClass", true},
        {"unknown deliverable", "NoSuchDeliverable.SomeClass", false},
        {"parent folder", "../x.Y", false},
        {"path", "a/b.C", false},
        {"no class", "TestPlugin", false},
        {"empty class", "TestPlugin.", false},
        {"empty deliverable", ".X", false},
        {"extra point", "A.B.C", false},
        {"extra point in a loadable name", "TestPlugin.SomeClass.X", false},
        {"blank", "Test Plugin.SomeClass", false},
        {"leading digit", "1TestPlugin.SomeClass", false},
        {"empty", "", false},
        {"unregistered built-in", "@ui", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new factory for each row, or the TestPlugin entry left by the first row would show up
        // in the rows that expect an empty list.
        ComponentFactory factory;
        QString error;
        const QString progId = QString::fromLatin1(row.progId);
        std::unique_ptr<QObject> object(factory.Create(progId, &error));
        EXPECT_EQ(object, nullptr);
        // The refusal carries the name as it was passed, even when that is empty or malformed.
        EXPECT_EQ(error, refusal(progId));
        EXPECT_EQ(factory.LoadedDeliverables(),
                  row.loadsTestPlugin ? QStringList{QStringLiteral("TestPlugin")} : QStringList());
    }
}

TEST(ComponentFactory, BuiltInsMatchExactlyAndLoadNothing)
{
    ComponentFactory factory;
    // The function runs for each Create and has to return a new object, because the caller takes
    // ownership of every result.
    factory.RegisterBuiltIn(QStringLiteral("@ui"), [] {
        auto *object = new QObject;
        object->setObjectName(QStringLiteral("ui"));
        return object;
    });
    factory.RegisterBuiltIn(QStringLiteral("@mdionly"), [] {
        auto *object = new QObject;
        object->setObjectName(QStringLiteral("mdionly"));
        return object;
    });

    std::unique_ptr<QObject> ui(factory.Create(QStringLiteral("@ui")));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->objectName(), QStringLiteral("ui"));
    std::unique_ptr<QObject> second(factory.Create(QStringLiteral("@ui")));
    ASSERT_NE(second, nullptr);
    // Both objects are still alive here, so different addresses prove two objects; had the first
    // been deleted, its address could have been reused.
    EXPECT_NE(second.get(), ui.get());
    std::unique_ptr<QObject> mdi(factory.Create(QStringLiteral("@mdionly")));
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->objectName(), QStringLiteral("mdionly"));

    // Unlike plugin names, built-in names are compared with case, and a trailing blank is not
    // trimmed.
    for (const char *progId : {"@UI", "@Ui", "@MDIONLY", "@ui ", "@other"}) {
        SCOPED_TRACE(progId);
        QString error;
        EXPECT_EQ(factory.Create(QString::fromLatin1(progId), &error), nullptr);
        EXPECT_EQ(error, refusal(QString::fromLatin1(progId)));
    }
    EXPECT_EQ(factory.LoadedDeliverables(), QStringList());

    // Registering an empty function under a known name withdraws that built-in: the next Create
    // refuses it and does not call the empty function.
    factory.RegisterBuiltIn(QStringLiteral("@ui"), {});
    EXPECT_EQ(factory.Create(QStringLiteral("@ui")), nullptr);
}

TEST(ComponentFactory, LooksOnlyInItsPluginFolders)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ComponentFactory factory;
    // Replaces the default folders with an empty one. TestPlugin may already be loaded in this
    // process by another test, yet this factory must not find it.
    factory.SetPluginFolders({folder.path()});
    QString error;
    EXPECT_EQ(factory.Create(QStringLiteral("TestPlugin.SomeClass"), &error), nullptr);
    EXPECT_EQ(error, refusal(QStringLiteral("TestPlugin.SomeClass")));

    // A shared library that is no component plugin is refused without being loaded.
    const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libPelkComponent.so");
    // The copy is named after the requested deliverable, so a file is found and the refusal comes
    // from what the file is, not from its absence.
    ASSERT_TRUE(QFile::copy(library, folder.filePath(QStringLiteral("libNotAPlugin.so"))));
    EXPECT_EQ(factory.Create(QStringLiteral("NotAPlugin.Anything"), &error), nullptr);
    EXPECT_EQ(error, refusal(QStringLiteral("NotAPlugin.Anything")));
    EXPECT_EQ(factory.LoadedDeliverables(), QStringList());
}

TEST(ComponentFactory, PluginsLoadedAheadOnAnotherThreadServeCreate)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Copies under a folder of their own, so that no earlier test has loaded them.
    const QString lib = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/");
    const QString plugin = folder.filePath(QStringLiteral("libTestPlugin.so"));
    const QString notAPlugin = folder.filePath(QStringLiteral("libNotAPlugin.so"));
    ComponentFactory original;
    // A factory with the default folders is used only to find the built plugin's path.
    ASSERT_TRUE(QFile::copy(original.PluginFile(QStringLiteral("TestPlugin")), plugin));
    ASSERT_TRUE(QFile::copy(lib + QStringLiteral("libPelkComponent.so"), notAPlugin));

    ComponentFactory factory;
    factory.SetPluginFolders({folder.path()});
    factory.RegisterBuiltIn(QStringLiteral("@ui"), [] { return new QObject; });
    // Each file once, in order; built-ins, malformed and unknown names have none.
    EXPECT_EQ(factory.PluginFilesOf({QStringLiteral("TestPlugin.SomeClass"), QStringLiteral("@ui"),
                                     QStringLiteral("../x.Y"), QStringLiteral("NoSuchDeliverable.X"),
                                     QStringLiteral("NotAPlugin.Anything"), QStringLiteral("TestPlugin.PlainClass")}),
              (QStringList{plugin, notAPlugin}));

    // The lambda captures by reference, which is sound because the join below ends the thread
    // before those locals go away. The join also guarantees that loading has finished before the
    // checks.
    std::thread ahead([&] { ComponentFactory::LoadAhead({plugin, notAPlugin}); });
    ahead.join();
    // The plugin stands loaded before any factory asked for it.
    EXPECT_TRUE(QPluginLoader(plugin).isLoaded());

    std::unique_ptr<QObject> object(factory.Create(QStringLiteral("TestPlugin.SomeClass")));
    ASSERT_NE(object, nullptr);
    // A QObject belongs to the thread that constructs it. Loading on the other thread must not
    // move that construction there.
    EXPECT_EQ(object->thread(), QThread::currentThread());
    auto *cmdLib = qobject_cast<IPelkCmdHandlerLib *>(object.get());
    ASSERT_NE(cmdLib, nullptr);
    EXPECT_TRUE(cmdLib->CanHandleCmd(QStringLiteral("<cmd name='test.ping'/>")));
    EXPECT_EQ(factory.LoadedDeliverables(), QStringList{QStringLiteral("TestPlugin")});
    QString error;
    // The library that is no plugin went through LoadAhead too; that must neither crash nor change
    // the later refusal.
    EXPECT_EQ(factory.Create(QStringLiteral("NotAPlugin.Anything"), &error), nullptr);
    EXPECT_EQ(error, refusal(QStringLiteral("NotAPlugin.Anything")));
}
