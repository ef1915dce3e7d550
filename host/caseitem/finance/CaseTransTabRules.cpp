// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseTransTabRules.h"

#include "CaseItemTabPage.h"
#include "CaseListColumns.h"

#include "ThisUtils.h"

#include "PelkError.h"
#include "PelkName.h"
#include "PelkShownForm.h"

#include <QtCore/QSet>

#include <algorithm>
#include <span>
#include <tuple>

namespace {

using Command = CaseTransTabRules::Command;
using Row = CaseTransTabRules::Row;

// The six hidden columns every view starts with.
#define PELK_TRANS_HIDDEN_COLUMNS                                                                                  \
    {u"_guid_", u"", 'l', 4, "------"}, {u"_pguid_", u"", 'l', 4, "------"},                                       \
        {u"processed_flag", u"", 'l', 4, "------"}, {u"emp_guid", u"", 'l', 4, "------"},                          \
        {u"payee_guid", u"", 'l', 4, "------"}, {u"payto_guid", u"", 'l', 4, "------"}

// Colors addresses cells by position, counting the six hidden columns: here the amounts due and
// received stand at 10 and 11, payable and paid at 13 and 14. A column added, removed or moved
// before them needs the same shift in Colors.
constexpr CaseListColumn kListColumns[] = {
    PELK_TRANS_HIDDEN_COLUMNS,
    {u"trans_type", u"", 'l', 4, "------"},
    {u"trans_date", u"发生日期", 'l', 140, "x--x-xx", "date"},
    {u"trans_desc", u"摘\u3000\u3000要", 'l', 160, "x--x-x"},
    {u"payee", u"付款人", 'l', 90, "x--x-x"},
    {u"s_recvable_amt", u"应\u3000收", 'r', 80, "x--x-x", "amount"},
    {u"s_recv_amt", u"实\u3000收", 'r', 80, "x--x-x", "amount"},
    {u"payto", u"收款人", 'l', 90, "x--x-x"},
    {u"s_payable_amt", u"应\u3000付", 'r', 80, "x--x-x", "amount"},
    {u"s_pay_amt", u"实\u3000付", 'r', 80, "x--x-x", "amount"},
    {u"invoice_no", u"票据号码", 'r', 100, "xxxx-x"},
    {u"emp_name", u"经手人", 'l', 90, "xxxx-x"},
    {u"remark", u"备\u3000注", 'l', 120, "xxxx--"},
};

// The type shows its lookup name; it is not edited in place, as nothing would save such an edit.
constexpr CaseListColumn kRecvableColumns[] = {
    PELK_TRANS_HIDDEN_COLUMNS,
    {u"trans_date", u"发生日期", 'l', 140, "x--x-xx", "date"},
    {u"trans_type", u"类\u3000型", 'l', 90, "x--x-x"},
    {u"trans_desc", u"摘\u3000\u3000要", 'l', 160, "x--x-x"},
    {u"payee", u"付款人", 'l', 90, "x--x-x"},
    {u"s_recvable_amt", u"应\u3000收", 'r', 80, "x--x-x", "amount"},
    {u"s_recv_amt", u"实\u3000收", 'r', 80, "x--x-x", "amount"},
    {u"s_recv_balance", u"余\u3000额", 'r', 80, "x--x-x", "amount"},
    {u"emp_name", u"经手人", 'l', 90, "--xx-x"},
    {u"remark", u"备\u3000注", 'l', 120, "--xx--"},
};

// Laid out position for position like kRecvableColumns, with due at 10, settled at 11 and balance
// at 12, so that Colors can serve both views with one switch.
constexpr CaseListColumn kPayableColumns[] = {
    PELK_TRANS_HIDDEN_COLUMNS,
    {u"trans_date", u"发生日期", 'l', 140, "x--x-xx", "date"},
    {u"trans_type", u"类\u3000型", 'l', 90, "x--x-x"},
    {u"trans_desc", u"摘\u3000\u3000要", 'l', 160, "x--x-x"},
    {u"payto", u"收款人", 'l', 90, "x--x-x"},
    {u"s_payable_amt", u"应\u3000付", 'r', 80, "x--x-x", "amount"},
    {u"s_pay_amt", u"实\u3000付", 'r', 80, "x--x-x", "amount"},
    {u"s_pay_balance", u"余\u3000额", 'r', 80, "x--x-x", "amount"},
    {u"emp_name", u"经手人", 'l', 90, "-xxx-x"},
    {u"remark", u"备\u3000注", 'l', 120, "-xxx--"},
};

// The type rides along hidden after the shown columns, so that deleting from this view asks the
// question that fits the entry.
constexpr CaseListColumn kQFavorColumns[] = {
    PELK_TRANS_HIDDEN_COLUMNS,
    {u"r_trans_date", u"发生日期", 'l', 140, "x--x--", "date"},
    {u"r_trans_desc", u"摘\u3000\u3000要", 'l', 160, "x--x--"},
    {u"s_recvable_amt", u"应\u3000收", 'r', 80, "x--x--", "amount"},
    {u"s_recv_amt", u"实\u3000收", 'r', 80, "x--x--", "amount"},
    {u"", u"", 'c', 2, "x-----"},
    {u"p_trans_date", u"发生日期", 'l', 140, "x--x--", "date"},
    {u"p_trans_desc", u"摘\u3000\u3000要", 'l', 160, "x--x--"},
    {u"s_payable_amt", u"应\u3000付", 'r', 80, "x--x--", "amount"},
    {u"s_pay_amt", u"实\u3000付", 'r', 80, "x--x--", "amount"},
    {u"trans_type", u"", 'l', 4, "------"},
};

#undef PELK_TRANS_HIDDEN_COLUMNS

// One entry of the print menu. The table's order is the menu's order, and PrintCommand searches
// the same table, so a new report needs only a new line there.
struct Report
{
    // Latin-1 text that PrintCommand compares without regard to case; it has to be unique, as the
    // first match wins.
    const char *key;
    // UTF-8 text, or "-" for a separator line.
    const char *caption;
    // The report id sent as rpt_id. Null marks a separator, which can be listed but not run.
    const char *module;
};

constexpr Report kReports[] = {
    {"BILL", "客户账单", "PelkRptService.CaseTransBill"},
    {"PAYLOG", "客户交费记录", "PelkRptService.CaseTransPayLog"},
    {"EXPENSE", "卷宗办案费用统计", "PelkRptService.CaseTransExpense"},
    {"", "-", nullptr},
    {"RECVABLE", "卷宗应收清单", "PelkRptService.CaseTransRecvable"},
    {"PAYABLE", "卷宗应付清单", "PelkRptService.CaseTransPayable"},
    {"QFAVOR", "卷宗往来清单", "PelkRptService.CaseTransQFavor"},
};

// Text of child rows in the first three views, in place of the column colours below.
const QColor kGrey(128, 128, 128);
const QColor kRecvable(0, 128, 0);
const QColor kRecv(0, 0, 255);
const QColor kPayable(255, 0, 0);
const QColor kPay(255, 0, 255);
const QColor kRecvBalance(128, 128, 0);
const QColor kPayBalance(0, 128, 128);
// Background of the payable half of the side-by-side view, columns 11 to 14; the other half takes
// the colour the caller passes to Colors.
const QColor kPayableSide(255, 255, 192);

// The rows a footer is worked out from, by position and column name: rows as hashes of their column
// names in lower case, or rows as read, each column looked up once.
class HashRows
{
public:
    // Keeps a reference only, so the rows must outlive this object; Totals builds it for the
    // length of one call.
    explicit HashRows(const std::vector<Row> &cRows)
        : m_rows(cRows)
    {
    }
    size_t size() const { return m_rows.size(); }
    // A column the row lacks comes back as an empty string, which Amount reads as zero.
    QString value(size_t nRow, const char *sField) const { return m_rows[nRow].value(QString::fromLatin1(sField)); }

private:
    const std::vector<Row> &m_rows;
};

// Offers the same size() and value() as HashRows, so that shapeOf and totalsOf are written once as
// templates for both forms of rows. It too refers to the caller's rows without copying them.
class ReadRows
{
public:
    explicit ReadRows(const PucDataRows &cRows)
        : m_rows(cRows)
    {
    }
    size_t size() const { return m_rows.rows.size(); }
    // A missing column and a row shorter than the field list both give an empty string, so neither
    // stops a footer from being worked out.
    QString value(size_t nRow, const char *sField) const
    {
        const qsizetype at = FieldAt(sField);
        const QList<QString> &row = m_rows.rows[nRow];
        return at >= 0 && at < row.size() ? row.at(at) : QString();
    }

private:
    // The callers name their columns by literals: each is looked up once.
    qsizetype FieldAt(const char *sField) const
    {
        // Compares the addresses of the names, not their text. The same literal at another address
        // merely costs one more lookup, but a buffer reused for different names would get the
        // first name's position.
        for (const auto &[name, at] : m_found) {
            if (name == sField)
                return at;
        }
        qsizetype at = -1;
        const QString wanted = QString::fromLatin1(sField);
        for (qsizetype i = 0; i < m_rows.fields.size() && at < 0; ++i) {
            if (pelk::name::sameText(m_rows.fields.at(i), wanted))
                at = i;
        }
        // A column that was not found is remembered too, as -1, so that it is not searched for
        // again on every row.
        m_found.emplace_back(sField, at);
        return at;
    }

