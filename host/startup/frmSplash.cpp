// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSplash.h"

#include "HostStartupProbe.h"
#include "HostThisUtils.h"
#include "frmVersionInfo.h"
#include "HostMduPelk.h"
#include "PelkImage.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtGui/QCloseEvent>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

namespace utils = phost::ThisUtils;

// The window is the size of its picture; the labels and buttons sit at fixed places of it, so they
// are placed by position rather than by a layout.
constexpr QSize kSize(496, 296);

// A label's text colour by its palette: a style sheet would make the process's first window set up
// the style-sheet machinery for two colours. A label paints no background of its own.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QFont songFont()
{
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSize(9);
    return font;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(kSize);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(316, 10, 165, 20);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setFont(songFont());
    setTextColour(lblVersion, QColor(0xFF, 0xFF, 0xFF));
    lblVersion->setText(QStringLiteral("V"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // The status line may quote a failure's own words.
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setGeometry(12, 268, 387, 20);
    lblStatus->setFont(songFont());
    setTextColour(lblStatus, QColor(0x60, 0x60, 0x60));
    lblStatus->setText(QStringLiteral("系统初始化……"));

    cmdVersionInfo = new QPushButton(QStringLiteral("版本信息(&V)"), this);
    cmdVersionInfo->setObjectName(QStringLiteral("cmdVersionInfo"));
    cmdVersionInfo->setGeometry(408, 238, 80, 23);
    cmdVersionInfo->hide();
    connect(cmdVersionInfo, &QPushButton::clicked, this, &frmSplash::cmdVersionInfo_Click);

    cmdCancel = new QPushButton(QStringLiteral("关闭(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(408, 264, 80, 23);
    cmdCancel->hide();
    connect(cmdCancel, &QPushButton::clicked, this, &frmSplash::cmdCancel_Click);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmSplash::~frmSplash() = default;

void frmSplash::EnableCancel(bool bEnable)
{
    m_enableCancel = bEnable;
}

void frmSplash::ShowCancelButton(bool bShow)
{
    cmdCancel->setVisible(bShow);
}

void frmSplash::ShowVersionInfoButton(bool bShow)
{
    cmdVersionInfo->setVisible(bShow);
}

void frmSplash::Load()
{
    cmdCancel->setVisible(m_enableCancel);
    utils::BringFormToTop(this);
    prvLoadPicture(m_titleImg.isEmpty() ? phost::mduPELK::GetSkinFolder() + QStringLiteral("splash.bmp")
                                         : m_titleImg);
}

bool frmSplash::SetInfoData(const QString &sInfoData)
{
    m_info.Reset();
    const bool read = m_info.Parse(sInfoData);
    m_titleImg = m_info.GetItemValueByName(QStringLiteral("titleimg"));
    if (!m_titleImg.isEmpty())
        prvLoadPicture(m_titleImg);
    lblVersion->setText(QStringLiteral("V%s").replace(QStringLiteral("%s"),
                                                      m_info.GetItemValueByName(QStringLiteral("version"))));
    lblStatus->setText(m_info.GetItemValueByName(QStringLiteral("status")));
    return read;
}

void frmSplash::SetStatusInfo(const QString &sStatus, qint32 nPauseMs)
{
    if (lblStatus->text() == sStatus)
        return;
    lblStatus->setText(sStatus);
    // The start-up does not return to the event loop between its steps: the line is painted now.
    lblStatus->repaint();
    if (nPauseMs > 0) {
        QElapsedTimer paused;
        paused.start();
        QThread::msleep(static_cast<unsigned long>(nPauseMs));
        HostStartupProbe::AddPause(paused.nsecsElapsed());
    }
}

void frmSplash::SetObjectList(const QString &sObjectList)
{
    m_objectList = sObjectList;
}

void frmSplash::reject()
{
    if (m_enableCancel)
        QDialog::reject();
}

void frmSplash::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    m_info.Reset();
    QDialog::closeEvent(event);
}

void frmSplash::cmdCancel_Click()
{
    if (m_enableCancel)
        close();
}

void frmSplash::cmdVersionInfo_Click()
{
    frmVersionInfo window(this);
    window.move(pos() + QPoint(30, 65));
    window.SetObjectList(m_objectList);
    window.exec();
}

void frmSplash::prvLoadPicture(const QString &sFile)
{
    // A picture that cannot be loaded leaves the window without one.
    m_picture = QPixmap::fromImage(pelk::readImage(sFile));
    update();
}
