// SPDX-License-Identifier: GPL-3.0-or-later
// The contact selector offscreen: the searches it sends and the contact it shows, the change rule, a
// display text cut to MaxLength, the item read, the menu and the contacts engine's commands through a
// host whose command library the tests play.
#include "InputTestHost.h"
#include "ListTestSupport.h"
#include "MessageRecorder.h"

#include "PucContactSelector.h"
#include "PucListView.h"
#include "PucMenuButton.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItem.h"
#include "PcuGeneralItems.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

const QString kEmp = QStringLiteral("{E0000000-0000-0000-0000-000000000001}");
const QString kZhang = QStringLiteral("{C0000000-0000-0000-0000-000000000001}");
const QString kLi = QStringLiteral("{C0000000-0000-0000-0000-000000000002}");
const QString kWang = QStringLiteral("{C0000000-0000-0000-0000-000000000003}");

TestRow Contact(const QString &guid, const QString &id, const QString &name, const QString &empId = {},
                const QString &company = QStringLiteral("0"), const QString &share = QStringLiteral("0"))
{
    return {{QStringLiteral("_guid_"), guid},         {QStringLiteral("contact_id"), id},
            {QStringLiteral("display_name"), name},   {QStringLiteral("emp_id"), empId},
            {QStringLiteral("company_flag"), company}, {QStringLiteral("share_level"), share},
            {QStringLiteral("email"), id.toLower() + QStringLiteral("@firm.cn")},
            {QStringLiteral("tel_m"), QStringLiteral("13800001111")}};
}

// The data access the host hands out: notes each call as "function|name=value|..." and answers from
// its table by function (a missing function answers an empty result; one listed in failing fails).
class FakeDataAccess : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    QStringList calls;
    QHash<QString, QString> answers;
    QStringList failing;

    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        QString call = sFuncName + (bFirstRowOnly ? QStringLiteral("[first]") : QString());
        for (qint32 i = 1; cParams && i <= cParams->Count(); ++i)
            call += u'|' + cParams->Item(i)->Name() + u'=' + cParams->Item(i)->Value();
        calls.append(call);
        if (failing.contains(sFuncName)) {
            m_error = QStringLiteral("Function not defined - ") + sFuncName;
            return false;
        }
        sDataXml = answers.value(sFuncName);
        return true;
    }
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    QString GetLastError() const override { return m_error; }
    bool IsConnectionOK() const override { return true; }

private:
    QString m_error;
};

class SelectorHost : public InputTestHost
{
public:
    QString GetCurrentEmpGUID() override { return kEmp; }
};

// The options of a command XML as "name=value[/extra]", after the command's name.
QString CommandText(const QString &cmdXml)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(cmdXml))
        return QStringLiteral("<unreadable>");
    QString text = doc.documentElement().attribute(QStringLiteral("name"));
    for (const pelk::xml::Node &option : doc.documentElement().selectNodes(QStringLiteral("option"))) {
        text += u'|' + option.attribute(QStringLiteral("name")) + u'=' + option.attribute(QStringLiteral("value"));
        if (!option.attribute(QStringLiteral("extra")).isEmpty())
            text += u'/' + option.attribute(QStringLiteral("extra"));
    }
    return text;
}

class PucContactSelectorTest : public ::testing::Test
{
protected:
    PucContactSelectorTest()
    {
        host.dataAccess = &data;
        window.resize(420, 260);
        selector = new PucContactSelector(&window);
        selector->move(10, 10);
        selector->SetHostObject(&host);
        text = selector->findChild<QLineEdit *>(QStringLiteral("txtContact"));
        menu = selector->findChild<PucMenuButton *>(QStringLiteral("cmdAction"));
        push = selector->findChild<QToolButton *>(QStringLiteral("cmdActionPush"));
        dropDown = selector->findChild<QToolButton *>(QStringLiteral("cmdDropDown"));
        list = selector->findChild<QWidget *>(QStringLiteral("rcList"));
        window.show();
        data.answers[QStringLiteral("con.findcontactlistbyname")] =
            DataXml({Contact(kZhang, QStringLiteral("K1"), QStringLiteral("张三")),
                     Contact(kLi, QStringLiteral("K2"), QStringLiteral("李张"), QStringLiteral("E7"))});
    }

