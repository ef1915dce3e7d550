// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDialogSkin.h"

#include "IPelkSkin.h"

#include "PcuDataset.h"

#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace phost {

// Builds, skins and places the shared parts of a dialog and fills its dataset. NewDialogButtons
// creates the buttons with their captions, and SkinDialogButtons later changes those same objects,
// so it has to run second. No state is kept here: CentreOnFirstShow works on a flag that its
// caller owns.
void NewDialogButtons(QWidget *parent, QPushButton *&cmdMoveUp, QPushButton *&cmdMoveDown, QPushButton *&cmdOK,
                      QPushButton *&cmdCancel)
{
    const auto make = [parent](const char *sName, const QString &sText) {
        auto *button = new QPushButton(sText, parent);
        button->setObjectName(QLatin1String(sName));
        return button;
    };
    cmdMoveUp = make("cmdMoveUp", QStringLiteral("上移"));
    cmdMoveUp->setToolTip(QStringLiteral("上移"));
    cmdMoveDown = make("cmdMoveDown", QStringLiteral("下移"));
    cmdMoveDown->setToolTip(QStringLiteral("下移"));
    cmdOK = make("cmdOK", QStringLiteral("确定"));
    cmdCancel = make("cmdCancel", QStringLiteral("取消"));
}

QHBoxLayout *OkCancelRow(QPushButton *cmdOK, QPushButton *cmdCancel)
{
    auto *row = new QHBoxLayout;
    // The stretch goes in first so that it takes the spare width on the left. The row has no
    // parent yet, so the caller must put it into a layout.
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    return row;
}

void SkinDialogButtons(IPelkSkin *cSkin, QPushButton *cmdOK, QPushButton *cmdCancel, QPushButton *cmdMoveUp,
                       QPushButton *cmdMoveDown)
{
    if (!cSkin)
        return;
    const auto picture = [cSkin](const char *sName) {
        return cSkin->GetSmallIcon(QString::fromLatin1(sName), QStringLiteral("@pic"));
    };
    const QIcon ok = picture("btn.ok.gif");
    // A null icon is skipped, which leaves the button with the icon it had.
    if (!ok.isNull())
        cmdOK->setIcon(ok);
    const QIcon cancel = picture("btn.cancel.gif");
    if (!cancel.isNull())
        cmdCancel->setIcon(cancel);
    const auto movePicture = [&picture](QPushButton *button, const char *sPicture, const QString &sCaption) {
        const QIcon icon = picture(sPicture);
        button->setIcon(icon);
        // Icon and text change together, so the caption comes back when a later skin lacks the
        // picture.
        button->setText(icon.isNull() ? sCaption : QString());
    };
    movePicture(cmdMoveUp, "img.up.gif", QStringLiteral("上移"));
    movePicture(cmdMoveDown, "img.down.gif", QStringLiteral("下移"));
}

void CentreOnScreen(QWidget *cWindow)
{
    // On a free area of 1920 x 1040 at the origin, a 400 x 300 window moves to (959, 519) - (199,
    // 149) = (760, 370).
    if (QScreen *screen = cWindow->screen())
        cWindow->move(screen->availableGeometry().center() - cWindow->rect().center());
}

void CentreOnFirstShow(QWidget *cWindow, bool &bCentred)
{
    if (bCentred)
        return;
    bCentred = true;
    CentreOnScreen(cWindow);
}

void EnsureDataBlock(PcuDataset &cData, const QString &sBlock)
{
    if (!cData.ExistData(sBlock) && !cData.AddData(sBlock))
        cData.RaiseLastError();
}

bool ReadDialogData(PcuDataset &cData, const QString &sDataXml, const QString &sBlock)
{
    const bool parsed = cData.Parse(sDataXml);
    // Emptied before the block is ensured, so that the block is not added to remains of the bad
    // text.
    if (!parsed)
        cData.Reset();
    EnsureDataBlock(cData, sBlock);
    return parsed;
}

} // namespace phost
