// SPDX-License-Identifier: GPL-3.0-or-later
// The template and material group helpers against a seeded firm database on both backends, through
// the host's engine: the two trees, the lists of a group, the shared templates and a saved search,
// new, renamed and deleted groups, memberships, and who may change which group.
#include "HostDataDbFixture.h"
#include "TplMgmtSeed.h"

#include "clsCHLMatMgmtHelper.h"
#include "clsCHLTplMgmtHelper.h"

#include "PcuGeneralItems.h"

#include "PelkGuid.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace {

using namespace tplmgmt;

// One column of every row but the header, in order.
QStringList ColumnOf(const QString &sXml, const char *sCol)
{
    // One entry per row, whatever the row holds: ColumnOfTree depends on that to pair two columns
    // of the same text by position.
    QStringList values;
    if (sXml.isEmpty())
        return values;
    pelk::xml::Document doc;
    if (!doc.loadXml(sXml))
        return {QStringLiteral("<unreadable>")};
    // Written as not(@index='0'), which keeps rows that have no index attribute at all, such as
    // those in the search result files below. The leading // finds rows at any depth.
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        const pelk::xml::Node col = row.selectSingleNode(QStringLiteral("col[@name='%1']").arg(QLatin1String(sCol)));
        // A column that is absent gives "<missing>", so it can be told from one whose value is
        // empty, and the list keeps its length.
        values.append(col.isNull() ? QStringLiteral("<missing>") : col.attribute(QStringLiteral("value")));
    }
    return values;
}

// One column of the rows of one tree (their "tree_guid", case aside); every row's without a tree.
QStringList ColumnOfTree(const QString &sXml, const char *sCol, const QString &sTree)
{
    // An empty tree GUID means the text holds one tree only, so nothing is filtered. The same
    // comparison thus works whether or not the helper split its answer.
    if (sTree.isEmpty())
        return ColumnOf(sXml, sCol);
    const QStringList trees = ColumnOf(sXml, "tree_guid");
    const QStringList values = ColumnOf(sXml, sCol);
    QStringList kept;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The two lists run in parallel, row by row. Case is ignored because a root may be set in
        // lower case while the rows carry the stored upper-case form.
        if (trees.value(i).compare(sTree, Qt::CaseInsensitive) == 0)
            kept.append(values[i]);
    }
    return kept;
}

// Keeps one template helper and one material helper on the host of the fixture. Both derive from
// clsCHLGroupMgmtHelper, so tests of what the two have in common run over pointers to that base.
// The start is the seeded data, both firm roots set as options, and the ordinary employee
// zhangming logged on.
class GroupMgmtHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        HostDataOnFirmDatabase::SetUp();
        // ASSERT in the base SetUp returns from that function only, so its outcome is looked at
        // before any rows are seeded.
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        SetRootOptions(kTplRoot, kMatRoot);
        ASSERT_NO_FATAL_FAILURE(LogOnAs(kUser, QStringLiteral("zhangming"), kEmp));
    }

    // The options name the group that heads the firm's tree of each family. Tests pass an empty
    // text, an unknown GUID or another group here to see how the tree reads react.
    void SetRootOptions(const QString &sTplRoot, const QString &sMatRoot)
    {
        option.SetOption(QStringLiteral("TplRootGUID"), sTplRoot, QStringLiteral("@database"), QStringLiteral("general"));
        option.SetOption(QStringLiteral("MatRootGUID"), sMatRoot, QStringLiteral("@database"), QStringLiteral("general"));
    }

    // Switches the session to another employee and then hands the host to both helpers, so a test
    // can change the user in one call. The first argument is the user's GUID, the second the
    // log-on name, the third the employee's GUID, which private groups hang on.
    void LogOnAs(const QString &sUser, const QString &sUserID, const QString &sEmp)
    {
        ASSERT_NO_FATAL_FAILURE(LogOn(sUser, sUserID, sEmp));
        tpl.SetHostObj(host.get());
        mat.SetHostObj(host.get());
    }

    QString Scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

    QString TplGroupName(const QString &sGUID)
    {
        return Scalar(QStringLiteral("SELECT _name_ FROM d_tpl_group WHERE _guid_ = $1"), {sGUID});
    }

    // The number comes back as text, so it is compared with "0" or "7", or with an earlier result
    // of the same query.
    QString Count(const QString &sql, const QVariantList &values = {}) { return Scalar(sql, values); }

    clsCHLTplMgmtHelper tpl;
    clsCHLMatMgmtHelper mat;
};

TEST_P(GroupMgmtHelperOnFirmDatabase, BothTreesOfEachFamilyRootFirstAndParentsBeforeChildren)
{
    QString system;
    QString own;
    ASSERT_TRUE(tpl.GetSystemAndPrivateGroupData(system, own)) << tpl.GetLastError().toStdString();
    // A group's path is its parent's path plus eight characters. A parent therefore comes before
    // its children, and the firm's child group stands right behind its own parent and ahead of the
    // system group.
    EXPECT_EQ(ColumnOf(system, "path_str"),
              (QStringList{kTplRootPath, kFirmGroupPath, kFirmChildPath, kSystemGroupPath}));
    EXPECT_EQ(ColumnOf(system, "system_flag"), (QStringList{"1", "0", "0", "1"}));
    EXPECT_EQ(ColumnOf(own, "_name_"), (QStringList{"张明的模板", "我的合同", "草稿"}));

    ASSERT_TRUE(mat.GetSystemAndPrivateGroupData(system, own)) << mat.GetLastError().toStdString();
    EXPECT_EQ(ColumnOf(system, "_name_"), (QStringList{"本所资料", "图书", "电子文档", "判例", "网络链接"}));
    // The root has kind 0. The fourth group lies below the third and shows the same kind, 2.
    EXPECT_EQ(ColumnOf(system, "material_type"), (QStringList{"0", "1", "2", "2", "4"}));
    EXPECT_EQ(ColumnOf(own, "_name_"), (QStringList{"张明的资料", "笔记"}));
}

