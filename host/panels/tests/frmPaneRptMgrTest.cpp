// SPDX-License-Identifier: GPL-3.0-or-later
// The report pane: its tree from report configuration texts and the shipped file, and what a double
// click on a node runs through the host.
#include "HostTestSupport.h"

#include "frmPaneRptMgr.h"

#include "PcuCommand.h"
#include "PcuOption.h"

#include <QtTest/QTest>
#include <QtGui/QImage>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {

// A section "rpt" of the given groups: "id:name=value,name=value@extra".
QString Cfg(const QStringList &cGroups)
{
    // The group text is cut at its first ':' and the rest at the commas, so a value given here can
    // hold neither a comma nor an '@'. The parts go into the XML unescaped, which asks for values
    // without quotes, '&' or '<'.
    QString xml = QStringLiteral("<config><section id='rpt'>");
    for (const QString &group : cGroups) {
        const qsizetype colon = group.indexOf(u':');
        xml += QStringLiteral("<group id='%1'>").arg(group.left(colon));
        for (const QString &option : group.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
            const qsizetype equals = option.indexOf(u'=');
            QString value = option.mid(equals + 1);
            QString extra;
            // "id1=Rpt.Cases@opts" becomes name 'id1', value 'Rpt.Cases' and extra='opts'. The
            // part after the '@' is taken first, because the next step shortens the value to what
            // stands before it.
            if (const qsizetype at = value.indexOf(u'@'); at >= 0) {
                extra = QStringLiteral(" extra='%1'").arg(value.mid(at + 1));
                value = value.left(at);
            }
            // One call with three arguments fills the places in a single pass, so a "%2" inside a
            // value would not be replaced in turn. Without an '@' the third argument is empty and
            // the option gets no extra attribute.
            xml += QStringLiteral("<option name='%1' value='%2'%3/>").arg(option.left(equals), value, extra);
        }
        xml += QStringLiteral("</group>");
    }
    return xml + QStringLiteral("</section></config>");
}

// Each node as "key|text|picture|children"; a report node also "|" and its command read back.
QStringList Nodes(const QTreeWidget *cTree)
{
    QStringList nodes;
    // Folder keys start with '@' and report keys with 'K'. That first letter decides whether the
    // node's tag is read as a command.
    const auto describe = [](const QTreeWidgetItem *node) {
        QString text = node->data(0, frmPaneRptMgr::KeyRole).toString() + u'|' + node->text(0) + u'|' +
                       node->data(0, frmPaneRptMgr::PictureRole).toString();
        if (node->data(0, frmPaneRptMgr::KeyRole).toString().startsWith(u'K')) {
            // Parsing the tag back compares the command's name and options, not the spelling of
            // its XML. The options keep their order, so an expected text must list them in the
            // order the pane adds them.
            const PcuCommand cmd = PcuCommand::Parse(node->data(0, frmPaneRptMgr::TagRole).toString());
            text += u'|' + cmd.Name();
            // Items count from 1, so the loop includes Count() itself.
            for (qint32 i = 1; i <= cmd.Options().Count(); ++i)
                text += u' ' + cmd.Options().Item(i)->Name() + u'=' + cmd.Options().Item(i)->Value();
        }
        return text;
    };
    for (int i = 0; i < cTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *folder = cTree->topLevelItem(i);
        // A folder with two reports reads "@1|统计|folder (2, open)"; a closed one without reports
        // ends in "(0)".
        nodes << describe(folder) + QStringLiteral(" (") + QString::number(folder->childCount()) +
                     (folder->isExpanded() ? QStringLiteral(", open)") : QStringLiteral(")"));
        for (int j = 0; j < folder->childCount(); ++j)
            nodes << QStringLiteral("  ") + describe(folder->child(j));
    }
    return nodes;
}

// With these counts the pane looks for one folder group and two report groups; a case that needs
// other numbers brings its own general group.
const QString kGeneral2x1 = QStringLiteral("general:foldercount=1,rptcount=2");
const QString kReport1 = QStringLiteral("rpt1:title=收入统计,id=Rpt.Income,type=chart");
const QString kReport2 = QStringLiteral("rpt2:title=案件统计,id=Rpt.Cases,type=data");

} // namespace

