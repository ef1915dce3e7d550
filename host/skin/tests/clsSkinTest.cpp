// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinTestSupport.h"

#include "HostImageList.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "clsHostObj.h"

#include "IPelkSkinClient.h"
#include "SkinChangeListener.h"

#include "PcuOption.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <functional>
#include <vector>

namespace {

// The icon skin loaded into a skin with two image lists.
class LoadedSkin : public SkinFolderTest
{
protected:
    // A fatal failure inside UseFixture only leaves that helper, so the macro is what stops SetUp
    // there. The image lists are handed over before LoadSkin because the load is what fills them.
    // The false asks for the plain icon groups rather than the alpha ones.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("icons")));
        skin.SetImageManager(&imgSmall, &imgLarge, false);
        ASSERT_TRUE(skin.LoadSkin(Path(QStringLiteral("icons.skn")))) << skin.GetLastError().toStdString();
    }

    // Both lists are declared before the skin that points to them. Members go in reverse order, so
    // the lists outlive it.
    HostImageList imgSmall;
    HostImageList imgLarge;
    clsSkin skin;
};

using FreshSkin = SkinFolderTest;

// Writes down, in order, what tells of a skin change.
class ChangeLog : public QObject
{
public:
    QStringList events;
    // The pointer as the listener passed it, so that a test can compare the object itself and not
    // just its id.
    IPelkSkin *notified = nullptr;
};

// A skin client remembering the skins it was given.
class RecordingClient : public QObject, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // A null skin is written down as "none": it still counts as a call and is not dereferenced.
    void SetSkin(IPelkSkin *cINewSkin) override { ids.append(cINewSkin ? cINewSkin->SkinID() : QStringLiteral("none")); }
    QStringList ids;
};

struct PixelCheck
{
    int x;
    int y;
    QColor color;
};

// One icon look-up and what it must give. The mask id is "@pic" for the picture as stored, empty
// for the icon with its mask colour cleared, or the tag of a picture to draw over it.
struct IconCase
{
    const char *name;
    bool large; // GetLargeIcon rather than GetSmallIcon
    QString iconID;
    QString maskID;
    QSize size; // empty: no icon
    std::vector<PixelCheck> pixels;
};

} // namespace

