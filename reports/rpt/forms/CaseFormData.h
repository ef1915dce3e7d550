// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The data of the two printed forms of a case, the intake sheet and the cover page, shaped from what
// their database functions answer: the case row with the client's name by kind, the gender in words
// and the long texts in pieces, the contacts without client and opposing party, each with its stored
// numbers as its phone (eight empty lines when none is left), and the init data the layouts tick their
// marks from. Throws pelk::Error.
namespace CaseFormData {

enum class Form { InfoForm, CoverPage };

struct Shaped
{
    QString datasetXml; // data "case" (one row) and "contact"
    QString initXml;    // a "row" of "col" items
};

// caseRowXml: the first row of the case function; rateXml and contactXml: the data XML of the hourly
// rates (the intake sheet only) and of the contacts.
Shaped Shape(Form eForm, const QString &sCaseGUID, const QString &sCaseRowXml, const QString &sRateXml,
             const QString &sContactXml);

// The data of the empty form: one case row holding only the case GUID given ("(blank)") and the
// charge remark's caption, and eight empty contact lines; no init data.
Shaped BlankForm(const QString &sCaseGUID);

// The text without blanks around it, padded with the first character of sPadChar to nWidth (before it
// when bPadLeft); a text at or over the width stays whole.
QString PadText(const QString &sText, qint32 nWidth, bool bPadLeft, const QString &sPadChar);

// One person's entry of the hourly-rate text: the name padded with ideographic spaces to four
// characters, his employee type and "：" ("律师：" when he has none), the stored rate with two
// decimals padded to eight, " /小时".
QString HourRateEntry(const QString &sEmpName, const QString &sHourRate, const QString &sRole = {});
// The caption of the intake sheet's box for the case's charge remark (column kAgreementCaption): a
// risk fee's (charge type 4) is its risk agreement, any other case's its remark on the fee.
inline const QString kAgreementCaption = QStringLiteral("charge_agreement_caption");
QString AgreementCaption(qint32 nChargeType);
// A party's stored phone numbers, each once, in the order given (the forms give mobile, office and
// home), joined by "，".
QString PhoneText(const QStringList &cNumbers);
// The entries of the rate rows, two to a line.
QString HourRateText(const QString &sRateXml);

// nCount pieces of nWidth characters (UTF-16 units); a piece never ends inside a surrogate pair, the
// next one then starts with it. Pieces beyond the text are empty.
QStringList Pieces(const QString &sText, qint32 nWidth, qint32 nCount);

} // namespace CaseFormData
