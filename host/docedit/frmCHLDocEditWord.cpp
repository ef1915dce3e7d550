// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDocEditWord.h"

#include "EditorSession.h"

// Supplies the class name, caption and notice for the word-processing window and moves ownership
// of the session into frmCHLDocEditOffice.
frmCHLDocEditWord::frmCHLDocEditWord(std::unique_ptr<pelk::office::IEditorSession> cSession, QWidget *parent)
    : frmCHLDocEditOffice(QStringLiteral("frmCHLDocEditWord"), QStringLiteral("Word文档编辑"),
                          QStringLiteral("该文档正在被文字处理程序编辑...点击下面按钮可切换到该文档"),
                          std::move(cSession), parent)
{
}
