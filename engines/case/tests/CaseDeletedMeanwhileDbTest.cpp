// SPDX-License-Identifier: GPL-3.0-or-later
// Another user deletes the record while an item dialog of the case engine is open on it: the dialog's
// OK, with a change and without one, says that the record was deleted, stays open and stores nothing.
// Through the real data classes and dialogs on a seeded firm database, both backends.
#include "CaseCmdTestFixture.h"
#include "CaseDataClasses.h"
#include "CaseDialogTestSupport.h"
#include "MessageRecorder.h"
#include "clsCaseContactHelper.h"
#include "clsCaseTransHelper.h"
#include "clsCaseUtils.h"

#include "PcuOption.h"

#include <QtWidgets/QLineEdit>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// Serves both as the CustomerGUID option and as the payee side (payto_guid) of the seeded fee, so
// the two agree.
const QString kFirm = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");
// Fixed keys let Seed, the dialogs and the final count name the same rows. Records use the letter
// B and contacts D, so the two groups cannot collide.
const QString kEntry = CaseCmdsOnFirmDatabase::Guid('B', 1);
const QString kFee = CaseCmdsOnFirmDatabase::Guid('B', 2);
const QString kPayment = CaseCmdsOnFirmDatabase::Guid('B', 3);
const QString kClient = CaseCmdsOnFirmDatabase::Guid('D', 1);
const QString kWitness = CaseCmdsOnFirmDatabase::Guid('D', 2);

// Builds the parameter row for clsCaseUtils. Names and values go in unescaped, so they must not
// contain quotes, ampersands or angle brackets; the GUIDs and digits used here do not.
QString RowXml(std::initializer_list<std::pair<QString, QString>> cCols)
{
    QString xml = QStringLiteral("<row>");
    for (const auto &[name, value] : cCols)
        xml += QStringLiteral("<col name='%1' value='%2'/>").arg(name, value);
    return xml + QStringLiteral("</row>");
}

// Plays two users in one process: each gets a helper object of its own, and the two share only the
// host and the database behind it.
class CaseRecordDeletedMeanwhile : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function. The wrapper ends this
        // one as well, before host, lookup and conn are used.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        RegisterCaseDataClasses();
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_OPTION, object));
        qobject_cast<PcuOption *>(object)->SetOption(QStringLiteral("CustomerGUID"), kFirm,
                                                     QStringLiteral("@database"), QStringLiteral("general"));
        for (const char *list :
             {"s_s_trans_type", "s_l_case_trans_list", "s_s_case_contact_type", "s_s_case_contact_side"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        // The contacts and the client's link to the case are made once per test. Seed does not
        // renew them, so it must not delete them.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name) "
                               "VALUES ($1, 'C1', 1, 0, '甲公司'), ($2, 'C2', 0, 0, '孙三')"),
                {kClient, kWitness});
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type, "
                               "case_contact_side) VALUES ($1, $2, '甲公司', 4, 1)"),
                {kOwnCase, kClient});
    }

    // The records of the case as every row starts from.
    void Seed()
    {
        // All runs share one database and the keys are fixed, so what the previous run left must
        // go first: after the progress entry's run, for example, the fee, the payment and the
        // witness are still there.
        Execute(QStringLiteral("DELETE FROM d_case_prog"));
        Execute(QStringLiteral("DELETE FROM d_case_trans"));
        // Limited to the witness, since the client's row in the same table comes from SetUp and
        // would not be put back.
        Execute(QStringLiteral("DELETE FROM d_case_contact WHERE contact_guid = $1"), {kWitness});
        Execute(QStringLiteral("INSERT INTO d_case_prog (_guid_, case_guid, title, prog_time, create_emp_guid, "
                               "create_time) VALUES ($1, $2, '开庭', '2026-03-01 14:30:00', $3, '2026-03-01 18:00:00')"),
                {kEntry, kOwnCase, kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, trans_date, trans_desc, "
                               "payee_guid, payee, payto_guid, payto, recvable_amt, recv_amt, payable_amt, pay_amt, "
                               "emp_guid) VALUES ($1, $2, 1, '2026-01-01', '律师费', $3, '甲公司', $4, '本所', 500, 0, 0, "
                               "0, $5)"),
                {kFee, kOwnCase, kClient, kFirm, kAdminEmp});
        // The payment hangs under the fee through _pguid_, so the fee's own run deletes a record
        // that has a child.
        Execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, trans_desc, "
                               "recv_amt, pay_amt, emp_guid) VALUES ($1, $2, $3, 5, '2026-02-01', '律师费', 100, 0, $4)"),
                {kPayment, kFee, kOwnCase, kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type, "
                               "case_contact_side) VALUES ($1, $2, '孙三', 1000, 0)"),
                {kOwnCase, kWitness});
    }

    // Returns -1 when the query yields no row, which cannot be mistaken for the expected count of
    // 0.
    qint32 Count(const QString &sSql, const QVariantList &cValues)
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? -1 : rs->field(0).value().toInt();
    }
};

} // namespace

