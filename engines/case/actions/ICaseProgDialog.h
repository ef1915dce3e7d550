// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class DataChangeListener;
class IPelkHost;
class QDialog;

// The events of the progress-log window and the progress-entry dialog, answered by the case actions
// helper while they are shown. Every answer ends with sErrMsg: empty when the request succeeded;
// otherwise the window shows it and stays open.
class ICaseProgDialogEvents
{
public:
    virtual ~ICaseProgDialogEvents() = default;

    // The case's progress entries (data XML).
    virtual void RetrieveCaseProgInfoListAction(const QString &sCaseGUID, QString &sListXml, QString &sErrMsg) = 0;
    // Stores a new entry (mode 0) or a changed one (mode 1): its row.
    virtual void DataToAddProgAction(const QString &sDataXml, QString &sErrMsg) = 0;
    virtual void DataToUpdateProgAction(const QString &sDataXml, QString &sErrMsg) = 0;
};

// The progress-log window ("frmCaseProgMgmt") and the progress-entry dialog ("frmCaseProgNew") as the
// case actions helper uses them: made for one showing, given the receiver of its events, the host,
// the options and its data, shown modally. The log window sends "case.prog.new", "case.prog.view" and
// "case.prog.delete" through the host itself and reloads its list on every DataAdded of its listener.
class ICaseProgDialog
{
public:
    virtual ~ICaseProgDialog() = default;

    // The window itself; owned by the object that implements this contract.
    virtual QDialog *Dialog() = 0;
    // The receiver of the events (owned by the caller); it outlives the showing.
    virtual void SetEvents(ICaseProgDialogEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The entry dialog's PcuDataItemOpModeEnum: 0 new, 1 edit, 2 view (the log window takes none).
    virtual void SetMode(qint16 eMode) = 0;
    // The command's options as a row (root "row", one "col" per option).
    virtual void SetOption(const QString &sOptionXml) = 0;
    // The log window's listener of case changes (may be nullptr; owned by the host).
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // The log window: the row naming the case; the entry dialog: the entry's row (edit and view only).
    virtual bool SetData(const QString &sDataXml) = 0;
};
