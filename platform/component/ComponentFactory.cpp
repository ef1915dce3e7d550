// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComponentFactory.h"

#include "IPelkComponentLibrary.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QPluginLoader>
#include <QtCore/QThread>

namespace {

// Refusal details are for whoever turns the category on; off by default.
Q_LOGGING_CATEGORY(lcComponent, "pelk.component", QtInfoMsg)

// ASCII only: a name that could hold a separator, a point or a dot-dot never reaches the file system.
bool isIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

bool isComponentPlugin(QPluginLoader &loader)
{
    return loader.metaData().value(QStringLiteral("IID")).toString() ==
           QLatin1String(qobject_interface_iid<IPelkComponentLibrary *>());
}

// The plugins loaded ahead that no factory has taken yet; their loaders belong to the main thread.
QMutex g_aheadMutex;
// Each under the file name it was loaded by, as Create will name it.
std::vector<std::pair<QString, std::unique_ptr<QPluginLoader>>> g_loadedAhead;

std::unique_ptr<QPluginLoader> takeLoadedAhead(const QString &file)
{
    const QMutexLocker lock(&g_aheadMutex);
    for (auto it = g_loadedAhead.begin(); it != g_loadedAhead.end(); ++it) {
        if (it->first == file) {
            std::unique_ptr<QPluginLoader> loader = std::move(it->second);
            g_loadedAhead.erase(it);
            return loader;
        }
    }
    return nullptr;
}

} // namespace

namespace pelk {

ComponentFactory::ComponentFactory() = default;

ComponentFactory::~ComponentFactory() = default;

QString ComponentFactory::DefaultPluginFolder()
{
    // Without an application object Qt cannot tell the program folder, and an empty one would turn
    // the relative place into a folder below the file system's root.
    if (!QCoreApplication::instance())
        return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/pelk/plugins"));
}

QStringList ComponentFactory::PluginFolders() const
{
    if (m_pluginFolders)
        return *m_pluginFolders;
    const QString folder = DefaultPluginFolder();
    return folder.isEmpty() ? QStringList() : QStringList{folder};
}

void ComponentFactory::SetPluginFolders(const QStringList &folders)
{
    m_pluginFolders = folders;
}

void ComponentFactory::RegisterBuiltIn(const QString &name, std::function<QObject *()> creator)
{
    if (creator)
        m_builtIns.insert(name, std::move(creator));
    else
        m_builtIns.remove(name);
}

QObject *ComponentFactory::Create(const QString &progId, QString *error)
{
    if (error)
        error->clear();
    QString why;
    QObject *object = createObject(progId, why);
    if (!object) {
        qCDebug(lcComponent).noquote() << "refused" << progId << "-" << why;
        if (error)
            *error = QStringLiteral("Specified module may not be registered - ") + progId;
    }
    return object;
}

QStringList ComponentFactory::LoadedDeliverables() const
{
    QStringList names;
    for (const Plugin &plugin : m_plugins)
        names.append(plugin.deliverable);
    return names;
}

QObject *ComponentFactory::createObject(const QString &progId, QString &why)
{
    const auto builtIn = m_builtIns.constFind(progId);
    if (builtIn != m_builtIns.cend()) {
        QObject *object = (*builtIn)();
        if (!object)
            why = QStringLiteral("the built-in creator answered nothing");
        return object;
    }

    const QStringList parts = progId.split(u'.');
    if (parts.size() != 2 || !isIdentifier(parts[0]) || !isIdentifier(parts[1])) {
        why = QStringLiteral("not of the form Deliverable.Class with identifiers");
        return nullptr;
    }

    IPelkComponentLibrary *lib = library(parts[0], why);
    if (!lib)
        return nullptr;

    // The plugin is asked with its own spelling, so it may compare names exactly.
    QString className;
    for (const QString &name : lib->ClassNames()) {
        if (name == parts[1]) {
            className = name;
            break;
        }
        if (className.isEmpty() && name.compare(parts[1], Qt::CaseInsensitive) == 0)
            className = name;
    }
    if (className.isEmpty()) {
        why = QStringLiteral("the deliverable has no such class");
        return nullptr;
    }

    QObject *object = nullptr;
    try {
        object = lib->CreateObject(className);
    } catch (...) {
        // A plugin must not throw; should one do so anyway, the request is refused like any other.
        why = QStringLiteral("the deliverable threw while creating the class");
        return nullptr;
    }
    if (!object)
        why = QStringLiteral("the deliverable created nothing");
    return object;
}

IPelkComponentLibrary *ComponentFactory::library(const QString &deliverable, QString &why)
{
    for (const Plugin &plugin : m_plugins) {
        if (plugin.deliverable.compare(deliverable, Qt::CaseInsensitive) == 0) {
            if (!plugin.library)
                why = QStringLiteral("the plugin's root object is no component library");
            return plugin.library;
        }
    }

    const QString file = PluginFile(deliverable);
    if (file.isEmpty()) {
        why = QStringLiteral("no plugin file in ") + PluginFolders().join(u';');
        return nullptr;
    }

    std::unique_ptr<QPluginLoader> loader = takeLoadedAhead(file);
    if (!loader)
        loader = std::make_unique<QPluginLoader>(file);
    // The metadata is read without loading, so a library that is no component plugin never runs.
    if (!isComponentPlugin(*loader)) {
        why = file + QStringLiteral(" is no component plugin");
        return nullptr;
    }
    QObject *root = loader->instance();
    if (!root) {
        why = loader->errorString();
        return nullptr;
    }

    Plugin plugin;
    const QString fileName = QFileInfo(file).fileName();
    plugin.deliverable = fileName.mid(3, fileName.size() - 6); // lib<Deliverable>.so
    plugin.library = qobject_cast<IPelkComponentLibrary *>(root);
    plugin.loader = std::move(loader);
    m_plugins.push_back(std::move(plugin));
    if (!m_plugins.back().library)
        why = QStringLiteral("the plugin's root object is no component library");
    return m_plugins.back().library;
}

QString ComponentFactory::PluginFile(const QString &deliverable) const
{
    const QString wanted = QStringLiteral("lib") + deliverable + QStringLiteral(".so");
    for (const QString &folder : PluginFolders()) {
        const QDir dir(folder);
        QString found;
        for (const QString &name : dir.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name)) {
            if (name == wanted) {
                found = name;
                break;
            }
            if (found.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0)
                found = name;
        }
        if (!found.isEmpty())
            return dir.absoluteFilePath(found);
    }
    return {};
}

QStringList ComponentFactory::PluginFilesOf(const QStringList &progIds) const
{
    QStringList files;
    for (const QString &progId : progIds) {
        const QStringList parts = progId.split(u'.');
        if (m_builtIns.contains(progId) || parts.size() != 2 || !isIdentifier(parts[0]) || !isIdentifier(parts[1]))
            continue;
        const QString file = PluginFile(parts[0]);
        if (!file.isEmpty() && !files.contains(file))
            files.append(file);
    }
    return files;
}

void ComponentFactory::LoadAhead(const QStringList &files)
{
    QThread *owner = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    for (const QString &file : files) {
        auto loader = std::make_unique<QPluginLoader>(file);
        // A plugin that does not load is left to Create, which tells why.
        if (!isComponentPlugin(*loader) || !loader->load())
            continue;
        if (owner)
            loader->moveToThread(owner);
        const QMutexLocker lock(&g_aheadMutex);
        g_loadedAhead.emplace_back(file, std::move(loader));
    }
}

} // namespace pelk
