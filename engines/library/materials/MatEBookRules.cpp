// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatEBookRules.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include "XmlDocument.h"

#include <QtCore/QFileInfo>

#include <algorithm>

namespace {

// Turns a file type list, a chosen path and a stored row into the values an electronic document
// dialog works with, and turns those values back into columns. MaterialTypes parses and sorts the
// offered types, and BrowseFilter and LeavePath both take that list, so the filter and the
// extension lookup agree. Validate is meant to see the values before they are stored, and
// EnsureGuids has to run before WriteColumns in new mode, because the file's GUID is written
// there. No state is kept between calls: everything travels through the Values and lists the
// caller holds.
QString col(const PcuGeneralItems &row, const char *name)
{
    return row.GetItemValueByName(QLatin1String(name)).trimmed();
}

// Builds a refusal for one field. The texts hold Chinese characters, so they are decoded as UTF-8;
// a Latin-1 conversion would garble them.
MatEBookRules::Verdict fail(MatEBookRules::Field field, const char *message)
{
    return {field, QString::fromUtf8(message), false};
}

} // namespace

QList<MatEBookRules::FileType> MatEBookRules::MaterialTypes(const QString &sFileTypeXml)
{
    QList<FileType> types;
    pelk::xml::Document doc;
    if (sFileTypeXml.trimmed().isEmpty() || !doc.loadXml(sFileTypeXml))
        return types;
    // The search takes row elements at any depth, so the list's outer elements don't matter.
    for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//row"))) {
        if (row.attribute(QStringLiteral("index")) == u"0")
            continue;
        // Declared inside the loop so that a column missing from this row can't inherit the
        // previous row's value.
        FileType entry;
        QString type;
        QString flag;
        for (const pelk::xml::Node &c : row.selectNodes(QStringLiteral("col"))) {
            const QString name = c.attribute(QStringLiteral("name"));
            const QString value = c.attribute(QStringLiteral("value"));
            // Column names match in any case, and if a name occurs twice in a row the later value
            // wins.
            if (name.compare(u"_type_", Qt::CaseInsensitive) == 0)
                type = value;
            else if (name.compare(u"_code_", Qt::CaseInsensitive) == 0)
                entry.code = value.trimmed();
            else if (name.compare(u"_name_", Qt::CaseInsensitive) == 0)
                entry.name = value;
            else if (name.compare(u"material_flag", Qt::CaseInsensitive) == 0)
                flag = value;
        }
        // A missing flag offers nothing: only the types marked for materials.
        if (type.isEmpty() || ThisUtils::StrToLong(flag, 0) == 0)
            continue;
        entry.type = ThisUtils::StrToLong(type, 0);
        types << entry;
    }
    // The stable sort keeps types with equal numbers in document order, so the list comes out the
    // same on each run.
    std::stable_sort(types.begin(), types.end(), [](const FileType &a, const FileType &b) { return a.type < b.type; });
    return types;
}

// Types "PDF" with code "pdf" and "其他文件" with no code give "PDF (*.pdf);;其他文件 (*)". An empty list
// gives an empty filter.
QString MatEBookRules::BrowseFilter(const QList<FileType> &cTypes)
{
    QStringList entries;
    // A type without an ending ("其他文件") takes any file: "*." would match only names without one.
    for (const FileType &t : cTypes)
        entries << t.name + (t.code.isEmpty() ? QStringLiteral(" (*)") : QStringLiteral(" (*.") + t.code + u')');
    return entries.join(QStringLiteral(";;"));
}

QString MatEBookRules::BaseName(const QString &sPath)
{
    return ThisUtils::GetFileBaseName(sPath.trimmed());
}

QString MatEBookRules::Extension(const QString &sPath)
{
    // The file name's own dot: a dot in a folder name is no extension.
    return ThisUtils::GetFileExt(ThisUtils::GetFileName(sPath.trimmed()));
}

MatEBookRules::PathChoice MatEBookRules::LeavePath(const QString &sPath, const QString &sTypedName,
                                                   const QList<FileType> &cTypes)
{
    PathChoice choice;
    const QString path = sPath.trimmed();
    // Trimming only decides whether the typed name counts as empty; a name such as " A " is
    // returned with its spaces.
    choice.name = sTypedName.trimmed().isEmpty() ? BaseName(path) : sTypedName;
    // Without an extension the choice keeps type 0, unlocked. Returning here also stops such a
    // file from matching a type whose code is empty.
    const QString ext = Extension(path).trimmed();
    if (ext.isEmpty())
        return choice;
    for (const FileType &t : cTypes) {
        if (t.code.compare(ext, Qt::CaseInsensitive) == 0) {
            choice.fileType = t.type;
            choice.typeLocked = true;
            // The first match wins, so when two types share an extension the one earlier in the
            // list is taken. For "D:\x\Law.PDF" and a type 3 with code "pdf" the result is type 3,
            // locked.
            break;
        }
    }
    return choice;
}