TEST_P(GroupMgmtHelperOnFirmDatabase, MissingRootsGiveEmptyTreesAndAFailedSystemReadLeavesThePrivateTreeEmpty)
{
    // An employee without private groups, and no root option at all: both trees empty, no error.
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    // The two families lack a root in different ways: the template option is empty, the material
    // option names a GUID without a group. Both must end as a success with empty trees.
    SetRootOptions({}, guid("0000000000FF"));
    QString system = QStringLiteral("stale");
    QString own = QStringLiteral("stale");
    EXPECT_TRUE(tpl.GetSystemAndPrivateGroupData(system, own)) << tpl.GetLastError().toStdString();
    EXPECT_TRUE(system.isEmpty());
    EXPECT_TRUE(own.isEmpty());
    EXPECT_TRUE(mat.GetSystemAndPrivateGroupData(system, own)) << mat.GetLastError().toStdString();
    EXPECT_TRUE(system.isEmpty());
    EXPECT_TRUE(own.isEmpty());

    // The system tree cannot be read: the private one, readable, is not read.
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kUser, QStringLiteral("zhangming"), kEmp));
    SetRootOptions(kTplRoot, kMatRoot);
    // The replaced function reads from a table that does not exist, so the statement itself fails.
    // That is a different matter from a root that is merely absent.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.getgrouptree"),
        QStringLiteral("<functiondef name='tpl.getgrouptree'><paramdef><param name='rootpath' type='text' value='x'/>"
                       "</paramdef><function name='public.getdata'><param name='sql'>SELECT x FROM no_such_table "
                       "WHERE x = '%rootpath%'</param></function></functiondef>")));
    EXPECT_FALSE(tpl.GetSystemAndPrivateGroupData(system, own));
    EXPECT_FALSE(tpl.GetLastError().isEmpty());
    EXPECT_TRUE(system.isEmpty());
    // This employee has a private tree of three groups in the seed, so an empty text here cannot
    // come from missing data.
    EXPECT_TRUE(own.isEmpty());
}

TEST_P(GroupMgmtHelperOnFirmDatabase, GroupListsCarryOwnerAndFlagsAndHideOthersPrivateTemplates)
{
    QString list;
    ASSERT_TRUE(tpl.GetDataList(list, kFirmGroup)) << tpl.GetLastError().toStdString();
    // The comparisons of this list follow the same row order: first the template another employee
    // shares, then the system template of the administrator's employee. A value in the wrong row
    // would fail as surely as a wrong value.
    EXPECT_EQ(ColumnOf(list, "_guid_"), (QStringList{kSharedTpl, kSystemTpl}));
    EXPECT_EQ(ColumnOf(list, "emp_guid"), (QStringList{kOtherEmp, kAdminEmp}));
    EXPECT_EQ(ColumnOf(list, "share_flag"), (QStringList{"1", "0"}));
    EXPECT_EQ(ColumnOf(list, "system_flag"), (QStringList{"0", "1"}));
    ASSERT_TRUE(tpl.GetDataList(list, kMyGroup));
    EXPECT_EQ(ColumnOf(list, "tpl_id"), (QStringList{"A1"}));
    // Another's private template is not listed even by its group's GUID; an empty group gives empty text.
    ASSERT_TRUE(tpl.GetDataList(list, kOtherGroup));
    EXPECT_TRUE(list.isEmpty()) << list.toStdString();
    ASSERT_TRUE(tpl.GetDataList(list, {}));
    EXPECT_TRUE(list.isEmpty());

    ASSERT_TRUE(tpl.GetDataList_Share(list)) << tpl.GetLastError().toStdString();
    EXPECT_EQ(ColumnOf(list, "_guid_"), (QStringList{kSharedTpl}));
    EXPECT_EQ(ColumnOf(list, "tpl_release_date").size(), 1);

    ASSERT_TRUE(mat.GetDataList(list, kMatMyGroup)) << mat.GetLastError().toStdString();
    EXPECT_EQ(ColumnOf(list, "mat_name"), (QStringList{"民法讲义"}));
    EXPECT_EQ(ColumnOf(list, "mat_type"), (QStringList{"1"}));
    ASSERT_TRUE(mat.GetDataList(list, kMatOtherGroup));
    EXPECT_TRUE(list.isEmpty());
}

// The shared list is what others share with the employee: his own shared templates stand in his own
// tree, not again under the shared root.
TEST_P(GroupMgmtHelperOnFirmDatabase, SharedListLeavesOutTheEmployeesOwnTemplates)
{
    // Sharing his own template must not bring it into his shared list, which still holds just the
    // colleague's.
    Execute(QStringLiteral("UPDATE d_tpl SET share_flag = 1 WHERE _guid_ = $1"), {kOwnTpl});
    QString list;
    ASSERT_TRUE(tpl.GetDataList_Share(list)) << tpl.GetLastError().toStdString();
    EXPECT_EQ(ColumnOf(list, "_guid_"), (QStringList{kSharedTpl}));

    // Seen from the colleague's side the picture is reversed: zhangming's template is listed and
    // the colleague's own shared one is left out.
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kOtherUser, QStringLiteral("lihua"), kOtherEmp));
    ASSERT_TRUE(tpl.GetDataList_Share(list)) << tpl.GetLastError().toStdString();
    EXPECT_EQ(ColumnOf(list, "_guid_"), (QStringList{kOwnTpl}));
}

