// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkMessage.h"

#include <QtCore/QStringList>

#include <vector>

// Records the message boxes asked for while alive and answers every one with `answer`, so that no
// box blocks a test; the presenter before it comes back when it goes.
class MessageRecorder
{
public:
    explicit MessageRecorder(pelk::MessageAnswer answer = pelk::MessageAnswer::Ok);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // The texts of the messages shown, in order.
    QStringList texts() const;

    std::vector<pelk::MessageRequest> shown;
    pelk::MessageAnswer answer;

private:
    pelk::MessagePresenter m_previous;
};
