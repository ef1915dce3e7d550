// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the classes and windows of every room with the case class factory, for the commands.
void RegisterCase2DataClasses();
