// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDocRules.h"

#include "CaseItemTabPage.h"
#include "CaseListColumns.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"

#include <algorithm>

namespace {

using Command = CaseDocRules::Command;

// The document kind and category show their lookup names; they are not edited in place, as nothing
// would save such an edit. A row reads back only the fields that have a column.
constexpr CaseListColumn kDocColumns[] = {
    {u"_guid_", u"", 'l', 4, "------"},
    {u"approval_flag", u"", 'l', 4, "------"},
    {u"protect_flag", u"", 'l', 4, "------"},
    {u"doc_file_guid", u"", 'l', 4, "------"},
    {u"doc_file_type", u"", 'l', 4, "------"},
    {u"doc_file_icon_type", u"", 'l', 4, "------"},
    {u"doc_file_icon", u"", 'l', 22, "x----x"},
    {u"protect_icon", u"", 'l', 22, "x----x"},
    {u"approval_icon", u"", 'l', 22, "x----x"},
    {u"doc_id", u"文档编号", 'l', 140, "x--x-x"},
    {u"doc_title", u"标\u3000\u3000题", 'l', 200, "x--x-x"},
    {u"doc_type", u"文档类别", 'l', 70, "xxxx-x"},
    {u"doc_category", u"特殊文档", 'l', 70, "xxxx-x"},
    {u"create_time", u"创建时间", 'l', 120, "xxxx-x", "datetime"},
    {u"update_time", u"修改时间", 'l', 120, "xxxx-x", "datetime"},
    {u"update_emp_name", u"最后修改", 'l', 70, "xxxx-x"},
    {u"file_size", u"大\u3000小", 'r', 60, "xxxx-x"},
    {u"file_name", u"文件名", 'l', 80, "-xxx-x"},
    {u"file_ext_name", u"扩展名", 'l', 40, "-xxx-x"},
    {u"remark", u"备\u3000注", 'l', 100, "xxxx--"},
    // Read back from the focused row when the document becomes the case's agreement.
    {u"tpl_guid", u"", 'l', 4, "------"},
};

// Sort order, flag tests, type numbers and menu keys all go through this one conversion, so a text
// reads as the same number wherever it is compared.
qint32 number(const QString &sText)
{
    return ::ThisUtils::StrToLong(sText, 0);
}

// A separator is an entry with an empty key and the caption "-". As no command builder accepts an
// empty key, such an entry can't turn into a command.
CaseDocRules::MenuEntry entry(const QString &sKey, const QString &sCaption, const QString &sExtra = {},
                              bool bVisible = true)
{
    return {sKey, sCaption, sExtra, bVisible};
}

// Puts "guid" in as the first option. Builders that need more append to the result, so the
// document stays the first option of those commands.
Command withGuid(const char *name, const QString &sDocGUID)
{
    return {QString::fromLatin1(name), {{QStringLiteral("guid"), sDocGUID}}};
}

// Looks up one row by its "_type_" number, written as decimal text. Nothing is cached here:
// FileTypeOf does that and is the way in for the other methods.
CaseDocRules::FileType readFileType(PdsLookupDataMgr &cLookup, qint32 nFileType)
{
    CaseDocRules::FileType type;
    const auto row =
        cLookup.QueryLookupDataRowData(QStringLiteral("s_s_doc_file_type"), QStringLiteral("_type_"), QString::number(nFileType));
    // Without a row the defaults stand: not found, not editable, not a record type and an empty
    // code.
    if (!row)
        return type;
    type.found = true;
    // The flags arrive as text; every number other than 0 counts as set.
    type.editable = number(row->GetItemValueByName(QStringLiteral("editable_flag"))) != 0;
    type.record = number(row->GetItemValueByName(QStringLiteral("rml_fmt_flag"))) != 0;
    type.code = row->GetItemValueByName(QStringLiteral("_code_"));
    return type;
}

} // namespace

