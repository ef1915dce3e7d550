// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPanelToolbar.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "HostToolbarSearch.h"
#include "clsHostObj.h"
#include "clsMyCalc.h"
#include "frmShortcutBar.h"
#include "SkinPicture.h"
#include "imgButton.h"

#include "PucMenuButton.h"

#include "IPelkSkin.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkGuard.h"
#include "PelkImage.h"
#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

namespace utils = phost::ThisUtils;
namespace toolbar = phost::toolbar;

using phost::objectNotSet;

// The bar is laid out as at least this big, and each page as at least 300 by 10.
constexpr int kMinWidth = 450;
constexpr int kMinHeight = 10;
// The pages' children are laid out at this width or more. With the 450 minimum for the bar, it
// takes effect once the toggles push the pages' left edge past 150.
constexpr int kMinPageWidth = 300;
constexpr int kMinPageHeight = 10;
// The category button: wide enough for an icon, the longest caption and the menu arrow.
constexpr int kCategoryWidth = 72;

// Both the picture lookups and the "iconsize" option go through this section name, so a skin must
// keep the two under the same section.
const QString kSection = QStringLiteral("searchbar");

// The tag does double duty: it becomes the button's Tag, and prvApplySkin reads it back as the
// stem of the picture names.
struct ToggleDef
{
    const char *tag;
    const char16_t *toolTip;
};

// The order is the page order: entry 0 is page 1 and entry 1 is page 2. imgCmd, picContent and
// imgPageBg use the same index.
const ToggleDef kToggles[2] = {{"search", u"快捷搜索"}, {"favorite", u"快捷方式"}};

} // namespace

frmPanelToolbar::frmPanelToolbar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPanelToolbar"));
    setWindowTitle(QStringLiteral("工具栏"));
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    prvInitPanel();
}

// The host must not keep a skin client that no longer exists. If the host was destroyed first, the
// guarded pointer is null and there is nothing to unregister.
frmPanelToolbar::~frmPanelToolbar()
{
    if (m_cHost)
        m_cHost->UnRegisterSkinClient(this);
}

// prvSetFocusLook recognises an untouched box by comparing its text with this one, and Search
// hands the same text to DispatchSearch. All of them must get it from here, or the hint would pass
// for something the user typed.
QString frmPanelToolbar::HintText()
{
    return QStringLiteral("请输入搜索内容...");
}