    const PucDataRows &m_rows;
    // Filled from const methods, so one reader must not be used by two threads at once. A footer
    // asks for so few columns that a linear search does.
    mutable std::vector<std::pair<const char *, qsizetype>> m_found;
};

// Passes on the error Amount throws for more than 14 integer digits, so a single such cell ends
// the whole footer calculation.
template <class Rows>
pelk::Currency amountOf(const Rows &cRows, size_t nRow, const char *field)
{
    return CaseTransTabRules::Amount(cRows.value(nRow, field));
}

QString total(pelk::Currency cAmount)
{
    return CaseTransTabRules::FormatTotal(cAmount);
}

// Which rows of a tree view stand at the top level and which have children, as the list places them:
// a row whose parent key names no row of the view (or the row itself) stands at the top level.
struct TreeShape
{
    // True for a row without a parent in the view; the footers of the first three views add up
    // only these rows.
    std::vector<bool> top;
    // True for a row that at least one other row names as its parent.
    std::vector<bool> parent;
};

// With rows A (no parent), B (parent A) and C (parent X, not in the view), A and C are top rows
// and A alone is marked as a parent. Keys are put in upper case on both sides, so their spelling
// may differ in case.
template <class Rows>
TreeShape shapeOf(const Rows &cRows)
{
    // Filled completely before any parent is looked up, because a child may come before its
    // parent. If a key occurs twice, the later row stands for it.
    QHash<QString, qsizetype> byKey;
    for (size_t i = 0; i < cRows.size(); ++i)
        byKey.insert(cRows.value(i, "_guid_").toUpper(), qsizetype(i));
    TreeShape shape{std::vector<bool>(cRows.size(), true), std::vector<bool>(cRows.size(), false)};
    for (size_t i = 0; i < cRows.size(); ++i) {
        const QString parentKey = cRows.value(i, "_pguid_").toUpper();
        const auto it = byKey.constFind(parentKey);
        // The test for an empty key comes first, since a row with an empty "_guid_" would
        // otherwise pass as the parent of every row without one.
        if (parentKey.isEmpty() || it == byKey.constEnd() || size_t(*it) == i)
            continue;
        shape.top[i] = false;
        shape.parent[size_t(*it)] = true;
    }
    return shape;
}

// The columns of the one read, by position in EntryFields, and after them what each entry's view
// values are worked out to from the read: the side-by-side view's parent and amounts due.
enum EntryField : qint32 {
    // The order must be that of kEntryFieldNames, as ViewRows uses these values as indexes into
    // it. The three worked values follow at 22, 23 and 24, and ViewRows must append them in just
    // that order.
    eGuid, ePguid, eProcessed, eEmpGuid, ePayeeGuid, ePaytoGuid, eType, eDate, eDesc, ePayee, ePayto, eRecvable,
    eRecv, ePayable, ePay, eSumRecv, eSumPay, eRecvBalance, ePayBalance, eInvoice, eEmpName, eRemark,
    eEntryFieldCount, eSidePguid = eEntryFieldCount, eSideRecvable, eSidePayable, eWorkedFieldCount
};

constexpr const char16_t *kEntryFieldNames[eEntryFieldCount] = {
    u"_guid_", u"_pguid_", u"processed_flag", u"emp_guid", u"payee_guid", u"payto_guid", u"trans_type",
    u"trans_date", u"trans_desc", u"payee", u"payto", u"recvable_amt", u"recv_amt", u"payable_amt", u"pay_amt",
    u"sum_recv_amt", u"sum_pay_amt", u"s_recv_balance", u"s_pay_balance", u"invoice_no", u"emp_name", u"remark"};

// A view's column and where its value comes from: an entry column, nothing (-1), or an entry column
// shown only on the entry's receivable ('r') or payable ('p') side.
struct ViewColumn
{
    const char16_t *name;
    // Index into an entry's values in ViewRows, so the worked fields from eSidePguid on are
    // allowed as well; -1 leaves the cell empty.
    qint32 source;
    // With 0 the value is shown whichever side the entry has.
    char side = 0;
};

// Each view's columns, as its own definition answers them.
const std::vector<ViewColumn> kViewColumns[CaseTransTabRules::kViewCount] = {
    {{u"_guid_", eGuid}, {u"_pguid_", -1}, {u"processed_flag", eProcessed}, {u"emp_guid", eEmpGuid},
     {u"payee_guid", ePayeeGuid}, {u"payto_guid", ePaytoGuid}, {u"trans_type", eType}, {u"trans_date", eDate},
     {u"trans_desc", eDesc}, {u"payee", ePayee}, {u"s_recvable_amt", eRecvable}, {u"s_recv_amt", eRecv},
     {u"payto", ePayto}, {u"s_payable_amt", ePayable}, {u"s_pay_amt", ePay}, {u"invoice_no", eInvoice},
     {u"emp_name", eEmpName}, {u"remark", eRemark}},
    {{u"_guid_", eGuid}, {u"_pguid_", ePguid}, {u"processed_flag", eProcessed}, {u"emp_guid", eEmpGuid},
     {u"payee_guid", ePayeeGuid}, {u"payto_guid", ePaytoGuid}, {u"trans_date", eDate}, {u"trans_type", eType},
     {u"trans_desc", eDesc}, {u"payee", ePayee}, {u"s_recvable_amt", eRecvable}, {u"s_recv_amt", eSumRecv},
     {u"s_recv_balance", eRecvBalance}, {u"emp_name", eEmpName}, {u"remark", eRemark}},
    {{u"_guid_", eGuid}, {u"_pguid_", ePguid}, {u"processed_flag", eProcessed}, {u"emp_guid", eEmpGuid},
     {u"payee_guid", ePayeeGuid}, {u"payto_guid", ePaytoGuid}, {u"trans_date", eDate}, {u"trans_type", eType},
     {u"trans_desc", eDesc}, {u"payto", ePayto}, {u"s_payable_amt", ePayable}, {u"s_pay_amt", eSumPay},
     {u"s_pay_balance", ePayBalance}, {u"emp_name", eEmpName}, {u"remark", eRemark}},
    {{u"_guid_", eGuid}, {u"_pguid_", eSidePguid}, {u"processed_flag", eProcessed}, {u"emp_guid", eEmpGuid},
     {u"payee_guid", ePayeeGuid}, {u"payto_guid", ePaytoGuid}, {u"r_trans_date", eDate, 'r'},
     {u"r_trans_desc", eDesc, 'r'}, {u"s_recvable_amt", eSideRecvable}, {u"s_recv_amt", eRecv},
     {u"p_trans_date", eDate, 'p'}, {u"p_trans_desc", eDesc, 'p'}, {u"s_payable_amt", eSidePayable},
     {u"s_pay_amt", ePay}, {u"trans_type", eType}},
};

} // namespace

