// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPMHost.h"

#include "IPMPane.h"
#include "PMThisUtils.h"
#include "clsPMDataMgr.h"
#include "frmPaneAlert.h"
#include "frmPaneMyTask.h"
#include "frmPMPopup.h"
#include "frmPaneHourCharge.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkUserFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// Ties the data polling, the panes and the pop-up slots together, driven by two tickers.
// SetHostObj has to come before Load, since panes get the host as they are created and registering
// them fails without one. EnableCheckPMStatus then turns the polling on, and a successful check
// hands changed data on through prvRefreshPanes. Pop-ups take a path of their own: ShowPopup
// queues the XML and tmPopup_Timer moves one request into a free slot. Closing comes back through
// popHost_StateChanged, which frees the slot in m_slotFlags, and a click also arrives at
// popHost_ItemClick.
const QString kBack = QStringLiteral("%BACK%");
const QString kViewStatusFile = QStringLiteral("panedata.his");
const QString kTaskBlock = QStringLiteral("task");
const QString kAlertBlock = QStringLiteral("alert");

// After a failed check the database is given a rest.
constexpr qint32 kChecksEvery = 3;
constexpr qint32 kChecksAfterFailure = 20;

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// A value outside the three kinds gives null, which prvCreatePanes turns into an error.
QWidget *programPane(frmPMHost::PaneKind eKind)
{
    switch (eKind) {
    case frmPMHost::PaneTask:
        return new frmPaneMyTask;
    case frmPMHost::PaneAlert:
        return new frmPaneAlert;
    case frmPMHost::PaneHourCharge:
        return new frmPaneHourCharge;
    }
    return nullptr;
}

} // namespace

frmPMHost::frmPMHost(Parts cParts)
    : m_parts(std::move(cParts))
{
    // Empty parts are filled in before anything uses them: the two tickers below and, later, those
    // of the pop-ups come from this same factory.
    if (!m_parts.tickers)
        m_parts.tickers = PMTicker::QtTimers();
    if (!m_parts.panes)
        m_parts.panes = programPane;
    m_dataMgr = m_parts.dataMgr ? m_parts.dataMgr() : std::make_unique<clsPMDataMgr>();
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("frmPMHost"));
    setObjectName(QStringLiteral("frmPMHost"));
    setWindowTitle(QStringLiteral("弹出窗口父亲"));

    tmPMStatus = m_parts.tickers(kStatusIntervalMs);
    tmPMStatus->SetHandler([this] { tmPMStatus_Timer(); });
    tmPopup = m_parts.tickers(kPopupIntervalMs);
    tmPopup->SetHandler([this] { tmPopup_Timer(); });

    // The six counts, a diagnostic display of a window nobody sees.
    auto *layout = new QVBoxLayout(this);
    const std::pair<QLabel **, const char *> labels[] = {{&lblInfo, "lblInfo"}, {&lblTask, "lblTask"},
                                                         {&lblApp, "lblApp"},   {&lblAlert, "lblAlert"},
                                                         {&lblMsg, "lblMsg"},   {&lblMsgr, "lblMsgr"}};
    for (auto [label, name] : labels) {
        *label = new QLabel(QStringLiteral("0"), this);
        (*label)->setObjectName(QLatin1String(name));
        layout->addWidget(*label);
    }
}

frmPMHost::~frmPMHost()
{
    tmPMStatus->Stop();
    tmPopup->Stop();
    if (m_host && m_skinClient)
        m_host->UnRegisterSkinClient(this);
    // The main window owns the hour-charge pane once it is docked; the host's registrations stay.
    for (QPointer<QWidget> &pane : m_panes) {
        // A pane without a parent still belongs to the monitor; one with a parent is left for that
        // parent to delete. The QPointer reads null when the pane has already been destroyed.
        if (pane && !pane->parentWidget())
            delete pane.data();
    }
    // prvPreparePopups gives the pop-ups no owner widget, so they are deleted here.
    for (frmPMPopup *popup : popHost)
        delete popup;
}

bool frmPMHost::GetPMData(const QString &sDataName, QString &sDataXml)
{
    sDataXml.clear();
    if (!m_dataMgr)
        return false;
    const QString name = sDataName.toLower();
    if (name == u"alert") {
        sDataXml = m_dataMgr->AlertData();
        return true;
    }
    if (name == u"task") {
        sDataXml = m_dataMgr->TaskAppData();
        return true;
    }
    return name == u"msg" || name == u"info";
}

