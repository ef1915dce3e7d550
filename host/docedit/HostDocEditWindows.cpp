// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDocEditWindows.h"

#include "frmCHLDocEditExcel.h"
#include "frmCHLDocEditRTF.h"
#include "frmCHLDocEditText.h"
#include "frmCHLDocEditWord.h"

#include "HostMduPelk.h"
#include "HostWindowClasses.h"

#include "ExternalEditorSession.h"
#include "OfficeConverter.h"

namespace phost {

namespace {

// Registers the document editor windows by class name, each with a function that makes a new
// window on demand. The Word and Excel functions call newSession at that moment, so each of their
// windows owns a session of its own; the text and RTF windows need none.
std::unique_ptr<pelk::office::IEditorSession> newSession()
{
    return std::make_unique<pelk::office::ExternalEditorSession>(pelk::office::OfficeConverter().program(),
                                                                 OfficeProfileTemplate());
}

} // namespace

QString OfficeProfileTemplate()
{
    const QString folder = mduPELK::GetSysDataFolder();
    // An empty system-data folder gives an empty path, not a relative "officeprofile". The name is
    // appended without adding a separator.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("officeprofile");
}

void RegisterDocEditWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmCHLDocEditWord"), [] { return new frmCHLDocEditWord(newSession()); });
    HostWindowClasses::Register(QStringLiteral("frmCHLDocEditExcel"),
                                [] { return new frmCHLDocEditExcel(newSession()); });
    HostWindowClasses::Register(QStringLiteral("frmCHLDocEditText"), [] { return new frmCHLDocEditText(); });
    HostWindowClasses::Register(QStringLiteral("frmCHLDocEditRTF"), [] { return new frmCHLDocEditRTF(); });
}

} // namespace phost
