// SPDX-License-Identifier: GPL-3.0-or-later
// The contact list viewer: an empty list, OK and Cancel with GetData, "详细" through the host's
// "con.view" (a refusal showing the host's text), the skin's icons and the smallest layout; and the
// contact card's skin.
#include "frmContactItem.h"
#include "frmContactListViewer.h"

#include "CardTestHost.h"
#include "HostTestSupport.h"

#include "PcuGeneralItems.h"
#include "PcuCommand.h"

#include "PucContactList.h"
#include "PucListView.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// The two row keys differ only in their last digit, and the details test works on the second, so a
// viewer that fell back to the first row would send the wrong guid and fail.
const QString kFirst = QStringLiteral("{C0A7B000-0000-0000-0000-000000000001}");
const QString kSecond = QStringLiteral("{C0A7B000-0000-0000-0000-000000000002}");

// One company (company_flag 1) and one person (company_flag 0) in data block "D". Each call builds
// the same text, so the OK test can compare GetData with a second call and prove the list comes
// back unchanged.
QString twoContacts()
{
    return QStringLiteral("<data id='D'>"
                          "<row><col name='_guid_' value='%1'/><col name='display_name' value='东方公司'/>"
                          "<col name='company_flag' value='1'/><col name='contact_id' value='F-1'/></row>"
                          "<row><col name='_guid_' value='%2'/><col name='display_name' value='王五'/>"
                          "<col name='company_flag' value='0'/><col name='contact_id' value='P-1'/></row></data>")
        .arg(kFirst, kSecond);
}

// The fill gives the icon real pixels. A default QIcon is null, so isNull() tells whether the
// skin's icon reached a button.
QIcon colourIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A skin whose information values a test can set, and change while a window is already using it.
class SkinWithInfo : public FakeSkin
{
public:
    using FakeSkin::FakeSkin;
    QHash<QString, QString> info;
    // The asked id is lowered but the stored keys are not, so a test must insert them in lower
    // case. An id that was not inserted reads as the empty string.
    QString SkinInfo(const QString &sInfoID) const override { return info.value(sInfoID.toLower()); }
};

} // namespace

TEST(ContactListViewer, AnEmptyListOffersNoDetails)
{
    MessageRecorder boxes;
    CardTestHost host;
    frmContactListViewer viewer;
    viewer.SetHostObj(&host);
    viewer.Load();
    // One registration is expected after loading. Unload has to take it back, which the last line
    // checks, or the host would keep a client that no longer exists.
    EXPECT_EQ(host.skinClients.size(), 1);
    EXPECT_TRUE(viewer.SetData(QString()));
    EXPECT_FALSE(viewer.cmdViewContact->isEnabled());
    // Emitted by hand because an empty list has no row to double-click. With no key the viewer
    // must neither run a command nor show a box.
    Q_EMIT viewer.pclList->RowDblClick(QString(), QString(), QString());
    EXPECT_TRUE(host.ranCommands.isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    viewer.Unload();
    EXPECT_TRUE(host.skinClients.isEmpty());
}

TEST(ContactListViewer, OkHandsBackTheListAndCancelNothing)
{
    // Each pass builds its own host and viewer, so nothing left over from OK can influence the
    // Cancel pass.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CardTestHost host;
        frmContactListViewer viewer;
        viewer.SetHostObj(&host);
        viewer.Load();
        viewer.SetData(twoContacts());
        EXPECT_EQ(viewer.pclList->DataCount(), 2);
        EXPECT_TRUE(viewer.cmdViewContact->isEnabled());
        ASSERT_TRUE(ShowActive(&viewer));
        // The manual's picture of the list of similar contacts.
        if (ok)
            ExpectShownWhole(&viewer, QStringLiteral("contactlist-similar"), {"cmdViewContact", "cmdOK", "cmdCancel"});
        (ok ? viewer.cmdOK : viewer.cmdCancel)->click();
        EXPECT_FALSE(viewer.isVisible());
        // Starts as "x" so that the empty result after Cancel proves GetData wrote to it; an
        // untouched string would fail the comparison.
        QString list = QStringLiteral("x");
        EXPECT_TRUE(viewer.GetData(list));
        EXPECT_EQ(list, ok ? twoContacts() : QString());
    }
}

