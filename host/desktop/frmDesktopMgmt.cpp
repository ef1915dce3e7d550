// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDesktopMgmt.h"

#include "HostTaskDivision.h"

#include "HostEmpLists.h"
#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "IHostEmpLists.h"
#include "IHostLibraryLookup.h"
#include "SkinNumber.h"
#include "SkinPicture.h"

#include "IPelkCmdProcess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "IPdaeDataAccess.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucSkinUtils.h"
#include "PucTaskList.h"

#include "XmlDocument.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkImage.h"
#include "PelkPlainText.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <initializer_list>
#include <span>

namespace {

using phost::internalError;

// The layout area's smallest size; a smaller window cuts it off.
constexpr int kMinAreaWidth = 500;
constexpr int kMinAreaHeight = 400;
// Sizes of the pictures while the skin gives none (the designed sizes, in pixels).
constexpr QSize kBackgroundSize(850, 490);
constexpr QSize kCornerSize(47, 37);
constexpr QSize kTitleSize(49, 9);
constexpr QSize kPortraitSize(98, 103);
// The frame's colour while the skin gives none: the platform's colour of inactive title bars.
constexpr qint32 kInactiveTitleBarColor = qint32(0x80000003);
// The alert icon strip holds one square icon per alert type.
constexpr int kAlertTypes = 8;

// Identifies a row in the case and alert lists. It is the key column given to InitializeList, and
// prvGetCaseHistory takes an empty value in it to mean that the case was not found.
const QString kKey = QStringLiteral("_guid_");

// One column of a list's column definition, in the attribute order of the definition.
struct ColumnDef
{
    // The tables below fill these members by position, and all are strings, so a swapped order
    // would compile without a word and give the columns wrong attributes.
    const char16_t *field;
    const char16_t *caption;
    const char16_t *capalign;
    const char16_t *align;
    const char16_t *width;
    // Columns with "0" here travel with the row without being seen, such as the GUIDs.
    const char16_t *visible;
    const char16_t *selectable;
    const char16_t *removable;
    const char16_t *resizable;
    const char16_t *editable;
    const char16_t *sortable;
};

// Shared by both case lists. prvGetCaseHistory copies these same six fields by name, so a column
// added here has to be added there too, or the history list has no value for it.
constexpr ColumnDef kCaseColumns[] = {
    {u"_guid_", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"case_id", u"卷宗编号", u"c", u"c", u"160", u"1", u"0", u"0", u"0", u"0", u"1"},
    {u"case_name", u"卷宗名称", u"c", u"c", u"220", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"statusname", u"卷宗状态", u"c", u"c", u"100", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"typename", u"卷宗类型", u"c", u"c", u"95", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"charge_emp_name", u"维护律师", u"c", u"c", u"90", u"1", u"0", u"0", u"1", u"0", u"1"},
};

// The caption of event_desc has an ideographic space between its two characters.
constexpr ColumnDef kAlertColumns[] = {
    {u"_guid_", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"read_flag", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"popup_flag", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"event_guid", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"ref_guid", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"case_guid", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"contact_guid", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"alert_type_icon", u"", u"c", u"l", u"22", u"1", u"0", u"0", u"0", u"0", u"1"},
    {u"alert_type", u"类型", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"alert_time", u"提醒时间", u"c", u"l", u"90", u"1", u"1", u"1", u"1", u"0", u"1"},
    {u"event_time", u"发生时间", u"c", u"l", u"90", u"1", u"1", u"1", u"1", u"0", u"1"},
    {u"event_desc", u"主\u3000题", u"c", u"l", u"200", u"1", u"0", u"0", u"1", u"0", u"1"},
};

// The column definition XML of a table: root "def", one "col" per column.
QString columnDefinition(std::span<const ColumnDef> columns)
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const ColumnDef &column : columns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        const std::pair<const char16_t *, const char16_t *> attributes[] = {
            {u"field", column.field},           {u"caption", column.caption},     {u"capalign", column.capalign},
            {u"align", column.align},           {u"width", column.width},         {u"visible", column.visible},
            {u"selectable", column.selectable}, {u"removable", column.removable}, {u"resizable", column.resizable},
            {u"editable", column.editable},     {u"sortable", column.sortable},
        };
        for (const auto &[name, value] : attributes)
            col.setAttribute(QString::fromUtf16(name), QString::fromUtf16(value));
    }
    return doc.xml();
}

// A list that did not take its data: at loading this ends the loading, on a tick it is reported.
struct ListLoadError
{
    // Wrapped in a type of its own so that prvRefreshData can tell a list that refused its data
    // from a query that failed.
    pelk::Error error;
};

void loadInto(PucListControl *list, const QString &sDataXml, const QString &sSelKey = {})
{
    // Throwing matters to the refresh steps: they remember an answer after this call, so a refused
    // one is not taken as loaded and is tried again on the next tick.
    if (!list->LoadWellFormatData(sDataXml, sSelKey))
        throw ListLoadError{internalError(list->GetLastError())};
}

// The number of rows of data XML (a data element or a dataset), header rows left out.
qint32 rowCount(const QString &sDataXml)
{
    PcuDataset set;
    // Text that does not read counts as no rows, and so does a negative count below.
    if (!set.AddData(QStringLiteral("D"), sDataXml))
        return 0;
    return qMax(0, set.GetDataRowCount(QStringLiteral("D")));
}

