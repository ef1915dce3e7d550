// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucTimeInput.h"

#include "PelkConvert.h"
#include "PelkDateTyping.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTimeEdit>

namespace {

// Pairs a check box with a time edit so that "no time" can be expressed, and exposes the pair as
// one text. HasTime decides whether the edit's value counts, and Text and Time both rest on it.
// Changes by the user or by code end in Changed, which compares the text with m_lastText and emits
// TimeChanged only when it differs.
const QString kTimeForm = QStringLiteral("HH:mm");

QTime toMinute(QTime time)
{
    // An invalid time stays invalid, since its hour and minute read as -1.
    return QTime(time.hour(), time.minute());
}

} // namespace

PucTimeInput::PucTimeInput(QWidget *parent)
    : QWidget(parent), m_chkTime(new QCheckBox(this)), m_dtpTime(new QTimeEdit(QTime(0, 0), this))
{
    m_chkTime->setObjectName(QStringLiteral("chkTime"));
    m_dtpTime->setObjectName(QStringLiteral("dtpTime"));
    m_chkTime->setToolTip(QStringLiteral("不选中表示不指定时间"));
    m_dtpTime->setDisplayFormat(kTimeForm);
    // A time typed over the selected one replaces it, as in every date and time box.
    pelk::DateTyping::installOn(m_dtpTime);
    m_chkTime->setChecked(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_chkTime);
    layout->addWidget(m_dtpTime, 1);
    setFocusProxy(m_dtpTime);
    // Set before the signals are connected, so the starting "00:00" is not announced as a change.
    m_lastText = Text();
    connect(m_chkTime, &QCheckBox::toggled, this, [this] {
        // Runs first so that the edit is already enabled or disabled when handlers of TimeChanged
        // run.
        ShowState();
        Changed();
    });
    connect(m_dtpTime, &QTimeEdit::timeChanged, this, &PucTimeInput::Changed);
    ShowState();
}

PucTimeInput::~PucTimeInput() = default;

QString PucTimeInput::Text() const
{
    return HasTime() ? m_dtpTime->time().toString(kTimeForm) : QString();
}

bool PucTimeInput::SetText(const QString &sText)
{
    if (sText.trimmed().isEmpty()) {
        if (!ShowCheckBox())
            return false;
        SetHasTime(false);
        return true;
    }
    const std::optional<QTime> time = ReadTime(sText);
    if (!time)
        return false;
    SetTime(*time);
    return true;
}

QTime PucTimeInput::Time() const
{
    return HasTime() ? toMinute(m_dtpTime->time()) : QTime();
}

void PucTimeInput::SetTime(QTime tTime)
{
    if (!tTime.isValid()) {
        if (ShowCheckBox())
            SetHasTime(false);
        return;
    }
    // The time goes in before the box is checked. While unchecked the text stays empty, so this
    // step is silent and checking the box emits once, with the new time. The other way round, the
    // old time would be announced first.
    m_dtpTime->setTime(toMinute(tTime));
    SetHasTime(true);
}

bool PucTimeInput::HasTime() const
{
    return m_chkTime->isChecked() || !m_showCheckBox;
}

void PucTimeInput::SetHasTime(bool bHasTime)
{
    m_chkTime->setChecked(bHasTime || !m_showCheckBox);
}

bool PucTimeInput::ShowCheckBox() const
{
    return m_showCheckBox;
}

void PucTimeInput::SetShowCheckBox(bool bShow)
{
    // Must be set before the calls below, because HasTime reads it.
    m_showCheckBox = bShow;
    m_chkTime->setVisible(bShow);
    if (!bShow)
        m_chkTime->setChecked(true);
    ShowState();
    Changed();
}

std::optional<QTime> PucTimeInput::ReadTime(const QString &sText)
{
    const QString text = sText.trimmed();
    // "14:30", "9:05", "14:30:15", "14:30:15.250", and the compact and Chinese forms of older records.
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,3})?)?$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{2})(\\d{2})$"));
    static const QRegularExpression chinese(QStringLiteral("^(\\d{1,2})[时点](?:(\\d{1,2})分)?$"));
    // The first form that matches decides: "25:00" fits the clock form, is no valid time and gives
    // nothing, without trying the rest.
    for (const QRegularExpression *form : {&clock, &compact, &chinese}) {
        const QRegularExpressionMatch match = form->match(text);
        if (match.hasMatch()) {
            // A group that took no part in the match converts to 0, so "9点" is 9:00 and "0930" is
            // 9:30.
            const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
            return time.isValid() ? std::optional<QTime>(toMinute(time)) : std::nullopt;
        }
    }
    // A date and time: its time. A date alone names no time.
    static const QRegularExpression dateAndTime(QStringLiteral("^\\d{4}[-/.]\\d{1,2}[-/.]\\d{1,2}[ T]\\d{1,2}:\\d{2}"));
    if (!dateAndTime.match(text).hasMatch())
        return std::nullopt;
    const std::optional<QDateTime> value = pelk::conv::toDateTime(text);
    if (!value || !value->time().isValid())
        return std::nullopt;
    return toMinute(value->time());
}

QCheckBox *PucTimeInput::CheckBox() const
{
    return m_chkTime;
}

QTimeEdit *PucTimeInput::TimeEdit() const
{
    return m_dtpTime;
}

void PucTimeInput::ShowState()
{
    // The edit keeps its value while disabled, so checking the box again brings the earlier time
    // back.
    m_dtpTime->setEnabled(HasTime());
}

void PucTimeInput::Changed()
{
    const QString text = Text();
    if (text == m_lastText)
        return;
    // Stored before the signal goes out, so a handler that sets the text again is compared with
    // the current value.
    m_lastText = text;
    Q_EMIT TimeChanged(text);
}
