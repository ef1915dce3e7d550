// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsUpDown.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolButton>

// Stacks two arrow buttons and passes their clicks on as the control's own signals. The range is
// only stored here; StepTextBoxNumber reads it when the window steps its box. Neither the buttons
// nor the control take focus, so typing stays in the text box.
PdsUpDown::PdsUpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    auto *arrows = new QVBoxLayout(this);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (QToolButton *button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        // A button held down goes on sending clicks, so the number keeps stepping.
        button->setAutoRepeat(true);
        button->setFixedSize(17, 11);
        arrows->addWidget(button);
    }
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, &PdsUpDown::UpClicked);
    connect(m_down, &QToolButton::clicked, this, &PdsUpDown::DownClicked);
}

PdsUpDown::~PdsUpDown() = default;

qint32 PdsUpDown::Min() const
{
    return m_min;
}

// Not checked against Max; with Min 5 and Max 3, stepping settles on 5.
void PdsUpDown::SetMin(qint32 value)
{
    m_min = value;
}

qint32 PdsUpDown::Max() const
{
    return m_max;
}

void PdsUpDown::SetMax(qint32 value)
{
    m_max = value;
}

QToolButton *PdsUpDown::UpButton() const
{
    return m_up;
}

QToolButton *PdsUpDown::DownButton() const
{
    return m_down;
}