TEST_P(GroupMgmtHelperOnFirmDatabase, FindResultFileMissingEmptyOrWithoutResultBlock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row
    {
        const char *name;
        const char *content; // nullptr: no file
        bool ok;
        const char *error;
        QStringList keys;
    };
    // A missing file counts as a search without hits: success and an empty list. A file that is
    // there but has no block with the guid "result" is a failure, and the {Y} of its other block
    // must not turn up in the list.
    const Row rows[] = {
        {"missing file", nullptr, true, "", {}},
        {"no result block", "<result><data guid='other'><row><col name='_guid_' value='{Y}'/></row></data></result>", false,
         "Specified data id cannot be found.", {}},
        {"result block", "<result><data guid='result'><row><col name='_guid_' value='{X}'/></row></data></result>",
         true, "", {"{X}"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = dir.filePath(QString::fromLatin1(row.name) + QStringLiteral(".tmp"));
        if (row.content) {
            // The file object lives in this block only, so its destructor writes and closes the
            // file before a helper opens it.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(row.content);
        }
        for (clsCHLGroupMgmtHelper *helper : {static_cast<clsCHLGroupMgmtHelper *>(&tpl),
                                               static_cast<clsCHLGroupMgmtHelper *>(&mat)}) {
            QString list = QStringLiteral("stale");
            EXPECT_EQ(helper->GetDataList_FindResult(file, list), row.ok);
            // The text came in as "stale", which ColumnOf would give back as "<unreadable>". An
            // empty list here proves that it was cleared, in the failing case too.
            EXPECT_EQ(ColumnOf(list, "_guid_"), row.keys);
            if (!row.ok) {
                EXPECT_TRUE(helper->GetLastError().contains(QString::fromLatin1(row.error)))
                    << helper->GetLastError().toStdString();
            }
        }
    }
}

TEST_P(GroupMgmtHelperOnFirmDatabase, NewGroupsTakeTheParentsPathAndEightHexCharactersOfTheirOwn)
{
    const QString first = guid("00000000AB01");
    const QString second = guid("00000000AB02");
    QString firstPath;
    QString secondPath;
    ASSERT_TRUE(tpl.NewGroup(first, kMyGroup, QStringLiteral("新建组"), firstPath)) << tpl.GetLastError().toStdString();
    // Same parent and same name as the first group: siblings may share a name, and what tells them
    // apart is the GUID and the last eight characters of the path.
    ASSERT_TRUE(tpl.NewGroup(second, kMyGroup, QStringLiteral("新建组"), secondPath)) << tpl.GetLastError().toStdString();
    // Anchored at both ends, so the parent's path must be followed by eight upper-case hex digits
    // and no more. A group two levels down would be sixteen characters longer and would not match.
    const QRegularExpression child(QStringLiteral("^") + kMyGroupPath + QStringLiteral("[0-9A-F]{8}$"));
    EXPECT_TRUE(child.match(firstPath).hasMatch()) << firstPath.toStdString();
    EXPECT_TRUE(child.match(secondPath).hasMatch()) << secondPath.toStdString();
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(TplGroupName(first), QStringLiteral("新建组"));

    // A material group takes its parent's kind.
    QString matPath;
    // The ordinary employee is refused below the firm's material group, while the same call below
    // his own group succeeds. The group below the e-documents is then added by the administrator.
    EXPECT_FALSE(mat.NewGroup(guid("00000000AB03"), kMatFirmGroup, QStringLiteral("新建组"), matPath));
    EXPECT_EQ(mat.GetLastError(), QStringLiteral("无法在该组下新建组。"));
    ASSERT_TRUE(mat.NewGroup(guid("00000000AB04"), kMatMyGroup, QStringLiteral("新建组"), matPath))
        << mat.GetLastError().toStdString();
    EXPECT_TRUE(matPath.startsWith(kMatMyGroupPath) && matPath.size() == kMatMyGroupPath.size() + 8);
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    ASSERT_TRUE(mat.NewGroup(guid("00000000AB05"), kMatEbooks, QStringLiteral("新建组"), matPath))
        << mat.GetLastError().toStdString();
    // The call passes no kind. The 2 can only have come from the parent, which the tree read lists
    // with kind 2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT material_type FROM d_mat_group WHERE _guid_ = $1"), {guid("00000000AB05")}),
              QStringLiteral("2"));
}

TEST_P(GroupMgmtHelperOnFirmDatabase, AnEmployeeWithoutPrivateRootGetsItMadeByTheFirstNewGroup)
{
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    for (clsCHLGroupMgmtHelper *helper :
         {static_cast<clsCHLGroupMgmtHelper *>(&tpl), static_cast<clsCHLGroupMgmtHelper *>(&mat)}) {
        QString path;
        // The parent given is the employee's own GUID. That is also the GUID of his private root,
        // which does not exist yet, so the call has to create the root first and then the group
        // below it.
        ASSERT_TRUE(helper->NewGroup(pelk::newGuidText(true), kLoneEmp, QStringLiteral("新建组"), path))
            << helper->GetLastError().toStdString();
        // Sixteen characters are two steps of eight: the new root's path and the group's own part.
        // The tree read below expects exactly these two, first path.left(8) and then the whole
        // path.
        EXPECT_EQ(path.size(), 16);
        QString system;
        QString own;
        ASSERT_TRUE(helper->GetSystemAndPrivateGroupData(system, own));
        EXPECT_EQ(ColumnOf(own, "path_str"), (QStringList{path.left(8), path}));
    }
    // The root made on the way is found under the employee's GUID and carries a fixed name, one
    // for templates and another for materials.
    EXPECT_EQ(TplGroupName(kLoneEmp), QStringLiteral("我的模板"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_mat_group WHERE _guid_ = $1"), {kLoneEmp}),
              QStringLiteral("我的资料库"));
}

TEST_P(GroupMgmtHelperOnFirmDatabase, RenameAndDeleteOfASubtreeWithItsMembershipsKeepTheTemplates)
{
    ASSERT_TRUE(tpl.RenameGroup(kMyGroup, QStringLiteral("合同范本"))) << tpl.GetLastError().toStdString();
    EXPECT_EQ(TplGroupName(kMyGroup), QStringLiteral("合同范本"));
    // An empty name is refused with the same message as a group that cannot be renamed, and the
    // name set just before stays.
    EXPECT_FALSE(tpl.RenameGroup(kMyGroup, {}));
    EXPECT_EQ(tpl.GetLastError(), QStringLiteral("该组不存在或不能更名。"));
    EXPECT_EQ(TplGroupName(kMyGroup), QStringLiteral("合同范本"));

    ASSERT_TRUE(tpl.DeleteGroupByPathStr(kMyGroupPath)) << tpl.GetLastError().toStdString();
    // Three groups had paths beginning with E1000001: the private root, the group and its child.
    // Deleting the group's path takes the child along, which leaves the root.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group WHERE path_str LIKE 'E1000001%'")), "1");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group_xref WHERE tpl_guid = $1"), {kOwnTpl}), "0");
    // The template outlives its last membership. The material below behaves differently: it goes
    // together with the only group it was in.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_tpl WHERE _guid_ = $1"), {kOwnTpl}), "1");
    // Of the nine groups the two of the subtree went.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group")), "7");

    // A material group takes the material it was the only home of, as its warning says.
    ASSERT_TRUE(mat.DeleteGroupByPathStr(kMatMyGroupPath)) << mat.GetLastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref WHERE mat_guid = $1"), {kMyMat}), "0");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_mat WHERE _guid_ = $1"), {kMyMat}), "0");
}

