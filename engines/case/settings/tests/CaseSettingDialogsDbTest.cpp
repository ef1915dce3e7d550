// SPDX-License-Identifier: GPL-3.0-or-later
// The per-case settings dialogs (charge method, commission shares, legal aid, statistics category)
// through their commands with the case library and its real classes, on a seeded firm database of
// both backends: what each shows for a case, its edits and checks, the charge limit, and the rows
// stored with their notices.
#include "CaseChargeLimit.h"
#include "CaseCmdTestFixture.h"
#include "CaseDialogTestSupport.h"
#include "CaseDataClasses.h"
#include "CaseSettingRules.h"
#include "ListTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "frmCaseChargeType.h"
#include "frmCaseCommissionRate.h"
#include "frmCaseLAInfo.h"
#include "frmCaseSFBCategory.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PucBlockTextInput.h"
#include "PucCaseInput.h"
#include "PucDataList.h"
#include "PucListFooter.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace {

using Cmds = CaseCmdsOnFirmDatabase;

// Each test runs a real command whose modal dialog is worked from inside. The fixture's SetUp
// seeds three cases, and the wrappers Charge, Shares, LegalAid and Category go through RunWith,
// which arms a timer that fires in the dialog's event loop and passes the dialog to the test's
// lambda. After the command returns, the test compares the answer, the database rows read by Rows
// and the collected notices. The expected figures come from the seed in SetUp, so changing a
// seeded row changes several tests.
const QString kCase = Cmds::Guid('C', 1);     // fully set: charged by value, shares, legal aid, category
const QString kBareCase = Cmds::Guid('C', 2); // nothing set
const QString kClerkCase = Cmds::Guid('C', 3); // led by the clerk, who is held to the charge limit
const QString kLawyer = Cmds::Guid('E', 5);
const QString kAdminContact = Cmds::Guid('D', 1);
const QString kLawyerContact = Cmds::Guid('D', 5);
const QString kOtherContact = Cmds::Guid('D', 6);
const QString kClerkContact = Cmds::Guid('D', 7);
const QString kSfbCriminal = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000102}");
const QString kSfbCivil = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");
const QString kLaCivil = QStringLiteral("{6A1C3E10-0003-4C2B-9E5D-000000000201}");
const QString kLaCriminalDefence = QStringLiteral("{6A1C3E10-0003-4C2B-9E5D-000000000101}");

