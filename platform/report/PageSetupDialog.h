// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtGui/QPageLayout>
#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QPageSize;
class QPrinter;
class QRadioButton;

namespace pelk::report {

// The page set-up of a print: paper, orientation and margins (millimetres, two decimals). It opens on
// the layout it is given and answers the one shown when accepted. Qt's own page set-up opens on a
// CUPS queue's default paper whatever its printer holds, so that a kept paper would be lost by an
// unchanged 确定. The papers offered are the printer's queue's (the usual ones for a file printer),
// under their Chinese names where they have one; the given one among them where the queue takes it,
// else the queue's own. The least margins are the queue's for the paper and orientation shown. 确定
// on a layout the queue does not take (or that leaves no room to print) says why in Chinese and
// keeps the dialog open. Widgets: "paper" (item data: the QPageSize id), "portrait", "landscape",
// "leftMargin", "topMargin", "rightMargin", "bottomMargin".
class PELK_REPORT_EXPORT PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(const QPrinter &printer, const QPageLayout &layout, QWidget *parent = nullptr);
    ~PageSetupDialog() override;

    // The layout as the dialog shows it.
    QPageLayout pageLayout() const;

    // A paper's name as the dialogs show it: Chinese for the common papers, else Qt's (translated
    // where the program has Qt's Chinese texts), else the name given.
    static QString paperName(const QPageSize &paper);

    void accept() override;

private:
    // Sets the margin boxes' least values to the queue's for the paper and orientation shown.
    void updateLeastMargins();
    // Empty when the queue takes the layout shown; else why not, in Chinese.
    QString refusal() const;

    std::unique_ptr<QPrinter> m_probe; // on the same queue: asked what it takes
    QString m_queue;                   // empty for a printer that writes a file
    QComboBox *m_paper = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
};

} // namespace pelk::report
