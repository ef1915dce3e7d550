// SPDX-License-Identifier: GPL-3.0-or-later
// The case record dialogs offscreen with a scripted owner and a recording host: the frame they share
// (case look-up, modes, options, OK, Cancel, the change test and Print) shown on the discussion
// record, and the discussion record's own fields, checks and row.
#include "CaseRecordTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "CaseRecordDialogs.h"
#include "CaseRecordState.h"
#include "frmCaseDocTLLog.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// Drives a real discussion record dialog through its controls and checks what reaches the outside.
// A test opens the dialog with a mode, a row and options, types or clicks by object name, then
// reads the recorders the fixture holds: the owner's calls and rows, the messages shown and the
// report commands printed. The scripted answers, such as a refusal text or the message answer,
// must be set before the click that uses them. Table tests reuse one fixture for several rows, so
// they clear the recorders they compare between rows.
const QString kCase2 = QStringLiteral("{C0000000-0000-0000-0000-000000000002}");

} // namespace

// Adds a second case, a complete stored row and a valid set of inputs to the shared fixture, so
// that a test spells out just the value it is about.
class CaseRecordDialogTest : public CaseRecordDialogFixture
{
protected:
    // The employee rows fill the chair box, and tests depend on their order: a new record is
    // expected to start on 张明, and kEmpLi is expected at index 1.
    CaseRecordDialogTest() : CaseRecordDialogFixture({{QStringLiteral("nl.emplist"), EmployeeRows()}})
    {
        // An entry holds the case guid, the case number and the next document number the owner
        // hands out, so looking up 2026-001 puts 2026-001-007 in txtDocID. The trailing false on
        // the second case takes away the right to add documents to it.
        owner.cases = {{kCase1, QStringLiteral("2026-001"), QStringLiteral("2026-001-007")},
                       {kCase2, QStringLiteral("2026-002"), QStringLiteral("2026-002-001"), false}};
    }

    // A discussion record dialog as the owner opens one.
    std::unique_ptr<frmCaseDocTLLog> Open(qint32 mode, const QString &row, const QString &options = {})
    {
        // The base class name is required here: this method hides the base template of the same
        // name, so an unqualified call with a template argument would not find it.
        return CaseRecordDialogFixture::Open<frmCaseDocTLLog>(mode, row, options);
    }

    // A stored discussion of case 1 that passes every check.
    static QString StoredRow(const QList<std::pair<QString, QString>> &extra = {})
    {
        // The row leaves out charge_emp_name, remark and the four opinion items. Tests can
        // therefore add them through extra, and a saved row shows which of them the dialog
        // supplies itself. The end time must stay after the start and before the test clock, or OK
        // would refuse the row.
        QList<std::pair<QString, QString>> items{
            {QStringLiteral("_guid_"), kRecord},
            {QStringLiteral("case_guid"), kCase1},
            {QStringLiteral("case_id"), QStringLiteral("2026-001")},
            {QStringLiteral("charge_emp_guid"), kEmpZhang},
            {QStringLiteral("extra_person"), QStringLiteral("张明、李华")},
            {QStringLiteral("from_time"), QStringLiteral("2026-03-04 09:00:00")},
            {QStringLiteral("to_time"), QStringLiteral("2026-03-04 10:30:00")},
            {QStringLiteral("subject"), QStringLiteral("管辖异议")},
            {QStringLiteral("desc"), QStringLiteral("提出异议")},
            {QStringLiteral("doc_file_type"), QStringLiteral("7")},
            {QStringLiteral("doc_file_extname"), QStringLiteral("tllog")},
        };
        // Extras go behind the standard items, and the first item of a name wins. An extra can add
        // a missing item but cannot replace one: a second charge_emp_guid for kEmpLi still leaves
        // kEmpZhang as the chair. A test that needs another value for a standard item has to build
        // its own row.
        items += extra;
        return RowOf(items);
    }

    // Fills every required input of a new record so that only the tested one fails.
    static void FillValid(QWidget *d)
    {
        // The chair is not set because a new record preselects one, and the case has to come from
        // the opening row or from typing. The times, 08:00 to 09:00 on 2026-03-05, satisfy the
        // check that the end lies after the start and before now.
        Ctl<QLineEdit>(d, "txtExtraPerson")->setText(QStringLiteral("张明"));
        Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("证据"));
        Ctl<QPlainTextEdit>(d, "txtDesc")->setPlainText(QStringLiteral("同意"));
        Ctl<QDateTimeEdit>(d, "dtpFromTime")->setDateTime(at("2026-03-05 08:00:00"));
        Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(at("2026-03-05 09:00:00"));
    }

    // The prefix becomes part of a regular expression anchored at the start, so characters such as
    // an opening parenthesis would need escaping. "DataTo" matches both DataToAdd and
    // DataToUpdate, which lets one call prove that nothing at all was saved.
    QStringList OwnerCalls(const QString &prefix) const { return owner.calls.filter(QRegularExpression(u'^' + prefix)); }
};

// ---- the frame ----

