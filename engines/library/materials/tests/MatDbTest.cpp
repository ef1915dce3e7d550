// SPDX-License-Identifier: GPL-3.0-or-later
// The material library installed in a host on a seeded firm database, both backends: its command
// table and the commands it does not run yet through the host's runner, law books and web links
// stored, edited, viewed and deleted through their dialogs driven offscreen, the notices of 4000, who
// may see and write which material, and the group trees.
#include "MatDbFixture.h"

namespace {

using namespace mattest;

} // namespace

// Runs the library by command, by dialog and by direct helper calls, and checks each write in
// several places: the answer, the rows in the tables, the notices and the messages. Acts handed to
// Answer or to a ModalDriver run while the dialog holds the command; what they see is mostly
// copied into locals and compared after the command has returned. Refusals are checked from both
// sides: the text that is told, and the tables and notices that stay as they were. Some tests swap
// a function definition of the engine to make one step fail at a chosen point.
TEST_P(MatOnInstalledEngine, LibraryAnswersItsTableAndRefusesWhatComesLater)
{
    IPelkCmdHandlerLib *lib = Lib();
    ASSERT_NE(lib, nullptr);
    // The interfaces are reached from one another by a dynamic_cast across the object, which gives
    // null when the library does not implement the one asked for.
    auto *module = dynamic_cast<IPelkModule *>(lib);
    ASSERT_NE(module, nullptr);
    // The comparison minds case, so the GUID must keep its mixed spelling, with "4f37" in small
    // letters.
    EXPECT_EQ(module->ModuleGUID(), QStringLiteral("{C2218C84-0CE3-4f37-B4FF-B9D36E461C0A}"));
    EXPECT_EQ(module->ModuleObject(), kLib);
    auto *dbModule = dynamic_cast<IPelkDbModule *>(lib);
    ASSERT_NE(dbModule, nullptr);
    QString lists;
    ASSERT_TRUE(dbModule->GetLookupDataList(lists));
    EXPECT_EQ(lists, QStringLiteral("<list><item name='s_s_material_type'/></list>"));
    // The way goes through QObject because qobject_cast starts from a QObject pointer, which
    // IPelkCmdHandlerLib is not.
    auto *table = qobject_cast<IPcuCommandTableLib *>(dynamic_cast<QObject *>(lib));
    ASSERT_NE(table, nullptr);
    QStringList names;
    for (const PcuCommandTable::Row &row : table->CommandTable()) {
        names << row.name;
        EXPECT_TRUE(row.enabled) << row.name.toStdString();
    }
    // Compares the whole list, order included: a command added, dropped or moved in the table
    // fails here.
    EXPECT_EQ(names, (QStringList{QStringLiteral("mat.newebook"), QStringLiteral("mat.newbook"),
                                  QStringLiteral("mat.newweblink"), QStringLiteral("mat.edit"), QStringLiteral("mat.view"),
                                  QStringLiteral("mat.delete"), QStringLiteral("mat.prepareview"),
                                  QStringLiteral("mat.find"), QStringLiteral("mat.finditems"),
                                  QStringLiteral("mat.getfindcondition")}));
    // The name is written in mixed case on purpose: the manager must find the library for
    // "MAT.View" although the table holds "mat.view".
    EXPECT_EQ(host->GetCHLMgr()->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='MAT.View'/>")), lib);
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='mat.newbook'/>"), info)) << lib->GetLastError().toStdString();
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"新建法律书籍\"/></group>"));

    // A view prepared for no material: the wrong kind, whatever the stylesheet option, and no window.
    const QStringList none = {
        HostFixture::Cmd(QStringLiteral("mat.prepareview")),
        HostFixture::Cmd(QStringLiteral("mat.prepareview"), {QStringLiteral("insert_stylesheet=")}),
        HostFixture::Cmd(QStringLiteral("mat.prepareview"), {QStringLiteral("insert_stylesheet=abc")}),
        HostFixture::Cmd(QStringLiteral("mat.prepareview"), {QStringLiteral("insert_stylesheet=0")}),
        HostFixture::Cmd(QStringLiteral("mat.prepareview"), {QStringLiteral("insert_stylesheet=2")}),
    };
    for (const QString &cmd : none) {
        SCOPED_TRACE(cmd.toStdString());
        QString result;
        int shown = 0;
        // The act does nothing; it is handed in so that a dialog opening by mistake would be
        // counted in shown.
        EXPECT_EQ(Answer(cmd, result, {[](QDialog *) {}}, &shown), RCR_RESULT_ERROR);
        EXPECT_EQ(ErrorText(result), kWrongKind);
        EXPECT_EQ(shown, 0);
    }
    // A "mat." name the table does not hold reaches no handler of the library.
    QString result;
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.nothing")), result), RCR_RESULT_ERROR);
    // This refusal is read from the manager's last error and not from a result row, unlike the
    // errors of the library's own handlers.
    EXPECT_EQ(host->GetCHLMgr()->GetLastError(),
              PcuCommandRefusal::UnsupportedText(HostFixture::Cmd(QStringLiteral("mat.nothing"))));
    EXPECT_EQ(notices, QStringList());
}

