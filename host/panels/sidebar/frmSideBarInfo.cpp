// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSideBarInfo.h"

#include "HostTaskDivision.h"

#include "HostEmpLists.h"
#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "IHostEmpLists.h"
#include "IHostLibraryLookup.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "IPdaeDataAccess.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdsUser.h"

#include "PelkGuard.h"
#include "PelkImage.h"

#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using phost::internalError;

constexpr qint32 kRows = 6;
constexpr int kRowTop = 10;
constexpr int kRowPitch = 32;
constexpr int kPictureLeft = 8;
constexpr int kPictureSize = 16;
constexpr int kLabelLeft = 32;
// Today's and the recent tasks are parts of "我的任务" and stand indented under it.
constexpr int kSubLabelLeft = kLabelLeft + 18;
constexpr int kLabelHeight = 20;

struct RowDef
{
    const char16_t *name;
    const char16_t *caption;
    const char16_t *picture;
    const char16_t *icon;
};

const RowDef kRowDefs[kRows] = {
    {u"labRemind", u"即时提醒：[0]", u"imgRemind", u"bg_remind"},
    {u"labTask", u"我的任务：[0]", u"imgOverdue", u"bg_overdue"},
    {u"labTaskJR", u">今日：[0]", u"imgActing", u"bg_acting"},
    {u"labTaskZJ", u">最近：[0]", u"imgNews", u"bg_news"},
    {u"labHistoryCase", u"最近打开卷宗：[0]", u"imgApprove", u"bg_approve"},
    {u"labStartCase", u"进展中的卷宗：[0]", u"imgCase", u"bg_case"},
};

// The caption with the count between its first "[" and the "]" after it; a caption without brackets
// stays as it is.
QString withCount(const QString &sCaption, qint32 nCount)
{
    const qsizetype open = sCaption.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : sCaption.indexOf(u']', open);
    if (close < 0)
        return sCaption;
    return sCaption.left(open + 1) + QString::number(nCount) + sCaption.mid(close);
}

// The caption with nothing between its brackets: a count the user may not see.
QString withoutCount(const QString &sCaption)
{
    const qsizetype open = sCaption.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : sCaption.indexOf(u']', open);
    if (close < 0)
        return sCaption;
    return sCaption.left(open + 1) + sCaption.mid(close);
}

// The rows of the first data block of an answer, header rows left out; 0 for the empty text.
qint32 countRows(const QString &sDataXml)
{
    PcuDataset set;
    const QString block = QStringLiteral("data");
    if (!set.AddData(block, sDataXml))
        throw internalError(set.GetLastError());
    return std::max(0, set.GetDataRowCount(block));
}

} // namespace

frmSideBarInfo::frmSideBarInfo(QWidget *parent)
    : QWidget(parent)
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    setObjectName(QStringLiteral("picInfo"));
    setCursor(Qt::PointingHandCursor);
    prvBuildRows();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(5000);
    connect(Timer, &QTimer::timeout, this, &frmSideBarInfo::Timer_Timer);
}

frmSideBarInfo::~frmSideBarInfo() = default;

void frmSideBarInfo::prvBuildRows()
{
    for (qint32 i = 0; i < kRows; ++i) {
        const RowDef &def = kRowDefs[i];
        const int top = kRowTop + i * kRowPitch;
        QLabel *picture = new QLabel(this);
        picture->setObjectName(QString::fromUtf16(def.picture));
        picture->setGeometry(kPictureLeft, top, kPictureSize, kPictureSize);
        picture->setScaledContents(true);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_imgRows[i] = picture;
        QLabel *label = new QLabel(QString::fromUtf16(def.caption), this);
        label->setObjectName(QString::fromUtf16(def.name));
        const int left = i + 1 == RowTaskJR || i + 1 == RowTaskZJ ? kSubLabelLeft : kLabelLeft;
        label->setGeometry(left, top + (kPictureSize - kLabelHeight) / 2, 0, kLabelHeight);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_labRows[i] = label;
    }
}

QSize frmSideBarInfo::sizeHint() const
{
    return {200, kRowTop * 2 + (kRows - 1) * kRowPitch + kPictureSize};
}

void frmSideBarInfo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The labels reach to the right edge, so that a long count is cut there rather than sooner.
    for (QLabel *label : m_labRows)
        label->resize(std::max(0, width() - label->x()), kLabelHeight);
}

void frmSideBarInfo::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
    m_cHostObject = dynamic_cast<QObject *>(cHostObj);
    m_bHostIsObject = m_cHostObject != nullptr;
    m_cDAE = nullptr;
    if (m_cUser)
        disconnect(m_cUser, nullptr, this, nullptr);
    m_cUser = nullptr;
    if (!cHostObj) {
        Timer->stop();
        return;
    }
    QObject *object = nullptr;
    if (cHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDAE = object;
    object = nullptr;
    if (cHostObj->QueryObject(HOID_USER, object)) {
        if (auto *user = qobject_cast<PdsUser *>(object)) {
            m_cUser = user;
            connect(user, &PdsUser::UserInfoUpdated, this, &frmSideBarInfo::prvUserChanged);
        }
    }
    m_sEmpGUID = cHostObj->GetCurrentEmpGUID();
    Timer->start();
}