// Deleting a firm material group (and the group below it) leaves no material naming a group that is
// gone: one with another place moves there, one without goes, one whose home is elsewhere only loses
// its place; the key then refuses a material in a group that does not exist.
TEST_P(GroupMgmtHelperOnFirmDatabase, ADeletedMaterialGroupMovesOrDeletesWhatItHolds)
{
    // The child group and the three materials added here complete the cases. The seeded kFirmMat
    // is placed in the firm group alone. The group_guid column of a material is its home, the rows
    // of d_mat_group_xref are its places.
    const QString child = guid("0000000000D9");
    const QString moved = guid("0000000000B7");
    const QString stays = guid("0000000000B8");
    const QString below = guid("0000000000B9");
    // The child's path is the firm group's path plus D0000009, which is what makes it part of the
    // subtree deleted below.
    Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type, system_flag) "
                           "VALUES ($1, $2, '下级', $3, 2, 0)"),
            {child, kMatFirmGroup, QString(kMatFirmGroupPath + QStringLiteral("D0000009"))});
    // Homes: "moved" in the firm group, "stays" in the e-documents, "below" in the child group. A
    // parameter may stand in several rows, such as $4, the creating employee of all three.
    Execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_id, mat_type, mat_name, group_guid, create_emp_guid) VALUES "
                           "($1, 'M7', 2, '两处', $2, $4), ($3, 'M8', 2, '别处', $5, $4), ($6, 'M9', 2, '下级', $7, $4)"),
            {moved, kMatFirmGroup, stays, kOtherEmp, kMatEbooks, below, child});
    // Places: "moved" and "stays" are each in the firm group and in the e-documents, "below" is in
    // the child group alone. The first two differ only in which of the two groups is their home.
    Execute(QStringLiteral("INSERT INTO d_mat_group_xref (group_guid, mat_guid) VALUES ($1, $2), ($3, $2), ($1, $4), "
                           "($3, $4), ($5, $6)"),
            {kMatFirmGroup, moved, kMatEbooks, stays, child, below});
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    ASSERT_TRUE(mat.DeleteGroupByPathStr(kMatFirmGroupPath)) << mat.GetLastError().toStdString();

    const struct
    {
        // "moved" had two places and keeps one, and its home changes to that one. "stays" also
        // drops from two places to one, but its home was the e-documents all along. The other two
        // have no place left and are deleted with the group.
        const char *name;
        QString mat;
        QString home; // "<none>": deleted
        QString places;
    } rows[] = {
        {"only placed in the group", kFirmMat, QStringLiteral("<none>"), QStringLiteral("0")},
        {"placed in another group too", moved, kMatEbooks, QStringLiteral("1")},
        {"at home elsewhere", stays, kMatEbooks, QStringLiteral("1")},
        {"in the group below", below, QStringLiteral("<none>"), QStringLiteral("0")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT group_guid FROM d_mat WHERE _guid_ = $1"), {row.mat}), row.home);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref WHERE mat_guid = $1"), {row.mat}),
                  row.places);
    }
    // Looks at all materials, not just the four above. A material with a NULL home would be
    // counted as well, since the comparison inside NOT EXISTS then matches no group.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_mat m WHERE NOT EXISTS "
                                   "(SELECT 1 FROM d_mat_group g WHERE g._guid_ = m.group_guid)")),
              "0");
    // The key on both backends: no material into a group that is not there, none left by a bare delete.
    EXPECT_THROW(Execute(QStringLiteral("UPDATE d_mat SET group_guid = $1 WHERE _guid_ = $2"), {child, moved}),
                 pelk::Error);
    EXPECT_THROW(Execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, group_guid) VALUES ($1, 2, '孤儿', $2)"),
                         {guid("0000000000BA"), child}),
                 pelk::Error);
    // The refused update has left the home as the deletion had set it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_guid FROM d_mat WHERE _guid_ = $1"), {moved}), kMatEbooks);
}

