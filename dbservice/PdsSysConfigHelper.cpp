// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsSysConfigHelper.h"

#include "IPdsSysSettingsDialog.h"
#include "PdsSysSettings.h"
#include "PdsThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace {

// Throws instead of recording: the guard in SystemSettingConfig turns the exception into a
// recorded error and a false result.
[[noreturn]] void fail(const QString &description)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, description, pds::ProductName());
}

} // namespace

PdsSysConfigHelper::PdsSysConfigHelper()
{
    m_err.SetDefaultErrorInfo(pds::ProductName(), QStringLiteral("QdsSysConfigHelper"));
}

PdsSysConfigHelper::~PdsSysConfigHelper() = default;

void PdsSysConfigHelper::RaiseLastError() const
{
    m_err.Raise();
}

QString PdsSysConfigHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void PdsSysConfigHelper::SetDialog(IPdsSysSettingsDialog *cDialog)
{
    m_dialog = cDialog;
}

bool PdsSysConfigHelper::SystemSettingConfig(QString &sSettingXml, QWidget *ParentForm)
{
    return pelk::guard(m_err, false, [&] {
        if (!m_dialog)
            fail(QStringLiteral("没有安装系统设置对话框。"));
        // The dialog edits this local object, so neither a cancel nor a failure has anything to
        // undo in the caller's text.
        PdsSysSettings settings;
        QString why;
        if (!settings.SetData(sSettingXml, &why))
            fail(why);
        if (!m_dialog->RunSysSettings(ParentForm, settings))
            return false;
        // GetData writes into a separate string because it can fail; sSettingXml is replaced after
        // the whole text has been made.
        QString edited;
        if (!settings.GetData(edited, &why))
            fail(why);
        sSettingXml = edited;
        return true;
    });
}
