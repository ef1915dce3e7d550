// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlTextCases.h"

#include <QtCore/QMutex>

#include <cstring>
#include <utility>

namespace pelk::xml::test {

namespace {

// Gives tests a table of texts around characters that XML treats specially, and records the
// library's warnings while they run. Each case sits between two fixed words, so a test can compare
// what a document gives back and then ask holdsPrivateWords() whether a recorded warning quotes
// the stored text. Qt accepts a plain function as message handler, so the recorder is reached
// through the shared pointer current, guarded by recorderMutex.
const QString before = QStringLiteral("鹭汀");
const QString after = QStringLiteral("律所");

XmlTextCase around(const char *name, const QString &inner, const QString &readBack)
{
    return {name, before + inner + after, before + readBack + after};
}

QMutex recorderMutex;
XmlWarningRecorder *current = nullptr;

} // namespace

const std::vector<XmlTextCase> &xmlTextCases()
{
    static const QString replaced(QChar(u'\uFFFD'));
    static const std::vector<XmlTextCase> cases = {
        around("U+0001", QString(QChar(u'\u0001')), replaced),
        around("U+0008", QString(QChar(u'\u0008')), replaced),
        around("U+000B", QString(QChar(u'\u000B')), replaced),
        around("U+000C", QString(QChar(u'\u000C')), replaced),
        around("U+001F", QString(QChar(u'\u001F')), replaced),
        around("U+FFFE", QString(QChar(u'\uFFFE')), replaced),
        around("U+FFFF", QString(QChar(u'\uFFFF')), replaced),
        around("lone high surrogate", QString(QChar(0xD83D)), replaced),
        around("lone low surrogate", QString(QChar(0xDE00)), replaced),
        around("tab, line feed, carriage return", QStringLiteral("\t\n\r"), QStringLiteral("\t\n\r")),
        around("surrogate pair", QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")),
    };
    return cases;
}

bool holdsPrivateWords(const QString &text)
{
    // Either word is enough, so a quotation cut off at one end still counts.
    return text.contains(before) || text.contains(after);
}

XmlWarningRecorder::XmlWarningRecorder()
{
    QMutexLocker lock(&recorderMutex);
    // Set under the lock before the handler goes in: a message from another thread then waits
    // until m_previous is stored.
    current = this;
    m_previous = qInstallMessageHandler(&XmlWarningRecorder::handle);
}

XmlWarningRecorder::~XmlWarningRecorder()
{
    QMutexLocker lock(&recorderMutex);
    qInstallMessageHandler(m_previous);
    current = nullptr;
}

QStringList XmlWarningRecorder::take()
{
    QMutexLocker lock(&recorderMutex);
    // Reading and emptying under one lock loses no warning that arrives in between.
    return std::exchange(m_warnings, {});
}

void XmlWarningRecorder::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&recorderMutex);
        if (current && context.category && std::strcmp(context.category, "pelk.xml") == 0) {
            if (type == QtWarningMsg)
                current->m_warnings.append(message);
            // Messages of this category stop here whatever their type; a debug message is neither
            // recorded nor passed on.
            return;
        }
        previous = current ? current->m_previous : nullptr;
    }
    // Called after the inner block has released the mutex, so a slow handler does not hold up
    // take() or other threads' messages.
    if (previous)
        previous(type, context, message);
}

} // namespace pelk::xml::test
