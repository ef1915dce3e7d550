// SPDX-License-Identifier: GPL-3.0-or-later
#include "TplItemRules.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include "XmlDocument.h"

#include "PelkError.h"

#include <algorithm>

namespace {

// Decides what the template properties dialog may offer and accept, and turns its values into row
// XML and back. SetLists parses the two lookup lists into sorted rows; the list queries and
// ChooseKind read those stored rows, so before SetLists they find nothing to offer. Validate,
// BuildRow and ParseRow are static and work only on their arguments. Bad input comes back as a
// verdict or false, while a row that cannot be written throws.
const QString kUsedText = QStringLiteral("你输入的模板编号已经被其他模板使用，请重新输入。");

// A flag column as the lists keep it: only "0" says no (a missing column says yes).
bool flagSays(const QString &value)
{
    // Compared as text, not as a number: "0" is no, while "", "1" and even "00" are yes.
    return value != u"0";
}

} // namespace

// Blank or unparsable XML gives an empty list, not an error. The three column names are the
// caller's, so one reader serves both lists; filterFlag and extra stay empty when their columns
// are missing.
QList<TplItemRules::Row> TplItemRules::ReadRows(const QString &sDataXml, const QString &sTagColumn,
                                                const QString &sFlagColumn, const QString &sExtraColumn)
{
    QList<Row> rows;
    pelk::xml::Document doc;
    if (sDataXml.trimmed().isEmpty() || !doc.loadXml(sDataXml))
        return rows;
    for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//row"))) {
        if (row.attribute(QStringLiteral("index")) == u"0")
            continue;
        Row r;
        bool hasType = false;
        QString type;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
            const QString name = col.attribute(QStringLiteral("name"));
            const QString value = col.attribute(QStringLiteral("value"));
            // Column names match without regard to case. The fixed names are tested before the
            // caller's, and a column occurring twice leaves its last value.
            if (name.compare(u"_type_", Qt::CaseInsensitive) == 0) {
                type = value;
                hasType = true;
            } else if (name.compare(u"_name_", Qt::CaseInsensitive) == 0) {
                r.entry.name = value;
            } else if (name.compare(sTagColumn, Qt::CaseInsensitive) == 0) {
                r.entry.tag = value;
            } else if (name.compare(sFlagColumn, Qt::CaseInsensitive) == 0) {
                r.filterFlag = value;
            } else if (name.compare(sExtraColumn, Qt::CaseInsensitive) == 0) {
                r.extra = value;
            }
        }
        // A row without a "_type_" column has no code to be chosen by and is dropped; one whose
        // "_type_" is there but is no number is kept with the fallback 0.
        if (!hasType)
            continue;
        r.entry.type = ThisUtils::StrToLong(type, 0);
        rows << r;
    }
    // Sorting by number puts 2 before 10, which a text sort would not. Being stable, it keeps rows
    // of equal type in list order. FileTypes inherits this order, and ChooseKind takes its first
    // entry as the default.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.entry.type < b.entry.type; });
    return rows;
}

void TplItemRules::SetLists(const QString &sDocTypeXml, const QString &sFileTypeXml)
{
    // The last two arguments fill filterFlag and extra, whose meaning therefore differs by list:
    // extra is the file type limit of a kind here, but the variables flag of a file type below.
    m_kinds = ReadRows(sDocTypeXml, QStringLiteral("_desc_"), QStringLiteral("tplable_flag"),
                       QStringLiteral("limit_doc_file_type"));
    m_fileTypes = ReadRows(sFileTypeXml, QStringLiteral("_code_"), QStringLiteral("newtpl_flag"),
                           QStringLiteral("tplvar_flag"));
}

QList<TplItemRules::Entry> TplItemRules::TemplateTypes() const
{
    QList<Entry> kinds;
    for (const Row &row : m_kinds) {
        if (flagSays(row.filterFlag))
            kinds << row.entry;
    }
    return kinds;
}

// An empty allowed list means no limit, so an unknown kind gets every file type whose flag permits
// it. With the limit "3; 1" allowed is {3, 1}, and the answer is still 1, 3, because the order
// comes from m_fileTypes.
QList<TplItemRules::Entry> TplItemRules::FileTypes(qint32 nTplType) const
{
    QList<qint32> allowed;
    for (const Row &kind : m_kinds) {
        if (kind.entry.type != nTplType || kind.extra.trimmed().isEmpty())
            continue;
        // The fallback -1 keeps an unreadable part from being taken for type 0. Such a part still
        // makes allowed non-empty, so the limit stays in force.
        for (const QString &part : kind.extra.split(u';'))
            allowed << ThisUtils::StrToLong(part.trimmed(), -1);
        // The first row of this kind that carries a limit decides; later ones are not merged in.
        break;
    }
    QList<Entry> types;
    for (const Row &row : m_fileTypes) {
        if (!flagSays(row.filterFlag))
            continue;
        if (!allowed.isEmpty() && !allowed.contains(row.entry.type))
            continue;
        types << row.entry;
    }
    return types;
}

// Ignores "newtpl_flag", so an existing template whose file type is no longer offered for new ones
// still finds its caption and tag.
std::optional<TplItemRules::Entry> TplItemRules::FileTypeEntry(qint32 nFileType) const
{
    for (const Row &row : m_fileTypes) {
        if (row.entry.type == nFileType)
            return row.entry;
    }
    return std::nullopt;
}

bool TplItemRules::VariablesAvailable(qint32 nFileType, bool bNewMode) const
{
    if (!bNewMode)
        return false;
    for (const Row &row : m_fileTypes) {
        if (row.entry.type == nFileType)
            return ThisUtils::StrToLong(row.extra, 0) != 0;
    }
    return false;
}

