// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPaneAlert.h"

#include "PMPaneRules.h"
#include "PMThisUtils.h"
#include "frmPMAlertItem.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "mduPelk.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtGui/QImage>
#include <QtWidgets/QMenu>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// One list column as attribute texts. The switches are "1" or "0" and the width is a number in
// text form, since they are written into the definition unchanged.
struct ColumnDef {
    const char16_t *field;
    const char16_t *caption;
    const char16_t *width;
    const char16_t *visible;
    const char16_t *selectable;
    const char16_t *removable;
    const char16_t *resizable;
    const char16_t *sortable;
};

// The columns with visible "0" still carry data: "_guid_" is the list's key and "alert_type" is
// what the icon column is worked out from, so taking one out breaks more than the display.
constexpr ColumnDef kColumns[] = {
    {u"_guid_", u"", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"read_flag", u"", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"popup_flag", u"", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"event_guid", u"", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"ref_guid", u"", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"case_guid", u"", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"contact_guid", u"", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"alert_type_icon", u"", u"22", u"1", u"0", u"0", u"0", u"1"},
    {u"alert_type", u"类型", u"4", u"0", u"0", u"0", u"0", u"0"},
    {u"alert_time", u"提醒时间", u"90", u"1", u"1", u"1", u"1", u"1"},
    {u"event_time", u"发生时间", u"90", u"1", u"1", u"1", u"1", u"1"},
    {u"event_desc", u"主\u3000题", u"200", u"1", u"0", u"0", u"1", u"1"},
};

QString columnDefinition()
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const ColumnDef &column : kColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        // Caption alignment, cell alignment and "editable" are the same for every column here, so
        // they are fixed texts and not part of ColumnDef.
        const std::pair<const char *, QString> attributes[] = {
            {"field", QString::fromUtf16(column.field)},           {"caption", QString::fromUtf16(column.caption)},
            {"capalign", QStringLiteral("c")},                     {"align", QStringLiteral("l")},
            {"width", QString::fromUtf16(column.width)},           {"visible", QString::fromUtf16(column.visible)},
            {"selectable", QString::fromUtf16(column.selectable)}, {"removable", QString::fromUtf16(column.removable)},
            {"resizable", QString::fromUtf16(column.resizable)},   {"editable", QStringLiteral("0")},
            {"sortable", QString::fromUtf16(column.sortable)}};
        for (const auto &[name, value] : attributes)
            col.setAttribute(QLatin1String(name), value);
    }
    return root.xml();
}

} // namespace

