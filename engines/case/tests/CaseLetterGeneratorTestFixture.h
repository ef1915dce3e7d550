// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The letter generator on a seeded firm database through a host, with a scripted variable-source
// dialog: a case with both parties and the opposing party's representative, a case with nothing, a
// person and a company as recipients, and templates with stored files.
#include "CaseClassFactory.h"
#include "ICaseDocTplVarDialog.h"
#include "clsCaseLetterGenerator.h"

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

// The letter and the number padded to 11 digits form the last group of 12: guid('A', 1) ends in
// A00000000001. The letter keeps kinds apart: A for cases, C for contacts, E for employees.
inline QString guid(char kind, int n)
{
    return QStringLiteral("{1E77E4E7-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

inline const QString kCase = guid('A', 1);
inline const QString kBareCase = guid('A', 2);
inline const QString kClient = guid('C', 1);
inline const QString kPerson = guid('C', 2);
inline const QString kOpposing = guid('C', 3);
inline const QString kRepresentative = guid('C', 4);
inline const QString kOtherEmp = guid('E', 1);
inline const QString kFirm = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");

// Leaves the writing of the XML to PcuGeneralItems instead of joining strings.
inline QString row(const std::vector<std::pair<QString, QString>> &cols)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cols)
        items.Add(name, value);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// For example, config(1, 2) gives a row whose case column is 1 and whose contact column is 2.
inline QString config(int nCase, int nContacts)
{
    return row({{"case", QString::number(nCase)}, {"contact", QString::number(nContacts)}});
}

struct Var
{
    QString name;
    QString value;
    QString type;
};

// Reads the columns directly under the root row, in document order. Empty or unparsable text gives
// an empty list, the same as a row without columns, so a test that cares must check the text
// itself.
inline std::vector<Var> varsOf(const QString &sXml)
{
    std::vector<Var> vars;
    pelk::xml::Document doc;
    if (sXml.isEmpty() || !doc.loadXml(sXml))
        return vars;
    for (const pelk::xml::Node &col : doc.selectNodes(QStringLiteral("/row/col")))
        vars.push_back({col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")),
                        col.attribute(QStringLiteral("type"))});
    return vars;
}

// The first column of that name wins. The marker tells a column that is not there from one with an
// empty value.
inline QString valueOf(const QString &sXml, const QString &sName)
{
    for (const Var &v : varsOf(sXml))
        if (v.name == sName)
            return v.value;
    return QStringLiteral("<absent>");
}

// Keeps order and duplicates, so a comparison also catches a column that was moved or written
// twice.
inline QStringList namesOf(const QString &sXml)
{
    QStringList names;
    for (const Var &v : varsOf(sXml))
        names.append(v.name);
    return names;
}

// The marker tells a file that cannot be opened from an empty one.
inline QByteArray readAll(const QString &sFile)
{
    QFile file(sFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces what the file held. A failed open ends only this helper, so a caller that must stop too
// needs ASSERT_NO_FATAL_FAILURE around the call.
inline void writeAll(const QString &sFile, const QByteArray &bytes)
{
    QFile file(sFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text goes in as raw XML, so markup characters must already be escaped. It stays in a single
// run, and xml:space keeps blanks at either end.
inline QString para(const QString &text)
{
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") + text + QStringLiteral("</w:t></w:r></w:p>");
}

// The dialog as the generator drives it.
struct DialogScript
{
    // The dialog fills in shown, option, caseInput and data for the test to check; inputOK and
    // answer are set by the test beforehand.
    int shown = 0;
    QString option;
    // Starts as true, so a false value proves that the generator switched the case input off.
    bool caseInput = true;
    QString data;
    bool inputOK = true;
    QString answer;
};

// Keeps no state of its own: everything goes to the script, so the record outlives the dialog. The
// script must in turn outlive every dialog made on it.
class ScriptedTplVarDialog : public ICaseDocTplVarDialog
{
public:
    explicit ScriptedTplVarDialog(DialogScript &cScript) : m_script(cScript) {}
    void SetHostObj(IPelkHost *) override {}
    void SetOption(const QString &sOptionXml) override { m_script.option = sOptionXml; }
    void EnableCaseInput(bool bEnable) override { m_script.caseInput = bEnable; }
    void SetData(const QString &sDataXml) override { m_script.data = sDataXml; }
    // Returns at once without a window, so the test never waits for input.
    void ShowModal(QWidget *) override { ++m_script.shown; }
    bool InputOK() const override { return m_script.inputOK; }
    // Hands out the answer even when the input counts as cancelled; only the return value tells
    // the two apart.
    bool GetData(QString &sDataXml) override
    {
        sDataXml = m_script.answer;
        return m_script.inputOK;
    }

private:
    DialogScript &m_script;
};

class LetterGeneratorOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The user file folder and the system data folder are settled first, so both are in place
        // when the base SetUp runs.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        option.SetOption(QStringLiteral("sysdatafolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                         QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        // Gives null when the query found nothing or an object of another type, and the check
        // below ends SetUp before lookup is used.
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        option.SetOption(QStringLiteral("CustomerGUID"), kFirm, QStringLiteral("@database"), QStringLiteral("general"));
        for (const char *list : {"s_s_case_take_type", "s_s_case_type", "s_l_case_category", "s_l_case_phase",
                                 "s_l_case_role_type", "s_l_case_biztype_fs", "s_l_case_biztype_zc",
                                 "s_s_case_charge_type", "s_s_case_sfb_category", "s_s_contact_gender",
                                 "s_s_nationality", "s_s_nation", "s_s_doc_file_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
        // Made up front so that tests can list the folder before the generator has written to it;
        // mkpath also succeeds when it exists.
        ASSERT_TRUE(QDir().mkpath(Temp()));

        // A second employee, for templates that belong to someone other than the administrator.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E9', '王律师', 3)"),
                {kOtherEmp});
        // Two companies and two persons, with different phone values so that data from the wrong
        // contact shows. The opposing company points to the representative through
        // juridical_person_guid, while its juridical_person text is a different name, so a test
        // can tell which of the two was used.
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
        // Both cases share the statement and differ in key, number and name; the bare one has a
        // NULL name.
        const QString caseSql = QStringLiteral(
            "INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_category, case_reason_note, case_phase, "
            "case_role, charge_type, create_emp_guid, charge_emp_guid) VALUES ($1, $2, $3, 1, 'SS', NULL, 2, 1, 2, $4, $4)");
        Execute(caseSql, {kCase, "2024-X1", "合同纠纷案", kAdminEmp});
        Execute(caseSql, {kBareCase, "2024-X2", QVariant(), kAdminEmp});
        // Only kCase gets parties, the client as type 4 and the opposing company as type 44.
        // kBareCase stays without contacts.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '甲公司', 4), ($1, $3, '乙公司', 44)"),
                {kCase, kClient, kOpposing});

        // Each request gets a new dialog on the same script, so shown adds up over all dialogs of
        // a test. The previous factory is kept for TearDown.
        previousDialog = CaseClassFactory<ICaseDocTplVarDialog>::SetFactory(
            [this] { return std::make_unique<ScriptedTplVarDialog>(script); });
        gen.SetHostObj(host.get());
    }

    void TearDown() override
    {
        // The installed factory captures this fixture, so it must be gone before the fixture is;
        // otherwise a later request would reach a destroyed script.
        CaseClassFactory<ICaseDocTplVarDialog>::SetFactory(previousDialog);
        HostDataOnFirmDatabase::TearDown();
    }

    QString Temp()
    {
        QString folder;
        host->QueryData(QStringLiteral("@tempfolder"), folder);
        return ThisUtils::NormalizeFolderPath(folder);
    }

    // Lists files and folders by name, so comparing the list before and after a call shows what
    // was left behind. Hidden entries are not included.
    QStringList TempEntries() { return QDir(Temp()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    // A template with its configuration and stored file.
    void AddTemplate(const QString &sGuid, int nFileType, const QString &sConfig, const QByteArray &bytes,
                     const QString &sOwner = {})
    {
        // An empty owner means the administrator. The template row and its file row are joined by
        // the same GUID.
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_file_type, tpl_config, emp_guid) "
                               "VALUES ($1, '信函模板', $2, $3, $4)"),
                {sGuid, nFileType, sConfig, sOwner.isEmpty() ? kAdminEmp : sOwner});
        // The size is taken from the bytes themselves, so it matches the stored content.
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
        const QString file = dir.filePath(QStringLiteral("made.docx"));
        // Every call writes to the same path, so the earlier document is removed first. Callers
        // keep the returned bytes, not the file.
        QFile::remove(file);
        // A function that returns a value cannot use ASSERT_TRUE, so a failed write is reported
        // and the read still follows.
        EXPECT_TRUE(pelk::office::test::writeDocx(file, {body, {}, {}, {}}));
        return readAll(file);
    }

    PdsLookupDataMgr *lookup = nullptr;
    // Declared before gen and therefore destroyed after it, so the script is still there while the
    // generator is being destroyed.
    DialogScript script;
    CaseClassFactory<ICaseDocTplVarDialog>::Factory previousDialog;
    clsCaseLetterGenerator gen;
};

} // namespace letter_test
