// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostPrinterSetup.h"

#include "HostOptionNames.h"

#include "PageSetupDialog.h"
#include "PcuOption.h"
#include "PrintQueue.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace phost::HostPrinterSetup {

namespace {

using opt::kSectionMainLog;
const QString kGroup = QStringLiteral("printer");

// Margins in millimetres as "left,top,right,bottom" in the C locale.
QString marginsText(const QMarginsF &margins)
{
    QStringList values;
    for (const qreal value : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        values.append(QString::number(value, 'f', 2));
    return values.join(u',');
}

bool marginsFrom(const QString &text, QMarginsF &margins)
{
    const QStringList values = text.split(u',');
    if (values.size() != 4)
        return false;
    qreal numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = values[i].trimmed().toDouble(&ok);
        if (!ok || numbers[i] < 0)
            return false;
    }
    margins = QMarginsF(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

void keep(PcuOption &option, const QString &printer, const QPageLayout &layout)
{
    option.SetOption(QStringLiteral("printer"), printer, kSectionMainLog, kGroup);
    option.SetOption(QStringLiteral("paper"), QPageSize::key(layout.pageSize().id()), kSectionMainLog, kGroup);
    option.SetOption(QStringLiteral("orientation"), layout.orientation() == QPageLayout::Landscape ? QStringLiteral("1")
                                                                                                 : QStringLiteral("0"),
                     kSectionMainLog, kGroup);
    option.SetOption(QStringLiteral("margins"), marginsText(layout.margins(QPageLayout::Millimeter)), kSectionMainLog,
                     kGroup);
}

// The print dialog's choices that the set-up does not keep: its options (copies, order, page range
// and set, colour, both sides) and the output file. Qt's dialog names its widgets, and sets the
// file's visible as it shows: called once it is shown.
void hideWhatIsNotKept(QPrintDialog &dialog)
{
    for (const char *name : {"QPrintSettingsOutput", "lOutput", "filename", "fileBrowser"})
        for (QWidget *widget : dialog.findChildren<QWidget *>(QString::fromLatin1(name)))
            widget->hide();
    // The button that opens the options.
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                button->hide();
}

} // namespace

QString Apply(PcuOption &option, QPrinter &printer)
{
    const QString name = option.GetOption(QStringLiteral("printer"), kSectionMainLog, kGroup);
    QString why;
    if (!name.isEmpty()) {
        if (!QPrinterInfo::printerInfo(name).isNull())
            printer.setPrinterName(name);
        else
            why = pelk::report::queueProblem(
                name, QStringLiteral("打印机“%1”已不在打印系统中，请在「系统 → 打印设置」中重新选择。").arg(name));
    }
    const QString paper = option.GetOption(QStringLiteral("paper"), kSectionMainLog, kGroup);
    if (!paper.isEmpty()) {
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            if (QPageSize::key(QPageSize::PageSizeId(id)) == paper) {
                printer.setPageSize(QPageSize(QPageSize::PageSizeId(id)));
                break;
            }
        }
    }
    const QString orientation = option.GetOption(QStringLiteral("orientation"), kSectionMainLog, kGroup);
    if (orientation == u"1")
        printer.setPageOrientation(QPageLayout::Landscape);
    else if (orientation == u"0")
        printer.setPageOrientation(QPageLayout::Portrait);
    QMarginsF margins;
    if (marginsFrom(option.GetOption(QStringLiteral("margins"), kSectionMainLog, kGroup), margins))
        printer.setPageMargins(margins, QPageLayout::Millimeter);
    return why;
}

void Keep(PcuOption &option, const QPrinter &printer)
{
    // A printer to a file is no printer of the desktop's: the desktop's default stays.
    keep(option, printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString(), printer.pageLayout());
}

bool Run(PcuOption &option, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    Apply(option, printer);
    const QString name = option.GetOption(QStringLiteral("printer"), kSectionMainLog, kGroup);
    const bool paperKept = !option.GetOption(QStringLiteral("paper"), kSectionMainLog, kGroup).isEmpty();
    const QPageLayout kept = printer.pageLayout();
    // The set-up's own sentences: it is where a printer is chosen again, and it prints nothing.
    bool silent = false;
    QString told;
    if (!name.isEmpty() && QPrinterInfo::printerInfo(name).isNull()) {
        silent = !pelk::report::printSystemAnswers();
        told = silent ? QStringLiteral("打印系统没有应答，现在无法选择打印机。本机的打印机“%1”保持不变，"
                                       "下面只设置纸张、方向和页边距。")
                            .arg(name)
                      : pelk::report::queueProblem(name, QStringLiteral("打印机“%1”已不在打印系统中，请重新选择打印机。").arg(name));
    }
    if (!told.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("打印设置"), told, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    // With the print system silent its dialog could offer no queue, only a file: the kept queue
    // stays and only the page is set up.
    if (!silent) {
        QPrintDialog printers(&printer, parent);
        printers.setWindowTitle(QStringLiteral("打印设置"));
        // A set-up prints nothing: no pages or copies to choose, and its button does not say 打印.
        // Without any printer of the desktop the dialog still offers its file printer, so that paper
        // and margins can be set.
        QAbstractPrintDialog::PrintDialogOptions options;
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            options |= QAbstractPrintDialog::PrintToFile;
        printers.setOptions(options);
        QTimer::singleShot(0, &printers, [&printers] { hideWhatIsNotKept(printers); });
        for (QDialogButtonBox *buttons : printers.findChildren<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("确定"));
        if (printers.exec() != QDialog::Accepted)
            return false;
    }
    // Accepted on a queue, Qt's dialog sets the queue's own default paper on the printer (and Qt's
    // page set-up would show that one too): the page set-up starts from the kept one, on the queue
    // chosen.
    pelk::report::PageSetupDialog page(printer, paperKept ? kept : printer.pageLayout(), parent);
    if (page.exec() != QDialog::Accepted)
        return false;
    // What the page set-up showed, or nothing: a layout the printer does not take would leave it
    // on another paper.
    if (!printer.setPageLayout(page.pageLayout())) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("打印设置"),
                        QStringLiteral("打印机不能使用所设的纸张和页边距，打印设置没有改变。"), QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    if (silent)
        keep(option, name, printer.pageLayout());
    else
        Keep(option, printer);
    return true;
}

} // namespace phost::HostPrinterSetup
