// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <vector>

class IPelkSkin;
class QTabWidget;
class frmCHLCaseItem;

// One tab of the case window. The window owns the case, the rights and the loaded flags; a page
// owns its controls and knows how to show the tab's data. The window calls, in this order:
// InitializeTab once when it loads (for a page made later, when it is made), ApplyTabSkin/
// FollowContainerColors on every skin (and the last one on a page made later), LoadTab with
// each fetched data text (empty: the tab's view right is refused; the general page also gets each
// contacts text through LoadCaseContacts, whether the contacts page is made or not),
// UpdateTabButtons whenever the rights or the read-only mode change, and FocusedRowKey/SelectRow
// around each reload.
//
// Pages never reload themselves after running a command: the change comes back as a data-change
// event inside that command's call, and the window reloads the page then. A handler of a page takes
// the key and row text it needs before it runs a command and touches no row afterwards.
class CaseItemTabPage : public QWidget
{
    Q_OBJECT

public:
    explicit CaseItemTabPage(QWidget *parent = nullptr);
    ~CaseItemTabPage() override;

    // The window's Refresh and Close buttons, laid over the right end of every page's button row.
    static constexpr int kCornerButtonWidth = 74;
    static constexpr int kCornerButtonHeight = 23;
    // The room the row keeps free for them: both buttons, the space between and the right margin.
    static constexpr int kCornerButtonsRoom = 2 * kCornerButtonWidth + 1 + 4 + 2;
    // The least width of a page whose button row holds nButtons buttons: the row with that room.
    static int ButtonRowWidth(qint32 nButtons);

    // Creates the page's controls and fills its menus; the window is known from here on.
    virtual void InitializeTab(frmCHLCaseItem *cWindow);
    // Shows the tab's data text; may throw pelk::Error (the window reports it).
    virtual void LoadTab(const QString &sData) = 0;
    // bEnabled: not read-only and the tab's view right (and for the general tab its edit right)
    // granted. The base enables or disables the buttons of the row given to SetPageContent, except
    // those whose property "CaseViewOnly" is true (viewing and printing).
    virtual void UpdateTabButtons(bool bEnabled);
    // The key of the focused row (tree: the selected node's id); empty when none.
    virtual QString FocusedRowKey() const;
    // Selects the row (node) with the key; a missing one leaves the selection as it is.
    virtual void SelectRow(const QString &sKey);
    // Deletes the row with the key (and its child rows); the number of rows deleted.
    virtual qint32 DeleteRow(const QString &sKey);
    // True when the page shows a row with the key.
    virtual bool HasRow(const QString &sKey);
    // The page's lists take the skin.
    virtual void ApplyTabSkin(IPelkSkin *cSkin);
    // After the window's colour set: controls on a painted container take its colour.
    virtual void FollowContainerColors();
    // The icon set of the page's main grid, replaced as a whole.
    virtual void SetListIcons(const QMap<qint32, QIcon> &cIcons, qint32 nMaskColor);
    // The page's own tab strip, when it has one (the finance tab's).
    virtual QTabWidget *InnerTabStrip() const;

    // The general tab's change collection: the changes as text (empty: none); false when it fails.
    virtual bool CollectChanges(QString &sChanges);
    // The general tab's save with its error box; false when the save fails.
    virtual bool SaveChanges();
    // The general tab's answers to the case group's updates 2007 and 2010.
    virtual void RefreshSFBCategory(const QString &sItemXml);
    virtual void RefreshChargeInfo(const QString &sItemXml);
    // The general tab's key contacts, from the contacts tab's data text (empty: the contacts' view
    // right is refused); may throw pelk::Error (the window reports it).
    virtual void LoadCaseContacts(const QString &sData);

    // The page's button row, left to right.
    const QList<QWidget *> &ButtonRow() const { return m_buttons; }

protected:
    // Lays the page out: the main control above, 2 px from each side and 1 px from the top, and the
    // button row 1 px from the left and 2 px from the bottom, 1 px between buttons, each button 1500
    // by 345 twips.
    void SetPageContent(QWidget *cMainControl, const QList<QWidget *> &cButtons);

    frmCHLCaseItem *m_window = nullptr;

private:
    QList<QWidget *> m_buttons;
};

// Reading the data texts the tabs are given.
namespace CaseItemXml {

// The data rows of a data XML (block sBlock of a dataset XML when given), header row left out; the
// column names in lower case, so that columns are found without regard to case.
std::vector<QHash<QString, QString>> Rows(const QString &sXml, const QString &sBlock = {});
// The column of a single data row's XML (as events carry it), found without regard to case.
QString RowValue(const QString &sRowXml, const QString &sColumn);

} // namespace CaseItemXml
