// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMatFind.h"

#include "LibFinderParts.h"
#include "LibraryThisUtils.h"
#include "SkinClientUtils.h"
#include "frmMatGetFindCond.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucFindMat.h"
#include "PucListView.h"
#include "PucSkinUtils.h"

#include "PelkError.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Runs a material search in a window and hands out the rows the user picks. The panel's condition
// goes through RunFind to the data engine; the answer is kept as XML in m_found and shown by
// ShowFindResult, and OnChoose copies the chosen rows out of m_found rather than out of the list.
// The two must therefore match, and a failed search or load empties both. m_inputOK becomes true
// in OnChoose alone, which is how a caller tells a choice from a plain close. SetHostObj has to
// come before Load, because Load hands the lookup manager to the panel and the list.
const QString kHistoryKey = QStringLiteral("MatFind");
constexpr int kGap = 5;
constexpr int kMinListWidth = 200;

using LibFinderParts::ListColumn;

// The found list's columns, in order; the captions "编　号", "名　称", "作　者", "地　址" and "备　注"
// hold U+3000.
const ListColumn kColumns[] = {
    {"_guid_", "", "l", 4, false, false, false, false, false},
    {"mat_type", "", "l", 4, false, false, false, false, false},
    {"mat_type_icon", "", "l", 20, true, true, false, false, true},
    {"mat_id", "编　号", "l", 90, true, true, true, true, true},
    {"mat_name", "名　称", "l", 150, true, true, false, true, true},
    {"mat_author", "作　者", "l", 90, true, true, true, true, true},
    {"mat_place", "地　址", "l", 150, false, true, true, true, true},
    {"mat_desc", "简要说明", "l", 150, true, true, true, true, true},
    {"remark", "备　注", "l", 100, true, true, true, true, false},
};

// RunFind and BuildSelectedDataList call it inside their try blocks, whose handlers turn the
// exception back into text, so refusals and library errors take one path.
[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

void showError(const QString &sMessage)
{
    EngineUtils::ShowErrorMsg(sMessage);
}

// A twip is 1/1440 inch: 3000 twips at 96 dpi are 3000 * 96 / 1440 = 200 pixels. Dividing by a
// double keeps the fraction until qRound.
int twipsToPixels(qint32 nTwips, int nDpi)
{
    return qRound(nTwips * nDpi / 1440.0);
}

// Without history: an empty text and any kind. "findtype" is not read by the panel, which then keeps
// its own first choice of field ("name").
QString defaultCondition()
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("data"), QString());
    items.Add(QStringLiteral("type"), QStringLiteral("-1"));
    items.Add(QStringLiteral("findtype"), QStringLiteral("name"));
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

} // namespace