// The object holds only the lookup pointer and the file types already read; menus, button states
// and commands are static and depend on their arguments alone. The pointer is a QPointer, so it
// turns null by itself when the manager is destroyed.
CaseDocRules::CaseDocRules(PdsLookupDataMgr *cLookup)
    : m_lookup(cLookup)
{
}

void CaseDocRules::SetLookupDataMgr(PdsLookupDataMgr *cLookup)
{
    m_lookup = cLookup;
    // A new manager may report the same revision number as the old one, and FileTypeOf would then
    // keep answering from the old manager's rows. Hence the kept types go at once.
    m_fileTypes.clear();
}

// The text is built from kDocColumns at the first call and shared afterwards, so the column table
// has to stay free of anything that differs between windows.
QString CaseDocRules::ColumnDefinition()
{
    // The same columns for every case window.
    static const QString definition = CaseListColumnDefinition(kDocColumns);
    return definition;
}

QString CaseDocRules::DeleteQuestion()
{
    return QStringLiteral("你确定要删除选中的文档吗？") + QString(20, u' ');
}

// Example: record types 10 and 2 and a non-record type 3 give NEWDOC, NEWMAIL, a separator, K2,
// K10, a separator and ADDDOC. The keys must match those AddCommand understands.
std::vector<CaseDocRules::MenuEntry> CaseDocRules::AddMenu(const QString &sFileTypeXml)
{
    std::vector<MenuEntry> entries = {entry(QStringLiteral("NEWDOC"), QStringLiteral("法律文书")),
                                      entry(QStringLiteral("NEWMAIL"), QStringLiteral("往来信函")),
                                      entry(QString(), QStringLiteral("-"))};
    auto types = CaseItemXml::Rows(sFileTypeXml);
    // Compared as numbers, since as text "10" would come before "2". The stable sort leaves rows
    // with equal numbers in the order of the lookup data.
    std::stable_sort(types.begin(), types.end(), [](const auto &a, const auto &b) {
        return number(a.value(QStringLiteral("_type_"))) < number(b.value(QStringLiteral("_type_")));
    });
    for (const auto &type : types) {
        if (number(type.value(QStringLiteral("rml_fmt_flag"))) == 0)
            continue;
        entries.push_back(entry(QStringLiteral("K") + type.value(QStringLiteral("_type_")),
                                type.value(QStringLiteral("_name_")), type.value(QStringLiteral("_code_"))));
    }
    entries.push_back(entry(QString(), QStringLiteral("-")));
    entries.push_back(entry(QStringLiteral("ADDDOC"), QStringLiteral("添加文档到卷宗...")));
    return entries;
}

// The keys are the ones EditCommand tests for; a key changed here alone would make that method
// return nothing.
std::vector<CaseDocRules::MenuEntry> CaseDocRules::EditMenu()
{
    return {entry(QStringLiteral("DOCFILE"), QStringLiteral("修改文档内容")),
            entry(QStringLiteral("DOCPROP"), QStringLiteral("修改文档属性")), entry(QString(), QStringLiteral("-")),
            entry(QStringLiteral("UPDATE"), QStringLiteral("更新文档文件"))};
}

std::vector<CaseDocRules::MenuEntry> CaseDocRules::ActionMenu()
{
    // The empty braces only fill the extra value so that the visibility can be given. The entry is
    // hidden until a row's state says otherwise: setAgreementVisible in ButtonStates needs a
    // document of the agreement category and the view right.
    return {entry(QStringLiteral("SETAGREEMENT"), QStringLiteral("指定为卷宗委托代理协议"), {}, false),
            entry(QStringLiteral("SAVEAS"), QStringLiteral("另存为新文档...")),
            entry(QStringLiteral("DOWNLOAD"), QStringLiteral("下载至本地")),
            entry(QStringLiteral("EMAIL"), QStringLiteral("发送至电子邮箱"))};
}