// The list must exist and have its columns before the handlers are connected, as they use its icon
// column and its keys. The host, the skin and the rows come later through their own calls.
frmPaneAlert::frmPaneAlert()
{
    setObjectName(QStringLiteral("frmPaneAlert"));
    setProperty("Tag", QStringLiteral("即时提醒"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    pdlData = new PucDataList(this);
    pdlData->setObjectName(QStringLiteral("pdlData"));
    mAlert = new QMenu(QStringLiteral("提醒右键菜单"), this);
    QAction *open = mAlert->addAction(QStringLiteral("打开(&O)"));
    open->setObjectName(QStringLiteral("mAOpen"));
    mAlert->setDefaultAction(open);
    connect(open, &QAction::triggered, this, &frmPaneAlert::mAOpen_Click);
    mAlert->addSeparator();
    QAction *del = mAlert->addAction(QStringLiteral("删除(&D)"));
    del->setObjectName(QStringLiteral("mADelete"));
    connect(del, &QAction::triggered, this, &frmPaneAlert::mADelete_Click);
    prvInitList();
    resize(219, 412);
    // The offset 0 fits the picture numbers SetSkin gives out, which start at 1: an alert of type
    // 3 shows picture 3. Every change of the list's data runs this again, so new rows get their
    // icon without LoadData asking for it.
    connect(pdlData, &PucDataList::DataItemChanged, this, [this] {
        pdlData->UpdateDataListIcon(QStringLiteral("alert_type_icon"), QStringLiteral("alert_type"), 0);
    });
    connect(pdlData, &PucDataList::RowDblClick, this,
            [this](const QString &sKey, const QString &sRowXml, const QString &) { OpenAlert(sKey, sRowXml); });
    // An empty key means that no row was hit, and both menu entries need one, so no menu opens.
    connect(pdlData, &PucDataList::RowRClick, this, [this](const QString &sKey) {
        if (!sKey.isEmpty())
            mAlert->popup(QCursor::pos());
    });
}

frmPaneAlert::~frmPaneAlert()
{
    // The window is the pane's child: it goes with the pane, but must not call back into it.
    if (wndAlertItem)
        wndAlertItem->disconnect(this);
    // Taken off the skin's clients while the object still exists, so that a later change of skin
    // does not call into a destroyed pane.
    m_link.UnRegisterSkinClient(this);
}

void frmPaneAlert::prvInitList()
{
    pdlData->SetUseOddRowColor(false);
    // The key field named here is what SelectDataItem, GetFocusedDataItemKey and
    // GetDataItemRowIndex work with in the rest of the pane.
    pdlData->InitializeList(columnDefinition(), QStringLiteral("_guid_"));
    pdlData->SetBorderStyle(2);
}

void frmPaneAlert::SetHostObj(IPelkHost *cHostObj)
{
    // Attached first, because the lookup manager and the skin registration below are both reached
    // through the link.
    m_link.Attach(cHostObj);
    if (PdsLookupDataMgr *lookup = m_link.LookupDataMgr())
        pdlData->SetLookupDataMgr(lookup);
    m_link.RegisterSkinClient(this);
}

// The list takes the skin's look even when the skin names no strip of type icons; in that case the
// pictures already loaded stay as they are.
void frmPaneAlert::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pdlData->ApplySkin(cINewSkin);
    QString strip;
    if (!cINewSkin->GetOption(QStringLiteral("pm"), QStringLiteral("icons"), QStringLiteral("alerttype"), strip))
        return;
    const QImage icons(cINewSkin->GetDataFileFullName(strip));
    const int side = icons.height();
    PucListView *grid = pdlData->DataListControl();
    grid->RemoveAllIcons();
    // The strip holds square icons side by side, so its height is the side of each. A strip 16
    // high and 100 wide gives six pictures, numbered 1 to 6, as a seventh would need 112. An image
    // that did not load has height 0 and gives none, which the test on side also guards.
    for (int n = 0; side > 0 && n < 8 && (n + 1) * side <= icons.width(); ++n)
        grid->AddPicture(n + 1, QPixmap::fromImage(icons.copy(n * side, 0, side, side)));
    pdlData->UpdateDataListIcon(QStringLiteral("alert_type_icon"), QStringLiteral("alert_type"), 0);
}

// Merges first, so that a bad delivery leaves both the held rows and the list alone. The list is
// loaded before the pop-ups go out, because a click on a pop-up looks its alert up in the list.
bool frmPaneAlert::LoadData(const QString &sDataXml, bool bPopup)
{
    m_err.Clear();
    QString err;
    if (!m_rows.Merge(sDataXml, err)) {
        m_err.SetError2(pelk::ErrorNumber::Internal, err);
        return false;
    }
    // What is thrown inside, by the load or by the pop-up step, ends up in m_err and makes the
    // answer false.
    return pelk::guard(m_err, [&] {
        QString focused;
        pdlData->GetFocusedDataItemKey(focused);
        // The load's own change notice sets the type icons.
        if (!pdlData->LoadRows(m_rows.Rows(), focused))
            throw pelk::Error(pelk::ErrorNumber::Internal, pdlData->GetLastError());
        // The new rows may have given the open alert other neighbours, or taken them away.
        if (wndAlertItem)
            wndAlertItem->RefreshBrowseButtonStatus();
        if (bPopup)
            prvPopupNewItems();
    });
}

QString frmPaneAlert::GetDataViewStatus()
{
    // The text includes the pop-up marks, as the rows write it again after marking.
    return m_rows.Xml();
}

bool frmPaneAlert::SetDataViewStatus(const QString &sStatusXml)
{
    // The text is only held here, not parsed, so there is nothing to refuse. The list on screen
    // stays unchanged until the next LoadData, whose merge takes the flags from this text.
    m_rows.SetXml(sStatusXml);
    return true;
}

void frmPaneAlert::prvPopupNewItems()
{
    QList<PMPaneRules::Popup> popups;
    QString err;
    // Only an alert due since the last log-on pops up: at a first log-on on another workstation the
    // older ones stay in the list instead of queueing a pop-up each. A row without the column pops up.
    const auto due = [](const PcuGeneralItems &cRow) {
        return cRow.GetItemValueByName(QStringLiteral("popup_due"), QStringLiteral("1")) != u"0";
    };
    // The rows are marked before the first request goes out, so a later delivery does not raise
    // the same alert again, whatever the host answers to the commands below.
    if (!m_rows.MarkPopups(due, &PMPaneRules::AlertPopup, popups, err))
        throw pelk::Error(pelk::ErrorNumber::Internal, err);
    if (!m_link.host)
        return;
    // Each request travels as the text of one option, XML within the command's XML, next to its
    // type.
    for (const PMPaneRules::Popup &popup : popups) {
        PcuGeneralItems options;
        options.Add(QStringLiteral("type"), QString::number(popup.type));
        options.Add(QStringLiteral("request"), popup.request);
        m_link.host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("pm.popupalert"), &options));
    }
}

