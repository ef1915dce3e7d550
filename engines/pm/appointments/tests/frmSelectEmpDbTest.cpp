// SPDX-License-Identifier: GPL-3.0-or-later
// The employee selection dialog on a seeded firm database of both backends: the list, the remembered
// choice under "SelectEmp", OK and Cancel.
#include "PMEngineDbFixture.h"

#include "frmSelectEmp.h"

#include "HostTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PcuDataCtrlHelper.h"

#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The tests seed and read the history under this name, so it must be the one the dialog itself
// uses; with any other, the checks on the remembered choice would look at an unrelated entry.
const QString kKey = QStringLiteral("SelectEmp");
// The contact that the row of kAdminEmp is expected to name. It is compared as text, so it has to
// match the seeded data in spelling and letter case.
const QString kAdminContact = QStringLiteral("{C7E60BC1-4624-466E-B983-715ECA5C7EF8}");

} // namespace

class PMSelectEmp : public PMOnFirmDatabase
{
protected:
    // A fatal assertion only leaves the function it stands in. Without the wrapper a failed base
    // SetUp would return here and the next line would go on to use the host.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        // The employees' list is the host's own, which its start-up registers.
        ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << host->GetLookupDataMgr()->GetLastError().toStdString();
    }

    // Loads the dialog but does not show it. The host goes in before Load, because the list and
    // the remembered choice are read through it, and so do the caption and prompt when asked for.
    std::unique_ptr<frmSelectEmp> Open(bool bTitled = false)
    {
        auto form = std::make_unique<frmSelectEmp>();
        form->SetHostObj(host.get());
        if (bTitled)
            form->SetTitle(QStringLiteral("选择律师"), QStringLiteral("请选择承办律师："));
        form->Load();
        return form;
    }

    // Reads the selection back as a GUID: the entry holds a key made from the GUID, which is
    // turned back here. No selection (index -1) gives an empty text, so the tests can compare both
    // outcomes with one string.
    static QString chosen(const frmSelectEmp &f)
    {
        return f.icEmp->currentIndex() < 0 ? QString() : PcuDataCtrlHelper::GetIDStringFromKey(f.icEmp->currentData(PcuDataCtrlHelper::KeyRole).toString());
    }
};

