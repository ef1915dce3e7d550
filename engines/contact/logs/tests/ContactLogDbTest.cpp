// SPDX-License-Identifier: GPL-3.0-or-later
// The client contact logs on a seeded firm database, both backends: the dialog with the firm's lists
// in its three modes, the helper's presets, stores, notices and the employee's own entries, and the
// four log commands of the contact library on the host's listener.
#include "ContactLib.h"
#include "IContactLogItemEvents.h"
#include "clsContactLogHelper.h"
#include "frmContactLogItem.h"

#include "HostDataDbFixture.h"
#include "ModalDriver.h"

#include "DataChangeListener.h"
#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <gtest/gtest.h>

namespace {

// The second employee, seeded beside the admin who is logged on. Entries and contacts of this
// employee show what the logged-on user must not reach.
const QString kColleagueEmp = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000E1}");
const QString kColleagueUser = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000F1}");
const QString kCustomer = QStringLiteral("{C0A70000-0000-0000-0000-000000000C01}");
const QString kFirm = QStringLiteral("{C0A70000-0000-0000-0000-000000000C02}");
// SetUp stores this contact with the colleague as its creator and share level 0. The logged-on
// admin therefore may not view it, which the test of the view right builds on.
const QString kPrivate = QStringLiteral("{C0A70000-0000-0000-0000-000000000C03}");
// The same text answers for an entry that does not exist and for one that belongs to another
// employee, so a caller cannot tell the two apart.
const QString kNotFound = QStringLiteral("指定的联络记录没有找到。");

// Reads one column by its name, so that the tests do not depend on the order in which a row's
// columns were written.
QString colOf(const QString &sRowXml, const char *name)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(QLatin1String(name));
}

// Builds a row in the "row"/"col" shape that the dialog takes and the owner gets back. A column
// left out of the list is absent from the row, which is how the tests make an entry without a
// customer or a lawyer.
QString rowOf(std::initializer_list<std::pair<const char *, QString>> cColumns)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cColumns)
        row.Add(QLatin1String(name), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// The rows of a result ("data" D).
QStringList resultRows(const QString &sResultXml)
{
    PcuDataset set;
    set.AddData(QStringLiteral("D"), sResultXml);
    QStringList rows;
    // The dataset numbers its rows from 1, so the loop includes the count itself. The returned
    // list starts at 0 again: row 1 becomes rows[0].
    for (qint32 i = 1; i <= set.GetDataRowCount(QStringLiteral("D")); ++i) {
        QString row;
        set.GetDataRow(QStringLiteral("D"), i, row);
        rows << row;
    }
    return rows;
}

// Command options as the host sends them: "name=value" or "name=value=extra".
std::unique_ptr<PcuGeneralItems> optionsOf(const QStringList &cOptions)
{
    auto items = std::make_unique<PcuGeneralItems>();
    for (const QString &option : cOptions) {
        // "contact_guid={...}=data" gives a name, a value and the extra "data", while
        // "enablecustomer=0" has no third part and value(2) yields an empty extra. A value must
        // not hold an equals sign itself, as it would be cut there.
        const QStringList parts = option.split(u'=');
        items->Add(parts.value(0), parts.value(1), {}, parts.value(2));
    }
    return items;
}

// The dialog's controls are private members, so the tests reach them by type and object name.
// Renaming a control in the dialog breaks the lookups here at run time, not at compile time.
template <class T>
T *Ctl(QWidget *d, const char *name)
{
    return FindControl<T>(d, name);
}

// Selects by the key of the list item and not by its text or position, so the order and wording of
// the firm's lists do not matter. A failed assertion leaves only this function; the calling test
// runs on and fails at its later checks.
void Choose(QWidget *d, const char *combo, const QString &sKey)
{
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.ImageCombo_SelectItemByIDString(Ctl<QComboBox>(d, combo), sKey)) << combo;
}

// Returns the key of the selected item. A combo without a selection gives an empty string before
// the helper is asked, so "nothing chosen" can be compared with QString().
QString Chosen(QWidget *d, const char *combo)
{
    auto *box = Ctl<QComboBox>(d, combo);
    if (box->currentIndex() < 0)
        return {};
    PcuDataCtrlHelper helper;
    QString key;
    helper.ImageCombo_GetSelectedItemIDString(box, key);
    return key;
}

// Enters the two things a new entry still lacks once customer and lawyer are preset. The date
// needs no input, because a new entry starts at today and today passes the check.
void Fill(QWidget *d, const QString &sSubject, const QString &sMethod)
{
    Ctl<QLineEdit>(d, "txtSubject")->setText(sSubject);
    Choose(d, "icContactMethod", sMethod);
}

// QPushButton::click() does nothing on a disabled button and does not need the window to be shown.
// The view-mode test relies on the first, the tests that never show their dialog on the second.
void Click(QWidget *d, const char *button)
{
    Ctl<QPushButton>(d, button)->click();
}

// Gives the GUID the selector holds; the string starts empty, so a selector without a contact
// compares equal to QString().
QString Customer(QWidget *d)
{
    QString guid;
    Ctl<PucContactSelector>(d, "pcsCustomer")->GetContactData(guid);
    return guid;
}

// Saves a picture of the dialog as sName.png, but only when PELK_GRAB_DIR names a folder. Without
// the variable a test run writes no pictures.
void Shot(QWidget *d, const QString &sName)
{
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (!folder.isEmpty())
        d->grab().save(QDir(folder).filePath(sName + QStringLiteral(".png")));
}

