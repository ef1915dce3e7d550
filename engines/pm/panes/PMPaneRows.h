// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMPaneRules.h"

#include "PucDataReader.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class PcuGeneralItems;

// The rows a monitor's pane holds: every field of the last delivery, each row with its "read_flag"
// and "popup_flag". They are kept as read, so that a delivery is merged by GUID, written back as the
// held list and loaded into the pane's list without a document of the whole list being built or read
// again. A held list given as text (the monitor's status of the last log-on) is read when the next
// delivery or pop-up step needs it.
class PMPaneRows
{
public:
    // The held list as data XML (the monitor keeps it across log-ons).
    const QString &Xml() const { return m_xml; }
    void SetXml(const QString &sHeldXml);
    // The delivery with each row's two flags taken from the first held row of the same "_guid_" (both
    // "0" for a new row), as PMPaneRules::MergeFlags says; a delivery that is no data XML answers false
    // with sErr and leaves the rows as they were.
    bool Merge(const QString &sNewXml, QString &sErr);
    // PMPaneRules::MarkPopups over the rows; the held list is written again only when a row was marked.
    bool MarkPopups(const std::function<bool(const PcuGeneralItems &)> &bPopsUp,
                    const std::function<PMPaneRules::Popup(const PcuGeneralItems &)> &cBuild,
                    QList<PMPaneRules::Popup> &cPopups, QString &sErr);
    // The rows as read, the first three fields "_guid_", "read_flag" and "popup_flag", for the pane's
    // list to load; empty while a held list given as text is not read yet.
    const PucDataRows &Rows() const { return m_rows; }

private:
    void WriteXml();

    QString m_xml;
    PucDataRows m_rows;
    // False while m_xml came as text and its rows are not read.
    bool m_rowsRead = true;
};
