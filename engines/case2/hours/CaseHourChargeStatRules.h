// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>

// The rules of the hour-charge statistics dialog and its run, without widgets: the titles made from
// the period, the panels and inputs a case gives, the OK checks in their order, the data row and the
// settings it keeps, and the name of the list's file. Dates travel as ISO "yyyy-MM-dd" texts; the zero
// date (never counted) is pelk::conv::zeroDate().
namespace CaseHourChargeStatRules {

// Charge type of a case billed by the hour.
constexpr qint32 kHourChargeType = 2;

inline const QString kNeverCounted = QStringLiteral("（从未统计）");

// A date as the titles and the last-statistics box show it, the program's one form "yyyy-MM-dd"; the
// list's file name keeps it, a dash being allowed there.
QString ShownDate(const QDate &dt);
// The zero date, and any invalid date, stand for none.
bool IsZero(const QDate &dt);

struct Titles
{
    QString fee;
    QString doc;
};
// The title rule: to (today when zero) alone when from is zero or to lies before it, else both
// joined by "～".
Titles MakeTitles(const QDate &dtFrom, const QDate &dtTo, const QDate &dtToday);
// The titles a run stores for the period it stores (dtFrom to dtTo, from the first item it bills): a
// title that is the one the rule made from the row's own period (dtRowFrom to dtRowTo) names the
// stored period instead; one the user typed stays as typed.
Titles StoredTitles(const Titles &cSent, const QDate &dtRowFrom, const QDate &dtRowTo, const QDate &dtFrom,
                    const QDate &dtTo, const QDate &dtToday);

// What the status check answered.
struct Status
{
    QDate lastToDate; // zero when never counted
    qint32 status = -1;
    QString desc;
};
Status ParseStatus(const QString &sInfoXml);

// The controls a case gives: an hour-charge case shows its own panel; active means a case whose check
// answered status 0.
struct Panels
{
    bool frameEnabled = false;
    bool generalVisible = true;
    bool hourVisible = false;
    bool generalInputs = false;
    bool hourInputs = false;
    bool feeDocEnabled = false;
    bool feeDocTicked = false;
    bool saveEnabled = false;
    bool saveTicked = false;
    bool okEnabled = false;
};
Panels PanelsFor(bool bActive, bool bHourCase);

// The click rules.
bool StatDateEnabled(bool bByDateEnabled, bool bByDateChecked);
bool TitleEnabled(bool bBoxTicked, bool bBoxEnabled);

// The list's file name: the trimmed title with the characters no file name holds made "_", then
// ".pdf"; none for an empty title or one that would name a hidden file.
std::optional<QString> PdfFileName(const QString &sTitle);

struct OkInput
{
    QString caseGuid;
    bool hourCase = false;
    QDate fromPicker;
    QDate toPicker;
    bool statDateEnabled = false;
    QDate statDate;
    QDate lastStatDate;
    bool addFee = false;
    QString feeTitle;
    bool addDoc = false;
    bool saveDoc = false;
    QString docTitle;
    QString folder;
    bool folderExists = false;
};
struct OkCheck
{
    QString message; // empty: passed
    QString focus;   // the control's objectName
    bool askCreateFolder = false; // the folder is missing: the dialog asks before it creates it
};
OkCheck CheckOk(const OkInput &cInput);

inline const QString kCreateFolderRefused = QStringLiteral("请重新输入存放“小时收费明细文档”的文件夹。");
// Saving to a folder with the folder box empty.
inline const QString kNoFolderGiven =
    QStringLiteral("请输入存放“小时收费明细”文档的文件夹，或者点击右边的按钮选择一个文件夹。");
QString CreateFolderQuestion(const QString &sFolder);
QString CreateFolderFailed(const QString &sFolder);

// The four flags as options, history and the data row carry them.
struct Flags
{
    bool addFee = true;
    bool addDoc = true;
    bool saveDoc = false;
    bool openDoc = false;
};
// The options: "add_fee" and "add_doc" default on, "save_doc" (or the older "save_local") and
// "open_doc" off.
Flags OptionFlags(const QString &sOptionXml);
// A stored history row: missing flags are off; the folder comes along.
Flags HistoryFlags(const QString &sHistoryXml, QString &sFolder);

struct Data
{
    QString caseGuid;
    QString caseId;
    QString empGuid;
    QDate statDate;
    QDate fromDate;
    QDate toDate;
    Flags flags;
    QString feeTitle;
    QString docTitle;
    QString folder;
};
// The data row in its given order, dates as ISO texts; false with the save's error in sError.
bool DataRow(const Data &cData, QString &sDataXml, QString *sError = nullptr);

} // namespace CaseHourChargeStatRules
