// SPDX-License-Identifier: GPL-3.0-or-later
// The help commands open the installed user's manual in the program's help window, each at its pane,
// and each pane finds a page by a word.
#include "HostTestSupport.h"

#include "frmHelp.h"
#include "HostMduPelk.h"
#include "mdiMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QTextDocument>
#include <QtHelp/QHelpContentWidget>
#include <QtHelp/QHelpEngine>
#include <QtHelp/QHelpIndexWidget>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextBrowser>

#include <functional>

namespace {

const QString kHelpName = QStringLiteral("鹭汀衡卷管理系统使用手册");

// The host with "@ui" as the program configures it, a user logged on and a main window; the root
// folder of the installation is the fixture's own.
class HostHelpCommands : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The program's own command configuration, which enables the help commands.
        option->SetOption(QStringLiteral("configfolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/config"),
                          QStringLiteral("general"), QStringLiteral("system"));
        UseLibraries(QStringLiteral("<libs>") +
                     LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=hostcmd.cfg")}) + QStringLiteral("</libs>"));
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        host->SetHostMainForm(&mainForm);
        root = phost::mduPELK::GetRootFolder();
        ASSERT_FALSE(root.isEmpty());
        ASSERT_TRUE(QDir().mkpath(root));
    }

    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmHelp *>(window))
                delete window;
        }
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    // The help file as the build made it, installed where the program looks for it.
    void InstallManual()
    {
        for (const char *suffix : {".qhc", ".qch"}) {
            const QString name = kHelpName + QLatin1String(suffix);
            QFile::remove(root + name);
            ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_HELP_DIR "/") + name, root + name)) << name.toStdString();
        }
    }

    static QList<frmHelp *> HelpWindows()
    {
        QList<frmHelp *> found;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *help = qobject_cast<frmHelp *>(window))
                found.append(help);
        }
        return found;
    }

    static QString PageText(frmHelp *help)
    {
        return help->findChild<QTextBrowser *>(QStringLiteral("txtPage"))->toPlainText();
    }

    FakeMainForm mainForm;
    QString root;
};

// A picture of the window as the user sees it: its size, and more than a blank window's few colours.
void ExpectShownWindow(QWidget *window, const QString &sName)
{
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window->size() * window->devicePixelRatio());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20) << sName.toStdString();
    GrabForReview(window, sName);
}

// Chinese text reaches an input as the input method commits it.
void TypeChinese(QWidget *input, const QString &sText)
{
    QInputMethodEvent typed;
    typed.setCommitString(sText);
    QApplication::sendEvent(input, &typed);
}

struct PaneCase
{
    const char *name;
    QString cmd;
    frmHelp::Pane pane;
    // Finds a page by a word through the pane; answers the word.
    std::function<QString(frmHelp *)> find;
    QString page;
};

