// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocDialogEvents.h"
#include "IPdaeDataAccess.h"
#include "InputTestHost.h"
#include "ListTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class PdsLookupDataMgr;
class QWidget;

// The owner of a record dialog as the tests play it: a few cases it knows, the next document number of
// each, whether the user may add documents to it, and the answers to the add and update events. Every
// event is noted as "Event(arg|arg...)"; the rows the dialog handed over are kept.
class FakeRecordOwner : public ICaseDocDialogEvents
{
public:
    struct Case
    {
        QString guid;
        QString id;
        QString nextDocId;
        // A case the user may not add documents to is answered as one that is not there.
        bool mayAddDocs = true;
    };

    QList<Case> cases;
    QStringList calls;
    QStringList rows;
    QString addRefusal;
    QString updateRefusal;
    QString nextIdRefusal;

    void GetNextCaseDocIDAction(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID,
                                QString &sErrMsg) override;
    void RetrieveCaseDataAction(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override;
    void GetLetterHeadTplListAction(QString &, QString &sErrMsg) override;
    void RetrieveCaseDocListAction(const QString &, QString &, QString &sErrMsg) override;
    void DataToAddAction(const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename, QString &sErrMsg,
                         bool &bCanceled) override;
    void DataToUpdateAction(const QString &sGuid, QString &sDataXml, QString &sErrMsg) override;
    void UpdateCaseDocFileAction(const QString &, const QString &, QString &sErrMsg) override;
};

// A host that hands out a lookup-data manager and the current employee, notes the skin clients and
// gives each the skin when it registers, and answers commands through InputTestHost's handler.
class RecordTestHost : public InputTestHost
{
public:
    QString empGuid;
    PdsLookupDataMgr *lookup = nullptr;
    IPelkSkin *skin = nullptr;
    QList<QObject *> skinClients;

    QString GetCurrentEmpGUID() override { return empGuid; }
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override;
    bool RegisterSkinClient(QObject *cObj) override;
    bool UnRegisterSkinClient(QObject *cObj) override;
};

// The contacts the selectors read, in place of the data access engine: "con.getcontactitem" answers the
// row of the contact named by "guid", the searches answer every contact; each call is noted as
// "function|name=value|...".
class ContactTestData : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    QList<TestRow> contacts;
    QStringList calls;

    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override;
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};
// A person as the contact rows carry one.
TestRow Person(const QString &guid, const QString &id, const QString &name);

// A lookup-data manager whose cache holds the given lists (id, rows), written as the database service
// keeps them on disk; nothing is fetched.
class CachedLookups
{
public:
    CachedLookups(const QList<std::pair<QString, QList<TestRow>>> &lists);
    ~CachedLookups();
    PdsLookupDataMgr *manager() const { return m_mgr.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PdsLookupDataMgr> m_mgr;
};

// The firm's employees of the tests: E1 张明 (the current user), E2 李华.
extern const QString kEmpZhang;
extern const QString kEmpLi;
QList<TestRow> EmployeeRows();

// Row helpers: a row of (name, value) items; the items of a row as "name=value" or with their type
// and extra values as "name=value/type/extra".
QString RowOf(const QList<std::pair<QString, QString>> &items);
QStringList ItemsOf(const QString &rowXml, bool bWithTypes = false);
QString ItemValue(const QString &rowXml, const QString &sName);

// The options of a command XML as "name=value", the command's name first.
QStringList CommandParts(const QString &cmdXml);

// The widget that has the focus now, by object name ("" for none).
QString FocusName();

// The cases, record and messages the record dialog tests share.
extern const QString kCase1;
extern const QString kRecord;
extern const QString kNoCase;
extern const QString kNotFound;
extern const QString kAskSave;
// The tests' clock: every "now" of the dialogs.
extern const QDateTime kNow;

// A time in the fixed form "yyyy-MM-dd HH:mm:ss".
QDateTime at(const char *text);

template <class T>
T *Ctl(const QWidget *w, const char *name)
{
    return FindControl<T>(w, name);
}

// A record dialog test: the dialogs' clock at `now`, a host for the current employee (E1) with the
// given cached lists whose commands are noted in `printed` and refused with `printRefusal` when set,
// and the scripted owner. Each dialog is opened as the owner opens one.
class CaseRecordDialogFixture : public ::testing::Test
{
protected:
    explicit CaseRecordDialogFixture(const QList<std::pair<QString, QList<TestRow>>> &lists);
    ~CaseRecordDialogFixture() override;

    // Options only for a new record.
    template <class T>
    std::unique_ptr<T> Open(qint32 mode, const QString &row, const QString &options = {})
    {
        auto dialog = std::make_unique<T>();
        dialog->SetEvents(&owner);
        dialog->SetHostObj(&host);
        if (mode == 0)
            dialog->SetOption(options);
        dialog->SetMode(mode);
        dialog->SetData(row);
        EXPECT_TRUE(ShowActive(dialog.get()));
        return dialog;
    }

    // Types a case number into the box and leaves it with Enter.
    static void TypeCaseID(QWidget *d, const QString &text);
    static void Click(QWidget *d, const char *name);

    QDateTime now = kNow;
    CachedLookups lookups;
    RecordTestHost host;
    FakeRecordOwner owner;
    MessageRecorder messages;
    QStringList printed;
    QString printRefusal;
};
