// SPDX-License-Identifier: GPL-3.0-or-later
// The data collections without a database: created by class name from the built plugin, their
// identity and column definitions, the list set-up, the refresh over scripted functions (rows, boxes,
// failures, the wrong kind of list), the checks before an edit or a delete and the item commands
// sent through a recording host.
#include "CaseCatDC.h"
#include "DealershipDC.h"
#include "HourChgDC.h"
#include "UserDC.h"

#include "InputTestHost.h"
#include "ListTestSupport.h"
#include "ScriptedDataAccess.h"

#include "ComponentFactory.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "ThisUtils.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Spells out what Hidden("_guid_") would return. Three of the four expected definitions begin with
// it, while DealershipDC's starts with Hidden("_guid_", 0) because its guid column has width 0.
const QString kHiddenGuid = QStringLiteral(
    "<col field=\"_guid_\" caption=\"\" capalign=\"c\" align=\"l\" width=\"4\" visible=\"0\" selectable=\"0\" "
    "removable=\"0\" resizable=\"0\" editable=\"0\" sortable=\"0\"/>");

// Builds the expected XML of a visible column. The result is compared as plain text, so the order
// and spacing of the attributes count as much as their values.
QString Shown(const char *field, const QString &caption, int width, char align = 'l')
{
    // The multi-argument arg() fills the markers in one pass, so a caption that held something
    // like "%3" would not be substituted again. That overload takes only strings, hence the
    // conversion of the width and the alignment.
    return QStringLiteral("<col field=\"%1\" caption=\"%2\" capalign=\"c\" align=\"%3\" width=\"%4\" visible=\"1\" "
                          "selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"0\" sortable=\"1\"/>")
        .arg(QLatin1String(field), caption, QChar(QLatin1Char(align)), QString::number(width));
}

// The hidden counterpart of Shown: no caption, and every permission switched off. Only the width
// varies, from the usual 4 to the 0 of DealershipDC.
QString Hidden(const char *field, int width = 4)
{
    return QStringLiteral("<col field=\"%1\" caption=\"\" capalign=\"c\" align=\"l\" width=\"%2\" visible=\"0\" "
                          "selectable=\"0\" removable=\"0\" resizable=\"0\" editable=\"0\" sortable=\"0\"/>")
        .arg(QLatin1String(field), QString::number(width));
}

// A host that also notes the data-change ids it was asked for.
class CollectionTestHost : public InputTestHost
{
public:
    // Kept in the order of asking, repeats included, so that a test can tell a second attachment
    // of the host from the first.
    QList<qint32> askedListeners;
    // Handed out for whatever id is asked, so a collection's kept listener can be checked by
    // address. The host owns it.
    QObject listener;

    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) override
    {
        askedListeners << eDCID;
        return &listener;
    }
};

// What one collection is expected to say about itself. Tests that must hold for all four
// collections loop over a table of these instead of repeating the literals.
struct Identity
{
    const char *className;
    QString guid;
    qint32 dataChangeID;
    // The ending of the collection's command names: "user" turns "mgmt.edit" into "mgmt.edituser".
    QString entity;
    // Used in two ways: compared as a whole with ColumnDefinition(), and parsed to get the field
    // order a list should have after its set-up.
    QString columns;
};