// Builds every child once, from the constructor, so the other methods use the pointers without
// testing them. No page is chosen here: both stay hidden and m_nCurPage stays -1 until SelectPage
// is called.
void frmPanelToolbar::prvInitPanel()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);

    // The background lies behind everything and lets the mouse through.
    imgBg = new QLabel(this);
    imgBg->setObjectName(QStringLiteral("imgBg"));
    imgBg->setScaledContents(true);
    imgBg->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int i = 0; i < 2; ++i) {
        auto *button = new imgButton(this);
        button->setObjectName(QStringLiteral("imgCmd_%1").arg(i + 1));
        button->SetTag(QString::fromLatin1(kToggles[i].tag));
        button->setToolTip(QString::fromUtf16(kToggles[i].toolTip));
        button->setCursor(Qt::PointingHandCursor);
        // Until a skin brings pictures or a size, the toggles take no room. A rectangle of width 0
        // at x 0 has right() = -1, so prvLayout then starts the pages at x = 1.
        button->setGeometry(0, 0, 0, 0);
        connect(button, &imgButton::Click, this, [this, i] { SelectPage(i + 1); });
        imgCmd[i] = button;

        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("picContent_%1").arg(i + 1));
        auto *background = new QLabel(page);
        background->setObjectName(QStringLiteral("imgPageBg_%1").arg(i + 1));
        background->setScaledContents(true);
        background->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Hidden explicitly, because otherwise showing the panel would show both pages on top of
        // each other.
        page->hide();
        picContent[i] = page;
        imgPageBg[i] = background;
    }

    QWidget *search = picContent[0];
    cmdSelCat = new PucMenuButton(search);
    cmdSelCat->setObjectName(QStringLiteral("cmdSelCat"));
    cmdSelCat->setFont(font);
    cmdSelCat->setCursor(Qt::PointingHandCursor);
    // Choosing a category must not pull the keyboard focus out of the text box, which would switch
    // it to its unfocused look in the middle of typing.
    cmdSelCat->setFocusPolicy(Qt::NoFocus);
    // The entries are added in category order, because SelectCategory and prvApplySkin find
    // category n as menu item n + 1.
    for (qint32 n = 0; n < toolbar::kCategoryCount; ++n)
        cmdSelCat->AddItem(QString::number(n), toolbar::CategoryCaption(n));
    // The menu counts from 1 and the categories from 0, so its third entry selects category 2.
    connect(cmdSelCat, &PucMenuButton::ItemClicked, this,
            [this](const QString &, qint32 nIndex) { SelectCategory(nIndex - 1); });

    txtContent = new QLineEdit(search);
    txtContent->setObjectName(QStringLiteral("txtContent"));
    txtContent->setFont(font);
    txtContent->setProperty("Tag", HintText());
    // The bar is only 20 pixels high: a thin frame leaves the text its room.
    txtContent->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #A0A0A0; padding: 0px 1px; }"));
    // The box is a plain QLineEdit; its focus changes and the Enter key reach the panel through
    // eventFilter.
    txtContent->installEventFilter(this);

    cmdGO = new imgButton(search);
    cmdGO->setObjectName(QStringLiteral("cmdGO"));
    cmdGO->SetTag(QStringLiteral("go"));
    cmdGO->setCursor(Qt::PointingHandCursor);
    connect(cmdGO, &imgButton::Click, this, &frmPanelToolbar::Search);

    // Page 2 builds its own context menu.
    m_cShortcuts = new frmShortcutBar(picContent[1]);

    imgBg->lower();
    for (QLabel *background : imgPageBg)
        background->lower();
    // The last three calls need all the children: the first gives the category button its caption,
    // the second puts the hint into the empty box, and the layout also places the shortcut page.
    SelectCategory(0);
    prvSetFocusLook(false);
    prvLayout();
}

// Only a change to another host unregisters the panel from the old one. Passing nullptr detaches
// it, and the shortcut page follows in either case.
void frmPanelToolbar::SetHostObj(clsHostObj *cHostObj)
{
    if (m_cHost && m_cHost != cHostObj)
        m_cHost->UnRegisterSkinClient(this);
    m_cHost = cHostObj;
    // Handed on before the registration, which can already call back into SetSkin.
    m_cShortcuts->SetHostObj(cHostObj);
    if (m_cHost)
        m_cHost->RegisterSkinClient(this);
}

// The output is emptied first and filled only after a successful save, so a failure gives false
// with an empty text. A box that shows the hint saves the hint as its content; when restored, it
// still equals HintText() and disappears on the next focus.
bool frmPanelToolbar::GetUIStatus(QString &sStatusXml)
{
    sStatusXml.clear();
    return pelk::guard(m_cErr, false, [&] {
        PcuGeneralItems items;
        items.Add(QStringLiteral("showfun"), QString::number(m_nCurPage));
        items.Add(QStringLiteral("searchtype"), QString::number(m_nCurCategory));
        items.Add(QStringLiteral("searchcontent"), txtContent->text().trimmed());
        QString xml;
        QString message;
        if (!items.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &message))
            throw phost::internalError(message);
        sStatusXml = xml;
        return true;
    });
}

bool frmPanelToolbar::SetUIStatus(const QString &sStatusXml)
{
    m_cErr.Clear();
    PcuGeneralItems items;
    if (sStatusXml.trimmed().isEmpty() || !items.Parse(sStatusXml)) {
        // No status of the user's: the box shows its hint, not what the previous user searched.
        txtContent->clear();
        prvSetFocusLook(txtContent->hasFocus());
        return true;
    }
    return pelk::guard(m_cErr, false, [&] {
        // A missing "showfun" gives 0 and a panel without a chosen page saved -1; both are raised
        // to page 1. A value such as 5 passes through, and SelectPage then hides the current page
        // without showing another.
        const qint32 page = pelk::conv::strToLong(items.GetItemValueByName(QStringLiteral("showfun")), 0);
        SelectPage(std::max(page, 1));
        SelectCategory(pelk::conv::strToLong(items.GetItemValueByName(QStringLiteral("searchtype")), 0));
        txtContent->setText(items.GetItemValueByName(QStringLiteral("searchcontent")));
        // Run after the text is set: an empty saved content becomes the hint again, and the colour
        // matches a box without focus.
        prvSetFocusLook(false);
        return true;
    });
}

