// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPanelHead.h"

#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "HostTopbarConfig.h"
#include "clsHostObj.h"
#include "SkinPicture.h"
#include "imgButton.h"

#include "PucMenuButton.h"

#include "IPelkSkin.h"

#include "PelkConvert.h"
#include "PelkImage.h"
#include "PelkPlainText.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>

namespace {

namespace utils = phost::ThisUtils;

// The panel is laid out as at least this big, and the command buttons leave this much room at the
// right for the fixed picture and the small buttons.
constexpr int kMinWidth = 750;
constexpr int kMinHeight = 40;
constexpr int kRightReserve = 450;

// Where the command buttons stand without a skin: the designed template button's place and size.
constexpr QPoint kTemplatePos(8, 0);
constexpr QSize kTemplateSize(89, 73);

// The skin's layout values when it gives none.
constexpr QPoint kDefaultLeftPos(0, 0);
constexpr QPoint kDefaultIconSize(120, 80);
constexpr QPoint kDefaultRightPos(0, 0);

// The small buttons' see-through colour (red 128, green 0, blue 128), as their design gives it.
constexpr qint32 kSmallMaskColor = 8388736;

const QString kSection = QStringLiteral("topbar");

struct SmallButtonDef
{
    const char *command;
    const char16_t *toolTip;
};

// From the right edge leftwards: exit is rightmost.
const SmallButtonDef kSmallButtons[] = {
    {"ui.exit", u"退出系统"},
    {"ui.logoff", u"更换用户，重新登录"},
    {"help.content", u"查看帮助文档"},
};

} // namespace

frmPanelHead::frmPanelHead(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPanelHead"));
    setWindowTitle(QStringLiteral("快速访问工具条"));
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    m_cTopbarData = new HostTopbarConfig(this);
    m_cTopbarData->setObjectName(QStringLiteral("m_cTopbarData"));
    connect(m_cTopbarData, &HostTopbarConfig::CommandListChanged, this, [this] { m_bBuilt = prvBuildButtons(); });
    prvInitPanel();
}

frmPanelHead::~frmPanelHead()
{
    if (m_cHost)
        m_cHost->UnRegisterSkinClient(this);
}

void frmPanelHead::prvInitPanel()
{
    // The tile lies behind the fixed picture and both behind the buttons; neither catches the mouse,
    // so a right click on them reaches the panel.
    imgTile = new QLabel(this);
    imgTile->setObjectName(QStringLiteral("imgTile"));
    imgTile->setScaledContents(true);
    imgTile->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgTile->hide();
    imgFix = new QLabel(this);
    imgFix->setObjectName(QStringLiteral("imgFix"));
    imgFix->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgFix->hide();

    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    for (const SmallButtonDef &def : kSmallButtons) {
        auto *button = new imgButton(this);
        button->setObjectName(QStringLiteral("imgCmd_Small_%1").arg(imgCmd_Small.size() + 1));
        button->SetMaskColor(kSmallMaskColor);
        button->setFont(font);
        button->SetTag(QString::fromLatin1(def.command));
        button->setToolTip(QString::fromUtf16(def.toolTip));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &imgButton::Click, this, [this, button] { prvRunCmdName(button->Tag()); });
        imgCmd_Small.append(button);
    }

    cmdMenu = new PucMenuButton(QStringLiteral("菜单"), this);
    cmdMenu->setObjectName(QStringLiteral("cmdMenu"));
    cmdMenu->SetDropOnClick(false);
    cmdMenu->hide();
    cmdMenu->AddItem(QStringLiteral("remove"), QStringLiteral("从快速访问工具栏删除"));
    cmdMenu->AddItem(QStringLiteral("custom"), QStringLiteral("自定义快速访问工具栏..."));
    connect(cmdMenu, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { prvMenuItemClicked(sKey); });
    prvLayout();
}