    void choose(const QString &key) { menu->Item(key)->Action()->trigger(); }
    void typeEnter(const QString &typed)
    {
        text->setFocus();
        // Typed as the user types: one insertion at the cursor (QTest types ASCII only).
        text->insert(typed);
        QTest::keyClick(text, Qt::Key_Return);
    }
    QString shownGuid()
    {
        QString guid;
        selector->GetContactData(guid);
        return guid;
    }
    // The GUIDs SelectionChanged carried since the last look.
    QStringList takeEvents(QSignalSpy &spy)
    {
        QStringList events;
        for (const QList<QVariant> &args : spy)
            events.append(args.at(0).toString());
        spy.clear();
        return events;
    }

    QWidget window;
    FakeDataAccess data;
    SelectorHost host;
    PucContactSelector *selector;
    QLineEdit *text;
    PucMenuButton *menu;
    QToolButton *push;
    QToolButton *dropDown;
    QWidget *list;
};

// In a layout the selector takes a text box's row and keeps it however tall the window grows.
TEST(PucContactSelectorLayout, TakesATextBoxsRowInALayout)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    auto *selector = new PucContactSelector(&window);
    layout->addWidget(box);
    layout->addWidget(selector);
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(selector->height(), box->sizeHint().height() + 2);
    EXPECT_GE(selector->width(), 300);
    window.resize(400, 600);
    QApplication::processEvents();
    EXPECT_EQ(selector->height(), box->sizeHint().height() + 2);
    // Its field fits inside it.
    EXPECT_LE(selector->findChild<QLineEdit *>(QStringLiteral("txtContact"))->geometry().bottom(), selector->height());
}

} // namespace

// Enter runs the checked search (the name) with the user's text wrapped in wildcards, every parameter
// in order with the employee and the filters; the first match is shown and the list drops down.
TEST_F(PucContactSelectorTest, EnterSearchesByNameAndShowsTheFirstMatch)
{
    QSignalSpy changed(selector, &PucContactSelector::SelectionChanged);
    typeEnter(QStringLiteral("张"));
    ASSERT_EQ(data.calls.size(), 1);
    EXPECT_EQ(data.calls.first(), QStringLiteral("con.findcontactlistbyname|empguid=") + kEmp
                                      + QStringLiteral("|findid=|findname=*张*|findtel=|findaddress=|findemail="
                                                       "|findpersonal=|findremark=|inccompany=1|incperson=1"
                                                       "|contacttype=-1|customer=-1|emp="));
    EXPECT_EQ(selector->Text(), QStringLiteral("[K1]  张三"));
    EXPECT_EQ(shownGuid(), kZhang);
    EXPECT_EQ(takeEvents(changed), QStringList{kZhang});
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(selector->DataCount(), 2);

    // The second row: the employee number stands for the contact number.
    ASSERT_TRUE(selector->SelectContactData(kLi));
    EXPECT_EQ(selector->Text(), QStringLiteral("[E7]  李张"));
    EXPECT_EQ(takeEvents(changed), QStringList{kLi});
    PcuGeneralItems items;
    QString guid;
    ASSERT_TRUE(selector->GetContactData(guid, &items));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("email")), QStringLiteral("k2@firm.cn"));
    EXPECT_EQ(items.Count(), 30);
    EXPECT_EQ(items.Item(30)->Name(), QStringLiteral("share_content"));
}

