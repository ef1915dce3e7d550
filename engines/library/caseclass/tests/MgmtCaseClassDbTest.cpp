// SPDX-License-Identifier: GPL-3.0-or-later
// Legal departments and case-reason categories on a seeded firm database, both backends, through the
// host's command runner and the installed engine: the frame's protocol for both pairs, the code of a
// department kept in one form, the case kinds of an independent department, the lookup list fetched
// before the notice, the parent lists, the name check and the deletes the database refuses.
#include "MgmtItemTexts.h"
#include "clsMgmtCaseCatHelper.h"
#include "clsMgmtReasonCatHelper.h"

#include "HostInstallationTest.h"
#include "HostTestSupport.h"
#include "ModalDriver.h"
#include "NoticeRecording.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLCaseReasonMgmt.h"

#include "PcuDataCtrlHelper.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PucDataList.h"

#include "DataChangeListener.h"
#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
// The seeded legal departments.
const QString kSS = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");
const QString kFS = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A2}");
// The categories form a small tree: kContract lies under kCivil, kCriminal stands alone. kCivil
// has a sub-category but no reasons of its own, which the parent-list and delete tests rely on.
const QString kCivil = QStringLiteral("{C0000000-0000-0000-0000-0000000000C1}");
const QString kContract = QStringLiteral("{C0000000-0000-0000-0000-0000000000C2}");
const QString kCriminal = QStringLiteral("{C0000000-0000-0000-0000-0000000000C3}");
// Reasons: a loan under the contracts with a child, a theft under the criminal category.
const QString kLoan = QStringLiteral("{C0000000-0000-0000-0000-0000000000A1}");
const QString kPrivateLoan = QStringLiteral("{C0000000-0000-0000-0000-0000000000A2}");
const QString kTheft = QStringLiteral("{C0000000-0000-0000-0000-0000000000A3}");
// One business type in each of the two tables: kCounsel belongs to the department kFS, kLabour to
// kZC.
const QString kCounsel = QStringLiteral("{C0000000-0000-0000-0000-0000000000F1}");
const QString kLabour = QStringLiteral("{C0000000-0000-0000-0000-0000000000E1}");
const QString kZC = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A3}");

// Builds the command text that the host parses. An option with an empty value is still written,
// which differs from leaving the option out; the category test uses both forms.
QString Cmd(const QString &sName, std::initializer_list<std::pair<const char *, QString>> cOptions = {})
{
    QString xml = QStringLiteral("<cmd name='") + sName + u'\'';
    if (cOptions.size() == 0)
        return xml + QStringLiteral("/>");
    xml += u'>';
    for (const auto &[name, value] : cOptions) {
        // The values stand in single quotes, but toHtmlEscaped leaves the apostrophe alone, so it
        // is replaced afterwards. In this order the ampersand of the new entity is not escaped
        // again: {A&'B} becomes {A&amp;&apos;B}. Option names are written as they are and must
        // need no escaping.
        xml += QStringLiteral("<option name='") + QLatin1String(name) + QStringLiteral("' value='") +
               value.toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;")) + QStringLiteral("'/>");
    }
    return xml + QStringLiteral("</cmd>");
}

// Looks a column up by its name, so that a test which cares about one value does not depend on the
// order of the columns in the row.
QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// setText replaces the whole content, so a test can type a second attempt over a refused one
// without clearing the box first.
void Type(QDialog *d, const char *box, const QString &text)
{
    FindControl<QLineEdit>(d, box)->setText(text);
}

// click() runs the connected slots before it returns, so the line after it already sees the
// outcome: a message, a cleared form or a closed dialog. On a disabled button it does nothing.
void Click(QDialog *d, const char *button)
{
    FindControl<QPushButton>(d, button)->click();
}

// Takes the entries in list order with their indentation, so a comparison covers the sorting, the
// depth in the tree and the leading entry that stands for none.
QStringList ComboTexts(QDialog *d, const char *combo)
{
    QStringList texts;
    auto *box = FindControl<QComboBox>(d, combo);
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Chooses the entry of sGuid in the list.
void Choose(QDialog *d, const char *combo, const QString &sGuid)
{
    // Entries are found by key, not by text, since the texts carry indentation and sequence
    // numbers. The key role holds the letter K followed by the GUID. Setting the index emits the
    // same signal as a user's choice, so choosing in icCat also reloads the parent list.
    auto *box = FindControl<QComboBox>(d, combo);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, PcuDataCtrlHelper::KeyRole).toString() == QStringLiteral("K") + sGuid) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // A non-fatal failure: the list keeps its former choice and the act goes on to the clicks that
    // close the dialog.
    ADD_FAILURE() << combo << " lists no " << sGuid.toStdString();
}

// The definition of one function as the installed file has it.
QString InstalledDefinition(const char *sFile, const QString &sName)
{
    QFile file(QStringLiteral(PELK_SOURCE_DIR "/database/funclib/") + QLatin1String(sFile));
    // An EXPECT, because the fatal ASSERT macros need a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The name is escaped, as the dot in casecat.additem would otherwise match an arbitrary
    // character. The lazy match ends at the first closing tag instead of running on into later
    // definitions, and the dot must match line breaks because a definition may span lines.
    const QRegularExpression def(QStringLiteral("<functiondef name=\"%1\">.*?</functiondef>")
                                     .arg(QRegularExpression::escape(sName)),
                                 QRegularExpression::DotMatchesEverythingOption);
    // captured(0) is the whole definition with its own tags, or an empty text when the name is not
    // in the file.
    return def.match(text).captured(0);
}

// A dialog at its least size and half as large again: every caption has its room, and so has
// the chosen entry of every list.
void ExpectWhole(QDialog *d, const QString &sName)
{
    // The larger of the layout's hint and a fixed minimum, taken for width and height separately.
    // A least size of 400 by 300 is tested again at 600 by 450.
    const QSize least = d->minimumSizeHint().expandedTo(d->minimumSize());
    for (const auto &[size, suffix] : {std::pair{least, "min"}, std::pair{least * 3 / 2, "wide"}}) {
        d->resize(size);
        // The new size reaches the child widgets through events, so these have to run before
        // anything is measured.
        QApplication::processEvents();
        ExpectShownWhole(d, sName + u'-' + QLatin1String(suffix));
        for (QComboBox *list : d->findChildren<QComboBox *>()) {
            // The text is measured in the list's own font, and 24 pixels are kept for what the box
            // draws beside it. An entry 100 pixels wide therefore needs a box of at least 124.
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->currentText()) + 24, list->width())
                << list->currentText().toStdString();
        }
    }
}

// A legal-department helper that lets every code pass its check, as if another workstation had
// stored the code since.
class UncheckedCaseCatHelper : public clsMgmtCaseCatHelper
{
public:
    void CheckUsedAction(const QString &, const QString &, const QString &, bool &bUsed, QString &sErrMsg) override
    {
        // Reports the code as free and leaves no error behind, so the dialog goes on to the insert
        // and the database alone has to refuse the duplicate.
        bUsed = false;
        sErrMsg.clear();
    }
};

// A category helper that notes the exclusion of every name check.
class NotingReasonCatHelper : public clsMgmtReasonCatHelper
{
public:
    void CheckUsedAction(const QString &sCheck, const QString &sValue, const QString &sExcludeGUID, bool &bUsed,
                         QString &sErrMsg) override
    {
        // Noted before the real check runs, so the entry is there whatever the check answers. The
        // real answer is passed on unchanged, which keeps the dialog's behaviour as in use.
        excluded << sExcludeGUID;
        clsMgmtReasonCatHelper::CheckUsedAction(sCheck, sValue, sExcludeGUID, bUsed, sErrMsg);
    }

    // One entry for each check, in the order of the calls; an empty text means that no category
    // was left out.
    QStringList excluded;
};

