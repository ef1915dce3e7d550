// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QWidget>

class QLineEdit;
class QPushButton;

// "运行命令": a spare pane of the host that nothing creates or shows: a text box that nothing reads
// and a button "运行" that runs nothing.
class frmPaneRunCmd : public QWidget
{
    Q_OBJECT

public:
    explicit frmPaneRunCmd(QWidget *parent = nullptr);
    ~frmPaneRunCmd() override;

private:
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
};
