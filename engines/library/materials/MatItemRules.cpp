// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatItemRules.h"

#include "PcuGeneralItems.h"

namespace {

// Checks the input of a book or a web link, moves their fields to and from a row, and prepares the
// values for a following item. The write and read overloads mirror each other column by column, so
// a field added to one belongs in the other as well. Writing leaves out "_guid_", while reading
// fetches it. The functions hold no state, and the one question that needs outside data, whether a
// book number is taken, comes in as a callback.
QString col(const PcuGeneralItems &row, const char *name)
{
    return row.GetItemValueByName(QLatin1String(name)).trimmed();
}

MatItemRules::Verdict fail(MatItemRules::Field field, const char *message)
{
    return {field, QString::fromUtf8(message), false};
}

} // namespace

// 2024 gives "2024年第1版"; year 987 is padded to "0987年第1版". An invalid date has year 0 and gives
// "0000年第1版".
QString MatItemRules::DefaultEdition(const QDate &sToday)
{
    return QString::number(sToday.year()).rightJustified(4, u'0') + QStringLiteral("年第1版");
}

MatItemRules::Verdict MatItemRules::ValidateBook(const Book &cInput, bool bGroupChosen, const IdUsedCheck &cIdUsed)
{
    if (cInput.name.trimmed().isEmpty())
        return fail(Field::Name, "请输入书名。");
    if (cInput.author.trimmed().isEmpty())
        return fail(Field::Author, "请输入该书的作者／编者。");
    // The number is trimmed before the question, so spaces around it can't hide a duplicate.
    const QString id = cInput.id.trimmed();
    if (!id.isEmpty()) {
        // There are three answers: none, used and free. Without a callback the number counts as
        // free. The book's own GUID goes along so that an edited book isn't refused for its own
        // number.
        const std::optional<bool> used = cIdUsed ? cIdUsed(id, cInput.guid) : std::optional<bool>(false);
        // The question failed: its owner showed why, and nothing else is said.
        if (!used)
            return {Field::None, QString(), false};
        if (*used)
            return fail(Field::ID, "你输入的图书编号已经被其他图书使用，请重新输入。");
    }
    // Comes after the number check, so a missing group is reported only once the number is
    // accepted.
    if (!bGroupChosen)
        return fail(Field::Group, "请选择该书籍所属的资料分组。");
    return {Field::None, QString(), true};
}

MatItemRules::Verdict MatItemRules::ValidateWebLink(const WebLink &cInput, bool bGroupChosen)
{
    if (cInput.name.trimmed().isEmpty())
        return fail(Field::Name, "请为该网址输入一个名称，该名称可用于输入。");
    if (cInput.place.trimmed().isEmpty())
        return fail(Field::Place, "请输入网站地址。");
    if (!bGroupChosen)
        return fail(Field::Group, "请选择该网站所属的资料分组。");
    return {Field::None, QString(), true};
}

// Only the list of the checked option counts. With bMine set, no private choice, a firm choice "B"
// and current group "A", the result is "A", not "B".
QString MatItemRules::ChosenGroup(bool bMine, const std::optional<QString> &sMyChoice,
                                  const std::optional<QString> &sSysChoice, const QString &sCurrent)
{
    const std::optional<QString> &counting = bMine ? sMyChoice : sSysChoice;
    // A choice that is present but empty is returned as it is; sCurrent stands in only when there
    // is no choice.
    return counting ? *counting : sCurrent;
}

void MatItemRules::ClearForNext(Book &cBook)
{
    cBook.guid.clear();
    // ValidateBook refuses a number that another book uses, so the next book can't keep this one.
    cBook.id.clear();
}

void MatItemRules::ClearForNext(WebLink &cLink)
{
    // Saved before the reset, which would otherwise wipe it. Resetting the whole struct also
    // empties any field added to it later.
    const QString group = cLink.group;
    cLink = WebLink();
    cLink.group = group;
}

void MatItemRules::WriteColumns(const Book &cBook, const QString &sEmpGUID, PcuGeneralItems &cRow)
{
    cRow.Add(QStringLiteral("create_emp_guid"), sEmpGUID);
    cRow.Add(QStringLiteral("mat_type"), QString::number(kBook));
    cRow.Add(QStringLiteral("mat_name"), cBook.name);
    cRow.Add(QStringLiteral("mat_desc"), cBook.desc);
    cRow.Add(QStringLiteral("mat_author"), cBook.author);
    cRow.Add(QStringLiteral("mat_isbn"), cBook.isbn);
    cRow.Add(QStringLiteral("mat_publisher"), cBook.publisher);
    cRow.Add(QStringLiteral("mat_version"), cBook.version);
    cRow.Add(QStringLiteral("remark"), cBook.remark);
    // The fields are written as held, without trimming, although ValidateBook judged trimmed
    // copies.
    cRow.Add(QStringLiteral("mat_id"), cBook.id);
    cRow.Add(QStringLiteral("mat_place"), cBook.place);
    cRow.Add(QStringLiteral("group_guid"), cBook.group);
}

void MatItemRules::WriteColumns(const WebLink &cLink, const QString &sEmpGUID, PcuGeneralItems &cRow)
{
    cRow.Add(QStringLiteral("create_emp_guid"), sEmpGUID);
    cRow.Add(QStringLiteral("mat_type"), QString::number(kWebLink));
    cRow.Add(QStringLiteral("mat_name"), cLink.name);
    // The address shares the "mat_place" column with a book's place; "mat_type" tells the two
    // kinds apart.
    cRow.Add(QStringLiteral("mat_place"), cLink.place);
    cRow.Add(QStringLiteral("mat_desc"), cLink.desc);
    cRow.Add(QStringLiteral("remark"), cLink.remark);
    cRow.Add(QStringLiteral("group_guid"), cLink.group);
}

// Overwrites each field of cBook. "mat_type" isn't looked at, so the caller has to know the row is
// a book before choosing this overload.
void MatItemRules::ReadColumns(const PcuGeneralItems &cRow, Book &cBook)
{
    cBook.guid = col(cRow, "_guid_");
    cBook.name = col(cRow, "mat_name");
    cBook.desc = col(cRow, "mat_desc");
    cBook.author = col(cRow, "mat_author");
    cBook.isbn = col(cRow, "mat_isbn");
    cBook.publisher = col(cRow, "mat_publisher");
    cBook.version = col(cRow, "mat_version");
    cBook.remark = col(cRow, "remark");
    cBook.id = col(cRow, "mat_id");
    cBook.place = col(cRow, "mat_place");
    cBook.group = col(cRow, "group_guid");
}

void MatItemRules::ReadColumns(const PcuGeneralItems &cRow, WebLink &cLink)
{
    cLink.guid = col(cRow, "_guid_");
    cLink.name = col(cRow, "mat_name");
    cLink.place = col(cRow, "mat_place");
    cLink.desc = col(cRow, "mat_desc");
    cLink.remark = col(cRow, "remark");
    cLink.group = col(cRow, "group_guid");
}
