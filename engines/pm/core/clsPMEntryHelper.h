// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsPMAlertHelper.h"

#include "PcuErrObject.h"

#include "PelkError.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class DataChangeListener;
class IPdaeDataAccess;
class IPelkHost;

// What the data classes of appointments and tasks do alike for one stored entry: the error holder,
// the host and its data engine, the listener of changes, the entry read for the current employee
// (to change: only one he owns or created), its delete, its write together with the rewrite of its
// alert in one transaction, the case look-up for the dialogs and the change notices. The kind of
// entry is told by a Kind; each helper keeps its dialogs and what its saves compare.
class clsPMEntryHelper
{
public:
    // What tells one kind of entry from the other.
    struct Kind
    {
        // The class named by the errors it records.
        QString className;
        // The name of the entry's call in a write's transaction, and its definitions.
        QString callName;
        QString getFunction;
        QString deleteFunction;
        // An entry not there, or not the employee's: its text.
        QString notFound;
        // A change refused since another user changed the entry: its number and text.
        qint32 changedNumber = pelk::ErrorNumber::Internal;
        QString changed;
        // The text of a write without a key; empty where a write is not refused for it.
        QString missingKey;
        PPM_ALERT_TYPE_ENUM alertType = PPAT_ALERT_TYPE_APP;
        // The id of the change notices.
        qint32 dataChangeId = 0;
    };

    QString GetLastError() const;
    void RaiseLastError() const;
    void SetHostObj(IPelkHost *cIHostObj);
    void SetDataChangeListener(DataChangeListener *cDCListener);

protected:
    explicit clsPMEntryHelper(Kind cKind);
    virtual ~clsPMEntryHelper();

    // The fields of a row that a write takes (see RecordFields); a new entry is keyed by sKey and
    // created by sCreator where the kind says so.
    virtual QString WrittenFields(const QString &sDataXml, bool bUpdate, const QString &sKey,
                                  const QString &sCreator) const = 0;

    // The fields of a row named in cFieldNames (names without regard to case, the first of a name),
    // but for cLeftOut, then cAdded; an empty text when none are left. Throws for a row that is not
    // XML.
    static QString RecordFields(const QString &sDataXml, const QStringList &cFieldNames, const QStringList &cLeftOut,
                                const QList<QPair<QString, QString>> &cAdded = {});
    // The data engine of the host; throws without one.
    IPdaeDataAccess &Engine() const;
    QString CurrentEmpGUID() const;

    // The stored row and its row version; with bToChange, only of an entry the employee owns or
    // created.
    bool ReadItem(const QString &sGUID, QString &sDataXml, bool bToChange = false, qint32 *nRowVersion = nullptr);
    bool DeleteStoredItem(const QString &sGUID);
    // The entry's write (of the fields WrittenFields takes) and the rewrite of its alert in one
    // transaction; throws on failure.
    void WriteWithAlert(const QString &sFunction, const QString &sGUID, const QString &sDataXml, bool bUpdate,
                        qint32 nRowVersion = 0);
    // The dialogs' case look-up: a failure leaves its text in sErrMsg.
    void RetrieveCase(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg);
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sDataItemXml);
    // The answer of a delete: the deleted GUID as "<data><row><col name='guid' value='...'/></row></data>".
    static QString DeletedRow(const QString &sGUID);

    static pelk::Error InternalError(const QString &sText);

    PcuErrObject m_err;
    IPelkHost *m_host = nullptr;

private:
    Kind m_kind;
    QPointer<QObject> m_engine;
    DataChangeListener *m_listener = nullptr;
};
