// SPDX-License-Identifier: GPL-3.0-or-later
// The contacts of a case on a seeded firm database, both backends: the case contact data class with
// its dialog driven offscreen, through the case commands and alone, the rows the database functions
// answer and store, the notices, the lead lawyer's guard, the one-contact-once index and its upgrade.
#include "CaseCmdTestFixture.h"
#include "CaseDialogTestSupport.h"
#include "CaseContactRules.h"
#include "clsCaseContactHelper.h"
#include "frmCaseContactNew.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "SeededFirmDatabase.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"

#include "PucContactSelector.h"

#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <map>

namespace {

bool Has(QWidget *dialog, const char *combo, const QString &sId)
{
    auto *box = Ctl<QComboBox>(dialog, combo);
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i, Qt::UserRole + 101).toString() == u'K' + sId)
            return true;
    return false;
}

const QString kClient = CaseCmdsOnFirmDatabase::Guid('D', 1);
const QString kOpposing = CaseCmdsOnFirmDatabase::Guid('D', 2);
const QString kJudge = CaseCmdsOnFirmDatabase::Guid('D', 3);
const QString kOtherJudge = CaseCmdsOnFirmDatabase::Guid('D', 4);
const QString kPersonA = CaseCmdsOnFirmDatabase::Guid('D', 5);
const QString kPersonB = CaseCmdsOnFirmDatabase::Guid('D', 6);
const QString kMisc = CaseCmdsOnFirmDatabase::Guid('D', 7);
const QString kClerkContact = CaseCmdsOnFirmDatabase::Guid('D', 8);
const QString kOtherEmpContact = CaseCmdsOnFirmDatabase::Guid('D', 9);
const QString kFive = CaseCmdsOnFirmDatabase::Guid('A', 5);
const QString kSix = CaseCmdsOnFirmDatabase::Guid('A', 6);
const QString kSeven = CaseCmdsOnFirmDatabase::Guid('A', 7);

// The own case holds its lead lawyer (the administrator), the client, an opposing party, an
// assistant (the clerk), a judge and a contact of type "其他" on the neutral side.
class CaseContactOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        CaseClassFactory<ICaseContactHelper>::SetFactory([] { return std::make_unique<clsCaseContactHelper>(); });
        for (const char *list : {"s_s_case_contact_type", "s_s_case_contact_side"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name) VALUES "
                               "($1, 'C1', 1, 0, '甲公司'), ($2, 'C2', 1, 0, '乙公司'), ($3, 'C3', 0, 1, '张法官'), "
                               "($4, 'C4', 0, 1, '李法官'), ($5, 'C5', 0, 0, '赵一'), ($6, 'C6', 0, 0, '钱二'), "
                               "($7, 'C7', 0, 0, '孙三'), ($8, 'C8', 0, 0, '李助理'), ($9, 'C9', 0, 0, '王律师')"),
                {kClient, kOpposing, kJudge, kOtherJudge, kPersonA, kPersonB, kMisc, kClerkContact, kOtherEmpContact});
        Execute(QStringLiteral("UPDATE d_emp SET contact_guid = $1 WHERE _guid_ = $2"), {kClerkContact, kClerkEmp});
        Execute(QStringLiteral("UPDATE d_emp SET contact_guid = $1 WHERE _guid_ = $2"), {kOtherEmpContact, kOtherEmp});
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        adminContact = Scalar(QStringLiteral("SELECT contact_guid FROM d_emp WHERE _guid_ = $1"), {kAdminEmp});
        ASSERT_FALSE(adminContact.isEmpty());
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, emp_guid, case_contact_type, "
                               "case_contact_side) VALUES ($1, $2, $3, 1, 1), ($1, $4, NULL, 4, 1), ($1, $5, NULL, 44, 2), "
                               "($1, $6, $7, 3, 1), ($1, $8, NULL, 102, 0), ($1, $9, NULL, 1000, 0)"),
                {kOwnCase, adminContact, kAdminEmp, kClient, kOpposing, kClerkContact, kClerkEmp, kJudge, kMisc});
        AddCase(kFive, QStringLiteral("K2701"), kAdminEmp);
        AddCase(kSix, QStringLiteral("K27012"), kAdminEmp);
        AddCase(kSeven, QStringLiteral("K270123"), kAdminEmp);
    }

    QString Scalar(const QString &sSql, const QVariantList &cValues)
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    // The contact's entries in the case as "type side emp", in type order.
    QStringList Entries(const QString &sContact, const QString &sCase = kOwnCase)
    {
        QStringList entries;
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT case_contact_type, case_contact_side, COALESCE(emp_guid, '') FROM d_case_contact "
                                "WHERE case_guid = $1 AND contact_guid = $2 ORDER BY case_contact_type"),
                 {sCase, sContact}});
             !rs->atEnd(); rs->moveNext())
            entries.append(QStringLiteral("%1 %2 %3")
                               .arg(rs->field(0).value().toString(), rs->field(1).value().toString(),
                                    rs->field(2).value().toString())
                               .trimmed());
        return entries;
    }

    QString NewContactCmd(const QString &sCaseInput = QStringLiteral("1"))
    {
        return Cmd(QStringLiteral("case.newcontact"),
                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("case_input"), sCaseInput}});
    }

    QString EditContactCmd(const QString &sContact)
    {
        return Cmd(QStringLiteral("case.editcontact"),
                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("contact_guid"), sContact}});
    }

    QString adminContact;
};

} // namespace

