// SPDX-License-Identifier: GPL-3.0-or-later
// Finding materials on a seeded firm database, both backends: the search with its fields, wildcards and
// kinds, the find-condition dialog and the finder window of the installed material library, driven
// offscreen through the host's runner, the chosen rows and the kind icons of the default skin's strip.
#include "MatDbFixture.h"

#include "frmMatFind.h"
#include "frmMatGetFindCond.h"

#include "IPelkHost.h"
#include "ListTestSupport.h"
#include "PucDataList.h"
#include "PucFindMat.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"
#include "mduPelk.h"

#include <QtCore/QDir>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSplitter>

namespace {

using namespace mattest;

// Fixed keys let the tests pick out seeded rows and compare answers by GUID. SetUp inserts one
// material under each of these seven, so a key added here needs its own row there.
const QString kCode = QStringLiteral("{64000000-0000-0000-0000-000000000001}");
const QString kStar = QStringLiteral("{64000000-0000-0000-0000-000000000002}");
const QString kPercent = QStringLiteral("{64000000-0000-0000-0000-000000000003}");
const QString kQuote = QStringLiteral("{64000000-0000-0000-0000-000000000004}");
const QString kCourt = QStringLiteral("{64000000-0000-0000-0000-000000000005}");
const QString kMine = QStringLiteral("{64000000-0000-0000-0000-000000000006}");
const QString kClerksLink = QStringLiteral("{64000000-0000-0000-0000-000000000007}");
const QString kNothingChosen = QStringLiteral("您还没有选择资料项目。");
const QString kNothingFound = QStringLiteral("\r\n没有找到任何符合条件的资料！");

// Runs act on the modal dialog of that name once it is up; the act may open further modal dialogs.
void WhenModal(QObject *context, const QString &sName, std::function<void(QDialog *)> act)
{
    // Arm this before the call that opens the dialog: a modal dialog blocks its caller, and the
    // timer keeps firing inside the dialog's own event loop. The timer belongs to context, so if
    // the dialog never comes up it goes on polling until context is destroyed.
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, sName, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Modal dialogs of another name, or none yet, are passed over and looked at again 10 ms
        // later. That lets several waits be pending at once, for example one for a window and one
        // for a dialog opened from it.
        if (!dialog || !dialog->isVisible() || dialog->objectName() != sName)
            return;
        // Stopped before act runs, because act may enter a further event loop in which a running
        // timer would fire again and repeat the act. The deletion is deferred, since the running
        // lambda and the act it holds belong to this timer's connection.
        timer->stop();
        timer->deleteLater();
        act(dialog);
        // No test waits on a dialog its act left open.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

// Reads one column of a result in row order, by putting the data into a dataset under the name D
// and walking its rows, which count from 1. Data with a header row alone gives an empty list.
QStringList ColumnOf(const QString &sDataXml, const QString &sCol)
{
    PcuDataset dataset;
    dataset.AddData(QStringLiteral("D"), sDataXml);
    QStringList values;
    for (qint32 i = 1; i <= dataset.GetDataRowCount(QStringLiteral("D")); ++i) {
        QString row;
        dataset.GetDataRow(QStringLiteral("D"), i, row);
        // A header row carries the column name as its value, so its key reads _guid_ and not a
        // brace. Keys _guid_, {A}, {B} therefore give two values.
        const QString guid = ColOf(row, QStringLiteral("_guid_"));
        // The header row has no GUID of a material.
        if (guid.startsWith(u'{'))
            values << ColOf(row, sCol);
    }
    return values;
}

// Used where the order of a search is not part of the expectation. Repeated values are kept, so a
// material found twice still makes the comparison fail. The list is taken by value and the
// caller's stays as it was.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Builds a find condition in the form the dialogs keep in the history and take from a command: one
// row with the columns data, type and field in that order. An empty sField leaves the column out
// instead of storing an empty one.
QString Condition(const QString &sData, const QString &sType, const QString &sField)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("data"), sData);
    items.Add(QStringLiteral("type"), sType);
    if (!sField.isEmpty())
        items.Add(QStringLiteral("field"), sField);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// The installed default skin's files behind a test skin naming the material strip.
class StripSkin : public TestSkin
{
public:
    // The option holds a path relative to the skin's folder, and GetDataFileFullName puts the
    // folder in front. The lookup of the material strip thus ends at mgmt/matmgmticon.png below
    // runtime/skin/default.
    StripSkin() { options.insert(QStringLiteral("main/mgmt/matmgmticon"), QStringLiteral("mgmt/matmgmticon.png")); }
    QString GetDataFileFullName(const QString &sFile) const override
    {
        // PELK_SOURCE_DIR is a string literal joined at compile time, so the icons are read from
        // the source tree and that tree has to be present when the test runs.
        return QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/default/") + sFile;
    }
};

class MatFindOnInstalledEngine : public MatOnInstalledEngine
{
protected:
    // Seeds two books (kind 1), two documents (kind 2) and three links (kind 4). Six are visible
    // to the administrator, all but the clerk's private link, and later tests count on these
    // numbers: adding a material here changes their expected results.
    void SetUp() override
    {
        // A fatal failure inside the base class's SetUp returns from that function alone. Checking
        // for it here stops the seeding from running on a host or database that was not set up.
        ASSERT_NO_FATAL_FAILURE(MatOnInstalledEngine::SetUp());
        const auto mat = [this](const QString &guid, int type, const char *name, const char *desc, const char *id,
                                const char *isbn, const char *author, const char *publisher, const char *place,
                                const QString &group, const QString &creator) {
            // An empty literal becomes a null QVariant and is stored as SQL NULL, not as an empty
            // string. The searches therefore also run over materials whose description, number,
            // author or address is NULL.
            const auto text = [](const char *value) { return *value ? QVariant(QString::fromUtf8(value)) : QVariant(); };
            Execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, mat_desc, mat_id, mat_isbn, mat_author, "
                                   "mat_publisher, mat_place, group_guid, create_emp_guid, remark) "
                                   "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, '备注')"),
                    {guid, type, QString::fromUtf8(name), text(desc), text(id), text(isbn), text(author), text(publisher),
                     text(place), group, creator});
            // The group is recorded twice, in the material's own group_guid and in the
            // cross-reference table.
            Execute(QStringLiteral("INSERT INTO d_mat_group_xref (mat_guid, group_guid) VALUES ($1, $2)"), {guid, group});
        };
        // The texts carry the characters a search could misread: a star, a percent sign, an
        // underscore and an apostrophe in names, a question mark in an author. The word 合同 stands
        // in this row's description and in the next row's name, so one search can show that both
        // columns are looked at.
        mat(kCode, 1, "民法典释义", "含合同编解读", "B-001", "978-7-5197", "王利明", "法律出版社", "", kCivil, kClerkEmp);
        mat(kStar, 1, "合同*通则", "", "B-002", "", "张三", "人民出版社", "", kBookGroup, kAdminEmp);
        mat(kPercent, 2, "100%_完成", "进度报告", "", "", "李?四", "", "", kEBookGroup, kAdminEmp);
        mat(kQuote, 2, "O'Brien 判例", "", "", "", "O'Brien", "", "", kEBookGroup, kClerkEmp);
        mat(kCourt, 4, "最高法网站", "", "", "", "", "", "https://court.example/rules", kWebGroup, kAdminEmp);
        mat(kMine, 4, "我的链接", "", "", "", "", "", "https://mine.example/notes", kAdminCases, kAdminEmp);
        mat(kClerksLink, 4, "文员链接", "", "", "", "", "", "https://clerk.example/notes", kClerkCases, kClerkEmp);
    }

    void TearDown() override
    {
        // The windows go before the base class's TearDown, while the host they were given is still
        // there. They are found by object name, so a test that leaves another kind of top-level
        // window behind needs a line of its own here.
        DeleteTopLevelWindows(QStringLiteral("frmMatFind"));
        DeleteTopLevelWindows(QStringLiteral("frmMatGetFindCond"));
        MatOnInstalledEngine::TearDown();
    }

    // Asks the data function directly, as the administrator and without any window, so a wrong
    // result can be told apart from a fault in the dialog. The field is passed even when empty,
    // which is how the no-field case reaches the function.
    QString Search(const QString &sFind, const QString &sType, const QString &sField)
    {
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        params.Add(QStringLiteral("findstr"), sFind);
        params.Add(QStringLiteral("type"), sType);
        params.Add(QStringLiteral("field"), sField);
        QString data;
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the caller's own comparisons still run on whatever data
        // holds.
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("mat.finditemlist"), &params, data, false))
            << engine->GetLastError().toStdString();
        return data;
    }

    // A command with condition items (extra "data") and options, as the callers send them.
    static QString FindCmd(const char *sName, const QString &sConditionXml, const QStringList &cOptions = {},
                           const QString &sExtra = QStringLiteral("data"))
    {
        // The condition is parsed back into items and each is added again with sExtra as its mark,
        // which is how the command tells condition items from options. Passing something other
        // than "data" lets a test send the same items as plain options.
        PcuGeneralItems items;
        PcuGeneralItems condition;
        condition.Parse(sConditionXml);
        for (qint32 i = 1; i <= condition.Count(); ++i)
            items.Add(condition.Item(i)->Name(), condition.Item(i)->Value(), {}, sExtra);
        for (const QString &option : cOptions) {
            // Split at the first equals sign, so a value may contain further ones: a=b=c gives the
            // name a and the value b=c.
            const qsizetype equals = option.indexOf(u'=');
            items.Add(option.left(equals), option.mid(equals + 1));
        }
        return mduPelk::GenerateCmdXml(QLatin1String(sName), &items);
    }

    // The host's runner: true and its answer, or false and the host's error.
    bool Run(const QString &sCmdXml, QString &sAnswer)
    {
        QVariant answer;
        // A cancelled dialog counts as a success too: the runner returns true with an empty
        // answer. Callers that expect a choice must look at sAnswer as well as at the result.
        const bool ok = host->RunCmd(sCmdXml, &answer, nullptr);
        sAnswer = ok ? answer.toString() : host->GetLastError();
        return ok;
    }

    // The search panel has the same object name in the condition dialog and in the finder window,
    // so this serves both.
    static PucFindMat *Finder(QDialog *d) { return FindControl<PucFindMat>(d, "pfmFind"); }

    static void Shot(QWidget *w, const QString &sName)
    {
        // Pictures are for looking at and nothing is asserted on them. The folder is made first
        // because saving does not create it. File names do not carry the backend, so the run on
        // the second backend replaces the pictures of the first.
        QDir().mkpath(QDir::temp().filePath(QStringLiteral("shots-matf")));
        w->grab().save(QDir::temp().filePath(QStringLiteral("shots-matf/")) + sName + QStringLiteral(".png"));
    }

    // Selects the rows of those keys, in addition to what is selected.
    static void SelectRows(PucDataList *list, const QStringList &cKeys)
    {
        PucListView *grid = list->DataListControl();
        for (const QString &key : cKeys) {
            PucRecord *record = list->GetReportRecordByKeyValue(key);
            // The assertion leaves this helper alone; the calling test goes on with the rows
            // selected up to then.
            ASSERT_NE(record, nullptr) << key.toStdString();
            grid->ShowRecord(record, true, false);
            const QModelIndex index = grid->ViewIndex(record);
            // Select without Clear adds to the current selection, and Rows widens the single index
            // to its whole row. Calling this for one key after another therefore ends with all of
            // them selected.
            grid->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
};

} // namespace

