// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtFrame.h"

#include "DataChangeListener.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "HostXmlUtils.h"

#include "IPelkCmdProcess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "SkinChangeListener.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucListControl.h"

#include "PelkGuard.h"
#include "PelkIcons.h"
#include "PelkPlainText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

namespace {

// Where a node keeps the icon ids it shows, so that a skin change can set them again; clear of the
// roles PcuDataCtrlHelper keeps a node's key and tag in.
constexpr int kImageRole = Qt::UserRole + 200;
constexpr int kSelectedImageRole = Qt::UserRole + 201;

// The group tree. A changed item lays its row out again at once unless the whole tree is to be laid
// out anyway: the frame setting every node's images has the tree laid out once instead.
class GroupTree final : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

    // scheduleDelayedItemsLayout is protected in the view class, so the frame can reach it only
    // through this subclass.
    void LayOutLater() { scheduleDelayedItemsLayout(); }
};

} // namespace

frmMgmtFrame::frmMgmtFrame(const QString &sClassName, QSize cMinSize, QWidget *parent)
    : frmMgmtFrame(sClassName, cMinSize, FramePanes::TreeAndPanes, parent)
{
}

// The pane mode decides which members exist. NoSplitter leaves splMgmt and tvGroup null, and
// PanesOnly leaves tvGroup null, so the frame's methods test these pointers before using them.
frmMgmtFrame::frmMgmtFrame(const QString &sClassName, QSize cMinSize, FramePanes ePanes, QWidget *parent)
    : QWidget(parent), m_minSize(cMinSize)
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName(), sClassName);
    setObjectName(sClassName);
    // An explicit minimum this small lets the window shrink below m_minSize; prvLayout still lays
    // out at m_minSize and the overhang is cut off. WidenMinimumLayout raises this minimum.
    setMinimumSize(1, 1);
    if (ePanes == FramePanes::NoSplitter)
        return;
    splMgmt = new QSplitter(Qt::Horizontal, this);
    splMgmt->setObjectName(QStringLiteral("splMgmt"));
    splMgmt->setChildrenCollapsible(false);
    if (ePanes == FramePanes::PanesOnly)
        return;
    // The tree's pane is added first and so has index 0; panes from AddPane follow from 1. In a
    // PanesOnly window they start at 0.
    picGroup = new QWidget(splMgmt);
    picGroup->setObjectName(QStringLiteral("picGroup"));
    splMgmt->addWidget(picGroup);
    tvGroup = new GroupTree(picGroup);
    tvGroup->setObjectName(QStringLiteral("tvGroup"));
    tvGroup->setHeaderHidden(true);
    tvGroup->setColumnCount(1);
    // The design-time images, until a skin replaces them.
    m_ilKeys = {QStringLiteral("img.folderopen"), QStringLiteral("img.folder")};
    // The style's folder icons, made once per process.
    m_ilImage.insert(m_ilKeys[0], pelk::standardIcon(QStyle::SP_DirOpenIcon));
    m_ilImage.insert(m_ilKeys[1], pelk::standardIcon(QStyle::SP_DirIcon));
    m_bImagesAttached = true;
}

// Virtual hooks such as ReleaseWindowObjects cannot run from here, because the derived part of the
// object is already destroyed.
frmMgmtFrame::~frmMgmtFrame()
{
    // A derived window has unloaded already; this only drops what the frame holds.
    prvReleaseShared();
}

// The lookup manager and the skin connection are set up before TakeHost, so a derived window finds
// them in place there. A null host is only stored, and TakeHost is not called for it.
void frmMgmtFrame::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
    if (!cHostObj)
        return;
    QObject *object = nullptr;
    if (cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
    object = nullptr;
    if (cHostObj->QueryObject(HOID_SKINCHANGELISTENER, object)) {
        if (auto *listener = qobject_cast<SkinChangeListener *>(object)) {
            // Drops the connection of an earlier call, so that a repeated call does not apply each
            // skin twice.
            QObject::disconnect(m_cSkinChangeListener);
            // A skin change outside any command has nobody to answer to: its failure is kept for
            // GetLastError.
            m_cSkinChangeListener = connect(
                listener, &SkinChangeListener::SkinChanged, this,
                [this](IPelkSkin *&cSkin) { pelk::guard(m_cErr, [&] { SkinChanged(cSkin); }); },
                Qt::DirectConnection);
        }
    }
    TakeHost(cHostObj);
}

