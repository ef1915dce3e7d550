// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLPMMgmt.h"

#include "PMMgmtRules.h"
#include "PelkAgenda.h"
#include "PelkMonthPicker.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucMenuButton.h"

#include "PelkConvert.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

namespace rules = phost::PMMgmtRules;

// The smallest layout area.
constexpr QSize kMinArea(500, 400);
// The design's buttons: 1155 × 345 and 600 × 345 twips.
constexpr QSize kButton(77, 23);
// The smaller start size is for the two view buttons, which lose their caption once the skin
// supplies a picture.
constexpr QSize kViewButton(40, 23);

// Hands the action back so that an entry can be created, named and stored in one expression.
QAction *named(QAction *action, const char *name)
{
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// Builds the widgets and their connections but reads no data. The data class gets the agenda's
// model only in InitWindow, and the first rows are read in AfterFirstSkin; until then the
// selection queries answer "nothing selected".
frmCHLPMMgmt::frmCHLPMMgmt(QWidget *parent)
    : frmMgmtFrame(QStringLiteral("frmCHLPMMgmt"), kMinArea, FramePanes::PanesOnly, parent)
{
    setObjectName(QStringLiteral("frmCHLPMMgmt"));
    setWindowTitle(QStringLiteral("日程管理"));
    picCal = AddPane(QStringLiteral("picCal"));
    picList = AddPane(QStringLiteral("picList"));
    // Left at least 240 × 200, right 180 × 200.
    SetPaneMinimums({QSize(240, 200), QSize(180, 200)});

    calPM = new PelkAgenda(picCal);
    calPM->setObjectName(QStringLiteral("calPM"));
    // The given size is a minimum for the width only; the height stays as given. With a 77 × 23
    // button, a caption that needs 90 pixels gives 90 × 23, and one that needs 60 gives 77 × 23.
    const auto button = [](const char *name, const QString &text, QWidget *pane, QSize size) {
        QPushButton *b = phost::mgmt::button(QLatin1String(name), text, pane);
        b->resize(size.expandedTo(QSize(b->sizeHint().width(), size.height())));
        return b;
    };
    cmdViewApp = button("cmdViewApp", rules::ViewName(PAV_DAY), picCal, kViewButton);
    cmdAddApp = button("cmdAddApp", QStringLiteral("新建"), picCal, kButton);
    cmdEditApp = button("cmdEditApp", QStringLiteral("修改"), picCal, kButton);
    cmdDelApp = button("cmdDelApp", QStringLiteral("删除"), picCal, kButton);
    dtpPM = new PelkMonthPicker(picList);
    dtpPM->setObjectName(QStringLiteral("dtpPM"));
    ptlPM = new PucTaskList(picList);
    ptlPM->setObjectName(QStringLiteral("ptlPM"));
    // The visible half of a pair: this button is what the user sees and clicks, while the hidden
    // cmdViewTask beside it holds the menu entries and their check marks.
    cmdViewTaskPush = button("cmdViewTaskPush", rules::TaskViewName(PTL_VIEW_GROUPBYCASE), picList, kViewButton);
    cmdViewTask = new PucMenuButton(picList);
    cmdViewTask->setObjectName(QStringLiteral("cmdViewTask"));
    cmdViewTask->resize(kViewButton);
    cmdViewTask->hide();
    cmdAddTask = button("cmdAddTask", QStringLiteral("新建"), picList, kButton);
    cmdEditTask = button("cmdEditTask", QStringLiteral("修改"), picList, kButton);
    cmdDelTask = button("cmdDelTask", QStringLiteral("删除"), picList, kButton);
    // Has to run before the model's signals are connected below: calPM_SelectionChanged and
    // calPM_ViewChanged use the menu's actions without testing them for null.
    prvBuildMenu();

    // The Tab key follows this order. setTabOrder links just two widgets, so the loop chains
    // neighbours: twelve entries give eleven calls, each starting from the widget the last one
    // ended with.
    QWidget *order[] = {calPM, cmdViewApp, cmdAddApp, cmdEditApp, cmdDelApp, dtpPM,
                        cmdViewTaskPush, cmdViewTask, cmdAddTask, cmdEditTask, cmdDelTask, ptlPM};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The panes can change size without the window doing so, so their own resize events drive the
    // layout (see eventFilter).
    picCal->installEventFilter(this);
    picList->installEventFilter(this);

    connect(cmdAddApp, &QPushButton::clicked, this, [this] { NewApp(); });
    connect(cmdEditApp, &QPushButton::clicked, this, [this] { EditApp(); });
    connect(cmdDelApp, &QPushButton::clicked, this, [this] { DeleteApp(); });
    // This menu opens from the button's top left corner and so covers it; the task menu further
    // down opens below its button.
    connect(cmdViewApp, &QPushButton::clicked, this,
            [this] { mAppViewMode->popup(cmdViewApp->mapToGlobal(QPoint(0, 0))); });
    connect(cmdAddTask, &QPushButton::clicked, this, [this] { NewTask(); });
    connect(cmdEditTask, &QPushButton::clicked, this, [this] { cmdEditTask_Click(); });
    connect(cmdDelTask, &QPushButton::clicked, this, [this] { cmdDelTask_Click(); });
    connect(cmdViewTaskPush, &QPushButton::clicked, this,
            [this] { cmdViewTask->DropDown(cmdViewTaskPush->mapToGlobal(QPoint(0, cmdViewTaskPush->height()))); });
    connect(cmdViewTask, &PucMenuButton::ItemClicked, this, [this](const QString &sKey, qint32) { cmdViewTask_ItemClicked(sKey); });

    PelkAgendaModel &model = calPM->Model();
    connect(&model, &PelkAgendaModel::SelectionChanged, this, [this] { calPM_SelectionChanged(); });
    connect(&model, &PelkAgendaModel::ViewChanged, this, [this](qint32 nType) { calPM_ViewChanged(nType); });
    // The way a drag in the agenda reaches the database: ItemChanged, then calPM_ItemChanged, then
    // UpdateAppData.
    connect(&model, &PelkAgendaModel::ItemChanged, this, [this](const PelkAgendaItem &item) { calPM_ItemChanged(item); });
    connect(calPM, &PelkAgenda::ContextMenuRequested, this,
            [this](const QPoint &pt, const QPoint &global) { calPM_ContextMenu(pt, global); });
    connect(calPM, &PelkAgenda::DblClicked, this, [this](const QPoint &pt) { calPM_DblClick(pt); });
    // The key code travels by reference, so the handler can change it for the agenda. That works
    // only while the slot runs directly inside the signal; a queued connection would break it.
    connect(calPM, &PelkAgenda::KeyDown, this, [this](qint32 &code, qint32 shift) { calPM_KeyDown(code, shift); });
    connect(dtpPM, &PelkMonthPicker::SelectionChanged, this, [this] { dtpPM_SelectionChanged(); });
    connect(ptlPM, &PucTaskList::SelectionChanged, this, [this] { ptlPM_SelectionChanged(); });
    connect(ptlPM, &PucTaskList::RowContextMenuClicked, this, &frmCHLPMMgmt::ptlPM_RowContextMenuClicked);
    connect(ptlPM, &PucTaskList::TaskDataChanged, this, &frmCHLPMMgmt::ptlPM_TaskDataChanged);
    connect(ptlPM, &PucTaskList::ViewModeChanged, this, &frmCHLPMMgmt::ptlPM_ViewModeChanged);
}

frmCHLPMMgmt::~frmCHLPMMgmt()
{
    // Done here and not left to the base class: once this destructor has ended, m_data is gone and
    // a virtual call no longer reaches this class's overrides.
    FormUnload();
}

void frmCHLPMMgmt::prvBuildMenu()
{
    mApp = new QMenu(QStringLiteral("预约"), this);
    mApp->setObjectName(QStringLiteral("mApp"));
    mAppNew = named(mApp->addAction(QStringLiteral("新建预约(&N)")), "mAppNew");
    mAppEdit = named(mApp->addAction(QStringLiteral("修改预约(&E)")), "mAppEdit");
    mAppDel = named(mApp->addAction(QStringLiteral("删除预约(&D)")), "mAppDel");
    mAppView = named(mApp->addAction(QStringLiteral("查看预约(&V)")), "mAppView");
    mAppSep0 = named(mApp->addSeparator(), "mAppSep0");
    mAppOpenCase = named(mApp->addAction(QStringLiteral("打开相关卷宗(&O)")), "mAppOpenCase");
    mAppViewContact = named(mApp->addAction(QStringLiteral("查看相关联系人信息(&C)")), "mAppViewContact");
    // The second separator is hidden together with the entries that need an appointment. Without a
    // selection the menu is then New, one separator and the view submenu, not two separators in a
    // row.
    mAppSep1 = named(mApp->addSeparator(), "mAppSep1");
    mAppViewMode = mApp->addMenu(QStringLiteral("显示方式(&M)"));
    mAppViewMode->setObjectName(QStringLiteral("mAppViewMode"));
    named(mAppViewMode->menuAction(), "mAppViewModeAction");
    mAppV1 = named(mAppViewMode->addAction(QStringLiteral("按天显示预约(&D)")), "mAppV1");
    mAppV5 = named(mAppViewMode->addAction(QStringLiteral("按工作日显示预约(&G)")), "mAppV5");
    mAppV7 = named(mAppViewMode->addAction(QStringLiteral("按周显示预约(&W)")), "mAppV7");
    mAppV31 = named(mAppViewMode->addAction(QStringLiteral("按月显示预约(&M)")), "mAppV31");
    // The same pairs stand in calPM_ViewChanged, which sets the check marks; a new view has to be
    // added in both places.
    const std::pair<QAction *, qint32> views[] = {{mAppV1, PAV_DAY}, {mAppV5, PAV_WORKWEEK}, {mAppV7, PAV_WEEK}, {mAppV31, PAV_MONTH}};
    for (const auto &[action, type] : views) {
        action->setCheckable(true);
        // Choosing the view shown already reports no change: the checks are set again here, since a
        // checkable entry unchecks itself when chosen twice.
        connect(action, &QAction::triggered, this, [this, type] {
            calPM->SetViewType(type);
            calPM_ViewChanged(calPM->ViewType());
        });
    }
    mAppV1->setChecked(true);
    connect(mAppNew, &QAction::triggered, this, [this] { NewApp(); });
    connect(mAppEdit, &QAction::triggered, this, [this] { EditApp(); });
    connect(mAppDel, &QAction::triggered, this, [this] { DeleteApp(); });
    connect(mAppView, &QAction::triggered, this, [this] { ViewApp(); });
    // The related case and contact come from properties that fillItem stored on the item when its
    // row was loaded, so no query is needed to find them.
    connect(mAppOpenCase, &QAction::triggered, this, [this] {
        if (mAppOpenCase->isVisible() && prvHasSelectedApp())
            OpenRelatedCase(prvSelectedProperty(QStringLiteral("case_guid")));
    });
    connect(mAppViewContact, &QAction::triggered, this, [this] {
        if (mAppViewContact->isVisible() && prvHasSelectedApp())
            ViewRelatedContact(prvSelectedProperty(QStringLiteral("customer_guid")));
    });
}

// Needs a host that is not null, since the listener is asked of it directly. SetHostObj also fixes
// the employee whose tasks are read, whereas the appointments ask the host again at every load.
void frmCHLPMMgmt::TakeHost(IPelkHost *cHostObj)
{
    m_data.SetHostObj(cHostObj);
    // Tasks (5002) and appointments (5003) are announced on the listener of their group.
    FollowDataChanges(qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_PM)));
}

