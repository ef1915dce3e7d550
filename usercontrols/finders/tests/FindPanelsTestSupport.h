// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FindConditionTestSupport.h"
#include "IPelkSkin.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <utility>

class QComboBox;
class QWidget;

// What the tests of the document, material and template search panels share.
namespace findtest {

using Items = QList<std::pair<QString, QString>>;

// A condition as the panels write it: root "row", one "col" per item with "name" and "value".
QString ConditionXml(const Items &items);
// The items of a condition in their order; a text that does not parse gives one item "<bad>".
Items ItemsOf(const QString &sXml);
// The id strings of a combo's entries (the key without "K"), in order; TextsOf gives their texts.
QStringList IdsOf(const QComboBox *combo);
// The selected entry's id string; "<none>" when nothing is selected.
QString SelectedId(const QComboBox *combo);
// Picks the entry at the position as a user does (the combo's activated signal).
void Pick(QComboBox *combo, int nIndex);
// Lookup data XML ("data" of rows with a header row) from column names and rows of values.
QString DataXml(const QStringList &columns, const QList<QStringList> &rows);

// Shows the panel at the size, grabs it into a PNG under the temporary folder (the path is given back
// in sPath for viewing) and answers the image.
QImage Shoot(QWidget *panel, const QSize &size, const QString &sName, QString *sPath = nullptr);
// The labels of the panel whose caption is wider than the label shows.
QStringList CutLabels(const QWidget *panel);

} // namespace findtest

// A skin with the small icons the test gives it.
class FindTestSkin : public QObject, public IPelkSkin
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkin)

public:
    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    QString SkinID() const override { return QStringLiteral("{00000000-0000-0000-0000-000000000001}"); }
    QString SkinName() const override { return QStringLiteral("测试"); }
    QString SkinDesc() const override { return {}; }
    QString SkinVersion() const override { return QStringLiteral("1.0"); }
    QString SkinDataFolder() const override { return {}; }
    QString GetDataFileFullName(const QString &) const override { return {}; }
    QString SkinInfo(const QString &) const override { return {}; }
    qint32 SmallIconMaskColor() const override { return 0xFF00FF; }
    qint32 LargeIconMaskColor() const override { return 0xFF00FF; }
    QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID = {}) override;
    QIcon GetLargeIcon(const QString &, const QString & = {}) override { return {}; }
    bool GetOptionSectionXml(const QString &, QString &) override { return false; }
    bool GetOptionGroupXml(const QString &, const QString &, QString &) override { return false; }
    bool GetOption(const QString &, const QString &, const QString &, QString &sOptValue) override
    {
        sOptValue.clear();
        return false;
    }
    void SetSkinChangeListener(SkinChangeListener *) override {}

    QHash<QString, QIcon> icons;
    // The icon ids asked for, each with its mask id.
    QStringList asked;
};