TEST_P(MatOnInstalledEngine, AnOrdinaryUserRunsTheCommandsThroughTheHostButHoldsNoManageRight)
{
    // Replaces the administrator SetUp logged on. Everything after this line is done with the
    // clerk's rights.
    LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp);
    const QString link = QStringLiteral("{63000000-0000-0000-0000-0000000000D1}");
    // The link lies in the clerk's own private group and is his own, so the delete below needs no
    // right of administration.
    AddMaterial(link, 4, QStringLiteral("文员的链接"), kClerkCases, kClerkEmp);
    // The host asks the right of each command before the library sees it.
    int shown = 0;
    {
        // The inner block ends the driver before the delete, which runs without a dialog. The
        // count is copied out because the driver is gone afterwards.
        ModalDriver driver({[](QDialog *dialog) { Click(dialog, "cmdCancel"); }});
        // Goes through host->RunCmd, not through Answer, since only this way passes the host's
        // check of rights. A cancelled dialog still counts as a command that ran, so true is
        // expected.
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("mat.newbook")))) << host->GetLastError().toStdString();
        shown = driver.shown;
    }
    EXPECT_EQ(shown, 1);
    QVariant answer;
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("mat.delete"), {QStringLiteral("guid=") + link}), &answer))
        << host->GetLastError().toStdString();
    // The same XML as in the library's result, handed over here as the value of the QVariant.
    EXPECT_EQ(answer.toString(), QStringLiteral("<data><row><col name='guid' value='") + link + QStringLiteral("'/></row></data>"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat WHERE _guid_ = $1"), {link}), QStringLiteral("0"));
    // Every command's key is there, and the one of administration only below 0008.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_sys_func WHERE func_uid IN ('mat.newebook', 'mat.newbook', "
                                   "'mat.newweblink', 'mat.edit', 'mat.view', 'mat.delete', 'mat.prepareview', 'mat.find', "
                                   "'mat.finditems', 'mat.getfindcondition') AND path_str LIKE '0006%'")),
              QStringLiteral("10"));
    // The path begins with 0008, so this key lies outside the branch 0006 where the ten command
    // keys were just counted.
    EXPECT_EQ(Value(QStringLiteral("SELECT path_str FROM s_sys_func WHERE func_uid = 'mat.manage'")),
              QStringLiteral("00087200"));
    // One notice only: the cancelled book dialog stored nothing and so announced nothing.
    EXPECT_EQ(notices, QStringList{QStringLiteral("4000 deleted ") + link});
}

TEST_P(MatOnInstalledEngine, ANewBookIsStoredWithItsPlaceAndAnnounced)
{
    QString version;
    QString preselected;
    QString result;
    // Captures by reference: the values are taken while the dialog is open and compared once the
    // command is over.
    const auto act = [&](QDialog *dialog) {
        // Read before any box is filled, so this is the dialog's own default.
        version = TextOf(dialog, "txtVersion");
        preselected = Picked(dialog, "icGroup");
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("法律书籍"));
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemBook-new"), {"txtName", "icGroup", "cmdAddNew", "cmdOK"});
        SetText(dialog, "txtDesc", QStringLiteral("第一行\n第二行"));
        // The blanks around the number must be gone in the stored value, while the hyphens inside
        // it stay.
        SetText(dialog, "txtISBN", QStringLiteral("  978-7-5197  "));
        // No group is given, so the one the command preselected has to carry through to the stored
        // place. FillBook returns the act, which is called here at once and clicks OK.
        FillBook(QStringLiteral("民法典释义"), QStringLiteral("B-1"), QString())(dialog);
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newbook"), {QStringLiteral("groupguid=") + kCivil}), result,
                     {act}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    // The expected edition is computed from today's date by the same rule, so the test does not
    // age.
    EXPECT_EQ(version, MatItemRules::DefaultEdition(QDate::currentDate()));
    EXPECT_EQ(preselected, kCivil);
    // The GUID is made during the save; the result row is the only place the test can learn it
    // from.
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    ASSERT_FALSE(guid.isEmpty());
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_type")), QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_name FROM d_mat WHERE _guid_ = $1"), {guid}), QStringLiteral("民法典释义"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_isbn FROM d_mat WHERE _guid_ = $1"), {guid}), QStringLiteral("978-7-5197"));
    // The box separates lines with a bare line feed; the record holds carriage return and line
    // feed.
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_desc FROM d_mat WHERE _guid_ = $1"), {guid}), QStringLiteral("第一行\r\n第二行"));
    EXPECT_EQ(Value(QStringLiteral("SELECT create_emp_guid FROM d_mat WHERE _guid_ = $1"), {guid}), kAdminEmp);
    // The place has to be in the cross-reference table as well, not only in the record.
    EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat_group_xref WHERE mat_guid = $1"), {guid}), kCivil);
    // "+row" marks a notice that carries the stored row along; notices of a deletion come without
    // it.
    EXPECT_EQ(notices, QStringList{QStringLiteral("4000 added ") + guid + QStringLiteral(" +row")});
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_P(MatOnInstalledEngine, AFailingPlaceLeavesNoRecordAndAnnouncesNothing)
{
    // The record goes in first; the place after it fails: the whole transaction goes back.
    ReplaceFunction(QStringLiteral("mat.addgroupxrefitem"),
                    QStringLiteral("<functiondef name=\"mat.addgroupxrefitem\"><function name=\"public.executesql\">"
                                   "<param name=\"sql\">INSERT INTO no_such_table (a) VALUES (1)</param>"
                                   "</function></functiondef>"));
    QString result;
    int shown = 0;
    const auto act = [](QDialog *dialog) {
        // Fills the boxes and clicks OK. The save fails inside that click, and the next lines run
        // with the dialog still open.
        FillBook(QStringLiteral("物权法"), QString(), kCivil)(dialog);
        // Refused: the dialog stays open with the input.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(TextOf(dialog, "txtName"), QStringLiteral("物权法"));
        // The refused save did not close the dialog, so the act has to, or the command would not
        // come back. That is also why the answer is a cancel and not an error.
        Click(dialog, "cmdCancel");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newbook")), result, {act}, &shown), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(shown, 1);
    // SetUp adds no materials, so the whole table can be counted: a single row would be the record
    // that should have gone back.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
    // The text comes from the database and may differ between the backends, so only its presence
    // is checked.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(messages.texts().first().isEmpty());
    EXPECT_EQ(notices, QStringList());
}

// A colleague deletes the chosen group while the dialog is open, before the save's check or between
// the check and the write: told as gone, nothing stored, the dialog open with the input.
TEST_P(MatOnInstalledEngine, AGroupDeletedByAColleagueIsToldAsGoneAndNothingIsStored)
{
    const struct
    {
        const char *name;
        bool betweenCheckAndWrite;
    } cases[] = {{"before the check", false}, {"between the check and the write", true}};
    // The order counts: the second case replaces the check for the rest of the test, so the first
    // has to run before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps the messages of both rounds. The count at the start lets mid(shown)
        // pick out those of this round.
        const qsizetype shown = messages.texts().size();
        if (c.betweenCheckAndWrite) {
            // The first case deleted the group; it has to be back before the dialog reads its
            // list, or Pick would not find it.
            Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type) "
                                   "VALUES ($1, $2, '民法', '000000010000000100000001', 1)"),
                    {kCivil, kBookGroup});
            // The replaced check deletes the group and returns both flags as 1 in the same
            // statement. The save hears that the group is allowed and finds it gone only when it
            // writes.
            ReplaceFunction(QStringLiteral("mat.isgroupallowed"), kCheckThenGroupDeleted);
        }
        QString result;
        const auto act = [&](QDialog *dialog) {
            SetText(dialog, "txtName", QStringLiteral("物权法"));
            SetText(dialog, "txtAuthor", QStringLiteral("全国人大"));
            EXPECT_TRUE(Pick(dialog, "icGroup", kCivil));
            // Deleted after the choice was made: the open combo still holds the group although the
            // table does not.
            if (!c.betweenCheckAndWrite)
                Execute(QStringLiteral("DELETE FROM d_mat_group WHERE _guid_ = $1"), {kCivil});
            Click(dialog, "cmdOK");
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(TextOf(dialog, "txtName"), QStringLiteral("物权法"));
            Click(dialog, "cmdCancel");
        };
        ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newbook")), result, {act}), RCR_RESULT_USERCANCELED);
        // In the second case this also shows that the deletion made by the check stands and was
        // not taken back together with the failed save.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_group WHERE _guid_ = $1"), {kCivil}), QStringLiteral("0"));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref")), QStringLiteral("0"));
        EXPECT_EQ(messages.texts().mid(shown), QStringList{kGroupGone});
        EXPECT_EQ(notices, QStringList());
    }
}

