// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMAlertItem.h"

#include "PMThisUtils.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkPlainText.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace EngineUtils = pce4::ThisUtils;
namespace Rules = PMAlertItemRules;

namespace {

// Runs the alert window, which shows one alert at a time. SetData is the way in: it has Load build
// the panel on first use, fills m_data through the rules' Load, and prvShowData puts the result on
// the widgets. The form keeps no list of alerts; it asks for neighbours through GetNextItemAction
// and GetPreviousItemAction, whose receivers must fill the strings before the emit returns. prvRun
// sends commands to the host, and prvMoveToNeighbour finds the alert to show next or leaves the
// caller to close the window.
constexpr int kWidth = 383;

// One clickable entry. The caption serves only until prvShowData writes the text that the rules'
// Show gives for the alert.
struct LinkDef {
    qint32 id;
    qint32 group;
    const char16_t *caption;
    const char *icon;
};

// The entries in the order they are built, with the skin icon each takes.
constexpr LinkDef kLinks[] = {
    {Rules::kItemDetails, Rules::kGroupActions, u"详细信息", "btn.preview"},
    {Rules::kItemCase, Rules::kGroupActions, u"打开相关卷宗", "case.mgmt"},
    {Rules::kItemContact, Rules::kGroupActions, u"查看客户信息", "con.mgmt"},
    {Rules::kItemMore, Rules::kGroupActions, u"更多操作...", "img.plussymbol"},
    {Rules::kItemEmail, Rules::kGroupMore, u"发送电子邮件", "email.compose"},
    {Rules::kItemSms, Rules::kGroupMore, u"发送短信", "pm.sendsms"},
    {Rules::kItemLetter, Rules::kGroupMore, u"启动书信撰写器", "doc.newletter"},
};

// Object names carry the numeric id: the case entry (202) is "tspAlertItem202".
QString name(const char *sPrefix, qint32 nId)
{
    return QLatin1String(sPrefix) + QString::number(nId);
}

QVBoxLayout *column(QWidget *w, int nSpacing)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(nSpacing);
    return layout;
}

} // namespace

// Builds only the outer shell. The panel waits for Load, because its delay list comes through the
// host link, which SetHostObj attaches after construction.
frmPMAlertItem::frmPMAlertItem(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_dataCtrl(std::make_unique<PcuDataCtrlHelper>()), m_now([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("frmPMAlertItem"));
    // Closing the window also deletes the object, so whoever holds a pointer to it must drop it
    // when Closed is emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("预约到期提醒"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    tspAlert = new QWidget(this);
    tspAlert->setObjectName(QStringLiteral("tspAlert"));
    tspAlert->setAutoFillBackground(true);
    outer->addWidget(tspAlert);
    setFixedWidth(kWidth);
}

frmPMAlertItem::~frmPMAlertItem()
{
    // A form that was closed has already unregistered in closeEvent; this covers one destroyed
    // without a close, for instance together with its owner.
    if (!m_closing)
        m_link.UnRegisterSkinClient(this);
}

// Needed before the first Load or SetData: the delay list is fetched and the skin registration
// made only once, so a host attached later is not asked for them.
void frmPMAlertItem::SetHostObj(IPelkHost *cIHostObj)
{
    m_link.Attach(cIHostObj);
}

// The function must not be empty, since prvAlertBase calls it without a test.
void frmPMAlertItem::SetClock(std::function<QDateTime()> fnNow)
{
    m_now = std::move(fnNow);
}

// An empty function is allowed here and puts the host's server time back in use.
void frmPMAlertItem::SetServerClock(std::function<QDateTime()> fnServerNow)
{
    m_serverNow = std::move(fnServerNow);
}

void frmPMAlertItem::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    prvInitPanel();
    // Registered after the panel is built, so that a skin handed over during the registration
    // finds the buttons and entries it has to dress.
    m_link.RegisterSkinClient(this);
    prvFitHeight();
}