// Each case goes to the data function first and then, where viaDialog allows it, through the
// mat.finditems command with its dialog. Both ways must find the same names, so a difference
// points at the dialog or the command and not at the query.
TEST_P(MatFindOnInstalledEngine, SearchesMatchTheNamedFieldsKindsAndWildcardsOfVisibleMaterialsOnly)
{
    struct Case
    {
        const char *name;
        const char *find;
        const char *type;
        const char *field;
        QStringList found;
        // Off for the empty and the unknown fields, which are tried on the data function alone.
        bool viaDialog = true;
    };
    // A field name covers more than one column: name also searches the description, id the number
    // and the ISBN, author the publisher too. For example *合同* finds 合同*通则 by its name and 民法典释义
    // by its description 含合同编解读. The type -1 stands for any kind.
    const Case cases[] = {
        {"a name", "*合同*", "-1", "name", {QStringLiteral("合同*通则"), QStringLiteral("民法典释义")}},
        {"a description", "*进度*", "-1", "name", {QStringLiteral("100%_完成")}},
        {"no field searches the names", "*释义*", "-1", "", {QStringLiteral("民法典释义")}, false},
        {"a number", "*B-00?", "-1", "id", {QStringLiteral("合同*通则"), QStringLiteral("民法典释义")}},
        {"an ISBN", "*5197*", "1", "id", {QStringLiteral("民法典释义")}},
        {"an author", "*张三*", "-1", "author", {QStringLiteral("合同*通则")}},
        {"a publisher", "*法律出版*", "1", "author", {QStringLiteral("民法典释义")}},
        {"a web link of the firm and the own one", "*example*", "-1", "link",
         {QStringLiteral("我的链接"), QStringLiteral("最高法网站")}},
        {"a star is any text", "*合同*则*", "-1", "name", {QStringLiteral("合同*通则")}},
        {"a question mark is one character", "*李?四*", "2", "author", {QStringLiteral("100%_完成")}},
        {"a percent sign is itself", "*%*", "-1", "name", {QStringLiteral("100%_完成")}},
        {"an underscore is itself", "*_*", "-1", "name", {QStringLiteral("100%_完成")}},
        {"an apostrophe", "*O'Brien*", "-1", "name", {QStringLiteral("O'Brien 判例")}},
        {"books only", "*", "1", "name", {QStringLiteral("合同*通则"), QStringLiteral("民法典释义")}},
        {"documents only", "*", "2", "name", {QStringLiteral("100%_完成"), QStringLiteral("O'Brien 判例")}},
        {"links only", "*", "4", "name", {QStringLiteral("我的链接"), QStringLiteral("最高法网站")}},
        {"an unknown field finds nothing", "*", "-1", "isbn", {}, false},
        {"a field in capitals is unknown", "*", "-1", "NAME", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString find = QString::fromUtf8(c.find);
        const QString type = QString::fromLatin1(c.type);
        const QString field = QString::fromLatin1(c.field);
        const QString direct = Search(find, type, field);
        EXPECT_EQ(Sorted(ColumnOf(direct, QStringLiteral("mat_name"))), Sorted(c.found));
        // The clerk's private link is never among them.
        EXPECT_FALSE(ColumnOf(direct, QStringLiteral("_guid_")).contains(kClerksLink));
        if (!c.viaDialog)
            continue;
        // The act presses the find button without touching the fields. The result can then be
        // right only if the dialog took its condition from the command.
        WhenModal(&context, QStringLiteral("frmMatGetFindCond"), [](QDialog *d) { Finder(d)->FindButton()->click(); });
        QString answer;
        ASSERT_TRUE(Run(FindCmd("mat.finditems", Condition(find, type, field)), answer)) << answer.toStdString();
        // The answer holds two parts: condition, with the confirmed condition as its first row,
        // and result, with the found rows as data of its own that ColumnOf can read.
        PcuDataset compound;
        ASSERT_TRUE(compound.Parse(answer)) << answer.toStdString();
        QString condition;
        QString found;
        compound.GetDataRow(QStringLiteral("condition"), 1, condition);
        compound.GetData(QStringLiteral("result"), found);
        // The text must come back as it was sent, although the panel shows it without the
        // surrounding stars. That includes the uneven *B-00? and the lone star.
        EXPECT_EQ(ColOf(condition, QStringLiteral("data")), find);
        EXPECT_EQ(ColOf(condition, QStringLiteral("field")), field);
        EXPECT_EQ(Sorted(ColumnOf(found, QStringLiteral("mat_name"))), Sorted(c.found));
    }
    // The same search as the clerk: the own private link, not the administrator's.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp));
    // The command names no employee, so the change in the result rests on the logon alone. The
    // firm's court link stays, and the clerk's link takes the place of the administrator's.
    WhenModal(&context, QStringLiteral("frmMatGetFindCond"), [](QDialog *d) { Finder(d)->FindButton()->click(); });
    QString answer;
    ASSERT_TRUE(Run(FindCmd("mat.finditems", Condition(QStringLiteral("*example*"), QStringLiteral("4"), QStringLiteral("link"))),
                    answer))
        << answer.toStdString();
    PcuDataset compound;
    ASSERT_TRUE(compound.Parse(answer));
    QString found;
    compound.GetData(QStringLiteral("result"), found);
    EXPECT_EQ(Sorted(ColumnOf(found, QStringLiteral("mat_name"))), Sorted({QStringLiteral("文员链接"), QStringLiteral("最高法网站")}));
}

// Who finds a material by where it stands: a firm tree's for everyone, a private tree's for its
// employee, and one outside any tree (no group, a group that is gone, one whose top group is gone)
// for its creator alone; each found material once.
TEST_P(MatFindOnInstalledEngine, SearchesSeeAMaterialByItsTreeOrElseByItsCreator)
{
    // This group has a row of its own, yet its path leads to no existing top group. The mere
    // existence of a material's group must therefore not decide who sees it.
    const QString orphan = QStringLiteral("{62000000-0000-0000-0000-0000000000E1}");
    Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _name_, path_str, material_type) "
                           "VALUES ($1, '无根', '0000007700000001', 0)"),
            {orphan});
    struct Place
    {
        const char *name;
        QVariant group;
        // A reference, so each entry has to name a string that outlives the array.
        const QString &creator;
        bool admin;
        bool clerk;
    };
    // In the private trees the creator is the other person on purpose. The clerk's material in the
    // administrator's tree is expected for the administrator alone, which shows that the tree
    // decides first and the creator counts only outside any tree.
    const Place places[] = {
        {"firm tree", kCivil, kClerkEmp, true, true},
        {"firm tree by admin", kBookGroup, kAdminEmp, true, true},
        {"admin's private tree", kAdminCases, kClerkEmp, true, false},
        {"clerk's private tree", kClerkCases, kAdminEmp, false, true},
        {"no group, admin's", QVariant(), kAdminEmp, true, false},
        {"no group, clerk's", QVariant(), kClerkEmp, false, true},
        {"no path: its own firm top group", kNoPath, kClerkEmp, true, true},
        {"gone top group, admin's", orphan, kAdminEmp, true, false},
        {"gone top group, clerk's", orphan, kClerkEmp, false, true},
    };
    QStringList admin, clerk;
    for (const Place &p : places) {
        // The common prefix appears in no seeded material, so the search for 鹭汀位置* below sees
        // these rows and nothing else.
        const QString name = QStringLiteral("鹭汀位置 ") + QString::fromUtf8(p.name);
        // No row goes into the cross-reference table, so visibility has to follow from group_guid
        // and create_emp_guid. An empty QVariant as the group is stored as NULL.
        Execute(QStringLiteral("INSERT INTO d_mat (mat_type, mat_name, group_guid, create_emp_guid) VALUES (1, $1, $2, $3)"),
                {name, p.group, p.creator});
        if (p.admin)
            admin << name;
        if (p.clerk)
            clerk << name;
    }
    // The employee is a parameter of the data function, so both can be asked in turn without
    // logging on again. Comparing the sorted names also catches a material that is found twice.
    for (const auto &[emp, expected] : {std::pair{kAdminEmp, admin}, std::pair{kClerkEmp, clerk}}) {
        SCOPED_TRACE(emp.toStdString());
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), emp);
        params.Add(QStringLiteral("findstr"), QStringLiteral("鹭汀位置*"));
        params.Add(QStringLiteral("type"), QStringLiteral("-1"));
        params.Add(QStringLiteral("field"), QStringLiteral("name"));
        QString data;
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("mat.finditemlist"), &params, data, false))
            << engine->GetLastError().toStdString();
        EXPECT_EQ(Sorted(ColumnOf(data, QStringLiteral("mat_name"))), Sorted(expected));
    }
}

