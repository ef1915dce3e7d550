// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkSkin;
class PcuDataset;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The parts the two customisation dialogs (shortcuts, quick-access tool bar) share.
namespace phost {

// The move buttons "上移" and "下移" (their captions also their tool tips, since a skin picture may
// replace the caption) and "确定", "取消", made in this order: the order Tab visits them in.
void NewDialogButtons(QWidget *parent, QPushButton *&cmdMoveUp, QPushButton *&cmdMoveDown, QPushButton *&cmdOK,
                      QPushButton *&cmdCancel);
// "确定" and "取消" at the right of a new row.
QHBoxLayout *OkCancelRow(QPushButton *cmdOK, QPushButton *cmdCancel);

// The skin pictures of the customisation dialogs' buttons: "确定" and "取消" keep their captions beside
// a picture; a move button shows its picture alone, or its caption ("上移", "下移") when the skin has
// no picture for it.
void SkinDialogButtons(IPelkSkin *cSkin, QPushButton *cmdOK, QPushButton *cmdCancel, QPushButton *cmdMoveUp,
                       QPushButton *cmdMoveDown);

// Centres a window on the screen it stands on.
void CentreOnScreen(QWidget *cWindow);
// Centres it the first time it is shown only (bCentred remembers): where the user moves it, it stays.
void CentreOnFirstShow(QWidget *cWindow, bool &bCentred);

// Gives the dataset the block, empty, when it has none; throws the dataset's error.
void EnsureDataBlock(PcuDataset &cData, const QString &sBlock);
// Reads the text into the dataset, or empties the dataset when the text does not parse; either way
// the dataset then has the block. Whether the text parsed.
bool ReadDialogData(PcuDataset &cData, const QString &sDataXml, const QString &sBlock);

} // namespace phost
