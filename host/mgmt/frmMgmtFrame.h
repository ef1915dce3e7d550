// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostWindow.h"

#include "IPelkContainerForm.h"

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class DataChangeListener;
class IPelkCmdProcess;
class IPelkHost;
class IPelkSkin;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucListControl;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace phost::mgmt {

// The management windows' named controls: a push button never takes Enter as the default button.
QPushButton *button(const QString &sName, const QString &sText, QWidget *parent);
// The same at its designed size, grown where a font needs more room.
QPushButton *button(const QString &sName, const QString &sText, QSize cSize, QWidget *parent);
// A named entry of a window's menu; the shortcut is shown only (the window's key handler runs it).
QAction *menuEntry(QMenu *menu, const QString &sName, const QString &sText, const QString &sShortcut = {});
QLabel *label(const QString &sName, const QString &sText, QWidget *parent);
// Whether a button's key or menu entry may act for it: shown and enabled.
bool canPress(const QAbstractButton *cButton);
// The texts from the node's top-level node down, joined by "\"; empty for no node.
QString nodePath(const QTreeWidgetItem *cNode);
// The node's path as the label's text and tool tip: what the list beside the tree shows.
void showPath(QLabel *lblPath, const QTreeWidgetItem *cNode);
// The focused row's key (and, when asked, its row XML); an empty key without a focused row.
QString focusedKey(PucListControl *cList, QString *sRowXml = nullptr);

} // namespace phost::mgmt

// The frame every management window of the host is built on (cases, contacts, case reasons,
// billable hours, the master-data windows): a window derives from it and configures it.
//
// What the frame does, in the order the window library calls it:
//   construction   the splitter "splMgmt" filling the window (1 px inside it) and the group tree
//                  "tvGroup" in its first pane, with the two design-time images "img.folderopen" and
//                  "img.folder"; the window adds its other panes (AddPane) and its own objects.
//   SetHostObj     keeps the host, takes the lookup-data manager and follows the host's skin-change
//                  listener, then calls TakeHost for the window's data class and data-change listeners.
//   Load           InitWindow (the window's start-up), then the skin step with the host's current skin,
//                  then AfterFirstSkin (what the window does once it has its look: its first reads).
//   resize         the splitter at 1 px from the top-left corner and 2 px smaller than the window, but
//                  never smaller than the window's minimum less 2 px (without splitter, PlaceControls
//                  with the window's size, never below the minimum); a minimised window is left alone.
//   skin step      the lists' skins (ApplyListSkins), the button icons row by row (ButtonIcons: a row
//                  whose icon the skin lacks keeps its buttons' icons), the tree icons (TreeIconIDs:
//                  the image list is rebuilt; without any icon the tree shows no images), the node
//                  images (NodeImageIDs), the window's own pictures (ApplySkinPictures), the skin's
//                  colour set.
//   close          Form_Unload, once, never cancelled: BeforeCloseProcess (the window's history),
//                  the process closed, ReleaseWindowObjects, the shared objects dropped, AfterRelease
//                  (the window's files). A derived window calls FormUnload from its destructor too, so
//                  that a window deleted without closing still tidies up.
//
// Two windows do without part of it (FramePanes): the calendar's first pane holds its own controls,
// so its splitter has no tree pane; the role, SMS log and notice windows have no splitter at all and
// place their controls themselves (PlaceControls) in the layout area. Every other step is the same.
//
// The container-form answers are the same for every window: MDI mode, no child form, NotifyRefresh
// true without doing anything (a repeated window command only brings the window to the front).
class frmMgmtFrame : public QWidget, public IPelkContainerForm, public IHostWindow
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm IHostWindow)

public:
    ~frmMgmtFrame() override;

    // IHostWindow
    void SetHostObj(IPelkHost *cHostObj) final;
    bool Load() final;

    // IPelkContainerForm
    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    // Keeps the process for closing; answers false, which the process does not read.
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    // The skin step; nothing for no skin. Failures reach the caller.
    void SkinChanged(IPelkSkin *cINewSkin);

    // The keys of the tree's image list in order; empty while the tree has none.
    QStringList TreeImageKeys() const;
    // The icon ids a node shows (normal, selected); empty texts when the node has no image.
    static QString NodeImageKey(const QTreeWidgetItem *cNode);
    static QString NodeSelectedImageKey(const QTreeWidgetItem *cNode);

