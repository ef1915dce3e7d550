// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmContactConflictViewer.h"

#include "IPelkSkin.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace {

// The window's size in twips, as its callers know it.
constexpr int kWidthTwips = 6495;
constexpr int kHeightTwips = 4260;

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

// The 41 by 41 warning sign beside the heading: a yellow triangle with an exclamation mark.
QPixmap warningSign()
{
    QPixmap pixmap(41, 41);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(20.5, 2.5);
    triangle.lineTo(39.0, 37.5);
    triangle.lineTo(2.0, 37.5);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(96, 72, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 214, 0));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(18.5, 13.0, 4.0, 14.5), 1.5, 1.5);
    painter.drawEllipse(QRectF(18.5, 30.0, 4.0, 4.0));
    return pixmap;
}

} // namespace

frmContactConflictViewer::frmContactConflictViewer(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , tvList(new QTreeWidget(this))
    , cmdIgnore(new QPushButton(QStringLiteral("忽略冲突"), this))
    , cmdClose(new QPushButton(QStringLiteral("关闭"), this))
    , cmdCancel(new QPushButton(QStringLiteral("取消"), this))
    , lblTitle(new QLabel(QStringLiteral("所输入的联系人存在如下潜在冲突!"), this))
    , lblTitle2(new QLabel(QStringLiteral("是否忽略这些冲突？ 点击取消可以重新选择联系人。"), this))
    , Image1(new QLabel(this))
{
    setObjectName(QStringLiteral("frmContactConflictViewer"));
    setWindowTitle(QStringLiteral("联系人潜在冲突"));
    tvList->setObjectName(QStringLiteral("tvList"));
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle2->setObjectName(QStringLiteral("lblTitle2"));
    Image1->setObjectName(QStringLiteral("Image1"));

    tvList->setHeaderHidden(true);
    tvList->setColumnCount(1);
    tvList->setRootIsDecorated(false);
    tvList->setMinimumHeight(60);
    // A finding wraps within the list's width: the case number and name it ends with are read whole,
    // never cut off behind the list's edge.
    tvList->header()->setStretchLastSection(true);
    tvList->header()->setSectionResizeMode(QHeaderView::Stretch);
    tvList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvList->setWordWrap(true);
    tvList->setTextElideMode(Qt::ElideNone);
    Image1->setPixmap(warningSign());
    Image1->setFixedSize(41, 41);
    // The heading is the window's only coloured text: 新宋体 10.5 pt, red. The Song face here is
    // AR PL UMing.
    QFont heading;
    heading.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
    heading.setPointSizeF(10.5);
    lblTitle->setFont(heading);
    QPalette red = lblTitle->palette();
    red.setColor(QPalette::WindowText, QColor(224, 4, 4));
    lblTitle->setPalette(red);
    // Enter presses only the default button the mode names, never the first button the dialog finds.
    for (QPushButton *button : {cmdIgnore, cmdClose, cmdCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(77, 23);
    }
    cmdIgnore->setMinimumWidth(91);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 15, 12, 12);
    layout->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(18);
    head->addSpacing(8);
    head->addWidget(Image1);
    head->addWidget(lblTitle);
    head->addStretch();
    layout->addLayout(head);
    layout->addSpacing(8);
    layout->addWidget(tvList, 1);
    layout->addWidget(lblTitle2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdIgnore);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdCancel);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    setTabOrder(tvList, cmdIgnore);
    setTabOrder(cmdIgnore, cmdClose);
    setTabOrder(cmdClose, cmdCancel);

    // The size the window was laid out for, or what its texts need in query mode, the fuller one.
    const QSize given(twipsToPixels(kWidthTwips, logicalDpiX()), twipsToPixels(kHeightTwips, logicalDpiY()));
    setFixedSize(given.expandedTo(layout->totalMinimumSize()));

    connect(cmdIgnore, &QPushButton::clicked, this, [this] { Answer(1); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Answer(0); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Answer(0); });
    SetQueryMode(false);
}

frmContactConflictViewer::~frmContactConflictViewer() = default;

