// SPDX-License-Identifier: GPL-3.0-or-later
// Fees and payment records of a case on a seeded firm database, both backends: the transaction data
// class with its fee and payment dialogs driven offscreen, through the case commands and alone, the
// rows and balances the database functions answer, the notices, and the refusals of entries,
// rows and cases that are not the command's.
#include "CaseCmdTestFixture.h"
#include "DbConnection.h"
#include "DbStatement.h"
#include "FirmDatabase.h"
#include "CaseDialogTestSupport.h"
#include "CaseTransRules.h"
#include "ICaseTransFeeEntry.h"
#include "clsCaseHelper.h"
#include "clsCaseTransHelper.h"
#include "frmCaseTransNewFee.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "IPdaeDataAccess.h"
#include "PdaeDbAccessEngine.h"

#include "PelkMessage.h"

#include "PdsDatabaseFault.h"
#include "UpgradeUnderWay.h"

#include "PucContactSelector.h"

#include "InputTestHost.h"

#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <map>

namespace {

const QString kFirm = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");
const QString kClient = CaseCmdsOnFirmDatabase::Guid('D', 1);
const QString kOtherClient = CaseCmdsOnFirmDatabase::Guid('D', 2);
const QString kSupplier = CaseCmdsOnFirmDatabase::Guid('D', 3);
// Fees of the own case: a service fee of 500 never paid, an advanced cost of 100 paid 250 and refunded
// 50 (balance -100), a service fee of 50 paid 30 (balance 20) by a third party, a forwarded fee of 300 collected 120
// and paid out 50, a process fee of 80. And a fee of the case without rights.
const QString kFee500 = CaseCmdsOnFirmDatabase::Guid('B', 1);
const QString kFeeOver = CaseCmdsOnFirmDatabase::Guid('B', 2);
const QString kFee20 = CaseCmdsOnFirmDatabase::Guid('B', 3);
const QString kFeeForward = CaseCmdsOnFirmDatabase::Guid('B', 4);
const QString kFeeProcess = CaseCmdsOnFirmDatabase::Guid('B', 5);
const QString kFeeElsewhere = CaseCmdsOnFirmDatabase::Guid('B', 6);
const QString kPayOver = CaseCmdsOnFirmDatabase::Guid('C', 1);
const QString kRefundOver = CaseCmdsOnFirmDatabase::Guid('C', 2);
const QString kPay20 = CaseCmdsOnFirmDatabase::Guid('C', 3);
const QString kForwardIn = CaseCmdsOnFirmDatabase::Guid('C', 4);
const QString kForwardOut = CaseCmdsOnFirmDatabase::Guid('C', 5);

// An amount as stored, whatever the backend prints ("-100", "-100.0000").
QString Amt(const QString &sText)
{
    return CaseTransRules::AmountText(CaseTransRules::AmountFromText(sText));
}

void Type(QLineEdit *edit, const QString &sText)
{
    edit->setText(sText);
}

// The dialog as the user sees it: every caption whole, and it can be confirmed or left.
void Grab(QDialog *dialog, const QString &sName)
{
    ExpectShownWhole(dialog, QStringLiteral("casetrans-") + sName, {"cmdOK", "cmdCancel"});
}

// The firm database through the real engine, but for the store of an entry, which fails without a
// word, as a driver that lost its error text would.
class MuteTransStoreEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    explicit MuteTransStoreEngine(IPdaeDataAccess &cReal) : m_real(cReal) {}

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override
    {
        return m_real.RunFunction(sXmlParam, sXmlResult);
    }
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override
    {
        return m_real.RunTransaction(sXmlTrans, sXmlResult);
    }
    bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        m_mute = sFuncName == u"case.addtransitem";
        return !m_mute && m_real.SimpleAddDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        m_mute = false;
        return m_real.SimpleUpdateDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        m_mute = false;
        return m_real.SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRowOnly);
    }
    bool SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams) override
    {
        m_mute = false;
        return m_real.SimpleDeleteDataItem(sFuncName, cParams);
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override
    {
        m_mute = false;
        return m_real.SimpleExecuteSQL(sFuncName, cParams, sDataXml, bFirstRow);
    }
    QString GetLastError() const override { return m_mute ? QString() : m_real.GetLastError(); }
    bool IsConnectionOK() const override { return m_real.IsConnectionOK(); }

private:
    IPdaeDataAccess &m_real;
    bool m_mute = false;
};

class CaseTransOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        CaseClassFactory<ICaseTransHelper>::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
        CaseTransFeeEntry::SetFactory([] { return std::make_unique<clsCaseTransHelper>(); });
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_OPTION, object));
        qobject_cast<PcuOption *>(object)->SetOption(QStringLiteral("CustomerGUID"), kFirm,
                                                     QStringLiteral("@database"), QStringLiteral("general"));
        for (const char *list : {"s_s_trans_type", "s_l_case_trans_list"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name) "
                               "VALUES ($1, 'C1', 1, 1, '甲公司'), ($2, 'C2', 1, 1, '乙公司'), ($3, 'C3', 1, 1, '丙公司')"),
                {kClient, kOtherClient, kSupplier});
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '甲公司', 4), ($3, $4, '乙公司', 4), ($5, $4, '乙公司', 4)"),
                {kOwnCase, kClient, kOtherCase, kOtherClient, kViewCase});
        firmName = Scalar(QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {kFirm});
        const QString fees =
            QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, trans_date, trans_desc, payee_guid, "
                           "payee, payto_guid, payto, recvable_amt, recv_amt, payable_amt, pay_amt) VALUES "
                           "($1, $7, 1, '2026-01-01', '律师费', $8, '甲公司', $9, '本所', 500, 0, 0, 0), "
                           "($2, $7, 3, '2026-01-02', '垫付鉴定费', $9, '本所', NULL, NULL, 100, 0, 0, 0), "
                           "($3, $7, 1, '2026-01-03', '咨询费', $10, '丙公司', $9, '本所', 50, 0, 0, 0), "
                           "($4, $7, 2, '2026-01-04', '代收执行款', $10, '丙公司', $8, '甲公司', 300, 0, 300, 0), "
                           "($5, $7, 4, '2026-01-05', '差旅费', $9, '本所', NULL, NULL, 0, 0, 80, 80), "
                           "($6, $11, 1, '2026-01-06', '他案律师费', $12, '乙公司', $9, '本所', 900, 0, 0, 0)");
        Execute(fees, {kFee500, kFeeOver, kFee20, kFeeForward, kFeeProcess, kFeeElsewhere, kOwnCase, kClient, kFirm,
                       kSupplier, kOtherCase, kOtherClient});
        const QString payments =
            QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, trans_desc, "
                           "recv_amt, pay_amt, emp_guid) VALUES "
                           "($1, $6, $9, 5, '2026-02-01', '垫付鉴定费', 250, 0, $10), "
                           "($2, $6, $9, 8, '2026-02-02', '垫付鉴定费（退款）', -50, 0, $10), "
                           "($3, $7, $9, 5, '2026-02-03', '咨询费', 30, 0, $10), "
                           "($4, $8, $9, 6, '2026-02-04', '代收执行款（代收）', 120, 0, $10), "
                           "($5, $8, $9, 7, '2026-02-05', '代收执行款（代付）', 0, 50, $10)");
        Execute(payments, {kPayOver, kRefundOver, kPay20, kForwardIn, kForwardOut, kFeeOver, kFee20, kFeeForward,
                           kOwnCase, kAdminEmp});
    }

    QString Scalar(const QString &sSql, const QVariantList &cValues)
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    // The stored entry as "case.gettransitem" answers it.
    Cols Stored(const QString &sGuid, const QString &sCase = kOwnCase)
    {
        clsCaseTransHelper helper;
        helper.SetHostObj(host.get());
        QString rowXml;
        EXPECT_TRUE(helper.GetTransItem(sCase, sGuid, rowXml)) << helper.GetLastError().toStdString();
        return ReadCols(rowXml);
    }

    qint32 Count(const QString &sGuid)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_trans WHERE _guid_ = $1"), {sGuid}).toInt();
    }

    // The new entry a command answered: its row's GUID.
    static QString GuidOf(const QString &sRowXml) { return ReadCols(sRowXml)[QStringLiteral("_guid_")]; }

    QString NewFeeCmd(qint32 nType)
    {
        return Cmd(QStringLiteral("case.newtransfee"),
                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_type"), QString::number(nType)}});
    }

    QString NewPaymentCmd(qint32 nType)
    {
        return Cmd(QStringLiteral("case.newtranspayment"),
                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_type"), QString::number(nType)}});
    }

    // A fee added to the own case as its window adds one; a dialog that opens is closed at once.
    struct FeeAdd
    {
        bool done = false;
        bool shown = false;
        QString result;
        QString error;
    };
    FeeAdd AddFeeClosingAnyDialog()
    {
        FeeAdd add;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                add.shown = true;
                dialog->reject();
            }
        });
        clsCaseTransHelper helper;
        helper.SetHostObj(host.get());
        add.done = helper.AddItemFee(kOwnCase, {}, PCL_TRANS_TYPE_ENUM(1), add.result, nullptr);
        add.error = helper.GetLastError();
        QCoreApplication::processEvents();
        return add;
    }

    QString firmName;
};

} // namespace

