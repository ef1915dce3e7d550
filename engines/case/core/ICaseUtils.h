// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;
class QWidget;

// The case action data class: the dialogs that close, file and restore a case, set its statistics
// category, legal aid, commission rate and charge type, and its progress records. Every member takes
// the option XML and the initial data (general items, root "row", one "col" per option of the
// command), shows its dialog modally over ParentForm and answers false with its error recorded.
class ICaseUtils
{
public:
    virtual ~ICaseUtils() = default;

    // Keeps the host (owned by the host) and takes the data access engine and the lookup-data manager.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener on which case changes are announced (id 2000); may be nullptr.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // Throws the recorded error of the last member; nothing when its number is 0.
    virtual void RaiseLastError() = 0;

    // The dialogs: on confirmation sResultXml receives the dialog's data XML, empty when cancelled.
    // The options reach the dialog unchanged ("case.close" adds "closeapproval", which no dialog reads).
    virtual bool CaseClose(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                           QWidget *ParentForm) = 0;
    virtual bool CaseFile(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                          QWidget *ParentForm) = 0;
    virtual bool CaseRestore(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                             QWidget *ParentForm) = 0;
    virtual bool CaseSFB(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                         QWidget *ParentForm) = 0;
    virtual bool CaseLA(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                        QWidget *ParentForm) = 0;
    virtual bool CaseCommissionRate(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                    QWidget *ParentForm) = 0;
    virtual bool CaseChargeType(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                QWidget *ParentForm) = 0;
    // The progress window of the case ("case_guid"); gives no data back.
    virtual bool ProgCase(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                          QWidget *ParentForm) = 0;
    // The progress entry dialog in the mode of option "mode" (0 new, 1 edit, 2 view; empty or not a
    // number fails with the conversion error) for "progguid" of "case_guid"; gives no data back.
    virtual bool NewProgCase(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                             QWidget *ParentForm) = 0;
    // Deletes the progress record "progguid" of the case "case_guid" ("case.deleteprogitem", both
    // parameters, so a record of another case is never touched) and announces the change (id 2000).
    virtual bool DeleteProgCase(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                QWidget *ParentForm) = 0;
};
