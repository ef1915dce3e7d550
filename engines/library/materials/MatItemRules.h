// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>
#include <optional>

class PcuGeneralItems;

// The rules of the law book and web link dialogs, without widgets: the order of their input checks
// and their texts, the rows they read and write, what "继续添加" carries over to the next item and
// which of the web link's two group lists decides its group.
class MatItemRules
{
public:
    // The kinds of material as the record's "mat_type" holds them.
    static constexpr qint32 kBook = 1;
    static constexpr qint32 kEBook = 2;
    static constexpr qint32 kWebLink = 4;

    // Where the checks failed: the control to focus.
    enum class Field { None, Name, Author, ID, Place, Group };

    struct Verdict
    {
        Field field = Field::None;
        // The text to show; empty when the check itself failed (its owner's text was shown) or passed.
        QString message;
        bool passed = false;
    };

    // A law book's fields, by their columns.
    struct Book
    {
        QString guid;
        QString name;
        QString desc;
        QString author;
        QString isbn;
        QString publisher;
        QString version;
        QString remark;
        QString id;
        QString place;
        QString group;
    };

    // A web link's fields, by their columns.
    struct WebLink
    {
        QString guid;
        QString name;
        QString desc;
        QString place;
        QString remark;
        QString group;
    };

    // The edition of a new book: the year of sToday followed by "年第1版".
    static QString DefaultEdition(const QDate &sToday);

    // Whether a book number other than the empty one is used by another material than sExcludeGUID;
    // none when the question itself failed (and showed its text).
    using IdUsedCheck = std::function<std::optional<bool>(const QString &sID, const QString &sExcludeGUID)>;
    // The book's checks in order, on trimmed texts: name, author, book number (asked only when one
    // is given), group chosen.
    static Verdict ValidateBook(const Book &cInput, bool bGroupChosen, const IdUsedCheck &cIdUsed);
    // The web link's checks in order, on trimmed texts: name, address, a group chosen in the list of
    // the checked option.
    static Verdict ValidateWebLink(const WebLink &cInput, bool bGroupChosen);

    // The group the web link is filed in: the private list's choice when "我的私人资料" is checked,
    // else the firm list's; sCurrent when the list counting has none chosen.
    static QString ChosenGroup(bool bMine, const std::optional<QString> &sMyChoice,
                               const std::optional<QString> &sSysChoice, const QString &sCurrent);

    // After "继续添加": a book keeps everything but its GUID and number; a web link only its group.
    static void ClearForNext(Book &cBook);
    static void ClearForNext(WebLink &cLink);

    // The columns after "_guid_" in the order of the rows: "create_emp_guid" (the current employee,
    // in every mode), "mat_type", then the kind's fields.
    static void WriteColumns(const Book &cBook, const QString &sEmpGUID, PcuGeneralItems &cRow);
    static void WriteColumns(const WebLink &cLink, const QString &sEmpGUID, PcuGeneralItems &cRow);
    // The fields from a row, by name without regard to case, trimmed; a missing column reads "".
    static void ReadColumns(const PcuGeneralItems &cRow, Book &cBook);
    static void ReadColumns(const PcuGeneralItems &cRow, WebLink &cLink);
};