// The contact stands once in the case whatever its roles; a type without "multiple_flag" once too;
// an employee role takes the employee's contact; a type leaving the side to the user with no side
// chosen is stored neutral.
TEST_P(CaseContactOnFirmDatabase, DuplicateAndSingleRoleChecks)
{
    struct Row
    {
        const char *what;
        qint32 type;
        QString contact; // from the selector
        QString emp;     // from the employee combo
        QString side;    // picked, when not empty
        QString message; // empty: stored
        QString stored;  // the contact's entries afterwards
    };
    const Row rows[] = {
        {"the client again in another role", 5, kClient, {}, {}, QStringLiteral("该联系人已经作为“委托人”存在于此卷宗中，不可以重复添加。"),
         QStringLiteral("4 1")},
        {"the assistant again as co-lawyer", 2, {}, kClerkEmp, {},
         QStringLiteral("该联系人已经作为“律师助理”存在于此卷宗中，不可以重复添加。"), QStringLiteral("3 1 ") + kClerkEmp},
        {"a second judge", 102, kOtherJudge, {}, {}, QStringLiteral("该卷宗的法官已经设定，如需修改，请先删除该联系人。"), {}},
        {"a second assistant", 3, {}, kOtherEmp, {}, {}, QStringLiteral("3 1 ") + kOtherEmp},
        {"a third party with no side chosen", 91, kPersonA, {}, {}, {}, QStringLiteral("91 0")},
        {"a third party on the opposing side", 91, kPersonB, {}, QStringLiteral("2"), {}, QStringLiteral("91 2")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        MessageRecorder answers;
        bool stayedOpen = false;
        WhenShown([&](QDialog *dialog) {
            Pick(dialog, "icContactType", QString::number(row.type));
            if (!row.emp.isEmpty())
                Pick(dialog, "icEmp", row.emp);
            else
                ASSERT_TRUE(Ctl<PucContactSelector>(dialog, "pcsContact")->SetContactData(row.contact));
            if (!row.side.isEmpty())
                Pick(dialog, "icContactSide", row.side);
            Ctl<QPushButton>(dialog, "cmdOK")->click();
            stayedOpen = dialog->isVisible();
        });
        const Answer answer = Run(NewContactCmd());
        const QString contact = row.emp.isEmpty() ? row.contact : (row.emp == kClerkEmp ? kClerkContact : kOtherEmpContact);
        if (row.message.isEmpty()) {
            ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << answers.texts().join(u'|').toStdString();
            const Cols result = ReadCols(answer.result);
            EXPECT_EQ(result.at(QStringLiteral("case_guid")), kOwnCase);
            EXPECT_EQ(result.at(QStringLiteral("case_id")), QStringLiteral("2026-0001"));
            EXPECT_EQ(result.at(QStringLiteral("contact_guid")), contact);
            EXPECT_TRUE(answers.shown.empty());
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(answer.code, RCR_RESULT_USERCANCELED);
            ASSERT_EQ(answers.shown.size(), 1u);
            EXPECT_EQ(answers.shown[0].text, row.message);
        }
        EXPECT_EQ(Entries(contact).join(u'|'), row.stored);
    }
}

// The type decides the side and the picker: a type with its own side selects it and locks the side
// combo, -1 leaves it to the user; an employee role shows the employee combo with the user proposed.
// The lead lawyer is never offered.
TEST_P(CaseContactOnFirmDatabase, TypeDecidesSideAndPicker)
{
    struct Row
    {
        const char *what;
        qint32 type;
        bool sideEnabled;
        QString side;
        bool employee;
    };
    const Row rows[] = {
        {"third party: the user chooses", 91, true, {}, false},
        {"opposing party: the opposing side", 44, false, QStringLiteral("2"), false},
        {"judge: neutral", 102, false, QStringLiteral("0"), false},
        {"co-lawyer: an employee on the firm's side", 2, false, QStringLiteral("1"), true},
        {"other: the user chooses", 1000, true, {}, false},
    };
    bool checked = false;
    WhenShown([&](QDialog *dialog) {
        checked = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("卷宗联系人"));
        EXPECT_FALSE(Has(dialog, "icContactType", QStringLiteral("1")));
        EXPECT_TRUE(Has(dialog, "icContactType", QStringLiteral("2")));
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            Pick(dialog, "icContactType", QString::number(row.type));
            EXPECT_EQ(Ctl<QComboBox>(dialog, "icContactSide")->isEnabled(), row.sideEnabled);
            if (!row.side.isEmpty()) {
                EXPECT_EQ(KeyOf(dialog, "icContactSide"), row.side);
            }
            EXPECT_EQ(!Ctl<QComboBox>(dialog, "icEmp")->isHidden(), row.employee);
            EXPECT_EQ(!Ctl<PucContactSelector>(dialog, "pcsContact")->isHidden(), !row.employee);
            if (row.employee) {
                EXPECT_EQ(KeyOf(dialog, "icEmp"), kAdminEmp);
            }
        }
    });
    EXPECT_EQ(Run(NewContactCmd()).code, RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(checked);
}

