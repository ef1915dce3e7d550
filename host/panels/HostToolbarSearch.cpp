// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostToolbarSearch.h"

#include "PcuAnsiText.h"
#include "PcuOption.h"

#include <QtCore/QLocale>

namespace phost::toolbar {

namespace {

// Turns the search box's text and a category index into a request that the caller carries out;
// nothing is opened, searched or calculated here. DispatchSearch tests the text in a fixed order
// (hint, address, calculation, category search) and the first match wins. Web searches go through
// WebSearchTemplate and WebSearchAddress, record searches take their type name from the table
// below, and ReadCalcAnswer judges the calculator's reply afterwards. The functions share no
// changing state.
struct Category
{
    const char16_t *caption;
    const char *iconId;
    const char *typeName;
};

// The position in this table is the category index, so the order must agree with kBaidu and
// kGoogle: entry 5 is Baidu, entry 6 Google.
const Category kCategories[kCategoryCount] = {
    {u"卷宗", "case.mgmt", "case"}, {u"联系人", "con.mgmt", "contact"}, {u"文档", "doc.new", "doc"},
    {u"模板", "tpl.mgmt", "tpl"},   {u"资料", "mat.mgmt", "mat"},       {u"百度", "img.baidu", ""},
    {u"谷歌", "img.google", ""},
};

bool validCategory(qint32 nCategory)
{
    // Guards each table access, since the index comes from callers and may be negative.
    return nCategory >= 0 && nCategory < kCategoryCount;
}

bool startsWithNoCase(const QString &sText, QLatin1StringView sPrefix)
{
    return sText.startsWith(sPrefix, Qt::CaseInsensitive);
}

} // namespace

QString CategoryCaption(qint32 nCategory)
{
    return validCategory(nCategory) ? QString::fromUtf16(kCategories[nCategory].caption) : QString();
}

QString CategoryIconId(qint32 nCategory)
{
    return validCategory(nCategory) ? QString::fromLatin1(kCategories[nCategory].iconId) : QString();
}

QString CategoryTypeName(qint32 nCategory)
{
    return validCategory(nCategory) ? QString::fromLatin1(kCategories[nCategory].typeName) : QString();
}

QString DefaultWebSearchTemplate(qint32 nCategory)
{
    if (nCategory == kBaidu)
        return QStringLiteral("https://www.baidu.com/s?wd=%us%");
    if (nCategory == kGoogle)
        return QStringLiteral("https://www.google.com/search?forid=1&ie=utf-8&oe=UTF-8&hl=zh-CN&q=%s%");
    return {};
}

QString WebSearchTemplate(qint32 nCategory, PcuOption *cOption)
{
    const QString fallback = DefaultWebSearchTemplate(nCategory);
    // Besides a missing option object, this ends the call for categories without a web engine, so
    // below this line the category is either kBaidu or kGoogle.
    if (fallback.isEmpty() || !cOption)
        return fallback;
    const QString name = nCategory == kBaidu ? QStringLiteral("baidu") : QStringLiteral("google");
    const QString value = cOption->GetOption(name, QStringLiteral("main"), QStringLiteral("websearch")).trimmed();
    // A setting that would send the text in the clear is not taken.
    return startsWithNoCase(value, QLatin1StringView("https://")) ? value : fallback;
}

SearchRequest DispatchSearch(const QString &sBoxText, const QString &sHint, qint32 nCategory, PcuOption *cOption)
{
    SearchRequest request;
    // Compared before trimming and in full: the hint with one more blank counts as typed text.
    if (sBoxText == sHint) {
        request.eAction = SearchAction::Focus;
        return request;
    }
    QString s = sBoxText.trimmed();
    if (s.isEmpty())
        return request;
    if (startsWithNoCase(s, QLatin1StringView("www."))) {
        request.eAction = SearchAction::OpenAddress;
        request.sText = QStringLiteral("https://") + s;
        return request;
    }
    if (startsWithNoCase(s, QLatin1StringView("http://")) || startsWithNoCase(s, QLatin1StringView("https://"))) {
        request.eAction = SearchAction::OpenAddress;
        request.sText = s;
        return request;
    }
    if (s.startsWith(u'=') || s.endsWith(u'=')) {
        request.eAction = SearchAction::Calculate;
        request.sText = CalcExpression(s);
        return request;
    }
    if (s.startsWith(u'"'))
        s.remove(0, 1);
    // The first removal may have emptied the text: a lone quote is gone by now, and endsWith is
    // then false. Blanks inside the quotes stay.
    if (s.endsWith(u'"'))
        s.chop(1);
    // A text of quotes alone leaves nothing to look for.
    if (s.isEmpty() || !validCategory(nCategory))
        return request;
    if (nCategory == kBaidu || nCategory == kGoogle) {
        request.eAction = SearchAction::SearchWeb;
        request.sText = WebSearchAddress(WebSearchTemplate(nCategory, cOption), s);
        return request;
    }
    request.eAction = SearchAction::SearchRecords;
    request.sText = s;
    // The web engines have returned above, so the type name is never empty here.
    request.sTypeName = CategoryTypeName(nCategory);
    return request;
}

QString PercentEncodeAll(const QByteArray &bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // Plain char may be signed; without the cast a byte from 0x80 up could give a negative
        // index into kHex. Byte 0xE4 gives digits 14 and 4, so "%E4".
        const auto b = static_cast<unsigned char>(c);
        out += u'%';
        out += QLatin1Char(kHex[b >> 4]);
        out += QLatin1Char(kHex[b & 0xF]);
    }
    return out;
}

