// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkMessage.h"

namespace pelk {

// The program's presenter of pelk::showMessage: a modal QMessageBox over the active window with the
// request's icon, title, text, buttons and default button. Installed once at start with
// pelk::setMessagePresenter; tests install a recording presenter in its place.
class MessageBoxPresenter
{
public:
    static MessageAnswer present(const MessageRequest &request);
};

} // namespace pelk
