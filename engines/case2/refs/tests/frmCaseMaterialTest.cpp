// SPDX-License-Identifier: GPL-3.0-or-later
// The reference entry dialog and the library material dialog offscreen over a host on a seeded firm
// database of both backends (their lookup lists and case input read the real ones): the type and
// category rules, the OK checks with their focus, the modes, the locked case, and pictures with no
// clipped caption.
#include "frmCaseMaterial.h"
#include "frmCaseMaterial_Lib.h"
#include "ICaseMatDialogEvents.h"

#include "HostDataDbFixture.h"

#include "MessageRecorder.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PucBlockTextInput.h"
#include "PucCaseInput.h"
#include "Case2RowXml.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// SetUp stores the case under this GUID with the number 2026-民-0400, so a test that hands over the
// GUID can expect that number back.
const QString kCase = QStringLiteral("{CA5E8400-0000-0000-0000-000000000001}");

// Item counts from 1, so the loop runs up to and including Count. The names keep the order of the
// row, which lets a test compare the column order as well.
QStringList colNames(const QString &xml)
{
    PcuGeneralItems row;
    row.Parse(xml);
    QStringList names;
    for (qint32 i = 1; i <= row.Count(); ++i)
        names << row.Item(i)->Name();
    return names;
}

using case2test::rowXml;
using case2test::colOf;

// The owner's answers: each write written down, the first nRefusals refused with a text.
class RecordingOwner : public ICaseMatDialogEvents
{
public:
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override
    {
        calls << QStringLiteral("add ") + sGUID;
        rows << sDataXml;
        // The counter drops on each call, refused or not. With refusals at 1 the first call
        // compares 1 > 0 and refuses, the second compares 0 > 0 and leaves sErrMsg untouched,
        // which the dialog takes as success.
        if (refusals-- > 0)
            sErrMsg = QStringLiteral("数据库拒绝。");
    }
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override
    {
        calls << QStringLiteral("update ") + sGUID;
        rows << sDataXml;
        if (refusals-- > 0)
            sErrMsg = QStringLiteral("数据库拒绝。");
    }
    QStringList calls;
    QStringList rows;
    int refusals = 0;
};

// The dialog must be shown and laid out first, because hidden labels and buttons are skipped and
// widths are final only after layout. The checks are non-fatal, so one run names each clipped
// widget by its object name.
void expectNoClippedText(QWidget &dialog)
{
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && label->isVisible()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->objectName().toStdString();
        }
    }
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                << button->objectName().toStdString();
        }
    }
    // Every item is measured, not just the current one, since the user may pick a longer text
    // later. An item 100 wide needs a list at least 124 wide.
    for (QComboBox *combo : dialog.findChildren<QComboBox *>()) {
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 24, combo->width())
                << combo->objectName().toStdString() << " " << combo->itemText(i).toStdString();
    }
}

class CaseMatDialogs : public HostDataOnFirmDatabase
{
protected:
    // A fatal assertion inside a helper leaves that helper alone, so each call is wrapped to stop
    // the set-up as well. The case and the changed reference rows are written before the lookup
    // lists are added, so the lists are built over the data the tests expect.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, '2026-民-0400', '借款合同纠纷', 30, $2, $2)"),
                {kCase, kAdminEmp});
        // Category 3 admits web links only; type 5 proposes no category.
        Execute(QStringLiteral("UPDATE s_s_case_ref_category SET allow_type = 2 WHERE _type_ = 3"));
        Execute(QStringLiteral("INSERT INTO s_s_case_ref_type (_type_, _name_, def_category, add_flag, remark_str) "
                               "VALUES (5, '其他', 0, 1, '出处')"));
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        // The lookup files go under the test's own folder; the slash is appended because path()
        // returns none at the end.
        lookup->SetLookupDataFolder(dir.path() + u'/');
        for (const char *list : {"s_s_case_ref_type", "s_s_case_ref_category"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list << lookup->GetLastError().toStdString();
    }

    // Host, events and options are set before Load, and the mode before the data. Without options
    // the dialog keeps its own default, in which a new entry lets the user choose the case. The
    // function returns void because ASSERT_TRUE needs that, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Open(frmCaseMaterial &dialog, qint32 mode, const QString &data, const QString &options = {})
    {
        dialog.SetHostObj(host.get());
        dialog.SetEvents(&owner);
        if (!options.isEmpty())
            dialog.SetOption(options);
        dialog.Load();
        dialog.SetMode(mode);
        ASSERT_TRUE(dialog.SetData(data));
        dialog.show();
        // Lets the pending show, layout and focus events arrive before a test looks at focus or
        // sizes.
        QApplication::processEvents();
    }

    static void Choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated for a choice by the user, not for setCurrentIndex, so the signal is
        // sent by hand to make the dialog react as if the entry had been picked.
        Q_EMIT combo->activated(index);
    }

    // A fresh fixture is made for each test, so the recorded calls and messages start empty. As
    // members they outlive the dialogs, which are locals of the test bodies and hold a pointer to
    // the owner.
    RecordingOwner owner;
    MessageRecorder messages;
};

} // namespace

