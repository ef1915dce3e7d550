// SPDX-License-Identifier: GPL-3.0-or-later
// The billable-hour item dialog offscreen: the control states of its three modes for one's own item
// and another's, its first OK check, and its pictures with no clipped text.
#include "frmCaseHourChargeItem.h"

#include "InputTestHost.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PcuGeneralItems.h"
#include "PucCaseInput.h"

#include <QtCore/QDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The two GUIDs differ only in their last digit. EmployeeHost reports kMe as the current employee,
// so a row with kMe counts as one's own item and a row with kOther as another's.
const QString kMe = QStringLiteral("{CA5E8200-0000-0000-0000-0000000000E1}");
const QString kOther = QStringLiteral("{CA5E8200-0000-0000-0000-0000000000E2}");

// The dialog learns who is using it from this host, so the override is what makes own and
// another's items tell apart. Each test hands the host over with SetHostObj before Load.
class EmployeeHost : public InputTestHost
{
public:
    QString GetCurrentEmpGUID() override { return kMe; }
};

// Builds the item row that SetData takes. A null start or end leaves its column out of the XML
// altogether, while an empty but non-null string would still write the column; the `{}` entries in
// the tests are null, so they mean "no time yet".
QString row(const QString &emp, const QString &start, const QString &end)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("emp_guid"), emp);
    // The rate goes in without decimals so that the mode test can see the dialog format it: "250"
    // must show as "250.00".
    items.Add(QStringLiteral("hour_rate"), QStringLiteral("250"));
    items.Add(QStringLiteral("charge_desc"), QStringLiteral("起草起诉状"));
    if (!start.isNull())
        items.Add(QStringLiteral("start_time"), start);
    if (!end.isNull())
        items.Add(QStringLiteral("end_time"), end);
    QString xml;
    // The element names give the same row and col shape as the option strings passed to SetOption.
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Every caption of the dialog fits its control.
void expectNoClippedText(QWidget &dialog)
{
    // The text is measured as a single line against contentsRect, which leaves out the label's
    // frame and margins. Empty labels have nothing to clip and are passed over.
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->objectName().toStdString();
        }
    }
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        // A radio button's width includes its round indicator, so 20 pixels are set aside for it.
        // The other buttons get the whole width for their text.
        const int extra = qobject_cast<QRadioButton *>(button) ? 20 : 0;
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + extra, button->width())
            << button->objectName().toStdString();
    }
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>())
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()), box->width()) << box->objectName().toStdString();
    // Boxes: the text shown must fit the box's own edit field, inside its buttons and frame, with the
    // field's own margins (2 pixels a side) and the cursor.
    constexpr int kFieldSlack = 6;
    for (QDateTimeEdit *dtp : dialog.findChildren<QDateTimeEdit *>()) {
        // A QDateTimeEdit draws its text in an inner QLineEdit, which is narrower than the box by
        // the arrows and the frame. The ASSERT on it leaves only this helper, not the test that
        // called it, which is also why the helper must return void.
        const QLineEdit *field = dtp->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(dtp->text()) + kFieldSlack, field->contentsRect().width())
            << dtp->objectName().toStdString();
    }
    for (QComboBox *combo : dialog.findChildren<QComboBox *>()) {
        // Only an editable combo box has a line edit; for the others lineEdit() is null and the
        // box is not measured.
        if (const QLineEdit *field = combo->lineEdit()) {
            EXPECT_LE(field->fontMetrics().horizontalAdvance(combo->currentText()) + kFieldSlack,
                      field->contentsRect().width())
                << combo->objectName().toStdString();
        }
    }
}

} // namespace

