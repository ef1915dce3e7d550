// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmItemDialogFrame.h"

#include "PcuEnums.h"

#include "PelkError.h"

#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

// An item dialog whose row, owner and error box are recorded.
class RecordingItemDialog : public frmItemDialogFrame
{
public:
    // The dialog gets no host, so no skin registration takes place, and the button row alone
    // serves as its layout.
    RecordingItemDialog()
        : frmItemDialogFrame(nullptr, "btn.add.gif")
    {
        setLayout(ButtonRow());
    }

    void SetModeValue(qint32 nMode) { m_mode = nMode; }
    QPushButton *Button(const char *sName) const { return findChild<QPushButton *>(QLatin1String(sName)); }

    // What PrepareRow does: nothing to send, a row, or a failure thrown.
    bool prepared = true;
    // When set, PrepareRow throws this text; it wins over prepared.
    std::optional<QString> thrown;
    // The owner's answer to a sent row; empty accepts it.
    QString refusal;
    // One entry for each SendRow call, such as "add <row/>", so both the number of calls and the
    // bAdd flag can be checked.
    QStringList sent;
    // Mutable because ShowError is const.
    mutable QStringList errors;
    int addedNew = 0;

protected:
    bool PrepareRow(QString &sDataXml) override
    {
        if (thrown)
            throw pelk::Error(pelk::ErrorNumber::Internal, *thrown);
        // The row is filled even when prepared is false, so those cases prove that the return
        // value alone stops the sending.
        sDataXml = QStringLiteral("<row/>");
        return prepared;
    }
    void SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg) override
    {
        // Recorded before the refusal is answered, so a refused row still appears in sent.
        sent.append((bAdd ? QStringLiteral("add ") : QStringLiteral("update ")) + sDataXml);
        sErrMsg = refusal;
    }
    void AfterAddNew() override { ++addedNew; }
    void ShowError(const QString &sMsg) const override { errors.append(sMsg); }
};

TEST(frmItemDialogFrame, ButtonsKeepTheirNamesCaptionsAndOrderAndNoneTakesEnter)
{
    RecordingItemDialog dialog;
    const char *names[] = {"cmdAddNew", "cmdOK", "cmdCancel"};
    const QString captions[] = {QStringLiteral("继续添加"), QStringLiteral("确定"), QStringLiteral("取消")};
    auto *row = dialog.layout();
    // Four entries: one stretch and three buttons.
    ASSERT_EQ(row->count(), 4); // the stretch first
    for (int i = 0; i < 3; ++i) {
        QPushButton *button = dialog.Button(names[i]);
        ASSERT_NE(button, nullptr) << names[i];
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_FALSE(button->autoDefault()) << names[i];
        // The stretch holds index 0, so button i sits at i + 1: cmdAddNew at 1, cmdOK at 2 and
        // cmdCancel at 3.
        EXPECT_EQ(row->itemAt(i + 1)->widget(), button) << names[i];
    }
}

// Each case gives the mode, the two answers of the derived class and what must follow. Closing,
// InputOK and the Accepted result have to agree, so the single field closed covers all three.
TEST(frmItemDialogFrame, OkSendsByModeAndClosesOnlyWhenTheOwnerAccepts)
{
    struct Case
    {
        const char *name;
        qint32 mode;
        bool prepared;
        QString refusal;
        QStringList sent;
        bool closed;
    };
    const Case cases[] = {
        {"new adds", PCU_DIOPMODE_NEW, true, {}, {QStringLiteral("add <row/>")}, true},
        {"edit updates", PCU_DIOPMODE_EDIT, true, {}, {QStringLiteral("update <row/>")}, true},
        {"view sends nothing", PCU_DIOPMODE_VIEW, true, {}, {}, true},
        {"unknown mode sends nothing", 7, true, {}, {}, true},
        {"refused add stays open", PCU_DIOPMODE_NEW, true, QStringLiteral("名称已存在。"),
         {QStringLiteral("add <row/>")}, false},
        {"refused update stays open", PCU_DIOPMODE_EDIT, true, QStringLiteral("已被删除。"),
         {QStringLiteral("update <row/>")}, false},
        {"nothing to send", PCU_DIOPMODE_NEW, false, {}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no record or flag carries over from the one before.
        RecordingItemDialog dialog;
        dialog.SetModeValue(c.mode);
        dialog.prepared = c.prepared;
        dialog.refusal = c.refusal;
        // Shown first, because the visibility check below can tell "stayed open" only for a dialog
        // that was open.
        dialog.show();
        QTest::mouseClick(dialog.Button("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(dialog.sent, c.sent);
        EXPECT_EQ(dialog.InputOK(), c.closed);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closed);
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        // A refusal must be shown exactly once and word for word; without one there is no error
        // box, not even when nothing was sent.
        EXPECT_EQ(dialog.errors, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(dialog.addedNew, 0);
    }
}

TEST(frmItemDialogFrame, AddNewAlwaysAddsAndStaysOpenForTheNextItem)
{
    struct Case
    {
        const char *name;
        bool prepared;
        QString refusal;
        QStringList sent;
        int addedNew;
    };
    const Case cases[] = {
        {"accepted", true, {}, {QStringLiteral("add <row/>")}, 1},
        {"refused", true, QStringLiteral("名称已存在。"), {QStringLiteral("add <row/>")}, 0},
        {"nothing to send", false, {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingItemDialog dialog;
        // Edit mode on purpose: the "add " entries expected above show that this button ignores
        // the mode.
        dialog.SetModeValue(PCU_DIOPMODE_EDIT);
        dialog.prepared = c.prepared;
        dialog.refusal = c.refusal;
        dialog.show();
        QTest::mouseClick(dialog.Button("cmdAddNew"), Qt::LeftButton);
        EXPECT_EQ(dialog.sent, c.sent);
        EXPECT_EQ(dialog.addedNew, c.addedNew);
        EXPECT_TRUE(dialog.isVisible());
        // An accepted add does not count as a confirmed dialog.
        EXPECT_FALSE(dialog.InputOK());
        EXPECT_EQ(dialog.errors, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
    }
}

// Both buttons have their own catch block, so the same failure is run through each. The thrown
// description has to reach the error box unchanged.
TEST(frmItemDialogFrame, AFailureWhilePreparingIsShownAndSendsNothing)
{
    for (const char *button : {"cmdOK", "cmdAddNew"}) {
        SCOPED_TRACE(button);
        RecordingItemDialog dialog;
        dialog.thrown = QStringLiteral("无法生成数据。");
        dialog.show();
        QTest::mouseClick(dialog.Button(button), Qt::LeftButton);
        EXPECT_TRUE(dialog.sent.isEmpty());
        EXPECT_EQ(dialog.errors, QStringList{QStringLiteral("无法生成数据。")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.InputOK());
    }
}

TEST(frmItemDialogFrame, CancelClosesWithoutInputAndSendsNothing)
{
    RecordingItemDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.Button("cmdCancel"), Qt::LeftButton);
    // Rejected is also the result a dialog has before it closes, so it is the visibility that
    // proves the closing.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.InputOK());
    EXPECT_TRUE(dialog.sent.isEmpty());
}

} // namespace
