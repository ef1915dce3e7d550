// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinClientUtils.h"

#include "IPelkSkin.h"
#include "InputTestHost.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// A skin with a picture for "btn.ok.gif" alone, recording the masks it was asked with.
class OkOnlySkin final : public IPelkSkin
{
public:
    // GetSmallIcon adds one entry per request, in call order, so the list shows how many icons
    // were asked for as well as with which mask.
    QStringList masks;

    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    QString SkinID() const override { return {}; }
    QString SkinName() const override { return {}; }
    QString SkinDesc() const override { return {}; }
    QString SkinVersion() const override { return {}; }
    QString SkinDataFolder() const override { return {}; }
    QString GetDataFileFullName(const QString &) const override { return {}; }
    QString SkinInfo(const QString &) const override { return {}; }
    qint32 SmallIconMaskColor() const override { return 0; }
    qint32 LargeIconMaskColor() const override { return 0; }
    QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID = {}) override
    {
        // Recorded ahead of the id check, so a request for a picture that is not there counts too.
        masks << sMaskID;
        if (sIconID != u"btn.ok.gif")
            return {};
        QPixmap picture(16, 16);
        picture.fill(Qt::green);
        return QIcon(picture);
    }
    QIcon GetLargeIcon(const QString &, const QString & = {}) override { return {}; }
    bool GetOptionSectionXml(const QString &, QString &) override { return false; }
    bool GetOptionGroupXml(const QString &, const QString &, QString &) override { return false; }
    bool GetOption(const QString &, const QString &, const QString &, QString &) override { return false; }
    void SetSkinChangeListener(SkinChangeListener *) override {}
};

TEST(SkinClientUtils, ApplySkinIconsKeepsAButtonsPictureTheSkinLacks)
{
    QPushButton ok;
    QPushButton cancel;
    QPixmap own(16, 16);
    own.fill(Qt::red);
    cancel.setIcon(QIcon(own));
    // The key identifies the icon's content. Taken before the call, it shows an exchanged icon
    // afterwards even if the new one looked the same.
    const qint64 cancelKey = cancel.icon().cacheKey();
    OkOnlySkin skin;
    ThisUtils::ApplySkinIcons(&skin, {{&ok, "btn.ok.gif"}, {&cancel, "btn.cancel.gif"}});
    EXPECT_FALSE(ok.icon().isNull());
    EXPECT_EQ(cancel.icon().cacheKey(), cancelKey);
    // Two entries mean one request per button, each with the mask "@pic", although the second
    // found no picture.
    EXPECT_EQ(skin.masks, QStringList({QStringLiteral("@pic"), QStringLiteral("@pic")}));

    // A null skin is accepted and sets nothing.
    QPushButton untouched;
    ThisUtils::ApplySkinIcons(nullptr, {{&untouched, "btn.ok.gif"}});
    EXPECT_TRUE(untouched.icon().isNull());
}

// A host counting the clients it was told to forget.
class UnregisteringHost final : public InputTestHost
{
public:
    QList<QObject *> forgotten;
    bool UnRegisterSkinClient(QObject *cObj) override
    {
        // Duplicates are kept on purpose of the count: a second call for the same client would
        // make the list longer.
        forgotten << cObj;
        return true;
    }
};

TEST(SkinClientUtils, EndSkinRegistrationTellsTheHostOnce)
{
    UnregisteringHost host;
    QObject client;
    // The flag goes in by reference. The first call tells the host and clears it; the second finds
    // it false and does not reach the host.
    bool registered = true;
    ThisUtils::EndSkinRegistration(&host, &client, registered);
    ThisUtils::EndSkinRegistration(&host, &client, registered);
    EXPECT_FALSE(registered);
    // Exactly one entry, after two calls.
    EXPECT_EQ(host.forgotten, QList<QObject *>({&client}));

    // Without a host the registration stands, for a later call that has one.
    bool noHost = true;
    ThisUtils::EndSkinRegistration(nullptr, &client, noHost);
    EXPECT_TRUE(noHost);
}

} // namespace
