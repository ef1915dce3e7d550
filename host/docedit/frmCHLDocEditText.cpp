// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDocEditText.h"

#include "DocEditTextFile.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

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
    bool bom = false;
    const QString text = phost::DocEditTextFile::ReadText(sFileName, &bom);
    m_bUtf8Bom = bom;
    rtfEdit->setPlainText(text);
}

QByteArray frmCHLDocEditText::DocumentBytes()
{
    return phost::DocEditTextFile::EncodeText(rtfEdit->toPlainText(), m_bUtf8Bom);
}

void frmCHLDocEditText::SetEditReadOnly(bool bReadOnly)
{
    rtfEdit->setReadOnly(bReadOnly);
}
