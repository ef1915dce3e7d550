// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkIcons.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>

namespace {

// On the application object, so that every library of the process that links this layer shares one
// set (each keeps statics of its own).
constexpr char kIcons[] = "pelk.sharedIcons";
constexpr char kDropped[] = "pelk.sharedIconsDropped";

} // namespace

namespace pelk {

QIcon sharedIcon(const QString &sKey, const std::function<QIcon()> &fnMake)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return fnMake();
    QVariantHash icons = app->property(kIcons).toHash();
    if (const auto known = icons.constFind(sKey); known != icons.cend())
        return known->value<QIcon>();
    const QIcon icon = fnMake();
    icons.insert(sKey, QVariant::fromValue(icon));
    app->setProperty(kIcons, icons);
    // Icons outlive no application: their pixmaps belong to the one that made them.
    if (!app->property(kDropped).toBool()) {
        app->setProperty(kDropped, true);
        qAddPostRoutine([] {
            if (QCoreApplication *instance = QCoreApplication::instance())
                instance->setProperty(kIcons, QVariant());
        });
    }
    return icon;
}

QIcon standardIcon(QStyle::StandardPixmap eIcon)
{
    QStyle *style = QApplication::style();
    if (!style)
        return {};
    // Another style (a new one, or another at the same address) makes its own.
    const QString key = QStringLiteral("style:%1:%2:%3")
                            .arg(style->name())
                            .arg(quintptr(style), 0, 16)
                            .arg(int(eIcon));
    return sharedIcon(key, [style, eIcon] { return style->standardIcon(eIcon); });
}

} // namespace pelk
