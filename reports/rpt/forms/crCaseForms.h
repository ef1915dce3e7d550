// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pelk::report {
class ReportDocument;
}

// What the layouts of the two case forms take of their init data: the opposing party's texts, the
// blank form's hints and the ticked or unticked marks, copied from the layout's two mark templates.
// A mark the layout lacks throws pelk::Error.
namespace crCaseInfoForm {
void SetInitData(pelk::report::ReportDocument &cReport, const QString &sInitDataXml);
}

namespace crCaseCoverPage {
void SetInitData(pelk::report::ReportDocument &cReport, const QString &sInitDataXml);
}
