// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseUtilsDialogs.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>
#include <vector>

// A stand-in for the nine dialogs of the case actions helper that plays a user's steps once it shows
// modally: each step raises an event as the real dialog does and takes the answer as it would (an
// empty error confirms and keeps the row as its data; any other is shown and the dialog stays open).
// After the last step the dialog closes.
class ScriptedCaseUtilsDialog final : public ICaseActionDialog, public ICaseSettingDialog, public ICaseProgDialog
{
public:
    using Step = std::function<void(ScriptedCaseUtilsDialog &)>;

    // What the dialogs of a test were given and shown; it outlives them.
    struct Log
    {
        qint32 made = 0;
        qint32 shown = 0;
        // "SetOption(...)", "SetData(...)", "SetMode(n)", "SetDataChangeListener(set|none)" in order.
        QStringList calls;
        // Every error text an event answered.
        QStringList errors;
        // What the query events answered, in order.
        QStringList answers;
        QPointer<QWidget> parentWhileShown;
    };

    ScriptedCaseUtilsDialog(Log &cLog, std::vector<Step> cSteps);
    ~ScriptedCaseUtilsDialog() override;

    // Installs a factory of scripted dialogs for one kind; the destructor of the guard removes it.
    template <class Factory>
    struct Registered
    {
        Registered(Log &cLog, std::vector<Step> cSteps)
        {
            Factory::SetFactory([&cLog, cSteps] { return std::make_unique<ScriptedCaseUtilsDialog>(cLog, cSteps); });
        }
        ~Registered() { Factory::SetFactory({}); }
        Registered(const Registered &) = delete;
        Registered &operator=(const Registered &) = delete;
    };

    // Steps of the action dialogs.
    static Step ListCases(const QString &sEmpGUID);
    static Step ReadCase(const QString &sCaseGUID, const QString &sCaseID);
    static Step Add(const QString &sGUID, const QString &sRowXml);
    // Steps of the settings dialogs.
    static Step ReadRates(const QString &sCaseGUID);
    static Step ReadCharge(const QString &sCaseGUID);
    static Step Update(const QString &sCaseGUID, const QString &sDataXml, const QString &sExtraXml = {});
    // Steps of the progress windows.
    static Step ListProgress(const QString &sCaseGUID);
    static Step AddProgress(const QString &sRowXml);
    static Step UpdateProgress(const QString &sRowXml);

    QDialog *Dialog() override;
    void SetEvents(ICaseActionDialogEvents *cEvents) override { m_action = cEvents; }
    void SetEvents(ICaseSettingDialogEvents *cEvents) override { m_setting = cEvents; }
    void SetEvents(ICaseProgDialogEvents *cEvents) override { m_prog = cEvents; }
    void SetHostObj(IPelkHost *) override {}
    void SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml) override;
    bool SetData(const QString &sDataXml, const QString &sExtraDataXml) override;
    void SetMode(qint16 eMode) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;
    bool InputOK() const override { return m_inputOK; }
    bool GetData(QString &sDataXml) override;
    bool GetData(QString &sDataXml, QString &sExtraDataXml) override;

private:
    class Window;

    void Play();
    // Confirms with the data when sErrMsg is empty, else records the shown error.
    void Answered(const QString &sErrMsg, const QString &sDataXml, const QString &sExtraXml = {});

    Log &m_log;
    std::vector<Step> m_steps;
    Window *m_window;
    ICaseActionDialogEvents *m_action = nullptr;
    ICaseSettingDialogEvents *m_setting = nullptr;
    ICaseProgDialogEvents *m_prog = nullptr;
    bool m_inputOK = false;
    QString m_data;
    QString m_extra;
};
