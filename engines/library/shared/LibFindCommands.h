// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceEnums.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QString>

class IPelkHost;
class LibFindCondDialog;
class PcuGeneralItems;
class QDialog;
class QWidget;

// The find commands of the template and the material library: one finder window or one find-condition
// dialog, created, shown modally over the parent and always unloaded before the command answers; 0
// with an answer, 2 without. Errors are thrown for the library's handler to record.
namespace LibFindCommands {

// Throws without a host.
void RequireHost(IPelkHost *cHost);
// The command's options as the finder window reads them: a "row" with the command name as its "name".
QString FinderOptionXml(const PcuGeneralItems &cOptions);
void ShowModal(QDialog &cWindow, QWidget *ParentForm);
inline ENUM_CMD_RESULT AnswerCode(const QString &sResultXml)
{
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

// The finder window: SetHostObj, Load, SetOption, shown; when chosen, answer(window, result).
template <class Window, class Answer>
ENUM_CMD_RESULT RunFinder(IPelkHost *cHost, const PcuGeneralItems &cOptions, QString &sResultXml,
                          QWidget *ParentForm, Answer answer)
{
    RequireHost(cHost);
    const QString optionXml = FinderOptionXml(cOptions);
    Window window(ParentForm);
    // Unloaded also when anything below fails: what the window keeps goes with it.
    const auto unload = qScopeGuard([&window] { window.Unload(); });
    window.SetHostObj(cHost);
    window.Load();
    window.SetOption(optionXml);
    ShowModal(window, ParentForm);
    if (window.InputOK())
        answer(window, sResultXml);
    return AnswerCode(sResultXml);
}

// The find-condition dialog: the options whose "extra" is exactly "data" are its condition, the others
// its options; it answers its compound data, or its condition alone when bConditionOnly.
ENUM_CMD_RESULT RunFindCondition(LibFindCondDialog &cDialog, IPelkHost *cHost, const PcuGeneralItems &cOptions,
                                 QString &sResultXml, QWidget *ParentForm, bool bConditionOnly);

} // namespace LibFindCommands
