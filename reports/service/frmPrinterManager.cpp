// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPrinterManager.h"

#include "frmPrinter.h"

#include "ThisUtils.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include "PelkError.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace prs {

namespace {

// The key of the option that identifies a row's report. It is no column: prvLoad stores its value
// in TagRole and prvWriteList writes it first.
const QString kPName = QStringLiteral("pname");
const QString kDescription = QStringLiteral("description");
const QString kBlank = QStringLiteral(" ");

// A column's value as the list holds it: one space for nothing.
QString held(const QString &sValue)
{
    // The blank also reaches the written list: a report option read as '' goes back out as one
    // space. Properties trims it away again before it fills the row dialog.
    return sValue.isEmpty() ? kBlank : sValue;
}

} // namespace

// Builds the window with all three columns; SetOption may then drop the description. The caller
// runs SetOption, then SetPrinterList, then shows the window, and reads GetPrinterList once
// InputOK is true.
frmPrinterManager::frmPrinterManager(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrinterManager"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    auto *label = new QLabel(QStringLiteral("打印机列表(&R):"), this);
    label->setObjectName(QStringLiteral("Label1"));
    lvPrinters = new QTreeWidget(this);
    lvPrinters->setObjectName(QStringLiteral("lvPrinters"));
    lvPrinters->setRootIsDecorated(false);
    lvPrinters->setUniformRowHeights(true);
    lvPrinters->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPrinters->setMinimumSize(480, 220);
    label->setBuddy(lvPrinters);
    // Keys and header labels run in parallel: the key at position i names tree column i.
    // Properties relies on the printer being column 1 and the description column 2, so a new
    // column has to go into both lists and leave those two in place.
    m_columns = {QStringLiteral("report"), QStringLiteral("name"), kDescription};
    lvPrinters->setHeaderLabels({QStringLiteral("Report"), QStringLiteral("Printer"), QStringLiteral("Description")});
    lvPrinters->header()->resizeSection(0, 180);
    lvPrinters->header()->resizeSection(1, 160);

    cmdProperties = new QPushButton(QStringLiteral("属性(&P)"), this);
    cmdProperties->setObjectName(QStringLiteral("cmdProperties"));
    cmdClear = new QPushButton(QStringLiteral("清除(&C)"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdPrinterSetup = new QPushButton(QStringLiteral("设置(&S)"), this);
    cmdPrinterSetup->setObjectName(QStringLiteral("cmdPrinterSetup"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {cmdProperties, cmdClear, cmdPrinterSetup})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lvPrinters);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdProperties, &QPushButton::clicked, this, &frmPrinterManager::Properties);
    connect(cmdClear, &QPushButton::clicked, this, &frmPrinterManager::Clear);
    connect(cmdPrinterSetup, &QPushButton::clicked, this, &frmPrinterManager::PrinterSetup);
    connect(cmdOK, &QPushButton::clicked, this, &frmPrinterManager::prvOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvPrinters, &QTreeWidget::itemSelectionChanged, this, &frmPrinterManager::prvSetButtons);
    // A double click does not pass through the button, so its enabled state is checked here.
    connect(lvPrinters, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdProperties->isEnabled())
            Properties();
    });
    // No row exists yet, so Properties and Clear start disabled.
    prvSetButtons();
}

// Has to run before the list is loaded, because prvLoad sorts options by the columns present at
// that moment. With the description column gone, a description option lands among the kept options
// and still survives to the written list.
void frmPrinterManager::SetOption(bool bSupportDesc)
{
    m_bSupportDesc = bSupportDesc;
    const qsizetype at = m_columns.indexOf(kDescription);
    if (bSupportDesc || at < 0)
        return;
    m_columns.removeAt(at);
    // Lowering the count cuts columns from the right, which fits because the description is the
    // last one.
    lvPrinters->setColumnCount(static_cast<int>(m_columns.size()));
}

bool frmPrinterManager::SetPrinterList(const QString &sPrinterListXml)
{
    // Returns before prvLoad, so the rows, the last error and the stored text stay as they were.
    if (sPrinterListXml.isEmpty())
        return false;
    return prvLoad(sPrinterListXml);
}

