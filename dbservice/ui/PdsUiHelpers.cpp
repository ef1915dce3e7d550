// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsUiHelpers.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace pds::ui {

QLabel *NewLabel(const char *name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    return label;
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