TEST_P(GroupMgmtHelperOnFirmDatabase, WhoMayChangeWhichGroup)
{
    enum Op { Rename, Delete, Add };
    struct Row
    {
        const char *name;
        bool admin;
        Op op;
        QString group; // GUID for rename and add, path for delete
        bool allowed;
    };
    // The rows work on one database, one after the other. The last deletes the firm's child group,
    // which earlier rows rename or try to delete, so it must stay at the end. An empty path is the
    // beginning of every path, and "0000" is shorter than one step of eight, so a deletion by path
    // has to refuse both even to somebody with the manage key.
    const Row rows[] = {
        {"own private group renamed", false, Rename, kMyChild, true},
        {"another's private group renamed", false, Rename, kOtherGroup, false},
        {"another's private group deleted", false, Delete, kOtherGroupPath, false},
        {"below another's private group", false, Add, kOtherGroup, false},
        {"own root renamed", false, Rename, kEmp, false},
        {"own root deleted", false, Delete, kMyRootPath, false},
        {"firm group renamed without the manage key", false, Rename, kFirmChild, false},
        {"firm group deleted without the manage key", false, Delete, kFirmChildPath, false},
        {"below a firm group without the manage key", false, Add, kFirmGroup, false},
        {"firm group renamed with the manage key", true, Rename, kFirmChild, true},
        {"below the firm root with the manage key", true, Add, kTplRoot, true},
        {"system group renamed with the manage key", true, Rename, kSystemGroup, false},
        {"system group deleted with the manage key", true, Delete, kSystemGroupPath, false},
        {"firm root renamed with the manage key", true, Rename, kTplRoot, false},
        {"firm root deleted with the manage key", true, Delete, kTplRootPath, false},
        {"empty path deleted with the manage key", true, Delete, QString(), false},
        {"short path deleted with the manage key", true, Delete, QStringLiteral("0000"), false},
        {"firm group deleted with the manage key", true, Delete, kFirmChildPath, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The log-on is repeated for every row, so no row depends on the session the one before it
        // left.
        if (row.admin)
            ASSERT_NO_FATAL_FAILURE(LogOnAs(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        else
            ASSERT_NO_FATAL_FAILURE(LogOnAs(kUser, QStringLiteral("zhangming"), kEmp));
        // A short summary of the table, made of the number of groups, the lowest name and the
        // highest name. After a refused operation it is read again and must be the same.
        const QString before = Scalar(QStringLiteral("SELECT COUNT(*) || ':' || MIN(_name_) || MAX(_name_) FROM d_tpl_group"));
        QString path;
        bool done = false;
        switch (row.op) {
        case Rename:
            done = tpl.RenameGroup(row.group, QStringLiteral("改名"));
            break;
        case Delete:
            done = tpl.DeleteGroupByPathStr(row.group);
            break;
        case Add:
            done = tpl.NewGroup(pelk::newGuidText(true), row.group, QStringLiteral("新建组"), path);
            break;
        }
        EXPECT_EQ(done, row.allowed) << tpl.GetLastError().toStdString();
        if (!row.allowed) {
            EXPECT_FALSE(tpl.GetLastError().isEmpty());
            // A refusal has to leave an error text for the user and the groups as they were before
            // the call.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) || ':' || MIN(_name_) || MAX(_name_) FROM d_tpl_group")),
                      before);
        }
    }

    // The material family under the same rule: the firm's groups need "mat.manage", the kinds' groups
    // never change.
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kUser, QStringLiteral("zhangming"), kEmp));
    // The employee has no "mat.manage" and fails on the firm's group and on a colleague's, while
    // his own group may be renamed. The administrator then fails on a kind's group and succeeds on
    // the firm's ordinary one.
    EXPECT_FALSE(mat.RenameGroup(kMatFirmGroup, QStringLiteral("改名")));
    EXPECT_FALSE(mat.DeleteGroupByPathStr(kMatOtherGroupPath));
    EXPECT_TRUE(mat.RenameGroup(kMatMyGroup, QStringLiteral("改名"))) << mat.GetLastError().toStdString();
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    EXPECT_FALSE(mat.RenameGroup(kMatEbooks, QStringLiteral("改名")));
    EXPECT_FALSE(mat.DeleteGroupByPathStr(QStringLiteral("0000000100000002")));
    EXPECT_TRUE(mat.RenameGroup(kMatFirmGroup, QStringLiteral("改名"))) << mat.GetLastError().toStdString();
    // The two are the employee's own group and the firm group renamed by the administrator. One of
    // the refused renames slipping through would raise the number.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_mat_group WHERE _name_ = '改名'")), "2");
}