TEST_P(MatFindOnInstalledEngine, TheFindCommandsSplitTheConditionAndAnswerWhatWasConfirmed)
{
    struct Case
    {
        const char *name;
        const char *extra;
        const char *shown;
    };
    // Only "data" exactly marks a condition item; without one the dialog shows a cleared finder.
    const Case cases[] = {{"a condition item", "data", "合同"}, {"an option in capitals", "Data", ""}, {"an option", "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A remembered condition with a different text tells the sources apart. The dialog showing
        // 合同 took it from the command, 旧 would have come from the history, and an empty text is
        // the cleared finder.
        host->RegisterHistoryData(QStringLiteral("MatGetFindCond"), Condition(QStringLiteral("*旧*"), QStringLiteral("-1"),
                                                                               QStringLiteral("name")));
        // Starts with a text no case expects. If the act never ran, the comparison below would
        // fail even for the cases that expect an empty text.
        QString shown = QStringLiteral("stale");
        QStringList kinds;
        WhenModal(&context, QStringLiteral("frmMatGetFindCond"), [&](QDialog *d) {
            shown = Finder(d)->FindContentEdit()->text();
            for (int i = 0; i < Finder(d)->MatTypeCombo()->count(); ++i)
                kinds << Finder(d)->MatTypeCombo()->itemText(i);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("查找法律资料"));
            Finder(d)->CancelButton()->click();
        });
        QString answer;
        EXPECT_TRUE(Run(FindCmd("mat.finditems", Condition(QStringLiteral("*合同*"), QStringLiteral("-1"), QStringLiteral("name")),
                                {}, QString::fromLatin1(c.extra)),
                        answer));
        EXPECT_EQ(answer, QString());
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        // Every kind is offered.
        EXPECT_EQ(kinds, (QStringList{QStringLiteral("（未指定）"), QStringLiteral("图书"), QStringLiteral("电子文档"),
                                      QStringLiteral("网络链接")}));
    }

    // The condition alone: no search runs, even one that would fail.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("mat.finditemlist"),
        QStringLiteral("<functiondef name='mat.finditemlist'><function name='public.getdata'><param name='sql'>SELECT _guid_ "
                       "FROM d_mat_missing</param></function></functiondef>")));
    // Messages are counted from here. The check after this run finds none, so the single message
    // counted further down belongs to the failing search.
    messages.shown.clear();
    WhenModal(&context, QStringLiteral("frmMatGetFindCond"), [](QDialog *d) {
        Finder(d)->FindContentEdit()->setText(QStringLiteral("判例"));
        Finder(d)->FindButton()->click();
    });
    QString answer;
    ASSERT_TRUE(Run(HostFixture::Cmd(QStringLiteral("mat.getfindcondition")), answer)) << answer.toStdString();
    // The panel puts the stars around the bare text, so 判例 becomes *判例*, while the untouched kind
    // and field give -1 and name. Comparing the whole string also fixes the order of the columns.
    EXPECT_EQ(answer, QStringLiteral("<row><col name=\"data\" value=\"*判例*\"/><col name=\"type\" value=\"-1\"/>"
                                     "<col name=\"field\" value=\"name\"/></row>"));
    EXPECT_TRUE(messages.shown.empty());

    // A failing search: the message, the dialog still open without a choice, the history holding the
    // condition.
    bool open = false;
    WhenModal(&context, QStringLiteral("frmMatGetFindCond"), [&](QDialog *d) {
        Finder(d)->FindContentEdit()->setText(QStringLiteral("网站"));
        Finder(d)->FindButton()->click();
        // Read straight after the click, while the act still runs: a dialog that had accepted the
        // search would be hidden by now. WhenModal then rejects it, which is why the command ends
        // with true and an empty answer.
        open = d->isVisible();
    });
    EXPECT_TRUE(Run(HostFixture::Cmd(QStringLiteral("mat.finditems")), answer));
    EXPECT_EQ(answer, QString());
    EXPECT_TRUE(open);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The condition is remembered although the search failed, so the user does not have to type it
    // again the next time.
    EXPECT_EQ(ColOf(host->GetRegisteredHistoryData(QStringLiteral("MatGetFindCond")), QStringLiteral("data")),
              QStringLiteral("*网站*"));
}

