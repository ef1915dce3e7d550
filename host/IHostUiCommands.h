// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QWidget;

// The host's user-interface operations behind the "ui.", "help." and "tools." commands, as the
// built-in "@ui" library reaches them: it asks the host object it is given for this contract instead
// of knowing the host's class. Operations answering false have recorded the reason in the host's
// error holder (RaiseLastError), unless said otherwise.
class IHostUiCommands
{
public:
    virtual ~IHostUiCommands() = default;

    // Throws the host's recorded error.
    virtual void RaiseLastError() = 0;
    // 0 done (a new user is logged on, or the dialog was cancelled and the program ends), 1 a child
    // window stayed open and nothing changed, -1 an error.
    virtual qint32 UI_LogOn(QWidget *ParentForm) = 0;
    virtual bool UI_ChangePsw(QWidget *ParentForm) = 0;
    virtual bool UI_Exit() = 0;
    virtual bool UI_ToggleTBR(const QString &sToolbarName) = 0;
    virtual bool UI_ToggleNavigation() = 0;
    virtual bool UI_ToggleIconSize() = 0;
    virtual bool UI_ToggleSBR() = 0;
    virtual bool UI_ToggleDockingPane(const QString &sPaneName) = 0;
    virtual bool UI_AddItemToTopbar(const QString &sItemData) = 0;
    virtual bool UI_CustomTopbar() = 0;
    // 0 cascade, 1 tile horizontally, 2 tile vertically.
    virtual void UI_Arrange(qint32 nArrangement) = 0;
    virtual bool UI_SetSkin(const QString &sSkinID) = 0;
    virtual bool UI_AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName) = 0;
    virtual bool UI_RemoveRecentOpenCase(const QString &sCaseGUID) = 0;
    virtual void UI_UpdateCommandItems() = 0;
    virtual void UI_HelpContent() = 0;
    virtual void UI_HelpIndex() = 0;
    virtual void UI_HelpSearch() = 0;
    virtual void UI_HelpAbout() = 0;
    virtual void UI_HelpTechSupp() = 0;
    // A refused or failed open is told to the user and records nothing.
    virtual bool Tools_ExternExc(const QString &sFile) = 0;
    virtual bool Tools_Execute(const QString &sFileName) = 0;
    // The printer and page set-up over ParentForm; the choice becomes the workstation's current printer.
    // True also when the user cancelled (nothing changed).
    virtual bool UI_PrinterSetup(QWidget *ParentForm) = 0;
};

Q_DECLARE_INTERFACE(IHostUiCommands, "org.pelk.IHostUiCommands/1.0")