QString WebSearchAddress(const QString &sTemplate, const QString &sText)
{
    // Any letter case of a placeholder; a replacement is not scanned again.
    QString address = sTemplate;
    address.replace(QLatin1StringView("%us%"), PercentEncodeAll(pcu::toAnsi(sText)), Qt::CaseInsensitive);
    // This second pass cannot match inside the text put in by the first, which holds only "%" and
    // hexadecimal digits and so no "s". For the text "a", "%s%" becomes "%61".
    address.replace(QLatin1StringView("%s%"), PercentEncodeAll(sText.toUtf8()), Qt::CaseInsensitive);
    if (!startsWithNoCase(address, QLatin1StringView("https://")) && !startsWithNoCase(address, QLatin1StringView("http://")))
        address.prepend(QStringLiteral("https://"));
    return address;
}

QString CalcExpression(const QString &sBoxText)
{
    QString s = sBoxText.trimmed();
    if (s.startsWith(u'='))
        s.remove(0, 1);
    // Tested after the first removal, so a lone "=" gives an empty expression and is not cut
    // twice. "=1+2=" gives "1+2".
    if (s.endsWith(u'='))
        s.chop(1);
    return s;
}

CalcOutcome ReadCalcAnswer(const QString &sAnswer)
{
    const QString answer = sAnswer.toLower();
    if (answer == u"zero")
        return {false, QStringLiteral("存在被除数为零的情况，请检查表达式。 ")};
    if (answer == u"brac")
        return {false, QStringLiteral("括号不匹配，请检查表达式。  ")};
    if (answer == u"not")
        return {false, QStringLiteral("表达式不合理，请重新检查。  ")};
    // Only a truly empty answer ends here; one made of blanks goes on and fails the number test
    // below.
    if (answer.isEmpty())
        return {false, QStringLiteral("计算时出现错误（未知原因）。 ")};
    const QString number = sAnswer.trimmed();
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the user's regional settings are. The
    // conversion is only a test: the trimmed text itself is returned, so " 0.10 " stays "0.10".
    QLocale::c().toDouble(number, &ok);
    if (!ok)
        return {false, QStringLiteral("计算结果出现错误（未知原因）。 ")};
    return {true, number};
}

} // namespace phost::toolbar
