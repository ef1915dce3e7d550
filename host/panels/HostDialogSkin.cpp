// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDialogSkin.h"

#include "IPelkSkin.h"

#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtWidgets/QPushButton>

namespace phost {

void SkinDialogButtons(IPelkSkin *cSkin, QPushButton *cmdOK, QPushButton *cmdCancel, QPushButton *cmdMoveUp,
                       QPushButton *cmdMoveDown)
{
    if (!cSkin)
        return;
    const auto picture = [cSkin](const char *sName) {
        return cSkin->GetSmallIcon(QString::fromLatin1(sName), QStringLiteral("@pic"));
    };
    const QIcon ok = picture("btn.ok.gif");
    if (!ok.isNull())
        cmdOK->setIcon(ok);
    const QIcon cancel = picture("btn.cancel.gif");
    if (!cancel.isNull())
        cmdCancel->setIcon(cancel);
    const auto movePicture = [&picture](QPushButton *button, const char *sPicture, const QString &sCaption) {
        const QIcon icon = picture(sPicture);
        button->setIcon(icon);
        button->setText(icon.isNull() ? sCaption : QString());
    };
    movePicture(cmdMoveUp, "img.up.gif", QStringLiteral("上移"));
    movePicture(cmdMoveDown, "img.down.gif", QStringLiteral("下移"));
}

void CentreOnScreen(QWidget *cWindow)
{
    if (QScreen *screen = cWindow->screen())
        cWindow->move(screen->availableGeometry().center() - cWindow->rect().center());
}

} // namespace phost
