// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPaneHourCharge.h"

#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"
#include "PucDataList.h"
#include "PucListView.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// Names the items being timed, one GUID a line, while any is.
const QString kRunningFile = QStringLiteral("hourcharge.run");

// The list's key column, and the name under which a row read from the database carries its GUID.
const QString kKey = QStringLiteral("_guid_");
// Stands in the "s_end_time" column of a row that is being timed, in place of a time that would be
// out of date a second later.
const QString kRunningText = QStringLiteral("*** 进行中 ***");

// One list column as attribute texts. Unlike the rest, form may be left out of an entry and is
// then empty.
struct ColumnDef {
    const char16_t *field;
    const char16_t *caption;
    const char16_t *align;
    const char16_t *width;
    const char16_t *visible;
    const char16_t *selectable;
    const char16_t *resizable;
    const char16_t *sortable;
    // How the cells show their values (the list's "form"): amount, date, datetime; empty as they are.
    const char16_t *form = u"";
};

// Times come in two pairs. The hidden "start_time" and "end_time" feed the labels under
// prvRefreshSelection; "s_start_time" and "s_end_time" are for display, and the second may hold
// kRunningText, so it must not be parsed as a time.
constexpr ColumnDef kColumns[] = {
    {u"_guid_", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"case_guid", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"emp_guid", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"calc_flag", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"start_time", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"end_time", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"item_status", u"", u"l", u"4", u"0", u"0", u"0", u"0"},
    {u"status_icon", u"", u"l", u"22", u"1", u"0", u"0", u"1"},
    {u"case_id", u"卷宗编号", u"l", u"95", u"1", u"1", u"1", u"1"},
    {u"charge_desc", u"项目摘要", u"l", u"120", u"1", u"1", u"1", u"1"},
    {u"s_start_time", u"开始时间", u"l", u"100", u"1", u"1", u"1", u"1", u"datetime"},
    {u"s_end_time", u"结束时间", u"l", u"100", u"1", u"1", u"1", u"1", u"datetime"},
    {u"charge_minutes", u"计费时间", u"r", u"60", u"1", u"1", u"1", u"1"},
    {u"s_hour_rate", u"小时费率", u"r", u"60", u"1", u"1", u"1", u"1", u"amount"},
    {u"s_charge_fee", u"计\u3000费", u"r", u"80", u"1", u"1", u"1", u"1", u"amount"},
    {u"remark", u"备\u3000注", u"l", u"150", u"1", u"0", u"1", u"1"},
};

// The column definition: root "def", one "col" per column, written by the XML layer.
QString columnDefinition()
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const ColumnDef &column : kColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        const std::pair<const char *, QString> attributes[] = {
            {"field", QString::fromUtf16(column.field)},     {"caption", QString::fromUtf16(column.caption)},
            {"capalign", QStringLiteral("c")},               {"align", QString::fromUtf16(column.align)},
            {"width", QString::fromUtf16(column.width)},     {"visible", QString::fromUtf16(column.visible)},
            {"selectable", QString::fromUtf16(column.selectable)}, {"removable", QStringLiteral("0")},
            {"resizable", QString::fromUtf16(column.resizable)},   {"editable", QStringLiteral("0")},
            {"sortable", QString::fromUtf16(column.sortable)}};
        for (const auto &[name, value] : attributes)
            col.setAttribute(QLatin1String(name), value);
        // Tests the first character: an empty form writes no attribute at all, not an empty one.
        if (*column.form)
            col.setAttribute(QStringLiteral("form"), QString::fromUtf16(column.form));
    }
    return doc.xml();
}

// The period entries in their order; an empty key is the separator.
const std::pair<const char *, const char16_t *> kPeriods[] = {
    {"today", u"当天未统计项目"}, {"week", u"本周未统计项目"}, {"month", u"本月未统计项目"},
    {"all", u"所有未统计项目"},   {"", u"-"},                  {"custom", u"自定义日期列表……"},
};

QToolButton *button(QWidget *parent, const char *name, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFixedSize(28, 26);
    return b;
}

// The label needs autoFillBackground, as a plain QLabel does not paint the Window colour set in
// its own palette.
QLabel *timeLabel(QWidget *parent, const char *name, const QColor &colour, const QColor &back, const QString &face)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font(face);
    font.setPointSizeF(14.25);
    font.setBold(true);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Window, back);
    label->setPalette(palette);
    return label;
}

