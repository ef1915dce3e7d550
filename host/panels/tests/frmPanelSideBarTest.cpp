// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostImageList.h"
#include "HostMduPelk.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"
#include "frmPanelSideBar.h"
#include "frmSideBarInfo.h"
#include "imgButton.h"
#include "mdiMain.h"

#include "PucMenuButton.h"
#include "PucSectionPanel.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace {

// A skin whose pictures lie in a folder of the test's; it writes down the picture names asked for.
class SideBarSkin : public FakeSkin
{
public:
    using FakeSkin::FakeSkin;
    // Set by the fixture to the temporary folder with a closing slash; picture options hold bare
    // file names that belong to this folder.
    QString SkinDataFolder() const override { return folder; }
    // Red and blue are equal here, so the mask test reads the same in either byte order; the order
    // is checked by "bg_color" instead.
    qint32 SmallIconMaskColor() const override { return 0xFF00FF; }
    bool GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                   QString &sOptValue) override
    {
        // The name is noted before the lookup, so pictures the skin does not have are noted too.
        // That is how a test sees which keys the bar tried, such as "tools.calc.check".
        if (sSectionID == u"sidebar" && sGroupID == u"picture")
            asked.append(sOptionName);
        return FakeSkin::GetOption(sSectionID, sGroupID, sOptionName, sOptValue);
    }

    QString folder;
    // Grows with each lookup and is not cleared between skins, so it can prove that a name was
    // asked for, but not when.
    QStringList asked;
};

// An option of a side bar file's group: "name=value", or "name=value|cmd" for a command option.
QString GroupXml(const QString &sId, const QStringList &cOptions)
{
    // The id and the option names go in as they stand; only values are escaped. The attributes
    // stand in single quotes, which toHtmlEscaped leaves alone, so a value must not hold one.
    QString xml = QStringLiteral("<group id='%1'>").arg(sId);
    for (const QString &option : cOptions) {
        // Split at the first equals sign, so a value may hold more of them. Each option needs one:
        // at -1 both name and value would be the whole text.
        const qsizetype equals = option.indexOf(u'=');
        QString value = option.mid(equals + 1);
        QString extra;
        if (value.endsWith(QStringLiteral("|cmd"))) {
            // Takes off the four characters of "|cmd": "key=a&b|cmd" becomes the name "key", the
            // value "a&b" (written as a&amp;b) and extra='cmd'.
            value.chop(4);
            extra = QStringLiteral(" extra='cmd'");
        }
        // The three texts are filled in by one arg call, so a percent sign with a digit inside a
        // value is not taken for a placeholder.
        xml += QStringLiteral("<option name='%1' value='%2'%3/>").arg(option.left(equals), value.toHtmlEscaped(), extra);
    }
    return xml + QStringLiteral("</group>");
}

// A command group with its items, each given by its options.
struct Group
{
    QString title;
    // May be empty; the group's picture is then looked up under its command, "grp.cmd1" for the
    // first group.
    QString icon;
    // One list of options per item, in the form GroupXml takes. An empty list makes a group
    // without items, which the rights filter hides.
    QList<QStringList> items;
};