TEST_F(HostHelpCommands, EachHelpCommandOpensTheInstalledManualAtItsPaneWhichFindsAPageByAWord)
{
    InstallManual();
    const PaneCase cases[] = {
        {"contents", QStringLiteral("help.content"), frmHelp::Pane::Contents,
         [](frmHelp *help) {
             auto *contents = help->findChild<QHelpContentWidget *>(QStringLiteral("tvContents"));
             // The contents are read in a thread of their own.
             EXPECT_TRUE(QTest::qWaitFor([&] { return contents->model()->rowCount() > 0; }));
             const QModelIndexList found = contents->model()->match(
                 contents->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("设置律所"), 1,
                 Qt::MatchExactly | Qt::MatchRecursive);
             EXPECT_EQ(found.size(), 1);
             if (found.isEmpty())
                 return QString();
             contents->setCurrentIndex(found.constFirst());
             QTest::keyClick(contents, Qt::Key_Return);
             return QStringLiteral("人事管理");
         },
         QStringLiteral("/manual/pages/02-firm.html")},
        {"index", QStringLiteral("help.index"), frmHelp::Pane::Index,
         [](frmHelp *help) {
             auto *index = help->findChild<QHelpIndexWidget *>(QStringLiteral("lvIndex"));
             EXPECT_TRUE(QTest::qWaitFor([&] { return index->model()->rowCount() > 0; }));
             auto *input = help->findChild<QLineEdit *>(QStringLiteral("txtIndex"));
             EXPECT_TRUE(input->hasFocus());
             TypeChinese(input, QStringLiteral("秒表"));
             QTest::keyClick(input, Qt::Key_Return);
             return QStringLiteral("秒表");
         },
         QStringLiteral("/manual/pages/06-fees.html")},
        {"search", QStringLiteral("help.search"), frmHelp::Pane::Search,
         [](frmHelp *help) {
             auto *input = help->findChild<QLineEdit *>(QStringLiteral("txtSearch"));
             EXPECT_TRUE(input->hasFocus());
             // A word in the middle of a sentence, as Chinese text has no spaces to part it.
             TypeChinese(input, QStringLiteral("跳过数字"));
             QTest::mouseClick(help->findChild<QPushButton *>(QStringLiteral("cmdSearch")), Qt::LeftButton);
             auto *results = help->findChild<QListWidget *>(QStringLiteral("lvSearchResults"));
             EXPECT_EQ(results->count(), 1);
             if (results->count() > 0) {
                 EXPECT_EQ(results->item(0)->text(), QStringLiteral("设置律所"));
             }
             QTest::keyClick(results, Qt::Key_Return);
             return QStringLiteral("跳过数字");
         },
         QStringLiteral("/manual/pages/02-firm.html")},
    };
    for (const PaneCase &c : cases) {
        SCOPED_TRACE(c.name);
        messages->shown.clear();
        ASSERT_TRUE(host->RunCmd(Cmd(c.cmd))) << host->GetLastError().toStdString();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
        // One window serves the three commands.
        const QList<frmHelp *> windows = HelpWindows();
        ASSERT_EQ(windows.size(), 1);
        frmHelp *help = windows.constFirst();
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->parentWidget(), mainForm.HostWindow());
        EXPECT_EQ(QFileInfo(help->CollectionFile()), QFileInfo(root + kHelpName + QStringLiteral(".qhc")));
        EXPECT_EQ(help->CurrentPane(), c.pane);
        // It opens at the table of contents.
        if (qstrcmp(c.name, "contents") == 0) {
            EXPECT_EQ(help->CurrentPage().path(), QStringLiteral("/manual/pages/index.html"));
        }
        const QString word = c.find(help);
        EXPECT_EQ(help->CurrentPage().path(), c.page);
        EXPECT_TRUE(PageText(help).contains(word)) << word.toStdString();
        ExpectShownWindow(help, QStringLiteral("help-") + QLatin1String(c.name));
    }
}

TEST_F(HostHelpCommands, ManualOpensAtItsChaptersAndReadsItsPicturesFromTheHelpFile)
{
    InstallManual();
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("help.content"))));
    frmHelp *help = HelpWindows().value(0);
    ASSERT_NE(help, nullptr);
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("txtPage"));
    // Each chapter of the table of contents is a link to a page of the collection.
    const QStringList chapters = {QStringLiteral("开始使用"), QStringLiteral("设置律所"), QStringLiteral("桌面与查找"),
                                  QStringLiteral("联系人与利益冲突检查"), QStringLiteral("卷宗"),
                                  QStringLiteral("收费、付款和计费小时"), QStringLiteral("文档、记录和资料"),
                                  QStringLiteral("日程、任务和提醒"), QStringLiteral("结案、归档和恢复卷宗"),
                                  QStringLiteral("报表和统计图表"), QStringLiteral("系统管理"), QStringLiteral("常见问题")};
    for (const QString &chapter : chapters) {
        SCOPED_TRACE(chapter.toStdString());
        EXPECT_TRUE(PageText(help).contains(chapter));
    }
    // The first chapter's picture of the logon window is read from the collection.
    ASSERT_TRUE(help->ShowPage(QUrl(QStringLiteral("qthelp://cn.luting.pelk.manual/manual/pages/01-start.html"))));
    const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../images/logon.png")));
    EXPECT_FALSE(QImage::fromData(picture.toByteArray()).isNull());
    // A page that is not in the collection is not shown.
    EXPECT_FALSE(help->ShowPage(QUrl(QStringLiteral("qthelp://cn.luting.pelk.manual/manual/pages/none.html"))));
    EXPECT_EQ(help->CurrentPage().path(), QStringLiteral("/manual/pages/01-start.html"));
}

// A page of the manual shows pictures of the help file only: a picture named by a local address, bare,
// file: or relative to the program's folder, is never read from the disk.
TEST_F(HostHelpCommands, PagesReadNoPictureFromOutsideTheHelpFile)
{
    InstallManual();
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("help.content"))));
    frmHelp *help = HelpWindows().value(0);
    ASSERT_NE(help, nullptr);
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("txtPage"));
    ASSERT_NE(browser, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("secret.png"));
    // Large enough that a page laid out around it could not hide it.
    QImage secret(600, 500, QImage::Format_RGB32);
    secret.fill(Qt::red);
    ASSERT_TRUE(secret.save(picture));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const QString &address : {QUrl::fromLocalFile(picture).toString(), picture, QStringLiteral("secret.png")}) {
        SCOPED_TRACE(address.toStdString());
        browser->setHtml(QStringLiteral("<p>x</p><img src=\"%1\">").arg(address));
        EXPECT_LT(browser->document()->size().height(), 200.0);
        EXPECT_LT(browser->document()->idealWidth(), 200.0);
    }
    QDir::setCurrent(previous);
}

