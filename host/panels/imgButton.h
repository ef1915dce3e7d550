// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

// The program's own picture button (the head panel's buttons, the side bar's two). It shows one of
// four pictures: PictureDis while disabled, else PictureDown while pressed, else PictureHot while
// the pointer is over it, else Picture; a state picture that is not set falls back to Picture. While
// a picture is shown the button takes its size, and the picture's pixels of MaskColor are see-through
// and let clicks pass to whatever lies beneath. Without any picture it is an opaque box in the window
// text colour that still draws its caption and clicks.
//
// Click is raised when the left button is pressed on the button and released inside it; a drag off
// shows the normal picture at once and a release outside raises nothing, a drag back shows the
// pressed picture again. Other buttons change nothing; every release is reported by MouseUp, so a
// placing window can open a context menu from a right-button release. Context-menu requests stop at
// the button: a right click on it is not one on the window behind.
//
// The caption is drawn centred over the picture, one pixel down and right while pressed. A "&" makes
// the next character the access key, "&&" is a literal ampersand (as everywhere in Qt); the access
// key raises Click like a press and release.
//
// Enabled state, font, tool tip and pointer are the widget's own (setEnabled, setFont, setToolTip,
// setCursor).
class imgButton : public QWidget
{
    Q_OBJECT

public:
    // The mask colour of a new button: system colour 15, the button face.
    static constexpr qint32 kDefaultMaskColor = qint32(0x8000000F);

    explicit imgButton(QWidget *parent = nullptr);
    ~imgButton() override;

    QString Caption() const;
    void SetCaption(const QString &sCaption);
    // The caption as measured: markers resolved ("a&&b" gives "a&b", "&Save" gives "Save").
    QString DisplayCaption() const;
    // The character that a "&" marks in the caption, empty when none does.
    QString AccessKey() const;

    // Colours as 0xBBGGRR numbers; a set top bit names a system colour by the index in its low byte.
    qint32 FontColor() const;
    void SetFontColor(qint32 nColor);
    qint32 MaskColor() const;
    void SetMaskColor(qint32 nColor);

    QPixmap Picture() const;
    void SetPicture(const QPixmap &picture);
    QPixmap PictureDis() const;
    void SetPictureDis(const QPixmap &picture);
    QPixmap PictureDown() const;
    void SetPictureDown(const QPixmap &picture);
    QPixmap PictureHot() const;
    void SetPictureHot(const QPixmap &picture);
    // The normal, hot and pressed pictures from files (checked paths; empty: none), read when the
    // button is first shown or one of them is asked for. Until then the button takes the size that
    // the file's header gives: the head panel gets its pictures while the main window is hidden.
    void SetPictureFiles(const QString &sNormal, const QString &sHot, const QString &sDown);

    // Free text for the placing window (the head panel keeps a button's command in it).
    QString Tag() const;
    void SetTag(const QString &sTag);

    // The state flags: the pointer is over the button; the pressed look is shown.
    bool IsHot() const;
    bool IsDown() const;
    // The picture shown now (null when none is set).
    QPixmap ShownPicture() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    // Any mouse button released after a press on the button, at ptPos in the button's coordinates.
    void MouseUp(Qt::MouseButton eButton, const QPoint &ptPos);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A picture and the file it is still to be read from (empty once read or when given as such).
    struct StatePicture
    {
        QPixmap pixmap;
        QString file;
    };

    void prvRefreshPicture();
    static const QPixmap &prvResolved(StatePicture &cPicture);
    // The picture the state asks for, read from its file when still there.
    QPixmap prvChosen() const;
    // The file of the picture the refresh would show when that picture is not read yet, else empty.
    QString prvPendingFile() const;
    void prvSetHot(bool bHot);

    QString m_caption;
    QString m_dispCaption;
    QString m_accessKey;
    qint32 m_fontColor = 0;
    qint32 m_maskColor = kDefaultMaskColor;
    mutable StatePicture m_picture;
    QPixmap m_pictureDis;
    mutable StatePicture m_pictureDown;
    mutable StatePicture m_pictureHot;
    QString m_tag;
    // The picture chosen by the last refresh, and the see-through mask it was given.
    QPixmap m_shown;
    // The shown picture waits for the first show; the button has the size of its file meanwhile.
    bool m_bShownPending = false;
    int m_shortcutId = 0;
    bool m_bHot = false;
    bool m_bDown = false;
    bool m_bArmed = false;
};
