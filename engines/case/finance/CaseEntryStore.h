// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuEnums.h"
#include "ThisUtilsUi.h"

#include "PelkGuard.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class DataChangeListener;
class IPdaeDataAccess;
class IPelkHost;
class PcuErrObject;
class PcuGeneralItems;
class QObject;
class QWidget;

namespace pelk {
class Error;
}

// What the case contact and fee classes share: reading and changing their entries through the
// database engine, the rights a case needs before its entries are shown, the answers to their
// dialogs' events and the notices of stored changes. Every "Raise"/"Require"/"Read" throws a
// pelk::Error for pelk::guard to record.
namespace CaseEntryStore {

pelk::Error OwnError(const QString &sText);
bool SameGuid(const QString &a, const QString &b);
QString Col(const PcuGeneralItems &cRow, const char *name);

// Takes the host's database engine into cEngine when the host gives one.
void QueryEngine(IPelkHost *cHost, QPointer<QObject> &cEngine);
IPdaeDataAccess &EngineOf(QObject *cObject);
void ReadRows(QObject *cEngine, const QString &sFunction, const PcuGeneralItems &cParams, QString &sDataXml,
              bool bFirstRow);
// A dialog's row; its parse error is the error.
void ParseRow(const QString &sDataXml, PcuGeneralItems &cRow);
// The changed columns as the row of a change.
QString ChangeRowXml(const PcuGeneralItems &cChanged);

// Runs sFunction as the one step sStep with its parameters and the change row. A row changed by
// another user since it was read refuses the change with sChangedText.
void RunVersionedChange(QObject *cEngine, const QString &sStep, const QString &sFunction,
                        const QList<QPair<QString, QString>> &cParams, const QString &sChangedXml,
                        const QString &sChangedText);

// The cases a command may touch: a case is added only when the user holds the right on it.
class CaseRights
{
public:
    // Raises unless the user holds sRight on the case; a granted case is remembered.
    void Require(IPelkHost *cHost, const QString &sCaseGuid, const QString &sRight);
    // Raises sNotFound unless the user may view the case at all: a case read by GUID or number that
    // he may not see is not there for him.
    static void RequireVisible(IPelkHost *cHost, QObject *cEngine, const QString &sCaseGuid,
                               const QString &sNotFound);
    bool IsAllowed(const QString &sCaseGuid) const;

private:
    QStringList m_allowed;
};

// An event's answer: on failure sErrMsg is the recorded message or the default.
void Answer(const PcuErrObject &cErr, bool bOk, QString &sErrMsg, const QString &sDefault);
void Notify(DataChangeListener *cListener, qint32 eType, qint32 nDCID, const QString &sDataID,
            const QString &sParam);

// Opens an entry's dialog modally, Dialog's events answered by cEvents, and unloads it again; cMember
// names the open dialog meanwhile. A new entry's dialog takes the case by GUID before its ID (a
// case not found leaves it without one), then fPrepareNew sets what else it starts with. After OK
// sResultXml is the dialog's row as fAnswer gives it back. False with the error recorded in cErr.
template <class Dialog, class Events, class PrepareNew, class AnswerRow>
bool ShowEntryDialog(PcuErrObject &cErr, Dialog *&cMember, Events *cEvents, IPelkHost *cHost, bool bEdit,
                     const QString &sCaseGuid, const QString &sCaseID, const QString &sItemXml,
                     QString &sResultXml, QWidget *ParentForm, PrepareNew fPrepareNew, AnswerRow fAnswer)
{
    std::unique_ptr<Dialog> dialog;
    const bool done = pelk::guard(cErr, false, [&] {
        dialog = std::make_unique<Dialog>(ParentForm);
        cMember = dialog.get();
        dialog->SetEvents(cEvents);
        dialog->SetHostObj(cHost);
        if (bEdit) {
            dialog->SetCaseGUID(sCaseGuid);
        } else {
            if (!sCaseGuid.isEmpty())
                dialog->SetCaseGUID(sCaseGuid);
            else if (!sCaseID.isEmpty())
                dialog->SetCaseID(sCaseID);
            fPrepareNew(*dialog);
        }
        // A case the server could not be asked for opens no dialog whose OK could only ask for a case:
        // the outage was told, and the command ends as cancelled.
        if (dialog->CaseUnreachable())
            return true;
        dialog->Load();
        dialog->SetMode(bEdit ? PCU_DIOPMODE_EDIT : PCU_DIOPMODE_NEW);
        if (bEdit)
            dialog->SetData(sItemXml);
        ThisUtils::PositionForm(dialog.get(), ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        if (dialog->InputOK()) {
            QString rowXml;
            dialog->GetData(rowXml);
            sResultXml = fAnswer(rowXml);
        }
        return true;
    });
    if (dialog)
        dialog->Unload();
    cMember = nullptr;
    return done;
}

} // namespace CaseEntryStore
