// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkFileName.h"

#include <QtCore/QStringView>

#include <algorithm>

namespace pelk {

namespace {

constexpr qsizetype kMaxChars = 200;
// NAME_MAX of the file systems the program writes to, in the bytes of the names' UTF-8 form.
constexpr qsizetype kMaxBytes = 255;
// A longer "extension" is part of the name: cutting keeps only a real one.
constexpr qsizetype kMaxExtension = 16;

bool fits(QStringView base, QStringView extension)
{
    return base.size() + extension.size() <= kMaxChars
           && base.toUtf8().size() + extension.toUtf8().size() <= kMaxBytes;
}

QString cleaned(const QString &sName)
{
    QString name = sName.mid(std::max(sName.lastIndexOf(u'/'), sName.lastIndexOf(u'\\')) + 1);
    // The stand-in the XML layer puts where it met a character it cannot carry goes too.
    name.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
               || c == QChar::ReplacementCharacter;
    });
    for (QChar &c : name) {
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    name = name.trimmed();
    if (name == u"." || name == u"..")
        return QString();
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool hasExtension = dot > 0 && name.size() - dot <= kMaxExtension;
    QStringView extension = hasExtension ? QStringView(name).mid(dot) : QStringView();
    QStringView base = hasExtension ? QStringView(name).left(dot) : QStringView(name);
    if (fits(base, extension))
        return name;
    // Cut at a character, never inside a surrogate pair.
    base = base.left(std::min(base.size(), kMaxChars - extension.size()));
    while (!base.isEmpty() && !fits(base, extension))
        base.chop(base.size() >= 2 && base.back().isLowSurrogate() ? 2 : 1);
    if (!base.isEmpty() && base.back().isHighSurrogate())
        base.chop(1);
    return QString(base.trimmed().toString() + extension.toString()).trimmed();
}

} // namespace

QString safeFileName(const QString &sName, const QString &sFallback)
{
    const QString name = cleaned(sName);
    return name.isEmpty() ? cleaned(sFallback) : name;
}

} // namespace pelk
