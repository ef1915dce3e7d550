// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLPMMgmtData.h"

#include "PelkAgendaModel.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "PucDataReader.h"

#include "PelkConvert.h"
#include "PelkGuard.h"

#include <QtCore/QHash>

#include <algorithm>

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kCaseGuid = QStringLiteral("case_guid");
const QString kCustomerGuid = QStringLiteral("customer_guid");

// A row's column by name; a missing column reads as the empty text.
using Column = std::function<QString(QLatin1StringView)>;

qint32 number(const Column &row, const char *name, qint32 def)
{
    return pelk::conv::strToLong(row(QLatin1StringView(name)), def);
}

// A row's time in the form the appointment record writes (older forms read too); none when empty.
QDateTime timeOf(const Column &row, const char *name)
{
    const auto value = pelk::conv::toDateTime(row(QLatin1StringView(name)).trimmed());
    return value ? *value : QDateTime();
}

QString timeText(const QDateTime &value)
{
    if (!value.isValid() || value.date() == pelk::conv::zeroDate())
        return {};
    return pelk::conv::dateTimeText(value);
}

} // namespace

clsCHLPMMgmtData::clsCHLPMMgmtData()
    : clsCHLDataHelper(QStringLiteral("frmCHLPMMgmt"))
{
}

clsCHLPMMgmtData::~clsCHLPMMgmtData() = default;

void clsCHLPMMgmtData::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
    if (cIHostObj)
        m_sEmpGUID = cIHostObj->GetCurrentEmpGUID();
}

PelkAgendaModel &clsCHLPMMgmtData::prvAgenda() const
{
    if (!m_agenda)
        throw phost::objectNotSet();
    return *m_agenda;
}

void clsCHLPMMgmtData::prvShow() const
{
    phost::ThisUtils::ShowErrorMsg(m_err.Description(), phost::mduPELK::GetProductName());
}

void clsCHLPMMgmtData::InitAgenda()
{
    if (!m_agenda)
        return;
    m_agenda->SetViewType(PAV_DAY);
    // Fixed hours: nothing is read from the options or the database.
    m_agenda->SetWorkDay(QTime::fromString(QStringLiteral("09:00:00"), Qt::ISODate),
                         QTime::fromString(QStringLiteral("17:00:00"), Qt::ISODate));
    QObject *object = nullptr;
    if (m_host && m_host->QueryObject(HOID_LOOKUPDATAMGR, object)) {
        QString xml;
        if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
            lookup && lookup->GetLookupDataXml(QStringLiteral("s_s_app_label_type"), xml, QStringLiteral("_type_"), true, true))
            m_agenda->LoadLabelColors(xml);
    }
}

bool clsCHLPMMgmtData::prvRead(const QString &sFuncName, const QString &sEmpGUID, const QDate &dtFrom,
                               const QDate &dtTo, QString &sDataXml, bool bShowError)
{
    sDataXml.clear();
    m_err.Clear();
    try {
        // ISO dates whatever the regional settings; the functions take the last day whole.
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), sEmpGUID);
        params.Add(QStringLiteral("issueempguid"), m_host ? m_host->GetCurrentEmpGUID() : QString());
        params.Add(QStringLiteral("fromdate"), pelk::conv::dateText(dtFrom));
        params.Add(QStringLiteral("todate"), pelk::conv::dateText(dtTo));
        IPdaeDataAccess &data = Engine();
        if (!data.SimpleExecuteSQL(sFuncName, &params, &sDataXml, false)) {
            sDataXml.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    } catch (...) {
        m_err.SetError();
        if (bShowError)
            prvShow();
        return false;
    }
}

bool clsCHLPMMgmtData::GetAppList(const QString &sEmpGUID, const QDate &dtFrom, const QDate &dtTo, QString &sDataXml,
                                  bool bShowError)
{
    return prvRead(QStringLiteral("pm.getpmdatabydate_applist"), sEmpGUID, dtFrom, dtTo, sDataXml, bShowError);
}

bool clsCHLPMMgmtData::GetTaskList(const QString &sEmpGUID, const QDate &dtFrom, const QDate &dtTo, QString &sDataXml,
                                   bool bShowError)
{
    return prvRead(QStringLiteral("pm.getpmdatabydate_tasklist"), sEmpGUID, dtFrom, dtTo, sDataXml, bShowError);
}