// The table is a function-local static, built on the first call and kept until the program ends,
// so the references that the loops take into it stay valid.
const std::vector<Identity> &Identities()
{
    // The _name_ column of CaseCatDC also carries treecolumn="1" directly after its caption. Shown
    // has no parameter for that, so the attribute is spliced in by replacing the caption text.
    static const std::vector<Identity> table{
        {"UserDC", QStringLiteral("{0BDABFF7-7E81-42c9-9DB5-B97E700C0431}"), 6003, QStringLiteral("user"),
         QStringLiteral("<def>") + kHiddenGuid + Shown("user_id", QStringLiteral("登录名"), 100) +
             Shown("user_name", QStringLiteral("员工姓名"), 100) + Shown("role_name", QStringLiteral("用户角色"), 100) +
             Shown("build_in_flag", QStringLiteral("系统内置"), 60) + QStringLiteral("</def>")},
        {"CaseCatDC", QStringLiteral("{4C672ED8-F46A-48bc-83E0-099263A39600}"), 6004, QStringLiteral("casecat"),
         QStringLiteral("<def>") + kHiddenGuid + Hidden("_pguid_") + Hidden("case_type_flag") + Hidden("_uid_") +
             Shown("_name_", QStringLiteral("法律部门"), 180)
                 .replace(QStringLiteral("caption=\"法律部门\""), QStringLiteral("caption=\"法律部门\" treecolumn=\"1\"")) +
             Shown("_code_", QStringLiteral("缩写代码"), 60) + Shown("case_ss_flag", QStringLiteral("诉讼类"), 60, 'c') +
             Shown("case_fs_flag", QStringLiteral("非诉讼类"), 60, 'c') +
             Shown("case_zc_flag", QStringLiteral("仲裁类"), 60, 'c') + Shown("_desc_", QStringLiteral("详细说明"), 200) +
             QStringLiteral("</def>")},
        {"HourChgDC", QStringLiteral("{3D8E3812-5BC0-4b24-BCF1-1239EDE4E01F}"), 6011, QStringLiteral("hourchg"),
         QStringLiteral("<def>") + kHiddenGuid + Shown("_name_", QStringLiteral("小时计费项目"), 180) +
             QStringLiteral("</def>")},
        {"DealershipDC", QStringLiteral("{5E2B7C41-9A3D-4F86-B1C7-2D8E6A4F9B03}"), 6000, QStringLiteral("dealership"),
         QStringLiteral("<def>") + Hidden("_guid_", 0) + Shown("id", QStringLiteral("编号"), 100) +
             Shown("_desc_", QStringLiteral("代理权限"), 200) + QStringLiteral("</def>")},
    };
    return table;
}

// Constructs a collection without the factory and without a host. A name that matches none of the
// three comparisons gives a DealershipDC, so a new row in Identities() needs its own branch here,
// or it would be tested against the wrong class.
std::unique_ptr<clsDataCollection> MakeDirect(const QString &sClass)
{
    if (sClass == u"UserDC")
        return std::make_unique<UserDC>();
    if (sClass == u"CaseCatDC")
        return std::make_unique<CaseCatDC>();
    if (sClass == u"HourChgDC")
        return std::make_unique<HourChgDC>();
    return std::make_unique<DealershipDC>();
}

// Builds a "user.getitems" answer from pairs of guid and flag. The login is derived from the guid,
// so "{U-0}" gets "id{U-0}" and a cell can be traced back to its row; name and role are the same
// in all rows.
QString UserRows(const QList<std::pair<QString, QString>> &cFlags)
{
    QList<TestRow> rows;
    for (const auto &[guid, flag] : cFlags) {
        rows << TestRow{{QStringLiteral("_guid_"), guid},
                        {QStringLiteral("user_id"), QStringLiteral("id") + guid},
                        {QStringLiteral("user_name"), QStringLiteral("张明")},
                        {QStringLiteral("role_name"), QStringLiteral("律师")},
                        {QStringLiteral("build_in_flag"), flag}};
    }
    return DataXml(rows);
}

// The single-row form that answers "user.getitem". It holds only guid, login and flag; the checks
// before an edit or a delete are exercised through the flag.
QString UserRow(const QString &sGuid, const QString &sFlag)
{
    return RowXml({{QStringLiteral("_guid_"), sGuid}, {QStringLiteral("user_id"), QStringLiteral("zhang")},
                   {QStringLiteral("build_in_flag"), sFlag}});
}

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. Within one
// test the host, the engine and the list are shared by all loop passes, which is why the loops
// clear the logs themselves.
class CollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be in place before a collection gets the host, because SetHostObject is where the
        // collection picks up the engine it keeps.
        host.dataAccess = &engine;
        // The handler reads refusal when a command arrives, not when it is installed, so a test
        // can switch from accepting to refusing halfway. An empty text accepts the command; any
        // other text is returned as the error together with false.
        host.commands = [this](const QString &, QString &, QString &sError) {
            sError = refusal;
            return refusal.isEmpty();
        };
    }

    // The collection on the recording host.
    template <class T>
    std::unique_ptr<T> Make()
    {
        // The concrete type is returned so that tests can call members of the class itself. The
        // pointer lives in the test body and is therefore destroyed before the fixture's host and
        // engine.
        auto collection = std::make_unique<T>();
        collection->SetHostObject(&host);
        return collection;
    }

    // The cell's shown text and box: "text", "[x]" or "[ ]".
    QString Cell(const PucRecord *cRecord, const char *sField) const
    {
        // The column is looked up by field name, so the list must have been through
        // InitializeDataList before a cell can be read.
        const qint32 item = list.GetReportControlColItemIndex(QLatin1String(sField));
        const PucRecordModel *model = list.DataListControl()->RecordModel();
        const QModelIndex index = model->IndexOf(cRecord, item);
        const QString text = model->data(index, Qt::DisplayRole).toString();
        const QVariant box = model->data(index, Qt::CheckStateRole);
        // An invalid value means the cell has no box at all, which differs from an unticked one:
        // the first gives just the text, the second ends in "[ ]".
        if (!box.isValid())
            return text;
        // Text comes before the box, so a flag still shown as a digit would read "1[x]" and fail a
        // comparison with "[x]".
        return text + (box.toInt() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
    }

    CollectionTestHost host;
    ScriptedDataAccess engine;
    PucDataList list;
    // What the host answers to a command; empty means that it accepts.
    QString refusal;
};

} // namespace

