// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUtilsExport.h"

#include "PuoDocHelperBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class PcuGeneralItems;

// Template variables in a plain text file: each entry's placeholder (TypeString) is replaced by its
// value anywhere in the text, in any letter case. Text files carry no properties. The file is read as
// GB18030 (a file that starts with a UTF-8 byte order mark as UTF-8, and written back so).
class PELK_UTILS_EXPORT PuoTextHelper : public PuoDocHelperBase
{
public:
    PuoTextHelper();
    ~PuoTextHelper() override;
    // Touches nothing: a text file has no properties.
    bool SetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // Replaces all placeholders in one pass over the text read (a value is never searched again; the
    // longer placeholder wins where two start at one place) and writes the text back.
    bool UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // Marks every entry "1" (not found); opens no file.
    bool GetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // -1 with vtPropValue empty and no error recorded; opens no file.
    qint32 GetDocProperty(const QString &sFilename, const QString &sPropName, QVariant &vtPropValue) override;

    // The file's lines, each ended by CR LF (a line ends at CR or CR LF; a lone LF stays in the line).
    // A UTF-8 file keeps its byte order mark as the text's first character.
    bool ReadTextFile(const QString &sFilename, QString &sText);
    // Writes the text as GB18030, or as UTF-8 when it starts with a byte order mark, into a temporary
    // file that then replaces the file: a failure leaves the former content.
    bool WriteTextFile(const QString &sFilename, const QString &sText);
};
