// SPDX-License-Identifier: GPL-3.0-or-later
// The contact helper's card and picker operations with a scripted card and search window on a seeded
// firm database, both backends: options and data of a new card, saves answered by the store calls with
// their result rows and notices, refusals, the default captions, deletion and the person picker.
#include "clsContactHelper.h"
#include "ContactLib.h"
#include "frmContactGetFindCond.h"

#include "CardTestHost.h"
#include "ContactRecord.h"
#include "HostDataDbFixture.h"
#include "ScriptedContactWindows.h"

#include "DataChangeListener.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PelkInterfaceEnums.h"

#include "PucFindContact.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kFirm = QStringLiteral("{C0A7F000-0000-0000-0000-000000000001}");
const QString kPerson = QStringLiteral("{C0A7F000-0000-0000-0000-000000000002}");
const QString kEmployeeContact = QStringLiteral("{C7E60BC1-4624-466E-B983-715ECA5C7EF8}");

// What the listener heard, one "kind:id" per notice.
class NoticeLog : public QObject
{
public:
    explicit NoticeLog(DataChangeListener &listener)
    {
        connect(&listener, &DataChangeListener::DataAdded, this,
                [this](qint32 nID, const QString &sID, const QString &sXml) { Note("added", nID, sID, sXml); });
        connect(&listener, &DataChangeListener::DataUpdated, this,
                [this](qint32 nID, const QString &sID, const QString &sXml) { Note("updated", nID, sID, sXml); });
        connect(&listener, &DataChangeListener::DataDeleted, this,
                [this](qint32 nID, const QString &sID, const QString &sXml) { Note("deleted", nID, sID, sXml); });
    }
    QStringList notices;
    QStringList rows;

private:
    void Note(const char *sKind, qint32 nID, const QString &sID, const QString &sXml)
    {
        notices << QStringLiteral("%1:%2:%3").arg(QLatin1String(sKind)).arg(nID).arg(sID);
        rows << sXml;
    }
};

QString newRow(const QString &sGUID, const QString &sName, const QString &sNumber = {})
{
    ContactRecord record;
    record.sGuid = sGUID;
    record.sContactID = sNumber;
    record.sDisplayName = sName;
    record.nShareLevel = 1;
    record.nShareContent = 7;
    record.sCreateEmpGUID = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
    record.sChargeEmpGUID = record.sCreateEmpGUID;
    QString xml;
    EXPECT_TRUE(record.Save(xml));
    return xml;
}

qint32 rowCount(const QString &sDataXml)
{
    PcuDataset data;
    data.AddData(QStringLiteral("D"), sDataXml);
    return data.GetDataRowCount(QStringLiteral("D"));
}

class ContactHelperUiOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid, "
                               "company_flag, share_level, share_content) VALUES ($1, 'F-1', '东方公司', $2, $2, 1, 1, 7), "
                               "($3, 'P-1', '王五', $2, $2, 0, 1, 7)"),
                {kFirm, kAdminEmp, kPerson});
        Execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                {kFirm, kPerson, kAdminEmp});
        QObject *engine = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engine));
        cardHost.dataAccess = engine;
        cardHost.userGUID = kAdminUser;
        cardHost.empGUID = kAdminEmp;
        helper.SetHostObj(&cardHost);
        helper.SetDataChangeListener(&listener);
    }

    QString Scalar(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? QStringLiteral("(none)") : rs->field(0).value().toString();
    }

    CardTestHost cardHost;
    ScriptedContactWindows windows;
    DataChangeListener listener;
    NoticeLog notices{listener};
    clsContactHelper helper;
};

} // namespace