class CaseClassOnInstalledEngine : public HostInstallationTest
{
protected:
    // Logs a user on, gives the lookup manager its folder and only then loads and initializes the
    // command libraries. After that it hooks up the recording of notices and seeds the tables. The
    // seeds go in by plain SQL, past the commands, so a test starts with no notices recorded.
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's own function; the macro stops
        // this one as well, before it uses a host that was not set up.
        ASSERT_NO_FATAL_FAILURE(HostInstallationTest::SetUp());
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kAdminUser, QStringLiteral("admin"), kAdminEmp)))
            << user->GetLastError().toStdString();
        // The folder is made before it is named to the manager, and it lies below the test's own
        // directory, so lists kept there do not mix with those of another run.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup = host->GetLookupDataMgr();
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
        ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT));
        ASSERT_NE(listener, nullptr);
        RecordNotices(listener, context, notices, rows);
        // A connection of the test's own, used to seed and to look at the tables directly. What
        // the assertions read is therefore what the database holds, not what the engine reports.
        conn.open(database().connectionString());
        // $1 serves twice, as the GUID of the first category and as the parent of the second, so
        // the contracts lie under the civil category.
        Execute(QStringLiteral("INSERT INTO s_l_case_reason_cat (_guid_, _pguid_, _name_, index_str) VALUES "
                               "($1, NULL, '民事', '01'), ($2, $1, '合同纠纷', '0101'), ($3, NULL, '刑事', '02')"),
                {kCivil, kContract, kCriminal});
        // Both loan reasons belong to the contracts and the second is a child of the first; the
        // theft belongs to the criminal category. The three share the department kSS, passed once
        // as $6.
        Execute(QStringLiteral("INSERT INTO s_l_case_reason (_guid_, _pguid_, reason_cat_guid, case_cat_guid, _name_, "
                               "index_str) VALUES ($1, NULL, $4, $6, '借款合同纠纷', '1'), ($2, $1, $4, $6, "
                               "'民间借贷纠纷', '2'), ($3, NULL, $5, $6, '盗窃罪', '3')"),
                {kLoan, kPrivateLoan, kTheft, kContract, kCriminal, kSS});
        Execute(QStringLiteral("INSERT INTO s_l_case_biztype_fs (_guid_, _name_, case_cat_guid) VALUES ($1, '常年法律顾问', $2)"),
                {kCounsel, kFS});
        Execute(QStringLiteral("INSERT INTO s_l_case_biztype_zc (_guid_, _name_, case_cat_guid) VALUES ($1, '劳动仲裁', $2)"),
                {kLabour, kZC});
    }

    void Execute(const QString &sSql, const QVariantList &cValues = {})
    {
        conn.execute(pelk::db::Statement{sSql, cValues});
    }

    // The first column of the first row as text. No row and a NULL both give the same marker, so a
    // query that has to tell them apart must use COALESCE or COUNT.
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QStringLiteral("<null>") : rs->field(0).value().toString();
    }

    // Through the host, as a window runs it: true when done or cancelled.
    bool Run(const QString &sCmdXml, QString &sResultXml, std::vector<ModalDriver::Act> acts = {}, int *shown = nullptr)
    {
        // The acts are handed over before the command starts, because RunCmd does not return while
        // a modal dialog is open; the driver works on the dialogs from inside that call.
        ModalDriver driver(std::move(acts));
        QVariant result;
        const bool done = host->RunCmd(sCmdXml, &result, nullptr);
        sResultXml = result.toString();
        // The number of dialogs that came up. Tests ask for it where an act holds the assertions,
        // since an act that was not run would check nothing.
        if (shown)
            *shown = driver.shown;
        return done;
    }

    // The installed library's own answer (0, 2 or -1), through the host's library manager.
    ENUM_CMD_RESULT Answer(const QString &sCmdXml, QString &sResultXml, std::vector<ModalDriver::Act> acts = {},
                           int *shown = nullptr)
    {
        // Run folds done and cancelled into one true. This way keeps the library's three answers
        // apart, so a test can tell a cancelled dialog from a saved one and read the error row of
        // a refusal.
        ModalDriver driver(std::move(acts));
        const ENUM_CMD_RESULT result = host->GetCHLMgr()->RunCmd(PcuCommand::Parse(sCmdXml), sResultXml, nullptr);
        if (shown)
            *shown = driver.shown;
        return result;
    }

    // The old definition has to go before the new one is loaded under the same name. The function
    // returns void because of its fatal assertions; a caller that cannot go on without the
    // replacement wraps the call in ASSERT_NO_FATAL_FAILURE.
    void ReplaceFunction(const QString &sName, const QString &sFunctionDefXml)
    {
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        ASSERT_TRUE(engine->RemoveFunctionDef(sName)) << engine->GetLastError().toStdString();
        QString report;
        // The loader expects a library around the definitions, so the single one is wrapped first.
        ASSERT_TRUE(engine->LoadFunctionDefsXml(QStringLiteral("<functionlib>") + sFunctionDefXml +
                                                    QStringLiteral("</functionlib>"),
                                                report))
            << report.toStdString() << engine->GetLastError().toStdString();
    }

    QString LookupList(const QString &sName)
    {
        QString xml;
        EXPECT_TRUE(lookup->GetLookupDataXml(sName, xml)) << lookup->GetLastError().toStdString();
        return xml;
    }

    // The message goes in as it stands. A text with special characters must be passed in its
    // escaped form, as the pre-check test does with the angle brackets of its refusal.
    static QString ErrorRow(const QString &sMessage)
    {
        return QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") + sMessage +
               QStringLiteral("'/></row>");
    }

    // The message boxes collect here over a whole test. A step that compares the complete list has
    // to clear it first, and the same holds for notices and rows below.
    MessageRecorder messages;
    PdsLookupDataMgr *lookup = nullptr;
    DataChangeListener *listener = nullptr;
    // The context object of the signal connections, which ends them when the fixture goes.
    QObject context;
    QStringList notices;
    QStringList rows;
    pelk::db::Connection conn;
};

// One pair of the frame: its command word, its table, its notice id, how to fill a valid item, a
// stored item and the function whose failure makes an add fail.
struct Pair
{
    const char *name;
    // Put behind the operation to form the command, so casecat gives mgmt.newcasecat,
    // mgmt.editcasecat, mgmt.viewcasecat and mgmt.delcasecat.
    QString word;
    QString table;
    // Leads each recorded notice of the pair, as in "6004 added" followed by the GUID.
    qint32 id;
    // Must enter a complete item that passes the dialog's checks, and is run several times in one
    // dialog, so it may not rely on choices left from the item before.
    std::function<void(QDialog *, const QString &)> fill;
    // A seeded item, opened for edit and view but not changed or deleted, so it is still there for
    // the steps that follow.
    QString stored;
    // The function library file that holds addFunction; the definition is read from there to be
    // broken and later restored.
    const char *file;
    QString addFunction;
};

std::vector<Pair> Pairs()
{
    return {
        {"legal departments", QStringLiteral("casecat"), QStringLiteral("s_l_case_category"), 6004,
         [](QDialog *d, const QString &sName) {
             Type(d, "txtName", sName);
             // A department's code must be unique, but the frame test only supplies names. The
             // counter is static, so it runs on through the dialogs and both backends: K1, K2, K3
             // and so on, with no code used twice in one run.
             static int codes = 0;
             Type(d, "txtID", QStringLiteral("K") + QString::number(++codes));
             FindControl<QCheckBox>(d, "chkCaseSS")->setChecked(true);
         },
         kSS, "casecat.xml", QStringLiteral("casecat.additem")},
        {"case-reason categories", QStringLiteral("casereasoncat"), QStringLiteral("s_l_case_reason_cat"), 6005,
         [](QDialog *d, const QString &sName) { Type(d, "txtName", sName); }, kCivil, "reason.xml",
         QStringLiteral("reasoncat.additem")},
        {"case reasons", QStringLiteral("casereason"), QStringLiteral("s_l_case_reason"), 6006,
         [](QDialog *d, const QString &sName) {
             // Department and category are chosen again for each item, because the dialog drops
             // both after an item is added and its checks require them.
             Type(d, "txtName", sName);
             Choose(d, "icCaseCat", kSS);
             Choose(d, "icCat", kCriminal);
         },
         kTheft, "reason.xml", QStringLiteral("reason.additem")},
        {"non-litigation business types", QStringLiteral("biztypefs"), QStringLiteral("s_l_case_biztype_fs"), 6007,
         [](QDialog *d, const QString &sName) { Type(d, "txtName", sName); }, kCounsel, "reason.xml",
         QStringLiteral("biztypefs.additem")},
        {"arbitration business types", QStringLiteral("biztypezc"), QStringLiteral("s_l_case_biztype_zc"), 6008,
         [](QDialog *d, const QString &sName) { Type(d, "txtName", sName); }, kLabour, "reason.xml",
         QStringLiteral("biztypezc.additem")},
    };
}

} // namespace

