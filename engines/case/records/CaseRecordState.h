// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class ICaseDocDialogEvents;
class PcuGeneralItems;

// What the four case record dialogs (discussion, visit, phone, external materials) hold and decide
// alike, without widgets: the record's identity and case, the file type and extension handed on in
// the row, the mode, the options, the framing of the record row, the time texts, the case look-up
// through the owner and the print command. The dialog frame drives it; tests drive it directly.
class CaseRecordState
{
public:
    // sDefaultExt: the record kind's file extension ("tllog", "hmlog", "dhlog", "reflog").
    explicit CaseRecordState(QString sDefaultExt);

    // The options row: "case_input" (a number, default 1; 0 when not numeric), "doc_file_type" (a
    // number, 0 when empty or not numeric), "doc_file_extname" (default: the kind's extension). A text
    // that is no well-formed row counts as one without options.
    void ReadOptions(const QString &sOptionXml);

    // The items of a record row; a text that is no well-formed row gives none, as an empty row does.
    static void ParseRow(const QString &sRowXml, PcuGeneralItems &cRow);
    // The common items: "case_guid", "case_id", "doc_file_type", "doc_file_extname" only when the row
    // has them; "_guid_" and "doc_id" always.
    void TakeCommon(const PcuGeneralItems &cRow);
    // The row's first items ("_guid_", "case_guid", "case_id" typed "卷宗编号") and its last ones
    // ("doc_file_type", "doc_file_extname").
    void AppendHead(PcuGeneralItems &cRow) const;
    void AppendTail(PcuGeneralItems &cRow) const;
    // Saves the items as a record row (root "row", items "col"); false with the reason in sError.
    static bool SaveRow(const PcuGeneralItems &cRow, QString &sRowXml, QString &sError);
    // A new braced GUID for a record that has none.
    void EnsureGuid();

    // Times travel in the system's fixed form ("yyyy-MM-dd HH:mm:ss"), the form the record files and
    // the report modules read on every workstation. Records written in a workstation's regional form
    // ("2008/3/5 9:30:00", "2008-3-5 9:30", a date alone) and ISO 8601 with "T" read back too.
    static QString TimeText(const QDateTime &dtValue);
    // The row's time item sName; the current time when the row has none. Throws pelk::Error
    // (type mismatch, naming the item) when its text is no date and time.
    static QDateTime TakeTime(const PcuGeneralItems &cRow, const QString &sName);
    // The current date and time, which the checks compare with; tests put a clock of their own in its
    // place (an empty function restores the system clock).
    static QDateTime Now();
    static void SetClock(std::function<QDateTime()> cClock);
    // The initial time of a record's time fields: now, to the second, so that an untouched time lies
    // before the moment OK is pressed.
    static QDateTime StartTime();

    // True when the record has a case: its GUID and its number.
    bool HasCase() const { return !caseGuid.isEmpty() && !caseId.isEmpty(); }
    // Mode new (0) and the read-only modes (anything but new and edit).
    bool IsNew() const;
    bool IsReadOnly() const;

    // The case look-up: empties the case, then asks the owner for the case of sKey (a GUID when
    // bByGuid, else a case number) and for the next document number of that case under sEmpGUID. True
    // when both answered; otherwise false with the owner's text in sError (empty for an empty key),
    // keeping what the steps before the failure took.
    bool RetrieveCaseData(ICaseDocDialogEvents *cEvents, const QString &sKey, bool bByGuid, const QString &sEmpGUID,
                          QString &sError);

    // The command XML that prints the stored record: "rpt.runmodal" with "case_guid", "doc_guid",
    // "query_param" "0" and "rpt_id", in this order.
    QString PrintCmdXml(const QString &sReportID) const;

    const QString defaultExt;
    QString guid;
    QString docId;
    QString caseId;
    QString caseGuid;
    qint32 fileType = 0;
    QString fileExt;
    qint32 mode = 0;
    bool caseInput = true;
    bool inputOK = false;
};