// The group and material reads by GUID: another employee's private template group is none, a GUID
// is compared in its stored (upper-case) form whatever case it is typed in, and a kind's group is
// never one without a path.
TEST_P(GroupMgmtHelperOnFirmDatabase, ReadsByGuidKeepThePrivateTreeRuleAndTheStoredForm)
{
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // Goes to the engine directly, past the helpers, because the rule tested lies in the stored
    // functions. The call must succeed even where nothing is found: a hidden group is an empty row
    // and not an error.
    const auto read = [&](const QString &sFunction, const QList<std::pair<QString, QString>> &cParams) {
        PcuGeneralItems params;
        for (const auto &[name, value] : cParams)
            params.Add(name, value);
        QString row;
        EXPECT_TRUE(engine->SimpleGetDataItem(sFunction, &params, row, true))
            << sFunction.toStdString() << ": " << engine->GetLastError().toStdString();
        PcuGeneralItems items;
        // An empty or unreadable row gives an empty text, which the table below uses for "none".
        // Otherwise the GUID comes from the row, so it is in the stored form and not as typed.
        return row.isEmpty() || !items.Parse(row) ? QString() : items.GetItemValueByName(QStringLiteral("_guid_"));
    };
    const QString emp = QStringLiteral("empguid");
    const QString key = QStringLiteral("guid");
    // For another's private root the key is that employee's GUID, since a private root has the
    // GUID of its owner. The row with an empty employee makes sure that leaving out the employee
    // does not open the private groups.
    const struct
    {
        const char *name;
        QString function;
        QList<std::pair<QString, QString>> params;
        QString found;
    } rows[] = {
        {"own private template group", QStringLiteral("tpl.getgroupitem"), {{key, kMyGroup}, {emp, kEmp}}, kMyGroup},
        {"own one typed in lower case", QStringLiteral("tpl.getgroupitem"), {{key, kMyGroup.toLower()}, {emp, kEmp}}, kMyGroup},
        {"the firm's template group", QStringLiteral("tpl.getgroupitem"), {{key, kFirmGroup}, {emp, kEmp}}, kFirmGroup},
        {"another's private template group", QStringLiteral("tpl.getgroupitem"), {{key, kOtherGroup}, {emp, kEmp}}, QString()},
        {"another's private template root", QStringLiteral("tpl.getgroupitem"), {{key, kOtherEmp}, {emp, kEmp}}, QString()},
        {"another's without an employee", QStringLiteral("tpl.getgroupitem"), {{key, kOtherGroup}, {emp, QString()}}, QString()},
        {"a material typed in lower case", QStringLiteral("mat.getitem"), {{key, kMyMat.toLower()}, {emp, kEmp}}, kMyMat},
        {"a material with its file typed in lower case", QStringLiteral("mat.getitemandfileinfo"),
         {{key, kFirmMat.toLower()}, {emp, kEmp}}, kFirmMat},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read(row.function, row.params), row.found);
    }

    // A group of the kind without a path (in no tree) sorts before every path: it is never the one.
    Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type, system_flag) "
                           "VALUES ($1, $2, '无路径', '', 2, 0)"),
            {guid("0000000000DE"), kMatRoot});
    // The parent's GUID is typed in lower case here, so the rule on the stored form is tried on
    // this parameter as well.
    EXPECT_EQ(read(QStringLiteral("mat.getgroupitembymattype"),
                   {{QStringLiteral("pguid"), kMatRoot.toLower()}, {QStringLiteral("mattype"), QStringLiteral("2")}}),
              kMatEbooks);
}

