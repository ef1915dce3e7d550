// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CaseItemTabPage;

// The case window's own pages of the six tabs: their controls in the window's arrangement and button
// order, the tab's list filled from its data text (the not-shared text when the view right is
// refused), row keys kept across reloads. The tabs' commands and detailed displays plug in here.
namespace CaseItemPages {

// The page of tab nTab (1 to 6); the caller owns it. Any other number gives the general page.
CaseItemTabPage *Create(int nTab);
// The least width of the page of tab nTab (2 to 6), known before it is made: its button row's; 0 for
// the other tabs.
int LeastWidth(int nTab);

} // namespace CaseItemPages
