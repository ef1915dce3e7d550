// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMAppointmentWindows.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// An entry dialog that records what the helper gives it and, when shown, plays the test's step: it
// saves through the helper's events as the dialog's OK would, cancels, or looks a case up.
class ScriptedAppointmentWindow : public IPMAppointmentWindow
{
public:
    using Step = std::function<void(ScriptedAppointmentWindow &)>;

    // What one dialog was given, in the order of the calls.
    struct Shown
    {
        qint32 kind = 0;
        QStringList calls;
        qint32 mode = -1;
        QString option;
        QString caseGuid;
        QString data;
        bool unloaded = false;
    };

    ScriptedAppointmentWindow(qint32 nKind, std::vector<Shown> &cLog, Step cStep)
        : m_log(cLog)
        , m_index(cLog.size())
        , m_step(std::move(cStep))
    {
        cLog.push_back({});
        cLog.back().kind = nKind;
    }

    // Saves the row as the dialog's OK does: an add in mode 0, an update in mode 1; the error text the
    // helper answers, and when it is empty the dialog closes confirmed with the row.
    QString Save(const QString &sGUID, const QString &sRowXml)
    {
        QString error;
        if (shown().mode == 0)
            events->DataToAddAction(sGUID, sRowXml, error);
        else
            events->DataToUpdateAction(sGUID, sRowXml, error);
        if (error.isEmpty()) {
            m_ok = true;
            m_row = sRowXml;
        }
        return error;
    }

    void SetEvents(IPMAppointmentEvents *cEvents) override { events = cEvents; }
    void SetHostObj(IPelkHost *) override { shown().calls << QStringLiteral("SetHostObj"); }
    void SetOption(const QString &sOptionXml) override
    {
        shown().calls << QStringLiteral("SetOption");
        shown().option = sOptionXml;
    }
    void SetCaseGUID(const QString &sCaseGUID) override
    {
        shown().calls << QStringLiteral("SetCaseGUID");
        shown().caseGuid = sCaseGUID;
    }
    void Load() override { shown().calls << QStringLiteral("Load"); }
    void SetMode(qint32 nMode) override
    {
        shown().calls << QStringLiteral("SetMode");
        shown().mode = nMode;
    }
    bool SetData(const QString &sDataXml) override
    {
        shown().calls << QStringLiteral("SetData");
        shown().data = sDataXml;
        return true;
    }
    void ShowModal(QWidget *) override
    {
        shown().calls << QStringLiteral("ShowModal");
        if (m_step)
            m_step(*this);
    }
    bool InputOK() const override { return m_ok; }
    bool GetData(QString &sDataXml) override
    {
        sDataXml = m_row;
        return true;
    }
    void Unload() override { shown().unloaded = true; }

    IPMAppointmentEvents *events = nullptr;

    // The factory of a test: each dialog made plays the next step (none once they are used up).
    static PMAppointmentWindowFactory::Factory Factory(std::vector<Shown> &cLog, std::deque<Step> &cSteps)
    {
        return [&cLog, &cSteps](qint32 nKind, QWidget *) -> std::unique_ptr<IPMAppointmentWindow> {
            Step step;
            if (!cSteps.empty()) {
                step = std::move(cSteps.front());
                cSteps.pop_front();
            }
            return std::make_unique<ScriptedAppointmentWindow>(nKind, cLog, std::move(step));
        };
    }

private:
    Shown &shown() { return m_log[m_index]; }

    std::vector<Shown> &m_log;
    std::size_t m_index;
    Step m_step;
    bool m_ok = false;
    QString m_row;
};
