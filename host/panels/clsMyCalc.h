// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// Evaluates the arithmetic expressions typed into the tool bar's search box: decimal numbers, "+",
// "-", "*", "/" and "\" (both divide), brackets, "2(3)" as a product, a sign only at the start of
// the expression or of a bracket. The tool bar makes a fresh object per evaluation; nothing carries
// over between calls.
class clsMyCalc
{
public:
    // The value as its result text: a leading blank for 0 or more, else "-", "." as the point with
    // no "0" before it (" .5", "-.25"), 15 significant digits, exponent form when very large or
    // small (" 1E+20"). Or a failure code: "brac" (brackets do not match), "not" (not well formed),
    // "zero" (division by zero) or the empty text (empty input, more than 50 brackets open at once,
    // overflow, more than 32767 characters).
    QString exprCal(const QString &sExpr);

private:
    QString evalLevel(const QString &sText, qsizetype &nPos);

    // Brackets open at the moment; the whole expression counts as 1.
    int m_depth = 1;
};