// Chooses the combo's item of that id, as a click in its list does; no item of it: no selection.
void Choose(QComboBox *combo, const QString &sId)
{
    // Items are matched by the key stored in KeyRole, not by their text, so the tests do not
    // depend on the order of the list.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, PcuDataCtrlHelper::KeyRole).toString() == PcuDataCtrlHelper::GenerateKeyFromIDString(sId)) {
            combo->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt keeps for user interaction, so it
            // is raised by hand for code that listens to it.
            Q_EMIT combo->activated(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

// The reverse of Choose: turns the current item's key back into its id. No selection gives an
// empty string, which differs from a selected item with id "0".
QString SelectedId(QComboBox *combo)
{
    return combo->currentIndex() < 0
               ? QString()
               : PcuDataCtrlHelper::GetIDStringFromKey(combo->currentData(PcuDataCtrlHelper::KeyRole).toString());
}

// Types the text and leaves the box, as the user does.
void Enter(QLineEdit *edit, const QString &sText)
{
    // setText alone does not leave the box. The FocusOut sent next is delivered synchronously, so
    // the reformatted text, "800" as "800.00", can be checked right after the call.
    edit->setText(sText);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// The cell of the list's row at nRow and the field.
QModelIndex Cell(PucDataList *list, int nRow, const QString &sField)
{
    QString key;
    // Goes from row number to key to record to view index, so nRow counts data items and the
    // result is an index of the view, as the editing helper needs.
    list->GetDataItemByIndex(nRow, key);
    return list->DataListControl()->ViewIndex(list->GetReportRecordByKeyValue(key), list->GetReportControlColItemIndex(sField));
}

QString CellText(PucDataList *list, int nRow, const QString &sField)
{
    // EditRole gives the cell's own value, so a share reads "50.00" here while its display text is
    // "50.00%".
    return Cell(list, nRow, sField).data(Qt::EditRole).toString();
}

void EditTo(PucDataList *list, int nRow, const QString &sField, const QString &sText)
{
    // Goes through the cell's real editor, so the checks before and after an edit both run;
    // writing to the model directly would skip the first.
    EditCell(list->DataListControl(), Cell(list, nRow, sField),
             [&](QWidget *editor) { qobject_cast<QLineEdit *>(editor)->setText(sText); });
}

QString Footer(PucDataList *list, const QString &sField)
{
    return list->findChild<PucListFooter *>()->Text(list->GetReportControlColItemIndex(sField));
}

// With PELK_GRAB_DIR set, the window is saved there as the user sees it.
void Grab(QWidget *window, const QString &sName)
{
    // An unset and an empty variable both mean no picture, so ordinary runs write no files.
    if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + sName + QStringLiteral(".png"));
}

} // namespace

class CaseSettingDialogsOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp does not end this function by itself; the wrapper
        // stops here instead of seeding a database that is not ready.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        // The lists behind the combos, trees and contact type names; without them the dialogs
        // would open with nothing to select.
        for (const char *list : {"s_s_case_contact_type", "s_s_case_la_type", "s_s_case_la_category",
                                 "s_s_case_la_from_type", "s_s_case_la_handler_type", "s_s_case_sfb_category"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list;
        RegisterCaseDataClasses();
        // This lawyer is added here and gets the second hourly rate and the second share below.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E5', '赵律师', 3)"),
                {kLawyer});
        // Rates in force today: the administrator's 1200 (the future one is not yet), the lawyer's 800.
        Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES "
                               "($1, '2020-01-01', 1000), ($1, '2024-01-01', 1200), ($1, '2099-01-01', 5000), "
                               "($2, '2023-05-01', 800)"),
                {kAdminEmp, kLawyer});
        // The first two cases are led by the administrator, the third by the clerk, who does not
        // hold the right to go past the charge limit.
        AddCase(kCase, QStringLiteral("2026-0201"), kAdminEmp);
        AddCase(kBareCase, QStringLiteral("2026-0202"), kAdminEmp);
        AddCase(kClerkCase, QStringLiteral("2026-0203"), kClerkEmp);
        // A new case starts with charge type 1, as the untouched clerk case shows later, so type 0
        // has to be written explicitly to get a case without a method.
        Execute(QStringLiteral("UPDATE d_case SET charge_type = 0 WHERE _guid_ = $1"), {kBareCase});
        // No base amount is set, which is why the dialog opens this case with instalments rather
        // than a single payment.
        Execute(QStringLiteral("UPDATE d_case SET charge_type = 1, case_value = 100000, charge_percentage = 5, "
                               "charge_agreement = '按标的额收费' WHERE _guid_ = $1"),
                {kCase});
        // The fourth contact of kCase is a client without an employee. The hourly list has to show
        // three rows, so this row proves that clients are left out.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, emp_guid, display_name, "
                               "case_contact_type) VALUES ($1, $2, $3, '管理员', 1), ($1, $4, $5, '赵律师', 2), "
                               "($1, $6, $7, '王律师', 3), ($1, $8, NULL, '委托人甲', 4), ($9, $10, $11, '李助理', 1)"),
                {kCase, kAdminContact, kAdminEmp, kLawyerContact, kLawyer, kOtherContact, kOtherEmp, Guid('D', 9),
                 kClerkCase, kClerkContact, kClerkEmp});
        // Shares are stored as fractions: 0.5 + 0.3 + 0.2 = 1, shown as 50, 30 and 20 percent.
        Execute(QStringLiteral("INSERT INTO d_case_commission_rate (case_guid, contact_guid, contact_type, emp_guid, "
                               "contact_name, commission_rate) VALUES ($1, $2, 1, $3, '管理员', 0.5), "
                               "($1, $4, 2, $5, '赵律师', 0.3), ($1, $6, 3, $7, '王律师', 0.2)"),
                {kCase, kAdminContact, kAdminEmp, kLawyerContact, kLawyer, kOtherContact, kOtherEmp});
        // Legal aid and statistics category share one row of d_case_sfb. Filling both halves lets
        // each dialog's test show that saving one leaves the other alone.
        Execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, sfb_category_guid, la_aid_type, la_category_guid, "
                               "la_death_flag, la_handler_type, la_from_type) VALUES ($1, $2, 2, $3, 1, 3, 2)"),
                {kCase, kSfbCriminal, kLaCivil});
        // By case value at most 10 % of it; agreed amounts at most 50000; risk base fees at most 10000.
        Execute(QStringLiteral("INSERT INTO d_charge_limit (charge_type, from_value, to_value, min_fee, max_fee, "
                               "min_rate, max_rate) VALUES (1, 0, NULL, NULL, NULL, NULL, 0.1), "
                               "(3, NULL, NULL, NULL, 50000, NULL, NULL), (4, NULL, NULL, NULL, 10000, NULL, NULL)"));
        for (DataChangeIDEnum id : {PELK_DATACHANGE_ID_CASE, PELK_DATACHANGE_ID_CASESFB, PELK_DATACHANGE_ID_CASELA,
                                    PELK_DATACHANGE_ID_CASECOMMISSIONRATE, PELK_DATACHANGE_ID_CASECHARGETYPE}) {
            // Several ids may lead to the same listener; connecting it twice would record each
            // notice twice and break the exact comparisons of the list.
            if (DataChangeListener *listener = Listener(id); listener && !listeners.contains(listener)) {
                listeners.append(listener);
                QObject::connect(listener, &DataChangeListener::DataUpdated, listener,
                                 [this](qint32 nId, const QString &sId, const QString &) {
                                     // Kept as "id|key", for example "2010|" followed by the
                                     // case's guid, so one string comparison checks kind, case and
                                     // number of notices.
                                     notices.append(QString::number(nId) + u'|' + sId);
                                 });
            }
        }
    }

    void TearDown() override
    {
        // The dialogs are deleted before the base tears down what they were built on.
        for (const char *name : {"frmCaseChargeType", "frmCaseCommissionRate", "frmCaseLAInfo", "frmCaseSFBCategory"})
            DeleteTopLevelWindows(QString::fromLatin1(name));
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // Runs the command; act works on its dialog while it is shown (cancelled when act left it open).
    Answer RunWith(const QString &sCmd, const std::vector<std::pair<QString, QString>> &cOptions,
                   const std::function<void(QDialog *)> &act)
    {
        bool shown = false;
        // The command blocks in its modal dialog until that closes, so the work on it has to be
        // queued beforehand; the timer then fires in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            act(dialog);
            // A dialog left open would keep the command from returning. This also covers an ASSERT
            // in the lambda, which only leaves the lambda.
            if (dialog->isVisible())
                dialog->reject();
        });
        Answer answer = Run(Cmd(sCmd, cOptions));
        // Without this check a command that opened no dialog would skip every expectation in the
        // lambda and still pass.
        EXPECT_TRUE(shown);
        return answer;
    }

    // Always passes "case_input" as 1, so the locked case input seen in the first test is the
    // dialog's own rule and not the option's effect.
    Answer Charge(const QString &sCase, const std::function<void(frmCaseChargeType *)> &act)
    {
        return RunWith(QStringLiteral("case.setchargetype"),
                       {{QStringLiteral("case_guid"), sCase}, {QStringLiteral("case_input"), QStringLiteral("1")}},
                       [&](QDialog *d) { act(static_cast<frmCaseChargeType *>(d)); });
    }

    // Here the option is a parameter: "0" locks the case input and "1" lets the test choose
    // another case while the dialog is open.
    Answer Shares(const QString &sCase, const QString &sCaseInput, const std::function<void(frmCaseCommissionRate *)> &act)
    {
        return RunWith(QStringLiteral("case.setcommissionrate"),
                       {{QStringLiteral("case_guid"), sCase}, {QStringLiteral("case_input"), sCaseInput}},
                       [&](QDialog *d) { act(static_cast<frmCaseCommissionRate *>(d)); });
    }

    Answer LegalAid(const QString &sCase, const QString &sCaseInput, const std::function<void(frmCaseLAInfo *)> &act)
    {
        return RunWith(QStringLiteral("case.setla"),
                       {{QStringLiteral("case_guid"), sCase}, {QStringLiteral("case_input"), sCaseInput}},
                       [&](QDialog *d) { act(static_cast<frmCaseLAInfo *>(d)); });
    }

    Answer Category(const QString &sCase, const QString &sCaseInput, const std::function<void(frmCaseSFBCategory *)> &act)
    {
        return RunWith(QStringLiteral("case.setsfb"),
                       {{QStringLiteral("case_guid"), sCase}, {QStringLiteral("case_input"), sCaseInput}},
                       [&](QDialog *d) { act(static_cast<frmCaseSFBCategory *>(d)); });
    }

    // The rows of a query, each "a|b|c" (NULL as "-", numbers as the backend prints them as doubles).
    QStringList Rows(const QString &sSql, const QVariantList &cValues)
    {
        QStringList rows;
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        for (; !rs->atEnd(); rs->moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->field(i).value();
                bool isNumber = false;
                const double d = v.toDouble(&isNumber);
                cols.append(v.isNull() ? QStringLiteral("-")
                                       : (isNumber && v.typeId() != QMetaType::QString ? QString::number(d) : v.toString()));
            }
            rows.append(cols.join(u'|'));
        }
        return rows;
    }

    // Replaces the limit check by one that refuses and returns its own arguments as the message.
    // The dialog shows that text, so a test can read exactly which fee, case value and method were
    // asked about.
    void EchoLimit()
    {
        ReplaceFunction(QStringLiteral("case.checkchargelimit"),
                        QStringLiteral("<functiondef name='case.checkchargelimit'><paramdef>"
                                       "<param name='UserGUID' type='text' value=''/>"
                                       "<param name='chargetype' type='text' value=''/>"
                                       "<param name='fee' type='text' value=''/>"
                                       "<param name='casevalue' type='text' value=''/></paramdef>"
                                       "<function name='public.getdata'><param name='sql'>SELECT 1 AS result_code, "
                                       "'%fee%' || '|' || '%casevalue%' || '|' || '%chargetype%' AS result_str"
                                       "</param></function></functiondef>"));
    }

    // In order of arrival and filled for the whole test; a test with two saves would see the
    // notices of both.
    QStringList notices;
    QList<DataChangeListener *> listeners;
};

