// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtMessageHandler>

#include <vector>

namespace pelk::xml::test {

// A value as it may be stored, and the value a document written with it gives back.
struct XmlTextCase
{
    const char *name;
    QString text;
    QString readBack;
};

// Each character XML 1.0 cannot carry (U+0001, U+0008, U+000B, U+000C, U+001F, U+FFFE, U+FFFF, a lone
// high and a lone low surrogate), then those beside them that it carries (tab, line feed, carriage
// return, a surrogate pair), each between the words holdsPrivateWords() looks for. U+0000 is not
// among them: PostgreSQL refuses it in text.
const std::vector<XmlTextCase> &xmlTextCases();
// Whether a text (a warning) holds the ordinary words around a case's character: one that does has
// given away a stored value.
bool holdsPrivateWords(const QString &text);

// The warnings of the category "pelk.xml" while the recorder lives; every other message goes on to the
// handler that was there before. One recorder at a time.
class XmlWarningRecorder
{
public:
    XmlWarningRecorder();
    ~XmlWarningRecorder();
    XmlWarningRecorder(const XmlWarningRecorder &) = delete;
    XmlWarningRecorder &operator=(const XmlWarningRecorder &) = delete;

    // The warnings so far, and forgets them.
    QStringList take();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
};

} // namespace pelk::xml::test