void frmPanelToolbar::SetSkin(IPelkSkin *cINewSkin)
{
    try {
        prvApplySkin(cINewSkin);
    } catch (...) {
        // A skin that cannot be read leaves the panel as it was; the host goes on with the others.
    }
}

bool frmPanelToolbar::LoadShortCut(const QString &sCfgFileXml, bool bIsFile)
{
    return m_cShortcuts->LoadShortCut(sCfgFileXml, bIsFile);
}

// Unlike LoadShortCut, which leaves the error to its caller, this one shows it before answering
// false.
bool frmPanelToolbar::GetShortcutList(QString &sDataXml)
{
    if (m_cShortcuts->GetShortcutList(sDataXml))
        return true;
    utils::ShowErrorMsg(m_cShortcuts->GetLastError());
    return false;
}

frmShortcutBar *frmPanelToolbar::ShortcutBar() const
{
    return m_cShortcuts;
}

qint32 frmPanelToolbar::CurrentPage() const
{
    return m_nCurPage;
}

qint32 frmPanelToolbar::CurrentCategory() const
{
    return m_nCurCategory;
}

// The old page is put back to normal before the new one is shown, so going from 1 to 2 sets
// "Normal1", hides page 1, then sets "Checked2" and shows page 2. Choosing the current page again
// is allowed and renews its picture, which prvApplySkin relies on. Before the first skin the map
// is empty and the pictures are null.
void frmPanelToolbar::SelectPage(qint32 nPage)
{
    if (m_nCurPage == 1 || m_nCurPage == 2) {
        imgCmd[m_nCurPage - 1]->SetPicture(m_cPictures.value(QStringLiteral("Normal%1").arg(m_nCurPage)));
        picContent[m_nCurPage - 1]->hide();
    }
    if (nPage != 1 && nPage != 2)
        return;
    imgCmd[nPage - 1]->SetPicture(m_cPictures.value(QStringLiteral("Checked%1").arg(nPage)));
    picContent[nPage - 1]->show();
    m_nCurPage = nPage;
}

void frmPanelToolbar::SelectCategory(qint32 nCategory)
{
    PucMenuItem *item = cmdSelCat->Item(nCategory + 1);
    if (nCategory < 0 || nCategory >= toolbar::kCategoryCount || !item)
        return;
    // The button takes over the entry's caption and icon as they are now. Whoever changes the menu
    // icons has to select the category again for the button to follow.
    cmdSelCat->setText(item->Caption());
    cmdSelCat->setIcon(item->Action()->icon());
    m_nCurCategory = nCategory;
}

// DispatchSearch decides what the text means. Focusing, doing nothing and calculating end inside
// the switch; the other actions only prepare a command, which is run once behind it. Exceptions
// from any step end up in one error box.
void frmPanelToolbar::Search()
{
    m_cErr.Clear();
    try {
        const toolbar::SearchRequest request = toolbar::DispatchSearch(
            txtContent->text(), HintText(), m_nCurCategory, phost::mduPELK::GetOptionObject());
        // Declared ahead of the switch because several cases fill them and the call behind the
        // switch needs the command.
        PcuGeneralItems options;
        QString command;
        switch (request.eAction) {
        case toolbar::SearchAction::Focus:
            txtContent->setFocus();
            return;
        case toolbar::SearchAction::Nothing:
            return;
        case toolbar::SearchAction::Calculate: {
            clsMyCalc calc;
            const toolbar::CalcOutcome outcome = toolbar::ReadCalcAnswer(calc.exprCal(request.sText));
            if (outcome.bNumber) {
                // A numeric answer replaces the expression in the box, with the cursor behind it
                // so that typing can go on. Any other answer is shown as a message and leaves the
                // box alone.
                txtContent->setText(outcome.sText);
                txtContent->setCursorPosition(int(outcome.sText.size()));
            } else {
                pelk::showMessage({pelk::MessageIcon::Information, outcome.sText, QStringLiteral("计算提示"),
                                   pelk::MessageButtons::Ok, 1});
            }
            return;
        }
        // Both actions are the same command here: the request's text is already what
        // "tools.externexc" is to open.
        case toolbar::SearchAction::OpenAddress:
        case toolbar::SearchAction::SearchWeb:
            options.Add(QStringLiteral("filename"), request.sText);
            command = phost::mduPELK::GenerateCmdXml(QStringLiteral("tools.externexc"), &options);
            break;
        case toolbar::SearchAction::SearchRecords:
            options.Add(QStringLiteral("content"), request.sText);
            options.Add(QStringLiteral("typename"), request.sTypeName);
            command = phost::mduPELK::GenerateCmdXml(QStringLiteral("tools.searchbyname"), &options);
            break;
        }
        // The result is not needed: a command the host refuses has already been reported inside,
        // and a missing host or empty command arrives as an exception.
        prvRunCmd(command);
    } catch (...) {
        m_cErr.SetError();
        utils::ShowErrorMsg(m_cErr.GetErrorMsg());
    }
}

