// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's reference tab through the host, the second case library, the real helper and its
// two dialogs, on a seeded firm database of both backends: an own entry, a library material and a
// reference case added, one edited and deleted, the tab's list following each change notice. A
// stand-in library answers the material and case finders ahead of the library.
#include "Case2DataClasses.h"
#include "CaseClassFactory.h"
#include "CaseLib2.h"
#include "ICaseMatDialog.h"
#include "ICaseMatHelper.h"
#include "frmCaseMaterial.h"
#include "frmCaseMaterial_Lib.h"

#include "MatLib.h"

#include "CaseItemTestSupport.h"
#include "HostTestSupport.h"

#include "CaseMaterialPage.h"
#include "clsBuiltInCmdHandlerLib.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"

#include "PcuCommand.h"
#include "PdsLookupDataMgr.h"
#include "PucBlockTextInput.h"
#include "PucCaseInput.h"
#include "PucMenuButton.h"

#include "DbRecordset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Works the reference tab as a user would, through its menu entries and buttons, and checks the
// tree, the database rows and the messages. SetUp seeds one library material, loads the lookup
// lists, swaps the class factories and starts the command libraries; TearDown takes this down
// again. A test fills RefFinderStandIn::answers before choosing an entry that needs a finder, and
// WithDialog fills the modal dialog that then opens. Tests that need another set of libraries call
// StartLibs before ShowTab.
const QString kMat = QStringLiteral("{CA5E8500-0000-0000-0000-000000000201}");
const QString kFirmGroup = QStringLiteral("{CA5E8500-0000-0000-0000-000000000301}");

// The material library's and the case finder's commands as their windows would answer them.
class RefFinderStandIn : public clsBuiltInCmdHandlerLib
{
public:
    // Static, because the host creates the library through a factory and the tests hold no pointer
    // to it. The key is the command's name and the value the XML it answers; SetUp empties the
    // map.
    static inline std::map<QString, QString> answers;

    RefFinderStandIn()
        : clsBuiltInCmdHandlerLib(QStringLiteral("finders"),
                                  EngineIdentity{QStringLiteral("Case2Tests"), QStringLiteral("RefFinderStandIn"),
                                                 QStringLiteral("查找替身"), -1})
    {
        for (const char *name : {"mat.find", "case.find"}) {
            m_cmdTable.Add({QString::fromLatin1(name), true, {},
                            [](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *) {
                                result = answers[cmd.NormalName()];
                                // A command without an answer counts as cancelled by the user.
                                // Looking it up with [] gives an empty string for a missing name.
                                return result.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
                            }});
        }
    }
    QString ModuleGUID() const override { return QStringLiteral("{CA5E8500-0000-0000-0000-000000000F1D}"); }
    bool GetLookupDataList(QString &sLookDataList) override
    {
        // An empty list with a true return: this library has no lookup lists of its own, and that
        // is no error.
        sLookDataList = QStringLiteral("<list/>");
        return true;
    }
};

// Orders expected titles with the same sort Titles uses, so the two lists compare equal whatever
// order the tree shows.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// The row with index 0 holds the column's caption and the row with index 1 the picked GUID, so a
// reader that took the first row would get "标题" in place of a GUID.
QString foundRow(const QString &guid)
{
    return QStringLiteral("<data><row index='0'><col name='_guid_' value='标题'/></row>"
                          "<row index='1'><col name='_guid_' value='%1'/></row></data>")
        .arg(guid);
}

