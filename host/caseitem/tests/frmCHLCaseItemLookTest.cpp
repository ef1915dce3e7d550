// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's skin and layout on a seeded firm database, both backends: the odd-row colour, the
// tab styles, the icon sets by number, a second skin; every tab of the window's own pages at the
// smallest and a large size, with the texts checked for clipping.
#include "CaseItemTestSupport.h"
#include "HostTestSupport.h"

#include "XTPUtils.h"

#include "PucDataList.h"
#include "PucListView.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

// A skin with information values and icons of its own; each icon a picture of its own colour.
class IconSkin : public FakeSkin
{
public:
    IconSkin(const QString &sID, const QStringList &cIcons)
        : FakeSkin(sID)
    {
        int hue = 0;
        for (const QString &id : cIcons) {
            QPixmap picture(16, 16);
            picture.fill(QColor::fromHsv((hue += 29) % 360, 200, 200));
            icons.insert(id.toLower(), QIcon(picture));
        }
    }
    QString SkinInfo(const QString &sInfoID) const override { return info.value(sInfoID.toLower()); }
    QIcon GetSmallIcon(const QString &sIconID, const QString & = {}) override { return icons.value(sIconID.toLower()); }

    QHash<QString, QString> info;
    QHash<QString, QIcon> icons;
};

class CaseItemLook : public CaseItemOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CaseItemOnFirmDatabase::SetUp());
    }

    // The hot-item colour a tab strip has after the colour style alone (the colour set paints the
    // faces afterwards).
    static QColor TabHighlight(qint32 nColor)
    {
        QTabWidget reference;
        XTPUtils::ApplyTabColor(&reference, nColor);
        return reference.tabBar()->palette().color(QPalette::Highlight);
    }
    static QColor Highlight(QTabWidget *tab) { return tab->tabBar()->palette().color(QPalette::Highlight); }
};

using CaseItemLookDb = CaseItemLook;

QList<qint32> keys(const QMap<qint32, QIcon> &icons)
{
    return icons.keys();
}

} // namespace

TEST_P(CaseItemLookDb, TheSkinSetsTabStylesAndTheIconSetsByNumber)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    IconSkin first(QStringLiteral("first"),
                   {QStringLiteral("file.word"), QStringLiteral("file.word97"), QStringLiteral("file.excel"),
                    QStringLiteral("case.approve"), QStringLiteral("pm.alert"), QStringLiteral("pm.task.new"),
                    QStringLiteral("btn.refresh.gif")});
    first.info.insert(QStringLiteral("tabcolor"), QStringLiteral("XP"));
    first.info.insert(QStringLiteral("luna"), QStringLiteral("1"));
    window->SetSkin(&first);

    EXPECT_EQ(keys(Page(4)->icons), (QList<qint32>{65537, 65538, 131073}));
    // Word (type 1) and Word 97 (type 5) share icon type 1: the lower type gives the icon.
    EXPECT_EQ(Page(4)->icons.value(65537).cacheKey(), first.icons.value(QStringLiteral("file.word")).cacheKey());
    EXPECT_EQ(keys(Page(3)->icons), (QList<qint32>{262144, 327681}));
    EXPECT_FALSE(window->findChild<QPushButton *>(QStringLiteral("cmdRefresh"))->icon().isNull());
    EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("cmdClose"))->icon().isNull());
    EXPECT_EQ(window->OddRowColor(), QColor(224, 240, 255));
    // Luna colours on the main strip only.
    ASSERT_NE(TabHighlight(8), TabHighlight(1));
    EXPECT_EQ(Highlight(window->TabStrip()), TabHighlight(8));
    EXPECT_EQ(Highlight(Page(5)->InnerTabStrip()), TabHighlight(1));

    IconSkin second(QStringLiteral("second"), {QStringLiteral("case.protect")});
    second.info.insert(QStringLiteral("tabcolor"), QStringLiteral("xp"));
    second.info.insert(QStringLiteral("luna"), QStringLiteral("0"));
    second.options.insert(QStringLiteral("puc/datalist/oddrowcolor"), QStringLiteral("255"));
    window->SetSkin(&second);
    EXPECT_EQ(keys(Page(4)->icons), QList<qint32>{151553});
    EXPECT_TRUE(Page(3)->icons.isEmpty());
    EXPECT_EQ(window->OddRowColor(), QColor(255, 0, 0));
    EXPECT_EQ(Highlight(window->TabStrip()), TabHighlight(1));
}

