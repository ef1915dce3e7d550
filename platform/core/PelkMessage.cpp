// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkMessage.h"

#include <QtCore/QDebug>

namespace pelk {

namespace {

// Routes message requests to one replaceable presenter. Until another is set, logMessage writes
// the request to the log and answers with the default button, so nothing waits for a user.
MessageAnswer defaultAnswer(const MessageRequest &request)
{
    // Buttons count from 1, so 2 gives i = 1, which is No for YesNo. Numbers outside the set fall
    // back to the first button.
    const int i = request.defaultButton - 1;
    switch (request.buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return i == 1 ? MessageAnswer::Cancel : MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return i == 1 ? MessageAnswer::No : MessageAnswer::Yes;
    case MessageButtons::YesNoCancel:
        return i == 2 ? MessageAnswer::Cancel : i == 1 ? MessageAnswer::No : MessageAnswer::Yes;
    }
    return MessageAnswer::Ok;
}

MessageAnswer logMessage(const MessageRequest &request)
{
    qWarning().noquote() << "message:" << request.title << request.text;
    return defaultAnswer(request);
}

MessagePresenter &presenter()
{
    static MessagePresenter current = logMessage;
    return current;
}

} // namespace

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    MessagePresenter previous = presenter();
    // An empty replacement restores the logging presenter, so showMessage always has something to
    // call.
    presenter() = replacement ? std::move(replacement) : MessagePresenter(logMessage);
    return previous;
}

MessageAnswer showMessage(const MessageRequest &request)
{
    return presenter()(request);
}

} // namespace pelk