// What each payment type may settle, and what is still open on it; a record being changed does not
// count against its own fee.
TEST_P(CaseTransOnFirmDatabase, FeeItemsListTheOpenBalancePerPaymentType)
{
    struct Row
    {
        const char *what;
        qint32 type;
        QString exclude;
        std::map<QString, QString> balances;
    };
    const Row rows[] = {
        {"payment", 5, {}, {{kFee500, "500"}, {kFeeOver, "-100"}, {kFee20, "20"}}},
        {"refund", 8, {}, {{kFee500, "500"}, {kFeeOver, "-100"}, {kFee20, "20"}}},
        {"collection", 6, {}, {{kFeeForward, "180"}}},
        {"pay-out", 7, {}, {{kFeeForward, "250"}}},
        {"payment being changed", 5, kPayOver, {{kFee500, "500"}, {kFeeOver, "150"}, {kFee20, "20"}}},
        {"refund being changed", 8, kRefundOver, {{kFee500, "500"}, {kFeeOver, "-150"}, {kFee20, "20"}}},
        {"pay-out being changed", 7, kForwardOut, {{kFeeForward, "300"}}},
        {"a fee type", 1, {}, {}},
    };
    clsCaseTransHelper helper;
    helper.SetHostObj(host.get());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QString dataXml;
        ASSERT_TRUE(helper.GetTransFeeItems(kOwnCase, row.type, dataXml, row.exclude))
            << helper.GetLastError().toStdString();
        std::map<QString, QString> balances;
        pelk::xml::Document doc;
        if (!dataXml.isEmpty()) {
            ASSERT_TRUE(doc.loadXml(dataXml));
            for (const pelk::xml::Node &rowNode : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']"))) {
                PcuGeneralItems cols;
                QString rowText;
                ASSERT_TRUE(cols.Parse(rowNode.xml()));
                EXPECT_FALSE(cols.GetItemValueByName(QStringLiteral("item_desc")).trimmed().isEmpty());
                balances[cols.GetItemValueByName(QStringLiteral("_guid_"))] =
                    Amt(cols.GetItemValueByName(QStringLiteral("balance")));
            }
        }
        EXPECT_EQ(balances, row.balances);
    }
}

// Each fee type through "case.newtransfee": its amount columns, payer and receiver, and the process
// fee's invoice number; stored as the dialog built it and read back the same.
TEST_P(CaseTransOnFirmDatabase, FeeRowPerTypeIsStoredAndReadBack)
{
    struct Row
    {
        qint32 type;
        const char *recvable, *payable, *pay;
        QString payee, payto;
        QString invoice;
    };
    const Row rows[] = {
        {1, "1234.5", "0", "0", kClient, kFirm, {}},
        {2, "1234.5", "1234.5", "0", kClient, kClient, {}},
        {3, "1234.5", "0", "0", kFirm, {}, {}},
        {4, "0", "1234.5", "1234.5", kFirm, {}, QStringLiteral("FP-001")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        QString shown;
        WhenShown([&](QDialog *dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("frmCaseTransNewFee"));
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("卷宗账务费用"));
            EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtCaseID")->text(), QStringLiteral("2026-0001"));
            EXPECT_EQ(KeyOf(dialog, "icTransType"), QString::number(row.type));
            EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtInvoiceNo")->isVisibleTo(dialog), row.type == 4);
            Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("1,234.50"));
            LeaveBox(Ctl<QLineEdit>(dialog, "txtAmt"));
            shown = Ctl<QLineEdit>(dialog, "txtAmt")->text();
            Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("  代理费  "));
            Type(Ctl<QLineEdit>(dialog, "txtInvoiceNo"), row.invoice);
            Type(Ctl<QLineEdit>(dialog, "txtRemark"), QStringLiteral("a < b & \"c\""));
            Ctl<QPushButton>(dialog, "cmdOK")->click();
        });
        const Answer answer = Run(NewFeeCmd(row.type));
        ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(shown, QStringLiteral("1,234.50"));
        const Cols sent = ReadCols(answer.result);
        EXPECT_EQ(sent.count(QStringLiteral("_pguid_")), 0u);
        EXPECT_EQ(sent.count(QStringLiteral("case_id")), 0u);
        const Cols stored = Stored(GuidOf(answer.result));
        EXPECT_EQ(stored.at(QStringLiteral("case_guid")), kOwnCase);
        EXPECT_EQ(stored.at(QStringLiteral("trans_type")), QString::number(row.type));
        EXPECT_EQ(stored.at(QStringLiteral("trans_desc")), QStringLiteral("代理费"));
        EXPECT_EQ(stored.at(QStringLiteral("remark")), QStringLiteral("a < b & \"c\""));
        EXPECT_EQ(stored.at(QStringLiteral("emp_guid")), kAdminEmp);
        EXPECT_EQ(Amt(stored.at(QStringLiteral("recvable_amt"))), QLatin1String(row.recvable));
        EXPECT_EQ(Amt(stored.at(QStringLiteral("payable_amt"))), QLatin1String(row.payable));
        EXPECT_EQ(Amt(stored.at(QStringLiteral("pay_amt"))), QLatin1String(row.pay));
        EXPECT_EQ(Amt(stored.at(QStringLiteral("recv_amt"))), QStringLiteral("0"));
        EXPECT_EQ(stored.at(QStringLiteral("payee_guid")), row.payee);
        EXPECT_EQ(stored.at(QStringLiteral("payto_guid")), row.payto);
        EXPECT_EQ(stored.at(QStringLiteral("payee")), row.payee == kFirm ? firmName : QStringLiteral("甲公司"));
        EXPECT_EQ(stored.at(QStringLiteral("invoice_no")), row.invoice);
        EXPECT_TRUE(stored.at(QStringLiteral("trans_date")).startsWith(QDate::currentDate().toString(Qt::ISODate)));
        EXPECT_EQ(sent.at(QStringLiteral("trans_date")), QDate::currentDate().toString(Qt::ISODate));

        // Opened again, the dialog shows the stored row; saved unchanged it stores the same values.
        WhenShown([&](QDialog *dialog) {
            EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtAmt")->text(), QStringLiteral("1,234.50"));
            EXPECT_EQ(Ctl<QComboBox>(dialog, "icTransDesc")->currentText(), QStringLiteral("代理费"));
            EXPECT_FALSE(Ctl<QComboBox>(dialog, "icTransType")->isEnabled());
            Ctl<QPushButton>(dialog, "cmdOK")->click();
        });
        const Answer edited = Run(Cmd(QStringLiteral("case.edittrans"), {{QStringLiteral("case_guid"), kOwnCase},
                                                                         {QStringLiteral("trans_guid"), GuidOf(answer.result)}}));
        ASSERT_EQ(edited.code, RCR_RESULT_SUCCESS) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(Stored(GuidOf(answer.result)), stored);
    }
}