// Answers from the kept types when it can. It is const although it fills the hash, which is why
// the hash and its revision are mutable.
CaseDocRules::FileType CaseDocRules::FileTypeOf(qint32 nFileType) const
{
    // The member is a plain QObject pointer, so the cast both restores the type and covers a
    // manager that was never set or has been destroyed. In either case the type is unknown and
    // nothing is kept.
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup.data());
    if (!lookup)
        return FileType();
    // The revision is checked before the hash is searched; the other way round a type read from
    // the former list would still be returned after a new fetch.
    if (lookup->DataRevision() != m_fileTypesRevision) {
        m_fileTypes.clear();
        m_fileTypesRevision = lookup->DataRevision();
    }
    const auto kept = m_fileTypes.constFind(nFileType);
    if (kept != m_fileTypes.constEnd())
        return *kept;
    const FileType type = readFileType(*lookup, nFileType);
    // Unknown types are kept as well, so a number without a row is looked up once per revision and
    // not at every change of focus.
    m_fileTypes.insert(nFileType, type);
    return type;
}

bool CaseDocRules::IsTextDocFileType(qint32 nFileType) const
{
    // An unknown type has an empty code and is therefore not a text document.
    const QString code = FileTypeOf(nFileType).code.toLower();
    return code == u"txt" || code == u"rtf";
}

CaseDocRules::FileType CaseDocRules::FileTypeOfRow(const QString &sRowXml) const
{
    return FileTypeOf(number(CaseItemXml::RowValue(sRowXml, QStringLiteral("doc_file_type"))));
}

// Works from its arguments alone. An empty key means no focused row, and then the row text and
// cType are ignored, so values left over from an earlier row can't enable anything.
CaseDocRules::States CaseDocRules::ButtonStates(bool bReadOnly, bool bViewRight, const QString &sKey,
                                                const QString &sRowXml, const FileType &cType,
                                                const QString &sAgreementGUID)
{
    const bool enabled = !bReadOnly && bViewRight;
    const bool focused = !sKey.isEmpty();
    const FileType type = focused ? cType : FileType();
    const qint32 category = focused ? number(CaseItemXml::RowValue(sRowXml, QStringLiteral("doc_category"))) : 0;
    // GUIDs are compared without regard to letter case. For the document that already is the
    // agreement the menu entry stays visible, given its category and the view right, but is
    // disabled.
    const bool isAgreement = focused && sKey.compare(sAgreementGUID, Qt::CaseInsensitive) == 0;
    States states;
    states.add = enabled;
    states.edit = focused && enabled;
    states.del = focused && enabled;
    states.view = focused && bViewRight;
    states.action = focused;
    states.setAgreementVisible = category == kAgreementCategory && bViewRight;
    states.setAgreement = focused && enabled && !isAgreement;
    states.saveAs = focused && enabled;
    // Download and e-mail ask only for a focused row here; neither the view right nor read-only
    // mode enters into these two states.
    states.download = focused;
    states.email = focused;
    states.docFile = enabled && type.editable;
    states.docProp = enabled && type.editable;
    states.update = focused && bViewRight && !type.record;
    return states;
}

// Each command starts with the case's options and gets its name by the key. Separators and unknown
// keys give nothing, so the caller has to test the result before running it.
std::optional<Command> CaseDocRules::AddCommand(const QString &sEntryKey, const QString &sCaseGUID)
{
    Command command{QString(),
                    {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("case_input"), QStringLiteral("0")}}};
    if (sEntryKey == u"NEWDOC") {
        command.name = QStringLiteral("case.newdoc");
    } else if (sEntryKey == u"NEWMAIL") {
        command.name = QStringLiteral("case.newdocletter");
    } else if (sEntryKey == u"ADDDOC") {
        command.name = QStringLiteral("case.adddoc");
    } else if (sEntryKey.startsWith(u'K')) {
        command.name = QStringLiteral("case.newrml");
        // The type number is what follows the "K": the entry "K10" gives doc_file_type "10". The
        // fixed keys are tested first, and none of them begins with "K".
        command.options.emplace_back(QStringLiteral("doc_file_type"), QString::number(number(sEntryKey.mid(1))));
    } else {
        return std::nullopt;
    }
    return command;
}

