// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseCatDC.h"

#include "IPdaeDataAccess.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

// Shows the legal departments as a tree and turns the number in case_type_flag into three boxes.
// ReadRows fetches the rows with a parameter of its own, and AfterLoad then walks the top records
// and sets their boxes. The three box columns are declared in Columns and looked up by name in
// AfterLoad, so a renamed field has to change in both.
CaseCatDC::CaseCatDC()
    : clsDataCollection({QStringLiteral("CaseCatDC"), QStringLiteral("{4C672ED8-F46A-48bc-83E0-099263A39600}"),
                         PELK_DATACHANGE_ID_MGMTCASECAT, QStringLiteral("casecat"), QStringLiteral("casecat.getitems"),
                         QStringLiteral("_guid_"), QStringLiteral("_pguid_")})
{
}

QList<clsDataCollection::Column> CaseCatDC::Columns() const
{
    Column name = ShownColumn(QStringLiteral("_name_"), QStringLiteral("法律部门"), 180);
    // Of all the columns only the name is marked as the tree column.
    name.treeColumn = true;
    return {HiddenColumn(QStringLiteral("_guid_")),
            HiddenColumn(QStringLiteral("_pguid_")),
            HiddenColumn(QStringLiteral("case_type_flag")),
            HiddenColumn(QStringLiteral("_uid_")),
            name,
            ShownColumn(QStringLiteral("_code_"), QStringLiteral("缩写代码"), 60),
            ShownColumn(QStringLiteral("case_ss_flag"), QStringLiteral("诉讼类"), 60, u'c'),
            ShownColumn(QStringLiteral("case_fs_flag"), QStringLiteral("非诉讼类"), 60, u'c'),
            ShownColumn(QStringLiteral("case_zc_flag"), QStringLiteral("仲裁类"), 60, u'c'),
            ShownColumn(QStringLiteral("_desc_"), QStringLiteral("详细说明"), 200)};
}

// The data specifier is left unnamed because it is not used: every refresh reads the same full
// set, whatever the caller passes.
QString CaseCatDC::ReadRows(IPdaeDataAccess &cEngine, const QString &)
{
    // The empty department: every department, each after its parent.
    PcuGeneralItems params;
    params.Add(QStringLiteral("catguid"), QString());
    QString rows;
    if (!cEngine.SimpleExecuteSQL(Id().listFunction, &params, &rows, false))
        RaiseEngineError(cEngine);
    return rows;
}

void CaseCatDC::AfterLoad(PucDataList &cList)
{
    const qint32 typeItem = cList.GetReportControlColItemIndex(QStringLiteral("case_type_flag"));
    // The order here must match that of bits below, since both arrays are read with the same
    // index.
    const qint32 boxes[] = {cList.GetReportControlColItemIndex(QStringLiteral("case_ss_flag")),
                            cList.GetReportControlColItemIndex(QStringLiteral("case_fs_flag")),
                            cList.GetReportControlColItemIndex(QStringLiteral("case_zc_flag"))};
    // Litigation, non-litigation and arbitration: the bits of the case kinds.
    constexpr qint32 bits[] = {1, 2, 4};
    PucRecordModel *records = cList.DataListControl()->RecordModel();
    // Only top records are visited, which is why sub-departments get no boxes.
    for (qint32 i = 0; i < records->TopCount(); ++i) {
        PucRecord *record = records->Top(i);
        bool ok = false;
        const qint32 flags = record->Value(typeItem).trimmed().toInt(&ok);
        // Spaces around the number are accepted, but empty or other text stops the load here. This
        // is stricter than ApprReasonDC, which takes such a flag as 0.
        if (!ok)
            throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
        // A flag of 5 (1 + 4) ticks litigation and arbitration and leaves non-litigation clear.
        for (int k = 0; k < 3; ++k)
            record->SetCheckbox(boxes[k], (flags & bits[k]) != 0);
    }
    cList.DataListControl()->Redraw();
}