// Shows the time of day alone: five past nine on any date gives "09:05:00". A blank text or one
// that is no date gives an empty string, which prvRefreshSelection takes as the sign that there is
// no time.
QString timeOf(const QString &sText)
{
    const std::optional<QDateTime> value = sText.trimmed().isEmpty() ? std::nullopt : pelk::conv::toDateTime(sText);
    return value ? value->toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

// The ticker and the clock can both be handed in, so time can be driven from outside; without a
// factory, Qt timers are used. The ticker is made here but first started by StartOperation.
frmPaneHourCharge::frmPaneHourCharge(PMTicker::Factory cTickers, PMHourChargeRules::Clock cClock)
    : m_rules(std::move(cClock))
{
    setObjectName(QStringLiteral("frmPaneHourCharge"));
    setProperty("Tag", QStringLiteral("小时计费"));
    setFont(QFont(QStringLiteral("WenQuanYi Zen Hei"), 9));
    if (!cTickers)
        cTickers = PMTicker::QtTimers();
    tmr = cTickers(1000);
    tmr->SetHandler([this] { tmr_Timer(); });

    picCmd = new QWidget(this);
    picCmd->setObjectName(QStringLiteral("picCmd"));
    auto *cmdRow = new QHBoxLayout(picCmd);
    cmdRow->setContentsMargins(0, 0, 0, 0);
    cmdRow->setSpacing(0);
    cmdNew = button(picCmd, "cmdNew", QStringLiteral("新建项目"));
    cmdCopy = button(picCmd, "cmdCopy", QStringLiteral("复制项目"));
    cmdEdit = button(picCmd, "cmdEdit", QStringLiteral("修改"));
    cmdDelete = button(picCmd, "cmdDelete", QStringLiteral("删除"));
    cmdListPush = button(picCmd, "cmdListPush", QStringLiteral("列表内容"));
    cmdListPush->setFixedSize(41, 26);
    cmdListPush->setPopupMode(QToolButton::InstantPopup);
    mnuList = new QMenu(cmdListPush);
    mnuList->setObjectName(QStringLiteral("mnuList"));
    // The key from kPeriods serves as object name and as the action's data, and the data is what
    // PickPeriod receives. "today" starts out checked, and "custom" is shown but cannot be picked.
    for (const auto &[key, caption] : kPeriods) {
        if (!*key) {
            mnuList->addSeparator();
            continue;
        }
        QAction *entry = mnuList->addAction(QString::fromUtf16(caption));
        entry->setObjectName(QLatin1String(key));
        entry->setData(QLatin1String(key));
        entry->setCheckable(true);
        entry->setChecked(qstrcmp(key, "today") == 0);
        entry->setEnabled(qstrcmp(key, "custom") != 0);
        // The key is read back from the action when it is picked, so one handler serves all
        // periods.
        connect(entry, &QAction::triggered, this, [this, entry] { PickPeriod(entry->data().toString()); });
    }
    cmdListPush->setMenu(mnuList);
    cmdMgmt = button(picCmd, "cmdMgmt", QStringLiteral("小时收费管理"));
    cmdMgmt->setText(QStringLiteral("统计"));
    cmdMgmt->setFixedSize(40, 26);
    for (QToolButton *b : {cmdNew, cmdCopy, cmdEdit, cmdDelete, cmdListPush})
        cmdRow->addWidget(b);
    cmdRow->addSpacing(6);
    cmdRow->addWidget(cmdMgmt);

    picHour = new QWidget(this);
    picHour->setObjectName(QStringLiteral("picHour"));
    auto *hourRow = new QHBoxLayout(picHour);
    hourRow->setContentsMargins(0, 0, 0, 0);
    hourRow->setSpacing(2);
    const QColor tipBack = palette().color(QPalette::ToolTipBase);
    lblStart = timeLabel(picHour, "lblStart", palette().color(QPalette::WindowText), tipBack, QStringLiteral("Arial Narrow"));
    lblEnd = timeLabel(picHour, "lblEnd", Qt::blue, tipBack, QStringLiteral("Arial Narrow"));
    // 80 pixels hold the times in the narrow face; where it is missing the fallback face is wider.
    for (QLabel *label : {lblStart, lblEnd})
        label->setFixedSize(std::max(80, label->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 6), 24);
    cmdStart = button(picHour, "cmdStart", QStringLiteral("开始"));
    cmdStart->setText(QStringLiteral("▶"));
    cmdStop = button(picHour, "cmdStop", QStringLiteral("停止"));
    cmdStop->setText(QStringLiteral("■"));
    lblMinutes = timeLabel(picHour, "lblMinutes", Qt::green, Qt::black, QStringLiteral("Lucida Sans"));
    // Wide enough for "100:00" in the bold face.
    lblMinutes->setFixedSize(std::max(84, lblMinutes->fontMetrics().horizontalAdvance(QStringLiteral("100:00")) + 6), 25);
    for (QWidget *w : std::initializer_list<QWidget *>{lblStart, lblEnd, cmdStart, cmdStop, lblMinutes})
        hourRow->addWidget(w);
    // Both bars get their final size here, since resizeEvent takes the list's position from the
    // height of one and the right alignment from the width of the other.
    picCmd->adjustSize();
    picHour->adjustSize();

    pdlData = new PucDataList(this);
    pdlData->setObjectName(QStringLiteral("pdlData"));

    connect(cmdNew, &QToolButton::clicked, this, &frmPaneHourCharge::cmdNew_Click);
    connect(cmdCopy, &QToolButton::clicked, this, &frmPaneHourCharge::cmdCopy_Click);
    connect(cmdEdit, &QToolButton::clicked, this, &frmPaneHourCharge::cmdEdit_Click);
    connect(cmdDelete, &QToolButton::clicked, this, &frmPaneHourCharge::cmdDelete_Click);
    connect(cmdMgmt, &QToolButton::clicked, this, &frmPaneHourCharge::cmdMgmt_Click);
    connect(cmdStart, &QToolButton::clicked, this, &frmPaneHourCharge::cmdStart_Click);
    connect(cmdStop, &QToolButton::clicked, this, &frmPaneHourCharge::cmdStop_Click);
    connect(pdlData, &PucListControl::SelectionChanged, this, &frmPaneHourCharge::prvRefreshSelection);
    // Double-clicking is a shortcut for the edit button and is held to the same rule: where the
    // button is disabled for the row, nothing happens.
    connect(pdlData, &PucListControl::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (!sKey.isEmpty() && cmdEdit->isEnabled())
            cmdEdit_Click();
    });
    // The offset 100 fits the pictures SetSkin loads as 100 to 103: a row with "item_status" 2
    // shows picture 102.
    connect(pdlData, &PucDataList::DataItemChanged, this, [this](PucListView *, const QString &) {
        pdlData->UpdateDataListIcon(QStringLiteral("status_icon"), QStringLiteral("item_status"), 100);
    });
    prvInitList();
    resize(670, 159);
    // Brings buttons and labels into the state for no selected row, since no selection signal has
    // arrived yet.
    prvRefreshSelection();
}

