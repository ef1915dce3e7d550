// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputTestHost.h"

#include "PelkError.h"

// Stands in for the application host with fixed neutral answers, apart from the few calls the
// controls' tests steer. A command is recorded and then passed to the test's function, whose error
// text ends up in the shared last error that can be read or thrown afterwards. Data access and the
// user GUID come straight from public fields, so a test may change them between two calls.
// Registrations report success but keep nothing, and the lookups that belong to them answer null
// or empty.
void InputTestHost::RaiseLastError()
{
    throw pelk::Error(pelk::ErrorNumber::Internal, lastError);
}

QString InputTestHost::GetLastError()
{
    return lastError;
}

ENUM_HOST_MODE InputTestHost::GetCurrentMode()
{
    return HM_MDI_MODE;
}

IPelkSkin *InputTestHost::GetCurrentSkin()
{
    return nullptr;
}

QString InputTestHost::GetCurrentUserID()
{
    return {};
}

QString InputTestHost::GetCurrentEmpGUID()
{
    return {};
}

QDateTime InputTestHost::GetServerTime()
{
    return QDateTime::currentDateTime();
}

QString InputTestHost::GenerateTempFilename(const QString &, bool)
{
    return {};
}

QWidget *InputTestHost::GetHostForm()
{
    return nullptr;
}

bool InputTestHost::RegisterSkinClient(QObject *)
{
    return true;
}

bool InputTestHost::UnRegisterSkinClient(QObject *)
{
    return true;
}

bool InputTestHost::RegisterDocEditHandler(QObject *)
{
    return true;
}

bool InputTestHost::UnRegisterDocEditHandler(QObject *)
{
    return true;
}

QObject *InputTestHost::GetDocEditHandler(const QString &)
{
    return nullptr;
}

bool InputTestHost::RegisterObject(const QString &, QObject *)
{
    return true;
}

bool InputTestHost::UnRegisterObject(const QString &)
{
    return true;
}

QObject *InputTestHost::GetRegisteredObject(const QString &)
{
    return nullptr;
}

bool InputTestHost::RegisterHistoryData(const QString &, const QString &)
{
    return true;
}

QString InputTestHost::GetRegisteredHistoryData(const QString &)
{
    return {};
}

bool InputTestHost::RunCmd(const QString &sCmdXml, QVariant *sResultXml, QWidget *ParentForm)
{
    // Both lists grow before the handler is consulted, so a refused command is recorded too and
    // entry n of one belongs to entry n of the other.
    ranCommands.append(sCmdXml);
    parents.append(ParentForm);
    // Without this the text of an earlier failure would still be there after a command that
    // succeeds.
    lastError.clear();
    QString result;
    if (!commands) {
        lastError = QStringLiteral("no command library");
        return false;
    }
    // The handler writes its error straight into lastError; on failure the caller's result variant
    // is left untouched.
    if (!commands(sCmdXml, result, lastError))
        return false;
    if (sResultXml)
        *sResultXml = result;
    return true;
}

bool InputTestHost::IsRunningCmd(const QString &, bool)
{
    return false;
}

QObject *InputTestHost::GetDataChangeListener(DataChangeIDEnum)
{
    return nullptr;
}

bool InputTestHost::QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj)
{
    // Any other ID gives null while the call still returns true, so callers have to test the
    // pointer.
    cObj = eObjID == HOID_PDAENGINE ? dataAccess : nullptr;
    return true;
}

bool InputTestHost::QueryData(const QString &sDataSpecifier, QString &sResult)
{
    // Emptied first, so an unknown specifier returns false without leaving the caller's old text
    // in place.
    sResult.clear();
    if (sDataSpecifier.compare(QStringLiteral("@userguid"), Qt::CaseInsensitive) != 0)
        return false;
    sResult = userGUID;
    return true;
}

bool InputTestHost::UpdateData(const QString &, const QString &)
{
    return false;
}

qint32 InputTestHost::RegisterTempFile(const QString &, const QString &)
{
    return 0;
}

QString InputTestHost::GetRegisteredTempFile(const QString &)
{
    return {};
}
