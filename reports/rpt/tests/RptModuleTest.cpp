// SPDX-License-Identifier: GPL-3.0-or-later
// The library's modules: their identities and module information, the refusals of the frame, every
// layout against its blank data file, and the marks the two forms tick from their init data.
#include "CaseFormModule.h"
#include "RptModuleIdentity.h"
#include "RptModules.h"
#include "crCaseForms.h"

#include "IPelkModule.h"
#include "IPelkRptCaseRight.h"
#include "IPelkRptModule.h"
#include "ReportDataCheck.h"
#include "ReportDocument.h"
#include "ReportLayout.h"
#include "ReportTestSupport.h"
#include "ThisUtils.h"

#include "InputTestHost.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The expected texts are plain UTF-8 literals held apart from the library's own table, so a change
// to a GUID or a title there fails the comparison and cannot slip through on both sides at once.
struct IdentityRow
{
    const char *className;
    const char *guid;
    const char *name;
    const char *title;
    const char *desc;
    const char *blankFile;
};

// The order is part of the expectation, because rows are compared with RptModuleIdentities() by
// index. The letter case of the GUIDs counts too, since the strings are compared exactly.
const IdentityRow kIdentities[] = {
    {"CaseInfoForm", "{E3EAE936-09CB-4839-B002-4DD1300115A2}", "收案信息表", "收案信息表", "律师收案信息表",
     "blk_caseinfo.rdb"},
    {"CaseCoverPage", "{B9040E70-6A53-4b7a-9C63-039EEDFFD90D}", "卷宗首页", "卷宗首页", "卷宗首页",
     "blk_casecoverpage.rdb"},
    {"CaseContact", "{D2C9AA6A-3E0F-461a-9AE3-971863663A18}", "卷宗联系人清单", "卷宗联系人职务清单",
     "卷宗联系人详细清单", "blk_casecontact.rdb"},
    {"CaseTLLog", "{BC4C1C34-61E2-44b4-A3C0-F778F2222F76}", "卷宗会议讨论记录", "卷宗会议讨论记录",
     "卷宗会议讨论记录", "blk_casetllog.rdb"},
    {"CaseContact2", "{6F3B2A1E-8C47-4D59-A0E2-5B7C91D34E28}", "卷宗联系人名称", "卷宗联系人职务",
     "卷宗联系人详细描述", "blk_casecontact2.rdb"},
    {"CaseDHLog", "{9ABB51AF-9C53-4F51-A48D-2FEBC4B5CF04}", "卷宗电话记录", "卷宗电话记录", "卷宗电话记录",
     "blk_casedhlog.rdb"},
    {"CaseHMLog", "{FACFB397-390C-4D1C-9D76-2C06C0AFA749}", "卷宗会面记录", "卷宗会面记录", "卷宗会面记录",
     "blk_casehmlog.rdb"},
    {"CaseTransExpense", "{5D9AAA74-245C-42c6-B90B-43599C05E574}", "卷宗办公费用支出统计", "卷宗办公费用支出统计",
     "卷宗办公费用支出统计", "blk_casetransexpense.rdb"},
    {"CaseTransQFavor", "{3A6F740C-C51C-4a4b-9EE2-6E786328735B}", "卷宗财务往来记录", "卷宗财务往来记录",
     "卷宗财务往来记录", "blk_casetransqfavor.rdb"},
    {"CaseTransPayable", "{0F4B3EAC-34AC-4873-BDA6-DB88A728BAFC}", "卷宗应付帐清单", "卷宗应付帐清单", "卷宗应付帐清单",
     "blk_casetranspayable.rdb"},
    {"CaseTransRecvable", "{DB0C1FCA-FD4D-4622-A2B8-DBA56BD9BCD8}", "客户应收帐款清单", "客户应收帐款清单",
     "客户应收帐款清单", "blk_casetransrecvable.rdb"},
    {"CaseTransBill", "{5F4F2BB6-2C8D-44d1-8101-16AD3A2CB81E}", "客户账单", "客户账单", "客户账单", "blk_casetransbill.rdb"},
    {"CaseTransPayLog", "{06A4D18B-2AEE-44cf-81F9-7CEBD43E830C}", "客户交费记录", "客户交费记录", "客户交费记录",
     "blk_casetranspaylog.rdb"},
    {"CaseHourChargeList", "{1516B4E2-710B-4bb5-A01B-190F765BE36E}", "小时计费收费明细", "小时计费收费明细",
     "小时计费收费明细", "blk_casehourcharge.rdb"},
    {"CaseSFB_T3", "{8827DE1A-E752-44ad-9304-5F8C67F63B38}", "司法部－律师业务统计表", "司法部－律师业务统计表",
     "司法部－律师业务统计表", "blk_casesfb_t3.rdb"},
};