// The search kinds of the menu, the pattern's ends, and the filters as the window set them.
TEST_F(PucContactSelectorTest, SearchKindsPatternsAndFilters)
{
    selector->SetIncludeCompany(false);
    selector->SetContactType(2);
    selector->SetCustomerType(1);
    const struct
    {
        const char *key;
        const char *typed;
        const char *sent;
        const char *caption;
    } cases[] = {
        {"ID", " ?x ", "findid=?x*", "号"},         {"TEL", "x*", "findtel=*x*", "电"},
        {"ADDRESS", "a*b", "findaddress=*a*b*", "址"}, {"EMAIL", "%_\\", "findemail=*%_\\*", "邮"},
        {"NAME", "*", "findname=*", "名"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        selector->SetText(QString::fromUtf8(c.typed));
        data.calls.clear();
        choose(QString::fromLatin1(c.key));
        ASSERT_EQ(data.calls.size(), 1);
        EXPECT_TRUE(data.calls.first().contains(u'|' + QString::fromUtf8(c.sent) + u'|')) << data.calls.first().toStdString();
        EXPECT_TRUE(data.calls.first().endsWith(QStringLiteral("|inccompany=0|incperson=1|contacttype=2|customer=1|emp=")));
        EXPECT_EQ(push->text(), QString::fromUtf8(c.caption));
        // Only the chosen kind is checked; Enter repeats it.
        for (const char *key : {"ID", "NAME", "TEL", "ADDRESS", "EMAIL"})
            EXPECT_EQ(menu->Item(QString::fromLatin1(key))->Checked(), qstrcmp(key, c.key) == 0);
    }
    // An empty text searches everything.
    selector->Clear();
    data.calls.clear();
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_EQ(data.calls.size(), 1);
    EXPECT_TRUE(data.calls.first().contains(QStringLiteral("|findname=*|")));
}

// No match keeps the typed text (selected) and shows the empty list; a failing search is told and
// leaves the list empty.
TEST_F(PucContactSelectorTest, NoMatchAndAFailedSearch)
{
    QSignalSpy changed(selector, &PucContactSelector::SelectionChanged);
    data.answers[QStringLiteral("con.findcontactlistbyname")] = DataXml({});
    typeEnter(QStringLiteral("无此人"));
    EXPECT_EQ(selector->Text(), QStringLiteral("无此人"));
    EXPECT_EQ(text->selectedText(), QStringLiteral("无此人"));
    EXPECT_EQ(takeEvents(changed), QStringList{QString()});
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(selector->DataCount(), 0);
    EXPECT_FALSE(menu->Item(QStringLiteral("EDIT"))->Enabled());
    EXPECT_EQ(selector->ContactListControl()->EmptyText(), QStringLiteral("没有找到符合条件的联系人。"));

    MessageRecorder messages;
    data.failing.append(QStringLiteral("con.findcontactlistbytel"));
    choose(QStringLiteral("TEL"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().icon, pelk::MessageIcon::Error);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("con.findcontactlistbytel")));
    EXPECT_EQ(selector->DataCount(), 0);
}

// With no search kind checked (the lookup items enabled, none chosen), Enter searches nothing and
// the arrow shows the list without saying that nothing was found; a search that ran and found
// nothing says so, and Clear makes the list silent again.
TEST_F(PucContactSelectorTest, NotFoundIsSaidOnlyAfterASearch)
{
    selector->EnableLookup(true);
    for (const char *key : {"ID", "NAME", "TEL", "ADDRESS", "EMAIL"})
        ASSERT_FALSE(menu->Item(QString::fromLatin1(key))->Checked()) << key;
    data.calls.clear();
    typeEnter(QStringLiteral("陈国华"));
    EXPECT_TRUE(data.calls.isEmpty());
    dropDown->click();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(data.calls.isEmpty());
    EXPECT_EQ(selector->DataCount(), 0);
    EXPECT_EQ(selector->ContactListControl()->EmptyText(), QString());

    data.answers[QStringLiteral("con.findcontactlistbyname")] = DataXml({});
    choose(QStringLiteral("NAME"));
    ASSERT_EQ(data.calls.size(), 1);
    EXPECT_EQ(selector->ContactListControl()->EmptyText(), QStringLiteral("没有找到符合条件的联系人。"));

    selector->Clear();
    EXPECT_EQ(selector->ContactListControl()->EmptyText(), QString());
}

