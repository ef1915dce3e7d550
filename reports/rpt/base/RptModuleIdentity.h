// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <vector>

// The fixed identity of one report module of the library: its class, the texts it answers, its
// blank report data file in the system data folder and its layout among the library's resources.
struct RptModuleIdentity
{
    QString className;
    QString guid; // returned exactly as written, mixed case included
    QString name;
    QString title;
    QString desc;
    QString blankFile;
    QString layout; // resource name below ":/reports/"
    // Made by the widgets' part of the library (its parameter dialog is a window of its own).
    bool widgets = false;
};

// The modules of the library, in the order the library lists its classes.
const std::vector<RptModuleIdentity> &RptModuleIdentities();
// The identity of a class name (ASCII case ignored); nullptr for a name the library does not hold.
const RptModuleIdentity *FindRptModuleIdentity(const QString &sClassName);
