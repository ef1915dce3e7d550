// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatMgmtRules.h"

#include "TplMgmtRules.h"

#include "PcuGeneralItems.h"
#include "ThisUtils.h"

namespace phost::MatMgmtRules {

namespace {

// Builds and reads the strings the material window works with: group tags, the list's column XML,
// New menu commands and message texts. GroupTag joins a tag and the Tag readers take it apart; the
// kind read from it picks a column set through ColumnSetFor, and ColumnDefinition returns that
// set's XML. Names shown in messages come out of a row's XML through one shared helper. Nothing is
// kept between calls except the column sets, built on the first request. This separator has to
// stay equal to the one in TplMgmtRules, which reads the GUID of these tags.
constexpr QChar kCR = QChar(13);

// The tables below fill this by position, and the last five members are all bool, so two swapped
// flags still compile. The caption is read as UTF-8, the field and alignment as Latin-1.
struct MatColumn
{
    const char *field;
    const char *caption;
    const char *align;
    int width;
    bool visible;
    bool selectable;
    bool removable;
    bool resizable;
    bool sortable;
};

// The list columns in order; a set takes the first block, its own block and the last block (the
// file columns only for e-documents).
constexpr MatColumn kFirst[] = {
    {"_guid_", "", "l", 4, false, false, false, false, false},
};
// Single columns such as this one stand outside the arrays because buildColumnDefinition places
// them between the blocks or adds them for one set only.
constexpr MatColumn kFileGuid = {"mat_file_guid", "", "l", 4, false, false, false, false, false};
// The hidden mat_type holds the kind, and the window fills mat_type_icon from it, so every set
// needs both columns.
constexpr MatColumn kTypeColumns[] = {
    {"mat_type", "", "l", 4, false, false, false, false, false},
    {"mat_type_icon", "", "l", 20, true, true, false, false, true},
};
constexpr MatColumn kGeneralColumns[] = {
    {"mat_id", "编　号", "l", 90, false, true, true, true, true},
    {"mat_name", "名　称", "l", 150, true, true, false, true, true},
    {"mat_author", "作　者", "l", 90, true, true, true, true, true},
    {"mat_place", "地　址", "l", 150, false, true, true, true, true},
};
constexpr MatColumn kBookColumns[] = {
    {"mat_id", "图书编号", "l", 90, true, true, false, true, true},
    {"mat_name", "书　　名", "l", 150, true, true, false, true, true},
    {"mat_author", "作　者", "l", 90, true, true, true, true, true},
    {"mat_publisher", "出版社", "l", 90, true, true, true, true, true},
    {"mat_version", "版次", "l", 90, true, true, true, true, true},
    {"mat_place", "存放于", "l", 80, false, true, true, true, true},
};
constexpr MatColumn kEDocColumns[] = {
    {"mat_id", "资料编号", "l", 90, false, true, true, true, true},
    {"mat_name", "文档名称", "l", 150, true, true, false, true, true},
    {"mat_author", "作　者", "l", 90, true, true, true, true, true},
    {"mat_publisher", "出版社", "l", 90, false, true, true, true, true},
    {"mat_version", "版次", "l", 90, false, true, true, true, true},
};
constexpr MatColumn kLinkColumns[] = {
    {"mat_name", "名　称", "l", 150, true, true, false, true, true},
    {"mat_place", "网　　址", "l", 250, true, true, true, true, true},
};
constexpr MatColumn kDesc = {"mat_desc", "简要说明", "l", 150, true, true, true, true, true};
constexpr MatColumn kFileSize = {"file_size", "文档大小", "r", 80, true, true, true, true, true};
// Of the columns visible at the start, this is the only one that cannot be sorted.
constexpr MatColumn kRemark = {"remark", "备　注", "l", 100, true, true, true, true, false};

// The chained arg calls fill the lowest numbers left: %1 to %3 the texts, %4 the width, %5 to %9
// the flags, so their order must follow the format. For kRemark this gives width='100',
// visible='1' and sortable='0'. Texts go in unescaped, so the tables must hold no apostrophe,
// ampersand or angle bracket.
QString colXml(const MatColumn &c)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("<col field='%1' caption='%2' capalign='c' align='%3' width='%4' visible='%5' "
                          "selectable='%6' removable='%7' resizable='%8' editable='0' sortable='%9'/>")
        .arg(QLatin1String(c.field), QString::fromUtf8(c.caption), QLatin1String(c.align))
        .arg(c.width)
        .arg(flag(c.visible), flag(c.selectable), flag(c.removable), flag(c.resizable), flag(c.sortable));
}

// Taking the array by reference lets the compiler deduce N, so a table can grow without a count to
// maintain.
template <std::size_t N>
void addAll(QString &sDef, const MatColumn (&cColumns)[N])
{
    for (const MatColumn &c : cColumns)
        sDef += colXml(c);
}

QString rowValue(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    // Blank or unreadable row XML yields an empty value, so the message texts still come out, only
    // without a name.
    if (sRowXml.trimmed().isEmpty() || !row.Parse(sRowXml))
        return {};
    return row.GetItemValueByName(sName);
}

} // namespace

