// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTopbarCustom.h"

#include "HostTopbarConfig.h"
#include "HostTestSupport.h"

#include "HostMduPelk.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace frmtopbarcustomtest {

namespace {

const QString kPickMsg = QStringLiteral("请先在左边列表中选定要添加的命令。");
const QString kLimitMsg = QStringLiteral("抱歉，快捷工具栏只能添加 10 个命令，请删除不常用项，再继续添加。");
const QString kDuplicateMsg = QStringLiteral("此命令已存在于快捷工具条上，请选择其它命令。");

// The side bar's command groups: "卷宗" with three items, "联系人" offering one command twice and one
// under the key of a "卷宗" command in other letters, and an empty group.
const char kSideBar[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config><section id="sidebar">
  <group id="general"><option name="name" value="grp"/><option name="count" value="3"/></group>
  <group id="grp1"><option name="title" value="卷宗"/><option name="name" value="case"/><option name="count" value="3"/></group>
  <group id="case1"><option name="title" value="卷宗管理"/><option name="cmd" value="case.mgmt"/><option name="icon" value="case.mgmt"/></group>
  <group id="case2"><option name="title" value="新建卷宗"/><option name="cmd" value="case.new"/><option name="icon" value="CaseNew"/></group>
  <group id="case3"><option name="title" value="收入统计"/><option name="cmd" value="rpt.run"/>
    <option name="rpt_id" value="PelkRptService.Income" type="text" extra="cmd"/></group>
  <group id="grp2"><option name="title" value="联系人"/><option name="name" value="con"/><option name="count" value="3"/></group>
  <group id="con1"><option name="title" value="联系人管理"/><option name="cmd" value="con.mgmt"/></group>
  <group id="con2"><option name="title" value="联系人二"/><option name="cmd" value="con.mgmt"/></group>
  <group id="con3"><option name="title" value="卷宗一览"/><option name="cmd" value="CASE.MGMT"/></group>
  <group id="grp3"><option name="title" value="空组"/><option name="name" value="none"/><option name="count" value="0"/></group>
</section></config>
)";

// The installation's default top bar of this test: eleven commands, one more than the dialog adds.
QString defaultBar()
{
    QString rows;
    for (int i = 1; i <= 11; ++i)
        rows += QStringLiteral("<row><col name=\"title\" value=\"默认%1\"/><col name=\"cmd\" value=\"def.%1\"/></row>").arg(i);
    return QStringLiteral("<dataset><data guid=\"topbar\">") + rows + QStringLiteral("</data></dataset>");
}

// A configuration of rows given as (title, cmd, extra cols).
QString bar(const QList<QStringList> &rows)
{
    QString xml;
    for (const QStringList &row : rows)
        xml += QStringLiteral("<row><col name=\"title\" value=\"%1\"/><col name=\"cmd\" value=\"%2\"/>%3</row>")
                   .arg(row.value(0), row.value(1), row.value(2));
    return QStringLiteral("<dataset><data guid=\"topbar\">") + xml + QStringLiteral("</data></dataset>");
}

// A skin with small icons for two commands and pictures for "确定" and "上移" only.
class IconSkin : public FakeSkin
{
public:
    IconSkin()
        : FakeSkin(QStringLiteral("icons"))
    {
    }

    QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID = {}) override
    {
        const QStringList icons{QStringLiteral("case.mgmt"), QStringLiteral("con.mgmt")};
        const QStringList pictures{QStringLiteral("btn.ok.gif"), QStringLiteral("img.up.gif")};
        if (sMaskID.isEmpty() ? !icons.contains(sIconID, Qt::CaseInsensitive) : !pictures.contains(sIconID))
            return {};
        QPixmap pixmap(16, 16);
        pixmap.fill(sMaskID.isEmpty() ? Qt::darkCyan : Qt::darkGreen);
        return QIcon(pixmap);
    }
};

