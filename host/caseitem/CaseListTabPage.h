// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseItemTabPage.h"

#include "CaseGeneralRules.h"

#include <optional>

class PucListControl;
struct PucDataRows;
class PucMenuButton;
class QPushButton;

// A tab of the case window that shows one list with a row of buttons below it (contacts, tasks,
// documents): the list's rows and selection for the window's reloads, its skin and icons, and what
// its buttons share: a visible push button dropping a hidden menu button's menu, and running a
// command through the window.
class CaseListTabPage : public CaseItemTabPage
{
    Q_OBJECT

public:
    QString FocusedRowKey() const override;
    void SelectRow(const QString &sKey) override;
    qint32 DeleteRow(const QString &sKey) override;
    bool HasRow(const QString &sKey) override;
    void ApplyTabSkin(IPelkSkin *cSkin) override;
    void SetListIcons(const QMap<qint32, QIcon> &cIcons, qint32 nMaskColor) override;

protected:
    CaseListTabPage(qint32 nTab, PucListControl *cList, QWidget *parent = nullptr);

    // The tab's data, or the not-shared text without the tab's view right; throws the list's error.
    void LoadList(const QString &sData, const QString &sNotShared);
    // The same with the tab's rows read already, with the view right.
    void LoadListRows(const PucDataRows &cRows, const QString &sNotShared);
    bool ViewRight() const;
    bool ReadOnly() const;
    // The focused row: its key (empty when none), row XML and parent key.
    QString Focused(QString *sRowXml = nullptr, QString *sParentKey = nullptr) const;
    // The window runs the command, showing the host's error when it fails.
    bool Run(const std::optional<CaseGeneralRules::Command> &cCommand, QString *sResultXml = nullptr);
    // A button acts only while it is enabled and not hidden.
    static bool Usable(const QWidget *cButton);

    static QPushButton *Button(const char *name, const QString &sCaption);
    // The hidden menu button of a push button: the push drops its menu below itself.
    PucMenuButton *HiddenMenu(const char *name, QPushButton *cPush);

    qint32 m_tab;
    PucListControl *m_list;
};
