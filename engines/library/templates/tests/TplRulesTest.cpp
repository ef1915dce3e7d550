// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the template properties and options dialogs without widgets, and the options dialog
// itself: its configuration round trip, count and keys.
#include "TplItemRules.h"
#include "TplOptionRules.h"
#include "frmTplOption.h"

#include "DialogGrab.h"

#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// The two lists as the lookup-data manager answers them (a header row first), out of order.
const QString kKinds = QStringLiteral(
    "<data><row index='0'/>"
    "<row index='1'><col name='_type_' value='7'/><col name='_name_' value='委托代理协议'/><col name='_desc_' value='d7'/>"
    "<col name='tplable_flag' value='1'/><col name='limit_doc_file_type' value=''/></row>"
    "<row index='2'><col name='_type_' value='1'/><col name='_name_' value='一般文书'/><col name='_desc_' value='d1'/>"
    "<col name='tplable_flag' value='1'/><col name='limit_doc_file_type' value=''/></row>"
    "<row index='3'><col name='_type_' value='2'/><col name='_name_' value='信函'/><col name='_desc_' value='d2'/>"
    "<col name='tplable_flag' value='1'/><col name='limit_doc_file_type' value='1;3'/></row>"
    "<row index='4'><col name='_type_' value='3'/><col name='_name_' value='会见记录'/><col name='_desc_' value='d3'/>"
    "<col name='tplable_flag' value='0'/><col name='limit_doc_file_type' value=''/></row>"
    "<row index='5'><col name='_type_' value='10'/><col name='_name_' value='合同'/><col name='_desc_' value='d10'/>"
    "<col name='tplable_flag' value='1'/><col name='limit_doc_file_type' value=' 4 '/></row>"
    "</data>");
// The rows cover the flag cases: type 2 has tplvar_flag 0, type 4 has a value that is no number,
// and type 100 has newtpl_flag 0, which keeps it out of the lists for new templates.
const QString kFileTypes = QStringLiteral(
    "<data><row index='0'/>"
    "<row index='1'><col name='_type_' value='3'/><col name='_name_' value='RTF 文本'/><col name='_code_' value='rtf'/>"
    "<col name='newtpl_flag' value='1'/><col name='tplvar_flag' value='1'/></row>"
    "<row index='2'><col name='_type_' value='1'/><col name='_name_' value='Word 文档'/><col name='_code_' value='docx'/>"
    "<col name='newtpl_flag' value='1'/><col name='tplvar_flag' value='1'/></row>"
    "<row index='3'><col name='_type_' value='2'/><col name='_name_' value='Excel 表格'/><col name='_code_' value='xlsx'/>"
    "<col name='newtpl_flag' value='1'/><col name='tplvar_flag' value='0'/></row>"
    "<row index='4'><col name='_type_' value='4'/><col name='_name_' value='文本文件'/><col name='_code_' value='txt'/>"
    "<col name='newtpl_flag' value='1'/><col name='tplvar_flag' value='x'/></row>"
    "<row index='5'><col name='_type_' value='100'/><col name='_name_' value='其他文件'/><col name='_code_' value=''/>"
    "<col name='newtpl_flag' value='0'/><col name='tplvar_flag' value='1'/></row>"
    "</data>");

// Keeps the order of the entries, so comparing the result checks the sorting as well as the
// selection.
QList<qint32> TypesOf(const QList<TplItemRules::Entry> &entries)
{
    QList<qint32> types;
    for (const TplItemRules::Entry &e : entries)
        types << e.type;
    return types;
}