frmPaneHourCharge::~frmPaneHourCharge()
{
    // No tick may reach the pane while it is being destroyed. End times are not written here; that
    // is done by StopOperation, which needs the host and the engine.
    tmr->Stop();
    // Docked, the pane goes with the main window, which may be released after the host.
    m_link.UnRegisterSkinClient(this);
}

void frmPaneHourCharge::prvInitList()
{
    pdlData->SetUseOddRowColor(false);
    pdlData->InitializeList(columnDefinition(), kKey);
    pdlData->SetBorderStyle(2);
}

void frmPaneHourCharge::SetHostObj(IPelkHost *cHostObj)
{
    // The old listener is let go first. Setting the same host twice would otherwise connect the
    // handlers twice, and each change would load the list and start items two times over.
    if (m_listener)
        disconnect(m_listener, nullptr, this, nullptr);
    m_link.Attach(cHostObj);
    m_listener = nullptr;
    // A null host only detaches the pane: the old listener is disconnected and no new one is
    // looked for.
    if (!cHostObj)
        return;
    if (PdsLookupDataMgr *lookup = m_link.LookupDataMgr())
        pdlData->SetLookupDataMgr(lookup);
    if (auto *listener = qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE))) {
        m_listener = listener;
        // Direct connections run the handlers inside the notifying call. m_bAnnouncing relies on
        // that: it is set only for the length of prvAnnounceUpdate's call, and a queued handler
        // would find it already reset.
        connect(listener, &DataChangeListener::DataAdded, this, &frmPaneHourCharge::DataAdded, Qt::DirectConnection);
        connect(listener, &DataChangeListener::DataUpdated, this, &frmPaneHourCharge::DataUpdated, Qt::DirectConnection);
        connect(listener, &DataChangeListener::DataDeleted, this, &frmPaneHourCharge::DataDeleted, Qt::DirectConnection);
        connect(listener, &DataChangeListener::DataListChanged, this, &frmPaneHourCharge::DataListChanged,
                Qt::DirectConnection);
    }
    m_link.RegisterSkinClient(this);
}

// Deliveries are ignored, since this pane reads its own rows from the engine in prvLoadList. For
// the same reason it has no view status to hand out or take back.
bool frmPaneHourCharge::LoadData(const QString &, bool)
{
    return true;
}

QString frmPaneHourCharge::GetDataViewStatus()
{
    return {};
}

bool frmPaneHourCharge::SetDataViewStatus(const QString &)
{
    return true;
}

bool frmPaneHourCharge::PopupItemClickCallback(qint32, qint32, const QString &, const QString &)
{
    return true;
}

void frmPaneHourCharge::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pdlData->ApplySkin(cINewSkin);
    const std::pair<QToolButton *, const char *> icons[] = {{cmdNew, "btn.add.gif"}, {cmdCopy, "btn.addnew.gif"},
                                                            {cmdEdit, "btn.edit.gif"}, {cmdDelete, "btn.delete.gif"},
                                                            {cmdListPush, "btn.refresh.gif"}};
    // A button whose icon the skin does not have keeps the one it had.
    for (const auto &[b, id] : icons) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(id), QStringLiteral("@pic"));
        if (!icon.isNull())
            b->setIcon(icon);
    }
    QString strip;
    if (cINewSkin->GetOption(QStringLiteral("icon"), QStringLiteral("small"), QStringLiteral("tools.hc_status"), strip)
        && !strip.isEmpty()) {
        const QImage icons(cINewSkin->GetDataFileFullName(strip));
        const int side = icons.height();
        PucListView *grid = pdlData->DataListControl();
        grid->RemoveAllIcons();
        // Square icons side by side, with the strip's height as their side. A strip 16 high and 64
        // wide gives pictures 100 to 103, one for each status from 0 to 3; a shorter strip gives
        // fewer, and an image that did not load gives none.
        for (int n = 0; side > 0 && n < 4 && (n + 1) * side <= icons.width(); ++n)
            grid->AddPicture(100 + n, QPixmap::fromImage(icons.copy(n * side, 0, side, side)));
        pdlData->UpdateDataListIcon(QStringLiteral("status_icon"), QStringLiteral("item_status"), 100);
    }
}

QString frmPaneHourCharge::prvEmpGUID() const
{
    return m_link.host ? m_link.host->GetCurrentEmpGUID() : QString();
}

// An empty path means that there is no host or that it named no user folder. Loading then finds no
// items and saving does nothing, so timing works without the file.
QString frmPaneHourCharge::prvRunningFile() const
{
    QString folder;
    if (!m_link.host || !m_link.host->QueryData(QStringLiteral("@userfolder"), folder) || folder.isEmpty())
        return {};
    return QDir(folder).filePath(kRunningFile);
}

// A missing or unreadable file counts as nothing interrupted. Lines are trimmed, so other line
// ends do no harm, and blank lines are skipped.
QStringList frmPaneHourCharge::prvLoadRunning() const
{
    QFile file(prvRunningFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList items;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString guid = QString::fromUtf8(line).trimmed();
        if (!guid.isEmpty())
            items.append(guid);
    }
    return items;
}

