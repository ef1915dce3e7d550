// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PcuOption;
class QPrinter;
class QWidget;

// The workstation's current printer: the printer, paper, orientation and margins the user chose in
// the printer set-up. The choice is kept in the workstation's history (section "main_log", group
// "printer"), which the program saves when it ends, so that what prints uses it and the next start
// brings it back; printers are the desktop's (CUPS) printers.
namespace phost::HostPrinterSetup {

// The printer dialog (the printer alone: nothing else it offers is kept), then the page set-up of
// the printer chosen, over parent; both start from the kept choice (a kept printer that has gone is
// told first, the dialog then on the desktop's default; with the print system silent that is told,
// the kept printer stays and only the page is set up). True when both were accepted and the printer
// took the page set up, the choice then kept in option; false when the user cancelled either,
// nothing changed.
bool Run(PcuOption &option, QWidget *parent);

// Sets printer to the kept choice. A kept printer the print system no longer has (or that cannot be
// asked) leaves the desktop's default and is answered as a Chinese sentence naming it; empty
// otherwise.
QString Apply(PcuOption &option, QPrinter &printer);

// Keeps what printer is set to as the current choice.
void Keep(PcuOption &option, const QPrinter &printer);

} // namespace phost::HostPrinterSetup
