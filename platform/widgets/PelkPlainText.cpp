// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkPlainText.h"

#include <QtGui/QTextDocument>

namespace pelk {

QString plainToolTip(const QString &sText)
{
    // Qt's own test decides how the tip is laid out, so the same test decides when to escape: a tip
    // Qt shows as plain text would show the escapes themselves.
    if (!Qt::mightBeRichText(sText))
        return sText;
    return Qt::convertFromPlainText(sText, Qt::WhiteSpaceNormal);
}

} // namespace pelk
