// SPDX-License-Identifier: GPL-3.0-or-later
// The hour-charge statistics dialog offscreen with a stand-in owner and case data: the two panels
// and the titles a case gives, the OK checks with their focus, the confirmation, the data row sent
// to the run, the history restored and stored only after a run, the folder rules and its picture.
#include "frmCaseHourChargeStat.h"

#include "CaseHourChargeStatRules.h"
#include "ICaseHourChargeStatEvents.h"

#include "InputTestHost.h"
#include "MessageRecorder.h"

#include "PcuGeneralItems.h"
#include "PucCaseInput.h"

#include "IPdaeDataAccess.h"

#include "PelkConvert.h"
#include "Case2RowXml.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// CaseData knows these two cases by GUID and gives them different charge types, which is how the
// tests choose the kind of case. StatHost returns kMe as the current employee, and it must turn up
// in the row sent to the run.
const QString kMe = QStringLiteral("{CA5E8A00-0000-0000-0000-0000000000E1}");
const QString kHourCase = QStringLiteral("{CA5E8A00-0000-0000-0000-0000000000A1}");
const QString kGeneralCase = QStringLiteral("{CA5E8A00-0000-0000-0000-0000000000A2}");
// The dialog stores its choices in the host's history under this key; the tests read the entry
// back from StatHost's map.
const QString kHistoryKey = QStringLiteral("CaseHourChargeStat");

using case2test::rowXml;
using case2test::colOf;

// The case input's reads: two cases the user may see.
class CaseData : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)
public:
    // Every function, transaction, write, delete and SQL call reports failure here. Only
    // SimpleGetDataItem returns data, so a dialog that needed one of the others would not get its
    // result.
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    // Answers two kinds of read: the access check by function name, and any other read as a case
    // lookup by GUID or by readable case number. The parameters may be null, which then looks like
    // a lookup for no case.
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml, bool) override
    {
        // Handled before the case lookup, because this call wants a result row and not a case row.
        // The zero code comes with an empty text.
        if (sFuncName == u"pco.AccValidateRes") {
            sDataXml = rowXml({{"result_code", QStringLiteral("0")}, {"result_str", {}}});
            return true;
        }
        // A lookup may bring a GUID or a case number. A known number replaces the GUID, so both
        // routes end at the same row below; an unknown number leaves the GUID as it came.
        QString guid = cParams ? cParams->GetItemValueByName(QStringLiteral("guid")) : QString();
        const QString id = cParams ? cParams->GetItemValueByName(QStringLiteral("caseid")) : QString();
        if (id == u"2026-计时-0001")
            guid = kHourCase;
        else if (id == u"2026-民-0002")
            guid = kGeneralCase;
        // For an unknown case the call still returns true, with empty XML: the read worked but
        // found nothing.
        sDataXml.clear();
        // Two columns steer the dialog. charge_type is 2 for the hour-charge case and 1 for the
        // general one, which decides the panel, and start_date gives the first day of the status
        // check, 2026-01-05 or 2026-02-01.
        if (guid == kHourCase)
            sDataXml = rowXml({{"_guid_", kHourCase}, {"case_id", QStringLiteral("2026-计时-0001")},
                               {"case_name", QStringLiteral("甲公司合同纠纷")}, {"start_date", QStringLiteral("2026-01-05 00:00:00")},
                               {"charge_type", QStringLiteral("2")}});
        else if (guid == kGeneralCase)
            sDataXml = rowXml({{"_guid_", kGeneralCase}, {"case_id", QStringLiteral("2026-民-0002")},
                               {"case_name", QStringLiteral("乙某离婚纠纷")}, {"start_date", QStringLiteral("2026-02-01 00:00:00")},
                               {"charge_type", QStringLiteral("1")}});
        return true;
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};

// Keeps the history in a plain map, so that a test can see what the dialog stored, or fill the map
// before Open to play a user's earlier choices.
class StatHost : public InputTestHost
{
public:
    QHash<QString, QString> history;
    QString GetCurrentEmpGUID() override { return kMe; }
    // The day is the real current one, so expected texts are worked out from QDate::currentDate().
    // Only the time of day is fixed.
    QDateTime GetServerTime() override { return QDateTime(QDate::currentDate(), QTime(16, 20)); }
    bool RegisterHistoryData(const QString &sKey, const QString &sData) override
    {
        history.insert(sKey, sData);
        return true;
    }
    QString GetRegisteredHistoryData(const QString &sKey) override { return history.value(sKey); }
};

