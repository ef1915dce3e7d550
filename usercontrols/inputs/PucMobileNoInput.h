// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtWidgets/QWidget>

#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuErrObject;
class PcuGeneralItems;
class QLineEdit;
class QPushButton;

// The recipient line of short messages: mobile numbers typed bare or as a name with the number in
// parentheses ("张三(12345678900)"), separated by ";" or "；", and a button that appends the mobile
// numbers of contacts picked through "con.find". The recipients are kept as a list of number (item
// name) and name (item value), one item per distinct number, and exchanged as data XML ("group" of
// "option") or as two parallel ";"-separated texts.
//
// A mobile number is an optional "+" followed by at least one digit; full-width digits are read as
// ASCII ones and kept so. Blanks are ignored everywhere. Wrong input is reported in boxes titled
// "提示" with the faulty entry selected.
class PELK_USER_CTRL_EXPORT PucMobileNoInput : public QWidget
{
    Q_OBJECT
public:
    explicit PucMobileNoInput(QWidget *parent = nullptr);
    ~PucMobileNoInput() override;

    // Reads and checks the text into the recipient list; false (with a message) when it is faulty or
    // names nobody.
    bool CheckInputData();
    QString GetLastError() const;
    // The data XML after a successful CheckInputData; else the empty text.
    QString GetData();
    // Names and numbers, each ended by ";", after a successful CheckInputData; else false with the outs
    // untouched.
    bool GetDataSplit(QString &sRecipient, QString &sMobileNo);
    // The number of recipients as left by the last CheckInputData, SetData or SetDataSplit.
    QString GetNoCount() const;
    // Replaces the list from names and numbers split at ";"; false (with a message, nothing changed)
    // when their counts differ.
    bool SetDataSplit(const QString &sRecipient, const QString &sMobileNo);
    // Replaces the list from data XML; true when the XML was read.
    bool SetData(const QString &sDataXml);
    // Not owned; the host outlives the control.
    void SetHostObj(IPelkHost *cHObj);

    bool Enabled() const;
    void SetEnabled(bool bEnabled);
    // A read-only text; the button stays as it is.
    void SetLocked(bool bLocked);
    void ApplySkin(IPelkSkin *cISkin);

    // True for an optional "+" followed by ASCII digits only (at least one).
    static bool IsMobileNo(const QString &sNumber);
    // Full-width digits as ASCII ones.
    static QString NarrowDigits(const QString &sText);

    QLineEdit *InputEdit() const;
    QPushButton *FindContactButton() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void AddEntry(const QString &sName, const QString &sNumber);
    void SelectEntry(qint32 nEntry);
    void RewriteText();
    void FindContact();
    QWidget *OwnerWindow() const;

    IPelkHost *m_host = nullptr;
    std::unique_ptr<PcuErrObject> m_err;
    std::unique_ptr<PcuGeneralItems> m_recipients;
    QLineEdit *m_txtInput;
    QPushButton *m_cmdFindContact;
};