TEST_F(CaseRecordDialogTest, NewRecordWithOnlyTheCaseGuidShowsTheCaseAndSavesUnderANewGuid)
{
    // With just the guid in the row, the dialog has to ask the owner twice, in this order: first
    // for the case, with nothing after the bar because no number was typed, then for the next
    // document number of the case found.
    auto d = Open(0, RowOf({{QStringLiteral("case_guid"), kCase1}}));
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtCaseID")->text(), QStringLiteral("2026-001"));
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtDocID")->text(), QStringLiteral("2026-001-007"));
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("RetrieveCaseData(") + kCase1 + QStringLiteral("|)"),
                                        QStringLiteral("GetNextCaseDocID(") + kCase1 + u'|' + kEmpZhang + u')'}));
    FillValid(d.get());
    Click(d.get(), "cmdOK");
    // This has to be an ASSERT, since front() on an empty list below would be undefined. When a
    // check stopped the save, the printed messages name the one that did.
    ASSERT_EQ(OwnerCalls(QStringLiteral("DataToAdd")).size(), 1) << messages.texts().join(u'\n').toStdString();
    const QString guid = d->State().guid;
    // The opening row had no _guid_, so the dialog made this one. The pattern wants braces around
    // upper-case hex groups of 8, 4, 4, 4 and 12 digits; the {3} stands for the three middle
    // groups.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(guid).hasMatch())
        << guid.toStdString();
    EXPECT_EQ(OwnerCalls(QStringLiteral("DataToAdd")).front(), QStringLiteral("DataToAdd(") + guid + u')');
    EXPECT_EQ(ItemValue(owner.rows.front(), QStringLiteral("_guid_")), guid);
    EXPECT_EQ(ItemValue(owner.rows.front(), QStringLiteral("case_guid")), kCase1);
    // The document number is the owner's business, never the row's.
    EXPECT_EQ(ItemValue(owner.rows.front(), QStringLiteral("doc_id")), QString());
    EXPECT_TRUE(d->InputOK());
    EXPECT_FALSE(d->isVisible());
    QString again;
    // GetData still answers after the dialog is hidden, and with the very row the owner was sent,
    // so a caller can fetch the result once the dialog has closed.
    ASSERT_TRUE(d->GetData(again));
    EXPECT_EQ(again, owner.rows.front());
}

