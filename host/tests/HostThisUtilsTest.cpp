// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostThisUtils.h"
#include "HostXmlUtils.h"
#include "HostMduPelk.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

namespace utils = phost::ThisUtils;

namespace {

// Tables of inputs and expected answers pin down the text, document-type and mail-link helpers,
// while plain calls cover folders, the error box and the UTF-8 conversion. The table tests run
// each row through one helper and put the row's text or name in the trace, so that a failure tells
// which row broke. The folder test works in a temporary folder that goes away with it. The error
// box test keeps a MessageRecorder alive while it calls, and then reads what was shown from it.
struct TextCase
{
    const char *input;
    const char *expected;
};

} // namespace

TEST(HostThisUtils, TruncateTextKeepsOneOverTheLimit)
{
    // The first input is 15 characters long with its blanks, so it comes back whole only if the
    // blanks are trimmed before the length is compared. The cut text is eight characters and two
    // dots, which makes it exactly as long as the limit of 10.
    const TextCase cases[] = {
        {"  abcdefghijk  ", "abcdefghijk"}, // 11 characters with limit 10: whole
        {"abcdefghijkl", "abcdefgh.."},     // 12: eight and ".."
        {"short", "short"},
    };
    for (const TextCase &row : cases) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(utils::TruncateText(QString::fromUtf8(row.input), 10), QString::fromUtf8(row.expected));
    }
}

TEST(HostThisUtils, OnlyAllowedDocumentTypesAreOpenable)
{
    struct Row
    {
        const char *name;
        bool openable;
    };
    // Case does not matter, and only what follows the last dot counts: "a.pdf.desktop" is refused
    // although it contains ".pdf". A trailing dot or blank makes the extension something other
    // than "pdf", and the full-width letters must not be taken for their ASCII likenesses.
    const Row rows[] = {
        {"/srv/a/brief.pdf", true},
        {"vertrag.docx", true},
        {"kosten.XLSX", true},
        {"Akte.Pdf", true},
        {"old.doc", true},
        {"old.xls", true},
        {"slides.ppt", true},
        {"slides.pptx", true},
        {"memo.rtf", true},
        {"memo.odt", true},
        {"sheet.ods", true},
        {"show.odp", true},
        {"scan.png", true},
        {"scan.JPG", true},
        {"scan.jpeg", true},
        {"scan.gif", true},
        {"scan.bmp", true},
        {"scan.tif", true},
        {"scan.TIFF", true},
        {"notes.txt", true},
        {"list.csv", true},
        {"letter.eml", true},
        {"archive.desktop.pdf", true}, // the last extension is what the desktop goes by
        {"a.pdf.desktop", false},
        {"a.pdf.", false},
        {"a.pdf ", false},
        {"start.jnlp", false},
        {"tool.deb", false},
        {"app.flatpakref", false},
        {"macro.docm", false},
        {"macro.xlsm", false},
        {"macro.pptm", false},
        {"page.html", false},
        {"page.htm", false},
        {"data.xml", false},
        {"drawing.svg", false},
        {"run.sh", false},
        {"setup.exe", false},
        {"bundle.zip", false},
        {"README", false},
        {"", false},
        {"full-width.ｐｄｆ", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utils::IsOpenableDocument(QString::fromUtf8(row.name)), row.openable);
    }
}

