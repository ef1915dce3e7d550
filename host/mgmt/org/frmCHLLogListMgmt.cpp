// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLLogListMgmt.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "clsCHLInfoHelper.h"
#include "clsCHLSmsHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucDateInput.h"
#include "PucListView.h"
#include "PucSkinUtils.h"

#include "XmlDocument.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <span>

namespace {

using phost::internalError;

// The smallest layout area; a window smaller than this is laid out as if it had this size.
constexpr QSize kMinArea(400, 300);
// The design's places in pixels: the selector panel inside its frame, the date row, the buttons.
constexpr QPoint kPanelPos(12, 18);
// Space below the panel inside the frame: with a 25-pixel panel the frame is 18 + 25 + 9 = 52
// high.
constexpr int kPanelBottom = 9;
// The least height of a panel row; when the filter controls wrap, their row starts at least 25 + 3
// = 28 pixels down.
constexpr int kRowHeight = 25;
// A minimum, not a fixed place: dtpFrom moves right when Label1 is wider than 67 pixels, since two
// pixels stay free after the label.
constexpr int kDateLeft = 69;
// Like kComboWidth a lower bound; the control's own size hint wins when it is larger.
constexpr int kDateWidth = 106;
constexpr int kTildeWidth = 25;
constexpr int kComboWidth = 97;
// Labels sit this much lower than the fields beside them, so the texts line up.
constexpr int kLabelTop = 4;
// The buttons' narrowest: five of them and their gaps fit in 400 pixels; a wider text widens its button.
constexpr int kButtonWidth = 70;
// A button's room beside its text: the skin's 16-pixel picture, its gap and the frame's padding.
constexpr int kButtonPadding = 16 + 4 + 14;
constexpr int kButtonHeight = 23;

// One list column as plain constants. Widths and flags are text because they go straight into XML
// attributes. The flags must have no more than six characters, since columnDefinition uses a
// character's position as index into its six flag names.
struct ColumnDef
{
    const char16_t *field;
    const char16_t *caption;
    const char16_t *align;
    const char16_t *width;
    // visible, selectable, removable, resizable, editable, sortable as "0"/"1".
    const char16_t *flags;
};

// Columns with the flags "000000" are hidden and only carry data; "_guid_" is the key that
// InitializeFilters gives the list. The names "SmsStatus_icon" and "SmsStatus" must match
// sIconField and sIconSource in the SMS configuration, or the icon column stays unfilled.
constexpr ColumnDef kSmsColumns[] = {
    {u"_guid_", u"", u"l", u"4", u"000000"},
    {u"emp_guid", u"", u"l", u"4", u"000000"},
    {u"SmsStatus_icon", u"", u"l", u"22", u"110001"},
    {u"priority", u"", u"c", u"22", u"010001"},
    {u"categories", u"类型", u"c", u"90", u"100000"},
    {u"s_create_time", u"创建时间", u"c", u"110", u"100001"},
    {u"s_FormatRec", u"收件人", u"c", u"200", u"110101"},
    {u"s_plantime", u"定时发送", u"c", u"110", u"111101"},
    {u"s_sendtime", u"实发时间", u"c", u"110", u"111101"},
    {u"SmsStatus", u"状态", u"c", u"90", u"111111"},
};

// The creation time and its creator a little wider than designed: a whole time and a five-character
// name fit.
constexpr ColumnDef kInfoColumns[] = {
    {u"_guid_", u"", u"l", u"4", u"000000"},
    {u"create_emp_guid", u"", u"l", u"4", u"000000"},
    {u"publish_emp_guid", u"", u"l", u"4", u"000000"},
    {u"info_from_time", u"", u"l", u"4", u"000000"},
    {u"info_to_time", u"", u"l", u"4", u"000000"},
    {u"publish_time", u"", u"l", u"4", u"000000"},
    {u"due_time", u"", u"l", u"4", u"000000"},
    {u"info_type_icon", u"", u"l", u"22", u"110001"},
    {u"importance", u"", u"l", u"22", u"110001"},
    {u"s_create_time", u"创建时间", u"l", u"115", u"100001"},
    {u"create_emp_name", u"创建者", u"c", u"80", u"110101"},
    {u"info_subject", u"标题", u"l", u"200", u"110101"},
    {u"s_info_time", u"时间", u"l", u"105", u"111101"},
    {u"info_place", u"地点", u"c", u"100", u"111101"},
    {u"info_type", u"类型", u"c", u"50", u"111111"},
    {u"publisher", u"发布人", u"c", u"70", u"111101"},
    {u"s_publish_date", u"发布日期", u"r", u"80", u"111101"},
    {u"s_due_date", u"撤消日期", u"r", u"80", u"111101"},
    {u"remark", u"备\u3000注", u"l", u"120", u"111100"},
};

// Turns a column table into the XML that the list's InitializeList takes: a "def" root with one
// "col" child per entry, in table order. Captions are centred for all columns; the table's align
// value goes into the separate "align" attribute.
QString columnDefinition(std::span<const ColumnDef> columns)
{
    // The order is the meaning of the flags text: position 0 is "visible", position 5 is
    // "sortable". Reordering the names changes every column of both tables.
    static const char16_t *const kFlagNames[] = {u"visible", u"selectable", u"removable",
                                                 u"resizable", u"editable", u"sortable"};
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const ColumnDef &column : columns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), QString::fromUtf16(column.field));
        col.setAttribute(QStringLiteral("caption"), QString::fromUtf16(column.caption));
        col.setAttribute(QStringLiteral("capalign"), QStringLiteral("c"));
        col.setAttribute(QStringLiteral("align"), QString::fromUtf16(column.align));
        col.setAttribute(QStringLiteral("width"), QString::fromUtf16(column.width));
        // The text "110001" of the status icon column becomes visible, selectable and sortable
        // "1", and removable, resizable and editable "0".
        const QString flags = QString::fromUtf16(column.flags);
        for (qsizetype i = 0; i < flags.size(); ++i)
            col.setAttribute(QString::fromUtf16(kFlagNames[i]), flags.mid(i, 1));
    }
    return doc.xml();
}

