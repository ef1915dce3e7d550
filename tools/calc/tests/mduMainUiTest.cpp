// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduMainUi.h"

#include "UrlRecorder.h"
#include "WindowTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The number format a box carries in its Tag property. FilterTextBoxNumberKey takes it as the sign
// that the box holds an amount; a box without it is not filtered.
const QString Amount = QStringLiteral("##,###,###,##0.00");

// The key goes in and out by reference: an accepted key keeps its value and the answer is true, a
// refused one becomes 0 and the answer is false.
TEST(mduMainUi, FilterTextBoxNumberKeyAnswersAndClearsTheKey)
{
    struct Case
    {
        const char *name;
        const char *text;
        qint32 key;
        qint32 keyAfter;
        bool answer;
    };
    // Keys are character codes, so Ctrl+V arrives as 22, the place of V in the alphabet.
    const Case cases[] = {
        {"digit", "12", '3', '3', true},
        {"backspace", "12", 8, 8, true},
        {"point", "12", '.', '.', true},
        {"minus", "12", '-', 0, false},
        {"letter", "12", 'a', 0, false},
        {"ctrl+v", "12", 22, 0, false},
        {"second point", "1.2", '.', 0, false},
        {"third decimal", "1.23", '4', 0, false},
    };
    QLineEdit box;
    box.setProperty("Tag", Amount);
    for (const Case &c : cases) {
        box.setText(QString::fromUtf8(c.text));
        qint32 key = c.key;
        EXPECT_EQ(mduMain::FilterTextBoxNumberKey(key, &box), c.answer) << c.name;
        EXPECT_EQ(key, c.keyAfter) << c.name;
    }
}

// A false answer alone does not mean refused: here the key comes back unchanged, while a refused
// key comes back as 0. Only both together tell the cases apart.
TEST(mduMainUi, FilterTextBoxNumberKeyLeavesOtherControlsAndUnformattedBoxesAlone)
{
    QPushButton button;
    qint32 key = 'a';
    EXPECT_FALSE(mduMain::FilterTextBoxNumberKey(key, &button));
    EXPECT_EQ(key, 'a');
    EXPECT_FALSE(mduMain::FilterTextBoxNumberKey(key, nullptr));
    EXPECT_EQ(key, 'a');

    QLineEdit plain;
    for (qint32 any : {qint32('a'), qint32('-'), qint32(22)}) {
        key = any;
        EXPECT_FALSE(mduMain::FilterTextBoxNumberKey(key, &plain));
        EXPECT_EQ(key, any);
    }
}

TEST(mduMainUi, FilterTextBoxNumberKeyTurnsEnterIntoTab)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new QLineEdit(&form);
    auto *second = new QLineEdit(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    // The focus can only move in a shown and active window.
    ASSERT_TRUE(ShowActive(&form));
    for (qint32 enter : {13, 10}) {
        // The pass before left the focus in the second box.
        first->setFocus();
        qint32 key = enter;
        EXPECT_TRUE(mduMain::FilterTextBoxNumberKey(key, first)) << enter;
        EXPECT_EQ(key, 0) << enter;
        EXPECT_EQ(QApplication::focusWidget(), second) << enter;
    }
}

TEST(mduMainUi, ShellOpenOpensWebAddressesOnly)
{
    struct Case
    {
        const char *name;
        const char *address;
        bool opened;
    };
    const Case cases[] = {
        {"https", "https://github.com/pelk-project/pelk", true},
        {"http in capitals", "HTTP://Example.org/a?b=1", true},
        {"local file", "file:///etc/passwd", false},
        {"plain path", "/usr/bin/xterm", false},
        {"mail", "mailto:someone@example.org", false},
        {"script", "javascript:alert(1)", false},
        {"no host", "https:///etc/passwd", false},
        {"empty", "", false},
    };
    // Also set up for the schemes that must be refused, so such an address would be counted if it
    // got through.
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                      QStringLiteral("mailto"), QStringLiteral("javascript")});
    for (const Case &c : cases) {
        urls.opened.clear();
        EXPECT_EQ(mduMain::ShellOpen(QString::fromUtf8(c.address), QString()), c.opened) << c.name;
        EXPECT_EQ(urls.opened.size(), c.opened ? 1 : 0) << c.name;
    }
}

} // namespace
