// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace pelk::office::test {

// An X server of the test's own on a free display (Xvfb, without network), ended with the test, for
// the tests that show the real LibreOffice's windows.
class VirtualDisplay
{
public:
    // False when Xvfb or xdotool is missing or the server serves no client.
    bool Start();
    ~VirtualDisplay();

    // The display's name (":N") once started.
    QString name;

private:
    QProcess m_server;
};

// Waits, handling events, until the condition holds; false when it never came. The limit is only a
// guard against a hung program, far above what a slow machine needs.
bool waitFor(const std::function<bool()> &condition, int seconds = 300);

// The ids of the running processes whose command line holds the text (zombies are gone already):
// a LibreOffice of a session is found by its pipe's name.
QStringList processesNaming(const QString &text);

} // namespace pelk::office::test
