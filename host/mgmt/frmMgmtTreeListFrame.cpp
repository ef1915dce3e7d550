// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtTreeListFrame.h"

#include "HostErrors.h"
#include "HostThisUtils.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PucDataList.h"

#include <QtCore/QHash>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

namespace {

using phost::mgmt::button;
using phost::mgmt::label;

// Margins and the space between controls.
constexpr int kGap = 3;
// The strip holds the 23 px high cmdRefresh with a 1 px margin above and below it: 1 + 23 + 1 =
// 25. A change to the button height or to the strip's vertical margins needs this number changed
// too.
constexpr int kStripHeight = 25;

} // namespace

// No pane or menu is built here, so the control pointers stay null until the derived window calls
// BuildListPane and, for a group menu, BuildGroupPane and NewGroupMenu. ApplyListSkins
// dereferences pdlList, so the list pane must exist before the first skin step.
frmMgmtTreeListFrame::frmMgmtTreeListFrame(const QString &sClassName, QSize cMinSize, QWidget *parent)
    : frmMgmtFrame(sClassName, cMinSize, parent)
{
}

frmMgmtTreeListFrame::~frmMgmtTreeListFrame() = default;

const QString &frmMgmtTreeListFrame::FolderImage()
{
    // A function-local static, built on the first call and kept to the end of the program, so
    // callers may hold the returned reference.
    static const QString image = QStringLiteral("img.folder");
    return image;
}

const QString &frmMgmtTreeListFrame::FolderOpenImage()
{
    static const QString image = QStringLiteral("img.folderopen");
    return image;
}

QPushButton *frmMgmtTreeListFrame::BuildGroupPane(const QString &sExtraName, const QString &sExtraText, QSize cExtraSize)
{
    cmdGroupOpt = button(QStringLiteral("cmdGroupOpt"), QStringLiteral("组操作"), QSize(98, 22), picGroup);
    QPushButton *cExtra = sExtraName.isEmpty() ? nullptr : button(sExtraName, sExtraText, cExtraSize, picGroup);
    auto *treeLayout = new QVBoxLayout(picGroup);
    treeLayout->setContentsMargins(kGap, kGap, kGap, kGap);
    treeLayout->setSpacing(kGap);
    treeLayout->addWidget(tvGroup, 1);
    if (cExtra) {
        auto *treeButtons = new QHBoxLayout;
        treeButtons->setSpacing(kGap);
        treeButtons->addWidget(cmdGroupOpt);
        treeButtons->addStretch(1);
        treeButtons->addWidget(cExtra);
        treeLayout->addLayout(treeButtons);
    } else {
        treeLayout->addWidget(cmdGroupOpt, 0, Qt::AlignLeft);
    }
    // Both header settings are needed for sideways scrolling: the column takes the width of its
    // contents, and as the last section it must not be stretched to the view's width instead.
    tvGroup->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvGroup->header()->setStretchLastSection(false);
    // Two filters, because key events reach the tree widget itself while mouse events reach its
    // viewport.
    tvGroup->installEventFilter(this);
    tvGroup->viewport()->installEventFilter(this);
    // The lambda reads mDeptOpt at the click, not now, so NewGroupMenu may be called after this
    // method, but it must have been called before the user can press the button.
    connect(cmdGroupOpt, &QPushButton::clicked, this, [this] {
        if (phost::mgmt::canPress(cmdGroupOpt))
            mDeptOpt->popup(cmdGroupOpt->mapToGlobal(QPoint(0, 0)));
    });
    return cExtra;
}