// Failures leave in two ways. A missing host or an empty command throws, for the caller to report;
// a command that the host ran without success is shown here and answered with false.
bool frmPanelToolbar::prvRunCmd(const QString &sCmdXml)
{
    if (!m_cHost)
        throw objectNotSet();
    if (sCmdXml.isEmpty())
        throw phost::internalError(QStringLiteral("生成命令出错。"));
    // The command may close the main window (and this panel with it): the host is held guarded.
    const QPointer<clsHostObj> host = m_cHost;
    // This panel may be gone when the call returns, so the lines after it use the local guarded
    // pointer and no member.
    if (host->RunCmd(sCmdXml))
        return true;
    if (host)
        utils::ShowErrorMsg(host->GetLastError());
    return false;
}

QString frmPanelToolbar::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

// The hint is real text in the box, not a placeholder of QLineEdit, so it has to be removed on
// focus and put back when the box is left empty. Typed text stays in both directions; it only
// changes colour.
void frmPanelToolbar::prvSetFocusLook(bool bFocused)
{
    QPalette colours = txtContent->palette();
    if (bFocused) {
        colours.setColor(QPalette::Text, colours.color(QPalette::ButtonText));
        if (txtContent->text() == HintText())
            txtContent->clear();
    } else {
        colours.setColor(QPalette::Text, colours.color(QPalette::PlaceholderText));
        if (txtContent->text().isEmpty())
            txtContent->setText(HintText());
    }
    txtContent->setPalette(colours);
}