QString frmPMHost::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void frmPMHost::RaiseLastError() const
{
    m_err.Raise();
}

// The pointer is borrowed and must outlive a monitor registered as skin client, whose destructor
// still calls it. Panes that already exist are not told of a later host.
void frmPMHost::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    m_dataMgr->SetHostObj(cHostObj);
}

// Can run again: existing panes and pop-ups are kept, but the panes are registered anew under
// fresh GUIDs and the pane row is rewritten. When a pane cannot be created, registration is
// skipped and InitializeOK gives false, yet the pop-ups are still prepared.
void frmPMHost::Load()
{
    m_checkCountdown = kChecksEvery;
    tmPMStatus->Stop();
    tmPopup->Stop();
    const bool created = prvCreatePanes();
    m_initializeOK = created && prvRegisterPanes();
    prvPreparePopups();
    if (m_host) {
        m_skinClient = m_host->RegisterSkinClient(this);
    }
}

bool frmPMHost::prvCreatePanes()
{
    return pelk::guard(m_err, false, [&] {
        for (PaneKind kind : {PaneTask, PaneAlert, PaneHourCharge}) {
            if (m_panes[kind])
                continue;
            QWidget *window = m_parts.panes(kind);
            // A cross-cast between unrelated types: it gives null for a null widget and for one
            // that lacks the interface. The widget is stored after this test, so m_panes never
            // holds a rejected one, and panes made before a failure stay for the next Load.
            IPMPane *pane = dynamic_cast<IPMPane *>(window);
            if (!pane) {
                delete window;
                throw internalError(QStringLiteral("无法创建个人事务监视器的窗格，请重新启动程序。"));
            }
            m_panes[kind] = window;
            pane->SetHostObj(m_host);
        }
        return true;
    });
}