bool frmMgmtFrame::Load()
{
    // Set before the guarded work: a Load that fails halfway must still count as loaded, or
    // FormUnload would return without releasing anything.
    m_bLoaded = true;
    return pelk::guard(m_cErr, false, [&] {
        IPelkSkin *skin = m_cHostObj ? m_cHostObj->GetCurrentSkin() : nullptr;
        // With a skin at hand, SetAllNodeImages calls made during InitWindow return at once, since
        // SkinChanged sets every node afterwards. Without a skin they set the design-time images.
        m_bSkinStepFollows = skin != nullptr;
        {
            // Clears the flag when InitWindow throws as well, and before SkinChanged runs, whose
            // own SetAllNodeImages would otherwise do nothing.
            const auto cleared = qScopeGuard([this] { m_bSkinStepFollows = false; });
            InitWindow();
        }
        SkinChanged(skin);
        // Runs without a skin too, because SkinChanged simply returns on null.
        AfterFirstSkin();
        return true;
    });
}

void frmMgmtFrame::RaiseLastError()
{
    m_cErr.Raise();
}

QString frmMgmtFrame::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

bool frmMgmtFrame::SetChildForm(IPelkChildForm *, QWidget *)
{
    return true;
}

ENUM_HOST_MODE frmMgmtFrame::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *frmMgmtFrame::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *frmMgmtFrame::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

// The process is kept both as its interface and as a QObject. One that is not a QObject leaves
// m_cProcessObject null, and FormUnload then skips CloseProcess.
bool frmMgmtFrame::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_cProcess = cProc;
    m_cProcessObject = dynamic_cast<QObject *>(cProc);
    return false;
}

bool frmMgmtFrame::NotifyRefresh(const QString &, bool &, QWidget *)
{
    return true;
}

// A null skin leaves the present look untouched. Otherwise the image list is rebuilt before the
// nodes are set, because prvSetNodeImages shows only keys found in that list.
void frmMgmtFrame::SkinChanged(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ApplyListSkins(cINewSkin);
    for (const ButtonIconRow &row : ButtonIcons()) {
        const QIcon icon = cINewSkin->GetSmallIcon(row.sIconID, QStringLiteral("@pic"));
        // A button whose icon the skin lacks keeps the one it has.
        if (icon.isNull())
            continue;
        for (QAbstractButton *button : row.cButtons)
            button->setIcon(icon);
    }
    m_bImagesAttached = false;
    m_ilKeys.clear();
    m_ilImage.clear();
    // Without a tree there is no image list to fill.
    for (const QString &id : tvGroup ? TreeIconIDs() : QStringList()) {
        const QIcon icon = cINewSkin->GetSmallIcon(id);
        // An id without an icon stays out of the list, and a repeated id is entered once with its
        // first icon.
        if (icon.isNull() || m_ilImage.contains(id))
            continue;
        m_ilKeys.append(id);
        m_ilImage.insert(id, icon);
    }
    m_bImagesAttached = !m_ilKeys.isEmpty();
    SetAllNodeImages();
    // A false result ends the skin step here: neither the colour set nor AfterColorSet follows.
    if (!ApplySkinPictures(cINewSkin))
        return;
    phost::XmlUtils::ApplyColorSet(cINewSkin, this);
    AfterColorSet();
}

QStringList frmMgmtFrame::TreeImageKeys() const
{
    return m_bImagesAttached ? m_ilKeys : QStringList();
}

QString frmMgmtFrame::NodeImageKey(const QTreeWidgetItem *cNode)
{
    return cNode ? cNode->data(0, kImageRole).toString() : QString();
}

QString frmMgmtFrame::NodeSelectedImageKey(const QTreeWidgetItem *cNode)
{
    return cNode ? cNode->data(0, kSelectedImageRole).toString() : QString();
}

// Gives every node the same pair, the first tree icon id for the normal state and the second for
// the selected one. A missing id comes back as an empty string, which shows no picture.
std::pair<QString, QString> frmMgmtFrame::NodeImageIDs(const QTreeWidgetItem *) const
{
    const QStringList ids = TreeIconIDs();
    return {ids.value(0), ids.value(1)};
}