// Writes the items being timed together with the interrupted ones not yet answered for; otherwise
// starting one item would make the file forget the others. With A running and "a" and B
// interrupted, the file names A and B, as letter case does not count.
void frmPaneHourCharge::prvSaveRunning()
{
    const QString path = prvRunningFile();
    if (path.isEmpty())
        return;
    QStringList items = m_rules.Running();
    for (const QString &guid : std::as_const(m_interrupted)) {
        if (!items.contains(guid, Qt::CaseInsensitive))
            items.append(guid);
    }
    // With nothing left to name the file goes away, so the next start asks no questions.
    if (items.isEmpty()) {
        QFile::remove(path);
        return;
    }
    // Only a hint for the next start: a file that cannot be written costs that hint, not the timing.
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile replaces the old file only on commit, so a program that ends in the middle of
    // writing leaves the former list whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(items.join(u'\n').toUtf8());
        file.commit();
    }
}

// The order matters. The file is read first, so that the list can show its items as stopped; the
// list load also fetches the engine that the questions need; the ticker starts last, so no tick
// runs while a question is open.
void frmPaneHourCharge::StartOperation()
{
    m_interrupted = prvLoadRunning();
    PickPeriod(QStringLiteral("today"));
    prvAskInterruptedAtLogOn();
    tmr->Start();
}

void frmPaneHourCharge::prvAskInterruptedAtLogOn()
{
    // Left as timed, such an item is taken for one a live stopwatch times: no settlement bills it and
    // nothing would ever stop it. Each is settled with its owner now, one after the other.
    const QStringList items = m_interrupted;
    // Walks a copy, because prvTakeInterrupted removes entries from m_interrupted on the way.
    for (const QString &guid : items) {
        QString rowXml;
        // A read that failed was shown; the item stays cut short, and 开始 asks about it.
        if (!prvGetHourChargeItem(guid, rowXml))
            continue;
        PcuGeneralItems row;
        row.Parse(rowXml);
        // Taken off the list before its fate is decided, so each of the ways out below leaves it
        // behind and cmdStart_Click will not ask about it a second time.
        prvTakeInterrupted(guid);
        if (row.GetItemValueByName(QStringLiteral("_guid_")).isEmpty())
            continue; // removed meanwhile, or no longer the user's to see
        // Any one of three signs is enough: a calculation flag other than 0, a statistics GUID, or
        // status 3. Asking about such an item would be pointless, as its end time can no longer be
        // changed.
        const bool settled = pelk::conv::strToLong(row.GetItemValueByName(QStringLiteral("calc_flag")), 0) != 0
                             || !row.GetItemValueByName(QStringLiteral("stat_guid")).isEmpty()
                             || PMHourChargeRules::ItemStatus(row.GetItemValueByName(QStringLiteral("item_status"))) == 3;
        if (settled) {
            // Billed elsewhere up to its last write: told as a write that finds it settled tells it.
            prvTimingRefused(guid, true, true);
            continue;
        }
        // No time lost (the program came back within the second): nothing to ask, it ends where it is.
        if (!prvAskInterrupted(guid, row))
            prvEndInterrupted(guid);
    }
}

// Ends the pane's work in three steps: a last write for all running items, then the stop of each
// one, then an emptied list. Items refused in the first step are no longer running and so are not
// stopped again.
void frmPaneHourCharge::StopOperation()
{
    tmr->Stop();
    // A timing found settled is told as the tick tells it, without offering a copy: the user is leaving.
    prvUpdateRunningEndTimes(false);
    // A copy of the list, since prvStopItem takes each item out of the running ones. The stops are
    // not announced.
    const QStringList running = m_rules.Running();
    for (auto it = running.crbegin(); it != running.crend(); ++it)
        prvStopItem(*it, false);
    pdlData->LoadWellFormatData(QString());
    prvRefreshSelection();
}

void frmPaneHourCharge::PickPeriod(const QString &sKey)
{
    // A key the rules do not accept changes neither the marks nor the list.
    if (!m_rules.PickPeriod(sKey))
        return;
    // A checkable action flips its own mark when clicked, and the others keep theirs. Setting
    // every entry anew leaves exactly the chosen period marked.
    for (QAction *entry : mnuList->actions())
        entry->setChecked(entry->data().toString() == sKey);
    prvLoadList({});
}

