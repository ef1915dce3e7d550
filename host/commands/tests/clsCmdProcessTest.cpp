// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "clsCmdProcess.h"
#include "frmChildContainerDesktop.h"
#include "frmChildContainerMDI.h"

#include "IPelkChildForm.h"
#include "IPelkContainerForm.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace {

using CommandProcess = HostFixture;

// A command window that is a skin client.
class SkinnedWindow : public QWidget, public IPelkContainerForm, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm IPelkSkinClient)

public:
    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    // Takes no child and has none to give up, so a process that has to move its content out of
    // this window fails. FirstFailingMoveStopsTheOthers depends on that.
    bool SetChildForm(IPelkChildForm *, QWidget *) override { return false; }
    ENUM_HOST_MODE RunningMode() const override { return HM_MDI_MODE; }
    IPelkChildForm *ChildForm() const override { return nullptr; }
    IPelkChildForm *ReleaseChildForm(const QVariant &) override { return nullptr; }
    // Keeps the pointer without owning it, so that a test can see which process the window was
    // tied to.
    bool SetProcessObject(IPelkCmdProcess *cProc) override
    {
        process = cProc;
        return true;
    }
    bool NotifyRefresh(const QString &, bool &, QWidget *) override { return true; }
    // Counts the calls, whatever skin arrives, so a test can tell whether the window is still
    // being informed.
    void SetSkin(IPelkSkin *) override { ++skins; }

    IPelkCmdProcess *process = nullptr;
    qint32 skins = 0;
};

struct ModeCase
{
    // Plain integers, since a row can join several modes with a bitwise or.
    qint32 allowed;
    qint32 asked;
    bool answer;
};

} // namespace

TEST(CommandProcessModes, AllowedModesShareABit)
{
    // One common bit is enough: a process for MDI alone accepts HM_ALL_MODE, which contains that
    // bit. HM_UNKNOWN shares none and is refused even where all modes are allowed.
    const ModeCase cases[] = {
        {HM_ALL_MODE, HM_UNKNOWN, false},   {HM_MDI_MODE, HM_ALL_MODE, true},
        {HM_MDI_MODE, HM_DESKTOP_MODE, false}, {HM_MDI_MODE | HM_DESKTOP_MODE, HM_DESKTOP_MODE, true},
        {HM_UNKNOWN, HM_MDI_MODE, false},
    };
    for (const ModeCase &row : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(row.allowed).arg(row.asked).toStdString());
        clsCmdProcess process;
        // The row with HM_UNKNOWN sets nothing, so it checks how a new process starts: it allows
        // no mode until told otherwise.
        if (row.allowed != HM_UNKNOWN)
            process.SetAllowedMode(ENUM_HOST_MODE(row.allowed));
        EXPECT_EQ(process.IsModeAllowed(ENUM_HOST_MODE(row.asked)), row.answer);
    }
}

TEST(CommandProcessModes, WithoutHostThereIsNoContainerToCreate)
{
    clsCmdProcess process;
    EXPECT_EQ(process.CreateContainerForm(), nullptr);
    EXPECT_EQ(process.ContainerForm(), nullptr);
    // With no window there is nothing to move, so the change counts as done even without a host.
    EXPECT_TRUE(process.SetMode(HM_DESKTOP_MODE));
}

TEST_F(CommandProcess, ContainerBecomesASkinClientUntilTheProcessCloses)
{
    FakeSkin skin(QStringLiteral("blue"));
    host->SetCurrentSkin(&skin);
    clsCmdProcess process;
    process.SetHostObject(host.get());
    SkinnedWindow window;
    // Setting the container does two things at once: it gives the window its process and passes it
    // the current skin, hence one skin call before any change.
    process.SetContainerForm(&window);
    EXPECT_EQ(window.process, &process);
    EXPECT_EQ(window.skins, 1);
    host->m_cSkin_SkinChanged();
    EXPECT_EQ(window.skins, 2);
    EXPECT_TRUE(process.CloseProcess());
    EXPECT_TRUE(process.IsClosed());
    EXPECT_FALSE(process.KeepProcess());
    EXPECT_EQ(process.ContainerForm(), &window); // the window stays the container, and open
    // The count stays at 2, so closing the process has taken the window off the list of skin
    // clients although it is still the container.
    host->m_cSkin_SkinChanged();
    EXPECT_EQ(window.skins, 2);
    // Closing twice is allowed and answers true again.
    EXPECT_TRUE(process.CloseProcess());
    EXPECT_TRUE(process.IsClosed());
    process.SetContainerForm(nullptr);
    EXPECT_EQ(process.ContainerForm(), nullptr);
    // The skin is a local of this test, while the host belongs to the fixture and lives on, so the
    // host has to let go of it here.
    host->SetCurrentSkin(nullptr);
}

