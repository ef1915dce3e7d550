// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QWidget;

// The variable-source dialog as the generators drive it: the template configuration as options, the
// case and the contacts to start with as data, then the case and contacts the user chose.
class ICaseDocTplVarDialog
{
public:
    virtual ~ICaseDocTplVarDialog() = default;

    // Keeps the host (owned by the host).
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The template configuration ("case", "contact", "c1" to "c4").
    virtual void SetOption(const QString &sOptionXml) = 0;
    // False keeps the case-number box disabled (a case was given, or the template needs none).
    virtual void EnableCaseInput(bool bEnable) = 0;
    // "case_id", "case_guid", "contact1" to "contact4"; every item optional.
    virtual void SetData(const QString &sDataXml) = 0;
    // Shows the dialog modally over ParentForm (may be nullptr) and returns when it is closed.
    virtual void ShowModal(QWidget *ParentForm) = 0;
    virtual bool InputOK() const = 0;
    // After OK: "case_guid", "contact_count" and "contact1" … with the slot's kind as type.
    virtual bool GetData(QString &sDataXml) = 0;
};