// Loads the unsettled items of the chosen period and puts the focus on sSelectKey. Errors are
// shown here and answered with false, so callers may ignore the result; they must not expect an
// exception.
bool frmPaneHourCharge::prvLoadList(const QString &sSelectKey)
{
    try {
        QObject *object = nullptr;
        // Each load asks the host for the engine again and keeps it in the link, where the
        // single-item calls pick it up. If the host gives none, the one from before is used.
        if (m_link.host && m_link.host->QueryObject(HOID_PDAENGINE, object))
            m_link.engine = object;
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_link.engine.data());
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), QString());
        params.Add(QStringLiteral("empguid"), prvEmpGUID());
        params.Add(QStringLiteral("startdate"), m_rules.PeriodStartText());
        params.Add(QStringLiteral("enddate"), m_rules.PeriodEndText());
        params.Add(QStringLiteral("calcflag"), QStringLiteral("0"));
        QString xml;
        if (!engine->SimpleGetDataItem(QStringLiteral("case.gethourchargeitems"), &params, xml))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
        pdlData->LoadWellFormatData(xml, sSelectKey);
        // The rows just loaded carry the stored status and end time, so the marks of the running
        // items have to be set again after every load.
        for (const QString &guid : m_rules.Running())
            prvUpdateListRow(guid, 1, {});
        // Stored as timed, but nothing times it until its owner has answered for it.
        for (const QString &guid : std::as_const(m_interrupted)) {
            // An interrupted item that is being timed again keeps the running mark set just above.
            if (!m_rules.IsRunning(guid))
                prvUpdateListRow(guid, 2, {});
        }
        prvRefreshSelection();
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// True means that the query went through, not that the item exists: for a removed item the row
// comes back without its data, and callers have to check for that. A failure has already been
// shown to the user when this answers false.
bool frmPaneHourCharge::prvGetHourChargeItem(const QString &sGUID, QString &sRowXml)
{
    try {
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_link.engine.data());
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sGUID);
        params.Add(QStringLiteral("empguid"), prvEmpGUID());
        if (!engine->SimpleGetDataItem(QStringLiteral("case.gethourchargeitem"), &params, sRowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// Writes an item's end time and tells three results apart. Stored comes with the row as it now is;
// Refused means the call worked but the item was not there to be written; Failed means the call
// itself broke down, and its message has been shown.
PMHourChargeRules::Written frmPaneHourCharge::prvUpdateItemEndTime(const QString &sGUID, QString &sRowXml,
                                                                   PMHourChargeRules::EndWrite eWrite)
{
    sRowXml.clear();
    try {
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_link.engine.data());
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sGUID);
        params.Add(QStringLiteral("empguid"), prvEmpGUID());
        // Tells the command which write this is: a timing that goes on, a stop, or a close that
        // keeps the end time already stored.
        params.Add(QStringLiteral("timing"), PMHourChargeRules::TimingParam(eWrite));
        const bool called =
            engine->SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitemendtime"), &params, &sRowXml, true);
        if (!called)
            throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
        return PMHourChargeRules::Outcome(called, sRowXml);
    } catch (...) {
        // An empty row lets prvUpdateListRow fall back on the row in the list and keeps
        // prvAnnounceUpdate from sending anything.
        sRowXml.clear();
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return PMHourChargeRules::Written::Failed;
    }
}

void frmPaneHourCharge::prvStartItem(const QString &sGUID)
{
    // Entered as running and saved to the file before the first write, so the item is known at the
    // next start even if the program ends during the call. A write that fails does not undo this:
    // the item goes on being timed and a later tick writes again. Only a refusal ends it.
    m_rules.AddRunning(sGUID);
    prvSaveRunning();
    QString row;
    if (prvUpdateItemEndTime(sGUID, row, PMHourChargeRules::EndWrite::Timing) == PMHourChargeRules::Written::Refused) {
        prvTimingRefused(sGUID, true, true);
        return;
    }
    prvUpdateListRow(sGUID, 1, row);
    prvAnnounceUpdate(sGUID, row);
}

void frmPaneHourCharge::prvStopItem(const QString &sGUID, bool bAnnounce)
{
    // An item that is not running is left alone, so calling this twice writes only one stop.
    if (!m_rules.RemoveRunning(sGUID))
        return;
    prvSaveRunning();
    QString row;
    if (prvUpdateItemEndTime(sGUID, row, PMHourChargeRules::EndWrite::Stop) == PMHourChargeRules::Written::Refused) {
        // Stopped by the user, or by the log-off: there is no timing to go on with.
        prvTimingRefused(sGUID, true, false);
        return;
    }
    // Also reached when the write failed: the item is no longer timed either way, so its row is
    // shown as stopped, with the values the list already has.
    prvUpdateListRow(sGUID, 2, row);
    if (bAnnounce)
        prvAnnounceUpdate(sGUID, row);
}

// The one way out for a timing whose item can no longer be written. It removes the item from the
// running ones, where a caller has not done so already, reloads the list, and then tells the user
// if bTell is set. bOfferCopy adds the question whether to go on with a copy.
void frmPaneHourCharge::prvTimingRefused(const QString &sGUID, bool bTell, bool bOfferCopy)
{
    m_rules.RemoveRunning(sGUID);
    prvSaveRunning();
    QString key;
    pdlData->GetFocusedDataItemKey(key);
    // A settled item leaves the list; one changed elsewhere shows as it is now.
    prvLoadList(key);
    if (!bTell)
        return;
    QString rowXml;
    if (!prvGetHourChargeItem(sGUID, rowXml))
        return;
    // A row that comes back means that the item still exists and was settled; none means that it
    // was removed. The text differs, and a copy is offered only in the first case, as there must
    // be something to copy.
    const bool stillThere = PMHourChargeRules::Outcome(true, rowXml) == PMHourChargeRules::Written::Stored;
    const bool ask = bOfferCopy && stillThere;
    const QString text = PMHourChargeRules::RefusedText(stillThere, ask);
    if (!ask) {
        EngineUtils::ShowErrorMsg(text);
        return;
    }
    // As after a timing the program's end cut short: the time from now on goes on a copy.
    if (EngineUtils::ShowYesNoMsg(text, {}, true))
        prvCopyItem(sGUID);
}

bool frmPaneHourCharge::prvEngineBusy() const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_link.engine.data());
    // Without an engine the answer is not busy; the write then goes ahead and reports the missing
    // engine itself.
    return engine && engine->IsMovingFile();
}

void frmPaneHourCharge::prvAnnounceUpdate(const QString &sGUID, const QString &sRowXml)
{
    auto *listener = qobject_cast<DataChangeListener *>(m_listener.data());
    // After a failed write there is no row, and so nothing to tell the other listeners.
    if (!listener || sRowXml.isEmpty())
        return;
    // The notice also comes back to this pane's DataUpdated. The flag makes it pass over its own
    // notice, whose row is already in the list.
    m_bAnnouncing = true;
    QString param = sRowXml;
    qint32 flag = 0;
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_CASEHOURCHARGE, sGUID, &param, &flag);
    m_bAnnouncing = false;
}