// Takes each pair through the same course: cancelled new, edit and view, several items in one
// dialog, a failing insert with a retry, an unknown GUID and the delete. Each part clears the
// recordings that it compares, and the counts are taken relative to the start, so the items left
// by one part do not disturb the next.
TEST_P(CaseClassOnInstalledEngine, EveryPairFollowsTheFrame)
{
    for (const Pair &p : Pairs()) {
        SCOPED_TRACE(p.name);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + p.table;
        const QString before = Value(count);
        const QString id = QString::number(p.id);
        notices.clear();
        rows.clear();
        // A value that no command answers, so the empty result expected below shows that the
        // command itself emptied it.
        QString result = QStringLiteral("stale");

        // Cancelled at once: nothing written, nothing told.
        EXPECT_EQ(Answer(Cmd(QStringLiteral("mgmt.new") + p.word), result,
                         {[&](QDialog *d) {
                             p.fill(d, QStringLiteral("未存"));
                             ExpectWhole(d, QString(QLatin1String(d->metaObject()->className()) + QStringLiteral("-new")));
                             Click(d, "cmdCancel");
                         }}),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(result, QString());
        EXPECT_EQ(Value(count), before);
        // An edit cancelled answers no row.
        EXPECT_EQ(Answer(Cmd(QStringLiteral("mgmt.edit") + p.word, {{"guid", p.stored}}), result,
                         {[](QDialog *d) {
                             ExpectWhole(d, QString(QLatin1String(d->metaObject()->className()) + QStringLiteral("-edit")));
                             Click(d, "cmdCancel");
                         }}),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(result, QString());
        // A view cannot be saved.
        EXPECT_EQ(Answer(Cmd(QStringLiteral("mgmt.view") + p.word, {{"guid", p.stored}}), result,
                         {[](QDialog *d) {
                             // The disabled button and the read-only box are both tested, as
                             // either one alone would still let a view look editable.
                             EXPECT_FALSE(FindControl<QPushButton>(d, "cmdOK")->isEnabled());
                             EXPECT_TRUE(FindControl<QLineEdit>(d, "txtName")->isReadOnly());
                             ExpectWhole(d, QString(QLatin1String(d->metaObject()->className()) + QStringLiteral("-view")));
                             Click(d, "cmdCancel");
                         }}),
                  RCR_RESULT_SUCCESS);
        EXPECT_EQ(result, QString());
        // Covers the three dialogs above together: a cancelled new, a cancelled edit and a view
        // tell nobody anything.
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();

        // Two added, then cancelled: both stay and both were told.
        EXPECT_EQ(Answer(Cmd(QStringLiteral("mgmt.new") + p.word), result,
                         {[&](QDialog *d) {
                             for (const QString &name : {QStringLiteral("甲一"), QStringLiteral("甲二")}) {
                                 p.fill(d, name);
                                 Click(d, "cmdAddNew");
                                 // An empty name box shows that the item was accepted and the form
                                 // made ready for the next one; after a refusal the typed name
                                 // would still stand there.
                                 EXPECT_EQ(FindControl<QLineEdit>(d, "txtName")->text(), QString());
                             }
                             Click(d, "cmdCancel");
                         }}),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(result, QString());
        // Cancelled is the answer of the dialog as a whole, not of its items: from 3 rows at the
        // start the table must now hold 5.
        EXPECT_EQ(Value(count).toInt(), before.toInt() + 2);
        ASSERT_EQ(notices.size(), 2);
        EXPECT_TRUE(notices[0].startsWith(id + QStringLiteral(" added {")));
        // Different notices mean different GUIDs, so the second item did not reuse the identity of
        // the first.
        EXPECT_NE(notices[0], notices[1]);

        // One added and then a second with OK: the answer is the second.
        notices.clear();
        rows.clear();
        ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.new") + p.word), result,
                        {[&](QDialog *d) {
                            p.fill(d, QStringLiteral("乙一"));
                            Click(d, "cmdAddNew");
                            p.fill(d, QStringLiteral("乙二"));
                            Click(d, "cmdOK");
                        }}))
            << host->GetLastError().toStdString();
        EXPECT_EQ(ColOf(result, QStringLiteral("_name_")), QStringLiteral("乙二"));
        ASSERT_EQ(notices.size(), 2);
        const QString second = ColOf(result, QStringLiteral("_guid_"));
        // The notice must carry the GUID of the answered row, and the row recorded with it must
        // equal the answer to the letter, so a listener and the caller see the same item.
        EXPECT_EQ(notices[1], id + QStringLiteral(" added ") + second);
        EXPECT_EQ(rows[1], result);
        EXPECT_EQ(Value(QStringLiteral("SELECT _name_ FROM ") + p.table + QStringLiteral(" WHERE _guid_ = $1"), {second}),
                  QStringLiteral("乙二"));

        // An add the database fails: its text in the dialog, which stays; the next OK sends the same GUID.
        const QString good = InstalledDefinition(p.file, p.addFunction);
        ASSERT_FALSE(good.isEmpty());
        // Work goes on a copy, because the good definition is needed for the retry. Reading from a
        // table such as s_l_case_category_gone makes the database itself fail, after the dialog's
        // own checks have passed.
        QString broken = good;
        broken.replace(QStringLiteral("FROM ") + p.table, QStringLiteral("FROM ") + p.table + QStringLiteral("_gone"));
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(p.addFunction, broken));
        notices.clear();
        messages.shown.clear();
        ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.new") + p.word), result,
                        {[&](QDialog *d) {
                            p.fill(d, QStringLiteral("丙"));
                            Click(d, "cmdOK");
                            // Still open after the first OK, with one message that has a text. The
                            // function is then repaired while the dialog is on screen, so the
                            // second OK repeats the add with the same input.
                            EXPECT_TRUE(d->isVisible());
                            ASSERT_EQ(messages.texts().size(), 1);
                            EXPECT_FALSE(messages.texts()[0].isEmpty());
                            ReplaceFunction(p.addFunction, good);
                            Click(d, "cmdOK");
                        }}));
        const QString retried = ColOf(result, QStringLiteral("_guid_"));
        // One notice and one row for two clicks on OK: the failed attempt left nothing behind and
        // told nobody.
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], id + QStringLiteral(" added ") + retried);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ") + p.table + QStringLiteral(" WHERE _name_ = '丙'")),
                  QStringLiteral("1"));
        messages.shown.clear();

        // An item that is not there opens no dialog.
        for (const char *op : {"mgmt.edit", "mgmt.view"}) {
            // Starts at -1 so that the 0 expected below must have been written by the call.
            int shown = -1;
            EXPECT_EQ(Answer(Cmd(QLatin1String(op) + p.word, {{"guid", QStringLiteral("{00000000-DEAD}")}}), result, {},
                             &shown),
                      RCR_RESULT_ERROR);
            EXPECT_EQ(shown, 0);
            EXPECT_EQ(result, ErrorRow(QStringLiteral("指定的项目没有找到。")));
        }
        // The same refusal through the host: Run gives false, and the message arrives as the
        // host's last error instead of an error row.
        EXPECT_FALSE(Run(Cmd(QStringLiteral("mgmt.edit") + p.word, {{"guid", QStringLiteral("{00000000-DEAD}")}}), result));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("指定的项目没有找到。"));

        // Deleted without a question: the GUID as XML, one notice without a row.
        notices.clear();
        rows.clear();
        // The second GUID names no row. Its delete succeeds and is told all the same, and its
        // ampersand and apostrophe show that the answer is escaped while the notice carries the
        // GUID as it is.
        for (const QString &guid : {retried, QStringLiteral("{A&'B}")}) {
            ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.del") + p.word, {{"guid", guid}}), result))
                << host->GetLastError().toStdString();
            QString escaped = guid;
            // The ampersand first, otherwise the one in the apostrophe's entity would be escaped
            // too.
            escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'\'', QStringLiteral("&apos;"));
            EXPECT_EQ(result, QString(QStringLiteral("<data><row><col name='guid' value='") + escaped +
                                      QStringLiteral("'/></row></data>")));
        }
        EXPECT_EQ(notices, QStringList({id + QStringLiteral(" deleted ") + retried, id + QStringLiteral(" deleted {A&'B}")}));
        EXPECT_EQ(rows, QStringList({QString(), QString()}));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ") + p.table + QStringLiteral(" WHERE _guid_ = $1"), {retried}),
                  QStringLiteral("0"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
}

