// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPdaeDataAccess;
class IPelkHost;

namespace pce4 {

// The case an entry form links to, by GUID (which wins) or by number, for the logged-on user: its row,
// and its GUID and number as stored. A case that is missing or that the user may not view is not there
// for him ("指定的卷宗没有找到。"); throws pelk::Error.
void ReadViewableCase(IPdaeDataAccess &engine, IPelkHost *host, QString &sCaseGUID, QString &sCaseID,
                      QString &sDataXml);

} // namespace pce4
