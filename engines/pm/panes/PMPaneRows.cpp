// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMPaneRows.h"

#include "PMThisUtils.h"

#include "PcuGeneralItems.h"
#include "PdaeThisUtils.h"

#include <QtCore/QHash>

namespace {

const QString kGuid = QStringLiteral("_guid_");
const QString kReadFlag = QStringLiteral("read_flag");
const QString kPopupFlag = QStringLiteral("popup_flag");
// Where the reader puts the three fields the merge reads and writes.
constexpr qsizetype kGuidAt = 0;
constexpr qsizetype kReadAt = 1;
constexpr qsizetype kPopupAt = 2;

const QString kLoadError = QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。");

bool FlagSet(const QString &sValue)
{
    return ThisUtils::StrToLong(sValue, 0) != 0;
}

QString FlagText(bool bSet)
{
    return bSet ? QStringLiteral("1") : QStringLiteral("0");
}

// Every field of the text's rows, the three the merge needs first; false for a text that does not
// read or holds no data element.
bool ReadRows(const QString &sXml, PucDataRows &cRows)
{
    PucDataReader reader({kGuid, kReadFlag, kPopupFlag});
    bool found = false;
    return reader.ReadAll(sXml, cRows, &found) && found;
}

} // namespace

void PMPaneRows::SetXml(const QString &sHeldXml)
{
    m_xml = sHeldXml;
    m_rows = {};
    m_rowsRead = false;
}

bool PMPaneRows::Merge(const QString &sNewXml, QString &sErr)
{
    sErr.clear();
    PucDataRows fresh;
    if (!sNewXml.trimmed().isEmpty() && !ReadRows(sNewXml, fresh)) {
        sErr = kLoadError;
        return false;
    }
    struct Flags {
        bool read = false;
        bool popup = false;
    };
    // The first held row of each GUID gives the flags. A held list given as text is read only for
    // them, streamed; one that does not read holds none.
    QHash<QString, Flags> held;
    const auto keep = [&held](const QList<QString> &values) {
        if (!held.contains(values.at(0)))
            held.insert(values.at(0), {FlagSet(values.at(1)), FlagSet(values.at(2))});
    };
    if (m_rowsRead) {
        held.reserve(qsizetype(m_rows.rows.size()));
        for (const QList<QString> &values : m_rows.rows)
            keep(values);
    } else if (!m_xml.trimmed().isEmpty()) {
        PucDataReader reader({kGuid, kReadFlag, kPopupFlag});
        reader.Read(m_xml, keep);
    }
    if (fresh.fields.isEmpty())
        fresh.fields = QStringList{kGuid, kReadFlag, kPopupFlag};
    for (QList<QString> &values : fresh.rows) {
        const Flags flags = held.value(values.at(kGuidAt));
        values[kReadAt] = FlagText(flags.read);
        values[kPopupAt] = FlagText(flags.popup);
    }
    m_rows = std::move(fresh);
    m_rowsRead = true;
    WriteXml();
    return true;
}

bool PMPaneRows::MarkPopups(const std::function<bool(const PcuGeneralItems &)> &bPopsUp,
                            const std::function<PMPaneRules::Popup(const PcuGeneralItems &)> &cBuild,
                            QList<PMPaneRules::Popup> &cPopups, QString &sErr)
{
    sErr.clear();
    cPopups.clear();
    if (!m_rowsRead) {
        if (m_xml.trimmed().isEmpty())
            return true;
        PucDataRows read;
        if (!ReadRows(m_xml, read)) {
            sErr = kLoadError;
            return false;
        }
        m_rows = std::move(read);
        m_rowsRead = true;
    }
    bool changed = false;
    for (QList<QString> &values : m_rows.rows) {
        if (FlagSet(values.at(kPopupAt)))
            continue;
        PcuGeneralItems items;
        for (qsizetype i = 0; i < m_rows.fields.size(); ++i)
            items.Add(m_rows.fields.at(i), values.at(i));
        if (!bPopsUp(items))
            continue;
        values[kPopupAt] = FlagText(true);
        changed = true;
        PMPaneRules::Popup popup = cBuild(items);
        if (!popup.request.isEmpty())
            cPopups.append(std::move(popup));
    }
    if (changed)
        WriteXml();
    return true;
}

void PMPaneRows::WriteXml()
{
    // Written straight from the rows: the values came out of XML, so they go back as they were read.
    QString out;
    qsizetype size = 16;
    if (!m_rows.rows.empty()) {
        for (const QString &value : m_rows.rows.front())
            size += value.size() + 32;
        size *= qsizetype(m_rows.rows.size());
    }
    out.reserve(size);
    out += QLatin1StringView("<data>");
    for (const QList<QString> &values : m_rows.rows) {
        out += QLatin1StringView("<row>");
        for (qsizetype i = 0; i < m_rows.fields.size(); ++i) {
            out += QLatin1StringView("<col name=\"");
            pdae::ThisUtils::AppendAttributeText(out, m_rows.fields.at(i));
            out += QLatin1StringView("\" value=\"");
            pdae::ThisUtils::AppendAttributeText(out, values.at(i));
            out += QLatin1StringView("\"/>");
        }
        out += QLatin1StringView("</row>");
    }
    out += QLatin1StringView("</data>");
    m_xml = std::move(out);
}
