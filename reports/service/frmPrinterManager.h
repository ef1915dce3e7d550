// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace prs {

// The printer list window "Printer Setup": one row per report with its system printer and,
// when supported, a description.
class frmPrinterManager : public QDialog
{
    Q_OBJECT
public:
    // Item data of a row: its key "K<n>", its "pname", and the options the window does not show.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;
    static constexpr int KeptRole = Qt::UserRole + 2;

    explicit frmPrinterManager(QWidget *parent = nullptr);

    bool InputOK() const { return m_bInputOK; }
    // Without descriptions the description column goes.
    void SetOption(bool bSupportDesc = false);
    // False for an empty text (nothing loaded) or a list that does not load (shown in an error box,
    // the list then empty).
    bool SetPrinterList(const QString &sPrinterListXml);
    QString GetPrinterList() const { return m_sPrinterListXml; }
    QString GetLastError() const { return m_cErr.GetErrorMsg(); }

    // What the buttons do; the tests run them with their modal windows answered.
    void Properties();
    void Clear();
    void PrinterSetup();

    QTreeWidget *lvPrinters = nullptr;
    QPushButton *cmdProperties = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdPrinterSetup = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    bool prvLoad(const QString &sPrinterListXml);
    void prvSetButtons();
    QString prvWriteList() const;
    void prvOK();

    PcuErrObject m_cErr;
    bool m_bInputOK = false;
    bool m_bSupportDesc = false;
    QString m_sPrinterListXml;
    // The column keys, left to right.
    QStringList m_columns;
};

} // namespace prs
