// SPDX-License-Identifier: GPL-3.0-or-later
// The five result-list windows showing 10,000 found rows with their icon columns, against filling a
// bare QStandardItemModel with the same strings, already read.
#include "BenchCases.h"
#include "BenchRows.h"

#include "ListWindowRules.h"
#include "frmCHLList.h"

#include "PucListControl.h"
#include "PucListView.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <vector>

namespace pelk::bench {

namespace {

namespace rules = phost::ListWindowRules;

// The fields a kind's rows carry: its column definition's, or for the contact and case lists the
// columns their built-in sets read.
QStringList fieldsOf(const rules::KindConfig &config)
{
    switch (config.eList) {
    case rules::ListType::Contact:
        return {QStringLiteral("_guid_"), QStringLiteral("_pguid_"), QStringLiteral("con_name"), QStringLiteral("con_type"),
                QStringLiteral("mobile_no"), QStringLiteral("email"), QStringLiteral("remark")};
    case rules::ListType::Case:
        return {QStringLiteral("_guid_"), QStringLiteral("case_id"), QStringLiteral("case_name"), QStringLiteral("case_status"),
                QStringLiteral("case_type"), QStringLiteral("create_date"), QStringLiteral("charge_emp_name"), QStringLiteral("remark")};
    case rules::ListType::Data:
        break;
    }
    QStringList fields;
    static const QRegularExpression field(QStringLiteral("field='([^']*)'"));
    for (auto it = field.globalMatch(config.sColumns); it.hasNext();)
        fields.append(it.next().captured(1));
    return fields;
}

// Flags and types cycle through the values that have icons; other columns get a text of their own.
QString valueOf(const QString &field, qint64 r)
{
    if (field == u"_guid_")
        return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper();
    if (field == u"_pguid_")
        return {};
    if (field == u"approval_flag")
        return QString::number(r % 4);
    if (field == u"protect_flag")
        return QString::number(r % 2);
    if (field == u"mat_type")
        return QString::number(QList<int>{1, 2, 4}.at(int(r % 3)));
    if (field.endsWith(u"_type") || field.endsWith(u"icon_type"))
        return QString::number(r % 5);
    return field + QString::number(r);
}

} // namespace

void runResultListCases(const Options &options, Table &table)
{
    const qint64 rows = 10000;
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    for (const rules::Kind kind : rules::Kinds()) {
        const rules::KindConfig &config = rules::Config(kind);
        const std::string name = "result list " + config.sClassName.toStdString();
        frmCHLList window(kind);
        window.resize(1000, 700);
        if (!window.Load()) {
            table.add({name, "-", "-", "", "", 0, 0, window.GetLastError().toStdString()});
            continue;
        }
        auto *list = window.findChild<PucListControl *>(QStringLiteral("pdlList"));
        // The icons a skin gives, so that every icon cell shows one.
        for (qint32 id = 0; id < 8; ++id) {
            for (const qint32 base : {0, rules::kFileTypeIconBase, rules::kApprovalIconBase, rules::kProtectIconBase})
                list->DataListControl()->SetIcon(base + id, QIcon(picture));
        }
        list->DataListControl()->SetIcon(100, QIcon(picture));
        const QStringList fields = fieldsOf(config);
        const std::vector<QStringList> texts = rowTexts(rows, [&](qint64 r) {
            QStringList line;
            for (const QString &f : fields)
                line.append(valueOf(f, r));
            return line;
        });
        const QString xml = rowsXml(fields, texts, RowForm::Plain);
        if (!window.SetData(xml) || list->DataCount() != rows) {
            table.add({name, "-", rowsText(rows), "", "", 0, 0, "the list did not load every row"});
            continue;
        }
        addLoadLine(table, name, options.pairs, [&] { window.SetData(xml); }, texts, int(fields.size()));
    }
}

} // namespace pelk::bench
