// SPDX-License-Identifier: GPL-3.0-or-later
// The material management window opened by "mat.mgmt" on a seeded firm database of both backends,
// with the recording material library TestMatMgmtLib (TestLibs) raising the events of id 4000: the
// roots and tags from the database, the column sets by group kind, the kind icons, the preview of
// each kind of prepared material, the messages and button states, the data-change reactions, the
// find result file and the look under the offscreen platform.
#include "GroupMgmtWindowFixture.h"

#include "TestLibs/library/TestMatMgmtLib.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLMatMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "ListTestSupport.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"
#include "PlainTextCheck.h"
#include "UrlRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <functional>

namespace {

using namespace tplmgmt;
using pelk::MessageAnswer;

// Drives the real material window against a seeded database, with a recording library answering
// its commands. SetUp adds its own groups and materials to the common seed and only then starts
// the host with that library. A test opens the window, picks a group by its tree key and steers
// the library through properties: "answer.", "result." and "error." before a command's name set
// its outcome, while "names" and "commands" keep what was sent. These settings last until they are
// changed, so their order within a test matters. Each test runs once for each backend.
const QString kLib = QStringLiteral("HostTestLibs.TestMatMgmtLib");
// A database group's node key is "K" followed by the group's path, so a test can find a node
// without searching by its caption.
const QString kMyRootKey = QStringLiteral("K") + kMatMyRootPath;
const QString kSystemRootKey = QStringLiteral("K00000001");
const QString kBooks = QStringLiteral("{CD39341A-7CE9-4DCC-B736-5E57DFF9FB83}");
// Each level adds eight characters to the path: the firm's root is 00000001 and its book group
// 0000000100000001. The second book group continues that path with D0000007 and so lies below it.
const QString kBooksKey = QStringLiteral("K0000000100000001");
const QString kEbooksKey = QStringLiteral("K0000000100000002");
const QString kLinksKey = QStringLiteral("K0000000100000004");
// A second book group below the firm's books, and a web link.
const QString kLawBooks = QStringLiteral("{00000000-0000-0000-0000-0000000000D7}");
const QString kLawBooksPath = QStringLiteral("0000000100000001D0000007");
const QString kLink = QStringLiteral("{00000000-0000-0000-0000-0000000000B7}");

// The installed default skin's files behind a test skin naming the material strip.
class StripSkin : public TestSkin
{
public:
    // The option gives the strip's name relative to the skin folder; GetDataFileFullName puts the
    // source tree's folder before it, so the real picture file is read.
    StripSkin() { options.insert(QStringLiteral("main/mgmt/matmgmticon"), QStringLiteral("mgmt/matmgmticon.png")); }
    QString GetDataFileFullName(const QString &sFile) const override
    {
        return QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/default/") + sFile;
    }
};

// Fixture for the window with the recording library. Its helpers only read the window or build
// answers, and none of them opens the window, so a test can still change the database or the user
// before calling Open.
class MatMgmtWindow : public GroupMgmtWindowTest<frmCHLMatMgmt>
{
protected:
    MatMgmtWindow()
        : GroupMgmtWindowTest("mat.mgmt", "frmCHLMatMgmt", PELK_DATACHANGE_ID_MATERIAL)
    {
    }