// ---- charge method ----

TEST_P(CaseSettingDialogsOnFirmDatabase, ChargeMethodShowsTheCaseWithThePanelOfItsMethod)
{
    MessageRecorder messages;
    const Answer answer = Charge(kCase, [&](frmCaseChargeType *d) {
        // Locked whatever "case_input" says.
        EXPECT_FALSE(d->CaseInput()->Enabled());
        EXPECT_EQ(d->CaseInput()->CaseID(), QStringLiteral("2026-0201"));
        auto *combo = Ctl<QComboBox>(d, "icChargeType");
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        EXPECT_EQ(texts, (QStringList{QStringLiteral("协议收费"), QStringLiteral("计时收费"), QStringLiteral("标的收费"),
                                      QStringLiteral("风险收费")}));
        EXPECT_EQ(SelectedId(combo), QStringLiteral("1"));
        // The boxes for the case value on different panels show the same amount, whichever method
        // is chosen.
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtCaseValueBiaoDi")->text(), QStringLiteral("100,000.00"));
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtCaseValueFengXian")->text(), QStringLiteral("100,000.00"));
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtPercentBiaoDi")->text(), QStringLiteral("5.0"));
        EXPECT_EQ(Ctl<PucBlockTextInput>(d, "pbtAgreementFengXian")->Text(), QStringLiteral("按标的额收费"));
        // No base amount: instalments.
        EXPECT_TRUE(Ctl<QRadioButton>(d, "optXieYiTerms")->isChecked());

        // The panel number equals the method's id, and each panel has its own remark label, while
        // the remark box itself is a single control shared by all four.
        struct Row
        {
            const char *method;
            qint32 panel;
            const char *remarkLabel;
        } rows[] = {{"1", 1, "lblBDRemark"}, {"2", 2, "lblJsRemark"}, {"3", 3, "lblXYRemark"},
                    {"4", 4, "lblFXRemark"}};
        auto *remark = Ctl<PucBlockTextInput>(d, "pbtAgreementFengXian");
        for (const Row &row : rows) {
            SCOPED_TRACE(row.method);
            Choose(combo, QString::fromLatin1(row.method));
            // Switching the panel moves controls; the pending layout has to be done before
            // positions are measured below.
            QApplication::processEvents();
            EXPECT_EQ(d->ShownPanel(), row.panel);
            if (!row.remarkLabel)
                continue;
            auto *label = Ctl<QLabel>(d, row.remarkLabel);
            EXPECT_TRUE(label->isVisible());
            // The remark stands right under the shown panel's rows.
            const int labelBottom = label->mapTo(d, QPoint(0, label->height())).y();
            // Label and box are both mapped into the dialog's coordinates, since positions
            // relative to different parents could not be compared. The gap must be from 0 to 39
            // pixels.
            const int remarkTop = remark->mapTo(d, QPoint(0, 0)).y();
            EXPECT_GE(remarkTop, labelBottom);
            EXPECT_LT(remarkTop - labelBottom, 40);
            Grab(d, QStringLiteral("charge-method-") + QString::fromLatin1(row.method));
        }
        // Agreed: a single payment shows its amount, instalments their two rows.
        Choose(combo, QStringLiteral("3"));
        // Both options belong to method 3: the first click must swap the instalment boxes for the
        // single amount, the second must swap them back.
        Ctl<QRadioButton>(d, "optXieYiTotal")->click();
        EXPECT_TRUE(Ctl<QLineEdit>(d, "txtBasePayXieYi")->isVisible());
        EXPECT_FALSE(Ctl<QLineEdit>(d, "txtTermsXieYi")->isVisible());
        QApplication::processEvents();
        Grab(d, QStringLiteral("charge-method-3-single"));
        Ctl<QRadioButton>(d, "optXieYiTerms")->click();
        EXPECT_FALSE(Ctl<QLineEdit>(d, "txtBasePayXieYi")->isVisible());
        EXPECT_TRUE(Ctl<QLineEdit>(d, "txtTermsXieYi")->isVisible());
        EXPECT_TRUE(Ctl<QLineEdit>(d, "txtTermsPayXieYi")->isVisible());
    });
    // The lambda leaves the dialog open, so RunWith rejects it, and the command has to report that
    // as a cancellation.
    EXPECT_EQ(answer.code, RCR_RESULT_USERCANCELED);
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_P(CaseSettingDialogsOnFirmDatabase, ChargeMethodEditsAndTheNewCase)
{
    MessageRecorder messages;
    Charge(kBareCase, [&](frmCaseChargeType *d) {
        // No method stored: method 0 selects nothing and shows no panel.
        EXPECT_EQ(d->Data().chargeType, 0);
        EXPECT_EQ(Ctl<QComboBox>(d, "icChargeType")->currentIndex(), -1);
        EXPECT_EQ(d->ShownPanel(), 0);
        EXPECT_TRUE(Ctl<QRadioButton>(d, "optXieYiTerms")->isChecked());
        // One case value fills the other two; either base amount the other.
        Enter(Ctl<QLineEdit>(d, "txtCaseValueXieYi"), QStringLiteral("12345.6"));
        // The typed 12345.6 gets a thousands separator and two decimals, and the other panels
        // receive the formatted text.
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtCaseValueBiaoDi")->text(), QStringLiteral("12,345.60"));
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtCaseValueFengXian")->text(), QStringLiteral("12,345.60"));
        Enter(Ctl<QLineEdit>(d, "txtBasePayFengXian"), QStringLiteral("800"));
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtBasePayXieYi")->text(), QStringLiteral("800.00"));
        // A percentage above the range is cut to its upper end, 250 to 100.0, instead of being
        // refused with a message.
        Enter(Ctl<QLineEdit>(d, "txtPercentBiaoDi"), QStringLiteral("250"));
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtPercentBiaoDi")->text(), QStringLiteral("100.0"));
        // Negative input becomes zero, written in each box's own format: one decimal for the
        // percentage, none for the number of instalments, two for amounts.
        const std::pair<const char *, const char *> negatives[] = {{"txtPercentBiaoDi", "0.0"}, {"txtTermsXieYi", "0"},
                                                                  {"txtCaseValueBiaoDi", "0.00"},
                                                                  {"txtTermsPayXieYi", "0.00"}};
        for (const auto &[name, shown] : negatives) {
            SCOPED_TRACE(name);
            Enter(Ctl<QLineEdit>(d, name), QStringLiteral("-5"));
            EXPECT_EQ(Ctl<QLineEdit>(d, name)->text(), QString::fromLatin1(shown));
        }
        // No method chosen reads no number: the case value is missing whatever the boxes show.
        Enter(Ctl<QLineEdit>(d, "txtCaseValueBiaoDi"), QStringLiteral("5000"));
        // The recorder keeps everything shown so far; clearing it means the count below covers
        // this click alone.
        messages.shown.clear();
        Click(d, "cmdOK");
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("请输入本案案值。"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("提示"));
        EXPECT_TRUE(d->isVisible());
    });
}

TEST_P(CaseSettingDialogsOnFirmDatabase, ChargeMethodAsksTheLimitOfTheChargeAmount)
{
    // The limit applies only to a user without the exemption, so the test has to log on as the
    // clerk before the dialog opens.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
    EchoLimit();
    struct Row
    {
        const char *name;
        std::function<void(frmCaseChargeType *)> set;
        QString asked; // fee|casevalue|type
    };
    // Each row names the fee to be worked out from its boxes: 33.33 % of 1000 is 333.3, 12
    // instalments of 1500 make 18000, and a single payment or a risk base fee counts as typed. All
    // rows use the same open dialog.
    const std::vector<Row> rows = {
        {"by value: 33.33 % of 1000",
         [](frmCaseChargeType *d) {
             Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("1"));
             Enter(Ctl<QLineEdit>(d, "txtCaseValueBiaoDi"), QStringLiteral("1000"));
             Enter(Ctl<QLineEdit>(d, "txtPercentBiaoDi"), QStringLiteral("33.33"));
         },
         QStringLiteral("333.3|1000|1")},
        {"agreed in 12 instalments of 1500",
         [](frmCaseChargeType *d) {
             Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("3"));
             Ctl<QRadioButton>(d, "optXieYiTerms")->click();
             Enter(Ctl<QLineEdit>(d, "txtCaseValueXieYi"), QStringLiteral("50000"));
             Enter(Ctl<QLineEdit>(d, "txtTermsPayXieYi"), QStringLiteral("1500"));
             Enter(Ctl<QLineEdit>(d, "txtTermsXieYi"), QStringLiteral("12"));
         },
         QStringLiteral("18000|50000|3")},
        {"agreed at once",
         [](frmCaseChargeType *d) {
             // The 12 instalments of 1500 from the row before are still in their boxes; the
             // expected 20000.5 shows that they no longer count once a single payment is chosen.
             Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("3"));
             Ctl<QRadioButton>(d, "optXieYiTotal")->click();
             Enter(Ctl<QLineEdit>(d, "txtCaseValueXieYi"), QStringLiteral("60000"));
             Enter(Ctl<QLineEdit>(d, "txtBasePayXieYi"), QStringLiteral("20000.5"));
         },
         QStringLiteral("20000.5|60000|3")},
        {"risk base fee",
         [](frmCaseChargeType *d) {
             // The risk base fee shares its amount with the agreed single payment, so 8000 typed
             // here replaces the 20000.5 left by the row before.
             Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("4"));
             Enter(Ctl<QLineEdit>(d, "txtCaseValueFengXian"), QStringLiteral("70000"));
             Enter(Ctl<QLineEdit>(d, "txtBasePayFengXian"), QStringLiteral("8000"));
         },
         QStringLiteral("8000|70000|4")},
    };
    MessageRecorder messages;
    Charge(kClerkCase, [&](frmCaseChargeType *d) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            row.set(d);
            messages.shown.clear();
            Click(d, "cmdOK");
            ASSERT_EQ(messages.shown.size(), 1U);
            // One message with the echoed arguments proves both that the limit was asked once and
            // with which figures.
            EXPECT_EQ(messages.shown[0].text, row.asked);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("提示"));
            EXPECT_TRUE(d->isVisible());
        }
    });
    // Nothing stored: the case keeps the method it was made with.
    EXPECT_EQ(Rows(QStringLiteral("SELECT charge_type, case_value FROM d_case WHERE _guid_ = $1"), {kClerkCase}),
              QStringList{QStringLiteral("1|-")});
}

