// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;
class QWidget;

// The master-data entities whose commands the master-data library runs, each through its item helper.
enum class MgmtEntity {
    Dept,
    Emp,
    User,
    CaseCat,
    ReasonCat,
    Reason,
    BizTypeFS,
    BizTypeZC,
    HourChg,
    Dealership,
};

// What the master-data library asks of an item helper: one helper per command, set up with the host
// and the listener, one operation, released. Every operation answers true on success (a dialog closed
// with "取消" or its close box included, the result then empty) and false with the error recorded,
// which RaiseLastError throws as it was recorded.
class IMgmtItemHelper
{
public:
    virtual ~IMgmtItemHelper() = default;

    virtual QString GetLastError() const = 0;
    // Throws the recorded error (pelk::Error); nothing when none is recorded.
    virtual void RaiseLastError() const = 0;
    // Keeps the host (not owned) and takes the data access engine from it.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener told about every write; none: nobody is told.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;

    // A new item; sInitDataXml, when not empty, is a row presetting the dialog. sResultXml (when
    // given) receives the saved row after "确定", "" otherwise.
    virtual bool AddItemUI(const QString &sInitDataXml, QWidget *ParentForm, QString *sResultXml) = 0;
    virtual bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml) = 0;
    virtual bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm) = 0;
    // Deletes without asking; sResultXml (when given) names the deleted GUID.
    virtual bool DeleteItem(const QString &sItemGUID, QString *sResultXml) = 0;
    // The texts of the agency authorities chosen for a case, joined by CR LF; "" when none or cancelled.
    // Only the agency-authority helper chooses; the others fail.
    virtual bool SelectItemUI(const QString &sCaseGUID, QString &sResultXml, QWidget *ParentForm) = 0;
};