// Hands ownership of the new module to the caller. The result is null for a name that has no
// module, so callers that go on to use it must pass a class that can be created.
std::unique_ptr<QObject> make(const QString &name)
{
    return std::unique_ptr<QObject>(CreateRptModule(name));
}

} // namespace

TEST(RptModuleTest, TheIdentitiesKeepTheirTextsAndTheMadeModulesAnswerThem)
{
    const auto &identities = RptModuleIdentities();
    // The sizes must agree before the loop, which uses one index for both tables.
    ASSERT_EQ(identities.size(), std::size(kIdentities));
    for (size_t i = 0; i < identities.size(); ++i) {
        const IdentityRow &row = kIdentities[i];
        const RptModuleIdentity &identity = identities[i];
        SCOPED_TRACE(row.className);
        EXPECT_EQ(identity.className, QString::fromUtf8(row.className));
        EXPECT_EQ(identity.guid, QString::fromUtf8(row.guid));
        EXPECT_EQ(identity.name, QString::fromUtf8(row.name));
        EXPECT_EQ(identity.title, QString::fromUtf8(row.title));
        EXPECT_EQ(identity.desc, QString::fromUtf8(row.desc));
        EXPECT_EQ(identity.blankFile, QString::fromUtf8(row.blankFile));
        // Comparing addresses shows that the lookup ignores letter case and returns the table's
        // own entry, not a copy.
        EXPECT_EQ(FindRptModuleIdentity(identity.className.toLower()), &identity);

        auto object = make(identity.className);
        // An identity may be listed without its class being creatable. In that case creation must
        // give null, and the checks on the module are skipped.
        if (!RptModuleClassNames().contains(identity.className)) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        auto *module = qobject_cast<IPelkModule *>(object.get());
        ASSERT_NE(module, nullptr);
        // The module interfaces are reached by qobject_cast from one object, so a class that
        // stopped declaring one of them would fail here although it still compiled.
        ASSERT_NE(qobject_cast<IPelkRptModule *>(object.get()), nullptr);
        ASSERT_NE(qobject_cast<IPelkRptCaseRight *>(object.get()), nullptr);
        EXPECT_EQ(module->ModuleGUID(), QString::fromUtf8(row.guid));
        EXPECT_EQ(module->ModuleName(), QString::fromUtf8(row.name));
        EXPECT_EQ(module->ModuleTitle(), QString::fromUtf8(row.title));
        EXPECT_EQ(module->ModuleDesc(), QString::fromUtf8(row.desc));
        EXPECT_EQ(module->ModuleObject(), QStringLiteral("PelkRptService.") + identity.className);
        EXPECT_EQ(module->ModuleType(), PELK_MODULETYPE_REPORTGENERATOR);
        EXPECT_EQ(module->ModuleVersion(), ThisUtils::GetAppVersion());
        EXPECT_TRUE(module->ModuleIcon16().isNull());
        QString info;
        EXPECT_TRUE(module->GetModuleInfo(info));
        // The information is compared as a whole string, so attribute order and the single quotes
        // count. The five values go into one arg() call, which replaces all places in a single
        // pass, so a percent sign inside a value could not be taken for a place marker.
        EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='%1'/><info name='name' value='%2'/>"
                                       "<info name='title' value='%3'/><info name='object' value='PelkRptService.%4'/>"
                                       "<info name='desc' value='%5'/><info name='orientation' value='l'/></moduleinfo>")
                            .arg(QString::fromUtf8(row.guid), QString::fromUtf8(row.name), QString::fromUtf8(row.title),
                                 identity.className, QString::fromUtf8(row.desc)));
    }
    // A name outside the identity table must give null as well.
    EXPECT_EQ(make(QStringLiteral("RptViewer")), nullptr);
}

