// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsHostDataHelper.h"

#include "PelkError.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class DataChangeListener;
class IPdaeDataAccess;
class IPelkHost;
class PcuGeneralItems;

// What the library's data classes (the template and the material class, the master-data items' frame)
// do alike beyond the foundation (error holder, host, engine, current employee): the class's manage right, the listener of changes and the notices sent to it, the
// keyed reads, the row version and the counted write of one record, the check of a used number, the
// download of a stored file, the row an edit was opened with, and the delete announced. Each class
// keeps its own texts, definitions and dialogs.
class clsLibDataHelper : public clsHostDataHelper
{
public:
    // One uniqueness check of a record.
    struct UsedCheck
    {
        // The dialog's name of the check ("name", "id", "desc").
        QString check;
        // The function; with a twin, the one ending in "except" runs when an item is left out.
        QString function;
        bool exceptTwin = true;
        // The parameter carrying the value; the exclusion goes as "excludeguid".
        QString param;
        // The answer's column: a whole number above 0 means used.
        QString flagColumn;
        // The row's column holding the checked value.
        QString rowColumn;
        // When the check itself fails without an error text.
        QString failText;
        // What the user reads when the value is used (also when the index refused it).
        QString usedText;
    };
    // The words of one class.
    struct Names
    {
        // Names the errors recorded.
        QString className;
        // The id of the change notices.
        qint32 dataChangeId = 0;
        // The right whose holder may change and delete what others own; none for a class without one.
        QString manageRight;
        // The check of the record's number (its row's column, the refusal when it is taken); none for a
        // class with checks of its own.
        UsedCheck idCheck;
    };

    // Keeps the host and the data access engine it grants; a helper taken off its host keeps none of
    // the old host's, so it writes nothing through it.
    void SetHostObj(IPelkHost *cIHostObj) { TakeHostEngine(cIHostObj, true); }
    // May be none: nothing is announced then.
    void SetDataChangeListener(DataChangeListener *cDCListener);

    // An error of the class with its own text.
    static pelk::Error InternalError(const QString &sText);

protected:
    explicit clsLibDataHelper(Names cNames);
    virtual ~clsLibDataHelper();

    // Runs cDelete (which throws with the reason when it deleted nothing) as a public step and
    // announces the record deleted with an empty row; sResultXml: DeletedRow.
    bool AnnouncedDelete(const QString &sItemGUID, QString *sResultXml, const std::function<void()> &cDelete);
    // "<data><row><col name='guid' value='…'/></row></data>" with the GUID escaped.
    static QString DeletedRow(const QString &sGUID);

    // The engine tells its failures as text; they travel on as the class's own error.
    [[noreturn]] static void RaiseEngineError(const IPdaeDataAccess &cEngine);

    // "1" when the user holds the class's manage right, else "0"; a failed check refuses.
    QString ManageFlag() const;
    // The host's option sName of "@database" (group sGroupID), sDefault when it is not set; throws
    // without the host's options.
    QString DatabaseOption(const QString &sName, const QString &sGroupID, const QString &sDefault) const;
    // The host's folder sName ("@tempfolder" …) ending in "/"; throws sMissing when it has none.
    QString HostFolder(const QString &sName, const QString &sMissing) const;
    // The recorded error's text, or sFixedText when none is recorded.
    QString FailureText(const QString &sFixedText) const;
    // Tells the listener (when one is held) under the class's data-change id.
    virtual void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);
    DataChangeListener *Listener() const;

    // The row sFunction answers for the key ("guid") and the current employee ("empguid"); empty
    // when it answers none.
    QString KeyedRow(const QString &sFunction, const QString &sGUID) const;
    // The same as a public step: the error recorded, sRowXml empty on failure.
    bool GetKeyedRow(const QString &sFunction, const QString &sGUID, QString &sRowXml);
    // The record's row version by sFunction; throws sNotFound when there is no such record.
    qint32 RowVersion(const QString &sFunction, const QString &sGUID, const QString &sNotFound) const;
    // Runs sFunction for the record and the current employee with the manage flag (and the row, when
    // given) alone in a transaction and answers how many rows it changed. The write itself holds the
    // rule of who may change what: what it refuses changes no row.
    qint32 RunCountedWrite(const QString &sFunction, const QString &sGUID, const QString *sDataXml);
    // The check for sValue leaving out sExcludeGUID (none when empty); throws the engine's error.
    bool IsUsed(const UsedCheck &cCheck, const QString &sValue, const QString &sExcludeGUID) const;
    // Whether another record than sExcludeGUID (none when empty) holds the number.
    bool IsIdUsed(const QString &sID, const QString &sExcludeGUID) const;
    // After a refused write: what cAsk answers for the row sDataXml ("" when the row cannot be read or
    // the asking fails). The recorded error stays the write's.
    QString AskAfterRefusal(const QString &sDataXml, const std::function<QString(const PcuGeneralItems &)> &cAsk);
    // After a refused write: the refusal of a used number when the row's number is now taken, else "".
    // The recorded error stays the write's.
    QString IdUsedRefusal(const QString &sGUID, const QString &sDataXml);
    // The stored file sFileGUID written to sLocalFile by the download sFunction.
    void DownloadFileItem(const QString &sFunction, const QString &sFileGUID, const QString &sLocalFile) const;

    // The record the edit dialog was opened with: a save writes only what the user changed against it.
    void KeepReadRow(const QString &sGUID, const QString &sRowXml);
    // The row kept for sGUID; empty when the one kept is another's.
    QString ReadRow(const QString &sGUID) const;
    // After a save: what is stored now (read by sFunction) is what a next save compares against; a
    // read-back that fails or finds nothing keeps none and leaves the save standing.
    void KeepStored(const QString &sFunction, const QString &sGUID);

private:
    Names m_names;
    QPointer<DataChangeListener> m_listener;
    QString m_readGUID;
    QString m_readRowXml;
};
