// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseContactPage.h"

#include "CaseContactRules.h"
#include "frmCHLCaseItem.h"

#include "HostThisUtils.h"

#include "PucContactList.h"
#include "PucMenuButton.h"

#include <QtWidgets/QPushButton>

// Shows the contacts of a case in a list and turns clicks on buttons, menu entries and rows into
// commands. InitializeTab prepares columns and the edit menu, then LoadTab fills the list. The
// focused row drives the page: a selection change recomputes the button states from its key and
// parent key, and the handlers read the focus again when they need a contact. The handlers stop
// early without a window, and the button handlers also need their button usable. CaseContactRules
// decides the states and builds the commands, and Run sends them.
CaseContactPage::CaseContactPage(QWidget *parent)
    : CaseListTabPage(2, new PucContactList, parent)
{
    // The cast relies on m_list being the PucContactList passed to the base in the initializer.
    // static_cast checks nothing at run time, so the two types must be changed together.
    pclContact = static_cast<PucContactList *>(m_list);
    pclContact->setObjectName(QStringLiteral("pclContact"));
    cmdAddContact = Button("cmdAddContact", QStringLiteral("添加联系人"));
    cmdEditContactPush = Button("cmdEditContactPush", QStringLiteral("修改联系人"));
    cmdDelContact = Button("cmdDelContact", QStringLiteral("删除联系人"));
    cmdPrintContact = Button("cmdPrintContact", QStringLiteral("打印清单"));
    SetPageContent(pclContact, {cmdAddContact, cmdEditContactPush, cmdDelContact, cmdPrintContact});
    // Editing uses two objects: the push button in the button row and this menu with the entries
    // and their signals. UpdateContactButtons must give both the same enabled state.
    cmdEditContact = HiddenMenu("cmdEditContact", cmdEditContactPush);

    connect(pclContact, &PucContactList::SelectionChanged, this, [this] { UpdateContactButtons(); });
    connect(pclContact, &PucContactList::RowContextMenuClicked, this,
            [this](PCL_CONTEXT_MENU_ID_ENUM nMenuID) { pclContact_RowContextMenuClicked(nMenuID); });
    // A double click shows the contact's record.
    connect(pclContact, &PucContactList::RowDblClick, this,
            [this](const QString &, const QString &, const QString &) { pclContact_RowContextMenuClicked(PCMI_VIEW); });
    // The entry states are worked out just before the menu drops down, so they fit the row focused
    // at that moment.
    connect(cmdEditContact, &PucMenuButton::BeforeDropDown, this, [this] { UpdateContactEditMenu(); });
    connect(cmdEditContact, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdEditContact_ItemClicked(sKey); });
    connect(cmdAddContact, &QPushButton::clicked, this, [this] { cmdAddContact_Click(); });
    connect(cmdDelContact, &QPushButton::clicked, this, [this] { cmdDelContact_Click(); });
    connect(cmdPrintContact, &QPushButton::clicked, this, [this] { cmdPrintContact_Click(); });
}

CaseContactPage::~CaseContactPage() = default;

void CaseContactPage::InitializeTab(frmCHLCaseItem *cWindow)
{
    CaseListTabPage::InitializeTab(cWindow);
    // Without a window the list gets a null lookup manager, and the click handlers return at their
    // m_window test.
    pclContact->SetLookupDataMgr(cWindow ? cWindow->LookupDataMgr() : nullptr);
    pclContact->SetContactListStyle(PCLS_BOTH);
    pclContact->SetEnableRowContextMenu(true);
    pclContact->SetEnableDragDrop(false);
    pclContact->SetMultipleSelection(false);
    pclContact->AddColumn(8, QStringLiteral("类\u3000型"), QStringLiteral("case_contact_type"), 80, true, true, false,
                          false, true, true);
    // The side starts hidden; the user may show it from the column chooser.
    pclContact->AddColumn(9, QStringLiteral("立场"), QStringLiteral("case_contact_side"), 50, true, false, true, true,
                          true, true);
    pclContact->LoadColumnConstraints(QStringLiteral("case_contact_type"), QStringLiteral("s_s_case_contact_type"),
                                      QStringLiteral("_type_"), QStringLiteral("_name_"));
    pclContact->LoadColumnConstraints(QStringLiteral("case_contact_side"), QStringLiteral("s_s_case_contact_side"),
                                      QStringLiteral("_type_"), QStringLiteral("_desc_"));
    // Clearing first keeps a second InitializeTab from adding the entries twice. The keys PROP and
    // INFO are looked up again in UpdateContactEditMenu and matched in CaseContactRules, so a
    // renamed key must change in all three places.
    cmdEditContact->ClearItems();
    cmdEditContact->AddItem(QStringLiteral("PROP"), QStringLiteral("卷宗联系人属性"));
    cmdEditContact->AddItem(QStringLiteral("INFO"), QStringLiteral("修改联系人信息"));
    UpdateContactButtons();
}