// The size is settled here once: the constructor adds up these widths for the minimum layout, and
// PlaceControls moves the buttons without resizing them.
QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    // A text 28 pixels wide needs 28 + 34 = 62, so the button stays at 70; a text 50 pixels wide
    // gives 84.
    b->resize(std::max(kButtonWidth, b->fontMetrics().horizontalAdvance(sText) + kButtonPadding),
              std::max(kButtonHeight, b->sizeHint().height()));
    return b;
}

// Fits the label to its text at once, because PlaceControls reads the widths of Label1 and
// lblFilter to place the fields next to them.
QLabel *label(const QString &sName, const QString &sText, QWidget *parent)
{
    QLabel *l = phost::mgmt::label(sName, sText, parent);
    l->adjustSize();
    return l;
}

} // namespace

// What differs between the two windows.
struct frmCHLLogListMgmt::Config
{
    // Handed to the base class as the window's class name. Both configurations are filled by
    // position, so a new member must be added at the same place in both lists of values.
    QString sClassName;
    QString sCaption;
    QString sFrame;
    QString sFilterLabel;
    QString sAllItems;
    // The lookup list that fills the filter combo box; without it the box offers just sAllItems.
    QString sFilterLookup;
    QString sPreviewField;
    QString sEmptyText;
    QString sIconOption;
    // The ids given to the pictures of the skin's icon strip, in strip order; they need not be
    // consecutive.
    QList<qint32> cIconIDs;
    // The column that shows the icon, and below it the column whose value selects it.
    QString sIconField;
    QString sIconSource;
    // The kind of notice this window reacts to; DataChange drops the others that arrive through
    // the shared listener.
    qint32 nDCID;
    QString sNew;
    QString sEdit;
    QString sDelete;
    QString sView;
    // The error texts for a command pressed without a focused row.
    QString sNoRowEdit;
    QString sNoRowDelete;
    QString sNoRowView;
    QString sDeleteQuestion;
    // The side margin and whether the gaps between the frame, the list and the buttons are the frame's top.
    int nMargin;
    // True puts the frame 8 pixels from the top and uses 8 for the vertical gaps; false uses
    // nMargin for both.
    bool bFrameTopGap;
    // Whether the skin's colour set reaches the window.
    bool bColorSet;
};