TEST_P(MatFindOnInstalledEngine, TheDialogStartsFromItsDefaultAndNamesTheFoundRows)
{
    frmMatGetFindCond dialog;
    // The host must be set before Load, which fills the panel from the host's history, or from the
    // default when there is none.
    dialog.SetHostObj(host.get());
    ASSERT_NO_THROW(dialog.Load());
    // No history: an empty text, any kind, the name field.
    EXPECT_EQ(dialog.Finder()->FindContentEdit()->text(), QString());
    EXPECT_EQ(dialog.Finder()->MatTypeCombo()->currentText(), QStringLiteral("（未指定）"));
    EXPECT_EQ(dialog.Finder()->ContentFieldCombo()->currentText(), QStringLiteral("资料名称，描述内容"));
    dialog.show();
    dialog.Finder()->FindContentEdit()->setText(QStringLiteral("合同"));
    Shot(&dialog, QStringLiteral("frmMatGetFindCond"));
    // The dialog has to be at least as high as its panel needs, or the panel's lower controls
    // would be cut off.
    EXPECT_GE(dialog.height(), dialog.Finder()->ClientHeight());
    // The search runs within the click, without an event loop, so InputOK and the found data can
    // be read on the next lines.
    dialog.Finder()->FindButton()->click();
    ASSERT_TRUE(dialog.InputOK());
    QString found;
    ASSERT_TRUE(dialog.GetFoundDataList(found));
    EXPECT_EQ(Sorted(ColumnOf(found, QStringLiteral("mat_name"))), Sorted({QStringLiteral("合同*通则"), QStringLiteral("民法典释义")}));
    QString compound;
    ASSERT_TRUE(dialog.GetCompoundData(compound));
    PcuDataset answer;
    ASSERT_TRUE(answer.Parse(compound));
    QString condition;
    answer.GetDataRow(QStringLiteral("condition"), 1, condition);
    EXPECT_EQ(ColOf(condition, QStringLiteral("type")), QStringLiteral("-1"));
    dialog.Unload();

    // A search that fails keeps the dialog open without a choice; the history has the condition.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("mat.finditemlist"),
        QStringLiteral("<functiondef name='mat.finditemlist'><function name='public.getdata'><param name='sql'>SELECT _guid_ "
                       "FROM d_mat_missing</param></function></functiondef>")));
    frmMatGetFindCond failing;
    failing.SetHostObj(host.get());
    failing.Load();
    // The first dialog stored its confirmed condition in the history, and this new one starts from
    // it, with the surrounding stars taken off again.
    EXPECT_EQ(failing.Finder()->FindContentEdit()->text(), QStringLiteral("合同"));
    failing.show();
    failing.Finder()->FindContentEdit()->setText(QStringLiteral("判例"));
    messages.shown.clear();
    failing.Finder()->FindButton()->click();
    EXPECT_FALSE(failing.InputOK());
    EXPECT_TRUE(failing.isVisible());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ColOf(host->GetRegisteredHistoryData(QStringLiteral("MatGetFindCond")), QStringLiteral("data")),
              QStringLiteral("*判例*"));
    failing.Unload();
}

