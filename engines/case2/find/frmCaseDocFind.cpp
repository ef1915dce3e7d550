// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocFind.h"

#include "Case2ThisUtils.h"
#include "CaseFindRules.h"

#include "IPelkSkin.h"
#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucFindDoc.h"
#include "PucListView.h"

#include "XmlDocument.h"

#include <QtGui/QIcon>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// Fills the shared find frame with a document condition panel and a document list, and supplies
// the steps the frame leaves to it: preparing both, the search and the list's pictures. The
// picture columns work by number: ApplyListSkin registers each picture in the grid under a base
// plus a type or state, and UpdateIcons names the same bases when it sets the columns. UpdateIcons
// therefore runs after a skin change as well as after a change of the list's data.
constexpr qint32 kFileIconBase = 0x10000;
// The bases keep three sets of picture ids apart in one grid: file icon type 3 is 0x10003,
// approval state 3 is 0x20003, protection state 1 is 0x25001. A file icon type of 0x10000 or more
// would reach the approval ids.
constexpr qint32 kApprovalIconBase = 0x20000;
constexpr qint32 kProtectIconBase = 0x25000;

struct Column
{
    const char *field;
    const char *caption;
    const char *align;
    int width;
    int visible, selectable, removable, resizable, editable, sortable;
};

// The order here is the order of the columns in the definition. The first five are invisible and
// carry values: "_guid_" is the key named in PrepareList, and the flags and the icon type choose
// the pictures. "doc_type" alone is editable, and PrepareList gives it its constraints.
constexpr Column kColumns[] = {
    {"_guid_", "", "l", 4, 0, 0, 0, 0, 0, 0},
    {"approval_flag", "", "l", 4, 0, 0, 0, 0, 0, 0},
    {"protect_flag", "", "l", 4, 0, 0, 0, 0, 0, 0},
    {"doc_file_type", "", "l", 4, 0, 0, 0, 0, 0, 0},
    {"doc_file_icon_type", "", "l", 4, 0, 0, 0, 0, 0, 0},
    {"doc_file_icon", "", "l", 22, 1, 0, 0, 0, 0, 1},
    {"protect_icon", "", "l", 22, 1, 0, 0, 0, 0, 1},
    {"case_id", "卷宗编号", "l", 100, 1, 0, 0, 1, 0, 1},
    {"case_name", "卷宗名称", "l", 100, 0, 0, 0, 1, 0, 1},
    {"doc_id", "文档编号", "l", 140, 1, 0, 0, 1, 0, 1},
    {"doc_title", "标　　题", "l", 200, 1, 0, 0, 1, 0, 1},
    {"doc_type", "文档类别", "l", 70, 1, 1, 1, 1, 1, 1},
    {"create_time", "创建时间", "l", 120, 1, 1, 1, 1, 0, 1},
    {"update_time", "修改时间", "l", 120, 1, 1, 1, 1, 0, 1},
    {"update_emp_name", "最后修改", "l", 70, 1, 1, 1, 1, 0, 1},
    {"approval_icon", "", "l", 22, 1, 1, 1, 0, 0, 1},
    {"approval_remark", "审批备注", "l", 80, 0, 1, 1, 1, 0, 1},
    {"file_size", "大　小", "r", 60, 1, 1, 1, 1, 0, 1},
    {"file_name", "文件名", "l", 80, 0, 1, 1, 1, 0, 1},
    {"file_ext_name", "扩展名", "l", 40, 0, 1, 1, 1, 0, 1},
    {"remark", "备　注", "l", 100, 1, 1, 1, 1, 0, 0},
};

} // namespace

// The base constructor has made both panes by the time the panel and the list are created on them.
// Assemble has to follow in the body, because the frame reaches both through the pointers it
// stores there.
frmCaseDocFind::frmCaseDocFind(QWidget *parent)
    : frmCaseFindBase(QStringLiteral("frmCaseDocFind"), QStringLiteral("查找卷宗文档"),
                      {QStringLiteral("CaseDocFind"), QStringLiteral("您还没有选择文档。"),
                       QStringLiteral("\r\n没有找到任何符合条件的卷宗文档。")},
                      parent)
    , pfdFind(new PucFindDoc(FindPane()))
    , pdlList(new PucDataList(ListPane()))
{
    pfdFind->setObjectName(QStringLiteral("pfdFind"));
    pdlList->setObjectName(QStringLiteral("pdlList"));
    Assemble(pfdFind, pdlList);
    connect(pdlList, &PucDataList::DataItemChanged, this, [this] { UpdateIcons(); });
}

frmCaseDocFind::~frmCaseDocFind() = default;

// Load calls this before it sets the condition, so the panel already has the host when its fields
// are filled.
void frmCaseDocFind::PreparePanel()
{
    pfdFind->SetHostObj(Host());
}