class frmTopbarCustomTest : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        const QString folder = phost::mduPELK::GetConfigFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        write(folder + QStringLiteral("sidebar.cfg"), QString::fromUtf8(kSideBar));
        write(folder + QStringLiteral("topbar.xml"), defaultBar());
        option->SetOption(QStringLiteral("sidebarcfg"), QStringLiteral("sidebar.cfg"), QStringLiteral("main"),
                          QStringLiteral("general"));
        option->SetOption(QStringLiteral("topbarcfg"), QStringLiteral("topbar.xml"), QStringLiteral("main"),
                          QStringLiteral("general"));
    }

    // The dialog goes before the host it is registered with.
    void TearDown() override
    {
        dialog.reset();
        HostFixture::TearDown();
    }

    static void write(const QString &sFile, const QString &sText)
    {
        QFile file(sFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(sText.toUtf8());
    }

    // A loaded dialog over the configuration, its controls at hand.
    void open(const QString &sCfg)
    {
        dialog = std::make_unique<frmTopbarCustom>();
        dialog->SetHostObj(host.get());
        EXPECT_TRUE(dialog->SetData(sCfg));
        dialog->Load();
        cat = FindControl<QComboBox>(dialog.get(), "cboCmdCat");
        all = FindControl<QListWidget>(dialog.get(), "lstAll");
        sel = FindControl<QListWidget>(dialog.get(), "lstSel");
    }

    QPushButton *button(const char *name) { return FindControl<QPushButton>(dialog.get(), name); }

    static QStringList texts(const QListWidget *list)
    {
        QStringList out;
        for (int r = 0; r < list->count(); ++r)
            out << list->item(r)->text();
        return out;
    }

    // The titles of the rows GetData returns; the chosen list must show exactly these.
    QStringList dataTitles()
    {
        QString xml;
        EXPECT_TRUE(dialog->GetData(xml));
        PcuDataset data;
        EXPECT_TRUE(data.Parse(xml));
        QStringList titles;
        for (qint32 r = 1; r <= data.GetDataRowCount(QStringLiteral("topbar")); ++r)
            titles << data.GetDataRowColItems(QStringLiteral("topbar"), r)->GetItemValueByName(QStringLiteral("title"));
        EXPECT_EQ(titles, texts(sel));
        return titles;
    }

    // The cols of the data row with that title, as "name=value[/type/extra]".
    QStringList colsOf(const QString &sTitle)
    {
        QString xml;
        dialog->GetData(xml);
        PcuDataset data;
        data.Parse(xml);
        for (qint32 r = 1; r <= data.GetDataRowCount(QStringLiteral("topbar")); ++r) {
            PcuGeneralItemsPtr cols = data.GetDataRowColItems(QStringLiteral("topbar"), r);
            if (cols->GetItemValueByName(QStringLiteral("title")) != sTitle)
                continue;
            QStringList out;
            for (const auto &col : *cols) {
                QString text = col->Name() + u'=' + col->Value();
                if (!col->TypeString().isEmpty() || !col->ExtraValue().isEmpty())
                    text += u'/' + col->TypeString() + u'/' + col->ExtraValue();
                out << text;
            }
            return out;
        }
        return {};
    }

    void choose(int nCategory, int nRow)
    {
        cat->setCurrentIndex(nCategory);
        all->setCurrentRow(nRow);
    }

    std::unique_ptr<frmTopbarCustom> dialog;
    QComboBox *cat = nullptr;
    QListWidget *all = nullptr;
    QListWidget *sel = nullptr;
};

// Runs steps against the modal dialog once it shows.
void whenShown(std::function<void(QDialog *)> steps)
{
    QTimer::singleShot(0, [steps] {
        QDialog *shown = nullptr;
        const bool found = QTest::qWaitFor([&] {
            shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return shown && shown->objectName() == QStringLiteral("frmTopbarCustom") && shown->isVisible();
        });
        ASSERT_TRUE(found);
        steps(shown);
    });
}

} // namespace

