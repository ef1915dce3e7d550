// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibFindCommands.h"

#include "LibFindCondDialog.h"
#include "LibraryThisUtils.h"

#include "clsBuiltInCmdHandlerLib.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <QtWidgets/QDialog>

namespace EngineUtils = pce3::ThisUtils;

namespace LibFindCommands {

// Carries a find command from its options to its answer code through a modal dialog.
// RunFindCondition splits the options, checks the host, then prepares, shows and reads the dialog
// in a fixed order. RequireHost and ShowModal are shared with the header's RunFinder template,
// which FinderOptionXml also serves. Failures leave as pelk::Error, and the result text alone
// decides between success and cancelled.
void RequireHost(IPelkHost *cHost)
{
    if (!cHost)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

QString FinderOptionXml(const PcuGeneralItems &cOptions)
{
    QString optionXml;
    QString why;
    if (!cOptions.Save(optionXml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    return optionXml;
}

void ShowModal(QDialog &cWindow, QWidget *ParentForm)
{
    EngineUtils::PositionForm(&cWindow, ParentForm);
    cWindow.setWindowModality(Qt::ApplicationModal);
    cWindow.exec();
}

ENUM_CMD_RESULT RunFindCondition(LibFindCondDialog &cDialog, IPelkHost *cHost, const PcuGeneralItems &cOptions,
                                 QString &sResultXml, QWidget *ParentForm, bool bConditionOnly)
{
    QString optionXml;
    QString conditionXml;
    clsBuiltInCmdHandlerLib::SplitFindOptions(cOptions, optionXml, conditionXml);
    RequireHost(cHost);
    // Armed before SetHostObj and Load, so a throw from any later step still unloads the dialog,
    // which belongs to the caller.
    const auto unload = qScopeGuard([&cDialog] { cDialog.Unload(); });
    cDialog.SetHostObj(cHost);
    cDialog.Load();
    // Must follow Load, which fills the panel with the remembered or default condition; the
    // command's own condition has to come later to replace it.
    cDialog.SetOption(optionXml);
    // Also the empty condition: a command without one shows the dialog cleared.
    cDialog.SetConditionData(conditionXml);
    cDialog.SetConditionOnly(bConditionOnly);
    ShowModal(cDialog, ParentForm);
    // On cancel sResultXml stays as the caller passed it, so it must come in empty. With
    // bConditionOnly, a find with an empty condition also ends as RCR_RESULT_USERCANCELED.
    if (cDialog.InputOK()) {
        if (bConditionOnly)
            cDialog.GetConditionData(sResultXml);
        else if (!cDialog.GetCompoundData(sResultXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法保存查找结果。"));
    }
    return AnswerCode(sResultXml);
}

} // namespace LibFindCommands
