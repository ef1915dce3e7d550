// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocFind.h"

#include "Case2ThisUtils.h"
#include "CaseFindRules.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucDataList.h"
#include "PucFindDoc.h"
#include "PucListView.h"

#include "XmlDocument.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

namespace EngineUtils = pce5::ThisUtils;

namespace {

const QString kHistoryKey = QStringLiteral("CaseDocFind");
const QString kNoneChosen = QStringLiteral("您还没有选择文档。");
constexpr qint32 kFileIconBase = 0x10000;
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

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

frmCaseDocFind::frmCaseDocFind(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , splFind(new QSplitter(Qt::Horizontal, this))
    , m_picFind(new QWidget)
    , m_picList(new QWidget)
{
    setObjectName(QStringLiteral("frmCaseDocFind"));
    setWindowTitle(QStringLiteral("查找卷宗文档"));
    splFind->setObjectName(QStringLiteral("splFind"));
    m_picFind->setObjectName(QStringLiteral("picFind"));
    m_picList->setObjectName(QStringLiteral("picList"));
    pfdFind = new PucFindDoc(m_picFind);
    pfdFind->setObjectName(QStringLiteral("pfdFind"));
    pdlList = new PucDataList(m_picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    cmdOK = new QPushButton(QStringLiteral("选择"), m_picList);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("关闭"), m_picList);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *findLayout = new QVBoxLayout(m_picFind);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(pfdFind);
    // The list over the buttons, 5 pixels apart; a hidden "选择" leaves its place to "关闭".
    auto *listLayout = new QVBoxLayout(m_picList);
    listLayout->setContentsMargins(0, 0, 5, 5);
    listLayout->setSpacing(5);
    listLayout->addWidget(pdlList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch();
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(77, 25);
        buttons->addWidget(button);
    }
    listLayout->addLayout(buttons);
    splFind->addWidget(m_picFind);
    splFind->addWidget(m_picList);
    splFind->setChildrenCollapsible(false);
    splFind->setStretchFactor(1, 1);
    splFind->setSizes({twipsToPixels(3300, logicalDpiX()), twipsToPixels(4935, logicalDpiX())});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splFind);
    setMinimumSize(200, 120);
    resize(twipsToPixels(8235, logicalDpiX()), twipsToPixels(5235, logicalDpiY()));

    connect(pfdFind, &PucFindPanel::FindButtonClicked, this, [this] { OnFind(); });
    connect(pfdFind, &PucFindPanel::ClientHeightChanged, this, [this] { FitPanelHeight(); });
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { UpdateOK(); });
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (!sKey.isEmpty() && m_showOK)
            cmdOK->click();
    });
    connect(pdlList, &PucDataList::DataItemChanged, this, [this] { UpdateIcons(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        hide();
    });
}

frmCaseDocFind::~frmCaseDocFind()
{
    Unload();
}

void frmCaseDocFind::SetShowOKButton(bool bShow)
{
    m_showOK = bShow;
    cmdOK->setVisible(bShow);
}

void frmCaseDocFind::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object) && object)
        m_engine = object;
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object) && object)
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmCaseDocFind::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    pfdFind->SetHostObj(m_host);
    pfdFind->SetShowCancelButton(false);
    QString history = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    if (history.isEmpty())
        history = CaseFindRules::DefaultCondition(m_host ? m_host->GetCurrentEmpGUID() : QString());
    pfdFind->SetData(history);
    FitPanelHeight();
    // The panel's limits are in twips; the list pane is at least 200 pixels wide.
    const int minHeight = qMax(twipsToPixels(pfdFind->MinHeight(), logicalDpiY()), 1);
    // At the panel's own 150 pixels its lists cut their entries short; 200 shows "（未指定）" whole, as
    // the find-condition dialog does at its narrowest.
    m_picFind->setMinimumSize(qMax(twipsToPixels(pfdFind->MinWidth(), logicalDpiX()), 200),
                              qMax(minHeight, pfdFind->ClientHeight()));
    m_picList->setMinimumSize(200, minHeight);
    pdlList->SetLookupDataMgr(m_lookup);
    pdlList->InitializeList(ColumnDefinition(), QStringLiteral("_guid_"));
    pdlList->SetBorderStyle(0);
    pdlList->LoadColumnConstraints(QStringLiteral("doc_type"), QStringLiteral("s_s_doc_type"), QStringLiteral("_type_"),
                                   QStringLiteral("_name_"));
    cmdOK->setVisible(m_showOK);
    UpdateOK();
    if (m_host)
        m_registered = m_host->RegisterSkinClient(this);
}

