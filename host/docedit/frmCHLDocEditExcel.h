// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCHLDocEditOffice.h"

// The editor window of a workbook (type 2).
class frmCHLDocEditExcel final : public frmCHLDocEditOffice
{
    Q_OBJECT

public:
    explicit frmCHLDocEditExcel(std::unique_ptr<pelk::office::IEditorSession> cSession, QWidget *parent = nullptr);
};