TEST_F(LoadedSkin, AnswersTheInformationOfTheLoadedFile)
{
    EXPECT_EQ(skin.SkinID(), QStringLiteral("{ICONS}"));
    EXPECT_EQ(skin.SkinName(), QStringLiteral("图标测试"));
    EXPECT_EQ(skin.SkinDesc(), QStringLiteral("Icons, masks and overlays."));
    EXPECT_EQ(skin.SkinVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(skin.SkinInfo(QStringLiteral("MainTheme")), QStringLiteral("office2003"));
    // An unknown name gives an empty text and no error. QString compares null and empty as equal,
    // so these checks do not tell the two apart.
    EXPECT_EQ(skin.SkinInfo(QStringLiteral("nosuchinfo")), QString());
    EXPECT_EQ(skin.SkinFile(), Path(QStringLiteral("icons.skn")));
    // The folder ends with its slash, so a file name can be appended as it is: "pics/" and
    // "desk.png" give "pics/desk.png".
    EXPECT_EQ(skin.SkinDataFolder(), Path(QStringLiteral("pics/")));
    EXPECT_EQ(skin.SkinPrivateFolder(), skin.SkinDataFolder());
    EXPECT_EQ(skin.GetDataFileFullName(QStringLiteral("desk.png")), Path(QStringLiteral("pics/desk.png")));
}

TEST_F(LoadedSkin, MaskColoursAreNumbersOfTheIconSettings)
{
    EXPECT_EQ(skin.SmallIconMaskColor(), 0xFF00FF); // "&HFF00FF&": the number ends at the "&"
    EXPECT_EQ(skin.LargeIconMaskColor(), 0);        // not a number
}

TEST_F(LoadedSkin, FillsEachImageListWithItsOwnSettings)
{
    // The small list has a mask colour; the large one has none, so it is drawn without one.
    EXPECT_EQ(imgSmall.Count(), 3); // the picture that does not load is left out
    EXPECT_EQ(imgSmall.MaskColor(), 0xFF00FF);
    EXPECT_TRUE(imgSmall.UseMaskColor());
    EXPECT_EQ(imgSmall.ImageWidth(), 16);
    // Positions count from 1, so with three pictures this is the last one. The tag comes back in
    // the letter case it was stored in, although look-ups ignore case.
    EXPECT_EQ(imgSmall.Tag(3), QStringLiteral("Img.Folder"));
    EXPECT_EQ(imgLarge.Count(), 2);
    // The list holds -1 for "no mask colour", while the skin itself answers 0 for the same
    // setting. As a colour 0 would be black, so the two answers cannot stand in for each other.
    EXPECT_EQ(imgLarge.MaskColor(), -1);
    EXPECT_FALSE(imgLarge.UseMaskColor());
    EXPECT_EQ(imgLarge.ImageWidth(), 32); // the default size of large icons
    EXPECT_EQ(imgLarge.ImageHeight(), 32);
}

TEST_F(LoadedSkin, FindsIconsAcrossListsWithMasksAndPlainPictures)
{
    const QSize small(16, 16);
    const QSize large(32, 32);
    // "btn.ok.gif" is in both lists, "con.company" only in the large one and "mask.share" only in
    // the small one, which is how the fallbacks show. The small ok icon has a magenta corner at
    // 0,0 and a green body at 5,5. With an empty mask the corner turns clear and the green stays;
    // with "Mask.Share" the point 13,13, clear before, turns blue.
    const std::vector<IconCase> cases = {
        {"plain picture is stored unchanged", false, QStringLiteral("btn.ok.gif"), QStringLiteral("@pic"), small,
         {{0, 0, kMagenta}, {5, 5, kGreen}}},
        {"@pic in any letter case", false, QStringLiteral("btn.ok.gif"), QStringLiteral("@PIC"), small,
         {{0, 0, kMagenta}}},
        {"empty mask makes the mask colour transparent", false, QStringLiteral("BTN.OK.GIF"), QString(), small,
         {{0, 0, kClear}, {5, 5, kGreen}, {13, 13, kClear}}},
        {"a mask is drawn over the icon", false, QStringLiteral("btn.ok.gif"), QStringLiteral("Mask.Share"), small,
         {{0, 0, kClear}, {5, 5, kGreen}, {13, 13, kBlue}}},
        {"an unknown mask draws the icon alone", false, QStringLiteral("btn.ok.gif"), QStringLiteral("no.such.mask"),
         small, {{0, 0, kClear}, {5, 5, kGreen}, {13, 13, kClear}}},
        {"stored tag in other letter case", false, QStringLiteral("img.folder"), QStringLiteral("@pic"), small,
         {{8, 8, kYellow}}},
        {"small look-up falls back to the large list", false, QStringLiteral("con.company"), QStringLiteral("@pic"),
         large, {{1, 1, kMagenta}, {20, 20, kGray}}},
        {"large list has no mask colour", false, QStringLiteral("con.company"), QString(), large,
         {{1, 1, kMagenta}, {20, 20, kGray}}},
        {"large look-up takes the large list first", true, QStringLiteral("btn.ok.gif"), QStringLiteral("@pic"), large,
         {{0, 0, kDarkGreen}}},
        {"large look-up falls back to the small list", true, QStringLiteral("mask.share"), QStringLiteral("@pic"),
         small, {{0, 0, kMagenta}, {13, 13, kBlue}}},
        {"picture that did not load", false, QStringLiteral("img.missing"), QStringLiteral("@pic"), {}, {}},
        {"unknown icon", false, QStringLiteral("no.such.icon"), QString(), {}, {}},
        {"empty icon id", true, QString(), QStringLiteral("@pic"), {}, {}},
    };
    for (const IconCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = c.large ? skin.GetLargeIcon(c.iconID, c.maskID) : skin.GetSmallIcon(c.iconID, c.maskID);
        // A size written as {} is QSize's invalid -1 by -1, which also counts as empty. Such a
        // case ends here, as a null icon has no pixels to compare.
        if (c.size.isEmpty()) {
            EXPECT_TRUE(icon.isNull());
            continue;
        }
        const QImage image = ImageOf(icon);
        EXPECT_EQ(image.size(), c.size);
        for (const PixelCheck &p : c.pixels)
            EXPECT_EQ(PixelOf(image, p.x, p.y), p.color) << p.x << "," << p.y;
    }
}

TEST_F(LoadedSkin, TheSameAskGivesTheSameIconUntilTheListChanges)
{
    // One icon for every window that asks: what it has drawn is drawn once.
    const auto key = [this](const QString &sMask) {
        // Copies of one QIcon share its cache key and an icon built anew gets another. Equal keys
        // therefore show that the skin handed out the icon it already had.
        return skin.GetSmallIcon(QStringLiteral("btn.ok.gif"), sMask).cacheKey();
    };
    EXPECT_EQ(key(QStringLiteral("@pic")), key(QStringLiteral("@PIC")));
    EXPECT_EQ(key(QString()), key(QString()));
    EXPECT_EQ(key(QStringLiteral("mask.share")), key(QStringLiteral("Mask.Share")));
    // The plain, the cleared and the overlaid form of one icon must be kept apart. Under a shared
    // entry, whichever was asked for first would be shown for the others.
    EXPECT_NE(key(QStringLiteral("@pic")), key(QString()));
    EXPECT_NE(key(QString()), key(QStringLiteral("mask.share")));
    // Another size draws again: the icon made before is not the one given.
    const qint64 before = key(QString());
    // The width is changed on the list and not through the skin, so the skin has to notice a
    // change it was not told of.
    imgSmall.SetImageWidth(12);
    const QIcon narrower = skin.GetSmallIcon(QStringLiteral("btn.ok.gif"), QString());
    EXPECT_NE(narrower.cacheKey(), before);
    EXPECT_EQ(ImageOf(narrower).width(), 12);
}

TEST_F(LoadedSkin, AnotherSkinLoadedShowsItsOwnIconsWhereTheFirstWereDrawn)
{
    // Windows ask the lists for the same icons again and again; each skin's are its own.
    const auto okPixel = [this](const QString &sMask, int x, int y) {
        // The icon is asked for anew at each call, so every check goes through whatever the skin
        // or its lists have kept from earlier ones.
        return PixelOf(ImageOf(skin.GetSmallIcon(QStringLiteral("btn.ok.gif"), sMask)), x, y);
    };
    EXPECT_EQ(okPixel(QString(), 5, 5), kGreen);
    EXPECT_EQ(okPixel(QString(), 0, 0), kClear);
    EXPECT_EQ(okPixel(QStringLiteral("mask.share"), 13, 13), kBlue);
    // A null icon gives a null image, and two null images are equal. Asking now also makes sure
    // that a remembered "not found" would show up after the next load.
    EXPECT_EQ(ImageOf(skin.GetSmallIcon(QStringLiteral("img.missing"), QStringLiteral("@pic"))), QImage());

    // The same tags on other pictures: the ok icon red, the missing picture there now.
    QFile file(Path(QStringLiteral("icons.skn")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    // Each replace changes the text in place and returns it, so the three calls chain. The tags
    // stay as they were: the same look-ups must now reach other pictures. The quotes around the
    // file names keep the match to whole values.
    text.replace(QStringLiteral("{ICONS}"), QStringLiteral("{OTHER}"))
        .replace(QStringLiteral("\"ok16.png\""), QStringLiteral("\"okalpha16.png\""))
        .replace(QStringLiteral("\"nosuchfile.png\""), QStringLiteral("\"folder16.png\""));
    QFile other(Path(QStringLiteral("other.skn")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(text.toUtf8());
    // Closing writes out what QFile still buffers; LoadSkin opens the file by name and could
    // otherwise read a shorter one.
    other.close();
    ASSERT_TRUE(skin.LoadSkin(other.fileName())) << skin.GetLastError().toStdString();
    EXPECT_EQ(skin.SkinID(), QStringLiteral("{OTHER}"));
    EXPECT_EQ(okPixel(QString(), 5, 5), kRed);
    // The new ok picture is red in the corner too. It has no magenta there for the mask colour to
    // clear, so a clear pixel would mean the first skin's icon was still in use.
    EXPECT_EQ(okPixel(QString(), 0, 0), kRed);
    EXPECT_EQ(okPixel(QStringLiteral("mask.share"), 13, 13), kBlue);
    EXPECT_EQ(okPixel(QStringLiteral("mask.share"), 5, 5), kRed);
    EXPECT_EQ(PixelOf(ImageOf(skin.GetSmallIcon(QStringLiteral("img.missing"), QStringLiteral("@pic"))), 8, 8), kYellow);

    // And back: the first skin's pictures again.
    ASSERT_TRUE(skin.LoadSkin(Path(QStringLiteral("icons.skn"))));
    EXPECT_EQ(okPixel(QString(), 5, 5), kGreen);
    EXPECT_EQ(okPixel(QString(), 0, 0), kClear);
    // The second skin had a picture for this tag. Finding one here would mean its entry survived
    // the change back.
    EXPECT_TRUE(skin.GetSmallIcon(QStringLiteral("img.missing"), QStringLiteral("@pic")).isNull());
}

// Tests the list by itself, without a skin: neither a drawn overlay nor a tag look-up may outlive
// a change that makes it wrong.
TEST(HostImageList, DrawnPicturesAndLookUpsFollowTheListsChanges)
{
    // Each picture is a single colour throughout, so reading the pixel at 0,0 is enough to tell
    // which one was drawn and whether it was cleared.
    QImage magenta(16, 16, QImage::Format_ARGB32);
    magenta.fill(kMagenta);
    QImage green = magenta;
    green.fill(kGreen);
    HostImageList list;
    list.Add(QPixmap::fromImage(magenta), QStringLiteral("Pic.A"));
    list.SetMaskColor(0xFF00FF);
    list.SetUseMaskColor(true);
    // Picture 1 is given both as the icon and as the mask, so the result is its own colour, or
    // clear while that colour is the mask colour in use.
    const auto pixel = [&list] { return PixelOf(list.Overlay(1, 1).toImage(), 0, 0); };
    EXPECT_EQ(pixel(), kClear);
    // This look-up misses on purpose before the picture exists. The 0 must not be remembered, as a
    // later row adds the picture and expects position 2.
    EXPECT_EQ(list.FindTag(QStringLiteral("pic.b")), 0);

    // The rows run in order on one list, each starting from what the row before left, so they
    // cannot be reordered or run singly. For example, the third row makes green the mask colour,
    // and that is why the green picture of the last row is drawn clear.
    const struct
    {
        const char *name;
        std::function<void()> change;
        QColor drawn;
        // The position FindTag must give for the second tag after the change, counted from 1; 0
        // means it is not in the list.
        qint32 pictureB;
    } cases[] = {
        {"the mask colour no longer used", [&] { list.SetUseMaskColor(false); }, kMagenta, 0},
        {"the mask colour used again", [&] { list.SetUseMaskColor(true); }, kClear, 0},
        {"another mask colour", [&] { list.SetMaskColor(0x00FF00); }, kMagenta, 0},
        {"drawn at another size", [&] { list.SetImageWidth(8); }, kMagenta, 0},
        {"a picture added after a look-up", [&] { list.Add(QPixmap::fromImage(green), QStringLiteral("PIC.B")); },
         kMagenta, 2},
        {"emptied and filled again", [&] {
             // Clear removes the pictures but keeps the settings: green is still the mask colour
             // afterwards and the width is still 8. Positions start again, so the picture added
             // next is number 1.
             list.Clear();
             list.Add(QPixmap::fromImage(green), QStringLiteral("pic.b"));
         }, kClear, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(pixel(), c.drawn);
        EXPECT_EQ(list.FindTag(QStringLiteral("Pic.B")), c.pictureB);
    }
    EXPECT_EQ(list.Overlay(1, 1).width(), 8);
}

TEST_F(FreshSkin, AlphaIconsTakeTheAlphaGroupWhereTheSkinNamesOne)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("icons")));
    HostImageList imgSmall;
    HostImageList imgLarge;
    clsSkin skin;
    // The true asks for the alpha groups and has to be set before the load. The corner of the ok
    // icon is then red, where the plain group has magenta.
    skin.SetImageManager(&imgSmall, &imgLarge, true);
    ASSERT_TRUE(skin.LoadSkin(Path(QStringLiteral("icons.skn"))));
    EXPECT_EQ(PixelOf(ImageOf(skin.GetSmallIcon(QStringLiteral("btn.ok.gif"), QStringLiteral("@pic"))), 0, 0), kRed);
    // No "group.large.alpha": the large list keeps "group.large".
    EXPECT_EQ(PixelOf(ImageOf(skin.GetLargeIcon(QStringLiteral("btn.ok.gif"), QStringLiteral("@pic"))), 0, 0),
              kDarkGreen);
}

TEST_F(FreshSkin, WithoutImageListsTheSkinLoadsAndHasNoIcons)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("icons")));
    clsSkin skin;
    ASSERT_TRUE(skin.LoadSkin(Path(QStringLiteral("icons.skn"))));
    EXPECT_EQ(skin.SkinID(), QStringLiteral("{ICONS}"));
    // With no lists to look in, the skin answers with a null icon, the same as for an unknown tag.
    EXPECT_TRUE(skin.GetSmallIcon(QStringLiteral("btn.ok.gif"), QStringLiteral("@pic")).isNull());
}

