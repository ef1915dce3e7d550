// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkLongWork.h"

namespace pelk {

// The program's presenter of pelk::runLongWork: the work runs on a thread of its own while the window
// thread waits in an event loop of its own, so windows keep drawing (the user's input waits until the
// dialog shows). After a moment a modal progress dialog ("dlgWorkProgress") shows the bytes done and
// offers "取消", which asks the work to stop and waits for it. Installed once at start with
// pelk::setLongWorkPresenter.
class WorkProgressPresenter
{
public:
    static void present(const LongWork &work, WorkProgress &progress);

    // How long work may run before the dialog shows, in milliseconds.
    static constexpr int kShowAfterMs = 400;
};

} // namespace pelk
