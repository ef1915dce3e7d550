// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryThisUtils.h"

#include "PdsUpDown.h"

namespace pce3::ThisUtils {

// Supplies the engine's build names and wraps shared interface helpers with this engine's product
// name and up-down limits.
QString DeliverableName()
{
    return QStringLiteral(PELK_ENGINE_FILE);
}

QString ProductName()
{
    return QString::fromUtf8(PELK_ENGINE_PRODUCT);
}

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    ::ThisUtils::ShowErrorMsgUntrimmed(sMsg, sTitle, ProductName());
}

void StepTextBoxNumber(const PdsUpDown *ud, QLineEdit *txtBox, bool bUp, double dStep)
{
    // Without an up-down control there are no limits to step within, so the text box stays
    // unchanged.
    if (ud)
        ::ThisUtils::StepTextBoxNumber(ud->Min(), ud->Max(), txtBox, bUp, dStep);
}

void StepNumberOnArrowKey(QLineEdit *txtBox, const PdsUpDown *ud, qint32 &KeyCode, double dStep)
{
    // Without a control KeyCode is left as it came.
    if (ud)
        ::ThisUtils::StepNumberOnArrowKey(txtBox, ud->Min(), ud->Max(), KeyCode, dStep);
}

} // namespace pce3::ThisUtils