// Loading offers the side bar's groups and their commands and shows the configuration's rows, a
// command the side bar does not list without a picture.
TEST_F(frmTopbarCustomTest, LoadOffersTheSideBarGroupsAndShowsTheRows)
{
    open(bar({{QStringLiteral("联系人管理"), QStringLiteral("con.mgmt")},
              {QStringLiteral("外部程序"), QStringLiteral("tools.externexc")}}));
    IconSkin skin;
    dialog->SetSkin(&skin);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("自定义快速访问工具栏"));
    EXPECT_FALSE(dialog->InputOK());
    ASSERT_EQ(cat->count(), 3);
    EXPECT_EQ(cat->itemText(0), QStringLiteral("卷宗"));
    EXPECT_EQ(cat->itemText(2), QStringLiteral("空组"));
    EXPECT_EQ(texts(all), (QStringList{QStringLiteral("卷宗管理"), QStringLiteral("新建卷宗"), QStringLiteral("收入统计")}));
    EXPECT_FALSE(all->item(0)->icon().isNull());
    EXPECT_TRUE(all->item(1)->icon().isNull());
    EXPECT_EQ(dataTitles(), (QStringList{QStringLiteral("联系人管理"), QStringLiteral("外部程序")}));
    EXPECT_FALSE(sel->item(0)->icon().isNull());
    EXPECT_TRUE(sel->item(1)->icon().isNull());
    // A command a group offers twice is offered once.
    cat->setCurrentIndex(1);
    EXPECT_EQ(texts(all), (QStringList{QStringLiteral("联系人管理"), QStringLiteral("卷宗一览")}));
    // The skin's pictures: "上移" shows its picture alone, "下移" keeps its caption.
    EXPECT_FALSE(button("cmdOK")->icon().isNull());
    EXPECT_TRUE(button("cmdCancel")->icon().isNull());
    EXPECT_EQ(button("cmdMoveUp")->text(), QString());
    EXPECT_EQ(button("cmdMoveDown")->text(), QStringLiteral("下移"));
    EXPECT_EQ(button("cmdMoveUp")->toolTip(), QStringLiteral("上移"));
    EXPECT_TRUE(messages->shown.empty());
    GrabForReview(dialog.get(), QStringLiteral("frmTopbarCustom"));

    // Every caption fits its control.
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(widget);
        const auto *push = qobject_cast<QPushButton *>(widget);
        const QString text = label ? label->text() : push ? push->text() : QString();
        if (!text.isEmpty()) {
            EXPECT_GE(widget->sizeHint().width(), widget->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
    }
}

// An addition appends the side bar's whole item with its group number and selects it.
TEST_F(frmTopbarCustomTest, AddAppendsTheSideBarItemWithItsGroup)
{
    open(bar({{QStringLiteral("联系人管理"), QStringLiteral("con.mgmt")}}));
    choose(0, 2);
    ASSERT_TRUE(button("cmdSelectOne")->isEnabled());
    button("cmdSelectOne")->click();
    EXPECT_EQ(dataTitles(), (QStringList{QStringLiteral("联系人管理"), QStringLiteral("收入统计")}));
    EXPECT_EQ(colsOf(QStringLiteral("收入统计")),
              (QStringList{QStringLiteral("title=收入统计"), QStringLiteral("cmd=rpt.run"),
                           QStringLiteral("rpt_id=PelkRptService.Income/text/cmd"), QStringLiteral("ParentID=1")}));
    EXPECT_EQ(sel->currentRow(), 1);
    EXPECT_TRUE(button("cmdMoveUp")->isEnabled());
    EXPECT_FALSE(button("cmdMoveDown")->isEnabled());
    // A double-click adds too.
    choose(0, 1);
    Q_EMIT all->itemDoubleClicked(all->item(1));
    EXPECT_EQ(dataTitles().last(), QStringLiteral("新建卷宗"));
    EXPECT_TRUE(messages->shown.empty());
}

// Each refusal shows its message and leaves the configuration as it was.
TEST_F(frmTopbarCustomTest, AdditionsAreRefusedWithTheirMessage)
{
    QList<QStringList> ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringList{QStringLiteral("命令%1").arg(i), QStringLiteral("cmd.%1").arg(i)};
    struct Refusal
    {
        const char *name;
        QString cfg;
        int category;
        int row;
        QString message;
    };
    const Refusal refusals[] = {
        // Choosing an empty group leaves "添加>" as it was; pressing it then asks for a command.
        {"nothing chosen", bar({}), 2, -1, kPickMsg},
        {"ten chosen", bar(ten), 0, 1, kLimitMsg},
        {"same key from another group, other case", bar({{QStringLiteral("卷宗一览"), QStringLiteral("CASE.MGMT")}}), 0, 0,
         kDuplicateMsg},
        {"same key from the same group", bar({{QStringLiteral("新建"), QStringLiteral("case.new"), QStringLiteral("<col name=\"icon\" value=\"casenew\"/>")}}),
         0, 1, kDuplicateMsg},
    };
    for (const Refusal &row : refusals) {
        open(row.cfg);
        const QStringList before = dataTitles();
        cat->setCurrentIndex(row.category);
        if (row.row >= 0)
            all->setCurrentRow(row.row);
        messages->shown.clear();
        button("cmdSelectOne")->click();
        EXPECT_EQ(messages->texts(), QStringList{row.message}) << row.name;
        EXPECT_EQ(dataTitles(), before) << row.name;
    }
    // With nine chosen, the tenth goes in.
    open(bar(ten.mid(0, 9)));
    choose(0, 0);
    button("cmdSelectOne")->click();
    EXPECT_EQ(dataTitles().size(), 10);
}

