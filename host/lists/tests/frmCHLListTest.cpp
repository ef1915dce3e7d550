// SPDX-License-Identifier: GPL-3.0-or-later
// The result-list windows opened through the real window command library by "list." commands, inside a
// host with a scripted database and the recording library TestListCmdsLib (TestLibs): the data file's
// refreshes and deletion, the options, the shared window of commands without "source", the find, each
// kind's buttons, menus and double click, the document icons, download and e-mail, and the look of
// the five windows under the offscreen platform.
#include "HostTestSupport.h"

#include "CaseDocPage.h"
#include "HostListWindows.h"
#include "ListWindowRules.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLList.h"

#include "PcuCommand.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucMenuButton.h"
#include "PucRecord.h"

#include "PelkProgramStart.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

namespace rules = phost::ListWindowRules;
using rules::Kind;

const QString kUser = QStringLiteral("{USER-1}");
const QString kLib = QStringLiteral("HostTestLibs.TestListCmdsLib");
const QString kG1 = QStringLiteral("{A0000000-0000-0000-0000-000000000001}");
const QString kG2 = QStringLiteral("{A0000000-0000-0000-0000-000000000002}");
const QString kG3 = QStringLiteral("{A0000000-0000-0000-0000-000000000003}");
// Differs from the row keys, so a sent command shows whether it carried the row's own key or that
// of its case.
const QString kCase = QStringLiteral("{C0000000-0000-0000-0000-000000000001}");

// A data XML of rows, each a list of (column, value).
QString dataXml(const std::vector<std::vector<std::pair<QString, QString>>> &rows)
{
    PcuDataset dataset;
    // The block is created before any row, so an empty list of rows still gives a data block,
    // which the tests use for a list with nothing to focus.
    dataset.AddData(QStringLiteral("d"));
    for (const auto &row : rows) {
        PcuGeneralItems items;
        for (const auto &[name, value] : row)
            items.Add(name, value);
        QString xml = QStringLiteral("<row>");
        // Values are escaped because they stand inside an XML attribute; a "&" or "<" in one would
        // otherwise break the row.
        for (const auto &[name, value] : row)
            xml += QStringLiteral("<col name='%1' value='%2'/>").arg(name, value.toHtmlEscaped());
        dataset.AddDataRow(QStringLiteral("d"), xml + QStringLiteral("</row>"));
    }
    QString data;
    // Returns the block alone, not the dataset around it, so it can be put into another dataset
    // under a different name, as the file's "list" or a find's "result".
    dataset.GetData(QStringLiteral("d"), data);
    return data;
}

// The key is written twice, as _guid_, by which the list knows the row, and as tpl_name. The extra
// column, when it has a name, gets the same value in each row.
QString rowsOf(const QStringList &keys, const QString &sExtraName = {}, const QString &sExtraValue = {})
{
    std::vector<std::vector<std::pair<QString, QString>>> rows;
    for (const QString &key : keys) {
        std::vector<std::pair<QString, QString>> row = {{QStringLiteral("_guid_"), key}, {QStringLiteral("tpl_name"), key}};
        if (!sExtraName.isEmpty())
            row.emplace_back(sExtraName, sExtraValue);
        rows.push_back(row);
    }
    return dataXml(rows);
}

// QSaveFile puts the file in place at commit, so a reader meets either the whole text or no new
// file. An ASSERT here ends just this helper; the calling test goes on with the failure recorded.
void writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    ASSERT_TRUE(file.commit());
}

// A dataset file whose first data block holds the rows.
void writeDataset(const QString &path, const QString &data)
{
    // The block's name "list" differs from the "result" of a find answer: a data file's rows are
    // taken from its first block, whatever that is called.
    PcuDataset dataset;
    ASSERT_TRUE(dataset.AddData(QStringLiteral("list"), data));
    ASSERT_TRUE(dataset.SaveToFile(path)) << dataset.GetLastError().toStdString();
}