// Fills the task menu and ties the data class to the agenda and the task list. No rows are read
// yet; AfterFirstSkin does that.
void frmCHLPMMgmt::InitWindow()
{
    cmdViewTask->AddItem(QStringLiteral("CASE"), QStringLiteral("按卷宗分组显示任务"));
    cmdViewTask->AddItem(QStringLiteral("TIME"), QStringLiteral("按时间顺序显示任务"));
    // Open items show whatever their dates; how far back finished ones reach is the user's choice.
    cmdViewTask->AddItem(QStringLiteral("SEP"), QStringLiteral("-"));
    // The check mark starts on the choice that equals the data class's current number of days,
    // which is 1 (today only) unless it was set before.
    for (const rules::FinishedChoice &choice : rules::FinishedChoices())
        cmdViewTask->AddItem(choice.sKey, choice.sCaption)->SetChecked(choice.nDays == m_data.FinishedDays());
    m_data.SetAgenda(&calPM->Model());
    // Lets the data class fill the list without knowing the widget. A false answer with its text
    // becomes an exception in LoadTaskList and is reported there. The lambda holds this window's
    // pointer, so ReleaseWindowObjects has to drop it.
    m_data.SetTaskListLoader([this](const QString &sXml, const QString &sSel, QString &sErr) {
        const bool done = ptlPM->LoadWellFormatData(sXml, sSel);
        sErr = done ? QString() : ptlPM->GetLastError();
        return done;
    });
    m_data.InitAgenda();
    calPM->ScrollToWorkDay();
    {
        // The picker's first selection step runs below, once, in the load's order.
        const QSignalBlocker quiet(dtpPM);
        dtpPM->BindAgenda(&calPM->Model());
    }
    ptlPM->SetLookupDataMgr(m_cLookupDataMgr.data());
    ptlPM->SetMultipleSelection(false);
    ptlPM->SetUseOddRowColor(false);
    ptlPM->SetEnableRowContextMenu(true);
    // No selection signal need have come yet, so the buttons and menu entries are brought into
    // line with the selection once by hand.
    calPM_SelectionChanged();
}