// Goes through the component factory, so it covers the registered names as well as the classes.
// Both interfaces are then asked for on the same created object.
TEST(DataCollectionPlugin, CreatesEveryCollectionByItsClassNameWithItsIdentity)
{
    pelk::ComponentFactory factory;
    for (const Identity &id : Identities()) {
        SCOPED_TRACE(id.className);
        const QString object = QStringLiteral("PelkDCService.") + QLatin1String(id.className);
        // The test owns the created object. The interface pointer taken from it below is only
        // another view of it and must not be deleted.
        std::unique_ptr<QObject> created(factory.Create(object));
        // A failed ASSERT leaves the whole test, not just this pass. That is needed here because
        // the following lines use the pointer.
        ASSERT_NE(created, nullptr);
        auto *module = qobject_cast<IPelkModule *>(created.get());
        ASSERT_NE(module, nullptr);
        EXPECT_NE(qobject_cast<IPelkDataCollection *>(created.get()), nullptr);
        EXPECT_EQ(module->ModuleType(), PELK_MODULETYPE_DATACOLLECTION);
        EXPECT_EQ(module->ModuleGUID(), id.guid);
        EXPECT_EQ(module->ModuleObject(), object);
        EXPECT_EQ(module->ModuleName(), QStringLiteral("鹭汀衡卷数据服务"));
        EXPECT_EQ(module->ModuleDesc(), module->ModuleName());
        EXPECT_EQ(module->ModuleVersion(), ThisUtils::GetAppVersion());
        EXPECT_TRUE(module->ModuleIcon16().isNull());
        EXPECT_TRUE(module->ModuleIcon32().isNull());
        EXPECT_EQ(module->GetLastError(), QString());
        QString info;
        ASSERT_TRUE(module->GetModuleInfo(info));
        // The guid and the object name vary by class, while name, title and description share one
        // text. The comparison is literal, down to the single quotes around the values.
        EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='") + id.guid +
                            QStringLiteral("'/><info name='name' value='鹭汀衡卷数据服务'/><info name='title' "
                                           "value='鹭汀衡卷数据服务'/><info name='object' value='") +
                            object + QStringLiteral("'/><info name='desc' value='鹭汀衡卷数据服务'/></moduleinfo>"));
    }
    // The prefix is right but the class is unknown: the factory answers null.
    EXPECT_EQ(factory.Create(QStringLiteral("PelkDCService.NoSuchDC")), nullptr);
}

// The collections are made without a host, so this also shows that a column definition can be read
// before one is set.
TEST(DataCollectionColumns, EachCollectionWritesItsColumnDefinitionExactly)
{
    for (const Identity &id : Identities()) {
        SCOPED_TRACE(id.className);
        EXPECT_EQ(MakeDirect(QLatin1String(id.className))->ColumnDefinition(), id.columns);
    }
}