void CaseContactPage::LoadTab(const QString &sData)
{
    // Text the reader refuses goes the list's way, which reports it.
    PucDataRows rows;
    PucDataReader reader({});
    // The right is tested first, so without it the text is not parsed here at all and goes to
    // LoadList. Both paths hand on the same "not shared" text.
    if (ViewRight() && reader.ReadAll(sData, rows)) {
        LoadListRows(rows, CaseContactRules::kNotShared);
        return;
    }
    LoadList(sData, CaseContactRules::kNotShared);
}

void CaseContactPage::UpdateTabButtons(bool)
{
    // The passed flag is ignored: the states follow from the read-only mode, the view right and
    // the focused row.
    UpdateContactButtons();
}

void CaseContactPage::UpdateContactButtons()
{
    CaseContactRules::Focus focus;
    // Focused returns the row's key and fills in the parent key; the null pointer says that the
    // row's XML is not wanted. A parent key that is not empty marks a link man.
    focus.key = Focused(nullptr, &focus.parentKey);
    const CaseContactRules::Buttons states = CaseContactRules::ButtonStates(ReadOnly(), ViewRight(), focus);
    cmdAddContact->setEnabled(states.add);
    cmdEditContact->setEnabled(states.edit);
    cmdEditContactPush->setEnabled(states.edit);
    cmdDelContact->setEnabled(states.del);
    cmdPrintContact->setEnabled(states.print);
}

void CaseContactPage::UpdateContactEditMenu()
{
    CaseContactRules::Focus focus;
    focus.key = Focused(nullptr, &focus.parentKey);
    // For a focused link man with key K7 under company K1, the edit button is on, PROP is off
    // because the parent key is set, and INFO stays on.
    const CaseContactRules::EditMenu states = CaseContactRules::EditMenuStates(cmdEditContact->isEnabled(), focus);
    cmdEditContact->Item(QStringLiteral("PROP"))->SetEnabled(states.prop);
    cmdEditContact->Item(QStringLiteral("INFO"))->SetEnabled(states.info);
}

void CaseContactPage::cmdAddContact_Click()
{
    // The tests run from left to right and stop at the first failure, so a null window is never
    // dereferenced and the right is asked only for a usable button.
    if (!m_window || !Usable(cmdAddContact) || !m_window->CheckCaseAction(QStringLiteral("case.con.add"), true))
        return;
    Run(CaseContactRules::AddCommand(m_window->CaseGUID()));
}

void CaseContactPage::cmdEditContact_ItemClicked(const QString &sKey)
{
    if (!m_window || !Usable(cmdEditContactPush))
        return;
    const PucMenuItem *entry = cmdEditContact->Item(sKey);
    // The state set when the menu opened is tested again, so a key that is unknown or switched off
    // sends nothing.
    if (!entry || !entry->Enabled())
        return;
    const QString right = CaseContactRules::EditRightKey(sKey);
    // An empty right key means that no right is asked here, which is the case for INFO.
    if (!right.isEmpty() && !m_window->CheckCaseAction(right, true))
        return;
    const QString key = Focused();
    if (key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseContactRules::kSelectToEdit);
        return;
    }
    Run(CaseContactRules::EditCommand(sKey, m_window->CaseGUID(), key));
}

void CaseContactPage::cmdDelContact_Click()
{
    if (!m_window || !Usable(cmdDelContact) || !m_window->CheckCaseAction(QStringLiteral("case.con.del"), true))
        return;
    // Only the key is read here. That a link man cannot be deleted rests on UpdateContactButtons
    // having disabled the button for child rows.
    const QString key = Focused();
    if (key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseContactRules::kSelectToDelete);
        return;
    }
    // The question comes last, after the right and the selection are settled, so nobody confirms a
    // deletion that would then be refused here.
    if (!::ThisUtils::ShowYesNoMsg(CaseContactRules::kDeleteQuestion, QString(), true))
        return;
    Run(CaseContactRules::DeleteCommand(m_window->CaseGUID(), key));
}

void CaseContactPage::cmdPrintContact_Click()
{
    if (!m_window || !Usable(cmdPrintContact))
        return;
    // The report covers the whole case, so no focused row is needed.
    Run(CaseContactRules::PrintCommand(m_window->CaseGUID()));
}

void CaseContactPage::pclContact_RowContextMenuClicked(qint32 nMenuID)
{
    QString row;
    // Row menu and double click both end here. No button state or read-only mode is tested, and a
    // click without a focused row passes silently.
    const QString key = Focused(&row);
    if (!m_window || key.isEmpty())
        return;
    Run(CaseContactRules::ContextCommand(nMenuID, key, row));
}
