// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class IPelkSkin;
class QPushButton;
class QWidget;

namespace phost {

// The skin pictures of the customisation dialogs' buttons: "确定" and "取消" keep their captions beside
// a picture; a move button shows its picture alone, or its caption ("上移", "下移") when the skin has
// no picture for it.
void SkinDialogButtons(IPelkSkin *cSkin, QPushButton *cmdOK, QPushButton *cmdCancel, QPushButton *cmdMoveUp,
                       QPushButton *cmdMoveDown);

// Centres a window on the screen it stands on.
void CentreOnScreen(QWidget *cWindow);

} // namespace phost