// Tests drive the windows through commands and talk to the recording library through its dynamic
// properties. "commands" and "names" hold what it received; "answer.", "result." and "error."
// followed by a command name script what it gives back.
class ListWindows : public HostFixture
{
protected:
    // The order matters: the base fixture provides the directory and the options, the
    // configuration file exists before the libraries that name it are set up, and the window
    // classes are registered before a test sends its first "list." command.
    void SetUp() override
    {
        HostFixture::SetUp();
        QFile file(dir.path() + QStringLiteral("/cmd.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='mdionlylib'/><section id='uilib'/></config>");
        file.close();
        // The library entry below names cmd.cfg without a folder; this option names the folder it
        // was written to.
        option->SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                          QStringLiteral("system"));
        // Two libraries are loaded: the recorder, which receives what the windows send, and
        // "@mdionly" with its configuration file.
        UseLibraries(QStringLiteral("<libs>") + LibXml(kLib) +
                     LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=cmd.cfg")}) +
                     QStringLiteral("</libs>"));
        LogOn(kUser, QStringLiteral("zhang"));
        phost::RegisterListWindows();
        // Owned by the main window through its Qt parent, so the fixture's pointer is only
        // borrowed and is not deleted in TearDown.
        area = new QMdiArea(mainForm.window.get());
        mainForm.window->resize(1000, 700);
        area->resize(1000, 700);
        mainForm.window->show();
        host->SetHostMainForm(&mainForm);
        // The data files are written straight into the temp folder, which need not exist in a
        // fresh test directory.
        ASSERT_TRUE(QDir().mkpath(TempFolder()));
    }

    // The list windows keep a plain pointer to the host, so they go first, while it still lives;
    // then the main form is detached, and the base fixture ends last. The area is null when SetUp
    // stopped early. Deleting works on a copy of the sub-window list, so the loop is not disturbed
    // by it.
    void TearDown() override
    {
        for (QMdiSubWindow *w : area ? area->subWindowList() : QList<QMdiSubWindow *>())
            delete w;
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    QObject *Lib() { return LibObject(kLib); }
    QStringList Sent() { return Lib()->property("commands").toStringList(); }
    // Empties the record but leaves scripted answers and refusals in place. Called after a window
    // opened, it makes the record hold only what the tested action sends.
    void ClearSent()
    {
        Lib()->setProperty("commands", QStringList());
        Lib()->setProperty("names", QStringList());
    }

    // Opens a list; the window, nullptr when none opened.
    frmCHLList *Open(const QString &name, const QStringList &options)
    {
        // A refused command is recorded as a failure without ending the test, so callers still
        // check the returned window for null before they use it.
        const bool done = host->RunCmd(Cmd(name, options));
        EXPECT_TRUE(done) << host->GetLastError().toStdString();
        return Shown(name);
    }

    // The sub-windows come in order of creation, which makes the last entry the newest list
    // window. Sub-windows holding another widget are passed over.
    QList<frmCHLList *> Windows() const
    {
        QList<frmCHLList *> list;
        for (QMdiSubWindow *w : area->subWindowList()) {
            if (auto *l = qobject_cast<frmCHLList *>(w->widget()))
                list.append(l);
        }
        return list;
    }

    // The name is not used: the newest list window is returned. That is the command's own window
    // when it opened one, or when there is just one; a command that refreshes an older window
    // among several would get the wrong one here.
    frmCHLList *Shown(const QString &)
    {
        const QList<frmCHLList *> list = Windows();
        return list.isEmpty() ? nullptr : list.back();
    }

    static PucListControl *List(frmCHLList *w) { return FindControl<PucListControl>(w, "pdlList"); }
    // Keys are read by index from 0 through PucDataList. A list of another type yields no keys
    // even when it has rows, so this serves the data lists alone and DataCount the rest.
    static QStringList Keys(frmCHLList *w)
    {
        QStringList keys;
        PucListControl *list = List(w);
        for (qint32 i = 0; i < list->DataCount(); ++i) {
            QString key;
            if (auto *data = qobject_cast<PucDataList *>(list); data && data->GetDataItemByIndex(i, key))
                keys.append(key);
        }
        return keys;
    }
    // An empty string means the list reported no focused key.
    static QString Focused(frmCHLList *w)
    {
        QString key;
        List(w)->GetFocusedDataItemKey(key);
        return key;
    }

    // Joined without a separator, so TempFolder() has to end in one.
    QString Temp(const QString &name) const { return TempFolder() + name; }

    FakeMainForm mainForm;
    QMdiArea *area = nullptr;
};

} // namespace

