// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the engine's own data classes with their factories (CaseClassFactory): the engine's root
// calls it once when the host loads the plugin, so the commands reach the real classes; tests that
// want fakes register those instead and never call it.
void RegisterCaseDataClasses();
