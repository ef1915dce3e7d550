// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmShortcutBar.h"

#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "clsHostObj.h"
#include "frmShortcutCustom.h"
#include "imgButton.h"

#include "PucMenuButton.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkGuard.h"
#include "PelkImage.h"
#include "PelkPlainText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtGui/QMouseEvent>

namespace {

namespace utils = phost::ThisUtils;

// The block of the dataset whose rows are the shortcuts, with the columns "title", "cmd" and
// "icon". Row r belongs to button r.
const QString kBlockId = QStringLiteral("shortcut");

// The template button: one third of an inch square at 96 dots per inch, 10 px apart, 2 px down.
constexpr int kButtonSize = 32;
constexpr int kButtonGap = 10;
constexpr int kButtonTop = 2;
// White (0xBBGGRR) is see-through on the buttons: the dialog draws icons on white.
constexpr qint32 kWhite = 0xFFFFFF;

// The note of the icon files the dialog made, beside them in the user's folder.
const QString kMadeIconsNote = QStringLiteral("shortcuticons.lst");

// What XML does not see: blanks around the document and CR LF against LF. Letter case counts,
// because the paths in the list are case-sensitive.
QString comparable(const QString &sList)
{
    // A list that differs only in a final line break or in its line ends counts as the same, which
    // spares prvLoad a rebuild of the buttons.
    QString text = sList.trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// A missing or unreadable note counts as an empty one. Lines that are not names of made icons are
// dropped: DeleteOrphanIcons deletes files by these names, so a line such as "../photo.bmp" must
// not get that far.
QStringList readMadeIconsNote(const QString &sFolder)
{
    // The name is appended directly, so the folder has to end with a separator. The same holds for
    // the icon files in DeleteOrphanIcons.
    QFile note(sFolder + kMadeIconsNote);
    if (!note.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    const QStringList lines = QString::fromUtf8(note.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const QString name = line.trimmed();
        if (phost::shortcut::IsMadeIconName(name))
            names.append(name);
    }
    return names;
}

// QSaveFile replaces the old note only at commit, so a write that fails half way leaves the
// previous note in place.
bool writeMadeIconsNote(const QString &sFolder, const QStringList &names)
{
    QSaveFile note(sFolder + kMadeIconsNote);
    if (!note.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QByteArray text;
    for (const QString &name : names)
        text += name.toUtf8() + '\n';
    return note.write(text) == text.size() && note.commit();
}

} // namespace

// ---- the shortcut list ----------------------------------------------------------------------------

namespace phost::shortcut {

// Every failure, be it no host, a refused query or an exception, gives an empty text.
// RecordMadeIcon and DeleteOrphanIcons stop on it instead of working with a relative path.
QString UserFolder(IPelkHost *cHost)
{
    if (!cHost)
        return {};
    QString userGUID;
    try {
        if (!cHost->QueryData(QStringLiteral("@userguid"), userGUID))
            return {};
    } catch (...) {
        return {};
    }
    return phost::mduPELK::GetUserFolder(userGUID);
}

QString ReplacePlaceholders(const QString &sPath, IPelkHost *cHost)
{
    QString path = sPath;
    // Tested first so that the host is asked for the user only when the path needs it. No
    // separator is inserted: with the folder "/u/", "%userdir%a.bmp" becomes "/u/a.bmp".
    if (path.contains(QStringLiteral("%userdir%")))
        path.replace(QStringLiteral("%userdir%"), UserFolder(cHost));
    if (path.contains(QStringLiteral("%skindir%")))
        path.replace(QStringLiteral("%skindir%"), phost::mduPELK::GetSkinFolder());
    if (path.contains(QStringLiteral("%appdir%")))
        path.replace(QStringLiteral("%appdir%"), phost::mduPELK::GetRootFolder());
    return path;
}

// A made icon has 32 hexadecimal digits and the ending ".bmp", in either letter case. A name with
// 31 digits or with a folder in front does not match.
bool IsMadeIconName(const QString &sFileName)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{32}\\.[Bb][Mm][Pp]$"));
    return pattern.match(sFileName).hasMatch();
}

// The form in which the list refers to a made icon. The name is put in lower case because
// DeleteOrphanIcons compares this text with the list's "icon" values exactly.
QString MadeIconRef(const QString &sFileName)
{
    return QStringLiteral("%userdir%") + sFileName.toLower();
}

// True means that the name is in the note, whether it was added now or stood there before. The
// note is read and written back as a whole.
bool RecordMadeIcon(const QString &sFileName, IPelkHost *cHost)
{
    if (!IsMadeIconName(sFileName))
        return false;
    const QString folder = UserFolder(cHost);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QStringList names = readMadeIconsNote(folder);
    if (names.contains(sFileName))
        return true;
    names.append(sFileName);
    return writeMadeIconsNote(folder, names);
}

// Deletes only files named in the note, so a picture the user put into the folder stays even when
// no shortcut uses it. A list without shortcuts keeps nothing, and then all the noted icons go.
void DeleteOrphanIcons(PcuDataset &cList, IPelkHost *cHost)
{
    const QString folder = UserFolder(cHost);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QSet<QString> kept;
    QString block;
    if (cList.GetDataCount() >= 1 && cList.GetDataID(1, block)) {
        const qint32 count = cList.GetDataRowCount(block);
        for (qint32 r = 1; r <= count; ++r) {
            if (PcuGeneralItemsPtr cols = cList.GetDataRowColItems(block, r))
                kept.insert(cols->GetItemValueByName(QStringLiteral("icon")));
        }
    }
    const QStringList noted = readMadeIconsNote(folder);
    QStringList stillNoted;
    for (const QString &name : noted) {
        const QString file = folder + name;
        // If the note names icons A and B and the list refers only to A, then B is deleted and A
        // stays noted.
        if (!kept.contains(MadeIconRef(name)) && QFileInfo(file).isFile())
            QFile::remove(file);
        // Checked after the removal: a file that could not be deleted stays in the note and is
        // tried again next time, while one that has vanished drops out.
        if (QFileInfo::exists(file))
            stillNoted.append(name);
    }
    if (stillNoted != noted)
        writeMadeIconsNote(folder, stillNoted);
}

// A text that does not parse must delete nothing: taken as an empty list, it would make every
// noted icon an orphan.
void DeleteOrphanIcons(const QString &sListXml, IPelkHost *cHost)
{
    PcuDataset list;
    if (list.Parse(sListXml))
        DeleteOrphanIcons(list, cHost);
}

} // namespace phost::shortcut

// ---- the shortcut page --------------------------------------------------------------------------

frmShortcutBar::frmShortcutBar(QWidget *parent)
    : QWidget(parent)
    , m_cList(std::make_unique<PcuDataset>())
{
    setObjectName(QStringLiteral("frmShortcutBar"));
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    // The held text starts as a saved empty dataset, so that GetShortcutList, the dialog and the
    // comparison in prvLoad have a proper list before the first load.
    m_cList->Reset();
    m_cList->Save(m_sListText);

    m_cMenu = new PucMenuButton(QStringLiteral("菜单"), this);
    m_cMenu->setObjectName(QStringLiteral("cmdMenu"));
    // The button itself is never shown. It only carries the menu, which ShowContextMenu drops at
    // the mouse position.
    m_cMenu->SetDropOnClick(false);
    m_cMenu->hide();
    m_cMenu->AddItem(QStringLiteral("remove"), QStringLiteral("删除快捷方式"));
    m_cMenu->AddItem(QStringLiteral("custom"), QStringLiteral("自定义快捷方式..."));
    connect(m_cMenu, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { prvMenuItemClicked(sKey); });
}

frmShortcutBar::~frmShortcutBar() = default;

// Does not rebuild the buttons. Icons under "%userdir%" are resolved through the host while the
// buttons are built, so the host has to be set before the list is loaded.
void frmShortcutBar::SetHostObj(clsHostObj *cHostObj)
{
    m_cHost = cHostObj;
}

IPelkHost *frmShortcutBar::prvHost() const
{
    return m_cHost.data();
}

bool frmShortcutBar::LoadShortCut(const QString &sCfgFileXml, bool bIsFile)
{
    return pelk::guard(m_cErr, [&] { prvLoad(sCfgFileXml, bIsFile); });
}

void frmShortcutBar::prvLoad(const QString &sCfgFileXml, bool bIsFile)
{
    // Parsed apart first, so that a list that does not load leaves the held one in force.
    auto list = std::make_unique<PcuDataset>();
    if (!(bIsFile ? list->ParseFile(sCfgFileXml) : list->Parse(sCfgFileXml)))
        list->RaiseLastError();
    // For a file the parameter is only its path, so the parsed list is saved back to text.
    // m_sListText therefore holds the list itself in both cases.
    QString text = sCfgFileXml;
    if (bIsFile && !list->Save(text))
        list->RaiseLastError();
    if (comparable(text) == comparable(m_sListText))
        return;
    // List and text change together, and only once nothing before them has failed; the buttons are
    // then built from the new list.
    m_cList = std::move(list);
    m_sListText = text;
    prvBuildButtons();
}

bool frmShortcutBar::GetShortcutList(QString &sDataXml)
{
    m_cErr.Clear();
    sDataXml = m_sListText;
    return true;
}

// The Tag holds the row's "cmd" exactly as stored, so the match is exact, including letter case.
// An empty text never matches, although a shortcut may have an empty command.
bool frmShortcutBar::HasShortcutCmd(const QString &sFile) const
{
    if (sFile.isEmpty())
        return false;
    for (const imgButton *button : m_buttons) {
        if (button->Tag() == sFile)
            return true;
    }
    return false;
}

bool frmShortcutBar::RemoveShortcut(qint32 nIndex)
{
    const bool done = pelk::guard(m_cErr, [&] {
        // The dataset reads a position below 1 as "every row".
        if (nIndex < 1 || nIndex > m_cList->GetDataRowCount(kBlockId))
            return;
        // The row is deleted from a copy, so an error on the way leaves the held list and the
        // buttons as they are. Removing row 2 of 3 turns the old row 3 into row 2, and the rebuild
        // renumbers the buttons to match.
        PcuDataset copy;
        if (!copy.Parse(m_sListText) || !copy.DeleteDataRow(kBlockId, nIndex))
            copy.RaiseLastError();
        QString text;
        if (!copy.Save(text))
            copy.RaiseLastError();
        prvLoad(text, false);
        // Done only after the shorter list is in force. The icon of the removed row goes too,
        // unless another row still refers to it.
        phost::shortcut::DeleteOrphanIcons(copy, prvHost());
    });
    if (!done)
        utils::ShowErrorMsg(m_cErr.GetErrorMsg());
    return done;
}

std::unique_ptr<frmShortcutCustom> frmShortcutBar::prvCreateDialog()
{
    return std::make_unique<frmShortcutCustom>(window());
}

// Cancelling is not an error: the list stays as it is and the answer is true. False means that a
// step failed, and its error has been shown.
bool frmShortcutBar::CustomShortcut()
{
    const bool done = pelk::guard(m_cErr, [&] {
        std::unique_ptr<frmShortcutCustom> dialog = prvCreateDialog();
        dialog->SetHostObj(prvHost());
        dialog->SetData(m_sListText);
        dialog->Load();
        dialog->exec();
        QString text;
        // The text has to be fetched before Unload and the destruction of the dialog; prvLoad then
        // works from this copy.
        const bool confirmed = dialog->InputOK() && dialog->GetData(text);
        // Unloaded before the list is taken: a cancelled dialog deletes the icons it made.
        dialog->Unload();
        dialog.reset();
        if (confirmed)
            prvLoad(text, false);
    });
    if (!done)
        utils::ShowErrorMsg(m_cErr.GetErrorMsg());
    return done;
}

qint32 frmShortcutBar::ButtonCount() const
{
    return qint32(m_buttons.size());
}

imgButton *frmShortcutBar::Button(qint32 nIndex) const
{
    return nIndex >= 1 && nIndex <= m_buttons.size() ? m_buttons.at(nIndex - 1) : nullptr;
}

qint32 frmShortcutBar::MenuIndex() const
{
    return m_nMenuIndex;
}

PucMenuButton *frmShortcutBar::ContextMenu() const
{
    return m_cMenu;
}

qint32 frmShortcutBar::RebuildCount() const
{
    return m_nRebuilds;
}

QString frmShortcutBar::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

void frmShortcutBar::prvBuildButtons()
{
    ++m_nRebuilds;
    // A button may be the one whose menu led here (a removal): it goes once its own event is over.
    for (imgButton *old : std::as_const(m_buttons)) {
        // The old buttons live on until the event loop deletes them. Without their names, a search
        // for "imgShortcut_1" finds the new button.
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    }
    // From here on prvIndexOf gives 0 for the old buttons, so a mouse release that still arrives
    // from one of them is ignored.
    m_buttons.clear();
    m_nMenuIndex = -1;
    IPelkHost *host = prvHost();
    const qint32 count = m_cList->GetDataRowCount(kBlockId);
    for (qint32 r = 1; r <= count; ++r) {
        PcuGeneralItemsPtr cols = m_cList->GetDataRowColItems(kBlockId, r);
        // A row that cannot be read still gets a button, without picture or command. Skipping it
        // would shift the later buttons against their rows, and RemoveShortcut would delete the
        // wrong one.
        if (!cols)
            cols = std::make_shared<PcuGeneralItems>();
        auto *button = new imgButton(this);
        button->setObjectName(QStringLiteral("imgShortcut_%1").arg(r));
        button->setToolTip(pelk::plainToolTip(cols->GetItemValueByName(QStringLiteral("title"))));
        button->SetTag(cols->GetItemValueByName(QStringLiteral("cmd")));
        button->SetMaskColor(kWhite);
        button->setCursor(Qt::PointingHandCursor);
        const QString icon = cols->GetItemValueByName(QStringLiteral("icon"));
        if (!icon.isEmpty()) {
            const QString file = phost::shortcut::ReplacePlaceholders(icon, host);
            // A missing icon file only leaves the button without a picture; its click and its menu
            // still work.
            if (QFileInfo(file).isFile())
                button->SetPicture(QPixmap::fromImage(pelk::readImage(file)));
        }
        // The buttons are 42 pixels apart from left edge to left edge: the first stands at x = 10,
        // the second at 52, the third at 94.
        button->setGeometry(kButtonGap + (kButtonSize + kButtonGap) * (r - 1), kButtonTop, kButtonSize, kButtonSize);
        // The handlers hold the button, not its number, and the menu handler looks the position up
        // when the event comes.
        connect(button, &imgButton::Click, this, [this, button] { prvButtonClicked(button); });
        connect(button, &imgButton::MouseUp, this, [this, button](Qt::MouseButton eButton, const QPoint &ptPos) {
            const qint32 index = prvIndexOf(button);
            if (index == 0)
                return;
            if (eButton == Qt::RightButton)
                ShowContextMenu(index, button->mapToGlobal(ptPos));
            else
                m_nMenuIndex = -1;
        });
        // Qt does not show a child that is added to a visible parent by itself, and the list can
        // be loaded while the bar is on screen.
        button->show();
        m_buttons.append(button);
    }
}

qint32 frmShortcutBar::prvIndexOf(const imgButton *cButton) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i) == cButton)
            return qint32(i) + 1;
    }
    return 0;
}