void frmMgmtFrame::SetNodeImages(QTreeWidgetItem *cNode, const QString &sImage, const QString &sSelectedImage) const
{
    prvSetNodeImages(cNode, sImage, sSelectedImage, nullptr);
}

void frmMgmtFrame::prvSetNodeImages(QTreeWidgetItem *cNode, const QString &sImage, const QString &sSelectedImage,
                                    QHash<QString, QIcon> *cMade) const
{
    // A key the image list lacks shows no picture rather than a wrong one.
    const bool hasImage = m_bImagesAttached && m_ilImage.contains(sImage);
    // The roles record what the image list could supply, not what was asked for, so NodeImageKey
    // returns an empty string for a key that is not in the list.
    cNode->setData(0, kImageRole, hasImage ? sImage : QString());
    const bool hasSelected = m_bImagesAttached && m_ilImage.contains(sSelectedImage);
    cNode->setData(0, kSelectedImageRole, hasSelected ? sSelectedImage : QString());
    // The normal picture decides: without it the node shows no icon, even if the selected one
    // exists and its key has been stored. Without a selected picture the normal one serves both
    // states.
    if (!hasImage) {
        cNode->setIcon(0, QIcon());
        return;
    }
    const QString selected = hasSelected ? sSelectedImage : sImage;
    // Nodes showing the same pair share one icon: its pixmaps are made once for all of them.
    const QString pair = sImage + u'\n' + selected;
    if (cMade) {
        if (const auto made = cMade->constFind(pair); made != cMade->cend()) {
            cNode->setIcon(0, *made);
            return;
        }
    }
    const QSize size(16, 16);
    QIcon icon;
    icon.addPixmap(m_ilImage.value(sImage).pixmap(size), QIcon::Normal);
    icon.addPixmap(m_ilImage.value(selected).pixmap(size), QIcon::Selected);
    cNode->setIcon(0, icon);
    if (cMade)
        cMade->insert(pair, icon);
}

void frmMgmtFrame::SetAllNodeImages()
{
    // Before the first skin step the skin's images replace the design-time ones on every node.
    if (!tvGroup || m_bSkinStepFollows)
        return;
    // Must come before the loop, so that the item changes find a layout already pending. The cast
    // holds because the constructor creates tvGroup as a GroupTree.
    static_cast<GroupTree *>(tvGroup)->LayOutLater();
    // Shared for this pass only, so icons of an earlier skin are never reused. For 200 nodes
    // showing one pair, two pixmaps are made instead of 400.
    QHash<QString, QIcon> made;
    for (QTreeWidgetItemIterator it(tvGroup); *it; ++it) {
        const auto [image, selected] = NodeImageIDs(*it);
        prvSetNodeImages(*it, image, selected, &made);
    }
}

// Does its work once, and only after Load. ReleaseWindowObjects can still use the host and the
// lookup manager; by AfterRelease both pointers are null.
void frmMgmtFrame::FormUnload()
{
    if (!m_bLoaded || m_bUnloaded)
        return;
    // Set before the hooks, so a nested call made while the process is closing returns at once.
    m_bUnloaded = true;
    // An exception from the hook is dropped, because the process must still be closed and the
    // objects released.
    try {
        BeforeCloseProcess();
    } catch (...) {
    }
    if (m_cProcess && m_cProcessObject)
        m_cProcess->CloseProcess();
    m_cProcess = nullptr;
    m_cProcessObject = nullptr;
    ReleaseWindowObjects();
    prvReleaseShared();
    AfterRelease();
}

// Runs from FormUnload and again from the destructor; disconnecting a connection that is already
// gone merely returns false. The host and the lookup manager are let go, not deleted.
void frmMgmtFrame::prvReleaseShared()
{
    QObject::disconnect(m_cSkinChangeListener);
    m_cLookupDataMgr = nullptr;
    m_cHostObj = nullptr;
}

QWidget *frmMgmtFrame::AddPane(const QString &sObjectName)
{
    if (!splMgmt)
        return nullptr;
    auto *pane = new QWidget(splMgmt);
    pane->setObjectName(sObjectName);
    splMgmt->addWidget(pane);
    return pane;
}

QWidget *frmMgmtFrame::Pane(int nIndex) const
{
    return splMgmt ? splMgmt->widget(nIndex) : nullptr;
}

