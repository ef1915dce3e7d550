// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class PcuGeneralItems;

// The rules of the electronic document dialog, without widgets: the file types it offers (those of
// "s_s_doc_file_type" whose material_flag is not 0, for its type list and its browse filter alike),
// what a chosen path makes of the name and the type, the order of its input checks, the row it reads
// and writes, and what "继续添加" carries over.
class MatEBookRules
{
public:
    // One offered file type: its number ("_type_"), extension without the dot ("_code_") and name.
    struct FileType
    {
        qint32 type = 0;
        QString code;
        QString name;
        friend bool operator==(const FileType &, const FileType &) = default;
    };

    // An electronic document's fields, by their columns.
    struct Values
    {
        QString guid;
        QString name;
        QString desc;
        QString author;
        QString version = QStringLiteral("1.0");
        QString remark;
        QString group;
        QString fileGUID;
        qint32 fileType = 0;
        // In new mode the full local path of the chosen file; in edit and view modes the name.
        QString fileName;
    };

    // What leaving the path box makes of the name and the type.
    struct PathChoice
    {
        QString name;
        // 0 when no offered type has the file's extension.
        qint32 fileType = 0;
        // A known extension fixes the type; otherwise the user chooses it.
        bool typeLocked = false;
    };

    enum class Field { None, Name, FileName, FileType, Group };

    struct Verdict
    {
        Field field = Field::None;
        QString message;
        bool passed = false;
    };

    // The types of the list's data XML whose material_flag is a number other than 0, by type number;
    // an unreadable list offers none.
    static QList<FileType> MaterialTypes(const QString &sFileTypeXml);
    // The open dialog's filter of those types: "N1 (*.c1);;N2 (*.c2)"; no entry for all files.
    static QString BrowseFilter(const QList<FileType> &cTypes);

    // The file's base name and extension: only the file name counts, its last dot splitting them.
    static QString BaseName(const QString &sPath);
    static QString Extension(const QString &sPath);
    // The trimmed path sPath left the box while the name box held sTypedName: an empty name becomes
    // the base name (a typed one stays), the type the one whose code is the extension in any case.
    static PathChoice LeavePath(const QString &sPath, const QString &sTypedName, const QList<FileType> &cTypes);

    // The checks in order, on trimmed texts: name, file (with bCheckFile: a readable file at that
    // path), file type, group in the list that counts.
    static Verdict Validate(const Values &cInput, bool bGroupChosen, bool bCheckFile = false);
    // Why the trimmed path names no file that can be stored; empty when it does, or is empty.
    static QString MissingFile(const QString &sPath);

    // A new document gets its GUID and its file's GUID once; a refused store keeps both.
    static void EnsureGuids(Values &cValues);
    // After "继续添加": GUIDs, name, description and remark emptied; author, version, path, type and
    // group kept.
    static void ClearForNext(Values &cValues);

    // The columns after "_guid_": "create_emp_guid", "mat_type" "2", the fields, and in new mode only
    // the file's GUID, path and type.
    static void WriteColumns(const Values &cValues, const QString &sEmpGUID, bool bNewMode, PcuGeneralItems &cRow);
    // The fields from a stored row, trimmed; a missing version reads empty (it replaces "1.0"), a
    // missing or non-numeric type 0. Outside new mode the file box shows the name.
    static void ReadColumns(const PcuGeneralItems &cRow, bool bNewMode, Values &cValues);
};
