// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseListTabPage.h"

class PucContactList;
class PucMenuButton;
class QPushButton;

// The case window's contacts tab "联系人": the case's contacts with their role and side in the case,
// the companies' link men below them, and the actions on them, each sent as a command. The window
// hands the same data to the general tab for its brief list of key contacts. The rules live in
// CaseContactRules.
class CaseContactPage : public CaseListTabPage
{
    Q_OBJECT

public:
    static constexpr qint32 kButtonCount = 4;

    explicit CaseContactPage(QWidget *parent = nullptr);
    ~CaseContactPage() override;

    // Sets the list up (style, row menu, the type and side columns with their lookup captions) and
    // fills the edit menu.
    void InitializeTab(frmCHLCaseItem *cWindow) override;
    void LoadTab(const QString &sData) override;
    void UpdateTabButtons(bool bEnabled) override;

    void UpdateContactButtons();
    void UpdateContactEditMenu();

private:
    void cmdAddContact_Click();
    void cmdEditContact_ItemClicked(const QString &sKey);
    void cmdDelContact_Click();
    void cmdPrintContact_Click();
    void pclContact_RowContextMenuClicked(qint32 nMenuID);

    PucContactList *pclContact;
    QPushButton *cmdAddContact;
    QPushButton *cmdEditContactPush;
    PucMenuButton *cmdEditContact;
    QPushButton *cmdDelContact;
    QPushButton *cmdPrintContact;
};
