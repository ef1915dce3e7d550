// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's frame offscreen, without a database: moving between the pages, the skin, the
// stores through the owner's events (refused, answered, missing) and the case-created window.
#include "frmNewCase.h"
#include "frmNewCaseOK.h"

#include "INewCaseWizard.h"
#include "NewCaseDataset.h"

#include "ListTestSupport.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The owner: records what the wizard asked and answers as told.
class RecordingOwner : public INewCaseWizardEvents
{
public:
    // One recorded event. The status is filled for "add" and "update" out of the data sent along;
    // a "number" request carries no data, so its status stays empty.
    struct Call
    {
        QString event;
        QString guid;
        QString status;
    };

    // Tells the wizard that a typed case number is free and records nothing, so calls holds just
    // the add, update and number events.
    void CheckCaseIDAction(const QString &, const QString &, bool &bUsed, QString &) override { bUsed = false; }
    void CheckConInfoAction(const QString &, QString &, QString &) override {}
    // The call is recorded before the answer is given, so a refused store appears in calls as
    // well. An empty addError means the store was accepted.
    void DataToAddAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        Record(QStringLiteral("add"), sCaseGuid, sDataXml);
        sErrMsg = addError;
    }
    void DataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        Record(QStringLiteral("update"), sCaseGuid, sDataXml);
        sErrMsg = updateError;
    }
    void SimpleCaseDataToUpdateAction(const QString &, const QString &, QString &) override {}
    void CheckConflictAction(const QString &, const QString &, QString &, QString &) override {}
    // On an error sCaseID stays as the wizard passed it. A test can thus tell a stored case
    // without a number from one that received its number.
    void GeneratCaseIDAction(const QString &sCaseGuid, QString &sCaseID, QString &sErrMsg) override
    {
        calls.push_back({QStringLiteral("number"), sCaseGuid, {}});
        sErrMsg = numberError;
        if (numberError.isEmpty())
            sCaseID = number;
    }

    // In order of arrival; the tests rely on the positions, for instance add, number, update,
    // number after two finishes of which the first got no number.
    std::vector<Call> calls;
    // The three error texts are the switches for the tests: empty lets the event succeed, other
    // text is handed to the wizard as the owner's refusal. They can be changed between two clicks.
    QString addError;
    QString updateError;
    QString numberError;
    QString number = QStringLiteral("2024-民-0042");

private:
    // Reads case_status from the first row of the "case" table in the XML; rows count from 1 here.
    // If the XML does not parse or holds no such row, the call is still recorded, with an empty
    // status, so that the status comparison fails rather than the call count.
    void Record(const QString &sEvent, const QString &sGuid, const QString &sDataXml)
    {
        PcuDataset ds;
        QString status;
        if (ds.Parse(sDataXml))
            if (const PcuGeneralItemsPtr row = ds.GetDataRowColItems(QStringLiteral("case"), 1))
                status = row->GetItemValueByName(QStringLiteral("case_status"));
        calls.push_back({sEvent, sGuid, status});
    }
};

// The frame alone: the page and finish checks, tested with the lists loaded, pass here.
class FrameWizard : public frmNewCase
{
public:
    using frmNewCase::SelectOpenFile;

protected:
    bool ValidatePage(qint32, bool) override { return true; }
    bool ValidateForFinish(bool) override { return true; }
};

