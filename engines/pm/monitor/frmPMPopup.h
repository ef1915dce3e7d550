// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMTicker.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <memory>

class QLabel;

// One desktop pop-up slot of the monitor: a frameless window on top of the others that takes no
// focus, 170 x 130 pixels, placed by its slot from the bottom right of the screen's free area
// upwards. It shows the close button, icon and logo of the skin, a one-line title cut with "…", the
// word-wrapped description, the settings link and up to two action links; it closes itself after its
// own time. Every click closes it and then reports the item's id; closing reports the state 0.
class frmPMPopup : public QWidget
{
    Q_OBJECT

public:
    // The item ids a click reports.
    enum ItemId : qint32 {
        ItemClose = 1,
        ItemIcon = 2,
        ItemLogo = 3,
        ItemSettings = 100,
        ItemTitle = 200,
        ItemDesc = 300,
        ItemAction = 400,
        ItemAction2 = 401,
    };
    static constexpr int kWidth = 170;
    static constexpr int kHeight = 130;
    // How long a pop-up stays when nobody clicks it.
    static constexpr qint32 kShowTimeMs = 8000;

    frmPMPopup(qint32 nSlot, const PMTicker::Factory &cTickers, QWidget *owner = nullptr);
    ~frmPMPopup() override;

    qint32 Slot() const { return m_slot; }
    // 1 while shown, 0 when closed.
    qint32 State() const { return m_state; }

    // The skin's pictures of the close button, the icon and the logo; a null picture leaves the item
    // without one.
    void ClearPictures();
    void SetPicture(ItemId eItem, const QPixmap &cPicture);
    QPixmap Picture(ItemId eItem) const;

    // Lays the texts out and shows the pop-up at its slot's place; the request XML is kept as its Tag.
    // Throws (pelk::Error) when there is nothing to show.
    void ShowRequest(const QString &sRequestXml, const QString &sTitle, const QString &sDesc,
                     const QString &sAction, const QString &sAction2);
    // Closes the pop-up (state 0); nothing when it is closed.
    void ClosePopup();

    // The slot's place: stacked upwards from the bottom right of the available area.
    static QPoint SlotPosition(const QRect &cAvailable, qint32 nSlot);

Q_SIGNALS:
    void ItemClicked(qint32 nSlot, qint32 nItemID);
    void StateChanged(qint32 nSlot, qint32 nState);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *prvItem(ItemId eItem, const QString &sName);
    void prvSetLink(QLabel *link, const QString &sText);

    qint32 m_slot;
    qint32 m_state = 0;
    std::unique_ptr<PMTicker> m_lifeTicker;
    QLabel *m_close = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_settings = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_desc = nullptr;
    QLabel *m_action = nullptr;
    QLabel *m_action2 = nullptr;
};