TEST_P(ContactHelperUiOnFirmDatabase, NewCardTakesPlainOptionsAndDataItemsApart)
{
    struct Case
    {
        const char *name;
        std::vector<std::tuple<QString, QString, QString>> items;   // name, value, extra
        QStringList calls;
    };
    const QString caption = QStringLiteral("<row><col name=\"caption\" value=\"新建具体联系人\"/></row>");
    const Case cases[] = {
        {"options without data", {{"caption", "新建具体联系人", ""}},
         {"SetEvents", "SetHostObj", "SetOption:" + caption, "Load", "SetMode:0", "ShowModal", "Unload"}},
        {"data without options", {{"company_flag", "0", "data"}},
         {"SetEvents", "SetHostObj", "Load",
          "SetData:<row><col name=\"company_flag\" value=\"0\" extra=\"data\"/></row>|", "SetMode:0", "ShowModal",
          "Unload"}},
        {"\"Data\" is a plain option", {{"company_flag", "1", "Data"}},
         {"SetEvents", "SetHostObj", "SetOption:<row><col name=\"company_flag\" value=\"1\" extra=\"Data\"/></row>",
          "Load", "SetMode:0", "ShowModal", "Unload"}},
        {"nothing", {}, {"SetEvents", "SetHostObj", "Load", "SetMode:0", "ShowModal", "Unload"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        windows.log.clear();
        PcuGeneralItems options;
        for (const auto &[name, value, extra] : c.items)
            options.Add(name, value, {}, extra);
        QString result = QStringLiteral("stale");
        // Cancelled: true with an empty result.
        EXPECT_TRUE(helper.AddItemUI(options, nullptr, &result)) << helper.GetLastError().toStdString();
        EXPECT_EQ(result, QString());
        EXPECT_EQ(windows.log, c.calls);
    }
    EXPECT_TRUE(notices.notices.isEmpty());
}

TEST_P(ContactHelperUiOnFirmDatabase, AnAddAndAnUpdateInOneCardGiveTwoRowsAndTwoNotices)
{
    const QString guid = QStringLiteral("{C0A7F000-0000-0000-0000-0000000000A1}");
    windows.cardScript = [&](ScriptedContactWindows::Card &card) {
        EXPECT_EQ(card.Save(true, guid, newRow(guid, QStringLiteral("南方公司"))), QString());
        EXPECT_EQ(card.Save(false, guid, newRow(guid, QStringLiteral("南方集团"), QStringLiteral("N-1"))), QString());
    };
    QString result;
    ASSERT_TRUE(helper.AddItemUI(PcuGeneralItems(), nullptr, &result)) << helper.GetLastError().toStdString();
    EXPECT_EQ(rowCount(result), 2);
    EXPECT_EQ(notices.notices, (QStringList{QStringLiteral("added:1000:") + guid, QStringLiteral("updated:1000:") + guid}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {guid}), QStringLiteral("南方集团"));
    // The add numbered the shared contact: its row in the result and in the notice carries the number.
    PcuDataset rows;
    rows.AddData(QStringLiteral("D"), result);
    EXPECT_FALSE(rows.GetDataRowColItems(QStringLiteral("D"), 1)->GetItemValueByName(QStringLiteral("contact_id")).isEmpty());
}

TEST_P(ContactHelperUiOnFirmDatabase, ARefusedSaveKeepsTheCardWithTheEnginesText)
{
    const QString guid = QStringLiteral("{C0A7F000-0000-0000-0000-0000000000A2}");
    QString answer;
    windows.cardScript = [&](ScriptedContactWindows::Card &card) {
        // The number of a stored contact: the unique index refuses it.
        answer = card.Save(true, guid, newRow(guid, QStringLiteral("重号"), QStringLiteral("F-1")));
    };
    QString result;
    ASSERT_TRUE(helper.AddItemUI(PcuGeneralItems(), nullptr, &result));
    EXPECT_FALSE(answer.isEmpty());
    EXPECT_TRUE(answer.startsWith(QStringLiteral("添加联系人出现如下错误："))) << answer.toStdString();
    EXPECT_EQ(result, QString());
    EXPECT_TRUE(notices.notices.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE _guid_ = $1"), {guid}), QStringLiteral("0"));
}

TEST_P(ContactHelperUiOnFirmDatabase, EditAndViewReadTheContactAndShowTheirCaptions)
{
    struct Case
    {
        const char *name;
        bool edit;
        QString caption;
        QString shown;
    };
    const Case cases[] = {
        {"edit default", true, {}, "修改联系人"},
        {"edit given", true, "修改具体联系人信息", "修改具体联系人信息"},
        {"view default", false, {}, "联系人详细信息"},
        {"view given", false, "具体联系人详细信息", "具体联系人详细信息"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        windows.log.clear();
        QString result = QStringLiteral("stale");
        const bool opened = c.edit ? helper.EditItemUI(kFirm, c.caption, nullptr, &result) : helper.ViewItemUI(kFirm, c.caption);
        ASSERT_TRUE(opened) << helper.GetLastError().toStdString();
        EXPECT_TRUE(windows.log.contains(QStringLiteral("SetCaption:") + c.shown));
        EXPECT_TRUE(windows.log.contains(QStringLiteral("SetMode:%1").arg(c.edit ? 1 : 2)));
        EXPECT_EQ(windows.log.contains(QStringLiteral("SetOption:<row><col name='enabletypesel' value='0'/></row>")), c.edit);
        // The firm's row and its linked person go to the card, after the mode.
        const QString data = windows.log.filter(QStringLiteral("SetData:")).value(0);
        EXPECT_TRUE(data.contains(QStringLiteral("东方公司")));
        EXPECT_TRUE(data.contains(kPerson));
        EXPECT_LT(windows.log.indexOf(QStringLiteral("SetMode:%1").arg(c.edit ? 1 : 2)), windows.log.indexOf(data));
        if (c.edit) {
            EXPECT_EQ(result, QString());
        }
    }
    // An unknown contact opens no card.
    windows.log.clear();
    EXPECT_FALSE(helper.EditItemUI(QStringLiteral("{C0A7F000-0000-0000-0000-00000000FFFF}")));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("指定的联系人没有找到。"));
    EXPECT_FALSE(helper.ViewItemUI(QStringLiteral("{C0A7F000-0000-0000-0000-00000000FFFF}")));
    EXPECT_FALSE(windows.log.contains(QStringLiteral("ShowModal")));
}

TEST_P(ContactHelperUiOnFirmDatabase, DeleteAnswersTheDatabasesReasonOrTheEscapedRow)
{
    QString result = QStringLiteral("stale");
    EXPECT_FALSE(helper.DeleteItem(kEmployeeContact, kAdminEmp, &result));
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    EXPECT_EQ(result, QString());
    EXPECT_TRUE(notices.notices.isEmpty());

    const QString odd = QStringLiteral("{C0A7F000-0000-0000-0000-0000000'0&1}");
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, create_emp_guid, company_flag) VALUES ($1, '怪', $2, 0)"),
            {odd, kAdminEmp});
    ASSERT_TRUE(helper.DeleteItem(odd, kAdminEmp, &result)) << helper.GetLastError().toStdString();
    PcuDataset deleted;
    ASSERT_TRUE(deleted.AddData(QStringLiteral("D"), result)) << result.toStdString();
    ASSERT_EQ(deleted.GetDataRowCount(QStringLiteral("D")), 1);
    EXPECT_EQ(deleted.GetDataRowColItems(QStringLiteral("D"), 1)->GetItemValueByName(QStringLiteral("guid")), odd);
    EXPECT_TRUE(result.startsWith(QStringLiteral("<data><row><col ")));
    EXPECT_EQ(notices.notices, QStringList{QStringLiteral("deleted:1000:") + odd});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE _guid_ = $1"), {odd}), QStringLiteral("0"));
}

TEST_P(ContactHelperUiOnFirmDatabase, WithoutAListenerEverythingWorksQuietly)
{
    clsContactHelper quiet;
    quiet.SetHostObj(&cardHost);
    const QString guid = QStringLiteral("{C0A7F000-0000-0000-0000-0000000000A3}");
    windows.cardScript = [&](ScriptedContactWindows::Card &card) {
        EXPECT_EQ(card.Save(true, guid, newRow(guid, QStringLiteral("安静"))), QString());
    };
    QString result;
    ASSERT_TRUE(quiet.AddItemUI(PcuGeneralItems(), nullptr, &result));
    EXPECT_EQ(rowCount(result), 1);
    EXPECT_TRUE(quiet.DeleteItem(guid, kAdminEmp));
    EXPECT_TRUE(notices.notices.isEmpty());
}

TEST_P(ContactHelperUiOnFirmDatabase, ThePersonPickerAnnouncesEachChosenPerson)
{
    QString firm = QStringLiteral("东方'公司");
    qint32 type = 0;
    // Cancelled.
    EXPECT_TRUE(helper.AddCompanyLinkmanUI_Select(QStringLiteral("选择具体联系人"), type, firm, nullptr));
    EXPECT_EQ(windows.log.filter(QStringLiteral("SetOption:")),
              QStringList{QStringLiteral("SetOption:<row><col name='showokbutton' value='1'/>"
                                         "<col name='enablecompany' value='0'/></row>")});
    const QString condition = windows.log.filter(QStringLiteral("SetConditionData:")).value(0).mid(17);
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(condition)) << condition.toStdString();
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("company")), QStringLiteral("person"));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("count")), QStringLiteral("1"));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("data1")), firm);
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("field1")), QStringLiteral("personal"));
    EXPECT_TRUE(windows.log.contains(QStringLiteral("Unload")));
    EXPECT_TRUE(notices.notices.isEmpty());

    // Confirmed with nothing.
    windows.findChosen = QStringLiteral("<data id='R'/>");
    EXPECT_TRUE(helper.AddCompanyLinkmanUI_Select({}, type, firm, nullptr));
    EXPECT_TRUE(notices.notices.isEmpty());

    // Two persons and a row without a GUID.
    windows.findChosen = QStringLiteral("<data id='R'><row><col name='_guid_' value='%1'/><col name='display_name' value='王五'/></row>"
                                        "<row><col name='display_name' value='无名'/></row>"
                                        "<row><col name='_guid_' value='{B}'/></row></data>")
                             .arg(kPerson);
    EXPECT_TRUE(helper.AddCompanyLinkmanUI_Select({}, type, firm, nullptr));
    EXPECT_EQ(notices.notices, (QStringList{QStringLiteral("added:1000:") + kPerson, QStringLiteral("added:1000:{B}")}));
    EXPECT_TRUE(notices.rows.value(0).contains(QStringLiteral("王五")));
}

