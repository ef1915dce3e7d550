// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkMessage.h"

#include <vector>

// Records the message boxes asked for while alive and answers them with OK, so that no box blocks a
// test.
class MessageRecorder
{
public:
    MessageRecorder()
        : m_previous(pelk::setMessagePresenter([this](const pelk::MessageRequest &request) {
            shown.push_back(request);
            return pelk::MessageAnswer::Ok;
        }))
    {
    }
    ~MessageRecorder() { pelk::setMessagePresenter(m_previous); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    std::vector<pelk::MessageRequest> shown;

private:
    pelk::MessagePresenter m_previous;
};