// One window passes through four refreshes, each row starting from the state the row before it
// left. The old file may go only when the new rows are on screen, and only when it lies in the
// temp folder.
TEST_F(ListWindows, ARefreshReplacesTheFileOnlyAfterTheNewRowsShowed)
{
    const QString first = Temp(QStringLiteral("first.xml"));
    const QString second = Temp(QStringLiteral("second.xml"));
    // Cut off in the middle, so it exists and can be read but is no dataset.
    const QString broken = Temp(QStringLiteral("broken.xml"));
    const QString outside = dir.path() + QStringLiteral("/mine.xml");
    writeDataset(first, rowsOf({kG1, kG2}));
    writeDataset(second, rowsOf({kG2, kG3}));
    writeText(broken, QStringLiteral("<dataset><data>"));
    writeDataset(outside, rowsOf({kG3}));
    // The same source in each command leads it to the same window, and the flag is given again
    // each time.
    const QStringList common = {QStringLiteral("source=tools.search"), QStringLiteral("deletefile=1")};
    frmCHLList *w = Open(QStringLiteral("list.tpl"), QStringList{QStringLiteral("file=") + first} + common);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->DeleteFileFlag());
    // This key is in the first and second file but not in the outside one, so the focus can be
    // followed through the first three refreshes.
    ASSERT_TRUE(List(w)->SelectDataItem(kG2));

    struct Row
    {
        const char *name;
        QString file;
        QStringList keys;
        QString shownFile;
        // Files that must be gone after the refresh, beside those that must still exist. Checking
        // both catches a deletion of the wrong file as well as a missed one.
        QStringList gone;
        QStringList kept;
        bool errorBox;
    };
    // The second row guards a special case: old and new file are the same, so deleting "the old
    // one" would remove the file just shown. In the third the broken file stays too, as it was
    // never shown, and DataFile() still names second.xml. The fourth deletes second.xml, since its
    // replacement showed.
    const Row rows[] = {
        {"another file of the temp folder", second, {kG2, kG3}, second, {first}, {second}, false},
        {"the same file again", second, {kG2, kG3}, second, {}, {second}, false},
        {"a file that is no dataset", broken, {kG2, kG3}, second, {}, {second, broken}, true},
        {"a file outside the temp folder", outside, {kG3}, outside, {second}, {outside}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        messages->shown.clear();
        // The command succeeds even for the broken file: the window reports that failure in its
        // own box, not through the command's result.
        ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("list.tpl"), QStringList{QStringLiteral("file=") + row.file} + common)))
            << host->GetLastError().toStdString();
        EXPECT_EQ(Windows().size(), 1);
        EXPECT_EQ(Keys(w), row.keys);
        EXPECT_EQ(w->DataFile(), row.shownFile);
        for (const QString &f : row.gone)
            EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
        for (const QString &f : row.kept)
            EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
        EXPECT_EQ(!messages->texts().isEmpty(), row.errorBox) << messages->texts().join(u'|').toStdString();
        // Rows without this key, as in the last refresh, leave nothing to compare.
        if (row.keys.contains(kG2)) {
            EXPECT_EQ(Focused(w), kG2);
        }
    }
    // Closing deletes no file outside the temp folder either.
    area->subWindowList().front()->close();
    // Runs what the close queued before the window and its file are looked at.
    QApplication::processEvents();
    // The flag is still set at this point, so it is the folder rule alone that keeps this file.
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(Windows().isEmpty());
}

// Both things come from the options: the flag decides whether the file outlives the window, and a
// title replaces the kind's caption. Without a title the caption of the configuration stays.
TEST_F(ListWindows, ClosingDeletesTheLastFileOfTheTempFolderWithTheFlag)
{
    struct Row
    {
        const char *name;
        QStringList options;
        bool flag;
        QString caption;
    };
    const Row rows[] = {
        {"deletefile 1 with a title", {QStringLiteral("deletefile=1"), QStringLiteral("title=文档模板搜索结果")}, true,
         QStringLiteral("文档模板搜索结果")},
        {"deletefile 2", {QStringLiteral("deletefile=2")}, true, QStringLiteral("文档模板列表 - 查找结果")},
        {"deletefile abc", {QStringLiteral("deletefile=abc")}, false, QStringLiteral("文档模板列表 - 查找结果")},
        {"no deletefile", {}, false, QStringLiteral("文档模板列表 - 查找结果")},
    };
    qint32 n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own file and its own source, r1.xml with s1 and so on, so a new window
        // opens and no flag or title is carried over from the row before.
        const QString file = Temp(QStringLiteral("r%1.xml").arg(++n));
        writeDataset(file, rowsOf({kG1}));
        frmCHLList *w = Open(QStringLiteral("list.tpl"), QStringList{QStringLiteral("file=") + file,
                                                                     QStringLiteral("source=s%1").arg(n)} +
                                                             row.options);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->DeleteFileFlag(), row.flag);
        EXPECT_EQ(w->windowTitle(), row.caption);
        // A list fills the area when it opens; the layout test has to undo this before it can
        // shrink one.
        EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(w->parentWidget())->isMaximized());
        qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
        QApplication::processEvents();
        // The file lies in the temp folder in each row, so whether it survives depends on the flag
        // alone.
        EXPECT_EQ(QFile::exists(file), !row.flag);
    }
}