    void SetUp() override
    {
        KeepUserFilesInDir();
        HostDataOnFirmDatabase::SetUp();
        // A failed assertion in the base SetUp only returns from that function. Without this check
        // the seeding would go on with no usable database.
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        // Kind 1, as its parent has, so going from one group to the other keeps the same column
        // set. The column width test depends on that.
        Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type, system_flag) "
                               "VALUES ($1, $2, '法律书籍', $3, 1, 0)"),
                {kLawBooks, kBooks, kLawBooksPath});
        Execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_id, mat_type, mat_name, mat_place, group_guid, "
                               "create_emp_guid) VALUES ($1, 'L1', 4, '法院网', 'https://example.org', $2, $3)"),
                {kLink, kMatMyGroup, kEmp});
        // The firm's books list both kMyMat and kLink, the second book group only kMyMat, and the
        // private group only kLink. kLink is passed twice, as $3 and as $6. Many expected lists
        // below rest on this spread.
        Execute(QStringLiteral("INSERT INTO d_mat_group_xref (group_guid, mat_guid) VALUES ($1, $2), ($1, $3), "
                               "($4, $2), ($5, $6)"),
                {kBooks, kMyMat, kLink, kLawBooks, kMatMyGroup, kLink});
        // Names the firm's root group. Its GUID is what the New commands carry while the system
        // root is on show.
        option.SetOption(QStringLiteral("MatRootGUID"), kMatRoot, QStringLiteral("@database"), QStringLiteral("general"));
        ASSERT_NO_FATAL_FAILURE(StartWithTestLibrary(kLib));
    }

    void TearDown() override
    {
        // Windows go before the base class clears up, so none outlives the data it was opened on.
        DeleteTopLevelWindows(QStringLiteral("frmCHLMatMgmt"));
        HostDataOnFirmDatabase::TearDown();
    }

    // Casts from the module's interface across to QObject, so the tests reach the library by
    // property name alone. The result is null if the module is not loaded or is no QObject, and
    // the callers use it unchecked.
    QObject *Lib() { return dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(kLib)); }
    // The names of the commands sent so far, oldest first. The list grows through the whole test,
    // so the tests look at its last entry or compare its size.
    QStringList Sent() { return Lib()->property("names").toStringList(); }

    // The captions of the list's visible columns, in order.
    static QStringList Captions(frmCHLMatMgmt *w)
    {
        PucListView *grid = List(w)->DataListControl();
        QStringList captions;
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            // Hidden columns still count in the model, so they are passed over here. The expected
            // lists begin with an empty text because the first visible column has no caption.
            if (!grid->isColumnHidden(i))
                captions.append(grid->model()->headerData(i, Qt::Horizontal).toString());
        }
        return captions;
    }

    // The buttons' states: add, edit, preview, delete.
    static QString Buttons(frmCHLMatMgmt *w)
    {
        QString states;
        // Looks for the common base class because the New button is a QToolButton while the others
        // are QPushButtons.
        for (const char *name : {"cmdNewPush", "cmdEdit", "cmdPreview", "cmdDelete"})
            states += w->findChild<QAbstractButton *>(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
        return states;
    }

    // A prepared material as the material library answers "mat.prepareview".
    static QString Prepared(const QString &sType, const QString &sName, const QString &sLink, const QString &sFile,
                            const QString &sFileType)
    {
        // Builds the answer from named items. Fields that do not apply are still there but empty,
        // as the file is for a web link.
        PcuGeneralItems row;
        row.Add(QStringLiteral("type"), sType);
        row.Add(QStringLiteral("name"), sName);
        row.Add(QStringLiteral("link"), sLink);
        row.Add(QStringLiteral("file"), sFile);
        row.Add(QStringLiteral("filetype"), sFileType);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // A writer of a material's files into a folder of the test's own: each call writes one file and
    // answers its path.
    std::function<QString(const QString &, const QByteArray &)> MaterialFiles()
    {
        // The suffix keeps the folder's name apart from the temporary file name it is made from.
        const QString folder = host->GenerateTempFilename(QStringLiteral("m"), false) + QStringLiteral("-mat");
        EXPECT_TRUE(QDir().mkpath(folder));
        // Takes the folder by value, because the writer is used after this function has returned.
        return [folder](const QString &name, const QByteArray &bytes) {
            QFile file(folder + u'/' + name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            // The path is copied out before the local QFile goes; its destructor then closes the
            // file, so the bytes are on disk before the caller hands the path to the window.
            return file.fileName();
        };
    }

    static QString FoundXml(const QStringList &cGUIDs)
    {
        PcuDataset found;
        found.AddData(QStringLiteral("result"));
        for (const QString &g : cGUIDs) {
            PcuGeneralItems row;
            row.Add(QStringLiteral("_guid_"), g);
            row.Add(QStringLiteral("mat_type"), QStringLiteral("1"));
            // The name ends with the last three characters of the GUID, closing brace included:
            // for a GUID ending in B7} it is "找到的B7}".
            row.Add(QStringLiteral("mat_name"), QStringLiteral("找到的") + g.right(3));
            QString rowXml;
            row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
            found.AddDataRow(QStringLiteral("result"), rowXml);
        }
        QString xml;
        found.Save(xml);
        return xml;
    }
};

TEST_P(MatMgmtWindow, OpensWithTheRootsFromTheDatabaseAndGroupTagsCarryingTheirKind)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("法律资料管理"));
    EXPECT_EQ(TopKeys(w), (QStringList{kMyRootKey, kSystemRootKey}));
    EXPECT_EQ(Node(w, kMyRootKey)->text(0), QStringLiteral("张明的资料"));
    EXPECT_EQ(Node(w, kSystemRootKey)->text(0), QStringLiteral("本所资料"));
    // Another employee's private group must not be in the tree at all.
    EXPECT_EQ(Node(w, QStringLiteral("K") + kMatOtherGroupPath), nullptr);
    const QChar cr(13);
    // GUID, system flag and kind, parted by character 13: the books are a system group of kind 1,
    // the firm's own group below is not system and has kind 2.
    EXPECT_EQ(Node(w, kBooksKey)->data(0, Qt::UserRole + 1).toString(), kBooks + cr + u'1' + cr + u'1');
    EXPECT_EQ(Node(w, QStringLiteral("K") + kMatFirmGroupPath)->data(0, Qt::UserRole + 1).toString(),
              kMatFirmGroup + cr + u'0' + cr + u'2');
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kMyRootKey));
    // The user's private root has the employee's own GUID as its group. It is chosen at the open
    // and loaded at once, in the general column set.
    EXPECT_EQ(w->ShownGroupGUID(), kEmp);
    EXPECT_EQ(w->ColumnSet(), -1);
    // The group menu as the template window's: system groups neither renamed nor deleted.
    Tree(w)->setCurrentItem(Node(w, kBooksKey));
    QString menu;
    for (const char *name : {"mGLoadData", "mGNewGroup", "mGRenGroup", "mGDelGroup"})
        menu += w->findChild<QAction *>(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
    // Load and new are allowed, rename and delete are not, in the order of the names above.
    EXPECT_EQ(menu, QStringLiteral("1100"));
    // A second open while the window lives gives back the same window, not another one.
    EXPECT_EQ(Open(), w);
}