TEST_P(PMSelectEmp, TheFirstOKAsksForAChoiceThenRemembersIt)
{
    // Declared before the forms, so that it outlives them and also catches what they might show
    // while being destroyed.
    MessageRecorder messages;
    ASSERT_EQ(host->GetRegisteredHistoryData(kKey), QString());
    std::unique_ptr<frmSelectEmp> f = Open();
    // The focus check further down needs an active window: QApplication::focusWidget() answers
    // null when the application has none.
    ASSERT_TRUE(ShowActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QString());
    EXPECT_EQ(f->lblEmp->text(), QString());
    EXPECT_EQ(f->icEmp->currentIndex(), -1);
    // findData and findText answer -1 for a missing entry, so 0 or more means listed. The text
    // looked up next shows how an entry reads: the employee's id, a space, the name.
    EXPECT_GE(f->icEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(kAdminEmp), PcuDataCtrlHelper::KeyRole), 0);
    EXPECT_GE(f->icEmp->findText(QStringLiteral("E2 王律师")), 0);
    // click() does not move the focus by itself. Starting from Cancel proves that it is the
    // refused OK which puts the focus into the list.
    f->cmdCancel->setFocus();
    f->cmdOK->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请从列表中选择一位。")});
    EXPECT_EQ(QApplication::focusWidget(), f->icEmp);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->InputOK());
    EXPECT_EQ(host->GetRegisteredHistoryData(kKey), QString());

    messages.shown.clear();
    // Selected by key and not by position, so the order of the list does not matter to the test.
    f->icEmp->setCurrentIndex(f->icEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(kOtherEmp), PcuDataCtrlHelper::KeyRole));
    f->cmdOK->click();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->InputOK());
    QString guid;
    QString row;
    f->GetEmpData(guid, row);
    EXPECT_EQ(guid, kOtherEmp);
    // Compared as a whole text, so the order of the columns counts too. An employee without a
    // person contact still carries contact_guid, with an empty value.
    EXPECT_EQ(row, QStringLiteral("<row><col name=\"emp_guid\" value=\"") + kOtherEmp +
                       QStringLiteral("\"/><col name=\"emp_id\" value=\"E2\"/><col name=\"emp_name\" value=\"王律师\"/>"
                                      "<col name=\"contact_guid\" value=\"\"/></row>"));
    EXPECT_EQ(host->GetRegisteredHistoryData(kKey), kOtherEmp);
    f->Unload();

    // Next time the choice is preselected, under the given caption and prompt; the row carries the
    // chosen employee's person contact.
    std::unique_ptr<frmSelectEmp> again = Open(true);
    EXPECT_EQ(again->windowTitle(), QStringLiteral("选择律师"));
    EXPECT_EQ(again->lblEmp->text(), QStringLiteral("请选择承办律师："));
    // This is a new form object, so the selection can only have come from the history that the
    // first form's OK wrote.
    EXPECT_EQ(chosen(*again), kOtherEmp);
    again->icEmp->setCurrentIndex(again->icEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(kAdminEmp), PcuDataCtrlHelper::KeyRole));
    again->cmdOK->click();
    // guid and row still hold the first form's answer, so the checks below also show that
    // GetEmpData replaces what it is given.
    again->GetEmpData(guid, row);
    PcuGeneralItems cols;
    ASSERT_TRUE(cols.Parse(row));
    EXPECT_EQ(cols.GetItemValueByName(QStringLiteral("emp_id")), QStringLiteral("0000"));
    EXPECT_EQ(cols.GetItemValueByName(QStringLiteral("emp_name")), QStringLiteral("系统管理员"));
    EXPECT_EQ(cols.GetItemValueByName(QStringLiteral("contact_guid")), kAdminContact);
    EXPECT_EQ(host->GetRegisteredHistoryData(kKey), kAdminEmp);
}

