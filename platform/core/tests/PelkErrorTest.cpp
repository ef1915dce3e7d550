// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkError.h"
#include "PelkFiledCase.h"
#include "PelkMessage.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelk;

TEST(PelkError, CurrentIsTheErrorBeingHandled)
{
    EXPECT_EQ(Error::current().number(), 0);
    try {
        throw Error(53, QStringLiteral("File not found"), QStringLiteral("src"));
    } catch (...) {
        const Error e = Error::current();
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.description(), "File not found");
        EXPECT_EQ(e.source().toString(), "src");
    }
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        EXPECT_EQ(Error::current().number(), ErrorNumber::Internal);
        EXPECT_EQ(Error::current().description(), QStringLiteral("程序内部出错，请把这条消息告诉系统管理员：boom"));
    }
    EXPECT_EQ(Error::current().number(), 0);
}

TEST(PelkMessage, PresenterCanBeReplacedAndRestored)
{
    MessageRequest seen;
    auto previous = setMessagePresenter([&](const MessageRequest &r) {
        seen = r;
        return MessageAnswer::No;
    });
    EXPECT_EQ(showMessage({MessageIcon::Question, "q?", "t", MessageButtons::YesNo, 1}), MessageAnswer::No);
    EXPECT_EQ(seen.text, "q?");
    setMessagePresenter(previous);
    // The logging presenter takes the default button.
    EXPECT_EQ(showMessage({MessageIcon::Question, "q?", {}, MessageButtons::YesNoCancel, 3}),
              MessageAnswer::Cancel);
}

// A store told to the windows while the database is away: their outage box and the errors after it
// are held back, and the outermost telling says once what was stored; an error of its own is shown.
TEST(PelkMessage, AStoreToldDuringAnOutageSaysOnlyThatItStored)
{
    const auto box = [](MessageIcon icon, const QString &text) {
        MessageRequest request;
        request.icon = icon;
        request.text = text;
        return request;
    };
    QStringList shown;
    auto previous = setMessagePresenter([&](const MessageRequest &r) {
        shown << QString::number(int(r.icon)) + u' ' + r.text;
        return MessageAnswer::Ok;
    });
    const QString lost = QStringLiteral("PdaeDbAccessEngine:") + lostConnectionText() + QStringLiteral("(ERR#: 1)");
    const QString info = QString::number(int(MessageIcon::Information)) + u' ';
    const QString error = QString::number(int(MessageIcon::Error)) + u' ';
    {
        StoredChangeTelling outer(QStringLiteral("文档已经保存。"));
        {
            StoredChangeTelling inner(QStringLiteral("数据已经保存。"));
            EXPECT_FALSE(inner.OutageMet());
            showMessage(box(MessageIcon::Error, lost));
            showMessage(box(MessageIcon::Warning, QStringLiteral("列表刷新失败。")));
            showMessage(box(MessageIcon::Information, QStringLiteral("提示")));
            EXPECT_TRUE(inner.OutageMet());
        }
        EXPECT_TRUE(outer.OutageMet());
        EXPECT_EQ(shown, QStringList{info + QStringLiteral("提示")});
    }
    EXPECT_EQ(shown, (QStringList{info + QStringLiteral("提示"), info + QStringLiteral("文档已经保存。")}));

    shown.clear();
    {
        StoredChangeTelling told(QStringLiteral("数据已经保存。"));
        showMessage(box(MessageIcon::Error, QStringLiteral("列表刷新失败。")));
        EXPECT_FALSE(told.OutageMet());
    }
    EXPECT_EQ(shown, QStringList{error + QStringLiteral("列表刷新失败。")});

    // Without a store being told, the outage's box says its sentence alone.
    shown.clear();
    showMessage(box(MessageIcon::Error, lost));
    EXPECT_EQ(shown, QStringList{error + lostConnectionText()});
    setMessagePresenter(previous);
}

// The refusal of a filed case reads as its sentence alone in an error box, whatever its path put
// around it; a question that quotes it is shown as asked.
TEST(PelkMessage, AFiledCasesRefusalShowsItsSentenceAlone)
{
    QStringList shown;
    auto previous = setMessagePresenter([&](const MessageRequest &r) {
        shown << r.text;
        return MessageAnswer::Ok;
    });
    const QString wrapped = QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:") + filedCaseText() +
                            QStringLiteral("(ERR#: -2147217900)");
    showMessage({MessageIcon::Error, wrapped, {}, MessageButtons::Ok, 1});
    showMessage({MessageIcon::Error, filedCaseText(), QStringLiteral("抱歉"), MessageButtons::Ok, 1});
    showMessage({MessageIcon::Question, wrapped, {}, MessageButtons::YesNo, 2});
    EXPECT_EQ(shown, (QStringList{filedCaseText(), filedCaseText(), wrapped}));
    setMessagePresenter(previous);
}