TEST_P(CaseItemLookDb, TheOddRowColourFallsBackWhenTheSkinGivesNoNumber)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    struct Row
    {
        const char *name;
        QString value; // null: no option
        QColor expected;
    };
    const Row rows[] = {
        {"missing", QString(), QColor(224, 240, 255)},
        {"empty", QStringLiteral(""), QColor(224, 240, 255)},
        {"no number", QStringLiteral("blue"), QColor(224, 240, 255)},
        {"decimal", QStringLiteral("65280"), QColor(0, 255, 0)},
        {"hexadecimal", QStringLiteral("&HFF0000"), QColor(0, 0, 255)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        IconSkin skin(QStringLiteral("odd"), {});
        if (!row.value.isNull())
            skin.options.insert(QStringLiteral("puc/datalist/oddrowcolor"), row.value);
        Window()->SetSkin(&skin);
        EXPECT_EQ(Window()->OddRowColor(), row.expected);
    }
}

TEST_P(CaseItemLookDb, EveryTabFitsAtTheSmallestAndALargeSize)
{
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    window->show();
    QTabWidget *strip = window->TabStrip();
    for (const QSize size : {QSize(640, 510), QSize(1280, 800)}) {
        window->resize(size);
        for (int index = 0; index < 6; ++index) {
            SCOPED_TRACE(QStringLiteral("tab %1 at %2x%3").arg(index + 1).arg(size.width()).arg(size.height()).toStdString());
            strip->setCurrentIndex(index);
            QApplication::processEvents();
            GrabForReview(window, QStringLiteral("caseitem_tab%1_%2x%3").arg(index + 1).arg(size.width()).arg(size.height()));
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (!button->isVisible() || button->text().isEmpty())
                    continue;
                const int needed = button->fontMetrics().horizontalAdvance(button->text()) +
                                   (button->icon().isNull() ? 0 : button->iconSize().width());
                EXPECT_LE(needed, button->contentsRect().width()) << button->objectName().toStdString();
            }
            for (QLabel *label : window->findChildren<QLabel *>()) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                        << label->text().toStdString();
                }
            }
            for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
                if (frame->isVisible()) {
                    EXPECT_LT(frame->fontMetrics().horizontalAdvance(frame->title()), frame->width())
                        << frame->title().toStdString();
                }
            }
            for (int tab = 0; tab < strip->count(); ++tab)
                EXPECT_LE(strip->tabBar()->fontMetrics().horizontalAdvance(strip->tabText(tab)),
                          strip->tabBar()->tabRect(tab).width());

            // The button row 1 px from the page's left edge, 1 px between buttons, 2 px above its bottom.
            CaseItemTabPage *page = window->TabPage(index + 1);
            const QList<QWidget *> &row = page->ButtonRow();
            ASSERT_FALSE(row.isEmpty());
            QPoint at = row[0]->mapTo(page, QPoint(0, 0));
            EXPECT_EQ(at.x(), 1);
            EXPECT_EQ(at.y() + row[0]->height(), page->height() - 2);
            for (int i = 1; i < row.size(); ++i)
                EXPECT_EQ(row[i]->mapTo(page, QPoint(0, 0)).x(), row[i - 1]->mapTo(page, QPoint(0, 0)).x() +
                                                                     row[i - 1]->width() + 1);
            // Refresh and Close in the strip's bottom right corner.
            auto *refresh = window->findChild<QPushButton *>(QStringLiteral("cmdRefresh"));
            auto *close = window->findChild<QPushButton *>(QStringLiteral("cmdClose"));
            const QRect stripRect = strip->geometry();
            EXPECT_EQ(close->geometry().right(), stripRect.right() - 4);
            EXPECT_EQ(close->geometry().bottom(), stripRect.bottom() - 4);
            EXPECT_EQ(refresh->geometry().right() + 2, close->geometry().left());
            // The corner buttons never cover the row's last button: at the smallest width the page
            // grows (and the window scrolls) instead.
            EXPECT_LT(row.back()->mapTo(window, QPoint(row.back()->width(), 0)).x(),
                      refresh->mapTo(window, QPoint()).x());
        }
    }
}

