// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkFileDialog.h"

#include "PelkFileName.h"
#include "PelkMessage.h"

#include <QtCore/QFileInfo>

namespace pelk {

FileDialog::FileDialog(QWidget *parent, const QString &caption) : QFileDialog(parent, caption)
{
    // Qt's widgets: a desktop's own dialog would ask its own questions, and accept() sees none of them.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
}

void FileDialog::proposeFileName(const QString &sName, const QString &sFallback)
{
    selectFile(pelk::safeFileName(sName, sFallback));
}

QString FileDialog::ReplaceQuestion(const QString &sFile)
{
    return QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(QFileInfo(sFile).fileName());
}

QString FileDialog::MissingText(const QString &sFile)
{
    return QStringLiteral("文件“%1”不存在，请确认文件名是否正确。").arg(QFileInfo(sFile).fileName());
}

void FileDialog::accept()
{
    // Whatever a caller set: the question below is the only one.
    setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return QFileDialog::accept();
    if (fileMode() == QFileDialog::AnyFile && acceptMode() == QFileDialog::AcceptSave) {
        const QFileInfo file(files.constFirst());
        if (file.exists() && !file.isDir()) {
            MessageRequest question;
            question.icon = MessageIcon::Warning;
            question.title = windowTitle();
            question.text = ReplaceQuestion(file.filePath());
            question.buttons = MessageButtons::YesNo;
            // As Qt's own question: replacing is never the default.
            question.defaultButton = 2;
            if (showMessage(question) != MessageAnswer::Yes)
                return;
        }
    } else if (fileMode() == QFileDialog::ExistingFile || fileMode() == QFileDialog::ExistingFiles) {
        for (const QString &name : files) {
            if (QFileInfo::exists(name))
                continue;
            MessageRequest missing;
            missing.icon = MessageIcon::Warning;
            missing.title = windowTitle();
            missing.text = MissingText(name);
            showMessage(missing);
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace pelk