// Every group with groups below it opens, at the open and after the tree is read again, each row at
// its place; the window opened a second time in the process looks as the first time.
TEST_P(MatMgmtWindow, GroupsWithGroupsBelowOpenAndASecondOpenLooksTheSame)
{
    // Writes each node as one text: caption, expanded, has children, top, height, image key, has
    // icon. Two trees can then be compared as lists, and a difference in layout shows up like one
    // in content.
    const auto tree = [](frmCHLMatMgmt *w) {
        QStringList rows;
        for (QTreeWidgetItemIterator it(Tree(w)); *it; ++it) {
            const QRect rect = Tree(w)->visualItemRect(*it);
            rows << (*it)->text(0) + u'|' + QString::number((*it)->isExpanded()) + u'|' +
                        QString::number((*it)->childCount() > 0) + u'|' + QString::number(rect.y()) + u'|' +
                        QString::number(rect.height()) + u'|' + frmMgmtFrame::NodeImageKey(*it) + u'|' +
                        QString::number(!(*it)->icon(0).isNull());
        }
        return rows;
    };
    const auto look = [&]() {
        frmCHLMatMgmt *w = Open();
        EXPECT_NE(w, nullptr);
        // Returns by hand after the failed check, because ASSERT_NE holds a plain return and would
        // not compile in a lambda that returns a value.
        if (!w)
            return std::pair{QStringList(), QImage()};
        w->showNormal();
        w->resize(960, 640);
        QCoreApplication::processEvents();
        const QStringList rows = tree(w);
        for (QTreeWidgetItemIterator it(Tree(w)); *it; ++it) {
            EXPECT_EQ((*it)->isExpanded(), (*it)->childCount() > 0) << (*it)->text(0).toStdString();
            EXPECT_TRUE(Tree(w)->visualItemRect(*it).isValid()) << (*it)->text(0).toStdString();
        }
        // The refresh reads the tree again; captions, expansion and positions must come out as
        // they were before it.
        Trigger(w, "mGRefresh");
        QCoreApplication::processEvents();
        EXPECT_EQ(tree(w), rows);
        const QImage shot = w->grab().toImage();
        // Without deleting the window the second call would get this same one back, and the
        // comparison would prove nothing about opening afresh.
        DeleteTopLevelWindows(QStringLiteral("frmCHLMatMgmt"));
        QCoreApplication::processEvents();
        return std::pair{rows, shot};
    };
    const auto [firstRows, firstShot] = look();
    // Keeps the comparison from passing on two empty or nearly empty trees.
    ASSERT_GE(firstRows.size(), 5);
    const auto [secondRows, secondShot] = look();
    EXPECT_EQ(secondRows, firstRows);
    EXPECT_FALSE(firstShot.isNull());
    EXPECT_TRUE(secondShot == firstShot);
}

TEST_P(MatMgmtWindow, TheColumnsFollowTheGroupKindAndKeepTheUsersChangesWhileItStays)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    StripSkin skin;
    w->SkinChanged(&skin);
    // After a skin change the note's field must still have the colour of the strip it lies on.
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtNote")->palette().color(QPalette::Base),
              FindControl<QWidget>(w, "picNote")->palette().color(QPalette::Window));
    const QStringList general{QString(), QStringLiteral("名　称"), QStringLiteral("作　者"), QStringLiteral("简要说明"),
                              QStringLiteral("备　注")};
    const QStringList books{QString(),              QStringLiteral("图书编号"), QStringLiteral("书　　名"),
                            QStringLiteral("作　者"), QStringLiteral("出版社"),   QStringLiteral("版次"),
                            QStringLiteral("简要说明"), QStringLiteral("备　注")};
    const QStringList edocs{QString(),               QStringLiteral("文档名称"), QStringLiteral("作　者"),
                            QStringLiteral("简要说明"), QStringLiteral("文档大小"), QStringLiteral("备　注")};
    const QStringList links{QString(), QStringLiteral("名　称"), QStringLiteral("网　　址"), QStringLiteral("简要说明"),
                            QStringLiteral("备　注")};
    EXPECT_EQ(Captions(w), general);

    // The order of the rows counts. Each pass leaves the name column at 333, and the next pass
    // checks whether that survived: it does from one book group to another, since the set stays 1,
    // and is lost when the set changes to 2 or 4.
    struct Row
    {
        const char *name;
        QString key;
        qint32 set;
        QStringList captions;
        bool widthKept;
    } const rows[] = {
        {"a book group", kBooksKey, 1, books, false},
        {"another book group", QStringLiteral("K") + kLawBooksPath, 1, books, true},
        {"an e-document group", kEbooksKey, 2, edocs, false},
        {"a web-link group", kLinksKey, 4, links, false},
    };
    PucListView *grid = List(w)->DataListControl();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Show(w, row.key));
        EXPECT_EQ(w->ColumnSet(), row.set);
        EXPECT_EQ(Captions(w), row.captions);
        // Looked up again for each group, since the name's place depends on the set: it is the
        // fifth field for books, the sixth for e-documents and the fourth for web links.
        const int name = List(w)->GetReportControlColItemIndex(QStringLiteral("mat_name"));
        if (row.widthKept) {
            EXPECT_EQ(grid->columnWidth(name), 333);
        } else {
            EXPECT_NE(grid->columnWidth(name), 333);
        }
        // The user widens the name column.
        grid->setColumnWidth(name, 333);
    }

    // The search result in the general set, with the icon of each kind.
    Execute(QStringLiteral("UPDATE d_mat SET mat_type = 2 WHERE _guid_ = $1"), {kFirmMat});
    Lib()->setProperty("answer.mat.finditems", QString());
    PcuDataset found;
    found.AddData(QStringLiteral("result"));
    // One row of each kind in a single result, which no group of one kind would give. This needs
    // the general set and an icon for each row.
    for (const auto &[guid, type] : {std::pair{kMyMat, "1"}, std::pair{kFirmMat, "2"}, std::pair{kLink, "4"}}) {
        PcuGeneralItems item;
        item.Add(QStringLiteral("_guid_"), guid);
        item.Add(QStringLiteral("mat_type"), QString::fromLatin1(type));
        item.Add(QStringLiteral("mat_name"), guid.right(3));
        QString rowXml;
        item.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
        found.AddDataRow(QStringLiteral("result"), rowXml);
    }
    QString foundXml;
    found.Save(foundXml);
    Lib()->setProperty("answer.mat.finditems", foundXml);
    FindControl<QPushButton>(w, "cmdFind")->click();
    EXPECT_EQ(w->ColumnSet(), -1);
    EXPECT_EQ(Captions(w), general);
    ASSERT_EQ(Listed(w), (QStringList{kMyMat, kFirmMat, kLink}));
    grid = List(w)->DataListControl();
    const qint32 iconItem = List(w)->GetReportControlColItemIndex(QStringLiteral("mat_type_icon"));
    for (const auto &[guid, id] : {std::pair{kMyMat, 1}, std::pair{kFirmMat, 2}, std::pair{kLink, 4}}) {
        PucRecord *record = List(w)->GetReportRecordByKeyValue(guid);
        ASSERT_NE(record, nullptr);
        // The icon's number is the material's type, and the model must hold a picture under that
        // number.
        EXPECT_EQ(record->Icon(iconItem), id);
        EXPECT_FALSE(grid->RecordModel()->IconOf(id).isNull()) << id;
    }
}