QString withCount(const QString &sCaption, qint32 nCount)
{
    // 今日任务 with three rows becomes 今日任务(3).
    return sCaption + u'(' + QString::number(nCount) + u')';
}

// The option's value when the skin reads it and it is not empty.
std::optional<QString> skinOption(IPelkSkin *skin, const QString &sSection, const QString &sGroup,
                                  const QString &sName)
{
    QString value;
    // Not readable and empty are treated alike; the callers then leave the present picture or
    // colour as it is.
    if (!skin->GetOption(sSection, sGroup, sName, value) || value.isEmpty())
        return std::nullopt;
    return value;
}

void setFrameColor(QFrame *frame, const QColor &color)
{
    QPalette palette = frame->palette();
    // A plain frame draws its line in the palette's WindowText colour.
    palette.setColor(QPalette::WindowText, color);
    frame->setPalette(palette);
}

// The alert list draws no grid lines; the skin's colour set brings them back, so this follows it.
void removeGridLines(PucDataList *list)
{
    PucListView *grid = list->DataListControl();
    PucListView::ColorSet colors = grid->CurrentColorSet();
    colors.gridLine = QColor();
    grid->SetColorSet(colors);
}

} // namespace

// Builds the widgets and the timer but loads nothing. SetHostObj has to come before Load, which
// fails without a host; Load then fills the lists and starts the timer, whose ticks run
// prvRefreshData again. Each refresh step keeps the text it loaded last, so an unchanged answer
// leaves its list and caption alone. closeEvent stops the timer and ends the process.
frmDesktopMgmt::frmDesktopMgmt(QWidget *parent)
    : QWidget(parent)
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    setObjectName(QStringLiteral("frmDesktopMgmt"));
    setWindowTitle(QStringLiteral("我的桌面"));
    // Closing the window also deletes it, so code that may run an event loop has to check
    // afterwards that the window still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    prvBuildControls();
    prvConnectActions();
    // Not started here: Load does that after the first refresh, so no tick meets a list without
    // columns.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(5000);
    connect(Timer, &QTimer::timeout, this, &frmDesktopMgmt::Timer_Timer);
}

frmDesktopMgmt::~frmDesktopMgmt()
{
    // A window deleted without being closed still ends its process.
    if (m_cProcess && m_cProcessObject)
        m_cProcess->CloseProcess();
}