void frmCaseDocFind::PrepareList()
{
    // The columns come first, since the constraints below refer to "doc_type" by name.
    pdlList->InitializeList(ColumnDefinition(), QStringLiteral("_guid_"));
    pdlList->LoadColumnConstraints(QStringLiteral("doc_type"), QStringLiteral("s_s_doc_type"), QStringLiteral("_type_"),
                                   QStringLiteral("_name_"));
}

bool frmCaseDocFind::Search(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID,
                            QString &sFound, QString *sError)
{
    return CaseFindRules::RunDocSearch(cEngine, sConditionXml, sEmpGUID, CaseFindRules::Answer::WholeEntry, sFound,
                                       sError);
}

void frmCaseDocFind::ApplyListSkin(IPelkSkin *cINewSkin)
{
    PucListView *grid = pdlList->DataListControl();
    if (!grid)
        return;
    grid->SetIconMaskColor(cINewSkin->SmallIconMaskColor());
    // The file types' pictures by their icon type; the first type of an icon type gives its picture.
    QString typesXml;
    QList<qint32> taken;
    PdsLookupDataMgr *lookup = LookupDataMgr();
    if (lookup
        && lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), typesXml, QStringLiteral("_type_"), true, true)) {
        pelk::xml::Document types;
        if (types.loadXml(typesXml)) {
            // Row 0 is left out as the header; a row without an index attribute would still be
            // taken.
            for (const pelk::xml::Node &row : types.selectNodes(QStringLiteral("/data/row[not(@index='0')]"))) {
                QString iconType;
                QString iconCode;
                for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
                    const QString name = col.attribute(QStringLiteral("name"));
                    if (name.compare(u"icon_type", Qt::CaseInsensitive) == 0)
                        iconType = col.attribute(QStringLiteral("value"));
                    else if (name.compare(u"icon_code", Qt::CaseInsensitive) == 0)
                        iconCode = col.attribute(QStringLiteral("value"));
                }
                const qint32 id = kFileIconBase + EngineUtils::StrToLong(iconType, 0);
                if (taken.contains(id))
                    continue;
                // An id counts as taken once a picture is set, so a type without one leaves its id
                // to a later row. With icon type 3 first under a code the skin lacks and then
                // under one it has, 0x10003 gets the second picture.
                const QIcon icon = cINewSkin->GetSmallIcon(QStringLiteral("file.") + iconCode);
                if (icon.isNull())
                    continue;
                grid->SetIcon(id, icon);
                taken.append(id);
            }
        }
    }
    // The number added to a base is the flag's value, so approval flag 2 shows "case.approved". No
    // picture is registered for flag 0.
    const std::pair<qint32, const char *> states[] = {{kApprovalIconBase + 1, "case.approve"},
                                                       {kApprovalIconBase + 2, "case.approved"},
                                                       {kApprovalIconBase + 3, "case.notapproved"},
                                                       {kProtectIconBase + 1, "case.protect"}};
    for (const auto &[id, name] : states) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name));
        if (!icon.isNull())
            grid->SetIcon(id, icon);
    }
    // Rows loaded before the skin arrived get their pictures here.
    UpdateIcons();
}

void frmCaseDocFind::UpdateIcons()
{
    pdlList->UpdateDataListIcon(QStringLiteral("doc_file_icon"), QStringLiteral("doc_file_icon_type"), kFileIconBase);
    pdlList->UpdateDataListIcon(QStringLiteral("protect_icon"), QStringLiteral("protect_flag"), kProtectIconBase);
    pdlList->UpdateDataListIcon(QStringLiteral("approval_icon"), QStringLiteral("approval_flag"), kApprovalIconBase);
}

QString frmCaseDocFind::ColumnDefinition()
{
    QString def = QStringLiteral("<def>");
    for (const Column &c : kColumns) {
        // The three texts are put in by one call, so a percent sign in a caption is not taken for
        // a placeholder. Each later call fills the lowest number left, %4 to %10, so the calls
        // must keep the order of the attributes. Nothing is escaped: the table's texts must stay
        // free of quotes and XML signs.
        def += QStringLiteral("<col field='%1' caption='%2' capalign='c' align='%3' width='%4' visible='%5' "
                              "selectable='%6' removable='%7' resizable='%8' editable='%9' sortable='%10'/>")
                   .arg(QLatin1String(c.field), QString::fromUtf8(c.caption), QLatin1String(c.align))
                   .arg(c.width)
                   .arg(c.visible)
                   .arg(c.selectable)
                   .arg(c.removable)
                   .arg(c.resizable)
                   .arg(c.editable)
                   .arg(c.sortable);
    }
    return def + QStringLiteral("</def>");
}