TEST(frmCaseHourChargeItem, ModesSetTheControlsAndTheTimeOptions)
{
    struct Row
    {
        const char *name;
        qint32 mode;
        QString emp;
        QString start;
        QString end;
        bool startUser, startNow, startManual, endUser, dtpStart, dtpEnd, desc, ok;
        // These two are object names, looked up with findChild. Each must name a radio button of
        // the dialog, because the result is used without a null check.
        const char *startChecked;
        const char *endChecked;
    };
    // The rows differ in mode, employee and the times present. For example, a new item of another
    // employee loses the user and now options, so the manual ones are checked and both pickers
    // open up. An own item that has started but not ended keeps its start as manual, while its end
    // may still be set by the user option.
    const Row rows[] = {
        {"new, own", 0, kMe, {}, {}, true, true, true, true, false, false, true, true, "optStartNow", "optEndUser"},
        {"new, another's", 0, kOther, {}, {}, false, false, true, false, true, true, true, true, "optStartManual",
         "optEndManual"},
        {"edit, own, started", 1, kMe, QStringLiteral("2026-03-02 09:00:11"), {}, false, false, true, true, true, true,
         true, true, "optStartManual", "optEndUser"},
        {"view", 2, kMe, QStringLiteral("2026-03-02 09:00:00"), QStringLiteral("2026-03-02 11:00:00"), false, false,
         false, false, false, false, false, false, "optStartManual", "optEndManual"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Host, recorder and dialog are new for each row, so no state carries over. The host is
        // declared before the dialog and so outlives it, as the dialog holds its address.
        EmployeeHost host;
        MessageRecorder messages;
        frmCaseHourChargeItem dialog;
        dialog.SetHostObj(&host);
        // The value 0 makes the rate read-only, which is checked below for each mode; the rate
        // test passes 1 and finds the box editable.
        dialog.SetOption(QStringLiteral("<row><col name='hour_rate_input' value='0'/></row>"));
        dialog.Load();
        // The mode is set between Load and SetData throughout these tests, and the control states
        // are read only once the data is in.
        dialog.SetMode(r.mode);
        ASSERT_TRUE(dialog.SetData(row(r.emp, r.start, r.end)));
        EXPECT_EQ(dialog.optStartUser->isEnabled(), r.startUser);
        EXPECT_EQ(dialog.optStartNow->isEnabled(), r.startNow);
        EXPECT_EQ(dialog.optStartManual->isEnabled(), r.startManual);
        EXPECT_EQ(dialog.optEndUser->isEnabled(), r.endUser);
        EXPECT_EQ(dialog.dtpStart->isEnabled(), r.dtpStart);
        EXPECT_EQ(dialog.dtpEnd->isEnabled(), r.dtpEnd);
        EXPECT_EQ(dialog.icChargeDesc->isEnabled(), r.desc);
        EXPECT_EQ(dialog.cmdOK->isEnabled(), r.ok);
        EXPECT_TRUE(dialog.txtHourRate->isReadOnly());
        EXPECT_EQ(dialog.txtHourRate->text(), QStringLiteral("250.00"));
        EXPECT_EQ(dialog.icChargeDesc->currentText(), QStringLiteral("起草起诉状"));
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QString::fromLatin1(r.startChecked))->isChecked());
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QString::fromLatin1(r.endChecked))->isChecked());
        // The times show to the minute in the one date form, whatever the locale; the seconds stay.
        if (!r.start.isEmpty()) {
            // The first 16 characters are the date, a space and the time to the minute:
            // "2026-03-02 09:00:11" is shown as "2026-03-02 09:00", yet the value read back must
            // still end in :11.
            EXPECT_EQ(dialog.dtpStart->text(), r.start.left(16));
            EXPECT_EQ(dialog.dtpStart->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), r.start);
        }
        if (!r.end.isEmpty()) {
            EXPECT_EQ(dialog.dtpEnd->text(), r.end.left(16));
        }
        // An empty list means that loading raised no message; if it did, the texts are joined into
        // the failure output.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        dialog.Unload();
    }
}

TEST(frmCaseHourChargeItem, OkWithoutACaseAsksForItAndStaysOpen)
{
    EmployeeHost host;
    MessageRecorder messages;
    frmCaseHourChargeItem dialog;
    dialog.SetHostObj(&host);
    dialog.Load();
    dialog.SetMode(0);
    // row() writes no case column, so this item is complete except for its case, and OK must stop
    // there.
    ASSERT_TRUE(dialog.SetData(row(kMe, {}, {})));
    dialog.show();
    dialog.cmdOK->click();
    // The whole list is compared, so exactly one message may appear: the OK handling ends at the
    // missing case.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请指定该文档所属的卷宗编号。")});
    EXPECT_FALSE(dialog.InputOK());
    EXPECT_TRUE(dialog.isVisible());
    dialog.Unload();
}

