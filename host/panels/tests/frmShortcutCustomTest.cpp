// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmShortcutCustom.h"

#include "frmShortcutBar.h"
#include "HostTestSupport.h"

#include "HostImageList.h"
#include "HostMduPelk.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "WindowTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QFileIconProvider>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

const QString kUser = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000A}");
const QString kLimitMsg = QStringLiteral("抱歉，快捷工具栏只能添加 30 个命令，请删除不常用项，再继续添加。");
// Icon files the dialog made in an earlier session, and one it did not make.
const QString kMadeA = QStringLiteral("0123456789abcdef0123456789abcdef.bmp");
const QString kMadeB = QStringLiteral("fedcba9876543210fedcba9876543210.bmp");

// A shortcut list of rows given as (title, cmd, icon); without an icon the row has no "icon" col.
QString list(const QList<QStringList> &rows)
{
    QString xml;
    for (const QStringList &row : rows) {
        xml += QStringLiteral("<row><col name=\"title\" value=\"%1\"/><col name=\"cmd\" value=\"%2\"/>")
                   .arg(row.value(0), row.value(1));
        if (!row.value(2).isEmpty())
            xml += QStringLiteral("<col name=\"icon\" value=\"%1\"/>").arg(row.value(2));
        xml += QStringLiteral("</row>");
    }
    return QStringLiteral("<dataset><data guid=\"shortcut\">") + xml + QStringLiteral("</data></dataset>");
}

// A picture of one colour with a white right half, so that the white of a list icon shows.
QImage halfPicture(const QColor &colour, int nSize)
{
    QImage image(nSize, nSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize / 2; ++x)
            image.setPixelColor(x, y, colour);
    return image;
}

class ShortcutDialog : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        LogOn(kUser, QStringLiteral("lawyer"));
        userDir = phost::shortcut::UserFolder(host.get());
        ASSERT_FALSE(userDir.isEmpty());
        ASSERT_TRUE(QDir().mkpath(userDir));
        const QString config = phost::mduPELK::GetConfigFolder();
        ASSERT_TRUE(QDir().mkpath(config));
        write(config + QStringLiteral("shortcut.xml"),
              list({{QStringLiteral("默认计算器"), QStringLiteral("/usr/bin/calc")},
                    {QStringLiteral("默认浏览器"), QStringLiteral("https://www.example.cn")}}).toUtf8());
        option->SetOption(QStringLiteral("shortcutcfg"), QStringLiteral("shortcut.xml"), QStringLiteral("main"),
                          QStringLiteral("general"));

        // Two made bitmaps of an earlier session (noted), the hand pointer and a bitmap of the user's own.
        for (const QString &name : {kMadeA, kMadeB}) {
            ASSERT_TRUE(halfPicture(Qt::blue, 32).save(userDir + name, "BMP"));
            ASSERT_TRUE(phost::shortcut::RecordMadeIcon(name, host.get()));
        }
        ASSERT_TRUE(halfPicture(Qt::black, 32).save(userDir + QStringLiteral("hand.bmp"), "BMP"));
        ASSERT_TRUE(halfPicture(Qt::green, 32).save(userDir + QStringLiteral("photo.bmp"), "BMP"));

        // The programs the chooser offers: an executable and a desktop entry with an icon file.
        programs = dir.path() + QStringLiteral("/programs/");
        ASSERT_TRUE(QDir().mkpath(programs));
        program = programs + QStringLiteral("备份工具");
        write(program, "#!/bin/sh\nexit 0\n");
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(halfPicture(Qt::red, 16).save(programs + QStringLiteral("editor.png")));
        entry = programs + QStringLiteral("editor.desktop");
        write(entry, ("[Desktop Action New]\nName=新窗口\n\n[Desktop Entry]\n# comment\nType=Application\n"
                      "Name[en]=Editor\nName = 文本编辑器\nExec=editor %F\nIcon=" +
                      programs + QStringLiteral("editor.png") + "\n")
                         .toUtf8());
    }

    // The dialog goes before the host it is registered with.
    void TearDown() override
    {
        dialog.reset();
        HostFixture::TearDown();
    }

    static void write(const QString &sFile, const QByteArray &text)
    {
        QFile file(sFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // A loaded dialog over the list; the chooser answers `chosen` and counts its calls.
    void open(const QString &sList)
    {
        dialog = std::make_unique<frmShortcutCustom>();
        dialog->SetHostObj(host.get());
        EXPECT_TRUE(dialog->SetData(sList));
        dialog->SetProgramChooser([this](QWidget *) {
            ++asked;
            return chosen;
        });
        dialog->Load();
        view = FindControl<QListWidget>(dialog.get(), "lstShortcut");
    }

    void add(const QString &sFile)
    {
        chosen = sFile;
        button("cmdAdd")->click();
    }

    void select(int nRow) { view->setCurrentRow(nRow); }

    QPushButton *button(const char *name) { return FindControl<QPushButton>(dialog.get(), name); }

    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < view->count(); ++r)
            out << view->item(r)->text();
        return out;
    }

    // The rows GetData returns, each as its cols "name=value".
    QList<QStringList> rows()
    {
        QString xml;
        EXPECT_TRUE(dialog->GetData(xml));
        PcuDataset data;
        EXPECT_TRUE(data.Parse(xml)) << xml.toStdString();
        QList<QStringList> out;
        for (qint32 r = 1; r <= data.GetDataRowCount(QStringLiteral("shortcut")); ++r) {
            QStringList cols;
            const PcuGeneralItemsPtr items = data.GetDataRowColItems(QStringLiteral("shortcut"), r);
            for (const auto &col : *items)
                cols << col->Name() + u'=' + col->Value();
            out << cols;
        }
        return out;
    }

    // The bitmaps of the user's folder.
    QStringList bitmaps() const
    {
        return QDir(userDir).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    }

    // The made bitmap a row names; empty when it names none.
    static QString madeName(const QStringList &cols)
    {
        for (const QString &col : cols) {
            if (col.startsWith(QStringLiteral("icon=%userdir%")))
                return col.mid(14);
        }
        return {};
    }

    QString userDir;
    QString programs;
    QString program;
    QString entry;
    QString chosen;
    qint32 asked = 0;
    std::unique_ptr<frmShortcutCustom> dialog;
    QListWidget *view = nullptr;
};

