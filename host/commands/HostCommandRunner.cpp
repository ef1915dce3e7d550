// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostCommandRunner.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostState.h"
#include "IHostMainForm.h"
#include "clsCmdHandlerLibMgr.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdsDataAccess.h"
#include "PdsLookupDataMgr.h"
#include "PdsRightAnswer.h"
#include "PdsUser.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"

#include <QtCore/QMap>
#include <QtCore/QVariant>

#include <algorithm>

namespace {

using phost::internalError;
using phost::objectNotSet;

// The longest chain of forwarded commands one Run follows. The libraries' forwards never lead back to
// the command that forwarded them; a chain this long can only be such a loop.
constexpr qint32 kMaxForwards = 16;

const QString kRightsFunction = QStringLiteral("pco.getuserfuncrights");
const QString kStampFunction = QStringLiteral("pco.getfuncrightstamp");

// The named columns of every row of a data answer (the engine's result XML, its header row left out).
QList<QStringList> dataRows(const QString &answer, const QStringList &columns)
{
    QList<QStringList> rows;
    if (answer.trimmed().isEmpty())
        return rows;
    PcuDataset set;
    const QString block = QStringLiteral("data");
    if (!set.AddData(block, answer))
        throw internalError(set.GetLastError());
    const qint32 count = set.GetDataRowCount(block);
    for (qint32 row = 1; row <= count; ++row) {
        const PcuGeneralItemsPtr cols = set.GetDataRowColItems(block, row);
        if (!cols)
            continue;
        QStringList values;
        for (const QString &column : columns)
            values << cols->GetItemValueByName(column);
        rows << values;
    }
    return rows;
}

// The change times as one text, "table=time" lines in table order, tables without a time left out:
// the same for the rights' own stamp and for the monitor's status, whichever read them.
QString stampText(const QMap<QString, QString> &times)
{
    QString stamp;
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        if (!it.value().isEmpty())
            stamp += it.key() + u'=' + it.value() + u'\n';
    }
    return stamp;
}

QString invalidFormat(const PcuCommand &command)
{
    return QStringLiteral("无效的命令行格式 - ") + command.Text();
}

} // namespace

HostCommandRunner::HostCommandRunner(HostState &cState)
    : m_state(cState)
{
    m_clock.start();
}

bool HostCommandRunner::Run(const PcuCommand &cCommand, QVariant *sResultXml, QWidget *ParentForm)
{
    if (sResultXml)
        *sResultXml = QString();
    m_state.lastCmdRefused = false;
    const bool done = pelk::guard(m_state.err, false, [&] {
        clsCmdHandlerLibMgr *libraries = m_state.libraries.get();
        if (!libraries)
            throw objectNotSet();
        QWidget *parent = ParentForm ? ParentForm : (m_state.mainForm ? m_state.mainForm->HostWindow() : nullptr);
        // A forwarded command is run in turn, checked like any other; the chain is followed here
        // rather than by recursion, so that its length stays bounded.
        PcuCommand command = cCommand;
        for (qint32 forwards = 0;; ++forwards) {
            CheckRight(command);
            QString resultXml;
            const ENUM_CMD_RESULT result = libraries->RunCmd(command, resultXml, parent);
            switch (result) {
            case RCR_RESULT_ERROR:
                libraries->RaiseLastError();
                throw internalError(QStringLiteral("执行命令失败：") + command.Text());
            case RCR_RESULT_FORWARD:
                if (forwards + 1 > kMaxForwards)
                    throw internalError(QStringLiteral("命令转发次数过多，已停止执行：") + cCommand.Text());
                command = PcuCommand::Parse(resultXml);
                continue;
            default:
                if (sResultXml)
                    *sResultXml = resultXml;
                return result == RCR_RESULT_SUCCESS || result == RCR_RESULT_USERCANCELED;
            }
        }
    });
    if (!done && PcuCommandRefusal::IsUnsupported(m_state.err.Description()))
        m_state.lastCmdRefused = true;
    return done;
}

void HostCommandRunner::CheckRight(const PcuCommand &cCommand)
{
    const QString userGUID = m_state.user ? m_state.user->UserGUID() : QString();
    if (userGUID.isEmpty()) {
        // Nobody is logged on: nothing can be checked, so only what the log-on and the exit need runs.
        if (!cCommand.IsWellFormed())
            throw internalError(invalidFormat(cCommand));
        const QString &name = cCommand.NormalName();
        const auto enableNumber = pelk::conv::toNumber(cCommand.Option(QStringLiteral("enable"), QStringLiteral("1")));
        // The main window starts the personal-management monitor while it is built, before the log-on.
        const bool allowed = name == u"ui.logoff" || name == u"ui.exit" || name == u"pm.initpm" ||
                             (name == u"pm.enablepm" && enableNumber && *enableNumber == 0);
        if (!allowed)
        {
            m_state.lastCmdRefused = true;
            throw internalError(QStringLiteral("没有用户登录，系统不能执行该命令：") + cCommand.Text());
        }
        return;
    }
    const PdsRightAnswer answer = AskRight(userGUID, cCommand);
    if (!answer.Granted()) {
        m_state.lastCmdRefused = true;
        throw internalError(answer.Reason());
    }
}

