// SPDX-License-Identifier: GPL-3.0-or-later
// The search-panel frame through the case panel without a lookup manager: the condition text rules,
// the condition XML built and restored, the ordered input check with its message and focus, the
// buttons, keys, sizing and skin pictures.
#include "PucFindCase.h"

#include "FindConditionTestSupport.h"

#include "IPelkSkin.h"
#include "MessageRecorder.h"
#include "PcuGeneralItems.h"
#include "PucSectionPanel.h"
#include "WindowTestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using findtest::ConditionOf;
using findtest::NameValues;

namespace {

// Only GetSmallIcon has behaviour: it logs the request and answers from the icons map. The other
// overrides return empty or fixed values so that the class can be instantiated.
class FakeSkin : public IPelkSkin
{
public:
    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    QString SkinID() const override { return QStringLiteral("test"); }
    QString SkinName() const override { return {}; }
    QString SkinDesc() const override { return {}; }
    QString SkinVersion() const override { return {}; }
    QString SkinDataFolder() const override { return {}; }
    QString GetDataFileFullName(const QString &) const override { return {}; }
    QString SkinInfo(const QString &) const override { return {}; }
    qint32 SmallIconMaskColor() const override { return 0xFF00FF; }
    qint32 LargeIconMaskColor() const override { return 0xFF00FF; }
    QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID) override
    {
        // Logged before the lookup, so a request for a picture the skin lacks leaves its trace
        // too. The form is icon id, bar, mask id, as in "btn.find.gif|@pic".
        asked.append(sIconID + u'|' + sMaskID);
        if (!icons.contains(sIconID))
            return {};
        // A plain filled square is enough, since the tests ask only whether a button has an icon.
        // An unknown id gets a null QIcon instead.
        QPixmap picture(16, 16);
        picture.fill(icons.value(sIconID));
        return QIcon(picture);
    }
    QIcon GetLargeIcon(const QString &, const QString &) override { return {}; }
    bool GetOptionSectionXml(const QString &, QString &) override { return false; }
    bool GetOptionGroupXml(const QString &, const QString &, QString &) override { return false; }
    bool GetOption(const QString &, const QString &, const QString &, QString &) override { return false; }
    void SetSkinChangeListener(SkinChangeListener *) override {}

    // Icon id to fill colour; a test decides through the entries which pictures the skin has.
    QMap<QString, QColor> icons;
    QStringList asked;
};

// Gives each test its own case panel inside a plain window. The window is not shown here; tests
// that depend on focus or real visibility call ShowActive first.
class FindCase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(320, 420);
        // The window is the parent and deletes the panel, so the raw pointers in this fixture own
        // nothing.
        panel = new PucFindCase(&window);
        // The window has no layout, so the panel keeps this size until a test resizes it.
        panel->setGeometry(0, 0, 320, 420);
        edit = panel->FindContentEdit();
        field = panel->ContentFieldCombo();
    }

    QWidget window;
    PucFindCase *panel = nullptr;
    QLineEdit *edit = nullptr;
    QComboBox *field = nullptr;
};

} // namespace

// Decorating trims blanks and then adds a star to each end that has neither star nor question
// mark. A star inside does not count: "a*b" becomes "*a*b*". Undecorating takes at most one star
// from each end, so "**ab**" becomes "*ab*", and leaves a question mark in place. Texts of two
// characters stay whole, otherwise "**" would be shown as nothing.
TEST(FindPanelText, DecoratesAndUndecoratesAsStored)
{
    const struct
    {
        const char16_t *typed, *stored;
    } decorate[] = {
        {u"abc", u"*abc*"},   {u"  张三  ", u"*张三*"}, {u"?abc", u"?abc*"}, {u"abc*", u"*abc*"},
        {u"abc?", u"*abc?"},  {u"*a?", u"*a?"},       {u"a", u"*a*"},       {u"a*b", u"*a*b*"},
    };
    for (const auto &c : decorate) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        EXPECT_EQ(PucFindPanel::DecorateFindText(QString::fromUtf16(c.typed)), QString::fromUtf16(c.stored));
    }
    const struct
    {
        const char16_t *stored, *shown;
    } undecorate[] = {
        {u"*abc*", u"abc"}, {u"*a", u"*a"},     {u"a*", u"a*"},     {u"**", u"**"},   {u"***", u"*"},
        {u"?ab*", u"?ab"},  {u"*ab?", u"ab?"}, {u"**ab**", u"*ab*"}, {u"*张*", u"张"}, {u"", u""},
    };
    for (const auto &c : undecorate) {
        SCOPED_TRACE(QString::fromUtf16(c.stored).toStdString());
        EXPECT_EQ(PucFindPanel::UndecorateFindText(QString::fromUtf16(c.stored)), QString::fromUtf16(c.shown));
    }
}

