// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtilsUi.h"

#include "PelkConvert.h"

#include <QtWidgets/QLineEdit>

namespace ThisUtils {

double GetTextBoxNumber(const QLineEdit *txtBox)
{
    if (!txtBox)
        return 0;
    return pelk::conv::toNumber(txtBox->text().trimmed()).value_or(0);
}

} // namespace ThisUtils