// Runs once and fills m_groups and m_items, through which later code reaches the widgets by id.
// prvShowData uses what it finds there without a null test, so an id that the rules' Show returns
// must get its widget here.
void frmPMAlertItem::prvInitPanel()
{
    auto *panel = column(tspAlert, 2);
    panel->setContentsMargins(4, 4, 4, 4);

    auto *text = new QWidget(tspAlert);
    auto *actions = new QWidget(tspAlert);
    auto *more = new QWidget(tspAlert);
    auto *again = new QGroupBox(QStringLiteral("设定再次提醒时间："), tspAlert);
    const std::pair<qint32, QWidget *> groups[] = {
        {Rules::kGroupText, text}, {Rules::kGroupActions, actions}, {Rules::kGroupMore, more}, {Rules::kGroupAlertAgain, again}};
    for (const auto &[id, group] : groups) {
        group->setObjectName(name("tspAlertGroup", id));
        panel->addWidget(group);
        m_groups[id] = group;
    }
    panel->addStretch(1);

    auto *textLayout = column(text, 4);
    for (const auto &[id, caption] : {std::pair{Rules::kItemTitle, u"（标题）"}, std::pair{Rules::kItemDesc, u"（说明）"}}) {
        auto *label = new QLabel(QString::fromUtf16(caption), text);
        label->setObjectName(name("tspAlertItem", id));
        label->setWordWrap(true);
        // Alert titles and descriptions are data: without this QLabel would guess the format and
        // could render text that looks like markup.
        label->setTextFormat(Qt::PlainText);
        textLayout->addWidget(label);
        m_items[id] = label;
    }
    if (auto *title = qobject_cast<QLabel *>(m_items[Rules::kItemTitle])) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }

    auto *actionLayout = column(actions, 0);
    auto *moreLayout = column(more, 0);
    moreLayout->setContentsMargins(22, 0, 6, 4);
    for (const LinkDef &link : kLinks) {
        QWidget *owner = link.group == Rules::kGroupActions ? actions : more;
        auto *button = new QToolButton(owner);
        button->setObjectName(name("tspAlertItem", link.id));
        button->setText(QString::fromUtf16(link.caption));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCursor(Qt::PointingHandCursor);
        // A mouse click leaves the focus where it was, while Tab still reaches the entry.
        button->setFocusPolicy(Qt::TabFocus);
        // Captured by value, so each button keeps its own id after the loop has moved on.
        const qint32 id = link.id;
        connect(button, &QToolButton::clicked, this, [this, id] { tspAlert_ItemClick(id); });
        (link.group == Rules::kGroupActions ? actionLayout : moreLayout)->addWidget(button, 0, Qt::AlignLeft);
        m_items[id] = button;
    }
    // The case entry's text when it is built; each display writes the case number into it.
    m_items[Rules::kItemCase]->setProperty("Tag", QStringLiteral("打开相关卷宗 - %s"));
    m_items[Rules::kItemContact]->setProperty("Tag", QStringLiteral("查看客户信息 - %s"));
    more->setVisible(false);

    auto *againLayout = column(again, 4);
    picOffset = new QWidget(again);
    picOffset->setObjectName(QStringLiteral("picOffset"));
    auto *offsetLayout = new QHBoxLayout(picOffset);
    offsetLayout->setContentsMargins(0, 0, 0, 0);
    icOffset = new QComboBox(picOffset);
    icOffset->setObjectName(QStringLiteral("icOffset"));
    icOffset->setMinimumWidth(120);
    lblAlertTime = new QLabel(picOffset);
    lblAlertTime->setObjectName(QStringLiteral("lblAlertTime"));
    lblAlertTime->setForegroundRole(QPalette::Highlight);
    offsetLayout->addWidget(icOffset);
    offsetLayout->addWidget(lblAlertTime, 1);
    againLayout->addWidget(picOffset);
    m_items[Rules::kItemOffset] = picOffset;

    picButton = new QWidget(again);
    picButton->setObjectName(QStringLiteral("picButton"));
    auto *buttons = new QHBoxLayout(picButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    cmdPrevious = new QPushButton(picButton);
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdPrevious->setToolTip(QStringLiteral("上一个提醒"));
    cmdNext = new QPushButton(picButton);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setToolTip(QStringLiteral("下一个提醒"));
    cmdDelete = new QPushButton(QStringLiteral("删除"), picButton);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setToolTip(QStringLiteral("删除该提醒"));
    cmdAlert = new QPushButton(QStringLiteral("继续提醒"), picButton);
    cmdAlert->setObjectName(QStringLiteral("cmdAlert"));
    cmdAlert->setToolTip(QStringLiteral("到设定的时间再次提醒"));
    // Arrows until a skin gives its pictures, so that the browse buttons never show blank.
    cmdPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdNext->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    buttons->addStretch(1);
    buttons->addWidget(cmdPrevious);
    buttons->addSpacing(1);
    buttons->addWidget(cmdNext);
    buttons->addSpacing(8);
    buttons->addWidget(cmdDelete);
    buttons->addSpacing(3);
    buttons->addWidget(cmdAlert);
    againLayout->addWidget(picButton);
    m_items[Rules::kItemButtons] = picButton;
    connect(cmdPrevious, &QPushButton::clicked, this, &frmPMAlertItem::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmPMAlertItem::cmdNext_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPMAlertItem::cmdDelete_Click);
    connect(cmdAlert, &QPushButton::clicked, this, &frmPMAlertItem::cmdAlert_Click);
    setTabOrder(icOffset, cmdPrevious);
    setTabOrder(cmdPrevious, cmdNext);
    setTabOrder(cmdNext, cmdDelete);
    setTabOrder(cmdDelete, cmdAlert);

    // The delays in minutes, shortest first; zero and the negative "no alert" rows are no delay.
    auto *lists = m_link.LookupDataMgr();
    QString xml;
    if (lists && lists->GetLookupDataXml(QStringLiteral("s_s_alert_offset"), xml, QStringLiteral("_type_"), true, true)) {
        if (m_dataCtrl->LoadXml(xml) && m_dataCtrl->RemoveDataRow(QStringLiteral("_type_"), QStringLiteral("0"), QStringLiteral("<=")))
            m_dataCtrl->ImageCombo_LoadData(icOffset, QStringLiteral("_type_"), QStringLiteral("_name_"), {}, QStringLiteral("tag"));
        m_dataCtrl->ImageCombo_SelectItemByIDString(icOffset, QStringLiteral("5"));
        // The combo's signal is connected only below, so filling the list and preselecting "5"
        // refresh nothing by themselves; this one call sets the label.
        prvRefreshTimeLabel();
    }
    connect(icOffset, &QComboBox::currentIndexChanged, this, [this] { prvRefreshTimeLabel(); });
}