void frmSideBarInfo::SetSkin(IPelkSkin *cSkin)
{
    if (!cSkin)
        return;
    for (qint32 i = 0; i < kRows; ++i) {
        const QIcon icon = cSkin->GetSmallIcon(QString::fromUtf16(kRowDefs[i].icon), QStringLiteral("@pic"));
        if (icon.isNull())
            continue;
        m_imgRows[i]->setPixmap(icon.pixmap(kPictureSize, kPictureSize));
    }
}

void frmSideBarInfo::SetBackground(const QPixmap &cPicture)
{
    m_cBackground = cPicture;
    m_sBackgroundFile.clear();
    update();
}

void frmSideBarInfo::SetBackgroundFile(const QString &sFile)
{
    m_cBackground = QPixmap();
    m_sBackgroundFile = sFile;
    update();
}

void frmSideBarInfo::SetToday(const QDate &dtToday)
{
    m_dtToday = dtToday;
}

qint32 frmSideBarInfo::Count(qint32 nRow) const
{
    const QLabel *label = RowLabel(nRow);
    if (!label)
        return -1;
    const QString caption = label->text();
    const qsizetype open = caption.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : caption.indexOf(u']', open);
    bool ok = false;
    const qint32 count = close < 0 ? 0 : caption.mid(open + 1, close - open - 1).toInt(&ok);
    return ok ? count : -1;
}

QLabel *frmSideBarInfo::RowLabel(qint32 nRow) const
{
    return nRow >= 1 && nRow <= kRows ? m_labRows[nRow - 1] : nullptr;
}

QString frmSideBarInfo::ShownFailure() const
{
    return m_sShownFailure;
}

QString frmSideBarInfo::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

void frmSideBarInfo::prvSetCount(qint32 nRow, qint32 nCount)
{
    QLabel *label = RowLabel(nRow);
    label->setText(withCount(label->text(), nCount));
}

void frmSideBarInfo::prvUserChanged()
{
    auto *user = qobject_cast<PdsUser *>(m_cUser.data());
    if (!user || !user->UserID().isEmpty())
        return;
    // Logged off: the next user must not read the last one's numbers until his first count.
    m_sEmpGUID.clear();
    for (qint32 row = RowRemind; row <= RowStartCase; ++row)
        prvSetCount(row, 0);
    prvShowFailure({});
}

void frmSideBarInfo::prvSetNoCount(qint32 nRow)
{
    QLabel *label = RowLabel(nRow);
    label->setText(withoutCount(label->text()));
}

void frmSideBarInfo::Timer_Timer()
{
    // A command of the refresh may spin an event loop (a library's dialog): a tick arriving then
    // waits for the next one instead of starting a second round on top of the first.
    IPelkHost *host = prvHost();
    if (m_bRefreshing || !host)
        return;
    // While a stored file moves the engine takes no other call: the counts wait for the next tick.
    if (auto *data = qobject_cast<IPdaeDataAccess *>(m_cDAE.data()); data && data->IsMovingFile())
        return;
    m_bRefreshing = true;
    const QPointer<frmSideBarInfo> alive(this);
    QString failure;
    try {
        m_sEmpGUID = host->GetCurrentEmpGUID();
    } catch (...) {
        m_sEmpGUID.clear();
    }
    // Before log-on the labels keep what they show.
    if (m_sEmpGUID.isEmpty()) {
        m_bRefreshing = false;
        return;
    }
    auto *shared = qobject_cast<IHostEmpLists *>(m_cHostObject.data());
    if (HostEmpLists *lists = shared ? shared->EmpLists() : nullptr) {
        // A change the monitor saw is counted at once rather than at the next tick.
        lists->BeginRound(this, m_cListsHeard, [this] {
            if (Timer->isActive())
                Timer_Timer();
        });
    }
    // Each part counts on its own: one failing read leaves its rows at 0 and the others current.
    const auto part = [&](void (frmSideBarInfo::*step)(), std::initializer_list<qint32> rows) {
        if (!alive)
            return;
        try {
            (this->*step)();
            return;
        } catch (...) {
            // The picture may have gone with a dialog's event loop while the step ran.
            if (!alive)
                return;
            m_cErr.SetError();
        }
        if (failure.isEmpty())
            failure = m_cErr.GetErrorMsg();
        for (const qint32 row : rows)
            prvSetCount(row, 0);
    };
    part(&frmSideBarInfo::prvCountAlerts, {RowRemind});
    part(&frmSideBarInfo::prvCountCaseHistory, {RowHistory});
    part(&frmSideBarInfo::prvCountStartCases, {RowStartCase});
    part(&frmSideBarInfo::prvCountTasks, {RowTask, RowTaskJR, RowTaskZJ});
    if (!alive)
        return;
    m_bRefreshing = false;
    prvShowFailure(failure);
}