// The order of creation counts twice. Later siblings lie above earlier ones, so the decorations
// come first, and the order of the addTab calls fixes the tab numbers that prvInitTabs and the
// refresh steps use: 0 today, 1 recent, 2 completed and 3 overdue in tabTask, 0 open cases and 1
// history in tabStartCase.
void frmDesktopMgmt::prvBuildControls()
{
    // The layout area: the background picture, the frame and the corner picture lie under the lists.
    fraDesk = new QWidget(this);
    fraDesk->setObjectName(QStringLiteral("fraDesk"));
    imgBK = new QLabel(fraDesk);
    imgBK->setObjectName(QStringLiteral("imgBK"));
    imgBK->resize(kBackgroundSize);
    Shape1 = new QFrame(fraDesk);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(1);
    setFrameColor(Shape1, PucSkinUtils::ColorOf(kInactiveTitleBarColor));
    imgConner = new QLabel(fraDesk);
    imgConner->setObjectName(QStringLiteral("imgConner"));
    imgConner->resize(kCornerSize);
    for (QWidget *decoration : {static_cast<QWidget *>(imgBK), static_cast<QWidget *>(Shape1),
                                static_cast<QWidget *>(imgConner)})
        decoration->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The user: title picture, portrait and name, each a click target with the hand pointer.
    auto *head = new QWidget(fraDesk);
    head->setObjectName(QStringLiteral("fraHead"));
    auto *headLayout = new QVBoxLayout(head);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->setSpacing(4);
    imgHandTitle = new QLabel(head);
    imgHandTitle->setObjectName(QStringLiteral("imgHandTitle"));
    imgHandTitle->setMinimumSize(kTitleSize);
    imgHandTitle->setAlignment(Qt::AlignCenter);
    imgPortrait = new QLabel(head);
    imgPortrait->setObjectName(QStringLiteral("imgPortrait"));
    imgPortrait->setFixedSize(kPortraitSize);
    // The label has a fixed size, so a portrait of any other size is stretched to 98 by 103
    // pixels.
    imgPortrait->setScaledContents(true);
    imgPortrait->setToolTip(QStringLiteral("我的头像"));
    imgName = new QWidget(head);
    imgName->setObjectName(QStringLiteral("imgName"));
    imgName->setMinimumSize(80, 30);
    imgName->setToolTip(QStringLiteral("修改密码"));
    auto *nameLayout = new QVBoxLayout(imgName);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    labName = new QLabel(imgName);
    labName->setObjectName(QStringLiteral("labName"));
    // The user's name as stored: text, never markup.
    labName->setTextFormat(Qt::PlainText);
    labName->setAlignment(Qt::AlignCenter);
    labName->setToolTip(QStringLiteral("修改密码"));
    QFont bold = labName->font();
    bold.setBold(true);
    labName->setFont(bold);
    nameLayout->addWidget(labName);
    headLayout->addWidget(imgHandTitle, 0, Qt::AlignHCenter);
    headLayout->addWidget(imgPortrait, 0, Qt::AlignHCenter);
    headLayout->addWidget(imgName);
    headLayout->addStretch(1);
    head->setFixedWidth(kPortraitSize.width() + 16);
    // The name label covers its parent imgName and gets the mouse events first, so both need the
    // filter.
    for (QWidget *target : {static_cast<QWidget *>(imgPortrait), imgName, static_cast<QWidget *>(labName)}) {
        target->setCursor(Qt::PointingHandCursor);
        target->installEventFilter(this);
    }

    const auto strip = [this](const char *name) {
        auto *tabs = new QTabWidget(fraDesk);
        tabs->setObjectName(QString::fromLatin1(name));
        return tabs;
    };
    tabTask = strip("tabTask");
    tabMsg = strip("tabMsg");
    tabStartCase = strip("tabStartCase");
    // The tabs are added without a caption; prvInitTabs sets the captions by position.
    const auto taskList = [this](const char *name) {
        auto *list = new PucTaskList(tabTask);
        list->setObjectName(QString::fromLatin1(name));
        tabTask->addTab(list, QString());
        return list;
    };
    ptlTadayTask = taskList("ptlTadayTask");
    ptlSpaceTask = taskList("ptlSpaceTask");
    ptlOverTask = taskList("ptlOverTask");
    ptlOverdueTask = taskList("ptlOverdueTask");
    const auto dataList = [](QTabWidget *tabs, const char *name) {
        auto *list = new PucDataList(tabs);
        list->setObjectName(QString::fromLatin1(name));
        tabs->addTab(list, QString());
        return list;
    };
    pdlDataAlert = dataList(tabMsg, "pdlDataAlert");
    pdListStartCase = dataList(tabStartCase, "pdListStartCase");
    pdListCaseHistory = dataList(tabStartCase, "pdListCaseHistory");

    // The status line of the refresh, beside the corner picture.
    labStatus = new QLabel(fraDesk);
    labStatus->setObjectName(QStringLiteral("labStatus"));
    // A failure may quote the database's or the network's own words.
    labStatus->setTextFormat(Qt::PlainText);
    labStatus->setMinimumHeight(kCornerSize.height() - 4);
    labStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette red = labStatus->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    labStatus->setPalette(red);

    auto *grid = new QGridLayout(fraDesk);
    // The right margin is 47 + 4 = 51 pixels, which keeps the lists clear of the corner picture at
    // its designed width.
    grid->setContentsMargins(12, 12, kCornerSize.width() + 4, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(head, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(tabTask, 0, 1);
    grid->addWidget(tabMsg, 0, 2);
    grid->addWidget(tabStartCase, 1, 1, 1, 2);
    grid->addWidget(labStatus, 2, 0, 1, 3);
    // Spare width is shared three to two between tasks and alerts. Column 0 has no stretch, so the
    // user's block keeps its fixed width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);

    mAlert = new QMenu(this);
    mAlert->setObjectName(QStringLiteral("mAlert"));
    mAopen = mAlert->addAction(QStringLiteral("打开(&O)"));
    mAopen->setObjectName(QStringLiteral("mAopen"));
    mAlert->addSeparator()->setObjectName(QStringLiteral("mASep"));
    mADelete = mAlert->addAction(QStringLiteral("删除(&D)"));
    mADelete->setObjectName(QStringLiteral("mADelete"));
    mAlert->setDefaultAction(mAopen);
    prvLayout();
}

// Places what the grid layout does not manage: the layout area itself, the background, the frame
// and the corner picture. It has to run again whenever the window's size or the size of a picture
// changes.
void frmDesktopMgmt::prvLayout()
{
    // A minimised window has no useful size; the layout is made when its state changes back.
    if (isMinimized())
        return;
    // Inside an MDI area it is the sub-window that is minimised and not this widget, so the parent
    // is asked as well.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && frame->isMinimized())
        return;
    // Width and height are limited separately: a window of 640 by 300 gets an area of 640 by 400.
    const int width = qMax(this->width(), kMinAreaWidth);
    const int height = qMax(this->height(), kMinAreaHeight);
    fraDesk->setGeometry(0, 0, width, height);
    // A background larger than the area stands at the area's left or top edge.
    imgBK->move(qMax(0, (width - imgBK->width()) / 2), qMax(0, (height - imgBK->height()) / 2));
    Shape1->setGeometry(0, 0, width, height);
    const int border = Shape1->lineWidth();
    // Sits just inside the frame's line: in an area 800 wide, a picture of 47 and a line of 1 give
    // x = 752.
    imgConner->move(width - imgConner->width() - border, height - imgConner->height() - border);
    // Keeps the background beneath the other children of the area.
    imgBK->lower();
}

void frmDesktopMgmt::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

void frmDesktopMgmt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    prvLayout();
}

void frmDesktopMgmt::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A window restored from its minimised state is laid out for the size it has again.
    if (event->type() == QEvent::WindowStateChange)
        prvLayout();
}

void frmDesktopMgmt::closeEvent(QCloseEvent *event)
{
    // Stopped first, so that no tick starts a refresh while the process is being ended.
    Timer->stop();
    if (m_cProcess && m_cProcessObject)
        m_cProcess->CloseProcess();
    // Both are cleared because the destructor follows through WA_DeleteOnClose and would otherwise
    // call CloseProcess a second time.
    m_cProcess = nullptr;
    m_cProcessObject = nullptr;
    event->accept();
}

