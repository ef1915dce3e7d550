// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The calculator window: a fee kind, a value and a fee; each button computes one from the other
// by the fee rules of mduMain. The two boxes are the only store of the amounts. Message boxes go
// through pelk::showMessage.
class frmCalc : public QWidget
{
    Q_OBJECT

public:
    explicit frmCalc(QWidget *parent = nullptr);
    ~frmCalc() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void cboFeeType_Click();
    void cmdCalc_Click();
    void cmdRevCalc_Click();
    void txtValue_KeyPress(qint32 &KeyAscii);
    void txtFee_KeyPress(qint32 &KeyAscii);
    void txtValue_LostFocus();
    void txtFee_LostFocus();
    void lblLink_Click();

    // The fee kind of the rules: the selected entry's position plus one.
    qint16 FeeType() const;

    QPixmap m_background;
    QLabel *lblFeeType = nullptr;
    QComboBox *cboFeeType = nullptr;
    QLabel *lblValue = nullptr;
    QLineEdit *txtValue = nullptr;
    QLabel *lblFee = nullptr;
    QLineEdit *txtFee = nullptr;
    QPushButton *cmdCalc = nullptr;
    QPushButton *cmdRevCalc = nullptr;
    QLabel *lblLink = nullptr;
    QLabel *Label2 = nullptr;
};
