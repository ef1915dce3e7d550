// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsAccessHelper.h"

#include "AccessThisUtils.h"
#include "frmCaseShare.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

#include <memory>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Turns the engine's last error text into an exception, so that a query answering false inside
// pelk::guard ends the whole operation there and is recorded in m_err.
pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

} // namespace

clsAccessHelper::clsAccessHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsAccessHelper"));
}

clsAccessHelper::~clsAccessHelper() = default;

QString clsAccessHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsAccessHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsAccessHelper::SetHostObj(IPelkHost *cHostObj, const QString &caseguid, const QString &conGuid)
{
    m_host = cHostObj;
    if (!cHostObj)
        return;
    m_caseGUID = caseguid;
    m_contactGUID = conGuid;
    QObject *engine = nullptr;
    // A host that gives no engine leaves the earlier one in place. The QPointer turns null by
    // itself when the engine object is destroyed.
    if (cHostObj->QueryObject(HOID_PDAENGINE, engine))
        m_engine = engine;
    cHostObj->QueryData(QStringLiteral("@userguid"), m_userGUID);
}

// Checked at each use, not once in SetHostObj: a missing engine, one destroyed since, or an object
// that does not implement the interface all end in this exception. Call it inside pelk::guard, as
// GetShareItem and CaseShareItem do, so that it becomes a recorded error.
IPdaeDataAccess &clsAccessHelper::Engine() const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

bool clsAccessHelper::GetShareItem(const QString &sResGUID, const QString &sFunUID, qint16 nResType, bool bShowMsg,
                                   QString *sResultStr)
{
    // Cleared before asking, so that after a failed check the caller finds an empty reason and not
    // one left from an earlier call.
    if (sResultStr)
        sResultStr->clear();
    PdsRightAnswer answer;
    const bool asked = pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("userguid"), m_userGUID);
        params.Add(QStringLiteral("resguid"), sResGUID);
        params.Add(QStringLiteral("uid"), sFunUID);
        params.Add(QStringLiteral("restype"), QString::number(nResType));
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("pco.AccValidateRes"), &params, rowXml, true))
            throw internalError(engine.GetLastError());
        answer = PdsRightAnswer::Read(rowXml);
    });
    // Failure and refusal part here: without an answer no message is shown, even with bShowMsg,
    // and the cause stays in m_err for RaiseLastError.
    if (!asked)
        return false;
    if (sResultStr)
        *sResultStr = answer.Reason();
    if (answer.Granted())
        return true;
    if (bShowMsg)
        EngineUtils::ShowErrorMsg(answer.Reason(), QStringLiteral("抱歉"));
    return false;
}

bool clsAccessHelper::CaseShareItem(const QString &, const QString &, QString &, QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] {
        auto dialog = std::make_unique<frmCaseShare>(ParentForm);
        CaseShare = dialog.get();
        // Scope guards run in reverse order of declaration: Unload first, while the dialog still
        // exists, then this one clears CaseShare, and the dialog is destroyed last. The same order
        // holds when an exception leaves the block.
        const auto release = qScopeGuard([this] { CaseShare = nullptr; });

        QString entries;
        QString stamp;
        QString held;
        // The case wins when both GUIDs are set: stamp, entries and held rights are then all asked
        // for the case, with "restype" 1. With neither set no query runs, and the dialog gets
        // three empty texts.
        const QString resource = m_caseGUID.isEmpty() ? m_contactGUID : m_caseGUID;
        if (!resource.isEmpty()) {
            IPdaeDataAccess &engine = Engine();
            // The stamp before the entries: a change in between makes the save refuse, never pass.
            PcuGeneralItems stampParams;
            stampParams.Add(QStringLiteral("setname"), QStringLiteral("share"));
            stampParams.Add(QStringLiteral("ownerguid"), resource.toUpper());
            QString stampRow;
            if (!engine.SimpleGetDataItem(QStringLiteral("case.getsetstamp"), &stampParams, stampRow, true))
                throw internalError(engine.GetLastError());
            PcuGeneralItems stampItems;
            stampItems.Parse(stampRow);
            stamp = stampItems.GetItemValueByName(QStringLiteral("stamp"));
            PcuGeneralItems params;
            params.Add(QStringLiteral("caseguid"), m_caseGUID);
            params.Add(QStringLiteral("conguid"), m_contactGUID);
            const QString function =
                m_caseGUID.isEmpty() ? QStringLiteral("access.getconres") : QStringLiteral("access.getcaseres");
            if (!engine.SimpleGetDataItem(function, &params, entries))
                throw internalError(engine.GetLastError());
            PcuGeneralItems heldParams;
            heldParams.Add(QStringLiteral("userguid"), m_userGUID);
            heldParams.Add(QStringLiteral("resguid"), resource);
            heldParams.Add(QStringLiteral("restype"), m_caseGUID.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"));
            if (!engine.SimpleGetDataItem(QStringLiteral("access.getsharerrights"), &heldParams, held))
                throw internalError(engine.GetLastError());
        }
        // All before the dialog loads: its caption and its rights tree follow the resource.
        dialog->SetHostObj(m_host);
        dialog->SetData(entries, m_caseGUID, m_contactGUID);
        dialog->SetSharer(m_userGUID, stamp, held);
        // The dialog unregisters on every way out, a failed load too.
        const auto unload = qScopeGuard([&dialog] { dialog->Unload(); });
        // An exception from here skips exec: the dialog is never shown, and the guard answers
        // false with the error recorded.
        dialog->Load();
        EngineUtils::PositionForm(dialog.get(), ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        // Blocks until the dialog is accepted or rejected. The result is not read, so saving and
        // cancelling both count as success.
        dialog->exec();
    });
}
