// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include "PelkDomainEnums.h"

#include <QtCore/QString>

class IPelkHost;

// The editors' letter helper: the letter heads the current employee may use, and a template's file
// fetched into the host's temp folder under a name that overwrites nothing. No user interface; a
// failure answers False with the error recorded for GetLastError and RaiseLastError.
class clsCHLDocEditLetterHelper : public clsCHLDataHelper
{
public:
    clsCHLDocEditLetterHelper();
    ~clsCHLDocEditLetterHelper();

    // Keeps the host object (owned by the host) and takes the data access engine from it.
    void SetHostObj(IPelkHost *cIHostObj);
    // Shows the recorded error in an error box; nothing when none is recorded.
    void ShowError() const;

    // sDataXml: the letter-head templates of the current employee ("_guid_", "tpl_name" ...).
    bool GetLetterHeadList(QString &sDataXml);
    // sTplDataXml: the template's row with its file of that category ("tpl_file_guid", "file_name").
    bool GetTplFileInfo(const QString &sTplGUID, QString &sTplDataXml, PCL_TPL_FILE_CATEGORY_ENUM eFileCategory);
    // Writes the template's file of that category into the temp folder, registered with the host as
    // a temp file, and gives its full path. The stored name is reduced to a plain file name; when a
    // file of that name exists, "(1)", "(2)" ... goes before the extension.
    bool DownloadTplFile(const QString &sTplGUID, QString &sLocalFileFullName, PCL_TPL_FILE_CATEGORY_ENUM eFileCategory);

    // The first name of folder + base + "(n)" + "." + extension (no "(n)" for n = 0) that names no
    // file; throws pelk::Error when the counter would pass its largest value.
    static QString UniqueFileName(const QString &sFolder, const QString &sBaseName, const QString &sExtension);
    // The stored file name as a plain name of the temp folder: characters a file name cannot hold
    // become "_", control characters go; throws pelk::Error for an empty name, "." or "..".
    static QString PlainFileName(const QString &sStoredName);
};