void frmPaneHourCharge::prvUpdateRunningEndTimes(bool bOfferCopy)
{
    QStringList refused;
    // A write that failed changes nothing here: the item stays among the running ones and is tried
    // again at the next write that is due.
    for (const QString &guid : m_rules.Running()) {
        QString row;
        const PMHourChargeRules::Written written = prvUpdateItemEndTime(guid, row, PMHourChargeRules::EndWrite::Timing);
        if (written == PMHourChargeRules::Written::Stored)
            prvUpdateListRow(guid, 1, row);
        else if (written == PMHourChargeRules::Written::Refused)
            refused << guid;
    }
    // Told after every item was written: a question left open holds no other item's write back.
    for (const QString &guid : std::as_const(refused))
        prvTimingRefused(guid, true, bOfferCopy);
}

// Replaces one row of the list without loading it all. An empty sRowXml keeps the values on screen
// and changes just the status. An item outside the shown period has no row and is passed over,
// although its timing goes on.
void frmPaneHourCharge::prvUpdateListRow(const QString &sGUID, qint32 nStatus, const QString &sRowXml)
{
    QString current;
    if (!pdlData->GetDataItem(sGUID, current))
        return;
    PcuGeneralItems row;
    if (!row.Parse(sRowXml.isEmpty() ? current : sRowXml))
        return;
    // The status is set from what the pane knows, whatever the row says, as the stored one does
    // not tell a live timing from an interrupted one. With 1 the row also gets the running text
    // and, by the offset of 100, picture 101.
    row.SetItemValueByName(QStringLiteral("item_status"), QString::number(nStatus));
    if (nStatus == 1)
        row.SetItemValueByNameAdd(QStringLiteral("s_end_time"), kRunningText);
    QString xml;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
        return;
    pdlData->UpdateDataItem(xml, false);
    pdlData->UpdateDataListIcon(QStringLiteral("status_icon"), QStringLiteral("item_status"), 100);
    // The changed row may be the focused one, whose buttons and labels depend on its status.
    prvRefreshSelection();
}

// Sets buttons and labels from the focused row. It runs on each change of selection and after each
// change of a row or of the list, so that the buttons do not offer what the row's state rules out.
void frmPaneHourCharge::prvRefreshSelection()
{
    QString key;
    QString rowXml;
    pdlData->GetFocusedDataItemKey(key, &rowXml);
    PcuGeneralItems row;
    if (!key.isEmpty())
        row.Parse(rowXml);
    // With no row the status is -1, which is different from each of the statuses 0 to 3.
    const qint32 status = key.isEmpty() ? -1 : PMHourChargeRules::ItemStatus(row.GetItemValueByName(QStringLiteral("item_status")));
    const bool running = !key.isEmpty() && m_rules.IsRunning(key);
    const PMHourChargeRules::Buttons buttons = PMHourChargeRules::Enabling(!key.isEmpty(), status, running);
    cmdCopy->setEnabled(buttons.copy);
    cmdEdit->setEnabled(buttons.edit);
    cmdDelete->setEnabled(buttons.del);
    cmdStart->setEnabled(buttons.start);
    cmdStop->setEnabled(buttons.stop);
    const QString start = row.GetItemValueByName(QStringLiteral("start_time"));
    const QString end = row.GetItemValueByName(QStringLiteral("end_time"));
    lblStart->setText(timeOf(start));
    // The label shows only the time of day, so the full text with its date is kept in "Tag".
    // tmr_Timer reads it from there to work out the minutes, which also holds for a timing that
    // runs past midnight.
    lblStart->setProperty("Tag", lblStart->text().isEmpty() ? QString() : start);
    lblEnd->setText(timeOf(end));
    lblEnd->setProperty("Tag", lblEnd->text().isEmpty() ? QString() : end);
    lblMinutes->setText(PMHourChargeRules::MinutesText(
        pelk::conv::strToLong(row.GetItemValueByName(QStringLiteral("charge_minutes")), 0)));
}

// Runs once a second. The labels move with every tick, while the end times are written only when
// the rules say that a write is due.
void frmPaneHourCharge::tmr_Timer()
{
    // Off while the tick runs: a message shown here holds the next tick back.
    tmr->Stop();
    // While a stored file moves the engine refuses the call: the write waits for the next tick.
    const bool write = m_rules.Tick(prvEngineBusy());
    QString key;
    pdlData->GetFocusedDataItemKey(key);
    // Only the focused item has labels to move. Its row in the list is not touched between writes,
    // so the minutes are worked out here from the start time and the rules' clock.
    if (!key.isEmpty() && m_rules.IsRunning(key)) {
        const QDateTime now = m_rules.Now();
        lblEnd->setProperty("Tag", pelk::conv::dateTimeText(now));
        lblEnd->setText(now.toString(QStringLiteral("HH:mm:ss")));
        const std::optional<QDateTime> start = pelk::conv::toDateTime(lblStart->property("Tag").toString());
        // Without a readable start time the label shows zero minutes.
        lblMinutes->setText(PMHourChargeRules::MinutesText(start ? PMHourChargeRules::ElapsedMinutes(*start, now) : 0));
    }
    // Done after the labels, as a refused item may open a question that holds up the rest of the
    // tick.
    if (write)
        prvUpdateRunningEndTimes(true);
    tmr->Start();
}