TEST_P(ContactHelperUiOnFirmDatabase, UnlinkingAPersonRemovesOnlyItsLink)
{
    EXPECT_TRUE(helper.DeleteLinkmanXref(kFirm, kPerson)) << helper.GetLastError().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_linkman WHERE company_guid = $1"), {kFirm}),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE _guid_ = $1"), {kPerson}), QStringLiteral("1"));
    EXPECT_TRUE(notices.notices.isEmpty());
}

namespace {

const QString kColleagueEmp = QStringLiteral("{C0A7F000-0000-0000-0000-0000000000E1}");
const QString kColleagueUser = QStringLiteral("{C0A7F000-0000-0000-0000-0000000000F1}");
const QString kPrivate = QStringLiteral("{C0A7F000-0000-0000-0000-000000000003}");

// A library whose every command the configuration enables.
class EnabledContactLib : public ContactLib
{
public:
    EnabledContactLib()
    {
        EXPECT_TRUE(dir.isValid());
        QString groups;
        for (const PcuCommandTable::Row &row : CommandTable())
            groups += QStringLiteral("<group id='%1'><option name='caption' value='x'/></group>").arg(row.name);
        QFile file(dir.filePath(QStringLiteral("contactlib.cfg")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<config><section id='contactlib'>%1</section></config>").arg(groups).toUtf8());
        file.close();
        SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        SetOption(QStringLiteral("cfgfile"), QStringLiteral("contactlib.cfg"));
        EXPECT_TRUE(Initialize()) << GetLastError().toStdString();
    }

    QTemporaryDir dir;
};

// Presses a button of the search-condition dialog as soon as it shows.
class ConditionDialogUser
{
public:
    explicit ConditionDialogUser(bool bFind)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [bFind] {
            if (auto *dialog = qobject_cast<frmContactGetFindCond *>(QApplication::activeModalWidget()))
                (bFind ? dialog->pfcFind->FindButton() : dialog->pfcFind->CancelButton())->click();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

QString errorText(const QString &sResultXml)
{
    PcuGeneralItems row;
    row.Parse(sResultXml);
    return row.GetItemValueByName(QStringLiteral("errmsg"));
}

class ContactLibOnFirmDatabase : public ContactHelperUiOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ContactHelperUiOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'K9', '同事', 3)"),
                {kColleagueEmp});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'colleague', '同事', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
                {kColleagueUser, kColleagueEmp});
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid, "
                               "company_flag, share_level, share_content) VALUES ($1, 'S-1', '私有', $2, $2, 1, 0, 0)"),
                {kPrivate, kAdminEmp});
        lib.SetHostObject(&cardHost);
    }

    EnabledContactLib lib;
};

} // namespace