// The material tree read by its root's GUID in one statement answers what the root's row and the tree
// by its path answer together, for every root and employee: the firm's, one's own, another's, a group
// below a root, none.
TEST_P(GroupMgmtHelperOnFirmDatabase, MaterialTreeByItsRootAnswersAsTheRootAndItsPathRead)
{
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // The last argument chooses between the first row alone, as needed for a group's item, and the
    // whole block, as needed for a tree.
    const auto call = [&](const char *sFunction, const QList<std::pair<QString, QString>> &cParams, bool bFirstRow) {
        PcuGeneralItems params;
        for (const auto &[name, value] : cParams)
            params.Add(name, value);
        QString xml;
        EXPECT_TRUE(engine->SimpleGetDataItem(QString::fromLatin1(sFunction), &params, xml, bFirstRow))
            << sFunction << ": " << engine->GetLastError().toStdString();
        return xml;
    };
    const QString guidParam = QStringLiteral("guid");
    const QString empParam = QStringLiteral("empguid");
    // The answer to compare with, made in two steps: the root's row by GUID and employee, then the
    // tree by the path found in it. For the e-documents, for example, the first read gives their
    // path and the second the group and its one child.
    const auto twoReads = [&](const QString &sRoot, const QString &sEmp) {
        PcuGeneralItems root;
        const QString row = call("mat.getgroupitem", {{guidParam, sRoot}, {empParam, sEmp}}, true);
        const QString path =
            row.isEmpty() || !root.Parse(row) ? QString() : root.GetItemValueByName(QStringLiteral("path_str"));
        // A root that is missing or hidden from this employee has no path to go on with. The
        // result is then an empty text, and no tree is asked for with an empty path.
        if (path.isEmpty())
            return QString();
        return call("mat.getgrouptree", {{QStringLiteral("rootpath"), path}, {empParam, sEmp}}, false);
    };
    // The firm's tree can be read without an employee, a private one cannot. A colleague's root
    // and a colleague's group give nothing, just like a GUID that does not exist.
    const struct
    {
        const char *name;
        QString root;
        QString emp;
        QStringList names;
    } rows[] = {
        {"the firm's root", kMatRoot, kEmp, {"本所资料", "图书", "电子文档", "判例", "网络链接"}},
        {"the firm's root in lower case, no employee", kMatRoot.toLower(), QString(),
         {"本所资料", "图书", "电子文档", "判例", "网络链接"}},
        {"a group below the firm's root", kMatEbooks, kEmp, {"电子文档", "判例"}},
        {"one's own private root", kEmp, kEmp, {"张明的资料", "笔记"}},
        {"one's own typed in lower case", kEmp.toLower(), kEmp.toLower(), {"张明的资料", "笔记"}},
        {"another's private root", kOtherEmp, kEmp, {}},
        {"another's private group", kMatOtherGroup, kEmp, {}},
        {"a private root without an employee", kEmp, QString(), {}},
        {"no such group", guid("0000000000DF"), kEmp, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString oneRead = call("mat.getgrouptreebyroot", {{guidParam, row.root}, {empParam, row.emp}}, false);
        // The names are compared with a written list first. Comparing the two ways of reading with
        // each other would not notice if both were wrong in the same manner.
        EXPECT_EQ(ColumnOf(oneRead, "_name_"), row.names);
        const QString before = twoReads(row.root, row.emp);
        for (const char *column : {"_guid_", "_pguid_", "_name_", "path_str", "material_type", "system_flag"})
            EXPECT_EQ(ColumnOf(oneRead, column), ColumnOf(before, column)) << column;
    }
}

// The material window's two trees, read in one statement, answer as each tree read by its own root,
// column by column, for every firm root and employee; a failed read leaves both empty.
TEST_P(GroupMgmtHelperOnFirmDatabase, BothMaterialTreesReadTogetherAnswerAsEachReadByItsRoot)
{
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // Reads one tree alone by its root. The two trees the helper gives in one answer are measured
    // against this.
    const auto treeOf = [&](const QString &sRoot, const QString &sEmp) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sRoot);
        params.Add(QStringLiteral("empguid"), sEmp);
        QString xml;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("mat.getgrouptreebyroot"), &params, xml, false))
            << engine->GetLastError().toStdString();
        return xml;
    };
    const QStringList firm{"本所资料", "图书", "电子文档", "判例", "网络链接"};
    const QStringList own{"张明的资料", "笔记"};
    // The private tree depends on the employee and not on the root option, so it stays complete
    // where the firm's root is unknown or belongs to a colleague. With one's own root set as the
    // firm's, the same groups must come out in both trees.
    const struct
    {
        const char *name;
        QString user, userID, emp, root;
        QStringList systemNames, privateNames;
    } rows[] = {
        {"the firm's root and one's own tree", kUser, "zhangming", kEmp, kMatRoot, firm, own},
        {"the firm's root in lower case", kUser, "zhangming", kEmp, kMatRoot.toLower(), firm, own},
        {"a group below the firm's root", kUser, "zhangming", kEmp, kMatEbooks, {"电子文档", "判例"}, own},
        {"no such root", kUser, "zhangming", kEmp, guid("0000000000DF"), {}, own},
        {"another's private root as the firm's", kUser, "zhangming", kEmp, kOtherEmp, {}, own},
        {"one's own root as the firm's too", kUser, "zhangming", kEmp, kEmp, own, own},
        {"an employee without a private tree", kLoneUser, "wangfang", kLoneEmp, kMatRoot, firm, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(LogOnAs(row.user, row.userID, row.emp));
        // The helper takes the firm's root from the options, so the root of the row is set there
        // before the read.
        SetRootOptions(kTplRoot, row.root);
        QString system = QStringLiteral("stale");
        QString mine = QStringLiteral("stale");
        ASSERT_TRUE(mat.GetSystemAndPrivateGroupData(system, mine)) << mat.GetLastError().toStdString();
        EXPECT_EQ(ColumnOf(system, "_name_"), row.systemNames);
        EXPECT_EQ(ColumnOf(mine, "_name_"), row.privateNames);
        const QString systemAlone = treeOf(row.root, row.emp);
        // The employee's GUID goes in twice: as the root, because the private root bears it, and
        // as the employee who is reading.
        const QString mineAlone = treeOf(row.emp, row.emp);
        // A column list is empty for an empty text and for a block without rows alike, so the
        // emptiness of the texts is compared separately.
        EXPECT_EQ(system.isEmpty(), systemAlone.isEmpty());
        EXPECT_EQ(mine.isEmpty(), mineAlone.isEmpty());
        // Given the roots' GUIDs back, the one answer is not split: each tree's rows are told by them.
        QString systemText;
        QString mineText;
        QString systemTree = QStringLiteral("stale");
        QString mineTree = QStringLiteral("stale");
        // The two extra pointers ask for the GUIDs of the roots. They come in as "stale", and if
        // they were left so, ColumnOfTree would match no row and the comparison would fail
        // wherever a tree has groups.
        ASSERT_TRUE(mat.GetSystemAndPrivateGroupData(systemText, mineText, &systemTree, &mineTree))
            << mat.GetLastError().toStdString();
        for (const char *column : {"_guid_", "_pguid_", "_name_", "path_str", "material_type", "system_flag"}) {
            EXPECT_EQ(ColumnOf(system, column), ColumnOf(systemAlone, column)) << column;
            EXPECT_EQ(ColumnOf(mine, column), ColumnOf(mineAlone, column)) << column;
            // For the split answer above the columns are compared as they are. Here the rows of
            // one tree are first picked out by its GUID, and the outcome has to be the same.
            EXPECT_EQ(ColumnOfTree(systemText, column, systemTree), ColumnOf(systemAlone, column)) << column;
            EXPECT_EQ(ColumnOfTree(mineText, column, mineTree), ColumnOf(mineAlone, column)) << column;
        }
    }

    // The last row of the table left an employee without a private tree logged on. Going back to
    // zhangming and the real roots gives both trees groups to show, so the empty texts below come
    // from the failure.
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kUser, QStringLiteral("zhangming"), kEmp));
    SetRootOptions(kTplRoot, kMatRoot);
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("mat.getgrouptreesbyroots"),
        QStringLiteral("<functiondef name='mat.getgrouptreesbyroots'><paramdef><param name='guid' type='text' value='x'/>"
                       "</paramdef><function name='public.getdata'><param name='sql'>SELECT x FROM no_such_table "
                       "WHERE x = '%guid%'</param></function></functiondef>")));
    QString system = QStringLiteral("stale");
    QString mine = QStringLiteral("stale");
    // Both trees come from one statement here, so its failure takes the private one with it.
    EXPECT_FALSE(mat.GetSystemAndPrivateGroupData(system, mine));
    EXPECT_FALSE(mat.GetLastError().isEmpty());
    EXPECT_TRUE(system.isEmpty());
    EXPECT_TRUE(mine.isEmpty());
}