// The first load, in a fixed order: task grouping, the picker on today, the tasks, then the
// appointments. The two handlers at the end are called directly, because the picker's signal is
// held back and the task buttons need their first state.
void frmCHLPMMgmt::AfterFirstSkin()
{
    cmdViewTask_ItemClicked(QStringLiteral("CASE"));
    {
        // Without the blocker, selecting today could already load the appointments through
        // dtpPM_SelectionChanged, ahead of the tasks and a second time below.
        const QSignalBlocker quiet(dtpPM);
        dtpPM->GoToDate(QDate::currentDate());
    }
    m_data.LoadTaskList({}, true);
    dtpPM_SelectionChanged();
    ptlPM_SelectionChanged();
}

void frmCHLPMMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    ptlPM->ApplySkin(cSkin);
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLPMMgmt::ButtonIcons() const
{
    return {{QStringLiteral("btn.add.gif"), {cmdAddApp, cmdAddTask}},
            {QStringLiteral("btn.edit.gif"), {cmdEditApp, cmdEditTask}},
            {QStringLiteral("btn.delete.gif"), {cmdDelApp, cmdDelTask}}};
}

// Swaps the captions of the two view buttons for a picture when the skin has one. Without it the
// captions stay, and the answer is true in both cases.
bool frmCHLPMMgmt::ApplySkinPictures(IPelkSkin *cSkin)
{
    const QIcon view = cSkin->GetSmallIcon(QStringLiteral("btn.view.gif"), QStringLiteral("@pic"));
    if (!view.isNull()) {
        // From now on calPM_ViewChanged and ptlPM_ViewModeChanged leave the captions alone;
        // otherwise the next change of view would put text beside the picture.
        m_bViewIcon = true;
        for (QPushButton *b : {cmdViewApp, cmdViewTaskPush}) {
            b->setText(QString());
            b->setIcon(view);
        }
    }
    return true;
}