// Sizes are matched to panes by index, and surplus ones on either side are ignored. With minimums
// of 200x300 and 500x400 and a 5 pixel handle, the width is 2 + 200 + 505 = 707 and the height
// 402.
void frmMgmtFrame::SetPaneMinimums(const std::vector<QSize> &cSizes)
{
    if (!splMgmt)
        return;
    // The 2 is the one pixel margin that prvLayout leaves on either side of the splitter; the
    // height gets the same allowance below.
    int width = 2;
    int height = 0;
    for (int i = 0; i < int(cSizes.size()) && i < splMgmt->count(); ++i) {
        QWidget *pane = splMgmt->widget(i);
        // A pane whose controls need more than its design minimum gets what they need.
        const QSize least = cSizes[size_t(i)].expandedTo(pane->minimumSizeHint());
        pane->setMinimumSize(least);
        width += least.width() + (i > 0 ? splMgmt->handleWidth() : 0);
        height = qMax(height, least.height() + 2);
    }
    // The splitter cannot lay its panes out narrower than their minimums: the layout area holds
    // them, so a design width below their sum does not clip the last pane's buttons.
    WidenMinimumLayout(QSize(width, height));
}

// Only ever grows the layout area, each dimension on its own: 600x450 widened by 707x402 becomes
// 707x450.
void frmMgmtFrame::WidenMinimumLayout(QSize cMinSize)
{
    const QSize before = m_minSize;
    m_minSize = m_minSize.expandedTo(cMinSize);
    // Below its design size the window shows its layout cut off, as designed; below the room its texts
    // need beyond that design it would cut them, so it is not made that small.
    if (m_minSize != before)
        setMinimumSize(m_minSize);
    prvLayout();
}

void frmMgmtFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

void frmMgmtFrame::closeEvent(QCloseEvent *event)
{
    // A second close finds the window unloaded and is just accepted.
    FormUnload();
    event->accept();
}

void frmMgmtFrame::prvLayout()
{
    if (isMinimized())
        return;
    // The layout never gets smaller than m_minSize. With 800x600 there and a window of 640x700,
    // the splitter is placed at 1,1 with 798x698, and what lies beyond the right edge is cut off.
    const int width = qMax(this->width(), m_minSize.width());
    const int height = qMax(this->height(), m_minSize.height());
    if (splMgmt)
        splMgmt->setGeometry(1, 1, width - 2, height - 2);
    else
        PlaceControls(QSize(width, height));
}

// Old connections go first, so changing the listener never delivers a change twice, and null just
// stops following. The connections are direct: a change is handled before the emitting call
// returns.
void frmMgmtFrame::FollowDataChanges(DataChangeListener *cListener)
{
    for (QMetaObject::Connection &connection : m_cDCListener)
        QObject::disconnect(connection);
    if (!cListener)
        return;
    m_cDCListener[0] = connect(
        cListener, &DataChangeListener::DataAdded, this,
        [this](qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) {
            DataChangeWithRow(PELK_DCT_DATAADDED, nDCID, sDataID, sDataItemXml);
        },
        Qt::DirectConnection);
    m_cDCListener[1] = connect(
        cListener, &DataChangeListener::DataUpdated, this,
        [this](qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) {
            DataChangeWithRow(PELK_DCT_DATAUPDATED, nDCID, sDataID, sDataItemXml);
        },
        Qt::DirectConnection);
    m_cDCListener[2] = connect(
        cListener, &DataChangeListener::DataDeleted, this,
        [this](qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) {
            DataChangeWithRow(PELK_DCT_DATADELETED, nDCID, sDataID, sDataItemXml);
        },
        Qt::DirectConnection);
    // A list change carries no item id or row, so it goes straight to DataChange with an empty id;
    // an override of DataChangeWithRow is not called for it.
    m_cDCListener[3] = connect(
        cListener, &DataChangeListener::DataListChanged, this,
        [this](qint32 nDCID, QString &, qint32) { DataChange(PELK_DCT_DATALISTCHANGED, nDCID, {}); },
        Qt::DirectConnection);
}

void frmMgmtFrame::DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &)
{
    DataChange(eType, nDCID, sDataID);
}