// The amount typed over the box's selection is the amount stored: a click into the box, Ctrl+A and
// "50000" stored 500,000.00 while Ctrl+A was refused; End and Shift+Home select the same way.
TEST_P(CaseTransOnFirmDatabase, AmountTypedOverTheSelectionIsStored)
{
    struct Row
    {
        const char *what;
        bool endShiftHome;
    };
    for (const Row &row : {Row{"click, Ctrl+A", false}, Row{"click, End, Shift+Home", true}}) {
        SCOPED_TRACE(row.what);
        WhenShown([&](QDialog *dialog) {
            ASSERT_TRUE(ShowActive(dialog));
            auto *amount = Ctl<QLineEdit>(dialog, "txtAmt");
            // Left of the right-aligned text: the caret lands before the amount shown.
            QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(4, amount->height() / 2));
            ASSERT_EQ(QApplication::focusWidget(), amount);
            if (row.endShiftHome) {
                QTest::keyClick(amount, Qt::Key_End);
                QTest::keyClick(amount, Qt::Key_Home, Qt::ShiftModifier);
            } else {
                QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
            }
            QTest::keyClicks(amount, QStringLiteral("50000"));
            QTest::keyClick(amount, Qt::Key_Tab);
            EXPECT_EQ(amount->text(), QStringLiteral("50,000.00"));
            Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("律师费"));
            Click(dialog, "cmdOK");
        });
        const Answer answer = Run(NewFeeCmd(1));
        ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(Amt(Stored(GuidOf(answer.result)).at(QStringLiteral("recvable_amt"))), QStringLiteral("50000"));
    }
}

// The date typed into 发生日期 after a click into it, nothing selected, is the date stored: the digits
// were dropped until the text was selected.
TEST_P(CaseTransOnFirmDatabase, DateTypedAfterAClickIsStored)
{
    WhenShown([&](QDialog *dialog) {
        ASSERT_TRUE(ShowActive(dialog));
        auto *date = Ctl<QDateEdit>(dialog, "dtpTransDate");
        ClickAndTypeDateTime(date, QStringLiteral("2025-03-04"));
        EXPECT_EQ(date->date(), QDate(2025, 3, 4));
        Ctl<QLineEdit>(dialog, "txtAmt")->setText(QStringLiteral("100.00"));
        Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("律师费"));
        Click(dialog, "cmdOK");
    });
    const Answer answer = Run(NewFeeCmd(1));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Stored(GuidOf(answer.result)).at(QStringLiteral("trans_date")).left(10), QStringLiteral("2025-03-04"));
}

// Two fee dialogs open on one fee: the first raises it from 500 to 1000, the second, opened before,
// changes the remark only. The second save is refused with its text and stores nothing: the 1000
// stays. Opened again, the same change goes through.
TEST_P(CaseTransOnFirmDatabase, StaleFeeDialogIsRefusedAndKeepsTheOtherUsersAmount)
{
    // The dialog saves only with a handler from the employee list.
    Execute(QStringLiteral("UPDATE d_case_trans SET emp_guid = $1 WHERE _guid_ = $2"), {kAdminEmp, kFee500});
    const auto editor = [&] {
        auto helper = std::make_unique<clsCaseTransHelper>();
        helper->SetHostObj(host.get());
        return helper;
    };
    auto first = editor();
    auto second = editor();
    QString firstResult;
    QString secondResult;
    WhenShown([&](QDialog *secondDialog) {
        WhenShown([&](QDialog *firstDialog) {
            Type(Ctl<QLineEdit>(firstDialog, "txtAmt"), QStringLiteral("1000"));
            Click(firstDialog, "cmdOK");
        });
        EXPECT_TRUE(first->EditItemFee(kOwnCase, kFee500, firstResult, nullptr)) << first->GetLastError().toStdString();
        EXPECT_NE(firstResult, QString());
        Type(Ctl<QLineEdit>(secondDialog, "txtRemark"), QStringLiteral("已催收"));
        Click(secondDialog, "cmdOK");
        // Refused: the dialog stays open with the user's edits.
        EXPECT_TRUE(secondDialog->isVisible());
    });
    EXPECT_TRUE(second->EditItemFee(kOwnCase, kFee500, secondResult, nullptr)) << second->GetLastError().toStdString();
    EXPECT_EQ(secondResult, QString());
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("该费用记录已被其他用户修改，请重新读取后再保存。")))
        << messages.texts().join(u'|').toStdString();
    Cols stored = Stored(kFee500);
    EXPECT_EQ(Amt(stored.at(QStringLiteral("recvable_amt"))), Amt(QStringLiteral("1000")));
    EXPECT_EQ(stored.at(QStringLiteral("remark")), QString());

    WhenShown([&](QDialog *dialog) {
        Type(Ctl<QLineEdit>(dialog, "txtRemark"), QStringLiteral("已催收"));
        Click(dialog, "cmdOK");
    });
    EXPECT_TRUE(second->EditItemFee(kOwnCase, kFee500, secondResult, nullptr)) << second->GetLastError().toStdString();
    stored = Stored(kFee500);
    EXPECT_EQ(Amt(stored.at(QStringLiteral("recvable_amt"))), Amt(QStringLiteral("1000")));
    EXPECT_EQ(stored.at(QStringLiteral("remark")), QStringLiteral("已催收"));
}

// The change is committed, then the read of the stored fee fails: the save stands, with no error box,
// and the dialog closes.
TEST_P(CaseTransOnFirmDatabase, AFeeStoredBeforeItsReadBackFailedAnswersSuccess)
{
    Execute(QStringLiteral("UPDATE d_case_trans SET emp_guid = $1 WHERE _guid_ = $2"), {kAdminEmp, kFee500});
    clsCaseTransHelper helper;
    helper.SetHostObj(host.get());
    QString result;
    bool closed = false;
    WhenShown([&](QDialog *dialog) {
        // The checks before the save read the fee as ever; once the remark is stored, the read fails
        // (the absolute value of the least integer overflows on both backends).
        ReplaceFunction(QStringLiteral("case.gettransitem"), QStringLiteral(R"(
          <functiondef name="case.gettransitem">
            <paramdef><param name="guid" type="text" value="g"/><param name="caseguid" type="text" value="c"/></paramdef>
            <function name="public.getdata">
              <param name="sql">SELECT t._guid_, t._pguid_, t.case_guid, c.case_id, t.emp_guid, t.trans_type,
                  t.trans_date, t.trans_desc, t.payee_guid, t.payee, t.payto_guid, t.payto, t.recvable_amt,
                  t.recv_amt, t.payable_amt, t.pay_amt, t.invoice_no, t.remark, t.row_version,
                  abs(CASE WHEN t.remark = '已催收' THEN -9223372036854775807 - 1 ELSE 0 END) AS broken
                FROM d_case_trans t JOIN d_case c ON c._guid_ = t.case_guid
                WHERE t._guid_ = '%guid%' AND t.case_guid = '%caseguid%'</param>
            </function>
          </functiondef>)"));
        Type(Ctl<QLineEdit>(dialog, "txtRemark"), QStringLiteral("已催收"));
        Click(dialog, "cmdOK");
        closed = !dialog->isVisible();
        if (!closed)
            Click(dialog, "cmdCancel");
    });
    EXPECT_TRUE(helper.EditItemFee(kOwnCase, kFee500, result, nullptr)) << helper.GetLastError().toStdString();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    auto rs = conn->execute(pelk::db::Statement{QStringLiteral("SELECT remark FROM d_case_trans WHERE _guid_ = $1"), {kFee500}});
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toString(), QStringLiteral("已催收"));
}