// In edit mode only the side changes, and only for a type that leaves it to the user; the lead
// lawyer's entry cannot be saved here, and a contact that is not in the case opens nothing.
TEST_P(CaseContactOnFirmDatabase, EditChangesTheSideOnly)
{
    std::vector<std::tuple<int, qint32, QString, QString>> notices;
    DataChangeListener *listener = Listener(PELK_DATACHANGE_ID_CASE);
    ASSERT_NE(listener, nullptr);
    QObject::connect(listener, &DataChangeListener::DataUpdated, listener,
                     [&](qint32 id, const QString &d, const QString &p) { notices.emplace_back(1, id, d, p); });

    WhenShown([&](QDialog *dialog) {
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtCaseID")->isReadOnly());
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtCaseID")->text(), QStringLiteral("2026-0001"));
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icContactType")->isEnabled());
        EXPECT_TRUE(Ctl<PucContactSelector>(dialog, "pcsContact")->Locked());
        EXPECT_EQ(KeyOf(dialog, "icContactType"), QStringLiteral("1000"));
        EXPECT_TRUE(Ctl<QComboBox>(dialog, "icContactSide")->isEnabled());
        Pick(dialog, "icContactSide", QStringLiteral("2"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer edited = Run(EditContactCmd(kMisc));
    ASSERT_EQ(edited.code, RCR_RESULT_SUCCESS) << edited.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Entries(kMisc), QStringList{QStringLiteral("1000 2")});
    EXPECT_EQ(ReadCols(edited.result).at(QStringLiteral("case_contact_side")), QStringLiteral("2"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(std::get<1>(notices[0]), PELK_DATACHANGE_ID_CASECONTACT);
    EXPECT_EQ(std::get<2>(notices[0]), kOwnCase);
    EXPECT_EQ(std::get<3>(notices[0]), edited.result);

    // The client's side is its type's.
    WhenShown([&](QDialog *dialog) { EXPECT_FALSE(Ctl<QComboBox>(dialog, "icContactSide")->isEnabled()); });
    EXPECT_EQ(Run(EditContactCmd(kClient)).code, RCR_RESULT_USERCANCELED);

    // The lead lawyer's type is not in the list.
    MessageRecorder answers;
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icContactType")->currentIndex(), -1);
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    EXPECT_EQ(Run(EditContactCmd(adminContact)).code, RCR_RESULT_USERCANCELED);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("请选择卷宗联系人类型。"));
    EXPECT_EQ(Entries(adminContact), QStringList{QStringLiteral("1 1 ") + kAdminEmp});

    // A contact that is not in the case: the message, and no dialog (exec would wait here).
    clsCaseContactHelper helper;
    helper.SetHostObj(host.get());
    QString resultXml = QStringLiteral("old");
    EXPECT_FALSE(helper.EditItem(kOwnCase, kPersonA, resultXml, nullptr));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("指定的联系人没有找到。"));
    EXPECT_TRUE(resultXml.isEmpty());
    EXPECT_EQ(notices.size(), 1u);
}

// The side is committed, then the read of the stored entry fails: the save stands and says so, with no
// error box, and the dialog closes.
TEST_P(CaseContactOnFirmDatabase, ASideStoredBeforeItsReadBackFailedAnswersSuccess)
{
    Execute(QStringLiteral("UPDATE d_case_contact SET case_contact_side = 0 WHERE case_guid = $1 AND contact_guid = $2"),
            {kOwnCase, kMisc});
    MessageRecorder answers;
    clsCaseContactHelper helper;
    helper.SetHostObj(host.get());
    QString result;
    bool closed = false;
    WhenShown([&](QDialog *dialog) {
        // Read when the dialog opened; from now on every read of the entry fails.
        ReplaceFunction(QStringLiteral("case.getcasecontactitem"),
                        QStringLiteral("<functiondef name='case.getcasecontactitem'><paramdef><param name='guid' "
                                       "type='text' value='g'/><param name='contactguid' type='text' value='c'/>"
                                       "</paramdef><function name='public.getdata'><param name='sql'>SELECT "
                                       "no_such_column FROM d_case_contact WHERE case_guid = '%guid%'</param>"
                                       "</function></functiondef>"));
        Pick(dialog, "icContactSide", QStringLiteral("2"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
        closed = !dialog->isVisible();
        if (!closed)
            Ctl<QPushButton>(dialog, "cmdCancel")->click();
    });
    EXPECT_TRUE(helper.EditItem(kOwnCase, kMisc, result, nullptr)) << helper.GetLastError().toStdString();
    EXPECT_TRUE(closed);
    QStringList shown;
    for (const auto &request : answers.shown)
        shown << request.text;
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_EQ(Entries(kMisc), QStringList{QStringLiteral("1000 2")});
}

// Two case contact dialogs open on one entry: the first changes its side. The second, opened before,
// stores nothing when OK finds its side unchanged, and is refused with its text when it changes the
// side too: the first user's side stays either way.
TEST_P(CaseContactOnFirmDatabase, StaleDialogNeverUndoesAnotherUsersSide)
{
    struct Case
    {
        const char *name;
        QString secondSide; // empty: OK without a change
        bool refused;
    };
    const Case cases[] = {{"OK without a change", {}, false}, {"another side", QStringLiteral("1"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Execute(QStringLiteral("UPDATE d_case_contact SET case_contact_side = 0 WHERE case_guid = $1 AND contact_guid = $2"),
                {kOwnCase, kMisc});
        MessageRecorder answers;
        clsCaseContactHelper first;
        clsCaseContactHelper second;
        first.SetHostObj(host.get());
        second.SetHostObj(host.get());
        QString firstResult;
        QString secondResult;
        WhenShown([&](QDialog *secondDialog) {
            WhenShown([&](QDialog *firstDialog) {
                Pick(firstDialog, "icContactSide", QStringLiteral("2"));
                Ctl<QPushButton>(firstDialog, "cmdOK")->click();
            });
            EXPECT_TRUE(first.EditItem(kOwnCase, kMisc, firstResult, nullptr)) << first.GetLastError().toStdString();
            if (!c.secondSide.isEmpty())
                Pick(secondDialog, "icContactSide", c.secondSide);
            Ctl<QPushButton>(secondDialog, "cmdOK")->click();
        });
        EXPECT_TRUE(second.EditItem(kOwnCase, kMisc, secondResult, nullptr)) << second.GetLastError().toStdString();
        EXPECT_EQ(Entries(kMisc), QStringList{QStringLiteral("1000 2")});
        // An OK that stored nothing answers with the side as stored; a refused dialog answers nothing.
        if (c.refused)
            EXPECT_EQ(secondResult, QString());
        else
            EXPECT_EQ(ReadCols(secondResult).at(QStringLiteral("case_contact_side")), QStringLiteral("2"));
        QStringList shown;
        for (const auto &request : answers.shown)
            shown << request.text;
        EXPECT_EQ(shown.contains(QStringLiteral("该卷宗联系人已被其他用户修改，请重新读取后再保存。")), c.refused)
            << shown.join(u'|').toStdString();
    }
}

// A typed case number is looked up whole, whatever its length; an empty box changes nothing; an
// unknown number, a case the user may not see or one without "case.con.add" leaves the dialog
// without a case.
TEST_P(CaseContactOnFirmDatabase, TypedCaseNumberIsLookedUpWhole)
{
    struct Row
    {
        const char *what;
        QString typed;
        QString box;
        QString caseGuid;
        QString message;
    };
    const Row rows[] = {
        {"five characters", QStringLiteral("K2701"), QStringLiteral("K2701"), kFive, {}},
        {"seven characters", QStringLiteral(" K270123 "), QStringLiteral("K270123"), kSeven, {}},
        {"an empty box", QStringLiteral("  "), QStringLiteral("  "), kSeven, {}},
        {"an unknown number", QStringLiteral("K2799"), {}, {}, QStringLiteral("指定的卷宗没有找到。")},
        // A case he may not see at all is not there for him; one he only views lacks the command's right.
        {"a case without any right", QStringLiteral("2026-0003"), {}, {}, QStringLiteral("指定的卷宗没有找到。")},
        {"a case he may only view", QStringLiteral("2026-0002"), {}, {}, kNoCaseRight},
    };
    bool checked = false;
    WhenShown([&](QDialog *dialog) {
        checked = true;
        auto *form = qobject_cast<frmCaseContactNew *>(dialog);
        ASSERT_NE(form, nullptr);
        auto *box = Ctl<QLineEdit>(dialog, "txtCaseID");
        EXPECT_FALSE(box->isReadOnly());
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            MessageRecorder answers;
            box->setText(row.typed);
            LeaveBox(box);
            EXPECT_EQ(box->text(), row.box);
            EXPECT_EQ(form->Record().caseGuid, row.caseGuid);
            EXPECT_EQ(answers.texts().join(u'|'), row.message);
        }
        // Without a case OK is refused.
        MessageRecorder answers;
        Pick(dialog, "icContactType", QStringLiteral("1000"));
        Ctl<PucContactSelector>(dialog, "pcsContact")->SetContactData(kPersonA);
        Ctl<QPushButton>(dialog, "cmdOK")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(answers.texts().join(u'|'), QStringLiteral("请输入该联系人所属卷宗的卷宗编号。"));
    });
    EXPECT_EQ(Run(NewContactCmd()).code, RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Entries(kPersonA).isEmpty());
}

// The lead lawyer's guard fails closed, and the delete function never removes a lead lawyer.
TEST_P(CaseContactOnFirmDatabase, CheckContactTypeFailsClosed)
{
    struct Row
    {
        const char *what;
        QString contact;
        QString getFunction; // a replacement of "case.getcasecontactitem", when not empty
        bool answer;
        bool errorRecorded;
    };
    const QString typeX = QStringLiteral(
        "<functiondef name='case.getcasecontactitem'><paramdef><param name='guid' type='text' value=''/>"
        "<param name='contactguid' type='text' value=''/></paramdef><function name='public.getdata'>"
        "<param name='sql'>SELECT case_guid, 'x' AS case_contact_type FROM d_case_contact WHERE case_guid = '%guid%' "
        "AND contact_guid = '%contactguid%'</param></function></functiondef>");
    const QString unreadable = QStringLiteral(
        "<functiondef name='case.getcasecontactitem'><paramdef><param name='guid' type='text' value=''/>"
        "<param name='contactguid' type='text' value=''/></paramdef><function name='public.getdata'>"
        "<param name='sql'>SELECT case_guid FROM d_case_contact_missing WHERE case_guid = '%guid%' "
        "AND contact_guid = '%contactguid%'</param></function></functiondef>");
    const Row rows[] = {
        {"the lead lawyer", adminContact, {}, false, false},
        {"the client", kClient, {}, true, false},
        {"the assistant", kClerkContact, {}, true, false},
        {"a contact not in the case", kPersonA, {}, false, true},
        {"a type that is no number", kClient, typeX, false, true},
        {"an unreadable row", kClient, unreadable, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.getFunction.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("case.getcasecontactitem"), row.getFunction));
        }
        clsCaseContactHelper helper;
        helper.SetHostObj(host.get());
        EXPECT_EQ(helper.CheckContactType(kOwnCase, row.contact), row.answer);
        EXPECT_EQ(!helper.GetLastError().isEmpty(), row.errorRecorded) << helper.GetLastError().toStdString();
    }
}

TEST_P(CaseContactOnFirmDatabase, DeletingNeverRemovesTheLeadLawyer)
{
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    ASSERT_NE(engine, nullptr);
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), kOwnCase);
    params.Add(QStringLiteral("contactguid"), adminContact);
    EXPECT_TRUE(engine->SimpleDeleteDataItem(QStringLiteral("case.deletecasecontactitem"), &params))
        << engine->GetLastError().toStdString();
    EXPECT_EQ(Entries(adminContact), QStringList{QStringLiteral("1 1 ") + kAdminEmp});

    clsCaseContactHelper helper;
    helper.SetHostObj(host.get());
    QString resultXml;
    EXPECT_FALSE(helper.DeleteItem(kOwnCase, adminContact, &resultXml));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("主办律师不能删除。"));
    EXPECT_FALSE(helper.DeleteItem(kOwnCase, kPersonA, &resultXml));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("指定的联系人没有找到。"));
    EXPECT_TRUE(resultXml.isEmpty());
    EXPECT_EQ(Entries(adminContact).size(), 1);

    // Through the command the lead lawyer is refused as well.
    const Answer refused = Run(Cmd(QStringLiteral("case.delcontact"), {{QStringLiteral("case_guid"), kOwnCase},
                                                                       {QStringLiteral("contact_guid"), adminContact}}));
    EXPECT_EQ(refused.code, RCR_RESULT_ERROR);
    EXPECT_EQ(refused.errMsg, QStringLiteral("主办律师不能删除。"));
    EXPECT_EQ(Entries(adminContact).size(), 1);
}

