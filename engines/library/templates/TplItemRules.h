// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

// The rules of the template properties dialog, without widgets: which template kinds and file types
// it offers (from the lookup lists "s_s_doc_type" and "s_s_doc_file_type"), how a kind narrows the
// file types, when the variables button is offered, the order of the input checks and the template
// row it reads and writes.
class TplItemRules
{
public:
    // One entry of a list: its code ("_type_"), caption ("_name_") and tag ("_desc_" of a kind,
    // "_code_" of a file type).
    struct Entry
    {
        qint32 type = 0;
        QString name;
        QString tag;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    // Where the checks failed: the control to focus.
    enum class Field { None, TplType, FileType, Name, ID };

    // The input as the dialog holds it; 0 for a list without a choice.
    struct Input
    {
        QString guid;
        qint32 tplType = 0;
        qint32 fileType = 0;
        QString name;
        QString id;
    };

    struct Verdict
    {
        Field field = Field::None;
        // The text to show; empty when the check itself failed (its owner's text was shown) or passed.
        QString message;
        bool passed = false;
    };

    // The template's values and the columns of its row.
    struct Values
    {
        QString guid;
        QString name;
        QString desc;
        QString id;
        QString version = QStringLiteral("1.0");
        qint32 tplType = 1;
        qint32 fileType = 0;
        QString fileTypeCode;
        QString config;
        bool shared = true;
    };

    // The outcome of choosing a template kind.
    struct KindChoice
    {
        qint32 tplType = 0;
        qint32 fileType = 0;
        // The file type could not be kept: "该文件类型不适合你所选中的模板类别，请重新选择。" is due, and
        // the kind went back to 1.
        bool refused = false;
    };

    // The Word type: the file type of a new template.
    static constexpr qint32 kDefaultFileType = 1;
    // The kind a refused choice returns to.
    static constexpr qint32 kDefaultTplType = 1;

    // The two lists as data XML of the lookup-data manager; unreadable or empty lists offer nothing.
    void SetLists(const QString &sDocTypeXml, const QString &sFileTypeXml);

    // Kinds whose "tplable_flag" is not "0", by "_type_" as numbers.
    QList<Entry> TemplateTypes() const;
    // File types whose "newtpl_flag" is not "0", by "_type_" as numbers, narrowed to those the kind's
    // "limit_doc_file_type" (numbers split at ";") names when that is not empty.
    QList<Entry> FileTypes(qint32 nTplType) const;
    // The file type's entry among all listed file types; none when it is not listed.
    std::optional<Entry> FileTypeEntry(qint32 nFileType) const;
    // The variables button: the file type is listed with a "tplvar_flag" that is a number other than 0,
    // and the dialog makes a new template.
    bool VariablesAvailable(qint32 nFileType, bool bNewMode) const;
    // Choosing the kind nTplType while nPrevFileType (0: none) was chosen: a selectable file type stays
    // when the kind allows it, else the kind's first; a fixed one must stay, or the choice is refused.
    KindChoice ChooseKind(qint32 nTplType, qint32 nPrevFileType, bool bFileTypeSelectable) const;

    // The checks in their order. cIdUsed asks whether a number other than the empty one is used by
    // another template (none when the question itself failed and showed its text); an empty number is
    // never asked about: templates without number do not clash.
    using IdUsedCheck = std::function<std::optional<bool>(const QString &sID, const QString &sExcludeGUID)>;
    static Verdict Validate(const Input &cInput, const IdUsedCheck &cIdUsed);

    // The row "row" of "col": "_guid_", "tpl_name", "tpl_type", "tpl_file_type", "tpl_file_type_desc",
    // "tpl_id", "tpl_desc", "tpl_version", then for a new template "emp_guid" (its owner), "tpl_config",
    // "share_flag", and for a new template "tpl_author" and "system_flag" "0". An edited template
    // keeps its owner: the row names none. Throws when the row cannot be written.
    static QString BuildRow(const Values &cValues, bool bNewMode, const QString &sEmpGUID, const QString &sAuthor);
    // Reads a row into cValues: "_guid_" always, every other field only when its column is there.
    // False with sWhy when the text is no row; cValues is then unchanged.
    static bool ParseRow(const QString &sDataXml, Values &cValues, QString &sWhy);

private:
    struct Row
    {
        Entry entry;
        QString filterFlag;
        QString extra;
    };
    static QList<Row> ReadRows(const QString &sDataXml, const QString &sTagColumn, const QString &sFlagColumn,
                               const QString &sExtraColumn);

    QList<Row> m_kinds;
    QList<Row> m_fileTypes;
};