QString GroupTag(const QString &sGUID, bool bSystem, qint32 nMaterialType)
{
    // For "G", true and 2 the parts are G, 1 and 2; the general kind is written with its sign, as
    // -1.
    return sGUID + kCR + (bSystem ? u'1' : u'0') + kCR + QString::number(nMaterialType);
}

QString TagGroupGUID(const QString &sTag)
{
    // The template reader stops at the first carriage return, so the third part of a material tag
    // does not disturb it.
    return TplMgmtRules::TagGroupGUID(sTag);
}

bool TagSystemFlag(const QString &sTag)
{
    // All three parts are required: a two-part template tag reads as not system here even when its
    // flag is 1.
    const QStringList parts = sTag.split(kCR);
    return parts.size() >= 3 && ::ThisUtils::StrToLong(parts.at(1), 0) != 0;
}

qint32 TagMaterialType(const QString &sTag)
{
    const QStringList parts = sTag.split(kCR);
    // The 0 for a short tag is no kind of its own; ColumnSetFor turns it into the general set.
    return parts.size() >= 3 ? ::ThisUtils::StrToLong(parts.at(2), 0) : 0;
}

qint32 ColumnSetFor(qint32 nMaterialType)
{
    return nMaterialType == kBook || nMaterialType == kEDocument || nMaterialType == kWebLink ? nMaterialType
                                                                                               : kGeneral;
}

namespace {

// The order of the additions is the order of the columns. An e-document gets 12: the row GUID, the
// file GUID, two type columns, its own five, then description, size and remark; a web link gets 7.
QString buildColumnDefinition(qint32 set)
{
    QString def = QStringLiteral("<def>");
    addAll(def, kFirst);
    if (set == kEDocument)
        def += colXml(kFileGuid);
    addAll(def, kTypeColumns);
    if (set == kBook)
        addAll(def, kBookColumns);
    else if (set == kEDocument)
        addAll(def, kEDocColumns);
    else if (set == kWebLink)
        addAll(def, kLinkColumns);
    else
        addAll(def, kGeneralColumns);
    def += colXml(kDesc);
    if (set == kEDocument)
        def += colXml(kFileSize);
    def += colXml(kRemark);
    return def + QStringLiteral("</def>");
}

} // namespace

QString ColumnDefinition(qint32 nColumnSet)
{
    // The four sets are written once a process: every window open and every change of set asks.
    static const QString sets[] = {buildColumnDefinition(kGeneral), buildColumnDefinition(kBook),
                                   buildColumnDefinition(kEDocument), buildColumnDefinition(kWebLink)};
    // Normalising first lets callers pass a raw kind: 3 or 0 becomes -1 and takes sets[0]. The
    // indexes below must follow the order of the initialiser above.
    const qint32 set = ColumnSetFor(nColumnSet);
    return set == kBook ? sets[1] : set == kEDocument ? sets[2] : set == kWebLink ? sets[3] : sets[0];
}

std::optional<QString> NewCommand(const QString &sKey)
{
    // The menu stores its keys in capitals, so "BOOK" becomes "book" here and gives mat.newbook.
    const QString key = sKey.toLower();
    if (key == u"book")
        return QStringLiteral("mat.newbook");
    if (key == u"ebook")
        return QStringLiteral("mat.newebook");
    if (key == u"link")
        return QStringLiteral("mat.newweblink");
    return std::nullopt;
}

QString RowName(const QString &sRowXml)
{
    return rowValue(sRowXml, QStringLiteral("mat_name"));
}

QString DeleteQuestion(const QString &sRowXml)
{
    return QStringLiteral("您确定要删除此资料吗？\r\n\r\n") + RowName(sRowXml);
}

QString AddedToCaseText(const QString &sRowXml)
{
    return QStringLiteral("“") + RowName(sRowXml) + QStringLiteral("”成功添加到卷宗作为该卷宗的参考资料。");
}

} // namespace phost::MatMgmtRules
