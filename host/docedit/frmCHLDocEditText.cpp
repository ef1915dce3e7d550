// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDocEditText.h"

#include "DocEditTextFile.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

// Edits a plain-text document in a QPlainTextEdit and leaves the buttons, the modified flag and
// the saving to the base. ReadDocFile fills m_form from the file and DocumentBytes encodes with
// it, so a load has to come before a save. Each textChanged signal goes to EditChanged.
frmCHLDocEditText::frmCHLDocEditText(QWidget *parent)
    : frmCHLDocEditTextBase(QStringLiteral("frmCHLDocEditText"), QStringLiteral("文本编辑"), parent)
{
    rtfEdit = new QPlainTextEdit(this);
    rtfEdit->setObjectName(QStringLiteral("rtfEdit"));
    setTabOrder(rtfEdit, cmdSaveAndClose);
    setTabOrder(cmdSaveAndClose, cmdCancel);
    setTabOrder(cmdCancel, cmdSave);
    connect(rtfEdit, &QPlainTextEdit::textChanged, this, &frmCHLDocEditText::EditChanged);
}

frmCHLDocEditText::~frmCHLDocEditText() = default;

QWidget *frmCHLDocEditText::EditBox() const
{
    return rtfEdit;
}

void frmCHLDocEditText::ReadDocFile(const QString &sFileName)
{
    const QString text = phost::DocEditTextFile::ReadText(sFileName, &m_form);
    rtfEdit->setPlainText(text);
}

QByteArray frmCHLDocEditText::DocumentBytes()
{
    // The raw text: toPlainText would write every no-break space back as a plain one.
    QString text = rtfEdit->document()->toRawText();
    // The raw text keeps U+2029 between blocks and U+2028 for soft breaks; both become '\n', so
    // EncodeText gets one kind of line end.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return phost::DocEditTextFile::EncodeText(text, m_form);
}

void frmCHLDocEditText::SetEditReadOnly(bool bReadOnly)
{
    rtfEdit->setReadOnly(bReadOnly);
}