// Each test gets a new wizard that is never shown, with pointers to its controls looked up by
// object name. The tests click the buttons and then read the wizard's state, the owner's calls and
// the endings noted in ended.
class NewCaseWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wizard = new FrameWizard;
        tab = FindControl<QTabWidget>(wizard, "tabNewCase");
        aid = FindControl<QCheckBox>(wizard, "chkAid");
        back = FindControl<QPushButton>(wizard, "cmdBack");
        next = FindControl<QPushButton>(wizard, "cmdNext");
        finish = FindControl<QPushButton>(wizard, "cmdFinish");
        save = FindControl<QPushButton>(wizard, "cmdSave");
        cancel = FindControl<QPushButton>(wizard, "cmdCancel");
        // Not shown: the first showing would load the lists, which need a host. Ending the modal
        // display is what the window's finished signal tells.
        QObject::connect(wizard, &QDialog::finished, [this](int result) { ended.push_back(result); });
    }

    // The control pointers belong to the wizard and dangle after the delete. The case-created
    // windows go too, by the object name that AnswerCreatedWindow searches for, so that one test's
    // window cannot answer for the next.
    void TearDown() override
    {
        delete wizard;
        DeleteTopLevelWindows(QStringLiteral("frmNewCaseOK"));
    }

    // Clicks "确定" of the case-created window once it shows, noting the number it shows.
    void AnswerCreatedWindow()
    {
        // Has to be queued before the click that opens the window. That click blocks in the
        // window's own event loop, and this loop is what runs the timer. With no such window
        // visible by then, shownNumber stays without a value.
        QTimer::singleShot(0, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("frmNewCaseOK") && w->isVisible()) {
                    // Read before the click, which closes the window.
                    shownNumber = w->findChild<QLabel *>(QStringLiteral("lblCaseID"))->text();
                    w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
                }
            }
        });
    }

    // Declared as the base class although SetUp creates a FrameWizard; the file dialog test casts
    // it back to reach SelectOpenFile.
    frmNewCase *wizard = nullptr;
    QTabWidget *tab = nullptr;
    QCheckBox *aid = nullptr;
    QPushButton *back = nullptr;
    QPushButton *next = nullptr;
    QPushButton *finish = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
    // Without a value as long as no case-created window was seen, which differs from a window that
    // showed an empty number.
    std::optional<QString> shownNumber;
    // The result codes of the finished signal, one for each ending. Empty means that the wizard is
    // still open.
    std::vector<int> ended;
};

} // namespace

TEST_F(NewCaseWindow, PagesAndButtonsAsGiven)
{
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("新建卷宗"));
    // Stops the test on a different page count, since the loop below addresses the pages by index.
    ASSERT_EQ(tab->count(), 7);
    const QStringList captions{"卷宗类型", "联系人", "基本案情", "收费方式", "司法分类", "法律援助", "生成卷宗"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tab->tabText(i), captions[i]);
    EXPECT_EQ(next->text(), QStringLiteral("下一步(&N)"));
    EXPECT_EQ(finish->text(), QStringLiteral("完成(&F)"));
    EXPECT_EQ(save->text(), QStringLiteral("保存(&S)"));
    EXPECT_EQ(back->text(), QStringLiteral("上一步"));
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    // Page 5 is the legal aid page. It stays hidden until the aid box is ticked, which the fixture
    // has not done.
    EXPECT_FALSE(tab->isTabVisible(5));
}