// Makes a click out of a release of the left button on one of the three filtered widgets: the
// portrait changes the picture, the name and its label the password.
bool frmDesktopMgmt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *target = qobject_cast<QWidget *>(watched);
        // Qt sends the release to the widget that was pressed, even when the pointer has left it.
        // The position then lies outside the rectangle, and the click counts as called off.
        if (target && target->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            if (watched == imgPortrait)
                prvChangePortrait();
            else
                prvChangePassword();
            // Ends the event here. Passed on from labName, the release could reach its parent
            // imgName, which is filtered too, and ask for the password twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes what later calls need from the host: the employee's GUID, the data engine and the lookup
// manager. The GUID is read once and used for every later list query, so this has to be called
// again if it should change. A null host is accepted and makes Load fail.
void frmDesktopMgmt::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
    if (!cHostObj)
        return;
    m_sEmpGUID = cHostObj->GetCurrentEmpGUID();
    QObject *object = nullptr;
    if (cHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDAE = object;
    if (cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = object;
}

// The order is fixed: the lists need their columns before any data, and prvInitTabs settles
// m_bHasPM before the refresh reads it. An exception from any step gives false with the error in
// m_cErr, and the timer then stays off.
bool frmDesktopMgmt::Load()
{
    return pelk::guard(m_cErr, false, [&] {
        if (!m_cHostObj)
            throw phost::objectNotSet();
        prvInitLists();
        prvInitTabs();
        // With true, a list that refuses its data ends the loading, while a failed query just
        // appears in the status line and is tried again on the next tick.
        prvRefreshData(true);
        prvShowUserName();
        for (QTabWidget *tabs : {tabMsg, tabTask, tabStartCase}) {
            if (tabs->currentIndex() != 0)
                tabs->setCurrentIndex(0);
        }
        const QString portrait = prvPortraitFile();
        // Without a stored file the label keeps the picture it has, such as the skin's.
        if (!portrait.isEmpty() && QFileInfo(portrait).isFile())
            prvShowPortrait(portrait);
        // Comes last, so a window whose loading failed gets no ticks.
        Timer->start();
        return true;
    });
}

// The window has no state to save or restore: both directions report false, and the text is
// emptied so that the caller does not read an old one.
bool frmDesktopMgmt::GetUIStatus(QString &sStatusXml)
{
    sStatusXml.clear();
    return false;
}

bool frmDesktopMgmt::SetUIStatus(const QString &)
{
    return false;
}

void frmDesktopMgmt::RaiseLastError()
{
    m_cErr.Raise();
}

QString frmDesktopMgmt::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

// No child window is taken in: the arguments are ignored, and ChildForm and ReleaseChildForm
// return null.
bool frmDesktopMgmt::SetChildForm(IPelkChildForm *, QWidget *)
{
    return true;
}

ENUM_HOST_MODE frmDesktopMgmt::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *frmDesktopMgmt::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *frmDesktopMgmt::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool frmDesktopMgmt::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_cProcess = cProc;
    // Kept beside the interface because the process is closed only when both pointers are set. An
    // object that is no QObject leaves this one null, and the window then does not call
    // CloseProcess.
    m_cProcessObject = dynamic_cast<QObject *>(cProc);
    return true;
}

// Nothing is read here; the lists follow the timer and the change callback registered in
// prvRefreshData.
bool frmDesktopMgmt::NotifyRefresh(const QString &, bool &, QWidget *)
{
    return true;
}

// Can be called again for another skin. Options the new skin does not give leave the earlier
// picture or colour in place, apart from the list skins, which are applied each time.
void frmDesktopMgmt::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    for (PucListControl *list : std::initializer_list<PucListControl *>{
             ptlTadayTask, ptlSpaceTask, ptlOverTask, ptlOverdueTask, pdlDataAlert, pdListStartCase,
             pdListCaseHistory})
        list->ApplySkin(cINewSkin);
    removeGridLines(pdlDataAlert);

    QString strip;
    // This option also decides about everything down to the closing brace: when the skin cannot
    // read it, background, corner picture, frame colour and portrait stay as they are. An empty
    // value still counts as read and gives an empty icon strip name.
    if (cINewSkin->GetOption(QStringLiteral("pm"), QStringLiteral("icons"), QStringLiteral("alerttype"), strip)) {
        // The strip holds square icons side by side, alert type n at position n.
        PucListView *grid = pdlDataAlert->DataListControl();
        // The icons are added again under the same type numbers, so those of the previous skin go
        // first.
        grid->RemoveAllIcons();
        QList<qint32> types;
        for (qint32 type = 1; type <= kAlertTypes; ++type)
            types.append(type);
        PucSkinUtils::AddPictureStrip(grid, strip.isEmpty() ? QString() : cINewSkin->GetDataFileFullName(strip), types);
        grid->Redraw();

        const QString sidebar = QStringLiteral("sidebar");
        const QString picture = QStringLiteral("picture");
        if (const auto desk = skinOption(cINewSkin, sidebar, picture, QStringLiteral("desk"))) {
            const QPixmap background = phost::SkinPictureFile(cINewSkin, *desk);
            imgBK->setPixmap(background);
            // A picture that cannot be read falls back to the designed size, since prvLayout
            // centres the label by its size.
            imgBK->resize(background.isNull() ? kBackgroundSize : background.size());
        }
        if (const auto corner = skinOption(cINewSkin, QStringLiteral("main"), picture, QStringLiteral("conner"))) {
            const QPixmap cornerPicture = phost::SkinPictureFile(cINewSkin, *corner);
            imgConner->setPixmap(cornerPicture);
            imgConner->resize(cornerPicture.isNull() ? kCornerSize : cornerPicture.size());
        }
        const QString colorSet = QStringLiteral("colorset");
        if (const auto color = skinOption(cINewSkin, QStringLiteral("puc"), colorSet, QStringLiteral("gridlinecolor")))
            setFrameColor(Shape1, PucSkinUtils::ColorOf(phost::SkinNumber(*color)));
        // Filled only while empty, so that a change of skin does not replace the user's own
        // portrait. A picture taken from an earlier skin stays for the same reason.
        if (imgPortrait->pixmap().isNull()) {
            if (const auto head = skinOption(cINewSkin, sidebar, picture, QStringLiteral("head")))
                imgPortrait->setPixmap(phost::SkinPictureFile(cINewSkin, *head));
        }
        if (imgHandTitle->pixmap().isNull()) {
            if (const auto title = skinOption(cINewSkin, sidebar, picture, QStringLiteral("headtitle")))
                imgHandTitle->setPixmap(phost::SkinPictureFile(cINewSkin, *title));
        }
    }
    // The background and the corner picture may have new sizes and have to be placed again.
    prvLayout();
}