// The server is away when the fee dialog asks for its case: one box, the outage's sentence, and no
// dialog whose OK could only ask for a case.
TEST_P(CaseTransOnFirmDatabase, AnOutageOpensNoFeeDialogAndShowsOneBox)
{
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    engine->SetReConnectInterval(-1);
    engine->DisConnect();
    const FeeAdd add = AddFeeClosingAnyDialog();
    engine->SetReConnectInterval(30);
    EXPECT_TRUE(add.done) << add.error.toStdString();
    EXPECT_FALSE(add.shown);
    EXPECT_EQ(add.result, QString());
    EXPECT_EQ(messages.texts(), QStringList{pelk::lostConnectionText()});
}

// The case could not be read as its schema is being changed: as in an outage, no dialog opens whose
// OK could only ask for a case, and the one box tells the upgrade.
TEST_P(CaseTransOnFirmDatabase, ACaseReadMeetingAnUpgradeOpensNoFeeDialog)
{
    PdsDatabaseFault::TellSchemaChanges(*host->GetPDAEngine(), database().connectionString());
    const UpgradeUnderWay upgrade(database().connectionString());
    conn->execute(QStringLiteral("ALTER TABLE d_case_contact RENAME TO d_case_contact_away"));
    const FeeAdd add = AddFeeClosingAnyDialog();
    conn->execute(QStringLiteral("ALTER TABLE d_case_contact_away RENAME TO d_case_contact"));
    EXPECT_TRUE(add.done) << add.error.toStdString();
    EXPECT_FALSE(add.shown);
    EXPECT_EQ(add.result, QString());
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts()[0].startsWith(upgrade.lead())) << messages.texts()[0].toStdString();
}

// A store refused without a text of its own answers the fee dialog's own sentence, in Chinese.
TEST_P(CaseTransOnFirmDatabase, AStoreFailingWithoutATextAnswersAPlainSentence)
{
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    MuteTransStoreEngine engine(*qobject_cast<IPdaeDataAccess *>(object));
    InputTestHost plain;
    plain.dataAccess = &engine;
    plain.userGUID = kAdminUser;
    clsCaseTransHelper helper;
    helper.SetHostObj(&plain);
    QString caseGuid = kOwnCase;
    QString caseId;
    QString caseXml;
    QString clientXml;
    QString error;
    helper.RetrieveCaseDataAction(caseGuid, caseId, caseXml, clientXml, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString fee = Guid('B', 9);
    const QString row = QStringLiteral("<row><col name='_guid_' value='%1'/><col name='case_guid' value='%2'/>"
                                       "<col name='trans_type' value='1'/><col name='recvable_amt' value='10'/></row>")
                            .arg(fee, kOwnCase);
    helper.DataToAddAction(fee, row, error);
    EXPECT_EQ(error, QStringLiteral("添加财务往来项目出错。"));
    EXPECT_EQ(Count(fee), 0);
}

// A filed case takes no fee, neither through the command its window sends nor by its number typed into
// the dialog: each is refused with the filing's sentence before a dialog opens, and nothing is stored.
// Restored, the same fee is stored.
TEST_P(CaseTransOnFirmDatabase, AFiledCaseTakesNoFeeUntilItIsRestored)
{
    const QString filed = QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。");
    const QString sql = QStringLiteral("SELECT COUNT(*) || ' ' || CAST(SUM(recvable_amt) AS INTEGER) FROM d_case_trans "
                                       "WHERE case_guid = $1");
    Execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kOwnCase});
    const QString before = Scalar(sql, {kOwnCase});

    bool shown = false;
    QTimer::singleShot(0, qApp, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    const Answer answer = Run(NewFeeCmd(1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
    EXPECT_EQ(answer.errMsg, filed);
    clsCaseTransHelper helper;
    helper.SetHostObj(host.get());
    QString caseGuid;
    QString caseId = QStringLiteral("2026-0001");
    QString caseXml;
    QString clientXml;
    QString error;
    helper.RetrieveCaseDataAction(caseGuid, caseId, caseXml, clientXml, error);
    EXPECT_EQ(error, filed);
    EXPECT_EQ(Scalar(sql, {kOwnCase}), before);

    Execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kOwnCase});
    WhenShown([&](QDialog *dialog) {
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("1234"));
        LeaveBox(Ctl<QLineEdit>(dialog, "txtAmt"));
        Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("代理费"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer restored = Run(NewFeeCmd(1));
    ASSERT_EQ(restored.code, RCR_RESULT_SUCCESS) << restored.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Amt(Stored(GuidOf(restored.result)).at(QStringLiteral("recvable_amt"))), QStringLiteral("1234"));
}

// A fee another user deleted while the dialog was open: OK says it was deleted, keeps the dialog and
// stores nothing.
TEST_P(CaseTransOnFirmDatabase, FeeDeletedMeanwhileIsRefusedAsDeleted)
{
    Execute(QStringLiteral("UPDATE d_case_trans SET emp_guid = $1 WHERE _guid_ = $2"), {kAdminEmp, kFee500});
    clsCaseTransHelper helper;
    helper.SetHostObj(host.get());
    QString result;
    WhenShown([&](QDialog *dialog) {
        Execute(QStringLiteral("DELETE FROM d_case_trans WHERE _guid_ = $1"), {kFee500});
        Type(Ctl<QLineEdit>(dialog, "txtRemark"), QStringLiteral("已催收"));
        Click(dialog, "cmdOK");
        EXPECT_TRUE(dialog->isVisible());
        Click(dialog, "cmdCancel");
    });
    EXPECT_TRUE(helper.EditItemFee(kOwnCase, kFee500, result, nullptr)) << helper.GetLastError().toStdString();
    EXPECT_EQ(result, QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该收费记录已被其他用户删除。")});
    EXPECT_EQ(Count(kFee500), 0);
}

// The fee a settlement of billable hours made is not deleted, its hours staying settled by it: the
// command says why in the schema's sentence alone, and the fee and its payments stay.
TEST_P(CaseTransOnFirmDatabase, ASettlementsFeeIsRefusedDeletionInASentence)
{
    // The case billed by the hour, one item settled under the settlement that made the fee.
    Execute(QStringLiteral("UPDATE d_case SET charge_type = 2 WHERE _guid_ = $1"), {kOwnCase});
    Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, start_time, end_time, "
                           "item_status, calc_flag, stat_guid) VALUES ($1, $2, $3, 300, $4, $5, 3, 1, $6)"),
            {Guid('F', 2), kOwnCase, kAdminEmp, QDateTime(QDate(2026, 3, 10), QTime(9, 0)),
             QDateTime(QDate(2026, 3, 10), QTime(10, 0)), Guid('F', 1)});
    Execute(QStringLiteral("INSERT INTO d_case_hour_charge_stat (_guid_, case_guid, emp_guid, from_date, to_date, trans_guid, "
                           "item_count) VALUES ($1, $2, $3, $4, $4, $5, 1)"),
            {Guid('F', 1), kOwnCase, kAdminEmp, QDate(2026, 3, 10), kFee20});
    const Answer refused = Run(Cmd(QStringLiteral("case.deltrans"),
                                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_guid"), kFee20}}));
    EXPECT_EQ(refused.code, RCR_RESULT_ERROR);
    EXPECT_EQ(refused.errMsg,
              QStringLiteral("该收费记录由小时计费统计生成，其中的小时计费已经结算，不能删除；如有错误，请修改该收费记录。"));
    EXPECT_EQ(Count(kFee20), 1);
    EXPECT_EQ(Count(kPay20), 1);
}

// A fee dialog opened before another user raised the fee, closed with OK and no change: it stores
// nothing and answers with the fee as stored, so its list does not show the old amount either.
TEST_P(CaseTransOnFirmDatabase, StaleFeeDialogWithoutAChangeStoresNothingAndAnswersTheStoredFee)
{
    Execute(QStringLiteral("UPDATE d_case_trans SET emp_guid = $1 WHERE _guid_ = $2"), {kAdminEmp, kFee500});
    clsCaseTransHelper helper;
    helper.SetHostObj(host.get());
    QString result;
    // Saved once, the fee holds what the dialog shows (the firm's name as the payee, say).
    WhenShown([&](QDialog *dialog) { Click(dialog, "cmdOK"); });
    ASSERT_TRUE(helper.EditItemFee(kOwnCase, kFee500, result, nullptr)) << helper.GetLastError().toStdString();
    QString version;
    WhenShown([&](QDialog *dialog) {
        Execute(QStringLiteral("UPDATE d_case_trans SET recvable_amt = 1000 WHERE _guid_ = $1"), {kFee500});
        version = Stored(kFee500).at(QStringLiteral("row_version"));
        Click(dialog, "cmdOK");
    });
    EXPECT_TRUE(helper.EditItemFee(kOwnCase, kFee500, result, nullptr)) << helper.GetLastError().toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    const Cols stored = Stored(kFee500);
    EXPECT_EQ(stored.at(QStringLiteral("row_version")), version);
    EXPECT_EQ(Amt(stored.at(QStringLiteral("recvable_amt"))), Amt(QStringLiteral("1000")));
    EXPECT_EQ(Amt(ReadCols(result).at(QStringLiteral("recvable_amt"))), Amt(QStringLiteral("1000")));
}

// A service fee may be negative only after Yes to its question; no other fee may be negative.
TEST_P(CaseTransOnFirmDatabase, FeeChecksNegativeAmounts)
{
    struct Row
    {
        const char *what;
        qint32 type;
        pelk::MessageAnswer answer;
        ENUM_CMD_RESULT code;
        QString message;
    };
    const QString question = QStringLiteral("该费用项目金额为负值，代表付款给客户，确定是这样吗？");
    const Row rows[] = {
        {"service fee, No", 1, pelk::MessageAnswer::No, RCR_RESULT_USERCANCELED, question},
        {"service fee, Yes", 1, pelk::MessageAnswer::Yes, RCR_RESULT_SUCCESS, question},
        {"forwarded fee", 2, pelk::MessageAnswer::Yes, RCR_RESULT_USERCANCELED, QStringLiteral("请输入正确的费用金额。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        MessageRecorder answers(row.answer);
        bool stayedOpen = false;
        QWidget *focused = nullptr;
        QWidget *amountBox = nullptr;
        WhenShown([&](QDialog *dialog) {
            amountBox = Ctl<QLineEdit>(dialog, "txtAmt");
            Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("-100"));
            Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("退还律师费"));
            Ctl<QPushButton>(dialog, "cmdOK")->click();
            stayedOpen = dialog->isVisible();
            focused = dialog->focusWidget();
        });
        const Answer answer = Run(NewFeeCmd(row.type));
        EXPECT_EQ(answer.code, row.code) << answer.errMsg.toStdString();
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].text, row.message);
        EXPECT_EQ(stayedOpen, row.code != RCR_RESULT_SUCCESS);
        if (row.code == RCR_RESULT_SUCCESS) {
            EXPECT_EQ(answers.shown[0].title, QStringLiteral("警告"));
            EXPECT_EQ(answers.shown[0].defaultButton, 2);
            EXPECT_EQ(Amt(Stored(GuidOf(answer.result)).at(QStringLiteral("recvable_amt"))), QStringLiteral("-100"));
        } else {
            EXPECT_EQ(focused, amountBox);
        }
    }
}