// Only a deletion passes the item's id on. Additions, updates and list changes all end in
// DataChanged with just the nDCID.
void frmMgmtFrame::DataChange(qint32 eType, qint32 nDCID, const QString &sDataID)
{
    if (eType == PELK_DCT_DATADELETED)
        DataDeleted(nDCID, sDataID);
    else
        DataChanged(nDCID);
}

void frmMgmtFrame::RunHostCmdOption(const QString &sCmdName, const std::optional<std::pair<QString, QString>> &cOption)
{
    PcuGeneralItems options;
    if (cOption)
        options.Add(cOption->first, cOption->second);
    // Without an option the command gets a null pointer, not an empty collection.
    RunHostCmd(sCmdName, cOption ? &options : nullptr);
}

// Meant for actions whose caller cannot handle an exception: it is recorded in m_cErr, shown, and
// goes no further. An empty message brings up no box.
void frmMgmtFrame::ActShowingError(const std::function<void()> &cAction)
{
    try {
        cAction();
    } catch (...) {
        m_cErr.SetError();
        const QString error = m_cErr.GetErrorMsg();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
    }
}

void frmMgmtFrame::RunHostCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QVariant *vResult,
                              QWidget *ParentForm)
{
    if (!m_cHostObj)
        throw phost::objectNotSet();
    if (!m_cHostObj->RunCmd(phost::mduPELK::GenerateCmdXml(sCmdName, cOptions), vResult, ParentForm)) {
        m_cHostObj->RaiseLastError();
        // Reached if RaiseLastError returns without throwing, so a failed command never looks like
        // a success to the caller.
        throw phost::internalError(m_cHostObj->GetLastError());
    }
}

namespace phost::mgmt {

QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    auto *b = new QPushButton(sText, parent);
    b->setObjectName(sName);
    // Keeps Enter in a dialog from pressing whichever button happens to have the focus.
    b->setAutoDefault(false);
    return b;
}

QPushButton *button(const QString &sName, const QString &sText, QSize cSize, QWidget *parent)
{
    QPushButton *b = button(sName, sText, parent);
    // The given size is a lower bound: 75x25 with a size hint of 90x23 gives 90x25, so a longer
    // text is not cut.
    b->setMinimumSize(cSize.expandedTo(b->sizeHint()));
    return b;
}

// The shortcut is only text after a tab, which the menu draws in its shortcut column. No key is
// bound to the action, so the window has to handle the key press itself.
QAction *menuEntry(QMenu *menu, const QString &sName, const QString &sText, const QString &sShortcut)
{
    QAction *action = menu->addAction(sText);
    action->setObjectName(sName);
    if (!sShortcut.isEmpty())
        action->setText(sText + u'\t' + sShortcut);
    return action;
}

QLabel *label(const QString &sName, const QString &sText, QWidget *parent)
{
    auto *l = new QLabel(sText, parent);
    l->setObjectName(sName);
    // Paths and captions carry group, case and contact names others typed: text, never markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

bool canPress(const QAbstractButton *cButton)
{
    // isHidden rather than !isVisible: a button inside a window not yet shown is not visible, but
    // it still counts as pressable unless it was hidden itself.
    return !cButton->isHidden() && cButton->isEnabled();
}

// Walks from the node up to its root, putting each text in front: a node "B" under the root "A"
// gives "A\B". A null node gives an empty path.
QString nodePath(const QTreeWidgetItem *cNode)
{
    QStringList texts;
    for (; cNode; cNode = cNode->parent())
        texts.prepend(cNode->text(0));
    return texts.join(u'\\');
}

void showPath(QLabel *lblPath, const QTreeWidgetItem *cNode)
{
    const QString path = nodePath(cNode);
    lblPath->setTextFormat(Qt::PlainText);
    lblPath->setText(path);
    // Tooltips have no text format setting and would detect markup by themselves, so the path is
    // converted first.
    lblPath->setToolTip(pelk::plainToolTip(path));
}

QString focusedKey(PucListControl *cList, QString *sRowXml)
{
    QString key;
    QString row;
    // A failed call always yields an empty key, which is how callers recognise that no row is
    // focused. The row's XML is requested only when the caller wants it.
    if (!cList->GetFocusedDataItemKey(key, sRowXml ? &row : nullptr))
        key.clear();
    if (sRowXml)
        *sRowXml = row;
    return key;
}

} // namespace phost::mgmt
