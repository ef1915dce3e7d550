// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCHLDocEditOffice.h"

// The editor window of a word-processing document (type 1).
class frmCHLDocEditWord final : public frmCHLDocEditOffice
{
    Q_OBJECT

public:
    explicit frmCHLDocEditWord(std::unique_ptr<pelk::office::IEditorSession> cSession, QWidget *parent = nullptr);
};