// The four collections set up the same list one after another. Each pass expects only its own
// fields, so a set-up has to replace the columns left by the previous one.
TEST_F(CollectionTest, InitializeDataListSetsUpADataListAndRefusesAnythingElseSilently)
{
    for (const Identity &id : Identities()) {
        SCOPED_TRACE(id.className);
        std::unique_ptr<clsDataCollection> collection = MakeDirect(QLatin1String(id.className));
        // Without a host: the set-up needs none.
        ASSERT_TRUE(collection->InitializeDataList(&list));
        // The expected order comes from parsing the definition, for example "_guid_ _name_" for
        // HourChgDC.
        QStringList fields;
        for (const PucColumn &column : PucColumn::ReadDefinition(id.columns))
            fields << column.field;
        // The predicate accepts every column, so hidden ones are compared as well.
        EXPECT_EQ(FieldsWhere(list, [](qint32, const PucColumn &) { return true; }), fields.join(u' '));

        // A refresh into the wrong kind of object records its error; a set-up of one records nothing.
        for (const char *function : {"user.getitems", "casecat.getitems", "hourchg.getitems", "dealership.getitems"})
            engine.answers.insert(QLatin1String(function), {});
        QObject notAList;
        // The host is set only now because a refresh, unlike the set-up, needs the engine: without
        // one it would fail earlier with a different error.
        collection->SetHostObject(&host);
        EXPECT_FALSE(collection->RefreshUI(&notAList));
        // Remembers the error of the refresh. Both failed set-ups below must leave exactly this
        // text in place.
        const QString before = collection->GetLastError();
        EXPECT_FALSE(collection->InitializeDataList(&notAList));
        EXPECT_FALSE(collection->InitializeDataList(nullptr));
        EXPECT_EQ(collection->GetLastError(), before);
        // Pins the remembered text to a real message; two empty strings would also have compared
        // equal above without showing that anything was kept.
        EXPECT_EQ(before, QStringLiteral("数据显示列表类型不对。"));
    }
}

// Uses HourChgDC as the sample for behaviour that involves no rows: fixed answers, the option
// store and what is kept from the host.
TEST_F(CollectionTest, TheFrameAnswersItsConstantsAndKeepsOptionsAndHost)
{
    auto collection = Make<HourChgDC>();
    EXPECT_EQ(collection->ExtendedButtonCount(), 0);
    // With a button count of 0 all of these indexes are out of range, the negative one included,
    // and each must give an empty caption.
    for (qint32 index : {-1, 0, 1, 99})
        EXPECT_EQ(collection->ExtendedButtonCaption(index), QString()) << index;
    EXPECT_TRUE(collection->ExtendedButtonClicked(QStringLiteral("{X}"), 0));
    EXPECT_TRUE(collection->ExportUI(QStringLiteral("<export/>")));
    EXPECT_FALSE(collection->DataSpecifierAvailable());
    EXPECT_FALSE(collection->ShowRefreshButton());
    EXPECT_FALSE(collection->ShowExportButton());
    // Filled beforehand so that an untouched argument would show: the call has to overwrite it
    // with an empty string.
    QString specifier = QStringLiteral("old");
    EXPECT_TRUE(collection->GetDefDataSpecifier(specifier));
    EXPECT_EQ(specifier, QString());
    specifier = QStringLiteral("old");
    EXPECT_TRUE(collection->DataSpecifierUI(specifier));
    EXPECT_EQ(specifier, QString());
    // Covers the calls above that answered true, such as the button click and the export: they
    // succeed without sending the host a command.
    EXPECT_TRUE(host.ranCommands.isEmpty());
    // Nothing stored: raising does nothing.
    EXPECT_NO_THROW(collection->RaiseLastError());

    collection->SetOption(QStringLiteral("Colour"), QStringLiteral(" red "));
    // Option names ignore case and values are trimmed. "COLOUR" therefore overwrites "Colour"
    // instead of adding a second item, and "  blue\t" is stored as "blue".
    collection->SetOption(QStringLiteral("COLOUR"), QStringLiteral("  blue\t"));
    ASSERT_EQ(collection->Options().Count(), 1);
    EXPECT_EQ(collection->Options().GetItemValueByName(QStringLiteral("colour")), QStringLiteral("blue"));

    // The listener of the collection's own id and the engine; without a host the listener goes and
    // the engine stays; a later host is asked again.
    EXPECT_EQ(host.askedListeners, QList<qint32>({6011}));
    EXPECT_EQ(collection->KeptListener(), &host.listener);
    EXPECT_EQ(collection->KeptEngine(), &engine);
    collection->SetHostObject(nullptr);
    EXPECT_EQ(collection->KeptListener(), nullptr);
    EXPECT_EQ(collection->KeptEngine(), &engine);
    collection->SetHostObject(&host);
    // Two entries, not three: attaching a null host asks nobody, and attaching the same host again
    // asks anew.
    EXPECT_EQ(host.askedListeners, QList<qint32>({6011, 6011}));
    EXPECT_EQ(collection->KeptListener(), &host.listener);
}

