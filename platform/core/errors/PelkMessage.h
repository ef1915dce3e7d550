// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

#include <functional>

// Message boxes asked for by libraries that have no widgets of their own. A program with windows
// installs a presenter that shows a modal box; without one the message goes to the log and the
// default button is taken, so a library never blocks a program that has no display.
namespace pelk {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest
{
    MessageIcon icon = MessageIcon::None;
    QString text;
    QString title; // empty: the presenter's own caption
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 1; // 1-based position among the buttons
};

using MessagePresenter = std::function<MessageAnswer(const MessageRequest &)>;

// What a call says while the firm database cannot be reached. A box of one button whose text carries
// it shows this sentence alone, whatever the error's path put around it (class names, the number),
// and it is the one error of that turn of the event loop: the error and warning boxes of the same turn
// that follow, the failures of what the lost call was for, show nothing. Questions and information
// are always shown.
PELK_PLATFORM_CORE_EXPORT QString lostConnectionText();

// A store that committed, while it is being told (the data-change events of the windows that show
// such records): an outage its receivers meet now is no failure of the action, which stored. While one
// lives, a box carrying the outage's sentence is held back, and the error and warning boxes after it;
// when the outermost one ends having held one back it says sStoredText once, as an information (what
// was stored, and that the lists follow on reconnecting), and the error boxes of the rest of that turn
// show nothing, as after the outage's box. An inner one leaves the telling to the outer, whose text
// knows more of what was stored.
class PELK_PLATFORM_CORE_EXPORT StoredChangeTelling
{
public:
    explicit StoredChangeTelling(const QString &sStoredText);
    ~StoredChangeTelling();
    StoredChangeTelling(const StoredChangeTelling &) = delete;
    StoredChangeTelling &operator=(const StoredChangeTelling &) = delete;

    // Whether an outage box was held back so far, here or in a telling inside this one.
    bool OutageMet() const;
};

// Replaces the presenter; an empty function restores the logging one. Returns the previous one.
PELK_PLATFORM_CORE_EXPORT MessagePresenter setMessagePresenter(MessagePresenter presenter);
PELK_PLATFORM_CORE_EXPORT MessageAnswer showMessage(const MessageRequest &request);

} // namespace pelk