// Removing takes the entry chosen and nothing else, even where two rows share its key.
TEST_F(frmTopbarCustomTest, RemoveTakesExactlyTheChosenEntry)
{
    open(bar({{QStringLiteral("卷宗甲"), QStringLiteral("case.mgmt")},
              {QStringLiteral("联系人"), QStringLiteral("con.mgmt")},
              {QStringLiteral("卷宗乙"), QStringLiteral("case.mgmt")}}));
    sel->setCurrentRow(2);
    button("cmdRemoveOne")->click();
    EXPECT_EQ(dataTitles(), (QStringList{QStringLiteral("卷宗甲"), QStringLiteral("联系人")}));
    sel->setCurrentRow(0);
    Q_EMIT sel->itemDoubleClicked(sel->item(0));
    EXPECT_EQ(dataTitles(), QStringList{QStringLiteral("联系人")});
    sel->setCurrentRow(0);
    button("cmdRemoveOne")->click();
    EXPECT_EQ(dataTitles(), QStringList());
    EXPECT_FALSE(button("cmdRemoveOne")->isEnabled());
    EXPECT_TRUE(messages->shown.empty());
}

// A command the side bar does not list moves as it stands, its cols kept.
TEST_F(frmTopbarCustomTest, MovingKeepsACommandTheSideBarDoesNotList)
{
    const QString external = QStringLiteral("<col name=\"icon\" value=\"Ext\"/>"
                                            "<col name=\"file\" value=\"/srv/Docs/A.PDF\" type=\"file\" extra=\"cmd\"/>");
    open(bar({{QStringLiteral("卷宗管理"), QStringLiteral("case.mgmt")},
              {QStringLiteral("外部文件"), QStringLiteral("tools.externexc"), external},
              {QStringLiteral("联系人管理"), QStringLiteral("con.mgmt")}}));
    const QStringList cols = colsOf(QStringLiteral("外部文件"));
    ASSERT_EQ(cols.size(), 4);

    sel->setCurrentRow(1);
    button("cmdMoveUp")->click();
    EXPECT_EQ(dataTitles(), (QStringList{QStringLiteral("外部文件"), QStringLiteral("卷宗管理"), QStringLiteral("联系人管理")}));
    EXPECT_EQ(sel->currentRow(), 0);
    EXPECT_FALSE(button("cmdMoveUp")->isEnabled());
    button("cmdMoveDown")->click();
    button("cmdMoveDown")->click();
    EXPECT_EQ(dataTitles(), (QStringList{QStringLiteral("卷宗管理"), QStringLiteral("联系人管理"), QStringLiteral("外部文件")}));
    EXPECT_EQ(sel->currentRow(), 2);
    EXPECT_FALSE(button("cmdMoveDown")->isEnabled());
    EXPECT_EQ(colsOf(QStringLiteral("外部文件")), cols);
    EXPECT_TRUE(messages->shown.empty());
}

