// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseDocRecordBase.h"

#include "PcuGeneralItems.h"

#include <QtCore/QDateTime>

// "会议讨论记录": the record of a collective discussion of a case: start and end, the chairing lawyer,
// the participants, the subject, the opinions on the four fixed questions (the parties, the
// procedure, the findings of fact, the applicable law), the collective opinion and a remark. Stored
// by the owner as a "tllog" record file and printed through "PelkRptService.CaseTLLog".
//
// The opinions travel as row items with extra value "prop": every such item of a given row is kept in
// its order and written back, the four fields fill and update theirs (names matched without regard to
// case, written back as stored), and a field without an item appends one.
class frmCaseDocTLLog final : public frmCaseDocRecordBase
{
    Q_OBJECT

public:
    explicit frmCaseDocTLLog(QWidget *parent = nullptr);
    ~frmCaseDocTLLog() override;

    // The four opinion fields: item name and label text ("sszt" "关于诉讼主体", ...).
    struct Opinion
    {
        const char *name;
        const char *label;
    };
    static const Opinion kOpinions[4];

protected:
    void OnHost(IPelkHost &cHost) override;
    QList<QComboBox *> EmployeeCombos() const override;
    void TakeOwn(const PcuGeneralItems &cRow) override;
    void ShowOwn() override;
    void CollectOwn() override;
    void AppendOwn(PcuGeneralItems &cRow) const override;
    void SetOwnReadOnly(bool bReadOnly) override;
    Failure CheckOwn() const override;
    bool IsOwnDataChanged() const override;
    bool EmptyCaseIDOnFailedLookup() const override { return false; }

private:
    QString OpinionValue(int nIndex) const;

    QDateTime m_fromTime;
    QDateTime m_toTime;
    QString m_chargeEmpGuid;
    QString m_chargeEmpName;
    QString m_extraPerson;
    QString m_subject;
    QString m_desc;
    QString m_remark;
    PcuGeneralItems m_opinions;

    QDateTimeEdit *dtpFromTime = nullptr;
    QDateTimeEdit *dtpToTime = nullptr;
    QComboBox *icChargeEmp = nullptr;
    QLineEdit *txtExtraPerson = nullptr;
    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtProperty[4] = {};
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtRemark = nullptr;
};
