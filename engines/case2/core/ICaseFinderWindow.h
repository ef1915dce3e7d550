// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QWidget;

// A modal finder window of the second case library: the case finder (frmCaseFind) and the case
// document finder (frmCaseDocFind), told apart by their kinds below.
class ICaseFinderWindow
{
public:
    virtual ~ICaseFinderWindow() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void Load() = 0;
    // The command's options row ("showokbutton", "oktext" and the panel's options).
    virtual void SetOption(const QString &sOptionXml) = 0;
    // The preset condition of its find panel; false when the panel refused it.
    virtual bool SetConditionData(const QString &sDataXml) = 0;
    // Placed over the owner (the screen without one) and shown modally; returns when it closes.
    virtual void ShowModal(QWidget *OwnerForm) = 0;
    // True when the user confirmed a selection.
    virtual bool InputOK() const = 0;
    // The selected rows as a data XML.
    virtual bool GetSelectedDataList(QString &sListXml) = 0;
    virtual void Unload() = 0;
};

// The kinds of CaseClassFactory<ICaseFinderWindow, Kind>.
struct CaseFinderKind;
struct CaseDocFinderKind;