TEST_F(FindCase, FreshPanelHoldsTheFixedEntriesAndNoContentField)
{
    EXPECT_EQ(field->count(), 6);
    // Unlike the material panel, which starts on name, a new case panel has no field chosen, so
    // the input check asks for one until the user picks it.
    EXPECT_EQ(field->currentIndex(), -1);
    // Without a lookup manager the list holds just the unspecified entry.
    EXPECT_EQ(panel->CaseTypeCombo()->count(), 1);
    EXPECT_EQ(panel->CaseTypeCombo()->currentText(), QStringLiteral("（未指定）"));
    EXPECT_EQ(panel->CaseCategoryCombo()->currentText(), QStringLiteral("（未指定）"));
    // The unspecified entry, plus one each for cases with and without legal aid.
    EXPECT_EQ(panel->LegalAidCombo()->count(), 3);
    EXPECT_EQ(panel->LegalAidCombo()->currentText(), QStringLiteral("（未指定）"));
    EXPECT_EQ(panel->ChargeEmpCombo()->count(), 1);
    EXPECT_TRUE(panel->TaskPanel()->FindSection(PucFindCase::ScopeSection)->Expanded());
    // Asked relative to the panel, because isVisible would be false while the window is not shown.
    EXPECT_TRUE(panel->CancelButton()->isVisibleTo(panel));
}

TEST_F(FindCase, InputCheckRunsInOrderWithMessageAndFocus)
{
    // The focus checks below need an active window.
    ASSERT_TRUE(ShowActive(&window));
    MessageRecorder boxes;
    // Filled beforehand to prove that a refused GetData empties the output and does not leave an
    // old condition in it.
    QString xml = QStringLiteral("left over");

    // Blanks only: the text comes first, whatever else is missing.
    edit->setText(QStringLiteral("   "));
    // Moves the focus away from the edit, so that its return there is the work of the check.
    panel->LegalAidCombo()->setFocus();
    EXPECT_FALSE(panel->GetData(xml));
    EXPECT_TRUE(xml.isEmpty());
    // One message although the field is missing as well: the check stops at the first failure.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("请输入待查找的内容。")});
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(panel->GetLastError(), QStringLiteral("请输入待查找的内容。"));

    edit->setText(QStringLiteral("张"));
    EXPECT_FALSE(panel->GetData(xml));
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("请选择查找内容所属性质。"));
    EXPECT_EQ(QApplication::focusWidget(), field);

    // A disabled control keeps the message but not the focus.
    edit->clear();
    edit->setEnabled(false);
    // Focus goes here after the edit is disabled, as disabling a focused widget makes Qt move the
    // focus by itself.
    panel->LegalAidCombo()->setFocus();
    EXPECT_FALSE(panel->ValidateInput());
    EXPECT_EQ(QApplication::focusWidget(), panel->LegalAidCombo());
    edit->setEnabled(true);

    edit->setText(QStringLiteral("张"));
    // Row 3 is the entry stored as dsrname.
    field->setCurrentIndex(3);
    // Remembered so that the successful call can be shown to add no message.
    const qsizetype shown = boxes.shown.size();
    EXPECT_TRUE(panel->GetData(xml));
    EXPECT_EQ(boxes.shown.size(), shown);
    // The comparison includes the order. Here the field comes before the type, the reverse of the
    // material panel. Lists left unspecified write -1, the employee writes an empty value.
    EXPECT_EQ(NameValues(xml), (QStringList{QStringLiteral("data=*张*"), QStringLiteral("field=dsrname"),
                                       QStringLiteral("type=-1"), QStringLiteral("legalaid=-1"),
                                       QStringLiteral("emp=")}));
    // Name and value only, under "row" and "col".
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<row>"))) << xml.toStdString();
    // An item called type appears as name="type", which does not contain this pattern; only an
    // attribute of that name would match.
    EXPECT_FALSE(xml.contains(QStringLiteral("type=\""))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("extra"))) << xml.toStdString();
}