// Gives each list its columns or its view settings; it runs once in Load, before any data arrives.
void frmDesktopMgmt::prvInitLists()
{
    const QString caseColumns = columnDefinition(kCaseColumns);
    pdListStartCase->InitializeList(caseColumns, kKey);
    pdListCaseHistory->InitializeList(caseColumns, kKey);
    // Null when the host gave no lookup manager or one of another class; the lists are then handed
    // the null pointer.
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_cLookupDataMgr.data());
    for (PucTaskList *list : {ptlTadayTask, ptlSpaceTask, ptlOverdueTask, ptlOverTask}) {
        list->SetLookupDataMgr(lookup);
        list->SetUseOddRowColor(false);
        list->SetBorderStyle(2);
        list->SetMultipleSelection(false);
        list->SetEnableRowContextMenu(true);
        list->SetViewMode(PTL_VIEW_GROUPBYCASE);
    }
    pdListStartCase->SetUseOddRowColor(false);
    pdListCaseHistory->SetUseOddRowColor(false);
    pdlDataAlert->SetUseOddRowColor(false);
    pdlDataAlert->InitializeList(columnDefinition(kAlertColumns), kKey);
    pdlDataAlert->SetBorderStyle(2);
    pdlDataAlert->SetLookupDataMgr(lookup);
    removeGridLines(pdlDataAlert);
}

// Sets the captions and finds out whether alerts are to be had at all. m_bHasPM is the lasting
// result: once false, prvRefreshAlerts asks for nothing and the alert tab keeps its plain caption
// without a count.
void frmDesktopMgmt::prvInitTabs()
{
    const QString command = phost::mduPELK::GenerateCmdXml(QStringLiteral("pm.initpm"));
    // Without a personal-management library nobody answers the command and there are no alerts to
    // show, nor when the library refuses it (its monitor is not there, or the user holds no right for
    // it); a library that claims it and fails stops the opening.
    m_bHasPM = true;
    // Goes by way of QObject because the host pointer is of another interface. When the host
    // offers no such lookup, m_bHasPM stays true and a refusal cannot be told from a failure, so
    // any failure of the command ends the loading.
    auto *libraries = qobject_cast<IHostLibraryLookup *>(dynamic_cast<QObject *>(m_cHostObj));
    if (libraries)
        m_bHasPM = libraries->HasCmdHandlerLib(command);
    if (m_bHasPM) {
        QVariant result;
        if (!m_cHostObj->RunCmd(command, &result, this)) {
            if (libraries && libraries->LastCmdRefused()) {
                m_bHasPM = false;
            } else {
                // The host's own error is raised first; the general message below is used only if
                // this call returns.
                m_cHostObj->RaiseLastError();
                throw internalError(QStringLiteral("执行命令失败：") + command);
            }
        }
    }
    tabMsg->setTabText(0, QStringLiteral("消息提醒"));
    // In the order in which the lists were added to tabTask. The captions stand without a number
    // until the first refresh puts the counts in.
    const QString taskCaptions[] = {QStringLiteral("今日任务"), QStringLiteral("最近任务"), QStringLiteral("完成任务"),
                                    QStringLiteral("过期任务")};
    for (int i = 0; i < 4; ++i)
        tabTask->setTabText(i, taskCaptions[i]);
    tabStartCase->setTabText(0, QStringLiteral("进展卷宗"));
    tabStartCase->setTabText(1, QStringLiteral("最近打开卷宗"));
}

void frmDesktopMgmt::prvShowUserName()
{
    // An error here is only recorded, because a missing name is no reason to refuse the window;
    // the label then keeps its text.
    try {
        QString name;
        m_cHostObj->QueryData(QStringLiteral("@username"), name);
        labName->setText(name.isEmpty() ? QStringLiteral("未知用户") : name);
    } catch (...) {
        m_cErr.SetError();
    }
}

// Empty when there is no host or the user has no folder. A path returned says nothing about the
// file being there, so Load checks that itself.
QString frmDesktopMgmt::prvPortraitFile() const
{
    if (!m_cHostObj)
        return {};
    QString userGUID;
    m_cHostObj->QueryData(QStringLiteral("@userguid"), userGUID);
    const QString folder = phost::mduPELK::GetUserFolder(userGUID);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("hand.bmp");
}