// An empty result has two meanings, a usable file or an empty path, so a caller must test for the
// empty path itself, as Validate does.
QString MatEBookRules::MissingFile(const QString &sPath)
{
    const QString path = sPath.trimmed();
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // A folder also fails here, since isFile is true only for an existing file.
    if (!info.isFile())
        return QStringLiteral("找不到文件“%1”，请检查文件的名称和位置。").arg(path);
    if (!info.isReadable())
        return QStringLiteral("无法读取文件“%1”。").arg(path);
    return {};
}

// Stops at the first failure, so one message is shown at a time. The disk is touched only with
// bCheckFile, and only once a path is known to be given.
MatEBookRules::Verdict MatEBookRules::Validate(const Values &cInput, bool bGroupChosen, bool bCheckFile)
{
    if (cInput.name.trimmed().isEmpty())
        return fail(Field::Name, "请输入法律资料的名称。");
    if (cInput.fileName.trimmed().isEmpty())
        return fail(Field::FileName, "请输入法律资料文件。");
    if (bCheckFile) {
        // This message is already a QString with the path filled in, so the verdict is built
        // without fail().
        if (const QString missing = MissingFile(cInput.fileName); !missing.isEmpty())
            return {Field::FileName, missing, false};
    }
    // 0 is what LeavePath and ReadColumns leave when no type is known.
    if (cInput.fileType <= 0)
        return fail(Field::FileType, "请选择该法律资料文档的文件类型。");
    if (!bGroupChosen)
        return fail(Field::Group, "请选择该文档所属的资料分组。");
    return {Field::None, QString(), true};
}

// Fills only what is empty, so calling it again before a retry changes nothing. ClearForNext
// empties both GUIDs, which is what makes the next document get new ones.
void MatEBookRules::EnsureGuids(Values &cValues)
{
    if (cValues.guid.isEmpty())
        cValues.guid = ThisUtils::GenerateGUID();
    if (cValues.fileGUID.isEmpty())
        cValues.fileGUID = ThisUtils::GenerateGUID();
}

void MatEBookRules::ClearForNext(Values &cValues)
{
    cValues.guid.clear();
    cValues.fileGUID.clear();
    cValues.name.clear();
    cValues.desc.clear();
    cValues.remark.clear();
}

void MatEBookRules::WriteColumns(const Values &cValues, const QString &sEmpGUID, bool bNewMode, PcuGeneralItems &cRow)
{
    cRow.Add(QStringLiteral("create_emp_guid"), sEmpGUID);
    // The same number as MatItemRules::kEBook; the two must stay equal.
    cRow.Add(QStringLiteral("mat_type"), QStringLiteral("2"));
    cRow.Add(QStringLiteral("mat_name"), cValues.name);
    cRow.Add(QStringLiteral("mat_desc"), cValues.desc);
    cRow.Add(QStringLiteral("mat_author"), cValues.author);
    cRow.Add(QStringLiteral("mat_version"), cValues.version);
    cRow.Add(QStringLiteral("remark"), cValues.remark);
    cRow.Add(QStringLiteral("group_guid"), cValues.group);
    // The file of a stored document is never changed through its record.
    if (bNewMode) {
        cRow.Add(QStringLiteral("mat_file_guid"), cValues.fileGUID);
        cRow.Add(QStringLiteral("mat_file_name"), cValues.fileName);
        cRow.Add(QStringLiteral("mat_file_type"), QString::number(cValues.fileType));
    }
}

void MatEBookRules::ReadColumns(const PcuGeneralItems &cRow, bool bNewMode, Values &cValues)
{
    cValues.guid = col(cRow, "_guid_");
    cValues.name = col(cRow, "mat_name");
    cValues.desc = col(cRow, "mat_desc");
    cValues.author = col(cRow, "mat_author");
    cValues.version = col(cRow, "mat_version");
    cValues.remark = col(cRow, "remark");
    cValues.group = col(cRow, "group_guid");
    cValues.fileName = col(cRow, "mat_file_name");
    cValues.fileGUID = col(cRow, "mat_file_guid");
    cValues.fileType = ThisUtils::StrToLong(col(cRow, "mat_file_type"), 0);
    // The box text replaces the stored file name here. It can't reach the record from an edit,
    // because WriteColumns leaves the file columns out unless in new mode.
    if (!bNewMode)
        cValues.fileName = cValues.name;
}
