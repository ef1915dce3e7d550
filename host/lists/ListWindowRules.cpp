// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListWindowRules.h"

#include "HostThisUtils.h"
#include "MdiCommandRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <algorithm>

namespace phost::ListWindowRules {

namespace {

// Builds the fixed configuration of each result-list kind and answers the small decisions the list
// window needs, without touching a widget. Column tables become definition XML, makeConfigs joins
// them with buttons, menus and icon rules, and configs() keeps the outcome for the life of the
// program so that Config can hand out references into it. The remaining functions keep no state:
// they take options XML, lookup rows, a file name or a find answer and return plain values, and
// text that does not parse gives an empty result.
struct Column
{
    const char *field;
    const char16_t *caption;
    int width;
    bool visible;
    bool selectable;
    bool removable;
    bool resizable;
    bool editable;
    bool sortable;
    char align;
};

// Taking the array by reference lets the compiler deduce N, so a table's length follows its rows.
// Field names and captions go into the attributes unescaped and must not contain a quote, "&" or
// "<".
template <size_t N>
QString definition(const Column (&columns)[N])
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QString def = QStringLiteral("<def>");
    for (const Column &c : columns) {
        // Each arg call fills the lowest markers still open: the first takes %1 to %3, the width
        // takes %4, the flags take %5 to %9. A caption holding "%" and a digit would be taken for
        // a marker by the later calls. For "file_size" of the templates this yields align='r',
        // width='80' and visible='1'.
        def += QStringLiteral("<col field='%1' caption='%2' capalign='c' align='%3' width='%4' visible='%5' "
                              "selectable='%6' removable='%7' resizable='%8' editable='%9' ")
                   .arg(QLatin1String(c.field), QString::fromUtf16(c.caption), QChar::fromLatin1(c.align))
                   .arg(c.width)
                   .arg(flag(c.visible), flag(c.selectable), flag(c.removable), flag(c.resizable), flag(c.editable));
        // The tenth value has its own format string, which also closes the element left open
        // above.
        def += QStringLiteral("sortable='%1'/>").arg(flag(c.sortable));
    }
    return def + QStringLiteral("</def>");
}

// The date columns read the names the list functions answer, wide enough for a whole
// "yyyy-MM-dd HH:mm:ss" in the list's font.
constexpr Column kTplColumns[] = {
    {"_guid_", u"", 4, false, false, false, false, false, false, 'l'},
    {"tpl_file_guid", u"", 4, false, false, false, false, false, false, 'l'},
    {"tpl_file_type", u"", 4, false, false, false, false, false, false, 'l'},
    {"tpl_file_type_icon", u"", 22, true, true, false, false, false, true, 'l'},
    {"tpl_id", u"模板编号", 90, true, true, false, true, false, true, 'l'},
    {"tpl_name", u"模板名称", 150, true, true, false, true, false, true, 'l'},
    {"tpl_version", u"版本", 90, true, true, true, true, false, true, 'l'},
    {"tpl_author", u"作　者", 90, true, true, true, true, false, true, 'l'},
    {"tpl_type", u"所属类别", 100, false, true, true, true, false, true, 'c'},
    {"file_size", u"模板大小", 80, true, true, true, true, false, true, 'r'},
    {"tpl_release_date", u"发布时间", 136, true, true, true, true, false, true, 'l'},
    {"tpl_update_date", u"更新时间", 136, true, true, true, true, false, true, 'l'},
    {"tpl_desc", u"简要说明", 150, false, true, true, true, false, true, 'l'},
    {"remark", u"备　注", 100, false, true, true, true, false, false, 'l'},
};

// The field names are also used elsewhere: "_guid_" is the row key given to InitializeList, and
// the hidden "mat_type" holds the number from which "mat_type_icon" is drawn.
constexpr Column kMatColumns[] = {
    {"_guid_", u"", 4, false, false, false, false, false, false, 'l'},
    {"mat_type", u"", 4, false, false, false, false, false, false, 'l'},
    {"mat_type_icon", u"", 20, true, true, false, false, false, true, 'l'},
    {"mat_id", u"编　号", 90, true, true, true, true, false, true, 'l'},
    {"mat_name", u"名　称", 150, true, true, false, true, false, true, 'l'},
    {"mat_author", u"作　者", 90, true, true, true, true, false, true, 'l'},
    {"mat_place", u"地　址", 150, false, true, true, true, false, true, 'l'},
    {"mat_desc", u"简要说明", 150, true, true, true, true, false, true, 'l'},
    {"remark", u"备　注", 100, true, true, true, true, false, false, 'l'},
};

// Several columns serve actions rather than display. "case_guid" is read to open the owning case,
// "file_name" and "file_ext_name" are offered when a download file is chosen, and the two flag
// columns feed the icon columns, so a column that is not visible may still be needed.
constexpr Column kDocColumns[] = {
    {"_guid_", u"", 4, false, false, false, false, false, false, 'l'},
    {"case_guid", u"", 4, false, false, false, false, false, false, 'l'},
    {"approval_flag", u"", 4, false, false, false, false, false, false, 'l'},
    {"protect_flag", u"", 4, false, false, false, false, false, false, 'l'},
    {"doc_file_type", u"", 4, false, false, false, false, false, false, 'l'},
    {"doc_file_icon_type", u"", 4, false, false, false, false, false, false, 'l'},
    {"doc_file_icon", u"", 22, true, false, false, false, false, true, 'l'},
    {"protect_icon", u"", 22, true, false, false, false, false, true, 'l'},
    {"case_id", u"卷宗编号", 100, true, false, false, true, false, true, 'l'},
    {"case_name", u"卷宗名称", 100, false, false, false, true, false, true, 'l'},
    {"doc_id", u"文档编号", 140, true, false, false, true, false, true, 'l'},
    {"doc_title", u"标　　题", 200, true, false, false, true, false, true, 'l'},
    {"doc_type", u"文档类别", 70, true, true, true, true, true, true, 'l'},
    {"create_time", u"创建时间", 136, true, true, true, true, false, true, 'l'},
    {"update_time", u"修改时间", 136, true, true, true, true, false, true, 'l'},
    {"update_emp_name", u"最后修改", 70, true, true, true, true, false, true, 'l'},
    {"approval_icon", u"", 22, true, true, true, false, false, true, 'l'},
    {"approval_remark", u"审批备注", 80, false, true, true, true, false, true, 'l'},
    {"file_size", u"大　小", 60, true, true, true, true, false, true, 'r'},
    {"file_name", u"文件名", 80, false, true, true, true, false, true, 'l'},
    {"file_ext_name", u"扩展名", 40, false, true, true, true, false, true, 'l'},
    {"remark", u"备　注", 100, true, true, true, true, false, false, 'l'},
};

// sMenuName and cMenu stay empty, and the empty sMenuName is how the window tells a plain button
// from one that drops a menu down.
ActionButton button(const char16_t *name, const char16_t *caption, const char *icon, const char *command,
                    const QString &sNoRowText, bool bOnlyWhenEnabled = false)
{
    ActionButton b;
    b.sName = QString::fromUtf16(name);
    b.sCaption = QString::fromUtf16(caption);
    b.sIconID = QString::fromLatin1(icon);
    b.sCommand = QString::fromLatin1(command);
    b.sNoRowText = sNoRowText;
    b.bOnlyWhenEnabled = bOnlyWhenEnabled;
    return b;
}

// The push button gets no command of its own. sNoRowText is used later, when an entry is picked
// while no row has the focus.
ActionButton menuButton(const char16_t *name, const char16_t *caption, const char *icon, const QString &sNoRowText,
                        const char16_t *menuName, std::vector<MenuEntry> cMenu)
{
    ActionButton b = button(name, caption, icon, "", sNoRowText);
    b.sMenuName = QString::fromUtf16(menuName);
    b.cMenu = std::move(cMenu);
    return b;
}

// Fills the values that differ by kind but have the same shape; buttons, icons and the double
// click are set by the caller on the returned object. The contact and case kinds pass no columns,
// as InitializeList is called for data lists only.
KindConfig kind(Kind eKind, const char16_t *className, const char16_t *caption, ListType eList, QString sColumns,
                const char *typeColumn, const char16_t *emptyText, const char *findCommand)
{
    KindConfig k;
    k.eKind = eKind;
    k.sClassName = QString::fromUtf16(className);
    k.sCaption = QString::fromUtf16(caption);
    k.eList = eList;
    k.sColumns = std::move(sColumns);
    k.sTypeColumn = QString::fromLatin1(typeColumn);
    k.sEmptyText = QString::fromUtf16(emptyText);
    k.sFindCommand = QString::fromLatin1(findCommand);
    return k;
}

// The order of cButtons is the order on screen, starting next to the close button: the documents'
// view, edit, other actions appear from left to right as other actions, edit, view, close. Names
// must be unique within a kind, because menus and buttons are looked up by them.
std::vector<KindConfig> makeConfigs()
{
    std::vector<KindConfig> configs;

    KindConfig doc = kind(Kind::Doc, u"frmCHLListDoc", u"卷宗文档列表 - 查找结果", ListType::Data, definition(kDocColumns),
                          "doc_type", u"没有找到符合条件的卷宗文档。", "");
    // For this kind the window picks the menu action by sKey in prvDocAction; sCommand only has to
    // be non-empty for the entry to act. The separator has neither key nor command, so it can
    // never be matched.
    doc.cButtons = {
        button(u"cmdView", u"查看", "case.view.gif", "case.viewdocfile", QStringLiteral("请先从列表中选择要查看的文档。")),
        button(u"cmdEdit", u"修改", "case.export.gif", "case.editdocfile", QStringLiteral("请先从列表中选择要修改的文档。")),
        menuButton(u"cmdActionPush", u"其他操作", "case.export.gif", QStringLiteral("请先从列表中选择要打开的文档。"),
                   u"cmdAction",
                   {{QStringLiteral("OPENCASE"), QStringLiteral("打开文档所属卷宗"), QStringLiteral("case.openbyguid")},
                    {{}, QStringLiteral("-"), {}},
                    {QStringLiteral("DOWNLOAD"), QStringLiteral("下载至本地"), QStringLiteral("case.docdownload")},
                    {QStringLiteral("EMAIL"), QStringLiteral("发送至电子邮箱"), QStringLiteral("email.compose")}}),
    };
    // Must equal the sName of one of the buttons above, case included; with another name the
    // double click finds no button and does nothing.
    doc.sDblClickButton = QStringLiteral("cmdView");
    doc.bFileTypeIcons = true;
    // The ids are a base plus the flag in the row: an approval_flag of 2 gives 131072 + 2 =
    // 131074, the icon "case.approved". A flag of 0 gives the bare base, for which no icon is
    // listed.
    doc.cFixedIcons = {{kApprovalIconBase + 1, QStringLiteral("case.approve")},
                       {kApprovalIconBase + 2, QStringLiteral("case.approved")},
                       {kApprovalIconBase + 3, QStringLiteral("case.notapproved")},
                       {kProtectIconBase + 1, QStringLiteral("case.protect")}};
    // The three bases share one icon table in the grid and must not overlap. File-type numbers up
    // to 65535 end at 131071, just below the approval base, and approval numbers have 20480 ids
    // before the protection base begins.
    doc.cIconColumns = {{QStringLiteral("doc_file_icon"), QStringLiteral("doc_file_icon_type"), kFileTypeIconBase},
                        {QStringLiteral("protect_icon"), QStringLiteral("protect_flag"), kProtectIconBase},
                        {QStringLiteral("approval_icon"), QStringLiteral("approval_flag"), kApprovalIconBase}};
    configs.push_back(doc);

    KindConfig tpl = kind(Kind::Tpl, u"frmCHLListTpl", u"文档模板列表 - 查找结果", ListType::Data, definition(kTplColumns),
                          "tpl_type", u"没有找到符合条件的文档模板。", "tpl.finditems");
    tpl.cButtons = {
        menuButton(u"cmdOpenPush", u"打开", "case.open.gif", QStringLiteral("请先从列表中选择要修改的文档模板。"), u"cmdOpen",
                   {{QStringLiteral("VIEW"), QStringLiteral("查看模板"), QStringLiteral("tpl.view")},
                    {{}, QStringLiteral("-"), {}},
                    {QStringLiteral("EDIT"), QStringLiteral("修改模板内容"), QStringLiteral("tpl.editfile")},
                    {QStringLiteral("PROP"), QStringLiteral("修改模板属性"), QStringLiteral("tpl.edit")}}),
        // The button views the template's file, as the template finder's does.
        button(u"cmdView", u"查看", "case.view.gif", "tpl.viewfile", QStringLiteral("请先从列表中选择一个模板。")),
    };
    tpl.bFileTypeIcons = true;
    // Uses the same base as FileTypeIcons, so a tpl_file_type of 5 looks for id 65541, the id made
    // from the lookup row whose icon_type is 5.
    tpl.cIconColumns = {{QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"), kFileTypeIconBase}};
    configs.push_back(tpl);

    KindConfig contact = kind(Kind::Contact, u"frmCHLListContact", u"联系人列表 - 查找结果", ListType::Contact, {}, "",
                              u"没有找到符合条件的联系人。", "con.finditems");
    // With bOnlyWhenEnabled set and no text for a missing row, a press without a focused contact
    // ends silently.
    contact.cButtons = {button(u"cmdViewContact", u"查看", "btn.view.gif", "con.view", {}, true),
                        button(u"cmdEditContact", u"修改", "btn.edit.gif", "con.edit", {}, true)};
    contact.sDblClickButton = QStringLiteral("cmdEditContact");
    configs.push_back(contact);

    KindConfig caseList = kind(Kind::Case, u"frmCHLListCase", u"卷宗列表 - 查找结果", ListType::Case, {}, "",
                               u"没有找到符合条件的卷宗。", "case.finditems");
    caseList.cButtons = {
        button(u"cmdOpen", u"打开", "case.open.gif", "case.openbyguid", QStringLiteral("请先从列表中选择要打开的卷宗。"))};
    caseList.sDblClickButton = QStringLiteral("cmdOpen");
    // Only the case list reads this flag; prvSetUpList ignores it for the other list types.
    caseList.bRowContextMenu = true;
    configs.push_back(caseList);

    KindConfig mat = kind(Kind::Mat, u"frmCHLListMat", u"法律资料列表 - 查找结果", ListType::Data, definition(kMatColumns),
                          "", u"没有找到符合条件的资料。", "mat.finditems");
    mat.cButtons = {
        button(u"cmdEdit", u"修改", "case.edit.gif", "mat.edit", QStringLiteral("请先从列表中选择要修改的资料。")),
        button(u"cmdView", u"查看", "case.view.gif", "mat.view", QStringLiteral("请先从列表中选择要查看的资料。")),
    };
    mat.sDblClickButton = QStringLiteral("cmdEdit");
    // These ids are mat_type values themselves, because the icon column below has base 0: a row
    // with mat_type 4 shows id 4, while a mat_type of 3 has no picture in this strip.
    mat.cStripIconIDs = {1, 2, 4, 100};
    mat.cIconColumns = {{QStringLiteral("mat_type_icon"), QStringLiteral("mat_type"), 0}};
    configs.push_back(mat);
    return configs;
}

// Built on the first call, and only once even if threads race for it, as the language guarantees
// for a static local. Config returns references into this vector, so it must stay unchanged after
// that.
const std::vector<KindConfig> &configs()
{
    static const std::vector<KindConfig> all = makeConfigs();
    return all;
}

} // namespace

const KindConfig &Config(Kind eKind)
{
    for (const KindConfig &config : configs()) {
        if (config.eKind == eKind)
            return config;
    }
    // Reached for a value that has no configuration. The document kind stands in, so the caller
    // gets a valid reference in every case.
    return configs().front();
}

// A new kind needs an entry both here and in makeConfigs. Listed only here, it would get the
// document configuration from Config and be registered under "frmCHLListDoc" a second time.
const std::vector<Kind> &Kinds()
{
    static const std::vector<Kind> kinds = {Kind::Doc, Kind::Tpl, Kind::Contact, Kind::Case, Kind::Mat};
    return kinds;
}

Options ReadOptions(const QString &sOptionsXml)
{
    Options options;
    PcuGeneralItems items;
    if (!items.Parse(sOptionsXml))
        return options;
    // Presence is tested apart from the value: an empty "title" item sets an empty title, while a
    // missing one leaves the optional unset and the window keeps its caption.
    if (items.GetItemByName(QStringLiteral("title")))
        options.sTitle = items.GetItemValueByName(QStringLiteral("title"));
    // Any number but 0 switches the flag on: "1" and "2" give true, "0" and "abc" give false, and
    // a missing item leaves the option unset.
    if (items.GetItemByName(QStringLiteral("deletefile")))
        options.bDeleteFile = ThisUtils::StrToLong(items.GetItemValueByName(QStringLiteral("deletefile")), 0) != 0;
    return options;
}

std::vector<FileTypeIcon> FileTypeIcons(const QString &sFileTypeXml)
{
    std::vector<FileTypeIcon> icons;
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("D"), sFileTypeXml))
        return icons;
    const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
    // Dataset rows are counted from 1, so the loop includes count itself.
    for (qint32 i = 1; i <= count; ++i) {
        const auto row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
        if (!row)
            continue;
        // An icon_type of 3 gives 65539, the id that an icon column with the same base computes
        // for a row of that type.
        const qint32 id =
            kFileTypeIconBase + ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("icon_type")), 0);
        // Inside the lambda, i is an icon already collected, not the row number of the loop.
        const bool known = std::any_of(icons.begin(), icons.end(), [id](const FileTypeIcon &i) { return i.nID == id; });
        if (!known)
            icons.push_back({id, QStringLiteral("file.") + row->GetItemValueByName(QStringLiteral("icon_code"))});
    }
    return icons;
}

// The window asks this both when a refresh replaces its file and when it unloads. The order of the
// tests keeps an unset flag or an empty name from reaching the path check.
bool MayDeleteDataFile(bool bDeleteFile, const QString &sFile)
{
    return bDeleteFile && !sFile.isEmpty() && MdiCommandRules::IsDeletableDataFile(sFile);
}

QString FindResultData(const QString &sAnswer)
{
    PcuDataset dataset;
    if (!dataset.Parse(sAnswer))
        return {};
    QString data;
    // Without a "result" block the answer is taken to be the list data itself and passed on
    // unchanged.
    if (!dataset.GetData(QStringLiteral("result"), data))
        return sAnswer;
    return data;
}

} // namespace phost::ListWindowRules