TEST_F(CollectionTest, RefreshReadsTheListFunctionThenChecksTheKindOfList)
{
    auto collection = Make<HourChgDC>();
    ASSERT_TRUE(collection->InitializeDataList(&list));
    // A scripted answer is a pair: the text to return, then the error. An empty error means that
    // the call succeeds.
    engine.answers.insert(QStringLiteral("hourchg.getitems"),
                          {DataXml({{{QStringLiteral("_guid_"), QStringLiteral("{H1}")}, {QStringLiteral("_name_"), QStringLiteral("出庭")}},
                                    {{QStringLiteral("_guid_"), QStringLiteral("{H2}")}, {QStringLiteral("_name_"), QStringLiteral("会见")}}}),
                           {}});
    // Any data specifier reads the same function without parameters.
    ASSERT_TRUE(collection->RefreshUI(&list, QStringLiteral("<row><col name='x' value='1'/></row>")))
        << collection->GetLastError().toStdString();
    EXPECT_EQ(TreeText(list), QStringLiteral("{H1} {H2}"));
    // The log shows the parameters in parentheses. Empty ones prove that the specifier passed
    // above did not reach the function.
    EXPECT_EQ(engine.calls, QStringList({QStringLiteral("hourchg.getitems()")}));

    // The wrong kind of list: the function ran first.
    QObject notAList;
    EXPECT_FALSE(collection->RefreshUI(&notAList));
    EXPECT_EQ(collection->GetLastError(), QStringLiteral("数据显示列表类型不对。"));
    EXPECT_EQ(engine.calls.size(), 2);
    // Now that an error is stored, raising throws, in contrast to the quiet call on a fresh
    // collection.
    EXPECT_THROW(collection->RaiseLastError(), pelk::Error);

    // A failing function: its error, and the list keeps its rows.
    engine.answers[QStringLiteral("hourchg.getitems")] = {{}, QStringLiteral("no such table(ERR#: 1)")};
    EXPECT_FALSE(collection->RefreshUI(&list));
    EXPECT_EQ(collection->GetLastError(), QStringLiteral("no such table(ERR#: 1)"));
    EXPECT_EQ(TreeText(list), QStringLiteral("{H1} {H2}"));

    // An empty answer empties the list; a success clears the error.
    engine.answers[QStringLiteral("hourchg.getitems")] = {};
    EXPECT_TRUE(collection->RefreshUI(&list));
    EXPECT_EQ(list.DataCount(), 0);
    EXPECT_EQ(collection->GetLastError(), QString());

    // Before a host: the missing object.
    HourChgDC lonely;
    // The list is already set up by the other collection, so only the absent engine can be the
    // cause. It is reported as false plus a text, not as an exception.
    EXPECT_FALSE(lonely.RefreshUI(&list));
    EXPECT_EQ(lonely.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
}

// Follows the flag from the scripted row to the cell: the display changes to a box, but the stored
// value does not.
TEST_F(CollectionTest, AUserRowShowsABoxTickedForEveryNonZeroFlagAndNoDigit)
{
    auto collection = Make<UserDC>();
    ASSERT_TRUE(collection->InitializeDataList(&list));
    struct Case
    {
        const char *flag;
        const char *cell;
    };
    // Empty, non-numeric and zero flags leave the box unticked. 2 and -1 tick it just as 1 does,
    // so the rule is "not zero" and not "equals 1".
    const Case cases[] = {{"", "[ ]"}, {"abc", "[ ]"}, {"0", "[ ]"}, {"1", "[x]"}, {"2", "[x]"}, {"-1", "[x]"}};
    QList<std::pair<QString, QString>> flags;
    // The size is read before the append, so case i gets the key "{U-i}", from "{U-0}" to "{U-5}".
    // The loop below relies on flags and cases sharing their indexes.
    for (const Case &c : cases)
        flags.append({QStringLiteral("{U-%1}").arg(flags.size()), QLatin1String(c.flag)});
    engine.answers.insert(QStringLiteral("user.getitems"), {UserRows(flags), {}});
    ASSERT_TRUE(collection->RefreshUI(&list)) << collection->GetLastError().toStdString();
    for (qsizetype i = 0; i < flags.size(); ++i) {
        SCOPED_TRACE(cases[i].flag);
        const PucRecord *record = list.GetReportRecordByKeyValue(flags[i].first);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Cell(record, "build_in_flag"), QLatin1String(cases[i].cell));
        EXPECT_EQ(Cell(record, "user_id"), QStringLiteral("id") + flags[i].first);
        // The flag stays the row's value.
        EXPECT_EQ(record->Value(list.GetReportControlColItemIndex(QStringLiteral("build_in_flag"))), flags[i].second);
    }
}