// The configurations are function-local statics, built on first use and alive until the program
// ends, so a window can hold a plain reference to its own.
const frmCHLLogListMgmt::Config &frmCHLLogListMgmt::ConfigOf(Kind eKind)
{
    // The last three values are the margin of 2, no separate top gap, and the colour set switched
    // on.
    static const Config sms{
        QStringLiteral("frmCHLSmsLogMgmt"),
        QStringLiteral("手机短信发送管理"),
        QStringLiteral("发送短信选择"),
        QStringLiteral("状态："),
        QStringLiteral("（所有状态）"),
        QStringLiteral("s_s_sms_status"),
        QStringLiteral("content"),
        QStringLiteral("\r\n\r\n（选定范围内没有发送短信记录）"),
        QStringLiteral("smsstatus"),
        {1, 2, 3, 4},
        QStringLiteral("SmsStatus_icon"),
        QStringLiteral("SmsStatus"),
        PELK_DATACHANGE_ID_PMSMS,
        QStringLiteral("pm.sendsms"),
        QStringLiteral("pm.editsms"),
        QStringLiteral("pm.delsms"),
        QStringLiteral("pm.viewsms"),
        QStringLiteral("请先从列表中选择要修改的手机短信。"),
        QStringLiteral("请先从列表中选择要删除的手机短信。"),
        QStringLiteral("请先从列表中选择要查看的手机短信。"),
        QStringLiteral("你确定要删除该短信吗？          \r\n\r\n"),
        2,
        false,
        true,
    };
    // The last three values are the margin of 6, the 8-pixel top gap, and no colour set. The icon
    // ids jump from 5 to 100, so the sixth picture of the strip belongs to id 100.
    static const Config info{
        QStringLiteral("frmCHLInfoMgmt"),
        QStringLiteral("所内发布信息管理"),
        QStringLiteral("所内信息选择"),
        QStringLiteral("类别："),
        QStringLiteral("（所有类型）"),
        QStringLiteral("s_s_info_type"),
        QStringLiteral("info_desc"),
        QStringLiteral("\r\n\r\n（选定范围内没有发布的信息）"),
        QStringLiteral("infotype"),
        {1, 2, 3, 4, 5, 100},
        QStringLiteral("info_type_icon"),
        QStringLiteral("info_type"),
        PELK_DATACHANGE_ID_PMINFO,
        QStringLiteral("pm.newinfo"),
        QStringLiteral("pm.editinfo"),
        QStringLiteral("pm.delinfo"),
        QStringLiteral("pm.viewinfo"),
        QStringLiteral("请先从列表中选择要修改的所内信息。"),
        QStringLiteral("请先从列表中选择要删除的所内信息。"),
        QStringLiteral("请先从列表中选择要查看的所内信息。"),
        QStringLiteral("你确定要删除该信息吗？          \r\n\r\n"),
        6,
        true,
        false,
    };
    // A kind other than SmsLog falls to the notices, here as in ColumnDefinition and the
    // constructor; a third kind would need its own branch in all of them.
    return eKind == Kind::SmsLog ? sms : info;
}

// Static, so the definition can be had without a window; the XML is built anew on each call.
QString frmCHLLogListMgmt::ColumnDefinition(Kind eKind)
{
    return eKind == Kind::SmsLog ? columnDefinition(kSmsColumns) : columnDefinition(kInfoColumns);
}