// A window is found again by its kind and its source, where a missing source counts as a value of
// its own.
TEST_F(ListWindows, CommandsWithoutSourceShareOneWindowAndOtherKindsOpenTheirOwn)
{
    const QString a = Temp(QStringLiteral("a.xml"));
    const QString b = Temp(QStringLiteral("b.xml"));
    writeDataset(a, rowsOf({kG1}));
    writeDataset(b, rowsOf({kG2, kG3}));
    frmCHLList *w = Open(QStringLiteral("list.doc"), {QStringLiteral("file=") + a});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("list.doc"), {QStringLiteral("file=") + b})));
    EXPECT_EQ(Windows().size(), 1);
    // The window opened by the first command now shows the second command's rows, so the repeat
    // was a refresh and not a new window hidden behind the old one.
    EXPECT_EQ(Keys(w), (QStringList{kG2, kG3}));
    // Without the flag neither file is deleted.
    EXPECT_TRUE(QFile::exists(a));
    // A source makes a second document window although one is open, and a material list without
    // source does not fall in with the document list: 1 + 1 + 1 gives the three windows expected.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("list.doc"), {QStringLiteral("file=") + a, QStringLiteral("source=x")})));
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("list.mat"), {QStringLiteral("file=") + a})));
    EXPECT_EQ(Windows().size(), 3);
}

// A find changes the rows on screen, not the file the window answers for. If the file were
// forgotten, closing would leave it behind in the temp folder.
TEST_F(ListWindows, FindReplacesTheRowsButNeverTheFile)
{
    const QString file = Temp(QStringLiteral("find.xml"));
    writeDataset(file, rowsOf({kG1}));
    frmCHLList *w = Open(QStringLiteral("list.tpl"), {QStringLiteral("file=") + file, QStringLiteral("deletefile=1")});
    ASSERT_NE(w, nullptr);
    auto *find = FindControl<QPushButton>(w, "cmdFind");
    // Cancelled: nothing changes.
    QTest::mouseClick(find, Qt::LeftButton);
    // No answer is scripted yet, so the command arrives but brings nothing back, which the window
    // takes as a cancelled find.
    EXPECT_EQ(Lib()->property("names").toStringList(), QStringList{QStringLiteral("tpl.finditems")});
    EXPECT_EQ(Keys(w), QStringList{kG1});
    PcuDataset answer;
    // The block must be called "result": that is the one the window takes out of a find's answer.
    answer.AddData(QStringLiteral("result"), rowsOf({kG2, kG3}));
    QString answerXml;
    ASSERT_TRUE(answer.Save(answerXml));
    Lib()->setProperty("answer.tpl.finditems", answerXml);
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(Keys(w), (QStringList{kG2, kG3}));
    // File and flag are as before the find, so closing would still delete this file although its
    // rows are no longer shown.
    EXPECT_EQ(w->DataFile(), file);
    EXPECT_TRUE(w->DeleteFileFlag());
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    // The document list has no find.
    const QString docs = Temp(QStringLiteral("docs.xml"));
    writeDataset(docs, rowsOf({kG1}));
    frmCHLList *d = Open(QStringLiteral("list.doc"), {QStringLiteral("file=") + docs});
    ASSERT_NE(d, nullptr);
    // The button exists in each kind and is hidden where the configuration names no find command,
    // so code that reaches for it need not expect null.
    EXPECT_TRUE(FindControl<QPushButton>(d, "cmdFind")->isHidden());
}

namespace {

// One action of one kind, tried with and without a focused row.
struct ActionCase
{
    const char *name;
    QString list;
    // The push button; for a menu, the entry's key too.
    const char *button;
    // Empty when the push button itself acts. Otherwise the key of the entry in the menu that
    // belongs to the button.
    QString entry;
    // Empty: the command sent; the no-row text (or none: silent).
    QString command;
    // The text the box shows when no row is focused. The two contact actions have none and must
    // stay silent.
    QString noRowText;
};

} // namespace