// Cuts the data class off from the widgets before they go. With a null model its lookups find
// nothing, and LoadTaskList reports an error instead of calling into a list that no longer exists.
void frmCHLPMMgmt::ReleaseWindowObjects()
{
    m_data.SetAgenda(nullptr);
    m_data.SetTaskListLoader({});
}

bool frmCHLPMMgmt::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of either pane lays out both, as the rules take the two sizes together. The event
    // is still passed to the base class and is not swallowed.
    if ((watched == picCal || watched == picList) && event->type() == QEvent::Resize)
        prvLayoutPanes();
    return frmMgmtFrame::eventFilter(watched, event);
}

void frmCHLPMMgmt::prvLayoutPanes()
{
    // Two characters and the button's margins at the least.
    const qint32 minButton = cmdAddApp->fontMetrics().horizontalAdvance(cmdAddApp->text()) + 12;
    // The rules only compute rectangles; the widgets are placed below. The view button's real size
    // goes in because its caption may have widened it beyond 40 pixels.
    const auto l = rules::LayoutPanes(picCal->size(), picList->size(), kButton, cmdViewApp->size(), minButton);
    calPM->setGeometry(l.calendar);
    cmdViewApp->move(l.viewApp.topLeft());
    cmdAddApp->setGeometry(l.addApp);
    cmdEditApp->setGeometry(l.editApp);
    cmdDelApp->setGeometry(l.delApp);
    dtpPM->setGeometry(l.picker);
    ptlPM->setGeometry(l.taskList);
    // Both halves of the pair are moved to the same spot and keep their own size, so only the top
    // left corner of the rectangle counts here.
    cmdViewTask->move(l.viewTask.topLeft());
    cmdViewTaskPush->move(l.viewTask.topLeft());
    cmdAddTask->setGeometry(l.addTask);
    cmdEditTask->setGeometry(l.editTask);
    cmdDelTask->setGeometry(l.delTask);
}