// The seeded department holds the code SS. Each variant must be refused twice over: by the
// dialog's check, and by the database when the check lets it through. Only the stored form
// decides, so both layers must agree on upper case without outer blanks.
TEST_P(CaseClassOnInstalledEngine, ACodeIsOneCodeWhateverItsCaseAndSpaces)
{
    struct Case
    {
        const char *name;
        QString typed;
    };
    const Case cases[] = {
        {"lower case", QStringLiteral("ss")},
        {"a leading space", QStringLiteral(" SS")},
        {"a trailing space", QStringLiteral("SS ")},
    };
    const QString count = QStringLiteral("SELECT COUNT(*) FROM s_l_case_category");
    const QString before = Value(count);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Refused by the check, the focus back in the code box.
        messages.shown.clear();
        QString result;
        // True although nothing is stored, because Run counts a cancelled dialog as success. That
        // the code was refused is shown by the dialog staying open and by the message.
        EXPECT_TRUE(Run(Cmd(QStringLiteral("mgmt.newcasecat")), result,
                        {[&](QDialog *d) {
                            Type(d, "txtName", QStringLiteral("诉讼二部"));
                            Type(d, "txtID", c.typed);
                            FindControl<QCheckBox>(d, "chkCaseSS")->setChecked(true);
                            Click(d, "cmdOK");
                            EXPECT_TRUE(d->isVisible());
                            EXPECT_TRUE(d->focusWidget() == FindControl<QLineEdit>(d, "txtID"));
                            Click(d, "cmdCancel");
                        }}));
        EXPECT_EQ(messages.texts(), QStringList{mgmt::texts::kCaseCatCodeUsed});

        // With the check passed, the unique index refuses the same code with the same words.
        messages.shown.clear();
        // Called directly instead of through the host, since the host's library would use its own
        // helper with the real check.
        UncheckedCaseCatHelper helper;
        helper.SetHostObj(host.get());
        {
            // The driver has its own block, so it is gone before the next round of the loop
            // creates another one.
            ModalDriver driver({[&](QDialog *d) {
                Type(d, "txtName", QStringLiteral("诉讼二部"));
                Type(d, "txtID", c.typed);
                FindControl<QCheckBox>(d, "chkCaseSS")->setChecked(true);
                Click(d, "cmdOK");
                EXPECT_TRUE(d->isVisible());
                Click(d, "cmdCancel");
            }});
            ASSERT_TRUE(helper.AddItemUI({}, nullptr, &result)) << helper.GetLastError().toStdString();
        }
        EXPECT_EQ(messages.texts(), QStringList{mgmt::texts::kCaseCatCodeUsed});
    }
    // Three variants with two attempts each must leave the count where it was.
    EXPECT_EQ(Value(count), before);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();

    // A free code is stored in the one form, as code and as identifier.
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.newcasecat")), result,
                    {[](QDialog *d) {
                        Type(d, "txtName", QStringLiteral(" 知识产权部 "));
                        Type(d, "txtID", QStringLiteral(" ip "));
                        FindControl<QCheckBox>(d, "chkCaseFS")->setChecked(true);
                        Click(d, "cmdOK");
                    }}));
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    // The whole row as text, which fixes the column order too. No parent column appears for an
    // independent department, the ticked kind FS gives flag 2, and the sort key 9999 is filled in
    // though none was typed.
    EXPECT_EQ(result, QStringLiteral("<row><col name=\"_guid_\" value=\"") + guid +
                          QStringLiteral("\"/><col name=\"_uid_\" value=\"IP\"/><col name=\"_code_\" value=\"IP\"/>"
                                         "<col name=\"_name_\" value=\"知识产权部\"/><col name=\"_desc_\" value=\"\"/>"
                                         "<col name=\"case_type_flag\" value=\"2\"/><col name=\"index_str\" "
                                         "value=\"9999\"/></row>"));
    // COALESCE is needed because joining a NULL with the other texts would make the whole result
    // NULL.
    EXPECT_EQ(Value(QStringLiteral("SELECT _code_ || '/' || _uid_ || '/' || case_type_flag || '/' || "
                                   "COALESCE(_pguid_, 'none') FROM s_l_case_category WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("IP/IP/2/none"));
}

// One dialog adds two departments, a dependent one and then an independent one, so the test also
// covers how the form returns to its first state. The flag is a sum of the ticked kinds: SS counts
// 1, FS 2 and ZC 4.
TEST_P(CaseClassOnInstalledEngine, TheCaseKindsBelongToIndependentDepartments)
{
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.newcasecat")), result,
                    {[&](QDialog *d) {
                        auto *parent = FindControl<QComboBox>(d, "icParentCat");
                        auto *kinds = FindControl<QWidget>(d, "picCaseType");
                        // The independent entry first and chosen, the seeded departments after it.
                        EXPECT_EQ(ComboTexts(d, "icParentCat"),
                                  QStringList({QStringLiteral("（独立法律部门）"), QStringLiteral("诉讼部"),
                                               QStringLiteral("非诉讼业务部"), QStringLiteral("仲裁部")}));
                        EXPECT_EQ(parent->currentIndex(), 0);
                        EXPECT_TRUE(kinds->isVisible());
                        ExpectWhole(d, QStringLiteral("frmMgmtCaseCatItem-new"));
                        // Check 3, on the first case kind.
                        Type(d, "txtName", QStringLiteral("民事部"));
                        Type(d, "txtID", QStringLiteral("MS"));
                        // No kind is ticked yet, so this OK must be refused with the one message
                        // that the test expects in total.
                        Click(d, "cmdOK");
                        EXPECT_TRUE(d->focusWidget() == FindControl<QCheckBox>(d, "chkCaseSS"));
                        // Under another department the kinds are not asked; what was ticked still counts.
                        FindControl<QCheckBox>(d, "chkCaseZC")->setChecked(true);
                        // Index 1 is the seeded litigation department, right after the independent
                        // entry. The tick set before is hidden by this choice, yet the stored row
                        // below still has the flag 4.
                        parent->setCurrentIndex(1);
                        EXPECT_FALSE(kinds->isVisible());
                        ExpectWhole(d, QStringLiteral("frmMgmtCaseCatItem-sub"));
                        Click(d, "cmdAddNew");
                        // The next one: independent again, and the list holds the one just added.
                        EXPECT_EQ(parent->currentIndex(), 0);
                        EXPECT_TRUE(kinds->isVisible());
                        EXPECT_FALSE(FindControl<QCheckBox>(d, "chkCaseZC")->isChecked());
                        // Position 2 is directly behind its parent at 1, and one ideographic space
                        // marks the first level below it. The list was therefore read again after
                        // the add.
                        EXPECT_EQ(ComboTexts(d, "icParentCat").at(2), QStringLiteral("　民事部"));
                        Type(d, "txtName", QStringLiteral("刑事部"));
                        Type(d, "txtID", QStringLiteral("XS"));
                        FindControl<QCheckBox>(d, "chkCaseSS")->setChecked(true);
                        Click(d, "cmdOK");
                    }}));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请至少选择一种该法律部门适用的卷宗类型。")});
    const QString criminal = ColOf(result, QStringLiteral("_guid_"));
    // The first of the two: its parent is kSS, its flag 4 comes from the hidden tick, and it has
    // the default sort key.
    EXPECT_EQ(Value(QStringLiteral("SELECT _pguid_ || '/' || case_type_flag || '/' || index_str FROM "
                                   "s_l_case_category WHERE _code_ = 'MS'")),
              kSS + QStringLiteral("/4/9999"));
    // Also the second department of the dialog sorts after the numbered ones.
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(_pguid_, 'none') || '/' || case_type_flag || '/' || index_str "
                                   "FROM s_l_case_category WHERE _guid_ = $1"),
                    {criminal}),
              QStringLiteral("none/1/9999"));

    // In edit the place is fixed and the stored sort key kept.
    messages.shown.clear();
    // Editing adds FS to the stored SS, so the flag goes from 1 to 3, while the sort key 01 and
    // the missing parent stay as they were.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.editcasecat"), {{"guid", kSS}}), result,
                    {[](QDialog *d) {
                        EXPECT_FALSE(FindControl<QComboBox>(d, "icParentCat")->isEnabled());
                        EXPECT_TRUE(FindControl<QCheckBox>(d, "chkCaseSS")->isChecked());
                        EXPECT_FALSE(FindControl<QCheckBox>(d, "chkCaseFS")->isChecked());
                        EXPECT_EQ(FindControl<QLineEdit>(d, "txtID")->text(), QStringLiteral("SS"));
                        ExpectWhole(d, QStringLiteral("frmMgmtCaseCatItem-edit"));
                        // Its own code passes the check that leaves it out.
                        FindControl<QCheckBox>(d, "chkCaseFS")->setChecked(true);
                        Click(d, "cmdOK");
                    }}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT case_type_flag || '/' || index_str || '/' || COALESCE(_pguid_, 'none') "
                                   "FROM s_l_case_category WHERE _guid_ = $1"),
                    {kSS}),
              QStringLiteral("3/01/none"));
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.viewcasecat"), {{"guid", kSS}}), result,
                    {[](QDialog *d) {
                        EXPECT_FALSE(FindControl<QCheckBox>(d, "chkCaseSS")->isEnabled());
                        ExpectWhole(d, QStringLiteral("frmMgmtCaseCatItem-view"));
                    }}));
}

// Each slot reads the lookup list while its notice is being delivered. A listener that reloads on
// the notice would do the same, so the list must already be renewed by then; a refresh after the
// notice would give "missing" on the add.
TEST_P(CaseClassOnInstalledEngine, TheDepartmentListIsFreshBeforeTheNotice)
{
    QStringList seen;
    QObject::connect(listener, &DataChangeListener::DataAdded, &context,
                     [&](qint32 id, const QString &, const QString &) {
                         seen << QString::number(id) + (LookupList(QStringLiteral("s_l_case_category"))
                                                                .contains(QStringLiteral("海事部"))
                                                            ? QStringLiteral(" listed")
                                                            : QStringLiteral(" missing"));
                     });
    QObject::connect(listener, &DataChangeListener::DataUpdated, &context,
                     [&](qint32 id, const QString &, const QString &) {
                         // Looks for the new name, so a copy from before the edit, which still has
                         // the old name, counts as missing.
                         seen << QString::number(id) + (LookupList(QStringLiteral("s_l_case_category"))
                                                                .contains(QStringLiteral("海商部"))
                                                            ? QStringLiteral(" listed")
                                                            : QStringLiteral(" missing"));
                     });
    QObject::connect(listener, &DataChangeListener::DataDeleted, &context,
                     [&](qint32 id, const QString &, const QString &) {
                         // Here the sense is turned round: the name still being in the list would
                         // mean a stale copy.
                         seen << QString::number(id) + (LookupList(QStringLiteral("s_l_case_category"))
                                                                .contains(QStringLiteral("海商部"))
                                                            ? QStringLiteral(" listed")
                                                            : QStringLiteral(" gone"));
                     });
    // Read once before, so that a stale copy would be there to find.
    EXPECT_FALSE(LookupList(QStringLiteral("s_l_case_category")).contains(QStringLiteral("海事部")));
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.newcasecat")), result,
                    {[](QDialog *d) {
                        Type(d, "txtName", QStringLiteral("海事部"));
                        Type(d, "txtID", QStringLiteral("HS"));
                        FindControl<QCheckBox>(d, "chkCaseZC")->setChecked(true);
                        Click(d, "cmdOK");
                    }}));
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.editcasecat"), {{"guid", guid}}), result,
                    {[](QDialog *d) {
                        Type(d, "txtName", QStringLiteral("海商部"));
                        Click(d, "cmdOK");
                    }}));
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.delcasecat"), {{"guid", guid}}), result));
    // Add and edit both find the new name and the delete finds none, each with a single notice.
    EXPECT_EQ(seen, QStringList({QStringLiteral("6004 listed"), QStringLiteral("6004 listed"),
                                 QStringLiteral("6004 gone")}));
}

