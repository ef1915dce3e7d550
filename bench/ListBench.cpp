// SPDX-License-Identifier: GPL-3.0-or-later
// The data list loading result XML, against the least a Qt list does with the same rows: filling a bare
// QStandardItemModel with their strings, already read (BenchRows).
#include "BenchCases.h"
#include "BenchRows.h"

#include "PelkAgenda.h"
#include "frmPaneAlert.h"
#include "frmPaneHourCharge.h"
#include "frmPaneMyTask.h"
#include "clsCHLPMMgmtData.h"
#include "MatMgmtRules.h"
#include "frmCHLLogListMgmt.h"
#include "frmCHLMatMgmt.h"
#include "frmCHLTplMgmt.h"
#include "frmMatFind.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucTaskList.h"
#include "PucSkinUtils.h"

#include "XmlDocument.h"

#include "DataChangeListener.h"
#include "PelkConvert.h"
#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PcuGeneralItems.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QHash>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItemModel>

#include <vector>

namespace pelk::bench {

namespace {

// Times the program's lists, panes and agenda taking large sets of rows, each against a bare item
// model given the same strings. A texts function makes the strings of row r, rowTexts collects
// them and rowsXml turns them into the XML that the widget loads, so both sides start from one
// source. Each case sets its widget up, loads once outside the measurement and checks that load,
// then measures; a case that fails its check adds a table line with the reason instead of times.
// The stopwatch pane also needs a host and a data engine, which are answered from memory here.
// runListCases runs the cases one after another.
constexpr int kListColumns = 8;

// The order is shared with caseTexts: string n there is the value of field n here, with the key
// first. columnDefinition takes its columns from this list too.
const QStringList kFields = fieldList({"_guid_", "case_id", "case_name", "case_status", "case_type", "create_date",
                                       "charge_emp_name", "remark"});

// The texts of row r, as a query answers them: a GUID, a number, names and a date.
QStringList caseTexts(qint64 r)
{
    // The row number becomes the first eight hexadecimal digits, so each row has its own key: row
    // 255 gives {000000FF-0000-4000-8000-000000000000}.
    return {QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("2024民字第%1号").arg(r), QStringLiteral("张三诉李四买卖合同纠纷案之%1").arg(r),
            QString::number(r % 7 * 10), QString::number(r % 3), QStringLiteral("2024-05-%1 09:30:00").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("王律师"), QStringLiteral("备注%1").arg(r % 100)};
}

// Makes one column per field. Column 0, the key, gets no caption and is hidden: the list needs it
// to identify rows, not to show it.
QString columnDefinition()
{
    xml::Document doc;
    xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (int c = 0; c < kListColumns; ++c) {
        xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), kFields.at(c));
        col.setAttribute(QStringLiteral("caption"), c == 0 ? QString() : kFields.at(c));
        col.setAttribute(QStringLiteral("width"), QStringLiteral("90"));
        col.setAttribute(QStringLiteral("visible"), c == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    }
    return doc.xml();
}

// The SMS log's rows: the fields the outbox list shows, with the message text as its preview line.
const QStringList kSmsFields = fieldList({"_guid_", "emp_guid", "priority", "categories", "s_create_time",
                                         "s_FormatRec", "s_plantime", "s_sendtime", "SmsStatus", "content"});

// SmsStatus is r % 4 + 1, so 1 to 4, the range that runSmsListCase provides both captions and
// pictures for. Day numbers stay within 1 to 28: row 28 falls on 2024-05-01.
QStringList smsTexts(qint64 r)
{
    return {QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}"), QStringLiteral("0"), QString::number(r % 2),
            QStringLiteral("2024-05-%1 09:30").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("张三;李四;"), QString(), QStringLiteral("2024-05-%1 09:31").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
            QString::number(r % 4 + 1), QStringLiteral("您好，您的案件%1明天上午九点开庭，请准时到达。").arg(r)};
}

// A lookup list of n rows named as the status and category lists are.
QString lookupXml(int n)
{
    QString xml = QStringLiteral("<data>");
    // Counts from 1, and one arg(i) fills all three places marked %1. For i = 2 the row has index
    // 2, _type_ 2 and the name 状态2.
    for (int i = 1; i <= n; ++i)
        xml += QStringLiteral("<row index='%1'><col name='_type_' value='%1'/><col name='_name_' value='状态%1'/></row>").arg(i);
    return xml + QStringLiteral("</data>");
}