// A skin with none of the dialog's pictures.
class BareSkin : public FakeSkin
{
public:
    BareSkin()
        : FakeSkin(QStringLiteral("bare"))
    {
    }
};

} // namespace

// Loading shows the rows' titles with their icons, white transparent, and selects the first; a row
// removed in an earlier editing stays hidden; the move buttons follow the selection.
TEST_F(ShortcutDialog, LoadShowsTheShortcutsWithTheirIcons)
{
    open(QStringLiteral("<dataset><data guid=\"shortcut\">"
                        "<row><col name=\"title\" value=\"卷宗备份\"/><col name=\"cmd\" value=\"/opt/a\"/>"
                        "<col name=\"icon\" value=\"%userdir%") +
         kMadeA +
         QStringLiteral("\"/></row>"
                        "<row><col name=\"title\" value=\"已删\"/><col name=\"status\" value=\"del\"/></row>"
                        "<row><col name=\"title\" value=\"无图\"/><col name=\"icon\" value=\"%skindir%none.bmp\"/></row>"
                        "<row><col name=\"title\" value=\"网站\"/><col name=\"cmd\" value=\"https://x.cn\"/></row>"
                        "</data></dataset>"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("自定义快捷方式"));
    EXPECT_EQ(FindControl<QLabel>(dialog.get(), "lblList")->text(), QStringLiteral("已有快捷方式："));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("卷宗备份"), QStringLiteral("无图"), QStringLiteral("网站")}));
    EXPECT_EQ(view->currentRow(), 0);
    EXPECT_FALSE(dialog->InputOK());

    const QImage icon = view->item(0)->icon().pixmap(32, 32).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixelColor(2, 2).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(icon.pixelColor(30, 30).alpha(), 0);
    EXPECT_TRUE(view->item(1)->icon().isNull());
    EXPECT_TRUE(view->item(2)->icon().isNull());

    EXPECT_TRUE(button("cmdRemove")->isEnabled());
    EXPECT_FALSE(button("cmdMoveUp")->isEnabled());
    EXPECT_TRUE(button("cmdMoveDown")->isEnabled());
    select(2);
    EXPECT_TRUE(button("cmdMoveUp")->isEnabled());
    EXPECT_FALSE(button("cmdMoveDown")->isEnabled());
    view->clearSelection();
    EXPECT_FALSE(button("cmdRemove")->isEnabled());
    EXPECT_FALSE(button("cmdMoveUp")->isEnabled());
    EXPECT_FALSE(button("cmdMoveDown")->isEnabled());
    EXPECT_TRUE(messages->shown.empty());
}