// Builds and wires the controls but loads no data, as the host is not known yet. The base class
// gets its name from ConfigOf because m_config is not initialised until the base has been
// constructed.
frmCHLLogListMgmt::frmCHLLogListMgmt(Kind eKind, QWidget *parent)
    : frmMgmtFrame(ConfigOf(eKind).sClassName, kMinArea, FramePanes::NoSplitter, parent),
      m_eKind(eKind),
      m_config(ConfigOf(eKind)),
      m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    // Exactly one helper is created, and TakeHost and LoadList tell the kind by which pointer is
    // set. Creating both would send the notices window down the SMS path.
    if (eKind == Kind::SmsLog)
        m_cSmsHelper = std::make_unique<clsCHLSmsHelper>();
    else
        m_cInfoHelper = std::make_unique<clsCHLInfoHelper>();
    setWindowTitle(m_config.sCaption);

    fraSelector = new QGroupBox(m_config.sFrame, this);
    fraSelector->setObjectName(QStringLiteral("fraSelector"));
    picSelector = new QWidget(fraSelector);
    picSelector->setObjectName(QStringLiteral("picSelector"));
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("日期范围："), picSelector);
    dtpFrom = new PucDateInput(picSelector);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("～"), picSelector);
    Label2->setAlignment(Qt::AlignCenter);
    dtpTo = new PucDateInput(picSelector);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    lblFilter = label(eKind == Kind::SmsLog ? QStringLiteral("lblStatus") : QStringLiteral("lblType"),
                      m_config.sFilterLabel, picSelector);
    icFilter = new QComboBox(picSelector);
    icFilter->setObjectName(eKind == Kind::SmsLog ? QStringLiteral("icStatus") : QStringLiteral("icType"));
    cmdRefresh = button(QStringLiteral("cmdRefresh"), QStringLiteral("刷新"), picSelector);

    pdlList = new PucDataList(this);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    cmdNew = button(QStringLiteral("cmdNew"), QStringLiteral("新建"), this);
    cmdEdit = button(QStringLiteral("cmdEdit"), QStringLiteral("修改"), this);
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("删除"), this);
    cmdView = button(QStringLiteral("cmdView"), QStringLiteral("查看"), this);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("关闭"), this);
    // The chain starts at the list, runs through the button row and ends in the selector panel,
    // although the panel stands at the top of the window.
    QWidget::setTabOrder(pdlList, cmdNew);
    QWidget::setTabOrder(cmdNew, cmdEdit);
    QWidget::setTabOrder(cmdEdit, cmdDelete);
    QWidget::setTabOrder(cmdDelete, cmdView);
    QWidget::setTabOrder(cmdView, cmdClose);
    QWidget::setTabOrder(cmdClose, dtpFrom);
    QWidget::setTabOrder(dtpFrom, dtpTo);
    QWidget::setTabOrder(dtpTo, icFilter);
    QWidget::setTabOrder(icFilter, cmdRefresh);

    // The button row's whole texts need more room than 400 pixels where the font is wide.
    const int margin = m_config.nMargin;
    // Counts seven margins, as PlaceControls uses them: two at the edges, two between 查看 and 关闭,
    // and three between the other buttons. With buttons of 70 pixels this gives 350 + 14 = 364 for
    // the SMS window and 350 + 42 = 392 for the notices.
    int row = 2 * margin;
    for (QPushButton *b : {cmdNew, cmdEdit, cmdDelete, cmdView, cmdClose})
        row += b->width() + margin;
    // Only the width follows the button texts; the height stays at the 300 of kMinArea.
    WidenMinimumLayout(QSize(row, kMinArea.height()));

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the surrounding subwindow has to be closed, so that its frame goes
        // together with the form; elsewhere the form closes itself.
        auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
        if (sub)
            sub->close();
        else
            close();
    });
    // Keeps the row commands in step with the focus while the user moves through the list.
    connect(pdlList, &PucDataList::SelectionChanged, this, [this] { UpdateButtons(); });
    connect(pdlList, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (sKey.isEmpty())
            return;
        // The outbox opens the message to read; a notice opens for editing, which guards itself.
        if (m_eKind == Kind::SmsLog) {
            if (cmdView->isEnabled())
                cmdView_Click();
        } else {
            cmdEdit_Click();
        }
    });
    // The icon column is derived from the status or type, so a changed row needs its icon set
    // again, or it would show the one for the old value.
    connect(pdlList, &PucDataList::DataItemChanged, this,
            [this] { pdlList->UpdateDataListIcon(m_config.sIconField, m_config.sIconSource, 0); });
}

frmCHLLogListMgmt::~frmCHLLogListMgmt()
{
    // Called here and not left to the base destructor: while this destructor runs, virtual calls
    // still reach this class's overrides, such as ReleaseWindowObjects, and its members are still
    // alive.
    FormUnload();
}

// Must run before the first LoadList, which needs the host in the helper and, for SMS, the
// employee's GUID. The host must not be null.
void frmCHLLogListMgmt::TakeHost(IPelkHost *cHostObj)
{
    if (m_cSmsHelper)
        m_cSmsHelper->SetHostObj(cHostObj);
    else
        m_cInfoHelper->SetHostObj(cHostObj);
    // Read once and kept; the SMS query in LoadList is limited to this employee.
    m_sEmpGUID = cHostObj->GetCurrentEmpGUID();
    // The personal-management group's listener: the SMS notices travel on it too.
    FollowDataChanges(
        qobject_cast<DataChangeListener *>(cHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_PMINFO)));
}