// Runs an edit and then a delete for each kind of account. The two share the check but word the
// refusal of a built-in account differently.
TEST_F(CollectionTest, AUserMustExistAndNotBeBuiltInBeforeAnEditOrADelete)
{
    auto collection = Make<UserDC>();
    struct Case
    {
        const char *name;
        QString row; // what "user.getitem" answers
        QString editError;
        QString deleteError;
    };
    const QString missing = QStringLiteral("该用户账户不存在，请核实。");
    const QString noEdit = QStringLiteral("该账号系系统内建账号，不能修改。");
    const QString noDelete = QStringLiteral("该账号系系统内建账号，不可以被删除。");
    // An empty answer stands for an account that was not found. As with the boxes, any non-zero
    // number counts as built in, while "abc" counts as ordinary.
    const Case cases[] = {
        {"an unknown account", QString(), missing, missing},
        {"built in", UserRow(QStringLiteral("{U}"), QStringLiteral("1")), noEdit, noDelete},
        {"built in by 2", UserRow(QStringLiteral("{U}"), QStringLiteral("2")), noEdit, noDelete},
        {"built in by -1", UserRow(QStringLiteral("{U}"), QStringLiteral("-1")), noEdit, noDelete},
        {"an ordinary account", UserRow(QStringLiteral("{U}"), QStringLiteral("0")), QString(), QString()},
        {"a flag that is no number", UserRow(QStringLiteral("{U}"), QStringLiteral("abc")), QString(), QString()},
    };
    QWidget parent;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine.answers[QStringLiteral("user.getitem")] = {c.row, {}};
        // Cleared in each pass so that the call and command lists checked below belong to this
        // case alone.
        engine.calls.clear();
        host.ranCommands.clear();
        host.parents.clear();
        // An empty expected error doubles as the expectation of success, so a case cannot
        // contradict itself.
        EXPECT_EQ(collection->EditItemUI(QStringLiteral("{U}"), &parent), c.editError.isEmpty());
        EXPECT_EQ(collection->GetLastError(), c.editError);
        EXPECT_EQ(collection->DeleteItem(QStringLiteral("{U}")), c.deleteError.isEmpty());
        // For a built-in account the text must now be the delete's own, so the error left by the
        // edit has to be replaced.
        EXPECT_EQ(collection->GetLastError(), c.deleteError);
        // Two identical reads: the delete looks the account up again instead of relying on what
        // the edit found.
        EXPECT_EQ(engine.calls, QStringList({QStringLiteral("user.getitem(guid={U})first"),
                                              QStringLiteral("user.getitem(guid={U})first")}));
        if (c.editError.isEmpty()) {
            EXPECT_EQ(host.ranCommands,
                      QStringList({QStringLiteral("<cmd name=\"mgmt.edituser\"><option name=\"guid\" value=\"{U}\"/></cmd>"),
                                   QStringLiteral("<cmd name=\"mgmt.deluser\"><option name=\"guid\" value=\"{U}\"/></cmd>")}));
            // The size is asserted first because the indexing below needs both entries. DeleteItem
            // takes no parent, so its command arrives with a null one.
            ASSERT_EQ(host.parents.size(), 2);
            EXPECT_EQ(host.parents[0], &parent);
            EXPECT_EQ(host.parents[1], nullptr);
        } else {
            // A failed check stops before the host is involved, so the refusal is the collection's
            // own.
            EXPECT_TRUE(host.ranCommands.isEmpty());
        }
    }
    // Viewing reads nothing first, built-in accounts too.
    engine.answers[QStringLiteral("user.getitem")] = {UserRow(QStringLiteral("{U}"), QStringLiteral("1")), {}};
    engine.calls.clear();
    host.ranCommands.clear();
    EXPECT_TRUE(collection->ViewItemUI(QStringLiteral("{U}")));
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_EQ(host.ranCommands.size(), 1);

    // A failing read: the engine's error, no command.
    engine.answers[QStringLiteral("user.getitem")] = {{}, QStringLiteral("disk I/O error(ERR#: 10)")};
    host.ranCommands.clear();
    EXPECT_FALSE(collection->EditItemUI(QStringLiteral("{U}")));
    EXPECT_EQ(collection->GetLastError(), QStringLiteral("disk I/O error(ERR#: 10)"));
    EXPECT_TRUE(host.ranCommands.isEmpty());

    // Before a host the kept engine is missing.
    UserDC lonely;
    EXPECT_FALSE(lonely.DeleteItem(QStringLiteral("{U}")));
    EXPECT_EQ(lonely.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
}

