// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

namespace pelk::office::detail {

// Called in the office program's child before it runs. LibreOffice makes files outside the folders
// this layer gives it: on its first start on a machine, the machine-wide extension cache
// (/var/spool/libreoffice/uno_packages/cache) and the font cache. Made under a root's umask of 077
// or 027 they are root's alone, and every other account's LibreOffice aborts on them for good. So
// the program runs with the usual 022 whatever the caller's; what it makes for the user goes into
// folders this layer made private (mode 0700), and a document it saved is made the user's alone.
inline void setOfficeProgramUmask()
{
    ::umask(022);
}

} // namespace pelk::office::detail