TEST_P(MatFindOnInstalledEngine, TheFinderChoosesTheSelectedRowsOfItsLastSearchInListOrder)
{
    QStringList captions;
    QString emptyText;
    bool viewOnlyWhenFocused = false;
    bool chooseOff = false;
    WhenModal(&context, QStringLiteral("frmMatFind"), [&](QDialog *d) {
        auto *list = FindControl<PucDataList>(d, "pdlList");
        PucListView *grid = list->DataListControl();
        // Gathered here and compared after the command has returned, when the window may no longer
        // be used.
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            captions << grid->model()->headerData(i, Qt::Horizontal).toString();
        // The panel's own cancel button is hidden because this window has one of its own,
        // cmdCancel.
        EXPECT_FALSE(Finder(d)->CancelButton()->isVisible());
        EXPECT_FALSE(FindControl<QPushButton>(d, "cmdOK")->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(d, "cmdView")->isEnabled());
        // A search without result: the list's text one line down, set by the search.
        EXPECT_NE(grid->EmptyText(), kNothingFound);
        Finder(d)->FindContentEdit()->setText(QStringLiteral("没有这种资料"));
        Finder(d)->FindButton()->click();
        EXPECT_EQ(list->DataCount(), 0);
        emptyText = grid->EmptyText();
        d->resize(720, 360);
        Shot(d, QStringLiteral("frmMatFind-empty"));
        // The books, then the documents: only the last search's rows may be chosen.
        Finder(d)->FindContentEdit()->setText(QStringLiteral("*"));
        // Index 1 is the books entry of the kind list and index 0, used below, is the unspecified
        // one. The second search widens the list from the two books to all six visible materials.
        Finder(d)->MatTypeCombo()->setCurrentIndex(1);
        Finder(d)->FindButton()->click();
        // A failed assertion leaves the act and not the test. WhenModal then rejects the window,
        // which is still open, so the command returns and the test does not hang.
        ASSERT_EQ(list->DataCount(), 2);
        Finder(d)->MatTypeCombo()->setCurrentIndex(0);
        Finder(d)->FindButton()->click();
        // The name sorted descending decides the order of the answer.
        grid->SortByColumn(list->GetReportControlColItemIndex(QStringLiteral("mat_name")), false);
        // A focused row that is not selected: view only.
        SelectRows(list, {kCode});
        // NoUpdate moves the focus without selecting, and clearSelection leaves the focus where it
        // is. The outcome is a current row with nothing selected, which must allow viewing but not
        // choosing.
        grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        grid->selectionModel()->clearSelection();
        viewOnlyWhenFocused = FindControl<QPushButton>(d, "cmdView")->isEnabled() &&
                              !FindControl<QPushButton>(d, "cmdOK")->isEnabled();
        // Nothing selected with the button forced on: told, and the window stays.
        FindControl<QPushButton>(d, "cmdOK")->setEnabled(true);
        messages.shown.clear();
        FindControl<QPushButton>(d, "cmdOK")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages.texts(), QStringList{kNothingChosen});
        // Selected in an order that differs from the list's: star, percent, court here, while the
        // answer must read court, star, percent. The order of clicking must not show through.
        SelectRows(list, {kStar, kPercent, kCourt});
        chooseOff = !FindControl<QPushButton>(d, "cmdOK")->isEnabled();
        Shot(d, QStringLiteral("frmMatFind-found"));
        FindControl<QPushButton>(d, "cmdOK")->click();
    });
    QString answer;
    ASSERT_TRUE(Run(HostFixture::Cmd(QStringLiteral("mat.find"), {QStringLiteral("oktext=使用")}), answer)) << answer.toStdString();
    EXPECT_TRUE(viewOnlyWhenFocused);
    EXPECT_FALSE(chooseOff);
    EXPECT_EQ(emptyText, kNothingFound);
    PcuDataset chosen;
    ASSERT_TRUE(chosen.Parse(answer)) << answer.toStdString();
    // The answer holds a single block, R, with the chosen rows.
    ASSERT_EQ(chosen.GetDataCount(), 1);
    QString block;
    ASSERT_TRUE(chosen.GetData(QStringLiteral("R"), block)) << answer.toStdString();
    // 最高法网站, 合同*通则, 100%_完成 by name descending.
    EXPECT_EQ(ColumnOf(block, QStringLiteral("_guid_")), (QStringList{kCourt, kStar, kPercent}));
    EXPECT_EQ(ColumnOf(block, QStringLiteral("mat_type")), (QStringList{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2")}));
    // The first three columns are left out of the comparison.
    EXPECT_EQ(captions.mid(3), (QStringList{QStringLiteral("编　号"), QStringLiteral("名　称"), QStringLiteral("作　者"),
                                            QStringLiteral("地　址"), QStringLiteral("简要说明"), QStringLiteral("备　注")}));
    EXPECT_EQ(ColOf(host->GetRegisteredHistoryData(QStringLiteral("MatFind")), QStringLiteral("data")), QStringLiteral("*"));

    // Closed: 2 without an answer.
    QString result = QStringLiteral("stale");
    // A row is selected before cancelling, so the empty result shows that a selection alone is not
    // an answer. The value stale in front would remain if the command did not clear it.
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.find")), result,
                     {[](QDialog *d) {
                         Finder(d)->FindContentEdit()->setText(QStringLiteral("合同"));
                         Finder(d)->FindButton()->click();
                         SelectRows(FindControl<PucDataList>(d, "pdlList"), {kStar});
                         FindControl<QPushButton>(d, "cmdCancel")->click();
                     }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(result, QString());
}

TEST_P(MatFindOnInstalledEngine, AFinderWithoutChooseButtonViewsOnADoubleClickAndAnswersNothing)
{
    // Starts as true, the opposite of what is expected, so an act that never ran cannot pass.
    bool okShown = true;
    QString viewed;
    const auto act = [&](QDialog *d) {
        okShown = FindControl<QPushButton>(d, "cmdOK")->isVisible();
        Finder(d)->FindContentEdit()->setText(QStringLiteral("民法典"));
        Finder(d)->FindButton()->click();
        auto *list = FindControl<PucDataList>(d, "pdlList");
        ASSERT_TRUE(list->SelectDataItem(kCode));
        // Armed inside the act and before the signal, because the book's window opens modally
        // within the emit and blocks it. Once the name is read, WhenModal rejects that window and
        // control comes back to the finder.
        WhenModal(&context, QStringLiteral("frmMatItemBook"), [&](QDialog *book) { viewed = TextOf(book, "txtName"); });
        // The signal is emitted by hand with the row's key, in place of a mouse double-click.
        // kCode is a book, so the book window is the one to wait for.
        Q_EMIT list->RowDblClick(kCode, QString(), QStringLiteral("mat_name"));
        EXPECT_TRUE(d->isVisible());
    };
    QString result = QStringLiteral("stale");
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.find"), {QStringLiteral("showokbutton=0")}), result, {act}),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(result, QString());
    EXPECT_FALSE(okShown);
    EXPECT_EQ(viewed, QStringLiteral("民法典释义"));
}

TEST_P(MatFindOnInstalledEngine, TheFinderKeepsNoRowsOfAFailedSearchAndNoHistoryOfARefusedOne)
{
    frmMatFind window;
    window.SetHostObj(host.get());
    window.Load();
    window.show();
    auto *finder = window.findChild<PucFindMat *>(QStringLiteral("pfmFind"));
    auto *list = window.findChild<PucDataList *>(QStringLiteral("pdlList"));
    ASSERT_NE(finder, nullptr);
    ASSERT_NE(list, nullptr);
    // No history: the default condition with the name field chosen.
    EXPECT_EQ(finder->ContentFieldCombo()->currentText(), QStringLiteral("资料名称，描述内容"));
    // The panel refuses an empty text: nothing is kept.
    messages.shown.clear();
    finder->FindButton()->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入待查找的内容。")});
    // A refused text never becomes a search, so it leaves no history. A search that was started
    // and then failed is remembered, as the condition dialog's tests show.
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("MatFind")), QString());
    EXPECT_EQ(list->DataCount(), 0);

    finder->FindContentEdit()->setText(QStringLiteral("合同"));
    finder->FindButton()->click();
    // Two rows must be there first, or the empty list after the failing search would prove
    // nothing.
    ASSERT_EQ(list->DataCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("mat.finditemlist"),
        QStringLiteral("<functiondef name='mat.finditemlist'><function name='public.getdata'><param name='sql'>SELECT _guid_ "
                       "FROM d_mat_missing</param></function></functiondef>")));
    messages.shown.clear();
    // The same condition once more; just the data function behind it has changed. The rows of the
    // earlier search must go, as otherwise they could be chosen as if this search had found them.
    finder->FindButton()->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(list->DataCount(), 0);
    EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->isEnabled());
    EXPECT_FALSE(window.InputOK());
    window.Unload();
}