// Joins the host fixture with a skin and side bar files in a temporary folder. A test writes a
// file with WriteFile, sets skin values with Picture and General, which a bar takes up at its next
// SetSkin, and scripts the rights answers with ScriptRights before SetUIStatus asks for them.
class SideBar : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(files.isValid());
        skin.folder = files.path() + u'/';
        // The rights checks must carry this user's GUID; the access test compares it in the
        // recorded calls.
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
    }

    // A side bar file of these groups (prefix "grp", items "grpN_item").
    QString WriteFile(const QList<Group> &groups)
    {
        // The general group gives the prefix and the number of groups; each group gives the prefix
        // and the number of its items in turn. For two groups the ids are "grp1" and "grp2", and
        // the first item of the second is "grp2_item1".
        QString xml = QStringLiteral("<config><section id='sidebar'>") +
                      GroupXml(QStringLiteral("general"), {QStringLiteral("name=grp"),
                                                           QStringLiteral("count=%1").arg(groups.size())});
        for (qsizetype i = 0; i < groups.size(); ++i) {
            // Ids in the file count from 1, the list from 0.
            const QString id = QStringLiteral("grp%1").arg(i + 1);
            const Group &group = groups.at(i);
            // The group's command is made up from its position. It shows up as the picture name of
            // a group whose icon is empty.
            xml += GroupXml(id, {QStringLiteral("title=") + group.title, QStringLiteral("cmd=grp.cmd%1").arg(i + 1),
                                 QStringLiteral("icon=") + group.icon, QStringLiteral("name=") + id + QStringLiteral("_item"),
                                 QStringLiteral("count=%1").arg(group.items.size())});
            for (qsizetype j = 0; j < group.items.size(); ++j)
                xml += GroupXml(id + QStringLiteral("_item%1").arg(j + 1), group.items.at(j));
        }
        xml += QStringLiteral("</section></config>");
        // The name is fixed, so a second call in the same test replaces the first file, and the
        // main window test can name it in its options without the returned path.
        const QString file = files.filePath(QStringLiteral("sidebar.xml"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Nothing is flushed here: the file is closed when "out" goes out of scope, so the content
        // is complete once the caller has the path.
        out.write(xml.toUtf8());
        return file;
    }

    // A picture file of the size named in the skin's section "sidebar".
    void Picture(const QString &sName, QSize size = {40, 20})
    {
        // One plain colour, so that a painted pixel can be compared wherever it lies in the
        // picture.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        const QString file = sName + QStringLiteral(".png");
        // In this helper a failed assertion ends the helper alone; the calling test goes on
        // without the picture.
        ASSERT_TRUE(image.save(files.filePath(file)));
        // The option holds the file name without the folder, which the skin gives separately
        // through SkinDataFolder.
        skin.options.insert(QStringLiteral("sidebar/picture/") + sName, file);
    }
    void General(const char *name, const QString &value)
    {
        // The value stays for the rest of the test until it is overwritten or removed, so later
        // SetSkin calls see it as well.
        skin.options.insert(QStringLiteral("sidebar/general/") + QString::fromLatin1(name), value);
    }

    // Answers the right check by key: granted unless refused lists it; writes the keys asked down.
    void ScriptRights(const QStringList &refused, const QStringList &failing = {})
    {
        // The list starts anew with each script, not with each SetUIStatus; call this again before
        // counting the keys of another run.
        askedKeys.clear();
        // Both lists are captured by copy because the answer is called after this method has
        // returned.
        data->on(QStringLiteral("pco.AccValidateFun"), [this, refused, failing](const FakeDataAccess::Call &call) {
            const QString key = call.value(QStringLiteral("uid"));
            // Noted before the answer is chosen, so a check that fails counts as asked. A key in
            // both lists fails, as that test comes first.
            askedKeys.append(key);
            if (failing.contains(key))
                return FakeDataAccess::Answer::Fail(QStringLiteral("connection lost"));
            // The comparison minds the case: refusing "finance.stat.gater" leaves
            // "Finance.Stat.Gater" granted.
            const bool granted = !refused.contains(key);
            // The code "0" grants and "1" refuses. The message text is sent in both cases, so the
            // code alone must decide.
            return FakeDataAccess::Answer::OneRow({{QStringLiteral("result_code"), granted ? QStringLiteral("0") : QStringLiteral("1")},
                                                   {QStringLiteral("result_str"), QStringLiteral("没有权限")}});
        });
    }

    // Takes the running number, which must exist since the result is used unchecked. It reads the
    // item's own flag, so it does not tell whether the group around it is shown.
    static bool ItemShown(frmPanelSideBar &bar, qint32 nId) { return bar.TaskPanel()->FindItem(nId)->Visible(); }
    static bool GroupShown(frmPanelSideBar &bar, qint32 nId) { return bar.TaskPanel()->FindSection(nId)->Visible(); }

    QTemporaryDir files;
    // Lives as long as the fixture and so outlasts the bars, which are local to the tests and are
    // given its address.
    SideBarSkin skin{QStringLiteral("{SKIN}")};
    // In the order asked, repeats included, so a test can check the order and the number of checks
    // as well as the keys.
    QStringList askedKeys;
};

} // namespace