// Null for an id without a group, and for every id before Load.
QWidget *frmPMAlertItem::Group(qint32 nId) const
{
    const auto it = m_groups.find(nId);
    return it == m_groups.end() ? nullptr : it->second;
}

// Null for an unknown id and before Load. SetSkin can therefore look up entries at any time, as
// qobject_cast passes the null on.
QWidget *frmPMAlertItem::Item(qint32 nId) const
{
    const auto it = m_items.find(nId);
    return it == m_items.end() ? nullptr : it->second;
}

void frmPMAlertItem::prvReset()
{
    m_data = PMAlertItemData{};
}

bool frmPMAlertItem::SetData(const QString &sDataXml)
{
    // Has to come first, because prvShowData writes to the panel's widgets.
    Load();
    QString err;
    // The cast gives null when there is no engine; the rules' Load makes that an error only when
    // the row names something to read.
    const bool loaded = Rules::Load(qobject_cast<IPdaeDataAccess *>(m_link.engine.data()), m_link.host ? m_link.host->GetCurrentEmpGUID() : QString(), sDataXml, m_data, err);
    // A failed load is reported and still displayed: m_data holds what was read before the failing
    // step.
    if (!loaded)
        EngineUtils::ShowErrorMsg(err);
    try {
        prvShowData();
    } catch (...) {
        // The display shows what it could; the load's answer stands.
    }
    return loaded;
}

