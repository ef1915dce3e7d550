// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucSkinUtils.h"

#include "PucListView.h"

#include "IPelkSkin.h"
#include "PelkConvert.h"
#include "PelkImage.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <sys/stat.h>

namespace {

// A strip as read from its file, known by the file's size and change time to the nanosecond: a skin
// file rewritten within the same millisecond is read again.
struct StripEntry {
    // No file has this size, so a fresh entry never matches and the first request for a name reads
    // the file.
    qint64 size = -1;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    QImage strip;
};

// The strips are kept by file name for the life of the process. The lock is held across lookup and
// reading, so two threads asking for the same new strip do not both decode it. The returned QImage
// shares its pixels by reference count and stays valid when the entry is replaced later. A file
// that stat cannot find is handed straight to the reader and leaves no entry.
QImage stripOf(const QString &sFile)
{
    struct stat info {};
    const QByteArray path = QFile::encodeName(sFile);
    if (::stat(path.constData(), &info) != 0)
        return pelk::readImage(sFile);
    static QMutex lock;
    static QHash<QString, StripEntry> strips;
    const QMutexLocker locked(&lock);
    StripEntry &entry = strips[sFile];
    if (entry.size != qint64(info.st_size) || entry.seconds != qint64(info.st_mtim.tv_sec)
        || entry.nanoseconds != qint64(info.st_mtim.tv_nsec)) {
        // The stamp was taken before this read. If the file is rewritten in between, the older
        // stamp stays with the entry and the next call reads again.
        entry.strip = pelk::readImage(sFile);
        entry.size = qint64(info.st_size);
        entry.seconds = qint64(info.st_mtim.tv_sec);
        entry.nanoseconds = qint64(info.st_mtim.tv_nsec);
    }
    return entry.strip;
}

} // namespace

namespace PucSkinUtils {

QColor ColorOf(qint32 nColor)
{
    // Unsigned, so that a negative number can be tested for its top bit and shifted without a
    // sign. For example 0x80000005 takes the palette branch with index 5 and gives the Base
    // colour.
    const quint32 value = quint32(nColor);
    if (value & 0x80000000u) {
        const QPalette colors = QApplication::palette();
        switch (value & 0xFFu) {
        case 5: // window background
            return colors.color(QPalette::Base);
        case 8: // window text
            return colors.color(QPalette::Text);
        case 13: // highlight
            return colors.color(QPalette::Highlight);
        case 14: // highlighted text
            return colors.color(QPalette::HighlightedText);
        case 16: // button shadow
            return colors.color(QPalette::Mid);
        case 17: // grey text
            return colors.color(QPalette::Disabled, QPalette::Text);
        case 18: // button text
            return colors.color(QPalette::ButtonText);
        case 20: // button highlight
            return colors.color(QPalette::Light);
        default: // button face and the rest
            return colors.color(QPalette::Button);
        }
    }
    // Red is in the lowest byte: 33023 is 255 + 128 * 256, so it gives red 255, green 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void ApplyReportColorSet(IPelkSkin *cISkin, PucListView *cView)
{
    if (!cISkin || !cView)
        return;
    // Starts from the defaults, not from the colours now set, so nothing of a skin applied earlier
    // survives in options the new skin leaves out.
    PucListView::ColorSet colors = cView->DefaultColorSet();
    auto take = [cISkin](const char *name, QColor &color) {
        QString value;
        if (cISkin->GetOption(QStringLiteral("puc"), QStringLiteral("colorset"), QString::fromLatin1(name), value)
            && !value.trimmed().isEmpty())
            color = ColorOf(pelk::conv::leadingNumber(value));
    };
    take("gridlinecolor", colors.gridLine);
    take("SelectedRowBackColor", colors.selectedRowBack);
    take("SelectedRowForeColor", colors.selectedRowFore);
    take("HighlightBackColor", colors.highlightBack);
    take("HighlightForeColor", colors.highlightFore);
    cView->SetColorSet(colors);
}

qint32 AddPictureStrip(PucListView *cView, const QString &sFile, const QList<qint32> &cIconIDs)
{
    if (!cView || sFile.isEmpty())
        return 0;
    const QImage strip = stripOf(sFile);
    const int side = strip.height();
    qint32 added = 0;
    // The test of side comes first: an image that could not be read has height 0, and without the
    // test every id would pass the width check. A strip 50 wide and 16 high holds three pictures
    // (48 <= 50); the last 2 pixels are dropped, and with five ids the last two get nothing.
    for (qsizetype i = 0; side > 0 && i < cIconIDs.size() && (i + 1) * side <= strip.width(); ++i) {
        cView->AddPicture(cIconIDs[i], QPixmap::fromImage(strip.copy(int(i) * side, 0, side, side)));
        ++added;
    }
    return added;
}

} // namespace PucSkinUtils