TEST(RptModuleTest, EveryLayoutReadsOnlyWhatItsBlankFileHolds)
{
    // Layouts that are not among the resources are skipped, so the loop alone could pass without
    // checking anything. The count makes such a silent skip fail.
    qint32 checked = 0;
    for (const RptModuleIdentity &identity : RptModuleIdentities()) {
        if (!QFile::exists(QStringLiteral(":/reports/") + identity.layout))
            continue;
        SCOPED_TRACE(identity.className.toStdString());
        make(identity.className); // registers the library's resources
        const auto layout = pelk::report::ReportLayout::fromResource(identity.layout);
        // The blank data files are read from the build's data directory, whereas the layouts come
        // from the compiled-in resources.
        const QString blank = QStringLiteral(PELK_REPORT_DATA_DIR "/") + identity.blankFile;
        ASSERT_TRUE(QFile::exists(blank)) << blank.toStdString();
        // An empty list means that the columns the layout reads are present in the blank file. The
        // check runs one way: extra columns in the file do no harm.
        EXPECT_EQ(pelk::report::missingColumns(layout, blank), QStringList());
        ++checked;
    }
    // This equals the number of rows in kIdentities, so a newly added report has to raise it.
    EXPECT_EQ(checked, 15);
}

TEST(RptModuleTest, TheFormsDeclareTheCasesGeneralViewRightAndTheBlankFormNone)
{
    struct Row
    {
        const char *name;
        QString params;
        QString key;
        QString caseGUID;
    };
    const QString kCase = QStringLiteral("{0D000000-0000-0000-0000-0000000000CA}");
    // The blank form needs no right, so both answers are empty, and its marker is recognised in
    // capitals. Parameters without a case still name the key but leave the case empty, which keeps
    // the two situations apart.
    const std::vector<Row> rows = {
        {"a case", QStringLiteral("<row><col name='case_guid' value='%1'/></row>").arg(kCase),
         QStringLiteral("case.general.view"), kCase},
        {"the blank form in capitals", QStringLiteral("<row><col name='case_guid' value='(BLANK)'/></row>"), {}, {}},
        {"no case", QStringLiteral("<row/>"), QStringLiteral("case.general.view"), {}},
    };
    for (const char *cls : {"CaseInfoForm", "CaseCoverPage"}) {
        auto object = make(QString::fromLatin1(cls));
        auto *declared = qobject_cast<IPelkRptCaseRight *>(object.get());
        ASSERT_NE(declared, nullptr);
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(cls) + ": " + row.name);
            // Both start as x, so an empty result proves that the call cleared them and did not
            // leave them untouched.
            QString key = QStringLiteral("x"), caseGUID = QStringLiteral("x");
            declared->GetReportCaseRight(row.params, key, caseGUID);
            EXPECT_EQ(key, row.key);
            EXPECT_EQ(caseGUID, row.caseGUID);
        }
    }
}

namespace {

// A host that answers the system data folder, the build tree's blank files.
class SysDataHost : public InputTestHost
{
public:
    // Other specifiers go to the base host. The answer ends with a slash, so a file name can be
    // appended directly.
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        if (sDataSpecifier.compare(QStringLiteral("@sysdatafolder"), Qt::CaseInsensitive) != 0)
            return InputTestHost::QueryData(sDataSpecifier, sResult);
        sResult = QStringLiteral(PELK_REPORT_DATA_DIR "/");
        return true;
    }
};

} // namespace

