// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostNavigationMap.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class IPelkHost;
class QPushButton;

// "导航图": the system's functions as nine pages of boxed captions, a home page leading to six
// function areas and two sub-pages reached from two of them. Pointing at a box shows the hand
// cursor; clicking it shows another page or runs a command through the host with the main window as
// its parent; "返回" leads to the parent page. The main window shows it in its client area on
// "ui.togglenavigation"; the user cannot close it, the program can (AllowClose).
//
// The pages (picNav0 to picNav8) are laid out in twips, 15 to a pixel; HostNavigationMap keeps the
// boxes, their actions and the state, the shown page and the hovered box.
class frmNavigation : public QWidget
{
    Q_OBJECT

public:
    // Loads the map on page 0 with no box hovered. The host is not owned; a host that has gone makes
    // every action fail with "对象变量或 With 块变量未设置".
    explicit frmNavigation(IPelkHost *cHost, QWidget *parent = nullptr);
    ~frmNavigation() override;

    // The program closes the window (the main window closes, the user logs off): the next close goes
    // ahead. Every other close is the user's and is refused.
    void AllowClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The window's own surface, outside every page: no box is hovered there.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    class Page;

    void picNav_MouseMove(qint32 nPage, const QPointF &ptPixels);
    void picNav_Click(qint32 nPage);
    void cmdBack_Click();
    void prvShowPage(qint32 nPage);
    void prvGoBack(qint32 nPage);
    void prvDoItemAction(qint32 nPage, qint32 nItem);
    void prvRunCmd(const QString &sCmdXml);
    // The hand cursor exactly while a box is hovered; the page repainted when the box changed.
    void prvShowHover(qint32 nWasHovered);
    void prvFitPage();
    IPelkHost &prvHost() const;

    HostNavigationMap m_map;
    IPelkHost *m_cHost = nullptr;
    // Tells whether m_cHost is still there.
    QPointer<QObject> m_hostObject;
    QList<Page *> picNav;
    QPushButton *cmdBack = nullptr;
    bool m_closeAllowed = false;
};
