// SPDX-License-Identifier: GPL-3.0-or-later
// The recipient line: the parser and its messages, the data XML and split forms, and the contact
// picker through "con.find" answered by the test host.
#include "InputTestHost.h"

#include "PucMobileNoInput.h"

#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Sets recipient texts, XML and split lists on the input, reads the results back, and catches what
// it reports in a MessageRecorder. One table fixes the parser's recipients, message and selection
// for each text, and the other tests cover the number rule, the stored forms, the contact picker,
// focus and locking, and drawing. The recipient list is kept apart from the text and catches up
// when the text is checked or read out, so the order of calls matters. The constants are compared
// exactly, trailing spaces included.
const QString kTitle = QStringLiteral("提示");
const QString kNoRecipient = QStringLiteral("请输入收件人的号码。  ");
const QString kBadFormat = QStringLiteral("请按正确格式输入收件人姓名和号码。例：张三(12345678900) ");
const QString kBadNumber = QStringLiteral("请输入正确的手机号码(必须是数字)。  ");

using Recipients = std::vector<std::pair<QString, QString>>; // number, name

// Each item's name holds the number and its value the person's name, so the pairs come out number
// first, in document order.
Recipients Read(const QString &sDataXml)
{
    PcuGeneralItems items;
    // An ASSERT would not compile here, since it needs a function that returns void; after a
    // failed parse the caller's comparison still runs.
    EXPECT_TRUE(items.Parse(sDataXml));
    Recipients recipients;
    for (const auto &item : items)
        recipients.emplace_back(item->Name(), item->Value());
    return recipients;
}

TEST(PucMobileNoInput, ParsesTheRecipientText)
{
    struct Case
    {
        const char *text;
        bool ok;
        Recipients recipients;
        // Empty means that no message may be shown.
        QString message;
        // The entry left selected after a failure, exactly as typed: full-width digits stay wide
        // and the separators around it are left out.
        const char *selected;
    };
    const QString none;
    // An entry without a name uses its number as the name. Of two entries with the same number the
    // first stays, so "a(1);b(1);A(2)" gives a and A, whose names differ only in case. A missing
    // bracket or text after the closing one is a format error, while paired brackets around
    // something that is no number are a number error.
    const std::vector<Case> cases{
        {"张三(12345678900)；李四（139）;137", true,
         {{QStringLiteral("12345678900"), QStringLiteral("张三")}, {QStringLiteral("139"), QStringLiteral("李四")},
          {QStringLiteral("137"), QStringLiteral("137")}},
         none, ""},
        {"张 三 (1 23)", true, {{QStringLiteral("123"), QStringLiteral("张三")}}, none, ""},
        {"+123", true, {{QStringLiteral("+123"), QStringLiteral("+123")}}, none, ""},
        {"a(1);b(1);A(2)", true, {{QStringLiteral("1"), QStringLiteral("a")}, {QStringLiteral("2"), QStringLiteral("A")}},
         none, ""},
        {"1;;2;", true, {{QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("2"), QStringLiteral("2")}}, none,
         ""},
        {"张三(１３９)；１３７", true,
         {{QStringLiteral("139"), QStringLiteral("张三")}, {QStringLiteral("137"), QStringLiteral("137")}}, none, ""},
        {"(135)", true, {{QStringLiteral("135"), QStringLiteral("135")}}, none, ""},
        {"1;张三(123", false, {}, kBadFormat, "张三(123"},
        {"1;123);2", false, {}, kBadFormat, "123)"},
        {"a(1)x", false, {}, kBadFormat, "a(1)x"},
        {"1;2;张三(12a)", false, {}, kBadNumber, "张三(12a)"},
        {"+", false, {}, kBadNumber, "+"},
        {"1；+", false, {}, kBadNumber, "+"},
        {"张三()", false, {}, kBadNumber, "张三()"},
        {"++1", false, {}, kBadNumber, "++1"},
        {"１２a", false, {}, kBadNumber, "１２a"},
        {";;", false, {}, kNoRecipient, ""},
        {"", false, {}, kNoRecipient, ""},
        {"   ", false, {}, kNoRecipient, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A new input for each row, so that no list or selection carries over from the row before.
        PucMobileNoInput input;
        input.InputEdit()->setText(QString::fromUtf8(c.text));
        MessageRecorder messages;
        EXPECT_EQ(input.CheckInputData(), c.ok);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            // The size is asserted first because the lines below read element 0; a failure here
            // ends the whole test, not just this row.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown.at(0).text, c.message);
            EXPECT_EQ(messages.shown.at(0).title, kTitle);
        }
        EXPECT_EQ(input.InputEdit()->selectedText(), QString::fromUtf8(c.selected));
        if (c.ok) {
            // The count is of recipients kept, not entries typed: "1;;2;" gives "2".
            EXPECT_EQ(input.GetNoCount(), QString::number(c.recipients.size()));
            messages.shown.clear();
            EXPECT_EQ(Read(input.GetData()), c.recipients);
        } else {
            messages.shown.clear();
            // One bad entry voids the whole answer: "1;2;张三(12a)" gives no XML for 1 and 2 either.
            EXPECT_EQ(input.GetData(), QString());
            // Both strings start with a marker, to prove that a failed split leaves the caller's
            // variables untouched.
            QString names = QStringLiteral("kept");
            QString numbers = QStringLiteral("kept");
            EXPECT_FALSE(input.GetDataSplit(names, numbers));
            EXPECT_EQ(names, QStringLiteral("kept"));
            EXPECT_EQ(numbers, QStringLiteral("kept"));
        }
    }
}

