// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QWidget;

// Small pieces the service's windows share.
namespace pds::ui {

// A label with its control name and caption.
QLabel *NewLabel(const char *name, const QString &caption, QWidget *parent);

// Writes a text the program gives into a box whose user input is limited to nMaxLength characters,
// without cutting a longer text: the limit grows to the text's length.
void SetLimitedText(QLineEdit *txt, const QString &sText, qint32 nMaxLength);

// A box that shows "*" for every character and takes no input method.
void MakePasswordBox(QLineEdit *txt);

// The face of the service's windows: AR PL UMing for the Song faces, 9 pt.
void ApplySongFace(QWidget *window);

} // namespace pds::ui