// Adding a program and a desktop entry: the entry's name is the title and the entry file the command;
// each icon is drawn at the top left of a white 32x32 bitmap named by a new GUID in the user's folder.
TEST_F(ShortcutDialog, AddingKeepsTheDesktopsIconAsABitmap)
{
    open(list({{QStringLiteral("卷宗备份"), QStringLiteral("/opt/a")}}));
    add(entry);
    add(program);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("卷宗备份"), QStringLiteral("文本编辑器"), QStringLiteral("备份工具")}));
    EXPECT_EQ(view->currentRow(), 2);
    EXPECT_TRUE(view->item(2)->isSelected());

    const QList<QStringList> added = rows().mid(1);
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].mid(0, 2), (QStringList{QStringLiteral("title=文本编辑器"), QStringLiteral("cmd=") + entry}));
    EXPECT_EQ(added[1].mid(0, 2), (QStringList{QStringLiteral("title=备份工具"), QStringLiteral("cmd=") + program}));
    EXPECT_TRUE(added[0].contains(QStringLiteral("iconindex=2")));
    EXPECT_TRUE(added[1].contains(QStringLiteral("iconindex=3")));
    EXPECT_TRUE(added[0].contains(QStringLiteral("status=new")));

    const QRegularExpression made(QStringLiteral("^[0-9a-f]{32}\\.bmp$"));
    const QString entryIcon = madeName(added[0]);
    ASSERT_TRUE(made.match(entryIcon).hasMatch()) << entryIcon.toStdString();
    const QImage bitmap(userDir + entryIcon, "BMP");
    ASSERT_EQ(bitmap.size(), QSize(32, 32));
    EXPECT_EQ(bitmap.pixelColor(0, 0).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(bitmap.pixelColor(7, 15).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(bitmap.pixelColor(8, 0).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(bitmap.pixelColor(0, 16).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(bitmap.pixelColor(31, 31).rgb(), QColor(Qt::white).rgb());
    EXPECT_FALSE(view->item(1)->icon().isNull());

    // The program has the icon the desktop gives its file, if any.
    const bool programHasIcon = !QFileIconProvider().icon(QFileInfo(program)).isNull();
    const QString programIcon = madeName(added[1]);
    EXPECT_EQ(made.match(programIcon).hasMatch(), programHasIcon) << programIcon.toStdString();
    EXPECT_NE(programIcon, entryIcon);
    if (programHasIcon) {
        EXPECT_TRUE(QFileInfo(userDir + programIcon).isFile());
    }
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(messages->shown.empty());
}

// A cancelled choice, a missing file or a folder adds nothing; so does a 31st shortcut, which is
// refused with the limit message before the chooser opens. After a removal, adding works again
// although the removed row is still kept.
TEST_F(ShortcutDialog, TheThirtyFirstIsRefusedAndAChoiceMustBeAFile)
{
    open(list({}));
    for (const QString &choice : QStringList{QString(), programs + QStringLiteral("missing"), programs}) {
        add(choice);
        EXPECT_EQ(view->count(), 0) << choice.toStdString();
    }
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(rows(), QList<QStringList>());

    QList<QStringList> thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QStringList{QStringLiteral("程序%1").arg(i), QStringLiteral("/opt/p%1").arg(i)};
    open(list(thirty));
    const QStringList before = bitmaps();
    asked = 0;
    add(entry);
    EXPECT_EQ(messages->texts(), QStringList{kLimitMsg});
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(view->count(), 30);
    EXPECT_EQ(bitmaps(), before);

    messages->shown.clear();
    select(4);
    button("cmdRemove")->click();
    add(entry);
    EXPECT_EQ(view->count(), 30);
    EXPECT_EQ(view->item(29)->text(), QStringLiteral("文本编辑器"));
    EXPECT_EQ(rows().size(), 31);
    EXPECT_TRUE(rows().last().contains(QStringLiteral("iconindex=31")));
    add(entry);
    EXPECT_EQ(messages->texts(), QStringList{kLimitMsg});
    button("cmdOK")->click();
    const QList<QStringList> saved = rows();
    ASSERT_EQ(saved.size(), 30);
    EXPECT_EQ(saved[4].value(0), QStringLiteral("title=程序6"));
    EXPECT_EQ(saved[29].value(0), QStringLiteral("title=文本编辑器"));
}

// Add, move, rename and remove in any order, then confirm: the list holds exactly the shortcuts
// shown, in the order and with the titles shown, without the dialog's own cols; the removed
// shortcut's bitmap is deleted, every other bitmap stays.
TEST_F(ShortcutDialog, ConfirmingKeepsWhatIsShown)
{
    open(list({{QStringLiteral("甲"), QStringLiteral("/opt/a"), QStringLiteral("%userdir%") + kMadeA},
               {QStringLiteral("乙"), QStringLiteral("/opt/b")},
               {QStringLiteral("丙"), QStringLiteral("/opt/c"), QStringLiteral("%userdir%") + kMadeB},
               {QStringLiteral("丁"), QStringLiteral("/opt/d"), QStringLiteral("%skindir%d.bmp")}}));
    // A removed row stays hidden between 甲 and 丙: moving 丁 up must still land it before 丙.
    select(1);
    button("cmdRemove")->click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("甲"), QStringLiteral("丙"), QStringLiteral("丁")}));
    select(2);
    button("cmdMoveUp")->click();
    EXPECT_EQ(view->currentRow(), 1);
    add(entry);
    button("cmdMoveUp")->click();
    button("cmdMoveUp")->click();
    button("cmdMoveUp")->click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("文本编辑器"), QStringLiteral("甲"), QStringLiteral("丁"),
                                    QStringLiteral("丙")}));
    // "上移" on the first and "下移" on the last are not offered.
    EXPECT_FALSE(button("cmdMoveUp")->isEnabled());
    select(3);
    EXPECT_FALSE(button("cmdMoveDown")->isEnabled());
    select(1);
    button("cmdMoveDown")->click();
    EXPECT_EQ(view->currentRow(), 2);
    // Renamed in place; Return ends the editing, not the dialog.
    dialog->show();
    view->editItem(view->item(0));
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("编辑器"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The item view commits the edit once the key event is done.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    select(2);
    button("cmdRemove")->click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("编辑器"), QStringLiteral("丁"), QStringLiteral("丙")}));
    QString madeHere;
    for (const QStringList &row : rows()) {
        if (row.value(0) == QStringLiteral("title=编辑器"))
            madeHere = madeName(row);
    }
    ASSERT_FALSE(madeHere.isEmpty());

    button("cmdOK")->click();
    EXPECT_TRUE(dialog->InputOK());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(rows(), (QList<QStringList>{
                          {QStringLiteral("title=编辑器"), QStringLiteral("cmd=") + entry,
                           QStringLiteral("icon=%userdir%") + madeHere},
                          {QStringLiteral("title=丁"), QStringLiteral("cmd=/opt/d"), QStringLiteral("icon=%skindir%d.bmp")},
                          {QStringLiteral("title=丙"), QStringLiteral("cmd=/opt/c"), QStringLiteral("icon=%userdir%") + kMadeB},
                      }));
    // 甲's bitmap went with it; the hand pointer and the user's own bitmap stay.
    QStringList kept{kMadeB, madeHere, QStringLiteral("hand.bmp"), QStringLiteral("photo.bmp")};
    kept.sort();
    EXPECT_EQ(bitmaps(), kept);
    dialog.reset();
    EXPECT_EQ(bitmaps(), kept);
    EXPECT_TRUE(messages->shown.empty());
}