bool clsCHLPMMgmtData::LoadAppList(const QString &sDataXml, bool bShowError)
{
    m_err.Clear();
    try {
        PelkAgendaModel &agenda = prvAgenda();
        const QString selected = GetSelectedAppGUID();
        // The rows read as a stream, only the columns the mapping reads, the header row skipped.
        static const QStringList fields = {
            QStringLiteral("_guid_"), QStringLiteral("app_subject"), QStringLiteral("app_desc"),
            QStringLiteral("app_place"), QStringLiteral("app_from_time"), QStringLiteral("app_to_time"),
            QStringLiteral("all_day_flag"), QStringLiteral("app_appearance"), QStringLiteral("meeting_flag"),
            QStringLiteral("private_flag"), QStringLiteral("alert_mobile"), QStringLiteral("alert_offset_minute"),
            QStringLiteral("app_label"), QStringLiteral("app_priority"), QStringLiteral("case_guid"),
            QStringLiteral("customer_guid")};
        const QList<QString> *current = nullptr;
        const auto column = [&current](QLatin1StringView name) {
            const qsizetype at = fields.indexOf(name);
            return at >= 0 && current && at < current->size() ? current->at(at) : QString();
        };
        agenda.RemoveAllItems();
        PucDataReader reader(fields);
        const bool read = reader.Read(sDataXml, [&](QList<QString> &values) {
            current = &values;
            PelkAgendaItem item = agenda.CreateItem();
            fillItem(column, item);
            agenda.AddItem(item);
        });
        if (!read)
            throw phost::internalError(QStringLiteral("读到的预约数据格式不正确，无法显示；请重新打开日程管理窗口。"));
        agenda.Populate();
        SelectAppEvent(selected);
        return true;
    } catch (...) {
        m_err.SetError();
        if (bShowError)
            prvShow();
        return false;
    }
}

bool clsCHLPMMgmtData::LoadTaskList(const QString &sSelKey, bool bShowError)
{
    QString xml;
    const QDate today = QDate::currentDate();
    if (!GetTaskList(m_sEmpGUID, today.addDays(1 - m_nFinishedDays), today, xml, true))
        return false;
    try {
        if (!m_taskLoader)
            throw phost::objectNotSet();
        QString why;
        if (!m_taskLoader(xml, sSelKey, why))
            throw phost::internalError(why);
        return true;
    } catch (...) {
        m_err.SetError();
        if (bShowError)
            prvShow();
        return false;
    }
}

clsCHLPMMgmtData::Block clsCHLPMMgmtData::AppSpan(const QList<Block> &cBlocks)
{
    if (cBlocks.isEmpty())
        return {QDate::currentDate(), QDate::currentDate()};
    return cBlocks.first();
}

bool clsCHLPMMgmtData::LoadAppointments(const QList<Block> &cBlocks)
{
    const Block span = AppSpan(cBlocks);
    // The agenda shows the days it holds, as the bound picker has set them already.
    if (m_agenda)
        m_agenda->SetShownRange(span.first, span.second);
    QString xml;
    // The employee is asked of the host at every load: a window may outlive a log-on.
    const QString emp = m_host ? m_host->GetCurrentEmpGUID() : QString();
    return GetAppList(emp, span.first, span.second, xml, true) && LoadAppList(xml, true);
}

// Row to item, in this order. Numbers read with a default when the text is none: flags 0, the reminder's
// lead time -1, the label 0, the appearance 0. The busy status is the appearance less one, held to the
// four marks, so that a row with a bad or foreign appearance still shows. The importance follows the
// priority -10, 0 and 10; another priority leaves it as it was.
void clsCHLPMMgmtData::SetEventData(const PcuGeneralItems &cRow, PelkAgendaItem &cItem)
{
    fillItem([&cRow](QLatin1StringView name) { return cRow.GetItemValueByName(name); }, cItem);
}