void frmPMAlertItem::prvShowData()
{
    // These defaults stand when there are no lookup lists or no row for the type. The empty action
    // then hides the details entry.
    QString title = QStringLiteral("提醒");
    QString action;
    if (auto *lists = m_link.LookupDataMgr()) {
        if (const PcuGeneralItemsPtr row = lists->QueryLookupDataRowData(QStringLiteral("s_s_alert_type"), QStringLiteral("_type_"),
                                                                         QString::number(m_data.alertType))) {
            title = row->GetItemValueByName(QStringLiteral("alert_title"));
            action = row->GetItemValueByName(QStringLiteral("alert_action"));
        }
    }
    setWindowTitle(title);
    const Rules::View view = Rules::Show(m_data, action);
    for (const auto &[id, entry] : view.items) {
        QWidget *w = Item(id);
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(entry.caption);
        else if (auto *button = qobject_cast<QToolButton *>(w))
            button->setText(entry.caption);
        w->setToolTip(pelk::plainToolTip(entry.toolTip));
        // An entry of the "more" group marked visible here stays unseen until its group is shown,
        // since Qt hides children along with their parent.
        w->setVisible(entry.visible);
    }
    m_groups[Rules::kGroupActions]->setVisible(view.actionsVisible);
    // Collapsed at every display: "更多操作..." opens it again.
    m_groups[Rules::kGroupMore]->setVisible(false);
    prvUpdateBrowseButtons();
    // Follows the visibility changes, because the height is worked out from the widgets that are
    // to be seen.
    prvFitHeight();
    // Sent last, when the widgets already show the alert. The GUID is empty for a row without
    // "_guid_".
    Q_EMIT CurrentItemChanged(m_data.alertGuid);
}

void frmPMAlertItem::RefreshBrowseButtonStatus()
{
    prvUpdateBrowseButtons();
}

// Asks for both neighbours only to learn whether they exist; the rows they bring are dropped. A
// GUID left empty, also because nothing is connected, disables its button.
void frmPMAlertItem::prvUpdateBrowseButtons()
{
    QString next;
    QString previous;
    QString row;
    Q_EMIT GetNextItemAction(m_data.alertGuid, next, row);
    row.clear();
    Q_EMIT GetPreviousItemAction(m_data.alertGuid, previous, row);
    // The label depends on the clock as well as on the chosen delay, so each browse or
    // RefreshBrowseButtonStatus also brings its time up to date.
    prvRefreshTimeLabel();
    // The buttons do not exist before the panel is built. Both are made together, so one test
    // covers the pair.
    if (cmdNext) {
        cmdNext->setEnabled(!next.isEmpty());
        cmdPrevious->setEnabled(!previous.isEmpty());
    }
}

// A function given to SetServerClock comes first, then the host's time. Without a live host the
// server time stays invalid, and AlertBase falls back to m_now.
QDateTime frmPMAlertItem::prvAlertBase() const
{
    // The label and the stored time from one base: a workstation clock running apart from the
    // server's would otherwise promise a time the alert does not come back at.
    const QDateTime server = m_serverNow ? m_serverNow() : m_link.Alive() ? m_link.host->GetServerTime() : QDateTime();
    return Rules::AlertBase(server, m_now());
}

void frmPMAlertItem::prvRefreshTimeLabel()
{
    // RefreshBrowseButtonStatus can lead here before Load has made the label and the combo.
    if (!lblAlertTime)
        return;
    QString id;
    qint32 minutes = 0;
    if (icOffset->currentIndex() >= 0 && m_dataCtrl->ImageCombo_GetSelectedItemIDString(icOffset, id))
        minutes = pelk::conv::strToLong(id, 0);
    // With a base of 10:50 and "15" selected the label ends in 11:05; without a selection the
    // delay is 0 and the base itself is shown. The product is taken in 64 bits, so a large delay
    // cannot overflow it.
    lblAlertTime->setText(Rules::AlertTimeLabel(prvAlertBase().addSecs(qint64(minutes) * 60)));
}