TEST_P(CaseSettingDialogsOnFirmDatabase, ChargeMethodRefusesBeyondTheLimitAndExemptsOnlyByRight)
{
    // Sets all boxes the risk method needs, so it can be called again in the same dialog to
    // correct a refused amount.
    const auto setRisk = [](frmCaseChargeType *d, const char *sBase) {
        Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("4"));
        Enter(Ctl<QLineEdit>(d, "txtCaseValueFengXian"), QStringLiteral("70000"));
        Enter(Ctl<QLineEdit>(d, "txtBasePayFengXian"), QString::fromLatin1(sBase));
    };
    // As the administrator the refusals below would not appear.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
    {
        SCOPED_TRACE("above the risk limit, then within it");
        MessageRecorder messages;
        const Answer answer = Charge(kClerkCase, [&](frmCaseChargeType *d) {
            setRisk(d, "12000");
            Click(d, "cmdOK");
            // 12000 is above the seeded maximum of 10000 for method 4, and the message names that
            // maximum.
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("收费金额超过收费限额的上限 10000.00 元。")});
            EXPECT_TRUE(d->isVisible());
            // 9000 is below it, so the same dialog now stores and closes; the refusal before must
            // not have left it in a state that blocks OK.
            setRisk(d, "9000");
            Click(d, "cmdOK");
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
        EXPECT_EQ(Rows(QStringLiteral("SELECT charge_type, charge_base_pay, case_value FROM d_case WHERE _guid_ = $1"),
                       {kClerkCase}),
                  QStringList{QStringLiteral("4|9000|70000")});
    }
    {
        SCOPED_TRACE("an answer without result_code refuses");
        // This answer has a result_str but no result_code column. The WHERE clause uses every
        // parameter and is true, so rows do come back and the refusal rests on the absent column
        // alone.
        ReplaceFunction(QStringLiteral("case.checkchargelimit"),
                        QStringLiteral("<functiondef name='case.checkchargelimit'><paramdef>"
                                       "<param name='UserGUID' type='text' value=''/>"
                                       "<param name='chargetype' type='text' value=''/>"
                                       "<param name='fee' type='text' value=''/>"
                                       "<param name='casevalue' type='text' value=''/></paramdef>"
                                       "<function name='public.getdata'><param name='sql'>SELECT '' AS result_str "
                                       "FROM s_user WHERE '%UserGUID%' || '%chargetype%' || '%fee%' || '%casevalue%' "
                                       "&lt;&gt; ''</param></function></functiondef>"));
        MessageRecorder messages;
        Charge(kClerkCase, [&](frmCaseChargeType *d) {
            setRisk(d, "100");
            Click(d, "cmdOK");
            // The answer's own text is empty, so the user gets the default refusal instead of a
            // blank message.
            EXPECT_EQ(messages.texts(), QStringList{CaseChargeLimit::DefaultRefusal()});
            EXPECT_TRUE(d->isVisible());
        });
    }
    {
        SCOPED_TRACE("hourly asks nothing, even when the checks fail");
        // Selecting a column that does not exist makes the check of the user's right fail with a
        // database error, as opposed to answering no.
        ReplaceFunction(QStringLiteral("pco.AccValidateFun"),
                        QStringLiteral("<functiondef name='pco.AccValidateFun'><paramdef>"
                                       "<param name='UserGUID' type='text' value=''/><param name='uid' type='text' value=''/>"
                                       "</paramdef><function name='public.getdata'><param name='sql'>SELECT no_such_column "
                                       "FROM s_user WHERE '%UserGUID%' &lt;&gt; '%uid%'</param></function></functiondef>"));
        MessageRecorder messages;
        const Answer answer = Charge(kClerkCase, [&](frmCaseChargeType *d) {
            Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("1"));
            Enter(Ctl<QLineEdit>(d, "txtCaseValueBiaoDi"), QStringLiteral("1000"));
            Enter(Ctl<QLineEdit>(d, "txtPercentBiaoDi"), QStringLiteral("5"));
            Click(d, "cmdOK");
            // A failing check is shown under "提示" and allows nothing.
            ASSERT_EQ(messages.shown.size(), 1U);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("提示"));
            EXPECT_FALSE(messages.shown[0].text.isEmpty());
            EXPECT_TRUE(d->isVisible());
            // Still the same dialog and the same broken function: the hourly method has no charge
            // amount to compare, so OK goes through without asking.
            Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("2"));
            Click(d, "cmdOK");
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    }
}