// Sends a command with its options to the host. The list is not changed here: a new, changed or
// deleted item comes back through the data change listener, which loads it again.
void frmPaneHourCharge::prvRunCommand(const QString &sName, const std::vector<std::pair<QString, QString>> &cOptions)
{
    if (!m_link.host)
        return;
    PcuGeneralItems options;
    for (const auto &[name, value] : cOptions)
        options.Add(name, value);
    const QString cmd = mduPelk::GenerateCmdXml(sName, &options);
    // A refusal would otherwise pass unseen: the host's reason goes to the engine's error box.
    if (!m_link.host->RunCmd(cmd))
        EngineUtils::ShowErrorMsg(m_link.host->GetLastError());
}

// The new item is proposed for the case of the focused row; with no row focused the case stays
// empty for the user to choose.
void frmPaneHourCharge::cmdNew_Click()
{
    QString key;
    QString rowXml;
    pdlData->GetFocusedDataItemKey(key, &rowXml);
    PcuGeneralItems row;
    if (!key.isEmpty())
        row.Parse(rowXml);
    prvRunCommand(QStringLiteral("case.newhourcharge"), {{QStringLiteral("emp_guid"), prvEmpGUID()},
                                                         {QStringLiteral("case_guid"), row.GetItemValueByName(QStringLiteral("case_guid"))},
                                                         {QStringLiteral("case_input"), QStringLiteral("1")},
                                                         {QStringLiteral("emp_select"), QStringLiteral("0")},
                                                         {QStringLiteral("hour_rate_input"), QStringLiteral("0")}});
}

void frmPaneHourCharge::cmdCopy_Click()
{
    QString key;
    pdlData->GetFocusedDataItemKey(key);
    if (key.isEmpty()) {
        EngineUtils::ShowErrorMsg(QStringLiteral("请先选择要复制的项目。"));
        return;
    }
    prvCopyItem(key);
}

// Takes the GUID as a parameter and does not look at the focus, because after a refusal or an
// interrupted timing the item to copy may not be the focused one.
void frmPaneHourCharge::prvCopyItem(const QString &sGUID)
{
    prvRunCommand(QStringLiteral("case.copyhourcharge"), {{QStringLiteral("emp_guid"), prvEmpGUID()},
                                                          {QStringLiteral("guid"), sGUID},
                                                          {QStringLiteral("case_input"), QStringLiteral("1")},
                                                          {QStringLiteral("emp_select"), QStringLiteral("0")},
                                                          {QStringLiteral("hour_rate_input"), QStringLiteral("0")}});
}

void frmPaneHourCharge::cmdEdit_Click()
{
    QString key;
    pdlData->GetFocusedDataItemKey(key);
    if (key.isEmpty())
        return;
    if (m_rules.IsRunning(key)) {
        if (!EngineUtils::ShowYesNoMsg(QStringLiteral("正在计时的项目不可以修改，停止计时进行修改吗？"), {}, true))
            return;
        // Stopped before the dialog opens, so that no tick writes an end time while the user is
        // editing the item. The key was read beforehand, as a refused stop loads the list again
        // and may move the focus.
        prvStopItem(key);
    }
    prvRunCommand(QStringLiteral("case.edithourcharge"), {{QStringLiteral("guid"), key}});
}

void frmPaneHourCharge::cmdDelete_Click()
{
    QString key;
    pdlData->GetFocusedDataItemKey(key);
    if (key.isEmpty())
        return;
    // The user is asked once in either case; the wording tells him when the item is still being
    // timed. Such an item is stopped before the command goes out.
    if (m_rules.IsRunning(key)) {
        if (!EngineUtils::ShowYesNoMsg(QStringLiteral("该项目正在计时，确定删除吗？"), {}, true))
            return;
        prvStopItem(key);
    } else if (!EngineUtils::ShowYesNoMsg(QStringLiteral("你确定删除该计费项目吗？"), {}, true)) {
        return;
    }
    prvRunCommand(QStringLiteral("case.delhourcharge"), {{QStringLiteral("guid"), key}});
}

void frmPaneHourCharge::cmdMgmt_Click()
{
    prvRunCommand(QStringLiteral("case.sumhourcharge"), {});
}

void frmPaneHourCharge::cmdStart_Click()
{
    QString key;
    pdlData->GetFocusedDataItemKey(key);
    if (key.isEmpty() || m_rules.IsRunning(key))
        return;
    QString rowXml;
    // Read afresh and not taken from the list, since the decision rests on the stored end time and
    // on the current time that comes with the same row.
    if (!prvGetHourChargeItem(key, rowXml))
        return;
    PcuGeneralItems row;
    row.Parse(rowXml);
    // The first call also takes the item off the interrupted ones, and the second asks only for
    // such an item. When no time was lost nothing is asked, and the ordinary rule below decides.
    if (prvTakeInterrupted(key) && prvAskInterrupted(key, row))
        return;
    // An item stopped only a short while ago may go on, which charges the pause as well. After
    // that it stays closed, and the message with its limit of three minutes offers a copy instead.
    if (!PMHourChargeRules::MayStartAgain(row.GetItemValueByName(QStringLiteral("end_time")),
                                          row.GetItemValueByName(QStringLiteral("cur_time")))) {
        if (EngineUtils::ShowYesNoMsg(QStringLiteral("该项目已经停止超过３分钟，不可以再开始。需要复制一个项目吗？"), {}, true))
            cmdCopy_Click();
        return;
    }
    prvStartItem(key);
}

