// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseItemTabPage.h"
#include "HostOnTestDatabase.h"
#include "frmCHLCaseItem.h"

#include "MessageRecorder.h"

#include "DbConnection.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTabWidget;

// A tab page that writes down what the window asks of it in one shared log ("load 3",
// "select 2 C1", "delete 3 T1", "sfb", "charge", "collect", "save"), holds the row keys
// the test gives it and answers the general tab's change questions as told.
class RecordingPage : public CaseItemTabPage
{
    Q_OBJECT

public:
    RecordingPage(qint32 nTab, QStringList *cLog);

    void LoadTab(const QString &sData) override;
    void UpdateTabButtons(bool bEnabled) override;
    QString FocusedRowKey() const override { return focused; }
    void SelectRow(const QString &sKey) override;
    qint32 DeleteRow(const QString &sKey) override;
    bool HasRow(const QString &sKey) override { return rows.contains(sKey); }
    void SetListIcons(const QMap<qint32, QIcon> &cIcons, qint32 nMaskColor) override;
    QTabWidget *InnerTabStrip() const override { return innerStrip; }
    bool CollectChanges(QString &sChanges) override;
    bool SaveChanges() override;
    void RefreshSFBCategory(const QString &) override { m_log->append(QStringLiteral("sfb")); }
    void RefreshChargeInfo(const QString &) override { m_log->append(QStringLiteral("charge")); }

    qint32 tab;
    QStringList rows;
    QString focused;
    QString lastData;
    bool buttonsEnabled = false;
    QMap<qint32, QIcon> icons;
    // The general tab's answers.
    QString changes;
    bool failCollect = false;
    bool failSave = false;
    QTabWidget *innerStrip = nullptr;

private:
    QStringList *m_log;
};

// The case window on a seeded firm database with the installed definitions and the window command
// library: the lead lawyer holds every right on the case, the sharee only "case.ref.view" by a
// sharing entry, the stranger none. Windows are made with recording pages unless useOwnPages is set.
class CaseItemOnFirmDatabase : public HostOnTestDatabase
{
protected:
    CaseItemOnFirmDatabase();

    static const QString kCase;
    static const QString kOtherCase;
    static const QString kLead;
    static const QString kLeadUser;
    static const QString kSharee;
    static const QString kShareeUser;
    static const QString kStranger;
    static const QString kStrangerUser;
    static const QString kDoc;

    void SetUp() override;
    void TearDown() override;

    void LogOn(const QString &sUser, const QString &sEmp);
    // Grants the user a right on the case by a sharing entry.
    void Share(const QString &sUser, const QString &sRight, const QString &sCase = kCase);
    // Loads a definition file over the installed ones (host/tests/funclib/...).
    void UseDefinitions(const QString &sFile);
    void execute(const QString &sql, const QVariantList &values = {});
    // "case.opencasebyguid" through the host: an empty text, or the host's error.
    QString OpenCase(const QString &sCase, bool bReadOnly = false);
    // The window last made, or none.
    frmCHLCaseItem *Window() const;
    RecordingPage *Page(qint32 nTab) const;
    // Raises an event on the host's listener of the group of nDCID.
    void Notify(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sParam);
    // A data row as events carry it.
    static QString Row(const QStringList &cColumns);

    pelk::db::Connection conn;
    MessageRecorder messages;
    bool useOwnPages = false;
    // Command libraries started ahead of the built-in ones (HostFixture::LibXml), set before SetUp.
    QString leadingLibsXml;
    QStringList log;
    std::vector<QPointer<frmCHLCaseItem>> made;
    // Runs when a window is made, after the view right was granted and before the window reads.
    std::function<void()> onWindowMade;
    std::vector<RecordingPage *> pages;
};