// A shown contact is dropped by any change of the field's text: typing empties the field, the typed
// character included; the colours follow.
TEST_F(PucContactSelectorTest, ChangeRuleDropsTheShownContact)
{
    ASSERT_TRUE(selector->SetContactList(DataXml({Contact(kZhang, QStringLiteral("K1"), QStringLiteral("张三"))})));
    EXPECT_EQ(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    QSignalSpy changed(selector, &PucContactSelector::SelectionChanged);
    text->setFocus();
    text->end(false);
    QTest::keyClicks(text, QStringLiteral("x"));
    EXPECT_EQ(selector->Text(), QString());
    EXPECT_EQ(takeEvents(changed), QStringList{QString()});
    EXPECT_EQ(shownGuid(), QString());
    EXPECT_EQ(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // The next characters are free text again.
    text->insert(QStringLiteral("李"));
    EXPECT_EQ(selector->Text(), QStringLiteral("李"));
    EXPECT_TRUE(takeEvents(changed).isEmpty());

    // Writing the shown text keeps the contact; any other text drops it.
    ASSERT_TRUE(selector->SetContactList(DataXml({Contact(kZhang, QStringLiteral("K1"), QStringLiteral("张三"))})));
    takeEvents(changed);
    selector->SetText(QStringLiteral("[K1]  张三"));
    EXPECT_EQ(shownGuid(), kZhang);
    selector->SetText(QStringLiteral("张三"));
    EXPECT_EQ(selector->Text(), QString());
    EXPECT_EQ(shownGuid(), QString());
    EXPECT_EQ(takeEvents(changed), QStringList{QString()});
}

// The display text cut to MaxLength keeps its contact; a row without a number shows the name alone.
TEST_F(PucContactSelectorTest, CutDisplayTextKeepsItsContact)
{
    QSignalSpy changed(selector, &PucContactSelector::SelectionChanged);
    const struct
    {
        qint32 maxLength;
        const char *shown;
    } cases[] = {{10, "[K0001]..."}, {2, "[K"}, {0, "[K0001]  张三丰大师"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maxLength);
        selector->SetMaxLength(c.maxLength);
        ASSERT_TRUE(selector->SetContactList(
            RowXml(Contact(kZhang, QStringLiteral("K0001"), QStringLiteral("张三丰大师"))), true));
        EXPECT_EQ(selector->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(shownGuid(), kZhang);
        EXPECT_EQ(takeEvents(changed), QStringList{kZhang});
    }
    // A new limit cuts the shown contact anew and keeps it.
    selector->SetMaxLength(12);
    EXPECT_EQ(selector->Text(), QStringLiteral("[K0001]  ..."));
    EXPECT_EQ(shownGuid(), kZhang);
    EXPECT_TRUE(changed.isEmpty());
    selector->SetMaxLength(0);
    ASSERT_TRUE(selector->SetContactList(RowXml(Contact(kWang, {}, QStringLiteral("王五"))), true));
    EXPECT_EQ(selector->Text(), QStringLiteral("王五"));
}

// SetContactData: the shown contact again raises nothing; another is read from the database with the
// current employee and shown as the only row; an unknown one leaves the list; empty empties it.
TEST_F(PucContactSelectorTest, SetContactDataReadsTheContactForTheEmployee)
{
    typeEnter(QStringLiteral("张"));
    QSignalSpy changed(selector, &PucContactSelector::SelectionChanged);
    data.calls.clear();
    EXPECT_TRUE(selector->SetContactData(kZhang.toLower()));
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(data.calls.isEmpty());

    data.answers[QStringLiteral("con.getcontactitem")] =
        RowXml(Contact(kWang, QStringLiteral("K3"), QStringLiteral("王五")));
    EXPECT_TRUE(selector->SetContactData(kWang));
    EXPECT_EQ(data.calls, QStringList{QStringLiteral("con.getcontactitem[first]|guid=") + kWang
                                      + QStringLiteral("|empguid=") + kEmp});
    EXPECT_EQ(selector->Text(), QStringLiteral("[K3]  王五"));
    EXPECT_EQ(selector->DataCount(), 1);
    EXPECT_EQ(takeEvents(changed).last(), kWang);

    data.answers[QStringLiteral("con.getcontactitem")] = QString();
    EXPECT_FALSE(selector->SetContactData(kLi));
    EXPECT_EQ(selector->DataCount(), 1);
    EXPECT_EQ(shownGuid(), kWang);
    EXPECT_FALSE(selector->SelectContactData(kLi));
    EXPECT_EQ(selector->GetLastError(), QStringLiteral("Specified data row can't be found - ") + kLi);

    EXPECT_TRUE(selector->SetContactData({}));
    EXPECT_EQ(selector->DataCount(), 0);
    EXPECT_EQ(takeEvents(changed), QStringList{QString()});
}

// New, edit and view go to the host as commands with the window as the dialogs' owner; the new contact
// and the edited one are shown as the commands answer them; a refusal is told and changes nothing.
TEST_F(PucContactSelectorTest, MenuCommandsThroughTheHost)
{
    QString answer;
    bool refuse = false;
    host.commands = [&](const QString &, QString &result, QString &error) {
        if (refuse) {
            error = QStringLiteral("抱歉，您没有修改该联系人的权限。");
            return false;
        }
        result = answer;
        return true;
    };
    // The owner hears of a contact made here only when one shows in the field.
    QSignalSpy created(selector, &PucContactSelector::ContactCreated);
    selector->SetIncludeCompany(false);
    selector->SetCustomerType(2);
    answer = QString();
    choose(QStringLiteral("NEW"));
    EXPECT_EQ(created.count(), 0);
    ASSERT_EQ(host.ranCommands.size(), 1);
    EXPECT_EQ(CommandText(host.ranCommands.last()),
              QStringLiteral("con.new|company_flag=0/data|enabletypesel=0|customer_flag=2/data"));
    EXPECT_EQ(host.parents.last(), &window);
    EXPECT_EQ(selector->DataCount(), 0);

    selector->SetIncludeCompany(true);
    selector->SetContactType(1);
    answer = DataXml({Contact(kWang, QStringLiteral("K3"), QStringLiteral("王五"))});
    choose(QStringLiteral("NEW"));
    EXPECT_EQ(CommandText(host.ranCommands.last()),
              QStringLiteral("con.new|enabletypesel=1|customer_flag=2/data|contact_type=1/data"));
    EXPECT_EQ(selector->Text(), QStringLiteral("[K3]  王五"));
    EXPECT_EQ(shownGuid(), kWang);
    ASSERT_EQ(created.count(), 1);
    EXPECT_EQ(created.at(0).at(0).toString(), kWang);

    // The edit answers the changed row: the list and the field show it at once.
    QSignalSpy changed(selector, &PucContactSelector::SelectionChanged);
    answer = DataXml({Contact(kWang, QStringLiteral("K3"), QStringLiteral("王五一"))});
    choose(QStringLiteral("EDIT"));
    EXPECT_EQ(CommandText(host.ranCommands.last()), QStringLiteral("con.edit|guid=") + kWang);
    EXPECT_EQ(selector->Text(), QStringLiteral("[K3]  王五一"));
    EXPECT_EQ(shownGuid(), kWang);
    EXPECT_EQ(takeEvents(changed), QStringList{kWang});
    PcuGeneralItems items;
    QString guid;
    ASSERT_TRUE(selector->GetContactData(guid, &items));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("display_name")), QStringLiteral("王五一"));

    answer = QString();
    choose(QStringLiteral("VIEW"));
    EXPECT_EQ(CommandText(host.ranCommands.last()), QStringLiteral("con.view|guid=") + kWang);

    MessageRecorder messages;
    refuse = true;
    choose(QStringLiteral("EDIT"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().icon, pelk::MessageIcon::Error);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("抱歉，您没有修改该联系人的权限。")));
    EXPECT_EQ(selector->Text(), QStringLiteral("[K3]  王五一"));
    EXPECT_TRUE(selector->GetLastError().contains(QStringLiteral("抱歉")));

    choose(QStringLiteral("CLEAR"));
    EXPECT_EQ(selector->Text(), QString());
    EXPECT_EQ(selector->DataCount(), 0);
    EXPECT_EQ(shownGuid(), QString());
}