TEST_P(GroupMgmtHelperOnFirmDatabase, MembershipTestTellsMemberNoneAndFailure)
{
    EXPECT_EQ(tpl.IsItemInGroup(kMyGroup, kOwnTpl), 1);
    EXPECT_EQ(tpl.IsItemInGroup(kFirmGroup, kOwnTpl), 0);
    EXPECT_EQ(mat.IsItemInGroup(kMatMyGroup, kMyMat), 1);
    EXPECT_EQ(mat.IsItemInGroup(kMatFirmGroup, kMyMat), 0);
    // The question now fails in the database, and the answer must be -1. The same pair gave 1
    // above, so the change comes from the failing read and not from the data.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.getgroupxrefitem"),
        QStringLiteral("<functiondef name='tpl.getgroupxrefitem'><function name='public.getdata'><param name='sql'>"
                       "SELECT x FROM no_such_table</param></function></functiondef>")));
    EXPECT_EQ(tpl.IsItemInGroup(kMyGroup, kOwnTpl), -1);
    EXPECT_FALSE(tpl.GetLastError().isEmpty());
}

TEST_P(GroupMgmtHelperOnFirmDatabase, AddingAnItemWritesOnceAndARefusalNamesTheItem)
{
    // Counting the memberships before and after shows what the return value cannot: adding a
    // template to a group it is already in gives true as well, without a second row.
    const QString xrefs = QStringLiteral("SELECT COUNT(*) FROM d_tpl_group_xref");
    const QString before = Count(xrefs);
    // Already a member: true, nothing written.
    EXPECT_TRUE(tpl.AddItemToGroup(kMyGroup, kOwnTpl, QStringLiteral("合同"))) << tpl.GetLastError().toStdString();
    EXPECT_EQ(Count(xrefs), before);
    // A firm group takes it; another's private group refuses it, with or without a name.
    EXPECT_TRUE(tpl.AddItemToGroup(kFirmGroup, kOwnTpl, {})) << tpl.GetLastError().toStdString();
    EXPECT_EQ(tpl.IsItemInGroup(kFirmGroup, kOwnTpl), 1);
    // The name is passed only for the message. With it the refusal quotes the template, without it
    // the sentence leaves that part out. The membership test afterwards shows that neither call
    // wrote a row.
    EXPECT_FALSE(tpl.AddItemToGroup(kOtherGroup, kOwnTpl, QStringLiteral("合同")));
    EXPECT_EQ(tpl.GetLastError(), QStringLiteral("添加模板“合同”到当前组时发生错误，请刷新数据后再进行操作。”"));
    EXPECT_FALSE(tpl.AddItemToGroup(kOtherGroup, kOwnTpl, {}));
    EXPECT_EQ(tpl.GetLastError(), QStringLiteral("添加模板到当前组时发生错误，请刷新数据后再进行操作。”"));
    EXPECT_EQ(tpl.IsItemInGroup(kOtherGroup, kOwnTpl), 0);
    EXPECT_FALSE(mat.AddItemToGroup(kMatOtherGroup, kMyMat, QStringLiteral("民法讲义")));
    EXPECT_EQ(mat.GetLastError(), QStringLiteral("添加资料“民法讲义”到当前组时发生错误，请刷新数据后再进行操作。”"));
    EXPECT_EQ(mat.IsItemInGroup(kMatOtherGroup, kMyMat), 0);

    // A list stops at its first failure and keeps what it added before.
    PcuGeneralItems items;
    // The second of the three items is the one expected to fail. The first must then be in the
    // group and the third must not, which shows that the list is worked off in order, stops there
    // and takes nothing back.
    items.Add(QStringLiteral("a"), kSystemTpl);
    items.Add(QStringLiteral("b"), guid("0000000000C9"));
    items.Add(QStringLiteral("c"), kSharedTpl);
    QString itemsXml;
    ASSERT_TRUE(items.Save(itemsXml));
    EXPECT_FALSE(tpl.AddItemListToGroup(kMyChild, itemsXml));
    EXPECT_EQ(tpl.IsItemInGroup(kMyChild, kSystemTpl), 1);
    EXPECT_EQ(tpl.IsItemInGroup(kMyChild, kSharedTpl), 0);
    // An empty list is a success with nothing to do.
    EXPECT_TRUE(tpl.AddItemListToGroup(kMyChild, {}));
}

TEST_P(GroupMgmtHelperOnFirmDatabase, WithoutAHostEveryDataOperationFails)
{
    // A helper of its own that is never given a host, unlike the fixture's two. The session and
    // the seeded rows are there, so the failures below come from the missing host.
    clsCHLTplMgmtHelper bare;
    QString out;
    EXPECT_FALSE(bare.GetDataList(out, kMyGroup));
    EXPECT_FALSE(bare.GetDataList_Share(out));
    EXPECT_FALSE(bare.GetSystemAndPrivateGroupData(out, out));
    EXPECT_FALSE(bare.NewGroup(pelk::newGuidText(true), kMyGroup, QStringLiteral("x"), out));
    EXPECT_FALSE(bare.RenameGroup(kMyGroup, QStringLiteral("x")));
    EXPECT_FALSE(bare.DeleteGroupByPathStr(kMyGroupPath));
    // Without a host the membership cannot be known, so the answer is -1 and not 0, the same as
    // for a failed read.
    EXPECT_EQ(bare.IsItemInGroup(kMyGroup, kOwnTpl), -1);
    EXPECT_FALSE(bare.GetLastError().isEmpty());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, GroupMgmtHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
