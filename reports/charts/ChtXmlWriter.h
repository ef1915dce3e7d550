// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Writes the chart configuration and chart data texts that the chart modules answer, through the
// project's XML writer, so every module gives the same shape and every text reads back: a title's
// CR LF stays a line break (a character reference in the attribute), and labels need no escaping.
class ChtXmlWriter
{
public:
    // The four titles of a chart; "top" is the chart title, the others the axis captions.
    struct Titles
    {
        QString left;
        QString top;
        QString right;
        QString bottom;
    };

    // One "col" leaf of a configuration group; type is written only when it is not empty.
    struct Leaf
    {
        QString name;
        QString value;
        QString type;
    };

    struct Config
    {
        Titles titles;
        QList<Leaf> showzero;
        QList<Leaf> decimal;
        QList<Leaf> series;
        QList<Leaf> options;
    };

    // A point of the category axis: its label and the whole-number value of series 1, 2, ...
    struct Point
    {
        QString label;
        QList<qint64> values;
    };

    // "<chart>" with the groups title, showzero, decimal, serie and option, in that order.
    static QString ConfigXml(const Config &cConfig);
    // "<chart>" with the title group (left, right, top, bottom), the empty "line" and "strip" blocks
    // and the "point" block, one row per point indexed from 1.
    static QString DataXml(const Titles &cTitles, const QList<Point> &cPoints);
};