void frmCHLLogListMgmt::InitWindow()
{
    InitializeFilters();
}

// The buttons are set first, while no row is loaded, so the row commands are off before the first
// query. The click then takes the same path as a user's refresh.
void frmCHLLogListMgmt::AfterFirstSkin()
{
    UpdateButtons();
    cmdRefresh->click();
}

// Fills the combo box, sets the default dates and prepares the list's columns. It runs before the
// first LoadList, which reads its query from these controls.
void frmCHLLogListMgmt::InitializeFilters()
{
    // Emptied first, so that a second run does not add the items twice.
    icFilter->clear();
    QString data;
    // The calls are chained, so a missing manager, an unknown lookup or unreadable XML skips the
    // filling without an error; the window then still works with the one item for everything.
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(m_config.sFilterLookup, data) &&
        m_cDataCtrlHelper->LoadXml(data))
        m_cDataCtrlHelper->ImageCombo_LoadData(icFilter, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                               QStringLiteral("tag"));
    // Inserted after the loading, so that it stands first and is not lost if the loading replaces
    // the items.
    icFilter->insertItem(0, m_config.sAllItems);
    // The key carries the id "0", which LoadList turns into filter 0, the same value it uses when
    // nothing is selected.
    icFilter->setItemData(0, PcuDataCtrlHelper::GenerateKeyFromIDString(QStringLiteral("0")), PcuDataCtrlHelper::KeyRole);
    // Inserting before the current item shifts the current index along with it, so the first item
    // is chosen explicitly.
    icFilter->setCurrentIndex(0);

    const QDate today = QDate::currentDate();
    // The range starts on the first day of the previous month. On 31 March addMonths(-1) gives the
    // last day of February, so the list starts at 1 February; in January it starts at 1 December
    // of the year before.
    const QDate monthAgo = today.addMonths(-1);
    dtpTo->SetDate(today);
    dtpFrom->SetDate(QDate(monthAgo.year(), monthAgo.month(), 1));

    // The manager goes in before the column constraints below, which name lookup lists. It can be
    // null, as the test above allows.
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    // Without its columns the window is of no use, so a failure is thrown to the caller of
    // InitWindow instead of being passed over.
    if (!pdlList->InitializeList(ColumnDefinition(m_eKind), QStringLiteral("_guid_"), m_config.sPreviewField))
        throw internalError(pdlList->GetLastError());
    // The category lookup keys its rows by "_type_" and names them "_name_", as every lookup list does.
    if (m_eKind == Kind::SmsLog) {
        // Ties the column to its lookup list, so that the stored status number is matched by
        // "_type_" and has its text in "_name_".
        pdlList->LoadColumnConstraints(QStringLiteral("SmsStatus"), QStringLiteral("s_s_sms_status"),
                                       QStringLiteral("_type_"), QStringLiteral("_name_"));
        pdlList->LoadColumnConstraints(QStringLiteral("categories"), QStringLiteral("s_s_sms_category"),
                                       QStringLiteral("_type_"), QStringLiteral("_name_"));
    } else {
        pdlList->LoadColumnConstraints(QStringLiteral("info_type"), QStringLiteral("s_s_info_type"),
                                       QStringLiteral("_type_"), QStringLiteral("_name_"));
    }
    pdlList->SetBorderStyle(2);
    pdlList->SetUseOddRowColor(false);
    PucListView *grid = pdlList->DataListControl();
    // The preview shows the field named by sPreviewField above: the message text for SMS, the
    // description for notices.
    grid->SetPreviewMode(true);
    grid->SetPreviewIndent(210, 3, 0, 8);
    grid->SetEmptyText(m_config.sEmptyText);
}