// "恢复默认" takes the installation's default, beyond the limit if it says so; an unreadable default
// leaves an empty bar that still takes additions.
TEST_F(frmTopbarCustomTest, ResetTakesTheDefaultFile)
{
    open(bar({{QStringLiteral("联系人管理"), QStringLiteral("con.mgmt")}}));
    button("cmdReset")->click();
    const QStringList titles = dataTitles();
    ASSERT_EQ(titles.size(), 11);
    EXPECT_EQ(titles.first(), QStringLiteral("默认1"));
    choose(0, 0);
    button("cmdSelectOne")->click();
    EXPECT_EQ(messages->texts(), QStringList{kLimitMsg});

    QFile::remove(phost::mduPELK::GetConfigFolder() + QStringLiteral("topbar.xml"));
    messages->shown.clear();
    button("cmdReset")->click();
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(dataTitles(), QStringList());
    messages->shown.clear();
    button("cmdSelectOne")->click();
    EXPECT_EQ(dataTitles(), QStringList{QStringLiteral("卷宗管理")});
    EXPECT_TRUE(messages->shown.empty());
}

// A configuration without the block, or none at all, starts empty and takes additions.
TEST_F(frmTopbarCustomTest, AConfigurationWithoutTheBlockTakesAdditions)
{
    for (const QString &cfg : {QStringLiteral("<dataset/>"), QStringLiteral("<topbar/>")}) {
        open(cfg);
        EXPECT_EQ(dataTitles(), QStringList());
        choose(1, 0);
        button("cmdSelectOne")->click();
        EXPECT_EQ(dataTitles(), QStringList{QStringLiteral("联系人管理")}) << cfg.toStdString();
    }
    frmTopbarCustom broken;
    EXPECT_FALSE(broken.SetData(QStringLiteral("<dataset><data")));
    broken.SetHostObj(host.get());
    broken.Load();
    QString xml;
    ASSERT_TRUE(broken.GetData(xml));
    PcuDataset data;
    ASSERT_TRUE(data.Parse(xml));
    EXPECT_TRUE(data.ExistData(QStringLiteral("topbar")));
    EXPECT_EQ(FindControl<QListWidget>(&broken, "lstSel")->count(), 0);
}

// An unreadable side bar configuration is told in the error box; the chosen list still shows.
TEST_F(frmTopbarCustomTest, AMissingSideBarFileIsToldAndTheRowsStillShow)
{
    QFile::remove(phost::mduPELK::GetConfigFolder() + QStringLiteral("sidebar.cfg"));
    open(bar({{QStringLiteral("联系人管理"), QStringLiteral("con.mgmt")}}));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].title, QStringLiteral("错误"));
    EXPECT_EQ(cat->count(), 0);
    EXPECT_EQ(all->count(), 0);
    EXPECT_EQ(dataTitles(), QStringList{QStringLiteral("联系人管理")});
}

// Through the top bar: "取消" and closing the window change nothing; "确定" applies the result once.
TEST_F(frmTopbarCustomTest, TheTopBarTakesTheResultOnlyWhenConfirmed)
{
    HostTopbarConfig cfg;
    cfg.SetHostObj(host.get());
    qint32 rebuilds = 0;
    QObject::connect(&cfg, &HostTopbarConfig::CommandListChanged, [&] { ++rebuilds; });
    const QString start = bar({{QStringLiteral("联系人管理"), QStringLiteral("con.mgmt")}});
    ASSERT_TRUE(cfg.LoadDataFile(start, false));
    ASSERT_EQ(rebuilds, 1);

    const auto addFirstAnd = [](const char *sFinish) {
        whenShown([sFinish](QDialog *shown) {
            shown->findChild<QListWidget *>(QStringLiteral("lstAll"))->setCurrentRow(0);
            shown->findChild<QPushButton *>(QStringLiteral("cmdSelectOne"))->click();
            if (sFinish)
                shown->findChild<QPushButton *>(QString::fromLatin1(sFinish))->click();
            else
                shown->close();
        });
    };
    for (const char *finish : {"cmdCancel", static_cast<const char *>(nullptr)}) {
        addFirstAnd(finish);
        EXPECT_TRUE(cfg.CustomTopbar());
        QString text;
        cfg.GetProfileCmdList(text);
        EXPECT_EQ(text, start);
        EXPECT_EQ(rebuilds, 1);
    }

    addFirstAnd("cmdOK");
    EXPECT_TRUE(cfg.CustomTopbar());
    EXPECT_EQ(rebuilds, 2);
    ASSERT_EQ(cfg.Count(), 2);
    EXPECT_EQ(cfg.Entries()[1].sTitle, QStringLiteral("卷宗管理"));
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace frmtopbarcustomtest
