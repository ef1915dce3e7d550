// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucDateInput.h"

#include "PelkConvert.h"
#include "PelkDateTyping.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>

namespace {

// Combines a check box and a date editor into one value that is either a date or the empty text.
// The editor keeps its date while the box is unchecked, so ticking it again brings that date back.
// Both children report to Changed, which compares the current text with the one last sent and
// signals a difference; the setters change the children and leave the signal to that path.
const QString kDateForm = QStringLiteral("yyyy-MM-dd");

} // namespace

PucDateInput::PucDateInput(QWidget *parent)
    : QWidget(parent), m_chkDate(new QCheckBox(this)), m_dtpDate(new QDateEdit(QDate::currentDate(), this))
{
    m_chkDate->setObjectName(QStringLiteral("chkDate"));
    m_dtpDate->setObjectName(QStringLiteral("dtpDate"));
    m_chkDate->setToolTip(QStringLiteral("不选中表示不指定日期"));
    m_dtpDate->setDisplayFormat(kDateForm);
    m_dtpDate->setCalendarPopup(true);
    // A layout short of room must not squeeze the editor below its whole date.
    m_dtpDate->setMinimumWidth(m_dtpDate->sizeHint().width());
    pelk::DateTyping::installOn(m_dtpDate);
    m_chkDate->setChecked(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_chkDate);
    layout->addWidget(m_dtpDate, 1);
    setFocusProxy(m_dtpDate);
    // Taken before the connections, so building the input sends no signal.
    m_lastText = Text();
    connect(m_chkDate, &QCheckBox::toggled, this, [this] {
        ShowState();
        Changed();
    });
    connect(m_dtpDate, &QDateEdit::dateChanged, this, &PucDateInput::Changed);
    ShowState();
}

PucDateInput::~PucDateInput() = default;

QString PucDateInput::Text() const
{
    return HasDate() ? m_dtpDate->date().toString(kDateForm) : QString();
}

bool PucDateInput::SetText(const QString &sText)
{
    if (sText.trimmed().isEmpty()) {
        if (!ShowCheckBox())
            return false;
        SetHasDate(false);
        return true;
    }
    const std::optional<QDate> date = ReadDate(sText);
    if (!date)
        return false;
    SetDate(*date);
    return true;
}

QDate PucDateInput::Date() const
{
    return HasDate() ? m_dtpDate->date() : QDate();
}

void PucDateInput::SetDate(QDate dDate)
{
    if (!dDate.isValid()) {
        if (ShowCheckBox())
            SetHasDate(false);
        return;
    }
    // The date goes in before the tick. With the box unchecked and 2024-01-01 in the editor,
    // setting 2024-05-06 then signals once; ticking first would signal 2024-01-01 before it.
    m_dtpDate->setDate(dDate);
    SetHasDate(true);
}

bool PucDateInput::HasDate() const
{
    return m_chkDate->isChecked() || !m_showCheckBox;
}

void PucDateInput::SetHasDate(bool bHasDate)
{
    m_chkDate->setChecked(bHasDate || !m_showCheckBox);
}

bool PucDateInput::ShowCheckBox() const
{
    return m_showCheckBox;
}

void PucDateInput::SetShowCheckBox(bool bShow)
{
    m_showCheckBox = bShow;
    m_chkDate->setVisible(bShow);
    // Ticked even while hidden, so that showing the box again starts from a date.
    if (!bShow)
        m_chkDate->setChecked(true);
    ShowState();
    Changed();
}

// Tries the compact and Chinese forms first and leaves the separated ones to toDateTime.
// "20240506" gives 2024-05-06, while "20240230" matches a form but names no real day, so it ends
// there with nothing.
std::optional<QDate> PucDateInput::ReadDate(const QString &sText)
{
    const QString text = sText.trimmed();
    // The compact and the Chinese forms of older records.
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression chinese(QStringLiteral("^(\\d{4})年(\\d{1,2})月(\\d{1,2})日$"));
    for (const QRegularExpression *form : {&compact, &chinese}) {
        const QRegularExpressionMatch match = form->match(text);
        if (match.hasMatch()) {
            const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
            return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
        }
    }
    // A time alone names no date.
    static const QRegularExpression dateStart(QStringLiteral("^\\d{4}[-/.]\\d{1,2}[-/.]\\d{1,2}"));
    if (!dateStart.match(text).hasMatch())
        return std::nullopt;
    const std::optional<QDateTime> value = pelk::conv::toDateTime(text);
    if (!value || !value->date().isValid())
        return std::nullopt;
    return value->date();
}

QCheckBox *PucDateInput::CheckBox() const
{
    return m_chkDate;
}

QDateEdit *PucDateInput::DateEdit() const
{
    return m_dtpDate;
}

void PucDateInput::ShowState()
{
    m_dtpDate->setEnabled(HasDate());
}

void PucDateInput::Changed()
{
    const QString text = Text();
    if (text == m_lastText)
        return;
    // Stored before the signal, so a receiver that sets the date again is compared with the new
    // text.
    m_lastText = text;
    Q_EMIT DateChanged(text);
}