TEST_P(MatMgmtWindow, ThePreviewShowsEachPreparedKindAndRegistersItsFile)
{
    // Covers the file and javascript schemes too, so that a wrongly opened address is counted here
    // and does not reach the desktop.
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                      QStringLiteral("javascript")});
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, kBooksKey));
    ASSERT_TRUE(List(w)->SelectDataItem(kMyMat));
    const auto write = MaterialFiles();
    const QByteArray bookText = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet type=\"text/xsl\" "
                                           "href=\"book.xsl\"?><book><title>") +
                                QStringLiteral("民法讲义").toUtf8() + "</title></book>";
    const QString book = write(QStringLiteral("book.xml"), bookText);
    // If this stylesheet were applied, the view would show just the title as a heading. The
    // expected text is the whole source of the book instead, which tells the two outcomes apart.
    write(QStringLiteral("book.xsl"),
          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\"/>"
          "<xsl:template match=\"/\"><html><body><h1><xsl:value-of select=\"book/title\"/></h1></body></html>"
          "</xsl:template></xsl:stylesheet>");
    const QString text = write(QStringLiteral("a.txt"), QStringLiteral("判决全文").toUtf8());
    // The escaped bytes are text in code page 936, which the header declares. They must come out
    // as 国标, so a reader that ignores the code page fails here.
    const QString rtf = write(QStringLiteral("b.rtf"),
                              QByteArray("{\\rtf1\\ansi\\ansicpg936 {\\fonttbl{\\f0 SimSun;}}\\f0 \\'b9\\'fa\\'b1\\'ea RTF}"));
    const QString pdf = write(QStringLiteral("c.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"));
    const QString program = write(QStringLiteral("d.sh"), QByteArray("#!/bin/sh\necho hi\n"));
    // Makes the script executable. Its prepared file type is 100, the same as the PDF's, so the
    // refusal has to come from the file and not from the type.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The count of opened addresses runs on through the cases: the PDF makes it 1 and the web link
    // 2, while the refused ones leave it where it was. An empty address neither opens anything nor
    // gives an error.
    struct Case
    {
        const char *name;
        QString answer;
        bool web;          // the web view shows, else the text view
        QString shows;     // the shown view's text
        qsizetype opened;  // desktop opens so far
        bool error;
    } const cases[] = {
        // A stylesheet beside the book may be any downloaded file: only the installed one is read, so
        // the book shows as its text.
        {"book page", Prepared("1", "民法讲义", "file://" + book, book, ""), true, QString::fromUtf8(bookText), 0, false},
        {"txt file", Prepared("2", "判决", "", text, "4"), false, QStringLiteral("判决全文"), 0, false},
        {"rtf file", Prepared("2", "国标", "", rtf, "3"), false, QStringLiteral("国标 RTF"), 0, false},
        {"pdf to the desktop", Prepared("2", "文档", "", pdf, "100"), true, QString(), 1, false},
        {"outside the document rule", Prepared("2", "脚本", "", program, "100"), true, QString(), 1, true},
        {"web link", Prepared("4", "法院网", "http://example.org/court", "", ""), true, QString(), 2, false},
        {"javascript address", Prepared("4", "脚本", "javascript:alert(1)", "", ""), true, QString(), 2, true},
        {"file address", Prepared("4", "本地", "file:///etc/passwd", "", ""), true, QString(), 2, true},
        {"empty address", Prepared("4", "空", "", "", ""), true, QString(), 2, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Lib()->setProperty("answer.mat.prepareview", k.answer);
        // Going to another row and back empties the preview, so text left by the case before
        // cannot pass for this one's.
        ASSERT_TRUE(List(w)->SelectDataItem(kLink));
        ASSERT_TRUE(List(w)->SelectDataItem(kMyMat));
        // A new recorder for each case, so the count below is of this case's boxes alone.
        MessageRecorder messages;
        FindControl<QPushButton>(w, "cmdPreview")->click();
        EXPECT_EQ(Sent().last(), QStringLiteral("mat.prepareview"));
        EXPECT_EQ(messages.shown.size(), k.error ? 1u : 0u);
        EXPECT_EQ(urls.opened.size(), k.opened);
        // For a refused material only the box and the unchanged count of opened addresses are
        // checked, not the views.
        if (k.error)
            continue;
        auto *web = FindControl<QTextBrowser>(w, "wbPreview");
        auto *rtfView = FindControl<QTextEdit>(w, "rtfPreview");
        EXPECT_EQ(web->isVisible(), k.web);
        EXPECT_EQ(rtfView->isVisible(), !k.web);
        // Blank space at the ends is cut off, so only the text itself counts. For the PDF and the
        // links the web view is on show but empty.
        EXPECT_EQ((k.web ? web->toPlainText() : rtfView->toPlainText()).trimmed(), k.shows);
        EXPECT_FALSE(FindControl<QLineEdit>(w, "txtNote")->text().isEmpty());
    }
    // The desktop gets the canonical path, so links within the temporary folder's path are
    // resolved on both sides of the comparison.
    EXPECT_EQ(urls.opened.value(0), QUrl::fromLocalFile(QFileInfo(pdf).canonicalFilePath()));
    EXPECT_EQ(urls.opened.value(1), QUrl(QStringLiteral("http://example.org/court")));
    // The prepared files must be known to the host as temporary ones. The refused script is not in
    // this list.
    for (const QString &file : {book, text, rtf, pdf})
        EXPECT_TRUE(host->Registries().IsRegisteredTempFile(file)) << file.toStdString();

    // A failed preparation: its text in an error box, the preview as it was.
    Lib()->setProperty("answer.mat.prepareview", Prepared("2", "判决", "", text, "4"));
    FindControl<QPushButton>(w, "cmdPreview")->click();
    ASSERT_EQ(FindControl<QTextEdit>(w, "rtfPreview")->toPlainText(), QStringLiteral("判决全文"));
    // The good answer set above stays in place, so it is the failed result alone that must keep it
    // from being shown again.
    Lib()->setProperty("result.mat.prepareview", QStringLiteral("fail"));
    Lib()->setProperty("error.mat.prepareview", QStringLiteral("资料类型错误。"));
    MessageRecorder messages;
    FindControl<QPushButton>(w, "cmdPreview")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("资料类型错误。")});
    EXPECT_EQ(FindControl<QTextEdit>(w, "rtfPreview")->toPlainText(), QStringLiteral("判决全文"));
    // The note too still names the material shown before the failure.
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtNote")->text(), QStringLiteral("判决"));
}