// Runs four kinds of record through the same race, each once with a change and once without. The
// steps are closures, so a further kind of record needs only another entry in the table and its
// rows in Seed.
TEST_P(CaseRecordDeletedMeanwhile, TheSaveSaysTheRecordWasDeletedStaysOpenAndStoresNothing)
{
    struct Race
    {
        const char *name;
        std::function<void()> open;                    // user B opens the record's dialog
        std::function<void()> remove;                  // user A deletes the record meanwhile
        std::function<void(QDialog *)> change;         // what B changes before OK
        QString told;
        QString count;                                 // counts the record by its key ($1)
        QString key;
    };
    // Shared by the fee and the payment, whose dialogs both have a txtRemark box.
    const auto remark = [](QDialog *d) { Ctl<QLineEdit>(d, "txtRemark")->setText(QStringLiteral("已催收")); };
    const Race races[] = {
        {"progress entry",
         [&] {
             clsCaseUtils b;
             b.SetHostObj(host.get());
             QString result;
             // The return value is not checked here or in the other open steps; the run is judged
             // by the messages, the dialog and the stored rows.
             b.NewProgCase(RowXml({{QStringLiteral("case_guid"), kOwnCase},
                                   {QStringLiteral("progguid"), kEntry},
                                   {QStringLiteral("mode"), QStringLiteral("1")}}),
                           {}, result, nullptr);
         },
         [&] {
             clsCaseUtils a;
             a.SetHostObj(host.get());
             QString result;
             // If this delete failed there would be no race to test, so it is checked and its
             // error text printed. The other remove steps do the same.
             EXPECT_TRUE(a.DeleteProgCase(
                 RowXml({{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("progguid"), kEntry}}), {}, result,
                 nullptr))
                 << a.GetLastError().toStdString();
         },
         [](QDialog *d) { Ctl<QLineEdit>(d, "txtAdder")->setText(QStringLiteral("三号法庭")); },
         QStringLiteral("该卷宗进展已被其他用户删除。"), QStringLiteral("SELECT COUNT(*) FROM d_case_prog WHERE _guid_ = $1"),
         kEntry},
        {"fee",
         [&] {
             clsCaseTransHelper b;
             b.SetHostObj(host.get());
             QString result;
             b.EditItemFee(kOwnCase, kFee, result, nullptr);
         },
         [&] {
             clsCaseTransHelper a;
             a.SetHostObj(host.get());
             // Fees and payments are edited through different methods but deleted through the same
             // DeleteItem, each by its own key.
             EXPECT_TRUE(a.DeleteItem(kOwnCase, kFee, nullptr)) << a.GetLastError().toStdString();
         },
         remark, QStringLiteral("该收费记录已被其他用户删除。"),
         QStringLiteral("SELECT COUNT(*) FROM d_case_trans WHERE _guid_ = $1"), kFee},
        {"payment",
         [&] {
             clsCaseTransHelper b;
             b.SetHostObj(host.get());
             QString result;
             b.EditItemPayment(kOwnCase, kPayment, result, nullptr);
         },
         [&] {
             clsCaseTransHelper a;
             a.SetHostObj(host.get());
             EXPECT_TRUE(a.DeleteItem(kOwnCase, kPayment, nullptr)) << a.GetLastError().toStdString();
         },
         remark, QStringLiteral("该收费记录已被其他用户删除。"),
         QStringLiteral("SELECT COUNT(*) FROM d_case_trans WHERE _guid_ = $1"), kPayment},
        {"case contact",
         [&] {
             clsCaseContactHelper b;
             b.SetHostObj(host.get());
             QString result;
             b.EditItem(kOwnCase, kWitness, result, nullptr);
         },
         [&] {
             clsCaseContactHelper a;
             a.SetHostObj(host.get());
             // A case contact has no key of its own here: the case and the contact together name
             // it. Counting by contact_guid alone is enough because Seed links the witness to one
             // case only.
             EXPECT_TRUE(a.DeleteItem(kOwnCase, kWitness, nullptr)) << a.GetLastError().toStdString();
         },
         [](QDialog *d) { Pick(d, "icContactSide", QStringLiteral("2")); },
         QStringLiteral("该卷宗联系人已被其他用户删除。"),
         QStringLiteral("SELECT COUNT(*) FROM d_case_contact WHERE contact_guid = $1"), kWitness},
    };
    for (const Race &race : races) {
        // The unchanged run matters on its own: a dialog that skipped the save when nothing was
        // edited would close without noticing the deletion.
        for (const bool changed : {true, false}) {
            SCOPED_TRACE(std::string(race.name) + (changed ? ", changed" : ", unchanged"));
            Seed();
            // Created anew in each pass, so the texts compared below belong to this run alone.
            MessageRecorder shown;
            bool open = false;
            bool stayed = false;
            // Has to be set up before race.open(), because the handler does its work while that
            // call has the dialog on screen.
            WhenShown([&](QDialog *dialog) {
                open = true;
                // The delete comes after the dialog has loaded the record and before OK; any
                // earlier and there would be no record to open.
                race.remove();
                if (changed)
                    race.change(dialog);
                Click(dialog, "cmdOK");
                // Read inside the handler, while the dialog pointer is still valid; after
                // race.open() returns the dialog may be gone.
                stayed = dialog->isVisible();
            });
            race.open();
            // Shows that the handler ran at all, which tells a dialog that never appeared from one
            // that closed on OK.
            EXPECT_TRUE(open);
            EXPECT_TRUE(stayed);
            // Compares the whole list, so a second box or a missing one fails as well as a wrong
            // text.
            EXPECT_EQ(shown.texts(), QStringList{race.told});
            // Zero means that OK did not write the deleted record back.
            EXPECT_EQ(Count(race.count, {race.key}), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseRecordDeletedMeanwhile, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