// Each row starts twice from the same page, once for Back and once for Next. Page 4 without aid
// goes back to 3 and on to 6, past the hidden page 5; with aid it goes on to 5. At the ends the
// page stays: Back on 0 gives 0, and the rows for page 6 expect 6 after Next.
TEST_F(NewCaseWindow, BackAndNextSkipTheHiddenAidPage)
{
    const struct
    {
        int page;
        bool aid;
        int back;
        int next;
    } rows[] = {
        {0, false, 0, 1}, {1, false, 0, 2}, {3, false, 2, 4}, {4, false, 3, 6}, {6, false, 4, 6},
        {4, true, 3, 5},  {5, true, 4, 6},  {6, true, 5, 6},  {0, true, 0, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(QStringLiteral("page %1 aid %2").arg(r.page).arg(r.aid).toStdString());
        // The box keeps its state from row to row, so it is clicked only when the row wants the
        // other one. A click also emits the clicked signal, as a user's would, which setChecked
        // does not.
        if (aid->isChecked() != r.aid)
            aid->click();
        EXPECT_EQ(tab->isTabVisible(5), r.aid);
        tab->setCurrentIndex(r.page);
        back->click();
        EXPECT_EQ(tab->currentIndex(), r.back);
        // Back has moved the page, so the row's start page is set again before Next is tried.
        tab->setCurrentIndex(r.page);
        // isVisibleTo asks whether the button would show if the wizard did. Plain isVisible would
        // be false throughout, because the wizard itself is never shown. The check is needed
        // because click() works on a hidden button too as long as it is enabled.
        if (next->isVisibleTo(wizard))
            next->click();
        EXPECT_EQ(tab->currentIndex(), r.next);
    }
}

TEST_F(NewCaseWindow, ButtonsFollowThePage)
{
    // The expected buttons for each page, the same with and without the aid page. Save appears
    // from page 3 on; on page 6 Finish takes the place of Next.
    const struct
    {
        int page;
        bool backOn;
        bool nextShown;
        bool finishShown;
        bool saveShown;
    } rows[] = {
        {0, false, true, false, false}, {1, true, true, false, false}, {2, true, true, false, false},
        {3, true, true, false, true},   {4, true, true, false, true},  {5, true, true, false, true},
        {6, true, false, true, true},
    };
    // Page 4 keeps Next on while page 5 is hidden: only the page count decides.
    for (bool withAid : {false, true}) {
        if (aid->isChecked() != withAid)
            aid->click();
        for (const auto &r : rows) {
            SCOPED_TRACE(QStringLiteral("page %1 aid %2").arg(r.page).arg(withAid).toStdString());
            tab->setCurrentIndex(r.page);
            EXPECT_EQ(back->isEnabled(), r.backOn);
            EXPECT_EQ(next->isVisibleTo(wizard), r.nextShown);
            // Shown and enabled go together for Next: on page 6 it is hidden and disabled as well,
            // so that a click from code does nothing there.
            EXPECT_EQ(next->isEnabled(), r.nextShown);
            EXPECT_EQ(finish->isVisibleTo(wizard), r.finishShown);
            EXPECT_EQ(save->isVisibleTo(wizard), r.saveShown);
        }
    }
}

// The agreement's file is looked for among the user's documents, not where the program started.
TEST_F(NewCaseWindow, AgreementFileDialogOpensInTheUsersDocuments)
{
    // A home folder of the test's own, removed with its contents when the test ends. Documents
    // must exist in it before the dialog opens, as the dialog can only start in a folder that is
    // there.
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // Qt on Linux reads the place of the documents folder from user-dirs.dirs in the configuration
    // folder. Pointing that at a folder without the file makes Qt fall back to Documents under
    // HOME, whatever the machine's own settings are.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    QString shownIn;
    QString title;
    // Queued first, because SelectOpenFile does not return until the dialog is closed. The timer
    // runs inside the dialog's event loop, notes the folder and title while the dialog exists,
    // then rejects it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownIn = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        dialog->reject();
    });
    const QString chosen = static_cast<FrameWizard *>(wizard)->SelectOpenFile(QStringLiteral("指定委托协议文件"));
    // Put back as soon as the dialog has returned, so that the tests after this one see the
    // process's own environment.
    qputenv("HOME", oldHome);
    // qgetenv gives an empty array for an unset variable, so an empty value is restored by
    // removing the variable.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // A rejected dialog yields an empty path, which the wizard can tell from a chosen file.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(title, QStringLiteral("指定委托协议文件"));
    EXPECT_EQ(shownIn, QDir(home.path() + QStringLiteral("/Documents")).absolutePath());
}

// Only a "luna" value of "1" turns the Luna property off; "0", an unknown value such as "x" and a
// missing entry all leave it on. Every row gets a wizard of its own, so no row sees the skin of
// the one before.
TEST_F(NewCaseWindow, SkinSetsTheTabsAndTheCancelPicture)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const struct
    {
        const char *name;
        // No value means that the key is left out of the skin altogether, which is a case apart
        // from an unknown text.
        std::optional<QString> luna;
        bool lunaFlag;
    } rows[] = {
        {"luna 0", QStringLiteral("0"), true},
        {"luna 1", QStringLiteral("1"), false},
        {"luna x", QStringLiteral("x"), true},
        {"luna missing", std::nullopt, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        frmNewCase w;
        TestSkin skin;
        if (r.luna)
            skin.info.insert(QStringLiteral("luna"), *r.luna);
        skin.info.insert(QStringLiteral("tabtheme"), QStringLiteral("visio"));
        skin.icons.insert(QStringLiteral("btn.cancel.gif"), QIcon(picture));
        w.SetSkin(&skin);
        auto *t = w.findChild<QTabWidget *>(QStringLiteral("tabNewCase"));
        EXPECT_EQ(t->property("Luna").toBool(), r.lunaFlag);
        EXPECT_EQ(t->tabShape(), QTabWidget::Triangular);
        EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->icon().isNull());
    }
    // No skin changes nothing.
    frmNewCase w;
    w.SetSkin(nullptr);
    auto *t = w.findChild<QTabWidget *>(QStringLiteral("tabNewCase"));
    // Not valid means that the property was never set. Reading it with toBool would give false
    // here as well and so could not tell "untouched" from "set to false".
    EXPECT_FALSE(t->property("Luna").isValid());
    EXPECT_EQ(t->tabShape(), QTabWidget::Rounded);
    EXPECT_TRUE(w.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->icon().isNull());
}