// The payer and receiver checks read what the selectors show now: a contact cleared by hand is caught.
TEST_P(CaseTransOnFirmDatabase, FeeChecksTheContactsTheSelectorsShow)
{
    struct Row
    {
        const char *what;
        const char *cleared;
        QString message;
    };
    const Row rows[] = {
        {"payer cleared", "pcsPayee", QStringLiteral("请选择该费用的付款人。")},
        {"receiver cleared", "pcsPayTo", QStringLiteral("请选择该费用的收款人。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        MessageRecorder answers;
        WhenShown([&](QDialog *dialog) {
            Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("10"));
            Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("代收执行款"));
            Ctl<PucContactSelector>(dialog, row.cleared)->Clear();
            Ctl<QPushButton>(dialog, "cmdOK")->click();
        });
        EXPECT_EQ(Run(NewFeeCmd(2)).code, RCR_RESULT_USERCANCELED);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].text, row.message);
    }
}

// The firm's contact could not be read (its view gone, as between an upgrade's steps): the fee dialog
// tells that read's failure, as the host tells a schema changed, and never that a receiver is missing;
// once the view is back, OK reads the firm again and stores it as the receiver.
TEST_P(CaseTransOnFirmDatabase, AFailedContactReadIsToldNotAMissingReceiver)
{
    PdsDatabaseFault::TellSchemaChanges(*host->GetPDAEngine(), database().connectionString());
    const UpgradeUnderWay upgrade(database().connectionString());
    QString viewSql;
    if (isSqlite()) {
        viewSql = Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = $1"), {QStringLiteral("v_contact_visible")});
        ASSERT_FALSE(viewSql.isEmpty());
        conn->execute(QStringLiteral("DROP VIEW v_contact_visible"));
    } else {
        conn->execute(QStringLiteral("ALTER VIEW v_contact_visible RENAME TO v_contact_visible_away"));
    }
    const auto viewBack = [&] {
        conn->execute(isSqlite() ? viewSql
                                 : QStringLiteral("ALTER VIEW v_contact_visible_away RENAME TO v_contact_visible"));
    };
    MessageRecorder answers;
    QStringList whileAway;
    WhenShown([&](QDialog *dialog) {
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("10"));
        Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("律师费"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
        whileAway = answers.texts();
        viewBack();
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer answer = Run(NewFeeCmd(1));
    // The read failed when the dialog opened and again at the first OK, each told the same way.
    ASSERT_EQ(whileAway.size(), 2) << whileAway.join(u'|').toStdString();
    for (const QString &text : whileAway) {
        EXPECT_TRUE(text.startsWith(upgrade.lead())) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("请选择该费用的收款人。"))) << text.toStdString();
    }
    EXPECT_EQ(answers.texts(), whileAway);
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    const Cols stored = Stored(GuidOf(answer.result));
    EXPECT_EQ(stored.at(QStringLiteral("payto_guid")), kFirm);
    EXPECT_EQ(stored.at(QStringLiteral("payee_guid")), kClient);
}