TEST_P(CaseSettingDialogsOnFirmDatabase, ChargeMethodExemptUserAndTheStoredCaseRow)
{
    // The administrator holds "sys.unlimitcharge": 300 % of the value passes.
    MessageRecorder messages;
    const Answer answer = Charge(kCase, [&](frmCaseChargeType *d) {
        // Twelve instalments of 2500 make 30000, three times the case value of 10000.
        Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("3"));
        Ctl<QRadioButton>(d, "optXieYiTerms")->click();
        Enter(Ctl<QLineEdit>(d, "txtCaseValueXieYi"), QStringLiteral("10000"));
        Enter(Ctl<QLineEdit>(d, "txtTermsPayXieYi"), QStringLiteral("2500"));
        Enter(Ctl<QLineEdit>(d, "txtTermsXieYi"), QStringLiteral("12"));
        Ctl<PucBlockTextInput>(d, "pbtAgreementFengXian")->SetText(QStringLiteral("分十二期"));
        Click(d, "cmdOK");
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(messages.texts(), QStringList());
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(answer.result));
    QStringList names;
    // PcuGeneralItems counts from 1, so the loop runs up to and including Count.
    for (qint32 i = 1; i <= row.Count(); ++i)
        names.append(row.Item(i)->Name() + u'=' + row.Item(i)->Value());
    // The row carries every charge column, not just those of the chosen method. The base amount is
    // 0 because instalments were picked, and the percentage seeded as 5 is 0 because method 3 does
    // not use it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("case_guid=") + kCase, QStringLiteral("charge_type=3"),
                                  QStringLiteral("charge_base_pay=0"), QStringLiteral("charge_terms_pay=2500"),
                                  QStringLiteral("charge_terms=12"), QStringLiteral("charge_percentage=0"),
                                  QStringLiteral("charge_agreement=分十二期"), QStringLiteral("case_value=10000")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT charge_type, charge_base_pay, charge_terms_pay, charge_terms, "
                                  "charge_percentage, charge_agreement, case_value, case_status FROM d_case WHERE _guid_ = $1"),
                   {kCase}),
              QStringList{QStringLiteral("3|0|2500|12|0|分十二期|10000|20")});
    // Hourly rates belong to method 2, so storing method 3 must leave none for the case.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_rate WHERE case_guid = $1"), {kCase}),
              QStringList{QStringLiteral("0")});
    // One save raises exactly one notice, for this case.
    EXPECT_EQ(notices, QStringList{QStringLiteral("2010|") + kCase});
}

TEST_P(CaseSettingDialogsOnFirmDatabase, ChargeMethodHourlyListsTheLawyersAtTheirRatesInForce)
{
    MessageRecorder messages;
    const Answer answer = Charge(kCase, [&](frmCaseChargeType *d) {
        Choose(Ctl<QComboBox>(d, "icChargeType"), QStringLiteral("2"));
        auto *list = Ctl<PucDataList>(d, "pdlList");
        // kCase has four contacts, but the client has no hourly rate, so three rows remain.
        ASSERT_EQ(list->DataCount(), 3);
        QStringList shown;
        for (int i = 0; i < 3; ++i)
            shown.append(CellText(list, i, QStringLiteral("case_contact_type_desc")) + u'|' +
                         CellText(list, i, QStringLiteral("emp_name")) + u'|' + CellText(list, i, QStringLiteral("hour_rate")));
        // The administrator's 1200 is the latest rate already begun; 1000 is older and 5000 starts
        // in 2099. The assistant has no rate at all and shows 0.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("主办律师|管理员|1200"), QStringLiteral("协办律师|赵律师|800"),
                                      QStringLiteral("律师助理|王律师|0")}));
        QApplication::processEvents();
        Grab(d, QStringLiteral("charge-method-hourly"));
        // The edits run in order on one cell, so a refused text leaves the value of the edit
        // before it, here "150.00". 999999.99 is the highest rate tried that passes, and 1000000
        // is refused. The last edit puts back 150, which the stored rows below rely on.
        struct Edit
        {
            const char *typed;
            QString cell;     // what the cell holds afterwards
            QString message;  // shown; empty: none
        } edits[] = {
            {"￥150", QStringLiteral("150.00"), {}},
            {"1000000", QStringLiteral("150.00"), QStringLiteral("请输入正确的小时费率。")},
            {"x", QStringLiteral("150.00"), QStringLiteral("请输入正确的小时费率。")},
            {"-1", QStringLiteral("150.00"), QStringLiteral("请输入正确的小时费率。")},
            {"999999.99", QStringLiteral("999999.99"), {}},
            {"150", QStringLiteral("150.00"), {}},
        };
        for (const Edit &e : edits) {
            SCOPED_TRACE(e.typed);
            messages.shown.clear();
            EditTo(list, 0, QStringLiteral("hour_rate"), QString::fromUtf8(e.typed));
            EXPECT_EQ(CellText(list, 0, QStringLiteral("hour_rate")), e.cell);
            // A refused edit must give one message and an accepted one none, so a check running
            // twice would show up here.
            EXPECT_EQ(messages.texts(), e.message.isEmpty() ? QStringList() : QStringList{e.message});
        }
        // Only the rate is editable.
        EXPECT_FALSE(Cell(list, 0, QStringLiteral("emp_name")).flags().testFlag(Qt::ItemIsEditable));
        Click(d, "cmdOK");
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    // The assistant's rate of 0 is not sent; the rest as numbers.
    EXPECT_EQ(Rows(QStringLiteral("SELECT emp_guid, contact_guid, emp_name, display_name, case_contact_type, hour_rate "
                                  "FROM d_case_hour_rate WHERE case_guid = $1 ORDER BY hour_rate"),
                   {kCase}),
              (QStringList{kAdminEmp + u'|' + kAdminContact + QStringLiteral("|管理员|管理员|1|150"),
                           kLawyer + u'|' + kLawyerContact + QStringLiteral("|赵律师|赵律师|2|800")}));
    // The case value seeded as 100000 becomes 0: changing to the hourly method clears what only
    // the other methods use.
    EXPECT_EQ(Rows(QStringLiteral("SELECT charge_type, case_value FROM d_case WHERE _guid_ = $1"), {kCase}),
              QStringList{QStringLiteral("2|0")});
    EXPECT_EQ(notices, QStringList{QStringLiteral("2010|") + kCase});

    // Opened again: the stored rates, and the assistant still offered at his (absent) rate.
    Charge(kCase, [&](frmCaseChargeType *d) {
        EXPECT_EQ(d->ShownPanel(), 2);
        auto *list = Ctl<PucDataList>(d, "pdlList");
        QStringList rates;
        for (int i = 0; i < list->DataCount(); ++i)
            rates.append(CellText(list, i, QStringLiteral("emp_name")) + u'|' + CellText(list, i, QStringLiteral("hour_rate")));
        // The list now mixes stored rates with a lawyer who has none; sorting keeps the check
        // independent of the row order.
        rates.sort();
        EXPECT_EQ(rates, (QStringList{QStringLiteral("王律师|0"), QStringLiteral("管理员|150"), QStringLiteral("赵律师|800")}));
    });
}

