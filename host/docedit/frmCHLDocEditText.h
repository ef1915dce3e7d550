// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCHLDocEditTextBase.h"

#include "DocEditTextFile.h"

class QPlainTextEdit;

// The editor window of a plain-text document (type 4). The file is UTF-8 (with or without the
// byte-order mark) when it is valid UTF-8, else GB18030; a save keeps the encoding and the line ends it
// was read in.
class frmCHLDocEditText final : public frmCHLDocEditTextBase
{
    Q_OBJECT

public:
    explicit frmCHLDocEditText(QWidget *parent = nullptr);
    ~frmCHLDocEditText() override;

    QPlainTextEdit *rtfEdit = nullptr;

protected:
    QWidget *EditBox() const override;
    void ReadDocFile(const QString &sFileName) override;
    QByteArray DocumentBytes() override;
    void SetEditReadOnly(bool bReadOnly) override;

private:
    phost::DocEditTextFile::TextForm m_form;
};