// Loads one file and follows its numbers through the panel, the register and the pictures. No host
// is set: loading and pictures must work without one.
TEST_F(SideBar, RunningNumbersRegisterCommandsAndPictureKeys)
{
    // Numbered in file order: the first group is 1 with items 2 and 3, the second is 4 with item
    // 5, and the empty third is 6. The empty group takes a number too.
    const QString file = WriteFile({
        {QStringLiteral("案件"), QString(),
         {{QStringLiteral("title=卷宗管理"), QStringLiteral("cmd=case.mgmt"), QStringLiteral("icon="),
           QStringLiteral("key=a&b|cmd"), QStringLiteral("note=for the top bar only")},
          {QStringLiteral("title=联系人"), QStringLiteral("cmd=con.mgmt"), QStringLiteral("icon=pic.con")}}},
        {QStringLiteral("工具"), QStringLiteral("grp.tools"), {{QStringLiteral("title=计算器"), QStringLiteral("cmd=tools.calc")}}},
        {QStringLiteral("空组"), QString(), {}},
    });
    // Left out on purpose are "grp.cmd1" and "tools.calc", whose absence is checked below, and the
    // other states of "pic.con".
    for (const char *name : {"case.mgmt", "case.mgmt.hot", "case.mgmt.press", "case.mgmt.check", "pic.con", "grp.tools"})
        Picture(QString::fromLatin1(name));

    // As at start-up: the skin's pictures come with the skin applied after the file is loaded.
    frmPanelSideBar bar;
    ASSERT_TRUE(bar.LoadDataFile(file)) << bar.GetLastError().toStdString();
    bar.SetSkin(&skin);
    PucSectionPanel *panel = bar.TaskPanel();
    // Groups and items share one running number in file order.
    ASSERT_EQ(panel->SectionCount(), 3);
    EXPECT_EQ(panel->Section(1)->Id(), 1);
    EXPECT_EQ(panel->Section(2)->Id(), 4);
    EXPECT_EQ(panel->Section(3)->Id(), 6);
    EXPECT_EQ(panel->Section(1)->Caption(), QStringLiteral("案件"));
    EXPECT_EQ(panel->Section(1)->Item(2)->Id(), 3);
    EXPECT_EQ(panel->Section(2)->Item(1)->Id(), 5);
    // Pictures are filed under the entry's own running number, so no two entries share a picture
    // id even if they name the same icon.
    EXPECT_EQ(panel->Section(2)->Item(1)->PictureId(), 5);
    EXPECT_EQ(panel->Section(2)->PictureId(), 4);

    const struct
    {
        // The register key is "K" and this number; the entry's name is the number alone.
        qint32 entry;
        // Groups are registered with "0", items with "1".
        const char *type;
        // The icon if it has text, else the command. Entry 2 has an empty icon and entry 5 none at
        // all; both fall back to their command.
        const char *picture;
    } entries[] = {{1, "0", "grp.cmd1"}, {2, "1", "case.mgmt"}, {3, "1", "pic.con"}, {4, "0", "grp.tools"},
                   {5, "1", "tools.calc"}, {6, "0", "grp.cmd3"}};
    const PcuGeneralItems &reg = bar.ItemRegister();
    ASSERT_EQ(reg.Count(), 6);
    for (const auto &row : entries) {
        const PcuGeneralItemPtr entry = reg.Item(QStringLiteral("K%1").arg(row.entry));
        ASSERT_NE(entry, nullptr) << row.entry;
        EXPECT_EQ(entry->Name(), QString::number(row.entry));
        EXPECT_EQ(entry->TypeString(), QString::fromLatin1(row.type)) << row.entry;
        EXPECT_EQ(entry->ExtraValue(), QString::fromLatin1(row.picture)) << row.entry;
    }
    // The register keeps the whole group; the command only the options marked for it.
    PcuGeneralItems whole;
    // The entry's value is itself item XML, so it can be parsed again to get at options the
    // command leaves out.
    ASSERT_TRUE(whole.Parse(reg.Item(QStringLiteral("K2"))->Value()));
    EXPECT_EQ(whole.GetItemValueByName(QStringLiteral("note")), QStringLiteral("for the top bar only"));
    PcuGeneralItems options;
    // Written plainly as a&b: the escaping in the file has to be undone on reading, and the
    // generator does its own.
    options.Add(QStringLiteral("key"), QStringLiteral("a&b"), {}, QStringLiteral("cmd"));
    EXPECT_EQ(panel->FindItem(2)->Tag(), phost::mduPELK::GenerateCmdXml(QStringLiteral("case.mgmt"), &options));

    // An item without "icon" takes its pictures under its command name, in all four states.
    const PucSectionPanel::PictureState states[] = {PucSectionPanel::PictureNormal, PucSectionPanel::PictureHot,
                                                    PucSectionPanel::PicturePressed, PucSectionPanel::PictureChecked};
    for (const auto state : states)
        EXPECT_FALSE(panel->Picture(2, state).isNull()) << state;
    EXPECT_FALSE(panel->Picture(3, PucSectionPanel::PictureNormal).isNull());
    // The missing hot state stays empty in the panel; the normal picture is not put in its place.
    EXPECT_TRUE(panel->Picture(3, PucSectionPanel::PictureHot).isNull());
    EXPECT_FALSE(panel->Picture(4, PucSectionPanel::PictureNormal).isNull());
    EXPECT_TRUE(panel->Picture(1, PucSectionPanel::PictureNormal).isNull());
    // The last key has no picture in the skin. It still has to be asked for, which shows that the
    // state endings are tried for each item.
    for (const char *key : {"case.mgmt", "case.mgmt.hot", "case.mgmt.press", "case.mgmt.check", "tools.calc.check"})
        EXPECT_TRUE(skin.asked.contains(QString::fromLatin1(key))) << key;

    // A file without a group count builds nothing and succeeds; a missing file fails.
    frmPanelSideBar empty;
    QFile bare(files.filePath(QStringLiteral("bare.xml")));
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.write("<config><section id='sidebar'><group id='general'><option name='name' value='grp'/></group></section></config>");
    // Closed before loading, since the text may still lie in the write buffer until then.
    bare.close();
    EXPECT_TRUE(empty.LoadDataFile(bare.fileName()));
    EXPECT_EQ(empty.TaskPanel()->SectionCount(), 0);
    EXPECT_FALSE(empty.LoadDataFile(files.filePath(QStringLiteral("missing.xml"))));
    // Searched for within the message, so that the text around it may change.
    EXPECT_NE(empty.GetLastError().indexOf(QStringLiteral("Option file not found")), -1) << empty.GetLastError().toStdString();
}