// ---- commission shares ----

TEST_P(CaseSettingDialogsOnFirmDatabase, SharesShowAsPercentAndSaveAsFractions)
{
    MessageRecorder messages;
    const Answer answer = Shares(kCase, QStringLiteral("0"), [&](frmCaseCommissionRate *d) {
        EXPECT_FALSE(d->CaseInput()->Enabled());
        auto *list = Ctl<PucDataList>(d, "pdlList");
        // The stored fractions 0.5, 0.3 and 0.2 become percentages with two decimals, without the
        // sign.
        EXPECT_EQ(d->ShareCells(), (QStringList{QStringLiteral("50.00"), QStringLiteral("30.00"), QStringLiteral("20.00")}));
        const PucColumn &column =
            list->DataListControl()->RecordModel()->Column(list->GetReportControlColItemIndex(QStringLiteral("commission_rate")));
        // The percent sign is added by the column for display only, so editing starts from a plain
        // number.
        EXPECT_EQ(column.DisplayText(QStringLiteral("50.00")), QStringLiteral("50.00%"));
        EXPECT_EQ(CellText(list, 0, QStringLiteral("contact_type_desc")), QStringLiteral("主办律师"));
        EXPECT_EQ(Footer(list, QStringLiteral("commission_rate")), QStringLiteral("100.00%"));
        Grab(d, QStringLiteral("commission-shares"));
        // OK without an edit: the rows read below show that turning fractions into percent and
        // back changes nothing.
        Click(d, "cmdOK");
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(messages.texts(), QStringList());
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT emp_guid, commission_rate FROM d_case_commission_rate WHERE case_guid = $1 "
                                  "ORDER BY commission_rate DESC"),
                   {kCase}),
              (QStringList{kAdminEmp + QStringLiteral("|0.5"), kLawyer + QStringLiteral("|0.3"),
                           kOtherEmp + QStringLiteral("|0.2")}));
    EXPECT_EQ(notices, QStringList{QStringLiteral("2009|") + kCase});
}