TEST(RptModuleTest, AMissingCaseIsRefusedWithTheFormsTextAfterTheBlankFileIsCopied)
{
    const struct
    {
        const char *cls;
        const char *text;
    } rows[] = {{"CaseInfoForm", "缺少生成收案信息表的关键参数。"}, {"CaseCoverPage", "缺少生成卷宗首页的关键参数。"}};
    QTemporaryDir dir;
    SysDataHost host;
    // Both forms and both runs of a form use the same file path, so preparing a report must also
    // cope with a file that an earlier run left there.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.cls);
        auto object = make(QString::fromLatin1(row.cls));
        qobject_cast<IPelkModule *>(object.get())->SetHostObject(&host);
        auto *module = qobject_cast<IPelkRptModule *>(object.get());
        const QString file = dir.filePath(QStringLiteral("rpt.tmp"));
        // The old value shows that the init data is emptied even when preparation fails.
        QVariant init(QStringLiteral("old"));
        EXPECT_FALSE(module->PrepareReportData(QStringLiteral("<row><col name='rpt_id' value='x'/></row>"), file, &init));
        EXPECT_EQ(init.toString(), QString());
        EXPECT_EQ(module->GetLastError(), QString::fromUtf8(row.text));
        // The columns of the form's layout are found in the file after the refusal, so the blank
        // file was copied before the case was checked. A caller may therefore find a file on disk
        // although preparation returned false.
        EXPECT_EQ(pelk::report::missingColumns(pelk::report::ReportLayout::fromResource(
                                                   FindRptModuleIdentity(QString::fromLatin1(row.cls))->layout),
                                               file),
                  QStringList());
        // Nothing to export; the earlier error stays.
        EXPECT_FALSE(module->ExportReport({}, file, dir.filePath(QStringLiteral("x.pdf"))));
        // ExportReport returned false without setting a text of its own, so the message from the
        // preparation must still be there.
        EXPECT_EQ(module->GetLastError(), QString::fromUtf8(row.text));
        // The blank form needs no case and no database: one empty case row, eight empty contact lines.
        EXPECT_TRUE(module->PrepareReportData(QStringLiteral("<row><col name='case_guid' value='(Blank)'/></row>"), file,
                                              &init))
            << module->GetLastError().toStdString();
        EXPECT_EQ(init.toString(), QString());
    }
}

namespace {

// A document of the form's layout after SetInitData: which marks are ticked.
QStringList tickedMarks(const QString &cls, const QString &init)
{
    // The module is dropped at once; creating it serves to register the resources that the layout
    // is loaded from.
    make(cls);
    const RptModuleIdentity *identity = FindRptModuleIdentity(cls);
    pelk::report::ReportDocument report(pelk::report::ReportLayout::fromResource(identity->layout));
    if (cls == u"CaseInfoForm")
        crCaseInfoForm::SetInitData(report, init);
    else
        crCaseCoverPage::SetInitData(report, init);
    QStringList ticked;
    // A mark is ticked when its text equals that of CheckedMarkTemplate. The templates have Mark
    // in their own names, so they must be left out below, or CheckedMarkTemplate would match
    // itself and appear in every result.
    const QString checked = report.text(QStringLiteral("CheckedMarkTemplate"));
    for (const QString &name : report.layout().namedTexts())
        if (name.endsWith(QStringLiteral("Mark")) || name.contains(QStringLiteral("Mark")))
            if (!name.endsWith(QStringLiteral("Template")) && report.text(name) == checked)
                ticked << name;
    // Sorting makes the result independent of the layout's order, so the expected lists have to be
    // written in sorted order, such as LegalAidMark before PersonMark.
    ticked.sort();
    return ticked;
}

// Turns name=value strings into a row. Values are inserted without escaping, so they must not
// contain quotes, ampersands or angle brackets.
QString initOf(const QStringList &pairs)
{
    QString xml = QStringLiteral("<row>");
    for (const QString &pair : pairs) {
        // The split is at the first equals sign, so a value may contain more of them, and
        // charge_type= gives a column with an empty value.
        const qsizetype eq = pair.indexOf(u'=');
        xml += QStringLiteral("<col name='%1' value='%2'/>").arg(pair.left(eq), pair.mid(eq + 1));
    }
    return xml + QStringLiteral("</row>");
}

} // namespace

