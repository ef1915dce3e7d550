// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPanelSideBar.h"

#include "HostCommandRunner.h"
#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "SkinNumber.h"
#include "SkinPicture.h"
#include "XTPUtils.h"
#include "clsHostObj.h"
#include "frmSideBarInfo.h"
#include "imgButton.h"

#include "PucMenuButton.h"
#include "PucSectionPanel.h"

#include "IPelkSkin.h"

#include "PcuCommand.h"
#include "PcuOption.h"

#include "PdsRightAnswer.h"

#include "PelkImage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

namespace utils = phost::ThisUtils;

// Both the section of the side bar's data file and the skin section that holds its options and
// pictures go by this one name, so changing it changes both lookups.
const QString kSection = QStringLiteral("sidebar");

// The window is laid out as at least this big.
constexpr int kMinWidth = 50;
constexpr int kMinHeight = 500;

// The picture sizes a skin without its own starts from; the group pictures are one pixel narrower
// than the skin says, as the side bar has always drawn them.
constexpr QSize kItemPictureSize(150, 50);
constexpr QSize kGroupPictureSize(150, 30);

// The register's entry types.
const QString kTypeGroup = QStringLiteral("0");
const QString kTypeItem = QStringLiteral("1");

// Entry 12 is kept under "K12". LoadDataFile stores with this key, and the picture loader and the
// popup menu look entries up with it, so every key has to be built here.
QString registerKey(qint32 nEntry)
{
    return QStringLiteral("K") + QString::number(nEntry);
}

// "w,h" of the skin; the default when the value is empty or has no comma.
QSize readSize(IPelkSkin *cSkin, const QString &sName, const QSize &szDefault)
{
    QString value;
    if (!cSkin->GetOption(kSection, QStringLiteral("general"), sName, value) || value.isEmpty())
        return szDefault;
    // "120, 40" splits at the first comma and both halves are trimmed, giving 120 by 40. A lone
    // "120" has no comma and yields the default for both sides.
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0)
        return szDefault;
    return {utils::StrToLong(value.left(comma).trimmed(), 0), utils::StrToLong(value.mid(comma + 1).trimmed(), 0)};
}

// A picture value of the skin's group "general" read into nValue when it is set.
void readPixels(IPelkSkin *cSkin, const QString &sName, qint32 &nValue)
{
    QString value;
    // An unset or empty value leaves nValue alone, so a number taken from an earlier skin, or the
    // member's initial one, stays in force.
    if (cSkin->GetOption(kSection, QStringLiteral("general"), sName, value) && !value.isEmpty())
        nValue = utils::StrToLong(value, 0);
}

// Gives a null pixmap when the skin has no such icon; prvApplySkin tests for that and then leaves
// the button's present picture in place.
QPixmap iconPicture(IPelkSkin *cSkin, const QString &sIconID)
{
    const QIcon icon = cSkin->GetSmallIcon(sIconID, QStringLiteral("@pic"));
    if (icon.isNull())
        return {};
    const QList<QSize> sizes = icon.availableSizes();
    // The first size the icon lists is used, and 16 by 16 stands in when it lists none.
    return icon.pixmap(sizes.isEmpty() ? QSize(16, 16) : sizes.first());
}

// Changes just the Window role in a copy of the widget's palette. Auto-fill has to be switched on
// as well, because a child widget does not paint its Window colour by itself.
void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

frmPanelSideBar::frmPanelSideBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPanelSideBar"));
    setWindowTitle(QStringLiteral("功能栏"));
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    prvInitWindow();
}

// Runs while the child widgets still exist, since Qt deletes them after this body; that is why
// picInfo can still be told to let go of the host. Unregistering keeps the host from handing a
// skin to a destroyed window.
frmPanelSideBar::~frmPanelSideBar()
{
    if (m_cHost)
        m_cHost->UnRegisterSkinClient(this);
    // The counters must not tick into a host that may go before them.
    if (picInfo)
        picInfo->SetHostObj(nullptr);
}

