// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <initializer_list>

class QWidget;

// What a picture of a shown window must hold, checked on the window the picture is taken of: the
// picture has the window's size; every shown label, button and check box has the room its text needs
// (no Chinese caption cut off) and lies inside the window; the controls named in enabled can be used.
// The picture is saved as sName.png into the folder PELK_GRAB_DIR names, when it names one, for a
// person to look at.
void ExpectShownWhole(QWidget *window, const QString &sName, std::initializer_list<const char *> enabled = {});