TEST_P(CaseSettingDialogsOnFirmDatabase, ShareEditsAndTheTotalRule)
{
    // Every question is answered with No, which is what keeps the dialog open at a total of 90.
    MessageRecorder messages(pelk::MessageAnswer::No);
    const Answer answer = Shares(kCase, QStringLiteral("0"), [&](frmCaseCommissionRate *d) {
        auto *list = Ctl<PucDataList>(d, "pdlList");
        const QString share = QStringLiteral("commission_rate");
        // The other two shares stay 30 and 20, so the footer is the first share plus 50: 30 gives
        // 80 and 100 gives 150. A total above 100 is allowed while editing and checked only on OK;
        // a single share above 100 is refused at once and leaves cell and footer alone.
        struct Edit
        {
            const char *typed;
            QString cell;
            QString footer;
            QString message;
        } edits[] = {
            {"30%", QStringLiteral("30.00"), QStringLiteral("80.00%"), {}},
            {"100.01", QStringLiteral("30.00"), QStringLiteral("80.00%"), QStringLiteral("请输入正确的分成比例。")},
            {"-1", QStringLiteral("30.00"), QStringLiteral("80.00%"), QStringLiteral("请输入正确的分成比例。")},
            {"abc", QStringLiteral("30.00"), QStringLiteral("80.00%"), QStringLiteral("请输入正确的分成比例。")},
            {"100", QStringLiteral("100.00"), QStringLiteral("150.00%"), {}},
        };
        for (const Edit &e : edits) {
            SCOPED_TRACE(e.typed);
            messages.shown.clear();
            EditTo(list, 0, share, QString::fromLatin1(e.typed));
            EXPECT_EQ(CellText(list, 0, share), e.cell);
            EXPECT_EQ(Footer(list, share), e.footer);
            EXPECT_EQ(messages.texts(), e.message.isEmpty() ? QStringList() : QStringList{e.message});
        }
        // 110 in all: refused before anything is asked.
        EditTo(list, 0, share, QStringLiteral("60"));
        messages.shown.clear();
        // 60 + 30 + 20 = 110, which can only be corrected, so an error appears and no question.
        Click(d, "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你输入的分成比例总和超过了１００％，请检查调整。")});
        EXPECT_TRUE(d->isVisible());
        // 90: the question, No keeps the dialog and its entries.
        EditTo(list, 0, share, QStringLiteral("40"));
        messages.shown.clear();
        // 40 + 30 + 20 = 90 may be intended, so the user is asked instead of refused.
        Click(d, "cmdOK");
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你输入的分成比例总和不够１００％，确定继续吗？"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->ShareCells(), (QStringList{QStringLiteral("40.00"), QStringLiteral("30.00"), QStringLiteral("20.00")}));
        // 25.03 + 43.21 + 31.76 is 100 exactly, and a share of 0 leaves no item.
        EditTo(list, 0, share, QStringLiteral("25.03"));
        EditTo(list, 1, share, QStringLiteral("43.21"));
        EditTo(list, 2, share, QStringLiteral("31.76"));
        // The footer follows each accepted edit, so after the third one it shows the full total;
        // OK then neither asks nor complains.
        EXPECT_EQ(Footer(list, share), QStringLiteral("100.00%"));
        messages.shown.clear();
        Click(d, "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    // Sorted by share, so the order differs from the list: 0.2503, 0.3176, 0.4321.
    EXPECT_EQ(Rows(QStringLiteral("SELECT emp_guid, commission_rate FROM d_case_commission_rate WHERE case_guid = $1 "
                                  "ORDER BY commission_rate"),
                   {kCase}),
              (QStringList{kAdminEmp + QStringLiteral("|0.2503"), kOtherEmp + QStringLiteral("|0.3176"),
                           kLawyer + QStringLiteral("|0.4321")}));

    // 90 answered Yes saves; the share of 0 is left out.
    MessageRecorder yes(pelk::MessageAnswer::Yes);
    // Starts from the rows just stored: 0 + 58.24 + 31.76 = 90, so the question comes again and
    // this time is answered with Yes.
    const Answer second = Shares(kCase, QStringLiteral("0"), [&](frmCaseCommissionRate *d) {
        auto *list = Ctl<PucDataList>(d, "pdlList");
        EditTo(list, 0, QStringLiteral("commission_rate"), QStringLiteral("0"));
        EditTo(list, 1, QStringLiteral("commission_rate"), QStringLiteral("58.24"));
        Click(d, "cmdOK");
        EXPECT_EQ(yes.texts(), QStringList{QStringLiteral("你输入的分成比例总和不够１００％，确定继续吗？")});
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(second.code, RCR_RESULT_SUCCESS) << second.errMsg.toStdString();
    // Three rows were stored before and two are left, so a save replaces the case's rows and does
    // not merely add to or update them.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM d_case_commission_rate WHERE case_guid = $1"), {kCase}),
              QStringList{QStringLiteral("2")});
}

TEST_P(CaseSettingDialogsOnFirmDatabase, SharesFollowAChosenCaseAndTheCaseTheInputHolds)
{
    MessageRecorder messages;
    Shares(kBareCase, QStringLiteral("1"), [&](frmCaseCommissionRate *d) {
        EXPECT_TRUE(d->CaseInput()->Enabled());
        // A case without stored shares opens with an empty list and a total of 0.00%, not with an
        // error.
        EXPECT_EQ(d->ShareCells(), QStringList());
        EXPECT_EQ(Footer(Ctl<PucDataList>(d, "pdlList"), QStringLiteral("commission_rate")), QStringLiteral("0.00%"));
        // Setting the case on the input stands for the user choosing another one; the list must
        // follow while the dialog stays open.
        ASSERT_TRUE(d->CaseInput()->SetCaseGUID(kCase));
        EXPECT_EQ(d->CaseGUID(), kCase);
        EXPECT_EQ(d->ShareCells().size(), 3);
        // Emptying the box leaves no case: OK names it and stores nothing.
        d->CaseInput()->CaseIdEdit()->clear();
        // Clearing the text alone does not change the case held by the input; this call makes it
        // take the emptied box.
        d->CaseInput()->CheckInputData();
        messages.shown.clear();
        Click(d, "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入待设定的卷宗编号。")});
        EXPECT_TRUE(d->isVisible());
    });
    // The refused OK must not have reached the store, so no listener heard of a change.
    EXPECT_EQ(notices, QStringList());
}

// ---- legal aid and statistics category ----

TEST_P(CaseSettingDialogsOnFirmDatabase, LegalAidShowsTheCaseAndStoresOnlyItsColumns)
{
    MessageRecorder messages;
    const Answer answer = LegalAid(kCase, QStringLiteral("0"), [&](frmCaseLAInfo *d) {
        EXPECT_FALSE(d->CaseInput()->Enabled());
        EXPECT_EQ(d->CaseInput()->CaseID(), QStringLiteral("2026-0201"));
        EXPECT_EQ(SelectedId(Ctl<QComboBox>(d, "icAidType")), QStringLiteral("2"));
        EXPECT_EQ(SelectedId(Ctl<QComboBox>(d, "icAidFromType")), QStringLiteral("2"));
        EXPECT_EQ(SelectedId(Ctl<QComboBox>(d, "icAidHandlerType")), QStringLiteral("3"));
        EXPECT_TRUE(Ctl<QCheckBox>(d, "chkAidDeath")->isChecked());
        // The box shows the path from the heading down to the leaf, joined by a backslash.
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtAidCategory")->text(), QStringLiteral("民事案件\\民事诉讼代理"));
        auto *tree = Ctl<QTreeWidget>(d, "tvAidCategory");
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
        // Headings are drawn in the disabled text colour because only leaves can be chosen.
        EXPECT_EQ(tree->topLevelItem(0)->foreground(0).color(),
                  QApplication::palette().color(QPalette::Disabled, QPalette::Text));
        Grab(d, QStringLiteral("legal-aid"));
        // Changes only the aid type and the death flag; source and handling body are left, so the
        // stored row can show that unchanged combos are written back as they were.
        Choose(Ctl<QComboBox>(d, "icAidType"), QStringLiteral("1"));
        Ctl<QCheckBox>(d, "chkAidDeath")->setChecked(false);
        // A heading cannot be chosen.
        tree->setCurrentItem(tree->topLevelItem(0));
        EXPECT_EQ(d->CategoryText(), QString());
        messages.shown.clear();
        Click(d, "cmdOK");
        // The aid type is set, so the check gets as far as the category, which the heading has
        // emptied.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择该法律援助卷宗所属的案件分类。")});
        EXPECT_TRUE(d->isVisible());
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        EXPECT_EQ(d->CategoryText(), QStringLiteral("刑事案件\\刑事辩护"));
        Click(d, "cmdOK");
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    // Aid type, category and death flag are the new ones, 3 and 2 are the untouched combos, and
    // the statistics category in the same row has survived.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sfb_category_guid, la_aid_type, la_category_guid, la_death_flag, la_handler_type, "
                                  "la_from_type FROM d_case_sfb WHERE case_guid = $1"),
                   {kCase}),
              QStringList{kSfbCriminal + QStringLiteral("|1|") + kLaCriminalDefence + QStringLiteral("|0|3|2")});
    EXPECT_EQ(notices, QStringList{QStringLiteral("2008|") + kCase});
}

