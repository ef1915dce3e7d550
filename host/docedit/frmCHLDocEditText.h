// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCHLDocEditTextBase.h"

class QPlainTextEdit;

// The editor window of a plain-text document (type 4). The file is GB18030 text, or UTF-8 when it
// begins with the byte-order mark; a save keeps the form it was read in.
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
    bool m_bUtf8Bom = false;
};