// Sends one query built from the selector and replaces the list's rows with the answer. Failures
// leave it as exceptions, so it is run inside ActShowingError.
void frmCHLLogListMgmt::LoadList()
{
    // The query's values are stored before it is sent, so LoadedFrom, LoadedTo and LoadedFilter
    // tell what was asked for even when the query fails.
    m_dtLoadedFrom = dtpFrom->HasDate() ? dtpFrom->Date() : QDate();
    m_dtLoadedTo = dtpTo->HasDate() ? dtpTo->Date() : QDate();
    QString id;
    // An empty combo box, an unreadable key and the first item all end as 0, so none of them
    // narrows the list.
    m_nLoadedFilter = icFilter->currentIndex() >= 0 && m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icFilter, id)
                          ? phost::ThisUtils::StrToLong(id, 0)
                          : 0;
    QString data;
    // The SMS query takes the employee's GUID besides the dates and the filter; the notices are
    // asked for without regard to the employee.
    if (m_cSmsHelper) {
        if (!m_cSmsHelper->GetInfoDataList(data, m_sEmpGUID, m_dtLoadedFrom, m_dtLoadedTo, m_nLoadedFilter))
            m_cSmsHelper->RaiseLastError();
    } else if (!m_cInfoHelper->GetInfoDataList(data, m_dtLoadedFrom, m_dtLoadedTo, m_nLoadedFilter)) {
        m_cInfoHelper->RaiseLastError();
    }
    if (!pdlList->LoadWellFormatData(data))
        throw internalError(pdlList->GetLastError());
}

// Edit, delete and view need a row and follow the focus; new, refresh and close are left alone. It
// has to be called after anything that can change the focused row.
void frmCHLLogListMgmt::UpdateButtons()
{
    const bool focused = !prvFocusedKey().isEmpty();
    for (QPushButton *b : {cmdEdit, cmdDelete, cmdView})
        b->setEnabled(focused);
}

// Empty when no row is focused; callers rely on this as their test for a row.
QString frmCHLLogListMgmt::prvFocusedKey() const
{
    return phost::mgmt::focusedKey(pdlList);
}

// An empty GUID means a command without options, which is how 新建 is sent. A row command must
// therefore check its key first, or it would go out without saying which row is meant.
void frmCHLLogListMgmt::prvRunCmd(const QString &sCmdName, const QString &sGUID)
{
    if (sGUID.isEmpty()) {
        RunHostCmd(sCmdName, nullptr);
        return;
    }
    // The options live on the stack, so the pointer given to RunHostCmd is valid just until the
    // call returns.
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sGUID);
    RunHostCmd(sCmdName, &options);
}

// Reads the key at the moment of the press and throws the given text if there is none, so
// prvRunCmd does not get an empty GUID from here.
void frmCHLLogListMgmt::prvRunOnFocused(const QString &sCmdName, const QString &sNoRow)
{
    const QString key = prvFocusedKey();
    if (key.isEmpty())
        throw internalError(sNoRow);
    prvRunCmd(sCmdName, key);
}

void frmCHLLogListMgmt::cmdRefresh_Click()
{
    // LoadList throws inside the action, while UpdateButtons stands after it: called within the
    // lambda, it would be skipped by a failed load.
    ActShowingError([this] { LoadList(); });
    UpdateButtons();
}

// The empty GUID makes prvRunCmd send the command with no options. The new row comes in through
// DataChange, not from here.
void frmCHLLogListMgmt::cmdNew_Click()
{
    if (!phost::mgmt::canPress(cmdNew))
        return;
    ActShowingError([this] { prvRunCmd(m_config.sNew, {}); });
}

// Also reached by a double click on a notice, which does not pass through the button; canPress is
// therefore asked here and not left to the button's own state.
void frmCHLLogListMgmt::cmdEdit_Click()
{
    if (!phost::mgmt::canPress(cmdEdit))
        return;
    ActShowingError([this] { prvRunOnFocused(m_config.sEdit, m_config.sNoRowEdit); });
}

void frmCHLLogListMgmt::cmdDelete_Click()
{
    if (!phost::mgmt::canPress(cmdDelete))
        return;
    ActShowingError([this] {
        // The key is taken before the question, so the command names the row that was focused when
        // the user was asked, even if a notice moves the focus while the box is open.
        const QString key = prvFocusedKey();
        if (key.isEmpty())
            throw internalError(m_config.sNoRowDelete);
        // The row goes when the deletion notice arrives.
        if (phost::ThisUtils::ShowYesNoMsg(m_config.sDeleteQuestion, QStringLiteral("删除信息"), true))
            prvRunCmd(m_config.sDelete, key);
    });
}

