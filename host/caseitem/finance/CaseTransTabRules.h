// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseGeneralRules.h"

#include "PucDataReader.h"

#include "PelkCurrency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The rules of the case window's finance tab without widgets: the four views' columns, their footer
// totals and cell colours, the add and print menus and the commands behind them, the delete question.
// Views are numbered 0 (chronological), 1 (receivables), 2 (payables) and 3 (side by side).
class CaseTransTabRules
{
public:
    using Command = CaseGeneralRules::Command;
    // A data row, column names in lower case (CaseItemXml::Rows).
    using Row = QHash<QString, QString>;

    static constexpr qint32 kViewCount = 4;
    static inline const QString kNotShared = QStringLiteral("财务未共享");
    static inline const QString kMissingBlock = QStringLiteral("卷宗财务数据读取错误。");
    static inline const QString kTotalCaption = QStringLiteral("合\u3000计：");
    static inline const QString kNoEntryToEdit = QStringLiteral("请先选择一个财务往来项目。");
    static inline const QString kNoEntryToDelete = QStringLiteral("请先选择要删除的费用项目或交费记录。");

    struct MenuEntry
    {
        QString key;
        QString caption; // "-" for a separator
        QString tag;
    };

    struct CellColors
    {
        QColor text; // invalid: the list's own
        QColor back;
    };

    // The captions of the inner tabs, by view.
    static QString ViewCaption(qint32 nView);
    static QString ColumnDefinition(qint32 nView);
    // The tree views link rows by "_pguid_"; the side-by-side view is flat.
    static bool IsTreeView(qint32 nView);

    // One entry per transaction type of the lookup data XML of "s_s_trans_type" in ascending numeric
    // order of "_type_": key "K" + type, caption "_name_", tag "payment_flag"; a separator between
    // neighbours whose flags differ as text.
    static std::vector<MenuEntry> AddMenu(const QString &sTransTypeXml);
    static std::vector<MenuEntry> PrintMenu();

    // The add menu's entry (key "K<type>", tag its payment flag); nothing for another key.
    static std::optional<Command> AddCommand(const QString &sEntryKey, const QString &sTag, const QString &sCaseGUID);
    static Command EditCommand(const QString &sCaseGUID, const QString &sTransGUID);
    static Command DeleteCommand(const QString &sCaseGUID, const QString &sTransGUID);
    // "rpt.runmodal" with the report module of the entry's key (any case); nothing for another key.
    static std::optional<Command> PrintCommand(const QString &sEntryKey, const QString &sCaseGUID);

    // The columns of the one read that serves all four views ("case.getcasedata_transviews"): each
    // entry once, in the order of time, with what every view shows of it.
    static const QStringList &EntryFields();
    // Each view's rows of that read, in the view's order and with the values its own read would give:
    // the chronological view every entry as read, flat; the tree views each fee with the payments
    // below it at the fee's place, the receivables and payables views the entries of their side with
    // the sums over their payments, the side-by-side view every entry with its side's date and summary. The fields are each view's own columns; a column the
    // read lacks reads as empty.
    static std::array<PucDataRows, kViewCount> ViewRows(const PucDataRows &cEntries);

    // Blanks in a view's rows the zero amounts of the columns the entry's type does not use: the fee
    // dialog stores 0 there where other entries store nothing, and both show alike. Which rows a view
    // holds and what its footer sums stay as they were.
    static void BlankUnusedAmounts(qint32 nView, PucDataRows &cRows);

    // Types 1 to 4 are fee items; anything else, a missing or non-numeric type too, a payment record.
    static bool IsFeeType(const QString &sTransType);
    static QString DeleteQuestion(const QString &sTransType);

    // The leading decimal number of a text (optional sign, digits, decimal point), 0 for anything
    // else; digits beyond the fourth decimal are rounded half away from zero.
    static pelk::Currency Amount(const QString &sText);
    // The shown amount form ("1,234.50"), a minus sign for a negative amount.
    static QString FormatTotal(pelk::Currency cAmount);

    // The footer of a view from the rows it was given, in column order: the label column with the
    // caption, then each amount column with its total. In the tree views a row counts as a top-level
    // row when its parent is not among the rows, as the list shows it.
    static std::vector<std::pair<QString, QString>> Totals(qint32 nView, const std::vector<Row> &cRows);
    // The same from the rows as read (PucDataRows), columns matched without regard to ASCII case.
    static std::vector<std::pair<QString, QString>> Totals(qint32 nView, const PucDataRows &cRows);

    // The colours of one cell: child rows of the tree views grey, amount columns by view, the two
    // sides of the side-by-side view (cRecvSideBack the list's normal row background). The odd-row
    // background of the tree views' top-level rows is the list's stripe.
    static CellColors Colors(qint32 nView, bool bChildRow, qint32 nItemIndex, const QColor &cRecvSideBack);
};