// Packs the name and value pairs into the host's parameter object and runs the command. With
// sResult null no result is asked for. Callers take a normal return as success, so a failure has
// to reach them as an exception.
void frmCHLPMMgmt::prvRunCmd(const QString &sCmdName, const QList<std::pair<QString, QString>> &cOptions,
                             QString *sResult)
{
    PcuGeneralItems options;
    for (const auto &[name, value] : cOptions)
        options.Add(name, value);
    QVariant result;
    RunHostCmd(sCmdName, &options, sResult ? &result : nullptr);
    if (sResult)
        *sResult = result.toString();
}

// The common frame for the user's actions: an exception ends the action, is kept in m_cErr and is
// shown in an error box. It does not go on to the caller, so code that must know the outcome sets
// a flag of its own, as UpdateAppData does.
void frmCHLPMMgmt::prvAct(const std::function<void()> &cAction)
{
    // Errors show their description alone, as the window's procedures do.
    try {
        cAction();
    } catch (...) {
        m_cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(m_cErr.Description(), phost::mduPELK::GetProductName());
    }
}

bool frmCHLPMMgmt::prvHasSelectedApp() const
{
    return m_data.GetSelectedEvent().has_value();
}

QString frmCHLPMMgmt::prvSelectedProperty(const QString &sName) const
{
    const auto item = m_data.GetSelectedEvent();
    return item ? item->Property(sName) : QString();
}

// Passes the marked time span, or none, with today's date to the rules, which make the command's
// options from them.
void frmCHLPMMgmt::NewApp()
{
    prvAct([&] {
        const auto selection = calPM->Model().TimeSelection();
        std::optional<rules::TimeSelection> span;
        if (selection)
            span = rules::TimeSelection{selection->bAllDay, selection->dtBegin, selection->dtEnd};
        QString saved;
        prvRunCmd(QStringLiteral("pm.newapp"), rules::NewAppOptions(span, QDate::currentDate()), &saved);
        PcuGeneralItems row;
        // An empty answer leaves the selection alone. SelectAppEvent works only on what the agenda
        // already holds: an unknown GUID changes nothing, and one that is not on the first shown
        // day leaves nothing selected.
        if (!saved.isEmpty() && row.Parse(saved))
            m_data.SelectAppEvent(row.GetItemValueByName(QStringLiteral("_guid_")));
    });
}

void frmCHLPMMgmt::EditApp()
{
    // The button, the double-click and the menu all come through here, and the visibility of the
    // menu entry decides for all of them. Without a selection nothing happens and no message is
    // shown, unlike in DeleteApp and ViewApp.
    if (!mAppEdit->isVisible() || !prvHasSelectedApp())
        return;
    prvAct([&] { prvRunCmd(QStringLiteral("pm.editapp"), {{QStringLiteral("guid"), m_data.GetSelectedAppGUID()}}); });
}

void frmCHLPMMgmt::DeleteApp()
{
    if (!mAppDel->isVisible())
        return;
    // The item is a copy, so the question and the command below mean the same appointment even if
    // the agenda's selection changes while the question is open.
    const auto item = m_data.GetSelectedEvent();
    if (!item) {
        phost::ThisUtils::ShowWarningMsg(QStringLiteral("请先选择一个预约。"));
        return;
    }
    if (!phost::ThisUtils::ShowYesNoMsg(rules::DeleteAppQuestion(item->sSubject), {}, true))
        return;
    prvAct([&] { prvRunCmd(QStringLiteral("pm.delapp"), {{QStringLiteral("guid"), item->Property(QStringLiteral("guid"))}}); });
}

void frmCHLPMMgmt::ViewApp()
{
    if (!mAppView->isVisible())
        return;
    if (!prvHasSelectedApp()) {
        phost::ThisUtils::ShowWarningMsg(QStringLiteral("请先选择一个预约。"));
        return;
    }
    prvAct([&] { prvRunCmd(QStringLiteral("pm.viewapp"), {{QStringLiteral("guid"), m_data.GetSelectedAppGUID()}}); });
}

void frmCHLPMMgmt::OpenRelatedCase(const QString &sCaseGUID)
{
    prvAct([&] { prvRunCmd(QStringLiteral("case.openbyguid"), {{QStringLiteral("guid"), sCaseGUID}}); });
}

void frmCHLPMMgmt::ViewRelatedContact(const QString &sContactGUID)
{
    prvAct([&] { prvRunCmd(QStringLiteral("con.view"), {{QStringLiteral("guid"), sContactGUID}}); });
}