// The names in the order of EntryField, built on the first call and shared by later ones. ViewRows
// finds columns by name, so the rows it is given may have them in another order.
const QStringList &CaseTransTabRules::EntryFields()
{
    static const QStringList fields = [] {
        QStringList names;
        for (const char16_t *name : kEntryFieldNames)
            names.append(QString::fromUtf16(name));
        return names;
    }();
    return fields;
}

// Turns one read of the entries into the rows of all four views. It finds the columns, works out
// each entry's fee and sides, sorts a second list of the entries as a tree, and then copies the
// values kViewColumns names. Totals and BlankUnusedAmounts can work on the result, as it carries
// the column names they look for.
std::array<PucDataRows, CaseTransTabRules::kViewCount> CaseTransTabRules::ViewRows(const PucDataRows &cEntries)
{
    // Where each entry column stands in the rows given; -1 for one they lack.
    std::array<qsizetype, eEntryFieldCount> at{};
    // Done once ahead of the rows, so that reading a value is a plain index access. If a name
    // occurs twice, the first column counts.
    for (qint32 f = 0; f < eEntryFieldCount; ++f) {
        at[size_t(f)] = -1;
        for (qsizetype i = 0; i < cEntries.fields.size() && at[size_t(f)] < 0; ++i) {
            if (pelk::name::sameText(cEntries.fields.at(i), QStringView(kEntryFieldNames[f])))
                at[size_t(f)] = i;
        }
    }
    // Gives an empty string for a column the read lacks or a row that is too short, which later
    // steps treat as "no amount" or "no parent".
    const auto value = [&at](const QList<QString> &row, qint32 field) {
        const qsizetype i = at[size_t(field)];
        return i >= 0 && i < row.size() ? row.at(i) : QString();
    };
    // What each entry needs beyond its values, worked out once. A parent key always names an entry
    // (the key is a foreign key), and the fee above a payment counts only when it is of the same
    // case, that is, among the entries read. The side-by-side view shows a fee's amounts due on each
    // row of it, a fee standing as its own parent. The tree views list each fee with the payments
    // below it at the fee's place in time: by the place of the fee an entry stands under (its own
    // when it has none), its own entry first, then by its own place. The read comes in the order of
    // time, so places in time are positions.
    struct Entry
    {
        // The entry columns followed by the three worked ones, indexed by EntryField.
        QList<QString> values;
        // Whether the entry itself has an amount due to the firm or received. Only emptiness
        // counts, so "0.00" still puts it on this side.
        bool recvSide;
        bool paySide;
        // Position of the fee the entry is sorted under, or its own position when that fee is not
        // among the entries.
        qsizetype head;
        // Set whenever a parent key is given, even if no entry has that key.
        bool child;
        qsizetype place;
    };
    const qsizetype count = qsizetype(cEntries.rows.size());
    QHash<QString, qsizetype> placeOf;
    placeOf.reserve(count);
    // All positions are known before the entries are built, so a payment finds its fee even if the
    // fee comes later in the read.
    for (qsizetype i = 0; i < count; ++i)
        placeOf.insert(value(cEntries.rows[size_t(i)], eGuid), i);
    std::vector<Entry> entries;
    entries.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QList<QString> &row = cEntries.rows[size_t(i)];
        Entry entry;
        entry.values.reserve(eWorkedFieldCount);
        for (qint32 f = 0; f < eEntryFieldCount; ++f)
            entry.values.append(value(row, f));
        const QString parentKey = entry.values.at(ePguid);
        // -1 stands both for an entry without a parent and for one whose fee was not read; the
        // fallbacks below treat the two alike, except for the parent key.
        const qsizetype parent = parentKey.isEmpty() ? -1 : placeOf.value(parentKey, -1);
        const QList<QString> *fee = parent >= 0 ? &cEntries.rows[size_t(parent)] : nullptr;
        // The fee and its payments end up with one common key, by which Totals recognises rows
        // that repeat the same amount due.
        entry.values.append(parentKey.isEmpty() ? entry.values.at(eGuid) : parentKey);
        // A fee with 1000 due and payments of 400 and 600 gives three rows that each show 1000
        // due. An empty amount on the fee, or no fee at all, leaves the entry's own amount.
        const QString recvableDue = fee ? value(*fee, eRecvable) : QString();
        entry.values.append(recvableDue.isEmpty() ? entry.values.at(eRecvable) : recvableDue);
        const QString payableDue = fee ? value(*fee, ePayable) : QString();
        entry.values.append(payableDue.isEmpty() ? entry.values.at(ePayable) : payableDue);
        // Judged by the entry's own amounts, not by the due amount taken over from the fee: a
        // payment received does not move to the payable side because its fee also has a payable
        // amount.
        entry.recvSide = !entry.values.at(eRecvable).isEmpty() || !entry.values.at(eRecv).isEmpty();
        entry.paySide = !entry.values.at(ePayable).isEmpty() || !entry.values.at(ePay).isEmpty();
        entry.head = parent >= 0 ? parent : i;
        entry.child = !parentKey.isEmpty();
        entry.place = i;
        entries.push_back(std::move(entry));
    }
    // Points into entries, which must not grow or be reordered from here on. The first view needs
    // the read's own order, so the sorting is done on pointers.
    std::vector<const Entry *> inTree;
    inTree.reserve(entries.size());
    for (const Entry &entry : entries)
        inTree.push_back(&entry);
    // Fee F at 0, fee G at 1 and a payment for F at 2 have heads 0, 1 and 0, which gives F, its
    // payment, then G. The place is unique, so no two entries compare equal and the unstable sort
    // still gives one fixed order.
    std::sort(inTree.begin(), inTree.end(), [](const Entry *a, const Entry *b) {
        return std::tie(a->head, a->child, a->place) < std::tie(b->head, b->child, b->place);
    });
    std::array<PucDataRows, kViewCount> views;
    for (qint32 v = 0; v < kViewCount; ++v) {
        const std::vector<ViewColumn> &columns = kViewColumns[v];
        PucDataRows &view = views[size_t(v)];
        for (const ViewColumn &column : columns)
            view.fields.append(QString::fromUtf16(column.name));
        const auto add = [&](const Entry &entry) {
            QList<QString> values;
            values.reserve(qsizetype(columns.size()));
            for (const ViewColumn &column : columns) {
                // The source is tested first, as -1 must never be used as an index. A side column
                // stays empty when the entry has nothing on that side, which keeps, say, a
                // receipt's date out of the payable half.
                const bool shown = column.source >= 0 && (column.side != 'r' || entry.recvSide)
                                   && (column.side != 'p' || entry.paySide);
                values.append(shown ? entry.values.at(column.source) : QString());
            }
            view.rows.push_back(std::move(values));
        };
        // The list by time takes every entry in the order of the read, without the tree order.
        if (v == 0) {
            view.rows.reserve(entries.size());
            for (const Entry &entry : entries)
                add(entry);
            continue;
        }
        for (const Entry *entry : inTree) {
            // An entry with amounts on both sides appears in both statistics. The side-by-side
            // view drops nothing.
            if ((v == 1 && !entry->recvSide) || (v == 2 && !entry->paySide))
                continue;
            add(*entry);
        }
    }
    return views;
}