void frmMgmtTreeListFrame::BuildListPane(const QString &sPathText, QSize cItemButton, int nTreePaneWidth)
{
    picList = AddPane(QStringLiteral("picList"));
    picListSub = new QWidget(picList);
    picListSub->setObjectName(QStringLiteral("picListSub"));
    picListSub->setMinimumHeight(kStripHeight);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("当前显示："), picListSub);
    lblGroupPath = label(QStringLiteral("lblGroupPath"), sPathText, picListSub);
    // A minimum of 1 px lets the layout cut a long path short; otherwise the label's text would
    // set the smallest width of the whole list pane.
    lblGroupPath->setMinimumWidth(1);
    cmdRefresh = button(QStringLiteral("cmdRefresh"), QStringLiteral("刷新"), QSize(77, 23), picListSub);
    auto *strip = new QHBoxLayout(picListSub);
    strip->setContentsMargins(kGap, 1, kGap, 1);
    strip->setSpacing(kGap);
    strip->addWidget(Label3);
    strip->addWidget(lblGroupPath, 1);
    strip->addWidget(cmdRefresh);

    pdlList = new PucDataList(picList);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    cmdNew = button(QStringLiteral("cmdNew"), QStringLiteral("新建"), cItemButton, picList);
    cmdEdit = button(QStringLiteral("cmdEdit"), QStringLiteral("修改"), cItemButton, picList);
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("删除"), cItemButton, picList);
    cmdView = button(QStringLiteral("cmdView"), QStringLiteral("查看"), cItemButton, picList);
    auto *listLayout = new QVBoxLayout(picList);
    listLayout->setContentsMargins(0, 0, kGap, kGap);
    listLayout->setSpacing(kGap);
    listLayout->addWidget(picListSub);
    listLayout->addWidget(pdlList, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->setSpacing(kGap);
    listButtons->addStretch(1);
    for (QPushButton *b : {cmdNew, cmdEdit, cmdDelete, cmdView})
        listButtons->addWidget(b);
    listLayout->addLayout(listButtons);

    // Index 0 is the tree pane and index 1 is picList, which AddPane has put into the splitter
    // above. When the window grows, the list takes the extra width and the tree pane keeps its
    // own.
    splMgmt->setStretchFactor(0, 0);
    splMgmt->setStretchFactor(1, 1);
    splMgmt->setSizes({nTreePaneWidth, 600});
}

QMenu *frmMgmtTreeListFrame::NewGroupMenu()
{
    // The result is also kept in mDeptOpt, where the button and the right click look for it; a
    // second call would make them pop up the new menu.
    mDeptOpt = new QMenu(QStringLiteral("组操作"), this);
    mDeptOpt->setObjectName(QStringLiteral("mDeptOpt"));
    return mDeptOpt;
}

std::optional<QString> frmMgmtTreeListFrame::SelectedGroupID() const
{
    // The current node: a right press makes a node current before it selects it.
    const QTreeWidgetItem *node = tvGroup->currentItem();
    if (!node)
        return std::nullopt;
    // Turns the stored key back into the plain identifier, the reverse of GenerateKeyFromIDString
    // in AddRowNodes.
    return PcuDataCtrlHelper::GetIDStringFromKey(node->data(0, Qt::UserRole).toString());
}

QString frmMgmtTreeListFrame::FocusedKey(QString *sRowXml) const
{
    return phost::mgmt::focusedKey(pdlList, sRowXml);
}

void frmMgmtTreeListFrame::RunItemCommand(QPushButton *cButton, const QString &sNoRow,
                                          const std::function<void(const QString &)> &cRun,
                                          const std::function<QString(const PcuGeneralItems &)> &cQuestion)
{
    // Checked here as well as by the button itself, since a key or menu entry can lead here
    // without a click.
    if (!phost::mgmt::canPress(cButton))
        return;
    // The missing row is reported by throwing inside this action, so it reaches the user through
    // the same error box as a failed command.
    ActShowingError([&] {
        QString rowXml;
        const QString key = FocusedKey(&rowXml);
        if (key.isEmpty())
            throw phost::internalError(sNoRow);
        if (cQuestion) {
            PcuGeneralItems row;
            row.Parse(rowXml);
            if (!ThisUtils::ShowYesNoMsg(cQuestion(row), QStringLiteral("警告"), true))
                return;
        }
        // The key was read before the question was put, so the command acts on the row the user
        // was asked about even if the focus has moved since.
        cRun(key);
    });
}