TEST_F(NewCaseWindow, WithoutAnOwnerNothingCountsAsStored)
{
    MessageRecorder messages;
    // Page 6 is the one page on which Finish is shown.
    tab->setCurrentIndex(6);
    finish->click();
    // Exactly one message for the failed finish; the draft save below brings the count to two, so
    // this one must hold first.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(wizard->InputOK());
    EXPECT_FALSE(wizard->CaseCreated());
    EXPECT_TRUE(ended.empty());
    save->click();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(wizard->InputOK());
    EXPECT_FALSE(wizard->CaseCreated());
    // The state is still 10, the draft's, after both attempts: the failed finish has not left its
    // own 30 in the record.
    EXPECT_EQ(wizard->Record().Data().caseStatus, 10);
}

TEST_F(NewCaseWindow, RefusedFinishLeavesTheDraftState)
{
    RecordingOwner owner;
    wizard->SetEvents(&owner);
    MessageRecorder messages;
    owner.addError = QStringLiteral("数据库拒绝了卷宗。");
    tab->setCurrentIndex(6);
    finish->click();
    // The owner's text is shown as it came, in a single message.
    EXPECT_EQ(messages.texts(), QStringList{owner.addError});
    EXPECT_FALSE(wizard->CaseCreated());
    EXPECT_EQ(wizard->Record().Data().caseStatus, 10);
    // The refused finish has already given the case its GUID. It is kept here to prove that the
    // next attempt reuses it instead of making a second one.
    const QString guid = wizard->caseguid();
    EXPECT_TRUE(guid.startsWith(u'{'));

    // A draft save afterwards writes a draft, with the same GUID, and counts as stored.
    owner.addError.clear();
    save->click();
    EXPECT_TRUE(wizard->InputOK());
    EXPECT_TRUE(wizard->CaseCreated());
    // Two calls in all: the refused finish stops before asking for a number, and a draft save does
    // not ask for one. The second is again an "add", since the first one stored nothing.
    ASSERT_EQ(owner.calls.size(), 2u);
    EXPECT_EQ(owner.calls[0].event, QStringLiteral("add"));
    EXPECT_EQ(owner.calls[0].status, QStringLiteral("30"));
    EXPECT_EQ(owner.calls[1].event, QStringLiteral("add"));
    EXPECT_EQ(owner.calls[1].status, QStringLiteral("10"));
    EXPECT_EQ(owner.calls[1].guid, guid);

    // The stored case is updated from now on; a refused update keeps the draft state too.
    owner.updateError = QStringLiteral("更新失败");
    finish->click();
    // The last call is the update itself, so a refused update does not go on to ask for a number
    // either.
    EXPECT_EQ(owner.calls.back().event, QStringLiteral("update"));
    EXPECT_EQ(owner.calls.back().status, QStringLiteral("30"));
    EXPECT_EQ(wizard->Record().Data().caseStatus, 10);
    // The draft save that succeeded has not closed the wizard either; the user can go on editing.
    EXPECT_TRUE(ended.empty());
}

TEST_F(NewCaseWindow, FinishStoresAsksTheNumberAndShowsIt)
{
    RecordingOwner owner;
    wizard->SetEvents(&owner);
    MessageRecorder messages;
    // Storing succeeds and only the numbering fails. The case then counts as created, but the
    // input is not confirmed and no number is set.
    owner.numberError = QStringLiteral("编号规则出错");
    tab->setCurrentIndex(6);
    finish->click();
    EXPECT_EQ(messages.texts(), QStringList{owner.numberError});
    EXPECT_TRUE(wizard->CaseCreated());
    EXPECT_TRUE(wizard->CaseID().isEmpty());
    EXPECT_FALSE(wizard->InputOK());

    // The next finish updates the stored case and asks again.
    owner.numberError.clear();
    // Must come before the click, which returns only after the created window has been answered.
    AnswerCreatedWindow();
    finish->click();
    // The first finish made the calls 0 and 1, add and number; the second made 2 and 3, update and
    // number. The same GUID in 0 and 2 shows that no second case was created.
    ASSERT_EQ(owner.calls.size(), 4u);
    EXPECT_EQ(owner.calls[2].event, QStringLiteral("update"));
    EXPECT_EQ(owner.calls[2].guid, owner.calls[0].guid);
    EXPECT_EQ(owner.calls[3].event, QStringLiteral("number"));
    // Also fails if the window never appeared, as shownNumber then has no value.
    EXPECT_EQ(shownNumber, owner.number);
    EXPECT_EQ(wizard->CaseID(), owner.number);
    EXPECT_EQ(FindControl<QLineEdit>(wizard, "txtCaseID")->text(), owner.number);
    EXPECT_TRUE(wizard->InputOK());
    // A single ending in all, so the first finish, the one without a number, left the wizard open.
    EXPECT_EQ(ended, std::vector<int>{QDialog::Accepted});
}