void frmPMAlertItem::prvFitHeight()
{
    // A minimized window is left alone; the next display or skin change after it is restored fits
    // it.
    if (isMinimized())
        return;
    QLayout *outer = layout();
    // Makes the layout drop its cached sizes, so that entries just hidden or shown count correctly
    // in the height asked for below.
    outer->invalidate();
    outer->activate();
    // Word-wrapped labels make the height depend on the width, so it is asked for at kWidth. A
    // result of 90 still gives a window 120 high, one of 260 gives 260.
    const int height = outer->hasHeightForWidth() ? outer->totalHeightForWidth(kWidth) : outer->totalSizeHint().height();
    setFixedSize(kWidth, qMax(height, 120));
}

bool frmPMAlertItem::prvRun(const QString &sCmdName, const PcuGeneralItems &cOptions, QString &sErr)
{
    // Without a live host the caller gets an error text to show, and nothing is called through the
    // missing pointer. sErr is written only when the answer is false.
    if (!m_link.Alive()) {
        sErr = QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)");
        return false;
    }
    if (m_link.host->RunCmd(mduPelk::GenerateCmdXml(sCmdName, &cOptions)))
        return true;
    sErr = m_link.host->GetLastError();
    return false;
}

// Does what a click on the entry does, without looking at whether the entry is visible.
void frmPMAlertItem::ClickItem(qint32 nId)
{
    tspAlert_ItemClick(nId);
}

void frmPMAlertItem::tspAlert_ItemClick(qint32 nId)
{
    // Handled before ItemCommand, which has no command for this entry and would end the click. The
    // entry gives way to the group it opens, and the window grows to fit.
    if (nId == Rules::kItemMore) {
        m_groups[Rules::kGroupMore]->setVisible(true);
        m_items[Rules::kItemMore]->setVisible(false);
        prvFitHeight();
        return;
    }
    PcuGeneralItems options;
    const QString cmd = Rules::ItemCommand(nId, m_data, options);
    if (cmd.isEmpty())
        return;
    QString err;
    if (!prvRun(cmd, options, err)) {
        EngineUtils::ShowErrorMsg(err);
        return;
    }
    // The task or appointment dialog may have changed what the alert shows.
    if (nId == Rules::kItemDetails)
        SetData(m_data.dataXml);
}

void frmPMAlertItem::cmdNext_Click()
{
    QString guid;
    QString row;
    Q_EMIT GetNextItemAction(m_data.alertGuid, guid, row);
    // Without a neighbour the alert on display stays. The update below then disables the button,
    // for example when the receiver's list has shrunk since the button was enabled.
    if (!guid.isEmpty())
        SetData(row);
    prvUpdateBrowseButtons();
}

void frmPMAlertItem::cmdPrevious_Click()
{
    QString guid;
    QString row;
    Q_EMIT GetPreviousItemAction(m_data.alertGuid, guid, row);
    if (!guid.isEmpty())
        SetData(row);
    prvUpdateBrowseButtons();
}

// Prefers the next alert to the previous one. The answer here only picks the direction; the click
// handler asks again and loads the row. It runs after the command on the displayed alert was sent,
// so receivers must still be able to place that alert's GUID.
bool frmPMAlertItem::prvMoveToNeighbour()
{
    QString guid;
    QString row;
    Q_EMIT GetNextItemAction(m_data.alertGuid, guid, row);
    if (!guid.isEmpty()) {
        cmdNext_Click();
        return true;
    }
    row.clear();
    Q_EMIT GetPreviousItemAction(m_data.alertGuid, guid, row);
    if (!guid.isEmpty()) {
        cmdPrevious_Click();
        return true;
    }
    return false;
}