TEST_P(CaseSettingDialogsOnFirmDatabase, LegalAidWithoutValuesAndEveryControlFollowingTheChosenCase)
{
    // The row exists but its category guid is in no tree, and its types are left to their
    // defaults, so the dialog meets values it cannot show.
    Execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, la_category_guid) VALUES ($1, '{00000000-0000-0000-0000-0000000000FF}')"),
            {kBareCase});
    MessageRecorder messages;
    const Answer answer = LegalAid(kBareCase, QStringLiteral("1"), [&](frmCaseLAInfo *d) {
        EXPECT_TRUE(d->CaseInput()->Enabled());
        // Types 0 have no item; a category the tree lacks leaves the first node, a heading.
        for (const char *name : {"icAidType", "icAidFromType", "icAidHandlerType"})
            EXPECT_EQ(Ctl<QComboBox>(d, name)->currentIndex(), -1) << name;
        EXPECT_FALSE(Ctl<QCheckBox>(d, "chkAidDeath")->isChecked());
        EXPECT_EQ(Ctl<QTreeWidget>(d, "tvAidCategory")->currentItem()->text(0), QStringLiteral("刑事案件"));
        EXPECT_EQ(d->CategoryText(), QString());
        Click(d, "cmdOK");
        // Aid type and category are both missing here, and only the first check speaks.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择该所援助的对象。")});
        // Another case chosen: every control shows its values.
        ASSERT_TRUE(d->CaseInput()->SetCaseGUID(kCase));
        EXPECT_EQ(SelectedId(Ctl<QComboBox>(d, "icAidType")), QStringLiteral("2"));
        EXPECT_EQ(SelectedId(Ctl<QComboBox>(d, "icAidFromType")), QStringLiteral("2"));
        EXPECT_EQ(SelectedId(Ctl<QComboBox>(d, "icAidHandlerType")), QStringLiteral("3"));
        EXPECT_TRUE(Ctl<QCheckBox>(d, "chkAidDeath")->isChecked());
        EXPECT_EQ(d->CategoryText(), QStringLiteral("民事案件\\民事诉讼代理"));
        // Emptying the box: OK names the missing case.
        d->CaseInput()->CaseIdEdit()->clear();
        d->CaseInput()->CheckInputData();
        // The message about the aid type is still recorded and has to go before the next click is
        // checked.
        messages.shown.clear();
        Click(d, "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入待设定的卷宗编号。")});
        // The same case as before the box was emptied; it has to be taken again as a newly chosen
        // one for OK to succeed.
        ASSERT_TRUE(d->CaseInput()->SetCaseGUID(kCase));
        Click(d, "cmdOK");
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    // The chosen case keeps its own values; the first one is untouched.
    EXPECT_EQ(Rows(QStringLiteral("SELECT case_guid, la_aid_type, la_death_flag FROM d_case_sfb ORDER BY case_guid"), {}),
              (QStringList{kCase + QStringLiteral("|2|1"), kBareCase + QStringLiteral("|0|0")}));
}

TEST_P(CaseSettingDialogsOnFirmDatabase, StatisticsCategoryShowsStoresAndKeepsTheLegalAid)
{
    MessageRecorder messages;
    const Answer answer = Category(kCase, QStringLiteral("0"), [&](frmCaseSFBCategory *d) {
        EXPECT_FALSE(d->CaseInput()->Enabled());
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtSFBCategory")->text(), QStringLiteral("诉讼案件\\刑事诉讼辩护及代理"));
        Grab(d, QStringLiteral("statistics-category"));
        auto *tree = Ctl<QTreeWidget>(d, "tvSFBCategory");
        // The second top-level node is a heading, so selecting it empties the category that was
        // stored.
        tree->setCurrentItem(tree->topLevelItem(1));
        messages.shown.clear();
        Click(d, "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择该卷宗的司法部分类。")});
        // The refusal moves the focus to the tree, the control where the missing choice is made.
        EXPECT_EQ(d->focusWidget(), tree);
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        Click(d, "cmdOK");
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    // Only the statistics category has changed; aid type 2, its category and the death flag 1 are
    // the seeded values.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sfb_category_guid, la_aid_type, la_category_guid, la_death_flag FROM d_case_sfb "
                                  "WHERE case_guid = $1"),
                   {kCase}),
              QStringList{kSfbCivil + QStringLiteral("|2|") + kLaCivil + QStringLiteral("|1")});
    EXPECT_EQ(notices, QStringList{QStringLiteral("2007|") + kCase});

    // A case without a statistics row: the first node, a heading, is no choice.
    Category(kBareCase, QStringLiteral("0"), [&](frmCaseSFBCategory *d) {
        // With nothing to select the tree stands on its first node, and the empty text keeps that
        // from counting as a choice.
        EXPECT_EQ(Ctl<QTreeWidget>(d, "tvSFBCategory")->currentItem()->text(0), QStringLiteral("诉讼案件"));
        EXPECT_EQ(d->CategoryText(), QString());
    });
}

TEST_P(CaseSettingDialogsOnFirmDatabase, AnEmptyCategoryListOpensAnEmptyTree)
{
    Execute(QStringLiteral("DELETE FROM s_s_case_sfb_category WHERE _guid_ IS NOT NULL"));
    Execute(QStringLiteral("DELETE FROM s_s_case_la_category WHERE _guid_ IS NOT NULL"));
    // The lookup manager keeps its own copy of the lists, so deleting the rows is not enough; the
    // copy has to be read again before a dialog opens.
    ASSERT_TRUE(lookup->RefreshLookupData(QStringLiteral("s_s_case_sfb_category"), true));
    ASSERT_TRUE(lookup->RefreshLookupData(QStringLiteral("s_s_case_la_category"), true));
    MessageRecorder messages;
    const Answer sfb = Category(kCase, QStringLiteral("0"), [&](frmCaseSFBCategory *d) {
        EXPECT_EQ(Ctl<QTreeWidget>(d, "tvSFBCategory")->topLevelItemCount(), 0);
        // An empty tree gives the same refusal as an unselected one, even though the case still
        // has a stored category.
        Click(d, "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择该卷宗的司法部分类。")});
    });
    // No category can be chosen, so cancelling is the only way out, and the command reports just
    // that, not an error.
    EXPECT_EQ(sfb.code, RCR_RESULT_USERCANCELED) << sfb.errMsg.toStdString();
    messages.shown.clear();
    // The seeded aid type is still in its list, so the first checks pass and the empty category
    // tree is what stops OK.
    const Answer la = LegalAid(kCase, QStringLiteral("0"), [&](frmCaseLAInfo *d) {
        EXPECT_EQ(Ctl<QTreeWidget>(d, "tvAidCategory")->topLevelItemCount(), 0);
        Click(d, "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择该法律援助卷宗所属的案件分类。")});
    });
    EXPECT_EQ(la.code, RCR_RESULT_USERCANCELED) << la.errMsg.toStdString();
}

// Runs every test above once per database backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, CaseSettingDialogsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