// Also the double-click action of the SMS window, by way of the same canPress check.
void frmCHLLogListMgmt::cmdView_Click()
{
    if (!phost::mgmt::canPress(cmdView))
        return;
    ActShowingError([this] { prvRunOnFocused(m_config.sView, m_config.sNoRowView); });
}

// Keeps the list in step with changes made elsewhere or by this window's own commands. SMS and
// notice messages share the listener, so the id is compared first; without that, a changed notice
// would reload the SMS list.
void frmCHLLogListMgmt::DataChange(qint32 eType, qint32 nDCID, const QString &sDataID)
{
    if (nDCID != m_config.nDCID)
        return;
    // A deletion takes out one row without a new query; a notice without an id removes nothing.
    // The buttons are set again because the focused row may be the one that went.
    if (eType == PELK_DCT_DATADELETED) {
        if (!sDataID.isEmpty())
            pdlList->DeleteDataItem(sDataID);
        UpdateButtons();
    } else if (eType == PELK_DCT_DATAADDED || eType == PELK_DCT_DATAUPDATED) {
        // A new or changed record may lie outside the chosen dates or filter, so the query is run
        // again rather than a single row patched in. click() does nothing while the button is
        // disabled.
        cmdRefresh->click();
    }
}

// Works from the top down for the selector and from the bottom up for the buttons, and gives the
// list what is left. The widths depend on the font, so positions are derived from the controls'
// real sizes.
void frmCHLLogListMgmt::PlaceControls(QSize cLayoutSize)
{
    const int width = cLayoutSize.width();
    const int height = cLayoutSize.height();
    const int margin = m_config.nMargin;
    // 8 for the notices, though their side margin is 6; 2 for the SMS window, the same as its
    // margin.
    const int top = m_config.bFrameTopGap ? 8 : margin;
    const int gap = m_config.bFrameTopGap ? top : margin;

    // The date row keeps its design places, widened where the texts need it.
    const int panelWidth = width - 2 * margin - 2 * kPanelPos.x();
    const int dateWidth = std::max(kDateWidth, dtpFrom->sizeHint().width());
    const int dateHeight = std::max(21, dtpFrom->sizeHint().height());
    Label1->move(0, kLabelTop);
    // A label 60 pixels wide leaves the field at 69; one of 80 pixels moves it to 82.
    dtpFrom->setGeometry(std::max(kDateLeft, Label1->width() + 2), 0, dateWidth, dateHeight);
    // QRect::right() is the last pixel inside, hence the + 1 here and below. With the design sizes
    // the first field covers 69 to 174, the tilde starts at 175, and the second field runs from
    // 200 to 305.
    Label2->setGeometry(dtpFrom->geometry().right() + 1, kLabelTop, kTildeWidth, Label2->height());
    dtpTo->setGeometry(Label2->geometry().right() + 1, 0, dateWidth, dateHeight);

    // Refresh, the combo box and its label from the panel's right edge; a panel too narrow for one
    // row takes them on a second row rather than cutting a text.
    const int comboWidth = std::max(kComboWidth, icFilter->minimumSizeHint().width());
    const int comboHeight = std::max(21, icFilter->sizeHint().height());
    // The room that refresh, combo box and label need together, with a margin between neighbours.
    const int rightGroup = cmdRefresh->width() + margin + comboWidth + margin + lblFilter->width();
    // In an SMS window 400 wide the panel has 400 - 4 - 24 = 372 pixels. The dates end at 306;
    // with 4 pixels of gap and a right group of, say, 70 + 2 + 97 + 2 + 40 = 211 the row needs
    // 521, so it wraps.
    const bool wrap = dtpTo->geometry().right() + 1 + 2 * margin + rightGroup > panelWidth;
    const int rowTop = wrap ? std::max(kRowHeight, dateHeight) + 3 : 0;
    const int comboTop = rowTop + 1;
    // Placed from right to left: refresh touches the panel's edge, and the combo box and the label
    // take their places from the neighbour on their right.
    cmdRefresh->move(panelWidth - cmdRefresh->width(), comboTop - 1);
    icFilter->setGeometry(cmdRefresh->x() - margin - comboWidth, comboTop, comboWidth, comboHeight);
    lblFilter->move(icFilter->x() - margin - lblFilter->width(), comboTop + kLabelTop - 1);
    // With the design heights 25 pixels for one row, and 28 + 25 = 53 when wrapped.
    const int panelHeight = std::max(rowTop + std::max(kRowHeight, cmdRefresh->height()), dateHeight);
    picSelector->setGeometry(kPanelPos.x(), kPanelPos.y(), panelWidth, panelHeight);
    fraSelector->setGeometry(margin, top, width - 2 * margin, kPanelPos.y() + panelHeight + kPanelBottom);

    const int closeHeight = cmdClose->height();
    // Anchored to the lower right corner; the other buttons take their place and height from this
    // one.
    cmdClose->move(width - margin - cmdClose->width(), height - (m_config.bFrameTopGap ? top : margin) - closeHeight);
    // A double margin sets 关闭 and the commands apart; the constructor's width sum counts on it.
    cmdView->move(cmdClose->x() - 2 * margin - cmdView->width(), cmdClose->y());
    QPushButton *previous = cmdView;
    // Runs from right to left, so the buttons read 新建, 修改, 删除, 查看, 关闭 on screen.
    for (QPushButton *b : {cmdDelete, cmdEdit, cmdNew}) {
        b->move(previous->x() - margin - b->width(), cmdClose->y());
        previous = b;
    }
    const int listTop = fraSelector->geometry().bottom() + 1 + gap;
    // The three gaps lie above the list, below it and below the buttons. For SMS at a height of
    // 300 with an 80-pixel frame: 300 - 2 - 80 - 23 - 6 = 189, so the list covers 84 to 272 and
    // the buttons start at 275. The height is held at 0 or more for a tall selector.
    pdlList->setGeometry(margin, listTop, fraSelector->width(),
                         std::max(0, height - top - fraSelector->height() - closeHeight - 3 * gap));
}