// Each of the twelve actions runs twice. Without a row nothing may be sent and the kind's own text
// appears; with one exactly one command goes out, carrying the right key.
TEST_F(ListWindows, EachKindsButtonsAndMenusSendTheirCommandsForTheFocusedRow)
{
    const ActionCase cases[] = {
        {"template menu view", QStringLiteral("list.tpl"), "cmdOpenPush", QStringLiteral("VIEW"), QStringLiteral("tpl.view"),
         QStringLiteral("请先从列表中选择要修改的文档模板。")},
        {"template menu edit", QStringLiteral("list.tpl"), "cmdOpenPush", QStringLiteral("EDIT"),
         QStringLiteral("tpl.editfile"), QStringLiteral("请先从列表中选择要修改的文档模板。")},
        {"template menu properties", QStringLiteral("list.tpl"), "cmdOpenPush", QStringLiteral("PROP"),
         QStringLiteral("tpl.edit"), QStringLiteral("请先从列表中选择要修改的文档模板。")},
        {"template view", QStringLiteral("list.tpl"), "cmdView", {}, QStringLiteral("tpl.viewfile"),
         QStringLiteral("请先从列表中选择一个模板。")},
        {"contact edit", QStringLiteral("list.contact"), "cmdEditContact", {}, QStringLiteral("con.edit"), {}},
        {"contact view", QStringLiteral("list.contact"), "cmdViewContact", {}, QStringLiteral("con.view"), {}},
        {"case open", QStringLiteral("list.case"), "cmdOpen", {}, QStringLiteral("case.openbyguid"),
         QStringLiteral("请先从列表中选择要打开的卷宗。")},
        {"material edit", QStringLiteral("list.mat"), "cmdEdit", {}, QStringLiteral("mat.edit"),
         QStringLiteral("请先从列表中选择要修改的资料。")},
        {"material view", QStringLiteral("list.mat"), "cmdView", {}, QStringLiteral("mat.view"),
         QStringLiteral("请先从列表中选择要查看的资料。")},
        {"document edit", QStringLiteral("list.doc"), "cmdEdit", {}, QStringLiteral("case.editdocfile"),
         QStringLiteral("请先从列表中选择要修改的文档。")},
        {"document view", QStringLiteral("list.doc"), "cmdView", {}, QStringLiteral("case.viewdocfile"),
         QStringLiteral("请先从列表中选择要查看的文档。")},
        {"document opens its case", QStringLiteral("list.doc"), "cmdActionPush", QStringLiteral("OPENCASE"),
         QStringLiteral("case.openbyguid"), QStringLiteral("请先从列表中选择要打开的文档。")},
    };
    const QString file = Temp(QStringLiteral("rows.xml"));
    // The row has its own key and a case key that differ, so the command shows which of the two
    // was taken.
    writeDataset(file, dataXml({{{QStringLiteral("_guid_"), kG1}, {QStringLiteral("case_guid"), kCase}}}));
    const QString empty = Temp(QStringLiteral("empty.xml"));
    writeDataset(empty, dataXml({}));
    qint32 n = 0;
    for (const ActionCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool withRow : {false, true}) {
            SCOPED_TRACE(withRow ? "a row focused" : "no row");
            // The running number gives each round its own source, a1 to a24, and so a fresh window
            // with no focus left from an earlier round.
            frmCHLList *w = Open(c.list, {QStringLiteral("file=") + (withRow ? file : empty),
                                          QStringLiteral("source=a%1").arg(++n)});
            ASSERT_NE(w, nullptr);
            if (withRow) {
                ASSERT_TRUE(List(w)->SelectDataItem(kG1));
            }
            // Cleared after opening and focusing, so what remains is the result of the press.
            ClearSent();
            messages->shown.clear();
            auto *push = FindControl<QPushButton>(w, c.button);
            // The button is disabled while no row is focused. The signal raised below gets past
            // that, which is how the handler's own check for a missing row comes to be tested.
            EXPECT_EQ(push->isEnabled(), withRow);
            if (c.entry.isEmpty()) {
                // Raised from code, as a key would press it: the state the kind asks for is its own.
                Q_EMIT push->clicked();
            } else {
                auto *menu = w->findChild<PucMenuButton *>();
                ASSERT_NE(menu, nullptr);
                // The menu button is never seen; the push button stands in for it. The entry's
                // signal is therefore raised directly, with the index looked up by its key.
                EXPECT_TRUE(menu->isHidden());
                Q_EMIT menu->ItemClicked(c.entry, menu->FindItem(c.entry));
            }
            const QStringList sent = Sent();
            if (!withRow) {
                EXPECT_TRUE(sent.isEmpty()) << sent.join(u'|').toStdString();
                // Compared as a whole list, so a second box or a box where silence is expected
                // fails too.
                EXPECT_EQ(messages->texts(), c.noRowText.isEmpty() ? QStringList() : QStringList{c.noRowText});
                continue;
            }
            ASSERT_EQ(sent.size(), 1) << sent.join(u'|').toStdString();
            const PcuCommand cmd = PcuCommand::Parse(sent.front());
            EXPECT_EQ(cmd.Name(), c.command);
            // Opening the case from a document sends the row's case_guid. The case list uses the
            // same command with the row's own key, because there the row is the case.
            EXPECT_EQ(cmd.Option(QStringLiteral("guid")), c.command == u"case.openbyguid" && c.list == u"list.doc" ? kCase : kG1);
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
        }
    }
}

