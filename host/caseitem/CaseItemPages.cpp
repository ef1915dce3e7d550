// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseItemPages.h"

#include "CaseContactPage.h"
#include "CaseDocPage.h"
#include "CaseGeneralPage.h"
#include "CaseItemTabPage.h"
#include "CaseMaterialPage.h"
#include "CaseTaskPage.h"
#include "CaseTransPage.h"

namespace CaseItemPages {

// Maps a tab number to its page class, in one switch to build the page and in the other to size it
// beforehand. Both switches must pair a number with the same class, or a page would get the width
// of another tab's button row.
CaseItemTabPage *Create(int nTab)
{
    switch (nTab) {
    case 2:
        return new CaseContactPage;
    case 3:
        return new CaseTaskPage;
    case 4:
        return new CaseDocPage;
    case 5:
        return new CaseTransPage;
    case 6:
        return new CaseMaterialPage;
    default:
        return new CaseGeneralPage;
    }
}

// Three buttons, for example, need 1 + 300 + 2 + 155 = 458 pixels.
int LeastWidth(int nTab)
{
    switch (nTab) {
    case 2:
        return CaseItemTabPage::ButtonRowWidth(CaseContactPage::kButtonCount);
    case 3:
        return CaseItemTabPage::ButtonRowWidth(CaseTaskPage::kButtonCount);
    case 4:
        return CaseItemTabPage::ButtonRowWidth(CaseDocPage::kButtonCount);
    case 5:
        return CaseItemTabPage::ButtonRowWidth(CaseTransPage::kButtonCount);
    case 6:
        return CaseItemTabPage::ButtonRowWidth(CaseMaterialPage::kButtonCount);
    default:
        return 0;
    }
}

} // namespace CaseItemPages
