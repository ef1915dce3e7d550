// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One contact of the firm as its 44-column row (DataRowXml: root "row", one "col" per column), with
// the columns' types and the rules by which a row is read and written. No widgets: the contact card
// and the helper's store calls both go through it.
class ContactRecord
{
public:
    // The right section that governs changing a column.
    enum class Section { None, Info, Contact, Remark, ChargeEmp };

    // The 44 column names in row order.
    static const QStringList &ColumnNames();
    // The section of a column (name compared without regard to case); None for a column no section
    // changes (creator, sharing, logo, the key) and for unknown names.
    static Section ColumnSection(const QString &sColumn);

    // Takes the columns of a row: names and values trimmed, names without regard to case, the first
    // column of a name wins, unknown names ignored. The seventeen columns that count only when given
    // keep their value when the row lacks them; every other missing column reads empty (birthday: no
    // date). Blank text is a row without columns. False with the reason in sErrMsg for text that is
    // not XML (nothing taken) or a number outside its range (the columns before it are taken).
    bool Read(const QString &sDataXml, QString *sErrMsg = nullptr);
    // All 44 columns in row order; birthday as "yyyy-MM-dd", empty for no date.
    bool Save(QString &sDataXml, QString *sErrMsg = nullptr) const;

    QString sGuid;
    QString sContactID;
    QString sCreateEmpGUID;
    QString sChargeEmpGUID;
    qint32 nShareLevel = 0;
    qint32 nShareContent = 0;
    bool bCompanyFlag = false;
    qint32 nContactType = 0;
    qint32 nCustomerFlag = 0;
    qint32 nCompanyCategory = -1;
    QString sFirstName;
    QString sLastName;
    QString sDisplayName;
    QString sInitialsName;
    QString sTitle;
    QString sCompanyGUID;
    QString sCompanyName;
    QString sJobTitle;
    QString sJuridicalPersonGUID;
    QString sJuridicalPerson;
    QString sTelH;
    QString sTelO;
    QString sTelM;
    QString sTelF;
    QString sEmail;
    QString sWebsite;
    QString sCountry;
    QString sProvince;
    QString sCity;
    QString sStreet;
    QString sAddress;
    QString sZipcode;
    qint32 nGender = 0;
    std::optional<QDate> dBirthday;
    qint32 nIDCardType = -1;
    QString sIDCardNo;
    QString sSpouseName;
    qint16 nNation = 0;
    qint16 nNationality = 0;
    QString sAcctBank;
    QString sAcctName;
    QString sAcctNo;
    QString sLogoGUID;
    QString sRemark;
};