TEST_F(CaseRecordDialogTest, CaseInputOffWithoutACaseFailsOnTheLockedBox)
{
    // A new record normally leaves the case box writable, so the lock seen here comes from the
    // case_input option and not from the mode.
    auto d = Open(0, QString(), RowOf({{QStringLiteral("case_input"), QStringLiteral("0")}}));
    auto *box = Ctl<QLineEdit>(d.get(), "txtCaseID");
    EXPECT_TRUE(box->isReadOnly());
    FillValid(d.get());
    // Focus is parked on another field first; otherwise the focus check below could pass without
    // OK having moved it.
    Ctl<QLineEdit>(d.get(), "txtSubject")->setFocus();
    Click(d.get(), "cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{kNoCase});
    EXPECT_EQ(FocusName(), QStringLiteral("txtCaseID"));
    EXPECT_TRUE(box->isReadOnly());
    // Without a guid or a typed number there is nothing to look up, and the failed case check
    // comes before any save, so the owner hears nothing.
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_TRUE(d->isVisible());
}

TEST_F(CaseRecordDialogTest, OptionsAreReadByNameWithTheirDefaults)
{
    struct Row
    {
        const char *name;
        QString options;
        bool caseInput;
        qint32 fileType;
        QString fileExt;
    };
    // A missing case_input means true, but one that is present and not numeric, such as "ja",
    // counts as 0 and gives false. A file type of "x" likewise falls back to 0. The upper-case
    // CASE_INPUT shows that names match without regard to case, and a row that cannot be parsed
    // acts like no options.
    const Row rows[] = {
        {"none", QString(), true, 0, QStringLiteral("tllog")},
        {"not a row", QStringLiteral("<row><col"), true, 0, QStringLiteral("tllog")},
        {"given", RowOf({{QStringLiteral("CASE_INPUT"), QStringLiteral("0")}, {QStringLiteral("doc_file_type"), QStringLiteral("12")},
                         {QStringLiteral("doc_file_extname"), QStringLiteral("rml")}}),
         false, 12, QStringLiteral("rml")},
        {"not numeric", RowOf({{QStringLiteral("case_input"), QStringLiteral("ja")}, {QStringLiteral("doc_file_type"), QStringLiteral("x")}}),
         false, 0, QStringLiteral("tllog")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The state is tested without a window. Its constructor argument is the extension kept
        // when the options name none, which is why "tllog" comes back in three of the four rows.
        CaseRecordState state(QStringLiteral("tllog"));
        state.ReadOptions(row.options);
        EXPECT_EQ(state.caseInput, row.caseInput);
        EXPECT_EQ(state.fileType, row.fileType);
        EXPECT_EQ(state.fileExt, row.fileExt);
    }
}

TEST_F(CaseRecordDialogTest, TypedCaseNumbers)
{
    struct Row
    {
        const char *name;
        QString typed;
        QString caseBox;
        QString docBox;
        QStringList shown;
        QString heldCase;
    };
    // The blanks around 2026-001 are trimmed before the look-up, and the box then shows the clean
    // number. A number that is not found stays in the box as typed, while the document number is
    // emptied.
    const Row rows[] = {
        {"found", QStringLiteral(" 2026-001 "), QStringLiteral("2026-001"), QStringLiteral("2026-001-007"), {}, kCase1},
        {"not found", QStringLiteral("9999"), QStringLiteral("9999"), QString(), {kNotFound}, QString()},
        // The owner answers a case the user may not add documents to as one it does not know.
        {"no right to add", QStringLiteral("2026-002"), QStringLiteral("2026-002"), QString(), {kNotFound}, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        // The dialog starts out holding case 1, so an empty held case afterwards proves that a
        // failed look-up lets go of the earlier case. If it were kept, the record would be saved
        // under case 1 while the box shows 9999.
        auto d = Open(0, RowOf({{QStringLiteral("case_guid"), kCase1}}));
        TypeCaseID(d.get(), row.typed);
        // Focus moves on whether or not the case was found; a failed look-up does not trap the
        // user in the box.
        EXPECT_EQ(FocusName(), QStringLiteral("txtDocID"));
        EXPECT_EQ(messages.texts(), row.shown);
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtCaseID")->text(), row.caseBox);
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtDocID")->text(), row.docBox);
        EXPECT_EQ(d->State().caseGuid, row.heldCase);
        // Without a case OK fails with the case message.
        FillValid(d.get());
        // Drops the look-up's own message so that the next check sees just what OK shows.
        messages.shown.clear();
        Click(d.get(), "cmdOK");
        // The case message must appear exactly when no case is held, which ties this result to the
        // held guid and not to the text in the box.
        EXPECT_EQ(messages.texts().contains(kNoCase), row.heldCase.isEmpty());
    }
}

TEST_F(CaseRecordDialogTest, AFailedDocumentNumberKeepsTheCaseFound)
{
    // The case look-up succeeds and only the second step, fetching the document number, is
    // refused. The two steps fail independently: the user sees the owner's text, the number box
    // stays blank and the case remains held.
    owner.nextIdRefusal = QStringLiteral("读取下一个卷宗文档编号出错。");
    auto d = Open(0, QString());
    TypeCaseID(d.get(), QStringLiteral("2026-001"));
    EXPECT_EQ(messages.texts(), QStringList{owner.nextIdRefusal});
    EXPECT_EQ(d->State().caseGuid, kCase1);
    EXPECT_EQ(d->State().caseId, QStringLiteral("2026-001"));
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtDocID")->text(), QString());
}

TEST_F(CaseRecordDialogTest, AnEmptiedCaseBoxKeepsTheCase)
{
    auto d = Open(0, RowOf({{QStringLiteral("case_guid"), kCase1}}));
    // Opening with a case guid has already called the owner, so the test compares the count before
    // and after instead of expecting an empty list.
    const qsizetype before = owner.calls.size();
    // Blanks alone count as an emptied box. That starts no look-up and does not drop the case, so
    // the saved row below still carries the held guid and number, not the blanks.
    TypeCaseID(d.get(), QStringLiteral("   "));
    EXPECT_EQ(owner.calls.size(), before);
    FillValid(d.get());
    Click(d.get(), "cmdOK");
    ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(ItemValue(owner.rows.front(), QStringLiteral("case_guid")), kCase1);
    EXPECT_EQ(ItemValue(owner.rows.front(), QStringLiteral("case_id")), QStringLiteral("2026-001"));
}

TEST_F(CaseRecordDialogTest, AnOwnerRefusalKeepsTheDialogOpenAndInputOKUnchanged)
{
    struct Row
    {
        const char *name;
        qint32 mode;
    };
    for (const Row &row : {Row{"new", 0}, Row{"edit", 1}}) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        owner.rows.clear();
        // Both refusals get the same text because mode 0 goes through add and mode 1 through
        // update; the single comparison with addRefusal then fits either mode.
        owner.addRefusal = owner.updateRefusal = QStringLiteral("添加卷宗文档出错。");
        auto d = Open(row.mode, row.mode == 0 ? RowOf({{QStringLiteral("case_guid"), kCase1}}) : StoredRow());
        if (row.mode == 0)
            FillValid(d.get());
        Ctl<QLineEdit>(d.get(), "txtSubject")->setText(QStringLiteral("第一次"));
        Click(d.get(), "cmdOK");
        EXPECT_EQ(messages.texts(), QStringList{owner.addRefusal});
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->InputOK());
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtSubject")->text(), QStringLiteral("第一次"));
        // Corrected and sent again, the same record goes through.
        owner.addRefusal.clear();
        owner.updateRefusal.clear();
        Click(d.get(), "cmdOK");
        // The recording owner keeps refused rows too, so rows[0] is the refused attempt and
        // rows[1] the retry. Equal guids matter most for the new record: its guid is made by the
        // dialog and must be held after a refusal, or the retry would be sent as a different
        // record.
        ASSERT_EQ(owner.rows.size(), 2);
        EXPECT_EQ(ItemValue(owner.rows[0], QStringLiteral("_guid_")), ItemValue(owner.rows[1], QStringLiteral("_guid_")));
        EXPECT_TRUE(d->InputOK());
        EXPECT_FALSE(d->isVisible());
    }
}

TEST_F(CaseRecordDialogTest, CancelAndCloseLeaveInputOKFalse)
{
    auto d = Open(1, StoredRow());
    Click(d.get(), "cmdCancel");
    EXPECT_FALSE(d->InputOK());
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(OwnerCalls(QStringLiteral("DataTo")).isEmpty());
    // Closing the window itself is a separate way out from the Cancel button and has to leave the
    // same result.
    auto e = Open(1, StoredRow());
    e->close();
    EXPECT_FALSE(e->InputOK());
}

TEST_F(CaseRecordDialogTest, AMalformedRowBehavesAsAnEmptyRow)
{
    // The test clock is set before opening because the dialog fills the time boxes from it while
    // it loads the row.
    now = at("2026-03-05 10:00:00");
    // The value's quote and the elements are never closed, so the row cannot be parsed. It has to
    // fail silently as a whole: no message, no half-read case guid and no call to the owner.
    auto d = Open(0, QStringLiteral("<row><col name='case_guid' value='"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(d->State().caseGuid, QString());
    EXPECT_EQ(d->State().guid, QString());
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtCaseID")->text(), QString());
    EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpFromTime")->dateTime(), now);
    // Start and end both begin at now, so an untouched new record does not pass the time check,
    // which wants an end after the start and before now.
    EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpToTime")->dateTime(), now);
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtSubject")->text(), QString());
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST_F(CaseRecordDialogTest, Modes)
{
    struct Row
    {
        const char *name;
        qint32 mode;
        bool docIdShown;
        bool printShown;
        bool okEnabled;
        bool locked;
    };
    // The document number shows only for a new record and Print only for one that exists. Any mode
    // other than 0 and 1 behaves as view, so an unknown value such as 7 locks the dialog and does
    // not open it for editing.
    const Row rows[] = {
        {"new", 0, true, false, true, false},
        {"edit", 1, false, true, true, false},
        {"view", 2, false, true, false, true},
        {"any other", 7, false, true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The same stored row is used in each mode, so the differences found below come from the
        // mode alone. The visibility checks also need the dialog itself shown, since isVisible is
        // false for a child of a hidden window.
        auto d = Open(row.mode, StoredRow());
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtDocID")->isVisible(), row.docIdShown);
        EXPECT_EQ(Ctl<QLabel>(d.get(), "lblDocID")->isVisible(), row.docIdShown);
        EXPECT_TRUE(Ctl<QLineEdit>(d.get(), "txtDocID")->isReadOnly());
        auto *print = Ctl<QPushButton>(d.get(), "cmdPrint");
        EXPECT_EQ(print->isVisible(), row.printShown);
        // Print stays enabled in view mode although OK is disabled, so the buttons cannot be
        // locked as one group.
        EXPECT_EQ(print->isEnabled(), row.printShown);
        EXPECT_EQ(Ctl<QPushButton>(d.get(), "cmdOK")->isEnabled(), row.okEnabled);
        // The case number is typed only into a new record.
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtCaseID")->isReadOnly(), row.mode != 0);
        for (const char *name : {"txtExtraPerson", "txtSubject", "txtRemark"})
            EXPECT_EQ(Ctl<QLineEdit>(d.get(), name)->isReadOnly(), row.locked) << name;
        for (const char *name : {"txtDesc", "txtProperty(0)", "txtProperty(3)"})
            EXPECT_EQ(Ctl<QPlainTextEdit>(d.get(), name)->isReadOnly(), row.locked) << name;
        // Text fields are locked by making them read-only, which still lets the user select and
        // scroll. The date boxes and the chair list are disabled instead.
        for (const char *name : {"dtpFromTime", "dtpToTime", "icChargeEmp"})
            EXPECT_EQ(Ctl<QWidget>(d.get(), name)->isEnabled(), !row.locked) << name;
        EXPECT_FALSE(Ctl<QComboBox>(d.get(), "icChargeEmp")->isEditable());
    }
}

TEST_F(CaseRecordDialogTest, Print)
{
    // The whole command is compared as one string, so the names, their order and the single blanks
    // between them are part of what the dialog must keep.
    const QString command = QStringLiteral("rpt.runmodal case_guid=") + kCase1 + QStringLiteral(" doc_guid=") + kRecord +
                            QStringLiteral(" query_param=0 rpt_id=PelkRptService.CaseTLLog");
    struct Row
    {
        const char *name;
        qint32 mode;
        bool change;
        pelk::MessageAnswer answer;
        QString updateRefusal;
        QStringList shown;
        QStringList updates;
        QStringList printed;
    };
    const QString update = QStringLiteral("DataToUpdate(") + kRecord + u')';
    const QString refused = QStringLiteral("更新卷宗文档属性出错。");
    // The save question depends on two things, edit mode and a changed input. No prints without
    // saving; Yes saves first, and a refused save stops the print so that no report shows data the
    // owner rejected. The refused update still appears among the calls, because the owner records
    // it before answering.
    const Row rows[] = {
        {"unchanged edit prints at once", 1, false, pelk::MessageAnswer::Yes, {}, {}, {}, {command}},
        {"changed, No prints the stored record", 1, true, pelk::MessageAnswer::No, {}, {kAskSave}, {}, {command}},
        {"changed, Yes saves first", 1, true, pelk::MessageAnswer::Yes, {}, {kAskSave}, {update}, {command}},
        {"changed, Yes with a refused save prints nothing", 1, true, pelk::MessageAnswer::Yes, refused,
         {kAskSave, refused}, {update}, {}},
        {"view never asks", 2, true, pelk::MessageAnswer::Yes, {}, {}, {}, {command}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        owner.calls.clear();
        printed.clear();
        messages.shown.clear();
        messages.answer = row.answer;
        owner.updateRefusal = row.updateRefusal;
        auto d = Open(row.mode, StoredRow());
        owner.calls.clear();
        // setText also works on a read-only box, so the view row really holds a changed input and
        // shows that the mode, not the lack of a change, suppresses the question.
        if (row.change)
            Ctl<QLineEdit>(d.get(), "txtSubject")->setText(QStringLiteral("改过"));
        Click(d.get(), "cmdPrint");
        EXPECT_EQ(messages.texts(), row.shown);
        EXPECT_EQ(OwnerCalls(QStringLiteral("DataTo")), row.updates);
        EXPECT_EQ(printed, row.printed);
        EXPECT_TRUE(d->isVisible());
        // A save made through Print is not an OK: the dialog stays open and InputOK stays false.
        EXPECT_FALSE(d->InputOK());
        // The guard keeps front() from being called on an empty list in the rows where no question
        // was asked.
        if (!row.shown.isEmpty() && row.shown.front() == kAskSave) {
            EXPECT_EQ(messages.shown.front().defaultButton, 2);
        }
    }
}

TEST_F(CaseRecordDialogTest, PrintAfterASaveDoesNotAskAgainAndARefusedReportIsShown)
{
    messages.answer = pelk::MessageAnswer::Yes;
    auto d = Open(1, StoredRow());
    Ctl<QLineEdit>(d.get(), "txtSubject")->setText(QStringLiteral("改过"));
    Click(d.get(), "cmdPrint");
    ASSERT_EQ(messages.texts(), QStringList{kAskSave});
    // The save collected the inputs: they are the held values now.
    EXPECT_FALSE(d->IsDataChanged());
    // Set after the first print, so that one succeeded and only the second is refused.
    printRefusal = QStringLiteral("此报表模块尚未安装 - PelkRptService.CaseTLLog。");
    messages.shown.clear();
    Click(d.get(), "cmdPrint");
    EXPECT_EQ(messages.texts(), QStringList{printRefusal});
    // The host records a refused command as well: one entry from the first print and one from the
    // refused one.
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(CaseRecordDialogTest, SkinPicturesAndRegistration)
{
    TestSkin skin;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    skin.icons[QStringLiteral("btn.ok.gif")] = QIcon(pixmap);
    skin.icons[QStringLiteral("btn.print.gif")] = QIcon(pixmap);
    // The host needs the skin before the dialog is opened, because the icons and the registration
    // are checked right after opening.
    host.skin = &skin;
    auto d = Open(1, StoredRow());
    EXPECT_EQ(host.skinClients, QList<QObject *>{d.get()});
    EXPECT_FALSE(Ctl<QPushButton>(d.get(), "cmdOK")->icon().isNull());
    EXPECT_FALSE(Ctl<QPushButton>(d.get(), "cmdPrint")->icon().isNull());
    // A skin without the icon leaves the button as it was.
    EXPECT_TRUE(Ctl<QPushButton>(d.get(), "cmdCancel")->icon().isNull());
    // Destroying the dialog inside the test lets the next line see that it took itself off the
    // host's client list. An entry left behind would point to a deleted object.
    d.reset();
    EXPECT_TRUE(host.skinClients.isEmpty());
}

TEST_F(CaseRecordDialogTest, EnterMovesOnInSingleLineFieldsAndCombosAndStartsALineInMultiLineOnes)
{
    auto d = Open(1, StoredRow());
    auto *participants = Ctl<QLineEdit>(d.get(), "txtExtraPerson");
    participants->setFocus();
    // Return moves to the next field and selects its text, so typing replaces the old value.
    QTest::keyClick(participants, Qt::Key_Return);
    EXPECT_EQ(FocusName(), QStringLiteral("txtSubject"));
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtSubject")->selectedText(), QStringLiteral("管辖异议"));
    auto *chair = Ctl<QComboBox>(d.get(), "icChargeEmp");
    chair->setFocus();
    QTest::keyClick(chair, Qt::Key_Return);
    EXPECT_EQ(FocusName(), QStringLiteral("txtExtraPerson"));
    auto *desc = Ctl<QPlainTextEdit>(d.get(), "txtDesc");
    desc->setFocus();
    // The cursor goes to the end so that the new line lands behind the stored text; elsewhere it
    // would split it.
    desc->moveCursor(QTextCursor::End);
    QTest::keyClick(desc, Qt::Key_Return);
    EXPECT_EQ(FocusName(), QStringLiteral("txtDesc"));
    EXPECT_EQ(desc->toPlainText(), QStringLiteral("提出异议\n"));
    // In a dialog, Return can also press the default button. No save may have happened after the
    // three key presses.
    EXPECT_TRUE(owner.calls.filter(QStringLiteral("DataTo")).isEmpty());
}

TEST_F(CaseRecordDialogTest, ShownModallyOverItsParentAsTheOwnerDrivesIt)
{
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    // The dialog is used through the interface, in the sequence events, host, mode, data, show.
    // The events and the host come first so that they are in place when SetData loads the row.
    std::unique_ptr<ICaseDocItemDialog> dialog = std::make_unique<frmCaseDocTLLog>();
    dialog->SetEvents(&owner);
    dialog->SetHostObj(&host);
    dialog->SetMode(1);
    dialog->SetData(StoredRow());
    QWidget *shown = nullptr;
    // ShowModal blocks until the dialog closes, so the click has to be queued beforehand. The zero
    // timer fires inside the modal event loop, finds the dialog and presses OK. Capturing locals
    // by reference is valid because the timer runs before ShowModal returns.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (shown)
            Ctl<QPushButton>(shown, "cmdOK")->click();
    });
    dialog->ShowModal(&parent);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), QStringLiteral("frmCaseDocTLLog"));
    EXPECT_TRUE(dialog->InputOK());
    EXPECT_EQ(OwnerCalls(QStringLiteral("DataTo")), QStringList{QStringLiteral("DataToUpdate(") + kRecord + u')'});
    QString row;
    ASSERT_TRUE(dialog->GetData(row));
    EXPECT_EQ(row, owner.rows.front());
    // The parent owned it only while it was shown.
    EXPECT_EQ(static_cast<frmCaseDocTLLog *>(dialog.get())->parentWidget(), nullptr);
}

TEST_F(CaseRecordDialogTest, RecordDialogsAreRegisteredWithTheirFactories)
{
    // An empty factory is set first so that a registration left by another test in the same
    // process cannot make this one pass.
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocTLLog>::SetFactory({});
    RegisterCaseRecordDialogs();
    std::unique_ptr<ICaseDocItemDialog> dialog = CaseClassFactory<ICaseDocItemDialog, frmCaseDocTLLog>::Create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<frmCaseDocTLLog *>(dialog.get()), nullptr);
}

// ---- the discussion record ----

TEST_F(CaseRecordDialogTest, TLLogChecksRunInOrder)
{
    struct Row
    {
        const char *name;
        std::function<void(QWidget *)> change;
        QString message;
        const char *focus;
    };
    const QString timeMsg = QStringLiteral("请输入正确的讨论开始结束时间。");
    // Each row changes an otherwise valid record, so the message and the focus belong to that one
    // change. Text made of blanks and line breaks counts as empty. The end time is bounded
    // strictly on both sides: with a start of 08:00, an end of 08:00 fails, and so does exactly
    // now, while 60 seconds before now passes.
    const Row rows[] = {
        {"no chair", [](QWidget *d) { Ctl<QComboBox>(d, "icChargeEmp")->setCurrentIndex(-1); },
         QStringLiteral("请输入卷宗讨论的主持人。"), "icChargeEmp"},
        {"blank participants", [](QWidget *d) { Ctl<QLineEdit>(d, "txtExtraPerson")->setText(QStringLiteral("  ")); },
         QStringLiteral("请输入参加讨论的律师名单。"), "txtExtraPerson"},
        {"blank subject", [](QWidget *d) { Ctl<QLineEdit>(d, "txtSubject")->clear(); },
         QStringLiteral("请输入讨论主题。"), "txtSubject"},
        {"blank collective opinion", [](QWidget *d) { Ctl<QPlainTextEdit>(d, "txtDesc")->setPlainText(QStringLiteral(" \n ")); },
         QStringLiteral("请输入集体讨论意见。"), "txtDesc"},
        {"end equal to start", [](QWidget *d) { Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(at("2026-03-05 08:00:00")); },
         timeMsg, "dtpToTime"},
        {"end before start", [](QWidget *d) { Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(at("2026-03-05 07:59:00")); },
         timeMsg, "dtpToTime"},
        {"end now", [](QWidget *d) { Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(kNow); }, timeMsg, "dtpToTime"},
        {"end in the future", [](QWidget *d) { Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(kNow.addSecs(1)); },
         timeMsg, "dtpToTime"},
        {"end one minute before now", [](QWidget *d) { Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(kNow.addSecs(-60)); },
         QString(), nullptr},
        {"empty opinions and remark", [](QWidget *d) {
             // Opinions and the remark are optional, unlike the collective opinion in txtDesc, so
             // clearing them must not stop the save.
             Ctl<QPlainTextEdit>(d, "txtProperty(0)")->clear();
             Ctl<QLineEdit>(d, "txtRemark")->clear();
         },
         QString(), nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        owner.rows.clear();
        auto d = Open(0, RowOf({{QStringLiteral("case_guid"), kCase1}}));
        FillValid(d.get());
        row.change(d.get());
        // Cancel gets the focus so that a failed check has to move it visibly to the offending
        // field.
        Ctl<QPushButton>(d.get(), "cmdCancel")->setFocus();
        Click(d.get(), "cmdOK");
        // An empty message marks a row that must be saved; such a row has no focus to compare.
        if (row.message.isEmpty()) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
            EXPECT_EQ(owner.rows.size(), 1);
            continue;
        }
        EXPECT_EQ(messages.texts(), QStringList{row.message});
        EXPECT_EQ(FocusName(), QString::fromLatin1(row.focus));
        EXPECT_TRUE(owner.rows.isEmpty());
    }
}

TEST_F(CaseRecordDialogTest, TLLogRowHasItsItemsInOrderWithTheChosenChairAndZeroSeconds)
{
    // The first item of a name wins: of the items appended here only the remark counts.
    auto d = Open(1, StoredRow({{QStringLiteral("charge_emp_guid"), kEmpLi},
                                {QStringLiteral("charge_emp_name"), QStringLiteral("旧名字")},
                                {QStringLiteral("remark"), QStringLiteral(" 备注 ")}}));
    Click(d.get(), "cmdOK");
    ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
    // Items are written as name=value/title/tag. The order is the dialog's own and not that of the
    // stored row: the chair's name follows the chair's guid and the file items close the row,
    // although both stood elsewhere. The remark comes back trimmed, and the four opinions missing
    // from the stored row are added empty with their titles and the prop tag.
    EXPECT_EQ(ItemsOf(owner.rows.front(), true),
              (QStringList{QStringLiteral("_guid_=") + kRecord + QStringLiteral("//"),
                           QStringLiteral("case_guid=") + kCase1 + QStringLiteral("//"),
                           QStringLiteral("case_id=2026-001/卷宗编号/"),
                           QStringLiteral("charge_emp_guid=") + kEmpZhang + QStringLiteral("//"),
                           QStringLiteral("charge_emp_name=张明/主持人/"),
                           QStringLiteral("extra_person=张明、李华/参加人员/"),
                           QStringLiteral("from_time=2026-03-04 09:00:00/开始时间/"),
                           QStringLiteral("to_time=2026-03-04 10:30:00/结束时间/"),
                           QStringLiteral("subject=管辖异议/讨论主题/"),
                           QStringLiteral("desc=提出异议/集体意见/"),
                           QStringLiteral("remark=备注/备注/"),
                           QStringLiteral("sszt=/关于诉讼主体/prop"),
                           QStringLiteral("sscx=/关于诉讼程序/prop"),
                           QStringLiteral("ssrd=/关于事实认定/prop"),
                           QStringLiteral("syfl=/关于适用法律/prop"),
                           QStringLiteral("doc_file_type=7//"),
                           QStringLiteral("doc_file_extname=tllog//")}));
}

TEST_F(CaseRecordDialogTest, TLLogChairNameIsTheChosenEmployeesAndSecondsAreDropped)
{
    // The row is built in full because StoredRow already has a chair and times, and those would
    // win over anything appended.
    auto d = Open(1, RowOf({{QStringLiteral("_guid_"), kRecord},
                            {QStringLiteral("case_guid"), kCase1},
                            {QStringLiteral("charge_emp_guid"), kEmpLi},
                            {QStringLiteral("charge_emp_name"), QStringLiteral("旧名字")},
                            {QStringLiteral("extra_person"), QStringLiteral("甲")},
                            {QStringLiteral("from_time"), QStringLiteral("2026-03-04 09:00:41")},
                            {QStringLiteral("to_time"), QStringLiteral("2026-03-04 10:30:17")},
                            {QStringLiteral("subject"), QStringLiteral("乙")},
                            {QStringLiteral("desc"), QStringLiteral("丙")}}));
    EXPECT_EQ(Ctl<QComboBox>(d.get(), "icChargeEmp")->currentIndex(), 1);
    Click(d.get(), "cmdOK");
    ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
    const QString row = owner.rows.front();
    EXPECT_EQ(ItemValue(row, QStringLiteral("charge_emp_guid")), kEmpLi);
    // The name is taken from the chosen list entry, so an outdated stored name is replaced on
    // saving even when the user did not touch the chair.
    EXPECT_EQ(ItemValue(row, QStringLiteral("charge_emp_name")), QStringLiteral("李华"));
    // The box shows no seconds, so collecting it sets them to zero: 09:00:41 is saved as 09:00:00.
    EXPECT_EQ(ItemValue(row, QStringLiteral("from_time")), QStringLiteral("2026-03-04 09:00:00"));
    EXPECT_EQ(ItemValue(row, QStringLiteral("to_time")), QStringLiteral("2026-03-04 10:30:00"));
    // A row without a file type or extension keeps the kind's defaults.
    EXPECT_EQ(ItemValue(row, QStringLiteral("doc_file_type")), QStringLiteral("0"));
    EXPECT_EQ(ItemValue(row, QStringLiteral("doc_file_extname")), QStringLiteral("tllog"));
}

TEST_F(CaseRecordDialogTest, TLLogOpinionsKeepStoredItemsAndAppendTheMissingOnes)
{
    // The item class is used directly because the opinions need a title and the prop tag, which
    // the name and value pairs of RowOf do not carry.
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(StoredRow()));
    // The upper-case name must still find the first opinion box, and its spelling has to survive
    // the save.
    row.Add(QStringLiteral("SSZT"), QStringLiteral("原告适格\n被告适格"), QStringLiteral("关于诉讼主体"), QStringLiteral("prop"));
    row.Add(QStringLiteral("jdyj"), QStringLiteral("另议"), QStringLiteral("鉴定意见"), QStringLiteral("prop"));
    row.Add(QStringLiteral("syfl"), QStringLiteral("合同法"), QStringLiteral("关于适用法律"), QStringLiteral("prop"));
    // This item has no prop tag, so it is not an opinion despite the familiar start of its name,
    // and it is missing from the saved row.
    row.Add(QStringLiteral("ssrd_note"), QStringLiteral("不是意见"));
    QString rowXml;
    ASSERT_TRUE(row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")));
    auto d = Open(1, rowXml);
    EXPECT_EQ(Ctl<QPlainTextEdit>(d.get(), "txtProperty(0)")->toPlainText(), QStringLiteral("原告适格\n被告适格"));
    EXPECT_EQ(Ctl<QPlainTextEdit>(d.get(), "txtProperty(1)")->toPlainText(), QString());
    EXPECT_EQ(Ctl<QPlainTextEdit>(d.get(), "txtProperty(2)")->toPlainText(), QString());
    EXPECT_EQ(Ctl<QPlainTextEdit>(d.get(), "txtProperty(3)")->toPlainText(), QStringLiteral("合同法"));
    Ctl<QPlainTextEdit>(d.get(), "txtProperty(2)")->setPlainText(QStringLiteral("  事实清楚 \n"));
    EXPECT_TRUE(d->IsDataChanged());
    Click(d.get(), "cmdOK");
    ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
    QStringList opinions = ItemsOf(owner.rows.front(), true).filter(QStringLiteral("/prop"));
    // Stored opinions come first, in stored order and with their own titles; jdyj has no box and
    // passes through untouched. The missing sscx and ssrd follow. Line breaks are \n in the box
    // but \r\n in the row, and blanks and breaks around a text are trimmed.
    EXPECT_EQ(opinions, (QStringList{QStringLiteral("SSZT=原告适格\r\n被告适格/关于诉讼主体/prop"),
                                     QStringLiteral("jdyj=另议/鉴定意见/prop"),
                                     QStringLiteral("syfl=合同法/关于适用法律/prop"),
                                     QStringLiteral("sscx=/关于诉讼程序/prop"),
                                     QStringLiteral("ssrd=事实清楚/关于事实认定/prop")}));
    EXPECT_FALSE(ItemsOf(owner.rows.front()).contains(QStringLiteral("ssrd_note=不是意见")));
}

TEST_F(CaseRecordDialogTest, TLLogReadsIsoAndLegacyTimes)
{
    struct Row
    {
        const char *name;
        QString text;
        QDateTime shown;
    };
    // A time without seconds or without a time of day is filled with zeros, so 2008/3/5 becomes
    // midnight. Single-digit months, days and hours are accepted too.
    const Row rows[] = {
        {"the fixed form", QStringLiteral("2008-03-05 09:30:00"), at("2008-03-05 09:30:00")},
        {"ISO 8601 with T", QStringLiteral("2008-03-05T09:30:15"), at("2008-03-05 09:30:15")},
        {"regional with slashes", QStringLiteral("2008/3/5 9:30:00"), at("2008-03-05 09:30:00")},
        {"regional without seconds", QStringLiteral("2008-3-5 9:30"), at("2008-03-05 09:30:00")},
        {"regional midnight, date alone", QStringLiteral("2008/3/5"), at("2008-03-05 00:00:00")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto d = Open(1, StoredRow());
        PcuGeneralItems items;
        items.Add(QStringLiteral("from_time"), row.text);
        items.Add(QStringLiteral("to_time"), row.text);
        QString xml;
        ASSERT_TRUE(items.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
        // Loads the times into a dialog that already shows a record, so values left over from the
        // earlier row would be noticed.
        ASSERT_TRUE(d->SetData(xml));
        EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpFromTime")->dateTime(), row.shown);
        EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpToTime")->dateTime(), row.shown);
        QString saved;
        ASSERT_TRUE(d->GetData(saved));
        // GetData returns the held values without collecting the boxes, so 09:30:15 keeps its
        // seconds here, whereas a save through OK drops them. Whatever form was read, the fixed
        // form is written.
        EXPECT_EQ(ItemValue(saved, QStringLiteral("from_time")), row.shown.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
}

TEST_F(CaseRecordDialogTest, TLLogTimeThatIsNoDateFailsSetDataKeepingWhatWasTaken)
{
    auto d = Open(1, StoredRow());
    messages.shown.clear();
    const QString other = QStringLiteral("{D0000000-0000-0000-0000-00000000000B}");
    // The start time is valid and the end time is not, so the failure comes after the guid and the
    // case number were already taken. The message has to quote the text that could not be read.
    EXPECT_FALSE(d->SetData(RowOf({{QStringLiteral("_guid_"), other},
                                  {QStringLiteral("case_id"), QStringLiteral("2026-777")},
                                  {QStringLiteral("from_time"), QStringLiteral("2026-03-04 09:00:00")},
                                  {QStringLiteral("to_time"), QStringLiteral("gestern")}})));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("gestern"))) << messages.texts().front().toStdString();
    // The common items came first; the controls still show the record before.
    EXPECT_EQ(d->State().guid, other);
    EXPECT_EQ(d->State().caseId, QStringLiteral("2026-777"));
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtCaseID")->text(), QStringLiteral("2026-001"));
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtSubject")->text(), QStringLiteral("管辖异议"));
}

TEST_F(CaseRecordDialogTest, TLLogNewRecordDefaultsAndAStoredChairNoLongerListed)
{
    now = at("2026-03-05 10:00:00");
    auto d = Open(0, RowOf({{QStringLiteral("case_guid"), kCase1}}));
    EXPECT_EQ(Ctl<QComboBox>(d.get(), "icChargeEmp")->currentText(), QStringLiteral("E1\r 张明"));
    EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpFromTime")->dateTime(), now);
    PcuGeneralItems row;
    // This guid belongs to none of the listed employees.
    row.Add(QStringLiteral("charge_emp_guid"), QStringLiteral("{E0000000-0000-0000-0000-00000000000F}"));
    QString first;
    row.Save(first, QStringLiteral("row"), QStringLiteral("col"));
    // A stored chair who left the firm shows no choice, and OK asks for one.
    auto f = Open(1, StoredRow());
    ASSERT_TRUE(f->SetData(first));
    // No entry may be chosen here. Falling back to the first employee would quietly replace the
    // stored chair on the next save.
    EXPECT_EQ(Ctl<QComboBox>(f.get(), "icChargeEmp")->currentIndex(), -1);
    messages.shown.clear();
    Click(f.get(), "cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入卷宗讨论的主持人。")});
}

TEST_F(CaseRecordDialogTest, TLLogWindowInEveryMode)
{
    // The expected order follows the window and not the saved row: the four opinion boxes come
    // before txtDesc.
    const char *const order[] = {"txtCaseID", "txtDocID", "dtpFromTime", "dtpToTime", "icChargeEmp",
                                 "txtExtraPerson", "txtSubject", "txtProperty(0)", "txtProperty(1)",
                                 "txtProperty(2)", "txtProperty(3)", "txtDesc", "txtRemark", "cmdOK",
                                 "cmdCancel", "cmdPrint"};
    // Pictures are saved only when this variable is set; the checks run either way.
    const QString screenshots = qEnvironmentVariable("PELK_SCREENSHOT_DIR");
    for (qint32 mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        auto d = Open(mode, StoredRow({{QStringLiteral("SSZT"), QStringLiteral("原告适格")}}));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("会议讨论记录"));
        EXPECT_EQ(Ctl<QLabel>(d.get(), "lblEmp")->text(), QStringLiteral("主 持 人："));
        EXPECT_EQ(Ctl<QLabel>(d.get(), "lblRemark")->text(), QStringLiteral("备　　注："));
        EXPECT_EQ(Ctl<QLabel>(d.get(), "lblProperty(2)")->text(), QStringLiteral("关于事实认定："));
        EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpFromTime")->displayFormat(), QStringLiteral("yyyy-MM-dd HH:mm"));
        // The tab order, from the case number on.
        QStringList chain;
        QWidget *w = Ctl<QWidget>(d.get(), "txtCaseID");
        // The focus chain is a ring, so the walk needs its own limit: it ends after 40 steps or
        // once enough names are collected. Unnamed widgets, those Tab does not reach, and nested
        // ones such as the edit inside a date box are skipped, since they would not match the
        // expected list.
        for (int i = 0; i < 40 && chain.size() < int(std::size(order)); ++i, w = w->nextInFocusChain()) {
            if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus) && !chain.contains(w->objectName()) &&
                w->parentWidget() == d.get())
                chain.append(w->objectName());
        }
        QStringList expected;
        for (const char *name : order)
            expected.append(QString::fromLatin1(name));
        EXPECT_EQ(chain, expected);
        // The colours as the user sees them: case number light yellow, document number light grey,
        // writable fields white, locked ones the dialog's background.
        const QImage image = d->grab().toImage();
        const auto colourAt = [&](const char *name) {
            QWidget *c = Ctl<QWidget>(d.get(), name);
            // Samples 6 pixels in from the right edge at half height, beyond short left-aligned
            // text: a box 200 wide and 24 high is read at (194, 12), mapped to the dialog. Widget
            // and image coordinates agree only at a device pixel ratio of 1.
            return image.pixelColor(c->mapTo(d.get(), QPoint(c->width() - 6, c->height() / 2))).name();
        };
        EXPECT_EQ(colourAt("txtCaseID"), QStringLiteral("#ffffc0"));
        // The document number is hidden in the other modes, so its place in the picture would show
        // something else.
        if (mode == 0) {
            EXPECT_EQ(colourAt("txtDocID"), QStringLiteral("#e0e0e0"));
        }
        const QString background = d->palette().color(QPalette::Window).name();
        EXPECT_EQ(colourAt("txtSubject"), mode == 2 ? background : QStringLiteral("#ffffff"));
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtCaseID")->palette().color(QPalette::Text).name(), QStringLiteral("#800000"))
            << "the style sheet's text colour";
        if (!screenshots.isEmpty())
            image.save(screenshots + QStringLiteral("/tllog-mode") + QString::number(mode) + QStringLiteral(".png"));
    }
}