// Tests and removes in one step: true means that the item was interrupted and is now in the
// caller's hands. The file is written at once to match.
bool frmPaneHourCharge::prvTakeInterrupted(const QString &sGUID)
{
    for (qsizetype i = 0; i < m_interrupted.size(); ++i) {
        if (m_interrupted.at(i).compare(sGUID, Qt::CaseInsensitive) == 0) {
            m_interrupted.removeAt(i);
            prvSaveRunning();
            return true;
        }
    }
    return false;
}

// Returns true when the matter was settled with the user, whichever way he answered, and false
// when there was nothing to ask, which leaves the next step to the caller.
bool frmPaneHourCharge::prvAskInterrupted(const QString &sGUID, const PcuGeneralItems &cRow)
{
    const QString end = cRow.GetItemValueByName(QStringLiteral("end_time"));
    const QString now = cRow.GetItemValueByName(QStringLiteral("cur_time"));
    const qint64 gap = PMHourChargeRules::SecondsBetween(end, now);
    // With an end at 10:00:00 and now at 10:05:30 the gap is 330 seconds and the question comes
    // up. Equal times, or an end later than now, give no gap.
    if (gap <= 0)
        return false;
    // The end time is the last moment the program was known to run for the item: the time after it
    // is charged only when the user says so.
    const QString question =
        QStringLiteral("程序上次结束时该项目正在计时，此后程序有%1没有运行（%2 至 %3）。\n"
                       "这段时间计入该项目吗？选“是”计入并继续计时；选“否”不计入，该项目在 %2 结束。")
            .arg(PMHourChargeRules::SpanText(gap), end, now);
    if (EngineUtils::ShowYesNoMsg(question, {}, true)) {
        // Yes starts the timing again, and its first write moves the end time to now, so the gap
        // is charged.
        prvStartItem(sGUID);
        return true;
    }
    // No closes the item at its old end before the copy is offered, so the item is closed even if
    // the copy is declined.
    prvEndInterrupted(sGUID);
    if (EngineUtils::ShowYesNoMsg(QStringLiteral("需要复制一个项目继续计时吗？"), {}, true))
        prvCopyItem(sGUID);
    return true;
}

void frmPaneHourCharge::prvEndInterrupted(const QString &sGUID)
{
    // Its timing is over: marked stopped at the end it has, so that nothing takes it for timed and the
    // next settlement bills it.
    QString row;
    const PMHourChargeRules::Written written = prvUpdateItemEndTime(sGUID, row, PMHourChargeRules::EndWrite::KeepEnd);
    if (written == PMHourChargeRules::Written::Stored) {
        prvUpdateListRow(sGUID, 2, row);
        prvAnnounceUpdate(sGUID, row);
    } else if (written == PMHourChargeRules::Written::Refused) {
        // Settled or removed meanwhile: nothing is timed, the list shows what is there.
        prvTimingRefused(sGUID, false, false);
    }
}

void frmPaneHourCharge::cmdStop_Click()
{
    QString key;
    pdlData->GetFocusedDataItemKey(key);
    // The button may have been enabled for a timing that has ended since, so the running state is
    // asked again.
    if (!key.isEmpty() && m_rules.IsRunning(key))
        prvStopItem(key);
}

void frmPaneHourCharge::DataAdded(qint32, const QString &sDataID, const QString &sDataItemXml)
{
    // The list is loaded before the timing starts, so that the new item's row is there to be
    // marked as running. Its key as the selection also gives it the focus.
    prvLoadList(sDataID);
    if (PMHourChargeRules::StartsAtOnce(sDataItemXml))
        prvStartItem(sDataID);
}

void frmPaneHourCharge::DataUpdated(qint32, const QString &sDataID, const QString &sDataItemXml)
{
    // The pane's own notice, sent while a start or stop is being announced. Without this return
    // each of them would load the whole list again, although the row is already up to date.
    if (m_bAnnouncing)
        return;
    // The item dialog's row carries "start_flag" ("立即开始") for an edit too.
    prvLoadList(sDataID);
    if (PMHourChargeRules::StartsAtOnce(sDataItemXml))
        prvStartItem(sDataID);
}

void frmPaneHourCharge::DataDeleted(qint32, const QString &sDataID, const QString &)
{
    // An item deleted anywhere is timed no more: its end time has nowhere to go.
    m_rules.RemoveRunning(sDataID);
    // The focused row may be the one that was deleted, so no key is given to select.
    prvLoadList({});
}

void frmPaneHourCharge::DataListChanged(qint32, QString &, qint32)
{
    // Settled items leave the list, whoever settled them; the focused row stays focused when it stays.
    QString key;
    // Read before the load, which replaces the rows and with them the focus.
    pdlData->GetFocusedDataItemKey(key);
    prvLoadList(key);
}

void frmPaneHourCharge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Below 400 by 80 the contents keep that size and are cut off by the pane's edge, so the two
    // bars are not pushed over each other without limit.
    const int w = std::max(width(), 400);
    const int h = std::max(height(), 80);
    picCmd->move(0, 0);
    // Set against the right edge: with a pane 670 wide and a bar of 250 it starts at 420.
    picHour->move(w - picHour->width(), picCmd->y());
    // The list takes what is left under the button bar, with a gap of 4. With a bar 26 high and a
    // pane 159 high it starts at 30 and is 129 high.
    pdlData->setGeometry(picCmd->x(), picCmd->y() + picCmd->height() + 4, w - 2 * picCmd->x(),
                         h - picCmd->y() - picCmd->height() - 4);
}
