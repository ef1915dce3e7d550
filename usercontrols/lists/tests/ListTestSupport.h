// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkin.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QIcon>

#include <functional>
#include <utility>

class PucDataList;
class PucListControl;
class PucListView;
class QModelIndex;
class QWidget;
struct PucColumn;

// One data row as (field, value) pairs, in the order the row lists them.
using TestRow = QList<std::pair<QString, QString>>;

// Data XML written by the XML layer: a "data" element with a header row (index "0", the first row's
// fields) followed by the rows.
QString DataXml(const QList<TestRow> &rows);
// One row as DataRowXml.
QString RowXml(const TestRow &row);
// The (name, value) pairs of a DataRowXml or KeyListXml, in document order.
TestRow RowPairs(const QString &rowXml);

// The record tree by the first column's values: "key[child child[grandchild]] key ...".
QString TreeText(const PucDataList &list);

// The fields of the list's columns that pass the test, in item order, joined by blanks.
QString FieldsWhere(const PucListControl &list, const std::function<bool(qint32, const PucColumn &)> &test);

// Opens the cell's editor, puts the value in and commits it as the Return key does.
void EditCell(PucListView *grid, const QModelIndex &index, const std::function<void(QWidget *)> &enter);

// A column definition element as windows write it.
struct TestColumn
{
    TestColumn(QString f, QString c = {}, QString w = QStringLiteral("80"), QString v = QStringLiteral("1"),
               QString e = {})
        : field(std::move(f)), caption(std::move(c)), width(std::move(w)), visible(std::move(v)), extra(std::move(e))
    {
    }

    QString field;
    QString caption;
    QString width;
    QString visible;
    QString extra; // further attributes, written as they stand (name=value;...)
};
QString ColumnDefinition(const QList<TestColumn> &columns);

// A case list as windows set one up: hidden "_guid_" key, "_pguid_" parent, number, name, status.
QString CaseColumns();

// Every event of a data list, written down as "Name(arg, ...)".
class EventLog : public QObject
{
public:
    explicit EventLog(PucDataList *list);
    QStringList events;
    QString take();
};

// A skin answering from its tables: options "section/group/name" (a missing one answers true with an
// empty value, as the host's skin does; those listed in failing answer false), information items,
// small icons by id.
class TestSkin : public QObject, public IPelkSkin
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
    QString SkinInfo(const QString &sInfoID) const override { return info.value(sInfoID.toLower()); }
    qint32 SmallIconMaskColor() const override { return maskColor; }
    qint32 LargeIconMaskColor() const override { return maskColor; }
    QIcon GetSmallIcon(const QString &sIconID, const QString & = {}) override { return icons.value(sIconID); }
    QIcon GetLargeIcon(const QString &sIconID, const QString & = {}) override { return icons.value(sIconID); }
    bool GetOptionSectionXml(const QString &, QString &) override { return false; }
    bool GetOptionGroupXml(const QString &, const QString &, QString &) override { return false; }
    bool GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                   QString &sOptValue) override;
    void SetSkinChangeListener(SkinChangeListener *) override {}

    QHash<QString, QString> options;
    QStringList failing;
    QHash<QString, QString> info;
    QHash<QString, QIcon> icons;
    qint32 maskColor = 0xFF00FF;
};

// A test skin that notes every small icon asked for as "id|mask".
class NotingSkin : public TestSkin
{
public:
    QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID) override;
    QStringList asked;
};

// The picture files the installation's default skin (runtime/skin/default.skn) lists in one icon group
// ("icons16", "icons32"), by icon name.
QHash<QString, QString> DefaultSkinIcons(const QString &group);
// The default skin on a test skin, as read from its file: the information items ("rpttheme" ...), the
// lists' options (section "puc") and the small pictures.
void UseDefaultSkin(TestSkin &skin);
