// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxPresenter.h"

#include "PelkTranslation.h"
#include "PlainTextCheck.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using pelk::MessageBoxPresenter;

// Runs answer on the message box as soon as it is shown, then lets the box's own loop finish.
void whenShown(std::function<void(QMessageBox *)> answer)
{
    // The timer fires in the next event loop to run, which is the box's own, so whenShown has to
    // be called before the box is presented. answer must close the box, or presenting it does not
    // return. A failed ASSERT leaves only this lambda, not the test.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answer(box);
    });
}

TEST(MessageBoxPresenter, ShowsIconTitleAndTextAndAnswersTheClickedButton)
{
    whenShown([](QMessageBox *box) {
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->windowTitle(), "提示");
        // The two wide spaces at the end belong to the text and must arrive untrimmed.
        EXPECT_EQ(box->text(), "请输入标的值。　　");
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(MessageBoxPresenter::present({pelk::MessageIcon::Warning, QStringLiteral("请输入标的值。　　"),
                                            QStringLiteral("提示"), pelk::MessageButtons::Ok, 1}),
              pelk::MessageAnswer::Ok);
}

TEST(MessageBoxPresenter, UntitledBoxIsCaptionedWithTheSystemsName)
{
    // The display name holds for the whole process, so it is put back before the check, whatever
    // the check finds.
    const QString previous = QApplication::applicationDisplayName();
    QApplication::setApplicationDisplayName(QStringLiteral("鹭汀衡卷管理系统"));
    QString caption;
    whenShown([&caption](QMessageBox *box) {
        caption = box->windowTitle();
        // Ok is the only button, so Escape counts as pressing it and ends the box.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MessageBoxPresenter::present({pelk::MessageIcon::Error, QStringLiteral("出错了"), {}, pelk::MessageButtons::Ok, 1});
    QApplication::setApplicationDisplayName(previous);
    EXPECT_EQ(caption, "鹭汀衡卷管理系统");
}

TEST(MessageBoxPresenter, EnterTakesTheDefaultButtonAndEscapeTheLast)
{
    struct Case
    {
        const char *name;
        pelk::MessageButtons buttons;
        // Counted from 1 in the order of the buttons: 2 of yes and no is No.
        int defaultButton;
        Qt::Key key;
        pelk::MessageAnswer answer;
    };
    const Case cases[] = {
        {"second of yes and no by enter", pelk::MessageButtons::YesNo, 2, Qt::Key_Return, pelk::MessageAnswer::No},
        {"first of yes, no and cancel by enter", pelk::MessageButtons::YesNoCancel, 1, Qt::Key_Return,
         pelk::MessageAnswer::Yes},
        {"escape of ok and cancel", pelk::MessageButtons::OkCancel, 1, Qt::Key_Escape, pelk::MessageAnswer::Cancel},
        {"escape of yes and no", pelk::MessageButtons::YesNo, 1, Qt::Key_Escape, pelk::MessageAnswer::No},
    };
    for (const Case &c : cases) {
        // Escape must not follow the default button: in the row of yes and no with default 1,
        // Return would answer Yes, but Escape has to answer No.
        whenShown([key = c.key](QMessageBox *box) { QTest::keyClick(box, key); });
        EXPECT_EQ(MessageBoxPresenter::present({pelk::MessageIcon::Question, QStringLiteral("?"),
                                                QStringLiteral("t"), c.buttons, c.defaultButton}),
                  c.answer)
            << c.name;
    }
}

TEST(MessageBoxPresenter, StandardButtonsReadChineseWithQtsOwnTranslation)
{
    // Without the translation the program runs on with Qt's English buttons.
    QTemporaryDir empty;
    // An empty folder holds no translation, so nothing is installed and null comes back. This half
    // has to run first, as a translator once installed would change the button texts for the whole
    // application.
    EXPECT_EQ(pelk::installQtChineseTranslation(empty.path()), nullptr);
    whenShown([](QMessageBox *box) {
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), "OK");
        box->button(QMessageBox::Ok)->click();
    });
    MessageBoxPresenter::present({pelk::MessageIcon::Information, QStringLiteral("x"), QStringLiteral("t"),
                                  pelk::MessageButtons::Ok, 1});

    // Without an argument the function looks in its default place. The rest of the test compares
    // translated texts, so it stops here when there is no translator.
    QTranslator *translator = pelk::installQtChineseTranslation();
    ASSERT_NE(translator, nullptr) << "no qtbase_zh_CN.qm in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
                                   << " (Debian package qt6-translations-l10n)";
    struct Case
    {
        const char *name;
        pelk::MessageButtons buttons;
        // The buttons to look at with their texts, the (&Y) and (&N) mnemonics included. The last
        // one listed is also the one clicked to close the box, so the list may not be empty.
        QList<std::pair<QMessageBox::StandardButton, QString>> texts;
    };
    const Case cases[] = {
        {"ok", pelk::MessageButtons::Ok, {{QMessageBox::Ok, QStringLiteral("确定")}}},
        {"ok-cancel", pelk::MessageButtons::OkCancel,
         {{QMessageBox::Ok, QStringLiteral("确定")}, {QMessageBox::Cancel, QStringLiteral("取消")}}},
        {"yes-no", pelk::MessageButtons::YesNo,
         {{QMessageBox::Yes, QStringLiteral("是(&Y)")}, {QMessageBox::No, QStringLiteral("否(&N)")}}},
        {"yes-no-cancel", pelk::MessageButtons::YesNoCancel,
         {{QMessageBox::Yes, QStringLiteral("是(&Y)")}, {QMessageBox::No, QStringLiteral("否(&N)")},
          {QMessageBox::Cancel, QStringLiteral("取消")}}},
    };
    for (const Case &c : cases) {
        // Holding c by reference is fine because present returns only after this lambda has closed
        // the box, still within the same turn of the loop.
        whenShown([&c](QMessageBox *box) {
            for (const auto &[button, text] : c.texts)
                EXPECT_EQ(box->button(button)->text(), text) << c.name;
            // With PELK_GRAB_DIR set, the box is saved there as the user sees it.
            if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
                box->grab().save(folder + QStringLiteral("/messagebox-%1.png").arg(QString::fromLatin1(c.name)));
            // The EXPECTs above do not leave the lambda when they fail, so the box is closed in
            // any case and the test cannot hang on a wrong text.
            box->button(c.texts.constLast().first)->click();
        });
        MessageBoxPresenter::present({pelk::MessageIcon::Error,
                                      QStringLiteral("启动时出现错误，系统无法正确运行，点击“确定”按钮退出。"),
                                      QStringLiteral("启动错误"), c.buttons, 1});
    }
    // Taken out and deleted so that tests running later in this process find the buttons
    // untranslated again.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// Sentences quote what other users typed, often before any line break: a quoted tag is shown as
// typed and the picture it names is never read.
TEST(MessageBoxPresenter, OthersTextsInASentenceShowAsTypedAndNoPictureTheyNameIsRead)
{
    const PictureBait bait;
    // With an empty markup the rows would contain no tag, and the checks below would say nothing
    // about pictures.
    ASSERT_FALSE(bait.markup().isEmpty());
    struct Row
    {
        const char *name;
        QString text;
        pelk::MessageButtons buttons;
    };
    // The markup stands inside a quotation, at the very start before a line break, and inside a
    // question, so neither its place nor the buttons may change how it is shown.
    const Row rows[] = {
        {"a material added to a case", QStringLiteral("“%1合同范本”成功添加到卷宗作为该卷宗的参考资料。").arg(bait.markup()),
         pelk::MessageButtons::Ok},
        {"a name before the first line break", bait.markup() + QStringLiteral("张三\r\n已是该卷宗的联系人。"),
         pelk::MessageButtons::Ok},
        {"a question on an appointment", QStringLiteral("确实要删除约会“%1开庭”吗？").arg(bait.markup()),
         pelk::MessageButtons::YesNo},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so that exactly one box is expected below.
        ShownBoxes boxes;
        // Goes through pelk::showMessage, the call the program's own code makes, rather than
        // straight to the presenter as the tests above do.
        pelk::showMessage({pelk::MessageIcon::Information, row.text, QStringLiteral("提示"), row.buttons, 1});
        // front() on an empty list is undefined, so a missing box has to end the test here.
        ASSERT_EQ(boxes.shown.size(), 1u);
        const ShownBox &box = boxes.shown.front();
        EXPECT_TRUE(box.plain);
        EXPECT_EQ(box.read, row.text);
        // The tag must be readable as characters; had it been laid out as markup, it would be gone
        // from the text read.
        EXPECT_TRUE(box.read.contains(QStringLiteral("<img")));
        EXPECT_FALSE(box.picture);
    }
}

} // namespace
