// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseContactRules.h"

#include "CaseItemTabPage.h"

#include "PucListEnums.h"

#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlNode.h"

namespace {

using Command = CaseContactRules::Command;

// The value of a row's column, the name compared without regard to case.
QString column(const pelk::xml::Node &row, const QString &sName)
{
    // Only the row's direct "col" children are searched, and the first match wins. A "value"
    // attribute counts even when it is empty; the element's text is used only when the attribute
    // is absent.
    for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
        if (col.attribute(QStringLiteral("name")).compare(sName, Qt::CaseInsensitive) == 0)
            return col.hasAttribute(QStringLiteral("value")) ? col.attribute(QStringLiteral("value")) : col.text();
    }
    // A missing column reads as empty. A row without key_contact_flag therefore counts as a key
    // contact, because only the value "0" excludes it.
    return {};
}

// The landline numbers a contact stored, office then home, each once: the brief list's one phone
// column beside the mobile's.
QString phones(const QString &sOffice, const QString &sHome)
{
    // Trimming comes before the comparison: " 5551 " and "5551" give just "5551", while "5551" and
    // "5552" give "5551，5552". Two blank numbers give an empty string.
    QStringList numbers;
    for (const QString &number : {sOffice.trimmed(), sHome.trimmed()}) {
        if (!number.isEmpty() && !numbers.contains(number))
            numbers << number;
    }
    return numbers.join(QStringLiteral("，"));
}

} // namespace

QString CaseContactRules::BriefContactsXml(const QString &sDataXml)
{
    // Blank input means no contacts and yields an empty data element; it must be caught before
    // loadXml, whose failure throws.
    if (sDataXml.trimmed().isEmpty())
        return QStringLiteral("<data/>");
    pelk::xml::Document doc;
    if (!doc.loadXml(sDataXml))
        throw pelk::Error(pelk::ErrorNumber::XmlDom, QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。"));
    // The path "//row" finds rows at any depth, so link men nested below a company's row are
    // visited too.
    for (pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row"))) {
        // The header row carries the column definitions.
        if (row.attribute(QStringLiteral("index")) == u"0")
            continue;
        // Child rows go whatever their flag is. BriefContacts applies the same filter to rows
        // already read, so a change to one belongs in both.
        if (column(row, QStringLiteral("key_contact_flag")) == u"0" || !column(row, QStringLiteral("_pguid_")).isEmpty()) {
            // The row is taken out through its own parent, which works for nested rows as well as
            // for top-level ones.
            row.parentNode().removeChild(row);
            continue;
        }
        // The column is added even when both numbers are empty, so each kept row has it.
        pelk::xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("name"), kBriefPhones);
        col.setAttribute(QStringLiteral("value"),
                         phones(column(row, QStringLiteral("tel_o")), column(row, QStringLiteral("tel_h"))));
    }
    return doc.documentElement().xml();
}