TEST(HostThisUtils, MailLinksKeepOnlySubjectBodyCcAndBcc)
{
    struct Row
    {
        const char *name;
        const char *link;
        const char *expected; // empty: refused
    };
    // Field names are compared after percent-decoding: "%61ttach" is "attach" and is dropped,
    // while "%73ubject" is kept and written back as "subject". "%C5%BF" is the long s (U+017F),
    // which Unicode case folding turns into "s", so the comparison must not fold beyond ASCII. In
    // values the escapes have to stay: decoding "%26attach%3D" would make a second field out of
    // the body.
    const Row rows[] = {
        {"plain address", "mailto:office@example.org", "mailto:office@example.org"},
        {"kept fields with their values", "mailto:a@example.org?subject=Akte%2042&body=Guten%20Tag&cc=b@example.org&bcc=c@example.org",
         "mailto:a@example.org?subject=Akte%2042&body=Guten%20Tag&cc=b@example.org&bcc=c@example.org"},
        {"attach", "mailto:a@example.org?subject=x&attach=/etc/passwd", "mailto:a@example.org?subject=x"},
        {"Attach", "mailto:a@example.org?Attach=/etc/passwd&body=y", "mailto:a@example.org?body=y"},
        {"encoded attach", "mailto:a@example.org?%61ttach=/etc/passwd&body=y", "mailto:a@example.org?body=y"},
        {"encoded ATTACHMENT", "mailto:a@example.org?%41TTACHMENT=~/.ssh/id_rsa", "mailto:a@example.org"},
        {"other fields", "mailto:a@example.org?to=d@example.org&from=e@example.org&in-reply-to=x&subject=s",
         "mailto:a@example.org?subject=s"},
        {"case of kept names", "mailto:a@example.org?Subject=s&BCC=c@example.org", "mailto:a@example.org?Subject=s&BCC=c@example.org"},
        {"encoded kept name", "mailto:a@example.org?%73ubject=s", "mailto:a@example.org?subject=s"},
        {"lookalike name", "mailto:a@example.org?%C5%BFubject=s", "mailto:a@example.org"},
        {"encoded separator stays in its value", "mailto:a@example.org?body=x%26attach%3D/etc/passwd",
         "mailto:a@example.org?body=x%26attach%3D/etc/passwd"},
        {"fragment", "mailto:a@example.org?subject=s#attach=/etc/passwd", "mailto:a@example.org?subject=s"},
        {"upper-case scheme", "MAILTO:a@example.org?attach=x", "mailto:a@example.org"},
        {"no recipient", "mailto:?subject=s", ""},
        {"authority", "mailto://evil.example.org/x", ""},
        {"other scheme", "https://example.org/?subject=s", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QUrl url = utils::SafeMailLink(QString::fromUtf8(row.link));
        // The fully encoded form keeps escapes such as "%26" visible in the comparison. A refused
        // link has to come back as a URL whose text is empty.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(row.expected));
    }
}

TEST(HostThisUtils, FoldersAreMadeOneLevelAtATime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString one = dir.path() + QStringLiteral("/one");
    EXPECT_FALSE(utils::FolderExists(one));
    // This has to run before "one" is made: the call fails because the parent is missing, and it
    // must not create the parent on the way, or the next call would no longer be the one that
    // makes it.
    EXPECT_FALSE(utils::MakeFolder(one + QStringLiteral("/two")));
    EXPECT_TRUE(utils::MakeFolder(one));
    EXPECT_TRUE(utils::FolderExists(one));
    EXPECT_TRUE(utils::FolderExists(one + u'/'));
    EXPECT_FALSE(utils::FolderExists(QString()));
    EXPECT_FALSE(utils::MakeFolder(QString()));
}

TEST(HostThisUtils, ErrorBoxShowsBlanksButNotTheEmptyText)
{
    MessageRecorder boxes;
    utils::ShowErrorMsg(QStringLiteral("   "));
    utils::ShowErrorMsg(QString());
    // An assertion that ends the test, because the lines below read the first entry, which would
    // not exist if nothing had been shown. The count of one also shows that the null text produced
    // no box.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("   "));
    // With no title given, the box takes the product name; the second call below passes its own
    // title.
    EXPECT_EQ(boxes.shown[0].title, phost::mduPELK::GetProductName());
    utils::ShowErrorMsg(QStringLiteral("坏了"), QStringLiteral("标题"));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("标题"));
}

TEST(HostXmlUtils, Utf8BytesOfText)
{
    EXPECT_EQ(phost::XmlUtils::StrToUtf8Bytes(QString()), QByteArray());
    // The literal is split before "a" because a hex escape takes in every hex digit that follows,
    // so "\xb7a" would be read as one escape.
    EXPECT_EQ(phost::XmlUtils::StrToUtf8Bytes(QStringLiteral("卷a")), QByteArray("\xe5\x8d\xb7" "a"));
}