TEST_F(LoadedSkin, ReadsOptionsAndGroupsOfAnySection)
{
    // The old text shows that the call overwrites its output even when it finds nothing.
    QString value = QStringLiteral("stale");
    EXPECT_TRUE(skin.GetOption(QStringLiteral("sidebar"), QStringLiteral("general"), QStringLiteral("iconsize"), value));
    EXPECT_EQ(value, QStringLiteral("150,50"));
    // The result is true although the section does not exist. It does not tell whether the option
    // was found, so a caller has to look at the value.
    EXPECT_TRUE(skin.GetOption(QStringLiteral("nosection"), QStringLiteral("general"), QStringLiteral("x"), value));
    EXPECT_EQ(value, QString());
    // An empty section leaves it open: the first group of that id anywhere.
    EXPECT_TRUE(skin.GetOption(QString(), QStringLiteral("general"), QStringLiteral("theme"), value));
    EXPECT_EQ(value, QStringLiteral("office2003"));

    QString xml = QStringLiteral("stale");
    EXPECT_TRUE(skin.GetOptionGroupXml(QStringLiteral("sidebar"), QStringLiteral("general"), xml));
    EXPECT_EQ(xml, QStringLiteral("<group><option name=\"iconsize\" value=\"150,50\"/>"
                                  "<option name=\"theme\" value=\"office2003\"/></group>"));
    EXPECT_TRUE(skin.GetOptionGroupXml(QStringLiteral("sidebar"), QStringLiteral("nogroup"), xml));
    EXPECT_EQ(xml, QString());

    EXPECT_TRUE(skin.GetOptionSectionXml(QStringLiteral("sidebar"), xml));
    PcuOption section;
    // The section's XML is loaded into a second option tree, which shows that it can be read on
    // its own. The "skinid" asked for below belongs to another section and must not have come
    // along.
    ASSERT_TRUE(section.LoadOptionFromXml(xml));
    EXPECT_EQ(section.GetOption(QStringLiteral("theme"), QStringLiteral("sidebar"), QStringLiteral("general")),
              QStringLiteral("office2003"));
    EXPECT_EQ(section.GetOption(QStringLiteral("skinid"), QStringLiteral("definition"), QStringLiteral("general")),
              QString());
}