// Has to run before ButtonIcons and ApplySkinPictures in a skin change, since both read the
// m_bSkinHasIcons set here.
void frmCHLLogListMgmt::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
    QString file;
    m_bSkinHasIcons = cSkin->GetOption(QStringLiteral("pm"), QStringLiteral("icons"), m_config.sIconOption, file);
    if (!m_bSkinHasIcons)
        return;
    // The strip holds square icons side by side, in the order of their ids.
    PucListView *grid = pdlList->DataListControl();
    // The old skin's pictures go first, because the new ones use the same ids.
    grid->RemoveAllIcons();
    // Set before the strip is added, so that the mask colour is known when its pictures come in.
    grid->SetIconMaskColor(cSkin->SmallIconMaskColor());
    // The option may exist with an empty value; the strip then gets an empty path instead of a
    // file name made from nothing.
    PucSkinUtils::AddPictureStrip(grid, file.isEmpty() ? QString() : cSkin->GetDataFileFullName(file), m_config.cIconIDs);
    // Rows already loaded are given their icons from the new set, then the grid is drawn once.
    pdlList->UpdateDataListIcon(m_config.sIconField, m_config.sIconSource, 0);
    grid->Redraw();
}

std::vector<frmMgmtFrame::ButtonIconRow> frmCHLLogListMgmt::ButtonIcons() const
{
    // No rows at all when the skin names no icon strip, so the buttons of both windows get their
    // pictures together with the list or not at all.
    if (!m_bSkinHasIcons)
        return {};
    return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}}, {QStringLiteral("btn.add.gif"), {cmdNew}},
            {QStringLiteral("btn.edit.gif"), {cmdEdit}},       {QStringLiteral("btn.delete.gif"), {cmdDelete}},
            {QStringLiteral("btn.view.gif"), {cmdView}},       {QStringLiteral("btn.close.gif"), {cmdClose}}};
}

QStringList frmCHLLogListMgmt::TreeIconIDs() const
{
    // The window has no tree, so it asks for no tree pictures.
    return {};
}

bool frmCHLLogListMgmt::ApplySkinPictures(IPelkSkin *)
{
    // True just for the SMS window under a skin with the icon option; the notices window answers
    // false under any skin.
    return m_bSkinHasIcons && m_config.bColorSet;
}

void frmCHLLogListMgmt::ReleaseWindowObjects()
{
    // Ends the listening, so that no notice calls DataChange on a window that is being taken down.
    FollowDataChanges(nullptr);
}
