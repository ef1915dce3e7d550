// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseItemTestSupport.h"
#include "HostTestSupport.h"
#include "TestLibs/case/TestCaseTabsLib.h"

#include "clsCmdHandlerLibMgr.h"

#include "IPelkHost.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucMenuButton.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

// The case window with its own pages on a seeded firm database of both backends, the installed
// definitions and lookup lists, and the recording library TestCaseTabsLib in place of the case,
// contact, personal-management, report and e-mail libraries; every command it claims has its right
// key. The lead lawyer holds every right on the case.
class CaseTabsDb : public CaseItemOnFirmDatabase
{
protected:
    static inline const QString kLib = QStringLiteral("HostTestLibs.TestCaseTabsLib");

    void SetUp() override
    {
        useOwnPages = true;
        leadingLibsXml = HostFixture::LibXml(kLib);
        ASSERT_NO_FATAL_FAILURE(CaseItemOnFirmDatabase::SetUp());
        qint32 n = 0;
        const QStringList keys = TestCaseTabsLib::CaseTabsCommands() << QStringLiteral("PelkRptService.CaseContact");
        for (const QString &key : keys) {
            execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) SELECT CAST($1 AS TEXT), "
                                   "CAST($2 AS TEXT), CAST($1 AS TEXT) WHERE NOT EXISTS "
                                   "(SELECT 1 FROM s_sys_func WHERE func_uid = CAST($1 AS TEXT))"),
                    {key, QStringLiteral("9936%1").arg(++n, 4, 10, QLatin1Char('0'))});
        }
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        for (const char *list : {"s_s_case_type", "s_s_case_status", "s_s_case_charge_type", "s_s_case_abroad_type",
                                 "s_l_case_phase", "s_l_case_role_type", "s_s_case_contact_type",
                                 "s_s_case_contact_side", "s_s_doc_type", "s_s_doc_category", "s_s_doc_file_type",
                                 "s_s_app_type", "s_s_emp_type", "s_s_contact_gender", "s_s_contact_customer_type"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list << lookup->GetLastError().toStdString();
    }

    // A sharing entry that denies the user a right (and every right below it) on the case; Allow
    // takes it back.
    void Deny(const QString &sUser, const QString &sRight)
    {
        execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                               "SELECT $1, 1, $2, _guid_, 0 FROM s_sys_res_func WHERE _type_ = 1 AND res_uid = $3"),
                {kCase, sUser, sRight});
    }
    void Allow(const QString &sUser, const QString &sRight)
    {
        execute(QStringLiteral("DELETE FROM d_access_res WHERE user_guid = $1 AND access_type = 0 AND res_func_guid IN "
                               "(SELECT _guid_ FROM s_sys_res_func WHERE _type_ = 1 AND res_uid = $2)"),
                {sUser, sRight});
    }

    // Opens the case and shows the tab (1 to 6), loading it.
    void Show(qint32 nTab, bool bReadOnly = false)
    {
        if (!Window()) {
            ASSERT_EQ(OpenCase(kCase, bReadOnly), QString());
            Window()->show();
            Window()->resize(900, 640);
        }
        Window()->TabStrip()->setCurrentIndex(nTab - 1);
        QApplication::processEvents();
    }

    template <class T = QWidget>
    T *Ctl(const char *name) const
    {
        T *found = Window()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool Enabled(const char *name) const { return Ctl(name)->isEnabled(); }
    // "x" for each enabled control, "-" for each disabled one, in order.
    QString States(std::initializer_list<const char *> cNames) const
    {
        QString states;
        for (const char *name : cNames)
            states += Enabled(name) ? u'x' : u'-';
        return states;
    }
    // The same for menu entries ("h" for a hidden one).
    QString EntryStates(const char *menu, std::initializer_list<const char *> cKeys) const
    {
        QString states;
        for (const char *key : cKeys) {
            const PucMenuItem *entry = Ctl<PucMenuButton>(menu)->Item(QString::fromLatin1(key));
            states += !entry ? u'?' : !entry->Visible() ? u'h' : entry->Enabled() ? u'x' : u'-';
        }
        return states;
    }

    QObject *Lib() const { return dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(kLib)); }
    QStringList Sent() const { return Lib()->property("names").toStringList(); }
    // The last command sent: its name and options "name=value" in order.
    QStringList Last() const
    {
        const QStringList commands = Lib()->property("commands").toStringList();
        PcuGeneralItems items;
        if (commands.isEmpty() || !items.Parse(commands.back()))
            return {};
        QStringList text{Sent().back()};
        for (qint32 i = 1; i <= items.Count(); ++i)
            text << items.Item(i)->Name() + u'=' + items.Item(i)->Value();
        return text;
    }

    void Choose(const char *menu, const char *key)
    {
        PucMenuItem *entry = Ctl<PucMenuButton>(menu)->Item(QString::fromLatin1(key));
        ASSERT_NE(entry, nullptr) << key;
        entry->Action()->trigger();
    }
    QString Messages() const { return messages.texts().join(u'|'); }

    // Grabs the shown tab at the window's least size and a larger one (PELK_GRAB_DIR) and checks that
    // every caption of its button row fits its button.
    void GrabTab(qint32 nTab, const QString &sName)
    {
        for (const QSize size : {QSize(640, 510), QSize(1280, 800)}) {
            Window()->resize(size);
            QApplication::processEvents();
            GrabForReview(Window(), QStringLiteral("%1_%2x%3").arg(sName).arg(size.width()).arg(size.height()));
            for (QWidget *button : Window()->TabPage(nTab)->ButtonRow()) {
                auto *push = qobject_cast<QPushButton *>(button);
                ASSERT_NE(push, nullptr);
                EXPECT_LE(push->fontMetrics().horizontalAdvance(push->text()) + 8, push->width())
                    << push->text().toStdString();
                EXPECT_TRUE(push->isVisible()) << push->objectName().toStdString();
            }
        }
    }
};
