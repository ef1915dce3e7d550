// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageRecorder.h"

// The presenter installed here captures this object, so the destructor must take it out again.
MessageRecorder::MessageRecorder(pelk::MessageAnswer answer)
    : answer(answer)
    , m_previous(pelk::setMessagePresenter([this](const pelk::MessageRequest &request) {
        // Replies with the member, not the constructor's parameter, so a test can change the reply
        // between two messages.
        shown.push_back(request);
        return this->answer;
    }))
{
}

MessageRecorder::~MessageRecorder()
{
    pelk::setMessagePresenter(m_previous);
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const pelk::MessageRequest &request : shown)
        out << request.text;
    return out;
}
