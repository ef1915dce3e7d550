// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>

namespace puc::detail {

// How many connections each signal of a meta-object has, in the order of its methods. QObject keeps
// both asks protected; the object passes them in. A signal without any connection is told by its bit,
// without looking it up by name; a signal's clones (its forms without defaulted arguments) share its
// connections and are not counted again.
template <typename IsConnected, typename Receivers>
QList<int> signalReceiverCounts(const QMetaObject *cMeta, IsConnected isConnected, Receivers receivers)
{
    QList<int> counts;
    for (int i = 0; i < cMeta->methodCount(); ++i) {
        const QMetaMethod method = cMeta->method(i);
        if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned))
            continue;
        if (!isConnected(method)) {
            counts.append(0);
            continue;
        }
        // The form SIGNAL() gives a signature.
        const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        counts.append(receivers(signature.constData()));
    }
    return counts;
}

} // namespace puc::detail
