// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The letter generator on a seeded firm database through a host, with a scripted variable-source
// dialog: a case with both parties and the opposing party's representative, a case with nothing, a
// person and a company as recipients, and templates with stored files.
#include "CaseClassFactory.h"
#include "ICaseDocTplVarDialog.h"
#include "clsCaseLetterGenerator.h"

#include "CaseTplVarTestSupport.h"

#include "HostDataDbFixture.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdsLookupDataMgr.h"

#include "OoxmlTestSupport.h"
#include "ThisUtils.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <vector>

namespace letter_test {

using namespace tplvar_test;

// Seeds the rows a letter test needs and supplies builders for what it stores. SetUp adds an
// employee, contacts and cases on top of the base fixture's database, then hands the host to the
// generator. A test next calls AddTemplate, with bytes from Docx or its own, and then runs gen.
// Rows are tied together by the fixed ids made here: guid('A', 1) ends in A00000000001, the letter
// followed by the number padded to eleven digits.
inline QString guid(char kind, int n)
{
    return QStringLiteral("{1E77E4E7-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The letter keeps ids of different tables apart although the numbers repeat: kCase ends in
// A00000000001, kClient in C00000000001.
inline const QString kCase = guid('A', 1);
inline const QString kBareCase = guid('A', 2);
inline const QString kClient = guid('C', 1);
inline const QString kPerson = guid('C', 2);
inline const QString kOpposing = guid('C', 3);
inline const QString kRepresentative = guid('C', 4);
inline const QString kOtherEmp = guid('E', 1);

// Both counts travel as decimal text, so config(0, 0) is a row with two columns whose values are
// "0".
inline QString config(int nCase, int nContacts)
{
    return row({{"case", QString::number(nCase)}, {"contact", QString::number(nContacts)}});
}

// The text is pasted in as raw XML, so it must already be escaped. The preserve attribute keeps
// blanks at either end of the run.
inline QString para(const QString &text)
{
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") + text + QStringLiteral("</w:t></w:r></w:p>");
}

class LetterGeneratorOnFirmDatabase : public TplVarGeneratorOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base returns only from the base, so the macro is needed to stop
        // here before the inserts run.
        ASSERT_NO_FATAL_FAILURE(TplVarGeneratorOnFirmDatabase::SetUp());

        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E9', '王律师', 3)"),
                {kOtherEmp});
        // $4 appears twice, as the id of 李四 and as the juridical_person_guid of 乙公司, and this is
        // what links the representative. The client has only a name there and no linked contact.
        // The phone values differ per contact, so a filled value shows which row it came from.
        Execute(QStringLiteral(
                    "INSERT INTO d_contact (_guid_, contact_id, company_flag, display_name, last_name, first_name, title, "
                    "gender, nationality, company_name, job_title, juridical_person, juridical_person_guid, tel_o, "
                    "tel_m, website, create_emp_guid, charge_emp_guid) VALUES "
                    "($1, 'C-1', 1, '甲公司', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '甲法人', NULL, 'O1', NULL, "
                    "'www.jia.cn', $5, $5), "
                    "($2, 'P-1', 0, '张三', '张', '三', '先生', 1, 1, '丙公司', '经理', NULL, NULL, 'O2', 'M2', NULL, $5, $5), "
                    "($3, 'C-3', 1, '乙公司', NULL, NULL, NULL, NULL, NULL, NULL, '总经理', '乙法人', $4, 'O3', NULL, "
                    "NULL, $5, $5), "
                    "($4, 'P-4', 0, '李四', '李', '四', NULL, 2, 1, NULL, '法务', NULL, NULL, 'R1', NULL, NULL, $5, $5)"),
                {kClient, kPerson, kOpposing, kRepresentative, kAdminEmp});
        const QString caseSql = QStringLiteral(
            "INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_category, case_reason_note, case_phase, "
            "case_role, charge_type, create_emp_guid, charge_emp_guid) VALUES ($1, $2, $3, 1, 'SS', NULL, 2, 1, 2, $4, $4)");
        Execute(caseSql, {kCase, "2024-X1", "合同纠纷案", kAdminEmp});
        // The empty QVariant binds NULL as the case name, and this case gets no d_case_contact row
        // below.
        Execute(caseSql, {kBareCase, "2024-X2", QVariant(), kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '甲公司', 4), ($1, $3, '乙公司', 44)"),
                {kCase, kClient, kOpposing});
        // The host exists only once the base SetUp has run, so the generator cannot be given it
        // earlier.
        gen.SetHostObj(host.get());
    }

    // Names only, folders included. A test takes the list before and after a run, and the
    // difference is what the generator left behind.
    QStringList TempEntries() { return QDir(Temp()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    // A template with its configuration and stored file.
    void AddTemplate(const QString &sGuid, int nFileType, const QString &sConfig, const QByteArray &bytes,
                     const QString &sOwner = {})
    {
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_file_type, tpl_config, emp_guid) "
                               "VALUES ($1, '信函模板', $2, $3, $4)"),
                {sGuid, nFileType, sConfig, sOwner.isEmpty() ? kAdminEmp : sOwner});
        Execute(QStringLiteral("INSERT INTO d_tpl_file (tpl_guid, file_category, file_content, file_size) "
                               "VALUES ($1, 1, $2, $3)"),
                {sGuid, bytes, qint64(bytes.size())});
    }

    // A .docx of the paragraphs, as bytes to store as a template's file.
    QByteArray Docx(const QStringList &cParagraphs)
    {
        QString body;
        for (const QString &p : cParagraphs)
            body += para(p);
        // Each call reuses one file name. Earlier results are unaffected, because the bytes were
        // read into memory before the file is replaced.
        const QString file = dir.filePath(QStringLiteral("made.docx"));
        QFile::remove(file);
        EXPECT_TRUE(pelk::office::test::writeDocx(file, {body, {}, {}, {}}));
        return readAll(file);
    }

    clsCaseLetterGenerator gen;
};

} // namespace letter_test
