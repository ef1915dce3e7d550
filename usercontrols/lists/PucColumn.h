// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One value a coded column may hold and the caption shown for it.
struct PucConstraint
{
    QString caption;
    qint32 value = 0;
};

// One column of a list, as a "col" element of a column definition (ColumnDefinitionXml) describes it,
// with what the list adds later: constraint captions from a lookup list, a header icon, the length of
// its text editor. The column's item index is its position in the list's columns.
//
// The column definition, read by ReadDefinition: a root element of any name whose "col" children are
// the columns in document order; nothing else is read. Attributes, each replacing its default whenever
// present, also when empty:
//   field       the data field shown ("")             caption     header text ("")
//   capalign    header: "l" left, "r" right, any other text centred ("l"; letter case ignored)
//   align       cells: "c" centred, "r" right, any other text left ("l"; letter case ignored)
//   width       pixels: the number the text begins with, rounded half to even; 0 without one ("10")
//   visible ("1"), selectable ("1": offered in the column chooser), resizable ("1"), removable ("1": the
//   user may hide and show it), editable ("0"), sortable ("1"), treecolumn ("0": carries the expand
//   buttons): flags, set by any non-zero number; a text that is no number fails the definition.
//   form        how cells show their value: "amount", "date", "datetime" (Form), else as it is ("")
struct PELK_USER_CTRL_EXPORT PucColumn
{
    QString field;
    QString caption;
    Qt::Alignment headerAlignment = Qt::AlignLeft;
    Qt::Alignment cellAlignment = Qt::AlignLeft;
    qint32 width = 10;
    bool visible = true;
    bool selectable = true;
    bool resizable = true;
    bool removable = true;
    bool editable = false;
    bool sortable = true;
    bool treeColumn = false;
    // Where the column is shown among the columns, counted from 0; -1 keeps the order columns were made in.
    // The item index (model column) does not change with it.
    qint32 position = -1;
    // A cell whose text is one of these values shows the value's caption; its editor offers the captions.
    QList<PucConstraint> constraints;
    // Id in the list's icon list; -1 for none.
    qint32 headerIconID = -1;
    // Longest text the cell editor takes; 0 for no limit.
    qint32 editMaxLength = 0;
    // How cells show their text: "%s" stands for the text, "%%" for a percent sign ("%s%%" shows
    // "30.00%"); empty shows the text as it is, and an empty text stays empty. The value and its editor keep the plain text.
    QString displayFormat;
    // A cell whose text is a date with its time ("yyyy-MM-dd HH:mm:ss") shows the date alone, as a
    // date column of a list reads; other texts show as they are. The value keeps the time.
    bool dateOnly = false;
    // The form the cell shows its value in (definition attribute "form": "amount", "date" or
    // "datetime"; anything else shows the text as it is): the one shown form of amounts and dates.
    enum class Form { Text, Amount, Date, DateTime };
    Form form = Form::Text;

    // The caption of the constraint the text names as a whole number, else the text itself; then put
    // into the display format.
    QString DisplayText(const QString &sValue) const;
    // The caption of the constraint the text names as a whole number; the text itself otherwise.
    QString ConstraintText(const QString &sValue) const;

    // The columns of a definition (a text read before is answered from memory). Throws pelk::Error: -1
    // "Invalid Data List Column Definition." for a text that is not XML, 13 "类型不匹配" for a flag that
    // is no number.
    static QList<PucColumn> ReadDefinition(const QString &sColumnDefinitionXml);
};