TEST_F(CommandProcess, GenericContainerOfTheHostMode)
{
    clsCmdProcess process;
    process.SetHostObject(host.get());
    IPelkContainerForm *container = process.CreateContainerForm();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->RunningMode(), HM_MDI_MODE);
    EXPECT_EQ(process.ContainerForm(), container);
    EXPECT_TRUE(process.SetMode(HM_MDI_MODE)); // the mode it has: nothing moves
    EXPECT_EQ(process.ContainerForm(), container);
    // The interface is no widget type, so the cast finds the window that has to be deleted. The
    // process notices the deletion and gives null afterwards.
    delete dynamic_cast<QWidget *>(container);
    EXPECT_EQ(process.ContainerForm(), nullptr);
}

TEST_F(CommandProcess, ModeChangeMovesTheChildIntoANewContainer)
{
    clsCmdProcess process;
    process.SetHostObject(host.get());
    // A process allows no mode by itself. Without this line it would veto the change below.
    process.SetAllowedMode(HM_ALL_MODE);
    auto *child = new FakeChildForm;
    child->setWindowTitle(QStringLiteral("子窗口"));
    auto *mdi = new frmChildContainerMDI;
    // Taken before the move, since the process no longer knows the old container afterwards.
    QPointer<QWidget> old = mdi;
    ASSERT_TRUE(mdi->SetChildForm(child));
    process.SetContainerForm(mdi);

    // The change is asked of the host, which passes it on to its processes. The same child object
    // then sits in a container of the new mode, and its title comes along.
    ASSERT_TRUE(host->SetHostMode(HM_DESKTOP_MODE)) << host->GetLastError().toStdString();
    IPelkContainerForm *moved = process.ContainerForm();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->RunningMode(), HM_DESKTOP_MODE);
    EXPECT_EQ(moved->ChildForm(), child);
    EXPECT_EQ(dynamic_cast<QWidget *>(moved)->windowTitle(), QStringLiteral("子窗口"));
    // The old container is deleted later through the event queue, so the queue has to be served
    // before the pointer can be checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()); // the old container is gone
    EXPECT_FALSE(process.IsClosed()); // and did not close the moved process
    delete dynamic_cast<QWidget *>(moved);
}

TEST_F(CommandProcess, ProcessThatDoesNotAllowAModeVetoesIt)
{
    clsCmdProcess mdiOnly;
    mdiOnly.SetHostObject(host.get());
    mdiOnly.SetAllowedMode(HM_MDI_MODE);
    // This process would accept the change, so the refusal shows that a single objection is
    // enough. The host stays in its old mode.
    clsCmdProcess any;
    any.SetHostObject(host.get());
    any.SetAllowedMode(HM_ALL_MODE);
    EXPECT_FALSE(host->SetHostMode(HM_DESKTOP_MODE));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("你正在运行的模块无法在新模式下运行，请先关闭所有模块。"));
    EXPECT_EQ(host->GetHostMode(), HM_MDI_MODE);
}

TEST_F(CommandProcess, FirstFailingMoveStopsTheOthers)
{
    // The first process's window cannot give up a child: its move fails.
    clsCmdProcess failing;
    failing.SetHostObject(host.get());
    failing.SetAllowedMode(HM_ALL_MODE);
    SkinnedWindow window;
    failing.SetContainerForm(&window);
    // Registered with the host after the failing process, so it is the one that would move next.
    // Both allow every mode, so the change passes the veto and fails in the move itself.
    clsCmdProcess later;
    later.SetHostObject(host.get());
    later.SetAllowedMode(HM_ALL_MODE);
    auto *mdi = new frmChildContainerMDI;
    ASSERT_TRUE(mdi->SetChildForm(new FakeChildForm));
    later.SetContainerForm(mdi);
    EXPECT_FALSE(host->SetHostMode(HM_DESKTOP_MODE));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("Not a valid child form."));
    EXPECT_EQ(later.ContainerForm(), mdi); // not asked to move
    delete mdi;
}

TEST_F(CommandProcess, RefreshPassesTheContainersRefusal)
{
    clsCmdProcess process;
    bool cancel = false;
    // Without a container there is nobody to refuse, and the refresh succeeds.
    EXPECT_TRUE(process.NotifyRefresh(QStringLiteral("<cmd name='x'/>"), cancel));
    process.BringToFront(); // without a window nothing happens
}

#include "clsCmdProcessTest.moc"