// Another row chosen empties what the preview showed, whichever view showed it; a preview shown
// again after that shows the material as the first time.
TEST_P(MatMgmtWindow, AnotherRowEmptiesWhatThePreviewShowed)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, kBooksKey));
    const auto write = MaterialFiles();
    const QByteArray bookText = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><book><title>") +
                                QStringLiteral("民法讲义").toUtf8() + "</title></book>";
    const QString book = write(QStringLiteral("book.xml"), bookText);
    const QString text = write(QStringLiteral("a.txt"), QStringLiteral("判决全文").toUtf8());
    const QString rtf = write(QStringLiteral("b.rtf"),
                              QByteArray("{\\rtf1\\ansi\\ansicpg936 {\\fonttbl{\\f0 SimSun;}}\\f0 \\'b9\\'fa\\'b1\\'ea RTF}"));
    // One case for each way of showing: the web view with a book, and the text view with plain and
    // with rich text.
    struct Case
    {
        const char *name;
        QString answer;
        bool web;
        QString shows;
    } const cases[] = {
        {"book page", Prepared("1", "民法讲义", "file://" + book, book, ""), true, QString::fromUtf8(bookText)},
        {"text", Prepared("2", "判决", "", text, "4"), false, QStringLiteral("判决全文")},
        {"rtf", Prepared("2", "国标", "", rtf, "3"), false, QStringLiteral("国标 RTF")},
    };
    auto *web = FindControl<QTextBrowser>(w, "wbPreview");
    auto *textView = FindControl<QTextEdit>(w, "rtfPreview");
    auto *note = FindControl<QLineEdit>(w, "txtNote");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Lib()->setProperty("answer.mat.prepareview", k.answer);
        // The second round previews the same material after it was emptied, so a view that is left
        // unusable by the emptying is found.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(List(w)->SelectDataItem(kMyMat));
            MessageRecorder messages;
            FindControl<QPushButton>(w, "cmdPreview")->click();
            EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u' ').toStdString();
            EXPECT_EQ(web->isVisible(), k.web);
            EXPECT_EQ((k.web ? web->toPlainText() : textView->toPlainText()).trimmed(), k.shows);
            EXPECT_FALSE(note->text().isEmpty());
            // Both views are checked, not only the one that was on show, and the note must be
            // empty as well.
            ASSERT_TRUE(List(w)->SelectDataItem(kLink));
            EXPECT_EQ(web->toPlainText(), QString());
            EXPECT_EQ(textView->toPlainText(), QString());
            EXPECT_EQ(note->text(), QString());
        }
    }
}