frmMatFind::frmMatFind(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMatFind"));
    setWindowTitle(QStringLiteral("查找资料"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    splFind = new QSplitter(Qt::Horizontal, this);
    splFind->setObjectName(QStringLiteral("splFind"));
    picFind = new QWidget(splFind);
    picFind->setObjectName(QStringLiteral("picFind"));
    pfmFind = new PucFindMat(picFind);
    pfmFind->setObjectName(QStringLiteral("pfmFind"));
    picList = new QWidget(splFind);
    picList->setObjectName(QStringLiteral("picList"));
    pdlList = new PucDataList(picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    pdlList->SetMultipleSelection(true);
    cmdView = new QPushButton(QStringLiteral("查看"), picList);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdOK = new QPushButton(QStringLiteral("选择"), picList);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("关闭"), picList);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *findLayout = new QVBoxLayout(picFind);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(pfmFind);
    // The list over the buttons, 5 pixels apart: "查看" at the left, "选择" and "关闭" at the right (a
    // hidden "选择" leaves its place to "关闭").
    auto *listLayout = new QVBoxLayout(picList);
    listLayout->setContentsMargins(0, 0, 0, kGap);
    listLayout->setSpacing(kGap);
    listLayout->addWidget(pdlList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(kGap, 0, kGap, 0);
    buttons->setSpacing(kGap);
    buttons->addWidget(cmdView);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    for (QPushButton *button : {cmdView, cmdOK, cmdCancel}) {
        // Buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in a
        // search field could click one of these.
        button->setAutoDefault(false);
        button->setMinimumSize(77, 25);
    }
    listLayout->addLayout(buttons);
    splFind->addWidget(picFind);
    splFind->addWidget(picList);
    // Neither pane can be dragged down to nothing; the minimum sizes set in InitWindow stay in
    // force.
    splFind->setChildrenCollapsible(false);
    // The list takes what the window gains.
    splFind->setStretchFactor(1, 1);
    // The two widths add up to the window's 8205 twips: at 96 dpi 200 + 347 = 547 pixels.
    splFind->setSizes({twipsToPixels(3000, logicalDpiX()), twipsToPixels(5205, logicalDpiX())});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splFind);
    setMinimumSize(200, 120);
    resize(twipsToPixels(8205, logicalDpiX()), twipsToPixels(4815, logicalDpiY()));

    connect(pfmFind, &PucFindPanel::FindButtonClicked, this, &frmMatFind::OnFind);
    connect(pfmFind, &PucFindPanel::ClientHeightChanged, this, &frmMatFind::FitPanelHeight);
    connect(cmdOK, &QPushButton::clicked, this, &frmMatFind::OnChoose);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMatFind::OnClose);
    connect(cmdView, &QPushButton::clicked, this, &frmMatFind::OnView);
    connect(pdlList, &PucListControl::SelectionChanged, this, &frmMatFind::OnSelectionChanged);
    connect(pdlList, &PucListControl::RowDblClick, this,
            [this](const QString &sKey, const QString &, const QString &) { OnRowDblClick(sKey); });
    // The icon column is derived from the hidden "mat_type" column, so it is refreshed after a
    // data change, just as SetSkin does after loading new icons.
    connect(pdlList, &PucDataList::DataItemChanged, this, [this](PucListView *, const QString &) {
        pdlList->UpdateDataListIcon(QStringLiteral("mat_type_icon"), QStringLiteral("mat_type"), 0);
    });
}

frmMatFind::~frmMatFind()
{
    // Covers a window destroyed without Unload. m_host is a plain pointer and is used here again,
    // so the host must still exist at this point.
    Unload();
}

QList<qint32> frmMatFind::KindIconIDs()
{
    // Keep the order: SetSkin pairs these ids with the pictures of the strip by position, so a
    // reordered list would put wrong icons on the rows.
    return {1, 2, 4, 100};
}

QString frmMatFind::ColumnDefinition()
{
    return LibFinderParts::ColumnDefinition(kColumns);
}

void frmMatFind::SetShowOKButton(bool bShowOKButton)
{
    // The wish is kept in a flag of its own because isVisible() is also false while the whole
    // window is hidden. OnRowDblClick decides by the flag, and InitWindow applies it again.
    m_showOKButton = bShowOKButton;
    cmdOK->setVisible(bShowOKButton);
}

void frmMatFind::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    // Cleared first, so that nothing of an earlier host remains when the new one is null or lacks
    // an object.
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmMatFind::SetOption(const QString &sOptionXml)
{
    if (const std::optional<LibFinderParts::FinderOptions> options = LibFinderParts::ReadFinderOptions(sOptionXml)) {
        SetShowOKButton(options->showOKButton);
        // Without a caption in the options the button keeps the one it has.
        if (options->okText)
            cmdOK->setText(*options->okText);
    }
    // The panel reads its own options ("enabletype"), also from a text the window could not read.
    if (!sOptionXml.isEmpty())
        pfmFind->SetOption(sOptionXml);
}

void frmMatFind::Load()
{
    m_inputOK = false;
    // Done before registering, so an error raised while the list is set up leaves no registration
    // behind. A second Load fills the window again but does not register twice.
    InitWindow();
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
}

void frmMatFind::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmMatFind::InitWindow()
{
    pfmFind->SetShowCancelButton(false);
    pfmFind->SetLookupDataMgr(m_lookup);
    QString types;
    if (m_lookup)
        m_lookup->GetLookupDataXml(QStringLiteral("s_s_material_type"), types);
    // The kinds go in before SetData, since the condition may select one of them. Without a lookup
    // manager the list of kinds is empty.
    pfmFind->SetMatTypeList(types);
    QString condition = m_host ? m_host->GetRegisteredHistoryData(kHistoryKey) : QString();
    if (condition.isEmpty())
        condition = defaultCondition();
    pfmFind->SetData(condition);
    FitPanelHeight();
    // The panel gives its minimum sizes in twips, unlike ClientHeight, which FitPanelHeight takes
    // as pixels. The height is kept at 1 pixel or more.
    const int minHeight = qMax(twipsToPixels(pfmFind->MinHeight(), logicalDpiY()), 1);
    picFind->setMinimumSize(twipsToPixels(pfmFind->MinWidth(), logicalDpiX()), minHeight);
    picList->setMinimumSize(kMinListWidth, minHeight);
    InitListColumns();
    cmdOK->setVisible(m_showOKButton);
    // With no row focused or selected yet, this disables "查看" and "选择".
    OnSelectionChanged();
}

void frmMatFind::InitListColumns()
{
    pdlList->SetLookupDataMgr(m_lookup);
    // "_guid_" is the list's key column; BuildSelectedDataList looks the selected keys up in the
    // same column of the found data.
    if (!pdlList->InitializeList(ColumnDefinition(), QStringLiteral("_guid_")))
        pdlList->RaiseLastError();
    pdlList->SetBorderStyle(0);
}

bool frmMatFind::SetConditionData(const QString &sDataXml)
{
    // Kept even when the panel refuses the text, so GetConditionData answers what was set here or
    // last searched for, not what is being typed.
    m_condition = sDataXml;
    return pfmFind->SetData(sDataXml);
}

bool frmMatFind::GetConditionData(QString &sDataXml) const
{
    sDataXml = m_condition;
    return true;
}

bool frmMatFind::GetSelectedDataList(QString &sListXml) const
{
    sListXml = m_selected;
    return true;
}

void frmMatFind::closeEvent(QCloseEvent *event)
{
    // Closing by the caption button answers like "关闭", whatever was chosen earlier.
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void frmMatFind::FitPanelHeight()
{
    // Qt sizes the client area: the frame and the caption come on top by themselves. The window only
    // grows for the panel.
    const int needed = pfmFind->ClientHeight() + 16;
    // With a panel of 300 pixels 316 are needed: a height of 280 grows to 316, one of 400 stays.
    if (height() < needed)
        resize(width(), needed);
}

void frmMatFind::OnFind()
{
    // When the panel yields no condition, the kept one stays empty, while the list and m_found
    // still hold the previous result.
    m_condition.clear();
    QString condition;
    if (!pfmFind->GetData(condition))
        return;
    m_condition = condition;
    // Remembered before the search runs, so a condition whose search fails is offered again next
    // time.
    if (!m_condition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_condition);
    if (!RunFind(m_condition, m_found)) {
        // No rows may stay that the kept result no longer holds.
        pdlList->LoadWellFormatData(QString());
        // Called directly, so the buttons do not depend on the list signalling that it was
        // emptied.
        OnSelectionChanged();
        return;
    }
    // Set only after a search has succeeded; a window that has not searched yet does not claim
    // that nothing was found.
    pdlList->SetEmptyText(QStringLiteral("\r\n没有找到任何符合条件的资料！"));
    ShowFindResult();
}

bool frmMatFind::RunFind(const QString &sConditionXml, QString &sFoundXml)
{
    // Emptied first and filled only on success, so after false the caller holds no old rows. The
    // error has then already been shown here.
    sFoundXml.clear();
    try {
        PcuGeneralItems condition;
        QString why;
        if (!condition.Parse(sConditionXml, false, {}, &why))
            refuse(why);
        PcuGeneralItems params;
        // Turns the panel's condition and the current employee into the query's parameters;
        // without a host the employee GUID is empty.
        frmMatGetFindCond::MatSearchParameters(condition, m_host ? m_host->GetCurrentEmpGUID() : QString(), params);
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        QString found;
        if (!engine->SimpleGetDataItem(QStringLiteral("mat.finditemlist"), &params, found, false))
            refuse(engine->GetLastError());
        sFoundXml = found;
        return true;
    } catch (...) {
        showError(pelk::Error::current().description());
        return false;
    }
}

bool frmMatFind::ShowFindResult()
{
    if (pdlList->LoadWellFormatData(m_found))
        return true;
    // Read before the list is loaded again, as that call could replace the error.
    const QString why = pdlList->GetLastError();
    // Nothing of a list that did not load may be chosen.
    m_found.clear();
    pdlList->LoadWellFormatData(QString());
    OnSelectionChanged();
    showError(why);
    return false;
}

bool frmMatFind::BuildSelectedDataList(const QString &sFoundXml, const QString &sKeyListXml, QString &sListXml,
                                       QString *sError)
{
    sListXml.clear();
    try {
        PcuDataset dataset;
        // "D" holds the found rows, "R" starts without data and collects the chosen ones.
        if (!dataset.AddData(QStringLiteral("D"), sFoundXml) || !dataset.AddData(QStringLiteral("R")))
            dataset.RaiseLastError();
        PcuGeneralItems keys;
        QString why;
        if (!keys.Parse(sKeyListXml, false, {}, &why))
            refuse(why);
        // Item counts from 1. Walking the keys, not the rows, gives the selection order: rows a,
        // b, c with keys c, a give c, a. A key without a row is skipped; only a row that cannot be
        // added is an error.
        for (qint32 i = 1; i <= keys.Count(); ++i) {
            QString row;
            if (dataset.GetDataRowByKeyCol(QStringLiteral("D"), QStringLiteral("_guid_"), keys.Item(i)->Value(), row) &&
                !row.isEmpty() && !dataset.AddDataRow(QStringLiteral("R"), row))
                dataset.RaiseLastError();
        }
        if (!dataset.GetData(QStringLiteral("R"), sListXml))
            dataset.RaiseLastError();
        return true;
    } catch (...) {
        // Drops whatever a failed GetData may have left, so false goes with an empty list.
        sListXml.clear();
        if (sError)
            *sError = pelk::Error::current().description();
        return false;
    }
}

void frmMatFind::OnChoose()
{
    if (!cmdOK->isEnabled())
        return;
    QString keys;
    if (pdlList->GetSelectedItemKeyList(keys) < 1) {
        showError(QStringLiteral("您还没有选择资料项目。"));
        return;
    }
    QString why;
    if (!BuildSelectedDataList(m_found, keys, m_selected, &why)) {
        // Closing as chosen with an empty list would answer as cancelled: the user is told and stays.
        m_inputOK = false;
        showError(why);
        return;
    }
    // Set before hide(), which ends a running exec(). Hiding does not set an accepted result, so
    // the outcome is carried by m_inputOK and not by exec's return value.
    m_inputOK = true;
    hide();
}

void frmMatFind::OnClose()
{
    m_inputOK = false;
    hide();
}

void frmMatFind::OnView()
{
    if (!cmdView->isEnabled() || !cmdView->isVisible())
        return;
    QString key;
    // Viewing takes the focused row, not the selection, so one material is opened even when
    // several are selected.
    pdlList->GetFocusedDataItemKey(key);
    if (key.isEmpty() || !m_host)
        return;
    PcuGeneralItems items;
    items.Add(QStringLiteral("guid"), key);
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("mat.view"), &items), nullptr, this))
        showError(m_host->GetLastError());
}