bool frmPMHost::prvRegisterPanes()
{
    return pelk::guard(m_err, false, [&] {
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems row;
        // Indexed by PaneKind, so the order must follow the enum: PaneAlert is 1 and picks
        // "alertguid". Reordering the enum alone would put a GUID under another pane's name.
        const char *const keys[] = {"taskguid", "alertguid", "hourchargeguid"};
        for (PaneKind kind : {PaneTask, PaneAlert, PaneHourCharge}) {
            const QString guid = EngineUtils::GenerateGUID();
            m_host->RegisterObject(guid, m_panes[kind]);
            row.Add(QLatin1String(keys[kind]), guid);
        }
        QString why;
        if (!row.Save(m_paneRegInfo, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw internalError(why);
        return true;
    });
}

void frmPMHost::prvPreparePopups()
{
    for (qint32 slot = 0; slot < kSlotCount; ++slot) {
        m_slotFlags[slot] = 0;
        if (popHost[slot])
            continue;
        auto *popup = new frmPMPopup(slot, m_parts.tickers);
        connect(popup, &frmPMPopup::ItemClicked, this, &frmPMHost::popHost_ItemClick);
        connect(popup, &frmPMPopup::StateChanged, this, &frmPMHost::popHost_StateChanged);
        popHost[slot] = popup;
    }
}

void frmPMHost::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    const std::pair<frmPMPopup::ItemId, const char *> items[] = {
        {frmPMPopup::ItemIcon, "popup.icon"}, {frmPMPopup::ItemClose, "popup.close"}, {frmPMPopup::ItemLogo, "popup.logo"}};
    for (frmPMPopup *popup : popHost) {
        if (!popup)
            continue;
        // Each pop-up is emptied just before it is filled. If reading fails on the second one, the
        // first has its new pictures, the second has those read so far, and the third to fifth
        // still show their old ones.
        popup->ClearPictures();
        for (const auto &[item, option] : items) {
            QString file;
            // A skin that cannot be read ends the step: what follows keeps what it had.
            if (!cINewSkin->GetOption(QStringLiteral("pm"), QStringLiteral("icons"), QLatin1String(option), file))
                return;
            // A picture the skin lacks leaves the item without one.
            popup->SetPicture(item, file.isEmpty() ? QPixmap() : QPixmap(cINewSkin->GetDataFileFullName(file)));
        }
    }
}

frmPMPopup *frmPMHost::PopupSlot(qint32 nSlot) const
{
    return nSlot >= 0 && nSlot < kSlotCount ? popHost[nSlot] : nullptr;
}

QWidget *frmPMHost::Pane(PaneKind eKind) const
{
    return m_panes[eKind];
}

// Null when the pane was not created, has been destroyed or lacks the interface, hence the test at
// each caller.
IPMPane *frmPMHost::prvPane(PaneKind eKind) const
{
    return dynamic_cast<IPMPane *>(m_panes[eKind].data());
}

void frmPMHost::EnableCheckPMStatus(bool bEnabled)
{
    if (bEnabled) {
        // The view status goes in before the polling starts, so the panes have it ahead of the
        // first data set. A countdown of 1 drops to 0 on the first tick, so the first check is due
        // after one second instead of three.
        prvLoadViewStatus();
        m_checkCountdown = 1;
        tmPMStatus->Start();
        if (IPMPane *pane = prvPane(PaneHourCharge))
            pane->StartOperation();
        return;
    }
    if (IPMPane *pane = prvPane(PaneHourCharge))
        pane->StopOperation();
    tmPMStatus->Stop();
    m_checkCountdown = kChecksEvery;
    prvClosePopups();
    // Saved before the data is cleared and the panes are refreshed. The host must still name the
    // employee at this point, or prvSaveViewStatus writes nothing.
    prvSaveViewStatus();
    m_dataMgr->ClearPMData();
    // tmPopup is left running: its next tick finds the queue empty and stops it.
    m_requests.ClearRequest();
    prvRefreshPanes();
}

void frmPMHost::ShowPopup(const QString &sReqXml)
{
    // The result is not needed: if the request was not taken and none is waiting, the next tick
    // just stops the ticker again.
    m_requests.AddRequest(sReqXml);
    if (!tmPopup->IsActive())
        tmPopup->Start();
}

void frmPMHost::tmPMStatus_Timer()
{
    // Stopped while the tick runs, so that a slow database never lets ticks pile up.
    tmPMStatus->Stop();
    // From 3 the count goes 2, 1, 0, and the check runs on the tick that reaches 0.
    --m_checkCountdown;
    // While a stored file moves the engine takes no other call: the check waits, quietly, for the
    // first tick after the move.
    if (m_checkCountdown <= 0 && m_dataMgr->IsMovingFile()) {
        // Leaves 1, so that the next tick reaches 0 again and asks once more instead of waiting a
        // full round.
        m_checkCountdown = 1;
    } else if (m_checkCountdown <= 0) {
        if (m_dataMgr->CheckPMData()) {
            prvRefreshPanes();
            m_checkCountdown = kChecksEvery;
        } else {
            // Nothing is shown: the next check comes later, and the panes keep their data.
            m_err.SetError2(pelk::ErrorNumber::Internal, m_dataMgr->GetLastError());
            m_checkCountdown = kChecksAfterFailure;
        }
    }
    tmPMStatus->Start();
}

void frmPMHost::prvRefreshPanes()
{
    lblMsg->setText(QString::number(m_dataMgr->MsgDCCount()));
    lblAlert->setText(QString::number(m_dataMgr->AlertDCCount()));
    lblTask->setText(QString::number(m_dataMgr->TaskDCCount()));
    lblApp->setText(QString::number(m_dataMgr->AppointmentDCCount()));
    lblInfo->setText(QString::number(m_dataMgr->InfoDCCount()));
    lblMsgr->setText(QString::number(m_dataMgr->MsgrDCCount()));
    // A set its pane refused stays flagged and is handed over again after the next check.
    bool alertTaken = true;
    // A set that has not changed, or whose pane is missing, counts as taken; a refusal by LoadData
    // is what holds it back.
    bool taskTaken = true;
    if (m_dataMgr->AlertDataUpdated()) {
        if (IPMPane *pane = prvPane(PaneAlert))
            alertTaken = pane->LoadData(m_dataMgr->AlertData(), true);
    }
    if (m_dataMgr->TaskAppDataUpdated()) {
        if (IPMPane *pane = prvPane(PaneTask))
            taskTaken = pane->LoadData(m_dataMgr->TaskAppData(), true);
    }
    // The billable-hour lists (this pane, the management window) read their rows again, as for a
    // settlement made here.
    if (m_dataMgr->HourChargeDataChanged())
        prvAnnounceHourChargeChange();
    // One message is kept: when both lists refuse, it is the one about the alerts.
    if (!alertTaken || !taskTaken)
        m_err.SetError2(pelk::ErrorNumber::Internal, !alertTaken ? QStringLiteral("提醒列表未能载入新的提醒，稍后将再次载入。")
                                                                 : QStringLiteral("任务列表未能载入新的任务，稍后将再次载入。"));
    // The notices, messages and messenger status reach no pane.
    m_dataMgr->DataHandedOver(taskTaken, alertTaken);
}

void frmPMHost::prvAnnounceHourChargeChange()
{
    auto *listener = m_host ? qobject_cast<DataChangeListener *>(m_host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE))
                            : nullptr;
    if (!listener)
        return;
    // No case named: any list of billable hours may hold a changed item.
    QString param;
    qint32 flag = 0;
    listener->DataChangeNotify(PELK_DCT_DATALISTCHANGED, PELK_DATACHANGE_ID_CASEHOURCHARGE, QString(), &param, &flag);
}