// The start and the end typed over their whole text are taken, as a date is in every box.
TEST(frmCaseHourChargeItem, AStartAndAnEndTypedOverTheirTextAreTaken)
{
    EmployeeHost host;
    MessageRecorder messages;
    frmCaseHourChargeItem dialog;
    dialog.SetHostObj(&host);
    dialog.SetOption(QStringLiteral("<row><col name='hour_rate_input' value='0'/></row>"));
    dialog.Load();
    dialog.SetMode(0);
    // Another's item in mode 0 is used because its manual options leave both pickers enabled;
    // one's own new item would have them disabled.
    ASSERT_TRUE(dialog.SetData(row(kOther, {}, {})));
    ASSERT_TRUE(ShowActive(&dialog));
    ASSERT_TRUE(dialog.dtpStart->isEnabled());
    ASSERT_TRUE(dialog.dtpEnd->isEnabled());
    // The start is typed as bare digits and the end with its separators. 202612280830 must come
    // out as 2026-12-28 08:30, so both ways of typing lead to the same form.
    TypeOverDateTime(dialog.dtpStart, QStringLiteral("202612280830"));
    TypeOverDateTime(dialog.dtpEnd, QStringLiteral("2026-12-28 17:45"));
    EXPECT_EQ(dialog.dtpStart->text(), QStringLiteral("2026-12-28 08:30"));
    EXPECT_EQ(dialog.dtpEnd->text(), QStringLiteral("2026-12-28 17:45"));
    EXPECT_EQ(dialog.dtpEnd->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), QStringLiteral("2026-12-28 17:45"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    dialog.Unload();
}

TEST(frmCaseHourChargeItem, TheRateTakesANumberAndEnterMovesOn)
{
    EmployeeHost host;
    MessageRecorder messages;
    frmCaseHourChargeItem dialog;
    dialog.SetHostObj(&host);
    dialog.SetOption(QStringLiteral("<row><col name='hour_rate_input' value='1'/></row>"));
    dialog.Load();
    dialog.SetMode(0);
    ASSERT_TRUE(dialog.SetData(row(kMe, {}, {})));
    dialog.show();
    ASSERT_FALSE(dialog.txtHourRate->isReadOnly());
    dialog.txtHourRate->setFocus();
    // The loaded rate is removed first, so the result holds only what is typed.
    dialog.txtHourRate->clear();
    // Traced key by key: 1 and 2 go in, a is refused, 3, the point, 4 and 5 go in, and 6 is
    // refused as a third decimal, which leaves 123.45.
    QTest::keyClicks(dialog.txtHourRate, QStringLiteral("12a3.456"));
    EXPECT_EQ(dialog.txtHourRate->text(), QStringLiteral("123.45"));
    QTest::keyClick(dialog.txtHourRate, Qt::Key_Return);
    EXPECT_EQ(dialog.txtHourRate->text(), QStringLiteral("123.45"));
    // Enter must move the focus away without pressing OK. This item has no case, so a pressed OK
    // would also leave its message in the recorder, which is checked to be empty at the end.
    EXPECT_FALSE(dialog.txtHourRate->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    // The remark swallows Enter too: it never presses OK.
    dialog.txtRemark->setFocus();
    QTest::keyClick(dialog.txtRemark, Qt::Key_Return);
    EXPECT_FALSE(dialog.txtRemark->hasFocus());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    dialog.Unload();
}

TEST(frmCaseHourChargeItem, PicturesOfTheThreeModesShowEveryCaptionWhole)
{
    // The pictures stay in a fixed folder under the temp directory, and a later run writes over
    // them.
    const QString folder = QDir::temp().filePath(QStringLiteral("pelk-hourcharge-shots"));
    QDir().mkpath(folder);
    for (qint32 mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        EmployeeHost host;
        MessageRecorder messages;
        frmCaseHourChargeItem dialog;
        dialog.SetHostObj(&host);
        dialog.Load();
        dialog.SetMode(mode);
        // Mode 0 gets one's own item and the other modes another's. All have a start but no end,
        // so the start picker has a known text to measure.
        ASSERT_TRUE(dialog.SetData(row(mode == 0 ? kMe : kOther, QStringLiteral("2026-03-02 09:00:00"), {})));
        dialog.show();
        // The dialog is fitted to its contents before anything is measured, so the widths compared
        // are those of the laid-out controls.
        dialog.adjustSize();
        expectNoClippedText(dialog);
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("mode%1.png").arg(mode))));
        // The dialog keeps its size: its layout is fixed, so a larger request changes nothing clipped.
        dialog.resize(dialog.width() + 200, dialog.height() + 100);
        expectNoClippedText(dialog);
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("mode%1-large.png").arg(mode))));
        dialog.Unload();
    }
}
