// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkMessage.h"

#include "PelkFiledCase.h"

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

// The tellings of stored changes under way: how deep, the outermost one's text, and whether an
// outage box was held back in them.
struct Telling
{
    int depth = 0;
    QString text;
    bool held = false;
};

Telling &telling()
{
    static Telling current;
    return current;
}

void markOutageShown()
{
    // Without an event loop there is no turn to end: every box is shown.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        outageShown = true;
        QTimer::singleShot(0, app, [] { outageShown = false; });
    }
}

} // namespace

StoredChangeTelling::StoredChangeTelling(const QString &sStoredText)
{
    Telling &t = telling();
    if (t.depth++ == 0) {
        t.text = sStoredText;
        t.held = false;
    }
}

StoredChangeTelling::~StoredChangeTelling()
{
    Telling &t = telling();
    if (--t.depth > 0 || !t.held)
        return;
    t.held = false;
    MessageRequest stored;
    stored.icon = MessageIcon::Information;
    stored.text = t.text;
    presenter()(stored);
    markOutageShown();
}

bool StoredChangeTelling::OutageMet() const
{
    return telling().held;
}

QString lostConnectionText()
{
    return QStringLiteral("与数据库的连接已断开，正在重新连接；请稍后再试。");
}

QString filedCaseText()
{
    // The schema's triggers and rights functions state the same text.
    return QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。");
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
    // A refresh after a store meets the outage: the store's telling says what happened instead.
    Telling &t = telling();
    if (t.depth > 0 && (request.text.contains(lostConnectionText()) ||
                        (t.held && (request.icon == MessageIcon::Error || request.icon == MessageIcon::Warning)))) {
        t.held = true;
        return MessageAnswer::Ok;
    }
    // What was done in spite of the outage (an information) is still said.
    if (outageShown && (request.icon == MessageIcon::Error || request.icon == MessageIcon::Warning))
        return MessageAnswer::Ok;
    if (request.text.contains(filedCaseText()) && request.text != filedCaseText()) {
        MessageRequest plain = request;
        plain.text = filedCaseText();
        return presenter()(plain);
    }
    if (!request.text.contains(lostConnectionText()))
        return presenter()(request);
    MessageRequest plain = request;
    plain.text = lostConnectionText();
    const MessageAnswer answer = presenter()(plain);
    markOutageShown();
    return answer;
}

} // namespace pelk