void frmMatFind::OnSelectionChanged()
{
    QString key;
    pdlList->GetFocusedDataItemKey(key);
    QString keys;
    const qint32 selected = pdlList->GetSelectedItemKeyList(keys);
    // Focus and selection can differ in a multiple-selection list, so each button follows the
    // state its own action reads.
    cmdView->setEnabled(!key.isEmpty());
    cmdOK->setEnabled(selected > 0);
}

void frmMatFind::OnRowDblClick(const QString &sKeyValue)
{
    if (sKeyValue.isEmpty())
        return;
    // click() does nothing on a disabled button, so a double click obeys the same conditions as
    // the buttons. The key is only tested for being empty; the action reads the list itself.
    if (m_showOKButton)
        cmdOK->click();
    else
        cmdView->click();
}

void frmMatFind::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pfmFind->ApplySkin(cINewSkin);
    pdlList->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin,
                                {{cmdView, "btn.view.gif"}, {cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
    QString strip;
    // A skin that names no strip leaves the present row icons as they are.
    if (cINewSkin->GetOption(QStringLiteral("main"), QStringLiteral("mgmt"), QStringLiteral("matmgmticon"), strip) &&
        !strip.isEmpty()) {
        PucListView *grid = pdlList->DataListControl();
        // The old icons go first, otherwise each change of skin would add another set under the
        // same ids.
        grid->RemoveAllIcons();
        grid->SetIconMaskColor(cINewSkin->SmallIconMaskColor());
        PucSkinUtils::AddPictureStrip(grid, cINewSkin->GetDataFileFullName(strip), KindIconIDs());
        pdlList->UpdateDataListIcon(QStringLiteral("mat_type_icon"), QStringLiteral("mat_type"), 0);
        grid->Redraw();
    }
}
