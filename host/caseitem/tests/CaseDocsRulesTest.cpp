// SPDX-License-Identifier: GPL-3.0-or-later
// The documents tab's rules: the column set, the three menus, the entry states by file type, kind,
// agreement, read-only mode and view right, every command with its options, the download filter and
// the agreement's information text.
#include "CaseDocRules.h"
#include "CaseTabsRulesTestSupport.h"

#include "PucColumn.h"

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace casedocsrulestest {

using FileType = CaseDocRules::FileType;

namespace {

// The two GUIDs differ, so a command built with the case in place of the document, or the other
// way round, fails the comparison.
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
// This GUID holds letters, so kDoc.toLower() is a different string; the agreement row of the state
// table needs that to show that case is ignored.
const QString kDoc = QStringLiteral("{D0C00000-0000-0000-0000-000000000001}");

// Flattens each entry to "key|caption" and adds "|hidden" when it isn't visible. A separator has
// an empty key and the caption "-", so it reads "|-". The extra field is left out here and needs a
// check of its own.
QStringList menuText(const std::vector<CaseDocRules::MenuEntry> &cEntries)
{
    QStringList text;
    for (const auto &entry : cEntries)
        text << entry.key + u'|' + entry.caption + (entry.visible ? QString() : QStringLiteral("|hidden"));
    return text;
}

} // namespace

TEST(CaseDocsRules, ColumnsWithFileProtectionAndApprovalIcons)
{
    const QList<PucColumn> columns = PucColumn::ReadDefinition(CaseDocRules::ColumnDefinition());
    // Stops the test when the count is off, because the lines below index up to columns[20] and
    // would otherwise read past the end of the list.
    ASSERT_EQ(columns.size(), 21);
    EXPECT_EQ(columns[20].field, QStringLiteral("tpl_guid"));
    EXPECT_FALSE(columns[20].visible);
    QStringList icons;
    for (const PucColumn &column : columns) {
        // Icon columns are gathered by their suffix in column order, so the comparison after the
        // loop fixes both which columns there are and their order.
        if (column.field.endsWith(QStringLiteral("_icon")))
            icons << column.field;
        EXPECT_FALSE(column.editable) << column.field.toStdString();
    }
    EXPECT_EQ(icons, (QStringList{"doc_file_icon", "protect_icon", "approval_icon"}));
    // The gap in this caption is two ideographic spaces (U+3000), and the size column's is one;
    // ordinary spaces would not compare equal.
    EXPECT_EQ(columns[10].caption, QStringLiteral("标\u3000\u3000题"));
    EXPECT_EQ(columns[16].caption, QStringLiteral("大\u3000小"));
    // The mask drops the vertical bits, so a change of vertical alignment doesn't affect this
    // check.
    EXPECT_EQ(columns[16].cellAlignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(columns[17].visible);
    EXPECT_FALSE(columns[19].sortable);
}

// Record types come from the type list's XML, while the other entries of the add menu are fixed.
// The edit and action menus take no input at all.
TEST(CaseDocsRules, MenusWithAndWithoutRecordTypes)
{
    // Type 12 stands before type 11 here, yet the menu must show K11 first: entries follow the
    // type number, not the order read. Types 100 and 1 have rml_fmt_flag=0 and get no entry.
    const QString withRecords = DataXml({
        {"_type_=100", "_name_=其他文件", "_code_=", "rml_fmt_flag=0"},
        {"_type_=12", "_name_=电话记录", "_code_=rmlp", "rml_fmt_flag=1"},
        {"_type_=11", "_name_=会见记录", "_code_=rmlm", "rml_fmt_flag=1"},
        {"_type_=1", "_name_=Word 文档", "_code_=docx", "rml_fmt_flag=0"},
    });
    EXPECT_EQ(menuText(CaseDocRules::AddMenu(withRecords)),
              (QStringList{"NEWDOC|法律文书", "NEWMAIL|往来信函", "|-", "K11|会见记录", "K12|电话记录", "|-",
                           "ADDDOC|添加文档到卷宗..."}));
    // Index 3 is K11, after NEWDOC, NEWMAIL and the first separator. Its extra field carries the
    // _code_ of the row the entry was made from.
    EXPECT_EQ(CaseDocRules::AddMenu(withRecords)[3].extra, QStringLiteral("rmlm"));
    // With no record type the K entries vanish but both separators stay, so two stand side by side
    // in the expected list.
    const QString without = DataXml({{"_type_=1", "_name_=Word 文档", "_code_=docx", "rml_fmt_flag=0"}});
    EXPECT_EQ(menuText(CaseDocRules::AddMenu(without)),
              (QStringList{"NEWDOC|法律文书", "NEWMAIL|往来信函", "|-", "|-", "ADDDOC|添加文档到卷宗..."}));
    EXPECT_EQ(menuText(CaseDocRules::EditMenu()),
              (QStringList{"DOCFILE|修改文档内容", "DOCPROP|修改文档属性", "|-", "UPDATE|更新文档文件"}));
    // The agreement entry starts out hidden; whether it is shown for a document is answered by
    // setAgreementVisible from ButtonStates, tested below.
    EXPECT_EQ(menuText(CaseDocRules::ActionMenu()),
              (QStringList{"SETAGREEMENT|指定为卷宗委托代理协议|hidden", "SAVEAS|另存为新文档...", "DOWNLOAD|下载至本地",
                           "EMAIL|发送至电子邮箱"}));
}

TEST(CaseDocsRules, EntryStatesByFileTypeKindAgreementAndMode)
{
    // A value-initialised FileType stands for a type the lookup did not find. Going by the rows
    // below, the second member allows editing the content and the third marks a record type.
    const FileType unknown{};
    const FileType word{true, true, false, QStringLiteral("docx")};
    const FileType other{true, false, false, QString()};
    const FileType record{true, true, true, QStringLiteral("rmlm")};
    const FileType lockedRecord{true, false, true, QStringLiteral("rmlp")};
    struct Row
    {
        const char *name;
        bool readOnly;
        bool viewRight;
        QString key;
        QString category;
        FileType type;
        QString agreement;
        // add edit del view action | agreement visible, enabled | saveas download email | file prop update
        const char *expected;
    };
    // Kind 1 shows the agreement entry, and it is disabled when the document already is the
    // agreement or in read-only mode. Visible and enabled are separate flags: kind 0 gives "-x". A
    // record type loses update, and one that can't be edited loses all three entries of the last
    // group. Without the view right only action, download and e-mail remain.
    const Row rows[] = {
        {"no focus", false, true, {}, "1", word, {}, "x---- -- --- ---"},
        {"no lookup row", false, true, kDoc, "0", unknown, {}, "xxxxx -x xxx --x"},
        {"editable type", false, true, kDoc, "0", word, {}, "xxxxx -x xxx xxx"},
        {"not editable type", false, true, kDoc, "0", other, {}, "xxxxx -x xxx --x"},
        {"record type", false, true, kDoc, "0", record, {}, "xxxxx -x xxx xx-"},
        {"record type not editable", false, true, kDoc, "0", lockedRecord, {}, "xxxxx -x xxx ---"},
        {"kind 1", false, true, kDoc, "1", word, {}, "xxxxx xx xxx xxx"},
        {"kind 1, the agreement itself", false, true, kDoc, "1", word, kDoc.toLower(), "xxxxx x- xxx xxx"},
        {"read-only, kind 1", true, true, kDoc, "1", word, {}, "---xx x- -xx --x"},
        {"no view right", false, false, kDoc, "1", word, {}, "----x -- -xx ---"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The row XML holds kDoc even in the "no focus" case, so the empty key alone must switch
        // off everything except add.
        const auto s = CaseDocRules::ButtonStates(row.readOnly, row.viewRight, row.key,
                                                  RowXml({"_guid_=" + kDoc, "doc_category=" + row.category}), row.type,
                                                  row.agreement);
        // The order here must match the legend above the expected strings; swapping two flags
        // would check the wrong state under the right name.
        const bool flags[] = {s.add,    s.edit,     s.del,   s.view,    s.action, s.setAgreementVisible, s.setAgreement,
                              s.saveAs, s.download, s.email, s.docFile, s.docProp, s.update};
        QString got;
        for (size_t i = 0; i < std::size(flags); ++i) {
            // Blanks before positions 5, 7 and 10 split the 13 flags into groups of 5, 2, 3 and 3,
            // the same layout as the expected strings.
            if (i == 5 || i == 7 || i == 10)
                got += u' ';
            got += flags[i] ? u'x' : u'-';
        }
        EXPECT_EQ(got, QString::fromLatin1(row.expected));
    }
}

TEST(CaseDocsRules, EveryCommandWithItsOptions)
{
    const QString guid = QStringLiteral("case_guid=") + kCase;
    const QString key = QStringLiteral("guid=") + kDoc;
    struct Row
    {
        const char *name;
        // An empty optional means that the key has no command; such rows expect an empty list.
        std::optional<CaseGeneralRules::Command> command;
        QStringList expected;
    };
    // Options are compared in order, so reordering them in the rules breaks a row. Keys are
    // case-sensitive here: "newdoc" gives no command. "Kx" still gives one, with type 0, because
    // its number can't be read. UPDATE is the only edit key whose command also names the case.
    const Row rows[] = {
        {"NEWDOC", CaseDocRules::AddCommand(QStringLiteral("NEWDOC"), kCase), {"case.newdoc", guid, "case_input=0"}},
        {"NEWMAIL", CaseDocRules::AddCommand(QStringLiteral("NEWMAIL"), kCase),
         {"case.newdocletter", guid, "case_input=0"}},
        {"ADDDOC", CaseDocRules::AddCommand(QStringLiteral("ADDDOC"), kCase), {"case.adddoc", guid, "case_input=0"}},
        {"K11", CaseDocRules::AddCommand(QStringLiteral("K11"), kCase),
         {"case.newrml", guid, "case_input=0", "doc_file_type=11"}},
        {"K with no number", CaseDocRules::AddCommand(QStringLiteral("Kx"), kCase),
         {"case.newrml", guid, "case_input=0", "doc_file_type=0"}},
        {"other add key", CaseDocRules::AddCommand(QStringLiteral("newdoc"), kCase), {}},
        {"DOCFILE", CaseDocRules::EditCommand(QStringLiteral("DOCFILE"), kDoc, kCase), {"case.editdocfile", key}},
        {"DOCPROP", CaseDocRules::EditCommand(QStringLiteral("DOCPROP"), kDoc, kCase), {"case.editdoc", key}},
        {"UPDATE", CaseDocRules::EditCommand(QStringLiteral("UPDATE"), kDoc, kCase),
         {"case.updatedocfile", key, guid, "case_input=0"}},
        {"other edit key", CaseDocRules::EditCommand(QStringLiteral("X"), kDoc, kCase), {}},
        {"delete", CaseDocRules::DeleteCommand(kDoc), {"case.deldoc", key}},
        {"view", CaseDocRules::ViewCommand(kDoc), {"case.viewdocfile", key}},
        {"save as", CaseDocRules::SaveAsCommand(kDoc),
         {"case.docsaveas", "doc_input=0", "doc_type_select=0", "src_guid=" + kDoc}},
        {"download", CaseDocRules::DownloadCommand(kDoc, QStringLiteral("/home/a/合同.docx")),
         {"case.docdownload", key, "file=/home/a/合同.docx"}},
        {"download for e-mail", CaseDocRules::EmailDownloadCommand(kDoc), {"case.docdownload", key, "tempfile=1"}},
        {"e-mail", CaseDocRules::EmailCommand(QStringLiteral("/tmp/合同.docx")),
         {"email.compose", "file_count=1", "file1=/tmp/合同.docx"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CommandText(r.command), r.expected);
    }
    // The twenty trailing spaces belong to the question's text and must be kept.
    EXPECT_EQ(CaseDocRules::DeleteQuestion(), QStringLiteral("你确定要删除选中的文档吗？") + QString(20, u' '));
}

TEST(CaseDocsRules, DownloadFilterAndTexts)
{
    // The extension is trimmed, loses a leading dot and is put in lower case: " Docx " becomes
    // "*.docx". With nothing left after trimming, only the all-files part remains, not a broken
    // "*." pattern.
    const std::pair<const char *, const char *> rows[] = {
        {"DOC", "卷宗文档 (*.doc);;所有文件 (*)"},
        {" Docx ", "卷宗文档 (*.docx);;所有文件 (*)"},
        {".pdf", "卷宗文档 (*.pdf);;所有文件 (*)"},
        {"", "所有文件 (*)"},
        {"   ", "所有文件 (*)"},
    };
    for (const auto &[ext, filter] : rows)
        EXPECT_EQ(CaseDocRules::DownloadFilter(QString::fromUtf8(ext)), QString::fromUtf8(filter)) << ext;
    // The document number stands in square brackets before the title, and a blank line made of two
    // CR LF pairs parts it from the introduction.
    EXPECT_EQ(CaseDocRules::AgreementInfoText(RowXml({"doc_id=2024-0001-01", "doc_title=委托代理协议"})),
              QStringLiteral("本卷宗的委托代理协议现在被设定为以下文档：\r\n\r\n[2024-0001-01] 委托代理协议"));
    EXPECT_EQ(CaseDocRules::DownloadedText(QStringLiteral("/home/a/b.docx")),
              QStringLiteral("卷宗文档已成功下载至本地：\r\n\r\n/home/a/b.docx"));
}

} // namespace casedocsrulestest