// The double click takes the way of a button, so its errors must end in the box and leave the list
// untouched.
TEST_F(ListWindows, ADoubleClickPressesTheKindsButtonAndARefusalKeepsTheRows)
{
    struct Row
    {
        QString list;
        // Empty: a double click does nothing.
        QString command;
    };
    // The button differs by kind: contacts and materials are edited, a case is opened, a document
    // is viewed. The template list ignores the double click.
    const Row rows[] = {{QStringLiteral("list.tpl"), {}},
                        {QStringLiteral("list.contact"), QStringLiteral("con.edit")},
                        {QStringLiteral("list.case"), QStringLiteral("case.openbyguid")},
                        {QStringLiteral("list.mat"), QStringLiteral("mat.edit")},
                        {QStringLiteral("list.doc"), QStringLiteral("case.viewdocfile")}};
    const QString file = Temp(QStringLiteral("rows.xml"));
    writeDataset(file, rowsOf({kG1, kG2}));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.list.toStdString());
        // No source is needed, as each row is another kind and so gets its own window.
        frmCHLList *w = Open(row.list, {QStringLiteral("file=") + file});
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(List(w)->SelectDataItem(kG2));
        ClearSent();
        messages->shown.clear();
        // Raised as a signal with the key alone; the row texts are left empty, so the command has
        // to work from the key.
        Q_EMIT List(w)->RowDblClick(kG2, QString(), QString());
        const QStringList sent = Sent();
        if (row.command.isEmpty()) {
            EXPECT_TRUE(sent.isEmpty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(PcuCommand::Parse(sent.front()).Name(), row.command);
        // The library refuses: its text in the box, the rows as they were.
        Lib()->setProperty(("result." + row.command).toUtf8(), QStringLiteral("fail"));
        // The refusal and its text stay set for the rest of the test. That does no harm, since no
        // two rows send the same command.
        Lib()->setProperty(("error." + row.command).toUtf8(), QStringLiteral("抱歉，您没有权限。"));
        Q_EMIT List(w)->RowDblClick(kG2, QString(), QString());
        // Exactly one text after two double clicks, so the first, which the library accepted,
        // showed no box.
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("抱歉，您没有权限。")});
        EXPECT_EQ(List(w)->DataCount(), 2);
        EXPECT_EQ(Focused(w), kG2);
    }
}

namespace {

// Each icon cell's icon id in the document list, by key.
qint32 iconOf(PucListControl *list, const QString &key, const char *field)
{
    // The record is found by key and the column by field name, so the check does not depend on the
    // order of rows or columns. A missing row or column gives -1, which no expected id equals, and
    // so fails the check instead of crashing.
    PucRecord *record = list->GetReportRecordByKeyValue(key);
    const qint32 item = list->GetReportControlColItemIndex(QString::fromLatin1(field));
    return record && item >= 0 ? record->Icon(item) : -1;
}

} // namespace