void frmPanelHead::SetHostObj(clsHostObj *cHostObj)
{
    if (m_cHost && m_cHost != cHostObj)
        m_cHost->UnRegisterSkinClient(this);
    m_cHost = cHostObj;
    m_cTopbarData->SetHostObj(cHostObj);
    if (m_cHost)
        m_cHost->RegisterSkinClient(this);
}

bool frmPanelHead::GetUIStatus(QString &sStatusXml)
{
    sStatusXml.clear();
    return true;
}

bool frmPanelHead::SetUIStatus(const QString &)
{
    return true;
}

void frmPanelHead::SetSkin(IPelkSkin *cINewSkin)
{
    try {
        // The skin object stays the same when another skin is loaded into it.
        m_pictures.clear();
        m_pictureSkin = cINewSkin;
        prvApplySkin(cINewSkin);
    } catch (...) {
        // A skin that cannot be read leaves the panel as it was; the host goes on with the others.
    }
}

bool frmPanelHead::LoadDataFile(const QString &sCfgFileXml, bool bIsFile)
{
    m_cErr.Clear();
    m_bBuilt = true;
    const bool taken = m_cTopbarData->LoadDataFile(sCfgFileXml, bIsFile);
    return taken && m_bBuilt;
}

bool frmPanelHead::GetProfileCmdList(QString &sDataXml)
{
    return m_cTopbarData->GetProfileCmdList(sDataXml);
}

bool frmPanelHead::AddItemToTopbar(const QString &sItemData)
{
    m_cErr.Clear();
    return m_cTopbarData->AddItemToTopbar(sItemData);
}

bool frmPanelHead::CustomTopbar()
{
    m_cErr.Clear();
    return m_cTopbarData->CustomTopbar(window());
}

qint32 frmPanelHead::CommandButtonCount() const
{
    return qint32(imgCmd.size());
}

imgButton *frmPanelHead::CommandButton(qint32 nIndex) const
{
    return nIndex >= 1 && nIndex <= imgCmd.size() ? imgCmd.at(nIndex - 1).button : nullptr;
}

imgButton *frmPanelHead::SmallButton(qint32 nIndex) const
{
    return nIndex >= 1 && nIndex <= imgCmd_Small.size() ? imgCmd_Small.at(nIndex - 1) : nullptr;
}

qint32 frmPanelHead::MenuIndex() const
{
    return m_nMenuIndex;
}

QString frmPanelHead::GetLastError() const
{
    const QString own = m_cErr.GetErrorMsg();
    return own.isEmpty() ? m_cTopbarData->GetLastError() : own;
}

