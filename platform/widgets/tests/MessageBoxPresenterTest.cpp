// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxPresenter.h"

#include <QtCore/QTimer>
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
        EXPECT_EQ(box->text(), "请输入标的值。　　");
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(MessageBoxPresenter::present({pelk::MessageIcon::Warning, QStringLiteral("请输入标的值。　　"),
                                            QStringLiteral("提示"), pelk::MessageButtons::Ok, 1}),
              pelk::MessageAnswer::Ok);
}

TEST(MessageBoxPresenter, EnterTakesTheDefaultButtonAndEscapeTheLast)
{
    struct Case
    {
        const char *name;
        pelk::MessageButtons buttons;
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
        whenShown([key = c.key](QMessageBox *box) { QTest::keyClick(box, key); });
        EXPECT_EQ(MessageBoxPresenter::present({pelk::MessageIcon::Question, QStringLiteral("?"),
                                                QStringLiteral("t"), c.buttons, c.defaultButton}),
                  c.answer)
            << c.name;
    }
}

} // namespace
