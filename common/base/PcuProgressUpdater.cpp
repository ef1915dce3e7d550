// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuProgressUpdater.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

PcuProgressUpdater::PcuProgressUpdater(QObject *parent)
    : QObject(parent)
{
}

PcuProgressUpdater::~PcuProgressUpdater() = default;

void PcuProgressUpdater::ProgressChangeNotify(qint32 nTotal, qint32 nCurrent, const QString &sStatus)
{
    Q_EMIT ProgressChanged(nTotal, nCurrent, sStatus);
    // User input stays queued: a click on the window's close or cancel button must not destroy
    // objects that the worker is still inside of.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