bool frmPanelHead::prvBuildButtons()
{
    m_cErr.Clear();
    try {
        // A button may be the one whose click led here (a command that changes the bar): it goes
        // once its own event is over.
        for (const CmdButton &old : std::as_const(imgCmd)) {
            old.button->setObjectName(QString());
            old.button->hide();
            old.button->deleteLater();
        }
        imgCmd.clear();
        m_nMenuIndex = -1;
        const QList<HostTopbarEntry> entries = m_cTopbarData->Entries();
        for (const HostTopbarEntry &entry : entries) {
            auto *button = new imgButton(this);
            const qint32 index = qint32(imgCmd.size()) + 1;
            button->setObjectName(QStringLiteral("imgCmd_%1").arg(index));
            button->setToolTip(pelk::plainToolTip(entry.sTitle));
            button->SetTag(entry.sCmd);
            button->setCursor(Qt::PointingHandCursor);
            button->setGeometry(QRect(kTemplatePos + QPoint((index - 1) * kTemplateSize.width(), 0), kTemplateSize));
            connect(button, &imgButton::Click, this, [this, button] {
                if (const qint32 index = prvIndexOf(button))
                    prvRunCmd(imgCmd.at(index - 1).sCmdXml);
            });
            connect(button, &imgButton::MouseUp, this, [this, button](Qt::MouseButton eButton, const QPoint &ptPos) {
                const qint32 index = prvIndexOf(button);
                if (index == 0)
                    return;
                if (eButton == Qt::RightButton)
                    prvShowMenu(index, button->mapTo(this, ptPos));
                else
                    m_nMenuIndex = -1;
            });
            button->show();
            imgCmd.append({button, entry.sIcon, entry.sCmdXml});
        }
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
    // The new buttons take the skin's pictures and places; a skin that fails here leaves them at the
    // template's places.
    try {
        if (IPelkSkin *skin = m_cHost ? m_cHost->GetCurrentSkin() : nullptr)
            prvApplySkin(skin);
        else
            prvLayout();
    } catch (...) {
    }
    return true;
}

qint32 frmPanelHead::prvIndexOf(const imgButton *cButton) const
{
    for (qsizetype i = 0; i < imgCmd.size(); ++i) {
        if (imgCmd.at(i).button == cButton)
            return qint32(i) + 1;
    }
    return 0;
}

QPixmap frmPanelHead::prvLoadSkinPicture(IPelkSkin *cSkin, const QString &sName)
{
    if (cSkin != m_pictureSkin) {
        m_pictures.clear();
        m_pictureSkin = cSkin;
    }
    const auto kept = m_pictures.constFind(sName);
    if (kept != m_pictures.constEnd())
        return *kept;
    const QPixmap picture = phost::SkinPicture(cSkin, kSection, sName);
    m_pictures.insert(sName, picture);
    return picture;
}

QPoint frmPanelHead::prvReadSkinPoint(IPelkSkin *cSkin, const QString &sName, const QPoint &ptDefault) const
{
    QString value;
    if (!cSkin->GetOption(kSection, QStringLiteral("general"), sName, value) || value.trimmed().isEmpty())
        return ptDefault;
    // Both numbers or neither: a value of one part keeps the whole default.
    const QStringList parts = value.split(u',');
    if (parts.size() < 2)
        return ptDefault;
    return {pelk::conv::strToLong(parts.at(0).trimmed(), 0), pelk::conv::strToLong(parts.at(1).trimmed(), 0)};
}

void frmPanelHead::prvApplySkin(IPelkSkin *cSkin)
{
    if (!cSkin)
        return;
    const QPixmap fixed = prvLoadSkinPicture(cSkin, QStringLiteral("bgfixed"));
    imgFix->setPixmap(fixed);
    imgFix->resize(fixed.size());
    imgFix->setVisible(!fixed.isNull());
    const QPixmap tile = prvLoadSkinPicture(cSkin, QStringLiteral("bgtile"));
    imgTile->setPixmap(tile);
    // At the picture's own size until the layout stretches it.
    if (!tile.isNull())
        imgTile->resize(tile.size());
    imgTile->setVisible(!tile.isNull());

    const QPoint leftPos = prvReadSkinPoint(cSkin, QStringLiteral("leftpos"), kDefaultLeftPos);
    const QPoint iconSize = prvReadSkinPoint(cSkin, QStringLiteral("largeiconsize"), kDefaultIconSize);
    m_aRightPos = prvReadSkinPoint(cSkin, QStringLiteral("rightpos"), kDefaultRightPos);

    // The buttons read their pictures when first shown: the panel is built and skinned while the
    // main window is still hidden behind the logon window.
    const auto setPictures = [cSkin](imgButton *button, const QString &sName) {
        button->SetPictureFiles(phost::SkinPicturePath(cSkin, kSection, sName),
                                phost::SkinPicturePath(cSkin, kSection, sName + QStringLiteral(".hot")),
                                phost::SkinPicturePath(cSkin, kSection, sName + QStringLiteral(".press")));
    };
    const qint32 maskColor = cSkin->SmallIconMaskColor();
    for (qsizetype i = 0; i < imgCmd.size(); ++i) {
        const CmdButton &cmd = imgCmd.at(i);
        if (!cmd.sIcon.isEmpty()) {
            cmd.button->SetMaskColor(maskColor);
            setPictures(cmd.button, cmd.sIcon);
        }
        cmd.button->setGeometry(leftPos.x() + int(i) * iconSize.x(), leftPos.y(), iconSize.x(), iconSize.y());
    }
    for (imgButton *button : std::as_const(imgCmd_Small)) {
        if (!button->Tag().isEmpty())
            setPictures(button, button->Tag());
    }
    prvLayout();
}

void frmPanelHead::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

void frmPanelHead::prvLayout()
{
    if (window()->isMinimized())
        return;
    const int w = std::max(width(), kMinWidth);
    const int h = std::max(height(), kMinHeight);

    const bool hasFixed = imgFix->pixmap().isNull() == false;
    if (hasFixed)
        imgFix->move(w - imgFix->width(), 0);
    if (!imgTile->pixmap().isNull()) {
        if (!hasFixed)
            imgTile->setGeometry(0, 0, w, h);
        else if (w - imgFix->width() > 0)
            imgTile->setGeometry(0, 0, w - imgFix->width(), h);
        else
            imgTile->move(-imgTile->width(), 0);
    }

    // The small buttons stand right-aligned at the anchor, each to the left of the one before: exit
    // rightmost, then change user, then help.
    if (!imgCmd_Small.isEmpty()) {
        int left = w - m_aRightPos.x();
        const int top = h - imgCmd_Small.first()->height() - m_aRightPos.y();
        for (imgButton *button : std::as_const(imgCmd_Small)) {
            left -= button->width();
            button->move(left, top);
        }
    }
    prvFitButtons(w);
}

void frmPanelHead::prvFitButtons(int nWidth)
{
    if (imgCmd.isEmpty())
        return;
    const int buttonWidth = imgCmd.first().button->width();
    if (buttonWidth <= 0)
        return;
    // Rounded to the nearest whole number, halves to even: 3.5 widths keep four, 2.5 keep two.
    const double fit = std::nearbyint(double(nWidth - kRightReserve) / buttonWidth);
    for (qsizetype i = 0; i < imgCmd.size(); ++i)
        imgCmd.at(i).button->setVisible(double(i + 1) <= fit);
}

void frmPanelHead::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here too.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void frmPanelHead::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    prvShowMenu(-1, event->position().toPoint());
}

