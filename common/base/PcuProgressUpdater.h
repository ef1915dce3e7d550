// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// Carries progress reports from a worker to whoever listens (usually a progress window). The side
// that shows progress creates it, connects to ProgressChanged and hands it to the worker.
class PELK_COMMON_UTILITY_EXPORT PcuProgressUpdater : public QObject
{
    Q_OBJECT

public:
    explicit PcuProgressUpdater(QObject *parent = nullptr);
    ~PcuProgressUpdater() override;

    // Emits ProgressChanged with the arguments as they are, then lets this thread handle its pending
    // events (user input excluded), so a progress window repaints while the worker goes on. Listeners
    // and other handlers run inside this call: the worker must be in a consistent state.
    void ProgressChangeNotify(qint32 nTotal, qint32 nCurrent, const QString &sStatus = {});

Q_SIGNALS:
    void ProgressChanged(qint32 nTotal, qint32 nCurrent, const QString &sStatus);
};
