// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDocEditExcel.h"

#include "EditorSession.h"

// Supplies the workbook editor's class name, caption and notice, and hands the session on to
// frmCHLDocEditOffice, which does the rest.
frmCHLDocEditExcel::frmCHLDocEditExcel(std::unique_ptr<pelk::office::IEditorSession> cSession, QWidget *parent)
    : frmCHLDocEditOffice(QStringLiteral("frmCHLDocEditExcel"), QStringLiteral("Excel文档编辑"),
                          QStringLiteral("该文档正在被电子表格程序编辑...点击下面按钮可切换到该文档"),
                          std::move(cSession), parent)
{
}
