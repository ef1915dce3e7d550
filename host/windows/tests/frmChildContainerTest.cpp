// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "clsCmdProcess.h"
#include "frmChildContainerDesktop.h"
#include "frmChildContainerMDI.h"

#include "IPelkChildForm.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabWidget>

namespace {

// Takes both kinds of child container through their life: refusing what is no window, placing a
// child form, giving it back, and closing with or without the child's consent. NotAWindow
// implements the child interface on a plain QObject, so SetChildForm has to look beyond the
// interface to refuse it. FakeChildForm counts how often it was asked and can veto, and
// clsCmdProcess, once it has been given the container, tells whether that has closed. Closed
// containers are deleted through the event queue, which the tests empty by hand.
class NotAWindow : public QObject, public IPelkChildForm
{
    Q_OBJECT
    Q_INTERFACES(IPelkChildForm)

public:
    bool QueryUnload(bool &) override { return true; }
    bool GetInfo(QString &) override { return true; }
    void SetContainerHWnd(QWidget *) override {}
};

} // namespace

TEST(ChildContainer, ModesAndCaptions)
{
    frmChildContainerMDI mdi;
    frmChildContainerDesktop desktop;
    EXPECT_EQ(mdi.RunningMode(), HM_MDI_MODE);
    EXPECT_EQ(desktop.RunningMode(), HM_DESKTOP_MODE);
    EXPECT_EQ(mdi.windowTitle(), QStringLiteral("Form Container MDI"));
    EXPECT_EQ(desktop.windowTitle(), QStringLiteral("Form Container Desktop"));
    EXPECT_EQ(mdi.objectName(), QStringLiteral("frmChildContainerMDI"));
    auto *layer = mdi.findChild<QTabWidget *>(QStringLiteral("tabLayer"));
    ASSERT_NE(layer, nullptr);
    // The tab layer stays hidden while the container is empty; placing a child is what shows it.
    EXPECT_TRUE(layer->isHidden());
    bool cancel = false;
    EXPECT_TRUE(mdi.NotifyRefresh(QStringLiteral("<cmd name='x'/>"), cancel));
    EXPECT_FALSE(cancel);
}

TEST(ChildContainer, RefusesWhatIsNoChildWindow)
{
    frmChildContainerDesktop container;
    EXPECT_FALSE(container.SetChildForm(nullptr));
    EXPECT_EQ(container.GetLastError(), QStringLiteral("Not a valid child form."));
    NotAWindow object;
    EXPECT_FALSE(container.SetChildForm(&object));
    EXPECT_EQ(container.GetLastError(), QStringLiteral("Not a valid child form."));
    EXPECT_EQ(container.ChildForm(), nullptr);
}

TEST(ChildContainer, PlacesTheChildAndTakesItsCaption)
{
    auto *container = new frmChildContainerDesktop;
    auto *child = new FakeChildForm;
    child->setWindowTitle(QStringLiteral("卷宗"));
    child->resize(300, 200);
    QWidget owner;
    ASSERT_TRUE(container->SetChildForm(child, &owner)) << container->GetLastError().toStdString();
    EXPECT_EQ(container->ChildForm(), child);
    EXPECT_EQ(container->windowTitle(), QStringLiteral("卷宗"));
    EXPECT_EQ(child->infoAsked, 1);
    EXPECT_TRUE(container->isVisible());
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(container->parentWidget(), &owner);
    EXPECT_TRUE(container->findChild<QTabWidget *>(QStringLiteral("tabLayer"))->isVisible());

    // The child comes back hidden and without a parent, so the container no longer deletes it and
    // the test has to do so itself.
    EXPECT_EQ(container->ReleaseChildForm(false), child);
    EXPECT_EQ(container->ChildForm(), nullptr);
    EXPECT_EQ(child->parentWidget(), nullptr);
    EXPECT_FALSE(child->isVisible());
    delete child;
    delete container;
}

TEST(ChildContainer, MdiContainerGoesIntoTheMdiArea)
{
    QWidget mainWindow;
    auto *area = new QMdiArea(&mainWindow);
    auto *container = new frmChildContainerMDI;
    // The owner passed is the main window, not the area inside it, yet the container ends up as
    // the widget of a sub window there. All of it goes with mainWindow.
    ASSERT_TRUE(container->SetChildForm(new FakeChildForm, &mainWindow));
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().first()->widget(), container);
}

TEST(ChildContainer, ChildThatVetoesKeepsTheContainerOpen)
{
    auto *container = new frmChildContainerDesktop;
    QPointer<frmChildContainerDesktop> alive = container;
    auto *child = new FakeChildForm;
    child->veto = true;
    ASSERT_TRUE(container->SetChildForm(child));
    clsCmdProcess process;
    process.SetContainerForm(container);
    EXPECT_FALSE(container->close());
    EXPECT_EQ(child->asked, 1);
    EXPECT_FALSE(process.IsClosed());
    EXPECT_EQ(container->ChildForm(), child);

    child->veto = false;
    EXPECT_TRUE(container->close());
    EXPECT_TRUE(process.IsClosed());
    // close() only posts the deletion. No event loop runs here, so the posted event is sent by
    // hand before the pointer can be seen to turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(ChildContainer, ProgramUnloadDoesNotAskTheChild)
{
    auto *container = new frmChildContainerMDI;
    auto *child = new FakeChildForm;
    child->veto = true;
    ASSERT_TRUE(container->SetChildForm(child));
    clsCmdProcess process;
    process.SetContainerForm(container);
    container->Unload();
    // The child would have vetoed; a count of 0 shows that Unload closed the container without
    // putting the question at all.
    EXPECT_EQ(child->asked, 0);
    EXPECT_TRUE(process.IsClosed());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

#include "frmChildContainerTest.moc"
