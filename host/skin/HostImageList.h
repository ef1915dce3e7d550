// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

// An image list as the skin fills it and windows draw from it: pictures in order, each with a tag
// (the icon id), positions counted from 1. The main window owns one list of small and one of large
// icons; the loaded skin fills them. Pictures are kept as given; the list's width and height, and its
// mask colour while UseMaskColor is on, apply when a picture is drawn (Overlay).
class HostImageList : public QObject
{
    Q_OBJECT

public:
    explicit HostImageList(QObject *parent = nullptr);
    ~HostImageList() override;

    qint32 Count() const;
    void Clear();
    // Appends the picture under its tag; tags need not be unique (look-ups take the first).
    void Add(const QPixmap &cPicture, const QString &sTag);
    // Appends the picture of a file under its tag, decoded when it is first asked for: a skin names
    // many more pictures than a start shows. A file that then does not decode gives a null picture.
    void AddFile(const QString &sFile, const QString &sTag);
    // The tag and the picture as added at a position from 1; empty or null for any other position.
    QString Tag(qint32 nIndex) const;
    QPixmap Picture(qint32 nIndex) const;
    // The position of the first picture whose tag equals sTag in upper case; 0 for none or an empty tag.
    qint32 FindTag(const QString &sTag) const;

    // A colour in the skin's 0xBBGGRR form, -1 for none.
    qint32 MaskColor() const;
    void SetMaskColor(qint32 nColor);
    bool UseMaskColor() const;
    void SetUseMaskColor(bool bUse);
    // The size pictures are drawn at; 0 takes the size of the picture drawn first.
    qint32 ImageWidth() const;
    void SetImageWidth(qint32 nWidth);
    qint32 ImageHeight() const;
    void SetImageHeight(qint32 nHeight);

    // Picture nIndex2 drawn over picture nIndex1, both at the list's size with the mask colour
    // transparent (while it is used); the same position twice gives that picture alone with its
    // mask colour transparent. A null pixmap when either position does not exist.
    QPixmap Overlay(qint32 nIndex1, qint32 nIndex2) const;
    // The icon of Overlay(nIndex1, nIndex2), or of Picture(nIndex1) when nIndex2 is 0, made once while
    // the pictures and the sizes stand: every window shows the same icons, and one icon keeps the
    // pixmaps it has drawn for all of them. A null icon for a position that does not exist.
    QIcon Icon(qint32 nIndex1, qint32 nIndex2) const;

private:
    struct Entry
    {
        QPixmap picture;
        QString tag;
        QString file; // decoded into picture on first use, then cleared
    };

    QImage DrawnImage(const QPixmap &cPicture, const QSize &size) const;
    // What was drawn or looked up from the pictures as they are: every window asks for the same icons.
    void prvForgetDrawn();

    mutable QList<Entry> m_images;
    mutable QHash<QString, qint32> m_tagIndex;    // tag in upper case -> first position; built on first look-up
    mutable QHash<quint64, QPixmap> m_overlays;   // (position 1, position 2) -> Overlay's picture
    mutable QHash<quint64, QIcon> m_icons;        // (position 1, position 2 or 0) -> Icon's icon
    qint32 m_maskColor = -1;
    bool m_useMaskColor = false;
    qint32 m_imageWidth = 0;
    qint32 m_imageHeight = 0;
};