void frmDesktopMgmt::prvShowPortrait(const QString &sFile)
{
    // A JPEG or GIF chosen as portrait is stored as "hand.bmp": read by content.
    const QImage portrait = pelk::readImage(sFile);
    // An unreadable file clears the label, which lets the next SetSkin put the skin's picture
    // there.
    imgPortrait->setPixmap(portrait.isNull() ? QPixmap() : QPixmap::fromImage(portrait));
}

// Works in two stages. The guarded one finds source and target, and its errors, cancelling among
// them, are recorded without a message. The second one copies, and a failure there is shown to the
// user and leaves the present portrait on screen.
void frmDesktopMgmt::prvChangePortrait()
{
    QString source;
    QString target;
    const bool chosen = pelk::guard(m_cErr, [&] {
        // Made on first use and kept, so that the dialog remembers its folder for as long as the
        // window lives.
        if (!cmdlgDesk) {
            cmdlgDesk = new QFileDialog(this);
            cmdlgDesk->setObjectName(QStringLiteral("cmdlgDesk"));
            cmdlgDesk->setOption(QFileDialog::DontUseNativeDialog);
            cmdlgDesk->setWindowTitle(QStringLiteral("选择头像"));
            cmdlgDesk->setNameFilter(QStringLiteral("图片(bmp,jpg,gif) (*.bmp *.jpg *gif)"));
            cmdlgDesk->setFileMode(QFileDialog::ExistingFile);
            cmdlgDesk->setAcceptMode(QFileDialog::AcceptOpen);
            // The user's pictures lie in his documents or home, not in the folder the program
            // started in; the kept dialog then opens where he last chose.
            QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (folder.isEmpty() || !QFileInfo(folder).isDir())
                folder = QDir::homePath();
            cmdlgDesk->setDirectory(folder);
        }
        // Cancelling is recorded as the dialog's error and shown nowhere.
        if (cmdlgDesk->exec() != QDialog::Accepted || cmdlgDesk->selectedFiles().isEmpty())
            throw pelk::Error(32755, QStringLiteral("已选择取消。"));
        source = cmdlgDesk->selectedFiles().constFirst();
        // A typed path leaves the dialog where it was: the next choice starts at this one's folder.
        cmdlgDesk->setDirectory(QFileInfo(source).absolutePath());
        target = prvPortraitFile();
        if (target.isEmpty())
            throw phost::objectNotSet();
        // The copy needs the folder to exist; mkpath also succeeds when it is already there.
        QDir().mkpath(QFileInfo(target).absolutePath());
    });
    if (!chosen)
        return;
    try {
        phost::ThisUtils::CopyFile(source, target);
    } catch (const pelk::Error &error) {
        m_cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(error.description());
        return;
    }
    // Read from the stored copy and not from the chosen file, so the user sees what the next Load
    // will show.
    prvShowPortrait(target);
}

void frmDesktopMgmt::Timer_Timer()
{
    // While a stored file moves the engine takes no other call: this tick is left out quietly, and the
    // next one refreshes.
    if (auto *data = qobject_cast<IPdaeDataAccess *>(m_cDAE.data()); data && data->IsMovingFile())
        return;
    // Errors of a tick never end the program: they go to the status line.
    try {
        prvRefreshData(false);
    } catch (...) {
        m_cErr.SetError();
    }
}

// Runs the five steps one after another, so that one failing query does not keep the other lists
// from being refreshed. The first failure goes to the status line and an empty text clears it.
// While loading, a list that refuses its data breaks off the round, and the error goes on to Load.
void frmDesktopMgmt::prvRefreshData(bool bLoading)
{
    // A command run by the refresh may spin an event loop (a library's dialog): a tick arriving then
    // waits for the next one instead of starting a second round on top of the first.
    if (m_bRefreshing)
        return;
    m_bRefreshing = true;
    // Becomes null when the window is deleted during a step; the flag and the status line are
    // touched at the end only while it still exists.
    const QPointer<frmDesktopMgmt> alive(this);
    QString failure;
    // Null when the host keeps no shared lists; prvReadRows then reads from the engine directly.
    auto *shared = dynamic_cast<IHostEmpLists *>(m_cHostObj);
    if (HostEmpLists *lists = shared ? shared->EmpLists() : nullptr) {
        // A change the monitor saw is shown at once rather than at the next tick.
        lists->BeginRound(this, m_cListsHeard, [this] {
            // The timer does not run before Load has finished or after closeEvent, so a change
            // reported at those times starts no refresh.
            if (Timer->isActive())
                Timer_Timer();
        });
    }
    const auto part = [&](void (frmDesktopMgmt::*step)()) {
        try {
            (this->*step)();
        } catch (const ListLoadError &load) {
            // Hands on the plain pelk::Error inside the wrapper. An exception thrown in a handler
            // is not caught by the catch (...) beside it, so it reaches the outer block, which
            // resets the flag.
            if (bLoading)
                throw load.error;
            m_cErr.SetError(&load.error);
            // Keeps the first message: when both the alerts and the overdue tasks fail, the
            // alerts' one is shown, because they come first below.
            failure = failure.isEmpty() ? m_cErr.GetErrorMsg() : failure;
        } catch (...) {
            m_cErr.SetError();
            failure = failure.isEmpty() ? m_cErr.GetErrorMsg() : failure;
        }
    };
    try {
        part(&frmDesktopMgmt::prvRefreshAlerts);
        part(&frmDesktopMgmt::prvRefreshCaseHistory);
        part(&frmDesktopMgmt::prvRefreshStartCases);
        part(&frmDesktopMgmt::prvRefreshTopTasks);
        part(&frmDesktopMgmt::prvRefreshOverdueTasks);
    } catch (...) {
        // Without this reset each later round would return at once and the lists would stand
        // still.
        if (alive)
            m_bRefreshing = false;
        throw;
    }
    if (!alive)
        return;
    m_bRefreshing = false;
    prvShowRefreshFailure(failure);
}