TEST(RptModuleTest, TheIntakeSheetTicksOneMarkPerCodeAndNothingForAnUnknownOne)
{
    struct Row
    {
        const char *name;
        QStringList init;
        QStringList ticked;
    };
    // Codes and mark numbers do not always agree: case_type 4 ticks CaseTypeMark3. The abroad code
    // is a sum of flags, so 5 = 1 + 4 ticks marks 1 and 4. Code 0 ticks AbroadNoneMark, but an
    // empty or absent code ticks nothing. A company flag other than 0 or 1 leaves both the person
    // and the company mark open.
    const std::vector<Row> rows = {
        {"no init data", {}, {}},
        {"a person, litigation, plaintiff, first instance, hourly, legal aid, no foreign relation",
         {"case_id=2026-1", "company_flag=0", "case_type=1", "case_role=1", "case_phase=1", "charge_type=2",
          "case_legal_aid_flag=1", "case_abroad_type=0"},
         {"AbroadNoneMark", "CasePhaseMark1", "CaseRoleMark1", "CaseTypeMark1", "ChargeTypeMark2", "LegalAidMark",
          "PersonMark"}},
        {"a company, arbitration, role 100, abroad 5",
         {"company_flag=1", "case_type=4", "case_role=100", "case_abroad_type=5", "charge_type=4"},
         {"AbroadMark1", "AbroadMark4", "CaseRoleMark100", "CaseTypeMark3", "ChargeTypeMark4", "CompanyMark"}},
        {"unknown and empty codes", {"company_flag=x", "charge_type=", "case_abroad_type=", "case_role=2"},
         {"CaseRoleMark2"}},
        {"company flag 2", {"company_flag=2", "case_phase=7"}, {"CasePhaseMark7"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tickedMarks(QStringLiteral("CaseInfoForm"), initOf(row.init)), row.ticked);
    }
}

TEST(RptModuleTest, TheIntakeSheetKeepsItsBlankHintsUntilACaseNumberIsGiven)
{
    make(QStringLiteral("CaseInfoForm"));
    for (const bool withCase : {false, true}) {
        SCOPED_TRACE(withCase ? "a case" : "the blank form");
        // SetInitData changes the document's texts, so each pass needs a fresh one, or the results
        // of one pass would show in the next.
        pelk::report::ReportDocument report(pelk::report::ReportLayout::fromResource(QStringLiteral("crCaseInfoForm.xml")));
        // The design text has to be read before SetInitData, as it is what the blank form is
        // expected to keep.
        const QString design = report.text(QStringLiteral("DealershipText"));
        // The case_id column is present in both passes. An empty value has to count as no case
        // number, just as on the blank form.
        crCaseInfoForm::SetInitData(report, initOf({withCase ? QStringLiteral("case_id=2026-1") : QStringLiteral("case_id="),
                                                    QStringLiteral("DEALERSHIP_VALUES=代为起诉"),
                                                    QStringLiteral("party_b_name=李四")}));
        // The seven hints are emptied when a case number is given and keep their text otherwise,
        // so emptiness must equal withCase.
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(report.text(QStringLiteral("BlankFormText%1").arg(i)).isEmpty(), withCase) << i;
        // The mandate text is taken over just when there is a case number, while the name of party
        // B below is written in both passes.
        EXPECT_EQ(report.text(QStringLiteral("DealershipText")), withCase ? QStringLiteral("代为起诉") : design);
        EXPECT_EQ(report.text(QStringLiteral("PartyBNameText")), QStringLiteral("李四"));
    }
}

TEST(RptModuleTest, TheCoverPageLabelsANonLitigationCaseAndTicksItsMarks)
{
    struct Row
    {
        const char *name;
        QStringList init;
        bool ownLabel;
        QStringList ticked;
    };
    // ownLabel means that the label designed in the layout stays. Among these rows that happens
    // for case_type 1; type 2 and a missing type both switch to the other label. Abroad code 8 is
    // a single flag and ticks AbroadMark8 alone.
    const std::vector<Row> rows = {
        {"empty", {}, false, {}},
        {"litigation, a person, abroad 0", {"case_type=1", "company_flag=0", "case_abroad_type=0"}, true,
         {"AbroadNoneMark", "PersonMark"}},
        {"non-litigation, company, legal aid, abroad 8",
         {"case_type=2", "company_flag=1", "case_legal_aid_flag=1", "case_abroad_type=8"}, false,
         {"AbroadMark8", "CompanyMark", "LegalAidMark"}},
    };
    make(QStringLiteral("CaseCoverPage"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // tickedMarks builds a document of its own, so the label is checked on a second one, whose
        // design text can be read before the init data is applied.
        EXPECT_EQ(tickedMarks(QStringLiteral("CaseCoverPage"), initOf(row.init)), row.ticked);
        pelk::report::ReportDocument report(
            pelk::report::ReportLayout::fromResource(QStringLiteral("crCaseCoverPage.xml")));
        const QString design = report.text(QStringLiteral("CaseTypeLabel"));
        crCaseCoverPage::SetInitData(report, initOf(row.init));
        EXPECT_EQ(report.text(QStringLiteral("CaseTypeLabel")), row.ownLabel ? design : QStringLiteral("业务类型："));
    }
}

TEST(RptModuleTest, TheFormsPrintTheirPreparedFileWithoutAViewer)
{
    QTemporaryDir dir;
    SysDataHost host;
    const struct
    {
        const char *cls;
        const char *title;
        const char *hint;
    } rows[] = {{"CaseInfoForm", "律师收案信息表", "男 / 女"}, {"CaseCoverPage", "卷宗编号", "业务类型："}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.cls);
        auto object = make(QString::fromLatin1(row.cls));
        qobject_cast<IPelkModule *>(object.get())->SetHostObject(&host);
        // PrintReportTo is called on the concrete class, since it takes a printer object. That
        // lets the test print to a PDF without a physical device.
        auto *module = qobject_cast<CaseFormModule *>(object.get());
        ASSERT_NE(module, nullptr);
        const QString file = dir.filePath(QString::fromLatin1(row.cls) + QStringLiteral(".rdb"));
        // Here the marker is in small letters. With the capitals and the mixed form used in other
        // tests, it shows that the comparison ignores case.
        const QString params = QStringLiteral("<row><col name='case_guid' value='(blank)'/></row>");
        ASSERT_TRUE(module->PrepareReportData(params, file)) << module->GetLastError().toStdString();

        // The PDF goes to the test support's output folder, not to the temporary directory, which
        // is deleted when the test ends.
        const QString pdf = QDir(pelk::report::test::outputFolder()).filePath(QString::fromLatin1(row.cls) +
                                                                             QStringLiteral("-noui.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(module->PrintReportTo(params, file, printer)) << module->GetLastError().toStdString();
        const auto back = pelk::report::test::readPdf(pdf, QString::fromLatin1(row.cls) + QStringLiteral("-noui"));
        ASSERT_EQ(back.error, QString());
        QString text = back.text();
        // Text read back from a PDF can have spaces and line breaks in places the layout did not.
        // All white space is dropped here, and the expected strings lose their ordinary or
        // ideographic (U+3000) spaces to match.
        text.removeIf([](QChar c) { return c.isSpace(); });
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.title).remove(QChar(0x3000)))) << text.toStdString();
        // Printed with no case items: the form's lines and hints, no mark ticked.
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.hint).remove(u' '))) << text.toStdString();
        // Both boxes are empty, so neither person nor company is ticked on a blank form.
        EXPECT_TRUE(text.contains(QStringLiteral("□个人□单位"))) << text.toStdString();
        // The blank form, eight empty contact lines and the signatures included, is one page.
        EXPECT_EQ(back.pageTexts.size(), 1) << text.toStdString();

        // An unknown printer must fail with its name in the message, and must not fall back to
        // another printer.
        EXPECT_FALSE(module->PrintReportNoUI(params, file, QStringLiteral("no such printer")));
        EXPECT_TRUE(module->GetLastError().contains(QStringLiteral("no such printer")))
            << module->GetLastError().toStdString();
    }
}