TEST(ContactListViewer, DetailsAskTheHostToOpenTheContactAndShowItsRefusal)
{
    MessageRecorder boxes;
    CardTestHost host;
    bool refuse = false;
    // The flag is captured by reference, so setting it later turns the same host from granting to
    // refusing.
    host.commands = [&](const QString &, QString &, QString &sError) {
        if (refuse)
            sError = QStringLiteral("抱歉，您没有查看该联系人的权限。");
        return !refuse;
    };
    frmContactListViewer viewer;
    viewer.SetHostObj(&host);
    viewer.Load();
    viewer.SetData(twoContacts());
    viewer.show();
    // The button click further down carries no key and depends on this selection, while the double
    // click names its row itself.
    ASSERT_TRUE(viewer.pclList->SelectDataItem(kSecond));
    Q_EMIT viewer.pclList->RowDblClick(kSecond, QString(), QStringLiteral("display_name"));
    // An ASSERT, because the lines below read element 0 and must not run on an empty list.
    ASSERT_EQ(host.ranCommands.size(), 1);
    const PcuCommand command = PcuCommand::Parse(host.ranCommands[0]);
    EXPECT_EQ(command.NormalName(), QStringLiteral("con.view"));
    PcuGeneralItems options;
    // The same command text is read twice: PcuCommand gives its name, PcuGeneralItems its options.
    ASSERT_TRUE(options.Parse(host.ranCommands[0]));
    EXPECT_EQ(options.GetItemValueByName(QStringLiteral("guid")), kSecond);
    EXPECT_EQ(options.GetItemValueByName(QStringLiteral("caption")), QStringLiteral("具体联系人详细信息"));
    EXPECT_EQ(host.parents.value(0), &viewer);
    EXPECT_TRUE(boxes.texts().isEmpty());

    refuse = true;
    viewer.cmdViewContact->click();
    // Comparing the whole list proves two things: the refusal showed exactly one box, and it held
    // the host's own words.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("抱歉，您没有查看该联系人的权限。")});
}

TEST(ContactListViewer, SkinIconsAndTheSmallestLayout)
{
    CardTestHost host;
    FakeSkin skin(QStringLiteral("test"));
    // "btn.cancel.gif" is left out on purpose: Cancel must stay without an icon, yet the skin must
    // still have been asked for it with the mask "@pic".
    skin.icons.insert(QStringLiteral("btn.view.gif"), colourIcon(Qt::blue));
    skin.icons.insert(QStringLiteral("btn.ok.gif"), colourIcon(Qt::green));
    host.skin = &skin;
    frmContactListViewer viewer;
    viewer.SetHostObj(&host);
    viewer.Load();
    viewer.SetData(twoContacts());
    EXPECT_FALSE(viewer.cmdViewContact->icon().isNull());
    EXPECT_FALSE(viewer.cmdOK->icon().isNull());
    EXPECT_TRUE(viewer.cmdCancel->icon().isNull());
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.cancel.gif")), QStringLiteral("@pic"));

    ASSERT_TRUE(ShowActive(&viewer));
    // Asks for less than the viewer allows: 100 by 40 must end as at least 270 by 100.
    viewer.resize(100, 40);
    EXPECT_GE(viewer.width(), 270);
    EXPECT_GE(viewer.height(), 100);
    // The buttons stay in one row at the right, Cancel last.
    EXPECT_LT(viewer.cmdViewContact->x(), viewer.cmdOK->x());
    EXPECT_LT(viewer.cmdOK->x(), viewer.cmdCancel->x());
    EXPECT_EQ(viewer.cmdOK->y(), viewer.cmdCancel->y());
}

TEST(ContactCardSkin, TabLookLunaAndTheEightIcons)
{
    CardTestHost host;
    // Declared before the card and therefore destroyed after it, since the host and the card are
    // handed its address.
    SkinWithInfo skin(QStringLiteral("test"));
    skin.info.insert(QStringLiteral("tabcolor"), QStringLiteral("winxp"));
    const char *const ids[] = {"btn.add.gif", "btn.edit.gif",   "btn.delete.gif", "btn.view.gif",
                               "btn.addnew.gif", "btn.ok.gif", "btn.cancel.gif", "btn.check.gif"};
    for (const char *id : ids)
        skin.icons.insert(QLatin1String(id), colourIcon(Qt::red));
    host.skin = &skin;
    frmContactItem card;
    card.SetHostObj(&host);
    card.Load();
    EXPECT_EQ(host.skinClients.size(), 1);
    for (const char *id : ids)
        EXPECT_EQ(skin.masks.value(QLatin1String(id)), QStringLiteral("@pic")) << id;
    const QList<QAbstractButton *> buttons{card.cmdAddContactPush, card.cmdEditContact, card.cmdDelContact,
                                           card.cmdViewContact,    card.cmdAddNew,      card.cmdOK,
                                           card.cmdCancel,         card.cmdCheckExist};
    for (QAbstractButton *button : buttons)
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    // The luna colour needs "luna" on.
    EXPECT_FALSE(card.tabContact->property("Luna").toBool());
    // Changing the map tells the card nothing, so SetSkin has to be called again before the new
    // value can show.
    skin.info.insert(QStringLiteral("luna"), QStringLiteral("1"));
    card.SetSkin(&skin);
    EXPECT_TRUE(card.tabContact->property("Luna").toBool());
    card.Unload();
    EXPECT_TRUE(host.skinClients.isEmpty());
}