TEST_P(CaseMatDialogs, ChoosingATypeSetsCaptionsAndProposesItsCategory)
{
    struct Row
    {
        const char *name;
        QString before; // the category chosen first, empty for none
        QString type;
        QString after;
        bool listEnabled;
        const char *title;
        const char *remark;
        bool loadButton;
    };
    // Category 其他资料 has mask 2 after SetUp. For type 1, 2 & 1 is 0, so the type's own category
    // replaces it. With none chosen, type 2 proposes it, and 2 equals 2, so the list is disabled.
    // Type 5 shares no bit either, 5 & 2 being 0, but its default is 0, so the chosen category
    // stays and the list remains open.
    const Row rows[] = {
        {"bits shared: the category stays", QStringLiteral("法律法规"), QStringLiteral("网络链接"),
         QStringLiteral("法律法规"), true, "网站名称：", "备　　注：", false},
        {"no bit shared: the type's own", QStringLiteral("其他资料"), QStringLiteral("文字资料"),
         QStringLiteral("法律法规"), true, "资料标题：", "备　　注：", true},
        {"none chosen, the proposal reserved for the type", {}, QStringLiteral("网络链接"),
         QStringLiteral("其他资料"), false, "网站名称：", "备　　注：", false},
        {"no bit shared and no proposal", QStringLiteral("其他资料"), QStringLiteral("其他"),
         QStringLiteral("其他资料"), true, "资料标题：", "出处：", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        frmCaseMaterial dialog;
        ASSERT_NO_FATAL_FAILURE(Open(dialog, 0, rowXml({{"case_guid", kCase}})));
        // Library materials and reference cases come through their own commands.
        EXPECT_EQ(dialog.icRefType->count(), 3);
        EXPECT_EQ(dialog.icRefType->findText(QStringLiteral("相关卷宗")), -1);
        // Until a type is chosen the label shows the design caption, not the default caption of a
        // type.
        EXPECT_EQ(dialog.lblTitle->text(), QStringLiteral("标　　题："));
        if (!r.before.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(Choose(dialog.icRefCategory, r.before));
        }
        ASSERT_NO_FATAL_FAILURE(Choose(dialog.icRefType, r.type));
        EXPECT_EQ(dialog.icRefCategory->currentText(), r.after);
        EXPECT_EQ(dialog.icRefCategory->isEnabled(), r.listEnabled);
        EXPECT_EQ(dialog.lblTitle->text(), QString::fromUtf8(r.title));
        EXPECT_EQ(dialog.lblRemark->text(), QString::fromUtf8(r.remark));
        // Load button and word count go together, both following the load flag of the type, while
        // the save button stays hidden for all of them.
        EXPECT_EQ(dialog.pbtDesc->ShowLoadButton(), r.loadButton);
        EXPECT_EQ(dialog.pbtDesc->ShowWordCount(), r.loadButton);
        EXPECT_FALSE(dialog.pbtDesc->ShowSaveButton());
        dialog.Unload();
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// Walks one dialog through the checks by mending a single input before each click, so that each
// message proves the earlier checks now pass. It then has the owner refuse the first write and
// accept the second.
TEST_P(CaseMatDialogs, OkChecksInOrderAndKeepsTheGuidThroughARefusedWrite)
{
    frmCaseMaterial dialog;
    // An empty row gives neither case, type nor category, so both lists must start with nothing
    // selected rather than on their first entry.
    ASSERT_NO_FATAL_FAILURE(Open(dialog, 0, QStringLiteral("<row/>")));
    EXPECT_EQ(dialog.icRefType->currentIndex(), -1);
    EXPECT_EQ(dialog.icRefCategory->currentIndex(), -1);
    dialog.cmdOK->click();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("请指定该资料所属的卷宗编号。"));
    EXPECT_TRUE(dialog.pciCaseID->CaseIdEdit()->hasFocus());
    ASSERT_TRUE(dialog.pciCaseID->SetCaseGUID(kCase));
    dialog.cmdOK->click();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("请先选择资料类型。"));
    EXPECT_TRUE(dialog.icRefType->hasFocus());
    ASSERT_NO_FATAL_FAILURE(Choose(dialog.icRefType, QStringLiteral("文字资料")));
    dialog.txtTitle->setText(QStringLiteral("   "));
    dialog.cmdOK->click();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("请输入资料的标题（便于以后搜索）。"));
    EXPECT_TRUE(dialog.txtTitle->hasFocus());
    dialog.txtTitle->setText(QStringLiteral("  最高法院的'解释'  "));
    // Choosing the type has already proposed a category, since none was chosen before. It has to
    // be cleared again, or the category check would pass and the click would go on to the write.
    dialog.icRefCategory->setCurrentIndex(-1);
    dialog.cmdOK->click();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("请选择资料所属的类别。"));
    EXPECT_TRUE(dialog.icRefCategory->hasFocus());
    ASSERT_NO_FATAL_FAILURE(Choose(dialog.icRefCategory, QStringLiteral("参考案例")));

    // A loaded document longer than the content may hold comes in cut to the content's length, so the
    // entry never goes without its content.
    const QString file = dir.filePath(QStringLiteral("long.txt"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file holds 2001 characters of three bytes each, 6003 bytes in UTF-8, one character over
    // the limit. Because the result must be 2000 characters, the test also shows that the limit
    // counts characters and not bytes.
    text.write(QString(2001, u'字').toUtf8());
    text.close();
    ASSERT_TRUE(dialog.pbtDesc->LoadFile(file));
    EXPECT_EQ(dialog.pbtDesc->Text(), QString(2000, u'字'));
    // None of the clicks so far got past the checks, so the owner must not have been asked to
    // write anything.
    EXPECT_TRUE(owner.calls.isEmpty());

    // Exactly 2000 characters is the longest content that still passes; the check refuses more
    // than that, not the limit itself.
    dialog.pbtDesc->SetText(QString(2000, u'字'));
    owner.refusals = 1;
    // Messages accumulate over the test, so the count is taken first to prove that the refusal
    // shows exactly one more, the owner's own text.
    const qsizetype shown = messages.texts().size();
    dialog.cmdOK->click();
    ASSERT_EQ(owner.calls.size(), 1);
    EXPECT_EQ(messages.texts().size(), shown + 1);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("数据库拒绝。"));
    // A refused write must leave the dialog open with its input, so that the user can try again
    // without typing it anew.
    EXPECT_FALSE(dialog.InputOK());
    EXPECT_TRUE(dialog.isVisible());
    dialog.cmdOK->click();
    ASSERT_EQ(owner.calls.size(), 2);
    // The GUID has to be kept between the two attempts. A new one for each click would make the
    // retry a different entry from the one first offered to the owner.
    EXPECT_EQ(owner.calls[0], owner.calls[1]) << "one entry, retried under its GUID";
    EXPECT_TRUE(dialog.InputOK());
    EXPECT_FALSE(dialog.isVisible());
    const QString row = owner.rows.back();
    // The comparison is of ordered lists, so adding, dropping or moving a column in the written
    // row fails here.
    EXPECT_EQ(colNames(row), (QStringList{"_guid_", "case_guid", "case_id", "create_emp_guid", "ref_type", "ref_title",
                                          "ref_desc", "remark", "ref_category"}));
    EXPECT_EQ(owner.calls[1], QStringLiteral("add ") + colOf(row, "_guid_"));
    EXPECT_EQ(colOf(row, "case_id"), QStringLiteral("2026-民-0400"));
    EXPECT_EQ(colOf(row, "create_emp_guid"), kAdminEmp);
    // The blanks around the title are trimmed, while the quotes within it must come through the
    // row unchanged.
    EXPECT_EQ(colOf(row, "ref_title"), QStringLiteral("最高法院的'解释'"));
    EXPECT_EQ(colOf(row, "ref_desc").size(), 2000);
    EXPECT_EQ(colOf(row, "ref_type"), QStringLiteral("1"));
    EXPECT_EQ(colOf(row, "ref_category"), QStringLiteral("2"));
    QString data;
    ASSERT_TRUE(dialog.GetData(data));
    // After a successful OK, GetData hands out the very row the owner accepted, including the
    // GUID, so a caller needs no second reading of the controls.
    EXPECT_EQ(data, row);
    dialog.Unload();
}