// Writes a dragged appointment's new times to the database. GetEventData gives a row of just the
// GUID, start and end, so the subject, label and other fields are left out of the write.
void frmCHLPMMgmt::UpdateAppData(const PelkAgendaItem &cItem)
{
    const QString guid = cItem.Property(QStringLiteral("guid"));
    bool written = false;
    prvAct([&] {
        PcuGeneralItems row;
        clsCHLPMMgmtData::GetEventData(row, cItem);
        QString dataXml;
        QString why;
        if (!row.Save(dataXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw phost::internalError(why);
        prvRunCmd(QStringLiteral("pm.updateappdata"), {{QStringLiteral("guid"), guid}, {QStringLiteral("data"), dataXml}});
        // Reached only when neither the saving of the row nor the command threw; prvAct swallows
        // the exception, so this flag is the only sign of success.
        written = true;
    });
    // A refused change would leave the agenda showing a time that is not stored: the stored rows
    // come back (a load reports no item change).
    if (!written)
        m_data.LoadAppointments(dtpPM->Selection());
}

// The days picked in the calendar go to the rules together with today's date. When the command
// answers with the saved row, that task is selected in the list.
void frmCHLPMMgmt::NewTask()
{
    prvAct([&] {
        QString saved;
        prvRunCmd(QStringLiteral("pm.newtask"), rules::NewTaskOptions(dtpPM->Selection(), QDate::currentDate()), &saved);
        PcuGeneralItems row;
        if (!saved.isEmpty() && row.Parse(saved))
            ptlPM->SelectDataItem(row.GetItemValueByName(QStringLiteral("_guid_")));
    });
}

// The list mixes tasks and appointments, so the row's type picks the command; the same holds for
// deleting and viewing.
void frmCHLPMMgmt::EditTask(const QString &sGUID, qint32 nType)
{
    prvAct([&] { prvRunCmd(rules::RowCommand(rules::RowAction::Edit, nType), {{QStringLiteral("guid"), sGUID}}); });
}

void frmCHLPMMgmt::DeleteTask(const QString &sGUID, qint32 nType)
{
    prvAct([&] {
        // Found before the question is put, so that an exception here ends the action before the
        // user has been asked.
        const QString command = rules::RowCommand(rules::RowAction::Delete, nType);
        if (phost::ThisUtils::ShowYesNoMsg(rules::DeleteTaskQuestion(), {}, true))
            prvRunCmd(command, {{QStringLiteral("guid"), sGUID}});
    });
}

void frmCHLPMMgmt::ViewTask(const QString &sGUID, qint32 nType)
{
    prvAct([&] { prvRunCmd(rules::RowCommand(rules::RowAction::View, nType), {{QStringLiteral("guid"), sGUID}}); });
}

// Takes the whole row, not the GUID, because the case is named in one of the row's columns. A row
// that cannot be parsed is reported with the parser's text.
void frmCHLPMMgmt::OpenTaskCase(const QString &sRowXml)
{
    prvAct([&] {
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sRowXml, false, {}, &why))
            throw phost::internalError(why);
        // Also an empty GUID goes out: the case library says what is missing.
        prvRunCmd(QStringLiteral("case.openbyguid"), {{QStringLiteral("guid"), row.GetItemValueByName(QStringLiteral("case_guid"))}});
    });
}

void frmCHLPMMgmt::ViewTaskContact(const QString &sRowXml)
{
    prvAct([&] {
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sRowXml, false, {}, &why))
            throw phost::internalError(why);
        prvRunCmd(QStringLiteral("con.view"), {{QStringLiteral("guid"), row.GetItemValueByName(QStringLiteral("customer_guid"))}});
    });
}

// Keeps the buttons and the menu entries in step with the agenda's selection. The visibility set
// here is also what EditApp, DeleteApp and ViewApp test before they act.
void frmCHLPMMgmt::calPM_SelectionChanged()
{
    const bool selected = prvHasSelectedApp();
    cmdEditApp->setEnabled(selected);
    cmdDelApp->setEnabled(selected);
    for (QAction *action : {mAppEdit, mAppDel, mAppView, mAppOpenCase, mAppViewContact, mAppSep1})
        action->setVisible(selected);
}

void frmCHLPMMgmt::calPM_ContextMenu(const QPoint &pt, const QPoint &globalPt)
{
    const auto hit = calPM->HitTestItem(pt);
    if (hit) {
        // Selected first, because the menu's commands work on the model's selection and not on the
        // point that was clicked.
        calPM->Model().SelectItem(*hit);
        calPM->Redraw();
        const auto item = calPM->Model().ItemById(*hit);
        // An appointment without a case or customer keeps the entry in view but greyed out.
        mAppOpenCase->setEnabled(item && !item->Property(QStringLiteral("case_guid")).isEmpty());
        mAppViewContact->setEnabled(item && !item->Property(QStringLiteral("customer_guid")).isEmpty());
    }
    // Here the entries follow the point clicked and not the selection: a right-click on an empty
    // spot hides them even when an appointment elsewhere is still selected.
    for (QAction *action : {mAppEdit, mAppDel, mAppView, mAppOpenCase, mAppViewContact, mAppSep1})
        action->setVisible(hit.has_value());
    mApp->popup(globalPt);
}