TEST(TplItemRules, OffersTemplateKindsAndNarrowsTheFileTypesByKind)
{
    TplItemRules rules;
    rules.SetLists(kKinds, kFileTypes);
    // Kind 3 is left out because its tplable_flag is 0. The order is numeric: 10 comes after 7,
    // where sorting as text would put it right after 1.
    EXPECT_EQ(TypesOf(rules.TemplateTypes()), (QList<qint32>{1, 2, 7, 10}));
    EXPECT_EQ(rules.TemplateTypes().first(), (TplItemRules::Entry{1, QStringLiteral("一般文书"), QStringLiteral("d1")}));
    struct Case
    {
        const char *name;
        qint32 kind;
        QList<qint32> fileTypes;
    };
    // An empty limit allows every type that has newtpl_flag 1, so 100 is absent. A limit is split
    // at semicolons and its blanks are ignored. A kind missing from the list is treated as having
    // no limit.
    const Case cases[] = {
        {"no limit", 1, {1, 2, 3, 4}},
        {"limited to 1;3", 2, {1, 3}},
        {"limit with blanks", 10, {4}},
        {"a kind not listed", 99, {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypesOf(rules.FileTypes(c.kind)), c.fileTypes);
    }
    // The tag of a file type comes from its _code_ column. An unknown type gives an empty
    // optional, so callers must test it before reading it.
    EXPECT_EQ(rules.FileTypeEntry(1)->tag, QStringLiteral("docx"));
    EXPECT_FALSE(rules.FileTypeEntry(55).has_value());

    TplItemRules empty;
    // Broken XML and an empty text both leave the lists empty, and the queries then answer with
    // nothing.
    empty.SetLists(QStringLiteral("<data"), QString());
    EXPECT_TRUE(empty.TemplateTypes().isEmpty());
    EXPECT_TRUE(empty.FileTypes(1).isEmpty());
}

TEST(TplItemRules, TheVariablesButtonFollowsTheFileTypeInNewModeOnly)
{
    TplItemRules rules;
    rules.SetLists(kKinds, kFileTypes);
    struct Case
    {
        qint32 fileType;
        bool newMode;
        bool available;
    };
    // Types 1 and 3 carry tplvar_flag 1. Type 2 has 0, type 4 has the letter x, and 55 is not
    // listed: all three count as not available. The last case shows that outside new mode even
    // type 1 gets no button.
    const Case cases[] = {{1, true, true}, {3, true, true}, {2, true, false}, {4, true, false},
                          {55, true, false}, {1, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileType);
        EXPECT_EQ(rules.VariablesAvailable(c.fileType, c.newMode), c.available);
    }
}

// When the file type is selectable it gives way to the kind; when it is fixed, the kind gives way
// to it.
TEST(TplItemRules, ChoosingAKindKeepsOrRefusesTheFileType)
{
    TplItemRules rules;
    rules.SetLists(kKinds, kFileTypes);
    struct Case
    {
        const char *name;
        qint32 kind;
        qint32 previous;
        bool selectable;
        TplItemRules::KindChoice choice;
    };
    // Kind 2 allows types 1 and 3. With a selectable type, a previous 2 becomes 1, the first one
    // allowed. With a fixed type, a previous 4 is kept, so the kind falls back to 1 and the choice
    // is marked refused. A previous type of 0 means none and takes the kind's first without a
    // refusal.
    const Case cases[] = {
        {"selectable, allowed", 2, 3, true, {2, 3, false}},
        {"selectable, not allowed: the kind's first", 2, 2, true, {2, 1, false}},
        {"selectable, none before", 10, 0, true, {10, 4, false}},
        {"fixed, allowed", 2, 1, false, {2, 1, false}},
        {"fixed, not allowed: back to kind 1", 2, 4, false, {1, 4, true}},
        {"fixed, none before", 2, 0, false, {2, 1, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TplItemRules::KindChoice choice = rules.ChooseKind(c.kind, c.previous, c.selectable);
        EXPECT_EQ(choice.tplType, c.choice.tplType);
        EXPECT_EQ(choice.fileType, c.choice.fileType);
        EXPECT_EQ(choice.refused, c.choice.refused);
    }
}

// The order is kind, file type, name, number. The first failure ends the check, so the number is
// looked up only once everything else is in order.
TEST(TplItemRules, ChecksInTheirOrderAndAsksOnlyAboutNumbersGiven)
{
    using F = TplItemRules::Field;
    struct Case
    {
        const char *name;
        TplItemRules::Input input;
        std::optional<bool> used;
        F field;
        QString message;
        bool passed;
        // The lookups expected, each as number, bar, excluded guid. An empty list means the lookup
        // must not have been called.
        QStringList asked;
    };
    const QString usedText = QStringLiteral("你输入的模板编号已经被其他模板使用，请重新输入。");
    // In the case without a number the lookup would answer true, yet the input passes because
    // blanks count as no number. The free number is trimmed to T1 before the lookup, and the
    // template's own guid is passed along so that it can be left out. A failed lookup gives
    // neither field nor message, so callers must go by passed.
    const Case cases[] = {
        {"no kind", {{}, 0, 0, {}, {}}, false, F::TplType, QStringLiteral("请选择该模板所属的类别。"), false, {}},
        {"no file type", {{}, 1, 0, QStringLiteral("x"), {}}, false, F::FileType, QStringLiteral("请选择该模板的文件类型。"), false, {}},
        {"blank name", {{}, 1, 1, QStringLiteral("  "), QStringLiteral("T1")}, false, F::Name, QStringLiteral("请输入模板名称。"), false, {}},
        {"no number: not asked", {{}, 1, 1, QStringLiteral("起诉状"), QStringLiteral("  ")}, true, F::None, {}, true, {}},
        {"free number", {QStringLiteral("{G}"), 1, 1, QStringLiteral("起诉状"), QStringLiteral(" T1 ")}, false, F::None, {}, true,
         {QStringLiteral("T1|{G}")}},
        {"used number", {{}, 1, 1, QStringLiteral("起诉状"), QStringLiteral("T1")}, true, F::ID, usedText, false,
         {QStringLiteral("T1|")}},
        {"the check failed", {{}, 1, 1, QStringLiteral("起诉状"), QStringLiteral("T1")}, std::nullopt, F::None, {}, false,
         {QStringLiteral("T1|")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        const TplItemRules::Verdict v =
            TplItemRules::Validate(c.input, [&](const QString &id, const QString &exclude) -> std::optional<bool> {
                asked << id + u'|' + exclude;
                return c.used;
            });
        EXPECT_EQ(v.field, c.field);
        EXPECT_EQ(v.message, c.message);
        EXPECT_EQ(v.passed, c.passed);
        EXPECT_EQ(asked, c.asked);
    }
}

// A row for a new template carries three columns that an edit leaves out: emp_guid, tpl_author and
// system_flag.
TEST(TplItemRules, RowsOfNewAndEditedTemplatesAndTheirReading)
{
    TplItemRules::Values values;
    values.guid = QStringLiteral("{A}");
    values.name = QStringLiteral("起诉状");
    values.tplType = 2;
    values.fileType = 1;
    values.fileTypeCode = QStringLiteral("docx");
    values.id = QStringLiteral("T1");
    values.desc = QStringLiteral("a\r\nb");
    // The value contains quotes and angle brackets, so it survives the row only if BuildRow
    // escapes it and reading restores it.
    values.config = QStringLiteral("<r><c name=\"case\" value=\"1\"/></r>");
    values.shared = false;
    const QString fresh = TplItemRules::BuildRow(values, true, QStringLiteral("{EMP}"), QStringLiteral("张三"));
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(fresh, false, QStringLiteral("col")));
    QStringList names;
    // Items are counted from 1, so Count itself is the last valid index.
    for (qint32 i = 1; i <= row.Count(); ++i)
        names << row.Item(i)->Name();
    // The order is checked along with the names. tpl_version is written although values never sets
    // it, since it has a default.
    EXPECT_EQ(names, (QStringList{"_guid_", "tpl_name", "tpl_type", "tpl_file_type", "tpl_file_type_desc", "tpl_id",
                                  "tpl_desc", "tpl_version", "emp_guid", "tpl_config", "share_flag", "tpl_author",
                                  "system_flag"}));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("emp_guid")), QStringLiteral("{EMP}"));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("share_flag")), QStringLiteral("0"));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("system_flag")), QStringLiteral("0"));

    // An edit names no owner, author or firm flag: the stored ones stay.
    const QString edited = TplItemRules::BuildRow(values, false, QStringLiteral("{OTHER}"), QStringLiteral("李四"));
    // The same row object is parsed again. The checks for absent columns depend on Parse replacing
    // the columns of the first row.
    ASSERT_TRUE(row.Parse(edited, false, QStringLiteral("col")));
    EXPECT_FALSE(row.GetItemByName(QStringLiteral("emp_guid")));
    EXPECT_FALSE(row.GetItemByName(QStringLiteral("tpl_author")));
    EXPECT_FALSE(row.GetItemByName(QStringLiteral("system_flag")));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("tpl_config")), values.config);

    // Read back: the same values; columns a row lacks keep what was there.
    TplItemRules::Values read;
    QString why;
    ASSERT_TRUE(TplItemRules::ParseRow(fresh, read, why)) << why.toStdString();
    EXPECT_EQ(read.guid, values.guid);
    EXPECT_EQ(read.config, values.config);
    EXPECT_EQ(read.tplType, 2);
    EXPECT_FALSE(read.shared);
    TplItemRules::Values partial;
    // The column name is found in capitals too. A type that is no number becomes 0, while version
    // and shared have no column here and keep their initial values, 1.0 and true.
    ASSERT_TRUE(TplItemRules::ParseRow(QStringLiteral("<row><col name='TPL_NAME' value='x'/><col name='tpl_type' value='abc'/></row>"),
                                       partial, why));
    EXPECT_EQ(partial.name, QStringLiteral("x"));
    EXPECT_EQ(partial.tplType, 0);
    EXPECT_EQ(partial.version, QStringLiteral("1.0"));
    EXPECT_TRUE(partial.shared);
    // A row that does not parse gives a reason and leaves the values alone: the name is still the
    // one read before.
    EXPECT_FALSE(TplItemRules::ParseRow(QStringLiteral("<row"), partial, why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(partial.name, QStringLiteral("x"));
}

// Reading fills gaps and corrects values, so what is written can differ from what was stored. Once
// corrected, the text no longer changes.
TEST(TplOptionRules, ConfigurationsReadAndWrittenBack)
{
    struct Case
    {
        const char *name;
        QString stored;
        QString written;
    };
    // A missing case becomes 0, type 7 becomes 3, and a count of 6 is held to 4. A contact without
    // its own element gets the title 联系人 with its number, and type 3. Elements are written in a
    // fixed order: case, contact, then the contacts.
    const Case cases[] = {
        {"case and two contacts", QStringLiteral("<r><c name='case' value='1'/><c name='contact' value='2'/>"
                                                 "<c name='c1' value='原告' type='1'/><c name='c2' value='被告' type='2'/></r>"),
         QStringLiteral("<r><c name=\"case\" value=\"1\"/><c name=\"contact\" value=\"2\"/>"
                        "<c name=\"c1\" value=\"原告\" type=\"1\"/><c name=\"c2\" value=\"被告\" type=\"2\"/></r>")},
        {"case only", QStringLiteral("<r><c name='case' value='1'/><c name='contact' value='0'/></r>"),
         QStringLiteral("<r><c name=\"case\" value=\"1\"/><c name=\"contact\" value=\"0\"/></r>")},
        {"type 7 read as either", QStringLiteral("<r><c name='contact' value='1'/><c name='c1' value='甲' type='7'/></r>"),
         QStringLiteral("<r><c name=\"case\" value=\"0\"/><c name=\"contact\" value=\"1\"/><c name=\"c1\" value=\"甲\" type=\"3\"/></r>")},
        {"a missing c2", QStringLiteral("<r><c name='contact' value='2'/><c name='c1' value='甲' type='1'/></r>"),
         QStringLiteral("<r><c name=\"case\" value=\"0\"/><c name=\"contact\" value=\"2\"/><c name=\"c1\" value=\"甲\" type=\"1\"/>"
                        "<c name=\"c2\" value=\"联系人2\" type=\"3\"/></r>")},
        {"more contacts than rows", QStringLiteral("<r><c name='contact' value='6'/></r>"),
         QStringLiteral("<r><c name=\"case\" value=\"0\"/><c name=\"contact\" value=\"4\"/><c name=\"c1\" value=\"联系人1\" type=\"3\"/>"
                        "<c name=\"c2\" value=\"联系人2\" type=\"3\"/><c name=\"c3\" value=\"联系人3\" type=\"3\"/>"
                        "<c name=\"c4\" value=\"联系人4\" type=\"3\"/></r>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TplOptionRules::Values values;
        ASSERT_TRUE(TplOptionRules::Read(c.stored, values));
        EXPECT_EQ(TplOptionRules::Write(values), c.written);
        // Written is what reads back the same.
        TplOptionRules::Values again;
        ASSERT_TRUE(TplOptionRules::Read(c.written, again));
        EXPECT_EQ(TplOptionRules::Write(again), c.written);
    }
    // Not contact-related: "0" and no contacts, whatever the rows hold.
    TplOptionRules::Values off;
    // contactRelated keeps its initial false, so the count of 3 has no effect on what is written.
    off.countText = QStringLiteral("3");
    EXPECT_EQ(TplOptionRules::Write(off), QStringLiteral("<r><c name=\"case\" value=\"0\"/><c name=\"contact\" value=\"0\"/></r>"));
    TplOptionRules::Values untouched;
    // Empty and broken texts are both refused, and the values passed in stay as they were, which
    // the comparison with fresh values confirms.
    EXPECT_FALSE(TplOptionRules::Read(QString(), untouched));
    EXPECT_FALSE(TplOptionRules::Read(QStringLiteral("<r"), untouched));
    EXPECT_EQ(untouched, TplOptionRules::Values());
}

TEST(TplOptionRules, CountsAreHeldWithinOneToFourAndChecked)
{
    struct Case
    {
        const char *text;
        qint32 clamped;
    };
    // Text that is no number gives 1, the same as a number below the range, so a usable count
    // always results.
    for (const Case &c : {Case{"9", 4}, Case{"", 1}, Case{"0", 1}, Case{"-2", 1}, Case{"x", 1}, Case{"3", 3}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TplOptionRules::ClampedCount(QString::fromLatin1(c.text)), c.clamped);
    }
    // Rows are numbered from 1 here. With a count of 2, row 2 is still open and row 3 is closed;
    // without the contact setting even row 1 is closed.
    EXPECT_TRUE(TplOptionRules::RowEnabled(2, QStringLiteral("2"), true));
    EXPECT_FALSE(TplOptionRules::RowEnabled(3, QStringLiteral("2"), true));
    EXPECT_FALSE(TplOptionRules::RowEnabled(1, QStringLiteral("2"), false));

    TplOptionRules::Values values;
    values.contactRelated = true;
    values.countText = QStringLiteral("5");
    // Field 0 stands for the count, 1 and up for the title of that contact, and -1 for no fault
    // found. Validate does not clamp: 5 is refused here, though ClampedCount would make it 4.
    EXPECT_EQ(TplOptionRules::Validate(values).field, 0);
    EXPECT_EQ(TplOptionRules::Validate(values).message, QStringLiteral("请输入正确的涉及联系人数量。"));
    values.countText = QStringLiteral("3");
    // The array starts at 0 but the reported field at 1, so contacts[2] is reported as contact 3.
    // A title made of blanks counts as empty.
    values.contacts[2].title = QStringLiteral("  ");
    EXPECT_EQ(TplOptionRules::Validate(values).field, 3);
    EXPECT_EQ(TplOptionRules::Validate(values).message, QStringLiteral("请输入联系人3的称谓。"));
    // The blank title is still there, but titles are not checked while the template is not
    // contact-related.
    values.contactRelated = false;
    EXPECT_EQ(TplOptionRules::Validate(values).field, -1);
}

class TplOptionDialog : public ::testing::Test
{
protected:
    // The dialog is created with new and has no parent. Deleting it here by its object name cleans
    // up even when an ASSERT ended the test early.
    void TearDown() override { DeleteTopLevelWindows(QStringLiteral("frmTplOption")); }

    // SetData comes before Load, which fills the controls from it. The window must also be active,
    // because the tests check and move the keyboard focus.
    void Open(const QString &sConfig)
    {
        dialog = new frmTplOption;
        dialog->SetData(sConfig);
        dialog->Load();
        ASSERT_TRUE(ShowActive(dialog));
    }

    template <typename W>
    W *Control(const char *name)
    {
        return FindControl<W>(dialog, name);
    }

    // As a member it exists before Open creates the dialog, so messages are recorded from the
    // start, and each test begins with an empty record.
    MessageRecorder messages;
    frmTplOption *dialog = nullptr;
};

// Control names count from 0 while the texts shown count from 1, so lblContactName3 labels the
// fourth contact. The ampersand in a text marks the shortcut key.
TEST_F(TplOptionDialog, ShowsItsDesignAndWritesTheChosenContacts)
{
    ASSERT_NO_FATAL_FAILURE(Open(QString()));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置模板选项"));
    EXPECT_EQ(Control<QCheckBox>("chkCaseRelated")->text(), QStringLiteral("卷宗相关模板－选中即可插入卷宗变量(&J)"));
    EXPECT_EQ(Control<QCheckBox>("chkContactRelated")->text(), QStringLiteral("联系人相关模板(&C)"));
    EXPECT_EQ(Control<QGroupBox>("fraContactSetting")->title(), QStringLiteral("相关联系人设定"));
    EXPECT_EQ(Control<QLabel>("lblContactName3")->text(), QStringLiteral("联系人&4 称谓："));
    EXPECT_EQ(Control<QLineEdit>("txtContactName2")->text(), QStringLiteral("第三方"));
    EXPECT_TRUE(Control<QRadioButton>("optBoth0")->isChecked());
    // Without a stored configuration the template is not contact-related, so both the count and
    // the group of contacts are closed.
    EXPECT_FALSE(Control<QLineEdit>("txtContactCount")->isEnabled());
    EXPECT_FALSE(Control<QGroupBox>("fraContactSetting")->isEnabled());
    // Saving a picture does not create folders, so this one is made first. The pictures are for
    // looking at; their content is not checked.
    QDir::temp().mkpath(QStringLiteral("shots-t71"));
    dialog->grab().save(QDir::temp().filePath(QStringLiteral("shots-t71/frmTplOption-design.png")));
    GrabIfAsked(dialog, QStringLiteral("frmTplOption"));

    Control<QCheckBox>("chkContactRelated")->click();
    // A count of 2 opens the rows with index 0 and 1 and leaves index 2 closed.
    Control<QLineEdit>("txtContactCount")->setText(QStringLiteral("2"));
    EXPECT_TRUE(Control<QLineEdit>("txtContactName1")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("txtContactName2")->isEnabled());
    // Only the first contact is changed. It is written as type 1, while the second keeps its
    // preset of both and is written as type 3.
    Control<QRadioButton>("optCompanyOnly0")->click();
    dialog->grab().save(QDir::temp().filePath(QStringLiteral("shots-t71/frmTplOption-two.png")));
    Control<QPushButton>("cmdOK")->click();
    ASSERT_TRUE(dialog->InputOK());
    QString config;
    EXPECT_TRUE(dialog->GetData(config));
    // The titles 甲方 and 乙方 were not typed; they are the dialog's own presets, and the closed third
    // and fourth rows are not written.
    EXPECT_EQ(config, QStringLiteral("<r><c name=\"case\" value=\"0\"/><c name=\"contact\" value=\"2\"/>"
                                     "<c name=\"c1\" value=\"甲方\" type=\"1\"/><c name=\"c2\" value=\"乙方\" type=\"3\"/></r>"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TplOptionDialog, ShowsAStoredConfigurationAndRefusesAnEmptyTitle)
{
    // The count is 3 but c3 is missing, so the third row has to show the title 联系人3 with both
    // kinds allowed. Type 2 of c1 selects the person button. The empty title of c2 is kept as
    // stored and is what OK must refuse.
    ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("<r><c name='case' value='1'/><c name='contact' value='3'/>"
                                                "<c name='c1' value='原告' type='2'/><c name='c2' value='' type='1'/></r>")));
    EXPECT_TRUE(Control<QCheckBox>("chkCaseRelated")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("chkContactRelated")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtContactCount")->text(), QStringLiteral("3"));
    EXPECT_TRUE(Control<QRadioButton>("optPersonOnly0")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtContactName2")->text(), QStringLiteral("联系人3"));
    EXPECT_TRUE(Control<QRadioButton>("optBoth2")->isChecked());
    EXPECT_FALSE(Control<QLineEdit>("txtContactName3")->isEnabled());
    Control<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(dialog->InputOK());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入联系人2的称谓。")});
    // Contact 2 in the message is the control with index 1. The focus goes there so that the title
    // can be typed at once.
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>("txtContactName1"));
    // Cancel keeps the configuration as given.
    Control<QPushButton>("cmdCancel")->click();
    // Leaving through Cancel must not count as accepted input, so InputOK stays false.
    EXPECT_FALSE(dialog->InputOK());
}

// The list follows the controls while the dialog is open: each click or typed value below changes
// the rows without OK being pressed.
TEST_F(TplOptionDialog, ListsTheVariablesItsConfigurationAllowsToBeCopied)
{
    ASSERT_NO_FATAL_FAILURE(Open(QString()));
    auto *list = Control<QTreeWidget>("lvwVars");
    // Gives null when no row has the placeholder. The row is looked up again each time and not
    // kept, since a change of the settings may rebuild the list.
    const auto rowOf = [&](const QString &sPlaceholder) -> QTreeWidgetItem * {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == sPlaceholder)
                return list->topLevelItem(i);
        return nullptr;
    };
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("变量"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("含义"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("示例"));
    // Every template has the document's and the firm's; the case's only when it is case-related.
    ASSERT_NE(rowOf(QStringLiteral("%YB_WDBT%")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("%JZBH%")), nullptr);
    Control<QCheckBox>("chkCaseRelated")->click();
    ASSERT_NE(rowOf(QStringLiteral("%JZBH%")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("%JZBH%"))->text(1), QStringLiteral("卷宗编号"));
    EXPECT_EQ(rowOf(QStringLiteral("%JZBH%"))->text(2), QStringLiteral("26SS0001"));
    ASSERT_NE(rowOf(QStringLiteral("%JZAY%")), nullptr);
    EXPECT_NE(rowOf(QStringLiteral("%JZ_DSR_%")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("%C1__LXRBH%")), nullptr);

    // Each configured contact by its slot, titled as typed, with the fields of its kind.
    Control<QCheckBox>("chkContactRelated")->click();
    Control<QLineEdit>("txtContactCount")->setText(QStringLiteral("2"));
    // The first contact becomes a company and the second a person, so that the two show different
    // fields in the checks below.
    Control<QRadioButton>("optCompanyOnly0")->click();
    Control<QRadioButton>("optPersonOnly1")->click();
    Control<QLineEdit>("txtContactName1")->setText(QStringLiteral("委托人"));
    ASSERT_NE(rowOf(QStringLiteral("%C1__LXRBH%")), nullptr);
    // The meaning is the contact's title followed by the field, here the preset 甲方 and 编号. The
    // second contact shows the title typed above.
    EXPECT_EQ(rowOf(QStringLiteral("%C1__LXRBH%"))->text(1), QStringLiteral("甲方编号"));
    EXPECT_NE(rowOf(QStringLiteral("%C1_LXRFRDB%")), nullptr);
    // Each kind hides the fields of the other: the company has LXRFRDB but no LXRX, and the person
    // the reverse. C3 is absent because the count is 2.
    EXPECT_EQ(rowOf(QStringLiteral("%C1_LXRX%")), nullptr);
    ASSERT_NE(rowOf(QStringLiteral("%C2_LXRX%")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("%C2_LXRMC%"))->text(1), QStringLiteral("委托人名称"));
    EXPECT_EQ(rowOf(QStringLiteral("%C2_LXRFRDB%")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("%C3_LXRMC%")), nullptr);
    QDir::temp().mkpath(QStringLiteral("shots-t71"));
    dialog->grab().save(QDir::temp().filePath(QStringLiteral("shots-t71/frmTplOption-vars.png")));

    // Nothing chosen: said so; the chosen rows go to the clipboard in the list's order.
    list->clearSelection();
    // With no row selected the button answers with a message, which is the only one this test
    // expects at this point.
    Control<QPushButton>("cmdCopyVars")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先在列表中选中要复制的变量。")});
    // The rows are selected in reverse on purpose. The clipboard must still follow the list, one
    // placeholder on each line and no line break at the end.
    rowOf(QStringLiteral("%JZAY%"))->setSelected(true);
    rowOf(QStringLiteral("%JZBH%"))->setSelected(true);
    Control<QPushButton>("cmdCopyVars")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("%JZBH%\n%JZAY%"));
    list->clearSelection();
    rowOf(QStringLiteral("%C2_LXRX%"))->setSelected(true);
    // The key goes to the list itself, and Ctrl+C must copy the selected placeholder just as the
    // button does.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("%C2_LXRX%"));
    // The list is for reading: the configuration written is the same as without it.
    Control<QPushButton>("cmdOK")->click();
    ASSERT_TRUE(dialog->InputOK());
}

// Typing only filters characters. The range of 1 to 4 is applied when the focus leaves the field,
// so a 9 can stand there for a moment.
TEST_F(TplOptionDialog, TheCountTakesDigitsStepsWithArrowsAndIsHeldOnLeaving)
{
    ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("<r><c name='contact' value='1'/><c name='c1' value='甲' type='3'/></r>")));
    QLineEdit *count = Control<QLineEdit>("txtContactCount");
    count->setFocus();
    // Selecting the stored 1 makes the typed text replace it; otherwise the field would hold both
    // digits.
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("9x."));
    EXPECT_EQ(count->text(), QStringLiteral("9"));
    // Leaving the field holds the count within 1 to 4.
    Control<QLineEdit>("txtContactName0")->setFocus();
    // The typed 9 becomes 4, the upper end of the range.
    EXPECT_EQ(count->text(), QStringLiteral("4"));
    count->setFocus();
    count->clear();
    // The empty count closed every row: leave to the box above.
    Control<QCheckBox>("chkCaseRelated")->setFocus();
    // An empty field counts as below the range and becomes 1, which also opens the first row
    // again.
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    // Up at the start steps up; Down at the end steps down; the up-down's buttons too.
    count->setFocus();
    // The cursor position is set before each key, because the arrows are checked at the edge of
    // the text: Up at its start and Down at its end.
    count->setCursorPosition(0);
    QTest::keyClick(count, Qt::Key_Up);
    EXPECT_EQ(count->text(), QStringLiteral("2"));
    count->setCursorPosition(int(count->text().size()));
    QTest::keyClick(count, Qt::Key_Down);
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    QWidget *updown = dialog->findChild<QWidget *>(QStringLiteral("udContactCount"));
    ASSERT_NE(updown, nullptr);
    auto buttons = updown->findChildren<QToolButton *>();
    // The buttons are taken by position below, so their number is checked first; the first of them
    // is the one that counts up.
    ASSERT_EQ(buttons.size(), 2);
    // Five clicks starting from 1 go to 2, 3 and 4 and then stay there, so stepping respects the
    // upper limit as well.
    for (int i = 0; i < 5; ++i)
        buttons[0]->click();
    EXPECT_EQ(count->text(), QStringLiteral("4"));
    // The fourth row opens as soon as the count reaches 4, without the field having to be left
    // first.
    EXPECT_TRUE(Control<QLineEdit>("txtContactName3")->isEnabled());
}

} // namespace
