// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

// "卷宗创建成功": tells the user the number of the case the wizard has just created. The number is
// set before the window loads (its first showing, or Load); one set later is not shown. "确定" hides
// the window.
class frmNewCaseOK : public QDialog
{
    Q_OBJECT

public:
    explicit frmNewCaseOK(QWidget *parent = nullptr);
    ~frmNewCaseOK() override;

    void SetCaseID(const QString &sCaseID) { m_sCaseID = sCaseID; }
    // Shows the kept number; runs once.
    void Load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_sCaseID;
    bool m_bLoaded = false;

    QLabel *Image1;
    QLabel *Label9;
    QLabel *lblCaseID;
    QPushButton *cmdOK;
};