// Runs one file through several sets of rights and compares both what is asked and what is shown.
// An entry is hidden when its check is refused or fails, when its tag cannot be read or when it
// has no command.
TEST_F(SideBar, AccessFilterAsksTheHostsKeyOfEveryItem)
{
    // Group 1 holds items 2 to 8, group 9 holds item 10, and group 11 is empty. The two report
    // items differ only in the case of the command and the report id.
    const QString file = WriteFile({
        {QStringLiteral("一"), QString(),
         {{QStringLiteral("title=任务"), QStringLiteral("cmd=ui.togglepane"), QStringLiteral("name=tsk|cmd")},
          {QStringLiteral("title=统计"), QStringLiteral("cmd=rpt.run"), QStringLiteral("rpt_id=finance.stat.gater|cmd")},
          {QStringLiteral("title=统计二"), QStringLiteral("cmd=RPT.RunModal"), QStringLiteral("rpt_id=Finance.Stat.Gater|cmd")},
          {QStringLiteral("title=卷宗"), QStringLiteral("cmd=Case.Mgmt")},
          {QStringLiteral("title=坏"), QStringLiteral("cmd=case.bad")},
          {QStringLiteral("title=失败"), QStringLiteral("cmd=con.mgmt")},
          {QStringLiteral("title=无名"), QStringLiteral("cmd=")}}},
        {QStringLiteral("二"), QString(), {{QStringLiteral("title=角色"), QStringLiteral("cmd=role.mgmt")}}},
        {QStringLiteral("三"), QString(), {}},
    });
    frmPanelSideBar bar;
    bar.SetHostObj(host.get());
    ASSERT_TRUE(bar.LoadDataFile(file)) << bar.GetLastError().toStdString();
    // A tag that is no command XML is hidden without asking.
    bar.TaskPanel()->FindItem(6)->SetTag(QStringLiteral("<cmd name='case.bad'"));

    const struct
    {
        const char *name;
        // Both spellings of the report key are needed to refuse both report items, because the key
        // is passed on as written.
        QStringList refused;
        // With "1" both report items vanish although their keys are granted, the one in mixed case
        // included.
        const char *useOld;
        // Items 2 to 8, then groups 1, 9, 11.
        std::vector<bool> items;
        // The last is false in all rows: a group without items is not shown even when everything
        // is granted.
        std::vector<bool> groups;
    } cases[] = {
        {"all granted", {}, "0", {true, true, true, true, false, false, false, true}, {true, true, false}},
        {"old finance statistics", {}, "1", {true, false, false, true, false, false, false, true}, {true, true, false}},
        {"pane and report keys refused",
         {QStringLiteral("ui.togglepane.tsk"), QStringLiteral("finance.stat.gater"), QStringLiteral("Finance.Stat.Gater")},
         "0",
         {false, false, false, true, false, false, false, true},
         {true, true, false}},
        {"every item of a group refused", {QStringLiteral("role.mgmt")}, "0",
         {true, true, true, true, false, false, false, false}, {true, false, false}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The check for "con.mgmt" fails in every row, so item 7 stays hidden: a failed check
        // counts as a refusal and does not stop the items after it.
        ScriptRights(row.refused, {QStringLiteral("con.mgmt")});
        // Set in each row, "0" as well as "1", because the value would otherwise carry over from
        // the row before.
        option->SetOption(QStringLiteral("useold"), QString::fromLatin1(row.useOld), QStringLiteral("@database"),
                          QStringLiteral("finance"));
        // The empty status still applies the rights, and the result is true despite the failed
        // check.
        EXPECT_TRUE(bar.SetUIStatus({}));
        // The keys as the host's command check derives them: the pane after a point, the report's id,
        // the name as written; no key for an unreadable tag or an unnamed command.
        EXPECT_EQ(askedKeys, (QStringList{QStringLiteral("ui.togglepane.tsk"), QStringLiteral("finance.stat.gater"),
                                          QStringLiteral("Finance.Stat.Gater"), QStringLiteral("Case.Mgmt"),
                                          QStringLiteral("con.mgmt"), QStringLiteral("role.mgmt")}));
        // Items 2 to 8 use places 0 to 6; item 10 takes place 7, as number 9 belongs to the second
        // group.
        for (qint32 id = 2; id <= 8; ++id)
            EXPECT_EQ(ItemShown(bar, id), row.items.at(size_t(id - 2))) << id;
        EXPECT_EQ(ItemShown(bar, 10), row.items.at(7));
        EXPECT_EQ(GroupShown(bar, 1), row.groups.at(0));
        EXPECT_EQ(GroupShown(bar, 9), row.groups.at(1));
        EXPECT_EQ(GroupShown(bar, 11), row.groups.at(2));
    }
    // Covers the calls of all rows so far, which were all made under the user logged on in SetUp.
    for (const FakeDataAccess::Call &call : data->callsOf(QStringLiteral("pco.AccValidateFun")))
        EXPECT_EQ(call.value(QStringLiteral("UserGUID")), QStringLiteral("{USER-1}"));

    // Without a user nothing is asked and nothing shown.
    LogOff();
    // Grants everything, so what is hidden below is hidden for want of a user and not by a
    // refusal.
    ScriptRights({});
    bar.SetUIStatus({});
    EXPECT_TRUE(askedKeys.isEmpty());
    // This group and item 5 were shown in each row above, so the call has to take them away.
    EXPECT_FALSE(GroupShown(bar, 1));
    EXPECT_FALSE(ItemShown(bar, 5));
}

// Restores a saved status and reads it back. The second of the three groups is hidden by its
// rights, which gives the restoring a group it may not open.
TEST_F(SideBar, StatusRestoresTheGroupAndThePicture)
{
    const QStringList item{QStringLiteral("title=项"), QStringLiteral("cmd=case.mgmt")};
    const QStringList refusedItem{QStringLiteral("title=禁"), QStringLiteral("cmd=role.mgmt")};
    const QString file = WriteFile({{QStringLiteral("一"), QString(), {item}},
                                    {QStringLiteral("二"), QString(), {refusedItem}},
                                    {QStringLiteral("三"), QString(), {item}}});
    frmPanelSideBar bar;
    bar.SetHostObj(host.get());
    ASSERT_TRUE(bar.LoadDataFile(file));
    ScriptRights({QStringLiteral("role.mgmt")});
    PucSectionPanel *panel = bar.TaskPanel();

    // A null pointer leaves the entry out altogether, which is a different case from an entry with
    // an unusable value.
    const auto status = [](const char *taskPanel, const char *picInfo) {
        PcuGeneralItems items;
        if (taskPanel)
            items.Add(QStringLiteral("taskpanel"), QString::fromLatin1(taskPanel));
        if (picInfo)
            items.Add(QStringLiteral("picinfo"), QString::fromLatin1(picInfo));
        QString xml;
        EXPECT_TRUE(items.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
        return xml;
    };
    const struct
    {
        const char *name;
        // Here "taskpanel" is the position among the groups, not the running number: "3" opens the
        // third group, whose number is 5. Number 3 is the hidden second group.
        QString xml;
        // 0: none expanded.
        qint32 expanded;
        bool infoShown;
    } cases[] = {
        {"taskpanel 0", status("0", "1"), 1, true},
        {"taskpanel missing", status(nullptr, "1"), 1, true},
        {"taskpanel not a number", status("x", "1"), 1, true},
        {"third group", status("3", "0"), 3, false},
        {"a hidden group opens the first shown", status("2", "1"), 1, true},
        {"beyond the groups ends the restoring", status("4", "1"), 0, false},
        {"picinfo missing shows the information picture", status("1", nullptr), 1, true},
        {"empty text", QString(), 1, true},
        {"not XML", QStringLiteral("<row"), 1, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Closed first, so that a group left open by the row before cannot pass for a restored
        // one.
        for (qint32 i = 1; i <= 3; ++i)
            panel->Section(i)->SetExpanded(false);
        // The small picture before, so that a restore that ends early shows it kept.
        if (bar.InfoShown())
            bar.SwitchPicture();
        // True for each row, even for text that is not XML. With "4" the restoring ends before
        // "picinfo" is read, so the small picture stays although the status says "1".
        EXPECT_TRUE(bar.SetUIStatus(row.xml));
        for (qint32 i = 1; i <= 3; ++i)
            EXPECT_EQ(panel->Section(i)->Expanded(), i == row.expanded) << i;
        EXPECT_EQ(bar.InfoShown(), row.infoShown);
        // The bar is not shown in this test, so its children are not visible in any case; isHidden
        // tells whether the picture itself was hidden.
        EXPECT_EQ(bar.ReducePicture()->isHidden(), row.infoShown);
        // The status written back names the group opened and the picture shown.
        QString back;
        ASSERT_TRUE(bar.GetUIStatus(back));
        PcuGeneralItems read;
        ASSERT_TRUE(read.Parse(back));
        // For a hidden or unusable group the number read back is that of the group really opened,
        // so "2" comes back as "1".
        EXPECT_EQ(read.GetItemValueByName(QStringLiteral("taskpanel")),
                  row.expanded ? QString::number(row.expanded) : QString());
        EXPECT_EQ(read.GetItemValueByName(QStringLiteral("picinfo")), row.infoShown ? u"1" : u"0");
    }

    // Every group hidden: none is opened, and the status names none.
    ScriptRights({QStringLiteral("case.mgmt"), QStringLiteral("role.mgmt")});
    for (qint32 i = 1; i <= 3; ++i)
        panel->Section(i)->SetExpanded(false);
    // Names a hidden group while no shown one is left to take its place.
    EXPECT_TRUE(bar.SetUIStatus(status("1", "1")));
    QString none;
    ASSERT_TRUE(bar.GetUIStatus(none));
    // Compared as a whole text to show that the entry for the group is missing, not merely empty.
    EXPECT_EQ(none, QStringLiteral("<row><col name=\"picinfo\" value=\"1\"/></row>"));
}

// Follows the geometry through resizes and picture switches. The results depend on the order,
// since a resize and a switch place the small picture differently.
TEST_F(SideBar, LayoutKeepsThePictureAreaBelowTheGroups)
{
    frmPanelSideBar bar;
    // Shown, so that each resize lays it out at once.
    bar.show();
    // The skin's default values: the groups fill the window, the pictures have no size.
    bar.SetSkin(&skin);
    bar.resize(200, 700);
    EXPECT_EQ(bar.TaskPanel()->geometry(), QRect(0, 0, 200, 700));
    EXPECT_EQ(bar.InfoPicture()->size(), QSize(0, 0));

    // The gap of 4 counts above and below the picture: at 700 high the groups get 700 - 200 - 2 *
    // 4 = 492, the picture starts at 496 and ends at 696.
    General("bg_top", QStringLiteral("4"));
    General("bg_left", QStringLiteral("2"));
    General("bg_width", QStringLiteral("180"));
    General("bg_height", QStringLiteral("200"));
    General("bg_lt_height", QStringLiteral("24"));
    bar.SetSkin(&skin);
    const struct
    {
        const char *name;
        QSize size;
        // Uses the raised size, not the real one: a window 300 high gives 500 - 208 = 292, and one
        // 30 wide gives a panel of 50.
        QRect panel;
        QRect info;
    } cases[] = {
        {"tall", {200, 700}, {0, 0, 200, 492}, {2, 496, 180, 200}},
        {"less than 500 high is laid out as 500", {200, 300}, {0, 0, 200, 292}, {2, 296, 180, 200}},
        {"less than 50 wide is laid out as 50", {30, 600}, {0, 0, 50, 392}, {2, 396, 180, 200}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        bar.resize(row.size);
        EXPECT_EQ(bar.TaskPanel()->geometry(), row.panel);
        EXPECT_EQ(bar.InfoPicture()->geometry(), row.info);
        // After a resize this is the picture's height without the gaps; after a switch the gaps
        // are counted in.
        EXPECT_EQ(bar.PictureAreaHeight(), 200);
    }

    // The shrink button swaps in the small picture flush with the bottom; the next resize leaves the
    // gap below it again.
    bar.resize(200, 700);
    QTest::mouseClick(bar.ShrinkButton(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(bar.InfoShown());
    // The small picture's 24 and one gap of 4. The groups end at 672, the picture starts at 676
    // and reaches the bottom at 700.
    EXPECT_EQ(bar.PictureAreaHeight(), 28);
    EXPECT_EQ(bar.TaskPanel()->geometry(), QRect(0, 0, 200, 672));
    EXPECT_EQ(bar.ReducePicture()->geometry(), QRect(2, 676, 180, 24));
    bar.resize(200, 701);
    // The resize counts both gaps: 701 - 24 - 8 = 669, so the picture ends at 697.
    EXPECT_EQ(bar.TaskPanel()->geometry(), QRect(0, 0, 200, 669));
    EXPECT_EQ(bar.ReducePicture()->geometry(), QRect(2, 673, 180, 24));
    QTest::mouseClick(bar.ExpandButton(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(bar.InfoShown());
    // Switching back counts both gaps, 200 + 8, unlike the switch to the small picture; the groups
    // get 701 - 208 = 493.
    EXPECT_EQ(bar.PictureAreaHeight(), 208);
    EXPECT_EQ(bar.TaskPanel()->geometry(), QRect(0, 0, 200, 493));

    // A window too low for the picture area leaves the groups where they are.
    General("bg_height", QStringLiteral("600"));
    bar.SetSkin(&skin);
    // Taken after SetSkin, so the comparison covers the resize alone. At 550 high the groups would
    // get 550 - 608, less than nothing.
    const QRect before = bar.TaskPanel()->geometry();
    bar.resize(200, 550);
    EXPECT_EQ(bar.TaskPanel()->geometry(), before);
}

// Applies the skin three times to one bar: with defaults, with values set, and with values spoilt
// or removed. Sizes fall back to the default, while the colour keeps what was there.
TEST_F(SideBar, SkinSetsSizesMarginsAndColours)
{
    frmPanelSideBar bar;
    PucSectionPanel *panel = bar.TaskPanel();
    bar.SetSkin(&skin);
    EXPECT_EQ(panel->ItemPictureSize(), QSize(150, 50));
    EXPECT_EQ(panel->SectionPictureSize(), QSize(149, 30));
    EXPECT_EQ(panel->MaskColor(), QColor(0xFF, 0x00, 0xFF));

    // The space after the comma must not disturb the reading.
    General("iconsize", QStringLiteral("120, 40"));
    // The group width comes out one less than written, 100 giving 99, and a part that is no number
    // counts as 0.
    General("groupiconsize", QStringLiteral("100,x"));
    // The low byte is red, so this value gives pure red and not blue.
    General("bg_color", QStringLiteral("&H0000FF"));
    General("theme", QStringLiteral("office2003"));
    Picture(QStringLiteral("little"), {180, 24});
    // Margins other than zero, so that the zeros below can only come from SetSkin.
    panel->SetPanelMargins({3, 3, 3, 3});
    panel->SetItemMargins({1, 1, 1, 1});
    bar.SetSkin(&skin);
    EXPECT_EQ(panel->ItemPictureSize(), QSize(120, 40));
    EXPECT_EQ(panel->SectionPictureSize(), QSize(99, 0));
    EXPECT_EQ(panel->PanelMargins(), QMargins());
    EXPECT_EQ(panel->ItemMargins(), QMargins());
    EXPECT_EQ(panel->BackColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(bar.TaskPanelTheme(), 12);
    EXPECT_EQ(bar.ReducePicture()->pixmap().size(), QSize(180, 24));

    // A size without a comma keeps the default; nothing set keeps the values before.
    General("iconsize", QStringLiteral("120"));
    skin.options.remove(QStringLiteral("sidebar/general/bg_color"));
    bar.SetSkin(&skin);
    // Back to the default and not to the 120 by 40 of the skin before.
    EXPECT_EQ(panel->ItemPictureSize(), QSize(150, 50));
    // The option is gone, yet the red set earlier stays, so a skin that leaves the colour out
    // inherits it.
    EXPECT_EQ(panel->BackColor(), QColor(0xFF, 0, 0));
}

// The counters' background is the skin's "infobg", drawn from the top left corner when the panel
// paints; another skin's picture replaces it, and a skin naming a missing file leaves none.
TEST_F(SideBar, TheCountersPaintTheSkinsBackgroundPicture)
{
    frmPanelSideBar bar;
    frmSideBarInfo *info = bar.InfoPicture();
    ASSERT_TRUE(info);
    // The picture area stands below the groups, as high as the skin says.
    General("bg_width", QStringLiteral("180"));
    General("bg_height", QStringLiteral("100"));
    bar.show();
    // The resize lays out the picture area, and grab has the panel paint itself into an image. The
    // pixel at (1, 1) lies well within the 60 by 40 picture drawn from the corner.
    const auto painted = [&bar, info] {
        bar.resize(200, 700);
        return info->grab(QRect(0, 0, 4, 4)).toImage().pixelColor(1, 1);
    };
    Picture(QStringLiteral("infobg"), {60, 40});
    bar.SetSkin(&skin);
    EXPECT_EQ(painted(), QColor(Qt::darkCyan));
    skin.options.insert(QStringLiteral("sidebar/picture/infobg"), QStringLiteral("missing.png"));
    bar.SetSkin(&skin);
    // Only the difference is checked, as the colour below the picture depends on the widget style.
    EXPECT_NE(painted(), QColor(Qt::darkCyan));
}

// Clicks items and menu entries and reads back the command the test library received last. The
// signals are sent by hand, so no mouse position or shown window is needed.
TEST_F(SideBar, ItemsAndMenuRunTheirCommandsThroughTheHost)
{
    UseLibraries(QStringLiteral("<libs>") +
                 LibXml(QStringLiteral("HostTestLibs.TestCmdLib"),
                        {QStringLiteral("commands=case.mgmt,con.mgmt,ui.topbar.additem,ui.topbar.custom")}) +
                 QStringLiteral("</libs>"));
    QObject *library = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
    ASSERT_NE(library, nullptr);
    // The group is 1, the items are 2 and 3. The second item's command options make its command
    // fail with the given text.
    const QString file = WriteFile({{QStringLiteral("一"), QString(),
                                     {{QStringLiteral("title=卷宗"), QStringLiteral("cmd=case.mgmt"), QStringLiteral("icon=pic"),
                                       QStringLiteral("key=a|cmd"), QStringLiteral("note=n")},
                                      {QStringLiteral("title=联系人"), QStringLiteral("cmd=con.mgmt"),
                                       QStringLiteral("result=-1|cmd"), QStringLiteral("error=不能打开|cmd")}}}});
    frmPanelSideBar bar;
    bar.SetHostObj(host.get());
    ASSERT_TRUE(bar.LoadDataFile(file));
    PucSectionPanel *panel = bar.TaskPanel();

    Q_EMIT panel->ItemClicked(2, QPoint(5, 5));
    const PcuCommand clicked = PcuCommand::Parse(library->property("lastCmd").toString());
    EXPECT_EQ(clicked.Name(), QStringLiteral("case.mgmt"));
    EXPECT_EQ(clicked.Option(QStringLiteral("key")), QStringLiteral("a"));
    // The option is not marked for the command, so a click leaves it out; the menu below sends it
    // along.
    EXPECT_FALSE(clicked.Options().GetItemByName(QStringLiteral("note")));
    EXPECT_TRUE(messages->texts().isEmpty());
    Q_EMIT panel->ItemClicked(3, QPoint(5, 5));
    // One message in total, as the click that succeeded showed none.
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_NE(messages->texts().first().indexOf(QStringLiteral("不能打开")), -1);

    // The menu: its two entries; "addtotop" sends the item's whole group, "customtop" the bare command.
    PucMenuButton *menu = bar.ContextMenu();
    ASSERT_EQ(menu->ItemCount(), 2);
    EXPECT_EQ(menu->Item(1)->Key(), QStringLiteral("addtotop"));
    EXPECT_EQ(menu->Item(1)->Caption(), QStringLiteral("添加到快速访问工具栏"));
    EXPECT_EQ(menu->Item(2)->Key(), QStringLiteral("customtop"));
    EXPECT_EQ(menu->Item(2)->Caption(), QStringLiteral("自定义快速访问工具栏..."));
    Q_EMIT panel->ItemRightClicked(2, QPoint(10, 10));
    // The right click keeps the item's running number, because the menu's own signal carries
    // nothing but the entry's key and position.
    EXPECT_EQ(bar.MenuEntry(), 2);
    // Closing must not drop the kept number, since the entry's command is sent after it here.
    menu->Menu()->close();
    Q_EMIT menu->ItemClicked(QStringLiteral("addtotop"), 1);
    const PcuCommand added = PcuCommand::Parse(library->property("lastCmd").toString());
    EXPECT_EQ(added.Name(), QStringLiteral("ui.topbar.additem"));
    EXPECT_EQ(added.Option(QStringLiteral("title")), QStringLiteral("卷宗"));
    // The item's own command travels as an option, because the command's name is taken by the top
    // bar's.
    EXPECT_EQ(added.Option(QStringLiteral("cmd")), QStringLiteral("case.mgmt"));
    EXPECT_EQ(added.Option(QStringLiteral("icon")), QStringLiteral("pic"));
    EXPECT_EQ(added.Option(QStringLiteral("note")), QStringLiteral("n"));
    // The mark goes along as the extra value, so the receiver can still tell command options from
    // the rest.
    EXPECT_EQ(added.Options().GetItemByName(QStringLiteral("key"))->ExtraValue(), QStringLiteral("cmd"));
    Q_EMIT menu->ItemClicked(QStringLiteral("customtop"), 2);
    EXPECT_EQ(PcuCommand::Parse(library->property("lastCmd").toString()).Name(), QStringLiteral("ui.topbar.custom"));
    // Still the one message of the failed click; the menu commands added none.
    EXPECT_EQ(messages->texts().size(), 1);
}

// Loads the installed file and skin in place of test data, so a new entry without pictures or with
// too long a caption fails here.
TEST_F(SideBar, DefaultFileInTheDefaultSkinForReview)
{
    clsSkinInfoMgr skins;
    ASSERT_TRUE(skins.LoadSkins(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/")));
    HostImageList small;
    HostImageList large;
    clsSkin installed;
    installed.SetImageManager(&small, &large, true);
    skins.SetLoadedSkin(&installed);
    ASSERT_TRUE(skins.ApplySkin(1)) << skins.GetLastError().toStdString();

    PcuOption mainCfg;
    ASSERT_TRUE(mainCfg.LoadOption(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/main.cfg")));
    // The name comes from the installed configuration, so the test follows when another file is
    // set there.
    const QString sideBarFile = mainCfg.GetOption(QStringLiteral("sidebarcfg"), QStringLiteral("main"));
    ASSERT_FALSE(sideBarFile.isEmpty());

    frmPanelSideBar bar;
    bar.SetHostObj(host.get());
    ASSERT_TRUE(bar.LoadDataFile(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + sideBarFile))
        << bar.GetLastError().toStdString();
    bar.SetSkin(&installed);
    bar.SetUIStatus(QStringLiteral("<row><col name='taskpanel' value='1'/><col name='picinfo' value='1'/></row>"));
    bar.resize(200, 720);
    bar.show();

    // Every entry of the default file has its pictures in the default skin, and every caption fits
    // beside its picture's icon.
    PucSectionPanel *panel = bar.TaskPanel();
    ASSERT_GT(panel->SectionCount(), 0);
    for (qint32 i = 1; i <= panel->SectionCount(); ++i) {
        const PucPanelSection *section = panel->Section(i);
        // Groups need the normal and checked pictures, items the normal, hot and pressed ones; the
        // other states are not required.
        for (const auto state : {PucSectionPanel::PictureNormal, PucSectionPanel::PictureChecked})
            EXPECT_FALSE(panel->Picture(section->Id(), state).isNull()) << section->Caption().toStdString();
        for (qint32 j = 1; j <= section->ItemCount(); ++j) {
            const PucPanelItem *item = section->Item(j);
            for (const auto state : {PucSectionPanel::PictureNormal, PucSectionPanel::PictureHot, PucSectionPanel::PicturePressed})
                EXPECT_FALSE(panel->Picture(item->Id(), state).isNull()) << item->Caption().toStdString();
            // A panel 200 wide leaves the caption 200 - 58 = 142 pixels in the panel's font.
            EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(item->Caption()) + 50 + 8, panel->width())
                << item->Caption().toStdString();
        }
    }
    // The counters below the groups, with both buttons' pictures.
    EXPECT_EQ(bar.InfoPicture()->geometry(), QRect(0, 720 - 4 - 200, 200, 200));
    // Both are checked, although just one of them belongs to the picture now shown.
    EXPECT_FALSE(bar.ShrinkButton()->Picture().isNull());
    EXPECT_FALSE(bar.ExpandButton()->Picture().isNull());
    GrabForReview(&bar, QStringLiteral("frmPanelSideBar"));
}

namespace {

// The main window with its side bar alone among the panels.
class SideBarMain : public mdiMain
{
protected:
    // The other panes get a null pointer, so the window has to come up without them and the test
    // needs none of their data.
    QWidget *CreatePanel(qint32 nPaneId) override { return nPaneId == PaneSideBar ? mdiMain::CreatePanel(nPaneId) : nullptr; }
};

} // namespace

// Builds the window twice, first with a missing side bar file and then with a real one, and passes
// the bar's status through the window's own.
TEST_F(SideBar, MainWindowDocksLoadsAndKeepsTheSideBarsStatus)
{
    // Given without a closing slash, unlike the skin's folder.
    option->SetOption(QStringLiteral("configfolder"), files.path(), QStringLiteral("general"), QStringLiteral("system"));
    // A missing file: the window is built, with the warning.
    option->SetOption(QStringLiteral("sidebarcfg"), QStringLiteral("missing.xml"), QStringLiteral("main"),
                      QStringLiteral("general"));
    {
        // In a block of its own, so that the first window is gone before the second is built on
        // the same host.
        SideBarMain window;
        ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
        window.DisableQueryUnload(true);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("读取侧边栏配置文件出错。")});
        ASSERT_NE(window.FindPane(mdiMain::PaneSideBar), nullptr);
    }
    // Cleared so that the empty list checked below speaks for the second window alone.
    messages->shown.clear();

    const QStringList item{QStringLiteral("title=项"), QStringLiteral("cmd=case.mgmt")};
    // The returned path is not needed: the file lies in the folder set above, under the name set
    // next.
    WriteFile({{QStringLiteral("一"), QString(), {item}}, {QStringLiteral("二"), QString(), {item}}});
    option->SetOption(QStringLiteral("sidebarcfg"), QStringLiteral("sidebar.xml"), QStringLiteral("main"),
                      QStringLiteral("general"));
    SideBarMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    EXPECT_TRUE(messages->texts().isEmpty());
    QDockWidget *pane = window.FindPane(mdiMain::PaneSideBar);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("侧边菜单"));
    auto *bar = qobject_cast<frmPanelSideBar *>(pane->widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("功能栏"));
    ASSERT_EQ(bar->TaskPanel()->SectionCount(), 2);

    // "sidexml" carries the side bar's own status both ways.
    const QString sideXml = QStringLiteral("<row><col name=\"taskpanel\" value=\"2\"/><col name=\"picinfo\" value=\"0\"/></row>");
    PcuGeneralItems ui;
    ui.Add(QStringLiteral("sidebar"), QStringLiteral("1"));
    // The bar's status is XML carried as a plain value within the window's XML; it has to be
    // escaped on saving and restored on reading.
    ui.Add(QStringLiteral("sidexml"), sideXml);
    ui.Add(QStringLiteral("opendesk"), QStringLiteral("False"));
    QString uiXml;
    ASSERT_TRUE(ui.Save(uiXml, QStringLiteral("ui"), QStringLiteral("option")));
    EXPECT_TRUE(window.SetUIStatus(uiXml, false)) << window.GetLastError().toStdString();
    EXPECT_TRUE(bar->TaskPanel()->Section(2)->Expanded());
    EXPECT_FALSE(bar->InfoShown());
    QString back;
    ASSERT_TRUE(window.GetUIStatus(back, true, true));
    PcuGeneralItems read;
    ASSERT_TRUE(read.Parse(back));
    // Compared as text, so the constant must match what the bar writes, with double quotes and
    // "taskpanel" ahead of "picinfo".
    EXPECT_EQ(read.GetItemValueByName(QStringLiteral("sidexml")), sideXml);
}