// Owner of a dialog under test: refuses the first `refusals` stores with a text, records the rest.
class RecordingOwner : public IContactLogItemEvents
{
public:
    // Counts down with each refused store: with 1 the first OK is refused and the second one
    // recorded.
    int refusals = 0;
    // Holds the accepted rows only, in the order they came in. Its size is therefore the number of
    // entries stored, not the number of attempts.
    QStringList adds;
    QStringList updates;

    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override
    {
        Answer(adds, sGUID, sDataXml, sErrMsg);
    }
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override
    {
        Answer(updates, sGUID, sDataXml, sErrMsg);
    }

private:
    // The answer travels in sErrMsg: a text there means the store was refused and the dialog must
    // stay open, an untouched string means it was accepted. Both events share this path and differ
    // only in the list they fill.
    void Answer(QStringList &cInto, const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
    {
        // The GUID handed over beside the row has to be the one inside it, otherwise owner and row
        // would speak of different entries. This is checked for refused stores too.
        EXPECT_EQ(sGUID, colOf(sDataXml, "_guid_"));
        if (refusals > 0) {
            --refusals;
            sErrMsg = QStringLiteral("数据库拒绝了。");
            return;
        }
        cInto << sDataXml;
    }
};

// The helper with a record of the dialogs it made.
class CountingHelper : public clsContactLogHelper
{
public:
    // Lets a test prove that an entry was refused before a dialog was even made, which a look at
    // the visible windows could not show.
    int dialogs = 0;

protected:
    // Counts and then leaves the making to the base class, so the dialog under test is the
    // helper's real one.
    std::unique_ptr<frmContactLogItem> CreateDialog(QWidget *ParentForm) override
    {
        ++dialogs;
        return clsContactLogHelper::CreateDialog(ParentForm);
    }
};

// A library whose every command its configuration enables.
class ConfiguredContactLib : public ContactLib
{
public:
    ConfiguredContactLib()
    {
        EXPECT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("contactlib.cfg")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='contactlib'><group id='con.newlog'><option name='caption' value='x'/></group>"
                   "</section></config>");
        // Closing flushes the buffered text to disk. It has to come before Initialize, since until
        // then the file could still be empty for a reader.
        file.close();
        // The folder and the file name are two separate options, and the folder carries its
        // trailing slash. Both are set before Initialize runs.
        SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        SetOption(QStringLiteral("cfgfile"), QStringLiteral("contactlib.cfg"));
        EXPECT_TRUE(Initialize()) << GetLastError().toStdString();
    }

    // A member, so that the configuration stays on disk as long as the library object is in use;
    // QTemporaryDir removes the folder when it is destroyed.
    QTemporaryDir dir;
};

// Brings the firm database up with a logged-on admin, a colleague, three contacts and the two
// lists the dialog offers. It also records what the host's contact listener announces, so a test
// can compare the stored row, the returned row and the notice with each other.
class ContactLogOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function ends only that function. The wrapper also ends
        // this one, so the lines below never run on a fixture that is only half set up.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'K9', '同事', 3)"),
                {kColleagueEmp});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'colleague', '同事', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
                {kColleagueUser, kColleagueEmp});
        // The admin ($4) creates the first two contacts and the colleague ($5) the third. The
        // share level is 0 for the three of them, so the creator is what sets the private contact
        // apart from the others.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, company_flag, "
                               "share_level, share_content) VALUES ($1, 'C-01', '王客户', $4, 0, 0, 0), "
                               "($2, 'C-02', '明远公司', $4, 1, 0, 0), ($3, 'C-03', '私人客户', $5, 0, 0, 0)"),
                {kCustomer, kFirm, kPrivate, kAdminEmp, kColleagueEmp});
        // The lists are added after the inserts above, so the employee list is not read before the
        // colleague exists. The tests need both employees in it, to choose them and to read them
        // back.
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        ASSERT_TRUE(lookup->AddLookupDataList(
            QStringLiteral("<list><item name='nl.emplist'/><item name='s_l_contact_method'/></list>")))
            << lookup->GetLastError().toStdString();
        // qobject_cast gives null for an object of another type, and the assertion stops the setup
        // before anything is connected to it.
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACT));
        ASSERT_NE(listener, nullptr);
        // Makes one slot for each kind of notice. The kind is captured as a pointer to a string
        // literal, which lives as long as the program, so the slot may outlast this function.
        const auto record = [this](const char *kind) {
            return [this, kind](qint32 id, const QString &key, const QString &row) {
                notices << QString::number(id) + u' ' + QLatin1String(kind) + u' ' + key;
                noticeRows << row;
            };
        };
        // With direct connections the slot runs inside the emit. The two lists are complete as
        // soon as the helper's call returns, and no test has to run an event loop first.
        QObject::connect(listener, &DataChangeListener::DataAdded, &context, record("added"), Qt::DirectConnection);
        QObject::connect(listener, &DataChangeListener::DataUpdated, &context, record("updated"), Qt::DirectConnection);
        QObject::connect(listener, &DataChangeListener::DataDeleted, &context, record("deleted"), Qt::DirectConnection);
    }

    void TearDown() override
    {
        // A dialog keeps pointers to the host and is registered with it as a skin client. One that
        // a failed test left open must go before the base class takes the fixture down.
        DeleteTopLevelWindows(QStringLiteral("frmContactLogItem"));
        HostDataOnFirmDatabase::TearDown();
    }

    // Makes a new helper for each step, so that the last error and the dialog count of one step
    // cannot leak into the next. It reports to the same listener that the fixture records.
    std::unique_ptr<CountingHelper> Helper()
    {
        auto helper = std::make_unique<CountingHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(listener);
        return helper;
    }

    // Returns the first field of the first row as text. "(none)" stands for no row at all, which
    // keeps a missing entry apart from one whose column is empty.
    QString Scalar(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? QStringLiteral("(none)") : rs->field(0).value().toString();
    }

    // A stored entry of the employee, through the table.
    void Store(const QString &sGUID, const QString &sEmp, const QString &sDate, const QString &sSubject)
    {
        // Writes to the table directly and past the helper, so the listener hears nothing and the
        // notice list stays empty for the test that follows. The method is 2 and the description
        // and remark are fixed; only the GUID, the employee, the date and the subject vary.
        Execute(QStringLiteral("INSERT INTO d_contact_log (_guid_, contact_guid, emp_guid, contact_date, contact_method, "
                               "contact_subject, contact_desc, remark) VALUES ($1, $2, $3, $4, 2, $5, '经过', '无')"),
                {sGUID, kCustomer, sEmp, sDate, sSubject});
    }

    // The dialog as the helper sets it up, for the dialog's own tests.
    std::unique_ptr<frmContactLogItem> Dialog(RecordingOwner &cOwner, qint32 eMode, const QString &sRowXml = {},
                                              bool bEnableCustomer = true)
    {
        // The dialog keeps the owner only as a plain pointer, so the caller's owner has to outlive
        // the dialog returned here. The tests declare the owner first for that reason.
        auto dialog = std::make_unique<frmContactLogItem>();
        dialog->SetEvents(&cOwner);
        dialog->SetHostObj(host.get());
        // This only stores a flag and touches no control. It therefore has to come before SetMode,
        // which applies the mode, and with it the flag, at once.
        dialog->EnableCustomer(bEnableCustomer);
        dialog->Load();
        dialog->SetMode(eMode);
        // Without a row the employee that SetHostObj made the lawyer remains. With a row the row
        // decides: one that has no emp_guid leaves the entry without a lawyer.
        if (!sRowXml.isEmpty())
            dialog->SetData(sRowXml);
        return dialog;
    }

    // The host's listener for contacts. The helpers announce through it and the fixture listens on
    // it, so a notice seen here went the way other listeners would get it.
    DataChangeListener *listener = nullptr;
    // The receiver of the connections: Qt drops them when this object is destroyed, so no slot can
    // run for a fixture that is gone.
    QObject context;
    // One text for each notice, made of the id, the kind and the key, such as "1001 added {GUID}",
    // in the order of the emits.
    QStringList notices;
    // The row that came with the notice of the same index. It is filled in the same slot as the
    // notices, so the two lists stay in step and have to be cleared together.
    QStringList noticeRows;
};

} // namespace

