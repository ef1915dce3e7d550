// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkMessage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QTimer>

namespace pelk {

namespace {

MessageAnswer defaultAnswer(const MessageRequest &request)
{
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

// An outage box was shown in this turn of the event loop.
bool outageShown = false;

} // namespace

QString lostConnectionText()
{
    return QStringLiteral("与数据库的连接已断开，正在重新连接；请稍后再试。");
}

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    MessagePresenter previous = presenter();
    presenter() = replacement ? std::move(replacement) : MessagePresenter(logMessage);
    outageShown = false;
    return previous;
}

MessageAnswer showMessage(const MessageRequest &request)
{
    if (request.buttons != MessageButtons::Ok)
        return presenter()(request);
    // What was done in spite of the outage (an information) is still said.
    if (outageShown && (request.icon == MessageIcon::Error || request.icon == MessageIcon::Warning))
        return MessageAnswer::Ok;
    if (!request.text.contains(lostConnectionText()))
        return presenter()(request);
    MessageRequest plain = request;
    plain.text = lostConnectionText();
    const MessageAnswer answer = presenter()(plain);
    // Without an event loop there is no turn to end: every box is shown.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        outageShown = true;
        QTimer::singleShot(0, app, [] { outageShown = false; });
    }
    return answer;
}

} // namespace pelk
