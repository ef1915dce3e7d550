// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmNewCaseOK.h"

#include "ThisUtilsUi.h"

#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

// Builds a fixed-size message window with an icon, a sentence, the case number and one default
// button that accepts the dialog. The number label starts out with its own object name as text;
// Load replaces that with the kept number. showEvent runs Load and places the window before the
// base class handles the first showing, and m_bLoaded keeps later showings from doing either
// again.
frmNewCaseOK::frmNewCaseOK(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNewCaseOK"));
    setWindowTitle(QStringLiteral("卷宗创建成功"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // 720 twips: 48 pixels.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Image1->setFixedSize(48, 48);

    Label9 = new QLabel(QStringLiteral("卷宗信息创建成功，卷宗编号为："), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    QFont song(QStringLiteral("AR PL UMing CN"));
    song.setPointSizeF(10.5);
    Label9->setFont(song);

    lblCaseID = new QLabel(QStringLiteral("lblCaseID"), this);
    lblCaseID->setObjectName(QStringLiteral("lblCaseID"));
    lblCaseID->setTextFormat(Qt::PlainText);
    lblCaseID->setAlignment(Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    arial.setBold(true);
    lblCaseID->setFont(arial);
    QPalette numberColor = lblCaseID->palette();
    numberColor.setColor(QPalette::WindowText, QColor(160, 210, 7));
    lblCaseID->setPalette(numberColor);
    // Room for twenty digits. Measured after setFont, since the metrics are those of the label's
    // current font.
    lblCaseID->setMinimumWidth(lblCaseID->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 20);

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(Label9, 0, 1);
    layout->addWidget(lblCaseID, 1, 1);
    layout->addWidget(cmdOK, 2, 0, 1, 2, Qt::AlignHCenter);
    // The window follows the layout's size hint, so a number wider than the minimum above widens
    // the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmNewCaseOK::~frmNewCaseOK() = default;

void frmNewCaseOK::Load()
{
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    lblCaseID->setText(m_sCaseID);
}

void frmNewCaseOK::showEvent(QShowEvent *event)
{
    // A direct call of Load sets the same flag, so this branch, positioning included, is then
    // passed over.
    if (!m_bLoaded) {
        Load();
        ThisUtils::PositionForm(this, parentWidget());
    }
    QDialog::showEvent(event);
}