// The cases walk through the checks of OK, and most leave later inputs missing as well, so the one
// message shown proves the order. "tomorrow", for example, has neither a subject nor a method, yet
// only the date is complained about.
TEST_P(ContactLogOnFirmDatabase, TheDialogChecksInOrderAndFocusesTheControl)
{
    MessageRecorder messages;
    RecordingOwner owner;
    const QString preset = rowOf({{"contact_guid", kCustomer}, {"emp_guid", kAdminEmp}});
    struct Case
    {
        const char *name;
        QString row;
        bool enableCustomer;
        std::function<void(frmContactLogItem *)> input;
        // The single message expected; an empty text marks the case that passes and is stored.
        const char *message;
        // The object name of the control that must have the focus after the refusal. For the
        // disabled selector it is txtSubject, where the focus was before, because a disabled
        // control cannot take it.
        const char *focus;
    };
    // Today is the last day the dialog accepts: today.addDays(1) is refused, and the last case
    // stores today itself.
    const QDate today = QDate::currentDate();
    const Case cases[] = {
        {"no customer", rowOf({{"emp_guid", kAdminEmp}}), true, [](frmContactLogItem *) {}, "请确定该联络相关的客户。",
         "pcsCustomer"},
        {"a disabled selector without customer: the message only", rowOf({{"emp_guid", kAdminEmp}}), false,
         [](frmContactLogItem *) {}, "请确定该联络相关的客户。", "txtSubject"},
        {"no lawyer", rowOf({{"contact_guid", kCustomer}}), true, [](frmContactLogItem *) {},
         "请选择该联络记录所属律师。", "icEmp"},
        {"tomorrow", preset, true,
         [today](frmContactLogItem *d) { Ctl<QDateEdit>(d, "dtpContactDate")->setDate(today.addDays(1)); },
         "请输入正确的联络日期。", "dtpContactDate"},
        {"a subject of blanks", preset, true,
         [](frmContactLogItem *d) { Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("   ")); },
         "请输入联络主题。", "txtSubject"},
        {"no method", preset, true,
         [](frmContactLogItem *d) { Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("回访")); },
         "请选择联络方式。", "icContactMethod"},
        {"today passes", preset, true, [](frmContactLogItem *d) { Fill(d, QStringLiteral(" 回访 "), QStringLiteral("1")); },
         "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and the owner serve the whole table, so what the previous case left in them
        // is removed first.
        messages.shown.clear();
        owner.adds.clear();
        auto dialog = Dialog(owner, 0, c.row, c.enableCustomer);
        // The application has a focus widget only while one of its windows is active, so the
        // dialog must be shown and active before any focus is checked.
        ASSERT_TRUE(ShowActive(dialog.get()));
        // Gives the focus a known start. Only then does the disabled-selector case show that the
        // refusal moved nothing.
        Ctl<QLineEdit>(dialog.get(), "txtSubject")->setFocus();
        c.input(dialog.get());
        Click(dialog.get(), "cmdOK");
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromUtf8(c.message));
        if (*c.message) {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(owner.adds.isEmpty());
            QWidget *focus = QApplication::focusWidget();
            QWidget *expected = dialog->findChild<QWidget *>(QLatin1String(c.focus));
            ASSERT_NE(focus, nullptr);
            // The contact selector is made of several widgets, and the focus may sit on one inside
            // it. A focused child therefore counts as the expected control.
            EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus)) << focus->objectName().toStdString();
        } else {
            EXPECT_TRUE(dialog->InputOK());
            ASSERT_EQ(owner.adds.size(), 1);
            // Trimmed, today without a time of day.
            EXPECT_EQ(colOf(owner.adds[0], "contact_subject"), QStringLiteral("回访"));
            // The time box is unticked, so the column holds the ten characters of the day and no
            // 00:00:00.
            EXPECT_EQ(colOf(owner.adds[0], "contact_date"), today.toString(QStringLiteral("yyyy-MM-dd")));
        }
    }
}