// The helper as the dialog sees it: scripted status rows, a scripted run, and what was asked.
class Owner : public ICaseHourChargeStatEvents
{
public:
    // Must be filled before Open, as the status is already asked for while the data is being set.
    QHash<QString, QString> status; // case -> info row
    QString runError;
    QStringList checks;             // "case|from|to|flag"
    QStringList runs;               // "listonly|row"

    void HourChargeStatAction(const QString &sDataXml, bool bListOnly, QString &, QString &sErrMsg) override
    {
        // The call is recorded before the result is given, so failed runs count too. The prefix is
        // one digit and a bar, "1|" for list only and "0|" otherwise, which is why the tests cut
        // two characters with mid(2) to get the row.
        runs << QStringLiteral("%1|%2").arg(bListOnly ? 1 : 0).arg(sDataXml);
        // An empty runError stands for success. Clearing it between two clicks turns a failing run
        // into a good one.
        sErrMsg = runError;
    }
    void CheckHourChargeStatusAction(const QString &sCaseGUID, const QDate &dtFromDate, const QDate &dtToDate,
                                     qint32 nCalcFlag, QString &sInfoXml, QString &) override
    {
        // The three texts are filled in by one call and the number by the next, giving for example
        // kHourCase|2026-01-05|today|0 in a single line that a test can compare whole.
        checks << QStringLiteral("%1|%2|%3|%4").arg(sCaseGUID, pelk::conv::dateText(dtFromDate),
                                                   pelk::conv::dateText(dtToDate)).arg(nCalcFlag);
        // A case without a scripted status gets "never counted, status 0", which leaves OK
        // enabled.
        sInfoXml = status.value(sCaseGUID, rowXml({{"last_to_date", {}}, {"status", QStringLiteral("0")}, {"status_desc", {}}}));
    }
};

// The order of the members matters: they are destroyed from last to first, so the dialog goes
// before the owner, host and data it was given pointers to.
struct Fixture
{
    CaseData data;
    StatHost host;
    Owner owner;
    frmCaseHourChargeStat dialog;

    Fixture()
    {
        // The host only borrows the data object. This has to be in place before Open, since the
        // dialog reads the case through it.
        host.dataAccess = &data;
        host.userGUID = QStringLiteral("{CA5E8A00-0000-0000-0000-0000000000F1}");
    }

    // Keeps the call order in one place: host, events and options first, then Load, then the data.
    // SetData comes last because it needs the case reads and the status check to be answerable.
    // When Open returns, owner.checks already has an entry.
    void Open(const QString &caseGuid, const QString &options = {})
    {
        dialog.SetHostObj(&host);
        dialog.SetEvents(&owner);
        dialog.SetOption(options);
        dialog.Load();
        // The row carries only the GUID; name, number, start date and charge type must come from
        // the CaseData read.
        dialog.SetData(rowXml({{"case_guid", caseGuid}}));
    }
};