TEST_P(MatOnInstalledEngine, BooksWithoutNumberCoexistAndAUsedNumberIsRefusedInBothModes)
{
    const QString numbered = QStringLiteral("{63000000-0000-0000-0000-0000000000B1}");
    const QString other = QStringLiteral("{63000000-0000-0000-0000-0000000000B2}");
    // One book with the number B-1 and one without any: the first is the number to clash with, the
    // second the book that will try to take it.
    AddMaterial(numbered, 1, QStringLiteral("合同法"), kCivil, kAdminEmp, QStringLiteral("B-1"));
    AddMaterial(other, 1, QStringLiteral("刑法"), kCivil, kAdminEmp);
    QString result;
    // Two rounds, because a single book without number could not show that a second one is
    // accepted beside it.
    for (const char *name : {"无编号一", "无编号二"}) {
        // A number of spaces is none: no check, stored empty.
        ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newbook")), result,
                         {FillBook(QString::fromUtf8(name), QStringLiteral("   "), kCivil)}),
                  RCR_RESULT_SUCCESS);
        EXPECT_EQ(Value(QStringLiteral("SELECT mat_id FROM d_mat WHERE mat_name = $1"), {QString::fromUtf8(name)}),
                  QStringLiteral("<null>"));
    }
    EXPECT_EQ(messages.texts(), QStringList());

    // A new book with the taken number: told, kept open, nothing stored.
    const auto refusedThenCancel = [](QDialog *dialog) {
        // Clicks OK with the taken number; the lines after it see the dialog once the refusal has
        // been told.
        FillBook(QStringLiteral("合同法新编"), QStringLiteral("B-1"), kCivil)(dialog);
        EXPECT_TRUE(dialog->isVisible());
        // The cursor is put back into the box at fault. QWidget::focusWidget answers for the
        // dialog itself and does not need its window to be the active one.
        EXPECT_EQ(dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString(), QStringLiteral("txtID"));
        Click(dialog, "cmdCancel");
    };
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newbook")), result, {refusedThenCancel}), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(messages.texts(), QStringList{kUsedNumber});
    // The two seeded books and the two without number; the refused one would make five.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("4"));

    // The book keeps its own number when edited; another book may not take it.
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.edit"), {QStringLiteral("guid=") + numbered}), result,
                     {FillBook(QStringLiteral("合同法（修订）"), QStringLiteral("B-1"), kCivil)}),
              RCR_RESULT_SUCCESS);
    // The check for a used number must leave out the book being edited, or saving B-1 over its own
    // B-1 would be refused.
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_name FROM d_mat WHERE _guid_ = $1"), {numbered}), QStringLiteral("合同法（修订）"));
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.edit"), {QStringLiteral("guid=") + other}), result,
                     {refusedThenCancel}),
              RCR_RESULT_SUCCESS);
    // Closed without saving: the row as read.
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_name")), QStringLiteral("刑法"));
    // The list was not cleared, so it holds the refusal of the new book and that of the edited
    // one.
    EXPECT_EQ(messages.texts(), (QStringList{kUsedNumber, kUsedNumber}));
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_id FROM d_mat WHERE _guid_ = $1"), {other}), QStringLiteral("<null>"));
}

TEST_P(MatOnInstalledEngine, AnEditKeepsTheCreatorAndMovesThePlace)
{
    const QString book = QStringLiteral("{63000000-0000-0000-0000-0000000000B3}");
    // The clerk is the creator while the administrator edits, so a save that wrote the current
    // employee as creator would show below.
    AddMaterial(book, 1, QStringLiteral("公司法"), kCivil, kClerkEmp);
    QString result;
    QStringList shownTexts;
    const auto act = [&](QDialog *dialog) {
        shownTexts << TextOf(dialog, "txtName") << Picked(dialog, "icGroup");
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemBook-edit"), {"txtName", "icGroup", "cmdOK"});
        EXPECT_FALSE(FindControl<QPushButton>(dialog, "cmdAddNew")->isVisible());
        // Moves the book from the group 民法 up to its parent, so the place changes together with
        // the name.
        FillBook(QStringLiteral("公司法注释"), QString(), kBookGroup)(dialog);
    };
    // The administrator holds "mat.manage": another's firm book is his to change.
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.edit"), {QStringLiteral("guid=") + book}), result, {act}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    EXPECT_EQ(shownTexts, (QStringList{QStringLiteral("公司法"), kCivil}));
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_name")), QStringLiteral("公司法注释"));
    EXPECT_EQ(Value(QStringLiteral("SELECT create_emp_guid FROM d_mat WHERE _guid_ = $1"), {book}), kClerkEmp);
    // Both records of the place must have moved: the column here and the cross-reference row
    // checked next.
    EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat WHERE _guid_ = $1"), {book}), kBookGroup);
    EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat_group_xref WHERE mat_guid = $1"), {book}), kBookGroup);
    EXPECT_EQ(notices, QStringList{QStringLiteral("4000 updated ") + book + QStringLiteral(" +row")});

    // Viewed: read-only, nothing to store, a completed view answers 2.
    const auto look = [](QDialog *dialog) {
        auto *name = FindControl<QLineEdit>(dialog, "txtName");
        EXPECT_TRUE(name->isReadOnly());
        // A read-only box takes the window's background, which shows the user that it cannot be
        // written in.
        EXPECT_EQ(name->palette().color(QPalette::Base), dialog->palette().color(QPalette::Window));
        EXPECT_FALSE(FindControl<QComboBox>(dialog, "icGroup")->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(dialog, "cmdOK")->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(dialog, "cmdAddNew")->isVisible());
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemBook-view"), {"cmdCancel"});
        Click(dialog, "cmdCancel");
    };
    int shown = 0;
    // The command is again in mixed case, here run and not just looked up.
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("MAT.View"), {QStringLiteral("guid=") + book}), result, {look}, &shown),
              RCR_RESULT_USERCANCELED);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, QString());
    // Still the one notice of the edit: looking at a book announces nothing.
    EXPECT_EQ(notices.size(), 1);
}