// Restores one condition in the form GetData writes and expects it back unchanged, then a looser
// one that has to come back in the regular form.
TEST_F(FindCase, ConditionRoundTripsAndRestoresEachList)
{
    QSignalSpy fieldSpy(panel, &PucFindPanel::ContentFieldSelectionChanged);
    QSignalSpy typeSpy(panel, &PucFindCase::CaseTypeSelectionChanged);
    const QStringList stored{QStringLiteral("data=*合同纠纷*"), QStringLiteral("field=name"), QStringLiteral("type=-1"),
                             QStringLiteral("legalaid=1"), QStringLiteral("emp=")};
    ASSERT_TRUE(panel->SetData(ConditionOf(stored)));
    EXPECT_EQ(edit->text(), QStringLiteral("合同纠纷"));
    EXPECT_EQ(field->currentText(), QStringLiteral("卷宗名称，案由，基本案情"));
    EXPECT_EQ(panel->LegalAidCombo()->currentText(), QStringLiteral("法律援助卷宗"));
    // Exactly one signal with the final field: the reset that SetData does first is not announced
    // for this list.
    ASSERT_EQ(fieldSpy.count(), 1);
    EXPECT_EQ(fieldSpy.at(0).at(0).toString(), QStringLiteral("name"));
    // The type may be announced more than once on the way, so only the last value is fixed.
    ASSERT_GE(typeSpy.count(), 1);
    EXPECT_EQ(typeSpy.last().at(0).toInt(), -1);

    QString xml;
    ASSERT_TRUE(panel->GetData(xml));
    EXPECT_EQ(NameValues(xml), stored);

    // Names without regard to case, the first of a name winning, other attributes ignored.
    ASSERT_TRUE(panel->SetData(QStringLiteral("<x><c name='DATA' value='?ab' type='data'/><c name='data' value='zz'/>"
                                              "<c name='Field' value='ID' extra='1'/><c name='legalaid' value='0'/></x>")));
    // No star at either end, so the stored text is shown as it is; the second data item is
    // ignored. GetData then closes the open end and writes "?ab*".
    EXPECT_EQ(edit->text(), QStringLiteral("?ab"));
    // The value matches without regard to case too: "ID" selects the entry id, and is written back
    // in lower case below.
    EXPECT_EQ(field->currentText(), QStringLiteral("卷宗编号"));
    EXPECT_EQ(panel->LegalAidCombo()->currentText(), QStringLiteral("非法律援助卷宗"));
    ASSERT_TRUE(panel->GetData(xml));
    EXPECT_EQ(NameValues(xml), (QStringList{QStringLiteral("data=?ab*"), QStringLiteral("field=id"), QStringLiteral("type=-1"),
                                       QStringLiteral("legalaid=0"), QStringLiteral("emp=")}));
}

// A value that matches no entry clears the selection and does not fall back to the unspecified
// entry, so a stale condition is not silently widened.
TEST_F(FindCase, UnknownValuesLeaveTheirListsWithoutSelection)
{
    MessageRecorder boxes;
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data=*a*"), QStringLiteral("field=nosuch"),
                                          QStringLiteral("legalaid=7"), QStringLiteral("emp={NO-SUCH}")})));
    EXPECT_EQ(field->currentIndex(), -1);
    EXPECT_EQ(panel->LegalAidCombo()->currentIndex(), -1);
    EXPECT_EQ(panel->ChargeEmpCombo()->currentIndex(), -1);
    QString xml;
    EXPECT_FALSE(panel->GetData(xml));
    // Of the lists left without selection only the content field is reported, and once it is set
    // GetData succeeds.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("请选择查找内容所属性质。")});

    field->setCurrentIndex(0);
    ASSERT_TRUE(panel->GetData(xml));
    // No legal-aid item for a list without selection; "emp" always, empty then.
    EXPECT_EQ(NameValues(xml), (QStringList{QStringLiteral("data=*a*"), QStringLiteral("field=id"), QStringLiteral("type=-1"),
                                       QStringLiteral("emp=")}));
}