// Not confirmed ("取消", the close box, or never answered): unloading puts the starting list back and
// deletes the bitmaps made in the dialog; a removed shortcut's bitmap stays.
TEST_F(ShortcutDialog, NotConfirmingDeletesTheBitmapsMadeHere)
{
    const QString start = list({{QStringLiteral("甲"), QStringLiteral("/opt/a"), QStringLiteral("%userdir%") + kMadeA},
                                {QStringLiteral("乙"), QStringLiteral("/opt/b"), QStringLiteral("%userdir%") + kMadeB}});
    const QStringList before = bitmaps();
    ASSERT_EQ(before.size(), 4);
    for (const char *how : {"cancel", "close", "unload"}) {
        open(start);
        add(entry);
        add(entry);
        select(0);
        button("cmdRemove")->click();
        EXPECT_EQ(bitmaps().size(), before.size() + 2) << how;
        if (qstrcmp(how, "cancel") == 0)
            button("cmdCancel")->click();
        else if (qstrcmp(how, "close") == 0)
            dialog->close();
        EXPECT_FALSE(dialog->InputOK()) << how;
        dialog->Unload();
        EXPECT_EQ(bitmaps(), before) << how;
        const QList<QStringList> back = rows();
        ASSERT_EQ(back.size(), 2) << how;
        EXPECT_EQ(back[0], (QStringList{QStringLiteral("title=甲"), QStringLiteral("cmd=/opt/a"),
                                        QStringLiteral("icon=%userdir%") + kMadeA}))
            << how;
        dialog.reset();
    }
    EXPECT_TRUE(messages->shown.empty());
}