TEST_P(CaseMatDialogs, ModesLockTheCaseAndViewChangesNothing)
{
    // Type 2 with category 1 is picked so that the category list depends on the mode alone. With
    // category 3, whose mask equals the type, the list would be disabled even while editing.
    const QString stored = rowXml({{"_guid_", QStringLiteral("{CA5E8400-0000-0000-0000-000000000101}")},
                                   {"case_guid", kCase}, {"case_id", QStringLiteral("2026-民-0400")},
                                   {"ref_type", QStringLiteral("2")}, {"ref_title", QStringLiteral("裁判文书网")},
                                   {"ref_desc", QStringLiteral("https://example.org")}, {"remark", QStringLiteral("常用")},
                                   {"ref_category", QStringLiteral("1")}});
    struct Row
    {
        const char *name;
        qint32 mode;
        QString options;
        bool caseLocked;
        bool editable;
    };
    // Two rows pair a mode with the option that tests it: a new entry locks the case when
    // case_input is 0, and an edit locks it although case_input is 1. Case lock and editability
    // are separate columns because the first and third rows lock the case while the rest stays
    // editable.
    const Row rows[] = {
        {"new with the case given", 0, rowXml({{"case_input", QStringLiteral("0")}}), true, true},
        {"new, the case to choose", 0, {}, false, true},
        {"edit, whatever the option", 1, rowXml({{"case_input", QStringLiteral("1")}}), true, true},
        {"view", 2, {}, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        frmCaseMaterial dialog;
        // The same stored row is loaded in each mode, a new entry included, so the content
        // expected below does not vary and just the locks do.
        ASSERT_NO_FATAL_FAILURE(Open(dialog, r.mode, stored, r.options));
        EXPECT_EQ(dialog.pciCaseID->CaseID(), QStringLiteral("2026-民-0400"));
        EXPECT_EQ(dialog.pciCaseID->CaseIdEdit()->isReadOnly(), r.caseLocked);
        EXPECT_EQ(dialog.pciCaseID->FindButton()->isEnabled(), !r.caseLocked);
        EXPECT_EQ(dialog.icRefType->currentText(), QStringLiteral("网络链接"));
        EXPECT_EQ(dialog.icRefCategory->currentText(), QStringLiteral("法律法规"));
        EXPECT_EQ(dialog.lblTitle->text(), QStringLiteral("网站名称："));
        EXPECT_EQ(dialog.txtTitle->text(), QStringLiteral("裁判文书网"));
        EXPECT_EQ(dialog.pbtDesc->Text(), QStringLiteral("https://example.org"));
        EXPECT_EQ(dialog.txtRemark->text(), QStringLiteral("常用"));
        EXPECT_EQ(dialog.icRefType->isEnabled(), r.editable);
        EXPECT_EQ(dialog.icRefCategory->isEnabled(), r.editable);
        EXPECT_EQ(dialog.cmdOK->isEnabled(), r.editable);
        EXPECT_EQ(dialog.txtTitle->isReadOnly(), !r.editable);
        EXPECT_EQ(dialog.txtRemark->isReadOnly(), !r.editable);
        EXPECT_EQ(dialog.pbtDesc->findChild<QPlainTextEdit *>()->isReadOnly(), !r.editable);
        for (QPushButton *button : dialog.pbtDesc->findChildren<QPushButton *>()) {
            // isVisibleTo asks whether the button would show along with the dialog, so buttons
            // hidden for this type are passed over. The state of cmdClear is left out of the
            // comparison.
            if (button->isVisibleTo(&dialog) && button->objectName() != u"cmdClear") {
                EXPECT_EQ(button->isEnabled(), r.editable) << button->objectName().toStdString();
            }
        }
        // Read-only boxes take the window colour as their background, so the user sees what is
        // locked. The colour is read from the dialog's palette because it depends on the style in
        // use.
        const QColor window = dialog.palette().color(QPalette::Window);
        EXPECT_EQ(dialog.txtTitle->palette().color(QPalette::Base), r.editable ? QColor(Qt::white) : window);
        EXPECT_EQ(dialog.pciCaseID->CaseIdEdit()->palette().color(QPalette::Base),
                  r.caseLocked ? window : QColor(Qt::white));
        dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.InputOK());
        dialog.Unload();
    }
    // Checked after the loop, so it covers all four modes: loading, showing and cancelling must
    // neither write nor raise a message.
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseMatDialogs, EnterMovesOnInTheBoxesAndLists)
{
    frmCaseMaterial dialog;
    ASSERT_NO_FATAL_FAILURE(Open(dialog, 0, rowXml({{"case_guid", kCase}})));
    // Focus checks depend on the dialog being the active window; without this hasFocus can stay
    // false although the focus widget is right.
    dialog.activateWindow();
    dialog.txtTitle->setFocus();
    QTest::keyClick(dialog.txtTitle, Qt::Key_Return);
    // The content box is a composite whose inner editor may hold the focus, so either the box
    // itself or a child of it counts.
    EXPECT_TRUE(dialog.pbtDesc->isAncestorOf(QApplication::focusWidget()) || dialog.pbtDesc->hasFocus());
    dialog.txtRemark->setFocus();
    // Return with Ctrl has to move on from the remark as well, so a handler that accepts the plain
    // key alone would fail.
    QTest::keyClick(dialog.txtRemark, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(dialog.txtRemark->hasFocus());
    dialog.icRefType->setFocus();
    QTest::keyClick(dialog.icRefType, Qt::Key_Return);
    EXPECT_TRUE(dialog.txtTitle->hasFocus());
    // Return must be used up by the box or list. If it reached the default handling of the dialog,
    // it could press OK and bring up a message, a write or a closed window.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(owner.calls.isEmpty());
    dialog.Unload();
}

TEST_P(CaseMatDialogs, LibraryDialogAsksTheCaseAndCategory)
{
    {
        SCOPED_TRACE("the case given and locked, a known category preselected");
        frmCaseMaterial_Lib dialog;
        // No events object is set for this dialog. It only asks for the case and category, and the
        // caller fetches the answer through GetData once InputOK is true.
        dialog.SetHostObj(host.get());
        dialog.SetOption(rowXml({{"case_input", QStringLiteral("0")}}));
        dialog.Load();
        dialog.SetMode(0);
        ASSERT_TRUE(dialog.SetData(rowXml({{"case_guid", kCase}, {"ref_category", QStringLiteral("3")}})));
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("添加资料库资料到卷宗"));
        EXPECT_EQ(dialog.pciCaseID->CaseID(), QStringLiteral("2026-民-0400"));
        EXPECT_TRUE(dialog.pciCaseID->CaseIdEdit()->isReadOnly());
        EXPECT_EQ(dialog.icRefCategory->count(), 3) << "every category, whatever it admits";
        EXPECT_EQ(dialog.icRefCategory->currentText(), QStringLiteral("其他资料"));
        dialog.cmdOK->click();
        EXPECT_TRUE(dialog.InputOK());
        QString row;
        ASSERT_TRUE(dialog.GetData(row));
        // The data held just the GUID, so the case number in the result has been looked up by the
        // case input. The row is compared whole, which fixes both the columns and their order.
        EXPECT_EQ(row, rowXml({{"case_guid", kCase}, {"case_id", QStringLiteral("2026-民-0400")},
                               {"ref_category", QStringLiteral("3")}}));
        dialog.Unload();
    }
    {
        SCOPED_TRACE("no case, an unknown category");
        frmCaseMaterial_Lib dialog;
        dialog.SetHostObj(host.get());
        // Without an option the case stays open for choosing, the opposite of the block above.
        dialog.Load();
        dialog.SetMode(0);
        ASSERT_TRUE(dialog.SetData(rowXml({{"ref_category", QStringLiteral("9")}})));
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        EXPECT_FALSE(dialog.pciCaseID->CaseIdEdit()->isReadOnly());
        // Category 9 is not in the list, so nothing may be selected. Falling back to the first
        // entry would let OK pass with a category nobody chose.
        EXPECT_EQ(dialog.icRefCategory->currentIndex(), -1);
        dialog.cmdOK->click();
        EXPECT_EQ(messages.texts().back(), QStringLiteral("请指定该资料所属的卷宗编号。"));
        ASSERT_TRUE(dialog.pciCaseID->SetCaseGUID(kCase));
        dialog.cmdOK->click();
        EXPECT_EQ(messages.texts().back(), QStringLiteral("请选择资料所属的类别。"));
        EXPECT_TRUE(dialog.icRefCategory->hasFocus());
        EXPECT_FALSE(dialog.InputOK());
        // Cancel comes after two refused clicks, so the test also shows that a failed OK leaves no
        // trace in InputOK.
        dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.InputOK());
        dialog.Unload();
    }
}