TEST_P(MatOnInstalledEngine, TwoUsersEditingOneBookKeepEachOthersChanges)
{
    // B opens the book before A saves: a field only one of them changed keeps that change; a field
    // both changed refuses B's save, and nothing of it is stored.
    const QString book = QStringLiteral("{63000000-0000-0000-0000-0000000000B4}");
    // Makes an act that changes one field and nothing else. It keeps bare pointers, which is
    // enough because the arguments are string literals.
    const auto set = [](const char *field, const char *text) {
        return [field, text](QDialog *d) { SetText(d, field, QString::fromUtf8(text)); };
    };
    struct Case
    {
        const char *name;
        std::function<void(QDialog *)> a;
        std::function<void(QDialog *)> b;
        bool refused;
        // What the row must hold in the end. An unset field is an empty part, so "合同法|甲作者|" is a
        // book without publisher.
        const char *stored; // name|author|publisher
    };
    const Case cases[] = {
        {"A changes the author, B the publisher", set("txtAuthor", "甲作者"), set("txtPublisher", "法律出版社"), false,
         "合同法|甲作者|法律出版社"},
        {"A renames, B changes the author", set("txtName", "合同法释义"), set("txtAuthor", "乙作者"), false,
         "合同法释义|乙作者|"},
        {"both change the author", set("txtAuthor", "甲作者"), set("txtAuthor", "乙作者"), true, "合同法|甲作者|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same unchanged row under the same GUID, whatever the case
        // before it saved.
        Execute(QStringLiteral("DELETE FROM d_mat WHERE _guid_ = $1"), {book});
        AddMaterial(book, 1, QStringLiteral("合同法"), kCivil, kAdminEmp);
        // Hides the fixture's recorder of the same name, so the texts compared below are those of
        // this case alone.
        MessageRecorder messages;
        // Two helpers on one host play the two users. Both work under the administrator's logon,
        // so what is tested is two readings of one row and not two sets of rights.
        auto userA = Helper();
        auto userB = Helper();
        QString resultA;
        QString resultB;
        const TwoUserSave saved = SaveWhileAnotherIsOpen(
            c.a, [&] { return userA->EditItem(book, nullptr, &resultA); }, c.b,
            [&] { return userB->EditItem(book, nullptr, &resultB); });
        EXPECT_TRUE(saved.a) << userA->GetLastError().toStdString();
        // True is expected even where B's save is refused: the refusal is told in a message and
        // does not make EditItem fail.
        ASSERT_TRUE(saved.b) << userB->GetLastError().toStdString();
        EXPECT_EQ(messages.texts(), c.refused ? QStringList{QStringLiteral("该资料已被其他用户修改，请重新读取后再保存。")}
                                              : QStringList{});
        // COALESCE is needed because joining a NULL with || makes the whole text NULL. In the
        // second case A's new name and B's new author stand together: "合同法释义|乙作者|".
        EXPECT_EQ(Value(QStringLiteral("SELECT mat_name || '|' || COALESCE(mat_author, '') || '|' || "
                                       "COALESCE(mat_publisher, '') FROM d_mat WHERE _guid_ = $1"),
                        {book}),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat_group_xref WHERE mat_guid = $1"), {book}), kCivil);
    }
}

TEST_P(MatOnInstalledEngine, ADeleteAnswersTheEscapedGuidAndAnUnknownOneFails)
{
    // Not a well-formed GUID on purpose: the ampersand and the apostrophe would break the answer's
    // XML if they went in as they are.
    const QString odd = QStringLiteral("{A&B'C-0000-0000-0000-000000000001}");
    AddMaterial(odd, 4, QStringLiteral("法院网"), kWebGroup, kAdminEmp);
    QString result;
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.delete"), {QStringLiteral("guid=") + odd}), result),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    // The apostrophe has to be escaped too, since the attribute value stands between single
    // quotes.
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{A&amp;B&apos;C-0000-0000-0000-000000000001}'/>"
                                     "</row></data>"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref")), QStringLiteral("0"));
    // The notice carries the plain GUID; only the XML answer is escaped.
    EXPECT_EQ(notices, QStringList{QStringLiteral("4000 deleted ") + odd});

    // Removed nothing: a failure, announced nowhere.
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.delete"), {QStringLiteral("guid=") + odd}), result),
              RCR_RESULT_ERROR);
    EXPECT_EQ(ErrorText(result), kNotFound);
    // The count has not moved since the first deletion, so the failed one sent no notice.
    EXPECT_EQ(notices.size(), 1);
}

TEST_P(MatOnInstalledEngine, WritesFollowTheTreeTheCreatorAndTheManageRight)
{
    struct Case
    {
        const char *name;
        // True runs the case as the clerk, false as the administrator, who holds the manage right.
        bool byClerk;
        // The material's tree and creator.
        QString group;
        QString creator;
        bool remove;
        // The group an update files it in; empty: where it is.
        QString moveTo;
        // Empty: allowed.
        QString refusal;
    };
    // Three rules show in the table. A private material is open to its owner only, and even the
    // manage right gets "not found" for it. A firm material may be changed by its creator or by a
    // holder of that right. A move needs a target in the firm's tree or in the employee's own one.
    const std::vector<Case> cases = {
        {"own private, changed", true, kClerkCases, kClerkEmp, false, {}, {}},
        {"own private, deleted", true, kClerkCases, kClerkEmp, true, {}, {}},
        {"another's private, changed", false, kClerkCases, kClerkEmp, false, {}, kNotFound},
        {"another's private, deleted", false, kClerkCases, kClerkEmp, true, {}, kNotFound},
        {"firm by its creator, changed", true, kWebGroup, kClerkEmp, false, {}, {}},
        {"firm by its creator, deleted", true, kWebGroup, kClerkEmp, true, {}, {}},
        {"firm by another without the right, changed", true, kWebGroup, kAdminEmp, false, {}, kUpdateRefused},
        {"firm by another without the right, deleted", true, kWebGroup, kAdminEmp, true, {}, kDeleteRefused},
        {"firm by another with the right, changed", false, kWebGroup, kClerkEmp, false, {}, {}},
        {"firm by another with the right, deleted", false, kWebGroup, kClerkEmp, true, {}, {}},
        {"own private moved into another's tree", true, kClerkCases, kClerkEmp, false, kAdminCases, kPlaceRefused},
        {"own private moved into the firm's tree", true, kClerkCases, kClerkEmp, false, kWebGroup, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two digits filled up with a zero, so the first case ends in 01 and the last in 12. Each
        // case has its own record, and what one leaves behind does not touch the next.
        const QString guid = QStringLiteral("{64000000-0000-0000-0000-0000000000%1}").arg(++n, 2, 10, QChar(u'0'));
        // Seeded past the library, so the start is the same whether or not the employee of the
        // case could have stored it himself.
        AddMaterial(guid, 4, QStringLiteral("链接"), c.group, c.creator);
        if (c.byClerk)
            LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp);
        else
            LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp);
        // Emptied before each case, so that the comparison below is about its own notice only.
        notices.clear();
        auto helper = Helper();
        QString error;
        if (c.remove) {
            QString answer;
            const bool done = helper->DeleteItem(guid, &answer);
            EXPECT_EQ(done, c.refusal.isEmpty());
            // A deletion leaves its text in the helper's last error, while the update hands it
            // back through error. Bringing both into one variable lets one comparison serve the
            // two.
            error = done ? QString() : helper->GetLastError();
        } else {
            const QString group = c.moveTo.isEmpty() ? c.group : c.moveTo;
            // The row claims the administrator as creator in every case. Where the clerk is the
            // real one, the check further down shows that the claim was not stored.
            helper->DataToUpdateAction(guid,
                                       Row({QStringLiteral("_guid_=") + guid, QStringLiteral("create_emp_guid=") + kAdminEmp,
                                            QStringLiteral("mat_type=4"), QStringLiteral("mat_name=改过"),
                                            QStringLiteral("group_guid=") + group}),
                                       error);
        }
        EXPECT_EQ(error, c.refusal);
        const QString stored = Value(QStringLiteral("SELECT mat_name FROM d_mat WHERE _guid_ = $1"), {guid});
        const QString place = Value(QStringLiteral("SELECT group_guid FROM d_mat_group_xref WHERE mat_guid = $1"), {guid});
        if (!c.refusal.isEmpty()) {
            // Refused means untouched: the old name and the old place, for a deletion as for a
            // change.
            EXPECT_EQ(stored, QStringLiteral("链接"));
            EXPECT_EQ(place, c.group);
            EXPECT_EQ(notices, QStringList());
        } else if (c.remove) {
            // The row is gone, which Value reports in the same way as a NULL name.
            EXPECT_EQ(stored, QStringLiteral("<null>"));
            EXPECT_EQ(notices, QStringList{QStringLiteral("4000 deleted ") + guid});
        } else {
            EXPECT_EQ(stored, QStringLiteral("改过"));
            // Without a target the update still sends the group the link is in, and the place must
            // come out unchanged.
            EXPECT_EQ(place, c.moveTo.isEmpty() ? c.group : c.moveTo);
            // The creator stays whatever the row says.
            EXPECT_EQ(Value(QStringLiteral("SELECT create_emp_guid FROM d_mat WHERE _guid_ = $1"), {guid}), c.creator);
            EXPECT_EQ(notices, QStringList{QStringLiteral("4000 updated ") + guid + QStringLiteral(" +row")});
        }
    }
}

