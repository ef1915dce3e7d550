// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

namespace pelk {
class ComponentFactory;
}

// The factory of the host's classes (the built-in ones and the installation's plugins), from which
// the host's viewers and windows make their report, chart and data-collection modules: they ask the
// host object they are given for this contract instead of knowing the host's class.
class IHostComponents
{
public:
    virtual ~IHostComponents() = default;

    // The factory; owned by the host for the whole run.
    virtual pelk::ComponentFactory &GetComponentFactory() = 0;
};

Q_DECLARE_INTERFACE(IHostComponents, "org.pelk.IHostComponents/1.0")