TEST(RptModuleTest, TheParameterDialogIsTheCaseOpenCommandPresetWithTheCase)
{
    const QString kCase = QStringLiteral("{0D000000-0000-0000-0000-0000000000CA}");
    const QString kChosen = QStringLiteral("<row><col name='emp_guid' value='{E}'/><col name='case_guid' value='{C}'/></row>");
    struct Row
    {
        const char *name;
        QString given;
        bool ok;
        QString answer;
        QString error;
        QString sentCase;
        bool canceled;
        QString paramsAfter;
    };
    const QString given = QStringLiteral("<row><col name='rpt_id' value='x'/><col name='case_guid' value='%1'/></row>").arg(kCase);
    // A choice replaces the parameters completely, so rpt_id is gone afterwards. The new text has
    // double quotes where the answer had single ones, so it was parsed and written again.
    // Parameters that are kept retain their single quotes, so they were not touched.
    const std::vector<Row> rows = {
        {"a chosen case replaces the parameters", given, true, kChosen, {}, kCase, false,
         QStringLiteral("<row><col name=\"emp_guid\" value=\"{E}\"/><col name=\"case_guid\" value=\"{C}\"/></row>")},
        {"no choice cancels and keeps them", given, true, {}, {}, kCase, true, given},
        {"empty parameters preselect nothing", {}, true, {}, {}, {}, true, {}},
        {"a refused command is the host's error", given, false, {}, QStringLiteral("您没有使用该功能的权限。"), kCase, false,
         given},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The host is new for each row, so ranCommands holds the commands of that row alone and
        // can be checked for exactly one.
        SysDataHost host;
        host.commands = [&](const QString &, QString &sResult, QString &sError) {
            sResult = row.answer;
            sError = row.error;
            return row.ok;
        };
        auto object = make(QStringLiteral("CaseCoverPage"));
        qobject_cast<IPelkModule *>(object.get())->SetHostObject(&host);
        auto *module = qobject_cast<IPelkRptModule *>(object.get());
        QString params = row.given;
        bool canceled = false;
        // Cancelling counts as success: the call returns true and sets canceled. False is kept for
        // a command that the host refused, and then canceled stays false.
        EXPECT_EQ(module->GetReportParamUI(params, canceled), row.ok);
        EXPECT_EQ(module->GetLastError(), row.error);
        EXPECT_EQ(canceled, row.canceled);
        EXPECT_EQ(params, row.paramsAfter);
        ASSERT_EQ(host.ranCommands.size(), 1);
        EXPECT_TRUE(host.ranCommands.front().contains(QStringLiteral("case.opencase")));
        // With empty parameters this looks for an empty value, so the command is still sent but
        // preselects no case.
        EXPECT_TRUE(host.ranCommands.front().contains(QStringLiteral("value=\"%1\"").arg(row.sentCase)))
            << host.ranCommands.front().toStdString();
        // Other report parameters must not leak into the command that opens the case dialog.
        EXPECT_FALSE(host.ranCommands.front().contains(QStringLiteral("rpt_id")));
    }
}