TEST_P(MatOnInstalledEngine, ANewLinkGoesOnlyIntoTheFirmsOrTheEmployeesOwnTree)
{
    // The cases are about the clerk's own tree, so he has to be the current employee before the
    // helper writes.
    LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp);
    struct Case
    {
        const char *name;
        QString group;
        QString refusal;
    };
    // A group that exists but belongs to another employee is refused for lack of right; one that
    // does not exist is told as deleted. The private root is refused like the groups below it.
    const std::vector<Case> cases = {
        {"another employee's private group", kAdminCases, kPlaceRefused},
        {"another employee's private root", kAdminEmp, kPlaceRefused},
        {"a group that does not exist", QStringLiteral("{65000000-0000-0000-0000-000000000000}"), kGroupGone},
        {"the firm's group", kWebGroup, {}},
        {"the own private group", kClerkCases, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        // The counter starts at 1, so no link gets the GUID ending in 00 that stands for the
        // missing group.
        const QString guid = QStringLiteral("{65000000-0000-0000-0000-0000000000%1}").arg(++n, 2, 10, QChar(u'0'));
        auto helper = Helper();
        QString error;
        // The row claims another creator: the one who stores it is.
        helper->DataToAddAction(guid,
                                Row({QStringLiteral("_guid_=") + guid, QStringLiteral("create_emp_guid=") + kAdminEmp,
                                     QStringLiteral("mat_type=4"), QStringLiteral("mat_name=新链接"),
                                     QStringLiteral("mat_place=https://example.cn"), QStringLiteral("group_guid=") + c.group}),
                                error);
        EXPECT_EQ(error, c.refusal);
        if (c.refusal.isEmpty()) {
            // The administrator named in the row is ignored: the clerk is logged on, so he becomes
            // the creator.
            EXPECT_EQ(Value(QStringLiteral("SELECT create_emp_guid FROM d_mat WHERE _guid_ = $1"), {guid}), kClerkEmp);
            EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat_group_xref WHERE mat_guid = $1"), {guid}), c.group);
            EXPECT_EQ(notices, QStringList{QStringLiteral("4000 added ") + guid + QStringLiteral(" +row")});
        } else {
            // No record may stay behind, not even one without a place.
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat WHERE _guid_ = $1"), {guid}), QStringLiteral("0"));
            EXPECT_EQ(notices, QStringList());
        }
    }
}

