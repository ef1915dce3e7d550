// SPDX-License-Identifier: GPL-3.0-or-later
// A standard picture asked of the style when first drawn or measured, the same as the style's own.
#include "PelkStyleIcon.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The application's look, counting the standard pictures asked of it.
class CountingStyle : public QProxyStyle
{
public:
    // Mutable because standardIcon is const in QStyle and still has to count.
    mutable int asked = 0;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
};

struct Use
{
    const char *name;
    std::function<QImage(const QIcon &)> draw;
};

} // namespace

TEST(PelkStyleIcon, AsksTheStyleOnceAtTheFirstUseAndDrawsItsPicture)
{
    const std::vector<Use> uses = {
        {"pixmap", [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); }},
        {"pixmap at twice the density", [](const QIcon &icon) { return icon.pixmap(QSize(16, 16), 2.0).toImage(); }},
        {"painted", [](const QIcon &icon) {
             // A new QImage holds uninitialised pixels, so it is cleared before the icon is
             // painted over it.
             QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
             image.fill(Qt::transparent);
             QPainter painter(&image);
             icon.paint(&painter, image.rect());
             return image;
         }},
    };
    CountingStyle style;
    for (const QStyle::StandardPixmap picture : {QStyle::SP_DirClosedIcon, QStyle::SP_FileDialogDetailedView}) {
        // The qualified call goes past the counting override to the base style, which gives the
        // picture to compare with.
        const QImage expected = style.QProxyStyle::standardIcon(picture).pixmap(16, 16).toImage();
        ASSERT_FALSE(expected.isNull());
        for (const Use &use : uses) {
            SCOPED_TRACE(use.name);
            style.asked = 0;
            // A new icon for each way of drawing, with the count set back to 0, makes each of them
            // a first use.
            const QIcon icon = pelk::lazyStandardIcon(&style, picture);
            EXPECT_FALSE(icon.isNull());
            // Neither making the icon nor asking isNull may reach the style.
            EXPECT_EQ(style.asked, 0);
            const QImage drawn = use.draw(icon);
            EXPECT_EQ(style.asked, 1);
            EXPECT_FALSE(drawn.isNull());
            // At twice the density the image may come out larger than 16 by 16, and then the
            // pixels are not compared. QImage equality also needs equal formats, hence the
            // conversion.
            if (drawn.size() == expected.size()) {
                EXPECT_EQ(drawn.convertToFormat(expected.format()), expected);
            }
            EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(16, 16));
            // Measuring after drawing uses the picture already fetched, so the count stays at 1.
            EXPECT_EQ(style.asked, 1);
        }
    }
}

TEST(PelkStyleIcon, AGoneStyleLeavesTheApplicationsStyleToAnswer)
{
    auto style = std::make_unique<CountingStyle>();
    const QIcon icon = pelk::lazyStandardIcon(style.get(), QStyle::SP_DirOpenIcon);
    // The style goes before the icon's first use, so the icon has to notice that its style is gone
    // and must not follow the old pointer.
    style.reset();
    const QImage expected = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16).toImage();
    EXPECT_EQ(icon.pixmap(16, 16).toImage(), expected);
}