TEST_P(CaseItemLookDb, ASmallWindowScrollsAndNothingShrinks)
{
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    window->show();
    window->resize(600, 400);
    QApplication::processEvents();
    auto *canvas = window->findChild<QWidget *>(QStringLiteral("fraCanvas"));
    EXPECT_GE(canvas->width(), 640);
    EXPECT_GE(canvas->height(), 510);
    auto *area = window->findChild<QScrollArea *>(QStringLiteral("scrArea"));
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}

TEST_P(CaseItemLookDb, FinanceListsAndPreviewViewsShareTheirRectangles)
{
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    window->show();
    window->resize(900, 600);
    window->TabStrip()->setCurrentIndex(4);
    auto *inner = window->findChild<QTabWidget *>(QStringLiteral("tabTrans"));
    inner->setCurrentIndex(1);
    window->resize(1000, 700);
    QApplication::processEvents();
    const QSize shown = inner->currentWidget()->size();
    for (int i = 0; i < 4; ++i) {
        auto *list = window->findChild<QWidget *>(QStringLiteral("pdlTrans%1").arg(i));
        EXPECT_EQ(list->size(), shown) << i;
    }
    window->TabStrip()->setCurrentIndex(5);
    QApplication::processEvents();
    auto *web = window->findChild<QWidget *>(QStringLiteral("webMaterialPreview"));
    auto *text = window->findChild<QWidget *>(QStringLiteral("txtMaterialPerview"));
    auto *title = window->findChild<QWidget *>(QStringLiteral("txtMaterialTitle"));
    EXPECT_EQ(web->geometry(), text->geometry());
    EXPECT_GT(text->mapTo(window, QPoint()).y(), title->mapTo(window, QPoint(0, title->height())).y() - 1);
    EXPECT_GT(text->height(), 100);
}

// The pages other than the general one are made when first shown: the window's least size
// is the same before and after, and such a page takes the skin's colour set and odd-row colour given
// before it was made, as the pages made with the window do.
TEST_P(CaseItemLookDb, APageMadeLaterKeepsTheLeastSizeAndTakesTheSkinGivenBefore)
{
    useOwnPages = true;
    ASSERT_EQ(OpenCase(kCase), QString());
    frmCHLCaseItem *window = Window();
    window->show();
    window->resize(640, 510);
    QApplication::processEvents();
    IconSkin skin(QStringLiteral("colours"), {});
    skin.options.insert(QStringLiteral("main/colorset/backcolor"), QStringLiteral("&H00FF00"));
    skin.options.insert(QStringLiteral("main/colorset/tabbackcolor"), QStringLiteral("&H0000FF"));
    skin.options.insert(QStringLiteral("puc/datalist/oddrowcolor"), QStringLiteral("&HFF0000"));
    window->SetSkin(&skin);
    QApplication::processEvents();
    auto *canvas = window->findChild<QWidget *>(QStringLiteral("fraCanvas"));
    const QSize least = canvas->minimumSize();
    for (qint32 tab = 2; tab <= 6; ++tab)
        EXPECT_FALSE(window->TabMade(tab)) << tab;

    for (qint32 tab = 2; tab <= 6; ++tab) {
        SCOPED_TRACE(tab);
        window->TabStrip()->setCurrentIndex(tab - 1);
        QApplication::processEvents();
        ASSERT_TRUE(window->TabMade(tab));
        EXPECT_EQ(canvas->minimumSize(), least);
        // A page is a picture box of the colour set, as the general page is.
        EXPECT_EQ(window->TabPage(tab)->palette().color(QPalette::Window),
                  window->TabPage(1)->palette().color(QPalette::Window));
    }
    EXPECT_EQ(window->TabPage(1)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("picPreview"))->palette().color(QPalette::Window),
              QColor(255, 0, 0));
    auto *tree = window->findChild<PucDataList *>(QStringLiteral("pdlTrans0"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->DataListControl()->OddRowColor(), QColor(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseItemLookDb, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