TEST_P(MatOnInstalledEngine, AnotherEmployeesPrivateLinkAndAnUnknownKindOpenNothing)
{
    const QString clerks = QStringLiteral("{66000000-0000-0000-0000-000000000001}");
    const QString odd = QStringLiteral("{66000000-0000-0000-0000-000000000002}");
    AddMaterial(clerks, 4, QStringLiteral("文员的链接"), kClerkCases, kClerkEmp);
    // Put in directly with the kind 7, which has no dialog here. Its group is an ordinary firm
    // group, so the kind alone is what stops it.
    AddMaterial(odd, 7, QStringLiteral("怪资料"), kCivil, kAdminEmp);
    struct Case
    {
        const char *name;
        QString cmd;
    };
    // The administrator is logged on, and his manage right does not open the clerk's private link
    // either.
    const std::vector<Case> cases = {
        {"another's private link, edited", HostFixture::Cmd(QStringLiteral("mat.edit"), {QStringLiteral("guid=") + clerks})},
        {"another's private link, viewed", HostFixture::Cmd(QStringLiteral("mat.view"), {QStringLiteral("guid=") + clerks})},
        {"an unknown kind, edited", HostFixture::Cmd(QStringLiteral("mat.edit"), {QStringLiteral("guid=") + odd})},
        {"an unknown kind, viewed", HostFixture::Cmd(QStringLiteral("mat.view"), {QStringLiteral("guid=") + odd})},
        {"no GUID", HostFixture::Cmd(QStringLiteral("mat.edit"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        int shown = 0;
        EXPECT_EQ(Answer(c.cmd, result, {[](QDialog *) {}}, &shown), RCR_RESULT_ERROR);
        // All five cases give the same text, so the answer does not tell that somebody's private
        // link exists.
        EXPECT_EQ(ErrorText(result), kWrongKind);
        EXPECT_EQ(shown, 0);
    }
    // Its tree is not there for him either.
    auto helper = Helper();
    // Filled beforehand, so that the empty tree below proves the call cleared it and did not just
    // leave it alone.
    QString tree = QStringLiteral("<stale/>");
    // The read succeeds and gives nothing: another employee's tree is an empty answer, not an
    // error.
    ASSERT_TRUE(helper->GetGroupData(kClerkEmp, tree)) << helper->GetLastError().toStdString();
    EXPECT_EQ(tree, QString());
    EXPECT_EQ(notices, QStringList());
}

TEST_P(MatOnInstalledEngine, GroupTreesComeByKindAndByTheEmployeesRoot)
{
    auto helper = Helper();
    QString tree;
    QString error;
    // The kind picks the group the tree starts from: 1 gives the book group with 民法 below it,
    // parent first, and 4 gives the single group of links.
    helper->LoadListAction(QStringLiteral("group"), QStringLiteral("1"), tree, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(GroupNames(tree), (QStringList{QStringLiteral("图书"), QStringLiteral("民法")}));
    helper->LoadListAction(QStringLiteral("group"), QStringLiteral("4"), tree, error);
    EXPECT_EQ(GroupNames(tree), QStringList{QStringLiteral("网络链接")});
    // Here the value is the GUID of the root itself, which for a private tree is the employee's
    // GUID.
    helper->LoadListAction(QStringLiteral("groupbyguid"), kAdminEmp, tree, error);
    EXPECT_EQ(GroupNames(tree), (QStringList{QStringLiteral("我的资料"), QStringLiteral("判例")}));
    EXPECT_EQ(error, QString());

    // Nothing to read by path: true and empty, and the tree is never asked for.
    ReplaceFunction(QStringLiteral("mat.getgrouptree"),
                    QStringLiteral("<functiondef name=\"mat.getgrouptree\"><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT a FROM no_such_table</param></function></functiondef>"));
    struct Case
    {
        const char *name;
        QString list;
        QString value;
        bool noRoot;
    };
    // The case without the firm's root setting stands last because the option is emptied and not
    // set back.
    const std::vector<Case> cases = {
        {"a kind without group", QStringLiteral("group"), QStringLiteral("8"), false},
        {"a group without path", QStringLiteral("groupbyguid"), kNoPath, false},
        {"a group that does not exist", QStringLiteral("groupbyguid"), QStringLiteral("{67000000-0000-0000-0000-000000000000}"), false},
        {"no firm root setting", QStringLiteral("group"), QStringLiteral("1"), true},
    };
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_OPTION, object));
    auto *options = qobject_cast<PcuOption *>(object);
    ASSERT_NE(options, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the setting in the host's option object only; the groups in the database stay as
        // they are.
        if (c.noRoot)
            options->SetOption(QStringLiteral("MatRootGUID"), QString(), QStringLiteral("@database"), QStringLiteral("general"));
        // Both outputs start with old content, so the checks also show that the call resets them.
        tree = QStringLiteral("<stale/>");
        error = QStringLiteral("stale");
        helper->LoadListAction(c.list, c.value, tree, error);
        // The replaced tree query would fail if it were run. An empty error therefore proves that
        // each of these cases stopped before it.
        EXPECT_EQ(error, QString());
        EXPECT_EQ(tree, QString());
    }
    // A failing read is answered with the engine's text.
    helper->LoadListAction(QStringLiteral("groupbyguid"), kAdminEmp, tree, error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(tree, QString());
}

TEST_P(MatOnInstalledEngine, AGroupTreeThatCannotBeReadIsToldAndTheDialogNotShown)
{
    ReplaceFunction(QStringLiteral("mat.getgroupitembymattype"),
                    QStringLiteral("<functiondef name=\"mat.getgroupitembymattype\"><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT a FROM no_such_table</param></function></functiondef>"));
    for (const char *cmd : {"mat.newbook", "mat.newweblink"}) {
        SCOPED_TRACE(cmd);
        // Both commands share the fixture's recorder; clearing it lets each be checked for exactly
        // one message.
        messages.shown.clear();
        QString result;
        int shown = 0;
        // The failure has already been told in a message, so the command answers as cancelled and
        // not with an error. No dialog was counted.
        EXPECT_EQ(Answer(HostFixture::Cmd(QLatin1String(cmd)), result, {[](QDialog *) {}}, &shown), RCR_RESULT_USERCANCELED);
        EXPECT_EQ(shown, 0);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_FALSE(messages.texts().first().isEmpty());
    }
    EXPECT_EQ(notices, QStringList());
}

TEST_P(MatOnInstalledEngine, ContinueAddingTwiceThenCancelStoresAndAnnouncesBoth)
{
    QStringList carried;
    // One act takes the same dialog through two stored books and the cancel, since continuing to
    // add does not close it.
    const auto act = [&](QDialog *dialog) {
        SetText(dialog, "txtVersion", QStringLiteral("2020年第3版"));
        SetText(dialog, "txtPlace", QStringLiteral("三号柜"));
        FillBook(QStringLiteral("民法总则"), QStringLiteral("C-1"), kCivil, "cmdAddNew")(dialog);
        // Read right after the first book was stored, so these are the values the dialog keeps for
        // the next one.
        carried << TextOf(dialog, "txtName") << TextOf(dialog, "txtID") << TextOf(dialog, "txtVersion")
                << TextOf(dialog, "txtPlace") << Picked(dialog, "icGroup");
        // No group is picked this time: the second book goes where the first one went, which the
        // count of two places below confirms.
        FillBook(QStringLiteral("民法分则"), QStringLiteral("C-2"), QString(), "cmdAddNew")(dialog);
        Click(dialog, "cmdCancel");
    };
    QString result;
    // The dialog ends by cancel, so the answer is a cancel with an empty result although two books
    // were stored. Their notices are the only word of them.
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newbook")), result, {act}), RCR_RESULT_USERCANCELED)
        << result.toStdString();
    EXPECT_EQ(result, QString());
    // Only the number is emptied, because two books may not share one; name, edition, shelf and
    // group stay.
    EXPECT_EQ(carried, (QStringList{QStringLiteral("民法总则"), QString(), QStringLiteral("2020年第3版"),
                                    QStringLiteral("三号柜"), kCivil}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat WHERE mat_version = '2020年第3版' AND mat_place = '三号柜'")),
              QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref WHERE group_guid = $1"), {kCivil}),
              QStringLiteral("2"));
    ASSERT_EQ(notices.size(), 2);
    // Two books must have two GUIDs, so the second save may not reuse the first one's.
    EXPECT_NE(notices[0], notices[1]);
    for (const QString &notice : notices)
        EXPECT_TRUE(notice.startsWith(QStringLiteral("4000 added {"))) << notice.toStdString();
}

TEST_P(MatOnInstalledEngine, AWebLinksOptionDecidesItsGroupAndContinueAddingKeepsOnlyThat)
{
    QStringList seen;
    const auto act = [&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("相关网站"));
        auto *mine = FindControl<QRadioButton>(dialog, "optMyMat");
        auto *firm = FindControl<QRadioButton>(dialog, "optSysMat");
        // No target group: the firm's list shows, nothing chosen, and OK asks for a group.
        EXPECT_TRUE(firm->isChecked());
        EXPECT_TRUE(FindControl<QComboBox>(dialog, "icSysGroup")->isVisible());
        EXPECT_FALSE(FindControl<QComboBox>(dialog, "icMyGroup")->isVisible());
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemWebLink-new"), {"txtPlace", "optMyMat", "icSysGroup", "cmdOK"});
        SetText(dialog, "txtPlace", QStringLiteral("https://court.gov.cn"));
        SetText(dialog, "txtName", QStringLiteral("法院网"));
        SetText(dialog, "txtRemark", QStringLiteral("备注"));
        // Everything but the group is filled in, so the message that follows can only be about the
        // group.
        Click(dialog, "cmdOK");
        seen << messages.texts().value(0);
        // Chosen in both lists: the checked option's list counts.
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kWebGroup));
        // The firm's list keeps its choice but is hidden now. The private group picked next is the
        // one that has to be stored.
        mine->setChecked(true);
        EXPECT_TRUE(FindControl<QComboBox>(dialog, "icMyGroup")->isVisible());
        EXPECT_TRUE(Pick(dialog, "icMyGroup", kAdminCases));
        // Stores the first link and empties the boxes for the second without closing the dialog.
        Click(dialog, "cmdAddNew");
        seen << TextOf(dialog, "txtName") << TextOf(dialog, "txtPlace") << TextOf(dialog, "txtRemark")
             << Picked(dialog, "icMyGroup") << (mine->isChecked() ? QStringLiteral("mine") : QStringLiteral("firm"));
        SetText(dialog, "txtPlace", QStringLiteral("https://npc.gov.cn"));
        SetText(dialog, "txtName", QStringLiteral("人大网"));
        // The firm's list lost its choice: the group shown is in the other tree.
        firm->setChecked(true);
        // Read before a group is picked again: the earlier choice in the firm's list must not come
        // back with the option.
        seen << Picked(dialog, "icSysGroup");
        EXPECT_TRUE(Pick(dialog, "icSysGroup", kWebGroup));
        Click(dialog, "cmdOK");
    };
    QString result;
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.newweblink")), result, {act}), RCR_RESULT_SUCCESS)
        << result.toStdString();
    // In order: the message about the group, the emptied name, address and remark, the private
    // group and option that were kept, and the firm's list without a choice.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("请选择该网站所属的资料分组。"), QString(), QString(), QString(), kAdminCases,
                                 QStringLiteral("mine"), QString()}));
    EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat WHERE mat_name = '法院网'")), kAdminCases);
    EXPECT_EQ(Value(QStringLiteral("SELECT group_guid FROM d_mat WHERE mat_name = '人大网'")), kWebGroup);
    // The result row is that of the link saved with OK; the one stored by continuing to add is
    // known only from the table and its notice.
    EXPECT_EQ(ColOf(result, QStringLiteral("group_guid")), kWebGroup);
    EXPECT_EQ(ColOf(result, QStringLiteral("mat_type")), QStringLiteral("4"));
    EXPECT_EQ(notices.size(), 2);
}

