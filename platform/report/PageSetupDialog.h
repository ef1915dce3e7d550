// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtGui/QPageLayout>
#include <QtWidgets/QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QRadioButton;

namespace pelk::report {

// The page set-up of a print: paper, orientation and margins (millimetres). It opens on the layout it
// is given and answers the one shown when accepted. Qt's own page set-up opens on a CUPS queue's
// default paper whatever its printer holds, so that a kept paper would be lost by an unchanged 确定.
// The papers offered are the printer's queue's (the usual ones for a file printer), the given one
// among them. Widgets: "paper" (item data: the QPageSize id), "portrait", "landscape", "leftMargin",
// "topMargin", "rightMargin", "bottomMargin".
class PELK_REPORT_EXPORT PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(const QPrinter &printer, const QPageLayout &layout, QWidget *parent = nullptr);

    // The layout as the dialog shows it.
    QPageLayout pageLayout() const;

private:
    QComboBox *m_paper = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
};

} // namespace pelk::report