QString CaseTransTabRules::ViewCaption(qint32 nView)
{
    static const char *const captions[] = {"按时间排列", "应收统计", "应付统计", "往来记录表格"};
    return nView >= 0 && nView < kViewCount ? QString::fromUtf8(captions[nView]) : QString();
}

// Built on the first call and kept. A view number out of range gets the side-by-side view's
// columns, whereas ViewCaption answers such a number with an empty string.
QString CaseTransTabRules::ColumnDefinition(qint32 nView)
{
    // The same columns for every case window.
    static const QString definitions[] = {CaseListColumnDefinition(kListColumns),
                                          CaseListColumnDefinition(kRecvableColumns),
                                          CaseListColumnDefinition(kPayableColumns),
                                          CaseListColumnDefinition(kQFavorColumns)};
    return definitions[nView >= 0 && nView < 3 ? nView : 3];
}

bool CaseTransTabRules::IsTreeView(qint32 nView)
{
    return nView >= 0 && nView < 3;
}

// Makes one entry per transaction type, sorted by number, with a separator wherever payment_flag
// changes. Types 1, 2 and 5 with flags 0, 0 and 1 give K1, K2, a separator and K5.
std::vector<CaseTransTabRules::MenuEntry> CaseTransTabRules::AddMenu(const QString &sTransTypeXml)
{
    std::vector<Row> rows = CaseItemXml::Rows(sTransTypeXml);
    const QString type = QStringLiteral("_type_");
    // Sorted as numbers, so that 10 comes after 9. The stable sort keeps types with equal numbers
    // in the order they were given.
    std::stable_sort(rows.begin(), rows.end(), [&type](const Row &a, const Row &b) {
        return ::ThisUtils::StrToLong(a.value(type), 0) < ::ThisUtils::StrToLong(b.value(type), 0);
    });
    std::vector<MenuEntry> entries;
    QString previous;
    for (const Row &row : rows) {
        const QString flag = row.value(QStringLiteral("payment_flag"));
        // Only neighbours are compared, so a flag that returns later in the number order starts
        // another group. The test for an empty menu prevents a separator at the top.
        if (!entries.empty() && flag != previous)
            entries.push_back({QString(), QStringLiteral("-"), QString()});
        // The "K" is taken off again by AddCommand; the flag goes along as the third value, to
        // tell a fee from a payment.
        entries.push_back({QStringLiteral("K") + row.value(type), row.value(QStringLiteral("_name_")), flag});
        previous = flag;
    }
    return entries;
}