TEST_P(MatOnInstalledEngine, APrivateLinkOpensInItsListInEditAndViewMode)
{
    const QString link = QStringLiteral("{68000000-0000-0000-0000-000000000001}");
    // The group lies below the administrator's private root, and he is the one logged on, so the
    // link may be opened.
    AddMaterial(link, 4, QStringLiteral("判例网"), kAdminCases, kAdminEmp);
    QString result;
    const auto edit = [](QDialog *dialog) {
        // The dialog works out from the stored group which option to check and in which of the two
        // lists to select it.
        EXPECT_TRUE(FindControl<QRadioButton>(dialog, "optMyMat")->isChecked());
        EXPECT_EQ(Picked(dialog, "icMyGroup"), kAdminCases);
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemWebLink-edit"), {"txtName", "icMyGroup", "cmdOK"});
        SetText(dialog, "txtPlace", QStringLiteral("https://wenshu.court.gov.cn"));
        Click(dialog, "cmdOK");
    };
    ASSERT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.edit"), {QStringLiteral("guid=") + link}), result, {edit}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    // The group was not touched in the dialog and has to come back as it was.
    EXPECT_EQ(ColOf(result, QStringLiteral("group_guid")), kAdminCases);
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_place FROM d_mat WHERE _guid_ = $1"), {link}),
              QStringLiteral("https://wenshu.court.gov.cn"));
    const auto look = [](QDialog *dialog) {
        for (const char *box : {"txtPlace", "txtName", "txtRemark"})
            EXPECT_TRUE(FindControl<QLineEdit>(dialog, box)->isReadOnly()) << box;
        EXPECT_TRUE(FindControl<QPlainTextEdit>(dialog, "txtDesc")->isReadOnly());
        EXPECT_FALSE(FindControl<QComboBox>(dialog, "icMyGroup")->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(dialog, "cmdOK")->isEnabled());
        // The options still switch which list shows.
        auto *firm = FindControl<QRadioButton>(dialog, "optSysMat");
        EXPECT_TRUE(firm->isEnabled());
        // Switching only changes which list is shown; the list stays locked and nothing can be
        // saved from this mode.
        firm->setChecked(true);
        EXPECT_TRUE(FindControl<QComboBox>(dialog, "icSysGroup")->isVisible());
        ExpectShownWhole(dialog, QStringLiteral("frmMatItemWebLink-view"), {"cmdCancel", "optMyMat"});
    };
    EXPECT_EQ(Answer(HostFixture::Cmd(QStringLiteral("mat.view"), {QStringLiteral("guid=") + link}), result, {look}),
              RCR_RESULT_USERCANCELED);
    // The one notice comes from the edit. Neither opening the view nor switching the option in it
    // adds another.
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_P(MatOnInstalledEngine, WithoutListenerEveryWriteHappensAndNothingIsAnnounced)
{
    // The fixture goes on recording its own listener, so a notice sent in spite of the missing one
    // would still be seen at the end.
    auto helper = Helper(false);
    PcuGeneralItems options;
    // Preselects the group in the dialog, which is why FillBook is called without one.
    options.Add(QStringLiteral("groupguid"), kCivil);
    QString row;
    {
        // The dialog is opened straight from the helper and not through Answer, so the driver is
        // set up here. Its block ends before the calls that show no dialog.
        ModalDriver driver({FillBook(QStringLiteral("担保法"), QStringLiteral("D-1"), QString())});
        ASSERT_TRUE(helper->AddItem_Book(options, nullptr, &row)) << helper->GetLastError().toStdString();
    }
    const QString guid = ColOf(row, QStringLiteral("_guid_"));
    ASSERT_FALSE(guid.isEmpty());
    QString error;
    // The row names only the GUID, the name and the group, which is enough for an update made
    // without a dialog.
    helper->DataToUpdateAction(guid,
                               Row({QStringLiteral("_guid_=") + guid, QStringLiteral("mat_name=担保法（新）"),
                                    QStringLiteral("group_guid=") + kCivil}),
                               error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT mat_name FROM d_mat WHERE _guid_ = $1"), {guid}), QStringLiteral("担保法（新）"));
    QString answer;
    ASSERT_TRUE(helper->DeleteItem(guid, &answer)) << helper->GetLastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("0"));
    EXPECT_EQ(notices, QStringList());
}