bool frmPanelToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtContent) {
        switch (event->type()) {
        case QEvent::FocusIn:
            prvSetFocusLook(true);
            break;
        case QEvent::FocusOut:
            prvSetFocusLook(false);
            break;
        case QEvent::KeyPress: {
            // Return is the main key and Enter the one on the number pad. True ends the event
            // here, so the line edit does not handle the key as well; the focus events above go on
            // to it.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Search();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPixmap frmPanelToolbar::prvLoadSkinPicture(IPelkSkin *cSkin, const QString &sName) const
{
    return phost::SkinPicture(cSkin, kSection, sName);
}

void frmPanelToolbar::prvApplySkin(IPelkSkin *cSkin)
{
    if (!cSkin)
        return;
    // One picture serves the bar and both pages; each label stretches it to its own size.
    const QPixmap background = prvLoadSkinPicture(cSkin, QStringLiteral("bgpic"));
    imgBg->setPixmap(background);
    for (QLabel *page : imgPageBg)
        page->setPixmap(background);

    // "width,height"; a value without the comma is a skin error that leaves both at 0, as a missing
    // one does, and the rest of the skin still applies.
    QString value;
    cSkin->GetOption(kSection, QStringLiteral("general"), QStringLiteral("iconsize"), value);
    const QStringList parts = value.split(u',');
    int width = 0;
    int height = 0;
    // "24,20" gives width 24 and height 20, "24" alone gives 0 and 0, and "-5,20" gives 0 and 20.
    if (parts.size() >= 2) {
        width = std::max(0, pelk::conv::strToLong(parts.at(0).trimmed(), 0));
        height = std::max(0, pelk::conv::strToLong(parts.at(1).trimmed(), 0));
    }

    const qint32 maskColor = cSkin->SmallIconMaskColor();
    // Emptied so that SelectPage cannot find pictures of the previous skin.
    m_cPictures.clear();
    for (int i = 0; i < 2; ++i) {
        imgButton *button = imgCmd[i];
        // The tag "search" leads to the pictures "search", "search.check", "search.hot" and
        // "search.press".
        const QString tag = button->Tag();
        const QPixmap normal = prvLoadSkinPicture(cSkin, tag);
        QPixmap checked = prvLoadSkinPicture(cSkin, tag + QStringLiteral(".check"));
        // Without a checked picture the chosen page's button keeps its normal one.
        if (checked.isNull())
            checked = normal;
        button->SetMaskColor(maskColor);
        // Both toggles start with the normal picture; SelectPage below gives the current page's
        // toggle its checked one.
        button->SetPicture(normal);
        button->SetPictureHot(prvLoadSkinPicture(cSkin, tag + QStringLiteral(".hot")));
        button->SetPictureDown(prvLoadSkinPicture(cSkin, tag + QStringLiteral(".press")));
        if (normal.isNull())
            button->setFixedSize(width, height);
        button->move(i * width, 0);
        m_cPictures.insert(QStringLiteral("Normal%1").arg(i + 1), normal);
        m_cPictures.insert(QStringLiteral("Checked%1").arg(i + 1), checked);
    }

    cmdGO->SetMaskColor(maskColor);
    cmdGO->SetPicture(prvLoadSkinPicture(cSkin, QStringLiteral("go")));
    cmdGO->SetPictureHot(prvLoadSkinPicture(cSkin, QStringLiteral("go.hot")));
    cmdGO->SetPictureDown(prvLoadSkinPicture(cSkin, QStringLiteral("go.press")));

    for (qint32 n = 0; n < toolbar::kCategoryCount; ++n) {
        if (PucMenuItem *item = cmdSelCat->Item(n + 1))
            item->Action()->setIcon(cSkin->GetSmallIcon(toolbar::CategoryIconId(n)));
    }

    // The order matters: the pages need the filled picture map, the category button copies the
    // icons just set, and the layout comes last because it reads the toggles' positions and the go
    // button's width.
    SelectPage(m_nCurPage);
    SelectCategory(m_nCurCategory);
    prvLayout();
}

void frmPanelToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

void frmPanelToolbar::prvLayout()
{
    // A minimised window has no useful size, so the last geometry is kept.
    if (window()->isMinimized())
        return;
    const int w = std::max(width(), kMinWidth);
    const int h = std::max(height(), kMinHeight);
    imgBg->setGeometry(0, 0, w, h);

    // QRect::right() is the last column inside the rectangle, so the first + 1 gives the edge and
    // the second a gap of one pixel. Two toggles 24 wide end at column 47, and the pages start at
    // 49.
    const int left = imgCmd[1]->geometry().right() + 1 + 1;
    const int pageWidth = std::max(w - left, kMinPageWidth);
    const int pageHeight = std::max(h, kMinPageHeight);
    for (int i = 0; i < 2; ++i) {
        // The page widget gets only the room that is left, while its contents are laid out for at
        // least 300 pixels. With a bar of 450 and a left edge of 200, the page is 250 wide and
        // cuts off the last 50.
        picContent[i]->setGeometry(left, 0, std::max(w - left, 0), h);
        imgPageBg[i]->setGeometry(0, 0, pageWidth, pageHeight);
    }

    cmdSelCat->setGeometry(0, 0, kCategoryWidth, pageHeight);
    cmdGO->move(pageWidth - 1 - cmdGO->width(), 0);
    const int boxLeft = cmdSelCat->geometry().right() + 1 + 1;
    // With a page of 401, a category button of 72 and a go button of 40, the go button stands at
    // 360 and the box starts at 73 with width 401 - 72 - 40 - 4 = 285. That leaves two free pixels
    // before the go button.
    const int boxWidth = std::max(pageWidth - (cmdSelCat->geometry().right() + 1) - cmdGO->width() - 4, 0);
    txtContent->setGeometry(boxLeft, 2, boxWidth, std::max(pageHeight - 4, 0));
    m_cShortcuts->setGeometry(0, 0, pageWidth, pageHeight);
}