PucDataRows CaseContactRules::BriefContacts(const PucDataRows &cRows)
{
    // Finds a field's position without regard to case, as column() does for XML. The cast on -1 is
    // needed because both returns of the lambda must have the same type.
    const auto at = [&](const QString &sName) {
        for (qsizetype i = 0; i < cRows.fields.size(); ++i) {
            if (cRows.fields.at(i).compare(sName, Qt::CaseInsensitive) == 0)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype key = at(QStringLiteral("key_contact_flag"));
    const qsizetype parent = at(QStringLiteral("_pguid_"));
    const qsizetype office = at(QStringLiteral("tel_o"));
    const qsizetype home = at(QStringLiteral("tel_h"));
    // One range test covers both an absent field (-1) and a row shorter than the field list;
    // either reads as empty.
    const auto value = [](const QList<QString> &row, qsizetype i) { return i >= 0 && i < row.size() ? row.at(i) : QString(); };
    PucDataRows brief;
    brief.fields = cRows.fields;
    // The phones field goes last, so its index equals the number of original fields. The padding
    // of short rows below depends on this.
    brief.fields << kBriefPhones;
    for (const QList<QString> &row : cRows.rows) {
        if (value(row, key) == u"0" || !value(row, parent).isEmpty())
            continue;
        // The input is const, so the row is copied before it grows. With 5 fields and a row of 3
        // values, two empty strings are added and the phones land at index 5, under kBriefPhones.
        QList<QString> shown = row;
        // Short rows are read as empty to the end: the phones go in their own column's place.
        while (shown.size() < cRows.fields.size())
            shown << QString();
        shown << phones(value(row, office), value(row, home));
        brief.rows.push_back(shown);
    }
    return brief;
}

CaseContactRules::Buttons CaseContactRules::ButtonStates(bool bReadOnly, bool bViewRight, const Focus &cFocus)
{
    const bool enabled = !bReadOnly && bViewRight;
    Buttons states;
    states.add = enabled;
    // The states build on each other: edit needs add's condition and a focused row, and del needs
    // edit and a top-level row. In read-only mode with the view right, only print remains true.
    states.edit = enabled && !cFocus.key.isEmpty();
    states.del = states.edit && cFocus.parentKey.isEmpty();
    states.print = bViewRight;
    return states;
}

CaseContactRules::EditMenu CaseContactRules::EditMenuStates(bool bEditEnabled, const Focus &cFocus)
{
    EditMenu states;
    states.prop = bEditEnabled && !cFocus.key.isEmpty() && cFocus.parentKey.isEmpty();
    // The key is not tested here because the page passes the edit menu's enabled state, which
    // already required a focused row in ButtonStates.
    states.info = bEditEnabled;
    return states;
}

Command CaseContactRules::AddCommand(const QString &sCaseGUID)
{
    return {QStringLiteral("case.newcontact"),
            {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("case_input"), QStringLiteral("0")}}};
}

std::optional<Command> CaseContactRules::EditCommand(const QString &sEntryKey, const QString &sCaseGUID,
                                                     const QString &sContactGUID)
{
    // Upper case makes "prop" and "PROP" equal. PROP needs both GUIDs because it concerns the
    // contact within this case; INFO sends the contact's GUID alone.
    const QString key = sEntryKey.toUpper();
    if (key == u"PROP")
        return Command{QStringLiteral("case.editcontact"),
                       {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("contact_guid"), sContactGUID}}};
    if (key == u"INFO")
        return Command{QStringLiteral("con.edit"), {{QStringLiteral("guid"), sContactGUID}}};
    return std::nullopt;
}

QString CaseContactRules::EditRightKey(const QString &sEntryKey)
{
    // The key must be folded the same way as in EditCommand. Otherwise "prop" would produce the
    // edit command without its right being asked.
    return sEntryKey.toUpper() == u"PROP" ? QStringLiteral("case.con.edit") : QString();
}

Command CaseContactRules::DeleteCommand(const QString &sCaseGUID, const QString &sContactGUID)
{
    return {QStringLiteral("case.delcontact"),
            {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("contact_guid"), sContactGUID}}};
}

Command CaseContactRules::PrintCommand(const QString &sCaseGUID)
{
    return {QStringLiteral("rpt.runmodal"),
            {{QStringLiteral("case_guid"), sCaseGUID},
             {QStringLiteral("query_param"), QStringLiteral("0")},
             {QStringLiteral("rpt_id"), kContactReport}}};
}

std::optional<Command> CaseContactRules::ContextCommand(qint32 nMenuID, const QString &sContactGUID,
                                                        const QString &sRowXml)
{
    // The name is read before the switch because both the e-mail and the SMS command carry it;
    // viewing needs only the GUID.
    const QString name = CaseItemXml::RowValue(sRowXml, QStringLiteral("display_name"));
    switch (nMenuID) {
    case PCMI_SENDEMAIL:
        return Command{QStringLiteral("email.compose"),
                       {{QStringLiteral("name"), name},
                        {QStringLiteral("email"), CaseItemXml::RowValue(sRowXml, QStringLiteral("email"))},
                        {QStringLiteral("contact_guid"), sContactGUID}}};
    case PCMI_SENDSMS:
        return Command{QStringLiteral("pm.sendsms"),
                       {{QStringLiteral("recipient"), name},
                        {QStringLiteral("mobileno"), CaseItemXml::RowValue(sRowXml, QStringLiteral("tel_m"))}}};
    case PCMI_VIEW:
        return Command{QStringLiteral("con.view"), {{QStringLiteral("guid"), sContactGUID}}};
    default:
        return std::nullopt;
    }
}
