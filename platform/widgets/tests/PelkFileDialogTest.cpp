// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkFileDialog.h"

#include "PlainTextCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

using pelk::FileDialog;

void write(const QString &file)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    out.write("older");
}

// A name that reads as a page where Qt lays it out, on a file that is there: the question is the
// dialog's own, as text; No keeps the dialog open, Yes takes the file. A save of a new file asks
// nothing. An open of a missing file is told the same way.
TEST(PelkFileDialog, ItsQuestionsQuoteTheNameAsText)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = bait.fileNameMarkup() + QStringLiteral("委托代理协议.docx");
    struct Row
    {
        const char *name;
        QFileDialog::AcceptMode mode;
        bool exists;
        QMessageBox::StandardButton answer;
        QString question; // empty: none is asked
        bool accepted;
    };
    const Row rows[] = {
        {"a save over a file, No", QFileDialog::AcceptSave, true, QMessageBox::No, FileDialog::ReplaceQuestion(name),
         false},
        {"a save over a file, Yes", QFileDialog::AcceptSave, true, QMessageBox::Yes, FileDialog::ReplaceQuestion(name),
         true},
        {"a save of a new file", QFileDialog::AcceptSave, false, QMessageBox::No, QString(), true},
        {"an open of a missing file", QFileDialog::AcceptOpen, false, QMessageBox::Ok, FileDialog::MissingText(name),
         false},
        {"an open of a file that is there", QFileDialog::AcceptOpen, true, QMessageBox::Ok, QString(), true},
    };
    EXPECT_EQ(FileDialog::ReplaceQuestion(name), QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(name));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = QDir(dir.path()).filePath(name);
        QFile::remove(file);
        if (row.exists)
            write(file);
        FileDialog dialog(nullptr, QStringLiteral("下载卷宗文档"));
        dialog.setAcceptMode(row.mode);
        dialog.setFileMode(row.mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // A caller's setting does not bring Qt's own question back.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setDirectory(dir.path());
        dialog.selectFile(name);
        dialog.show();
        AnsweredBoxes boxes(row.answer);
        dialog.accept();
        if (row.question.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].plain);
            EXPECT_EQ(boxes.shown[0].read, row.question);
            EXPECT_FALSE(boxes.shown[0].picture);
        }
        EXPECT_EQ(dialog.isVisible(), !row.accepted);
        EXPECT_EQ(dialog.result(), row.accepted ? QDialog::Accepted : QDialog::Rejected);
        if (row.accepted) {
            EXPECT_EQ(dialog.selectedFiles(), QStringList{file});
        }
        // The file the user kept is as it was.
        if (row.exists) {
            QFile kept(file);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("older"));
        }
    }
}

// A stored name is proposed as a plain name in the dialog's folder; nothing of it is left: the fallback.
TEST(PelkFileDialog, ProposesAStoredNameMadeSafe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(dir.path());
    dialog.proposeFileName(QStringLiteral("..\\<i>x<i>:协议.docx"));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QDir(dir.path()).filePath(QStringLiteral("_i_x_i__协议.docx"))});
    dialog.proposeFileName(QStringLiteral("\t"), QStringLiteral("{ABC}.doc"));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QDir(dir.path()).filePath(QStringLiteral("{ABC}.doc"))});
}

} // namespace
