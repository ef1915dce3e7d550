// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostToolbarSearch.h"
#include "clsMyCalc.h"

#include "PcuOption.h"

#include <gtest/gtest.h>

using namespace phost::toolbar;

namespace {

// Pins how the text of a search box becomes an action. DispatchSearch turns the text, the hint and
// a category number into a SearchRequest, whose action, text and type name are compared row by
// row. For the web categories the request text is a finished address, so the template lookup and
// the byte encoding behind it are also tested on their own. Calculations take a second path:
// CalcExpression cuts the expression out of the box text, clsMyCalc::exprCal answers it as text,
// and ReadCalcAnswer turns that answer into a number or a message. The tests share nothing but the
// constants below.
const QString kHint = QStringLiteral("请输入搜索内容...");
// Both engine constants are the default templates up to their placeholder, so a row appends just
// the encoded bytes. A change to a default template has to be made here and in
// EngineAddressesAreHttpsSettings.
const QString kBaiduAt = QStringLiteral("https://www.baidu.com/s?wd=");
const QString kGoogleAt = QStringLiteral("https://www.google.com/search?forid=1&ie=utf-8&oe=UTF-8&hl=zh-CN&q=");

// Gives the action as a word, so that a failed comparison prints "Focus" against "Nothing" instead
// of raw enum values. A new action needs its own case: two different values that both fell through
// to "?" would compare equal.
const char *actionName(SearchAction eAction)
{
    switch (eAction) {
    case SearchAction::Focus:
        return "Focus";
    case SearchAction::Nothing:
        return "Nothing";
    case SearchAction::OpenAddress:
        return "OpenAddress";
    case SearchAction::Calculate:
        return "Calculate";
    case SearchAction::SearchRecords:
        return "SearchRecords";
    case SearchAction::SearchWeb:
        return "SearchWeb";
    }
    return "?";
}

} // namespace