// A number is at most one leading "+" and then one or more ASCII digits. Full-width and Arabic
// digits are refused here, although the recipient line accepts "１３７" and stores it as "137".
TEST(PucMobileNoInput, NumberRule)
{
    for (const char *good : {"1", "+1", "13900000000", "+8613900000000"})
        EXPECT_TRUE(PucMobileNoInput::IsMobileNo(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "+", "++1", "1+", "1 2", "１２", "12a", "1-2", "٣"})
        EXPECT_FALSE(PucMobileNoInput::IsMobileNo(QString::fromUtf8(bad))) << bad;
    // Only the digits are narrowed; the full-width plus sign and the letter stay as they are.
    EXPECT_EQ(PucMobileNoInput::NarrowDigits(QStringLiteral("＋１３９a")), QStringLiteral("＋139a"));
}

// The split form is two parallel lists in which every entry, the last included, ends with ";".
TEST(PucMobileNoInput, SplitFormsBothWays)
{
    MessageRecorder messages;
    PucMobileNoInput input;
    input.InputEdit()->setText(QStringLiteral("张三(123);456"));
    QString names;
    QString numbers;
    ASSERT_TRUE(input.GetDataSplit(names, numbers));
    EXPECT_EQ(names, QStringLiteral("张三;456;"));
    EXPECT_EQ(numbers, QStringLiteral("123;456;"));

    // The last ";" opens no further entry, so "张三;;" is two names, the second empty, and matches
    // the two numbers. The empty name is written as the bare number and comes back as the name
    // "456".
    ASSERT_TRUE(input.SetDataSplit(QStringLiteral("张三;;"), QStringLiteral("123;456;")));
    // SetDataSplit fills the list itself; no check is needed before counting.
    EXPECT_EQ(input.GetNoCount(), QStringLiteral("2"));
    EXPECT_EQ(input.InputEdit()->text(), QStringLiteral("张三(123);456;"));
    ASSERT_TRUE(input.GetDataSplit(names, numbers));
    EXPECT_EQ(names, QStringLiteral("张三;456;"));
    EXPECT_EQ(numbers, QStringLiteral("123;456;"));
    EXPECT_TRUE(messages.shown.empty());

    // Counts that disagree change nothing.
    EXPECT_FALSE(input.SetDataSplit(QStringLiteral("a;b"), QStringLiteral("1")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("接收者个数与号码个数不符。"));
    EXPECT_EQ(messages.shown.at(0).title, QString());
    EXPECT_EQ(messages.shown.at(0).icon, pelk::MessageIcon::Error);
    // Both the text and the list must survive the refusal, since changing one alone would leave
    // them disagreeing.
    EXPECT_EQ(input.InputEdit()->text(), QStringLiteral("张三(123);456;"));
    EXPECT_EQ(input.GetNoCount(), QStringLiteral("2"));
}

TEST(PucMobileNoInput, DataXmlRoundTrip)
{
    MessageRecorder messages;
    PucMobileNoInput input;
    input.InputEdit()->setText(QStringLiteral("王五(+8613900000000);李四(139)"));
    const QString xml = input.GetData();
    // GetData reads the current text without a check before it. The exact comparison also fixes
    // the order of the attributes, with the number as the name.
    EXPECT_EQ(xml, QStringLiteral("<group><option name=\"+8613900000000\" value=\"王五\"/>"
                                  "<option name=\"139\" value=\"李四\"/></group>"));
    PucMobileNoInput other;
    ASSERT_TRUE(other.SetData(xml));
    EXPECT_EQ(other.GetNoCount(), QStringLiteral("2"));
    EXPECT_EQ(other.InputEdit()->text(), QStringLiteral("王五(+8613900000000);李四(139);"));
    // The ";" that SetData writes after the last recipient adds none when the text is read again,
    // so the XML stays the same.
    EXPECT_EQ(other.GetData(), xml);
    // GetNoCount tells what the list holds, not the text.
    other.InputEdit()->setText(QStringLiteral("1;2;3"));
    EXPECT_EQ(other.GetNoCount(), QStringLiteral("2"));
    EXPECT_FALSE(other.SetData(QStringLiteral("<group><option")));
    // Unlike a refused split, XML that cannot be read empties the list, and it does so without a
    // message.
    EXPECT_EQ(other.GetNoCount(), QStringLiteral("0"));
    EXPECT_TRUE(messages.shown.empty());
}

// The four rows are the four combinations of name and number. Rows 1 and 3 have a number and are
// appended, row 3 as a bare number. Rows 2 and 4 have none and are named in one message, the
// nameless one as "(无名氏)".
TEST(PucMobileNoInput, PickerAppendsNumbersAndReportsContactsWithoutOne)
{
    InputTestHost host;
    // Declared after the host, so the window and the input it owns are destroyed while the host
    // still exists.
    QWidget window;
    auto *input = new PucMobileNoInput(&window);
    input->SetHostObj(&host);
    QString answer = QStringLiteral(
        "<data>"
        "<row index=\"1\"><col name=\"display_name\" value=\"张三\"/><col name=\"tel_m\" value=\"13900000000\"/></row>"
        "<row index=\"2\"><col name=\"display_name\" value=\"\"/><col name=\"tel_m\" value=\"\"/></row>"
        "<row index=\"3\"><col name=\"display_name\" value=\"\"/><col name=\"tel_m\" value=\"13700000000\"/></row>"
        "<row index=\"4\"><col name=\"display_name\" value=\"李四\"/><col name=\"tel_m\" value=\"\"/></row>"
        "</data>");
    // The answer is captured by reference, so clearing it later changes what the next click
    // receives.
    host.commands = [&](const QString &, QString &result, QString &) {
        result = answer;
        return true;
    };
    // There is no ";" at the end, so the picker has to add one before its first contact; the typed
    // space stays in front of it.
    input->InputEdit()->setText(QStringLiteral("123 "));
    MessageRecorder messages;
    QTest::mouseClick(input->FindContactButton(), Qt::LeftButton);
    ASSERT_EQ(host.ranCommands.size(), 1);
    // The command is itself item XML: its name stands on the root tag and its settings are items.
    PcuGeneralItems cmd;
    ASSERT_TRUE(cmd.Parse(host.ranCommands.at(0)));
    QString name;
    cmd.GetRootTag(QStringLiteral("name"), &name);
    EXPECT_EQ(name, QStringLiteral("con.find"));
    EXPECT_EQ(cmd.GetItemValueByName(QStringLiteral("multiselection")), QStringLiteral("1"));
    EXPECT_EQ(cmd.GetItemValueByName(QStringLiteral("showokbutton")), QStringLiteral("1"));
    EXPECT_EQ(cmd.GetItemValueByName(QStringLiteral("showviewbutton")), QStringLiteral("0"));
    // The host is given the window that holds the input, not the input itself.
    EXPECT_EQ(host.parents.at(0).data(), &window);
    EXPECT_EQ(input->InputEdit()->text(), QStringLiteral("123 ;张三(13900000000);13700000000;"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("联系人 (无名氏)、李四 无手机号码。 "));
    EXPECT_EQ(messages.shown.at(0).title, kTitle);
    // The list follows at the next check.
    EXPECT_EQ(input->GetNoCount(), QStringLiteral("0"));
    EXPECT_TRUE(input->CheckInputData());
    EXPECT_EQ(input->GetNoCount(), QStringLiteral("3"));

    // Nothing chosen; then the host refuses.
    messages.shown.clear();
    // Success with an empty result means that nothing was chosen: no message, and the text stays.
    answer.clear();
    QTest::mouseClick(input->FindContactButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    // On a refusal the host's own error text is what the user sees, unchanged.
    host.commands = [](const QString &, QString &, QString &error) {
        error = QStringLiteral("联系人模块尚未安装。");
        return false;
    };
    QTest::mouseClick(input->FindContactButton(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("联系人模块尚未安装。")});
    EXPECT_EQ(input->InputEdit()->text(), QStringLiteral("123 ;张三(13900000000);13700000000;"));
}

TEST(PucMobileNoInput, EnterMovesOnAndLockKeepsTheButton)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *input = new PucMobileNoInput(&window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(input);
    layout->addWidget(next);
    // Without an active window the edit would never have the focus, and the check after Return
    // would pass without proving anything.
    ASSERT_TRUE(ShowActive(&window));
    input->InputEdit()->setFocus();
    QTest::keyClick(input->InputEdit(), Qt::Key_Return);
    EXPECT_FALSE(input->InputEdit()->hasFocus());
    EXPECT_EQ(input->InputEdit()->text(), QString());

    input->SetLocked(true);
    EXPECT_TRUE(input->InputEdit()->isReadOnly());
    // Locking stops typing only; contacts can still be picked. Disabling, below, turns off both
    // parts.
    EXPECT_TRUE(input->FindContactButton()->isEnabled());
    input->SetEnabled(false);
    EXPECT_FALSE(input->Enabled());
    EXPECT_FALSE(input->InputEdit()->isEnabled());
    EXPECT_FALSE(input->FindContactButton()->isEnabled());
}

TEST(PucMobileNoInput, DrawsAtItsMinimumAndALargerSize)
{
    // Pictures are written only when this variable names a folder; the checks run either way.
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    // Serves only to give the minimum size; each size is drawn with an input of its own.
    PucMobileNoInput probe;
    for (const QSize size : {probe.minimumSizeHint(), QSize(360, 30)}) {
        PucMobileNoInput input;
        ASSERT_TRUE(input.SetDataSplit(QStringLiteral("张三;李四"), QStringLiteral("13900000000;139")));
        input.resize(size);
        input.show();
        const QImage image = input.grab().toImage();
        ASSERT_FALSE(image.isNull());
        // QRect::right() is the last pixel inside, so at a width of 360 the button must end at
        // 359.
        EXPECT_EQ(input.FindContactButton()->geometry().right(), size.width() - 1);
        EXPECT_LT(input.InputEdit()->geometry().right(), input.FindContactButton()->geometry().left());
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("PucMobileNoInput-%1x%2.png").arg(size.width()).arg(size.height())));
    }
}

} // namespace