// Turns each printer element into a row and splits its options between cells, TagRole and
// KeptRole; prvWriteList puts the three together again. On success the stored text is the input
// itself, so GetPrinterList returns it unchanged until OK is pressed.
bool frmPrinterManager::prvLoad(const QString &sPrinterListXml)
{
    m_cErr.Clear();
    lvPrinters->clear();
    try {
        pelk::xml::Document doc;
        // A refused text becomes an exception so that it takes the same way out as a failure
        // halfway through the rows.
        if (!doc.loadXml(sPrinterListXml))
            throw pelk::Error(-1, QStringLiteral("QcPrnMgr: Failed to load printer list."));
        // The path accepts a root element of any name, while prvWriteList names its root
        // "printers".
        const QList<pelk::xml::Node> rows = doc.documentElement().selectNodes(QStringLiteral("/*/printer"));
        qint32 index = 0;
        for (const pelk::xml::Node &row : rows) {
            ++index;
            // The first option of each shown name fills its place; every other option is kept as read
            // and written back after the shown ones.
            QHash<QString, QString> shown;
            // A flat list of name, value, name, value; prvWriteList reads it back in steps of two.
            QStringList kept;
            for (const pelk::xml::Node &option : row.selectNodes(QStringLiteral("option"))) {
                const QString name = XmlUtils::GetAttrValue(option, QStringLiteral("name"), {});
                const QString value = XmlUtils::GetAttrValueOrText(option, QStringLiteral("value"), {});
                // Names are compared with their letter case, so "Report" is not the column
                // "report" and is kept. A second "name" option in the same printer is kept too,
                // because the first one already filled the cell.
                if ((name == kPName || m_columns.contains(name)) && !shown.contains(name))
                    shown.insert(name, value);
                else
                    kept << name << value;
            }
            QStringList texts;
            for (const QString &column : m_columns)
                texts << held(shown.value(column));
            auto *item = new QTreeWidgetItem(lvPrinters, texts);
            // The counter is raised before use, so the first row is K1 and the second K2.
            item->setData(0, KeyRole, QString(QStringLiteral("K") + QString::number(index)));
            // Stored without held(), so a missing pname is written back as an empty value and not
            // as a space.
            item->setData(0, TagRole, shown.value(kPName));
            item->setData(0, KeptRole, kept);
        }
        // Selecting the first row makes Properties and Clear usable straight away.
        if (lvPrinters->topLevelItemCount() > 0)
            lvPrinters->setCurrentItem(lvPrinters->topLevelItem(0));
        // Set after the last row is built, so a list that fails leaves the earlier text in place.
        m_sPrinterListXml = sPrinterListXml;
        prvSetButtons();
        return true;
    } catch (...) {
        m_cErr.SetError();
        // Rows built before the failure are removed before the message opens, so no part of a
        // broken list can be edited or written.
        lvPrinters->clear();
        m_cErr.ShowError();
        prvSetButtons();
        return false;
    }
}

void frmPrinterManager::prvSetButtons()
{
    // The set-up button is left out because it works without a row.
    const bool selected = !lvPrinters->selectedItems().isEmpty();
    cmdProperties->setEnabled(selected);
    cmdClear->setEnabled(selected);
}

void frmPrinterManager::Properties()
{
    const QList<QTreeWidgetItem *> selected = lvPrinters->selectedItems();
    if (selected.isEmpty())
        return;
    // The tree allows a single selection, so the first item is the whole selection.
    QTreeWidgetItem *row = selected.front();
    const int columns = lvPrinters->columnCount();
    // Trimming turns the blank of an unset cell back into an empty text. The column counts guard
    // against reading a description column that SetOption has removed.
    const QString name = columns >= 2 ? row->text(1).trimmed() : QString();
    const QString desc = columns >= 3 ? row->text(2).trimmed() : QString();
    frmPrinter dialog(this);
    // The report's name is added to the caption, as in "指定打印机 - 收入统计".
    dialog.setWindowTitle(dialog.windowTitle().trimmed() + QStringLiteral(" - ") + row->text(0));
    dialog.SetOption(m_bSupportDesc);
    dialog.SetData(row->data(0, KeyRole).toString(), name, desc);
    dialog.exec();
    // The dialog's own flag decides, not the result of exec(); when it is false the row keeps its
    // cells.
    if (dialog.InputOK()) {
        QString chosen;
        QString description;
        dialog.GetData(chosen, description);
        if (columns >= 2)
            row->setText(1, held(chosen));
        if (columns >= 3)
            row->setText(2, held(description));
    }
    prvSetButtons();
}

void frmPrinterManager::Clear()
{
    const QList<QTreeWidgetItem *> selected = lvPrinters->selectedItems();
    if (selected.isEmpty())
        return;
    if (!ThisUtils::ShowYesNoMsg(QStringLiteral("Are you sure you want to clear settings for this printer?"), {}, true))
        return;
    QTreeWidgetItem *row = selected.front();
    // Starts at 1 so that the report's name stays. The row's key, pname and kept options are item
    // data, not cells, and are not touched.
    for (int i = 1; i < lvPrinters->columnCount(); ++i)
        row->setText(i, kBlank);
    prvSetButtons();
}

void frmPrinterManager::PrinterSetup()
{
    // The system's print set-up; what the user chooses there changes no row.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.exec();
}

// Writes a new document from the rows: pname first, then the columns from left to right, then the
// kept options in the order they were read. Cells go out untrimmed, so " office-laser " comes back
// with its spaces unless the row was edited. Without rows the result is <printers/>.
QString frmPrinterManager::prvWriteList() const
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("printers")));
    const auto addOption = [&doc](pelk::xml::Node &parent, const QString &name, const QString &value) {
        pelk::xml::Node option = parent.appendChild(doc.createElement(QStringLiteral("option")));
        option.setAttribute(QStringLiteral("name"), name);
        option.setAttribute(QStringLiteral("value"), value);
    };
    for (int i = 0; i < lvPrinters->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lvPrinters->topLevelItem(i);
        pelk::xml::Node printer = root.appendChild(doc.createElement(QStringLiteral("printer")));
        addOption(printer, kPName, row->data(0, TagRole).toString());
        for (int c = 0; c < m_columns.size(); ++c)
            addOption(printer, m_columns.at(c), row->text(c));
        const QStringList kept = row->data(0, KeptRole).toStringList();
        // The k + 1 test stops before a name that has no value after it.
        for (qsizetype k = 0; k + 1 < kept.size(); k += 2)
            addOption(printer, kept.at(k), kept.at(k + 1));
    }
    return root.xml();
}

void frmPrinterManager::prvOK()
{
    // The text and the flag are set before accept() ends the dialog, so they are ready when the
    // caller continues. Cancel goes to reject() and changes neither.
    m_sPrinterListXml = prvWriteList();
    m_bInputOK = true;
    accept();
}

} // namespace prs
