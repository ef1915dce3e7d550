// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostInstallationTest.h"
#include "HostTestSupport.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

// A test installation whose host runs the installed command libraries, with a user logged on, and
// opens the management windows by their window commands. Tests fill the database in Seed, before
// the libraries start, so that the libraries' lookup lists read it.
class OrgMgmtWindowTest : public HostInstallationTest
{
protected:
    static inline const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
    static inline const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
    static inline const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
    static inline const QString kAdminsRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HostInstallationTest::SetUp());
        conn.open(database().connectionString());
        ASSERT_NO_FATAL_FAILURE(Seed());
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
        ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
        ASSERT_NO_FATAL_FAILURE(LogOnAs(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        phost::RegisterMgmtWindows();
    }

    void TearDown() override
    {
        DeleteTopLevelWindows(m_windowName);
        HostInstallationTest::TearDown();
    }

    virtual void Seed() {}

    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    QString Value(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sql, values});
        return rs->atEnd() || rs->field(0).value().isNull() ? QStringLiteral("<null>") : rs->field(0).value().toString();
    }

    void LogOnAs(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(sUserGUID, sUserID, sEmpGUID))) << user->GetLastError().toStdString();
    }

    // Runs the window command and answers the visible window it opened.
    template <class Window>
    Window *Open(const QString &sCommand, const QString &sWindowName)
    {
        m_windowName = sWindowName;
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(sCommand))) << host->GetLastError().toStdString();
        Window *found = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == sWindowName && window->isVisible())
                found = qobject_cast<Window *>(window);
        }
        EXPECT_NE(found, nullptr);
        return found;
    }

    // Saves the window's picture in PELK_GRAB_DIR when it is set, for a person to look at.
    void Grab(QWidget *w, const QString &sName) const
    {
        const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
        if (folder.isEmpty())
            return;
        w->grab().save(QDir(folder).filePath(
            QStringLiteral("%1-%2x%3-%4.png")
                .arg(sName)
                .arg(w->width())
                .arg(w->height())
                .arg(QString::fromStdString(pelk::db::test::backendParamName({GetParam(), 0})))));
    }

    // Every shown push button and the named labels show their whole captions, and lie wholly inside
    // the controls that hold them (the window itself may be smaller than its layout area).
    static void ExpectTextsUnclipped(QWidget *w, const QStringList &cLabels)
    {
        QList<QWidget *> controls;
        for (QPushButton *button : w->findChildren<QPushButton *>()) {
            if (!button->isVisibleTo(w))
                continue;
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
                << button->objectName().toStdString();
            controls.append(button);
        }
        for (const QString &name : cLabels) {
            auto *label = w->findChild<QLabel *>(name);
            EXPECT_NE(label, nullptr) << name.toStdString();
            if (!label)
                continue;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name.toStdString();
            controls.append(label);
        }
        for (QWidget *control : controls) {
            for (QWidget *holder = control->parentWidget(); holder && holder != w; holder = holder->parentWidget()) {
                const QRect inHolder(control->mapTo(holder, QPoint(0, 0)), control->size());
                EXPECT_TRUE(holder->rect().contains(inHolder))
                    << control->objectName().toStdString() << " in " << holder->objectName().toStdString();
            }
        }
    }

    pelk::db::Connection conn;

private:
    QString m_windowName;
};