// Each case gives one department exactly one thing that names it and expects the same refusal for
// all five. The thing is removed again before the next case, so no case can pass because of a
// leftover from another.
TEST_P(CaseClassOnInstalledEngine, ADepartmentSomethingNamesIsKept)
{
    // The seeded business type names kFS and would block its delete by itself; without it the
    // sub-department is the only cause in the first case.
    Execute(QStringLiteral("DELETE FROM s_l_case_biztype_fs"));
    const QString child = QStringLiteral("{C0000000-0000-0000-0000-0000000000D1}");
    const QString lone = QStringLiteral("{C0000000-0000-0000-0000-0000000000D2}");
    // The child hangs under kFS from the start; the other department has no parent and nothing
    // that names it until a case sets it up.
    Execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _pguid_, _code_, _name_) VALUES "
                           "($1, $2, 'ZX', '执行组'), ($3, NULL, 'LX', '劳动部')"),
            {child, kFS, lone});
    struct Case
    {
        const char *name;
        QString setUp;
        QString tearDown;
    };
    const Case cases[] = {
        {"a sub-department", QString(), QStringLiteral("DELETE FROM s_l_case_category WHERE _guid_ = '") + child + u'\''},
        {"a case reason",
         QStringLiteral("INSERT INTO s_l_case_reason (_guid_, case_cat_guid, _name_) VALUES ('{R1}', '") + lone +
             QStringLiteral("', '劳动争议')"),
         QStringLiteral("DELETE FROM s_l_case_reason")},
        {"a non-litigation business type",
         QStringLiteral("INSERT INTO s_l_case_biztype_fs (_guid_, case_cat_guid, _name_) VALUES ('{B1}', '") + lone +
             QStringLiteral("', '法律顾问')"),
         QStringLiteral("DELETE FROM s_l_case_biztype_fs")},
        {"an arbitration business type",
         QStringLiteral("INSERT INTO s_l_case_biztype_zc (_guid_, case_cat_guid, _name_) VALUES ('{B2}', '") + lone +
             QStringLiteral("', '劳动仲裁')"),
         QStringLiteral("DELETE FROM s_l_case_biztype_zc")},
        {"a case",
         QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_category_guid) VALUES ('{K1}', '甲诉乙', '") + lone +
             QStringLiteral("')"),
         QStringLiteral("DELETE FROM d_case WHERE _guid_ = '{K1}'")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty setUp marks the sub-department case, which tests kFS with the child inserted
        // above. The other cases use the lone department.
        const QString guid = c.setUp.isEmpty() ? kFS : lone;
        if (!c.setUp.isEmpty())
            Execute(c.setUp);
        notices.clear();
        QString result;
        EXPECT_EQ(Answer(Cmd(QStringLiteral("mgmt.delcasecat"), {{"guid", guid}}), result), RCR_RESULT_ERROR);
        EXPECT_EQ(result, ErrorRow(QStringLiteral("该法律部门还有下级部门，或已被案由、业务类型、卷宗使用，不能删除。")));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_l_case_category WHERE _guid_ = $1"), {guid}),
                  QStringLiteral("1"));
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
        // For the first case this removes the child, which is what lets kFS be deleted at the end.
        Execute(c.tearDown);
    }
    // Nothing names them any more.
    for (const QString &guid : {kFS, lone}) {
        // The counterpart to the refusals: the same two departments go once nothing names them, so
        // it was the references that kept them. The notices were cleared in the last case, so
        // exactly these two remain.
        QString result;
        ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.delcasecat"), {{"guid", guid}}), result))
            << host->GetLastError().toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_l_case_category WHERE _guid_ = $1"), {guid}),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(notices, QStringList({QStringLiteral("6004 deleted ") + kFS, QStringLiteral("6004 deleted ") + lone}));
}

TEST_P(CaseClassOnInstalledEngine, ACategoryIsAddedWhereTheCommandAsks)
{
    struct Case
    {
        const char *name;
        QString cmd;
        // The index expected in the parent list: 0 is the independent entry, 1 the civil category
        // that follows it.
        int selected;
        QString stored;
    };
    const Case cases[] = {
        {"under the category of the command",
         Cmd(QStringLiteral("mgmt.newcasereasoncat"), {{"reason_cat_guid", kCivil}}), 1, kCivil},
        {"without a category", Cmd(QStringLiteral("mgmt.newcasereasoncat")), 0, QStringLiteral("<null>")},
        {"with an empty category", Cmd(QStringLiteral("mgmt.newcasereasoncat"), {{"reason_cat_guid", QString()}}), 0,
         QStringLiteral("<null>")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The number makes each name new, since the dialog refuses a category name that is already
        // stored.
        const QString name = QStringLiteral("物权纠纷") + QString::number(++n);
        QString result;
        ASSERT_TRUE(Run(c.cmd, result,
                        {[&](QDialog *d) {
                            EXPECT_EQ(d->windowTitle(), QStringLiteral("诉讼类卷宗案由分类"));
                            // As a tree reads: each child under its parent, the sequence text before the name.
                            if (n == 1) {
                                EXPECT_EQ(ComboTexts(d, "icParentCat"),
                                          QStringList({QStringLiteral("（独立分类）"), QStringLiteral("01 民事"),
                                                       QStringLiteral("　0101 合同纠纷"), QStringLiteral("02 刑事")}));
                            }
                            EXPECT_EQ(FindControl<QComboBox>(d, "icParentCat")->currentIndex(), c.selected);
                            EXPECT_EQ(FindControl<QLineEdit>(d, "txtIndexStr")->text(), QString());
                            if (n == 1)
                                ExpectWhole(d, QStringLiteral("frmMgmtReasonCatItem-new"));
                            Type(d, "txtName", QStringLiteral(" ") + name + QStringLiteral(" "));
                            // The outer blanks must go and the line break inside must be stored as
                            // carriage return and line feed, as the value read back below shows.
                            FindControl<QPlainTextEdit>(d, "txtDesc")->setPlainText(QStringLiteral(" 物权\n占有 "));
                            Click(d, "cmdOK");
                        }}))
            << host->GetLastError().toStdString();
        const QString guid = ColOf(result, QStringLiteral("_guid_"));
        // COALESCE writes the same marker that the case table holds, so a missing row and a NULL
        // parent compare alike here; the query by GUID below then needs the row to exist.
        EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(_pguid_, '<null>') FROM s_l_case_reason_cat WHERE _name_ = $1"),
                        {name}),
                  c.stored);
        EXPECT_EQ(Value(QStringLiteral("SELECT _desc_ FROM s_l_case_reason_cat WHERE _guid_ = $1"), {guid}),
                  QStringLiteral("物权\r\n占有"));
        // The notices add up over the rounds, so the last one is compared.
        EXPECT_EQ(notices.last(), QStringLiteral("6005 added ") + guid);
    }
    // Read as stored in edit and view; the place is fixed.
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.editcasereasoncat"), {{"guid", kContract}}), result,
                    {[](QDialog *d) {
                        EXPECT_EQ(FindControl<QLineEdit>(d, "txtName")->text(), QStringLiteral("合同纠纷"));
                        EXPECT_EQ(FindControl<QLineEdit>(d, "txtIndexStr")->text(), QStringLiteral("0101"));
                        EXPECT_EQ(FindControl<QComboBox>(d, "icParentCat")->currentText(), QStringLiteral("01 民事"));
                        EXPECT_FALSE(FindControl<QComboBox>(d, "icParentCat")->isEnabled());
                        EXPECT_FALSE(FindControl<QPushButton>(d, "cmdAddNew")->isVisible());
                        ExpectWhole(d, QStringLiteral("frmMgmtReasonCatItem-edit"));
                        // Typed with blanks and stored as 0102, while the parent, whose list is
                        // disabled in edit, remains the civil category.
                        Type(d, "txtIndexStr", QStringLiteral(" 0102 "));
                        Click(d, "cmdOK");
                    }}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT index_str || '/' || _pguid_ FROM s_l_case_reason_cat WHERE _guid_ = $1"),
                    {kContract}),
              QStringLiteral("0102/") + kCivil);
    EXPECT_EQ(notices.last(), QStringLiteral("6005 updated ") + kContract);
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.viewcasereasoncat"), {{"guid", kContract}}), result,
                    {[](QDialog *d) { ExpectWhole(d, QStringLiteral("frmMgmtReasonCatItem-view")); }}));
}

