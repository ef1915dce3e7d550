// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseClassFactory.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

class IPelkHost;
class QDialog;

// The seven events the new-case wizard raises while it is shown, answered by its driver (the case
// core). The wizard checks and writes nothing itself. Every answer ends with sErrMsg: empty when the
// action succeeded; otherwise the wizard shows it as an error and stays open.
class INewCaseWizardEvents
{
public:
    virtual ~INewCaseWizardEvents() = default;

    // Whether the number sID is taken by a case other than sExcludeGUID (empty: any case).
    virtual void CheckCaseIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed, QString &sErrMsg) = 0;
    // The side-A contacts of sConListXml (contact rows) need a phone and an address; sResurtXml receives
    // the contact read last.
    virtual void CheckConInfoAction(const QString &sConListXml, QString &sResurtXml, QString &sErrMsg) = 0;
    // Stores the case dataset sDataXml as a new case sCaseGuid; an empty sErrMsg marks the case stored.
    virtual void DataToAddAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) = 0;
    // Stores the dataset over the stored case.
    virtual void DataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) = 0;
    // Stores the case row sDataXml alone.
    virtual void SimpleCaseDataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) = 0;
    // The conflicts of the contacts sContactList for the case; sCheckResult empty when there are none.
    virtual void CheckConflictAction(const QString &sCaseGuid, const QString &sContactList, QString &sCheckResult,
                                     QString &sErrMsg) = 0;
    // The number of the stored case.
    virtual void GeneratCaseIDAction(const QString &sCaseGuid, QString &sCaseID, QString &sErrMsg) = 0;
};

// The new-case wizard ("frmNewCase") as its driver uses it: made for one showing, given the host, the
// receiver of its events and its starting dataset, shown modally, then read. The case dataset holds
// the blocks "case", "sfb", "contact" and (hourly charging) "hourrate".
class INewCaseWizard
{
public:
    virtual ~INewCaseWizard() = default;

    // The window itself; owned by the object that implements this contract.
    virtual QDialog *Dialog() = 0;
    // The receiver of the events (owned by the caller); it outlives the showing.
    virtual void SetEvents(INewCaseWizardEvents *cEvents) = 0;
    // The host (owned by the host). sysForce (1 or 0) is taken and does not change what the wizard does.
    virtual void SetHostObj(IPelkHost *cIHostObj, qint32 sysForce) = 0;
    // Fills the pages from the dataset; bCaseCreated marks the case as stored, so that its saves update.
    virtual bool SetData(const QString &sCaseDatasetXml, bool bCaseCreated) = 0;
    virtual bool GetData(QString &sCaseDatasetXml) = 0;
    // True once "完成(&F)" stored the case, or a save with "保存(&S)" succeeded; closing keeps it.
    virtual bool InputOK() const = 0;
    // The case has been stored (by SetData or the first successful add).
    virtual bool CaseCreated() const = 0;
    // The case's GUID, made by the wizard at its first save when it was given none.
    virtual QString caseguid() const = 0;
    virtual QString CaseID() const = 0;
    // The user asked to open the case once finished.
    virtual bool OpenOnFinish() const = 0;
};

// The wizard comes with its own windows; until it registers its factory, no wizard can be shown.
using NewCaseWizardFactory = CaseClassFactory<INewCaseWizard>;