// The drop arrow with a name typed looks the name up, as the action button does, instead of showing an
// empty list that says nothing was found; a second click closes the list, a third opens it unchanged.
TEST_F(PucContactSelectorTest, TheDropArrowSearchesATypedName)
{
    text->setFocus();
    text->insert(QStringLiteral("张"));
    data.calls.clear();
    QTest::mouseClick(dropDown, Qt::LeftButton);
    EXPECT_EQ(data.calls.size(), 1);
    EXPECT_TRUE(data.calls.value(0).startsWith(QStringLiteral("con.findcontactlistbyname|"))) << data.calls.value(0).toStdString();
    EXPECT_TRUE(data.calls.value(0).contains(QStringLiteral("=*张*"))) << data.calls.value(0).toStdString();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(shownGuid(), kZhang);
    QTest::mouseClick(dropDown, Qt::LeftButton);
    EXPECT_FALSE(list->isVisible());
    // A contact shown: the arrow only opens the list.
    QTest::mouseClick(dropDown, Qt::LeftButton);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(data.calls.size(), 1);
    EXPECT_EQ(selector->DataCount(), 2);
}

// A contact made from the menu starts with the name typed, and is the one chosen once saved, read back
// as the list reads every contact.
TEST_F(PucContactSelectorTest, ANewContactTakesTheTypedNameAndIsChosen)
{
    host.commands = [&](const QString &, QString &result, QString &) {
        // What the contacts engine answers: the stored row, with the contact's own columns.
        result = DataXml({{{QStringLiteral("_guid_"), kWang}, {QStringLiteral("display_name"), QStringLiteral("王五")}}});
        return true;
    };
    data.answers[QStringLiteral("con.getcontactitem")] =
        RowXml(Contact(kWang, QStringLiteral("K3"), QStringLiteral("王五")));
    QSignalSpy changed(selector, &PucContactSelector::SelectionChanged);
    text->setFocus();
    text->insert(QStringLiteral(" 王五 "));
    choose(QStringLiteral("NEW"));
    ASSERT_EQ(host.ranCommands.size(), 1);
    EXPECT_EQ(CommandText(host.ranCommands.last()),
              QStringLiteral("con.new|enabletypesel=1|display_name=王五/data"));
    EXPECT_EQ(selector->Text(), QStringLiteral("[K3]  王五"));
    EXPECT_EQ(shownGuid(), kWang);
    EXPECT_EQ(takeEvents(changed).last(), kWang);

    // A contact shown is no typed name: the next new contact starts empty.
    choose(QStringLiteral("NEW"));
    EXPECT_EQ(CommandText(host.ranCommands.last()), QStringLiteral("con.new|enabletypesel=1"));
}