bool frmPaneAlert::PopupItemClickCallback(qint32, qint32, const QString &sGUID, const QString &)
{
    m_err.Clear();
    // Selecting gives the row the focus, and the open step after it works on the focused row;
    // without the selection it would open some other alert.
    if (!pdlData->SelectDataItem(sGUID)) {
        m_err.SetError2(pelk::ErrorNumber::Internal, pdlData->GetLastError());
        return false;
    }
    mAOpen_Click();
    return true;
}

void frmPaneAlert::OpenAlert(const QString &sKeyValue, const QString &sRowDataXml)
{
    if (sKeyValue.isEmpty())
        return;
    // The window is made once and used again for the next alert. Its signals are connected only
    // here, so opening several alerts does not connect a handler twice.
    if (!wndAlertItem) {
        wndAlertItem = new frmPMAlertItem(this);
        connect(wndAlertItem, &frmPMAlertItem::Closed, this, [this] { wndAlertItem = nullptr; });
        // While the user browses in the window, the selection in the list follows him.
        connect(wndAlertItem, &frmPMAlertItem::CurrentItemChanged, this,
                [this](const QString &sCurGUID) { pdlData->SelectDataItem(sCurGUID); });
        connect(wndAlertItem, &frmPMAlertItem::GetNextItemAction, this, &frmPaneAlert::GetNextItem);
        connect(wndAlertItem, &frmPMAlertItem::GetPreviousItemAction, this, &frmPaneAlert::GetPreviousItem);
    }
    wndAlertItem->SetHostObj(m_link.host);
    wndAlertItem->Load();
    // Asked before show(), after which the answer would be true for a new window as well.
    const bool placed = wndAlertItem->isVisible();
    wndAlertItem->SetData(sRowDataXml);
    // Placed once: a window the user moved stays where he put it.
    if (!placed)
        EngineUtils::PositionForm(wndAlertItem, nullptr);
    wndAlertItem->show();
    wndAlertItem->raise();
}

void frmPaneAlert::mAOpen_Click()
{
    QString key;
    QString row;
    if (pdlData->GetFocusedDataItemKey(key, &row) && !key.isEmpty())
        OpenAlert(key, row);
}

// Both texts come back empty when there is no neighbour. With five rows, going on from index 4
// asks for index 5, which the list refuses; going back from index 0 gives -1 and ends before the
// list is asked.
void frmPaneAlert::prvBrowse(const QString &sCurGUID, bool bNext, QString &sGUID, QString &sDataXml)
{
    sGUID.clear();
    sDataXml.clear();
    const qint32 index = PMPaneRules::BrowseIndex(pdlData->GetDataItemRowIndex(sCurGUID), bNext);
    if (index < 0)
        return;
    if (!pdlData->GetDataItemByIndex(index, sGUID, &sDataXml)) {
        // Cleared once more, in case the refused lookup had already written to one of them.
        sGUID.clear();
        sDataXml.clear();
    }
}

void frmPaneAlert::GetNextItem(const QString &sCurGUID, QString &sGUID, QString &sDataXml)
{
    prvBrowse(sCurGUID, true, sGUID, sDataXml);
}

void frmPaneAlert::GetPreviousItem(const QString &sCurGUID, QString &sGUID, QString &sDataXml)
{
    prvBrowse(sCurGUID, false, sGUID, sDataXml);
}

// Only sets the status through the host; the row stays in the list until a delivery comes without
// it. Errors are thrown, so a caller that is an event handler has to catch them, as mADelete_Click
// does.
void frmPaneAlert::DeleteAlert(const QString &sGUID)
{
    if (!m_link.host)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sGUID);
    options.Add(QStringLiteral("alert_status"), QStringLiteral("2"), QStringLiteral("data"));
    if (!m_link.host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("pm.updatealertdata"), &options)))
        throw pelk::Error(pelk::ErrorNumber::Internal, m_link.host->GetLastError());
}

void frmPaneAlert::mADelete_Click()
{
    QString key;
    if (!pdlData->GetFocusedDataItemKey(key) || key.isEmpty())
        return;
    if (!EngineUtils::ShowYesNoMsg(QStringLiteral("确定删除该提醒吗？") + QString(20, u' ') + u'\n', QStringLiteral("警告"), true))
        return;
    // An open alert item window dismisses it, so that it moves on or closes.
    if (wndAlertItem) {
        wndAlertItem->DeleteAlert(key);
        return;
    }
    // A local error object, so that a failed deletion is shown to the user without replacing what
    // LastError() reports about the pane.
    PcuErrObject err;
    if (!pelk::guard(err, [&] { DeleteAlert(key); }))
        EngineUtils::ShowErrorMsg(err.Description());
}

void frmPaneAlert::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimised window has no useful size, so the list keeps its last one. Otherwise it fills
    // the pane, but with no less than 50 by 40 pixels.
    if (isMinimized())
        return;
    pdlData->setGeometry(0, 0, qMax(50, width()), qMax(40, height()));
}