TEST_F(FindCase, MalformedConditionIsRefusedWithTheParserTextAndLeavesThePanelReset)
{
    // Both controls are moved off their defaults so that the reset can be seen.
    edit->setText(QStringLiteral("旧的"));
    panel->LegalAidCombo()->setCurrentIndex(2);
    // The col element is still open when the row is closed, so parsing fails after the data item
    // has been read. Its value must not reach the edit.
    EXPECT_FALSE(panel->SetData(QStringLiteral("<row><col name='data' value='*x*'></row>")));
    EXPECT_FALSE(panel->GetLastError().isEmpty());
    EXPECT_TRUE(edit->text().isEmpty());
    // A reset selects the first field, whereas a newly made panel has none selected.
    EXPECT_EQ(field->currentText(), QStringLiteral("卷宗编号"));
    EXPECT_EQ(panel->LegalAidCombo()->currentIndex(), 0);

    // The empty text resets and is taken; the error stays recorded.
    const QString error = panel->GetLastError();
    edit->setText(QStringLiteral("x"));
    EXPECT_TRUE(panel->SetData(QString()));
    EXPECT_TRUE(edit->text().isEmpty());
    // Success does not clear the recorded error, so callers must go by the return value and read
    // GetLastError only after a failure.
    EXPECT_EQ(panel->GetLastError(), error);
    // Returns false here even for a well-formed row.
    EXPECT_FALSE(panel->SetHistoryData(QStringLiteral("<row/>")));
}

TEST_F(FindCase, FindAndCancelButtonsAndEnterKeys)
{
    ASSERT_TRUE(ShowActive(&window));
    MessageRecorder boxes;
    QSignalSpy found(panel, &PucFindPanel::FindButtonClicked);
    QSignalSpy cancelled(panel, &PucFindPanel::CancelButtonClicked);

    edit->setFocus();
    // Return in the edit acts like the Find button, including the input check: with no text there
    // is a message and no signal.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(found.count(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("请输入待查找的内容。")});

    // Supplies the two inputs the check insists on, text and field; the reset fills in the rest.
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data=*张*"), QStringLiteral("field=id")})));
    edit->setFocus();
    // Key_Enter is the keypad key, which must behave like Key_Return.
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(found.count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("张")); // the key is swallowed
    QTest::mouseClick(panel->FindButton(), Qt::LeftButton);
    EXPECT_EQ(found.count(), 2);
    QTest::mouseClick(panel->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancelled.count(), 1);

    // Enter in a list moves on to the next control in tab order.
    panel->CaseTypeCombo()->setFocus();
    QTest::keyClick(panel->CaseTypeCombo(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), panel->CaseCategoryCombo());
    // The key is sent to this list directly, without giving it the focus first. Find is the
    // control that follows it in the tab order.
    QTest::keyClick(panel->ChargeEmpCombo(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), panel->FindButton());
}

TEST_F(FindCase, CancelHiddenLeavesItsPlaceToFind)
{
    ASSERT_TRUE(ShowActive(&window));
    QPushButton *find = panel->FindButton();
    QPushButton *cancel = panel->CancelButton();
    // Taken before anything is hidden, as the place Find has to move into.
    const QRect cancelRect = cancel->geometry();
    // QRect::right() is left plus width minus one, so a button flush with the edge of its parent
    // ends at width minus one.
    EXPECT_EQ(cancelRect.right(), find->parentWidget()->width() - 1);
    // The extra one turns the last pixel of Find into the first one after it, and 4 is the gap: if
    // Find ends at 99, Cancel starts at 104.
    EXPECT_EQ(find->geometry().right() + 1 + 4, cancelRect.left());
    panel->SetShowCancelButton(false);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(find->geometry(), cancelRect);
    panel->SetShowCancelButton(true);
    EXPECT_TRUE(cancel->isVisible());
    // Showing Cancel again must move Find back to the left, gap included.
    EXPECT_EQ(find->geometry().right() + 1 + 4, cancel->geometry().left());
}