// Changes the alert's status through a host command; the form itself writes nothing to the
// database. When the command fails, the alert stays on display and the answer is false.
bool frmPMAlertItem::DeleteAlert(const QString &sGUID)
{
    const QString shown = m_data.alertGuid;
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sGUID);
    // The columns to write carry "data" as third argument; guid goes without it, as it only names
    // the alert.
    options.Add(QStringLiteral("alert_status"), QStringLiteral("2"), QStringLiteral("data"));
    QString err;
    if (!prvRun(QStringLiteral("pm.updatealertdata"), options, err)) {
        EngineUtils::ShowErrorMsg(err);
        return false;
    }
    // Only deleting the alert on display moves the window on; deleting another leaves it as it is.
    if (sGUID == shown && !prvMoveToNeighbour())
        close();
    return true;
}

void frmPMAlertItem::cmdDelete_Click()
{
    DeleteAlert(m_data.alertGuid);
}

void frmPMAlertItem::cmdAlert_Click()
{
    QString id;
    // A missing selection and an empty id both stop here with the focus on the combo, so no
    // command goes out without a delay.
    if (icOffset->currentIndex() < 0 || !m_dataCtrl->ImageCombo_GetSelectedItemIDString(icOffset, id) || id.isEmpty()) {
        EngineUtils::ShowInfoMsg(QStringLiteral("请选择再次提醒时间。"), QString());
        icOffset->setFocus();
        return;
    }
    const qint32 minutes = pelk::conv::strToLong(id, 0);
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), m_data.alertGuid);
    options.Add(QStringLiteral("alert_status"), QStringLiteral("1"), QStringLiteral("data"));
    // A base of 10:00 with the id "30" sends 10:30. The base is read anew at the click, so the
    // time sent can be later than the label by as long as the label has stood.
    options.Add(QStringLiteral("alert_time"), pelk::conv::dateTimeText(prvAlertBase().addSecs(qint64(minutes) * 60)),
                QStringLiteral("data"));
    QString err;
    if (!prvRun(QStringLiteral("pm.updatealertdata"), options, err))
        EngineUtils::ShowErrorMsg(err);
    if (!prvMoveToNeighbour())
        close();
}

void frmPMAlertItem::SetSkin(IPelkSkin *cINewSkin)
{
    // A null skin changes nothing; the pictures already set stay.
    if (!cINewSkin)
        return;
    const std::pair<QPushButton *, const char *> buttons[] = {
        {cmdNext, "img.down.gif"}, {cmdPrevious, "img.up.gif"}, {cmdDelete, "btn.delete.gif"}, {cmdAlert, "pm.alert.gif"}};
    for (const auto &[button, icon] : buttons) {
        // The buttons are null until the panel is built, so a skin that comes earlier passes them
        // over.
        if (!button)
            continue;
        const QIcon picture = cINewSkin->GetSmallIcon(QLatin1String(icon), QStringLiteral("@pic"));
        // A picture the skin lacks leaves the button's icon alone, so the standard arrows remain.
        if (!picture.isNull())
            button->setIcon(picture);
    }
    // The entries show the skin's pictures only with a skin made for this panel.
    QString strip;
    // Only the presence of a value counts; the text in strip is not used further.
    const bool pictured = cINewSkin->GetOption(QStringLiteral("pm"), QStringLiteral("icons"), QStringLiteral("alerttype"), strip)
        && !strip.isEmpty();
    for (const LinkDef &link : kLinks) {
        // Unlike the buttons, the entries lose their icons when the skin lacks the option, so no
        // pictures of an earlier skin linger.
        if (auto *button = qobject_cast<QToolButton *>(Item(link.id)))
            button->setIcon(pictured ? cINewSkin->GetSmallIcon(QLatin1String(link.icon)) : QIcon());
    }
    prvFitHeight();
}

void frmPMAlertItem::closeEvent(QCloseEvent *event)
{
    // A second close event passes without another unregistration or Closed signal, and the flag
    // tells the destructor that the unregistration is done.
    if (!m_closing) {
        m_closing = true;
        // Comes before Closed, so the form is off the skin list by the time receivers react.
        m_link.UnRegisterSkinClient(this);
        Q_EMIT Closed();
    }
    event->accept();
}
