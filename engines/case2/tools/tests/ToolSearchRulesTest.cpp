// SPDX-License-Identifier: GPL-3.0-or-later
// The global search's rules as the tools library calls them: the function and parameters each kind's
// own finder builds from a condition, the name search's condition, the kinds' names and the forward.
#include "ToolSearchRules.h"
#include "ToolsLib.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The employee handed to BuildSearch as an argument. It comes out as empguid and is separate from
// the emp item inside a condition, which the cases fill with {E} to tell the two apart.
const QString kEmp = QStringLiteral("{E0000000-0000-0000-0000-000000000001}");

// Writes the items through PcuGeneralItems, in the order given. Expected conditions are built with
// it too and compared as text, so the order of the pairs matters there.
QString row(std::initializer_list<std::pair<const char *, const char *>> cItems)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cItems)
        items.Add(QString::fromUtf8(name), QString::fromUtf8(value));
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// "name=value" joined by "|", in order.
QString described(const PcuGeneralItems &cParams)
{
    QStringList parts;
    // Item counts from 1, so the loop includes Count() itself.
    for (qint32 i = 1; i <= cParams.Count(); ++i)
        parts.append(cParams.Item(i)->Name() + u'=' + cParams.Item(i)->Value());
    return parts.join(u'|');
}

} // namespace