TEST_F(HostHelpCommands, HelpCommandsWithoutTheInstalledManualNameTheMissingFile)
{
    for (const char *cmd : {"help.content", "help.index", "help.search"}) {
        SCOPED_TRACE(cmd);
        messages->shown.clear();
        host->RunCmd(Cmd(QString::fromLatin1(cmd)));
        EXPECT_EQ(messages->texts(),
                  QStringList{QStringLiteral("找不到帮助文件：") + root + kHelpName + QStringLiteral(".qhc")});
        EXPECT_TRUE(HelpWindows().isEmpty());
    }
}

// The main window with the head panel alone, as the program builds its menus.
class MainWithHeadPanel : public mdiMain
{
protected:
    QWidget *CreatePanel(qint32 nPaneId) override { return nPaneId == PaneHead ? mdiMain::CreatePanel(nPaneId) : nullptr; }
};

// The 帮助 menu of the main window opens the manual at each of its panes.
TEST_F(HostHelpCommands, TheHelpMenuOpensTheManualAtItsContentsIndexAndSearch)
{
    InstallManual();
    MainWithHeadPanel window;
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    host->SetHostMainForm(&window);
    auto *menu = window.findChild<QMenu *>(QStringLiteral("mnuHelp"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("帮助(&H)"));
    QStringList items;
    for (QAction *action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + u'=' + action->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("help.content=帮助主题(&C)"), QStringLiteral("help.index=帮助索引(&I)"),
                                  QStringLiteral("help.search=搜索帮助(&S)"), QStringLiteral("-"),
                                  QStringLiteral("help.techsupp=技术支持(&T)"), QStringLiteral("-"),
                                  QStringLiteral("help.about=关于(&A)...")}));
    const struct
    {
        const char *item;
        frmHelp::Pane pane;
    } rows[] = {{"help.index", frmHelp::Pane::Index}, {"help.search", frmHelp::Pane::Search},
                {"help.content", frmHelp::Pane::Contents}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        messages->shown.clear();
        QAction *action = menu->findChild<QAction *>(QString::fromLatin1(row.item));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
        const QList<frmHelp *> windows = HelpWindows();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows.constFirst()->parentWidget(), &window);
        EXPECT_TRUE(windows.constFirst()->isVisible());
        EXPECT_EQ(windows.constFirst()->CurrentPane(), row.pane);
    }
    for (frmHelp *help : HelpWindows())
        delete help;
    host->SetHostMainForm(nullptr);
}

// In the contents pane a section opens at its place on its chapter's page, by one click or by Enter,
// and stays the entry marked.
TEST_F(HostHelpCommands, ASectionOfTheContentsOpensAtItsPlaceByClickOrEnter)
{
    InstallManual();
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("help.content"))));
    frmHelp *help = HelpWindows().value(0);
    ASSERT_NE(help, nullptr);
    auto *contents = help->findChild<QHelpContentWidget *>(QStringLiteral("tvContents"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents->model()->rowCount() > 0; }));
    contents->expandAll();
    const struct
    {
        const char *how;
        QString section;
        QString page;
        QString fragment;
    } rows[] = {
        {"click", QStringLiteral("部门"), QStringLiteral("/manual/pages/02-firm.html"), QStringLiteral("departments")},
        {"enter", QStringLiteral("员工和小时费率"), QStringLiteral("/manual/pages/02-firm.html"), QStringLiteral("employees")},
        {"click", QStringLiteral("设置律所"), QStringLiteral("/manual/pages/02-firm.html"), QString()},
        {"enter", QStringLiteral("修改密码"), QStringLiteral("/manual/pages/01-start.html"), QStringLiteral("password")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.section.toStdString());
        const QModelIndexList found = contents->model()->match(contents->model()->index(0, 0), Qt::DisplayRole, row.section,
                                                               1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        const QModelIndex at = found.constFirst();
        if (qstrcmp(row.how, "click") == 0) {
            contents->scrollTo(at);
            QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(at).center());
        } else {
            contents->setCurrentIndex(at);
            QTest::keyClick(contents, Qt::Key_Return);
        }
        EXPECT_EQ(help->CurrentPage().path(), row.page);
        EXPECT_EQ(help->CurrentPage().fragment(), row.fragment);
        EXPECT_EQ(contents->currentIndex(), at);
        EXPECT_TRUE(PageText(help).contains(row.section));
    }
}

} // namespace