TEST(RptModuleTest, TheListsAndRecordsRefuseToPrintWithoutAViewerAndTheListsNeedACase)
{
    QTemporaryDir dir;
    SysDataHost host;
    for (const char *cls : {"CaseContact", "CaseContact2", "CaseTLLog", "CaseDHLog", "CaseHMLog"}) {
        SCOPED_TRACE(cls);
        auto object = make(QString::fromLatin1(cls));
        qobject_cast<IPelkModule *>(object.get())->SetHostObject(&host);
        auto *module = qobject_cast<IPelkRptModule *>(object.get());
        const QString file = dir.filePath(QStringLiteral("rpt.tmp"));
        EXPECT_FALSE(module->PrintReportNoUI(QStringLiteral("<row/>"), file, QString()));
        EXPECT_EQ(module->GetLastError(), QStringLiteral("不提供直接打印功能。"));
        // Printing is refused before any file is made, unlike preparation, which copies the blank
        // file first.
        EXPECT_FALSE(QFile::exists(file));
        // The record classes stop here; the rest concerns the missing case and the right of the
        // two contact lists.
        if (QByteArray(cls).startsWith("CaseContact")) {
            EXPECT_FALSE(module->PrepareReportData(QStringLiteral("<row/>"), file));
            EXPECT_EQ(module->GetLastError(), QStringLiteral("缺少生成联系人清单的关键参数。"));
            // The blank file is in place although the preparation was refused, the same order as
            // for the two forms.
            EXPECT_TRUE(QFile::exists(file));
            QString key, caseGUID;
            qobject_cast<IPelkRptCaseRight *>(object.get())
                ->GetReportCaseRight(QStringLiteral("<row><col name='case_guid' value='{C}'/></row>"), key, caseGUID);
            EXPECT_EQ(key, QStringLiteral("case.con.view"));
            // The case GUID from the parameters is passed on as it stands, even though {C} is not
            // a well-formed GUID.
            EXPECT_EQ(caseGUID, QStringLiteral("{C}"));
            // The path is shared by all classes, so the file must go, or the check that printing
            // created none would fail for the next class.
            QFile::remove(file);
        }
    }
}