class CaseMatEndToEnd : public CaseItemOnFirmDatabase
{
protected:
    void SetUp() override
    {
        useOwnPages = true;
        // A fatal failure inside a called function returns from that function alone; the wrapper
        // makes this one stop as well, before it uses a host that may not exist.
        ASSERT_NO_FATAL_FAILURE(CaseItemOnFirmDatabase::SetUp());
        execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _name_, path_str) VALUES ($1, '本所资料', 'E0000001')"),
                {kFirmGroup});
        execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_id, mat_name, mat_desc, group_guid) "
                               "VALUES ($1, 'M1', '民法典合同编', '第四百六十三条……', $2)"),
                {kMat, kFirmGroup});
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        // The lists are loaded by name, and a failure prints the name and the manager's error. The
        // last one, s_s_case_ref_category, is the list from which frmCaseMaterial_Lib fills its
        // category combo.
        for (const char *list : {"s_s_case_type", "s_s_case_status", "s_s_case_charge_type", "s_s_case_abroad_type",
                                 "s_l_case_phase", "s_l_case_role_type", "s_s_case_contact_type",
                                 "s_s_case_contact_side", "s_s_doc_type", "s_s_doc_category", "s_s_doc_file_type",
                                 "s_s_app_type", "s_s_emp_type", "s_s_contact_gender", "s_s_contact_customer_type",
                                 "s_s_trans_type", "s_s_case_ref_type", "s_s_case_ref_category"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list << lookup->GetLastError().toStdString();

        // SetFactory returns the factory it replaces. All three are kept, because they are shared
        // by the whole process and TearDown has to put them back for other tests.
        previousHelper = CaseClassFactory<ICaseMatHelper>::SetFactory({});
        previousItem = CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::SetFactory({});
        previousLib = CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::SetFactory({});
        RegisterCase2DataClasses();
        RefFinderStandIn::answers.clear();
        // The shipped configuration files are copied into the test's directory, which is the one
        // StartLibs hands on; their names there match the cfgfile values. QFile::copy fails if the
        // target exists.
        for (const char *cfg : {"caselib2.cfg", "matlib.cfg"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + QLatin1String(cfg),
                                    dir.path() + u'/' + QLatin1String(cfg)));
        QFile finders(dir.path() + QStringLiteral("/finders.cfg"));
        ASSERT_TRUE(finders.open(QIODevice::WriteOnly));
        // The section's id equals the name RefFinderStandIn gives its base class. The file is
        // closed before StartLibs runs, so that its content is on disk when the library is
        // started.
        finders.write("<config><section id='finders'/></config>");
        finders.close();
        ASSERT_NO_FATAL_FAILURE(StartLibs(true));
    }

    void TearDown() override
    {
        // SetUp may have stopped before a host existed. The libraries go before the factories are
        // put back and before the base class takes down the rest.
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        CaseClassFactory<ICaseMatHelper>::SetFactory(previousHelper);
        CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::SetFactory(previousItem);
        CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::SetFactory(previousLib);
        CaseItemOnFirmDatabase::TearDown();
    }

    // The libraries anew: the finders' stand-in (when asked for) ahead of the second case library,
    // and the material library behind them when asked for.
    void StartLibs(bool bWithFinders, bool bWithMatLib = false)
    {
        // SetUp has already started one set, so a test that calls this again must first drop the
        // old libraries.
        host->GetCHLMgr()->RemoveAllLibs();
        pelk::ComponentFactory &factory = host->GetComponentFactory();
        factory.RegisterBuiltIn(QStringLiteral("RefFinderStandIn"), [] { return new RefFinderStandIn; });
        factory.RegisterBuiltIn(QStringLiteral("CaseLib2"), [] { return new CaseLib2; });
        factory.RegisterBuiltIn(QStringLiteral("MatLib"), [] { return new MatLib; });
        // A library that is not asked for adds an empty string and so drops out of the joined XML;
        // the order of joining is finders, CaseLib2, materials.
        const QString finders =
            bWithFinders ? HostFixture::LibXml(QStringLiteral("RefFinderStandIn"), {QStringLiteral("cfgfile=finders.cfg")}) : QString();
        const QString materials =
            bWithMatLib ? HostFixture::LibXml(QStringLiteral("MatLib"), {QStringLiteral("cfgfile=matlib.cfg")}) : QString();
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(),
            finders + HostFixture::LibXml(QStringLiteral("CaseLib2"), {QStringLiteral("cfgfile=caselib2.cfg")}) + materials));
    }

    void ShowTab()
    {
        // OpenCase answers with an error text, so an empty string is success.
        ASSERT_EQ(OpenCase(kCase), QString());
        Window()->show();
        Window()->resize(900, 640);
        // The index counts from zero: the reference tab is the sixth. The events are processed
        // afterwards so that work queued by the switch is done before a test looks at the list.
        Window()->TabStrip()->setCurrentIndex(5);
        QApplication::processEvents();
    }

    // Reports a missing widget with EXPECT_NE, since the ASSERT macros cannot be used in a
    // function that returns a value.
    template <class T = QWidget>
    T *Ctl(const char *name) const
    {
        T *found = Window()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The entries the tab's list shows under their category folders, sorted: entries added within one
    // second have no order of their own.
    QStringList Titles() const
    {
        QStringList titles;
        // The iterator walks the whole tree, children of collapsed folders included, so the result
        // does not depend on what is expanded.
        for (QTreeWidgetItemIterator it(Ctl<QTreeWidget>("tvMaterial")); *it; ++it) {
            if (!(*it)->data(0, CaseMaterialPage::FolderRole).toBool())
                titles << (*it)->text(0);
        }
        titles.sort();
        return titles;
    }

    // The tree stores an entry's key as "K" followed by its GUID. If no item matches, the current
    // item stays as it is.
    void Select(const QString &guid)
    {
        auto *tree = Ctl<QTreeWidget>("tvMaterial");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, CaseMaterialPage::KeyRole).toString() == QStringLiteral("K") + guid)
                tree->setCurrentItem(*it);
        }
    }

    // Runs the action; the modal dialog it opens gets the visit, and is cancelled if the visit left
    // it open, so that nothing waits.
    template <class Dialog>
    bool WithDialog(const std::function<void()> &action, const std::function<void(Dialog &)> &visit)
    {
        bool seen = false;
        // The timer is queued before the action, which blocks in the dialog's own event loop; that
        // loop fires the timer while the dialog is the active modal widget. Another kind of dialog
        // is not visited, and the result is then false.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            visit(*dialog);
            // An accepted dialog is hidden by now, so a visible one was left open by the visit or
            // refused its OK.
            if (dialog->isVisible())
                dialog->cmdCancel->click();
        });
        action();
        return seen;
    }

    // Triggers the menu entry's action directly, without opening the menu, which would wait for
    // input.
    void Choose(const char *key)
    {
        PucMenuItem *entry = Ctl<PucMenuButton>("cmdAddMaterial")->Item(QString::fromLatin1(key));
        ASSERT_NE(entry, nullptr) << key;
        entry->Action()->trigger();
    }

    // Reads the GUID from the table and not from the tree. The title is bound as a parameter, so
    // its apostrophes need no escaping; no matching row gives an empty string.
    QString GuidOf(const QString &title)
    {
        const auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT _guid_ FROM d_case_ref WHERE case_guid = $1 AND ref_title = $2"), {kCase, title}});
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    CaseClassFactory<ICaseMatHelper>::Factory previousHelper;
    CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::Factory previousItem;
    CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::Factory previousLib;
};

} // namespace