// The icons are not in the data: the window works out their ids from the flags in each row, each
// group from a base of its own.
TEST_F(ListWindows, DocumentIconsFollowTheApprovalAndProtectionFlags)
{
    std::vector<std::vector<std::pair<QString, QString>>> rows;
    // The four rows cover approval values 0 to 3, while the protection flag alternates 0, 1, 0, 1.
    // The last row's file type is no number.
    for (qint32 flag = 0; flag <= 3; ++flag) {
        rows.push_back({{QStringLiteral("_guid_"), QStringLiteral("{D%1}").arg(flag)},
                        {QStringLiteral("approval_flag"), QString::number(flag)},
                        {QStringLiteral("protect_flag"), QString::number(flag % 2)},
                        {QStringLiteral("doc_file_icon_type"), flag == 3 ? QStringLiteral("x") : QString::number(flag)}});
    }
    const QString file = Temp(QStringLiteral("docs.xml"));
    writeDataset(file, dataXml(rows));
    frmCHLList *w = Open(QStringLiteral("list.doc"), {QStringLiteral("file=") + file});
    ASSERT_NE(w, nullptr);
    FakeSkin skin(QStringLiteral("test"));
    // The skin gets real pictures for the names of the approval and protection states, so asking
    // for them brings back an icon that is not empty.
    for (const char *id : {"case.approve", "case.approved", "case.notapproved", "case.protect"}) {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        skin.icons.insert(QString::fromLatin1(id), QIcon(picture));
    }
    // The skin arrives after the rows are loaded, so the ids in the cells must hold whichever of
    // the two comes first.
    w->SetSkin(&skin);
    PucListControl *list = List(w);
    for (qint32 flag = 0; flag <= 3; ++flag) {
        SCOPED_TRACE(flag);
        const QString key = QStringLiteral("{D%1}").arg(flag);
        // Row {D2} as an example: approval 131072 + 2 = 131074, protection 151552 + 0, file type
        // 65536 + 2 = 65538. For {D3} the type "x" counts as 0, which leaves the base 65536.
        EXPECT_EQ(iconOf(list, key, "approval_icon"), 131072 + flag);
        EXPECT_EQ(iconOf(list, key, "protect_icon"), 151552 + flag % 2);
        EXPECT_EQ(iconOf(list, key, "doc_file_icon"), 65536 + (flag == 3 ? 0 : flag));
    }
    // The icons registered come from the skin, by the names the documents tab uses.
    EXPECT_EQ(skin.masks.value(QStringLiteral("case.protect")), QString());
    // Button pictures are asked for with the "@pic" mask, unlike the state icons above.
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.cancel.gif")), QStringLiteral("@pic"));
}

// The target is asked for before anything is sent: a cancelled choice ends the action silently, a
// chosen path goes into the command.
TEST_F(ListWindows, ADocumentIsDownloadedToTheChosenFileOrNotAtAll)
{
    const QString file = Temp(QStringLiteral("docs.xml"));
    // The name and extension columns feed the chooser. The capitals of "DOCX" show that the
    // extension is handed over as it stands in the row.
    writeDataset(file, dataXml({{{QStringLiteral("_guid_"), kG1}, {QStringLiteral("file_name"), QStringLiteral("起诉状.docx")},
                                 {QStringLiteral("file_ext_name"), QStringLiteral("DOCX")}}}));
    frmCHLList *w = Open(QStringLiteral("list.doc"), {QStringLiteral("file=") + file});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(List(w)->SelectDataItem(kG1));
    QStringList asked;
    QString chosen;
    // Takes the place of the file dialog and notes what it was asked. It refers to this test's
    // local variables, so it has to be taken out again before they go out of scope.
    CaseDocPage::SetDownloadFileChooser([&](QWidget *, const QString &sFile, const QString &sExt, const QString &sTitle) {
        asked << sFile + u'|' + sExt + u'|' + sTitle;
        return chosen;
    });
    auto *menu = w->findChild<PucMenuButton *>(QStringLiteral("cmdAction"));
    ASSERT_NE(menu, nullptr);
    ClearSent();
    // "chosen" is still empty here, which the window reads as a cancelled dialog.
    Q_EMIT menu->ItemClicked(QStringLiteral("DOWNLOAD"), 3);
    EXPECT_EQ(asked, QStringList{QStringLiteral("起诉状.docx|DOCX|下载卷宗文档")});
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty());

    chosen = dir.path() + QStringLiteral("/副本.docx");
    // The answer is an option XML whose "file" item names the saved document; here it is the path
    // the user chose.
    Lib()->setProperty("answer.case.docdownload",
                       QStringLiteral("<option><item name='file' value='%1'/></option>").arg(chosen));
    Q_EMIT menu->ItemClicked(QStringLiteral("DOWNLOAD"), 3);
    ASSERT_EQ(Sent().size(), 1);
    const PcuCommand cmd = PcuCommand::Parse(Sent().front());
    EXPECT_EQ(cmd.Name(), QStringLiteral("case.docdownload"));
    EXPECT_EQ(cmd.Option(QStringLiteral("guid")), kG1);
    EXPECT_EQ(cmd.Option(QStringLiteral("file")), chosen);
    // The only box of the whole test, so the cancelled attempt before it added none.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("卷宗文档已成功下载至本地：\r\n\r\n") + chosen});
    // The chooser is shared by the process; left in place it would reach later tests with
    // references to variables that no longer exist.
    CaseDocPage::SetDownloadFileChooser({});
}

