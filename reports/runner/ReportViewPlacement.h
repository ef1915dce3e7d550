// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelk::report {
class ReportView;
}

// Where both viewer windows place the report in their view.
namespace ReportViewPlacement {

// The current page from its top. The preview keeps its centre when it zooms or resizes, which on a
// fitted page shows the middle of the page; and it moves only when the page number changes.
void ShowCurrentPageFromTop(pelk::report::ReportView &cView);

} // namespace ReportViewPlacement