TEST_P(ContactLibOnFirmDatabase, NewAnswersTheSavedRowWithThePresets)
{
    const QString guid = QStringLiteral("{C0A7F000-0000-0000-0000-0000000000B1}");
    windows.cardScript = [&](ScriptedContactWindows::Card &card) {
        EXPECT_EQ(card.Save(true, guid, newRow(guid, QStringLiteral("选择器新建"))), QString());
    };
    QString result;
    ASSERT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.new'><option name='enabletypesel' value='0'/>"
                                           "<option name='company_flag' value='0' extra='data'/>"
                                           "<option name='contact_type' value='1' extra='data'/></cmd>"),
                            result, nullptr),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    EXPECT_TRUE(windows.log.contains(
        QStringLiteral("SetOption:<row><col name=\"enabletypesel\" value=\"0\"/></row>")));
    EXPECT_EQ(windows.log.filter(QStringLiteral("SetData:")).size(), 1);
    EXPECT_TRUE(windows.log.filter(QStringLiteral("SetData:")).value(0).contains(QStringLiteral("contact_type")));
    PcuDataset saved;
    ASSERT_TRUE(saved.Parse(QStringLiteral("<dataset>") + result + QStringLiteral("</dataset>")));
    ASSERT_TRUE(saved.ExistData(QStringLiteral("D")));
    EXPECT_EQ(saved.GetDataRowCount(QStringLiteral("D")), 1);
    // The library's listener heard it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {guid}), QStringLiteral("选择器新建"));
}

