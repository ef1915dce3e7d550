// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMThisUtils.h"
#include "frmPMEntryForm.h"

#include "IPelkHost.h"

#include <QtCore/QString>

// The appointment and the task form as their helper drives them (Window, with its Events), in the
// helper's order: events, host, options, load, mode, data, shown, read back, unloaded; answered alike
// over the form's rules (R: the record, its options, reset, row in and out). A form adds its fields:
// InitForm fills its lists before the first record, ApplyMode locks or frees its controls.
template <class Window, class Events, class R>
class frmPMEntryFormOf : public frmPMEntryForm, public Window
{
public:
    void SetEvents(Events *cEvents) override { m_events = cEvents; }
    // The host's employee owns and creates a new record.
    void SetHostObj(IPelkHost *cIHostObj) override
    {
        frmPMEntryForm::SetHostObj(cIHostObj);
        if (!cIHostObj)
            return;
        m_rules.SetCurrentEmp(cIHostObj->GetCurrentEmpGUID());
        m_rules.record.sEmpGUID = cIHostObj->GetCurrentEmpGUID();
    }
    void SetOption(const QString &sOptionXml) override { m_rules.ReadOptions(sOptionXml); }
    void Load() override
    {
        InitForm();
        LoadFrame();
        m_rules.Reset(0);
        FillQuietly();
    }
    void SetMode(qint32 nMode) override
    {
        m_mode = nMode;
        m_rules.SetMode(nMode);
        ApplyMode();
        FillQuietly();
    }
    bool SetData(const QString &sDataXml) override { return ShowRow(m_rules, sDataXml); }
    void ShowModal(QWidget *OwnerForm) override { pce4::ThisUtils::ShowModalOver(this, OwnerForm); }
    bool InputOK() const override { return frmItemDialogFrame::InputOK(); }
    bool GetData(QString &sDataXml) override { return BuildRow(m_rules, sDataXml); }
    void Unload() override { frmItemDialogFrame::Unload(); }

    const R &Rules() const { return m_rules; }

protected:
    frmPMEntryFormOf(QWidget *parent, const QString &sAddFailed, const QString &sUpdateFailed)
        : frmPMEntryForm(parent, sAddFailed, sUpdateFailed)
    {
    }

    virtual void InitForm() = 0;
    virtual void ApplyMode() = 0;

    bool EntryEditable() const override { return m_rules.Editable(); }
    QString EntryGuid() const override { return m_rules.record.sGuid; }

    R m_rules;
};
