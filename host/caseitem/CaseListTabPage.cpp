// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseListTabPage.h"

#include "frmCHLCaseItem.h"

#include "PucListControl.h"
#include "PucListView.h"
#include "PucMenuButton.h"

#include <QtWidgets/QPushButton>

#include <algorithm>

// Passes the window's calls on to one list control and gives derived pages the loading, focus,
// command and button helpers they share. The list must not be null, as it is used at once and in
// nearly every method. Rights and read-only state are asked of the window each time, so they count
// as refused and read-only until InitializeTab has set it.
CaseListTabPage::CaseListTabPage(qint32 nTab, PucListControl *cList, QWidget *parent)
    : CaseItemTabPage(parent)
    , m_tab(nTab)
    , m_list(cList)
{
    m_list->setParent(this);
}

QString CaseListTabPage::FocusedRowKey() const
{
    return Focused();
}

void CaseListTabPage::SelectRow(const QString &sKey)
{
    m_list->SelectDataItem(sKey);
}

qint32 CaseListTabPage::DeleteRow(const QString &sKey)
{
    // A negative result of the list counts as no rows deleted.
    return std::max(0, m_list->DeleteDataItem(sKey, true));
}

bool CaseListTabPage::HasRow(const QString &sKey)
{
    QString xml;
    return m_list->GetDataItem(sKey, xml);
}

void CaseListTabPage::ApplyTabSkin(IPelkSkin *cSkin)
{
    m_list->ApplySkin(cSkin);
}

void CaseListTabPage::SetListIcons(const QMap<qint32, QIcon> &cIcons, qint32 nMaskColor)
{
    PucListView *view = m_list->DataListControl();
    // Icons are removed first, so keys missing from the new set do not linger.
    view->RemoveAllIcons();
    view->SetIconMaskColor(nMaskColor);
    for (auto it = cIcons.cbegin(); it != cIcons.cend(); ++it)
        view->SetIcon(it.key(), it.value());
}

void CaseListTabPage::LoadList(const QString &sData, const QString &sNotShared)
{
    const bool shared = ViewRight();
    // An empty case shows an empty list; only a refused right shows the not-shared text.
    m_list->SetEmptyText(shared ? QString() : sNotShared);
    // A refused right and an empty text both load "<data/>", which also clears rows shown earlier.
    if (!m_list->LoadWellFormatData(shared && !sData.isEmpty() ? sData : QStringLiteral("<data/>")))
        m_list->RaiseLastError();
}

void CaseListTabPage::LoadListRows(const PucDataRows &cRows, const QString &sNotShared)
{
    // The right only picks the empty text here; cRows is loaded as given.
    m_list->SetEmptyText(ViewRight() ? QString() : sNotShared);
    if (!m_list->LoadRows(cRows))
        m_list->RaiseLastError();
}

bool CaseListTabPage::ViewRight() const
{
    return m_window && m_window->TabViewRight(m_tab);
}

bool CaseListTabPage::ReadOnly() const
{
    return !m_window || m_window->ReadOnlyMode();
}

QString CaseListTabPage::Focused(QString *sRowXml, QString *sParentKey) const
{
    QString key;
    QString xml;
    QString parent;
    // On failure all three are cleared, so callers get empty strings and no leftovers.
    if (!m_list->GetFocusedDataItemKey(key, &xml, &parent)) {
        key.clear();
        xml.clear();
        parent.clear();
    }
    if (sRowXml)
        *sRowXml = xml;
    if (sParentKey)
        *sParentKey = parent;
    return key;
}

bool CaseListTabPage::Run(const std::optional<CaseGeneralRules::Command> &cCommand, QString *sResultXml)
{
    // False can therefore also mean that no command was given, with no error shown.
    if (!cCommand || !m_window)
        return false;
    return m_window->RunCmd(cCommand->Xml(), sResultXml);
}

bool CaseListTabPage::Usable(const QWidget *cButton)
{
    // isHidden, unlike isVisible, stays false for a button whose page is merely not on screen.
    return cButton->isEnabled() && !cButton->isHidden();
}

QPushButton *CaseListTabPage::Button(const char *name, const QString &sCaption)
{
    // Made without a parent; the layout in SetPageContent gives it one.
    auto *button = new QPushButton(sCaption);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

PucMenuButton *CaseListTabPage::HiddenMenu(const char *name, QPushButton *cPush)
{
    auto *menu = new PucMenuButton(this);
    menu->setObjectName(QString::fromLatin1(name));
    menu->hide();
    // The point (0, height) is the push button's lower left corner, turned into screen
    // coordinates.
    connect(cPush, &QPushButton::clicked, menu,
            [menu, cPush] { menu->DropDown(cPush->mapToGlobal(QPoint(0, cPush->height()))); });
    return menu;
}