TEST(ReportPane, BuildsFoldersAndReportsAsTheFileSays)
{
    struct Case
    {
        const char *name;
        QStringList groups;
        // The expected answer of LoadData. Reports left out for a missing description, extra group
        // or title still count as loaded; among these cases only the unknown picture answers
        // false.
        bool loaded;
        QStringList nodes;
    };
    // A report key is "K", the folder's number and the position in the folder, four digits each,
    // then the report's id: folder 1, position 3 gives "K00010003Rpt.Income". The number is the
    // position in the file, not the place among the shown nodes, so a skipped position leaves a
    // gap. This also keeps the keys apart when one report stands at two positions.
    const Case cases[] = {
        {"no general group: an empty tree", {QStringLiteral("folder1:title=统计,count=1,id1=Rpt.Income")}, true, {}},
        {"two reports and an id not listed",
         {kGeneral2x1, kReport1, kReport2,
          QStringLiteral("folder1:title=统计,type=x,count=3,id1=Rpt.Income,id2=Rpt.Cases,id3=Rpt.Missing")},
         true,
         {QStringLiteral("@1|统计|folder (2, open)"),
          QStringLiteral("  K00010001Rpt.Income|收入统计|chart|rpt.run rpt_id=Rpt.Income"),
          QStringLiteral("  K00010002Rpt.Cases|案件统计|data|rpt.run rpt_id=Rpt.Cases")}},
        {"one report at two positions, a position without its id",
         {kGeneral2x1, kReport1, kReport2, QStringLiteral("folder1:title=统计,count=4,id1=Rpt.Income,id3=Rpt.Income,id4=Rpt.Cases")},
         true,
         {QStringLiteral("@1|统计|folder (3, open)"),
          QStringLiteral("  K00010001Rpt.Income|收入统计|chart|rpt.run rpt_id=Rpt.Income"),
          QStringLiteral("  K00010003Rpt.Income|收入统计|chart|rpt.run rpt_id=Rpt.Income"),
          QStringLiteral("  K00010004Rpt.Cases|案件统计|data|rpt.run rpt_id=Rpt.Cases")}},
        {"command options from an extra group, a missing extra group leaves the position out",
         {kGeneral2x1, kReport1, kReport2, QStringLiteral("opts:case_guid={C1},query_param=0"),
          QStringLiteral("folder1:title=统计,count=2,id1=Rpt.Cases@opts,id2=Rpt.Income@nothere")},
         true,
         {QStringLiteral("@1|统计|folder (1, open)"),
          QStringLiteral("  K00010001Rpt.Cases|案件统计|data|rpt.run case_guid={C1} query_param=0 rpt_id=Rpt.Cases")}},
        {"an empty title shows no report",
         {kGeneral2x1, QStringLiteral("rpt1:id=Rpt.Income,type=chart"), kReport2,
          QStringLiteral("folder1:title=统计,count=2,id1=Rpt.Income,id2=Rpt.Cases")},
         true,
         {QStringLiteral("@1|统计|folder (1, open)"),
          QStringLiteral("  K00010002Rpt.Cases|案件统计|data|rpt.run rpt_id=Rpt.Cases")}},
        {"ids in other letters: the key spells the report's group, the command the folder's",
         {kGeneral2x1, kReport1, kReport2, QStringLiteral("folder1:title=统计,count=1,id1=RPT.income")},
         true,
         {QStringLiteral("@1|统计|folder (1, open)"),
          QStringLiteral("  K00010001Rpt.Income|收入统计|chart|rpt.run rpt_id=RPT.income")}},
        {"counts that are no numbers count nothing",
         {QStringLiteral("general:foldercount=2x,rptcount=1"), kReport1}, true, {}},
        {"a picture the pane lacks stops the building, the nodes so far stay",
         {QStringLiteral("general:foldercount=2,rptcount=2"), kReport1, QStringLiteral("rpt2:title=案件统计,id=Rpt.Cases,type=pie"),
          QStringLiteral("folder1:title=一,count=1,id1=Rpt.Income"), QStringLiteral("folder2:title=二,count=1,id1=Rpt.Cases")},
         false,
         {QStringLiteral("@1|一|folder (1, open)"), QStringLiteral("  K00010001Rpt.Income|收入统计|chart|rpt.run rpt_id=Rpt.Income"),
          QStringLiteral("@2|二|folder (0)")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new pane for each case, so nodes of the case before cannot pass for this one's.
        frmPaneRptMgr pane;
        EXPECT_EQ(pane.LoadData(Cfg(c.groups)), c.loaded) << pane.GetLastError().toStdString();
        EXPECT_EQ(Nodes(pane.Tree()), c.nodes);
    }
}

TEST(ReportPane, TheNodesPicturesAreTheStylesOnesFromTheFirstShow)
{
    const QString cfg = Cfg({kGeneral2x1, kReport1, kReport2,
                             QStringLiteral("folder1:title=统计,count=2,id1=Rpt.Income,id2=Rpt.Cases")});
    // The folder's picture comes first, then those of its reports in order. The lambda takes the
    // first folder without a check, so a configuration with a folder must be loaded before it is
    // called.
    const auto pictures = [](const frmPaneRptMgr &pane) {
        QList<QImage> images;
        const QTreeWidgetItem *folder = pane.Tree()->topLevelItem(0);
        images << folder->icon(0).pixmap(16).toImage();
        for (int i = 0; i < folder->childCount(); ++i)
            images << folder->child(i)->icon(0).pixmap(16).toImage();
        return images;
    };
    frmPaneRptMgr pane;
    const auto standard = [&pane](QStyle::StandardPixmap which) {
        return pane.style()->standardIcon(which).pixmap(16).toImage();
    };
    // In the order of the nodes: the folder, then kReport1 of type chart, then kReport2 of type
    // data.
    const QList<QImage> expected = {standard(QStyle::SP_DirClosedIcon), standard(QStyle::SP_FileDialogContentsView),
                                    standard(QStyle::SP_FileDialogDetailedView)};
    // If the style had no such picture, null images would equal null images and the comparisons
    // below would prove nothing.
    ASSERT_FALSE(expected[0].isNull());

    // Built hidden, as the start-up builds it: no pictures until shown.
    ASSERT_TRUE(pane.LoadData(cfg)) << pane.GetLastError().toStdString();
    for (const QImage &picture : pictures(pane))
        EXPECT_TRUE(picture.isNull());
    // Nothing is loaded between the two checks, so the pictures can only come from the showing.
    pane.show();
    EXPECT_EQ(pictures(pane), expected);
    // Built again while shown: the pictures at once.
    ASSERT_TRUE(pane.LoadData(cfg)) << pane.GetLastError().toStdString();
    EXPECT_EQ(pictures(pane), expected);
}

TEST(ReportPane, AFileThatCannotBeReadFailsWithAnEmptyTree)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("bad.xml")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The elements are left open, so this file can be read from the disk but not parsed. Closing
    // it flushes the text before the pane opens it.
    bad.write("<config><section id='rpt'>");
    bad.close();
    // Three ways to fail: no path, a path without a file, and a file that is not well-formed.
    for (const QString &path : {QString(), dir.filePath(QStringLiteral("missing.xml")), bad.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        frmPaneRptMgr pane;
        EXPECT_FALSE(pane.LoadDataFile(path));
        EXPECT_FALSE(pane.GetLastError().isEmpty());
        EXPECT_EQ(pane.Tree()->topLevelItemCount(), 0);
    }
    // A pane that loads nothing carries its tag from the construction on, while its window title
    // stays empty.
    frmPaneRptMgr pane;
    EXPECT_EQ(pane.property("Tag").toString(), QStringLiteral("报表管理器"));
    EXPECT_TRUE(pane.windowTitle().isEmpty());
}

TEST(ReportPane, TheShippedFileHasTheReportFoldersOfTheMainConfiguration)
{
    PcuOption mainCfg;
    ASSERT_TRUE(mainCfg.LoadOption(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/main.cfg")));
    // The file's name is taken from the main configuration, so the test follows when another
    // report file is entered there.
    const QString file = mainCfg.GetOption(QStringLiteral("rptcfg"), QStringLiteral("main"));
    ASSERT_FALSE(file.isEmpty());
    frmPaneRptMgr pane;
    ASSERT_TRUE(pane.LoadDataFile(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + file))
        << pane.GetLastError().toStdString();
    const QStringList nodes = Nodes(pane.Tree());
    ASSERT_GE(nodes.size(), 2);
    // The report folder lists the firm's statistics table.
    EXPECT_TRUE(nodes.contains(QStringLiteral("@1|统计报表|folder (1, open)"))) << nodes.join(u'\n').toStdString();
    // Searched with contains, because the number in front of the id depends on where the file
    // lists the report.
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [](const QString &n) {
        return n.contains(QStringLiteral("PelkRptService.CaseSFB_T3|司法部－律师业务统计表|data|rpt.run rpt_id=PelkRptService.CaseSFB_T3"));
    })) << nodes.join(u'\n').toStdString();
    // The chart folder lists the chart modules, each run by "rpt.run" with its class name.
    EXPECT_TRUE(nodes.contains(QStringLiteral("@2|统计图表|folder (3, open)"))) << nodes.join(u'\n').toStdString();
    // Each text is the class name and the title. The first one gives the id
    // "PelkRptService2.ChtIncomeByLawer", and a node must then hold that id, the title, "chart"
    // and the command with the same id as rpt_id.
    for (const char *chart : {"ChtIncomeByLawer|律师创收统计表", "ChtCaseCountByLawyer|律师收案数量统计表",
                              "ChtIncomeByCategory|卷宗部门创收统计表"}) {
        const QString node = QStringLiteral("PelkRptService2.") + QString::fromUtf8(chart);
        const QString id = node.section(u'|', 0, 0);
        const bool listed = std::any_of(nodes.begin(), nodes.end(), [&](const QString &n) {
            return n.contains(node + QStringLiteral("|chart|rpt.run rpt_id=") + id);
        });
        EXPECT_TRUE(listed) << chart << "\n" << nodes.join(u'\n').toStdString();
    }
}

// Runs the pane against a logged-on host whose test library answers "rpt.run". The library records
// what reaches it in the properties "handleCount" and "lastCmd", which the test reads.
class ReportPaneOnHost : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=rpt.run")}) +
                     QStringLiteral("</libs>"));
        library = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
        // A fatal failure in SetUp keeps the test body from running, so the body can use the
        // pointer unchecked.
        ASSERT_NE(library, nullptr);
    }

    void DoubleClick(frmPaneRptMgr &cPane, QTreeWidgetItem *cNode)
    {
        // visualItemRect answers in the viewport's coordinates, so the clicks go to the viewport
        // and not to the tree. Scrolling first brings the node's rectangle into the visible part.
        // A single click goes ahead of the double click, as with a real mouse.
        QTreeWidget *tree = cPane.Tree();
        tree->scrollToItem(cNode);
        const QPoint at = tree->visualItemRect(cNode).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    // Found by SetUp through the host; the fixture never deletes it.
    QObject *library = nullptr;
};