// The rows fix the order of the decisions. The hint is compared before blanks are trimmed, so the
// hint plus one blank is ordinary text. After trimming come addresses, then "=" at either end,
// then the quotes, and last the category. This is why "=1" inside quotes is searched as text: its
// "=" is uncovered only after the calculation check has passed.
TEST(HostToolbarSearch, DispatchesTheBoxTextByItsFormAndTheCategory)
{
    const struct
    {
        const char *name;
        QString box;
        qint32 category;
        SearchAction action;
        QString text;
        // Filled for SearchRecords alone; a web search leaves it empty because its whole request
        // is in the address.
        QString typeName;
    } cases[] = {
        {"the hint asks for the focus", kHint, 0, SearchAction::Focus, {}, {}},
        {"the hint with a blank is text", kHint + u' ', 0, SearchAction::SearchRecords, kHint, QStringLiteral("case")},
        {"blanks only", QStringLiteral("  \t "), 0, SearchAction::Nothing, {}, {}},
        {"www. opens as https", QStringLiteral(" www.example.com/a b "), 5, SearchAction::OpenAddress,
         QStringLiteral("https://www.example.com/a b"), {}},
        {"WWW. in capitals too", QStringLiteral("WWW.Example.COM"), 0, SearchAction::OpenAddress,
         QStringLiteral("https://WWW.Example.COM"), {}},
        {"HTTP:// opens as typed", QStringLiteral("HTTP://Example.com/X"), 6, SearchAction::OpenAddress,
         QStringLiteral("HTTP://Example.com/X"), {}},
        {"https:// opens rather than being searched", QStringLiteral("https://example.com/?q=1"), 5,
         SearchAction::OpenAddress, QStringLiteral("https://example.com/?q=1"), {}},
        {"HTTPS:// in capitals too", QStringLiteral("HTTPS://example.com"), 0, SearchAction::OpenAddress,
         QStringLiteral("HTTPS://example.com"), {}},
        {"an address inside the text is searched", QStringLiteral("see www.example.com"), 0,
         SearchAction::SearchRecords, QStringLiteral("see www.example.com"), QStringLiteral("case")},
        {"a leading = calculates", QStringLiteral(" =1+2 "), 0, SearchAction::Calculate, QStringLiteral("1+2"), {}},
        {"a trailing = calculates", QStringLiteral("1+2="), 5, SearchAction::Calculate, QStringLiteral("1+2"), {}},
        {"= alone calculates nothing", QStringLiteral("="), 0, SearchAction::Calculate, QString(), {}},
        {"== loses one at each end", QStringLiteral("==1=="), 0, SearchAction::Calculate, QStringLiteral("=1="), {}},
        {"quotes at both ends go", QStringLiteral("\"合同 纠纷\""), 1, SearchAction::SearchRecords,
         QStringLiteral("合同 纠纷"), QStringLiteral("contact")},
        {"only one quote at each end goes", QStringLiteral("\"\"张三\"\""), 2, SearchAction::SearchRecords,
         QStringLiteral("\"张三\""), QStringLiteral("doc")},
        {"a quote at one end", QStringLiteral("\"张三"), 3, SearchAction::SearchRecords, QStringLiteral("张三"),
         QStringLiteral("tpl")},
        {"a quote in the middle stays", QStringLiteral("a\"b"), 4, SearchAction::SearchRecords, QStringLiteral("a\"b"),
         QStringLiteral("mat")},
        {"a quoted = is text", QStringLiteral("\"=1\""), 0, SearchAction::SearchRecords, QStringLiteral("=1"),
         QStringLiteral("case")},
        {"quotes alone leave nothing", QStringLiteral("\"\""), 0, SearchAction::Nothing, {}, {}},
        {"category 0 cases", QStringLiteral("x"), 0, SearchAction::SearchRecords, QStringLiteral("x"), QStringLiteral("case")},
        {"category 5 Baidu in code-page bytes", QStringLiteral("北京 律师"), 5, SearchAction::SearchWeb,
         kBaiduAt + QStringLiteral("%B1%B1%BE%A9%20%C2%C9%CA%A6"), {}},
        {"category 6 Google in UTF-8 bytes", QStringLiteral("\"中 a\""), 6, SearchAction::SearchWeb,
         kGoogleAt + QStringLiteral("%E4%B8%AD%20%61"), {}},
        {"category 7 is none", QStringLiteral("x"), 7, SearchAction::Nothing, {}, {}},
        {"category -1 is none", QStringLiteral("x"), -1, SearchAction::Nothing, {}, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // No option object is passed here, so the web rows rest on the default templates.
        const SearchRequest request = DispatchSearch(row.box, kHint, row.category);
        EXPECT_STREQ(actionName(request.eAction), actionName(row.action));
        EXPECT_EQ(request.sText, row.text);
        EXPECT_EQ(request.sTypeName, row.typeName);
    }
}

// A category is nothing but its position in this list, so the order is part of the contract:
// moving an entry would send the searches of one category to another. The two web engines have no
// type name.
TEST(HostToolbarSearch, CategoriesInMenuOrder)
{
    const struct
    {
        const char16_t *caption;
        const char *icon;
        const char *typeName;
    } expected[] = {
        {u"卷宗", "case.mgmt", "case"}, {u"联系人", "con.mgmt", "contact"}, {u"文档", "doc.new", "doc"},
        {u"模板", "tpl.mgmt", "tpl"},   {u"资料", "mat.mgmt", "mat"},       {u"百度", "img.baidu", ""},
        {u"谷歌", "img.google", ""},
    };
    // Has to stop the test on failure, because the loop indexes expected[] by kCategoryCount and a
    // larger count would read past its seven rows.
    ASSERT_EQ(kCategoryCount, 7);
    for (qint32 n = 0; n < kCategoryCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(CategoryCaption(n), QString::fromUtf16(expected[n].caption));
        EXPECT_EQ(CategoryIconId(n), QString::fromLatin1(expected[n].icon));
        EXPECT_EQ(CategoryTypeName(n), QString::fromLatin1(expected[n].typeName));
    }
    // A number outside the range, on either side, gives an empty string and is not clamped to the
    // nearest category.
    EXPECT_TRUE(CategoryCaption(7).isEmpty());
    EXPECT_TRUE(CategoryIconId(-1).isEmpty());
}

TEST(HostToolbarSearch, EncodesEveryByteOfBothForms)
{
    // Appends byte by byte so that the zero byte is included; building the array from a C string
    // would end at it.
    const QByteArray all = [] {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
        return bytes;
    }();
    const QString encoded = PercentEncodeAll(all);
    // The offsets b * 3 below hold only if each byte takes exactly three characters, hence the
    // fatal check first.
    ASSERT_EQ(encoded.size(), 256 * 3);
    // Byte 10, for example, sits at offset 30 and must read "%0A": two hex digits, padded with a
    // zero and in capitals.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(encoded.mid(b * 3, 3), u'%' + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper()) << b;

    const struct
    {
        const char *name;
        // "%us%" takes the text in code-page bytes and "%s%" in UTF-8 bytes. The euro sign shows
        // the difference: the single byte %80 against %E2%82%AC. A character the code page lacks
        // becomes "?", which is then encoded like any other byte, as %3F.
        QString templ;
        QString text;
        QString address;
    } cases[] = {
        {"letters and digits are encoded too", QStringLiteral("https://e.org/s?a=%us%&b=%s%"), QStringLiteral("aZ9-_.~"),
         QStringLiteral("https://e.org/s?a=%61%5A%39%2D%5F%2E%7E&b=%61%5A%39%2D%5F%2E%7E")},
        {"code-page and UTF-8 bytes of one text", QStringLiteral("https://e.org/s?a=%us%&b=%s%"), QStringLiteral("中€"),
         QStringLiteral("https://e.org/s?a=%D6%D0%80&b=%E4%B8%AD%E2%82%AC")},
        {"a character the code page lacks is a question mark there", QStringLiteral("https://e.org/?a=%us%&b=%s%"),
         QStringLiteral("😀"), QStringLiteral("https://e.org/?a=%3F&b=%F0%9F%98%80")},
        {"placeholders in any letter case, every occurrence", QStringLiteral("https://e.org/?a=%US%&b=%Us%&c=%S%"),
         QStringLiteral("中"), QStringLiteral("https://e.org/?a=%D6%D0&b=%D6%D0&c=%E4%B8%AD")},
        {"a placeholder in the text is not replaced again", QStringLiteral("https://e.org/?a=%us%&b=%s%"),
         QStringLiteral("%s%"), QStringLiteral("https://e.org/?a=%25%73%25&b=%25%73%25")},
        {"an address without a scheme gets https", QStringLiteral("e.org/?q=%s%"), QStringLiteral("a"),
         QStringLiteral("https://e.org/?q=%61")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WebSearchAddress(row.templ, row.text), row.address);
    }
}

TEST(HostToolbarSearch, EngineAddressesAreHttpsSettings)
{
    // Each default uses the placeholder that fits its engine: code-page bytes for Baidu, UTF-8 for
    // Google, whose address also states utf-8 in its query.
    EXPECT_EQ(DefaultWebSearchTemplate(kBaidu), QStringLiteral("https://www.baidu.com/s?wd=%us%"));
    EXPECT_EQ(DefaultWebSearchTemplate(kGoogle),
              QStringLiteral("https://www.google.com/search?forid=1&ie=utf-8&oe=UTF-8&hl=zh-CN&q=%s%"));
    // Category 0 searches records, so it has no template.
    EXPECT_TRUE(DefaultWebSearchTemplate(0).isEmpty());

    PcuOption option;
    // Has to run before the SetOption calls: it checks that an option object without the setting
    // falls back to the default.
    EXPECT_EQ(WebSearchTemplate(kBaidu, &option), DefaultWebSearchTemplate(kBaidu));
    ASSERT_TRUE(option.SetOption(QStringLiteral("baidu"), QStringLiteral(" HTTPS://search.example.cn/s?wd=%us% "),
                                 QStringLiteral("main"), QStringLiteral("websearch")));
    // A setting in the clear is not taken.
    ASSERT_TRUE(option.SetOption(QStringLiteral("google"), QStringLiteral("http://search.example.com/?q=%s%"),
                                 QStringLiteral("main"), QStringLiteral("websearch")));
    // The blanks around the stored value are gone, while its capital scheme is accepted and kept
    // as typed.
    EXPECT_EQ(WebSearchTemplate(kBaidu, &option), QStringLiteral("HTTPS://search.example.cn/s?wd=%us%"));
    EXPECT_EQ(WebSearchTemplate(kGoogle, &option), DefaultWebSearchTemplate(kGoogle));
    // The setting reaches the dispatch too: the one character becomes its two code-page bytes D6
    // D0 in the configured address.
    EXPECT_EQ(DispatchSearch(QStringLiteral("中"), kHint, kBaidu, &option).sText,
              QStringLiteral("HTTPS://search.example.cn/s?wd=%D6%D0"));
    EXPECT_EQ(DispatchSearch(QStringLiteral("中"), kHint, kGoogle, &option).sText, kGoogleAt + QStringLiteral("%E4%B8%AD"));
}

// exprCal puts a blank before a value that is not negative, and ReadCalcAnswer drops it, so " .5"
// is shown as ".5". The messages are compared with the blanks at their ends. For "=" alone the
// expression is empty, the answer is empty too, and the message is the one for an unknown error.
TEST(HostToolbarSearch, CalculatorAnswersAndTheirMessages)
{
    const struct
    {
        const char *name;
        QString box;
        bool number;
        QString text;
    } cases[] = {
        {"=1+2", QStringLiteral("=1+2"), true, QStringLiteral("3")},
        {"1+2=", QStringLiteral(" 1+2= "), true, QStringLiteral("3")},
        {"a half without its blank", QStringLiteral("=1/2"), true, QStringLiteral(".5")},
        {"negative", QStringLiteral("=1-1.25"), true, QStringLiteral("-.25")},
        {"exponent form", QStringLiteral("=10000000000*10000000000"), true, QStringLiteral("1E+20")},
        {"= alone", QStringLiteral("="), false, QStringLiteral("计算时出现错误（未知原因）。 ")},
        {"division by zero", QStringLiteral("=1/0"), false, QStringLiteral("存在被除数为零的情况，请检查表达式。 ")},
        {"brackets", QStringLiteral("=(1+2"), false, QStringLiteral("括号不匹配，请检查表达式。  ")},
        {"not well formed", QStringLiteral("=1+*2"), false, QStringLiteral("表达式不合理，请重新检查。  ")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        clsMyCalc calc;
        const CalcOutcome outcome = ReadCalcAnswer(calc.exprCal(CalcExpression(row.box)));
        EXPECT_EQ(outcome.bNumber, row.number);
        EXPECT_EQ(outcome.sText, row.text);
    }
    // The failure codes in any letter case, and a text that is no number.
    EXPECT_EQ(ReadCalcAnswer(QStringLiteral("ZERO")).sText, QStringLiteral("存在被除数为零的情况，请检查表达式。 "));
    EXPECT_EQ(ReadCalcAnswer(QStringLiteral("Brac")).sText, QStringLiteral("括号不匹配，请检查表达式。  "));
    // Handed in directly because exprCal itself answers "not" for such an expression. An answer
    // that is neither a number nor a known code gets a message of its own, worded differently from
    // the one for an empty answer.
    const CalcOutcome other = ReadCalcAnswer(QStringLiteral("1..2"));
    EXPECT_FALSE(other.bNumber);
    EXPECT_EQ(other.sText, QStringLiteral("计算结果出现错误（未知原因）。 "));
}
