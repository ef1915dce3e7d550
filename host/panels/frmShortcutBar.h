// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

class IPelkHost;
class PcuDataset;
class PucMenuButton;
class clsHostObj;
class frmShortcutCustom;
class imgButton;

// The shortcut list: dataset XML whose data block "shortcut" holds one row per shortcut, in order,
// with the cols "title" (tool tip), "cmd" (the program, file or address opened) and "icon" (a
// picture file, which may begin with a placeholder). Shared by the tool bar's shortcut page and its
// customisation dialog.
namespace phost::shortcut {

inline constexpr QStringView kBlock = u"shortcut";
// The most shortcuts the customisation dialog leads to.
inline constexpr qint32 kMaxItems = 30;

// The logged-on user's own folder (ends with "/"); empty without a host or a user.
QString UserFolder(IPelkHost *cHost);
// sPath with every "%userdir%", "%skindir%" and "%appdir%" (letter case as written) replaced by the
// user's folder, the skin folder and the installation's root folder. A placeholder whose folder is
// unknown is replaced by nothing.
QString ReplacePlaceholders(const QString &sPath, IPelkHost *cHost);

// True for a file name the customisation dialog gives the icons it makes: 32 hexadecimal digits
// followed by ".bmp" (letter case ignored).
bool IsMadeIconName(const QString &sFileName);
// The "icon" text of a made icon file: "%userdir%" + the name in lower case.
QString MadeIconRef(const QString &sFileName);
// Notes in the user's folder that the dialog has made the icon file of that name (IsMadeIconName),
// so that the clean-up may delete it later: it deletes no file it has not seen noted. False when
// the name is no made icon's or the note cannot be written.
bool RecordMadeIcon(const QString &sFileName, IPelkHost *cHost);
// Deletes the noted made icon files of the user's folder that no row of the list's first data block
// names as its "icon" ("%userdir%" + name in lower case, exact text). Other files, "hand.bmp" and
// bitmaps the user put there among them, always stay. Missing folder and deletion failures are
// ignored.
void DeleteOrphanIcons(PcuDataset &cList, IPelkHost *cHost);
// The same over a list text; a text that does not parse deletes nothing.
void DeleteOrphanIcons(const QString &sListXml, IPelkHost *cHost);

} // namespace phost::shortcut

// Page 2 of the tool bar: one picture button per shortcut of the logged-on user's list, in a row.
// A click opens the shortcut through "tools.externexc"; a right click offers to remove the shortcut
// under the pointer ("删除快捷方式") or to edit the list in frmShortcutCustom ("自定义快捷方式...").
//
// The list is held as the text it was given (a file as its dataset XML). "Is this the list already
// held" compares the texts letter for letter (paths are case-sensitive), ignoring only what XML does
// not see: blanks around the document and CR LF against LF. A new list is parsed into a dataset of its
// own first: one that does not load or parse leaves the held list and the buttons as they were.
class frmShortcutBar : public QWidget
{
    Q_OBJECT

public:
    explicit frmShortcutBar(QWidget *parent = nullptr);
    ~frmShortcutBar() override;

    // The host (not owned, outlives the bar); nullptr allowed (no command runs, no placeholders).
    void SetHostObj(clsHostObj *cHostObj);

    // Takes a shortcut list as text (bIsFile false) or the name of a file holding one. True when it
    // was held already (nothing rebuilt) or has been taken (buttons rebuilt); false with the error
    // recorded when it does not load or parse, the list and the buttons unchanged.
    bool LoadShortCut(const QString &sCfgFileXml, bool bIsFile);
    // The held list as taken. True; before anything is taken, an empty dataset's XML.
    bool GetShortcutList(QString &sDataXml);
    // True when sFile is, letter for letter, the "cmd" of one of the held shortcuts.
    bool HasShortcutCmd(const QString &sFile) const;

    // Removes the shortcut at the 1-based position nIndex and deletes the icon files it orphans; a
    // position outside the list removes nothing. False with the error shown in the host's error box.
    bool RemoveShortcut(qint32 nIndex);
    // Runs the customisation dialog modally and takes its list when it is confirmed. False after an
    // error box.
    bool CustomShortcut();

    // The shortcut buttons in order (1-based; nullptr outside).
    qint32 ButtonCount() const;
    imgButton *Button(qint32 nIndex) const;
    // The button the context menu was last opened on (1-based), -1 for the background.
    qint32 MenuIndex() const;
    // The context menu ("remove", "custom").
    PucMenuButton *ContextMenu() const;
    // Opens the context menu as a right click over button nIndex (-1 for the background) would.
    void ShowContextMenu(qint32 nIndex, const QPoint &ptGlobal);
    // How many times the buttons have been rebuilt (a list taken that differs from the held one).
    qint32 RebuildCount() const;
    QString GetLastError() const;

protected:
    // The customisation dialog to run; tests give one of their own.
    virtual std::unique_ptr<frmShortcutCustom> prvCreateDialog();
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // LoadShortCut's work; throws.
    void prvLoad(const QString &sCfgFileXml, bool bIsFile);
    void prvBuildButtons();
    void prvButtonClicked(const imgButton *cButton);
    qint32 prvIndexOf(const imgButton *cButton) const;
    void prvMenuItemClicked(const QString &sKey);
    IPelkHost *prvHost() const;

    QPointer<clsHostObj> m_cHost;
    PcuErrObject m_cErr;
    QString m_sListText;
    std::unique_ptr<PcuDataset> m_cList;
    QList<imgButton *> m_buttons;
    PucMenuButton *m_cMenu = nullptr;
    qint32 m_nMenuIndex = -1;
    qint32 m_nRebuilds = 0;
};