// Loads the rows as the list's window does (the load, then its icon column), checks that every row
// came in, and measures the load against the bare model.
void measureDataList(PucDataList &list, const std::string &sName, const QStringList &cFields,
                     const std::vector<QStringList> &cTexts, RowForm eForm, const QString &sIconField,
                     const QString &sIconDataField, qint32 nIconBase, const Options &options, Table &table)
{
    // Built once, outside the load, so that making the XML is not part of the measured time.
    const QString xml = rowsXml(cFields, cTexts, eForm);
    // The icon column is filled from the data just loaded, so it has to follow the load; both
    // steps are timed together.
    const auto load = [&] {
        list.LoadWellFormatData(xml);
        list.UpdateDataListIcon(sIconField, sIconDataField, nIconBase);
    };
    // An unmeasured first load, so the row count can be checked before any time is taken. Without
    // the check a list that dropped rows would look fast.
    load();
    const qint64 rows = qint64(cTexts.size());
    if (list.DataCount() != rows) {
        table.add({sName, "-", rowsText(rows), "", "", 0, 0, "the list did not load every row"});
        return;
    }
    addLoadLine(table, sName, options.pairs, load, cTexts, int(cFields.size()));
}

// The SMS log's list as its window sets it up: preview lines, two constrained columns, status icons.
void runSmsListCase(const Options &options, Table &table)
{
    // The captions, the preview settings and the pictures are in place before the rows come, so
    // each measured load does the work that goes with them.
    PucDataList list;
    list.resize(800, 600);
    // The conditions run in order and stop at the first failure, so GetLastError speaks of the
    // step that failed. The third argument names the field shown as the preview line.
    if (!list.InitializeList(frmCHLLogListMgmt::ColumnDefinition(frmCHLLogListMgmt::Kind::SmsLog),
                             QStringLiteral("_guid_"), QStringLiteral("content")) ||
        !list.LoadColumnConstraintsData(QStringLiteral("SmsStatus"), lookupXml(4), QStringLiteral("_type_"),
                                        QStringLiteral("_name_")) ||
        !list.LoadColumnConstraintsData(QStringLiteral("categories"), lookupXml(2), QStringLiteral("_type_"),
                                        QStringLiteral("_name_"))) {
        table.add({"sms log load", "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    list.SetUseOddRowColor(false);
    PucListView *grid = list.DataListControl();
    grid->SetPreviewMode(true);
    grid->SetPreviewIndent(210, 3, 0, 8);
    // Numbered from 1 to 4 to match SmsStatus: the icon base passed below is 0, so the status
    // itself is the picture's number.
    for (qint32 id = 1; id <= 4; ++id) {
        QPixmap icon(16, 16);
        icon.fill(QColor::fromHsv(id * 60, 200, 220));
        grid->AddPicture(id, icon);
    }
    const qint64 rows = 10000;
    measureDataList(list, "sms log load", kSmsFields, rowTexts(rows, smsTexts), RowForm::Numbered,
                    QStringLiteral("SmsStatus_icon"), QStringLiteral("SmsStatus"), 0, options, table);
}

// The template window's rows: the fields of its list, the file type behind the icon column.
const QStringList kTplFields = fieldList({"_guid_", "emp_guid", "share_flag", "system_flag", "tpl_file_guid",
                                         "tpl_file_type", "tpl_id", "tpl_name", "tpl_version", "tpl_author", "tpl_type",
                                         "file_size", "tpl_release_date", "tpl_update_date", "tpl_desc", "remark"});

// Row 7 gets share flag 1, file type 4, template type 2 and size 20487. The types stay within 1 to
// 4 and 1 to 3, which are the ranges that runTplListCase registers icons and captions for. The
// row's GUID also serves as its file GUID.
QStringList tplTexts(qint64 r)
{
    const QString guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper();
    const QString date = QStringLiteral("2024-05-%1 09:30:00").arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
    return {guid, QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}"), QString::number(r % 2), QStringLiteral("0"),
            guid, QString::number(r % 4 + 1), QStringLiteral("T%1").arg(r), QStringLiteral("民事起诉状范本%1").arg(r),
            QStringLiteral("1.0"), QStringLiteral("王律师"), QString::number(r % 3 + 1), QString::number(20480 + r),
            date, date, QStringLiteral("常用文书"), QString()};
}

// A group of 10,000 templates as the template management window lists it: its columns, the kinds'
// captions and the file-type icons (65536 + the file type).
void runTplListCase(const Options &options, Table &table)
{
    PucDataList list;
    list.resize(800, 600);
    if (!list.InitializeList(frmCHLTplMgmt::ColumnDefinition(), QStringLiteral("_guid_")) ||
        !list.LoadColumnConstraintsData(QStringLiteral("tpl_type"), lookupXml(3), QStringLiteral("_type_"),
                                        QStringLiteral("_name_"))) {
        table.add({"template group load", "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    // The rows hold file types 1 to 4 and the load adds the base 65536 to them, so type 3 looks
    // for icon 65539. The icons must therefore be registered under the same base that
    // measureDataList gets below.
    PucListView *grid = list.DataListControl();
    for (qint32 type = 1; type <= 4; ++type) {
        QPixmap icon(16, 16);
        icon.fill(QColor::fromHsv(type * 60, 200, 220));
        grid->SetIcon(65536 + type, QIcon(icon));
    }
    const qint64 rows = 10000;
    measureDataList(list, "template group load", kTplFields, rowTexts(rows, tplTexts), RowForm::Numbered,
                    QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"), 65536, options, table);
}

// The material finder's found rows: the fields "mat.finditemlist" answers, the three kinds in turn.
const QStringList kMatFields =
    fieldList({"_guid_", "mat_type", "mat_id", "mat_name", "mat_author", "mat_place", "mat_desc", "remark"});

// The kind is taken from the table by r % 3, so row 3 is kind 1, row 4 is kind 2 and row 5 is kind
// 4.
QStringList matTexts(qint64 r)
{
    static const char *const kinds[] = {"1", "2", "4"};
    return {QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QString::fromLatin1(kinds[r % 3]), QStringLiteral("B-%1").arg(r), QStringLiteral("中华人民共和国民法典释义（第%1版）").arg(r),
            QStringLiteral("王利明"), QStringLiteral("https://law.example/%1").arg(r), QStringLiteral("合同编与侵权责任编的条文解读"),
            QStringLiteral("备注%1").arg(r % 100)};
}

// A material list as its window sets it up (the material finder's, the material management window's
// book group): its columns, the kind icons cut from the default skin's strip, the icon column filled
// after each load.
void runMatListCase(const char *sName, const QString &sColumns, const QList<qint32> &cIconIDs, bool bMultiple,
                    const Options &options, Table &table)
{
    // Serves two windows, which differ in their columns, their icon numbers and whether several
    // rows can be selected; the rows and the measurement are the same for both.
    PucDataList list;
    list.resize(800, 600);
    if (bMultiple)
        list.SetMultipleSelection(true);
    if (!list.InitializeList(sColumns, QStringLiteral("_guid_"))) {
        table.add({sName, "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    // The strip has to yield exactly four pictures. With any other count the case ends here with a
    // message, because the icon column would otherwise be measured with pictures absent.
    if (PucSkinUtils::AddPictureStrip(list.DataListControl(),
                                      QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/default/mgmt/matmgmticon.png"),
                                      cIconIDs) != 4) {
        table.add({sName, "-", "-", "", "", 0, 0, "the kind icons did not load"});
        return;
    }
    const qint64 rows = 10000;
    measureDataList(list, sName, kMatFields, rowTexts(rows, matTexts), RowForm::Result, QStringLiteral("mat_type_icon"),
                    QStringLiteral("mat_type"), 0, options, table);
}

// Twelve fields in the order in which appTexts gives its values; a field added to one needs a
// value in the other at the same place.
const QStringList kAppFields =
    fieldList({"_guid_", "app_subject", "app_desc", "app_place", "app_from_time", "app_to_time", "all_day_flag",
               "app_appearance", "app_priority", "app_label", "alert_offset_minute", "case_guid"});

// Appointment r of March 2025 as the agenda's read answers it: an hour on one of its days.
QStringList appTexts(qint64 r)
{
    // March has 31 days, so r % 31 + 1 hits every one, and the hour runs from 8 to 17. Row 31
    // falls on 2025-03-01 at 09:00 and ends at 09:45.
    const QString day = QStringLiteral("2025-03-%1").arg(r % 31 + 1, 2, 10, QLatin1Char('0'));
    const QString hour = QStringLiteral("%1").arg(r % 10 + 8, 2, 10, QLatin1Char('0'));
    return {QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("开庭%1").arg(r), QStringLiteral("第三法庭"), QStringLiteral("中院"),
            day + u' ' + hour + QStringLiteral(":00:00"), day + u' ' + hour + QStringLiteral(":45:00"),
            QString::number(r % 50 == 0 ? 1 : 0), QString::number(r % 4 + 1), QString::number(r % 3 * 10 - 10),
            QString::number(r % 5), QStringLiteral("-1"), QString()};
}

// The schedule window's agenda: a month of appointments read into its store and shown in the month
// view, against the same texts in a bare model.
void runAgendaCase(const Options &options, Table &table)
{
    // The agenda is declared before data, which is given a pointer to its model, so the model
    // outlives its user.
    PelkAgenda agenda;
    agenda.resize(800, 600);
    agenda.SetViewType(PAV_MONTH);
    // The range spans all the dates that appTexts makes; the count check below expects every
    // appointment in the model.
    agenda.Model().SetShownRange(QDate(2025, 3, 1), QDate(2025, 3, 31));
    clsCHLPMMgmtData data;
    data.SetAgenda(&agenda.Model());
    const qint64 rows = 10000;
    const std::vector<QStringList> texts = rowTexts(rows, appTexts);
    const QString xml = rowsXml(kAppFields, texts, RowForm::EmptyHeader);
    const auto load = [&] {
        // The result of the load is not looked at here; the item count after the first run tells
        // whether the appointments came in.
        data.LoadAppList(xml, false);
        // Renders the widget into a pixmap that is thrown away. The window is never shown, so this
        // is what brings the month view's drawing into the measured time.
        agenda.grab();
    };
    load();
    if (agenda.Model().ItemCount() != rows) {
        table.add({"agenda load", "-", rowsText(rows), "", "", 0, 0, data.GetLastError().toStdString()});
        return;
    }
    addLoadLine(table, "agenda load", options.pairs, load, texts, int(kAppFields.size()));
}

// Fourteen fields, in the order of the values in taskTexts.
const QStringList kTaskFields =
    fieldList({"_guid_", "data_type", "status", "priority", "read_flag", "subject", "from_time_str", "to_time_str",
               "place", "case_guid", "related_case", "customer_guid", "related_customer", "remark"});

// Row r of the schedule window's task list: tasks and appointments, a third of them about a case.
QStringList taskTexts(qint64 r)
{
    // Every third row belongs to a case, and r % 50 picks which, so the rows spread over 50 cases.
    // Row 153 gives 153 % 50 = 3 and shares its case with row 3. The case name below uses the same
    // remainder, so a GUID goes with one name.
    const QString caseGuid = r % 3 == 0 ? QStringLiteral("{%1-0000-4000-8000-0000000000CA}").arg(r % 50, 8, 16, QLatin1Char('0')).toUpper()
                                        : QString();
    // Every fourth row has data type 2, the others 1. Priority comes out as -10, 0 or 10. The last
    // group of the row's GUID differs from that of a case GUID, so the two kinds cannot coincide.
    return {QStringLiteral("{%1-0000-4000-8000-000000000007}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QString::number(r % 4 == 0 ? 2 : 1), QString::number(r % 3), QString::number(r % 3 * 10 - 10),
            QString::number(r % 2), QStringLiteral("整理卷宗%1").arg(r),
            QStringLiteral("2025-03-%1 09:00").arg(r % 28 + 1, 2, 10, QLatin1Char('0')), QString(), QStringLiteral("律所"),
            caseGuid, caseGuid.isEmpty() ? QString() : QStringLiteral("张三诉李四案%1").arg(r % 50), QString(), QString(),
            QString()};
}

// The schedule window's task list grouped by case, as it opens, against the same texts in a bare model.
void runTaskListCase(const Options &options, Table &table)
{
    PucTaskList list;
    list.resize(400, 600);
    list.SetMultipleSelection(false);
    list.SetUseOddRowColor(false);
    // Set before the load, so that sorting the rows into their case groups is part of what is
    // measured.
    list.SetViewMode(PTL_VIEW_GROUPBYCASE);
    const qint64 rows = 10000;
    const std::vector<QStringList> texts = rowTexts(rows, taskTexts);
    const QString xml = rowsXml(kTaskFields, texts, RowForm::EmptyHeader);
    const auto load = [&] { list.LoadWellFormatData(xml); };
    // The check is the load's own return value; no row count is compared in this case.
    if (!list.LoadWellFormatData(xml)) {
        table.add({"schedule task list load", "-", rowsText(rows), "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    addLoadLine(table, "schedule task list load", options.pairs, load, texts, int(kTaskFields.size()));
}

} // namespace

namespace {

// A delivery of the monitor's pane: rows of n columns keyed by "_guid_", the texts of the list case.
QString paneXml(qint64 rows, const QStringList &cFields, QString &sHeld)
{
    // Builds two documents side by side from the same texts: the delivery, which is returned, and
    // the state the pane already holds, handed back in sHeld. They differ only in the two flags
    // that the held rows carry in addition.
    xml::Document doc;
    xml::Document held;
    xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    xml::Node heldData = held.appendChild(held.createElement(QStringLiteral("data")));
    for (qint64 r = 1; r <= rows; ++r) {
        const QStringList texts = caseTexts(r);
        xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
        xml::Node heldRow = heldData.appendChild(held.createElement(QStringLiteral("row")));
        for (int c = 0; c < cFields.size(); ++c) {
            // Column 0 is the key; the others go round the seven remaining texts. Column 7 takes
            // text 7, and column 8, the ninth, gives 1 + 7 % 7 = 1 and starts again with the case
            // number.
            const QString value = c == 0 ? texts.at(0) : texts.at(1 + (c - 1) % (kListColumns - 1));
            // Each node is created by the document it is put into, so the loop carries the
            // document together with its row.
            for (auto [d, target] : {std::pair{&doc, &row}, std::pair{&held, &heldRow}}) {
                xml::Node col = target->appendChild(d->createElement(QStringLiteral("col")));
                col.setAttribute(QStringLiteral("name"), cFields.at(c));
                col.setAttribute(QStringLiteral("value"), value);
            }
        }
        // Only the held rows get the flags. The delivery lacks them, so the pane has to carry them
        // over by matching the keys, which is the merge being measured.
        for (const char *flag : {"read_flag", "popup_flag"}) {
            xml::Node col = heldRow.appendChild(held.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), QLatin1String(flag));
            col.setAttribute(QStringLiteral("value"), QStringLiteral("1"));
        }
    }
    sHeld = held.xml();
    return doc.xml();
}

// A pane taking a delivery of 10,000 rows over the 10,000 it holds: the merge of the flags and the
// load of its list, against a bare model filled with the same strings.
template <typename Pane>
void runPaneCase(const char *sName, const QStringList &cFields, const Options &options, Table &table)
{
    constexpr qint64 rows = 10000;
    QString held;
    const QString delivery = paneXml(rows, cFields, held);
    // Repeats the column rule of paneXml, so the bare model gets the very strings of the delivery.
    // A change to the rule in one place has to be made in the other.
    const std::vector<QStringList> texts = rowTexts(rows, [&](qint64 r) {
        const QStringList all = caseTexts(r);
        QStringList row;
        for (int c = 0; c < cFields.size(); ++c)
            row << (c == 0 ? all.at(0) : all.at(1 + (c - 1) % (kListColumns - 1)));
        return row;
    });
    Pane pane;
    pane.resize(400, 600);
    // Puts the held rows back before each delivery, so every run merges over the same state and
    // not over the outcome of the run before.
    const auto load = [&] {
        pane.SetDataViewStatus(held);
        return pane.LoadData(delivery, false);
    };
    // The load has to come first in the condition, since the status is read from the pane after
    // it. The last row's key stands for the rows having come in.
    if (!load() || !pane.GetDataViewStatus().contains(texts.back().at(0))) {
        table.add({sName, "-", rowsText(rows), "", "", 0, 0, "the pane did not take every row"});
        return;
    }
    // Wrapped in another lambda that drops the bool, as the result was already tested above.
    addLoadLine(table, sName, options.bigPairs, [&] { load(); }, texts, int(cFields.size()));
}

} // namespace

namespace {

// Stand-ins for what the stopwatch pane reaches through the host: the item list and the end-time
// write answered from memory, so that the case measures the pane, not a database.
class HourChargeItems final : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    // The answer to the list call, complete as XML.
    QString list;
    // Single rows as XML by GUID. The case fills in only the two items it times; another GUID
    // gives an empty text.
    QHash<QString, QString> rows;

    // The calls this case does not answer return false, here and in the add, update and delete
    // functions below, so a pane that came to depend on one would see it fail.
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    // The name decides the answer: the list call gets the whole list, any other name is taken as a
    // read of one row by its guid parameter. cParams is therefore used only for single rows.
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml, bool) override
    {
        sDataXml = sFuncName == u"case.gethourchargeitems" ? list : rows.value(cParams->GetItemValueByName(QStringLiteral("guid")));
        return true;
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    // Ignores the SQL and answers with the stored row unchanged. Since nothing is written, each
    // measured run starts from the same data.
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *cParams, QString *sDataXml, bool) override
    {
        if (sDataXml)
            *sDataXml = rows.value(cParams->GetItemValueByName(QStringLiteral("guid")));
        return true;
    }
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};

// Answers only what the pane needs: the engine, a listener, a user and the time. The other
// functions return an empty, null or fixed value.
class HourChargeHost final : public IPelkHost
{
public:
    // Not owned; the caller keeps the object alive as long as the host is used. It is a plain
    // QObject, and the data interface is reached from it through Qt's interface cast, which
    // Q_INTERFACES on HourChargeItems allows.
    QObject *engine = nullptr;
    DataChangeListener listener;

    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    ENUM_HOST_MODE GetCurrentMode() override { return HM_MDI_MODE; }
    IPelkSkin *GetCurrentSkin() override { return nullptr; }
    QString GetCurrentUserID() override { return QStringLiteral("admin"); }
    QString GetCurrentEmpGUID() override { return QStringLiteral("{E0000000-0000-0000-0000-00000000000E}"); }
    QDateTime GetServerTime() override { return QDateTime::currentDateTime(); }
    QString GenerateTempFilename(const QString &, bool) override { return {}; }
    QWidget *GetHostForm() override { return nullptr; }
    bool RegisterSkinClient(QObject *) override { return false; }
    bool UnRegisterSkinClient(QObject *) override { return false; }
    bool RegisterDocEditHandler(QObject *) override { return false; }
    bool UnRegisterDocEditHandler(QObject *) override { return false; }
    QObject *GetDocEditHandler(const QString &) override { return nullptr; }
    bool RegisterObject(const QString &, QObject *) override { return false; }
    bool UnRegisterObject(const QString &) override { return false; }
    QObject *GetRegisteredObject(const QString &) override { return nullptr; }
    bool RegisterHistoryData(const QString &, const QString &) override { return false; }
    QString GetRegisteredHistoryData(const QString &) override { return {}; }
    bool RunCmd(const QString &, QVariant *, QWidget *) override { return true; }
    bool IsRunningCmd(const QString &, bool) override { return false; }
    // One listener for every data change id, so a notification sent through it reaches the pane
    // whichever id the pane asked for.
    QObject *GetDataChangeListener(DataChangeIDEnum) override { return &listener; }
    bool QueryObject(ENUM_HOST_OBJECT_ID nID, QObject *&cObj) override
    {
        // Only the engine is known; for any other id the pointer is set to null and the result is
        // false.
        cObj = nID == HOID_PDAENGINE ? engine : nullptr;
        return cObj != nullptr;
    }
    bool QueryData(const QString &, QString &sResult) override
    {
        sResult.clear();
        return true;
    }
    bool UpdateData(const QString &, const QString &) override { return false; }
    qint32 RegisterTempFile(const QString &, const QString &) override { return 0; }
    QString GetRegisteredTempFile(const QString &) override { return {}; }
};

// Remembers whether it was started and never fires. The case calls tmr_Timer itself, so fifteen
// ticks take as long as their work and not fifteen intervals.
class BenchTicker final : public PMTicker
{
public:
    void Start() override { m_active = true; }
    void Stop() override { m_active = false; }
    bool IsActive() const override { return m_active; }

private:
    bool m_active = false;
};

// The stopwatch pane's list of 10,000 items loaded, then fifteen ticks with two items timed (the
// fifteenth writes both end times and shows their rows again), against a bare model filled with the
// same strings and its two rows set again.
void runHourChargePaneCase(const Options &options, Table &table)
{
    constexpr qint64 rows = 10000;
    // Sixteen fields, matched by place with the values of each row below. The eight from case_id
    // to remark are the texts given to the bare model.
    const QStringList fields = {QStringLiteral("_guid_"), QStringLiteral("case_guid"), QStringLiteral("emp_guid"),
                                QStringLiteral("calc_flag"), QStringLiteral("start_time"), QStringLiteral("end_time"),
                                QStringLiteral("item_status"), QStringLiteral("case_id"), QStringLiteral("charge_desc"),
                                QStringLiteral("s_start_time"), QStringLiteral("s_end_time"), QStringLiteral("charge_minutes"),
                                QStringLiteral("s_hour_rate"), QStringLiteral("s_charge_fee"), QStringLiteral("remark"),
                                QStringLiteral("cur_time")};
    // Taken once, so all rows have the same start, end and current time.
    const QString now = pelk::conv::dateTimeText(QDateTime::currentDateTime());
    HourChargeItems items;
    std::vector<QStringList> texts;
    texts.reserve(std::size_t(rows));
    {
        xml::Document doc;
        xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
        for (qint64 r = 1; r <= rows; ++r) {
            const QStringList all = caseTexts(r);
            // The charge values agree with each other: 90 minutes at 600.00 an hour make 900.00.
            const QStringList row = {all.at(0), all.at(1), all.at(2), QStringLiteral("0"), now, now, QStringLiteral("2"),
                                     all.at(3), all.at(4), all.at(5), all.at(6), QStringLiteral("90"), QStringLiteral("600.00"),
                                     QStringLiteral("900.00"), all.at(7), now};
            xml::Node element = data.appendChild(doc.createElement(QStringLiteral("row")));
            PcuGeneralItems one;
            for (int c = 0; c < fields.size(); ++c) {
                xml::Node col = element.appendChild(doc.createElement(QStringLiteral("col")));
                col.setAttribute(QStringLiteral("name"), fields.at(c));
                col.setAttribute(QStringLiteral("value"), row.at(c));
                one.Add(fields.at(c), row.at(c));
            }
            // Rows 1 and 2 are also kept singly, under their GUIDs. They are the two items set
            // running below and the only ones the pane can read one by one.
            if (r <= 2) {
                QString xmlRow;
                one.Save(xmlRow, QStringLiteral("row"), QStringLiteral("col"));
                items.rows.insert(row.at(0), xmlRow);
            }
            // Takes 8 values from index 7, case_id to remark. The keys, times and state before
            // them and cur_time after them stay out of the bare model.
            texts.push_back(row.mid(7, 8));
        }
        items.list = data.xml();
    }
    HourChargeHost host;
    host.engine = &items;
    // items and host are declared before the pane, so they are destroyed after it and its pointers
    // to them stay valid.
    frmPaneHourCharge pane([](qint32) { return std::make_unique<BenchTicker>(); }, {});
    pane.resize(600, 400);
    // The host has to be set before StartOperation, since the pane reaches its data and its
    // listener through it.
    pane.SetHostObj(&host);
    pane.StartOperation();
    // Announces a change with the start flag for each of the two stored items, which sets their
    // clocks running without any click in the pane.
    QString start = QStringLiteral("<row><col name='start_flag' value='1'/></row>");
    for (const QString &guid : items.rows.keys())
        host.listener.DataChangeNotify(0, PELK_DATACHANGE_ID_CASEHOURCHARGE, guid, &start);
    // Without two running items the ticks would have next to nothing to do, and without all rows
    // the load would be too light, so both are checked before measuring.
    if (pane.Rules().Running().size() != 2 || pane.findChild<PucDataList *>(QStringLiteral("pdlData"))->DataCount() != rows) {
        table.add({"stopwatch pane load and tick", "-", rowsText(rows), "", "", 0, 0, "the pane did not take every row"});
        return;
    }
    const auto system = [&] {
        // Picking the period loads the list again, so each run covers one load and fifteen ticks.
        pane.PickPeriod(QStringLiteral("all"));
        for (int n = 0; n < 15; ++n)
            pane.tmr_Timer();
    };
    // The model is new in each run. Rows 0 and 1 are the two timed items, and column 3 is their
    // end time: index 10 of the sixteen fields, less the 7 left out in front.
    const auto bare = [&] {
        QStandardItemModel model;
        model.setColumnCount(8);
        appendRows(model, texts);
        for (int r : {0, 1})
            model.item(r, 3)->setText(QStringLiteral("*** 进行中 ***"));
    };
    const PairResult r = runPairs(options.bigPairs, 1, system, bare);
    table.add({"stopwatch pane load and tick", "-", rowsText(rows), milliseconds(r.system), milliseconds(r.baseline), r.ratio, 0, ""});
    pane.StopOperation();
}

} // namespace

// Runs the plain list at two sizes and then the cases for single windows. If the plain list cannot
// be set up, the function returns at once and the later cases are not run.
void runListCases(const Options &options, Table &table)
{
    PucDataList list;
    list.resize(800, 600);
    if (!list.InitializeList(columnDefinition(), QStringLiteral("_guid_"))) {
        table.add({"list load", "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    for (const qint64 rows : {qint64(10000), qint64(100000)}) {
        const std::vector<QStringList> texts = rowTexts(rows, caseTexts);
        const QString xml = rowsXml(kFields, texts, RowForm::Result);
        // The same list takes both sizes, so the count for 100,000 rows is right only if a load
        // replaces the 10,000 already there. A failed size is reported and skipped, and the other
        // cases still run.
        if (!list.LoadData(xml) || list.DataCount() != rows) {
            table.add({"list load", "-", rowsText(rows), "", "", 0, 0, "the list did not load every row"});
            continue;
        }
        // The 100,000 rows use the separate pair count meant for large cases; the 10,000 rows use
        // the usual one.
        addLoadLine(table, "list load", rows == 100000 ? options.bigPairs : options.pairs, [&] { list.LoadData(xml); },
                    texts, kListColumns);
    }
    runSmsListCase(options, table);
    // Nine fields, one more than caseTexts has strings, so the last column repeats the case
    // number.
    runPaneCase<frmPaneMyTask>("my-tasks pane merge", {QStringLiteral("_guid_"), QStringLiteral("data_type"), QStringLiteral("subject"),
        QStringLiteral("status"), QStringLiteral("priority"), QStringLiteral("from_time_str"), QStringLiteral("to_time_str"),
        QStringLiteral("related_case"), QStringLiteral("create_emp_guid")}, options, table);
    runPaneCase<frmPaneAlert>("alerts pane merge", {QStringLiteral("_guid_"), QStringLiteral("alert_type"), QStringLiteral("alert_time"),
        QStringLiteral("event_time"), QStringLiteral("event_desc"), QStringLiteral("ref_guid"), QStringLiteral("case_guid"),
        QStringLiteral("contact_guid")}, options, table);
    runHourChargePaneCase(options, table);
    runAgendaCase(options, table);
    runTaskListCase(options, table);
    // The same function and rows serve the finder here and the book group further down; only the
    // finder's list allows several rows to be selected.
    runMatListCase("material finder load", frmMatFind::ColumnDefinition(), frmMatFind::KindIconIDs(), true, options,
                   table);
    runTplListCase(options, table);
    // A book group of 10,000 materials as the material management window lists it.
    runMatListCase("material group load", phost::MatMgmtRules::ColumnDefinition(phost::MatMgmtRules::kBook),
                   frmCHLMatMgmt::KindIconIDs(), false, options, table);
    runResultListCases(options, table);
}

} // namespace pelk::bench

#include "ListBench.moc"
