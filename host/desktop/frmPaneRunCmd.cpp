// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPaneRunCmd.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Builds a frameless tool window holding one row, a text box and a button, both children of the
// pane.
frmPaneRunCmd::frmPaneRunCmd(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPaneRunCmd"));
    setWindowTitle(QStringLiteral("运行命令"));
    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Deliberately connected to nothing.
    Command1 = new QPushButton(QStringLiteral("运行"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    // Stretch 1 against the button's 0: extra width goes to the text box.
    layout->addWidget(Text1, 1);
    layout->addWidget(Command1);
    setTabOrder(Text1, Command1);
    // Each dimension grows separately to the layout's minimum: a hint of 150 x 31 would give 188 x
    // 31.
    resize(QSize(188, 29).expandedTo(minimumSizeHint()));
}

// Qt deletes the child widgets and the layout with their parent.
frmPaneRunCmd::~frmPaneRunCmd() = default;