// Say kind 5 has the limit "2;3" and both types are offered. With previous type 3 the choice is
// {5, 3}; with a selectable 1 it is {5, 2}; with a fixed 1 it is refused and the kind returns to
// kDefaultTplType.
TplItemRules::KindChoice TplItemRules::ChooseKind(qint32 nTplType, qint32 nPrevFileType, bool bFileTypeSelectable) const
{
    const auto pick = [this](qint32 kind, qint32 wanted) -> qint32 {
        const QList<Entry> types = FileTypes(kind);
        for (const Entry &e : types) {
            if (e.type == wanted)
                return wanted;
        }
        // 0 stands for no file type, which Validate later refuses.
        return types.isEmpty() ? 0 : types.first().type;
    };
    KindChoice choice{nTplType, pick(nTplType, nPrevFileType), false};
    // A file type the caller fixed (a template made from an existing file) cannot change with the kind.
    if (!bFileTypeSelectable && nPrevFileType != 0 && choice.fileType != nPrevFileType) {
        choice.refused = true;
        choice.tplType = kDefaultTplType;
        // Computed anew for the default kind, since the type picked above belonged to the refused
        // one.
        choice.fileType = pick(kDefaultTplType, nPrevFileType);
    }
    return choice;
}

// Stops at the first failure, so the user sees one message and one control to focus. The number
// comes last because it is the only check that calls out to the owner.
TplItemRules::Verdict TplItemRules::Validate(const Input &cInput, const IdUsedCheck &cIdUsed)
{
    if (cInput.tplType == 0)
        return {Field::TplType, QStringLiteral("请选择该模板所属的类别。"), false};
    if (cInput.fileType == 0)
        return {Field::FileType, QStringLiteral("请选择该模板的文件类型。"), false};
    if (cInput.name.trimmed().isEmpty())
        return {Field::Name, QStringLiteral("请输入模板名称。"), false};
    const QString id = cInput.id.trimmed();
    if (!id.isEmpty()) {
        // Without a callback the number counts as unused. The template's own GUID goes along so
        // that an edited template does not clash with itself.
        const std::optional<bool> used = cIdUsed ? cIdUsed(id, cInput.guid) : std::optional<bool>(false);
        // The question itself failed: not passed, yet without message or field, as the text was
        // already shown.
        if (!used)
            return {Field::None, QString(), false};
        if (*used)
            return {Field::ID, kUsedText, false};
    }
    return {Field::None, QString(), true};
}

QString TplItemRules::BuildRow(const Values &cValues, bool bNewMode, const QString &sEmpGUID, const QString &sAuthor)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), cValues.guid);
    row.Add(QStringLiteral("tpl_name"), cValues.name);
    row.Add(QStringLiteral("tpl_type"), QString::number(cValues.tplType));
    row.Add(QStringLiteral("tpl_file_type"), QString::number(cValues.fileType));
    row.Add(QStringLiteral("tpl_file_type_desc"), cValues.fileTypeCode);
    row.Add(QStringLiteral("tpl_id"), cValues.id);
    row.Add(QStringLiteral("tpl_desc"), cValues.desc);
    row.Add(QStringLiteral("tpl_version"), cValues.version);
    // Only a new template takes its owner from the dialog: saving an edit must not hand the template
    // to whoever edited it.
    if (bNewMode)
        row.Add(QStringLiteral("emp_guid"), sEmpGUID);
    row.Add(QStringLiteral("tpl_config"), cValues.config);
    row.Add(QStringLiteral("share_flag"), cValues.shared ? QStringLiteral("1") : QStringLiteral("0"));
    if (bNewMode) {
        row.Add(QStringLiteral("tpl_author"), sAuthor);
        row.Add(QStringLiteral("system_flag"), QStringLiteral("0"));
    }
    QString xml;
    QString why;
    // Save reports its reason through why, which becomes the text of the error thrown.
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    return xml;
}

bool TplItemRules::ParseRow(const QString &sDataXml, Values &cValues, QString &sWhy)
{
    PcuGeneralItems row;
    if (!row.Parse(sDataXml, true, QStringLiteral("col"), &sWhy))
        return false;
    // Works on a copy that is assigned only at the end, so a failed parse leaves the caller's
    // values alone. Fields whose columns are missing keep what the caller had preset, such as
    // version "1.0".
    Values v = cValues;
    v.guid = row.GetItemValueByName(QStringLiteral("_guid_"));
    // Asks for the item rather than its value, to tell a missing column (field kept) from an empty
    // one (field emptied, or 0 for a number).
    const auto take = [&row](const char *name, auto &&apply) {
        if (const PcuGeneralItemPtr item = row.GetItemByName(QLatin1String(name)))
            apply(item->Value());
    };
    take("tpl_name", [&](const QString &s) { v.name = s; });
    take("tpl_type", [&](const QString &s) { v.tplType = ThisUtils::StrToLong(s, 0); });
    take("tpl_file_type", [&](const QString &s) { v.fileType = ThisUtils::StrToLong(s, 0); });
    take("tpl_file_type_desc", [&](const QString &s) { v.fileTypeCode = s; });
    take("tpl_id", [&](const QString &s) { v.id = s; });
    take("tpl_desc", [&](const QString &s) { v.desc = s; });
    take("tpl_version", [&](const QString &s) { v.version = s; });
    take("share_flag", [&](const QString &s) { v.shared = ThisUtils::StrToLong(s, 0) != 0; });
    take("tpl_config", [&](const QString &s) { v.config = s; });
    cValues = v;
    return true;
}