// "恢复默认" takes the installation's default shortcuts; a missing default file empties the list,
// which still takes additions.
TEST_F(ShortcutDialog, RestoringTheDefault)
{
    open(list({{QStringLiteral("甲"), QStringLiteral("/opt/a")}}));
    add(entry);
    button("cmdReset")->click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("默认计算器"), QStringLiteral("默认浏览器")}));
    EXPECT_EQ(view->currentRow(), 0);

    ASSERT_TRUE(QFile::remove(phost::mduPELK::GetConfigFolder() + QStringLiteral("shortcut.xml")));
    button("cmdReset")->click();
    EXPECT_EQ(view->count(), 0);
    EXPECT_FALSE(button("cmdRemove")->isEnabled());
    EXPECT_FALSE(button("cmdMoveDown")->isEnabled());
    EXPECT_EQ(rows(), QList<QStringList>());
    add(program);
    button("cmdOK")->click();
    const QList<QStringList> saved = rows();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].value(0), QStringLiteral("title=备份工具"));
    // The bitmaps of the entry added before the reset and of the shortcuts the default replaced went
    // with them; the user's own bitmaps stay.
    QStringList kept{QStringLiteral("hand.bmp"), QStringLiteral("photo.bmp")};
    if (!madeName(saved[0]).isEmpty())
        kept << madeName(saved[0]);
    kept.sort();
    EXPECT_EQ(bitmaps(), kept);
    EXPECT_TRUE(messages->shown.empty());
}

// Without a logged-on user there is no folder for a bitmap: the program is added without one.
TEST_F(ShortcutDialog, WithoutAUserTheProgramGoesWithoutABitmap)
{
    LogOff();
    open(list({}));
    add(entry);
    ASSERT_EQ(view->count(), 1);
    EXPECT_FALSE(view->item(0)->icon().isNull());
    EXPECT_EQ(madeName(rows().value(0)), QString());
    EXPECT_EQ(bitmaps().size(), 4);
    EXPECT_TRUE(messages->shown.empty());
}

// The installed default skin gives the OK, cancel and move pictures, and the move buttons then show
// no caption; a skin without them leaves the captions. Every caption fits its control.
TEST_F(ShortcutDialog, SkinPicturesAndCaptions)
{
    open(list({{QStringLiteral("甲"), QStringLiteral("/opt/a"), QStringLiteral("%userdir%") + kMadeA},
               {QStringLiteral("网站"), QStringLiteral("https://x.cn")}}));
    BareSkin bare;
    dialog->SetSkin(&bare);
    EXPECT_EQ(button("cmdMoveUp")->text(), QStringLiteral("上移"));
    EXPECT_EQ(button("cmdMoveDown")->text(), QStringLiteral("下移"));
    EXPECT_TRUE(button("cmdOK")->icon().isNull());

    clsSkinInfoMgr skins;
    ASSERT_TRUE(skins.LoadSkins(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/")));
    HostImageList small;
    HostImageList large;
    clsSkin installed;
    installed.SetImageManager(&small, &large, true);
    skins.SetLoadedSkin(&installed);
    ASSERT_TRUE(skins.ApplySkin(1)) << skins.GetLastError().toStdString();
    dialog->SetSkin(&installed);
    for (const char *name : {"cmdOK", "cmdCancel", "cmdMoveUp", "cmdMoveDown"}) {
        EXPECT_FALSE(button(name)->icon().isNull()) << name;
    }
    EXPECT_EQ(button("cmdMoveUp")->text(), QString());
    EXPECT_EQ(button("cmdMoveDown")->text(), QString());
    EXPECT_EQ(button("cmdMoveUp")->toolTip(), QStringLiteral("上移"));
    EXPECT_EQ(button("cmdOK")->text(), QStringLiteral("确定"));

    add(entry);
    add(program);
    dialog->show();
    GrabForReview(dialog.get(), QStringLiteral("frmShortcutCustom"));
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(widget);
        const auto *push = qobject_cast<QPushButton *>(widget);
        const QString text = label ? label->text() : push ? push->text() : QString();
        if (!text.isEmpty()) {
            EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
    }
    EXPECT_TRUE(messages->shown.empty());
}