// The helper is driven directly so that the arguments of the name check can be recorded. The add
// function is broken first, to get a save that fails after its check has passed and then a second
// check for the same item.
TEST_P(CaseClassOnInstalledEngine, CategoryNamesAreCheckedLeavingOutTheCategoryItself)
{
    NotingReasonCatHelper helper;
    helper.SetHostObj(host.get());
    helper.SetDataChangeListener(listener);
    const QString good = InstalledDefinition("reason.xml", QStringLiteral("reasoncat.additem"));
    QString broken = good;
    broken.replace(QStringLiteral("FROM s_l_case_reason_cat"), QStringLiteral("FROM s_l_case_reason_cat_gone"));
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("reasoncat.additem"), broken));
    QString result;
    {
        // Four clicks on OK: the blank name is refused before a lookup, the used name by the
        // lookup, the free name by the broken insert, and the last click succeeds. That makes
        // three messages and three recorded checks.
        ModalDriver driver({[&](QDialog *d) {
            // Empty, used, then a free name whose add fails and is retried.
            Type(d, "txtName", QStringLiteral("   "));
            Click(d, "cmdOK");
            Type(d, "txtName", QStringLiteral(" 民事 "));
            Click(d, "cmdOK");
            Type(d, "txtName", QStringLiteral("行政"));
            Click(d, "cmdOK");
            EXPECT_TRUE(d->isVisible());
            ReplaceFunction(QStringLiteral("reasoncat.additem"), good);
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper.AddItemUI({}, nullptr, &result)) << helper.GetLastError().toStdString();
    }
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    ASSERT_EQ(messages.texts().size(), 3) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts()[0], QStringLiteral("请输入案由分类名称。"));
    EXPECT_EQ(messages.texts()[1], mgmt::texts::kReasonCatNameUsed);
    // Before the first save no GUID to leave out; the retry leaves out its own.
    EXPECT_EQ(helper.excluded, QStringList({QString(), QString(), guid}));
    EXPECT_EQ(Value(QStringLiteral("SELECT _name_ FROM s_l_case_reason_cat WHERE _guid_ = $1"), {guid}),
              QStringLiteral("行政"));

    // Renamed to another category's name, then kept unchanged.
    messages.shown.clear();
    helper.excluded.clear();
    {
        // An edit knows its GUID from the start, so both checks leave it out. The foreign name is
        // still refused, and the category's own name passes although it is stored.
        ModalDriver driver({[&](QDialog *d) {
            Type(d, "txtName", QStringLiteral("刑事"));
            Click(d, "cmdOK");
            Type(d, "txtName", QStringLiteral("行政"));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper.EditItemUI(guid, nullptr, &result)) << helper.GetLastError().toStdString();
    }
    EXPECT_EQ(messages.texts(), QStringList{mgmt::texts::kReasonCatNameUsed});
    EXPECT_EQ(helper.excluded, QStringList({guid, guid}));
}

// Three causes with a text of their own each. Every case works on a different category, so the
// rows set up can stay until the refusals have been checked.
TEST_P(CaseClassOnInstalledEngine, ACategoryIsDeletedOnlyWhenTheDatabaseSaysSo)
{
    // The seeded reasons would add a second cause to the contracts and the criminal category, and
    // the texts expected below could then not be tied to one cause.
    Execute(QStringLiteral("DELETE FROM s_l_case_reason"));
    struct Case
    {
        const char *name;
        QString guid;
        QString setUp;
        QString refusal;
    };
    const Case cases[] = {
        {"a sub-category", kCivil, QString(), QStringLiteral("该案由分类下还有子分类，不能删除。")},
        {"a case reason", kCriminal,
         QStringLiteral("INSERT INTO s_l_case_reason (_guid_, reason_cat_guid, _name_) VALUES ('{R1}', '") +
             kCriminal + QStringLiteral("', '盗窃')"),
         QStringLiteral("该案由分类下还有案由，不能删除。")},
        {"a case", kContract,
         QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_reason_cat_guid) VALUES ('{K1}', '甲诉乙', '") +
             kContract + QStringLiteral("')"),
         QStringLiteral("该案由分类已被卷宗使用，不能删除。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.setUp.isEmpty())
            Execute(c.setUp);
        QString result;
        EXPECT_EQ(Answer(Cmd(QStringLiteral("mgmt.delcasereasoncat"), {{"guid", c.guid}}), result), RCR_RESULT_ERROR);
        EXPECT_EQ(result, ErrorRow(c.refusal));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason_cat WHERE _guid_ = $1"), {c.guid}),
                  QStringLiteral("1"));
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    Execute(QStringLiteral("DELETE FROM d_case WHERE _guid_ = '{K1}'"));
    Execute(QStringLiteral("DELETE FROM s_l_case_reason"));
    // The contracts go before the civil category, because a parent with a sub-category is refused.
    for (const QString &guid : {kContract, kCivil, kCriminal}) {
        QString result;
        EXPECT_TRUE(Run(Cmd(QStringLiteral("mgmt.delcasereasoncat"), {{"guid", guid}}), result))
            << host->GetLastError().toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason_cat")), QStringLiteral("0"));
    EXPECT_EQ(notices.size(), 3);
}

// The pre-check function is replaced by one that answers a fixed row. A negative number refuses;
// no row, a code that is no number and a 0 with a text let the delete go on. The text counts only
// as the message of a refusal.
TEST_P(CaseClassOnInstalledEngine, ThePreCheckDecidesByItsCodeAlone)
{
    struct Case
    {
        const char *name;
        QString select;
        // What is expected: the category gone with a success, or kept with an error.
        bool deleted;
    };
    const Case cases[] = {
        {"no row", QStringLiteral("SELECT 1 AS result_code, 'x' AS result_str FROM s_l_case_reason_cat WHERE 1 = 0"), true},
        {"a code that is no number", QStringLiteral("SELECT 'abc' AS result_code, '不行' AS result_str"), true},
        {"code 0 with a text", QStringLiteral("SELECT 0 AS result_code, '不行' AS result_str"), true},
        {"a negative code", QStringLiteral("SELECT -2 AS result_code, '不能删除：<锁定>' AS result_str"), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString guid = QStringLiteral("{C0000000-0000-0000-0000-00000000E00") + QString::number(++n) + u'}';
        Execute(QStringLiteral("INSERT INTO s_l_case_reason_cat (_guid_, _name_) VALUES ($1, $2)"),
                {guid, QString(QStringLiteral("待删") + QString::number(n))});
        // The definition is put together as XML, so the SELECT is escaped; the angle brackets in
        // the last case's text would otherwise break it. The parameter guid is declared because
        // the command still passes it, though the fixed answers do not use it.
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
            QStringLiteral("reasoncat.canbedeleted"),
            QStringLiteral("<functiondef name=\"reasoncat.canbedeleted\"><paramdef><param name=\"guid\" type=\"text\" "
                           "value=\"\"/></paramdef><function name=\"public.getdata\"><param name=\"sql\">") +
                c.select.toHtmlEscaped() + QStringLiteral("</param></function></functiondef>")));
        QString result;
        EXPECT_EQ(Answer(Cmd(QStringLiteral("mgmt.delcasereasoncat"), {{"guid", guid}}), result),
                  c.deleted ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason_cat WHERE _guid_ = $1"), {guid}),
                  c.deleted ? QStringLiteral("0") : QStringLiteral("1"));
        if (!c.deleted) {
            // The brackets are plain in the database text and escaped in the answer, so a message
            // cannot break the error row.
            EXPECT_EQ(result, ErrorRow(QStringLiteral("不能删除：&lt;锁定&gt;")));
        }
    }
}

// The flag is read as bits: 1 for litigation, 2 for non-litigation, 4 for arbitration. Flag 6 is 2
// and 4, so that department appears in both business-type lists but not for case reasons; flag 7
// appears in all three and flag 0 in none.
TEST_P(CaseClassOnInstalledEngine, EachDialogOffersTheDepartmentsOfItsCaseKind)
{
    // The flags as the lookup list answers them; "abc" is no number and serves nothing.
    Execute(QStringLiteral("DELETE FROM s_l_case_reason"));
    // The rows that name departments are removed before the departments themselves, which go last.
    Execute(QStringLiteral("DELETE FROM s_l_case_biztype_fs"));
    Execute(QStringLiteral("DELETE FROM s_l_case_biztype_zc"));
    Execute(QStringLiteral("DELETE FROM s_l_case_category"));
    // The flag serves as code, name and sort key as well, so an entry such as F3 shows at once
    // which flag brought it into the list.
    for (const char *flag : {"1", "2", "4", "3", "6", "7", "0"}) {
        Execute(QStringLiteral("INSERT INTO s_l_case_category (_code_, _name_, index_str, case_type_flag) VALUES ($1, $2, $3, $4)"),
                {QString(QStringLiteral("F") + QLatin1String(flag)), QString(QStringLiteral("部门") + QLatin1String(flag)),
                 QLatin1String(flag), QString(QLatin1String(flag)).toInt()});
    }
    // Stored with 7, which would put it into all three lists. The changed lookup below answers abc
    // for it, so its absence from them shows that the dialogs go by the listed text.
    Execute(QStringLiteral("INSERT INTO s_l_case_category (_code_, _name_, index_str, case_type_flag) VALUES "
                           "('FX', '部门X', '8', 7)"));
    QString listed = InstalledDefinition("lookup.xml", QStringLiteral("s_l_case_category"));
    // Without this test a change in the definition's wording would turn the replacement into a
    // no-op.
    ASSERT_TRUE(listed.contains(QStringLiteral(", case_type_flag, tag")));
    // The column has to be text for the whole list once one row answers abc, hence the cast of the
    // other flags.
    listed.replace(QStringLiteral(", case_type_flag, tag"),
                   QStringLiteral(", CASE WHEN _code_ = 'FX' THEN 'abc' ELSE CAST(case_type_flag AS VARCHAR(8)) END "
                                  "AS case_type_flag, tag"));
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("s_l_case_category"), listed));
    // The list is fetched through the changed definition before the dialogs use it.
    ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("s_l_case_category"), QString(), true))
        << lookup->GetLastError().toStdString();

    struct Case
    {
        const char *name;
        QString cmd;
        // The business types start with an entry for no department; the case reasons have none,
        // because there the department is required.
        QStringList offered;
    };
    const Case cases[] = {
        {"case reasons: litigation", Cmd(QStringLiteral("mgmt.newcasereason")),
         {QStringLiteral("F1 部门1"), QStringLiteral("F3 部门3"), QStringLiteral("F7 部门7")}},
        {"non-litigation business types", Cmd(QStringLiteral("mgmt.newbiztypefs")),
         {QStringLiteral("（未指定）"), QStringLiteral("F2 部门2"), QStringLiteral("F3 部门3"), QStringLiteral("F6 部门6"),
          QStringLiteral("F7 部门7")}},
        {"arbitration business types: arbitration, not non-litigation", Cmd(QStringLiteral("mgmt.newbiztypezc")),
         {QStringLiteral("（未指定）"), QStringLiteral("F4 部门4"), QStringLiteral("F6 部门6"), QStringLiteral("F7 部门7")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        int shown = 0;
        EXPECT_TRUE(Run(c.cmd, result, {[&](QDialog *d) { EXPECT_EQ(ComboTexts(d, "icCaseCat"), c.offered); }}, &shown))
            << host->GetLastError().toStdString();
        // The comparison sits inside the act, so a dialog that did not open would otherwise pass
        // unnoticed.
        EXPECT_EQ(shown, 1);
    }
}

// The presets come in as options named like the columns. The first case keeps its preset parent;
// the other three lose it, by a change of category or because the parent belongs elsewhere. Both
// the answered row and the stored one are compared.
TEST_P(CaseClassOnInstalledEngine, AParentIsAlwaysAReasonOfTheChosenCategory)
{
    struct Case
    {
        const char *name;
        QString cmd;
        std::function<void(QDialog *)> act;
        QString parent;
        QString category;
    };
    const Case cases[] = {
        {"a parent in the preset category",
         Cmd(QStringLiteral("mgmt.newcasereason"), {{"reason_cat_guid", kContract}, {"case_cat_guid", kSS}, {"_pguid_", kLoan}}),
         [](QDialog *d) {
             // Only the reasons of the contracts are listed, the child indented below its parent.
             // The preset loan is therefore entry 1, behind the independent one.
             EXPECT_EQ(ComboTexts(d, "icParent"),
                       QStringList({QStringLiteral("（独立案由）"), QStringLiteral("1 借款合同纠纷"),
                                    QStringLiteral("　2 民间借贷纠纷")}));
             EXPECT_EQ(FindControl<QComboBox>(d, "icParent")->currentIndex(), 1);
             EXPECT_EQ(FindControl<QComboBox>(d, "icCaseCat")->currentText(), QStringLiteral("SS 诉讼部"));
         },
         kLoan, kContract},
        {"another category: its reasons, from the independent entry on",
         Cmd(QStringLiteral("mgmt.newcasereason"), {{"reason_cat_guid", kContract}, {"case_cat_guid", kSS}, {"_pguid_", kLoan}}),
         [](QDialog *d) {
             // Goes through icCat_Click, which reloads the parents and sets index 0. The loan
             // preset by the command must not survive as a parent in the criminal category.
             Choose(d, "icCat", kCriminal);
             EXPECT_EQ(ComboTexts(d, "icParent"), QStringList({QStringLiteral("（独立案由）"), QStringLiteral("3 盗窃罪")}));
             EXPECT_EQ(FindControl<QComboBox>(d, "icParent")->currentIndex(), 0);
         },
         QString(), kCriminal},
        {"a category without reasons: only the independent entry",
         Cmd(QStringLiteral("mgmt.newcasereason"), {{"reason_cat_guid", kContract}, {"case_cat_guid", kSS}, {"_pguid_", kLoan}}),
         [](QDialog *d) {
             // The reasons below the contracts do not count for the civil category above them, so
             // its list has just the independent entry.
             Choose(d, "icCat", kCivil);
             EXPECT_EQ(ComboTexts(d, "icParent"), QStringList{QStringLiteral("（独立案由）")});
             EXPECT_EQ(FindControl<QComboBox>(d, "icParent")->currentIndex(), 0);
         },
         QString(), kCivil},
        {"a preset parent of another category is dropped",
         Cmd(QStringLiteral("mgmt.newcasereason"), {{"reason_cat_guid", kContract}, {"case_cat_guid", kSS}, {"_pguid_", kTheft}}),
         [](QDialog *d) { EXPECT_EQ(FindControl<QComboBox>(d, "icParent")->currentIndex(), 0); }, QString(), kContract},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("新案由") + QString::number(++n);
        QString result;
        ASSERT_TRUE(Run(c.cmd, result,
                        {[&](QDialog *d) {
                            c.act(d);
                            Type(d, "txtName", name);
                            Click(d, "cmdOK");
                        }}))
            << host->GetLastError().toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(ColOf(result, QStringLiteral("_pguid_")), c.parent);
        // A NULL parent reads as an empty text here, so the cases can hold QString() for none. The
        // first part is then empty and the text begins with the slash.
        EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(_pguid_, '') || '/' || reason_cat_guid || '/' || case_cat_guid "
                                       "FROM s_l_case_reason WHERE _name_ = $1"),
                        {name}),
                  c.parent + u'/' + c.category + u'/' + kSS);
    }

    // Without options nothing is chosen, and the checks ask for department and category in turn.
    QString result;
    // Each click on OK brings one message in the order of the checks in ValidateInput, with one
    // gap filled in between. The parent list has no entries at all, as it is not loaded without a
    // category.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.newcasereason")), result,
                    {[](QDialog *d) {
                        EXPECT_EQ(FindControl<QComboBox>(d, "icCat")->currentIndex(), -1);
                        EXPECT_EQ(FindControl<QComboBox>(d, "icParent")->count(), 0);
                        Click(d, "cmdOK");
                        Type(d, "txtName", QStringLiteral("借款合同纠纷"));
                        Click(d, "cmdOK");
                        Choose(d, "icCaseCat", kSS);
                        Click(d, "cmdOK");
                        // The name typed is that of a loan reason under the contracts and is
                        // refused under the criminal category too, so the check does not stop at
                        // the category.
                        Choose(d, "icCat", kCriminal);
                        Click(d, "cmdOK");
                        Click(d, "cmdCancel");
                    }}));
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("请输入案由名称。"), QStringLiteral("请为该案由选择法律部门。"),
                                             QStringLiteral("请为该案由选择分类。"), mgmt::texts::kReasonNameUsed}));
}