TEST(ToolSearchRules, EachKindRunsItsFindersFunctionWithItsParametersInOrder)
{
    struct Case
    {
        const char *name;
        TL_SEARCH_TYPE_ENUM kind;
        QString condition;
        // False when the condition gives no search to run, as with a contact count of 0. That is a
        // normal answer, not an exception.
        bool built;
        QString function;
        QString params;
    };
    // The employee is the first parameter of every search that is built, ahead of the kind's own.
    const QString e = u"empguid=" + kEmp + u'|';
    // Parameters follow the function's order, not the condition's: a document's caseguid comes
    // before field although the condition lists case later. Numeric items that hold no number
    // become -1, such as the template's filetype x or the material's empty type. A contact search
    // always passes its seven find parameters, empty unless a field names them. The company value
    // selects companies, persons or, for anything else, both. Contact type and customer words map
    // to 0, 1 or 2, with -1 for other values, and Company and GJF show that letter case is
    // ignored.
    const QList<Case> cases{
        {"case", TLS_TYPE_CASE,
         row({{"data", "*张*"}, {"field", "name"}, {"type", "1"}, {"category", "{C}"}, {"legalaid", "0"}, {"emp", "{E}"}}),
         true, QStringLiteral("case.finditemlist"),
         e + QStringLiteral("findstr=*张*|field=name|type=1|category={C}|legalaid=0|emp={E}")},
        {"document", TLS_TYPE_DOC,
         row({{"data", "起诉"}, {"field", "name"}, {"case", "{K}"}, {"type", "2"}, {"filetype", "3"}, {"protect", "1"},
              {"emp", ""}}),
         true, QStringLiteral("case.doc.finditemlist"),
         e + QStringLiteral("findstr=起诉|caseguid={K}|field=name|type=2|filetype=3|protect=1|emp=")},
        {"template", TLS_TYPE_TPL, row({{"data", "合同"}, {"type", "5"}, {"filetype", "x"}}), true,
         QStringLiteral("tpl.finditemlist"), e + QStringLiteral("findstr=合同|tpltype=5|tplfiletype=-1")},
        {"material", TLS_TYPE_MAT, row({{"data", "法规"}, {"type", ""}, {"field", "name"}}), true,
         QStringLiteral("mat.finditemlist"), e + QStringLiteral("findstr=法规|type=-1|field=name")},
        {"contact company only, general, not a customer", TLS_TYPE_CONTACT,
         row({{"data1", "李"}, {"field1", "name"}, {"count", "1"}, {"company", "Company"}, {"type", "general"},
              {"customer", "not"}, {"emp", "{E}"}}),
         true, QStringLiteral("con.findcontactlistbyname"),
         e + QStringLiteral("findid=|findname=李|findtel=|findaddress=|findemail=|findpersonal=|findremark=|"
                            "inccompany=1|incperson=0|contacttype=0|customer=0|emp={E}")},
        {"contact person, gjf, customer", TLS_TYPE_CONTACT,
         row({{"data1", "138"}, {"field1", "tel"}, {"count", "1"}, {"company", "person"}, {"type", "GJF"},
              {"customer", "customer"}}),
         true, QStringLiteral("con.findcontactlistbytel"),
         e + QStringLiteral("findid=|findname=|findtel=138|findaddress=|findemail=|findpersonal=|findremark=|"
                            "inccompany=0|incperson=1|contacttype=1|customer=1|emp=")},
        {"contact other scope, lawer, consultant", TLS_TYPE_CONTACT,
         row({{"data1", "1"}, {"field1", "id"}, {"count", "1"}, {"company", "x"}, {"type", "lawer"},
              {"customer", "consultant"}}),
         true, QStringLiteral("con.findcontactlistbycontactid"),
         e + QStringLiteral("findid=1|findname=|findtel=|findaddress=|findemail=|findpersonal=|findremark=|"
                            "inccompany=1|incperson=1|contacttype=2|customer=2|emp=")},
        {"contact other type and customer values", TLS_TYPE_CONTACT,
         row({{"data1", "路"}, {"field1", "address"}, {"count", "1"}, {"type", "x"}, {"customer", "x"}}), true,
         QStringLiteral("con.findcontactlistbyaddress"),
         e + QStringLiteral("findid=|findname=|findtel=|findaddress=路|findemail=|findpersonal=|findremark=|"
                            "inccompany=1|incperson=1|contacttype=-1|customer=-1|emp=")},
        {"contact two fields: the first chooses, each fills its own", TLS_TYPE_CONTACT,
         row({{"data1", "a@b"}, {"field1", "email"}, {"data2", "王"}, {"field2", "personal"}, {"count", "2"}}), true,
         QStringLiteral("con.findcontactlistbyemailweb"),
         e + QStringLiteral("findid=|findname=|findtel=|findaddress=|findemail=a@b|findpersonal=王|findremark=|"
                            "inccompany=1|incperson=1|contacttype=-1|customer=-1|emp=")},
        {"contact count 0", TLS_TYPE_CONTACT, row({{"data1", "李"}, {"field1", "name"}, {"count", "0"}}), false, {}, {}},
        {"contact unknown first field", TLS_TYPE_CONTACT,
         row({{"data1", "李"}, {"field1", "fax"}, {"data2", "x"}, {"field2", "remark"}, {"count", "2"}}), false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Preset so that a refused search has to empty the name: the cases that are not built
        // expect an empty function, and an untouched argument would fail them.
        QString function = QStringLiteral("stale");
        PcuGeneralItems params;
        EXPECT_EQ(ToolSearchRules::BuildSearch(c.kind, c.condition, kEmp, function, params), c.built);
        EXPECT_EQ(function, c.function);
        // After a refusal the parameters are left open and not compared.
        if (c.built) {
            EXPECT_EQ(described(params), c.params);
        }
    }
}

TEST(ToolSearchRules, UnreadableConditionAndUnknownKindThrowTheirTexts)
{
    struct Case
    {
        const char *name;
        TL_SEARCH_TYPE_ENUM kind;
        QString condition;
        QString error;
    };
    // The conditions here are readable, so the error can come only from the kind. One value lies
    // outside the kinds by name, the other is 5, one past the material's 4.
    const QList<Case> cases{
        {"unknown kind", TLS_TYPE_UNKNOWN, row({{"data", "x"}}), QStringLiteral("无效的搜索类型。")},
        {"kind past the last", TL_SEARCH_TYPE_ENUM(5), row({{"data", "x"}}), QStringLiteral("无效的搜索类型。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString function;
        PcuGeneralItems params;
        try {
            ToolSearchRules::BuildSearch(c.kind, c.condition, kEmp, function, params);
            // Reached only if nothing was thrown. It records the failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const pelk::Error &error) {
            EXPECT_EQ(error.description(), c.error);
        }
    }
    // A valid kind with XML that is cut off. Only the type of the error is checked, as its text is
    // not fixed here.
    QString function;
    PcuGeneralItems params;
    EXPECT_THROW(ToolSearchRules::BuildSearch(TLS_TYPE_CASE, QStringLiteral("<row><col"), kEmp, function, params),
                 pelk::Error);
}

TEST(ToolSearchRules, NameSearchConditionKeepsTheWordAndItsWildcards)
{
    struct Case
    {
        const char *name;
        QString word;
        TL_SEARCH_TYPE_ENUM kind;
        QString condition;
    };
    // The word gets one asterisk on either side and is otherwise passed on unchanged: blanks are
    // not trimmed, inner wildcards stay, and %_ is not escaped. An empty word gives a single
    // asterisk, not two. A contact puts the word in data1 with field1 and a count of 1, because
    // its condition can hold several fields. An unknown kind gives a row without items and does
    // not throw, unlike BuildSearch.
    const QList<Case> cases{
        {"empty word, case", {}, TLS_TYPE_CASE,
         row({{"data", "*"}, {"field", "name"}, {"type", "-1"}, {"legalaid", "-1"}, {"emp", ""}})},
        {"three letters, contact", QStringLiteral("abc"), TLS_TYPE_CONTACT,
         row({{"data1", "*abc*"}, {"field1", "name"}, {"count", "1"}, {"company", ""}, {"type", ""}, {"customer", ""},
              {"emp", ""}})},
        {"wildcards and blanks kept, document", QStringLiteral(" 张?三* "), TLS_TYPE_DOC,
         row({{"data", "* 张?三* *"}, {"field", "name"}, {"case", ""}, {"emp", ""}, {"type", "-1"}, {"filetype", "-1"},
              {"protect", "-1"}})},
        {"template", QStringLiteral("合同"), TLS_TYPE_TPL, row({{"data", "*合同*"}, {"type", "-1"}, {"filetype", "-1"}})},
        {"material", QStringLiteral("%_"), TLS_TYPE_MAT, row({{"data", "*%_*"}, {"type", "-1"}, {"field", "name"}})},
        {"unknown kind", QStringLiteral("x"), TLS_TYPE_UNKNOWN, row({})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolSearchRules::BuildNameSearchCondition(c.word, c.kind), c.condition);
    }
}

TEST(ToolSearchRules, TypeNamesAreComparedInLowerCase)
{
    // Only letter case is ignored. The name with a leading blank is not trimmed and so is unknown,
    // like the empty one. Unknown names return TLS_TYPE_UNKNOWN without an error; it is
    // BuildSearch and ForwardCmdXml that throw for that kind.
    const QList<std::pair<QString, TL_SEARCH_TYPE_ENUM>> cases{
        {QStringLiteral("CASE"), TLS_TYPE_CASE},   {QStringLiteral("contact"), TLS_TYPE_CONTACT},
        {QStringLiteral("Doc"), TLS_TYPE_DOC},     {QStringLiteral("tpl"), TLS_TYPE_TPL},
        {QStringLiteral("Mat"), TLS_TYPE_MAT},     {QString(), TLS_TYPE_UNKNOWN},
        {QStringLiteral(" case"), TLS_TYPE_UNKNOWN}, {QStringLiteral("baidu"), TLS_TYPE_UNKNOWN},
    };
    for (const auto &[name, kind] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ToolSearchRules::GetSearchTypeByName(name), kind);
    }
}

TEST(ToolSearchRules, HistoryKeysAndDefaultsOfEachKind)
{
    // The order is part of the rule: the search dialog stores under the first key and reads the
    // others only while the earlier ones are empty. Moving a key would change both where a
    // condition is saved and which one presets the panel.
    EXPECT_EQ(ToolSearchRules::HistoryKeys(TLS_TYPE_CASE),
              (QStringList{QStringLiteral("ToolSearch.case"), QStringLiteral("CaseGetFindCond"), QStringLiteral("CaseFind")}));
    EXPECT_EQ(ToolSearchRules::HistoryKeys(TLS_TYPE_CONTACT),
              (QStringList{QStringLiteral("ToolSearch.con"), QStringLiteral("ContactGetFindCond"),
                           QStringLiteral("ContactFind")}));
    EXPECT_EQ(ToolSearchRules::HistoryKeys(TLS_TYPE_TPL),
              (QStringList{QStringLiteral("ToolSearch.tpl"), QStringLiteral("TplGetFindCond")}));
    // No keys rather than an error, so a loop over them simply finds no history.
    EXPECT_EQ(ToolSearchRules::HistoryKeys(TLS_TYPE_UNKNOWN), QStringList());
    // The employee appears in the case and contact defaults. Templates and materials get the same
    // argument, but their rows carry no emp item.
    EXPECT_EQ(ToolSearchRules::DefaultCondition(TLS_TYPE_CASE, QStringLiteral("{E}")),
              row({{"data", ""}, {"field", "id"}, {"emp", "{E}"}}));
    EXPECT_EQ(ToolSearchRules::DefaultCondition(TLS_TYPE_CONTACT, QStringLiteral("{E}")), row({{"emp", "{E}"}}));
    // Numbers are preset to -1 here, the same value that BuildSearch puts in for a type or
    // filetype that is not a number.
    EXPECT_EQ(ToolSearchRules::DefaultCondition(TLS_TYPE_TPL, QStringLiteral("{E}")),
              row({{"type", "-1"}, {"filetype", "-1"}}));
    EXPECT_EQ(ToolSearchRules::DefaultCondition(TLS_TYPE_MAT, QStringLiteral("{E}")), row({{"data", ""}, {"type", "-1"}}));
}

TEST(ToolSearchRules, ForwardNamesTheListCommandWithItsFourOptions)
{
    // Kind, command name and window title. The kinds share the other three options, so those are
    // written out once in the comparison below.
    const QList<std::tuple<TL_SEARCH_TYPE_ENUM, QString, QString>> cases{
        {TLS_TYPE_CASE, QStringLiteral("list.case"), QStringLiteral("卷宗搜索结果")},
        {TLS_TYPE_CONTACT, QStringLiteral("list.contact"), QStringLiteral("联系人搜索结果")},
        {TLS_TYPE_DOC, QStringLiteral("list.doc"), QStringLiteral("文档搜索结果")},
        {TLS_TYPE_TPL, QStringLiteral("list.tpl"), QStringLiteral("文档模板搜索结果")},
        {TLS_TYPE_MAT, QStringLiteral("list.mat"), QStringLiteral("资料搜索结果")},
    };
    for (const auto &[kind, command, title] : cases) {
        SCOPED_TRACE(command.toStdString());
        pelk::xml::Document doc;
        // Ends the test on XML that cannot be parsed, since the checks after it read from the
        // document.
        ASSERT_TRUE(doc.loadXml(ToolsLib::ForwardCmdXml(kind, QStringLiteral("/tmp/x/{A}.tmp"))));
        EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("name")), command);
        QStringList options;
        // Collects the options in document order. The whole list is compared, so a missing,
        // additional or moved option fails, not just a wrong value.
        for (const pelk::xml::Node &option : doc.selectNodes(QStringLiteral("/cmd/option")))
            options.append(option.attribute(QStringLiteral("name")) + u'=' + option.attribute(QStringLiteral("value")));
        // The path must come back exactly as passed in, braces included.
        EXPECT_EQ(options, (QStringList{QStringLiteral("file=/tmp/x/{A}.tmp"), QStringLiteral("source=tools.search"),
                                        QStringLiteral("deletefile=1"), u"title=" + title}));
    }
    // An unknown kind has no list command and throws. The text differs from the one BuildSearch
    // gives for the same kind, so the two messages are checked separately.
    try {
        ToolsLib::ForwardCmdXml(TLS_TYPE_UNKNOWN, QStringLiteral("f"));
        ADD_FAILURE() << "no error";
    } catch (const pelk::Error &error) {
        EXPECT_EQ(error.description(), QStringLiteral("不支持的搜索类型。"));
    }
}
