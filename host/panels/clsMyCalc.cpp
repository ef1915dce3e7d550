// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMyCalc.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringView>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

// Positions in an expression were once 16-bit counters; a longer text is answered like an overflow
// (the empty text) rather than evaluated.
constexpr qsizetype kMaxLength = 32767;
constexpr int kMaxDepth = 50;
// Result texts switch to exponent form outside 1E-05 .. 999999999999999.
constexpr int kMinFixedExponent = -5;
constexpr int kMaxFixedExponent = 14;

const QString kZero = QStringLiteral("zero");

enum class Step { Ok, Zero, Overflow };

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAdditive(QChar c)
{
    return c == u'+' || c == u'-';
}

QString failureText(Step step)
{
    return step == Step::Zero ? kZero : QString();
}

// Only blanks go; a tab or line break stays and makes the expression invalid.
QString trimBlanks(const QString &sText)
{
    qsizetype first = 0;
    qsizetype last = sText.size();
    while (first < last && sText.at(first) == u' ')
        ++first;
    while (last > first && sText.at(last - 1) == u' ')
        --last;
    return sText.mid(first, last - first);
}

bool bracketsBalance(const QString &sText)
{
    qsizetype open = 0;
    for (const QChar c : sText) {
        if (c == u'(')
            ++open;
        else if (c == u')' && --open < 0)
            return false;
    }
    return open == 0;
}

// "2(3)" is a product. Only a digit counts: after ")" or "." nothing is inserted, so ")(" and ".("
// stay invalid.
QString withImpliedProducts(const QString &sText)
{
    QString out;
    out.reserve(sText.size() + sText.count(u'('));
    for (qsizetype i = 0; i < sText.size(); ++i) {
        if (sText.at(i) == u'(' && i > 0 && isDigit(sText.at(i - 1)))
            out += u'*';
        out += sText.at(i);
    }
    return out;
}

// Read in one pass: a bracket's contents start again in the start state, and the point flag need
// not be kept per bracket, since every way into "(" or out of ")" passes an operator that clears it.
// A loop rather than recursion, as a long text may nest thousands of brackets.
bool isWellFormed(const QString &sText)
{
    enum class State { Start, Number, Operator, Point, Closed };
    State state = State::Start;
    bool hasPoint = false;
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const QChar c = sText.at(i);
        if (isDigit(c)) {
            if (state == State::Closed)
                return false;
            // "0" may begin a number only as "0" itself or "0.": no "05", no "00".
            if (c == u'0' && (state == State::Start || state == State::Operator) && i + 1 < sText.size()
                && isDigit(sText.at(i + 1)))
                return false;
            state = State::Number;
        } else if (c == u'.') {
            if (state != State::Number || hasPoint)
                return false;
            hasPoint = true;
            state = State::Point;
        } else if (isAdditive(c)) {
            if (state != State::Start && state != State::Number && state != State::Closed)
                return false;
            hasPoint = false;
            state = State::Operator;
        } else if (c == u'*' || c == u'/' || c == u'\\') {
            if (state != State::Number && state != State::Closed)
                return false;
            hasPoint = false;
            state = State::Operator;
        } else if (c == u'(') {
            if (state != State::Start && state != State::Operator)
                return false;
            state = State::Start;
        } else if (c == u')') {
            if (state != State::Number && state != State::Closed)
                return false;
            state = State::Closed;
        } else {
            return false;
        }
    }
    return state == State::Number || state == State::Closed;
}

// A number with an optional sign, as an operand or a bracket's result text. False when it is too
// large for a double; one too small to hold (it then begins with "0" or ".") is 0.
bool readNumber(QStringView sText, double &value)
{
    bool negative = false;
    if (!sText.isEmpty() && isAdditive(sText.front())) {
        negative = sText.front() == u'-';
        sText = sText.mid(1);
    }
    const QByteArray bytes = sText.toLatin1();
    double read = 0;
    const auto [end, ec] = std::from_chars(bytes.cbegin(), bytes.cend(), read);
    if (ec == std::errc::result_out_of_range) {
        if (!bytes.startsWith('0') && !bytes.startsWith('.'))
            return false;
        read = 0;
    } else if (ec != std::errc() || end != bytes.cend()) {
        return false;
    }
    value = negative ? -read : read;
    return true;
}

// A division by 0 is its own code; any other result beyond a double is an overflow.
Step apply(double left, QChar op, double right, double &result)
{
    if (op == u'+') {
        result = left + right;
    } else if (op == u'-') {
        result = left - right;
    } else if (op == u'*') {
        result = left * right;
    } else {
        if (right == 0)
            return Step::Zero;
        result = left / right;
    }
    return std::isfinite(result) ? Step::Ok : Step::Overflow;
}

