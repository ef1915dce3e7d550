// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

class PcuCommand;
class PdsRightAnswer;
class QVariant;
class QWidget;
struct HostState;

// Command execution: every command, and every command a library forwards, passes the current user's
// right check and then goes to the library manager as the value read where it entered the host.
class HostCommandRunner
{
public:
    explicit HostCommandRunner(HostState &cState);

    // Runs the command and the commands it forwards; true for success and a user's cancel. sResultXml
    // (when given) receives the last result, empty on failure. Failures are recorded.
    bool Run(const PcuCommand &cCommand, QVariant *sResultXml, QWidget *ParentForm);
    // True when a process runs under the command's key; false also on failure (recorded).
    bool IsRunning(const PcuCommand &cCommand, bool bBringToFront);
    // Switches the task monitor on or off through its command.
    bool EnablePM(bool bEnable);
    // Refuses (throws) a command the current user may not run: without a logged-on user only the
    // log-off, the exit and the monitor's switching off run; otherwise the database's right check of
    // the command's key must answer a present 0.
    void CheckRight(const PcuCommand &cCommand);
    // Whether the user may run the command: its right key (PcuCommand::RightKey) looked up in the
    // function rights read once per log-on ("pco.getuserfuncrights"), by the rule of
    // "pco.AccValidateFun". The rights are read again when the change times of their tables moved
    // ("pco.getfuncrightstamp"), asked at most once per RecheckInterval; a change status the
    // personal-management monitor shared since (PdsLookupDataMgr::ShareChangeStatus, younger than
    // the interval) carries the same times and is compared instead, so that a workstation whose
    // monitor polls asks nothing of its own. Without those definitions every key is asked of
    // "pco.AccValidateFun". Throws when the command has no key or a read fails. The one way to ask:
    // CheckRight and the side bar's filter both come here.
    PdsRightAnswer AskRight(const QString &sUserGUID, const PcuCommand &cCommand);
    // How long rights read stand before the change times are asked again; 0 (the default) asks
    // before every command, which costs one small read instead of the rights' own. The program
    // sets kRightsRecheckMilliseconds.
    void SetRightsRecheckInterval(qint64 nMilliseconds);
    static constexpr qint64 kRightsRecheckMilliseconds = 20000;

private:
    struct HeldRights
    {
        QString userGUID;
        QString sessionGUID;
        QString stamp;
        bool active = false;
        QSet<QString> keys; // ASCII lower case
        qint64 checkedAt = 0; // m_clock's time of the change times last compared
    };
    // The held rights of the user, read or checked again as needed.
    const HeldRights &prvRights(const QString &sUserGUID);
    QString prvReadStamp();
    // The rights' change times of a status shared since the last one taken, when it is younger
    // than the recheck interval and carries them; sets nReadAt to when it was read.
    std::optional<QString> prvSharedStamp(qint64 &nReadAt);

    HostState &m_state;
    std::optional<HeldRights> m_rights;
    qint64 m_recheckMs = 0;
    QElapsedTimer m_clock;
    quint64 m_statusSerial = 0;
};
