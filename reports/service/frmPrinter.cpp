// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPrinter.h"

#include "ThisUtils.h"

#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace prs {

namespace {

// Lets the user choose one system printer and, if wanted, a description. The constructor fills the
// combo box from SystemPrinters, which asks a replaceable source or else Qt, so a source must be
// set before the dialog is made. SetOption and SetData prepare the fields, OK copies them into
// m_sName and m_sDesc, and GetData reads those; after a cancel it still gives what SetData stored.
std::function<QList<SystemPrinter>()> &printerSource()
{
    static std::function<QList<SystemPrinter>()> source;
    return source;
}

} // namespace

// The source holds for every dialog made afterwards. Passing an empty function brings back Qt's
// own printer list.
void frmPrinter::SetSystemPrinterSource(std::function<QList<SystemPrinter>()> cSource)
{
    printerSource() = std::move(cSource);
}

QList<SystemPrinter> frmPrinter::SystemPrinters()
{
    if (printerSource())
        return printerSource()();
    QList<SystemPrinter> printers;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        printers.append({info.printerName(), info.description(), info.makeAndModel()});
    return printers;
}

frmPrinter::frmPrinter(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrinter"));
    setWindowTitle(QStringLiteral("指定打印机"));
    auto *label = new QLabel(QStringLiteral("从列表中选择为此报表设置的系统打印机（&P）："), this);
    label->setObjectName(QStringLiteral("Label1"));
    icPrinter = new QComboBox(this);
    icPrinter->setObjectName(QStringLiteral("icPrinter"));
    icPrinter->setMinimumWidth(360);
    label->setBuddy(icPrinter);
    lblDesc = new QLabel(QStringLiteral("说明（&D）："), this);
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setMaxLength(255);
    lblDesc->setBuddy(txtDesc);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(icPrinter, 1, 0);
    layout->addWidget(lblDesc, 2, 0);
    layout->addWidget(txtDesc, 3, 0);
    layout->addLayout(buttons, 4, 0);
    // The dialog follows its layout's size hint, so it shrinks when SetOption hides the
    // description.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    qint32 position = 0;
    for (const SystemPrinter &printer : SystemPrinters()) {
        ++position;
        // The text is for the user only: a device P1 described as Hall with model M2 reads "P1 @
        // Hall [M2]", while the item's data is plain "P1", which SetData compares and prvOK
        // returns.
        icPrinter->addItem(printer.deviceName + QStringLiteral(" @ ") + printer.description + QStringLiteral(" [") +
                               printer.makeAndModel + u']',
                           printer.deviceName);
        // The position key, K1 for the first printer, goes under a role of its own so that it does
        // not overwrite the device name in Qt::UserRole.
        icPrinter->setItemData(icPrinter->count() - 1, QString(QStringLiteral("K") + QString::number(position)), Qt::UserRole + 1);
    }
    icPrinter->setCurrentIndex(icPrinter->count() > 0 ? 0 : -1);

    connect(cmdOK, &QPushButton::clicked, this, &frmPrinter::prvOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Hiding the description also empties it. SetData fills the field again whether it is visible or
// not, so the order of the two calls matters.
void frmPrinter::SetOption(bool bShowDesc)
{
    lblDesc->setVisible(bShowDesc);
    txtDesc->setVisible(bShowDesc);
    if (!bShowDesc)
        txtDesc->clear();
}

void frmPrinter::SetData(const QString &sKey, const QString &sName, const QString &sDesc)
{
    m_sKey = sKey;
    m_sName = sName;
    m_sDesc = sDesc;
    // Names are compared trimmed and without regard to letter case, so " p1 " finds "P1". Without
    // a match the selection stays where it was, at first on the first printer.
    const QString wanted = sName.trimmed();
    for (int i = 0; i < icPrinter->count(); ++i) {
        if (icPrinter->itemData(i).toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            icPrinter->setCurrentIndex(i);
            break;
        }
    }
    txtDesc->setText(sDesc);
}

void frmPrinter::GetData(QString &sName, QString &sDesc) const
{
    sName = m_sName;
    sDesc = m_sDesc;
}

void frmPrinter::prvOK()
{
    // The index is -1 when the system has no printers; the dialog then stays open and can only be
    // canceled.
    if (icPrinter->currentIndex() < 0) {
        ThisUtils::ShowErrorMsg(QStringLiteral("You must choose a system printer from list."));
        return;
    }
    // The name is taken from the list, so it has the system's spelling even if SetData was given
    // another.
    m_sName = icPrinter->currentData().toString();
    m_sDesc = txtDesc->text();
    // Set only here, before accept() closes the dialog, so it tells OK from every other way of
    // closing.
    m_bInputOK = true;
    accept();
}

} // namespace prs