void frmMgmtTreeListFrame::RunGroupCommand(QAction *cEntry, const std::function<void(const QString &)> &cRun,
                                           const std::function<QString(const QString &)> &cQuestion)
{
    if (!cEntry->isEnabled())
        return;
    // A refused or failed command is shown like every other: the user asked for something that did
    // not happen.
    ActShowingError([&] {
        QTreeWidgetItem *node = tvGroup->currentItem();
        const std::optional<QString> id = SelectedGroupID();
        // Without a current node there is nothing to act on and no error is shown, unlike
        // RunItemCommand, which reports a missing row.
        if (!node || !id)
            return;
        if (cQuestion && !ThisUtils::ShowYesNoMsg(cQuestion(node->text(0)), QStringLiteral("警告"), true))
            return;
        // The identifier is a copy taken before the question, and the node is not touched after
        // it, so a tree reloaded while the box was open does no harm here.
        cRun(*id);
    });
}

void frmMgmtTreeListFrame::ApplyListSkins(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}

QStringList frmMgmtTreeListFrame::TreeIconIDs() const
{
    // The order matters: the default NodeImageIDs takes the first entry as a node's normal image
    // and the second as its selected one.
    return {FolderImage(), FolderOpenImage()};
}

bool frmMgmtTreeListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvGroup->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        // The event was sent to the viewport, so its position is already in the coordinates itemAt
        // expects.
        QTreeWidgetItem *node = tvGroup->itemAt(mouse->position().toPoint());
        if (!node)
            return false;
        if (node != tvGroup->currentItem())
            tvGroup->setCurrentItem(node);
        // A node can be current without being selected, and then the call above is skipped, so the
        // selection is set in either case.
        node->setSelected(true);
        mDeptOpt->popup(mouse->globalPosition().toPoint());
        return true;
    }
    // Everything else goes on to the base class, including the key events of tvGroup, which a
    // derived window can handle in its own override.
    return frmMgmtFrame::eventFilter(watched, event);
}

void frmMgmtTreeListFrame::AddRowNodes(const QString &sListXml, const QString &sRootID, const QString &sNoParent,
                                       const QString &sRepeated, const std::function<bool(const QString &)> &cValidID,
                                       const std::function<void(QTreeWidgetItem *, const PcuGeneralItems &)> &cFill)
{
    // Maps upper-cased keys to nodes, so keys differing only in case count as the same. It starts
    // with the nodes already in the tree, and the root node must be among them for rows without a
    // parent.
    QHash<QString, QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(tvGroup); *it; ++it)
        nodes.insert((*it)->data(0, Qt::UserRole).toString().toUpper(), *it);
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("D"), sListXml))
        dataset.RaiseLastError();
    const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
    // Data rows are numbered from 1. A parent is looked up only among nodes placed so far, so it
    // must come before its children in the list. A row that throws leaves the nodes of the earlier
    // rows in the tree.
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
        if (!row)
            dataset.RaiseLastError();
        const QString guid = row->GetItemValueByName(QStringLiteral("_guid_"));
        const QString parentGUID = row->GetItemValueByName(QStringLiteral("_pguid_"));
        const QString parentKey = PcuDataCtrlHelper::GenerateKeyFromIDString(parentGUID.isEmpty() ? sRootID : parentGUID);
        QTreeWidgetItem *parent = nodes.value(parentKey.toUpper());
        if (!parent)
            throw phost::internalError(sNoParent + parentGUID);
        const QString key = PcuDataCtrlHelper::GenerateKeyFromIDString(guid);
        if (!cValidID(guid) || nodes.contains(key.toUpper()))
            throw phost::internalError(sRepeated + guid);
        // Constructing the node with its parent appends it as the last child and gives the parent
        // ownership, so it needs no deletion here even if cFill throws.
        auto *node = new QTreeWidgetItem(parent);
        node->setData(0, Qt::UserRole, key);
        cFill(node, *row);
        // Recorded at once, so that later rows can hang below this node and a repeat of its key is
        // refused. With rows A, B under A, and A again, B finds its parent and the third row
        // throws sRepeated.
        nodes.insert(key.toUpper(), node);
    }
}