void frmSideBarInfo::prvCountAlerts()
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("dataname"), QStringLiteral("alert"));
    const QString command = phost::mduPELK::GenerateCmdXml(QStringLiteral("pm.getpmdata"), &options);
    // Without a library that answers the alerts there is nothing to count, and asking would cost a
    // right check on every tick.
    if (auto *libraries = qobject_cast<IHostLibraryLookup *>(m_cHostObject.data());
        libraries && !libraries->HasCmdHandlerLib(command)) {
        prvSetNoCount(RowRemind);
        return;
    }
    QVariant result;
    if (!m_cHostObj->RunCmd(command, &result, this)) {
        // A refusal (no right, or nothing runs the command) lasts: the row shows no count and the
        // status line keeps its own text.
        auto *host = qobject_cast<IHostLibraryLookup *>(m_cHostObject.data());
        if (host && host->LastCmdRefused()) {
            prvSetNoCount(RowRemind);
            return;
        }
        m_cHostObj->RaiseLastError();
        throw internalError(QStringLiteral("执行命令失败：") + command);
    }
    prvSetCount(RowRemind, countRows(result.toString()));
}

void frmSideBarInfo::prvCountCaseHistory()
{
    QObject *object = nullptr;
    m_cHostObj->QueryObject(HOID_OPTION, object);
    auto *option = qobject_cast<PcuOption *>(object);
    if (!option)
        throw phost::objectNotSet();
    // The history's own count, whatever its entries hold: the picture counts what the user opened.
    const PcuGeneralItemsPtr history = option->GetGroupOptions(QStringLiteral("user_log"), QStringLiteral("case"));
    const qint32 count =
        history ? phost::ThisUtils::StrToLong(history->GetItemValueByName(QStringLiteral("count")), 0) : 0;
    prvSetCount(RowHistory, std::max(0, count));
}

void frmSideBarInfo::prvCountStartCases()
{
    prvSetCount(RowStartCase, countRows(prvGetEmpRows(QStringLiteral("case.getcaselist_toclose"))));
}

void frmSideBarInfo::prvCountTasks()
{
    const QString answer = prvGetEmpRows(QStringLiteral("pm.gettoptaskitemsbyemp"));
    phost::TaskDivision division;
    QString why;
    if (!phost::DivideTopTasks(answer, m_dtToday.isValid() ? m_dtToday : QDate::currentDate(), division, &why))
        throw internalError(why);
    // "我的任务" is the open tasks: exactly the desktop's today's and recent lists.
    prvSetCount(RowTask, division.nToday + division.nRecent);
    prvSetCount(RowTaskJR, division.nToday);
    prvSetCount(RowTaskZJ, division.nRecent);
}

QString frmSideBarInfo::prvGetEmpRows(const QString &sFuncName) const
{
    // The desktop shows the same lists: the host's one reader serves both windows.
    auto *shared = qobject_cast<IHostEmpLists *>(m_cHostObject.data());
    if (HostEmpLists *lists = shared ? shared->EmpLists() : nullptr) {
        QString rows;
        if (!lists->GetRows(this, m_sEmpGUID, sFuncName, QStringLiteral("empguid"), m_sEmpGUID, rows))
            lists->RaiseLastError();
        return rows;
    }
    auto *data = qobject_cast<IPdaeDataAccess *>(m_cDAE.data());
    if (!data)
        throw phost::objectNotSet();
    PcuGeneralItems params;
    params.Add(QStringLiteral("empguid"), m_sEmpGUID);
    QString rows;
    if (!data->SimpleGetDataItem(sFuncName, &params, rows))
        throw internalError(data->GetLastError());
    return rows;
}

void frmSideBarInfo::prvShowFailure(const QString &sFailure)
{
    // A lasting failure is told once: the same text again leaves the status line alone, so that
    // whatever replaced it there stays; a successful tick takes back only a text of ours.
    if (sFailure == m_sShownFailure)
        return;
    QStatusBar *bar = nullptr;
    if (IPelkHost *host = prvHost()) {
        if (auto *window = qobject_cast<QMainWindow *>(host->GetHostForm()))
            bar = window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (bar) {
        if (!m_sShownFailure.isEmpty() && bar->currentMessage() == m_sShownFailure)
            bar->clearMessage();
        if (!sFailure.isEmpty())
            bar->showMessage(sFailure);
    }
    m_sShownFailure = sFailure;
}

void frmSideBarInfo::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_sBackgroundFile.isEmpty()) {
        const QImage image = pelk::readImage(std::exchange(m_sBackgroundFile, QString()));
        m_cBackground = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    if (m_cBackground.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_cBackground);
}

void frmSideBarInfo::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void frmSideBarInfo::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_bPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_bPressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        prvOpenDesktop();
}

IPelkHost *frmSideBarInfo::prvHost() const
{
    return m_bHostIsObject && m_cHostObject.isNull() ? nullptr : m_cHostObj;
}

void frmSideBarInfo::prvOpenDesktop()
{
    const bool done = pelk::guard(m_cErr, [&] {
        IPelkHost *host = prvHost();
        if (!host)
            throw phost::objectNotSet();
        if (!host->RunCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("desktop.mgmt"))))
            host->RaiseLastError();
    });
    if (!done)
        phost::ThisUtils::ShowErrorMsg(m_cErr.GetErrorMsg());
}