TEST_F(FindCase, CollapsingTheScopeChangesTheClientHeight)
{
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy changed(panel, &PucFindPanel::ClientHeightChanged);
    // The section starts expanded, so this is the full height that the collapsed one is compared
    // with.
    const qint32 expanded = panel->ClientHeight();
    panel->TaskPanel()->FindSection(PucFindCase::ScopeSection)->SetExpanded(false);
    // Only a minimum is asked for, as one collapse may announce the height more than once.
    EXPECT_GE(changed.count(), 1);
    EXPECT_LT(panel->ClientHeight(), expanded);
    // All content fits in the expanded height: the buttons lie inside it.
    panel->TaskPanel()->FindSection(PucFindCase::ScopeSection)->SetExpanded(true);
    // Expanding again restores the exact height, so no rounding or leftover spacing may build up
    // over repeated toggles.
    EXPECT_EQ(panel->ClientHeight(), expanded);
    const QRect buttons = panel->TaskPanel()->FindItem(901)->Rect();
    EXPECT_LE(buttons.bottom(), expanded);
    // Below the minimum the section panel stays at 150 × 60 pixels.
    panel->resize(40, 20);
    // The outer panel does shrink to 40 × 20; the section panel inside keeps its minimum and is
    // cut off instead of squeezed.
    EXPECT_EQ(panel->TaskPanel()->size(), QSize(150, 60));
    // The minimum is reported in 1440ths of a logical inch: at 96 dpi, 150 pixels give 2250 and 60
    // pixels give 900.
    EXPECT_EQ(panel->MinWidth(), qRound(150 * 1440.0 / panel->logicalDpiX()));
    EXPECT_EQ(panel->MinHeight(), qRound(60 * 1440.0 / panel->logicalDpiY()));
}

TEST_F(FindCase, SkinGivesTheButtonPictures)
{
    FakeSkin skin;
    // Only the Find picture exists, so one pass covers both a found and a missing icon.
    skin.icons.insert(QStringLiteral("btn.find.gif"), Qt::green);
    // A null skin is accepted and leaves the button without a picture.
    panel->ApplySkin(nullptr);
    EXPECT_TRUE(panel->FindButton()->icon().isNull());
    panel->ApplySkin(&skin);
    EXPECT_FALSE(panel->FindButton()->icon().isNull());
    EXPECT_TRUE(panel->CancelButton()->icon().isNull()); // the skin lacks it
    EXPECT_TRUE(skin.asked.contains(QStringLiteral("btn.find.gif|@pic")));
    // Cancel has no icon, so the log is the proof that its picture was asked for at all.
    EXPECT_TRUE(skin.asked.contains(QStringLiteral("btn.cancel.gif|@pic")));
}

TEST_F(FindCase, RendersAtMinimumAndLargerSize)
{
    ASSERT_TRUE(ShowActive(&window));
    // Fills the edit and selects entries in the lists, so that the pictures show a panel in use.
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data=*合同纠纷*"), QStringLiteral("field=dsremail"),
                                          QStringLiteral("legalaid=1")})));
    // 150 pixels is the minimum width, where captions are most likely to be cut. ClientHeight is
    // read once, before the first resize.
    for (const QSize size : {QSize(150, panel->ClientHeight()), QSize(360, 420)}) {
        panel->resize(size);
        const QImage shot = panel->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QString shotDir = qEnvironmentVariable("PELK_GRAB_DIR");
        // Pictures are saved only when the environment variable names a folder, the second one as
        // findcase-360x420.png. Without it the size checks still run and nothing is written.
        if (!shotDir.isEmpty())
            shot.save(shotDir + QStringLiteral("/findcase-%1x%2.png").arg(size.width()).arg(size.height()));
        // Every scope label is wide enough for its caption.
        for (const QLabel *label : panel->findChildren<QLabel *>())
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}