TEST_P(CaseClassOnInstalledEngine, NamesAreUniqueWithinTheirOwnList)
{
    // A reason saved unchanged in edit; its department may change, its category and parent not.
    QString result;
    // Uses the child loan, so the fixed parent has a value that could be lost. The foreign name
    // belongs to another category and is refused; the reason's own name passes because the check
    // leaves its GUID out.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.editcasereason"), {{"guid", kPrivateLoan}}), result,
                    {[](QDialog *d) {
                        EXPECT_FALSE(FindControl<QComboBox>(d, "icCat")->isEnabled());
                        EXPECT_FALSE(FindControl<QComboBox>(d, "icParent")->isEnabled());
                        EXPECT_TRUE(FindControl<QComboBox>(d, "icCaseCat")->isEnabled());
                        EXPECT_EQ(FindControl<QComboBox>(d, "icParent")->currentText(), QStringLiteral("1 借款合同纠纷"));
                        Type(d, "txtName", QStringLiteral("盗窃罪"));
                        Click(d, "cmdOK");
                        Type(d, "txtName", QStringLiteral("民间借贷纠纷"));
                        Click(d, "cmdOK");
                    }}));
    EXPECT_EQ(messages.texts(), QStringList{mgmt::texts::kReasonNameUsed});
    EXPECT_EQ(Value(QStringLiteral("SELECT _pguid_ || '/' || reason_cat_guid FROM s_l_case_reason WHERE _guid_ = $1"),
                    {kPrivateLoan}),
              kLoan + u'/' + kContract);
    EXPECT_EQ(notices, QStringList{QStringLiteral("6006 updated ") + kPrivateLoan});

    // One name once in each business-type list; the department may be left unspecified.
    messages.shown.clear();
    notices.clear();
    // The arbitration list already holds this name from the seeds. The add must succeed
    // nevertheless, since the two business-type tables are checked apart, and the blanks around
    // the name must not be stored.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.newbiztypefs")), result,
                    {[](QDialog *d) {
                        EXPECT_EQ(FindControl<QComboBox>(d, "icCaseCat")->currentIndex(), 0);
                        Type(d, "txtName", QStringLiteral(" 劳动仲裁 "));
                        Click(d, "cmdOK");
                    }}));
    EXPECT_EQ(ColOf(result, QStringLiteral("_name_")), QStringLiteral("劳动仲裁"));
    EXPECT_EQ(ColOf(result, QStringLiteral("case_cat_guid")), QString());
    // The first command meets the seeded arbitration type, the second the non-litigation type
    // added just before. Both are cancelled after the refusal, which is why Run is true.
    for (const char *word : {"mgmt.newbiztypezc", "mgmt.newbiztypefs"}) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(Run(Cmd(QLatin1String(word)), result,
                        {[](QDialog *d) {
                            Type(d, "txtName", QStringLiteral("劳动仲裁"));
                            Click(d, "cmdOK");
                            EXPECT_TRUE(d->isVisible());
                            Click(d, "cmdCancel");
                        }}));
    }
    EXPECT_EQ(messages.texts(), QStringList({mgmt::texts::kBizTypeNameUsed, mgmt::texts::kBizTypeNameUsed}));
    // Only the accepted non-litigation type was told; the two refused adds brought no notice.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("6007 added "))) << notices[0].toStdString();
    // None, as the database keeps an empty text.
    const QString none = Value(QStringLiteral("SELECT COALESCE(case_cat_guid, '') FROM s_l_case_biztype_fs WHERE _name_ = '劳动仲裁'"));
    EXPECT_EQ(none, QString());

    // The department of a business type changes in edit.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("mgmt.editbiztypefs"), {{"guid", kCounsel}}), result,
                    {[](QDialog *d) {
                        EXPECT_EQ(FindControl<QComboBox>(d, "icCaseCat")->currentText(), QStringLiteral("FS 非诉讼业务部"));
                        // Entry 0 means no department, so the type that belonged to kFS must end
                        // up without one.
                        FindControl<QComboBox>(d, "icCaseCat")->setCurrentIndex(0);
                        Click(d, "cmdOK");
                    }}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(case_cat_guid, '') FROM s_l_case_biztype_fs WHERE _guid_ = $1"),
                    {kCounsel}),
              QString());
}

