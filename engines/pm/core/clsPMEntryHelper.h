// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsPMAlertHelper.h"
#include "clsPMDataHelper.h"

#include "PelkError.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What the data classes of appointments and tasks do alike for one stored entry, besides what every
// data class of the engine does (clsPMDataHelper): the entry read for the current employee
// (to change: only one he owns or created), its delete, its write together with the rewrite of its
// alert in one transaction and the case look-up for the dialogs. The kind of entry is told by a
// Kind; each helper keeps its dialogs and what its saves compare.
class clsPMEntryHelper : public clsPMDataHelper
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

protected:
    explicit clsPMEntryHelper(Kind cKind);
    ~clsPMEntryHelper() override;

    // The fields of a row that a write takes (see RecordFields); a new entry is keyed by sKey and
    // created by sCreator where the kind says so.
    virtual QString WrittenFields(const QString &sDataXml, bool bUpdate, const QString &sKey,
                                  const QString &sCreator) const = 0;

    // The fields of a row named in cFieldNames (names without regard to case, the first of a name),
    // but for cLeftOut, then cAdded; an empty text when none are left. Throws for a row that is not
    // XML.
    static QString RecordFields(const QString &sDataXml, const QStringList &cFieldNames, const QStringList &cLeftOut,
                                const QList<QPair<QString, QString>> &cAdded = {});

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

private:
    Kind m_kind;
};