void frmDesktopMgmt::prvShowRefreshFailure(const QString &sFailure)
{
    // A lasting failure is shown once and stays until a round succeeds.
    if (sFailure == m_sRefreshFailure)
        return;
    m_sRefreshFailure = sFailure;
    labStatus->setText(sFailure);
    // Qt guesses the format of a tool tip, so quoted words that look like tags could be taken for
    // markup. The label itself is fixed to plain text.
    labStatus->setToolTip(pelk::plainToolTip(sFailure));
}

void frmDesktopMgmt::prvRefreshAlerts()
{
    if (!m_bHasPM)
        return;
    const QString answer = prvQueryPMData(QStringLiteral("alert"));
    // m_sAlertXml has no value before the first load, so the first answer is loaded even when it
    // is empty.
    if (m_sAlertXml && *m_sAlertXml == answer)
        return;
    QString focused;
    // Loading replaces the rows, so the focused row's key is fetched before and handed over to
    // find the row again.
    pdlDataAlert->GetFocusedDataItemKey(focused);
    loadInto(pdlDataAlert, answer, focused);
    // Stored after the load: had loadInto thrown, the old text would remain and the next tick
    // would try the same answer again. The other refresh steps keep this order too.
    m_sAlertXml = answer;
    tabMsg->setTabText(0, withCount(QStringLiteral("消息提醒"), pdlDataAlert->DataCount()));
}

void frmDesktopMgmt::prvRefreshCaseHistory()
{
    const QString answer = prvGetCaseHistory();
    // A comparison of the texts is enough here, because prvGetCaseHistory writes the same columns
    // in the same order each time.
    if (m_sCaseHistoryXml && *m_sCaseHistoryXml == answer)
        return;
    loadInto(pdListCaseHistory, answer);
    m_sCaseHistoryXml = answer;
    tabStartCase->setTabText(1, withCount(QStringLiteral("最近打开卷宗"), pdListCaseHistory->DataCount()));
}

void frmDesktopMgmt::prvRefreshStartCases()
{
    const QString answer = prvGetEmpRows(QStringLiteral("case.getcaselist_toclose"));
    // Compared row by row when the texts differ, so a list that merely reads differently is not
    // loaded anew.
    if (m_sStartCaseXml && prvIsSameData(*m_sStartCaseXml, answer))
        return;
    loadInto(pdListStartCase, answer);
    m_sStartCaseXml = answer;
    tabStartCase->setTabText(0, withCount(QStringLiteral("进展卷宗"), pdListStartCase->DataCount()));
}

void frmDesktopMgmt::prvRefreshTopTasks()
{
    const QString answer = prvGetEmpRows(QStringLiteral("pm.gettoptaskitemsbyemp"));
    if (m_sTopTaskXml && prvIsSameData(*m_sTopTaskXml, answer))
        return;
    // The division is made when the answer changes: a new day alone moves no task between lists.
    phost::TaskDivision division;
    QString why;
    // Divided before the first load, so an answer that does not read leaves all three lists as
    // they were.
    if (!phost::DivideTopTasks(answer, QDate::currentDate(), division, &why))
        throw internalError(why);
    loadInto(ptlTadayTask, division.sTodayXml);
    loadInto(ptlSpaceTask, division.sRecentXml);
    loadInto(ptlOverTask, division.sCompletedXml);
    // Set after all three loads: if the second one fails, the next tick divides and loads the
    // whole answer again.
    m_sTopTaskXml = answer;
    tabTask->setTabText(0, withCount(QStringLiteral("今日任务"), division.nToday));
    tabTask->setTabText(1, withCount(QStringLiteral("最近任务"), division.nRecent));
    tabTask->setTabText(2, withCount(QStringLiteral("完成任务"), division.nCompleted));
}

void frmDesktopMgmt::prvRefreshOverdueTasks()
{
    const QString answer = prvGetEmpRows(QStringLiteral("pm.getoverduetaskitemsbyemp"));
    if (m_sOverdueTaskXml && prvIsSameData(*m_sOverdueTaskXml, answer))
        return;
    loadInto(ptlOverdueTask, answer);
    m_sOverdueTaskXml = answer;
    // Counted from the answer's rows, as the other three task tabs take their numbers from the
    // division and not from their lists.
    tabTask->setTabText(3, withCount(QStringLiteral("过期任务"), rowCount(answer)));
}