QString frmPMHost::ViewStatusFile() const
{
    QString folder;
    if (!m_host || !m_host->QueryData(QStringLiteral("@userfolder"), folder) || folder.isEmpty())
        return {};
    return QDir(folder).filePath(kViewStatusFile);
}

bool frmPMHost::prvLoadViewStatus()
{
    return pelk::guard(m_err, false, [&] {
        const QString file = ViewStatusFile();
        // Before the first log-off there is no file: nothing to hand on, and no error.
        if (file.isEmpty() || !QFileInfo::exists(file))
            return true;
        PcuDataset status;
        // A file that cannot be parsed is treated like a missing one: the panes start without a
        // stored status and no error is reported.
        if (!status.ParseFile(file, QStringLiteral("//data")))
            return true;
        const std::pair<PaneKind, const QString &> blocks[] = {{PaneTask, kTaskBlock}, {PaneAlert, kAlertBlock}};
        for (const auto &[kind, block] : blocks) {
            QString xml;
            if (status.ExistData(block) && status.GetData(block, xml)) {
                if (IPMPane *pane = prvPane(kind))
                    pane->SetDataViewStatus(xml);
            }
        }
        return true;
    });
}

bool frmPMHost::prvSaveViewStatus()
{
    return pelk::guard(m_err, false, [&] {
        // Nobody signed in: there is nobody's status to keep.
        if (!m_host || m_host->GetCurrentEmpGUID().isEmpty())
            return false;
        const QString file = ViewStatusFile();
        if (file.isEmpty())
            return false;
        PcuDataset status;
        const std::pair<PaneKind, const QString &> blocks[] = {{PaneTask, kTaskBlock}, {PaneAlert, kAlertBlock}};
        for (const auto &[kind, block] : blocks) {
            IPMPane *pane = prvPane(kind);
            // A missing pane is saved as an empty text, so a written file has both blocks.
            if (!status.AddData(block, pane ? pane->GetDataViewStatus() : QString()))
                status.RaiseLastError();
        }
        // The user's files are his alone: made private before anything is written into it, so that
        // the replacing save keeps the mode.
        if (!pelk::userfiles::makePrivateFolder(QFileInfo(file).absolutePath()))
            throw internalError(QStringLiteral("无法创建用户文件夹：") + file);
        // A new file gets its owner-only mode in the call that creates it, so it does not exist
        // with wider rights first; makePrivateFile below also covers a file that was already
        // there. The QFile closes at the end of this block, before SaveToFile writes.
        if (!QFileInfo::exists(file)) {
            QFile created(file);
            if (!created.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw internalError(QStringLiteral("无法建立用户文件，请确认有权写入：") + file + QStringLiteral("（") + created.errorString() + u'）');
        }
        if (!pelk::userfiles::makePrivateFile(file))
            throw internalError(QStringLiteral("无法将文件设为仅限本人访问：") + file);
        if (!status.SaveToFile(file))
            status.RaiseLastError();
        return true;
    });
}

void frmPMHost::tmPopup_Timer()
{
    if (m_popupBusy)
        return;
    // The slot flag and the queue change after prvBuildPopup returns, so a tick arriving during
    // the build would take the same request into the same slot. The busy mark turns such a tick
    // away.
    m_popupBusy = true;
    if (m_requests.RequestCount() == 0) {
        tmPopup->Stop();
    } else {
        // The lowest free slot wins: flags 1, 0, 1, 0, 0 give slot 1. With five pop-ups shown, a
        // sixth request stays queued and the ticker keeps running until a slot is given back.
        const auto free = std::find(m_slotFlags.begin(), m_slotFlags.end(), 0);
        if (free != m_slotFlags.end()) {
            const qint32 slot = static_cast<qint32>(free - m_slotFlags.begin());
            QString id;
            QString xml;
            m_requests.GetNextRequest(id, xml);
            if (prvBuildPopup(slot, xml))
                m_slotFlags[slot] = 1;
            // A request that cannot be built would block every later one: it goes either way.
            m_requests.DeleteRequest(id);
        }
    }
    m_popupBusy = false;
}

bool frmPMHost::prvBuildPopup(qint32 nSlot, const QString &sRequestXml)
{
    frmPMPopup *popup = popHost[nSlot];
    if (!popup)
        return false;
    try {
        PcuGeneralItems request;
        QString why;
        if (!request.Parse(sRequestXml, false, {}, &why))
            throw internalError(why);
        const auto value = [&](const char *name) { return request.GetItemValueByName(QLatin1String(name)); };
        popup->ShowRequest(sRequestXml, value("title"), value("desc"), value("action"), value("action2"));
        return true;
    } catch (...) {
        // No exception may leave this method: tmPopup_Timer would miss its last line, m_popupBusy
        // would stay set, and later ticks would return at once. For a pop-up that was not shown,
        // ClosePopup emits nothing.
        popup->ClosePopup();
        return false;
    }
}

void frmPMHost::prvClosePopups()
{
    for (frmPMPopup *popup : popHost) {
        if (popup)
            popup->ClosePopup();
    }
    // A shown pop-up has already cleared its flag through popHost_StateChanged; the fill puts the
    // whole array at 0 whatever it held before.
    m_slotFlags.fill(0);
}

void frmPMHost::popHost_ItemClick(qint32 nSlot, qint32 nItemID)
{
    frmPMPopup *popup = PopupSlot(nSlot);
    if (!popup)
        return;
    // After a mouse click the pop-up is closed already and this call changes nothing. Its "Tag"
    // still holds the clicked request, since ClosePopup leaves the property alone and the slot is
    // refilled by a later tick.
    popup->ClosePopup();
    const char *command = nItemID == frmPMPopup::ItemDesc      ? "desc_cmd"
                          : nItemID == frmPMPopup::ItemAction  ? "action_cmd"
                          : nItemID == frmPMPopup::ItemAction2 ? "action2_cmd"
                                                               : nullptr;
    // Items without a command, such as the title, the logo or the close button, do no more than
    // close the pop-up.
    if (!command)
        return;
    PcuGeneralItems request;
    if (!request.Parse(popup->property("Tag").toString()))
        return;
    const QString cmd = request.GetItemValueByName(QLatin1String(command));
    const QString guid = request.GetItemValueByName(QStringLiteral("guid"));
    // For example, a click on the first link with type 3 and "%BACK%" as "action_cmd" calls the
    // task pane with 3, ItemAction, the guid and the request XML. Types 1, 4 and 5 lead to no
    // pane, so the click ends with the close.
    if (cmd == kBack) {
        const qint32 type = EngineUtils::StrToLong(request.GetItemValueByName(QStringLiteral("type")), 0);
        IPMPane *pane = nullptr;
        if (type == PPPT_POPUP_FROM_TASK || type == PPPT_POPUP_FROM_APP)
            pane = prvPane(PaneTask);
        else if (type == PPPT_POPUP_FROM_ALERT)
            pane = prvPane(PaneAlert);
        if (pane)
            pane->PopupItemClickCallback(type, nItemID, guid, popup->property("Tag").toString());
        return;
    }
    // Any other command runs as the user's own, through the host and its right check.
    if (!cmd.isEmpty() && m_host)
        m_host->RunCmd(cmd);
}

void frmPMHost::popHost_StateChanged(qint32 nSlot, qint32 nState)
{
    // Runs after a click as well as after the display time, so a waiting request can take the slot
    // on the next pop-up tick.
    if (nState == 0 && nSlot >= 0 && nSlot < kSlotCount)
        m_slotFlags[nSlot] = 0;
}