// What the remembered choice preselects: nothing remembered, an employee gone since, one listed; a
// GUID given before the load gives way to it.
TEST_P(PMSelectEmp, TheRememberedEmployeeIsPreselectedWhileListed)
{
    // One round of the loop: the GUID put into the history and the one expected to be selected
    // after the load. An empty selected stands for no selection at all.
    struct Case
    {
        const char *name;
        QString remembered;
        QString selected;
    };
    // The last case stores the GUID in lower case. The list still finds the employee, so chosen()
    // gives kAdminEmp in the list's spelling, while GetEmpData below answers the lower-case text
    // as it was remembered.
    const QList<Case> cases{
        {"first use", {}, {}},
        {"gone since", Guid('E', 9), {}},
        {"listed", kOtherEmp, kOtherEmp},
        {"listed, other letter case", kAdminEmp.toLower(), kAdminEmp},
    };
    MessageRecorder messages;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites what the round before left, including with an empty text for the first use.
        host->RegisterHistoryData(kKey, c.remembered);
        auto f = std::make_unique<frmSelectEmp>();
        f->SetHostObj(host.get());
        // Kept past the load, this GUID would select the administrator in the first two cases,
        // where nothing may be selected.
        f->SetEmpGUID(kAdminEmp);
        f->Load();
        EXPECT_EQ(chosen(*f), c.selected);
        // Filled beforehand, so that an empty answer is known to have been written by GetEmpData
        // and not merely left over.
        QString guid = QStringLiteral("x");
        QString row = QStringLiteral("x");
        f->GetEmpData(guid, row);
        // The remembered GUID is handed out even when its employee is no longer listed; the row
        // stays empty because no OK has been given.
        EXPECT_EQ(guid, c.remembered);
        EXPECT_EQ(row, QString());
        f->Unload();
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Cancel, the frame or Escape store nothing: the history stays, and GetEmpData hands out the GUID
// of the load and no row.
TEST_P(PMSelectEmp, CancelStoresNothing)
{
    MessageRecorder messages;
    for (const char *how : {"cancel", "escape", "frame"}) {
        SCOPED_TRACE(how);
        // Set again in each round, so that one way of leaving cannot hide what another has stored.
        host->RegisterHistoryData(kKey, kAdminEmp);
        std::unique_ptr<frmSelectEmp> f = Open();
        ASSERT_TRUE(ShowActive(f.get()));
        // The selection must differ from the remembered employee. With kAdminEmp remembered and
        // kOtherEmp selected, a store by mistake would show as kOtherEmp in the history and in
        // GetEmpData.
        f->icEmp->setCurrentIndex(f->icEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(kOtherEmp), PcuDataCtrlHelper::KeyRole));
        if (qstrcmp(how, "cancel") == 0)
            f->cmdCancel->click();
        else if (qstrcmp(how, "escape") == 0)
            QTest::keyClick(f.get(), Qt::Key_Escape);
        else
            f->close();
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(f->InputOK());
        QString guid;
        QString row = QStringLiteral("x");
        f->GetEmpData(guid, row);
        EXPECT_EQ(guid, kAdminEmp);
        EXPECT_EQ(row, QString());
        EXPECT_EQ(host->GetRegisteredHistoryData(kKey), kAdminEmp);
        f->Unload();
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Enter in the list moves on and chooses nothing; the texts fit their controls.
TEST_P(PMSelectEmp, EnterMovesOnAndTheTextsFit)
{
    MessageRecorder messages;
    std::unique_ptr<frmSelectEmp> f = Open(true);
    ASSERT_TRUE(ShowActive(f.get()));
    f->icEmp->setFocus();
    QTest::keyClick(f->icEmp, Qt::Key_Return);
    // Return hands the focus on to Cancel. Had it pressed OK instead, the dialog would have closed
    // or asked for a choice, which the checks on visibility, InputOK and the messages would show.
    EXPECT_EQ(QApplication::focusWidget(), f->cmdCancel);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->InputOK());
    // The least width is 5040/1440 = 3.5 inches at the screen's logical resolution, for example
    // 336 pixels at 96 dpi.
    EXPECT_GE(f->width(), 5040 * f->logicalDpiX() / 1440);
    EXPECT_LE(f->lblEmp->fontMetrics().horizontalAdvance(f->lblEmp->text()), f->lblEmp->contentsRect().width());
    for (QPushButton *button : {f->cmdOK, f->cmdCancel})
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width()) << button->objectName().toStdString();
    EXPECT_EQ(f->cmdOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(f->cmdCancel->text(), QStringLiteral("取消"));
    GrabForReview(f.get(), QStringLiteral("frmSelectEmp"));
    EXPECT_EQ(messages.texts(), QStringList());
}

// The skin's icons on the two buttons; a skin without them leaves the buttons as they were.
TEST_P(PMSelectEmp, TheSkinDecoratesTheButtons)
{
    std::unique_ptr<frmSelectEmp> f = Open();
    FakeSkin skin(QStringLiteral("blue"));
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    // Only the Cancel icon exists at first, so one call of SetSkin shows both cases: a button that
    // gets its icon and one whose icon is missing.
    skin.icons.insert(QStringLiteral("btn.cancel.gif"), QIcon(picture));
    f->SetSkin(&skin);
    EXPECT_TRUE(f->cmdOK->icon().isNull());
    EXPECT_FALSE(f->cmdCancel->icon().isNull());
    // The OK icon was asked for, with this mask, although the skin did not have it.
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.ok.gif")), QStringLiteral("@pic"));
    skin.icons.insert(QStringLiteral("btn.ok.gif"), QIcon(picture));
    f->SetSkin(&skin);
    EXPECT_FALSE(f->cmdOK->icon().isNull());
    FakeSkin bare(QStringLiteral("bare"));
    // By now both buttons carry icons, so this shows that a missing icon does not clear an earlier
    // one.
    f->SetSkin(&bare);
    EXPECT_FALSE(f->cmdOK->icon().isNull());
    EXPECT_FALSE(f->cmdCancel->icon().isNull());
    f->Unload();
}

// Runs the tests above once for each backend; a TEST_P suite that is not instantiated runs
// nothing.
INSTANTIATE_TEST_SUITE_P(Backends, PMSelectEmp, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