// The form used in the dialog's titles. Dates in checks and in the sent row are compared through
// pelk::conv::dateText instead.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TEST(frmCaseHourChargeStat, TheCaseChoosesThePanelTheInputsAndTheTitles)
{
    // feeDoc covers the fee and document options together, ok covers the OK button, the date frame
    // and the local copy, and date is the part of both titles that changes with the period.
    struct Row
    {
        const char *name;
        QString caseGuid;
        QString lastToDate;
        qint32 status;
        bool hourPanel;
        bool feeDoc;
        bool ok;
        QString lastShown;
        QString date;
        QString message;
    };
    // The title date is worked out from the last count: never counted gives today alone, while
    // 2026-03-01 gives "2026-03-01～" and today. The general case starts from its own start date.
    // In the refused row, status 3 keeps the hour panel but turns off the options and OK, and its
    // text is shown as a message.
    const Row rows[] = {
        {"an hour-charge case never counted", kHourCase, {}, 0, true, true, true, QStringLiteral("（从未统计）"), today(), {}},
        {"an hour-charge case counted before", kHourCase, QStringLiteral("2026-03-01"), 0, true, true, true,
         QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01～") + today(), {}},
        {"another kind of case", kGeneralCase, {}, 0, false, false, true, QStringLiteral("（从未统计）"),
         QStringLiteral("2026-02-01～") + today(), {}},
        {"a case the check refuses", kHourCase, {}, 3, true, false, false, QStringLiteral("（从未统计）"), today(),
         QStringLiteral("您没有对该卷宗进行小时计费统计的权限。")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        MessageRecorder messages;
        Fixture f;
        // Scripted before Open, because the answer must be ready when the dialog asks for it
        // there.
        f.owner.status.insert(r.caseGuid, rowXml({{"last_to_date", r.lastToDate}, {"status", QString::number(r.status)},
                                                  {"status_desc", r.message}}));
        f.Open(r.caseGuid, QStringLiteral("<row><col name='save_doc' value='1'/></row>"));
        // The dialog is not shown in this test, so isVisible() would be false for both panels.
        // isVisibleTo asks whether the panel would appear if the dialog did.
        EXPECT_EQ(f.dialog.picHourCharge->isVisibleTo(&f.dialog), r.hourPanel);
        EXPECT_EQ(f.dialog.picGeneralCase->isVisibleTo(&f.dialog), !r.hourPanel);
        EXPECT_EQ(f.dialog.txtCaseName->text().isEmpty(), false);
        EXPECT_EQ(f.dialog.txtLastStatDate->text(), r.lastShown);
        EXPECT_EQ(f.dialog.chkAddFee->isEnabled(), r.feeDoc);
        EXPECT_EQ(f.dialog.chkAddFee->isChecked(), r.feeDoc);
        EXPECT_EQ(f.dialog.chkAddDoc->isChecked(), r.feeDoc);
        EXPECT_EQ(f.dialog.txtFeeTitle->isEnabled(), r.feeDoc);
        // The option row asks for the copy in all four cases, yet the box stays unticked where the
        // status refuses the case.
        EXPECT_EQ(f.dialog.chkSaveDoc->isChecked(), r.ok);
        EXPECT_EQ(f.dialog.cmdOK->isEnabled(), r.ok);
        EXPECT_EQ(f.dialog.fraStatDate->isEnabled(), r.ok);
        EXPECT_EQ(f.dialog.txtFeeTitle->text(), r.date + QStringLiteral(" 按小时法律服务收费"));
        EXPECT_EQ(f.dialog.txtDocTitle->text(), QStringLiteral("小时收费明细（") + r.date + QStringLiteral("）"));
        EXPECT_EQ(messages.texts(), r.message.isEmpty() ? QStringList() : QStringList{r.message});
        // The check asked about the case from its start to today, settling or listing as its kind says.
        ASSERT_FALSE(f.owner.checks.isEmpty());
        // The period runs from the case's start even when it was counted before: the second row
        // has a last count of 2026-03-01 but still expects 2026-01-05. The flag is 0 for the
        // hour-charge case and -1 for the other kind.
        EXPECT_EQ(f.owner.checks.last(), QStringLiteral("%1|%2|%3|%4").arg(r.caseGuid,
            r.caseGuid == kHourCase ? QStringLiteral("2026-01-05") : QStringLiteral("2026-02-01"),
            pelk::conv::dateText(QDate::currentDate())).arg(r.caseGuid == kHourCase ? 0 : -1));
    }
}

TEST(frmCaseHourChargeStat, DatesRetitleAndTheOptionsFollowTheirBoxes)
{
    MessageRecorder messages;
    Fixture f;
    f.Open(kGeneralCase);
    // Both ends are moved so that the title must follow each picker; neither date depends on the
    // current day.
    f.dialog.dtpStatFromDate->setDate(QDate(2026, 2, 10));
    f.dialog.dtpStatToDate->setDate(QDate(2026, 2, 20));
    EXPECT_EQ(f.dialog.txtDocTitle->text(), QStringLiteral("小时收费明细（2026-02-10～2026-02-20）"));
    // Unticking the copy unticks and disables opening it.
    f.dialog.chkSaveDoc->setChecked(true);
    f.dialog.chkOpenDoc->setChecked(true);
    f.dialog.chkSaveDoc->setChecked(false);
    EXPECT_FALSE(f.dialog.chkOpenDoc->isChecked());
    EXPECT_FALSE(f.dialog.chkOpenDoc->isEnabled());
    EXPECT_FALSE(f.dialog.txtSaveDocFolder->isEnabled());
    // A general case cannot add the document to the case, so without the local copy there is no
    // document left to name. Ticking the copy again brings the title back.
    EXPECT_FALSE(f.dialog.txtDocTitle->isEnabled());
    f.dialog.chkSaveDoc->setChecked(true);
    EXPECT_TRUE(f.dialog.txtDocTitle->isEnabled());

    // A second fixture with an hour-charge case, because the single statistics date belongs to
    // that kind. Its picker is closed until the by-date option is chosen.
    Fixture h;
    h.Open(kHourCase);
    EXPECT_FALSE(h.dialog.dtpStatDate->isEnabled());
    h.dialog.optNonStatByDate->setChecked(true);
    EXPECT_TRUE(h.dialog.dtpStatDate->isEnabled());
    h.dialog.dtpStatDate->setDate(QDate::currentDate().addDays(-1));
    // The case was never counted, so the title has one date and no range: yesterday, as just
    // picked, in place of today.
    EXPECT_EQ(h.dialog.txtFeeTitle->text(),
              QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 按小时法律服务收费"));

    // The picker starts at the folder in the box; its answer replaces it.
    h.dialog.chkSaveDoc->setChecked(true);
    QString startedAt;
    h.dialog.txtSaveDocFolder->setText(QStringLiteral("/srv/明细"));
    // The replacement keeps a real folder window from opening, which would block the test. It
    // records the title and start folder it is given and returns a fixed answer.
    h.dialog.SetFolderPicker([&](QWidget *, const QString &title, const QString &start) {
        startedAt = title + u'|' + start;
        return QStringLiteral("/srv/新明细");
    });
    QTest::mouseClick(h.dialog.cmdFolder, Qt::LeftButton);
    EXPECT_EQ(startedAt, QStringLiteral("指定文件夹|/srv/明细"));
    EXPECT_EQ(h.dialog.txtSaveDocFolder->text(), QStringLiteral("/srv/新明细"));
    // An empty answer stands for a cancelled choice, and the folder from the previous pick must
    // survive it.
    h.dialog.SetFolderPicker([](QWidget *, const QString &, const QString &) { return QString(); });
    QTest::mouseClick(h.dialog.cmdFolder, Qt::LeftButton);
    EXPECT_EQ(h.dialog.txtSaveDocFolder->text(), QStringLiteral("/srv/新明细"));
}

TEST(frmCaseHourChargeStat, OkChecksInOrderPuttingTheFocusOnTheControl)
{
    // Gives the checks a folder that really exists and removes it, with anything created inside,
    // at the end of the test.
    QTemporaryDir dir;
    struct Row
    {
        const char *name;
        QString caseGuid;
        // Applied after Open and after a valid folder is set, so each row spoils just the input it
        // names.
        std::function<void(frmCaseHourChargeStat &)> change;
        QString message;
        const char *focus;
    };
    // Two levels are missing, a and b, so creating the folder at the end works only if its parent
    // is made too. The lambdas below take this path by reference.
    const QString missing = dir.path() + QStringLiteral("/a/b");
    // Each row gives one bad input, the message it must raise and the object name of the control
    // to be focused. The reversed period needs the general case, whose panel has the two dates;
    // the title rows need the hour-charge case, where fee and document are switched on.
    const Row rows[] = {
        {"reversed period", kGeneralCase,
         [](frmCaseHourChargeStat &d) { d.dtpStatFromDate->setDate(QDate(2026, 2, 20)); d.dtpStatToDate->setDate(QDate(2026, 2, 10)); },
         QStringLiteral("请选择正确的统计起讫日期。"), "dtpStatToDate"},
        {"empty fee title", kHourCase, [](frmCaseHourChargeStat &d) { d.txtFeeTitle->setText(QStringLiteral("  ")); },
         QStringLiteral("请为自动生成的“客户应交费用”输入项目摘要。"), "txtFeeTitle"},
        {"empty document title", kHourCase, [](frmCaseHourChargeStat &d) { d.txtDocTitle->clear(); },
         QStringLiteral("请为自动添加的“小时收费明细”输入文档标题。"), "txtDocTitle"},
        {"a missing folder, creation refused", kHourCase, [&](frmCaseHourChargeStat &d) { d.txtSaveDocFolder->setText(missing); },
         QStringLiteral("所输入的存放“小时收费名细”文档的文件夹不存在，需要建立吗？     \n\n") + missing, "txtSaveDocFolder"},
        {"an empty folder box", kHourCase, [](frmCaseHourChargeStat &d) { d.txtSaveDocFolder->setText(QStringLiteral("  ")); },
         QStringLiteral("请输入存放“小时收费明细”文档的文件夹，或者点击右边的按钮选择一个文件夹。"), "txtSaveDocFolder"},
        {"no list at all", kHourCase,
         [&](frmCaseHourChargeStat &d) { d.chkAddDoc->setChecked(false); d.chkSaveDoc->setChecked(false); },
         QStringLiteral("你必须添加“小时收费明细”到卷宗或者选择保存到本地文件夹，否则该明细将不再被产生。"), "chkAddDoc"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // No is the answer to any question asked, so the missing folder is not created and the
        // check ends there.
        MessageRecorder messages(pelk::MessageAnswer::No);
        Fixture f;
        f.Open(r.caseGuid, QStringLiteral("<row><col name='save_doc' value='1'/></row>"));
        f.dialog.txtSaveDocFolder->setText(dir.path());
        f.dialog.show();
        // The dialog is shown and made active so that the focus set by a failed check can really
        // land on a control.
        QApplication::setActiveWindow(&f.dialog);
        r.change(f.dialog);
        QTest::mouseClick(f.dialog.cmdOK, Qt::LeftButton);
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_EQ(messages.texts().value(0), r.message);
        // focusWidget() may be null when nothing took the focus; an empty name then fails the
        // comparison instead of crashing the test.
        EXPECT_EQ(f.dialog.focusWidget() ? f.dialog.focusWidget()->objectName() : QString(), QString::fromLatin1(r.focus));
        EXPECT_TRUE(f.owner.runs.isEmpty());
        EXPECT_FALSE(f.dialog.InputOK());
        // Checked after every row, and it matters most for the refused creation: asking about the
        // folder must not already have made it.
        EXPECT_FALSE(QDir(missing).exists());
    }
    // Yes creates the folder with its parents, and the run goes on.
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    Fixture f;
    f.Open(kHourCase, QStringLiteral("<row><col name='save_doc' value='1'/></row>"));
    f.dialog.txtSaveDocFolder->setText(missing);
    QTest::mouseClick(f.dialog.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(QDir(missing).exists());
    EXPECT_EQ(f.owner.runs.size(), 1);
}

TEST(frmCaseHourChargeStat, OkConfirmsRunsAndKeepsTheChoicesOnlyAfterASuccess)
{
    QTemporaryDir dir;
    const QString serverDay = pelk::conv::dateText(QDate::currentDate());
    {
        // No to the confirmation runs nothing; its default is No.
        MessageRecorder messages(pelk::MessageAnswer::No);
        Fixture f;
        // With a last count on 2026-03-01, the check made on OK must begin at that day and not at
        // the case's start, as the last assertion of this block shows.
        f.owner.status.insert(kHourCase, rowXml({{"last_to_date", QStringLiteral("2026-03-01")}, {"status", QStringLiteral("0")}}));
        f.Open(kHourCase);
        f.dialog.txtSaveDocFolder->setText(dir.path());
        QTest::mouseClick(f.dialog.cmdOK, Qt::LeftButton);
        // All input is valid here, so the confirmation must be the only message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你现在确定对该卷宗进行小时计费统计吗？请仔细核对日期无误后继续。"));
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_TRUE(f.owner.runs.isEmpty());
        // The check before it asked about the period to be settled.
        EXPECT_EQ(f.owner.checks.last(), kHourCase + QStringLiteral("|2026-03-01|") + serverDay + QStringLiteral("|0"));
    }
    // Kept outside the next block because the host that holds the history ends with its fixture.
    QHash<QString, QString> history;
    {
        // A failing run shows its text, stays open and stores nothing.
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        Fixture f;
        f.owner.runError = QStringLiteral("小时计费统计过程出错。");
        f.Open(kHourCase, QStringLiteral("<row><col name='save_local' value='1'/><col name='open_doc' value='1'/></row>"));
        f.dialog.txtSaveDocFolder->setText(dir.path());
        // Ticked by hand so that open_doc is certain to be 1 in the sent row and in the stored
        // history.
        f.dialog.chkOpenDoc->setChecked(true);
        QTest::mouseClick(f.dialog.cmdOK, Qt::LeftButton);
        // The confirmation comes first in the recorder, so the error text is looked for at the end
        // of the list.
        EXPECT_EQ(messages.texts().last(), QStringLiteral("小时计费统计过程出错。"));
        EXPECT_FALSE(f.dialog.InputOK());
        EXPECT_TRUE(f.host.history.isEmpty());

        // The same dialog is pressed again, which shows that a failed run leaves it usable. The
        // owner has then recorded two runs, the failed one and the good one.
        f.owner.runError.clear();
        QTest::mouseClick(f.dialog.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(f.dialog.InputOK());
        ASSERT_EQ(f.owner.runs.size(), 2);
        const QString sent = f.owner.runs.last().mid(2);
        EXPECT_TRUE(f.owner.runs.last().startsWith(QStringLiteral("0|")));
        // This case was never counted, so there is no last date to start from, and the row carries
        // 1899-12-30 instead of an empty column.
        EXPECT_EQ(colOf(sent, "from_date"), QStringLiteral("1899-12-30"));
        EXPECT_EQ(colOf(sent, "to_date"), serverDay);
        EXPECT_EQ(colOf(sent, "stat_date"), serverDay);
        EXPECT_EQ(colOf(sent, "case_id"), QStringLiteral("2026-计时-0001"));
        EXPECT_EQ(colOf(sent, "emp_guid"), kMe);
        EXPECT_EQ(colOf(sent, "save_doc"), QStringLiteral("1"));
        EXPECT_EQ(colOf(sent, "open_doc"), QStringLiteral("1"));
        EXPECT_EQ(colOf(sent, "save_folder"), dir.path());
        EXPECT_EQ(colOf(sent, "doc_title"), QStringLiteral("小时收费明细（") + today() + QStringLiteral("）"));
        QString data;
        ASSERT_TRUE(f.dialog.GetData(data));
        // The history gets the very text that was sent to the run, so every choice checked above
        // is also what the next dialog starts from.
        EXPECT_EQ(f.host.history.value(kHistoryKey), sent);
        history = f.host.history;
    }
    // The next dialog takes the choices of that run over its options.
    MessageRecorder messages;
    Fixture next;
    next.host.history = history;
    // The options say 0 where the history says 1, so a ticked box can only come from the history.
    // The folder is not among the options at all.
    next.Open(kHourCase, QStringLiteral("<row><col name='add_fee' value='0'/><col name='save_doc' value='0'/></row>"));
    EXPECT_TRUE(next.dialog.chkAddFee->isChecked());
    EXPECT_TRUE(next.dialog.chkOpenDoc->isChecked());
    EXPECT_EQ(next.dialog.txtSaveDocFolder->text(), dir.path());
}

TEST(frmCaseHourChargeStat, AnotherKindOfCaseOnlyListsWithoutAsking)
{
    QTemporaryDir dir;
    // With No as the answer, a confirmation would have stopped the run. The recorder must stay
    // empty and the one run must still happen.
    MessageRecorder messages(pelk::MessageAnswer::No);
    Fixture f;
    f.Open(kGeneralCase, QStringLiteral("<row><col name='save_doc' value='1'/></row>"));
    f.dialog.txtSaveDocFolder->setText(dir.path());
    f.dialog.dtpStatFromDate->setDate(QDate(2026, 2, 3));
    f.dialog.dtpStatToDate->setDate(QDate(2026, 2, 27));
    QTest::mouseClick(f.dialog.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(f.owner.runs.size(), 1);
    EXPECT_TRUE(f.owner.runs[0].startsWith(QStringLiteral("1|")));
    const QString sent = f.owner.runs[0].mid(2);
    EXPECT_EQ(QString(colOf(sent, "from_date") + u'|' + colOf(sent, "to_date")), QStringLiteral("2026-02-03|2026-02-27"));
    // Read as three flags in order: fee 0, document 0, local copy 1. Only the copy remains for
    // this kind of case.
    EXPECT_EQ(QString(colOf(sent, "add_fee") + colOf(sent, "add_doc") + colOf(sent, "save_doc")), QStringLiteral("001"));
    // OK asks for the status again with the period now chosen, so the check and the sent row carry
    // the same two dates, and the flag stays -1.
    EXPECT_EQ(f.owner.checks.last(), kGeneralCase + QStringLiteral("|2026-02-03|2026-02-27|-1"));
}

// Run without an owner, as the floating hour pane runs it, the dialog belongs to the window the user
// pressed the button in, so that this tool window cannot cover it.
TEST(frmCaseHourChargeStat, WithoutAnOwnerTheActiveWindowOwnsTheDialog)
{
    Fixture f;
    f.Open(kGeneralCase);
    // The pane is declared after the fixture and is destroyed first. A widget deletes its
    // children, so the dialog, a member of the fixture, has to be detached from the pane before
    // the test ends.
    QWidget pane(nullptr, Qt::Tool);
    pane.show();
    QApplication::setActiveWindow(&pane);
    // A precondition: without a truly active pane, the parent found below would prove nothing.
    ASSERT_EQ(QApplication::activeWindow(), &pane);
    QWidget *owner = nullptr;
    bool window = false;
    // ShowModal does not return until the dialog closes, so the look at it is queued beforehand
    // and runs inside its event loop. The reject() there ends the loop; without it the test would
    // hang.
    QTimer::singleShot(0, [&] {
        owner = f.dialog.parentWidget();
        window = f.dialog.isWindow() && f.dialog.isVisible();
        f.dialog.reject();
    });
    f.dialog.ShowModal(nullptr);
    // Compared after the loop with the values caught while the dialog was open. It must have the
    // pane as parent and still be a window of its own, not a child drawn inside the pane.
    EXPECT_EQ(owner, &pane);
    EXPECT_TRUE(window);
    // The fixture owns the dialog.
    f.dialog.setParent(nullptr);
}

TEST(frmCaseHourChargeStat, ShowsEveryChineseCaptionWhole)
{
    // Each case shows a different panel, so two passes are needed to see all captions. Controls of
    // the hidden panel are skipped through isVisibleTo.
    for (const QString &caseGuid : {kHourCase, kGeneralCase}) {
        SCOPED_TRACE(caseGuid.toStdString());
        MessageRecorder messages;
        Fixture f;
        f.Open(caseGuid);
        f.dialog.show();
        // Lets the pending show and layout events run, so that the widths measured next are the
        // final ones.
        QApplication::processEvents();
        for (QLabel *label : f.dialog.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&f.dialog) && !label->text().isEmpty()) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                    << label->objectName().toStdString();
            }
        }
        for (QAbstractButton *button : f.dialog.findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(&f.dialog) || button->text().isEmpty())
                continue;
            // Check boxes and radio buttons need 20 pixels for their indicator, and a push button
            // needs none.
            const int extra = qobject_cast<QPushButton *>(button) ? 0 : 20;
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + extra, button->width())
                << button->objectName().toStdString();
        }
        EXPECT_LE(f.dialog.fraStatDate->fontMetrics().horizontalAdvance(f.dialog.fraStatDate->title()), f.dialog.fraStatDate->width());
        // These boxes hold texts the dialog composes itself, and a title with a date range is the
        // longest. Six pixels are kept free for the field's margins and the cursor.
        for (QLineEdit *box : {f.dialog.txtFeeTitle, f.dialog.txtDocTitle, f.dialog.txtLastStatDate}) {
            if (box->isVisibleTo(&f.dialog)) {
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 6, box->contentsRect().width())
                    << box->objectName().toStdString();
            }
        }
        const QImage shot = f.dialog.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        // The number keeps the two pictures apart, 1 for the hour-charge case and 2 for the
        // general one, so the second pass does not write over the first.
        const QString file = QDir::temp().filePath(QStringLiteral("frmCaseHourChargeStat-%1.png").arg(caseGuid == kHourCase ? 1 : 2));
        EXPECT_TRUE(shot.save(file));
    }
}

#include "frmCaseHourChargeStatTest.moc"