TEST_F(FreshSkin, RefusesSkinFilesOfAnotherVersion)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("icons")));
    clsSkin skin;
    EXPECT_FALSE(skin.LoadSkin(Path(QStringLiteral("future.skn"))));
    EXPECT_EQ(skin.GetLastError(), QStringLiteral("Invalid Skin file. Support v1.0 only."));
    try {
        skin.RaiseLastError();
        // Reached only when RaiseLastError returns; without it the test would pass with nothing
        // thrown.
        ADD_FAILURE() << "no error raised";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), QStringLiteral("Invalid Skin file. Support v1.0 only."));
    }
    QString value = QStringLiteral("stale");
    // After a refused load a fresh skin behaves like an empty one: options still answer true, with
    // an empty value.
    EXPECT_TRUE(skin.GetOption(QStringLiteral("sidebar"), QStringLiteral("general"), QStringLiteral("iconsize"), value));
    EXPECT_EQ(value, QString());
    EXPECT_EQ(skin.SkinID(), QString());
}

TEST_F(LoadedSkin, RefusedOrUnreadableFileLeavesTheLoadedSkinInForce)
{
    // Otherwise the host would remember the refused skin's id and fail on it at every later start.
    for (const char *file : {"future.skn", "nosuchfile.skn"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(skin.LoadSkin(Path(QString::fromLatin1(file))));
        // The reason differs between a refused and an unreadable file, so the check is only that
        // there is one.
        EXPECT_NE(skin.GetLastError(), QString());
        EXPECT_EQ(skin.SkinID(), QStringLiteral("{ICONS}"));
        EXPECT_EQ(skin.SkinDataFolder(), Path(QStringLiteral("pics/")));
        // The lists still hold the first skin's three pictures, so a load must not empty them
        // before it has accepted the new file.
        EXPECT_EQ(imgSmall.Count(), 3);
        QString value;
        EXPECT_TRUE(skin.GetOption(QStringLiteral("sidebar"), QStringLiteral("general"), QStringLiteral("iconsize"), value));
        EXPECT_EQ(value, QStringLiteral("150,50"));
    }
}

TEST_F(LoadedSkin, ResetEmptiesTheSkinAndItsImageLists)
{
    skin.Reset();
    EXPECT_EQ(skin.SkinFile(), QString());
    EXPECT_EQ(skin.SkinDataFolder(), QString());
    EXPECT_EQ(skin.SkinID(), QString());
    // The lists belong to the test and not to the skin, yet Reset empties them as well, so no icon
    // of the old skin can still be found.
    EXPECT_EQ(imgSmall.Count(), 0);
    EXPECT_EQ(imgLarge.Count(), 0);
    QString value;
    EXPECT_TRUE(skin.GetOption(QStringLiteral("sidebar"), QStringLiteral("general"), QStringLiteral("iconsize"), value));
    EXPECT_EQ(value, QString());
}

TEST_F(FreshSkin, LoadTellsTheListenerThenRaisesSkinChanged)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("icons")));
    clsSkin skin;
    SkinChangeListener listener;
    ChangeLog log;
    // The signal passes the pointer by reference, which suits a direct call and not a queued one.
    // The lambda runs inside the emit, so the order of the log is the order of the signals.
    QObject::connect(&listener, &SkinChangeListener::SkinChanged, &log,
                     [&log](IPelkSkin *&cINewSkin) {
                         log.events.append(QStringLiteral("listener ") + cINewSkin->SkinID());
                         log.notified = cINewSkin;
                     },
                     Qt::DirectConnection);
    QObject::connect(&skin, &clsSkin::SkinChanged, &log, [&log] { log.events.append(QStringLiteral("skin")); });

    // Without a listener neither is told.
    ASSERT_TRUE(skin.LoadSkin(Path(QStringLiteral("icons.skn"))));
    EXPECT_TRUE(log.events.isEmpty());

    skin.SetSkinChangeListener(&listener);
    ASSERT_TRUE(skin.LoadSkin(Path(QStringLiteral("icons.skn"))));
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("listener {ICONS}"), QStringLiteral("skin")}));
    EXPECT_EQ(log.notified, static_cast<IPelkSkin *>(&skin));

    // A refused file tells nobody.
    log.events.clear();
    // The listener is still set from the load before, so an empty log here comes from the refusal
    // alone.
    EXPECT_FALSE(skin.LoadSkin(Path(QStringLiteral("future.skn"))));
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(FreshSkin, HostSetsTheChosenSkinAndRepaintsItsSkinClients)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("icons")));
    clsHostObj host;
    ASSERT_TRUE(host.prvInitializeGloballyUsedObjects()) << host.GetLastError().toStdString();
    clsSkinInfoMgr list;
    ASSERT_TRUE(list.LoadSkins(folder));
    // The second skin is the one of the other version. The list takes it in although LoadSkin
    // refuses it, and that lets the end of this test choose it by its id.
    ASSERT_EQ(list.SkinCount(), 2);
    HostImageList imgSmall;
    HostImageList imgLarge;
    clsSkin skin;
    skin.SetImageManager(&imgSmall, &imgLarge, false);
    // The host hears of a change in two ways, through its listener and through the skin's own
    // signal connected next. The client below must still be given the skin only once.
    skin.SetSkinChangeListener(host.GetSkinChangeListener());
    QObject::connect(&skin, &clsSkin::SkinChanged, &host, &clsHostObj::m_cSkin_SkinChanged);
    // The list, the host and the test share this one skin object. Choosing a skin by its id loads
    // the file into it, which the pointer comparison further down confirms.
    list.SetLoadedSkin(&skin);
    host.SetSkinList(&list);
    host.SetCurrentSkin(&skin);

    RecordingClient client;
    ASSERT_TRUE(host.RegisterSkinClient(&client));
    client.ids.clear(); // the registration's own painting with the empty skin

    // The id is given in lower case and still finds "{ICONS}".
    EXPECT_TRUE(host.UI_SetSkin(QStringLiteral("{icons}")));
    EXPECT_EQ(client.ids, QStringList{QStringLiteral("{ICONS}")});
    EXPECT_EQ(host.GetCurrentSkin(), static_cast<IPelkSkin *>(&skin));
    EXPECT_FALSE(host.GetCurrentSkin()->GetSmallIcon(QStringLiteral("btn.ok.gif")).isNull());

    EXPECT_FALSE(host.UI_SetSkin(QStringLiteral("{FUTURE}")));
    EXPECT_EQ(host.GetLastError(), QStringLiteral("Invalid Skin file. Support v1.0 only."));
    // Still the single entry from before: a refused skin does not repaint the clients.
    EXPECT_EQ(client.ids, QStringList{QStringLiteral("{ICONS}")});
}

#include "clsSkinTest.moc"