TEST_F(ReportPaneOnHost, ADoubleClickRunsTheReportsCommandAndShowsARefusal)
{
    frmPaneRptMgr pane;
    pane.SetHostObj(host.get());
    // The options of the group "refuse" end up in the second report's command, where result and
    // error make the test library answer with that failure.
    ASSERT_TRUE(pane.LoadData(Cfg({QStringLiteral("general:foldercount=1,rptcount=3"), kReport1, kReport2,
                                   QStringLiteral("rpt3:title=未安装,id=Rpt.NotThere,type=data"),
                                   QStringLiteral("refuse:result=-1,error=报表模块没有安装。"),
                                   QStringLiteral("folder1:title=统计,count=3,id1=Rpt.Income,id2=Rpt.Cases@refuse,id3=Rpt.NotThere")})));
    pane.resize(210, 300);
    pane.show();
    // The clicks need the node rectangles of a laid-out tree, so the test waits until the window
    // is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QTreeWidgetItem *folder = pane.Tree()->topLevelItem(0);
    ASSERT_EQ(folder->childCount(), 3);

    // A folder runs nothing: it only opens and closes.
    DoubleClick(pane, folder);
    EXPECT_EQ(library->property("handleCount").toInt(), 0);
    // The folder was built open, so the double click has closed it. The nodes of a closed folder
    // have no rectangle to click on.
    folder->setExpanded(true);

    DoubleClick(pane, folder->child(0));
    // The counter runs on through the test: 0 after the folder, 1 here, 2 after the refused
    // report.
    EXPECT_EQ(library->property("handleCount").toInt(), 1);
    EXPECT_EQ(library->property("lastCmd").toString(), Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=Rpt.Income")}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();

    // The library refuses: its text in an error box, the pane unchanged.
    DoubleClick(pane, folder->child(1));
    EXPECT_EQ(library->property("handleCount").toInt(), 2);
    // Fatal, because the next lines read the first message.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains(QStringLiteral("报表模块没有安装。"))) << messages->shown[0].text.toStdString();
    EXPECT_EQ(messages->shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(folder->childCount(), 3);
    GrabForReview(&pane, QStringLiteral("frmPaneRptMgr"));
}