TEST_P(MatMgmtWindow, MessagesAndStatesWithoutARowAndTheCommandsWithOne)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // The firm's root is a group but has no materials of its own. So adding is allowed while edit,
    // preview and delete have no row to work on, which gives "1000".
    ASSERT_NO_FATAL_FAILURE(Show(w, kSystemRootKey));
    ASSERT_TRUE(Listed(w).isEmpty());
    EXPECT_EQ(Buttons(w), QStringLiteral("1000"));
    // Disabled buttons do nothing; the add-to-case button stays enabled and asks for a row.
    {
        MessageRecorder messages;
        // click() does nothing on a disabled button, so no box may appear for these three.
        for (const char *name : {"cmdEdit", "cmdPreview", "cmdDelete"})
            FindControl<QPushButton>(w, name)->click();
        EXPECT_TRUE(messages.shown.empty());
        FindControl<QPushButton>(w, "cmdAddToCase")->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先从列表中选择一个项目。")});
    }
    // Neither the dead buttons nor the refused add-to-case may have reached the library.
    EXPECT_TRUE(Sent().isEmpty());

    // The New menu: three kinds, each with the shown group.
    QMenu *menu = FindControl<QToolButton>(w, "cmdNewPush")->menu();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction *a : menu->actions())
        items.append(a->data().toString() + u'=' + a->text());
    // Each action keeps its key as data; the caption is only for display. The window turns the key
    // into a command, so the commands below come in the order of the menu.
    EXPECT_EQ(items, (QStringList{"BOOK=添加法律书籍(&B)...", "EBOOK=添加电子文档(&E)...", "LINK=添加相关网站(&W)..."}));
    for (QAction *a : menu->actions())
        a->trigger();
    EXPECT_EQ(Sent(), (QStringList{"mat.newbook", "mat.newebook", "mat.newweblink"}));
    // Each command must carry the GUID of the group on show, here the firm's root, or the new
    // material would have no group to go to.
    for (const QString &command : Lib()->property("commands").toStringList())
        EXPECT_TRUE(command.contains(kMatRoot)) << command.toStdString();

    // Edit and delete with a row; the delete question answered No sends nothing.
    ASSERT_NO_FATAL_FAILURE(Show(w, kBooksKey));
    ASSERT_TRUE(List(w)->SelectDataItem(kMyMat));
    EXPECT_EQ(Buttons(w), QStringLiteral("1111"));
    FindControl<QPushButton>(w, "cmdEdit")->click();
    EXPECT_EQ(Sent().last(), QStringLiteral("mat.edit"));
    {
        // Kept in its own block so that this recorder, which answers No, is gone before the one
        // that answers Yes is made.
        MessageRecorder no(MessageAnswer::No);
        FindControl<QPushButton>(w, "cmdDelete")->click();
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("您确定要删除此资料吗？\r\n\r\n民法讲义"));
        // The second button is the default, so pressing Enter at once does not confirm the
        // deletion.
        EXPECT_EQ(no.shown[0].defaultButton, 2);
        // The last command is still the edit, which shows that No sent nothing.
        EXPECT_EQ(Sent().last(), QStringLiteral("mat.edit"));
    }
    MessageRecorder yes(MessageAnswer::Yes);
    FindControl<QPushButton>(w, "cmdDelete")->click();
    EXPECT_EQ(Sent().last(), QStringLiteral("mat.delete"));
    // The group held kMyMat and kLink; only the deleted one leaves the list.
    EXPECT_EQ(Listed(w), QStringList{kLink});
}

TEST_P(MatMgmtWindow, AddingToACaseTellsTheRefusalOrTheSuccessAndTheSearchResultTakesNoNewMaterial)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, kBooksKey));
    ASSERT_TRUE(List(w)->SelectDataItem(kMyMat));
    const auto add = [&] { FindControl<QPushButton>(w, "cmdAddToCase")->click(); };
    {
        MessageRecorder messages;
        // A failed result shows the library's own error text, unchanged.
        Lib()->setProperty("result.case.newref_lib", QStringLiteral("fail"));
        Lib()->setProperty("error.case.newref_lib", QStringLiteral("没有卷宗可以添加参考资料。"));
        add();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有卷宗可以添加参考资料。")});
        // Cancelled: nothing shown.
        Lib()->setProperty("result.case.newref_lib", QString());
        // Emptied so that the checks after it see only the boxes of their own step. The error text
        // is still set on the library, yet without a failed result it must not be shown.
        messages.shown.clear();
        add();
        EXPECT_TRUE(messages.shown.empty());
        // A result that is not empty is what marks success; the box then quotes the name of the
        // chosen row.
        Lib()->setProperty("answer.case.newref_lib", QStringLiteral("{CASE}"));
        add();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("“民法讲义”成功添加到卷宗作为该卷宗的参考资料。")});
    }
    const QStringList commands = Lib()->property("commands").toStringList();
    ASSERT_FALSE(commands.isEmpty());
    // The material must be handed over by its GUID under the name mat_guid.
    EXPECT_TRUE(commands.last().contains(QStringLiteral("mat_guid"))) << commands.last().toStdString();
    EXPECT_TRUE(commands.last().contains(kMyMat));

    Lib()->setProperty("answer.mat.finditems", FoundXml({kMyMat}));
    FindControl<QPushButton>(w, "cmdFind")->click();
    // A search moves the tree to its result node, which is no group, so there is nowhere to put a
    // new material.
    ASSERT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@FF")));
    EXPECT_EQ(Buttons(w).left(1), QStringLiteral("0"));
    const qsizetype sent = Sent().size();
    // Triggering the actions directly goes past the disabled button. The handler itself must
    // refuse when no group is on show, so the count of commands stays the same.
    for (QAction *a : FindControl<QToolButton>(w, "cmdNewPush")->menu()->actions())
        a->trigger();
    EXPECT_EQ(Sent().size(), sent);
}