std::vector<CaseTransTabRules::MenuEntry> CaseTransTabRules::PrintMenu()
{
    std::vector<MenuEntry> entries;
    for (const Report &report : kReports)
        entries.push_back({QString::fromLatin1(report.key), QString::fromUtf8(report.caption), QString()});
    return entries;
}

// Undoes the key AddMenu made: "K5" with a tag other than zero gives case.newtranspayment with
// trans_type "5", and with tag 0 it gives case.newtransfee.
std::optional<Command> CaseTransTabRules::AddCommand(const QString &sEntryKey, const QString &sTag,
                                                   const QString &sCaseGUID)
{
    // Turns away the empty key of a separator and a bare "K", which would leave no type to send.
    if (sEntryKey.size() < 2 || !sEntryKey.startsWith(u'K', Qt::CaseInsensitive))
        return std::nullopt;
    const bool payment = ::ThisUtils::StrToLong(sTag, 0) != 0;
    return Command{payment ? QStringLiteral("case.newtranspayment") : QStringLiteral("case.newtransfee"),
                   {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("trans_type"), sEntryKey.mid(1)}}};
}

Command CaseTransTabRules::EditCommand(const QString &sCaseGUID, const QString &sTransGUID)
{
    return {QStringLiteral("case.edittrans"),
            {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("trans_guid"), sTransGUID}}};
}