protected:
    // One row of the button-icon table: the skin icon id and the buttons that show it.
    struct ButtonIconRow
    {
        QString sIconID;
        std::vector<QAbstractButton *> cButtons;
    };

    // What fills the window: the splitter with the tree pane first, the splitter with the window's
    // panes only, or no splitter (the window places its controls in PlaceControls).
    enum class FramePanes { TreeAndPanes, PanesOnly, NoSplitter };

    // sClassName: the error object's description prefix; cMinSize: the smallest layout area.
    frmMgmtFrame(const QString &sClassName, QSize cMinSize, QWidget *parent = nullptr);
    frmMgmtFrame(const QString &sClassName, QSize cMinSize, FramePanes ePanes, QWidget *parent = nullptr);

    // The window's own part of SetHostObj; the host is never null here.
    virtual void TakeHost(IPelkHost *cHostObj) = 0;
    // The window's start-up steps; throws on failure.
    virtual void InitWindow() = 0;
    // The window's steps after the first skin (the first list read); throws on failure.
    virtual void AfterFirstSkin() {}
    // A window without splitter places its controls in the layout area (at least the minimum size,
    // from the window's top-left corner); never called while the window is minimised.
    virtual void PlaceControls(QSize) {}
    virtual void ApplyListSkins(IPelkSkin *cSkin) = 0;
    virtual std::vector<ButtonIconRow> ButtonIcons() const = 0;
    // The tree icon ids in the order they are asked for.
    virtual QStringList TreeIconIDs() const = 0;
    // The image and selected image of a node; by default the first two tree icon ids.
    virtual std::pair<QString, QString> NodeImageIDs(const QTreeWidgetItem *cNode) const;
    // The window's own pictures, after the node images: false ends the skin step there, before the
    // colour set (a skin whose options cannot be read keeps the window's colours).
    virtual bool ApplySkinPictures(IPelkSkin *) { return true; }
    // After the skin's colour set: controls that take another control's colour.
    virtual void AfterColorSet() {}
    // The steps of Form_Unload around the frame's own; none throws out.
    virtual void BeforeCloseProcess() {}
    virtual void ReleaseWindowObjects() {}
    virtual void AfterRelease() {}

    // Follows one data-change listener, the last one given (null: none). Its events reach DataChange
    // directly: the writing library waits for the window while its command runs. A changed list
    // (many rows at once) reloads as a changed row does.
    void FollowDataChanges(DataChangeListener *cListener);
    // A change the followed listener announces; eType is PELK_DCT_DATAADDED, _DATAUPDATED or _DATADELETED.
    // By default a deletion goes to DataDeleted, an addition or an update to DataChanged.
    virtual void DataChange(qint32 eType, qint32 nDCID, const QString &sDataID);
    // The same with the record's row XML (empty for a deletion); by default the row is not read.
    virtual void DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    virtual void DataChanged(qint32) {}
    virtual void DataDeleted(qint32, const QString &) {}

    // Runs a command through the host (cOptions may be null); a refusal or failure throws the host's
    // error.
    void RunHostCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QVariant *vResult = nullptr,
                    QWidget *ParentForm = nullptr);
    // The same with at most one option (name, value).
    void RunHostCmdOption(const QString &sCmdName, const std::optional<std::pair<QString, QString>> &cOption);
    // Runs an action of the window; a failure is recorded and its text, when there is one, shown in the
    // host's error box.
    void ActShowingError(const std::function<void()> &cAction);
    // Runs Form_Unload once when the window was loaded; later calls do nothing.
    void FormUnload();
    // A new pane after the tree pane (the first pane without it); owned by the splitter. None without
    // a splitter.
    QWidget *AddPane(const QString &sObjectName);
    QWidget *Pane(int nIndex) const;
    // Pane minimum sizes in pixels, in pane order; the smallest layout area grows to hold them.
    void SetPaneMinimums(const std::vector<QSize> &cSizes);
    // A larger smallest layout area than the one given at construction, where the window's texts
    // need more room than its design had, and the window's own minimum with it; a smaller one
    // changes nothing.
    void WidenMinimumLayout(QSize cMinSize);
    // Sets a node's images by icon id when the tree has an image list holding them.
    void SetNodeImages(QTreeWidgetItem *cNode, const QString &sImage, const QString &sSelectedImage) const;
    // Every node's images by NodeImageIDs.
    void SetAllNodeImages();

    IPelkHost *m_cHostObj = nullptr;
    QPointer<PdsLookupDataMgr> m_cLookupDataMgr;
    PcuErrObject m_cErr;
    // None where FramePanes leaves them out.
    QSplitter *splMgmt = nullptr;
    QWidget *picGroup = nullptr;
    QTreeWidget *tvGroup = nullptr;

    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void prvLayout();
    void prvReleaseShared();
    // SetNodeImages with the icons made so far for each pair of images (none: nothing kept).
    void prvSetNodeImages(QTreeWidgetItem *cNode, const QString &sImage, const QString &sSelectedImage,
                          QHash<QString, QIcon> *cMade) const;

    QSize m_minSize;
    IPelkCmdProcess *m_cProcess = nullptr;
    QPointer<QObject> m_cProcessObject;
    QMetaObject::Connection m_cSkinChangeListener;
    QMetaObject::Connection m_cDCListener[4];
    // The tree's image list: keys in the order added; attached while m_bImagesAttached.
    QStringList m_ilKeys;
    QHash<QString, QIcon> m_ilImage;
    bool m_bImagesAttached = false;
    // While the start-up runs before a skin step: the node images wait for the skin's.
    bool m_bSkinStepFollows = false;
    bool m_bLoaded = false;
    bool m_bUnloaded = false;
};