// Checks the date column in both directions: what the three controls write into it, and how a
// stored text is spread over them again.
TEST_P(ContactLogOnFirmDatabase, TheDialogWritesTheDateAndReadsItBack)
{
    MessageRecorder messages;
    RecordingOwner owner;
    // A past day keeps the check against future dates out of this test, even if midnight passes
    // while it runs.
    const QDate day = QDate::currentDate().addDays(-3);
    struct Case
    {
        const char *name;
        // The tick alone decides whether the time is written. Both cases set 14:30, and the
        // unticked one must still store only the day.
        bool ticked;
        QTime time;
        QString stored;
    };
    const Case cases[] = {
        {"unticked: the day only", false, QTime(14, 30), day.toString(QStringLiteral("yyyy-MM-dd"))},
        {"14:30 ticked", true, QTime(14, 30), day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 14:30:00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        owner.adds.clear();
        auto dialog = Dialog(owner, 0, rowOf({{"contact_guid", kCustomer}, {"emp_guid", kAdminEmp}}));
        Fill(dialog.get(), QStringLiteral("来电"), QStringLiteral("1"));
        Ctl<QDateEdit>(dialog.get(), "dtpContactDate")->setDate(day);
        Ctl<QCheckBox>(dialog.get(), "chkContactTime")->setChecked(c.ticked);
        Ctl<QTimeEdit>(dialog.get(), "dtpContactTime")->setTime(c.time);
        Click(dialog.get(), "cmdOK");
        ASSERT_EQ(owner.adds.size(), 1);
        EXPECT_EQ(colOf(owner.adds[0], "contact_date"), c.stored);
    }
    struct Read
    {
        const char *name;
        QString text;
        // A stored 00:00:00 cannot be told from an entry without a time of day, so it reads as
        // unticked. An entry made at exactly midnight is therefore shown without its time.
        bool ticked;
        QTime time;
    };
    const Read reads[] = {
        {"ticked at 14:30", QStringLiteral("2024-03-05 14:30:00"), true, QTime(14, 30)},
        {"00:00 unticked", QStringLiteral("2024-03-05 00:00:00"), false, QTime(0, 0)},
        {"a legacy locale text", QStringLiteral("2024/3/5 9:15:00"), true, QTime(9, 15)},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.name);
        auto dialog = Dialog(owner, 1, rowOf({{"_guid_", QStringLiteral("{L}")}, {"contact_date", r.text}}));
        EXPECT_EQ(Ctl<QDateEdit>(dialog.get(), "dtpContactDate")->date(), QDate(2024, 3, 5));
        EXPECT_EQ(Ctl<QCheckBox>(dialog.get(), "chkContactTime")->isChecked(), r.ticked);
        // The time control is compared only when the box is ticked; what it shows beside an
        // unticked box is left open here.
        if (r.ticked) {
            EXPECT_EQ(Ctl<QTimeEdit>(dialog.get(), "dtpContactTime")->time(), r.time);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The day and the time typed over their whole text are the ones written.
TEST_P(ContactLogOnFirmDatabase, TheDayAndTimeTypedOverTheirTextAreWritten)
{
    MessageRecorder messages;
    RecordingOwner owner;
    const QDate day = QDate::currentDate().addDays(-3);
    auto dialog = Dialog(owner, 0, rowOf({{"contact_guid", kCustomer}, {"emp_guid", kAdminEmp}}));
    Fill(dialog.get(), QStringLiteral("来电"), QStringLiteral("1"));
    // Ticked first, because the time typed below would not be written for an unticked box.
    Ctl<QCheckBox>(dialog.get(), "chkContactTime")->setChecked(true);
    ASSERT_TRUE(ShowActive(dialog.get()));
    // The digits are typed without separators, so 5 March 2024 would be "20240305". The edit has
    // to spread them over its year, month and day, which setDate in the other tests never
    // exercises.
    TypeOverDateTime(Ctl<QDateEdit>(dialog.get(), "dtpContactDate"), day.toString(QStringLiteral("yyyyMMdd")));
    TypeOverDateTime(Ctl<QTimeEdit>(dialog.get(), "dtpContactTime"), QStringLiteral("1430"));
    Click(dialog.get(), "cmdOK");
    // If the store was refused, the dialog's own message is printed, which tells which typed value
    // did not arrive.
    ASSERT_EQ(owner.adds.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(colOf(owner.adds[0], "contact_date"), day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 14:30:00"));
}

// Shows the same full row in the three modes and compares the state of the controls. The values
// must be on display in every one of them, including those the mode locks.
TEST_P(ContactLogOnFirmDatabase, TheModesSetTheControls)
{
    MessageRecorder messages;
    RecordingOwner owner;
    const QString row = rowOf({{"_guid_", QStringLiteral("{L}")}, {"contact_guid", kCustomer}, {"emp_guid", kAdminEmp},
                               {"contact_date", QStringLiteral("2024-03-05 14:30:00")},
                               {"contact_subject", QStringLiteral("关于合同续签的电话沟通")},
                               {"contact_desc", QStringLiteral("客户询问续签条款。\r\n约定下周面谈。")},
                               {"remark", QStringLiteral("需准备合同文本")}, {"contact_method", QStringLiteral("1")}});
    struct Case
    {
        const char *name;
        qint32 mode;
        // Counts in new mode only. Edit and view pass true here as well, and the selector is
        // locked all the same, because a stored entry keeps its customer and its lawyer.
        bool enableCustomer;
        bool customer;
        bool emp;
        bool addNew;
        bool writable;
    };
    const Case cases[] = {
        {"new", 0, true, true, true, true, true},
        {"new, customer fixed", 0, false, false, true, true, true},
        {"edit", 1, true, false, false, false, true},
        {"view", 2, true, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Dialog(owner, c.mode, row, c.enableCustomer);
        frmContactLogItem *d = dialog.get();
        // A child widget is not visible before its window is shown, so the check of cmdAddNew
        // below would fail for new mode without this.
        ASSERT_TRUE(ShowActive(d));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("客户联络记录"));
        EXPECT_EQ(Ctl<PucContactSelector>(d, "pcsCustomer")->Enabled(), c.customer);
        EXPECT_EQ(Ctl<QComboBox>(d, "icEmp")->isEnabled(), c.emp);
        // The lawyer is picked from the list and cannot be typed, so the combo holds either a
        // listed employee or nothing.
        EXPECT_FALSE(Ctl<QComboBox>(d, "icEmp")->isEditable());
        EXPECT_EQ(Ctl<QPushButton>(d, "cmdAddNew")->isVisible(), c.addNew);
        EXPECT_EQ(Ctl<QDateEdit>(d, "dtpContactDate")->isEnabled(), c.writable);
        EXPECT_EQ(Ctl<QCheckBox>(d, "chkContactTime")->isEnabled(), c.writable);
        // The text fields are checked for being read-only and not for being disabled, unlike the
        // date and the lists: their text can then still be selected and copied in view mode.
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtSubject")->isReadOnly(), !c.writable);
        EXPECT_EQ(Ctl<QPlainTextEdit>(d, "txtDesc")->isReadOnly(), !c.writable);
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtRemark")->isReadOnly(), !c.writable);
        EXPECT_EQ(Ctl<QComboBox>(d, "icContactMethod")->isEnabled(), c.writable);
        EXPECT_EQ(Ctl<QPushButton>(d, "cmdOK")->isEnabled(), c.writable);
        EXPECT_TRUE(Ctl<QPushButton>(d, "cmdCancel")->isEnabled());
        EXPECT_EQ(Customer(d), kCustomer);
        EXPECT_EQ(Chosen(d, "icEmp"), kAdminEmp);
        EXPECT_EQ(Chosen(d, "icContactMethod"), QStringLiteral("1"));
        // Turns the case name into a file name: "new, customer fixed" becomes
        // "new,-customer-fixed" and then "new-customer-fixed".
        Shot(d, QStringLiteral("contactlog-") + QString::fromLatin1(c.name).replace(u' ', u'-').remove(u','));
        // View mode raises nothing, whatever is clicked.
        if (c.mode == 2) {
            Click(d, "cmdOK");
            EXPECT_TRUE(owner.updates.isEmpty());
            EXPECT_TRUE(d->isVisible());
        }
        // Closing the window without OK counts as a cancel in each mode, so InputOK stays false.
        d->close();
        EXPECT_FALSE(d->InputOK());
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The add-and-continue button stores an entry and prepares the dialog for the next one. Customer
// and lawyer carry over, since several entries in a row usually concern the same pair; the rest
// starts afresh.
TEST_P(ContactLogOnFirmDatabase, AddNewTwiceThenCancelKeepsCustomerAndLawyer)
{
    MessageRecorder messages;
    RecordingOwner owner;
    auto dialog = Dialog(owner, 0, rowOf({{"contact_guid", kCustomer}, {"emp_guid", kColleagueEmp}}));
    frmContactLogItem *d = dialog.get();
    for (const QString &subject : {QStringLiteral("第一次"), QStringLiteral("第二次")}) {
        Fill(d, subject, QStringLiteral("2"));
        Ctl<QLineEdit>(d, "txtRemark")->setText(QStringLiteral("备注"));
        // Ticked in both rounds, so that finding it unticked afterwards shows a real reset and not
        // the state the dialog began with.
        Ctl<QCheckBox>(d, "chkContactTime")->setChecked(true);
        Click(d, "cmdAddNew");
        // Cleared for the next entry, customer and lawyer kept.
        EXPECT_EQ(Customer(d), kCustomer);
        EXPECT_EQ(Chosen(d, "icEmp"), kColleagueEmp);
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtSubject")->text(), QString());
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtRemark")->text(), QString());
        EXPECT_EQ(Chosen(d, "icContactMethod"), QString());
        EXPECT_FALSE(Ctl<QCheckBox>(d, "chkContactTime")->isChecked());
        EXPECT_EQ(Ctl<QDateEdit>(d, "dtpContactDate")->date(), QDate::currentDate());
    }
    Click(d, "cmdCancel");
    // InputOK speaks only of a final OK. It is false here although two entries have been stored,
    // so an owner must not read it as "nothing was stored".
    EXPECT_FALSE(d->InputOK());
    ASSERT_EQ(owner.adds.size(), 2);
    // A GUID used twice would let the second entry collide with the first, so clearing the dialog
    // must also give up the stored entry's GUID.
    EXPECT_NE(colOf(owner.adds[0], "_guid_"), colOf(owner.adds[1], "_guid_"));
    EXPECT_FALSE(colOf(owner.adds[0], "_guid_").isEmpty());
    EXPECT_EQ(colOf(owner.adds[1], "emp_guid"), kColleagueEmp);
    EXPECT_EQ(colOf(owner.adds[1], "contact_subject"), QStringLiteral("第二次"));
    EXPECT_TRUE(messages.shown.empty());
}

// A refused store must leave the dialog ready for another try: the input stays, and so does the
// GUID, so that the second OK is still about the same entry.
TEST_P(ContactLogOnFirmDatabase, ARefusedStoreKeepsTheInputAndItsGuid)
{
    MessageRecorder messages;
    RecordingOwner owner;
    owner.refusals = 1;
    auto dialog = Dialog(owner, 0, rowOf({{"contact_guid", kCustomer}, {"emp_guid", kAdminEmp}}));
    frmContactLogItem *d = dialog.get();
    ASSERT_TRUE(ShowActive(d));
    Fill(d, QStringLiteral("第一稿"), QStringLiteral("3"));
    Click(d, "cmdOK");
    // The owner's text is shown as it came, with nothing added by the dialog.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据库拒绝了。")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->InputOK());
    // Taken from the record after the refusal: the GUID is given before the owner is asked, not
    // after the store has succeeded.
    const QString firstGuid = d->Record().guid;
    EXPECT_FALSE(firstGuid.isEmpty());
    EXPECT_EQ(Ctl<QLineEdit>(d, "txtSubject")->text(), QStringLiteral("第一稿"));
    Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("改过的"));
    Click(d, "cmdOK");
    EXPECT_TRUE(d->InputOK());
    ASSERT_EQ(owner.adds.size(), 1);
    // The changed subject goes out under the GUID of the refused attempt. A new GUID for each try
    // could store the entry twice if an owner reported an error after writing.
    EXPECT_EQ(colOf(owner.adds[0], "_guid_"), firstGuid);
    EXPECT_EQ(colOf(owner.adds[0], "contact_subject"), QStringLiteral("改过的"));
}

TEST_P(ContactLogOnFirmDatabase, EnterMovesOnAndUnreadableDataKeepsTheFields)
{
    MessageRecorder messages;
    RecordingOwner owner;
    auto dialog = Dialog(owner, 1,
                         rowOf({{"_guid_", QStringLiteral("{L}")}, {"contact_subject", QStringLiteral("原主题")},
                                {"contact_desc", QStringLiteral("原描述")}}));
    frmContactLogItem *d = dialog.get();
    ASSERT_TRUE(ShowActive(d));
    auto *desc = Ctl<QPlainTextEdit>(d, "txtDesc");
    desc->setFocus();
    // A multi-line edit would normally take Return as a line break. Here it moves on to the
    // remark, and the unchanged text below proves that no break got in.
    QTest::keyClick(desc, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Ctl<QLineEdit>(d, "txtRemark"));
    EXPECT_EQ(desc->toPlainText(), QStringLiteral("原描述"));
    auto *subject = Ctl<QLineEdit>(d, "txtSubject");
    subject->setFocus();
    // The keypad's Enter is another key code than Return and must behave alike. In a dialog it
    // could otherwise press the default button; the open dialog and the empty update list show
    // that it did not.
    QTest::keyClick(subject, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), desc);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(owner.updates.isEmpty());

    // The text breaks off inside a tag, so it cannot be parsed. SetData has to fail before it
    // touches anything: the controls and the record checked below still hold the old entry.
    EXPECT_FALSE(d->SetData(QStringLiteral("<row><col name='contact_subject' value='x'")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Failed to load items Xml.")});
    EXPECT_EQ(subject->text(), QStringLiteral("原主题"));
    EXPECT_EQ(d->Record().guid, QStringLiteral("{L}"));
}

// Checks how the options of a command become the start values of the dialog. The script runs
// inside the modal dialog and compares what the user would see.
TEST_P(ContactLogOnFirmDatabase, ThePresetsOfANewEntry)
{
    MessageRecorder messages;
    struct Case
    {
        const char *name;
        QStringList options;
        // Expected from the number in enablecustomer: 0 locks the selector and so does "x", which
        // is no number, while -1 leaves it open like a missing option.
        bool customerEnabled;
        QString customer;
        // Without a preset row the user's own employee stays the lawyer. An option counts as a
        // preset only with the extra "data" in lower case; once there is one, the row replaces the
        // lawyer too, even by none.
        QString lawyer;
    };
    const Case cases[] = {
        {"no options: the user's own employee", {}, true, {}, kAdminEmp},
        {"enablecustomer 0", {QStringLiteral("enablecustomer=0"), QStringLiteral("contact_guid=") + kCustomer + u"=data",
                              QStringLiteral("emp_guid=") + kAdminEmp + u"=data"},
         false, kCustomer, kAdminEmp},
        {"enablecustomer x", {QStringLiteral("enablecustomer=x")}, false, {}, kAdminEmp},
        {"enablecustomer -1", {QStringLiteral("enablecustomer=-1")}, true, {}, kAdminEmp},
        {"extra Data is no preset", {QStringLiteral("contact_guid=") + kCustomer + u"=Data"}, true, {}, kAdminEmp},
        {"a preset without emp_guid: no lawyer", {QStringLiteral("contact_guid=") + kCustomer + u"=data"}, true, kCustomer,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        auto helper = Helper();
        // Starts with a value on purpose, so the check after the call shows that a cancelled entry
        // empties the result and does not merely leave it alone.
        QString result = QStringLiteral("stale");
        // The driver has to exist before AddItemUI is called, because that call does not return
        // until the modal dialog has closed.
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_EQ(Ctl<PucContactSelector>(d, "pcsCustomer")->Enabled(), c.customerEnabled);
            EXPECT_EQ(Customer(d), c.customer);
            EXPECT_EQ(Chosen(d, "icEmp"), c.lawyer);
            if (c.lawyer.isEmpty()) {
                Fill(d, QStringLiteral("回访"), QStringLiteral("1"));
                Click(d, "cmdOK");
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择该联络记录所属律师。")});
            }
            // Ends the modal loop. The case without a lawyer needs it as well, since its refused
            // OK left the dialog open.
            Click(d, "cmdCancel");
        }});
        // Cancelling is no error: the call succeeds, and only the empty result says that nothing
        // was stored.
        EXPECT_TRUE(helper->AddItemUI(*optionsOf(c.options), nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_EQ(driver.shown, 1);
        EXPECT_EQ(result, QString());
    }
    EXPECT_TRUE(notices.isEmpty());
}

// One dialog stores four entries, three with the add-and-continue button and the last with OK. The
// result, the notices and the table must agree on them and on their order.
TEST_P(ContactLogOnFirmDatabase, ThreeAddNewAndOneOkStoreFourRowsInOrder)
{
    MessageRecorder messages;
    auto helper = Helper();
    QString result;
    ModalDriver driver({[&](QDialog *d) {
        for (int i = 1; i <= 3; ++i) {
            Fill(d, QStringLiteral("第%1次").arg(i), QString::number(i));
            // Only the second entry gets a time. The first was stored before it, and the third and
            // fourth must be free of it again because the dialog is cleared in between.
            if (i == 2) {
                Ctl<QCheckBox>(d, "chkContactTime")->setChecked(true);
                Ctl<QTimeEdit>(d, "dtpContactTime")->setTime(QTime(14, 30));
            }
            Click(d, "cmdAddNew");
            EXPECT_TRUE(d->isVisible());
        }
        Fill(d, QStringLiteral("第4次"), QStringLiteral("4"));
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper->AddItemUI(*optionsOf({QStringLiteral("enablecustomer=0"),
                                              QStringLiteral("contact_guid=") + kCustomer + u"=data",
                                              QStringLiteral("emp_guid=") + kAdminEmp + u"=data"}),
                                  nullptr, &result))
        << helper->GetLastError().toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    const QStringList rows = resultRows(result);
    ASSERT_EQ(rows.size(), 4);
    ASSERT_EQ(notices.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QString guid = colOf(rows[i], "_guid_");
        EXPECT_EQ(colOf(rows[i], "contact_subject"), QStringLiteral("第%1次").arg(i + 1));
        EXPECT_EQ(notices[i], QStringLiteral("1001 added ") + guid);
        // The listener gets exactly the text that is handed back in the result, so a list that
        // follows the notices and a caller that reads the result show the same row.
        EXPECT_EQ(noticeRows[i], rows[i]);
        // The employee, the contact and the method are part of the condition. A wrong value in any
        // of them finds no row and gives "(none)" instead of the subject. For i = 0 the method is
        // 1 and the subject "第1次".
        EXPECT_EQ(Scalar(QStringLiteral("SELECT contact_subject FROM d_contact_log WHERE _guid_ = $1 AND emp_guid = $2 "
                                        "AND contact_guid = $3 AND contact_method = $4"),
                         {guid, kAdminEmp, kCustomer, i + 1}),
                  QStringLiteral("第%1次").arg(i + 1));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT pelk_datetimetext(contact_date) FROM d_contact_log WHERE _guid_ = $1"),
                     {colOf(rows[1], "_guid_")}),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 14:30:00"));
    // The first entry was written as a day only, and the table gives it back at 00:00:00. The
    // dialog shows such a value with the time box unticked, so the entry survives the round trip.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT pelk_datetimetext(contact_date) FROM d_contact_log WHERE _guid_ = $1"),
                     {colOf(rows[0], "_guid_")}),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    // Counts the table as a whole: the rows looked up above could be right while an entry was also
    // stored a second time.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_log")), QStringLiteral("4"));
}

// The right to view the contact is checked when the entry is stored. The dialog opens with the
// private contact preset, and only OK brings the refusal.
TEST_P(ContactLogOnFirmDatabase, ANewEntryNeedsTheRightToViewTheContact)
{
    MessageRecorder messages;
    auto helper = Helper();
    QString result;
    ModalDriver driver({[&](QDialog *d) {
        Fill(d, QStringLiteral("打探"), QStringLiteral("1"));
        Click(d, "cmdOK");
        // The refusal comes back as the owner's error text, so the dialog stays open and has to be
        // cancelled.
        EXPECT_TRUE(d->isVisible());
        Click(d, "cmdCancel");
    }});
    // The call still succeeds: the user was told inside the dialog, and the cancel afterwards is
    // an ordinary one.
    ASSERT_TRUE(helper->AddItemUI(*optionsOf({QStringLiteral("enablecustomer=0"),
                                              QStringLiteral("contact_guid=") + kPrivate + u"=data",
                                              QStringLiteral("emp_guid=") + kAdminEmp + u"=data"}),
                                  nullptr, &result));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("抱歉，您没有查看该联系人的权限。")});
    EXPECT_EQ(result, QString());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_log")), QStringLiteral("0"));
}

// Runs one entry through cancel, change and view, then tries a colleague's entry and a missing
// one, and deletes last. The order matters, since the later steps expect the subject that the
// change stored.
TEST_P(ContactLogOnFirmDatabase, EditViewAndDeleteTheEmployeesOwnEntries)
{
    MessageRecorder messages;
    const QString mine = QStringLiteral("{C0A71000-0000-0000-0000-000000000001}");
    // The apostrophe shows that a GUID is passed as a value: pasted into a statement or into XML
    // it would end the quoted text early.
    const QString odd = QStringLiteral("{C0A71000-0000-0000-0000-00000000'002}");
    const QString theirs = QStringLiteral("{C0A71000-0000-0000-0000-000000000003}");
    Store(mine, kAdminEmp, QStringLiteral("2024-03-05 14:30:00"), QStringLiteral("我的"));
    Store(odd, kAdminEmp, QStringLiteral("2024-03-06"), QStringLiteral("撇号"));
    Store(theirs, kColleagueEmp, QStringLiteral("2024-03-07"), QStringLiteral("同事的"));

    // Cancelled: true, nothing stored.
    {
        auto helper = Helper();
        QString result = QStringLiteral("stale");
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtSubject")->text(), QStringLiteral("我的"));
            EXPECT_TRUE(Ctl<QCheckBox>(d, "chkContactTime")->isChecked());
            EXPECT_EQ(Ctl<QTimeEdit>(d, "dtpContactTime")->time(), QTime(14, 30));
            Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("不存"));
            Click(d, "cmdCancel");
        }});
        EXPECT_TRUE(helper->EditItemUI(mine, nullptr, &result));
        EXPECT_EQ(result, QString());
        EXPECT_TRUE(notices.isEmpty());
    }
    // Changed: the row stored, told and handed back.
    {
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("改了"));
            // Unticking drops the stored 14:30, so the table must hold 2024-03-05 00:00:00
            // afterwards. The day itself must not change.
            Ctl<QCheckBox>(d, "chkContactTime")->setChecked(false);
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper->EditItemUI(mine, nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        const QStringList rows = resultRows(result);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(colOf(rows[0], "contact_subject"), QStringLiteral("改了"));
        EXPECT_EQ(notices, QStringList{QStringLiteral("1001 updated ") + mine});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT contact_subject || '|' || pelk_datetimetext(contact_date) FROM d_contact_log "
                                        "WHERE _guid_ = $1"),
                         {mine}),
                  QStringLiteral("改了|2024-03-05 00:00:00"));
    }
    // Viewed.
    {
        auto helper = Helper();
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_FALSE(Ctl<QPushButton>(d, "cmdOK")->isEnabled());
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtSubject")->text(), QStringLiteral("改了"));
        }});
        EXPECT_TRUE(helper->ViewItemUI(mine, nullptr));
        EXPECT_EQ(driver.shown, 1);
    }
    // The change above left its notice behind. Both lists are emptied so that the check after the
    // loop speaks only of the refused calls.
    notices.clear();
    noticeRows.clear();
    // Another employee's entry, and one that is not there: not found, no dialog.
    for (const QString &guid : {theirs, QStringLiteral("{C0A71000-0000-0000-0000-0000000000FF}")}) {
        SCOPED_TRACE(guid.toStdString());
        auto helper = Helper();
        QString result = QStringLiteral("stale");
        EXPECT_FALSE(helper->EditItemUI(guid, nullptr, &result));
        EXPECT_EQ(helper->GetLastError(), kNotFound);
        EXPECT_EQ(result, QString());
        EXPECT_FALSE(helper->ViewItemUI(guid, nullptr));
        EXPECT_EQ(helper->GetLastError(), kNotFound);
        EXPECT_FALSE(helper->DeleteItem(guid, &result));
        EXPECT_EQ(helper->GetLastError(), kNotFound);
        EXPECT_EQ(result, QString());
        // The entry is looked up before a dialog is made, so the user never sees an empty or
        // foreign entry.
        EXPECT_EQ(helper->dialogs, 0);
    }
    // The refused delete must not have touched the colleague's row: the right answer alone would
    // not prove that.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT contact_subject FROM d_contact_log WHERE _guid_ = $1"), {theirs}),
              QStringLiteral("同事的"));
    EXPECT_TRUE(notices.isEmpty());
    // Deleted under a GUID with an apostrophe.
    {
        auto helper = Helper();
        QString result;
        ASSERT_TRUE(helper->DeleteItem(odd, &result)) << helper->GetLastError().toStdString();
        // The result puts its values in single quotes, so the apostrophe of the GUID has to appear
        // as &apos; there. The notice below carries the same GUID unescaped.
        EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{C0A71000-0000-0000-0000-00000000&apos;002}'/>"
                                         "</row></data>"));
        EXPECT_EQ(notices, QStringList{QStringLiteral("1001 deleted ") + odd});
        // A deleted entry has no row left to show, so its notice brings the key and an empty row.
        EXPECT_EQ(noticeRows, QStringList{QString()});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_log WHERE _guid_ = $1"), {odd}),
                  QStringLiteral("0"));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Sends the commands as XML text through the library, as the host would. One entry is added,