frmContactConflictViewer::ShowAnswer frmContactConflictViewer::ShowConflicts(const QString &sConflictListXml,
                                                                             bool bQueryMode, QWidget *OwnerForm)
{
    auto viewer = std::make_unique<frmContactConflictViewer>(OwnerForm);
    if (!viewer->SetData(sConflictListXml, bQueryMode))
        return NoConflicts;
    ThisUtils::PositionForm(viewer.get(), OwnerForm);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->exec();
    return bQueryMode && viewer->QueryIgnored() ? ConflictsIgnored : ConflictsShown;
}

bool frmContactConflictViewer::QueryMode() const
{
    return m_bQueryMode;
}

void frmContactConflictViewer::SetQueryMode(bool bEnableQuery)
{
    m_bQueryMode = bEnableQuery;
    cmdClose->setVisible(!bEnableQuery);
    lblTitle2->setVisible(bEnableQuery);
    cmdIgnore->setVisible(bEnableQuery);
    cmdCancel->setVisible(bEnableQuery);
    // The window keeps its size: the question line's room goes to the list in information mode.
    cmdClose->setDefault(!bEnableQuery);
    if (layout())
        layout()->activate();
}

bool frmContactConflictViewer::QueryIgnored() const
{
    return m_nAnswer == 1;
}

bool frmContactConflictViewer::SetData(const QString &sConflictListXml, bool bQueryMode)
{
    PcuGeneralItems items;
    const bool filled = !sConflictListXml.trimmed().isEmpty() && items.Parse(sConflictListXml) && items.Count() > 0;
    if (filled) {
        m_sConflictList = sConflictListXml;
        LoadConflictTree();
    }
    SetQueryMode(bQueryMode);
    return filled;
}

void frmContactConflictViewer::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    const QIcon cancel = cINewSkin->GetSmallIcon(QStringLiteral("btn.cancel.gif"), QStringLiteral("@pic"));
    if (!cancel.isNull())
        cmdCancel->setIcon(cancel);
}

void frmContactConflictViewer::keyPressEvent(QKeyEvent *event)
{
    // Esc presses the mode's cancel button: "取消" in query mode, "关闭" otherwise.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        (m_bQueryMode ? cmdCancel : cmdClose)->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmContactConflictViewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only now does the list have the width its lines wrap at.
    FitLineHeights();
}

void frmContactConflictViewer::reject()
{
    // The title bar's close answers as the cancel buttons do.
    Answer(0);
}

void frmContactConflictViewer::LoadConflictTree()
{
    PcuGeneralItems items;
    if (!items.Parse(m_sConflictList))
        return;
    tvList->clear();
    qint32 index = 0;
    for (const auto &item : items) {
        ++index;
        auto *line = new QTreeWidgetItem(tvList, QStringList{item->Value()});
        line->setData(0, PcuDataCtrlHelper::KeyRole, QString(QStringLiteral("K") + QString::number(index)));
        line->setData(0, PcuDataCtrlHelper::TagRole, item->ExtraValue());
        if (ThisUtils::StrToLong(item->TypeString(), 0) > 0) {
            QFont bold = tvList->font();
            bold.setBold(true);
            line->setFont(0, bold);
        }
    }
    FitLineHeights();
}

void frmContactConflictViewer::FitLineHeights()
{
    // The text's room in the cell: the column less the item's text margins on both sides.
    const int margin = 2 * (tvList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tvList) + 1);
    const int width = qMax(1, tvList->header()->sectionSize(0) - margin);
    for (int i = 0; i < tvList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *line = tvList->topLevelItem(i);
        const QRect text = QFontMetrics(line->font(0)).boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap,
                                                                    line->text(0));
        line->setSizeHint(0, QSize(width, text.height() + 4));
    }
    // The view keeps the heights it worked out: new hints need a new layout.
    tvList->doItemsLayout();
}

void frmContactConflictViewer::Answer(qint32 nAnswer)
{
    m_nAnswer = nAnswer;
    QDialog::done(nAnswer == 1 ? QDialog::Accepted : QDialog::Rejected);
}