// One long scenario in which each step builds on the rows left by the one before: the list grows
// from none to three entries, one is renamed, and two remain.
TEST_P(CaseMatEndToEnd, TheTabAddsEditsAndDeletesReferences)
{
    ASSERT_NO_FATAL_FAILURE(ShowTab());
    EXPECT_TRUE(Titles().isEmpty());

    // An own entry through the entry dialog, its case given and locked.
    EXPECT_TRUE(WithDialog<frmCaseMaterial>([&] { Choose("NEW"); }, [](frmCaseMaterial &d) {
        EXPECT_TRUE(d.pciCaseID->CaseIdEdit()->isReadOnly());
        EXPECT_EQ(d.pciCaseID->CaseID(), QStringLiteral("2024-0001"));
        const int type = d.icRefType->findText(QStringLiteral("文字资料"));
        d.icRefType->setCurrentIndex(type);
        // QComboBox emits activated when the user picks an entry, not on setCurrentIndex, so the
        // test raises it by hand.
        Q_EMIT d.icRefType->activated(type);
        d.txtTitle->setText(QStringLiteral("合同法司法解释'二'"));
        d.pbtDesc->SetText(QStringLiteral("第一条……"));
        d.cmdOK->click();
        EXPECT_TRUE(d.InputOK());
    }));
    // The title holds apostrophes on purpose: it has to come back unchanged from the SQL that
    // stores and reads it.
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("合同法司法解释'二'")});
    const QString own = GuidOf(QStringLiteral("合同法司法解释'二'"));
    ASSERT_FALSE(own.isEmpty());

    // A library material picked in the finder, its category in the library dialog.
    RefFinderStandIn::answers[QStringLiteral("mat.find")] = foundRow(kMat);
    EXPECT_TRUE(WithDialog<frmCaseMaterial_Lib>([&] { Choose("LIB"); }, [](frmCaseMaterial_Lib &d) {
        EXPECT_TRUE(d.pciCaseID->CaseIdEdit()->isReadOnly());
        d.icRefCategory->setCurrentIndex(d.icRefCategory->findText(QStringLiteral("法律法规")));
        d.cmdOK->click();
    }));
    EXPECT_EQ(Titles(), Sorted({QStringLiteral("合同法司法解释'二'"), QStringLiteral("民法典合同编")}));
    // The same material again is refused with its text, and the list stays.
    EXPECT_TRUE(WithDialog<frmCaseMaterial_Lib>([&] { Choose("LIB"); }, [](frmCaseMaterial_Lib &d) {
        // A valid category is chosen so that the dialog accepts; the refusal then comes from the
        // duplicate and not from the dialog's own check.
        d.icRefCategory->setCurrentIndex(0);
        d.cmdOK->click();
    }));
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(messages.texts().back().contains(QStringLiteral("该资料目前已经添加到卷宗中。"))) << messages.texts().back().toStdString();
    EXPECT_EQ(Titles().size(), 2);

    // A reference case picked in the case finder.
    RefFinderStandIn::answers[QStringLiteral("case.find")] = foundRow(kOtherCase);
    // No dialog is expected here, so WithDialog is not used: the finder's answer alone adds the
    // entry. Its title joins the case number and the case name with a space.
    Choose("CASE");
    EXPECT_EQ(Titles(), Sorted({QStringLiteral("合同法司法解释'二'"), QStringLiteral("民法典合同编"),
                                QStringLiteral("2024-0002 另一卷宗")}));

    // The own entry edited: the list shows the stored title.
    Select(own);
    EXPECT_TRUE(WithDialog<frmCaseMaterial>([&] { Ctl<QPushButton>("cmdEditMaterial")->click(); }, [](frmCaseMaterial &d) {
        EXPECT_EQ(d.txtTitle->text(), QStringLiteral("合同法司法解释'二'"));
        d.txtTitle->setText(QStringLiteral("合同编通则解释"));
        d.cmdOK->click();
    }));
    EXPECT_TRUE(Titles().contains(QStringLiteral("合同编通则解释")));
    EXPECT_FALSE(Titles().contains(QStringLiteral("合同法司法解释'二'")));
    // A cancelled edit changes nothing and tells nothing.
    const qsizetype shown = messages.texts().size();
    Select(own);
    // The visit does not press OK, so WithDialog cancels the dialog and the new title must not be
    // stored.
    EXPECT_TRUE(WithDialog<frmCaseMaterial>([&] { Ctl<QPushButton>("cmdEditMaterial")->click(); },
                                            [](frmCaseMaterial &d) { d.txtTitle->setText(QStringLiteral("不要")); }));
    EXPECT_TRUE(Titles().contains(QStringLiteral("合同编通则解释")));
    EXPECT_EQ(messages.texts().size(), shown);

    // Deleted after the question.
    messages.answer = pelk::MessageAnswer::Yes;
    Select(own);
    // The confirming question gets the Yes set above.
    Ctl<QPushButton>("cmdDelMaterial")->click();
    EXPECT_EQ(Titles(), Sorted({QStringLiteral("民法典合同编"), QStringLiteral("2024-0002 另一卷宗")}));
    // Counts the rows as well, which shows that the entry has left the table and not just the
    // list.
    const auto rs = conn.execute(pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_case_ref WHERE case_guid = $1"), {kCase}});
    EXPECT_EQ(rs->field(0).value().toLongLong(), 2);
}