// The document is first downloaded as a temporary copy, then the desktop's composer is started
// with that copy as an attachment. Both are replaced here: the library names a prepared file, and
// the starter only records its call.
TEST_F(ListWindows, AMailedDocumentGoesToTheComposerAsAnAttachment)
{
    const QString file = Temp(QStringLiteral("docs.xml"));
    writeDataset(file, dataXml({{{QStringLiteral("_guid_"), kG1}}}));
    frmCHLList *w = Open(QStringLiteral("list.doc"), {QStringLiteral("file=") + file});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(List(w)->SelectDataItem(kG1));
    // The copy the download made in the temp folder.
    const QString copy = Temp(QStringLiteral("合同 (2).docx"));
    writeText(copy, QStringLiteral("合同"));
    Lib()->setProperty("answer.case.docdownload",
                       QStringLiteral("<option><item name='file' value='%1'/></option>").arg(copy));
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/xdg-email");
    writeText(program, QStringLiteral("#!/bin/sh\nexit 0\n"));
    // Without the right to execute, a search for programs along PATH would not accept the file.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    QStringList started;
    // Records the program and its arguments and reports success without starting anything. The
    // previous starter is kept to be put back at the end.
    const pelk::ProgramStarter previous = pelk::setProgramStarter([&](const QString &p, const QStringList &arguments) {
        started = QStringList{p} + arguments;
        return true;
    });
    auto *menu = w->findChild<PucMenuButton *>(QStringLiteral("cmdAction"));
    ASSERT_NE(menu, nullptr);
    ClearSent();
    Q_EMIT menu->ItemClicked(QStringLiteral("EMAIL"), 4);
    ASSERT_EQ(Sent().size(), 1);
    // This option asks for a copy in the temp folder, so the user is not asked for a target as in
    // a download.
    EXPECT_EQ(PcuCommand::Parse(Sent().front()).Option(QStringLiteral("tempfile")), QStringLiteral("1"));
    // The attachment is given as a canonical path, free of links, so the expectation resolves it
    // the same way; a temp folder reached through a link would otherwise differ in text.
    EXPECT_EQ(started, (QStringList{program, QStringLiteral("--utf8"), QStringLiteral("--attach"),
                                    QFileInfo(copy).canonicalFilePath()}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();

    // Without a composer the user learns the document was not attached, and where it is.
    ASSERT_TRUE(QFile::remove(program));
    started.clear();
    Q_EMIT menu->ItemClicked(QStringLiteral("EMAIL"), 4);
    EXPECT_TRUE(started.isEmpty());
    // The scripted answer still holds, so the download succeeds again and the box can name where
    // the copy lies.
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("没有找到桌面的邮件程序接口（xdg-email），文档没有附加到电子邮件。文档已保存在：\r\n\r\n") + copy});
    // Starter and PATH belong to the whole process. The starter also refers to the local
    // "started", so it must be replaced before this test returns.
    pelk::setProgramStarter(previous);
    qputenv("PATH", path);
}

// Each kind is opened, checked for texts that are cut off, then shrunk below its least size to see
// that the buttons keep their place.
TEST_F(ListWindows, TheFiveWindowsShowTheirTextsWhole)
{
    const QString file = Temp(QStringLiteral("look.xml"));
    writeDataset(file, rowsOf({kG1, kG2}));
    for (const rules::Kind kind : rules::Kinds()) {
        const rules::KindConfig &config = rules::Config(kind);
        SCOPED_TRACE(config.sClassName.toStdString());
        // The names are picked by the number of the kind, so their order has to follow the enum:
        // doc, tpl, contact, case, mat.
        const QString name = QStringLiteral("list.") + QStringList{QStringLiteral("doc"), QStringLiteral("tpl"), QStringLiteral("contact"),
                                                                   QStringLiteral("case"), QStringLiteral("mat")}[int(kind)];
        frmCHLList *w = Open(name, {QStringLiteral("file=") + file});
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(List(w)->SelectDataItem(kG1));
        ExpectShownWhole(w, config.sClassName, {"pdlList", "cmdCancel"});
        // At the layout floor the buttons still lie inside the window's least area.
        w->parentWidget()->showNormal();
        // Smaller than the least area of 200 by 150 the layout works with, and applied after
        // showNormal because the window opened maximized.
        w->resize(120, 90);
        auto *cancel = FindControl<QPushButton>(w, "cmdCancel");
        // QRect::right() is the last column inside the button. In an area of 200 the columns run
        // from 0 to 199, so 198 leaves one free at the edge; 148 of 0 to 149 does the same below.
        // Placed by the real size of 120 by 90, the button would stand further in and could cover
        // the list.
        EXPECT_EQ(cancel->geometry().right(), 200 - 2);
        EXPECT_EQ(cancel->geometry().bottom(), 150 - 2);
    }
}
