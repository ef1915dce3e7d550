// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkComponentExport.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IPelkComponentLibrary;
class QObject;
class QPluginLoader;

namespace pelk {

// Creates objects by their creatable class name "Deliverable.Class". The deliverable is a plugin
// lib<Deliverable>.so, looked up only in the plugin folders, whose root object implements
// IPelkComponentLibrary; both names compare without regard to case. Names are checked as identifiers
// before any file is looked at, so no name can reach outside the plugin folders. Objects built into
// the program ("@ui", "@mdionly") are registered by exact name. A loaded plugin stays loaded for the
// rest of the process, since the objects it created run its code.
class PELK_COMPONENT_EXPORT ComponentFactory
{
public:
    ComponentFactory();
    ~ComponentFactory();
    ComponentFactory(const ComponentFactory &) = delete;
    ComponentFactory &operator=(const ComponentFactory &) = delete;

    // <program folder>/../lib/pelk/plugins, the same relative place in the build and install trees;
    // empty when there is no QCoreApplication to tell the program folder.
    static QString DefaultPluginFolder();

    // The folders searched for plugins, in order; DefaultPluginFolder() until set.
    QStringList PluginFolders() const;
    void SetPluginFolders(const QStringList &folders);

    // Makes name (matched exactly, letter case included) create through creator, which answers a new
    // object that the caller of Create owns. An empty creator removes the name.
    void RegisterBuiltIn(const QString &name, std::function<QObject *()> creator);

    // A new object of the built-in or plugin class progId; the caller owns it. On refusal nullptr, and
    // error (when given) holds "Specified module may not be registered - " and progId; the reason is
    // logged under the category "pelk.component".
    QObject *Create(const QString &progId, QString *error = nullptr);

    // The plugin file "lib<deliverable>.so" of the first plugin folder that has it (the exact name
    // before one differing in letter case); empty when none has it.
    QString PluginFile(const QString &deliverable) const;

    // The deliverables whose plugins this factory has loaded, as their files name them.
    QStringList LoadedDeliverables() const;

    // The plugin files Create would load for the class names progIds, in their order, once each;
    // built-in names and names not of the form "Deliverable.Class" have none.
    QStringList PluginFilesOf(const QStringList &progIds) const;
    // Loads plugin files on the calling thread, which may be another than the factories', for a start
    // that loads its libraries while it does other work. Each is checked as Create checks it, so a
    // file that is no component plugin is not loaded; no root object is made. A later Create of such
    // a file, in any factory, takes it as loaded.
    static void LoadAhead(const QStringList &files);

private:
    struct Plugin
    {
        QString deliverable;
        std::unique_ptr<QPluginLoader> loader;
        IPelkComponentLibrary *library = nullptr;
    };

    QObject *createObject(const QString &progId, QString &why);
    IPelkComponentLibrary *library(const QString &deliverable, QString &why);

    std::optional<QStringList> m_pluginFolders;
    QHash<QString, std::function<QObject *()>> m_builtIns;
    std::vector<Plugin> m_plugins;
};

} // namespace pelk