// Content and properties need the document alone, while replacing the file also passes the case.
// Any other key gives nothing.
std::optional<Command> CaseDocRules::EditCommand(const QString &sEntryKey, const QString &sDocGUID,
                                                 const QString &sCaseGUID)
{
    if (sEntryKey == u"DOCFILE")
        return withGuid("case.editdocfile", sDocGUID);
    if (sEntryKey == u"DOCPROP")
        return withGuid("case.editdoc", sDocGUID);
    if (sEntryKey == u"UPDATE") {
        Command command = withGuid("case.updatedocfile", sDocGUID);
        command.options.emplace_back(QStringLiteral("case_guid"), sCaseGUID);
        command.options.emplace_back(QStringLiteral("case_input"), QStringLiteral("0"));
        return command;
    }
    return std::nullopt;
}

Command CaseDocRules::DeleteCommand(const QString &sDocGUID)
{
    return withGuid("case.deldoc", sDocGUID);
}

Command CaseDocRules::ViewCommand(const QString &sDocGUID)
{
    return withGuid("case.viewdocfile", sDocGUID);
}

Command CaseDocRules::SaveAsCommand(const QString &sDocGUID)
{
    // The document is passed as "src_guid" and not as "guid", so withGuid doesn't fit here.
    return {QStringLiteral("case.docsaveas"),
            {{QStringLiteral("doc_input"), QStringLiteral("0")},
             {QStringLiteral("doc_type_select"), QStringLiteral("0")},
             {QStringLiteral("src_guid"), sDocGUID}}};
}

Command CaseDocRules::DownloadCommand(const QString &sDocGUID, const QString &sFile)
{
    Command command = withGuid("case.docdownload", sDocGUID);
    command.options.emplace_back(QStringLiteral("file"), sFile);
    return command;
}

// The same command as a download to a chosen file, but with "tempfile" in place of "file", so no
// path is given by the caller.
Command CaseDocRules::EmailDownloadCommand(const QString &sDocGUID)
{
    Command command = withGuid("case.docdownload", sDocGUID);
    command.options.emplace_back(QStringLiteral("tempfile"), QStringLiteral("1"));
    return command;
}

Command CaseDocRules::EmailCommand(const QString &sFile)
{
    // The count and the numbered options belong together: a second file would need file_count "2"
    // and a "file2".
    return {QStringLiteral("email.compose"),
            {{QStringLiteral("file_count"), QStringLiteral("1")}, {QStringLiteral("file1"), sFile}}};
}

// Example: " .PDF " is trimmed and lower-cased to ".pdf", loses its point and gives the pattern
// "*.pdf" ahead of the one for all files. A lone "." ends up empty and gives only the latter.
// Trimming must come first, or a blank would hide the point.
QString CaseDocRules::DownloadFilter(const QString &sExtension)
{
    QString ext = sExtension.trimmed().toLower();
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    const QString all = QStringLiteral("所有文件 (*)");
    if (ext.isEmpty())
        return all;
    return QStringLiteral("卷宗文档 (*.%1);;").arg(ext) + all;
}

// The parts are joined with + and not filled in with arg(), so a title that contains "%1" appears
// unchanged.
QString CaseDocRules::AgreementInfoText(const QString &sRowXml)
{
    return QStringLiteral("本卷宗的委托代理协议现在被设定为以下文档：\r\n\r\n[") +
           CaseItemXml::RowValue(sRowXml, QStringLiteral("doc_id")) + QStringLiteral("] ") +
           CaseItemXml::RowValue(sRowXml, QStringLiteral("doc_title"));
}

QString CaseDocRules::DownloadedText(const QString &sFile)
{
    return QStringLiteral("卷宗文档已成功下载至本地：\r\n\r\n") + sFile;
}