TEST_F(NewCaseWindow, CancelAsksWhetherToSave)
{
    const struct
    {
        const char *name;
        pelk::MessageAnswer answer;
        QString storeError;
        bool hidden;
        // How many calls the owner must have received. A refused save counts too, because it is
        // recorded before it is refused.
        size_t stores;
    } rows[] = {
        {"cancel stays", pelk::MessageAnswer::Cancel, {}, false, 0},
        {"no leaves unsaved", pelk::MessageAnswer::No, {}, true, 0},
        {"yes saves and leaves", pelk::MessageAnswer::Yes, {}, true, 1},
        {"yes with a refused save stays", pelk::MessageAnswer::Yes, QStringLiteral("拒绝"), false, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // A wizard for each row, as some answers end it; the fixture's own one is not used here.
        FrameWizard w;
        RecordingOwner owner;
        owner.addError = r.storeError;
        w.SetEvents(&owner);
        int endings = 0;
        QObject::connect(&w, &QDialog::finished, [&endings](int) { ++endings; });
        MessageRecorder messages(r.answer);
        w.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        // At least one and not exactly one: with a refused save more messages may follow the
        // question, which is therefore taken from the front.
        ASSERT_GE(messages.shown.size(), 1u);
        const pelk::MessageRequest &asked = messages.shown.front();
        EXPECT_EQ(asked.text, QStringLiteral("退出前需要保存卷宗数据吗？"));
        EXPECT_EQ(asked.title, QStringLiteral("新建卷宗"));
        EXPECT_EQ(asked.buttons, pelk::MessageButtons::YesNoCancel);
        EXPECT_EQ(asked.defaultButton, 2);
        EXPECT_EQ(endings, r.hidden ? 1 : 0);
        EXPECT_EQ(owner.calls.size(), r.stores);
        if (r.stores) {
            // Leaving with "yes" stores a draft, 10, and not a finished case, 30.
            EXPECT_EQ(owner.calls.front().status, QStringLiteral("10"));
        }
        // Cancel never confirms the input.
        EXPECT_FALSE(w.InputOK());
    }
}

TEST(NewCaseOKWindow, ShowsTheNumberSetBeforeLoading)
{
    {
        frmNewCaseOK w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("卷宗创建成功"));
        w.SetCaseID(QStringLiteral("2024-民-0001"));
        // Load copies the number into the label. The number set after it must not reach the label,
        // neither at once nor by the later show(), which would turn 0001 into 0002 if it loaded
        // again.
        w.Load();
        w.SetCaseID(QStringLiteral("2024-民-0002"));
        auto *number = w.findChild<QLabel *>(QStringLiteral("lblCaseID"));
        EXPECT_EQ(number->text(), QStringLiteral("2024-民-0001"));
        EXPECT_EQ(number->palette().color(QPalette::WindowText), QColor(160, 210, 7));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label9"))->text(), QStringLiteral("卷宗信息创建成功，卷宗编号为："));
        w.show();
        EXPECT_EQ(number->text(), QStringLiteral("2024-民-0001"));
        // The picture of the window is written only when this variable names a folder; an ordinary
        // run leaves no file behind.
        const QString shots = qEnvironmentVariable("PELK_SHOTS_DIR");
        if (!shots.isEmpty())
            w.grab().save(shots + QStringLiteral("/frmNewCaseOK.png"));
        w.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        EXPECT_FALSE(w.isVisible());
    }
    {
        // The first showing loads it: a number set afterwards is not shown.
        frmNewCaseOK w;
        w.show();
        w.SetCaseID(QStringLiteral("2024-民-0003"));
        EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblCaseID"))->text().isEmpty());
    }
}