// edited, viewed and deleted, and each step uses the GUID the first one returned.
TEST_P(ContactLogOnFirmDatabase, TheLibraryRunsTheFourLogCommands)
{
    MessageRecorder messages;
    ConfiguredContactLib lib;
    // The library has to know the host before the first command: database, lists and listener come
    // from there, and so do the notices this test counts.
    lib.SetHostObject(host.get());
    QString result;
    {
        ModalDriver driver({[&](QDialog *d) {
            Fill(d, QStringLiteral("库里添加"), QStringLiteral("2"));
            Click(d, "cmdOK");
        }});
        EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.newlog'><option name='enablecustomer' value='0'/>"
                                               "<option name='contact_guid' value='%1' extra='data'/>"
                                               "<option name='emp_guid' value='%2' extra='data'/></cmd>")
                                    .arg(kFirm, kAdminEmp),
                                result, nullptr),
                  RCR_RESULT_SUCCESS)
            << result.toStdString();
    }
    const QStringList rows = resultRows(result);
    ASSERT_EQ(rows.size(), 1);
    const QString added = colOf(rows[0], "_guid_");
    EXPECT_EQ(colOf(rows[0], "contact_guid"), kFirm);
    EXPECT_EQ(notices, QStringList{QStringLiteral("1001 added ") + added});

    {
        ModalDriver driver({[&](QDialog *d) {
            Ctl<QLineEdit>(d, "txtRemark")->setText(QStringLiteral("补充"));
            Click(d, "cmdOK");
        }});
        EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.editlog'><option name='guid' value='%1'/></cmd>").arg(added),
                                result, nullptr),
                  RCR_RESULT_SUCCESS);
        ASSERT_EQ(resultRows(result).size(), 1);
        // The new remark comes back in the result, so a caller can refresh its list without
        // reading the entry again.
        EXPECT_EQ(colOf(resultRows(result)[0], "remark"), QStringLiteral("补充"));
    }
    {
        ModalDriver driver({[&](QDialog *) {}});
        EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.viewlog'><option name='guid' value='%1'/></cmd>").arg(added),
                                result, nullptr),
                  RCR_RESULT_SUCCESS);
        // The variable still held the row of the edit, so this shows that viewing clears it.
        EXPECT_EQ(result, QString());
        EXPECT_EQ(driver.shown, 1);
    }
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.deletelog'><option name='guid' value='%1'/></cmd>").arg(added),
                            result, nullptr),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='") + added + QStringLiteral("'/></row></data>"));
    // One notice for each change and none for the view, in the order of the commands.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("1001 added ") + added, QStringLiteral("1001 updated ") + added,
                                    QStringLiteral("1001 deleted ") + added}));
    // Gone now: the command fails with the helper's text, and nothing is told.
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.editlog'><option name='guid' value='%1'/></cmd>").arg(added),
                            result, nullptr),
              RCR_RESULT_ERROR);
    // A failed command also answers through the result, as a list of items in which "errmsg" holds
    // the text for the user.
    PcuGeneralItems error;
    ASSERT_TRUE(error.Parse(result));
    EXPECT_EQ(error.GetItemValueByName(QStringLiteral("errmsg")), kNotFound);
    // Without a GUID there is no entry to delete, and the command must fail and not take the
    // missing option for a match.
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='con.deletelog'/>"), result, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(notices.size(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

// Value-parameterized tests run only once they are instantiated. This line runs the tests above on
// both database backends and puts the backend into the test name, so a failure shows which one it
// concerns.
INSTANTIATE_TEST_SUITE_P(Backends, ContactLogOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