TEST_P(MatOnInstalledEngine, AHelperTakenOffItsHostNeitherReadsNorWritesThroughIt)
{
    const QString guid = QStringLiteral("{62000000-0000-0000-0000-0000000000D1}");
    AddMaterial(guid, 4, QStringLiteral("法院网"), kWebGroup, kAdminEmp);
    auto helper = Helper();
    QString row;
    // The read has to work first. Only then does the failure below come from the missing host and
    // not from a missing record, and only then does the emptied row prove something.
    ASSERT_TRUE(helper->GetMatFileInfo(guid, row)) << helper->GetLastError().toStdString();
    ASSERT_FALSE(row.isEmpty());

    helper->SetHostObj(nullptr);
    const QString unset = QStringLiteral("对象变量或 With 块变量未设置");
    EXPECT_FALSE(helper->GetMatFileInfo(guid, row));
    // Looks for the text inside the last error and does not compare the whole of it, so words
    // around it do not matter.
    EXPECT_TRUE(helper->GetLastError().contains(unset)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(row.isEmpty());
    QString answer;
    EXPECT_FALSE(helper->DeleteItem(guid, &answer));
    EXPECT_TRUE(helper->GetLastError().contains(unset)) << helper->GetLastError().toStdString();
    // A deletion that did not take place hands back no GUID.
    EXPECT_TRUE(answer.isEmpty());
    // Counted through the fixture's own connection, which does not depend on the helper's host:
    // the link is still there.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_mat")), QStringLiteral("1"));
    EXPECT_EQ(notices, QStringList());
}

// Runs every test of the fixture once for each backend, so SQL used here or in a replaced
// definition has to work on both. The name function makes the backend readable in the name of the
// test.
INSTANTIATE_TEST_SUITE_P(Backends, MatOnInstalledEngine, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
