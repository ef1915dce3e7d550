// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindPanelsTestSupport.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

namespace findtest {

// Lets the panel tests build input XML, act on combos, read back what a panel holds and look at
// how it is drawn. Conditions pass through PcuGeneralItems in both directions, and combo ids are
// taken from the key role rather than from the shown text.
QString ConditionXml(const Items &items)
{
    PcuGeneralItems list;
    for (const auto &[name, value] : items)
        list.Add(name, value);
    QString xml;
    list.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

Items ItemsOf(const QString &sXml)
{
    PcuGeneralItems list;
    // The bad text comes back as an item, so the caller's comparison fails and prints it.
    if (!list.Parse(sXml))
        return {{QStringLiteral("<bad>"), sXml}};
    Items items;
    for (const auto &item : list)
        items.append({item->Name(), item->Value()});
    return items;
}

QStringList IdsOf(const QComboBox *combo)
{
    QStringList ids;
    for (int i = 0; i < combo->count(); ++i)
        ids.append(PcuDataCtrlHelper::GetIDStringFromKey(combo->itemData(i, PcuDataCtrlHelper::KeyRole).toString()));
    return ids;
}

QString SelectedId(const QComboBox *combo)
{
    // Keeps "nothing selected" apart from an entry whose id is empty.
    if (combo->currentIndex() < 0)
        return QStringLiteral("<none>");
    return PcuDataCtrlHelper::GetIDStringFromKey(combo->currentData(PcuDataCtrlHelper::KeyRole).toString());
}

void Pick(QComboBox *combo, int nIndex)
{
    combo->setCurrentIndex(nIndex);
    // setCurrentIndex does not emit activated, so the signal is raised by hand, after the index is
    // in place.
    Q_EMIT combo->activated(nIndex);
}

QString DataXml(const QStringList &columns, const QList<QStringList> &rows)
{
    const auto row = [&columns](int index, const QStringList &values) -> QString {
        QString xml = QStringLiteral("<row index=\"%1\">").arg(index);
        for (int c = 0; c < columns.size(); ++c) {
            // Row 0 is the header, with names and empty values. A row shorter than the columns is
            // filled up with empty texts, and escaping keeps quotes and ampersands from breaking
            // the XML.
            const QString value = index == 0 ? QString() : values.value(c).toHtmlEscaped();
            xml += QStringLiteral("<col name=\"%1\" value=\"%2\"/>").arg(columns[c], value);
        }
        return xml + QStringLiteral("</row>");
    };
    QString xml = QStringLiteral("<result><data>") + row(0, {});
    // Data rows start at index 1 because 0 is the header: the first entry of rows becomes index 1.
    for (int r = 0; r < rows.size(); ++r)
        xml += row(r + 1, rows[r]);
    return xml + QStringLiteral("</data></result>");
}

QImage Shoot(QWidget *panel, const QSize &size, const QString &sName, QString *sPath)
{
    panel->resize(size);
    panel->show();
    // Lets pending show and layout events run, so the grab has the new size.
    QApplication::processEvents();
    const QImage image = panel->grab().toImage();
    const QString folder = QDir::temp().filePath(QStringLiteral("pelk-find-panels"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(sName + QStringLiteral(".png"));
    image.save(path);
    if (sPath != nullptr)
        *sPath = path;
    return image;
}

QStringList CutLabels(const QWidget *panel)
{
    QStringList cut;
    for (const QLabel *label : panel->findChildren<QLabel *>()) {
        // isVisibleTo looks at visibility within the panel, so this also works while the panel
        // itself is not shown.
        if (!label->isVisibleTo(panel) || label->text().isEmpty())
            continue;
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut.append(label->text());
    }
    return cut;
}

} // namespace findtest

QIcon FindTestSkin::GetSmallIcon(const QString &sIconID, const QString &sMaskID)
{
    // Recorded before the lookup, so a request for an icon the skin lacks is noted too; that one
    // gets a null icon. Without a mask the entry ends in "|".
    asked.append(sIconID + u'|' + sMaskID);
    return icons.value(sIconID);
}