TEST_P(CaseMatDialogs, PicturesShowEveryCaptionWhole)
{
    // The pictures go to a fixed folder under the system's temporary directory rather than the
    // fixture's own. The file names carry the mode but not the backend, so a later run replaces
    // the pictures of an earlier one.
    const QString folder = QDir::temp().filePath(QStringLiteral("pelk-caseref-shots"));
    QDir().mkpath(folder);
    for (qint32 mode : {0, 2}) {
        SCOPED_TRACE(mode);
        frmCaseMaterial dialog;
        ASSERT_NO_FATAL_FAILURE(Open(dialog, mode,
                                     rowXml({{"case_guid", kCase}, {"ref_type", QStringLiteral("1")},
                                             {"ref_title", QStringLiteral("最高人民法院关于审理民间借贷案件的解释")},
                                             {"ref_desc", QStringLiteral("第一条　本规定所称的民间借贷……")},
                                             {"ref_category", QStringLiteral("1")}})));
        // A text type offers loading a document, only while the content may change.
        auto *load = dialog.pbtDesc->findChild<QPushButton *>(QStringLiteral("cmdLoad"));
        ASSERT_NE(load, nullptr);
        EXPECT_TRUE(load->isVisibleTo(&dialog));
        // In view mode the button stays in place but disabled, so both pictures show the same
        // layout.
        EXPECT_EQ(load->isEnabled(), mode == 0);
        // The size is fitted to the current captions before measuring, because they depend on the
        // type and were set while the data was loaded.
        dialog.adjustSize();
        expectNoClippedText(dialog);
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("item-mode%1.png").arg(mode))));
        dialog.Unload();
    }
    frmCaseMaterial_Lib lib;
    lib.SetHostObj(host.get());
    lib.Load();
    lib.SetMode(0);
    ASSERT_TRUE(lib.SetData(rowXml({{"case_guid", kCase}, {"ref_category", QStringLiteral("2")}})));
    lib.show();
    lib.adjustSize();
    expectNoClippedText(lib);
    EXPECT_TRUE(lib.grab().save(QDir(folder).filePath(QStringLiteral("lib.png"))));
    lib.Unload();
}

// Runs each TEST_P above once for each backend, with the backend's name in the test name. A new
// test has to use TEST_P with this fixture to be covered on both.
INSTANTIATE_TEST_SUITE_P(Backends, CaseMatDialogs, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
