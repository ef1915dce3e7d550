// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace prs {

// One printer of the machine as the row dialog lists it.
struct SystemPrinter
{
    QString deviceName;
    QString description;
    QString makeAndModel;
};

// The row dialog of the printer list "指定打印机": picks the system printer of one report and, when
// descriptions are supported, a description.
class frmPrinter : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrinter(QWidget *parent = nullptr);

    bool InputOK() const { return m_bInputOK; }
    // Shows or hides the description; hiding empties it.
    void SetOption(bool bShowDesc = false);
    // Selects the printer whose device name equals sName (trimmed, any letter case; the first entry
    // when none does) and shows the description.
    void SetData(const QString &sKey, const QString &sName, const QString &sDesc = {});
    void GetData(QString &sName, QString &sDesc) const;

    // The machine's printers in the order the system lists them; the tests give their own.
    static void SetSystemPrinterSource(std::function<QList<SystemPrinter>()> cSource);
    static QList<SystemPrinter> SystemPrinters();

    QComboBox *icPrinter = nullptr;
    QLineEdit *txtDesc = nullptr;
    QLabel *lblDesc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void prvOK();

    bool m_bInputOK = false;
    QString m_sKey;
    QString m_sName;
    QString m_sDesc;
};

} // namespace prs