// Asks the personal-management library through the host and returns its result as text. Callers
// have to check m_bHasPM first, since a command that fails ends in an exception.
QString frmDesktopMgmt::prvQueryPMData(const QString &sDataName)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("dataname"), sDataName);
    const QString command = phost::mduPELK::GenerateCmdXml(QStringLiteral("pm.getpmdata"), &options);
    QVariant result;
    if (!m_cHostObj->RunCmd(command, &result, this)) {
        m_cHostObj->RaiseLastError();
        throw internalError(QStringLiteral("执行命令失败：") + command);
    }
    return result.toString();
}

// For functions whose single parameter is the employee; the GUID is the one SetHostObj read.
QString frmDesktopMgmt::prvGetEmpRows(const QString &sFuncName)
{
    return prvReadRows(sFuncName, QStringLiteral("empguid"), m_sEmpGUID, false);
}

QString frmDesktopMgmt::prvReadRows(const QString &sFuncName, const QString &sParamName, const QString &sValue,
                                    bool bSingleRow)
{
    // The side bar's counters show the same lists: the host's one reader serves both windows.
    auto *shared = dynamic_cast<IHostEmpLists *>(m_cHostObj);
    // The shared reader reports a failure by returning false, and its error is then raised, so
    // callers see an exception.
    if (HostEmpLists *lists = shared ? shared->EmpLists() : nullptr) {
        QString rows;
        if (!lists->GetRows(this, m_sEmpGUID, sFuncName, sParamName, sValue, rows, bSingleRow))
            lists->RaiseLastError();
        return rows;
    }
    return HostEmpLists::ReadRows(m_cDAE.data(), sFuncName, sParamName, sValue, bSingleRow);
}

// Puts the list of recently opened cases together from the options, where "count" gives the number
// and "case1", "case2" and so on the GUIDs. Each one is looked up singly. With a count of 3 and an
// empty "case2", the answer holds the rows of the first and third case in that order. Unlike the
// other lists it is not one query, so its cost grows with the count.
QString frmDesktopMgmt::prvGetCaseHistory()
{
    auto *data = qobject_cast<IPdaeDataAccess *>(m_cDAE.data());
    QObject *object = nullptr;
    m_cHostObj->QueryObject(HOID_OPTION, object);
    auto *option = qobject_cast<PcuOption *>(object);
    // Both are needed: the options name the cases and the engine knows their data.
    if (!data || !option)
        throw phost::objectNotSet();
    PcuDataset cases;
    const QString block = QStringLiteral("D");
    cases.AddData(block);
    const PcuGeneralItemsPtr history = option->GetGroupOptions(QStringLiteral("user_log"), QStringLiteral("case"));
    // A missing group or a count that is no number gives 0, and the answer is then a dataset with
    // an empty block.
    const qint32 count =
        history ? phost::ThisUtils::StrToLong(history->GetItemValueByName(QStringLiteral("count")), 0) : 0;
    const QString columns[] = {kKey,
                               QStringLiteral("case_name"),
                               QStringLiteral("case_id"),
                               QStringLiteral("statusname"),
                               QStringLiteral("typename"),
                               QStringLiteral("charge_emp_name")};
    // The stored names are numbered from 1.
    for (qint32 i = 1; i <= count; ++i) {
        const QString caseGUID = history->GetItemValueByName(QStringLiteral("case") + QString::number(i));
        if (caseGUID.isEmpty())
            continue;
        const QString rowXml = prvReadRows(QStringLiteral("case.getcaseitembyguid"), QStringLiteral("guid"), caseGUID, true);
        PcuGeneralItems found;
        QString why;
        // An empty answer is not parsed; found then stays without items, and the key test below
        // leaves the case out.
        if (!rowXml.isEmpty() && !found.Parse(rowXml, false, {}, &why))
            throw internalError(why);
        // A case the database no longer has is left out.
        if (found.GetItemValueByName(kKey).isEmpty())
            continue;
        PcuGeneralItems row;
        // Copies just these columns, so a change in any other field of the case does not make the
        // answer differ and the list load again.
        for (const QString &column : columns)
            row.Add(column, found.GetItemValueByName(column));
        QString caseRow;
        if (!row.Save(caseRow, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw internalError(why);
        if (!cases.AddDataRow(block, caseRow))
            throw internalError(cases.GetLastError());
    }
    QString answer;
    if (!cases.Save(answer))
        throw internalError(cases.GetLastError());
    return answer;
}

// Tells whether two answers hold the same rows in the same order; header rows are not compared. It
// spares the lists a reload, which would disturb what the user has selected.
bool frmDesktopMgmt::prvIsSameData(const QString &sOld, const QString &sNew)
{
    // The host's reader hands an unchanged list over as the text it kept (the same string), and an
    // equal text holds equal rows: only a list read again in other words is compared row by row.
    if (sOld == sNew)
        return true;
    const QString block = QStringLiteral("D");
    PcuDataset older;
    PcuDataset newer;
    // Text that does not read counts as different, so it goes on to be loaded and its error comes
    // to light there.
    if (!older.AddData(block, sOld) || !newer.AddData(block, sNew))
        return false;
    const qint32 count = older.GetDataRowCount(block);
    // Checked first, so that the loop below can use one count for both.
    if (count != newer.GetDataRowCount(block))
        return false;
    for (qint32 i = 1; i <= count; ++i) {
        QString a;
        QString b;
        // Rows are compared place by place: the same rows in another order count as a change, and
        // so does a row that cannot be read.
        if (!older.GetDataRow(block, i, a) || !newer.GetDataRow(block, i, b) || a != b)
            return false;
    }
    return true;
}
