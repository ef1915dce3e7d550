// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseThisUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks how file names are taken apart, with both kinds of slash, mixed separators and dots in
// folder names, and that the engine's helpers and the shared ones agree on such a path. A leading
// dot counts as a separator, so ".bashrc" yields "bashrc", while a trailing dot yields nothing.
TEST(CaseThisUtils, GetFileExtTakesTheExtensionOfTheFileNameOnly)
{
    struct Case
    {
        const char *path;
        const char *ext;
    };
    const Case cases[] = {
        {"C:\\doc\\letter.final.doc", "doc"},
        {"C:\\doc\\readme", ""},
        {"C:\\my.dir\\readme", ""},
        {"C:\\my.dir\\readme.txt", "txt"},
        {"/home/my.dir/readme", ""},
        {"/home/my.dir\\readme", ""},
        {"letter.doc", "doc"},
        {"letter.", ""},
        {".bashrc", "bashrc"},
        {"C:\\doc\\", ""},
        {"", ""},
        {"合同.DOCX", "DOCX"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(pce2::ThisUtils::GetFileExt(QString::fromUtf8(c.path)), QString::fromUtf8(c.ext));
    }
}

TEST(CaseThisUtils, TheEngineCopyAgreesWithTheSharedProcedures)
{
    // The file name's own extension in both: a dot in a folder name is none.
    const QString path = QStringLiteral("C:\\my.dir\\readme");
    EXPECT_EQ(::ThisUtils::GetFileExt(path), QString());
    EXPECT_EQ(pce2::ThisUtils::GetFileExt(path), QString());
    EXPECT_EQ(pce2::ThisUtils::GetFileName(path), QStringLiteral("readme"));
    // The surrounding blanks are ignored: a result of 7, the fallback, would mean the text had
    // been rejected.
    EXPECT_EQ(pce2::ThisUtils::StrToLong(QStringLiteral(" 12 "), 7), 12);
}

} // namespace