PdsRightAnswer HostCommandRunner::AskRight(const QString &sUserGUID, const PcuCommand &cCommand)
{
    QString accessKey;
    if (!cCommand.RightKey(accessKey))
        throw internalError(invalidFormat(cCommand));
    IPdsDataAccess *data = m_state.dataAccess;
    if (!data)
        throw objectNotSet();
    if (data->IsFunctionDefined(kRightsFunction) && data->IsFunctionDefined(kStampFunction)) {
        const HeldRights &rights = prvRights(sUserGUID);
        // The texts "pco.AccValidateFun" answers.
        if (!rights.active)
            return PdsRightAnswer::Answered(1, QStringLiteral("当前用户无效或已被停用。"));
        if (accessKey.isEmpty() || !rights.keys.contains(pelk::name::asciiLower(accessKey)))
            return PdsRightAnswer::Answered(1, QStringLiteral("您没有使用该功能的权限。"));
        return PdsRightAnswer::Answered(0, QString());
    }
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), sUserGUID);
    params.Add(QStringLiteral("uid"), accessKey);
    QString rowXml;
    if (!data->SimpleExecuteSQL(QStringLiteral("pco.AccValidateFun"), &params, &rowXml, true)) {
        data->RaiseLastError();
        throw internalError(QStringLiteral("检查权限出错：pco.AccValidateFun。"));
    }
    return PdsRightAnswer::Read(rowXml);
}

void HostCommandRunner::SetRightsRecheckInterval(qint64 nMilliseconds)
{
    m_recheckMs = nMilliseconds;
}

QString HostCommandRunner::prvReadStamp()
{
    IPdsDataAccess *data = m_state.dataAccess;
    QString answer;
    if (!data->SimpleGetDataItem(kStampFunction, nullptr, answer, false)) {
        data->RaiseLastError();
        throw internalError(kStampFunction + QStringLiteral(" failed."));
    }
    QMap<QString, QString> times;
    for (const QStringList &row : dataRows(answer, {QStringLiteral("table_name"), QStringLiteral("update_time")}))
        times.insert(pelk::name::asciiLower(row[0]), row[1]);
    return stampText(times);
}

std::optional<QString> HostCommandRunner::prvSharedStamp(qint64 &nReadAt)
{
    PdsLookupDataMgr *lookup = m_state.lookupDataMgr.get();
    const QString emp = m_state.user ? m_state.user->EmpGUID() : QString();
    QString row;
    quint64 serial = m_statusSerial;
    if (!lookup || m_recheckMs <= 0 || !lookup->TakeChangeStatus(emp, serial, row))
        return std::nullopt;
    m_statusSerial = serial;
    const qint64 age = lookup->ChangeStatusAge();
    if (age < 0 || age >= m_recheckMs)
        return std::nullopt;
    PcuGeneralItems status;
    if (!status.Parse(row, false, {}, nullptr) || !status.GetItemByName(QStringLiteral("right_times")))
        return std::nullopt;
    QMap<QString, QString> times;
    for (const QString &pair : status.GetItemValueByName(QStringLiteral("right_times")).split(u';')) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals > 0)
            times.insert(pelk::name::asciiLower(pair.left(equals)), pair.mid(equals + 1));
    }
    const QString stamp = stampText(times);
    if (stamp.isEmpty())
        return std::nullopt;
    nReadAt = m_clock.elapsed() - age;
    return stamp;
}

const HostCommandRunner::HeldRights &HostCommandRunner::prvRights(const QString &sUserGUID)
{
    const QString session = m_state.user ? m_state.user->SessionGUID() : QString();
    // Another log-on (another user, or the same one again) reads its own.
    if (m_rights && (m_rights->userGUID != sUserGUID || m_rights->sessionGUID != session))
        m_rights.reset();
    // The monitor polls more often than the rights are rechecked: a status it read since is
    // compared at once, so that a change is seen as soon as its poll has seen it.
    qint64 readAt = m_clock.elapsed();
    const std::optional<QString> shared = prvSharedStamp(readAt);
    if (!shared && m_rights && m_clock.elapsed() - m_rights->checkedAt < m_recheckMs)
        return *m_rights;
    // The times are read before the rights: a change between the two only reads them once more.
    const QString stamp = shared ? *shared : prvReadStamp();
    if (m_rights && !stamp.isEmpty() && stamp == m_rights->stamp) {
        m_rights->checkedAt = std::max(m_rights->checkedAt, readAt);
        return *m_rights;
    }
    m_rights.reset();
    IPdsDataAccess *data = m_state.dataAccess;
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), sUserGUID);
    QString answer;
    if (!data->SimpleGetDataItem(kRightsFunction, &params, answer, false)) {
        data->RaiseLastError();
        throw internalError(kRightsFunction + QStringLiteral(" failed."));
    }
    HeldRights rights;
    rights.userGUID = sUserGUID;
    rights.sessionGUID = session;
    rights.stamp = stamp;
    for (const QStringList &row : dataRows(answer, {QStringLiteral("active"), QStringLiteral("func_uid")})) {
        // Only a present whole number other than 0 counts the user as active: fails closed.
        const std::optional<double> active = pelk::conv::toNumber(row[0]);
        rights.active = active && *active != 0;
        if (!row[1].isEmpty())
            rights.keys.insert(pelk::name::asciiLower(row[1]));
    }
    if (!rights.active)
        rights.keys.clear();
    rights.checkedAt = readAt;
    m_rights = std::move(rights);
    return *m_rights;
}

bool HostCommandRunner::IsRunning(const PcuCommand &cCommand, bool bBringToFront)
{
    return pelk::guard(m_state.err, false, [&] {
        clsCmdHandlerLibMgr *libraries = m_state.libraries.get();
        if (!libraries)
            throw objectNotSet();
        if (libraries->IsRunningCmd(cCommand, bBringToFront))
            return true;
        libraries->RaiseLastError();
        return false;
    });
}

bool HostCommandRunner::EnablePM(bool bEnable)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("enable"), bEnable ? QStringLiteral("1") : QStringLiteral("0"));
    return Run(PcuCommand::Parse(phost::mduPELK::GenerateCmdXml(QStringLiteral("pm.enablepm"), &options)), nullptr,
               nullptr);
}