// Covers nesting by parent guid and the split of one flag into three boxes, which only top rows
// show.
TEST_F(CollectionTest, LegalDepartmentsNestAndTopRowsShowTheirCaseKindBoxes)
{
    auto collection = Make<CaseCatDC>();
    ASSERT_TRUE(collection->InitializeDataList(&list));
    // The guid doubles as the name, and an empty parent makes a top row. The flag is passed as
    // text so that non-numeric values can be tried.
    const auto row = [](const char *guid, const char *parent, const char *flag) {
        return TestRow{{QStringLiteral("_guid_"), QLatin1String(guid)},   {QStringLiteral("_pguid_"), QLatin1String(parent)},
                       {QStringLiteral("_uid_"), QString()},              {QStringLiteral("_code_"), QStringLiteral("C")},
                       {QStringLiteral("_name_"), QLatin1String(guid)},   {QStringLiteral("_desc_"), QString()},
                       {QStringLiteral("case_type_flag"), QLatin1String(flag)}};
    };
    engine.answers.insert(QStringLiteral("casecat.getitems"),
                          {DataXml({row("T0", "", "0"), row("T1", "", "1"), row("T5", "", "5"), row("T7", "", "7"),
                                    row("T8", "", "8"), row("S7", "T7", "7"), row("SS", "S7", "x")}),
                           {}});
    ASSERT_TRUE(collection->RefreshUI(&list)) << collection->GetLastError().toStdString();
    // The refresh passes catguid with an empty value, whereas HourChgDC passes no parameter at
    // all.
    EXPECT_EQ(engine.calls, QStringList({QStringLiteral("casecat.getitems(catguid=)")}));
    // Children stand in brackets after their parent: S7 lies under T7, and SS under S7.
    EXPECT_EQ(TreeText(list), QStringLiteral("T0 T1 T5 T7[S7[SS]] T8"));
    struct Case
    {
        const char *guid;
        const char *boxes; // litigation, non-litigation, arbitration
    };
    // The flag is read as bits: 1 for litigation, 2 for non-litigation, 4 for arbitration. So 5 =
    // 1 + 4 ticks the first and third box, 7 ticks all three, and 8 has none of these bits and
    // ticks none. S7 and SS have no boxes; their three empty cells joined by spaces leave just two
    // spaces.
    const Case cases[] = {{"T0", "[ ] [ ] [ ]"}, {"T1", "[x] [ ] [ ]"}, {"T5", "[x] [ ] [x]"}, {"T7", "[x] [x] [x]"},
                          {"T8", "[ ] [ ] [ ]"}, {"S7", "  "},          {"SS", "  "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guid);
        const PucRecord *record = list.GetReportRecordByKeyValue(QLatin1String(c.guid));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Cell(record, "case_ss_flag") + u' ' + Cell(record, "case_fs_flag") + u' ' + Cell(record, "case_zc_flag"),
                  QLatin1String(c.boxes));
    }

    // A top row whose flag is no number fails the refresh once the rows are loaded.
    engine.answers[QStringLiteral("casecat.getitems")] = {DataXml({row("T0", "", "")}), {}};
    // The non-numeric flag "x" of SS did no harm above because SS is not a top row; here an empty
    // flag on a top row is enough to fail.
    EXPECT_FALSE(collection->RefreshUI(&list));
    EXPECT_EQ(collection->GetLastError(), QStringLiteral("类型不匹配(ERR#: 13)"));
}

