// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostDataDbFixture.h"
#include "TplMgmtSeed.h"

#include "HostMduPelk.h"
#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"

#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <functional>

// The tests of a group-tree management window (templates, materials) on a seeded firm database with
// the shared management rows (TplMgmtSeed): the host started with a recording test library or with
// the installed one, the window opened by its command, and what the tests read of it.
template <class Window>
class GroupMgmtWindowTest : public HostDataOnFirmDatabase
{
protected:
    // sCommand opens the window named sWindowName; eListener is the data-change id it listens to.
    GroupMgmtWindowTest(const char *sCommand, const char *sWindowName, DataChangeIDEnum eListener)
        : m_command(QString::fromLatin1(sCommand))
        , m_windowName(QString::fromLatin1(sWindowName))
        , m_listener(eListener)
    {
    }

    // After the rows and the root option: the folders, the lookup lists in the test folder, the test
    // library sLib beside the host's own commands, the windows registered and kUser logged on.
    void StartWithTestLibrary(const QString &sLib)
    {
        SetFolders();
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/hostcmd.cfg"),
                                dir.filePath(QStringLiteral("hostcmd.cfg"))));
        ASSERT_NO_FATAL_FAILURE(StartLibraries(HostFixture::LibXml(sLib)));
    }

    // As StartWithTestLibrary with the installed library class sLibClass configured by its file
    // sCfgFile of the installation; useTemp gets the host's temp folder once it exists.
    void StartWithInstalledLibrary(const QString &sLibClass, const char *sCfgFile,
                                   const std::function<void(const QString &)> &useTemp = {})
    {
        SetFolders();
        QString temp;
        ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
        ASSERT_TRUE(QDir().mkpath(temp));
        if (useTemp)
            useTemp(temp);
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        for (const char *cfg : {"hostcmd.cfg", sCfgFile}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + QLatin1String(cfg),
                                    dir.filePath(QLatin1String(cfg))));
        }
        ASSERT_NO_FATAL_FAILURE(StartLibraries(
            HostFixture::LibXml(sLibClass, {QStringLiteral("cfgfile=") + QLatin1String(sCfgFile)})));
    }

    Window *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(m_command))) << host->GetLastError().toStdString();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == m_windowName && window->isVisible())
                return qobject_cast<Window *>(window);
        }
        return nullptr;
    }

    static QTreeWidget *Tree(Window *w) { return FindControl<QTreeWidget>(w, "tvGroup"); }
    static PucDataList *List(Window *w) { return FindControl<PucDataList>(w, "pdlList"); }

    static QTreeWidgetItem *Node(Window *w, const QString &sKey)
    {
        for (QTreeWidgetItemIterator it(Tree(w)); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == sKey)
                return *it;
        }
        return nullptr;
    }

    static QStringList TopKeys(Window *w)
    {
        QStringList keys;
        for (int i = 0; i < Tree(w)->topLevelItemCount(); ++i)
            keys.append(Tree(w)->topLevelItem(i)->data(0, Qt::UserRole).toString());
        return keys;
    }

    static QAction *Entry(Window *w, const char *name)
    {
        auto *action = static_cast<QWidget *>(w)->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    static void Trigger(Window *w, const char *name)
    {
        auto *action = static_cast<QWidget *>(w)->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    // Selects the node and loads its list, as a double click does.
    static void Show(Window *w, const QString &sKey)
    {
        QTreeWidgetItem *node = Node(w, sKey);
        ASSERT_NE(node, nullptr) << sKey.toStdString();
        Tree(w)->setCurrentItem(node);
        ASSERT_NO_FATAL_FAILURE(Trigger(w, "mGLoadData"));
    }

    // The label edit's box, when one is open.
    static QLineEdit *Editor(Window *w)
    {
        QTreeWidget *tree = Tree(w);
        for (QLineEdit *e : tree->findChildren<QLineEdit *>()) {
            if (e->isVisible())
                return e;
        }
        return nullptr;
    }

    // The keys the list holds, in its order.
    static QStringList Listed(Window *w)
    {
        QStringList keys;
        QString key;
        for (qint32 i = 0; List(w)->GetDataItemByIndex(i, key); ++i)
            keys.append(key);
        return keys;
    }

    // The window's listener told of a change.
    void Notify(qint32 eType, qint32 nDCID, const QString &sGUID)
    {
        auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(m_listener));
        ASSERT_NE(listener, nullptr);
        QString row;
        listener->DataChangeNotify(eType, nDCID, sGUID, &row);
    }

    QString Scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

private:
    void SetFolders()
    {
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
    }

    void StartLibraries(const QString &sLibXml)
    {
        clsCmdHandlerLibMgr *libraries = host->GetCHLMgr();
        ASSERT_TRUE(libraries->Parse(
            QStringLiteral("<libs>") + sLibXml +
            HostFixture::LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=hostcmd.cfg")}) +
            QStringLiteral("</libs>")))
            << libraries->GetLastError().toStdString();
        ASSERT_TRUE(libraries->InitializeLibs()) << libraries->GetLastError().toStdString();
        phost::RegisterMgmtWindows();
        ASSERT_NO_FATAL_FAILURE(LogOn(tplmgmt::kUser, QStringLiteral("zhangming"), tplmgmt::kEmp));
    }

    QString m_command;
    QString m_windowName;
    DataChangeIDEnum m_listener;
};