// A material's and a group's names are other users' text: the success box quotes the material as
// typed and the group's path shows as typed, neither reading the picture a tag in them names.
TEST_P(MatMgmtWindow, NamesOthersTypedShowAsTypedInTheBoxAndThePath)
{
    const PictureBait bait;
    // With empty markup the rest of the test would pass without testing anything.
    ASSERT_FALSE(bait.markup().isEmpty());
    const QString material = bait.markup() + QStringLiteral("合同范本");
    const QString group = bait.markup() + QStringLiteral("公司书籍");
    // Both names are changed before the open, so the tree, the list and the path read them from
    // the database like any other user's text.
    Execute(QStringLiteral("UPDATE d_mat SET mat_name = $1 WHERE _guid_ = $2"), {material, kMyMat});
    Execute(QStringLiteral("UPDATE d_mat_group SET _name_ = $1 WHERE _guid_ = $2"), {group, kBooks});
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, kBooksKey));
    auto *path = FindControl<QLabel>(w, "lblGroupPath");
    ASSERT_NE(path, nullptr);
    const QString shownPath = ReadText(path);
    // The steps of the path are joined by a backslash, and the group's name must be its last step
    // with the tag still readable.
    const QString lastStep = QString(u'\\') + group;
    EXPECT_TRUE(shownPath.endsWith(lastStep)) << shownPath.toStdString();
    EXPECT_EQ(ReadToolTip(path->toolTip()), ReadText(path));
    // Reading the text back is not enough: the label is also drawn and searched for the picture
    // the tag names.
    EXPECT_FALSE(PictureBait::DrawnOn(path->grab().toImage()));

    ASSERT_TRUE(List(w)->SelectDataItem(kMyMat));
    Lib()->setProperty("answer.case.newref_lib", QStringLiteral("{CASE}"));
    // Used here in place of MessageRecorder because the test needs to know how the box shows its
    // text, as well as what the text is.
    ShownBoxes boxes;
    FindControl<QPushButton>(w, "cmdAddToCase")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    const ShownBox &box = boxes.shown.front();
    EXPECT_TRUE(box.plain);
    EXPECT_EQ(box.read, QStringLiteral("“%1”成功添加到卷宗作为该卷宗的参考资料。").arg(material));
    EXPECT_FALSE(box.picture);
}

TEST_P(MatMgmtWindow, AFailedLoadEmptiesTheListSoNothingActsOnAnotherGroupsRows)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, kBooksKey));
    ASSERT_TRUE(List(w)->SelectDataItem(kMyMat));
    // Replaced only after the first group has loaded, so there are rows and a chosen material that
    // the failed load must take away.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("mat.getitemlistbygroup"),
        QStringLiteral("<functiondef name='mat.getitemlistbygroup'><function name='public.getdata'><param name='sql'>"
                       "SELECT x FROM no_such_table</param></function></functiondef>")));
    MessageRecorder messages;
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMatMyGroupPath));
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only that there is some text is checked, since the error comes from the database and the
    // test runs on two backends.
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    EXPECT_TRUE(Listed(w).isEmpty());
    EXPECT_TRUE(w->ShownGroupGUID().isEmpty());
    // The path follows the node chosen in the tree, even though that group's list could not be
    // read.
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("张明的资料\\笔记"));
    // A group that loads but is empty gives "1000". Here adding is off as well, because no group
    // counts as shown after the failure.
    EXPECT_EQ(Buttons(w), QStringLiteral("0000"));
}

TEST_P(MatMgmtWindow, DataChangesReloadOnlyForTheListOnShow)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kLawBooksPath));
    ASSERT_EQ(Listed(w), QStringList{kMyMat});
    // Placed behind the window's back: only an event about it shows it.
    Execute(QStringLiteral("INSERT INTO d_mat_group_xref (group_guid, mat_guid) VALUES ($1, $2)"), {kLawBooks, kLink});
    // The order of the rows counts, as the list carries over from one to the next. kLink is
    // already in the database, so it would turn up in the first two rows if those events read the
    // list again. In the last row the test takes nothing out of the table: the event alone must
    // remove the row.
    struct Row
    {
        const char *name;
        qint32 type;
        qint32 id;
        QString guid;
        QStringList listed;
    } const rows[] = {
        {"another id", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_TPL, kLink, {kMyMat}},
        {"added to a group not on show", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MATERIAL, kFirmMat, {kMyMat}},
        {"added here", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MATERIAL, kLink, {kMyMat, kLink}},
        {"removed elsewhere", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MATERIAL, kFirmMat, {kMyMat, kLink}},
        {"removed here", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MATERIAL, kLink, {kMyMat}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Notify(row.type, row.id, row.guid));
        EXPECT_EQ(Listed(w), row.listed);
    }
    // The changes around it must leave the focus on the row that stayed.
    QString focused;
    List(w)->GetFocusedDataItemKey(focused);
    EXPECT_EQ(focused, kMyMat);
}