// The three commands end to end: the case locked or open to input, the rows answered, the notices
// and a cancelled dialog.
TEST_P(CaseContactOnFirmDatabase, CommandsAddDeleteAndAnnounce)
{
    struct Notice
    {
        int kind;
        qint32 id;
        QString dataId;
        QString param;
    };
    std::vector<Notice> notices;
    DataChangeListener *listener = Listener(PELK_DATACHANGE_ID_CASE);
    ASSERT_NE(listener, nullptr);
    QObject::connect(listener, &DataChangeListener::DataAdded, listener,
                     [&](qint32 id, const QString &d, const QString &p) { notices.push_back({0, id, d, p}); });
    QObject::connect(listener, &DataChangeListener::DataDeleted, listener,
                     [&](qint32 id, const QString &d, const QString &p) { notices.push_back({2, id, d, p}); });

    // "case_input" 0: the case given stays.
    WhenShown([&](QDialog *dialog) {
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtCaseID")->isReadOnly());
        Pick(dialog, "icContactType", QStringLiteral("1000"));
        ASSERT_TRUE(Ctl<PucContactSelector>(dialog, "pcsContact")->SetContactData(kPersonA));
        Pick(dialog, "icContactSide", QStringLiteral("1"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer added = Run(NewContactCmd(QStringLiteral("0")));
    ASSERT_EQ(added.code, RCR_RESULT_SUCCESS) << added.errMsg.toStdString();
    EXPECT_EQ(Entries(kPersonA), QStringList{QStringLiteral("1000 1")});

    // "case_input" 1 with a case number: found, and still open to input; cancelled.
    WhenShown([&](QDialog *dialog) {
        auto *box = Ctl<QLineEdit>(dialog, "txtCaseID");
        EXPECT_FALSE(box->isReadOnly());
        EXPECT_EQ(box->text(), QStringLiteral("K2701"));
    });
    EXPECT_EQ(Run(Cmd(QStringLiteral("case.newcontact"),
                      {{QStringLiteral("case_id"), QStringLiteral("K2701")}, {QStringLiteral("case_input"), QStringLiteral("1")}}))
                  .code,
              RCR_RESULT_USERCANCELED);

    const Answer deleted = Run(Cmd(QStringLiteral("case.delcontact"),
                                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("contact_guid"), kPersonA}}));
    ASSERT_EQ(deleted.code, RCR_RESULT_SUCCESS) << deleted.errMsg.toStdString();
    EXPECT_EQ(deleted.result, QStringLiteral("<data><row><col name='caseguid' value='") + kOwnCase +
                                  QStringLiteral("'/></row><row><col name='contactguid' value='") + kPersonA +
                                  QStringLiteral("'/></row></data>"));
    EXPECT_TRUE(Entries(kPersonA).isEmpty());

    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, 0);
    EXPECT_EQ(notices[0].id, PELK_DATACHANGE_ID_CASECONTACT);
    EXPECT_EQ(notices[0].dataId, kOwnCase);
    EXPECT_EQ(notices[0].param, added.result);
    EXPECT_EQ(notices[1].kind, 2);
    EXPECT_EQ(notices[1].id, PELK_DATACHANGE_ID_CASECONTACT);
    EXPECT_EQ(notices[1].dataId, kPersonA);
    EXPECT_EQ(notices[1].param, kOwnCase);
}

// Two users adding the same contact at once: the second passes the dialog's checks, the unique index
// refuses its row, and the dialog shows the error and stays open.
TEST_P(CaseContactOnFirmDatabase, ConcurrentSecondAddIsRefusedByTheIndex)
{
    MessageRecorder answers;
    bool stayedOpen = false;
    WhenShown([&](QDialog *dialog) {
        Pick(dialog, "icContactType", QStringLiteral("1000"));
        ASSERT_TRUE(Ctl<PucContactSelector>(dialog, "pcsContact")->SetContactData(kPersonB));
        // The other user's row lands between the check and the write.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) VALUES ($1, $2, 6)"),
                {kOwnCase, kPersonB});
        Ctl<QPushButton>(dialog, "cmdOK")->click();
        stayedOpen = dialog->isVisible();
    });
    EXPECT_EQ(Run(NewContactCmd()).code, RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_FALSE(answers.shown[0].text.isEmpty());
    EXPECT_EQ(Entries(kPersonB), QStringList{QStringLiteral("6 0")});
}

// The dialog with the contact selector and with the employee combo, looked at once.
TEST_P(CaseContactOnFirmDatabase, DialogShowsItsTexts)
{
    for (const char *type : {"44", "2"}) {
        WhenShown([type](QDialog *dialog) {
            Pick(dialog, "icContactType", QLatin1String(type));
            if (QLatin1String(type) == QLatin1String("44"))
                Ctl<PucContactSelector>(dialog, "pcsContact")->SetContactData(kPersonB);
            // Every caption whole, and the dialog can be confirmed or left.
            ExpectShownWhole(dialog, QStringLiteral("casecontact-type%1").arg(QLatin1String(type)), {"cmdOK", "cmdCancel"});
        });
        Run(NewContactCmd());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseContactOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

// The row in field order and back; a type that is no number reads 0, a side -1.
TEST(CaseContactRules, RowRoundTripAndUnreadableNumbers)
{
    CaseContactRules::Record rec;
    rec.caseGuid = kFive;
    rec.caseId = QStringLiteral("K2701 <&'\">");
    rec.contactGuid = kClient;
    rec.empGuid = QString();
    rec.contactType = 91;
    rec.side = 0;
    QString xml;
    QString error;
    ASSERT_TRUE(CaseContactRules::BuildRow(rec, xml, error)) << error.toStdString();
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(xml));
    QStringList names;
    for (qint32 i = 1; i <= row.Count(); ++i)
        names.append(row.Item(i)->Name());
    EXPECT_EQ(names.join(u','), QStringLiteral("case_guid,case_id,contact_guid,emp_guid,case_contact_type,case_contact_side"));
    CaseContactRules::Record back;
    ASSERT_TRUE(CaseContactRules::ParseRow(xml, back, error)) << error.toStdString();
    EXPECT_EQ(back.caseId, rec.caseId);
    EXPECT_EQ(back.contactType, 91);
    EXPECT_EQ(back.side, 0);

    ASSERT_TRUE(CaseContactRules::ParseRow(
        QStringLiteral("<row><col name='case_contact_type' value='x'/><col name='case_contact_side' value=''/></row>"), back,
        error));
    EXPECT_EQ(back.contactType, 0);
    EXPECT_EQ(back.side, -1);
    EXPECT_FALSE(CaseContactRules::ParseRow(QStringLiteral("<row><col"), back, error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// A firm database from before the one-contact-once rule, with cases that hold a contact twice.
class CaseContactUpgradeTest : public pelk::db::test::DatabaseTest
{
};

} // namespace

TEST_P(CaseContactUpgradeTest, UpgradeKeepsTheFirstEntryAndAddsTheIndex)
{
    using pelk::firmdb::FirmDatabase;
    using pelk::firmdb::FirmDbScriptSet;
    QTemporaryDir older;
    ASSERT_TRUE(older.isValid());
    const FirmDbScriptSet all = FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("schema")));
    ASSERT_TRUE(pelk::firmdb::test::copyScriptsBefore(all, 36, older.path()));
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    FirmDatabase db(conn);
    db.upgrade(FirmDbScriptSet::load(older.path()));
    const QString caseA = CaseCmdsOnFirmDatabase::Guid('A', 1);
    const QString caseB = CaseCmdsOnFirmDatabase::Guid('A', 2);
    const QString lead = CaseCmdsOnFirmDatabase::Guid('D', 1);
    const QString party = CaseCmdsOnFirmDatabase::Guid('D', 2);
    conn.execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_status) VALUES ($1, 'A1', 20), "
                                                    "($2, 'A2', 20)"),
                                     {caseA, caseB}});
    conn.execute(pelk::db::Statement{QStringLiteral("INSERT INTO s_s_case_contact_type (_type_, _name_) VALUES (1, '主办律师'), "
                                                    "(2, '协办律师'), (102, '法官')"),
                                     {}});
    // The lead lawyer was also stored as co-lawyer earlier; the party stands twice in case A (its
    // older entry first) and once in case B.
    conn.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_case_contact (_guid_, case_guid, contact_guid, case_contact_type, _create_time_) VALUES "
                       "('{00000000-0000-0000-0000-000000000001}', $1, $3, 2, '2020-01-01 00:00:00'), "
                       "('{00000000-0000-0000-0000-000000000002}', $1, $3, 1, '2021-01-01 00:00:00'), "
                       "('{00000000-0000-0000-0000-000000000004}', $1, $4, 44, '2020-01-01 00:00:00'), "
                       "('{00000000-0000-0000-0000-000000000003}', $1, $4, 45, '2022-01-01 00:00:00'), "
                       "('{00000000-0000-0000-0000-000000000005}', $2, $4, 44, '2023-01-01 00:00:00'), "
                       "('{00000000-0000-0000-0000-000000000006}', $1, NULL, 3, '2023-01-01 00:00:00'), "
                       "('{00000000-0000-0000-0000-000000000007}', $1, NULL, 3, '2023-01-01 00:00:00')"),
        {caseA, caseB, lead, party}});

    const QStringList ran = db.upgrade(all);
    ASSERT_FALSE(ran.isEmpty());
    EXPECT_EQ(ran.first(), QStringLiteral("0036_case_contact_once"));

    QStringList kept;
    for (auto rs = conn.execute(QStringLiteral("SELECT _guid_ FROM d_case_contact ORDER BY _guid_")); !rs->atEnd();
         rs->moveNext())
        kept.append(rs->field(0).value().toString().mid(35, 2));
    EXPECT_EQ(kept, (QStringList{QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                 QStringLiteral("07")}));
    // The types the firm had get the new columns: the lead lawyer an employee of the firm's side, once.
    auto rs = conn.execute(QStringLiteral(
        "SELECT default_side, emp_flag, multiple_flag FROM s_s_case_contact_type WHERE _type_ = 1"));
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toInt(), 1);
    EXPECT_EQ(rs->field(1).value().toInt(), 1);
    EXPECT_EQ(rs->field(2).value().toInt(), 0);

    EXPECT_THROW(conn.execute(pelk::db::Statement{
                     QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) VALUES ($1, $2, 91)"),
                     {caseB, party}}),
                 pelk::Error);
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseContactUpgradeTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