// The hit only decides between editing and creating; EditApp then takes the appointment from the
// model's selection.
void frmCHLPMMgmt::calPM_DblClick(const QPoint &pt)
{
    if (calPM->HitTestItem(pt))
        EditApp();
    else
        NewApp();
}

void frmCHLPMMgmt::calPM_KeyDown(qint32 &nKeyCode, qint32)
{
    if (nKeyCode != 46)
        return;
    // Cleared before DeleteApp, which may wait on a question, so that the code reads as handled
    // when control returns to the agenda.
    nKeyCode = 0;
    DeleteApp();
}

// Called by the model's signal and directly by the view entries, so it has to give the same result
// when run twice for the same view.
void frmCHLPMMgmt::calPM_ViewChanged(qint32 nNewType)
{
    const std::pair<QAction *, qint32> views[] = {{mAppV1, PAV_DAY}, {mAppV5, PAV_WORKWEEK}, {mAppV7, PAV_WEEK}, {mAppV31, PAV_MONTH}};
    for (const auto &[action, type] : views)
        action->setChecked(type == nNewType);
    if (!m_bViewIcon)
        cmdViewApp->setText(rules::ViewName(nNewType));
}

void frmCHLPMMgmt::calPM_ItemChanged(const PelkAgendaItem &cItem)
{
    // A change reported while an earlier one is still being written is dropped, so a write cannot
    // start another from inside itself.
    if (m_bBusy)
        return;
    m_bBusy = true;
    // A change the window hands in for a notice is stored already.
    if (!m_data.Suppressed())
        UpdateAppData(cItem);
    m_bBusy = false;
}

// Loads the first selected block only. With blocks 3 to 5 May and 10 May the agenda gets 3 to 5
// May; with no block it gets today.
void frmCHLPMMgmt::dtpPM_SelectionChanged()
{
    m_data.LoadAppointments(dtpPM->Selection());
}

// An empty key means that no row has the focus. It is read afresh here, so the method can also be
// called without a signal, as AfterFirstSkin does.
void frmCHLPMMgmt::ptlPM_SelectionChanged()
{
    QString key;
    ptlPM->GetFocusedDataItemKey(key);
    cmdEditTask->setEnabled(!key.isEmpty());
    cmdDelTask->setEnabled(!key.isEmpty());
}

void frmCHLPMMgmt::cmdEditTask_Click()
{
    QString key;
    QString row;
    if (!ptlPM->GetFocusedDataItemKey(key, &row))
        return;
    PcuGeneralItems cols;
    cols.Parse(row);
    // The type column chooses between the task and the appointment command; text that is not a
    // number counts as 0.
    EditTask(key, pelk::conv::strToLong(cols.GetItemValueByName(QStringLiteral("data_type")), 0));
}

void frmCHLPMMgmt::cmdDelTask_Click()
{
    QString key;
    QString row;
    if (!ptlPM->GetFocusedDataItemKey(key, &row))
        return;
    PcuGeneralItems cols;
    cols.Parse(row);
    DeleteTask(key, pelk::conv::strToLong(cols.GetItemValueByName(QStringLiteral("data_type")), 0));
}

// Turns the list's menu into the window's own actions. Most need only the GUID and type; the case
// and contact entries get the row's XML, as their GUIDs are columns in it.
void frmCHLPMMgmt::ptlPM_RowContextMenuClicked(PTL_CONTEXT_MENU_ID_ENUM eMenuID, const QString &sDataGUID,
                                               PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sDataItemXml)
{
    switch (eMenuID) {
    case PTL_MENU_NEWTASK:
        NewTask();
        break;
    case PTL_MENU_EDITTASK:
        EditTask(sDataGUID, eTaskType);
        break;
    case PTL_MENU_DELETETASK:
        DeleteTask(sDataGUID, eTaskType);
        break;
    case PTL_MENU_VIEWTASK:
        ViewTask(sDataGUID, eTaskType);
        break;
    case PTL_MENU_OPENCASE:
        OpenTaskCase(sDataItemXml);
        break;
    case PTL_MENU_VIEWCONTACT:
        ViewTaskContact(sDataItemXml);
        break;
    default:
        // The view entries are the list's own.
        break;
    }
}

