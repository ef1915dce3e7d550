// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class PcuGeneralItems;
class PucDataList;
class QTreeWidgetItem;
class QLabel;
class QMenu;
class QPushButton;

// The frame of the management windows that show a tree of groups beside the list of the group read
// last (the case reasons, the departments and their employees, the system data): the list pane with
// its "当前显示：" strip, "刷新", the data list and the four item buttons, the list's skin, the folder
// images of the nodes and the running of the item commands; for the windows with a group menu, the
// tree pane with its "组操作" button, the menu popped up by the button and by a right click on a node,
// and the running of the group commands. Each window adds its menu entries, its reads and which
// commands it sends. The nodes keep their keys in Qt::UserRole.
class frmMgmtTreeListFrame : public frmMgmtFrame
{
    Q_OBJECT

protected:
    frmMgmtTreeListFrame(const QString &sClassName, QSize cMinSize, QWidget *parent = nullptr);
    ~frmMgmtTreeListFrame() override;

    // The tree pane: the tree above "组操作" and, where sExtraName is given, a button of its own at
    // the row's right end (returned; else null); the tree scrolls sideways rather than cut a long
    // name, and its key and right-press events come to the window.
    QPushButton *BuildGroupPane(const QString &sExtraName = {}, const QString &sExtraText = {}, QSize cExtraSize = {});
    // The list pane: the strip showing sPathText until a list is read, the list and the item
    // buttons of size cItemButton; the tree pane starts nTreePaneWidth wide.
    void BuildListPane(const QString &sPathText, QSize cItemButton, int nTreePaneWidth);
    // The empty group menu "组操作"; owned by the window.
    QMenu *NewGroupMenu();

    // The selected node's identifier; none without a selected node.
    std::optional<QString> SelectedGroupID() const;
    // The focused row's key (and, when asked, its row XML); an empty key without a focused row.
    QString FocusedKey(QString *sRowXml = nullptr) const;
    // A command of the window's rules (its sName and cOption) through the host; a refusal or failure
    // throws the host's error.
    template <class Command>
    void RunCommand(const Command &cCommand)
    {
        RunHostCmdOption(cCommand.sName, cCommand.cOption);
    }
    // An item button pressed where it may be: cRun runs the command of the focused row's key, or, with
    // no row focused, sNoRow is the error shown. With cQuestion, the question it makes of the row is
    // put first, and No does nothing.
    void RunItemCommand(QPushButton *cButton, const QString &sNoRow, const std::function<void(const QString &)> &cRun,
                        const std::function<QString(const PcuGeneralItems &)> &cQuestion = {});
    // A group menu entry chosen where it may be: cRun runs the command of the selected node's
    // identifier (nothing without a node). With cQuestion, the question it makes of the node's text is
    // put first, and No does nothing.
    void RunGroupCommand(QAction *cEntry, const std::function<void(const QString &)> &cRun,
                         const std::function<QString(const QString &)> &cQuestion = {});

    // Places each row of a list XML under its parent among the tree's nodes (the node keyed by its
    // "_pguid_", or by sRootID for none), keyed by its "_guid_"; cFill gives the new node its text and
    // tags. A row whose parent is not in the tree throws sNoParent, one whose identifier cValidID
    // refuses or whose key is taken throws sRepeated, each with the identifier.
    void AddRowNodes(const QString &sListXml, const QString &sRootID, const QString &sNoParent, const QString &sRepeated,
                     const std::function<bool(const QString &)> &cValidID,
                     const std::function<void(QTreeWidgetItem *, const PcuGeneralItems &)> &cFill);

    void ApplyListSkins(IPelkSkin *cSkin) override;
    QStringList TreeIconIDs() const override;
    // A right press on a node makes it current and selected and pops the group menu up there.
    bool eventFilter(QObject *watched, QEvent *event) override;

    static const QString &FolderImage();
    static const QString &FolderOpenImage();

    QPushButton *cmdGroupOpt = nullptr;
    QWidget *picList = nullptr;
    QWidget *picListSub = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblGroupPath = nullptr;
    QPushButton *cmdRefresh = nullptr;
    PucDataList *pdlList = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdView = nullptr;
    QMenu *mDeptOpt = nullptr;
};