// The payment dialog's list of fees could not be read (its table away, as an upgrade renaming it
// would leave it): OK tells that read's failure, never that no fee is chosen; once the table is back,
// OK lists the fees for the user to choose, and the chosen one is stored.
TEST_P(CaseTransOnFirmDatabase, AFailedFeeListReadIsToldNotAMissingFee)
{
    PdsDatabaseFault::TellSchemaChanges(*host->GetPDAEngine(), database().connectionString());
    const UpgradeUnderWay upgrade(database().connectionString());
    MessageRecorder answers;
    QStringList whileAway;
    qint32 listedAfter = -1;
    WhenShown([&](QDialog *dialog) {
        conn->execute(QStringLiteral("ALTER TABLE d_case_trans RENAME TO d_case_trans_away"));
        Pick(dialog, "icTransType", QStringLiteral("5"));
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("10"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
        whileAway = answers.texts();
        conn->execute(QStringLiteral("ALTER TABLE d_case_trans_away RENAME TO d_case_trans"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
        listedAfter = Ctl<QComboBox>(dialog, "icFeeItem")->count();
        Pick(dialog, "icFeeItem", kFee500);
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("10"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer answer = Run(NewPaymentCmd(5));
    ASSERT_FALSE(whileAway.isEmpty());
    for (const QString &text : whileAway) {
        EXPECT_TRUE(text.startsWith(upgrade.lead())) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("请选择该交费对应的费用项目。"))) << text.toStdString();
    }
    EXPECT_EQ(answers.texts(), whileAway);
    EXPECT_GT(listedAfter, 0);
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    EXPECT_EQ(Stored(GuidOf(answer.result)).at(QStringLiteral("_pguid_")), kFee500);
}

// Switching from a process fee to a service fee hides the invoice number but keeps what was typed.
TEST_P(CaseTransOnFirmDatabase, SwitchingFeeTypeKeepsTheTypedInvoiceNumber)
{
    WhenShown([&](QDialog *dialog) {
        Type(Ctl<QLineEdit>(dialog, "txtInvoiceNo"), QStringLiteral("FP-9"));
        Pick(dialog, "icTransType", QStringLiteral("1"));
        EXPECT_FALSE(Ctl<QLineEdit>(dialog, "txtInvoiceNo")->isVisibleTo(dialog));
        EXPECT_TRUE(Ctl<QWidget>(dialog, "pcsPayTo")->isVisibleTo(dialog));
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("10"));
        Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("律师费"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer answer = Run(NewFeeCmd(4));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    const Cols stored = Stored(GuidOf(answer.result));
    EXPECT_EQ(stored.at(QStringLiteral("trans_type")), QStringLiteral("1"));
    EXPECT_EQ(stored.at(QStringLiteral("invoice_no")), QStringLiteral("FP-9"));
    EXPECT_EQ(stored.at(QStringLiteral("payto_guid")), kFirm);
}

// The balance warnings of a payment, and the checks before them; No keeps the dialog with the focus
// in the amount box.
TEST_P(CaseTransOnFirmDatabase, PaymentChecksDateAmountAndBalance)
{
    const QString over = QStringLiteral("交费超过该项目的余额，确定是这样吗？");
    const QString unpaid = QStringLiteral("该费用项目尚未交清，确定有退款记录发生吗？");
    const QString overRefund = QStringLiteral("所输入的退款额高于该费用项目的超出部分，确定是这样吗？");
    struct Row
    {
        const char *what;
        qint32 type;
        QString fee;
        QString amount;
        qint32 dayOffset;
        QString message; // the one box shown; empty: none
        bool stored;     // with every box answered No
    };
    const Row rows[] = {
        {"600 against 500", 5, kFee500, "600", 0, over, false},
        {"500 against 500", 5, kFee500, "500", 0, {}, true},
        {"refund 50 against -100", 8, kFeeOver, "50", 0, {}, true},
        {"refund 100 against -100", 8, kFeeOver, "100", 0, {}, true},
        {"refund 150 against -100", 8, kFeeOver, "150", 0, overRefund, false},
        {"refund 1 against 20", 8, kFee20, "1", 0, unpaid, false},
        {"tomorrow", 5, kFee500, "10", 1, QStringLiteral("请输入正确的交费日期。"), false},
        {"yesterday", 5, kFee500, "10", -1, {}, true},
        {"zero", 5, kFee500, "0", 0, QStringLiteral("请输入正确的交费金额。"), false},
        {"minus 50", 5, kFee500, "-50", 0, {}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        MessageRecorder answers(pelk::MessageAnswer::No);
        QWidget *focused = nullptr;
        QWidget *expectedFocus = nullptr;
        WhenShown([&](QDialog *dialog) {
            Pick(dialog, "icFeeItem", row.fee);
            Ctl<QDateEdit>(dialog, "dtpTransDate")->setDate(QDate::currentDate().addDays(row.dayOffset));
            Type(Ctl<QLineEdit>(dialog, "txtAmt"), row.amount);
            Ctl<QPushButton>(dialog, "cmdOK")->click();
            focused = dialog->focusWidget();
            expectedFocus = row.dayOffset > 0 ? static_cast<QWidget *>(Ctl<QDateEdit>(dialog, "dtpTransDate"))
                                              : Ctl<QLineEdit>(dialog, "txtAmt");
        });
        const Answer answer = Run(NewPaymentCmd(row.type));
        EXPECT_EQ(answer.code, row.stored ? RCR_RESULT_SUCCESS : RCR_RESULT_USERCANCELED) << answer.errMsg.toStdString();
        // Each row starts from the fixture's balances.
        if (answer.code == RCR_RESULT_SUCCESS)
            Execute(QStringLiteral("DELETE FROM d_case_trans WHERE _guid_ = $1"), {GuidOf(answer.result)});
        if (row.message.isEmpty()) {
            EXPECT_TRUE(answers.shown.empty()) << answers.texts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(answers.shown.size(), 1u);
            EXPECT_EQ(answers.shown[0].text, row.message);
            if (row.message == over || row.message == unpaid || row.message == overRefund) {
                EXPECT_EQ(answers.shown[0].title, QStringLiteral("警告"));
                EXPECT_EQ(answers.shown[0].defaultButton, 2);
            }
            EXPECT_EQ(focused, expectedFocus);
        }
    }
}

// A refund is stored negative and shown positive; saved unchanged it stays negative. Its receiver is
// the fee's payer, its payer the firm.
TEST_P(CaseTransOnFirmDatabase, RefundIsStoredNegativeAndShownPositive)
{
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("交费记录"));
        Pick(dialog, "icFeeItem", kFee500);
        Pick(dialog, "icTransType", QStringLiteral("8"));
        Pick(dialog, "icFeeItem", kFeeOver);
        // An overpaid fee proposes nothing to pay back by itself.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtAmt")->text(), QStringLiteral("0.00"));
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icTransDesc")->currentText(), QStringLiteral("垫付鉴定费（退款）"));
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("0.1"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer answer = Run(NewPaymentCmd(5));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    const QString refund = GuidOf(answer.result);
    Cols stored = Stored(refund);
    EXPECT_EQ(stored.at(QStringLiteral("_pguid_")), kFeeOver);
    EXPECT_EQ(Amt(stored.at(QStringLiteral("recv_amt"))), QStringLiteral("-0.1"));
    EXPECT_EQ(ReadCols(answer.result).at(QStringLiteral("recv_amt")), QStringLiteral("-0.1"));
    EXPECT_EQ(Amt(stored.at(QStringLiteral("pay_amt"))), QStringLiteral("0"));
    EXPECT_EQ(stored.at(QStringLiteral("payee_guid")), kFirm);
    EXPECT_EQ(stored.at(QStringLiteral("payto_guid")), kFirm) << "the fee's payer is the firm for an advanced cost";
    EXPECT_EQ(stored.at(QStringLiteral("trans_date")).left(10), QDate::currentDate().toString(Qt::ISODate));

    // Refund 100 of the service fee's payments: paid back to the client who paid it.
    Execute(QStringLiteral("UPDATE d_case_trans SET recv_amt = 600 WHERE _guid_ = $1"), {kPay20});
    WhenShown([&](QDialog *dialog) {
        Pick(dialog, "icFeeItem", kFee20);
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("100"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer second = Run(NewPaymentCmd(8));
    ASSERT_EQ(second.code, RCR_RESULT_SUCCESS) << second.errMsg.toStdString();
    stored = Stored(GuidOf(second.result));
    EXPECT_EQ(Amt(stored.at(QStringLiteral("recv_amt"))), QStringLiteral("-100"));
    EXPECT_EQ(stored.at(QStringLiteral("payto_guid")), kSupplier);
    EXPECT_EQ(stored.at(QStringLiteral("payto")), QStringLiteral("丙公司"));

    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtAmt")->text(), QStringLiteral("100.00"));
        EXPECT_EQ(KeyOf(dialog, "icFeeItem"), kFee20);
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icFeeItem")->isEnabled());
        // Without the record itself the fee is overpaid by 580 again.
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icFeeItem")->currentData(Qt::UserRole + 102).toString().toDouble(), -550.0);
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer edited = Run(Cmd(QStringLiteral("case.edittrans"),
                                  {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_guid"), GuidOf(second.result)}}));
    ASSERT_EQ(edited.code, RCR_RESULT_SUCCESS) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Stored(GuidOf(second.result)), stored);
}

// A changed payment keeps the parties of its own fee, not those of the first fee listed.
TEST_P(CaseTransOnFirmDatabase, EditedPaymentTakesThePartiesOfItsOwnFee)
{
    Execute(QStringLiteral("UPDATE d_case_trans SET payee_guid = NULL, payto_guid = NULL WHERE _guid_ = $1"), {kPay20});
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(KeyOf(dialog, "icFeeItem"), kFee20);
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer answer = Run(Cmd(QStringLiteral("case.edittrans"),
                                  {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_guid"), kPay20}}));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    const Cols stored = Stored(kPay20);
    EXPECT_EQ(stored.at(QStringLiteral("payee_guid")), kSupplier);
    EXPECT_EQ(stored.at(QStringLiteral("payto_guid")), kFirm);
    EXPECT_EQ(Amt(stored.at(QStringLiteral("recv_amt"))), QStringLiteral("30"));
}

// "case.edittrans" opens the payment dialog only for a type listed with a payment flag other than 0.
TEST_P(CaseTransOnFirmDatabase, EditOpensTheDialogByThePaymentFlag)
{
    struct Row
    {
        const char *what;
        QString flagSql; // the new flag of type 5, or empty to delete the type
        bool sqliteOnly;
        const char *dialog;
    };
    const Row rows[] = {
        {"flag 1", QStringLiteral("1"), false, "frmCaseTransNewPayment"},
        {"flag 0", QStringLiteral("0"), false, "frmCaseTransNewFee"},
        {"flag not numeric", QStringLiteral("'x'"), true, "frmCaseTransNewFee"},
        {"type not listed", {}, false, "frmCaseTransNewFee"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.sqliteOnly && !isSqlite())
            continue;
        if (row.flagSql.isEmpty())
            Execute(QStringLiteral("DELETE FROM s_s_trans_type WHERE _type_ = 5"));
        else
            Execute(QStringLiteral("UPDATE s_s_trans_type SET payment_flag = ") + row.flagSql +
                    QStringLiteral(" WHERE _type_ = 5"));
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("s_s_trans_type"), {}, true)) << lookup->GetLastError().toStdString();
        QString opened;
        WhenShown([&](QDialog *dialog) { opened = dialog->objectName(); });
        const Answer answer = Run(Cmd(QStringLiteral("case.edittrans"),
                                      {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_guid"), kPay20}}));
        EXPECT_EQ(answer.code, RCR_RESULT_USERCANCELED) << answer.errMsg.toStdString();
        EXPECT_EQ(opened, QLatin1String(row.dialog));
    }
}

// Every stored change is announced under 2003: an add and an update with the row, a delete with the
// case's GUID; deleting a fee takes its payments along and answers the deleted entry.
TEST_P(CaseTransOnFirmDatabase, ChangesAreAnnouncedAndDeletingAFeeTakesItsPayments)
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
    QObject::connect(listener, &DataChangeListener::DataUpdated, listener,
                     [&](qint32 id, const QString &d, const QString &p) { notices.push_back({1, id, d, p}); });
    QObject::connect(listener, &DataChangeListener::DataDeleted, listener,
                     [&](qint32 id, const QString &d, const QString &p) { notices.push_back({2, id, d, p}); });

    WhenShown([&](QDialog *dialog) {
        Pick(dialog, "icFeeItem", kFee500);
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer added = Run(NewPaymentCmd(5));
    ASSERT_EQ(added.code, RCR_RESULT_SUCCESS) << added.errMsg.toStdString();
    const QString payment = GuidOf(added.result);
    EXPECT_EQ(Stored(payment).at(QStringLiteral("payee_guid")), kClient);

    WhenShown([&](QDialog *dialog) {
        Type(Ctl<QLineEdit>(dialog, "txtRemark"), QStringLiteral("已开票"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer updated = Run(Cmd(QStringLiteral("case.edittrans"),
                                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_guid"), payment}}));
    ASSERT_EQ(updated.code, RCR_RESULT_SUCCESS) << updated.errMsg.toStdString();

    WhenShown([&](QDialog *dialog) { Ctl<QPushButton>(dialog, "cmdCancel")->click(); });
    EXPECT_EQ(Run(NewFeeCmd(1)).code, RCR_RESULT_USERCANCELED);

    const Answer deleted = Run(Cmd(QStringLiteral("case.deltrans"),
                                   {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("trans_guid"), kFee500}}));
    ASSERT_EQ(deleted.code, RCR_RESULT_SUCCESS) << deleted.errMsg.toStdString();
    EXPECT_EQ(deleted.result, QStringLiteral("<data><row><col name='guid' value='") + kFee500 + QStringLiteral("'/></row></data>"));
    EXPECT_EQ(Count(kFee500), 0);
    EXPECT_EQ(Count(payment), 0);
    EXPECT_EQ(Count(kFee20), 1);

    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].kind, 0);
    EXPECT_EQ(notices[0].id, PELK_DATACHANGE_ID_CASETRANS);
    EXPECT_EQ(notices[0].dataId, payment);
    EXPECT_EQ(notices[0].param, added.result);
    EXPECT_EQ(notices[1].kind, 1);
    EXPECT_EQ(notices[1].dataId, payment);
    EXPECT_EQ(ReadCols(notices[1].param).at(QStringLiteral("remark")), QStringLiteral("已开票"));
    EXPECT_EQ(notices[2].kind, 2);
    EXPECT_EQ(notices[2].dataId, kFee500);
    EXPECT_EQ(notices[2].param, kOwnCase);
}

// Entries, rows and cases that are not the command's are refused, and nothing is stored or opened.
TEST_P(CaseTransOnFirmDatabase, OtherCasesItemsRowsAndUnknownEntriesAreRefused)
{
    const QString elsewhere = QStringLiteral("该收费记录不属于这个卷宗。");
    struct Row
    {
        const char *what;
        QString cmd;
        QString message;
    };
    const Row commands[] = {
        {"edit another case's entry", Cmd(QStringLiteral("case.edittrans"), {{QStringLiteral("case_guid"), kOwnCase},
                                                                             {QStringLiteral("trans_guid"), kFeeElsewhere}}),
         elsewhere},
        {"delete another case's entry", Cmd(QStringLiteral("case.deltrans"), {{QStringLiteral("case_guid"), kOwnCase},
                                                                              {QStringLiteral("trans_guid"), kFeeElsewhere}}),
         elsewhere},
        {"edit an unknown entry", Cmd(QStringLiteral("case.edittrans"), {{QStringLiteral("case_guid"), kOwnCase},
                                                                         {QStringLiteral("trans_guid"), Guid('B', 99)}}),
         elsewhere},
    };
    for (const Row &row : commands) {
        SCOPED_TRACE(row.what);
        const Answer answer = Run(row.cmd);
        EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
        EXPECT_EQ(answer.errMsg, row.message);
    }
    EXPECT_EQ(Count(kFeeElsewhere), 1);

    // The class alone: an unknown entry opens no dialog; another case's entry is not deleted.
    clsCaseTransHelper helper;
    helper.SetHostObj(host.get());
    QString resultXml;
    EXPECT_FALSE(helper.EditItem(kOwnCase, Guid('B', 99), resultXml, nullptr));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("读取财务往来项目数据出错。"));
    EXPECT_FALSE(helper.DeleteItem(kOwnCase, kFeeElsewhere, &resultXml));
    EXPECT_EQ(resultXml, QString());
    EXPECT_EQ(Count(kFeeElsewhere), 1);

    // Rows handed to the answers: one naming a case the dialog never loaded, a payment against
    // another case's fee, a change of an entry moved to another case.
    QString caseGuid = kOwnCase;
    QString caseId;
    QString caseXml;
    QString clientXml;
    QString error;
    helper.RetrieveCaseDataAction(caseGuid, caseId, caseXml, clientXml, error);
    ASSERT_EQ(error, QString());
    EXPECT_EQ(caseId, QStringLiteral("2026-0001"));
    EXPECT_EQ(ReadCols(clientXml).at(QStringLiteral("_guid_")), kClient);
    struct RowCase
    {
        const char *what;
        QString row;
        QString message;
    };
    const QString newGuid = Guid('E', 50);
    const RowCase rows[] = {
        {"fee of another case",
         QStringLiteral("<row><col name='_guid_' value='%1'/><col name='case_guid' value='%2'/>"
                        "<col name='trans_type' value='1'/><col name='recvable_amt' value='1'/></row>")
             .arg(newGuid, kOtherCase),
         elsewhere},
        {"payment against another case's fee",
         QStringLiteral("<row><col name='_guid_' value='%1'/><col name='_pguid_' value='%2'/>"
                        "<col name='case_guid' value='%3'/><col name='trans_type' value='5'/></row>")
             .arg(newGuid, kFeeElsewhere, kOwnCase),
         QStringLiteral("该交费对应的费用项目不属于这个卷宗。")},
        {"payment against a payment",
         QStringLiteral("<row><col name='_guid_' value='%1'/><col name='_pguid_' value='%2'/>"
                        "<col name='case_guid' value='%3'/><col name='trans_type' value='5'/></row>")
             .arg(newGuid, kPay20, kOwnCase),
         QStringLiteral("该交费对应的费用项目不属于这个卷宗。")},
    };
    for (const RowCase &row : rows) {
        SCOPED_TRACE(row.what);
        helper.DataToAddAction(newGuid, row.row, error);
        EXPECT_EQ(error, row.message);
        EXPECT_EQ(Count(newGuid), 0);
    }
    helper.DataToUpdateAction(kFeeElsewhere,
                              QStringLiteral("<row><col name='_guid_' value='%1'/><col name='case_guid' value='%2'/>"
                                             "<col name='remark' value='x'/></row>")
                                  .arg(kFeeElsewhere, kOwnCase),
                              error);
    EXPECT_EQ(error, elsewhere);
}

// A case number typed into the dialog is taken only with the right to book on that case.
TEST_P(CaseTransOnFirmDatabase, TypedCaseNeedsTheRightOnIt)
{
    struct Row
    {
        const char *what;
        QString typed;
        QString box;
        QString message;
        QString caseAfter;
    };
    const Row rows[] = {
        // A case he may not see at all is not there for him; one he only views lacks the right to book.
        {"case without any right", QStringLiteral("2026-0003"), QStringLiteral("2026-0003 - 不存在！"),
         QStringLiteral("指定的卷宗没有找到。"), kOwnCase},
        {"case he may only view", QStringLiteral("2026-0002"), QStringLiteral("2026-0002 - 不存在！"), kNoCaseRight, kOwnCase},
        {"unknown case", QStringLiteral("2099-1"), QStringLiteral("2099-1 - 不存在！"),
         QStringLiteral("指定的卷宗没有找到。"), kOwnCase},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        MessageRecorder answers;
        QString shownCase;
        WhenShown([&](QDialog *dialog) {
            auto *box = Ctl<QLineEdit>(dialog, "txtCaseID");
            EXPECT_FALSE(box->isReadOnly());
            Type(box, row.typed);
            LeaveBox(box);
            EXPECT_EQ(box->text(), row.box);
        });
        EXPECT_EQ(Run(NewFeeCmd(1)).code, RCR_RESULT_USERCANCELED);
        ASSERT_FALSE(answers.shown.empty());
        EXPECT_EQ(answers.shown[0].text, row.message);
    }

    // A case with the right is taken; the payer follows its client.
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, charge_emp_guid) "
                           "VALUES ($1, '2026-0009', '案件九', 20, $2, $2)"),
            {Guid('A', 9), kAdminEmp});
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                           "VALUES ($1, $2, '丙公司', 4)"),
            {Guid('A', 9), kSupplier});
    WhenShown([&](QDialog *dialog) {
        auto *box = Ctl<QLineEdit>(dialog, "txtCaseID");
        Type(box, QStringLiteral("2026-0009"));
        LeaveBox(box);
        Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("10"));
        Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("律师费"));
        Ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    const Answer answer = Run(NewFeeCmd(1));
    ASSERT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
    const Cols stored = Stored(GuidOf(answer.result), Guid('A', 9));
    EXPECT_EQ(stored.at(QStringLiteral("payee_guid")), kSupplier);
}

// A dialog nobody answers does not close as confirmed; the case core's fee entry reaches the class.
TEST_P(CaseTransOnFirmDatabase, DialogWithoutOwnerRefusesOkAndTheCaseCoreEntersFees)
{
    MessageRecorder answers;
    frmCaseTransNewFee dialog;
    dialog.SetHostObj(host.get());
    dialog.SetTransType(1);
    dialog.Load();
    dialog.SetMode(0);
    auto *amount = Ctl<QLineEdit>(&dialog, "txtAmt");
    Type(amount, QStringLiteral("10"));
    dialog.show();
    Ctl<QPushButton>(&dialog, "cmdOK")->click();
    EXPECT_FALSE(dialog.InputOK());
    ASSERT_FALSE(answers.shown.empty());
    EXPECT_EQ(answers.shown.back().text, QStringLiteral("请指定该费用所属的卷宗编号。"));
    // Nor is a case taken unchecked.
    EXPECT_FALSE(dialog.SetCaseGUID(kOwnCase));
    EXPECT_EQ(answers.shown.back().text, QStringLiteral("没有接收该数据的对象，数据未保存。"));

    clsCaseHelper core;
    core.SetHostObj(host.get());
    WhenShown([&](QDialog *shown) {
        Type(Ctl<QLineEdit>(shown, "txtAmt"), QStringLiteral("10"));
        Ctl<QComboBox>(shown, "icTransDesc")->setEditText(QStringLiteral("律师费"));
        Ctl<QPushButton>(shown, "cmdOK")->click();
    });
    QString resultXml;
    ASSERT_TRUE(core.NewTransFee(kOwnCase, {}, PTTE_SERVICE_FEE, resultXml)) << core.GetLastError().toStdString();
    EXPECT_EQ(Count(GuidOf(resultXml)), 1);
}

// The two dialogs as the user sees them, looked at once.
TEST_P(CaseTransOnFirmDatabase, DialogsShowTheirTexts)
{
    for (qint32 type : {1, 4}) {
        WhenShown([type](QDialog *dialog) {
            Type(Ctl<QLineEdit>(dialog, "txtAmt"), QStringLiteral("12,345.00"));
            Ctl<QComboBox>(dialog, "icTransDesc")->setEditText(QStringLiteral("律师代理费（一审）"));
            Grab(dialog, QStringLiteral("fee-type%1").arg(type));
        });
        Run(NewFeeCmd(type));
    }
    WhenShown([](QDialog *dialog) {
        Pick(dialog, "icFeeItem", kFeeForward);
        Grab(dialog, QStringLiteral("payment"));
    });
    Run(NewPaymentCmd(6));
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseTransOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

#include "CaseTransDbTest.moc"
