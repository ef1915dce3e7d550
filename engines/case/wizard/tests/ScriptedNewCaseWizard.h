// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "INewCaseWizard.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>
#include <utility>
#include <vector>

class IPelkHost;

// A stand-in for the new-case wizard that plays a user's steps once it shows modally, raising its
// events as the wizard does for its buttons: "保存(&S)" (Save), "完成(&F)" (Finish), "冲突检查..."
// (CheckConflict), closing without saving (Close). A step whose event answers an error stops there
// and the wizard stays open, as the real one does; the script then goes on. After the last step the
// wizard closes unless it already has.
class ScriptedNewCaseWizard final : public INewCaseWizard
{
public:
    using Cols = std::vector<std::pair<QString, QString>>;
    using Step = std::function<void(ScriptedNewCaseWizard &)>;

    // What every wizard of a test did; it outlives the wizards, which the driver drops.
    struct Log
    {
        qint32 made = 0;
        qint32 shown = 0;
        IPelkHost *host = nullptr;
        qint32 sysForce = -1;
        QString setData;
        bool setDataCreated = false;
        // The events raised, in order, by their names.
        QStringList events;
        // Every error the wizard showed.
        QStringList messages;
        // The answers of the conflict check.
        QStringList conflicts;
        QPointer<QWidget> parentWhileShown;
        bool modal = false;
        // The wizard was still open after its steps (a step failed or no step closed it).
        bool openAfterSteps = false;
        // SetData answers false.
        bool refuseData = false;
    };

    ScriptedNewCaseWizard(Log &cLog, std::vector<Step> cSteps);
    ~ScriptedNewCaseWizard() override;

    // A factory that makes a wizard with these steps for every showing.
    static NewCaseWizardFactory::Factory Factory(Log &cLog, std::vector<Step> cSteps);

    // Steps.
    static Step Set(const QString &sColumn, const QString &sValue);
    static Step AddContact(const Cols &cRow);
    static Step Save();
    static Step Finish();
    static Step CheckConflict();
    static Step SimpleUpdate(const QString &sRowXml);
    static Step OpenOnFinishChecked(bool bChecked);
    static Step Close();

    QDialog *Dialog() override;
    void SetEvents(INewCaseWizardEvents *cEvents) override;
    void SetHostObj(IPelkHost *cIHostObj, qint32 sysForce) override;
    bool SetData(const QString &sCaseDatasetXml, bool bCaseCreated) override;
    bool GetData(QString &sCaseDatasetXml) override;
    bool InputOK() const override { return m_inputOK; }
    bool CaseCreated() const override { return m_created; }
    QString caseguid() const override { return m_guid; }
    QString CaseID() const override { return m_caseID; }
    bool OpenOnFinish() const override { return m_openOnFinish; }

private:
    class Window;

    void Play();
    // The case row's value; empty when the column is missing.
    QString CaseValue(const QString &sColumn) const;
    void SetCaseValue(const QString &sColumn, const QString &sValue);
    QString ContactListXml() const;
    // A shown error; false when sErrMsg is not empty.
    bool Answered(const QString &sErrMsg);
    // The number check of both validations; false when it stops them.
    bool NumberFree();
    // Add or update as the case is stored or not (the database dates a new case); false (case row as
    // before) when it failed.
    bool Store(const QString &sStatus);
    void DoSave();
    void DoFinish();

    Log &m_log;
    std::vector<Step> m_steps;
    Window *m_window;
    INewCaseWizardEvents *m_events = nullptr;
    Cols m_case;
    Cols m_sfb;
    std::vector<Cols> m_contacts;
    std::vector<Cols> m_hourRates;
    QString m_guid;
    QString m_caseID;
    bool m_created = false;
    bool m_inputOK = false;
    bool m_openOnFinish = false;
};
