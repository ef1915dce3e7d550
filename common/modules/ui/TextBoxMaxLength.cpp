// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextBoxMaxLength.h"

#include <QtWidgets/QLineEdit>

#include <algorithm>

TextBoxMaxLength::TextBoxMaxLength(QLineEdit *box, qsizetype maxLength)
    : QObject(box)
    , m_box(box)
    , m_maxLength(maxLength)
    , m_lastText(box->text())
{
    // textEdited comes only from the user and before textChanged, so m_lastText still holds the text
    // before the edit. The box's own text is read back because a correction made here changes it
    // while the edit's textChanged is still under way.
    connect(box, &QLineEdit::textEdited, this, &TextBoxMaxLength::onTextEdited);
    connect(box, &QLineEdit::textChanged, this, [this] { m_lastText = m_box->text(); });
}

TextBoxMaxLength::~TextBoxMaxLength() = default;

void TextBoxMaxLength::onTextEdited(const QString &text)
{
    const QString &before = m_lastText;
    if (text.size() <= m_maxLength || text.size() <= before.size())
        return;
    // The edit replaced before[prefix, before.size() - suffix) by text[prefix, text.size() - suffix).
    const qsizetype common = std::min(before.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < common && before.at(prefix) == text.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && before.at(before.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    const qsizetype room = std::max<qsizetype>(0, m_maxLength - prefix - suffix);
    const QString kept = inserted.left(room);
    m_box->setText(text.left(prefix) + kept + text.right(suffix));
    m_box->setCursorPosition(static_cast<int>(prefix + kept.size()));
}