void frmPanelHead::prvShowMenu(qint32 nMenuIndex, const QPoint &ptPos)
{
    m_nMenuIndex = nMenuIndex;
    if (PucMenuItem *remove = cmdMenu->Item(QStringLiteral("remove")))
        remove->SetEnabled(nMenuIndex > 0);
    cmdMenu->DropDown(mapToGlobal(ptPos));
}

void frmPanelHead::prvMenuItemClicked(const QString &sKey)
{
    try {
        const QString key = sKey.toLower();
        if (key == u"remove") {
            if (m_nMenuIndex > 0 && !m_cTopbarData->prvRemoveItem(m_nMenuIndex))
                utils::ShowErrorMsg(m_cTopbarData->GetLastError());
        } else if (key == u"custom") {
            prvRunCmdName(QStringLiteral("ui.topbar.custom"));
        }
    } catch (...) {
        m_cErr.SetError();
        utils::ShowErrorMsg(m_cErr.GetErrorMsg());
    }
}

void frmPanelHead::prvRunCmdName(const QString &sCmdName)
{
    if (sCmdName.isEmpty())
        return;
    QString command;
    try {
        command = phost::mduPELK::GenerateCmdXml(sCmdName);
    } catch (...) {
        m_cErr.SetError();
        utils::ShowErrorMsg(m_cErr.GetErrorMsg());
        return;
    }
    prvRunCmd(command);
}

void frmPanelHead::prvRunCmd(const QString &sCmdXml)
{
    if (sCmdXml.isEmpty() || !m_cHost)
        return;
    // The host may close the window inside the command (exit, log-off): only a guarded reference is
    // kept across it.
    const QPointer<clsHostObj> host = m_cHost;
    try {
        if (!host->RunCmd(sCmdXml) && host)
            utils::ShowErrorMsg(host->GetLastError());
    } catch (...) {
    }
}