QString resultText(double value)
{
    // "d.dddddddddddddde±x": the value rounded to 15 significant digits, whatever the locale.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    QString digits = QString::fromLatin1(scientific.substr(0, 1)) + QString::fromLatin1(scientific.substr(2, e - 2));
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    // The buffer holds no terminating zero: read the exponent within what was written.
    int exponent = 0;
    const char *exponentText = scientific.data() + e + 1;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, written.ptr, exponent);

    // -0 is "0 or more" too.
    QString text(1, value < 0 ? u'-' : u' ');
    if (exponent < kMinFixedExponent || exponent > kMaxFixedExponent) {
        text += digits.at(0);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        text += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent >= 0) {
        const qsizetype whole = exponent + 1;
        if (digits.size() < whole)
            digits += QString(whole - digits.size(), u'0');
        text += digits.left(whole);
        if (digits.size() > whole)
            text += u'.' + digits.mid(whole);
    } else {
        text += u'.' + QString(-exponent - 1, u'0') + digits;
    }
    return text;
}

} // namespace

QString clsMyCalc::exprCal(const QString &sExpr)
{
    try {
        m_depth = 1;
        const QString sText = trimBlanks(sExpr);
        if (sText.isEmpty() || sText.size() > kMaxLength)
            return {};
        if (!bracketsBalance(sText))
            return QStringLiteral("brac");
        const QString sFull = withImpliedProducts(sText);
        if (!isWellFormed(sFull))
            return QStringLiteral("not");
        qsizetype nPos = 0;
        return evalLevel(sFull, nPos);
    } catch (...) {
        return {};
    }
}

// One bracket level from nPos up to its ")" (or the end, for the whole expression); nPos is left
// after that ")". Three operands and two pending operators are enough for two ranks of precedence:
// op2 is only ever filled while op1 holds "+" or "-". The text is well formed when this runs.
QString clsMyCalc::evalLevel(const QString &sText, qsizetype &nPos)
{
    double x1 = 0;
    double x2 = 0;
    double x3 = 0;
    QChar op1;
    QChar op2;
    QString t;
    const qsizetype nStart = nPos;
    while (nPos < sText.size()) {
        const QChar c = sText.at(nPos++);
        if (isDigit(c) || c == u'.') {
            t += c;
        } else if (isAdditive(c) && nPos - 1 == nStart) {
            t = c;
        } else if (c == u'(') {
            if (m_depth > kMaxDepth)
                return {};
            ++m_depth;
            const QString sInner = evalLevel(sText, nPos);
            --m_depth;
            if (sInner.isEmpty() || sInner == kZero)
                return sInner;
            // Read back from its text, so the bracket's value goes on rounded to 15 digits.
            double value = 0;
            if (!readNumber(QStringView(sInner).trimmed(), value))
                return {};
            if (t == u'-')
                value = -value;
            t.clear();
            (op1.isNull() ? x1 : op2.isNull() ? x2 : x3) = value;
        } else if (c == u')') {
            break;
        } else if (op1.isNull()) {
            if (!t.isEmpty() && !readNumber(t, x1))
                return {};
            op1 = c;
            t.clear();
        } else if (op2.isNull()) {
            if (!t.isEmpty() && !readNumber(t, x2))
                return {};
            if (isAdditive(op1)) {
                op2 = c;
            } else {
                if (const Step step = apply(x1, op1, x2, x1); step != Step::Ok)
                    return failureText(step);
                op1 = c;
            }
            t.clear();
        } else {
            if (!t.isEmpty() && !readNumber(t, x3))
                return {};
            if (isAdditive(op2)) {
                if (const Step step = apply(x1, op1, x2, x1); step != Step::Ok)
                    return failureText(step);
                x2 = x3;
                op1 = op2;
            } else if (const Step step = apply(x2, op2, x3, x2); step != Step::Ok) {
                return failureText(step);
            }
            op2 = c;
            t.clear();
        }
    }

    double result = x1;
    Step step = Step::Ok;
    if (op1.isNull()) {
        if (!t.isEmpty() && !readNumber(t, result))
            return {};
    } else if (op2.isNull()) {
        if (!t.isEmpty() && !readNumber(t, x2))
            return {};
        step = apply(x1, op1, x2, result);
    } else {
        if (!t.isEmpty() && !readNumber(t, x3))
            return {};
        if (isAdditive(op2)) {
            step = apply(x1, op1, x2, result);
            if (step == Step::Ok)
                step = apply(result, op2, x3, result);
        } else {
            step = apply(x2, op2, x3, result);
            if (step == Step::Ok)
                step = apply(x1, op1, result, result);
        }
    }
    return step == Step::Ok ? resultText(result) : failureText(step);
}