// Stores a change made directly in the list. The outcome goes back through sErrMsg, empty for
// success, so no error box is shown here and the list has to read the text once the signal
// returns.
void frmCHLPMMgmt::ptlPM_TaskDataChanged(const QString &sTaskGUID, PTL_TASK_DATATYPE_ENUM eTaskType,
                                         const QString &sItemXml, QString &sErrMsg)
{
    sErrMsg.clear();
    try {
        QString command;
        // Also fills in the command for this type of row, so it has to run before the next line
        // uses it.
        const QString data = rules::InPlaceDataRow(eTaskType, sItemXml, command);
        prvRunCmd(command, {{QStringLiteral("guid"), sTaskGUID}, {QStringLiteral("data"), data}});
    } catch (...) {
        m_cErr.SetError();
        sErrMsg = m_cErr.Description();
    }
}

// Moves the check mark between the two entries whenever the list reports a mode, whatever caused
// the change. Any mode other than grouping by case counts as the time view.
void frmCHLPMMgmt::ptlPM_ViewModeChanged(PTL_VIEW_MODE_ENUM eNewMode)
{
    if (PucMenuItem *item = cmdViewTask->Item(QStringLiteral("CASE")))
        item->SetChecked(eNewMode == PTL_VIEW_GROUPBYCASE);
    if (PucMenuItem *item = cmdViewTask->Item(QStringLiteral("TIME")))
        item->SetChecked(eNewMode != PTL_VIEW_GROUPBYCASE);
    if (!m_bViewIcon)
        cmdViewTaskPush->setText(rules::TaskViewName(eNewMode));
}

void frmCHLPMMgmt::cmdViewTask_ItemClicked(const QString &sKey)
{
    // The entries' keys are compared in upper case, so a key of a finished choice that has
    // lower-case letters would not be matched below.
    const QString key = sKey.toUpper();
    if (key == QLatin1String("CASE"))
        ptlPM->SetViewMode(PTL_VIEW_GROUPBYCASE);
    else if (key == QLatin1String("TIME"))
        ptlPM->SetViewMode(PTL_VIEW_NOGROUP);
    for (const rules::FinishedChoice &choice : rules::FinishedChoices()) {
        if (key != choice.sKey)
            continue;
        // The choices exclude one another: the loop checks the chosen one and clears the rest.
        for (const rules::FinishedChoice &other : rules::FinishedChoices()) {
            if (PucMenuItem *item = cmdViewTask->Item(other.sKey))
                item->SetChecked(other.nDays == choice.nDays);
        }
        // Set before the load, which works out its first day from it: 7 days give today minus 6 up
        // to today, 1 day gives today alone.
        m_data.SetFinishedDays(choice.nDays);
        QString focused;
        // Read before the list is filled again, so that the same row can be selected afterwards.
        ptlPM->GetFocusedDataItemKey(focused);
        m_data.LoadTaskList(focused, true);
    }
}

// Brings the window up to date after a change announced by the host. A task notice reads the task
// list again; an appointment notice changes the single item in the agenda and then reads the task
// list too. Other kinds are ignored.
void frmCHLPMMgmt::DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml)
{
    PcuGeneralItems row;
    if (!sDataItemXml.isEmpty())
        row.Parse(sDataItemXml);
    if (nDCID == PELK_DATACHANGE_ID_PMTASK) {
        // The kind of change does not matter for tasks, since the whole list is read anew; the
        // changed task is the one to be selected.
        m_data.LoadTaskList(sDataID, true);
        return;
    }
    if (nDCID != PELK_DATACHANGE_ID_PMAPPOINTMENT)
        return;
    // The answers stay in the data class's error object: a notice it cannot apply shows nothing.
    if (eType == PELK_DCT_DATAADDED)
        m_data.AddAppEvent(row);
    else if (eType == PELK_DCT_DATAUPDATED)
        m_data.UpdateAppEvent(sDataID, row);
    else if (eType == PELK_DCT_DATADELETED)
        m_data.DeleteAppEvent(sDataID);
    else
        return;
    // The task list holds the appointments of today and later too: it is read again, its focused row
    // kept, quietly as the agenda's part of the notice.
    QString focused;
    ptlPM->GetFocusedDataItemKey(focused);
    m_data.LoadTaskList(focused, false);
}