// The menu before it opens, the Enable members, locking and the list style's caption.
TEST_F(PucContactSelectorTest, MenuStatesLockingAndStyle)
{
    const auto visible = [&](const char *key) { return menu->Item(QString::fromLatin1(key))->Visible(); };
    Q_EMIT menu->Menu()->aboutToShow();
    for (const char *key : {"ID", "NAME", "TEL", "ADDRESS", "EMAIL", "CLEAR", "EDIT", "VIEW"})
        EXPECT_FALSE(menu->Item(QString::fromLatin1(key))->Enabled()) << key;
    selector->SetText(QStringLiteral("张"));
    Q_EMIT menu->Menu()->aboutToShow();
    EXPECT_TRUE(menu->Item(QStringLiteral("NAME"))->Enabled());
    EXPECT_TRUE(menu->Item(QStringLiteral("CLEAR"))->Enabled());
    EXPECT_FALSE(menu->Item(QStringLiteral("EDIT"))->Enabled());

    selector->EnableAddNew(false);
    EXPECT_FALSE(visible("NEW"));
    EXPECT_FALSE(visible("SEP2"));
    selector->EnableAddNew(true);
    selector->EnableEdit(false);
    selector->EnableView(false);
    EXPECT_FALSE(visible("SEP2"));
    selector->EnableView(true);
    EXPECT_TRUE(visible("SEP2"));
    selector->EnableClear(false);
    EXPECT_FALSE(visible("CLEAR"));
    EXPECT_FALSE(visible("SEP0"));

    // After EnableLookup nothing is checked: Enter searches nothing until a kind is chosen.
    selector->EnableLookup(true);
    data.calls.clear();
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(data.calls.isEmpty());
    choose(QStringLiteral("TEL"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(data.calls.size(), 2);

    selector->SetLocked(true);
    EXPECT_TRUE(selector->Locked());
    EXPECT_FALSE(dropDown->isVisible());
    EXPECT_FALSE(push->isEnabled());
    data.calls.clear();
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(data.calls.isEmpty());
    selector->SetLocked(false);
    EXPECT_TRUE(dropDown->isVisible());

    EXPECT_EQ(int(selector->ContactListStyle()), 0);
    selector->SetContactListStyle(PCLS_COMPANY_ONLY);
    EXPECT_EQ(menu->Item(QStringLiteral("NAME"))->Caption(), QStringLiteral("按单位名称查找"));
    selector->SetContactListStyle(PCLS_PERSON_ONLY);
    EXPECT_EQ(menu->Item(QStringLiteral("NAME"))->Caption(), QStringLiteral("按姓名查找"));
    selector->SetContactListStyle(PCLS_EMPLOYEE);
    EXPECT_EQ(menu->Item(QStringLiteral("NAME"))->Caption(), QStringLiteral("按姓名／单位名称查找"));
}

// The list drops down in a window of its own just below the field (at least 240 pixels wide) and
// takes the focus, and the control keeps its size; a list height under 50 pixels is ignored.
// Screenshots of the window and of the list at the smallest size and a larger one.
TEST_F(PucContactSelectorTest, DropDownWindowBelowTheFieldAndScreenshots)
{
    TestSkin skin;
    UseDefaultSkin(skin);
    selector->ApplySkin(&skin);
    selector->resize(100, 26);
    const int before = selector->ContactListHeight();
    selector->SetContactListHeight(300); // 20 pixels
    EXPECT_EQ(selector->ContactListHeight(), before);
    selector->SetContactListHeight(qRound(140 * 1440.0 / selector->logicalDpiY()));
    EXPECT_EQ(list->height(), 140);

    typeEnter(QStringLiteral("张"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->isWindow());
    EXPECT_EQ(selector->size(), QSize(100, 26));
    const QPoint underField = text->mapToGlobal(QPoint(0, text->height()));
    EXPECT_EQ(list->geometry(), QRect(underField + QPoint(8, 2), QSize(232, 140)));
    // The focus in the list is still inside the control: the list stays.
    EXPECT_EQ(QApplication::focusWidget(), selector->ContactListControl());
    const QString folder = QDir::temp().filePath(QStringLiteral("pelk-shots"));
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/contactselector-small.png")));
    EXPECT_TRUE(list->grab().save(folder + QStringLiteral("/contactselector-small-list.png")));
    QTest::mouseClick(dropDown, Qt::LeftButton);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(selector->size(), QSize(100, 26));

    selector->resize(380, 26);
    selector->SetContactListStyle(PCLS_BOTH);
    QTest::mouseClick(dropDown, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(selector->size(), QSize(380, 26));
    EXPECT_EQ(list->geometry(), QRect(text->mapToGlobal(QPoint(8, text->height() + 2)), QSize(372, 140)));
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/contactselector-large.png")));
    EXPECT_TRUE(list->grab().save(folder + QStringLiteral("/contactselector-large-list.png")));
    // Esc in the list closes it and gives the field the focus.
    QTest::keyClick(selector->ContactListControl(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), text);
}

// Without room below the field the list opens above it, always on the screen's free area; moving the
// window, the focus going elsewhere, hiding the control and its end close the list.
TEST_F(PucContactSelectorTest, DropDownWindowStaysOnTheScreenAndCloses)
{
    const QRect area = selector->screen()->availableGeometry();
    const auto open = [&] {
        QTest::mouseClick(dropDown, Qt::LeftButton);
        QCoreApplication::processEvents();
        return list->isVisible();
    };
    const auto moveWindow = [&](const QPoint &to) {
        window.move(to);
        QCoreApplication::processEvents();
    };
    // The field's left end near the screen's lower right corner.
    moveWindow(area.bottomRight() - QPoint(150, 60));
    ASSERT_TRUE(open());
    const QRect field(text->mapToGlobal(QPoint(0, 0)), text->size());
    EXPECT_EQ(list->geometry().bottom() + 1 + 2, field.top());
    EXPECT_EQ(list->geometry().right(), area.right());
    EXPECT_EQ(list->height(), 120);
    EXPECT_TRUE(area.contains(list->geometry()));
    EXPECT_EQ(selector->size(), QSize(275, 26));

    moveWindow(area.topLeft() + QPoint(20, 20));
    EXPECT_FALSE(list->isVisible());
    ASSERT_TRUE(open());
    EXPECT_EQ(list->geometry().topLeft(), text->mapToGlobal(QPoint(8, text->height() + 2)));

    QLineEdit other(&window);
    other.move(10, 200);
    other.show();
    // As a click on it: its window takes the activation back from the list's.
    other.activateWindow();
    other.setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());

    ASSERT_TRUE(open());
    selector->hide();
    EXPECT_FALSE(list->isVisible());
    selector->show();
    ASSERT_TRUE(open());
    const QPointer<QWidget> listWindow(list);
    delete selector;
    selector = nullptr;
    EXPECT_TRUE(listWindow.isNull());
}

#include "PucContactSelectorTest.moc"