TEST_P(MatFindOnInstalledEngine, TheFinderGrowsWithItsPanelAndShowsTheKindIconsOfTheStrip)
{
    frmMatFind window;
    window.SetHostObj(host.get());
    window.Load();
    StripSkin skin;
    window.SetSkin(&skin);
    window.show();
    auto *finder = window.findChild<PucFindMat *>(QStringLiteral("pfmFind"));
    auto *splitter = window.findChild<QSplitter *>(QStringLiteral("splFind"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_GE(splitter->widget(1)->minimumWidth(), 200);
    // Grows for the panel, never shrinks through it.
    window.resize(window.width(), 130);
    // Emitted by hand to make the window react to the panel's height. At 130 it is too low and
    // must grow to the panel's height plus at least 16.
    Q_EMIT finder->ClientHeightChanged();
    const int grown = window.height();
    EXPECT_GE(grown, finder->ClientHeight() + 16);
    window.resize(window.width(), grown + 120);
    Q_EMIT finder->ClientHeightChanged();
    // With room to spare the height must stay: had the window grown to 300, it would be set to 420
    // and remain at 420 after the signal.
    EXPECT_EQ(window.height(), grown + 120);

    finder->FindContentEdit()->setText(QStringLiteral("*"));
    finder->FindButton()->click();
    auto *list = window.findChild<PucDataList *>(QStringLiteral("pdlList"));
    // Six of the seven seeded materials; the clerk's private link is not visible to the
    // administrator.
    ASSERT_EQ(list->DataCount(), 6);
    PucListView *grid = list->DataListControl();
    const qint32 iconItem = list->GetReportControlColItemIndex(QStringLiteral("mat_type_icon"));
    // One material of each kind: a book, a document and a link. Their icon numbers are the kind
    // numbers 1, 2 and 4, and the model must have a picture for each.
    for (const QString &key : {kCode, kPercent, kCourt}) {
        PucRecord *record = list->GetReportRecordByKeyValue(key);
        ASSERT_NE(record, nullptr);
        const qint32 id = record->Icon(iconItem);
        EXPECT_TRUE(id == 1 || id == 2 || id == 4) << id;
        EXPECT_FALSE(grid->RecordModel()->IconOf(id).isNull()) << id;
    }
    // Checks the window's own list of icon numbers as well, so a number listed there without a
    // picture in the strip is noticed even if no seeded row uses it.
    for (const qint32 id : frmMatFind::KindIconIDs())
        EXPECT_FALSE(grid->RecordModel()->IconOf(id).isNull()) << id;
    window.resize(760, qMax(window.height(), 380));
    Shot(&window, QStringLiteral("frmMatFind-icons"));
    window.Unload();
}

TEST(MatFindSelectedList, RowsComeInTheKeysOrderAndUnknownKeysAreSkipped)
{
    // Built by hand, so no database is needed. The first row is a header row with the column name
    // as its value, as in a real result.
    const QString found = QStringLiteral(
        "<data><row index='0'><col name='_guid_' value='_guid_'/></row>"
        "<row index='1'><col name='_guid_' value='{A}'/><col name='mat_name' value='甲'/></row>"
        "<row index='2'><col name='_guid_' value='{B}'/><col name='mat_name' value='乙'/></row></data>");
    QString list;
    // The keys B, X, A give 乙 and then 甲: the order comes from the key list and not from the data,
    // and X, which matches no row, is skipped without an error.
    ASSERT_TRUE(frmMatFind::BuildSelectedDataList(
        found, QStringLiteral("<row><col name='_guid_' value='{B}'/><col name='_guid_' value='{X}'/><col name='_guid_' value='{A}'/></row>"),
        list));
    PcuDataset dataset;
    ASSERT_TRUE(dataset.Parse(list));
    QString block;
    ASSERT_TRUE(dataset.GetData(QStringLiteral("R"), block)) << list.toStdString();
    EXPECT_EQ(ColumnOf(block, QStringLiteral("mat_name")), (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
    // A key list that does not parse: no list, the reason.
    QString why;
    EXPECT_FALSE(frmMatFind::BuildSelectedDataList(found, QStringLiteral("<row"), list, &why));
    // The list still held the rows of the first call, so this shows that a failure empties it.
    EXPECT_EQ(list, QString());
    EXPECT_FALSE(why.isEmpty());
}

TEST(MatFindSearchParameters, TheConditionGoesInTheFunctionsOrderWithTheKindAsANumber)
{
    struct Case
    {
        const char *name;
        const char *type;
        const char *sent;
    };
    // The function compares the kind as a bound number: no kind, or none readable, is any kind.
    const Case cases[] = {{"a kind", "4", "4"}, {"any kind", "-1", "-1"}, {"no kind", "", "-1"}, {"not a number", "abc", "-1"}};
    // The items go in as field, data, type and must come out as empguid, findstr, type, field. The
    // expected text thus shows that the parameters are arranged anew, with data renamed to
    // findstr, and not copied in the order given.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems condition;
        condition.Add(QStringLiteral("field"), QStringLiteral("link"));
        condition.Add(QStringLiteral("data"), QStringLiteral("*法*"));
        // An empty type leaves the item out, which makes the no-kind case one of a missing item
        // and not of an empty value. It is sent as -1, just like the unreadable abc.
        if (*c.type)
            condition.Add(QStringLiteral("type"), QLatin1String(c.type));
        PcuGeneralItems params;
        frmMatGetFindCond::MatSearchParameters(condition, kAdminEmp, params);
        QString xml;
        params.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        EXPECT_EQ(xml, QStringLiteral("<row><col name=\"empguid\" value=\"%1\"/><col name=\"findstr\" value=\"*法*\"/>"
                                      "<col name=\"type\" value=\"%2\"/><col name=\"field\" value=\"link\"/></row>")
                           .arg(kAdminEmp, QLatin1String(c.sent)));
    }
}

// Runs the TEST_P tests above once for each backend. The two plain TEST cases touch no database
// and run once.
INSTANTIATE_TEST_SUITE_P(Backends, MatFindOnInstalledEngine, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