void frmShortcutBar::prvButtonClicked(const imgButton *cButton)
{
    // Copied before the command runs, since the button may be destroyed during it.
    const QString file = cButton->Tag();
    if (file.isEmpty() || !m_cHost)
        return;
    // The host may close the window inside the command: only a guarded reference is kept across it.
    const QPointer<clsHostObj> host = m_cHost;
    try {
        PcuGeneralItems options;
        options.Add(QStringLiteral("filename"), file);
        // The second test of the host comes after the command: when the host has gone meanwhile,
        // there is nobody left to ask for the error.
        if (!host->RunCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("tools.externexc"), &options)) && host)
            utils::ShowErrorMsg(host->GetLastError());
    } catch (...) {
        m_cErr.SetError();
        utils::ShowErrorMsg(m_cErr.GetErrorMsg());
    }
}

void frmShortcutBar::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here too.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void frmShortcutBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // -1 stands for the background: the menu opens with "remove" disabled and "custom" still
    // available.
    ShowContextMenu(-1, event->globalPosition().toPoint());
}

void frmShortcutBar::ShowContextMenu(qint32 nIndex, const QPoint &ptGlobal)
{
    // Set before the menu opens, because prvMenuItemClicked reads from it which button the choice
    // is meant for.
    m_nMenuIndex = nIndex;
    if (PucMenuItem *remove = m_cMenu->Item(QStringLiteral("remove")))
        remove->SetEnabled(nIndex > 0);
    m_cMenu->DropDown(ptGlobal);
}

void frmShortcutBar::prvMenuItemClicked(const QString &sKey)
{
    const QString key = sKey.toLower();
    if (key == u"remove") {
        // Tested again here, since a rebuild sets the index back to -1. RemoveShortcut in turn
        // checks the upper end.
        if (m_nMenuIndex > 0)
            RemoveShortcut(m_nMenuIndex);
    } else if (key == u"custom") {
        CustomShortcut();
    }
}