// The same check as for users but without a built-in rule: existing is enough, and edit and delete
// share one message.
TEST_F(CollectionTest, AnAgencyAuthorityMustExistBeforeAnEditOrADelete)
{
    auto collection = Make<DealershipDC>();
    const QString missing = QStringLiteral("该用代理权限不存在，请核实。");
    // The read succeeds but returns nothing, which is how an unknown guid looks to the collection.
    engine.answers.insert(QStringLiteral("dealership.getitem"), {});
    EXPECT_FALSE(collection->EditItemUI(QStringLiteral("{D}")));
    EXPECT_EQ(collection->GetLastError(), missing);
    EXPECT_FALSE(collection->DeleteItem(QStringLiteral("{D}")));
    EXPECT_EQ(collection->GetLastError(), missing);
    EXPECT_TRUE(host.ranCommands.isEmpty());
    // Viewing sends its command all the same.
    EXPECT_TRUE(collection->ViewItemUI(QStringLiteral("{D}")));
    EXPECT_EQ(host.ranCommands.size(), 1);

    engine.answers[QStringLiteral("dealership.getitem")] = {
        RowXml({{QStringLiteral("_guid_"), QStringLiteral("{D}")}, {QStringLiteral("id"), QStringLiteral("3")}}), {}};
    EXPECT_TRUE(collection->EditItemUI(QStringLiteral("{D}")));
    EXPECT_TRUE(collection->DeleteItem(QStringLiteral("{D}")));
    EXPECT_EQ(engine.calls.last(), QStringLiteral("dealership.getitem(guid={D})first"));
    // The log is not cleared in this test, so the three are the earlier view plus this edit and
    // delete.
    EXPECT_EQ(host.ranCommands.size(), 3);
}

TEST_F(CollectionTest, EveryButtonSendsItsCommandAndARefusalAnswersFalseWithTheHostsText)
{
    // Items that exist and are not built in, so that the checks let every command through.
    engine.answers.insert(QStringLiteral("user.getitem"), {UserRow(QStringLiteral("{G}"), QStringLiteral("0")), {}});
    // A row with nothing but its guid is enough, since the check only asks whether the item
    // exists.
    engine.answers.insert(QStringLiteral("dealership.getitem"), {RowXml({{QStringLiteral("_guid_"), QStringLiteral("{G}")}}), {}});
    const QString guid = QStringLiteral("<option name=\"guid\" value=\"{G}\"/>");
    QWidget parent;
    for (const Identity &id : Identities()) {
        SCOPED_TRACE(id.className);
        std::unique_ptr<clsDataCollection> collection = MakeDirect(QLatin1String(id.className));
        collection->SetHostObject(&host);
        host.ranCommands.clear();
        host.parents.clear();
        // The previous pass ends with a refusal set. Without this reset the next collection's
        // first command would be turned down.
        refusal.clear();
        ASSERT_TRUE(collection->AddItemUI(&parent)) << collection->GetLastError().toStdString();
        ASSERT_TRUE(collection->EditItemUI(QStringLiteral("{G}"), &parent)) << collection->GetLastError().toStdString();
        ASSERT_TRUE(collection->ViewItemUI(QStringLiteral("{G}"), &parent)) << collection->GetLastError().toStdString();
        ASSERT_TRUE(collection->DeleteItem(QStringLiteral("{G}"))) << collection->GetLastError().toStdString();
        // Builds the expected command text. For UserDC, "edit" gives "mgmt.edituser" with the guid
        // option inside, while "new" gives a self-closing "mgmt.newuser", as there is no item yet.
        // The stated return type makes both branches yield a QString.
        const auto cmd = [&](const char *action, bool withGuid) -> QString {
            const QString name = QStringLiteral("mgmt.") + QLatin1String(action) + id.entity;
            if (withGuid)
                return QStringLiteral("<cmd name=\"") + name + QStringLiteral("\">") + guid + QStringLiteral("</cmd>");
            return QStringLiteral("<cmd name=\"") + name + QStringLiteral("\"/>");
        };
        EXPECT_EQ(host.ranCommands, QStringList({cmd("new", false), cmd("edit", true), cmd("view", true), cmd("del", true)}));
        // The parentheses keep the macro from splitting the braced list at its commas. The last
        // entry is null because a delete is sent without a parent.
        EXPECT_EQ(host.parents, (QList<QPointer<QWidget>>{&parent, &parent, &parent, nullptr}));

        // The host's refusal is the collection's error, whatever the button.
        refusal = QStringLiteral("您没有使用该功能的权限。");
        // Each lambda has a type of its own, so std::function is what lets the four calls share an
        // array. They leave out the parent, which also exercises its default.
        const std::function<bool()> calls[] = {[&] { return collection->AddItemUI(); },
                                               [&] { return collection->EditItemUI(QStringLiteral("{G}")); },
                                               [&] { return collection->ViewItemUI(QStringLiteral("{G}")); },
                                               [&] { return collection->DeleteItem(QStringLiteral("{G}")); }};
        for (const auto &call : calls) {
            EXPECT_FALSE(call());
            EXPECT_EQ(collection->GetLastError(), refusal);
        }
    }
}
