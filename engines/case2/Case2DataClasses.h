// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the classes and windows of every room with the case class factory (CaseClassFactory): the
// engine's root calls it once when the host loads the plugin; tests that want stand-ins register those
// instead.
void RegisterCase2DataClasses();