void frmCaseDocFind::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmCaseDocFind::SetOption(const QString &sOptionXml)
{
    if (sOptionXml.isEmpty())
        return;
    PcuGeneralItems options;
    if (options.Parse(sOptionXml)) {
        if (options.GetItemByName(QStringLiteral("showokbutton")))
            SetShowOKButton(EngineUtils::StrToLong(options.GetItemValueByName(QStringLiteral("showokbutton")), 0) != 0);
        if (options.GetItemByName(QStringLiteral("oktext")))
            cmdOK->setText(options.GetItemValueByName(QStringLiteral("oktext")));
    }
    pfdFind->SetOption(sOptionXml);
}

bool frmCaseDocFind::SetConditionData(const QString &sDataXml)
{
    m_sCondition = sDataXml;
    return pfdFind->SetData(sDataXml);
}

bool frmCaseDocFind::GetSelectedDataList(QString &sListXml)
{
    sListXml = m_sSelected;
    return true;
}

void frmCaseDocFind::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::PositionForm(this, OwnerForm);
    exec();
}

void frmCaseDocFind::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pfdFind->ApplySkin(cINewSkin);
    pdlList->ApplySkin(cINewSkin);
    const std::pair<QPushButton *, const char *> icons[] = {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}};
    for (const auto &[button, name] : icons) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name), QStringLiteral("@pic"));
        if (!icon.isNull())
            button->setIcon(icon);
    }
    PucListView *grid = pdlList->DataListControl();
    if (!grid)
        return;
    grid->SetIconMaskColor(cINewSkin->SmallIconMaskColor());
    // The file types' pictures by their icon type; the first type of an icon type gives its picture.
    QString typesXml;
    QList<qint32> taken;
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), typesXml, QStringLiteral("_type_"), true,
                                               true)) {
        pelk::xml::Document types;
        if (types.loadXml(typesXml)) {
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
                const QIcon icon = cINewSkin->GetSmallIcon(QStringLiteral("file.") + iconCode);
                if (icon.isNull())
                    continue;
                grid->SetIcon(id, icon);
                taken.append(id);
            }
        }
    }
    const std::pair<qint32, const char *> states[] = {{kApprovalIconBase + 1, "case.approve"},
                                                       {kApprovalIconBase + 2, "case.approved"},
                                                       {kApprovalIconBase + 3, "case.notapproved"},
                                                       {kProtectIconBase + 1, "case.protect"}};
    for (const auto &[id, name] : states) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name));
        if (!icon.isNull())
            grid->SetIcon(id, icon);
    }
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

void frmCaseDocFind::OnFind()
{
    m_sCondition.clear();
    if (!pfdFind->GetData(m_sCondition))
        return;
    if (!m_sCondition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_sCondition);
    QString error;
    QString found;
    if (!CaseFindRules::RunDocSearch(qobject_cast<IPdaeDataAccess *>(m_engine.data()), m_sCondition,
                                  m_host ? m_host->GetCurrentEmpGUID() : QString(), CaseFindRules::Answer::WholeEntry,
                                  found, &error)) {
        // The rows of an older search are no answer to this one.
        m_sFound.clear();
        pdlList->LoadData(QString());
        UpdateOK();
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    m_sFound = found;
    pdlList->DataListControl()->SetEmptyText(QStringLiteral("\r\n没有找到任何符合条件的卷宗文档。"));
    ShowFoundData();
}

bool frmCaseDocFind::ShowFoundData()
{
    const bool loaded = pdlList->LoadWellFormatData(m_sFound);
    if (!loaded) {
        m_sFound.clear();
        pdlList->LoadData(QString());
        EngineUtils::ShowErrorMsg(pdlList->GetLastError());
    }
    UpdateOK();
    return loaded;
}

void frmCaseDocFind::UpdateOK()
{
    QString key;
    pdlList->GetFocusedDataItemKey(key);
    cmdOK->setEnabled(!key.isEmpty());
}

void frmCaseDocFind::OnOK()
{
    if (!cmdOK->isEnabled())
        return;
    QString keys;
    if (pdlList->GetSelectedItemKeyList(keys) <= 0) {
        EngineUtils::ShowErrorMsg(kNoneChosen);
        return;
    }
    QString list;
    QString error;
    const qint32 taken = CaseFindRules::SelectedList(m_sFound, keys, list, &error);
    // A failed copy keeps the window open: the user may try again or close it.
    if (taken < 0) {
        EngineUtils::ShowErrorMsg(error);
        return;
    }
    if (taken == 0) {
        EngineUtils::ShowErrorMsg(kNoneChosen);
        return;
    }
    m_sSelected = list;
    m_inputOK = true;
    hide();
}

void frmCaseDocFind::FitPanelHeight()
{
    // The panel's pane is held at least as high as its sections need, so that the window cannot be
    // made lower than that and cut them off. Qt sizes the client area: the frame and the caption come
    // on top by themselves. The window only grows for the panel.
    m_picFind->setMinimumHeight(pfdFind->ClientHeight());
    const int needed = pfdFind->ClientHeight() + 16;
    if (height() < needed)
        resize(width(), needed);
}