TEST_P(MatMgmtWindow, AnEmployeeWithoutPrivateRootAndACloseWithoutSearch)
{
    // Changes the user before the open, so the window builds its tree for an employee whose
    // private root does not exist. The node "@02" then stands in its place, with an empty tag.
    ASSERT_NO_FATAL_FAILURE(LogOn(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *mine = Node(w, QStringLiteral("@02"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->text(0), QStringLiteral("我的资料库"));
    EXPECT_TRUE(mine->data(0, Qt::UserRole + 1).toString().isEmpty());
    EXPECT_TRUE(Listed(w).isEmpty());
    EXPECT_TRUE(w->ShownGroupGUID().isEmpty());
    MessageRecorder messages(MessageAnswer::Yes);
    Tree(w)->setCurrentItem(mine);
    // The recorder would answer Yes, so if the key asked to delete this root, the question would
    // be recorded and the check below would fail.
    QTest::keyClick(Tree(w), Qt::Key_Delete);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w->FindResultFile().isEmpty());
    // Closing a window that never searched must neither leave a file behind nor take one away that
    // is not its own. entryList sorts by name, so the two lists can be compared directly.
    const QStringList before = QDir(phost::mduPELK::GetTempFolder()).entryList(QDir::Files);
    w->close();
    EXPECT_EQ(QDir(phost::mduPELK::GetTempFolder()).entryList(QDir::Files), before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(MatMgmtWindow, TheThreePanesShowTheirTextsWholeWithABookAndAWebLinkGroup)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    w->showNormal();
    w->resize(960, 640);
    QCoreApplication::processEvents();
    // Both pairs need one and the same type for the braced list, hence the explicit QString around
    // the joined key. Each of the two groups has at least one row, so the list is drawn with
    // content.
    for (const auto &[key, shotName] : {std::pair{kBooksKey, "frmCHLMatMgmt-books"},
                                        std::pair{QString(QStringLiteral("K") + kMatMyGroupPath), "frmCHLMatMgmt-links"}}) {
        ASSERT_NO_FATAL_FAILURE(Show(w, key));
        ASSERT_FALSE(Listed(w).isEmpty());
        QCoreApplication::processEvents();
        for (const char *name : {"cmdGroupOpt", "cmdFind", "Label3", "cmdRefresh", "cmdAddToCase", "cmdNewPush",
                                 "cmdEdit", "cmdDelete", "cmdPreview"}) {
            auto *control = w->findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(control->isVisible()) << name;
            // The full hint for the width, so that no caption is cut off; for the height the
            // minimum hint is enough.
            EXPECT_GE(control->width(), control->sizeHint().width()) << name;
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name;
        }
        // Each pane at least its minimum, the preview below the list.
        auto *list = FindControl<QWidget>(w, "picList");
        auto *preview = FindControl<QWidget>(w, "picPreview");
        EXPECT_GE(FindControl<QWidget>(w, "picGroup")->width(), 100);
        EXPECT_GE(list->width(), 320);
        EXPECT_GE(list->height(), 200);
        EXPECT_GE(preview->height(), 150);
        // Both positions are mapped to the window first, since positions within different parents
        // cannot be compared.
        EXPECT_GT(preview->mapTo(w, QPoint()).y(), list->mapTo(w, QPoint()).y());
        // The list's captions fit their columns.
        PucListView *grid = List(w)->DataListControl();
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            const QString caption = grid->model()->headerData(i, Qt::Horizontal).toString();
            // Hidden columns have no width to check, and the icon column has no caption.
            if (grid->isColumnHidden(i) || caption.isEmpty())
                continue;
            EXPECT_GE(grid->columnWidth(i), grid->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
        }
        const QImage shot = w->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        // The pictures are saved only when this variable names a folder; without it the test
        // writes none.
        const QByteArray out = qgetenv("PELK_SHOT_DIR");
        if (!out.isEmpty())
            shot.save(QString::fromLocal8Bit(out) + u'/' + QString::fromLatin1(shotName) + QStringLiteral(".png"));
    }
    // Below the floor the splitter keeps its size.
    w->resize(200, 150);
    QCoreApplication::processEvents();
    // The window is now 200 by 150, smaller than the panes can bear. The splitter must stay at
    // least 358 by 238 instead of squeezing them.
    EXPECT_GE(FindControl<QSplitter>(w, "splMgmt")->width(), 358);
    EXPECT_GE(FindControl<QSplitter>(w, "splMgmt")->height(), 238);
}

} // namespace

// TEST_P only describes the tests; this line makes them run, once for each backend, with the
// backend's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(Backends, MatMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
