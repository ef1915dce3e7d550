// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsUiHelpers.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace pds::ui {

std::optional<qint32> KeyAscii(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const int key = event->key();
    const bool control = modifiers & Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return control ? 10 : 13;
    if (key == Qt::Key_Backspace)
        return 8;
    if (control)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? std::optional<qint32>(key - Qt::Key_A + 1) : std::nullopt;
    const QString text = event->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0).isHighSurrogate()))
        return text.at(0).unicode();
    return std::nullopt;
}

void SetLimitedText(QLineEdit *txt, const QString &sText, qint32 nMaxLength)
{
    txt->setMaxLength(std::max<qint32>(nMaxLength, static_cast<qint32>(sText.size())));
    txt->setText(sText);
}

void MakePasswordBox(QLineEdit *txt)
{
    txt->setEchoMode(QLineEdit::Password);
    // The style's own mark would be a dot; the boxes show "*".
    txt->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    txt->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void ApplySongFace(QWidget *window)
{
    QFont face;
    face.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
    face.setPointSize(9);
    window->setFont(face);
}

} // namespace pds::ui
