// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QTextBrowser>

namespace pelk {

// A web view of stored pages that shows nothing lying elsewhere: no file, no address on the network,
// only the page's own text and the pictures it carries itself in data: addresses, each within bounds.
// Every other address answers an empty resource, a picture one blank pixel: with no answer, or a null
// picture, the document and its picture handler would read file: and relative addresses themselves
// (a picture from anywhere on the disk, or /dev/zero without end).
class LocalOnlyBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // A data: address's text and picture may be at most this large.
    static constexpr qsizetype kMaxInlineImageText = 8 * 1024 * 1024;
    static constexpr qint64 kMaxInlineImagePixels = 4096 * 4096;

    QVariant loadResource(int nType, const QUrl &cName) override;
};

} // namespace pelk