void clsCHLPMMgmtData::fillItem(const std::function<QString(QLatin1StringView)> &cRow, PelkAgendaItem &cItem)
{
    cItem.sSubject = cRow(QLatin1StringView("app_subject"));
    cItem.sBody = cRow(QLatin1StringView("app_desc"));
    cItem.SetProperty(kGuid, cRow(QLatin1StringView("_guid_")));
    cItem.bAllDay = number(cRow, "all_day_flag", 0) != 0;
    cItem.dtStart = timeOf(cRow, "app_from_time");
    cItem.dtEnd = timeOf(cRow, "app_to_time");
    cItem.sLocation = cRow(QLatin1StringView("app_place"));
    cItem.nBusyStatus = std::clamp(number(cRow, "app_appearance", 0) - 1, qint32(PAB_FREE), qint32(PAB_OUTOFOFFICE));
    cItem.bMeeting = number(cRow, "meeting_flag", 0) != 0;
    cItem.bPrivate = number(cRow, "private_flag", 0) != 0;
    cItem.bReminder = !cRow(QLatin1StringView("alert_mobile")).isEmpty() ||
                      number(cRow, "alert_offset_minute", -1) >= 0;
    cItem.nLabel = number(cRow, "app_label", 0);
    switch (number(cRow, "app_priority", 0)) {
    case -10:
        cItem.nImportance = PAI_LOW;
        break;
    case 0:
        cItem.nImportance = PAI_NORMAL;
        break;
    case 10:
        cItem.nImportance = PAI_HIGH;
        break;
    default:
        break;
    }
    cItem.SetProperty(kCaseGuid, cRow(QLatin1StringView("case_guid")));
    cItem.SetProperty(kCustomerGuid, cRow(QLatin1StringView("customer_guid")));
}

// Item to row: only what a drag in the agenda changes, the times, so that a write never puts back
// an item's other fields as the agenda last heard them; a start or end of the zero date goes back
// empty.
void clsCHLPMMgmtData::GetEventData(PcuGeneralItems &cRow, const PelkAgendaItem &cItem)
{
    cRow.SetItemValueByNameAdd(QStringLiteral("_guid_"), cItem.Property(kGuid));
    cRow.SetItemValueByNameAdd(QStringLiteral("app_from_time"), timeText(cItem.dtStart));
    cRow.SetItemValueByNameAdd(QStringLiteral("app_to_time"), timeText(cItem.dtEnd));
}

bool clsCHLPMMgmtData::FindEventID(const QString &sGUID, qint32 &nId) const
{
    if (!m_agenda || sGUID.isEmpty())
        return false;
    const auto found = m_agenda->FindByKey(sGUID);
    if (!found)
        return false;
    nId = *found;
    return true;
}

std::optional<PelkAgendaItem> clsCHLPMMgmtData::GetSelectedEvent() const
{
    if (!m_agenda || m_agenda->SelectedItems().isEmpty())
        return std::nullopt;
    return m_agenda->ItemById(m_agenda->SelectedItems().first());
}

QString clsCHLPMMgmtData::GetSelectedAppGUID() const
{
    const auto item = GetSelectedEvent();
    return item ? item->Property(kGuid) : QString();
}

bool clsCHLPMMgmtData::SelectAppEvent(const QString &sGUID)
{
    qint32 id = 0;
    if (!FindEventID(sGUID, id))
        return false;
    m_agenda->UnselectAll();
    // Only an appointment of the first shown day is selected again.
    if (!m_agenda->ItemsOnFirstDay().contains(id))
        return false;
    return m_agenda->SelectItem(id);
}

bool clsCHLPMMgmtData::AddAppEvent(const PcuGeneralItems &cRow)
{
    return pelk::guard(m_err, false, [&] {
        PelkAgendaModel &agenda = prvAgenda();
        PelkAgendaItem item = agenda.CreateItem();
        SetEventData(cRow, item);
        agenda.AddItem(item);
        agenda.Populate();
        return true;
    });
}

bool clsCHLPMMgmtData::UpdateAppEvent(const QString &sGUID, const PcuGeneralItems &cRow)
{
    m_err.Clear();
    try {
        qint32 id = 0;
        if (!FindEventID(sGUID, id))
            return false;
        PelkAgendaModel &agenda = prvAgenda();
        PelkAgendaItem item = *agenda.ItemById(id);
        SetEventData(cRow, item);
        // The store reports the change as any other: the window must not write it back.
        m_bSuppress = true;
        agenda.ChangeItem(item);
        m_bSuppress = false;
        agenda.Populate();
        return true;
    } catch (...) {
        m_bSuppress = false;
        m_err.SetError();
        return false;
    }
}

bool clsCHLPMMgmtData::DeleteAppEvent(const QString &sGUID)
{
    return pelk::guard(m_err, false, [&] {
        qint32 id = 0;
        if (!FindEventID(sGUID, id))
            return false;
        PelkAgendaModel &agenda = prvAgenda();
        agenda.DeleteItem(id);
        agenda.Populate();
        return true;
    });
}
