// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkProgramStart.h"

#include <QtCore/QProcess>

#include <utility>

namespace pelk {

namespace {

bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

ProgramStarter &starter()
{
    // Built on the first call, so it is ready even during another file's static initialisation.
    static ProgramStarter current = startDetached;
    return current;
}

} // namespace

ProgramStarter setProgramStarter(ProgramStarter replacement)
{
    ProgramStarter previous = std::move(starter());
    // What is stored is never empty, which lets startProgram call it unchecked.
    starter() = replacement ? std::move(replacement) : ProgramStarter(startDetached);
    return previous;
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    // An empty program name gives false without reaching the starter.
    return !program.isEmpty() && starter()(program, arguments);
}

} // namespace pelk