TEST_P(CaseMatEndToEnd, WithoutAMaterialFinderTheLibraryEntryIsRefusedCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartLibs(false));
    ASSERT_NO_FATAL_FAILURE(ShowTab());
    Choose("LIB");
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(messages.texts().back().startsWith(QStringLiteral("系统不支持该命令："))) << messages.texts().back().toStdString();
    EXPECT_TRUE(Titles().isEmpty());
}

TEST_P(CaseMatEndToEnd, ALibraryBookOpensAsItsPagePreparedByTheMaterialLibrary)
{
    execute(QStringLiteral("UPDATE d_mat SET mat_type = 1, mat_author = '全国人大', mat_isbn = '978-7-5216' "
                           "WHERE _guid_ = $1"),
            {kMat});
    // Points the system data folder at the source tree, where the page's stylesheet is found.
    option.SetOption(QStringLiteral("sysdatafolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                     QStringLiteral("general"), QStringLiteral("system"));
    QString temp;
    ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
    // The folder must exist before the page is written into it.
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_NO_FATAL_FAILURE(StartLibs(true, true));
    ASSERT_NO_FATAL_FAILURE(ShowTab());
    RefFinderStandIn::answers[QStringLiteral("mat.find")] = foundRow(kMat);
    EXPECT_TRUE(WithDialog<frmCaseMaterial_Lib>([&] { Choose("LIB"); }, [](frmCaseMaterial_Lib &d) {
        d.icRefCategory->setCurrentIndex(d.icRefCategory->findText(QStringLiteral("法律法规")));
        d.cmdOK->click();
    }));
    const QString ref = GuidOf(QStringLiteral("民法典合同编"));
    ASSERT_FALSE(ref.isEmpty());

    Select(ref);
    Ctl<QPushButton>("cmdViewMaterial")->click();
    // Comparing with an empty list, and not just testing for emptiness, prints an unexpected
    // message when the check fails.
    EXPECT_EQ(messages.texts(), QStringList());
    // The book's page through the system data folder's stylesheet, not its XML.
    const QString page = Ctl<QTextBrowser>("webMaterialPreview")->toPlainText();
    // The label "书号ISBN" is not in the seeded row, so finding it shows that the page was rendered
    // and not merely that the data was printed.
    for (const char *shown : {"民法典合同编", "全国人大", "978-7-5216", "书号ISBN", "第四百六十三条……"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("xml-stylesheet"))) << page.toStdString();
    auto *tab = Window()->findChild<CaseMaterialPage *>();
    ASSERT_NE(tab, nullptr);
    const QString file = QUrl(tab->WebLocation()).toLocalFile();
    // The page has to lie in the temp folder and be registered with the host as a temporary file.
    EXPECT_TRUE(file.startsWith(QDir::cleanPath(temp) + u'/')) << file.toStdString();
    EXPECT_TRUE(host->Registries().IsRegisteredTempFile(file)) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseMatEndToEnd, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