// Sends the key of the one entry only; the question to ask beforehand comes from DeleteQuestion.
Command CaseTransTabRules::DeleteCommand(const QString &sCaseGUID, const QString &sTransGUID)
{
    return {QStringLiteral("case.deltrans"),
            {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("trans_guid"), sTransGUID}}};
}

std::optional<Command> CaseTransTabRules::PrintCommand(const QString &sEntryKey, const QString &sCaseGUID)
{
    for (const Report &report : kReports) {
        // The module is tested first because the separator's key is empty and would match an empty
        // sEntryKey; without the test a null id would be turned into the report id.
        if (report.module && sEntryKey.compare(QString::fromLatin1(report.key), Qt::CaseInsensitive) == 0)
            return Command{QStringLiteral("rpt.runmodal"),
                           {{QStringLiteral("case_guid"), sCaseGUID},
                            {QStringLiteral("query_param"), QStringLiteral("0")},
                            {QStringLiteral("rpt_id"), QString::fromLatin1(report.module)}}};
    }
    return std::nullopt;
}

// Clears, in place, zero amounts that mean nothing for the entry's type. Totals stay the same,
// since Amount reads an empty cell as zero too. Rows without a trans_type column, or a view number
// out of range, are left untouched.
void CaseTransTabRules::BlankUnusedAmounts(qint32 nView, PucDataRows &cRows)
{
    // The amounts each type of entry is written with: due to the firm (recvable), due to others
    // (payable), received and paid out.
    enum Use : quint8 { kRecvable = 1, kRecv = 2, kPayable = 4, kPay = 8, kRecvSide = kRecvable | kRecv,
                        kPaySide = kPayable | kPay };
    // Indexed by the type number, 1 to 8. The entry at 0 only fills the place, as type 0 is
    // skipped below.
    static const quint8 kUses[] = {0, kRecvable, kRecvable | kPayable, kRecvable, kPayable | kPay,
                                   kRecv, kRecv, kPay, kRecv};
    // The amount columns of each view and the amount that makes their cell used: the entry's own (a
    // fee's sum of received or paid too: zero, it shows as the fee's own would), or either of one
    // side's for a balance and, side by side, a fee's amount due.
    static const std::vector<std::pair<const char *, quint8>> kColumns[kViewCount] = {
        {{"s_recvable_amt", kRecvable}, {"s_recv_amt", kRecv}, {"s_payable_amt", kPayable}, {"s_pay_amt", kPay}},
        {{"s_recvable_amt", kRecvable}, {"s_recv_amt", kRecv}, {"s_recv_balance", kRecvSide}},
        {{"s_payable_amt", kPayable}, {"s_pay_amt", kPay}, {"s_pay_balance", kPaySide}},
        {{"s_recvable_amt", kRecvSide}, {"s_recv_amt", kRecv}, {"s_payable_amt", kPaySide}, {"s_pay_amt", kPay}},
    };
    if (nView < 0 || nView >= kViewCount)
        return;
    const auto fieldAt = [&cRows](QStringView name) {
        for (qsizetype i = 0; i < cRows.fields.size(); ++i) {
            if (pelk::name::sameText(cRows.fields.at(i), name))
                return i;
        }
        return qsizetype(-1);
    };
    // The column is found by name because its position differs: 6 in the list by time, 7 in the
    // two statistics and last in the side-by-side view.
    const qsizetype typeAt = fieldAt(u"trans_type");
    if (typeAt < 0)
        return;
    std::vector<std::pair<qsizetype, quint8>> columns;
    for (const auto &[name, use] : kColumns[nView]) {
        const qsizetype at = fieldAt(QString::fromLatin1(name));
        if (at >= 0)
            columns.emplace_back(at, use);
    }
    for (QList<QString> &row : cRows.rows) {
        const qint32 type = typeAt < row.size() ? ::ThisUtils::StrToLong(row.at(typeAt), 0) : 0;
        // An entry of another type keeps every amount.
        if (type < 1 || type >= qint32(std::size(kUses)))
            continue;
        for (const auto &[at, use] : columns) {
            // All conditions must hold: for type 1, "0.00" in s_recv_amt is cleared, while "0.00"
            // in s_recvable_amt and "50.00" in s_recv_amt both stay. The test for empty cells
            // spares them the parsing.
            if (at < row.size() && (kUses[type] & use) == 0 && !row.at(at).isEmpty() && Amount(row.at(at)).raw() == 0)
                row[at].clear();
        }
    }
}

