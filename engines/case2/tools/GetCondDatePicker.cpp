// SPDX-License-Identifier: GPL-3.0-or-later
#include "GetCondDatePicker.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>

// Joins a check box and a date edit into one field holding a date or no date. The box counts only
// while m_checkShown is set; unticking it then means no date and, through toggled, greys the edit.
// The field starts with the box hidden and ticked and today in the edit, so Value answers today at
// first.
GetCondDatePicker::GetCondDatePicker(QWidget *parent)
    : QWidget(parent)
{
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("chkDate"));
    m_check->setChecked(true);
    m_edit = new QDateEdit(this);
    m_edit->setObjectName(QStringLiteral("dateEdit"));
    // The project's one date form, whatever the workstation's regional settings.
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setCalendarPopup(true);
    m_edit->setDate(QDate::currentDate());
    // Room for the whole date beside the calendar button, in any font.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    m_check->hide();
    setFocusProxy(m_edit);
    connect(m_check, &QCheckBox::toggled, m_edit, &QWidget::setEnabled);
}

void GetCondDatePicker::SetCheckBoxShown(bool bShown)
{
    // Kept as a flag because isVisible() is also false while the parent window is hidden.
    m_checkShown = bShown;
    m_check->setVisible(bShown);
    // Ticking fires toggled, which re-enables an edit that an unticked box had disabled.
    if (!bShown)
        m_check->setChecked(true);
}

void GetCondDatePicker::SetValue(const QDate &dValue)
{
    if (!dValue.isValid()) {
        if (m_checkShown)
            m_check->setChecked(false);
        return;
    }
    m_check->setChecked(true);
    m_edit->setDate(dValue);
}

QDate GetCondDatePicker::Value() const
{
    if (m_checkShown && !m_check->isChecked())
        return {};
    return m_edit->date();
}