// Creates the child widgets once, each owned through its Qt parent. The layout call stands last
// because it uses the panel, both pictures and both buttons without null checks.
void frmPanelSideBar::prvInitWindow()
{
    tspSide = new PucSectionPanel(this);
    tspSide->setObjectName(QStringLiteral("tspSide"));
    connect(tspSide, &PucSectionPanel::ItemClicked, this, [this](qint32 nItemId, const QPoint &) { prvItemClicked(nItemId); });
    connect(tspSide, &PucSectionPanel::ItemRightClicked, this, &frmPanelSideBar::prvItemRightClicked);

    picInfo = new frmSideBarInfo(this);
    picInfo->setObjectName(QStringLiteral("picInfo"));
    picInfo->setCursor(Qt::PointingHandCursor);
    picReduce = new QLabel(this);
    picReduce->setObjectName(QStringLiteral("picReduce"));
    picReduce->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picReduce->hide();

    // The shrink button lies on the information picture, the expand button on the small one.
    imgBtnS = new imgButton(picInfo);
    imgBtnS->setObjectName(QStringLiteral("imgBtnS"));
    imgBtnS->setToolTip(QStringLiteral("缩小"));
    imgBtnE = new imgButton(picReduce);
    imgBtnE->setObjectName(QStringLiteral("imgBtnE"));
    imgBtnE->setToolTip(QStringLiteral("展开"));
    for (imgButton *button : {imgBtnS, imgBtnE}) {
        button->setCursor(Qt::PointingHandCursor);
        button->resize(16, 16);
        // Both buttons share one toggle: each lies on the picture that it replaces, so a click on
        // either one means "show the other".
        connect(button, &imgButton::Click, this, &frmPanelSideBar::SwitchPicture);
    }

    mnuPopup = new PucMenuButton(QStringLiteral("菜单"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // The button itself stays hidden and serves as the owner of the popup menu, which
    // prvItemRightClicked drops at the pointer instead of a click on the button.
    mnuPopup->SetDropOnClick(false);
    mnuPopup->hide();
    mnuPopup->AddItem(QStringLiteral("addtotop"), QStringLiteral("添加到快速访问工具栏"));
    mnuPopup->AddItem(QStringLiteral("customtop"), QStringLiteral("自定义快速访问工具栏..."));
    connect(mnuPopup, &PucMenuButton::ItemClicked, this, [this](const QString &sKey, qint32) { prvMenuItemClicked(sKey); });
    prvLayout();
}

// Moves the window from one host to another, leaving the old one first so that it no longer calls
// this window about skins. Null detaches the window and is passed on to the counters too.
void frmPanelSideBar::SetHostObj(clsHostObj *cHostObj)
{
    if (m_cHost && m_cHost != cHostObj)
        m_cHost->UnRegisterSkinClient(this);
    m_cHost = cHostObj;
    picInfo->SetHostObj(cHostObj);
    if (m_cHost)
        m_cHost->RegisterSkinClient(this);
}

QString frmPanelSideBar::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

// Builds the panel from the data file and fills the register beside it. Each section and link of
// the panel has an entry in m_cItems under the same number, which is how pictures and the popup
// menu find an entry's data later. An exception from any step ends up as the last error and a
// false result.
bool frmPanelSideBar::LoadDataFile(const QString &sCfgFileXml)
{
    m_cErr.Clear();
    try {
        PcuOption file;
        if (!file.LoadOption(sCfgFileXml, kSection))
            file.RaiseLastError();
        // Options are looked up by group id in any section.
        const auto option = [&file](const QString &sGroup, const char *sName) {
            return file.GetOption(QString::fromLatin1(sName), {}, sGroup);
        };
        // Group ids are this prefix plus a counter from 1: prefix "grp" with count 2 reads the
        // groups "grp1" and "grp2".
        const QString groupPrefix = option(QStringLiteral("general"), "name");
        const qint32 groups = utils::StrToLong(option(QStringLiteral("general"), "count"), 0);
        m_cItems.Reset();
        // Groups and items draw from one running number, so an id is unique across the whole
        // panel. A first group with two items takes 1, 2 and 3, and the second group becomes 4.
        qint32 number = 0;
        // Turns a failed save into an exception, so that the handler below reports it and no entry
        // is registered with incomplete text.
        const auto saved = [](const PcuGeneralItems &cOptions) {
            QString xml;
            QString why;
            if (!cOptions.Save(xml, QStringLiteral("group"), QStringLiteral("option"), &why))
                throw phost::internalError(why);
            return xml;
        };
        for (qint32 i = 1; i <= groups; ++i) {
            const qint32 groupNumber = ++number;
            const QString groupId = groupPrefix + QString::number(i);
            PcuGeneralItemsPtr groupOptions = file.GetGroupOptions({}, groupId);
            // A group counted but not described gets an empty option set: it still takes its
            // number and a section, with an empty title and no items.
            if (!groupOptions)
                groupOptions = std::make_shared<PcuGeneralItems>();
            const QString title = groupOptions->GetItemValueByName(QStringLiteral("title"));
            const QString cmd = groupOptions->GetItemValueByName(QStringLiteral("cmd"));
            // The icon name is kept as the entry's extra value, from which prvLoadEntryPictures
            // derives the picture names; without one the command name doubles as the icon name.
            QString icon = groupOptions->GetItemValueByName(QStringLiteral("icon"));
            if (icon.isEmpty())
                icon = cmd;
            PucPanelSection *section = tspSide->AddSection(groupNumber, QString());
            if (!section)
                throw phost::internalError(QStringLiteral("侧栏项目重复 - ") + QString::number(groupNumber));
            section->SetPictureId(groupNumber);
            section->SetCaption(title);
            // Closed until the user's status opens one.
            section->SetExpanded(false);
            m_cItems.Add(QString::number(groupNumber), saved(*groupOptions), kTypeGroup, icon, registerKey(groupNumber));

            // Item ids are made like group ids, from the group's own prefix: "trade" with count 2
            // reads "trade1" and "trade2". They are looked up with an empty section too, so the
            // prefix alone ties items to their group.
            const QString itemPrefix = groupOptions->GetItemValueByName(QStringLiteral("name"));
            const qint32 items = utils::StrToLong(groupOptions->GetItemValueByName(QStringLiteral("count")), 0);
            for (qint32 j = 1; j <= items; ++j) {
                const qint32 itemNumber = ++number;
                PcuGeneralItemsPtr options = file.GetGroupOptions({}, itemPrefix + QString::number(j));
                if (!options)
                    options = std::make_shared<PcuGeneralItems>();
                const QString itemTitle = options->GetItemValueByName(QStringLiteral("title"));
                const QString itemCmd = options->GetItemValueByName(QStringLiteral("cmd"));
                QString itemIcon = options->GetItemValueByName(QStringLiteral("icon"));
                // The full option set goes into the register, where the popup menu's "addtotop"
                // reads it back; the link's command gets the narrower set built next.
                const QString whole = saved(*options);
                // Only the options marked for the command reach it; the register keeps them all.
                PcuGeneralItems cmdOptions;
                for (const PcuGeneralItemPtr &item : *options) {
                    if (item->ExtraValue() == u"cmd")
                        cmdOptions.AddItem(*item);
                }
                const QString cmdXml = phost::mduPELK::GenerateCmdXml(itemCmd, &cmdOptions);
                PucPanelItem *link = section->AddLinkItem(itemNumber, itemTitle, itemNumber);
                // The tag carries the finished command text. A click runs it as it stands, and
                // prvAccessFilter parses it to learn which right the item needs.
                link->SetTag(cmdXml);
                link->SetCaption(itemTitle);
                if (itemIcon.isEmpty())
                    itemIcon = itemCmd;
                m_cItems.Add(QString::number(itemNumber), whole, kTypeItem, itemIcon, registerKey(itemNumber));
            }
        }
        // Pictures of the entries just built, when a skin is there already.
        if (IPelkSkin *skin = m_cHost ? m_cHost->GetCurrentSkin() : nullptr)
            prvApplySkin(skin);
        tspSide->Reposition();
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

void frmPanelSideBar::SetSkin(IPelkSkin *cINewSkin)
{
    try {
        prvApplySkin(cINewSkin);
    } catch (...) {
        // A skin that cannot be read leaves the window as it was; the host goes on with the others.
    }
}

// Reached from SetSkin and from the end of LoadDataFile, so it must work with any number of
// sections, none included. Sizes that a skin omits return to the defaults, whereas the theme, the
// bg_ numbers, the background colour and the button pictures keep their earlier values.
void frmPanelSideBar::prvApplySkin(IPelkSkin *cSkin)
{
    if (!cSkin)
        return;
    QString theme;
    if (cSkin->GetOption(kSection, QStringLiteral("general"), QStringLiteral("theme"), theme) && !theme.isEmpty())
        m_nTheme = XTPUtils::GetTaskPanelTheme(theme);
    const QSize itemSize = readSize(cSkin, QStringLiteral("iconsize"), kItemPictureSize);
    const QSize groupSize = readSize(cSkin, QStringLiteral("groupiconsize"), kGroupPictureSize);

    // Clearing has to come before the entry loop below: an entry for which the new skin has no
    // picture would otherwise go on showing the old skin's.
    tspSide->ClearPictures();
    const QColor mask = phost::SkinColor(cSkin->SmallIconMaskColor());
    tspSide->SetMaskColor(mask);
    tspSide->SetItemPictureSize(itemSize);
    tspSide->SetSectionPictureSize(QSize(groupSize.width() - 1, groupSize.height()));
    tspSide->SetPanelMargins({});
    tspSide->SetSectionGap(0);
    tspSide->SetSectionMargins({});
    tspSide->SetItemMargins({});

    // These numbers place the picture area, and they take effect with the prvLayout call at the
    // end.
    readPixels(cSkin, QStringLiteral("bg_top"), m_nBgTop);
    readPixels(cSkin, QStringLiteral("bg_left"), m_nBgLeft);
    readPixels(cSkin, QStringLiteral("bg_width"), m_nBgWidth);
    readPixels(cSkin, QStringLiteral("bg_height"), m_nBgHeight);
    readPixels(cSkin, QStringLiteral("bg_lt_height"), m_nBgLtHeight);
    QString color;
    if (cSkin->GetOption(kSection, QStringLiteral("general"), QStringLiteral("bg_color"), color) && !color.isEmpty()) {
        const QColor background = phost::SkinColor(phost::SkinNumber(color));
        tspSide->SetBackColor(background);
        // The small picture's label is painted over the window, so it needs the colour itself to
        // blend in where its pixmap leaves room.
        fillBackground(picReduce, background);
        fillBackground(this, background);
    }

    QString file;
    // The option is read merely to see whether the skin names a picture; the path is worked out
    // separately. When it names none, the earlier background stays.
    if (cSkin->GetOption(kSection, QStringLiteral("picture"), QStringLiteral("infobg"), file) && !file.isEmpty())
        picInfo->SetBackgroundFile(phost::SkinPicturePath(cSkin, kSection, QStringLiteral("infobg")));
    if (cSkin->GetOption(kSection, QStringLiteral("picture"), QStringLiteral("little"), file) && !file.isEmpty())
        picReduce->setPixmap(prvLoadSkinPicture(cSkin, QStringLiteral("little")));

    // imgButton takes the raw colour number and converts it itself, unlike the panel above, which
    // gets a QColor.
    const qint32 buttonMask = cSkin->SmallIconMaskColor();
    imgBtnS->SetMaskColor(buttonMask);
    imgBtnE->SetMaskColor(buttonMask);
    picInfo->SetSkin(cSkin);
    if (const QPixmap small = iconPicture(cSkin, QStringLiteral("bg_small")); !small.isNull())
        imgBtnS->SetPicture(small);
    if (const QPixmap big = iconPicture(cSkin, QStringLiteral("bg_big")); !big.isNull())
        imgBtnE->SetPicture(big);

    // Sections and items are counted from 1 here, but pictures are stored by entry id, not by
    // position.
    for (qint32 i = 1; i <= tspSide->SectionCount(); ++i) {
        PucPanelSection *section = tspSide->Section(i);
        prvLoadEntryPictures(cSkin, section->Id());
        for (qint32 j = 1; j <= section->ItemCount(); ++j)
            prvLoadEntryPictures(cSkin, section->Item(j)->Id());
    }
    tspSide->Reposition();
    update();
    // Has to follow SetPicture: a button takes the size of its picture, and its place at the right
    // edge is computed from its width.
    prvLayout();
}

// Keeps its own handler so that a failure with one entry does not stop the loop over the others.
void frmPanelSideBar::prvLoadEntryPictures(IPelkSkin *cSkin, qint32 nEntry)
{
    try {
        const PcuGeneralItemPtr entry = m_cItems.Item(registerKey(nEntry));
        const QString name = entry ? entry->ExtraValue() : QString();
        if (name.isEmpty())
            return;
        const struct
        {
            const char *suffix;
            PucSectionPanel::PictureState state;
        } states[] = {
            {"", PucSectionPanel::PictureNormal},
            {".hot", PucSectionPanel::PictureHot},
            {".press", PucSectionPanel::PicturePressed},
            {".check", PucSectionPanel::PictureChecked},
        };
        // A skin gives up to four pictures to every entry of every section: they are read when the
        // panel first draws them, not while the skin is applied before the logon window.
        for (const auto &state : states) {
            // An entry named "buy" asks for "buy", "buy.hot", "buy.press" and "buy.check"; a state
            // without a path is given no source.
            const QString path = phost::SkinPicturePath(cSkin, kSection, name + QString::fromLatin1(state.suffix));
            if (path.isEmpty())
                continue;
            // The path is captured by value because the reader runs after this function has
            // returned. A file that cannot be read gives a null pixmap.
            tspSide->SetPictureSource(nEntry, state.state, [path] {
                const QImage image = pelk::readImage(path);
                return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
            });
        }
    } catch (...) {
        // An entry without pictures shows its caption alone.
    }
}

QPixmap frmPanelSideBar::prvLoadSkinPicture(IPelkSkin *cSkin, const QString &sName) const
{
    return phost::SkinPicture(cSkin, kSection, sName);
}

// Saves the position of the first visible open group and which picture is shown. The position is
// not the entry id: when the first group has two items, the second group has id 4 but is saved as
// 2. With no group open the "taskpanel" value is left out, and prvRestoreStatus then starts from
// group 1.
bool frmPanelSideBar::GetUIStatus(QString &sStatusXml)
{
    sStatusXml.clear();
    m_cErr.Clear();
    try {
        PcuGeneralItems status;
        for (qint32 i = 1; i <= tspSide->SectionCount(); ++i) {
            const PucPanelSection *section = tspSide->Section(i);
            if (section->Visible() && section->Expanded()) {
                status.Add(QStringLiteral("taskpanel"), QString::number(i));
                break;
            }
        }
        status.Add(QStringLiteral("picinfo"), InfoShown() ? QStringLiteral("1") : QStringLiteral("0"));
        QString why;
        if (!status.Save(sStatusXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw phost::internalError(why);
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

// The filter has to run before the restoring, which picks among visible groups. A filter failure
// is kept as the last error but does not stop the restoring, and the result is true in either
// case.
bool frmPanelSideBar::SetUIStatus(const QString &sStatusXml)
{
    m_cErr.Clear();
    try {
        prvAccessFilter();
    } catch (...) {
        m_cErr.SetError();
    }
    try {
        prvRestoreStatus(sStatusXml);
    } catch (...) {
        // A status that does not fit the groups ends the restoring; the filter has run.
    }
    return true;
}

// Decides for each item whether the current user may see it, starting from "hidden" and showing it
// just when the host grants its right. It works on the command text that LoadDataFile put into the
// tag.
void frmPanelSideBar::prvAccessFilter()
{
    QString userGUID;
    if (m_cHost)
        m_cHost->QueryData(QStringLiteral("@userguid"), userGUID);
    // The finance statistics of the old design are hidden for everybody while the firm keeps to it.
    bool oldFinance = false;
    QObject *object = nullptr;
    if (m_cHost && m_cHost->QueryObject(HOID_OPTION, object)) {
        // An object of another type fails the cast and leaves oldFinance false, as does a host
        // that has no option object.
        if (auto *option = qobject_cast<PcuOption *>(object))
            oldFinance = option->GetOption(QStringLiteral("useold"), QStringLiteral("@database"), QStringLiteral("finance")) == u"1";
    }
    for (qint32 i = 1; i <= tspSide->SectionCount(); ++i) {
        PucPanelSection *section = tspSide->Section(i);
        bool anyShown = false;
        for (qint32 j = 1; j <= section->ItemCount(); ++j) {
            PucPanelItem *item = section->Item(j);
            bool allowed = false;
            // Without a user nothing can be checked: every item stays hidden.
            const PcuCommand command = PcuCommand::Parse(item->Tag());
            QString key;
            // All four conditions must hold before the host is asked, so an item whose command is
            // malformed or yields no right key stays hidden even for a known user.
            if (m_cHost && !userGUID.isEmpty() && command.IsWellFormed() && command.RightKey(key)) {
                try {
                    // An exception during the check counts as a refusal for this item alone, and
                    // the loop goes on with the next.
                    allowed = m_cHost->Commands().AskRight(userGUID, command).Granted();
                } catch (...) {
                    allowed = false;
                }
                if (allowed && oldFinance && key.compare(QStringLiteral("finance.stat.gater"), Qt::CaseInsensitive) == 0)
                    allowed = false;
            }
            item->SetVisible(allowed);
            anyShown = anyShown || allowed;
        }
        // A group is hidden when none of its items is allowed, which includes a group without
        // items.
        section->SetVisible(anyShown);
    }
    tspSide->Reposition();
}

void frmPanelSideBar::prvRestoreStatus(const QString &sStatusXml)
{
    PcuGeneralItems status;
    // Text that cannot be parsed is treated like an empty status: group 1 is tried and the
    // information picture is shown.
    if (!status.Parse(sStatusXml))
        status.Reset();
    qint32 index = utils::StrToLong(status.GetItemValueByName(QStringLiteral("taskpanel")), 0);
    if (index <= 0)
        index = 1;
    // A group that is not there ends the restoring, so a side bar without groups keeps its pictures.
    const qint32 count = tspSide->SectionCount();
    // With three groups a saved 5 throws here, before the picture choice at the end is applied.
    if (index > count)
        throw phost::internalError(QStringLiteral("侧栏状态无效：taskpanel"));
    PucPanelSection *chosen = tspSide->Section(index);
    // A saved group that the filter has hidden gives way to the first visible one. If none is
    // visible, chosen stays null, nothing is opened and the picture is still set.
    if (!chosen->Visible()) {
        chosen = nullptr;
        for (qint32 i = 1; i <= count && !chosen; ++i) {
            if (tspSide->Section(i)->Visible())
                chosen = tspSide->Section(i);
        }
    }
    if (chosen)
        chosen->SetExpanded(true);
    // Any value but "0", a missing one included, shows the information picture.
    prvShowPicture(status.GetItemValueByName(QStringLiteral("picinfo")) != u"0");
}

void frmPanelSideBar::SwitchPicture()
{
    prvShowPicture(!InfoShown());
}

// Swaps the two pictures and gives the panel the rest of the height. While the window is minimized
// it returns before changing anything, so the earlier choice stays.
void frmPanelSideBar::prvShowPicture(bool bInfo)
{
    if (window()->isMinimized())
        return;
    picInfo->setVisible(bInfo);
    picReduce->setVisible(!bInfo);
    // After a switch the small picture ends flush with the bottom edge; the next resize leaves the
    // gap below it again.
    m_nPictureHeight = bInfo ? m_nBgHeight + 2 * m_nBgTop : m_nBgTop + m_nBgLtHeight;
    const int w = std::max(width(), kMinWidth);
    const int h = std::max(height(), kMinHeight);
    tspSide->setGeometry(0, 0, w, std::max(0, h - m_nPictureHeight));
    prvPlacePictures();
}

void frmPanelSideBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

// Sizes the panel to leave the shown picture's height plus a margin above and below it. With a
// height of 600, a margin of 5 and a small picture 30 high, the panel gets 560 and the picture
// covers 565 to 595.
void frmPanelSideBar::prvLayout()
{
    if (window()->isMinimized())
        return;
    // Below the minimum the layout goes on as if the window were 50 by 500, so the lower children
    // of a shorter window extend past its bottom edge.
    const int w = std::max(width(), kMinWidth);
    const int h = std::max(height(), kMinHeight);
    // This is the bare picture height, without the margins that prvShowPicture counts in, so
    // PictureAreaHeight depends on which of the two ran last.
    m_nPictureHeight = InfoShown() ? m_nBgHeight : m_nBgLtHeight;
    // When the large picture and both margins do not fit, the panel keeps its former geometry; the
    // test uses the large height even while the small picture is shown.
    if (h >= m_nBgHeight + 2 * m_nBgTop)
        tspSide->setGeometry(0, 0, w, std::max(0, h - m_nPictureHeight - 2 * m_nBgTop));
    prvPlacePictures();
}

// Takes its vertical position from the panel's current height, so callers must set the panel's
// geometry first. Both pictures are placed, the hidden one too, and negative skin sizes are held
// at 0.
void frmPanelSideBar::prvPlacePictures()
{
    const int top = tspSide->height() + m_nBgTop;
    picInfo->setGeometry(m_nBgLeft, top, std::max(0, m_nBgWidth), std::max(0, m_nBgHeight));
    picReduce->setGeometry(m_nBgLeft, top, std::max(0, m_nBgWidth), std::max(0, m_nBgLtHeight));
    // Each button at the right end of its picture: the shrink button in the top corner, the expand
    // button in the middle of the small picture's height.
    const int gap = 4;
    // On a picture 150 wide, a button 16 wide lands at x = 150 - 16 - 4 = 130; on a picture
    // narrower than the button it stays at 0.
    imgBtnS->move(std::max(0, picInfo->width() - imgBtnS->width() - gap), gap);
    imgBtnE->move(std::max(0, picReduce->width() - imgBtnE->width() - gap),
                  std::max(0, (picReduce->height() - imgBtnE->height()) / 2));
}

void frmPanelSideBar::prvItemClicked(qint32 nItemId)
{
    const PucPanelItem *item = tspSide->FindItem(nItemId);
    if (item)
        prvRunCmd(item->Tag());
}

// The entry is remembered before the menu drops because the menu reports just the key of the
// chosen line, and prvMenuItemClicked needs to know which entry it was for. The point arrives in
// panel coordinates and is mapped to the screen for the menu.
void frmPanelSideBar::prvItemRightClicked(qint32 nItemId, const QPoint &ptPanel)
{
    m_nMenuEntry = nItemId;
    m_ptMenu = ptPanel;
    mnuPopup->DropDown(tspSide->mapToGlobal(ptPanel));
}

void frmPanelSideBar::prvMenuItemClicked(const QString &sKey)
{
    try {
        const QString key = sKey.toLower();
        if (key == u"addtotop") {
            // The register holds the entry's whole option set, so the quick access command
            // receives more than the item's own command does.
            const PcuGeneralItemPtr entry = m_cItems.Item(registerKey(m_nMenuEntry));
            PcuGeneralItems options;
            QString why;
            if (!options.Parse(entry->Value(), false, {}, &why))
                throw phost::internalError(why);
            prvRunCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("ui.topbar.additem"), &options));
        } else if (key == u"customtop") {
            prvRunCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("ui.topbar.custom")));
        }
    } catch (...) {
        m_cErr.SetError();
        utils::ShowErrorMsg(m_cErr.GetErrorMsg());
    }
}

// Runs a command text through the host; an empty text or a missing host makes it do nothing. After
// RunCmd returns no member of this window is touched, because the window may be gone by then.
void frmPanelSideBar::prvRunCmd(const QString &sCmdXml)
{
    if (sCmdXml.isEmpty() || !m_cHost)
        return;
    // The host may close the window inside the command (exit, log-off): only a guarded reference is
    // kept across it.
    const QPointer<clsHostObj> host = m_cHost;
    try {
        // The second test of host matters after a false result: the command may have destroyed the
        // host, and there is then no error text to ask for.
        if (!host->RunCmd(sCmdXml) && host)
            utils::ShowErrorMsg(host->GetLastError());
    } catch (...) {
    }
}

PucSectionPanel *frmPanelSideBar::TaskPanel() const
{
    return tspSide;
}

frmSideBarInfo *frmPanelSideBar::InfoPicture() const
{
    return picInfo;
}

QLabel *frmPanelSideBar::ReducePicture() const
{
    return picReduce;
}

imgButton *frmPanelSideBar::ShrinkButton() const
{
    return imgBtnS;
}

imgButton *frmPanelSideBar::ExpandButton() const
{
    return imgBtnE;
}

PucMenuButton *frmPanelSideBar::ContextMenu() const
{
    return mnuPopup;
}

// The reference points at the window's own register: it must not outlive the window, and the next
// LoadDataFile empties and refills what it shows.
const PcuGeneralItems &frmPanelSideBar::ItemRegister() const
{
    return m_cItems;
}

qint32 frmPanelSideBar::MenuEntry() const
{
    return m_nMenuEntry;
}

// Reads the picture's own hidden flag. isVisible would also be false while the whole window is
// hidden, and the layout and the saved status would then take the small picture as the chosen one.
bool frmPanelSideBar::InfoShown() const
{
    return !picInfo->isHidden();
}

qint32 frmPanelSideBar::PictureAreaHeight() const
{
    return m_nPictureHeight;
}

// The number derived from the last skin that named a theme; this class keeps it for callers and
// does not apply it to the panel itself.
qint32 frmPanelSideBar::TaskPanelTheme() const
{
    return m_nTheme;
}