// Types 1 to 4 are the ones kUses in BlankUnusedAmounts gives an amount due; the two must be kept
// in step when a type is added.
bool CaseTransTabRules::IsFeeType(const QString &sTransType)
{
    const qint32 type = ::ThisUtils::StrToLong(sTransType, 0);
    return type >= 1 && type <= 4;
}

// The wording for a fee warns that its payments go with it, so the type must be read from the
// selected row before that row is removed.
QString CaseTransTabRules::DeleteQuestion(const QString &sTransType)
{
    return IsFeeType(sTransType) ? QStringLiteral("你确定要删除该费用项目吗？注意：该项目下所有交费记录都将同时被删除！")
                                 : QStringLiteral("你确定要删除该交费记录吗？");
}

// Reads by hand, independent of the locale: spaces, a sign, digits, a point, digits. Reading ends
// at the first character that does not fit, and text without digits gives zero. The value is kept
// as an integer, so adding amounts brings no binary rounding.
pelk::Currency CaseTransTabRules::Amount(const QString &sText)
{
    qsizetype i = 0;
    const qsizetype n = sText.size();
    while (i < n && sText.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (sText.at(i) == u'-' || sText.at(i) == u'+')) {
        negative = sText.at(i) == u'-';
        ++i;
    }
    QString whole;
    QString fraction;
    while (i < n && sText.at(i) >= u'0' && sText.at(i) <= u'9')
        whole += sText.at(i++);
    if (i < n && sText.at(i) == u'.') {
        ++i;
        while (i < n && sText.at(i) >= u'0' && sText.at(i) <= u'9')
            fraction += sText.at(i++);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    // Leading zeros go before the length is checked, so that a padded number is not rejected for
    // its zeros.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // 14 integer digits keep every sum of a case's entries inside the fixed-point range.
    if (whole.size() > 14)
        throw pelk::Error(-1, QStringLiteral("金额超出范围：") + sText);
    // With at most 14 digits the product stays below 10 to the 18th, inside qint64. Adding four
    // decimal digits below relies on Scale being 10000.
    qint64 raw = whole.isEmpty() ? 0 : whole.toLongLong() * pelk::Currency::Scale;
    // Padding makes the digits count as ten-thousandths: "5" becomes "5000", not 5.
    const QString four = QString(fraction + QStringLiteral("0000")).left(4);
    raw += four.toLongLong();
    // The fifth decimal decides, and the sign is applied afterwards, so halves go away from zero:
    // "-12.34567" gives 123456, then 123457, and in the end -12.3457. A carry works by itself, as
    // "0.99995" becomes 10000.
    if (fraction.size() > 4 && fraction.at(4) >= u'5')
        ++raw;
    return pelk::Currency::fromRaw(negative ? -raw : raw);
}

QString CaseTransTabRules::FormatTotal(pelk::Currency cAmount)
{
    return pelk::shown::amount(cAmount);
}

namespace {

// Returns pairs of column name and footer text, the caption standing in the view's date column.
// The side-by-side view counts by parent key, the others by the tree that shapeOf finds.
template <class Rows>
std::vector<std::pair<QString, QString>> totalsOf(qint32 nView, const Rows &cRows)
{
    const QString &kTotalCaption = CaseTransTabRules::kTotalCaption;
    using pelk::Currency;
    std::vector<std::pair<QString, QString>> footer;
    if (nView == 3) {
        // Rows of one fee item repeat its amount due: each side counts it once per parent key, each
        // side on its own, so that a payable item with nothing paid yet still counts as payable.
        Currency recvable, recv, payable, pay;
        QSet<QString> recvSeen, paySeen;
        for (size_t i = 0; i < cRows.size(); ++i) {
            // An empty key means the row belongs to no group, and its amounts due are then always
            // counted.
            const QString parent = cRows.value(i, "_pguid_").toUpper();
            // The first row of a group is enough, as ViewRows puts the fee's amount on each of
            // them. For 1000 due with payments of 400 and 600, this adds 1000 once, while the
            // received amounts below add up row by row.
            if (parent.isEmpty() || !recvSeen.contains(parent))
                recvable = recvable + amountOf(cRows, i, "s_recvable_amt");
            if (parent.isEmpty() || !paySeen.contains(parent))
                payable = payable + amountOf(cRows, i, "s_payable_amt");
            if (!parent.isEmpty()) {
                recvSeen.insert(parent);
                paySeen.insert(parent);
            }
            recv = recv + amountOf(cRows, i, "s_recv_amt");
            pay = pay + amountOf(cRows, i, "s_pay_amt");
        }
        footer = {{QStringLiteral("r_trans_date"), kTotalCaption},
                  {QStringLiteral("s_recvable_amt"), total(recvable)},
                  {QStringLiteral("s_recv_amt"), total(recv)},
                  {QStringLiteral("s_payable_amt"), total(payable)},
                  {QStringLiteral("s_pay_amt"), total(pay)}};
        return footer;
    }
    // Rows from ViewRows have an empty "_pguid_" in the list by time, so there every row is a top
    // row and none is a parent.
    const TreeShape shape = shapeOf(cRows);
    if (nView == 0) {
        Currency recvable, recv, payable, pay;
        for (size_t i = 0; i < cRows.size(); ++i) {
            if (!shape.top[i])
                continue;
            recvable = recvable + amountOf(cRows, i, "s_recvable_amt");
            payable = payable + amountOf(cRows, i, "s_payable_amt");
            // A fee with payments below it: what was received stands on the payments.
            if (!shape.parent[i]) {
                recv = recv + amountOf(cRows, i, "s_recv_amt");
                pay = pay + amountOf(cRows, i, "s_pay_amt");
            }
        }
        footer = {{QStringLiteral("trans_date"), kTotalCaption},
                  {QStringLiteral("s_recvable_amt"), total(recvable)},
                  {QStringLiteral("s_recv_amt"), total(recv)},
                  {QStringLiteral("s_payable_amt"), total(payable)},
                  {QStringLiteral("s_pay_amt"), total(pay)}};
        return footer;
    }
    const bool recvView = nView == 1;
    const char *fields[] = {recvView ? "s_recvable_amt" : "s_payable_amt", recvView ? "s_recv_amt" : "s_pay_amt",
                            recvView ? "s_recv_balance" : "s_pay_balance"};
    Currency sums[3];
    // Top rows only: a fee's received or paid column is filled from its sum column, so adding the
    // payments below it would count them twice.
    for (size_t i = 0; i < cRows.size(); ++i) {
        if (!shape.top[i])
            continue;
        // The balance is added up from its own column, not worked out from the other two sums.
        for (int k = 0; k < 3; ++k)
            sums[k] = sums[k] + amountOf(cRows, i, fields[k]);
    }
    footer.emplace_back(QStringLiteral("trans_date"), kTotalCaption);
    for (int k = 0; k < 3; ++k)
        footer.emplace_back(QString::fromLatin1(fields[k]), total(sums[k]));
    return footer;
}

} // namespace

std::vector<std::pair<QString, QString>> CaseTransTabRules::Totals(qint32 nView, const std::vector<Row> &cRows)
{
    return totalsOf(nView, HashRows(cRows));
}

std::vector<std::pair<QString, QString>> CaseTransTabRules::Totals(qint32 nView, const PucDataRows &cRows)
{
    return totalsOf(nView, ReadRows(cRows));
}

// nItemIndex is the position in the view's column definition, hidden columns included. Whatever is
// not set here keeps the default of CellColors.
CaseTransTabRules::CellColors CaseTransTabRules::Colors(qint32 nView, bool bChildRow, qint32 nItemIndex,
                                                  const QColor &cRecvSideBack)
{
    CellColors colors;
    // Handled before the child row test, so rows in this view keep their column colours whatever
    // bChildRow says.
    if (nView == 3) {
        switch (nItemIndex) {
        case 8:
            colors.text = kRecvable;
            break;
        case 9:
            colors.text = kRecv;
            break;
        case 13:
            colors.text = kPayable;
            break;
        case 14:
            colors.text = kPay;
            break;
        default:
            break;
        }
        // The hidden columns and the narrow divider at 10 count as the receivable half. The hidden
        // type at 15 belongs to neither and gets no background.
        if (nItemIndex >= 0 && nItemIndex <= 10)
            colors.back = cRecvSideBack;
        else if (nItemIndex >= 11 && nItemIndex <= 14)
            colors.back = kPayableSide;
        return colors;
    }
    // Returns before the column colours, so a payment below a fee is grey throughout, its amounts
    // included.
    if (bChildRow) {
        colors.text = kGrey;
        return colors;
    }
    if (nView == 0) {
        switch (nItemIndex) {
        case 10:
            colors.text = kRecvable;
            break;
        case 11:
            colors.text = kRecv;
            break;
        case 13:
            colors.text = kPayable;
            break;
        case 14:
            colors.text = kPay;
            break;
        default:
            break;
        }
    } else if (nView == 1 || nView == 2) {
        // One switch fits both statistics because their amount columns stand at the same
        // positions; only the colours differ by side.
        const bool recvView = nView == 1;
        switch (nItemIndex) {
        case 10:
            colors.text = recvView ? kRecvable : kPayable;
            break;
        case 11:
            colors.text = recvView ? kRecv : kPay;
            break;
        case 12:
            colors.text = recvView ? kRecvBalance : kPayBalance;
            break;
        default:
            break;
        }
    }
    return colors;
}