TEST_P(ContactLibOnFirmDatabase, DeleteWithoutTheRightDeletesNothing)
{
    cardHost.userGUID = kColleagueUser;
    cardHost.empGUID = kColleagueEmp;
    lib.SetHostObject(&cardHost);
    QString result;
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.delete'><option name='guid' value='%1'/></cmd>").arg(kPrivate),
                            result, nullptr),
              RCR_RESULT_ERROR);
    EXPECT_EQ(errorText(result), QStringLiteral("抱歉，您没有删除该联系人的权限。"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE _guid_ = $1"), {kPrivate}), QStringLiteral("1"));
}

TEST_P(ContactLibOnFirmDatabase, SearchCommandsAnswerTwoWithoutAChoice)
{
    QString result = QStringLiteral("stale");
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.find'/>"), result, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(result, QString());
    // A block "R" without a row chose nobody.
    windows.findChosen = QStringLiteral("<data id='R'/>");
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.find'/>"), result, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(result, QString());
    windows.findChosen = QStringLiteral("<data id='R'><row><col name='_guid_' value='%1'/></row></data>").arg(kPerson);
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.find'><option name='showokbutton' value='1'/>"
                                           "<option name='data1' value='x' extra='data'/></cmd>"),
                            result, nullptr),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(result, *windows.findChosen);
    EXPECT_TRUE(windows.log.contains(QStringLiteral("SetOption:<row><col name=\"showokbutton\" value=\"1\"/></row>")));

    {
        ConditionDialogUser cancels(false);
        EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.getfindcondition'/>"), result, nullptr),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(result, QString());
    }
    {
        // A search that finds nothing is still a search: 0 with an empty "result".
        ConditionDialogUser finds(true);
        ASSERT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.finditems'><option name='data1' value='*没有这个人*' extra='data'/>"
                                               "<option name='field1' value='name' extra='data'/>"
                                               "<option name='count' value='1' extra='data'/></cmd>"),
                                result, nullptr),
                  RCR_RESULT_SUCCESS)
            << result.toStdString();
        PcuDataset found;
        ASSERT_TRUE(found.Parse(result));
        EXPECT_EQ(found.GetDataRowCount(QStringLiteral("condition")), 1);
        EXPECT_EQ(found.GetDataRowCount(QStringLiteral("result")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ContactLibOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, ContactHelperUiOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