// First each item is refused with its own text, then the causes are removed and the same commands
// must succeed. The case table is walked twice for this.
TEST_P(CaseClassOnInstalledEngine, ReasonsAndBusinessTypesAreDeletedOnlyWhenTheDatabaseSaysSo)
{
    // All three kinds of item are named through the one column case_reason_guid, so the pre-checks
    // of the two business types look there too.
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_reason_guid) VALUES ('{K1}', '甲诉乙', $1), "
                           "('{K2}', '丙诉丁', $2), ('{K3}', '戊诉己', $3)"),
            {kTheft, kCounsel, kLabour});
    struct Case
    {
        const char *name;
        QString cmd;
        QString guid;
        QString table;
        QString refusal;
    };
    const Case cases[] = {
        {"a reason with a child reason", QStringLiteral("mgmt.delcasereason"), kLoan, QStringLiteral("s_l_case_reason"),
         QStringLiteral("该案由下还有下级案由，不能删除。")},
        {"a reason a case names", QStringLiteral("mgmt.delcasereason"), kTheft, QStringLiteral("s_l_case_reason"),
         QStringLiteral("该案由已被卷宗使用，不能删除。")},
        {"a non-litigation business type a case names", QStringLiteral("mgmt.delbiztypefs"), kCounsel,
         QStringLiteral("s_l_case_biztype_fs"), QStringLiteral("该业务类型已被卷宗使用，不能删除。")},
        {"an arbitration business type a case names", QStringLiteral("mgmt.delbiztypezc"), kLabour,
         QStringLiteral("s_l_case_biztype_zc"), QStringLiteral("该业务类型已被卷宗使用，不能删除。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        EXPECT_EQ(Answer(Cmd(c.cmd, {{"guid", c.guid}}), result), RCR_RESULT_ERROR);
        EXPECT_EQ(result, ErrorRow(c.refusal));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ") + c.table + QStringLiteral(" WHERE _guid_ = $1"), {c.guid}),
                  QStringLiteral("1"));
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    Execute(QStringLiteral("DELETE FROM d_case"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first item is kept by its child, not by a case, so the child must be deleted before
        // it. This gives one notice more than there are cases in the table.
        if (c.guid == kLoan) {
            QString result;
            ASSERT_TRUE(Run(Cmd(c.cmd, {{"guid", kPrivateLoan}}), result)) << host->GetLastError().toStdString();
        }
        QString result;
        ASSERT_TRUE(Run(Cmd(c.cmd, {{"guid", c.guid}}), result)) << host->GetLastError().toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ") + c.table + QStringLiteral(" WHERE _guid_ = $1"), {c.guid}),
                  QStringLiteral("0"));
    }
    // The full list in order, beginning with the child. Since it was empty after the refusals,
    // these five are the successful deletes.
    EXPECT_EQ(notices, QStringList({QStringLiteral("6006 deleted ") + kPrivateLoan, QStringLiteral("6006 deleted ") + kLoan,
                                    QStringLiteral("6006 deleted ") + kTheft, QStringLiteral("6007 deleted ") + kCounsel,
                                    QStringLiteral("6008 deleted ") + kLabour}));
}

// Joins the window, the command and the dialogs: a click on New in the window must open the right
// dialog for the node shown, and the notice of the save must bring the new row into the list.
TEST_P(CaseClassOnInstalledEngine, TheCaseReasonWindowShowsWhatTheDialogsStore)
{
    phost::RegisterMgmtWindows();
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("casereason.mgmt")))) << host->GetLastError().toStdString();
    frmCHLCaseReasonMgmt *w = nullptr;
    // The window is found among the open ones by its object name, as the command does not hand it
    // back. Hidden windows are passed over.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"frmCHLCaseReasonMgmt" && window->isVisible())
            w = qobject_cast<frmCHLCaseReasonMgmt *>(window);
    }
    ASSERT_NE(w, nullptr);
    // Selects the node by its key, the letter K and the ID, then refreshes and checks that the
    // list belongs to that node. If the node were not in the tree, the list's ID would not match.
    const auto read = [w](const QString &sID) {
        auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("K") + sID)
                tree->setCurrentItem(*it);
        }
        FindControl<QPushButton>(w, "cmdRefresh")->click();
        EXPECT_EQ(w->ShownListID(), sID);
    };
    struct Step
    {
        const char *name;
        // A category's GUID for the case reasons. @02 and @03 are the nodes whose New opens the
        // non-litigation and the arbitration business types.
        QString node;
        std::function<void(QDialog *)> fill;
        QString notice;
    };
    const Step steps[] = {
        {"a case reason of the shown category", kContract,
         [](QDialog *d) {
             // The dialog takes over the node shown in the window; the indentation marks the
             // contracts as a sub-category.
             EXPECT_EQ(FindControl<QComboBox>(d, "icCat")->currentText(), QStringLiteral("　0101 合同纠纷"));
             Type(d, "txtName", QStringLiteral("保证合同纠纷"));
             Choose(d, "icCaseCat", kSS);
         },
         QStringLiteral("6006")},
        {"a non-litigation business type", QStringLiteral("@02"),
         [](QDialog *d) { Type(d, "txtName", QStringLiteral("尽职调查")); }, QStringLiteral("6007")},
        {"an arbitration business type", QStringLiteral("@03"),
         [](QDialog *d) { Type(d, "txtName", QStringLiteral("商事仲裁")); }, QStringLiteral("6008")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(read(step.node));
        notices.clear();
        rows.clear();
        {
            // Set up before the click, because the click does not return until the dialog is
            // closed.
            ModalDriver driver({[&](QDialog *d) {
                step.fill(d);
                Click(d, "cmdOK");
            }});
            FindControl<QPushButton>(w, "cmdNew")->click();
            EXPECT_EQ(driver.shown, 1);
        }
        ASSERT_EQ(notices.size(), 1) << host->GetLastError().toStdString();
        EXPECT_TRUE(notices[0].startsWith(step.notice + QStringLiteral(" added "))) << notices[0].toStdString();
        // The notice has three parts divided by blanks, such as "6006 added" and the GUID; part 2,
        // counted from 0, is the GUID.
        const QString added = notices[0].section(u' ', 2);
        // Read again by the window on the notice: the new row is listed.
        EXPECT_EQ(w->ShownListID(), step.node);
        // Looked up without another refresh by the test, so the window must have reloaded the list
        // by itself.
        EXPECT_NE(FindControl<PucDataList>(w, "pdlList")->GetReportRecordByKeyValue(added), nullptr) << added.toStdString();
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    w->close();
    // Deleted here, while the fixture still holds the host that the window was opened from.
    delete w;
}

// The TEST_P bodies run once for each backend given here, each time with a fresh fixture and
// therefore with the seeds put in anew.
INSTANTIATE_TEST_SUITE_P(Backends, CaseClassOnInstalledEngine, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
