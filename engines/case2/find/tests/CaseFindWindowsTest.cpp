// SPDX-License-Identifier: GPL-3.0-or-later
// The case finder and the case find-condition dialog offscreen over a stand-in host and engine: the
// default and the kept condition, history before the search, a failing search, the finder's options
// and choices, the dialog's height, and both windows shown with their texts whole; the document
// finder's kept condition and its failing search.
#include "frmCaseDocFind.h"
#include "frmCaseFind.h"
#include "frmCaseGetFindCond.h"

#include "IPdaeDataAccess.h"
#include "InputTestHost.h"
#include "MessageRecorder.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PelkInterfaceEnums.h"

#include "PucCaseList.h"
#include "PucDataList.h"
#include "PucFindCase.h"
#include "PucFindDoc.h"
#include "PucListView.h"
#include "PucSectionPanel.h"

#include <QtCore/QDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

// Opens the real finder and dialog windows over FindHost and FakeEngine, which live in memory, and
// drives them through their panels and buttons. The fixture links the two: the windows get the
// engine from the host, the engine notes each search, and the host notes how many searches had run
// at each history write, which is how the tests prove the order of the two. Tests change
// engine.answer or engine.failing between clicks to play an empty or a failed search. The windows
// are shown without a modal loop, so the helpers process the pending events themselves before
// anything is checked.
const QString kMe = QStringLiteral("{CF000000-0000-0000-0000-0000000000E1}");

// Two cases, {A} and {B}, under a row 0 that gives the column types. Tests pick by these keys and
// recognise {B} by its name and by index 2.
const QString kFound = QStringLiteral(
    "<data guid='case.finditemlist' type='0'><row index='0'><col name='_guid_' value='text'/>"
    "<col name='case_id' value='text'/><col name='case_name' value='text'/><col name='case_status' value='integer'/></row>"
    "<row index='1'><col name='_guid_' value='{A}'/><col name='case_id' value='2024-民-001'/>"
    "<col name='case_name' value='张三诉李四合同纠纷'/><col name='case_status' value='30'/></row>"
    "<row index='2'><col name='_guid_' value='{B}'/><col name='case_id' value='2024-刑-002'/>"
    "<col name='case_name' value='王五盗窃案'/><col name='case_status' value='30'/></row></data>");
const QString kDocsFound = QStringLiteral(
    "<data guid='case.doc.finditemlist' type='0'><row index='0'><col name='_guid_' value='text'/>"
    "<col name='doc_id' value='text'/><col name='doc_title' value='text'/></row>"
    "<row index='1'><col name='_guid_' value='{D1}'/><col name='doc_id' value='2024-0001-001'/>"
    "<col name='doc_title' value='起诉状'/></row></data>");
// An answer with the column row but no cases, the shape SimpleExecuteSQL gives for an empty result
// here.
const QString kNothing = QStringLiteral(
    "<data guid='case.finditemlist' type='0'><row index='0'><col name='_guid_' value='text'/>"
    "<col name='case_id' value='text'/></row></data>");

// A QObject as well as an engine, because the host hands its objects out as QObject pointers and
// the windows have to cast back to the interface.
class FakeEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    // Holds the method and the function name alone; the parameters are covered by the tests of the
    // rules.
    QStringList calls;
    QString answer = kFound;
    // Makes both searches return false, while the answer is still filled in.
    bool failing = false;
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *, QString &sDataXml, bool) override
    {
        calls << QStringLiteral("get ") + sFuncName;
        // The engine answers no text for no rows.
        sDataXml = answer == kNothing ? QString() : answer;
        return !failing;
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *, QString *sDataXml, bool) override
    {
        calls << QStringLiteral("exec ") + sFuncName;
        if (sDataXml)
            *sDataXml = answer;
        return !failing;
    }
    QString GetLastError() const override { return QStringLiteral("PdaeDbAccessEngine:连接已断开。"); }
    bool IsConnectionOK() const override { return true; }
};

// Keeps the history written, hands out the engine and the employee.
class FindHost : public InputTestHost
{
public:
    QHash<QString, QString> history;
    // The searches run while each history write happened.
    QStringList order;
    // Not owned. It has to be set before a window writes history, since RegisterHistoryData reads
    // the engine's call count.
    FakeEngine *engine = nullptr;
    bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) override
    {
        history[sKey] = sHistoryData;
        // A line such as "history CaseFind after 1 searches" holds the number of searches finished
        // before this write, so a write that came after its own search would show one more.
        order << QStringLiteral("history %1 after %2 searches").arg(sKey).arg(engine->calls.size());
        return true;
    }
    QString GetRegisteredHistoryData(const QString &sKey) override { return history.value(sKey); }
    QString GetCurrentEmpGUID() override { return kMe; }
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        // Any other object, the lookup manager included, is answered with null and still true, so
        // the windows here run without lookup lists.
        cObj = eObjID == HOID_PDAENGINE ? engine : nullptr;
        return true;
    }
};

QString conditionXml(const std::vector<std::pair<QString, QString>> &cItems)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cItems)
        items.Add(name, value);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Reads one item back out of a condition, so that tests need not depend on the exact text or on
// the order of the items.
QString itemOf(const QString &sConditionXml, const char *sName)
{
    PcuGeneralItems items;
    items.Parse(sConditionXml);
    return items.GetItemValueByName(QLatin1String(sName));
}

// The panel's condition as it would hand it over, with a text typed.
QString panelCondition(PucFindCase *panel, const QString &sText)
{
    // The text goes in through the panel's own edit, so the result has passed the panel's rules:
    // typed 张三 comes back as *张三*.
    panel->FindContentEdit()->setText(sText);
    QString xml;
    EXPECT_TRUE(panel->GetData(xml));
    return xml;
}

// Every shown text of the window lies wholly inside the window and is not cut by its own control.
void ExpectTextsWhole(QWidget *window)
{
    // The window's own rectangle starts at 0,0, which is why each control's position is mapped
    // into the window before the two are compared.
    const QRect area = window->rect();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // isVisibleTo skips what is hidden within the window, such as a choose button that is
        // switched off, but does not depend on the window itself being on screen.
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        int room = w->width();
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
            // The icon takes its width away from the caption's room. Without this a text running
            // under the icon would pass.
            room -= button->icon().isNull() ? 0 : button->iconSize().width();
        }
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            text = combo->currentText();
            // A combo box shows its text in the edit field, which is narrower than the control by
            // the arrow and the frame. The style is asked for that field, and it needs the
            // editable state because the field can differ with it.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        }
        if (text.isEmpty())
            continue;
        const QRect placed(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(placed)) << text.toStdString() << " at " << placed.x() << "," << placed.y();
        // Compares the width the text needs in the control's own font with the room left for it;
        // the next check does the same for the height of a line.
        EXPECT_GE(room, w->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        EXPECT_GE(w->height(), w->fontMetrics().height()) << text.toStdString();
    }
}

void Grab(QWidget *window, const QString &sName)
{
    // Saves a picture when PELK_GRAB_DIR names a folder and does nothing otherwise. A finder 900
    // wide and 560 high becomes frmCaseFind-900x560.png.
    const QString dir = qEnvironmentVariable("PELK_GRAB_DIR");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(
            QStringLiteral("%1-%2x%3.png").arg(sName).arg(window->width()).arg(window->height())));
}

class CaseFindWindows : public ::testing::Test
{
protected:
    // The link has to exist before a window opens: Load asks the host for the engine, and each
    // history write counts its calls.
    void SetUp() override { host.engine = &engine; }

    // Follows the order a caller uses: host, Load, options, show. Load needs the host, and the
    // options come after it so that they act on a loaded window. The events are processed so that
    // layout and visibility are settled when the test looks.
    std::unique_ptr<frmCaseFind> OpenFinder(const QString &sOptionXml = {})
    {
        auto w = std::make_unique<frmCaseFind>();
        w->SetHostObj(&host);
        w->Load();
        w->SetOption(sOptionXml);
        w->show();
        QApplication::processEvents();
        return w;
    }

    std::unique_ptr<frmCaseGetFindCond> OpenDialog(bool bConditionOnly)
    {
        auto w = std::make_unique<frmCaseGetFindCond>();
        w->SetHostObj(&host);
        w->Load();
        // Decides before the window is shown whether the find button just takes the condition or
        // runs the search as well.
        w->SetGetConditionOnly(bConditionOnly);
        w->show();
        QApplication::processEvents();
        return w;
    }

    static void Find(PucFindCase *panel, const QString &sText)
    {
        panel->FindContentEdit()->setText(sText);
        // The click runs the whole search; the events after it let the list, the buttons and a
        // closing window catch up.
        panel->FindButton()->click();
        QApplication::processEvents();
    }

    // Declared before the host, which points to it, and so destroyed after it. The windows are
    // locals of the tests and are gone before both.
    FakeEngine engine;
    FindHost host;
};

} // namespace

TEST_F(CaseFindWindows, WithoutHistoryBothStartFromTheNumberAndTheEmptyText)
{
    auto finder = OpenFinder();
    EXPECT_TRUE(finder->pfcFind->FindContentEdit()->text().isEmpty());
    // The finder has its own close button under the list, so the panel's cancel button is hidden
    // there. The dialog has no such button and shows the panel's.
    EXPECT_FALSE(finder->pfcFind->CancelButton()->isVisible());
    // The field is read from the condition the panel would hand over, which proves the default
    // reaches the search and not just the display.
    EXPECT_EQ(itemOf(panelCondition(finder->pfcFind, QStringLiteral("2024")), "field"), QStringLiteral("id"));
    auto dialog = OpenDialog(true);
    EXPECT_TRUE(dialog->pfcFind->FindContentEdit()->text().isEmpty());
    EXPECT_TRUE(dialog->pfcFind->CancelButton()->isVisible());
    EXPECT_EQ(itemOf(panelCondition(dialog->pfcFind, QStringLiteral("2024")), "field"), QStringLiteral("id"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查找卷宗"));
    EXPECT_EQ(finder->windowTitle(), QStringLiteral("查找卷宗"));
}

TEST_F(CaseFindWindows, KeptConditionsComeBackUnderTheirOwnKeys)
{
    // Each window gets a different text, so a window that read the other one's key would show the
    // wrong one.
    host.history[QStringLiteral("CaseFind")] =
        conditionXml({{"data", "*李四*"}, {"field", "dsrname"}, {"emp", ""}});
    host.history[QStringLiteral("CaseGetFindCond")] = conditionXml({{"data", "*离婚*"}, {"field", "name"}});
    auto finder = OpenFinder();
    // The kept text is *李四* with its wildcards, while the edit shows the plain words.
    EXPECT_EQ(finder->pfcFind->FindContentEdit()->text(), QStringLiteral("李四"));
    EXPECT_EQ(itemOf(panelCondition(finder->pfcFind, QStringLiteral("李四")), "field"), QStringLiteral("dsrname"));
    auto dialog = OpenDialog(true);
    EXPECT_EQ(dialog->pfcFind->FindContentEdit()->text(), QStringLiteral("离婚"));
}

TEST_F(CaseFindWindows, FailingSearchKeepsTheHistoryEmptiesTheListAndStaysOpen)
{
    auto finder = OpenFinder();
    Find(finder->pfcFind, QStringLiteral("2024"));
    // A good search comes first: without rows in the list and an enabled button, the clearing
    // checked below would prove nothing.
    ASSERT_EQ(finder->pdlList->DataCount(), 2);
    EXPECT_TRUE(finder->cmdOK->isEnabled());
    engine.failing = true;
    MessageRecorder messages;
    Find(finder->pfcFind, QStringLiteral("张三"));
    // The user sees the engine's own error text, once.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("PdaeDbAccessEngine:连接已断开。")});
    EXPECT_EQ(itemOf(host.history.value(QStringLiteral("CaseFind")), "data"), QStringLiteral("*张三*"));
    // The second search has stored its condition while the count still stood at the 1 earlier
    // search.
    EXPECT_EQ(host.order.last(), QStringLiteral("history CaseFind after 1 searches"));
    EXPECT_TRUE(finder->isVisible());
    EXPECT_FALSE(finder->InputOK());
    // The rows of the older search are gone, and so is the choice.
    EXPECT_EQ(finder->pdlList->DataCount(), 0);
    EXPECT_FALSE(finder->cmdOK->isEnabled());

    // The engine still fails, now for the dialog, which is opened to search and not just to take
    // the condition.
    auto dialog = OpenDialog(false);
    Find(dialog->pfcFind, QStringLiteral("王五"));
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(itemOf(host.history.value(QStringLiteral("CaseGetFindCond")), "data"), QStringLiteral("*王五*"));
    // The 2 searches are both the finder's; the dialog's own comes after the write.
    EXPECT_EQ(host.order.last(), QStringLiteral("history CaseGetFindCond after 2 searches"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->InputOK());
}

// The document finder starts from its own kept condition; a search that fails has written the new
// one first, empties the list and leaves the window open without a choice.
TEST_F(CaseFindWindows, DocumentFinderKeepsItsConditionAndStaysOpenWhenTheSearchFails)
{
    // The case finder's key is filled as well, to show further down that the document finder
    // neither reads nor changes it.
    host.history[QStringLiteral("CaseFind")] = conditionXml({{"data", "*李四*"}, {"field", "dsrname"}});
    host.history[QStringLiteral("CaseDocFind")] = conditionXml({{"data", "*起诉*"}, {"field", "remark"}});
    engine.answer = kDocsFound;
    frmCaseDocFind finder;
    finder.SetHostObj(&host);
    finder.Load();
    finder.show();
    QApplication::processEvents();
    EXPECT_EQ(finder.pfdFind->FindContentEdit()->text(), QStringLiteral("起诉"));
    QString restored;
    // The condition is read before anything is typed, so text and field both come from the
    // history.
    ASSERT_TRUE(finder.pfdFind->GetData(restored));
    EXPECT_EQ(itemOf(restored, "field"), QStringLiteral("remark"));
    EXPECT_EQ(itemOf(restored, "data"), QStringLiteral("*起诉*"));

    // Searches with the restored condition as it stands; the answer holds one document.
    finder.pfdFind->FindButton()->click();
    ASSERT_EQ(finder.pdlList->DataCount(), 1);
    EXPECT_TRUE(finder.cmdOK->isEnabled());
    engine.failing = true;
    MessageRecorder messages;
    finder.pfdFind->FindContentEdit()->setText(QStringLiteral("答辩"));
    finder.pfdFind->FindButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("PdaeDbAccessEngine:连接已断开。")});
    EXPECT_EQ(itemOf(host.history.value(QStringLiteral("CaseDocFind")), "data"), QStringLiteral("*答辩*"));
    EXPECT_EQ(host.order.last(), QStringLiteral("history CaseDocFind after 1 searches"));
    // The document finder's write went to its own key and left this one as it was.
    EXPECT_EQ(itemOf(host.history.value(QStringLiteral("CaseFind")), "data"), QStringLiteral("*李四*"));
    EXPECT_TRUE(finder.isVisible());
    EXPECT_FALSE(finder.InputOK());
    EXPECT_EQ(finder.pdlList->DataCount(), 0);
    EXPECT_FALSE(finder.cmdOK->isEnabled());
}

TEST_F(CaseFindWindows, ShowOkButtonOptionDecidesChoiceAndDoubleClick)
{
    struct Case
    {
        const char *why;
        QString options;
        bool shown;
    };
    // Leaving the option out keeps the button, but an option that is present and empty or not a
    // number counts as 0 and hides it.
    const Case cases[] = {
        {"no option: shown", QString(), true},
        {"1", conditionXml({{"showokbutton", "1"}}), true},
        {"0", conditionXml({{"showokbutton", "0"}}), false},
        {"empty", conditionXml({{"showokbutton", ""}}), false},
        {"not a number", conditionXml({{"showokbutton", "x"}}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        auto finder = OpenFinder(c.options);
        Find(finder->pfcFind, QStringLiteral("2024"));
        EXPECT_EQ(finder->cmdOK->isVisible(), c.shown);
        EXPECT_EQ(finder->cmdOK->text(), QStringLiteral("选择"));
        ASSERT_TRUE(finder->pdlList->SelectDataItem(QStringLiteral("{B}")));
        // Sends the double click as a signal, after {B} has been selected, since the choice is
        // taken from the selection and not from the signal's key.
        Q_EMIT finder->pdlList->RowDblClick(QStringLiteral("{B}"), QString(), QStringLiteral("case_id"));
        QApplication::processEvents();
        // With the button shown, the double click chooses and closes; with it hidden, the window
        // stays open without input.
        EXPECT_EQ(finder->InputOK(), c.shown);
        EXPECT_EQ(finder->isVisible(), !c.shown);
        QString list;
        // Reading the chosen rows succeeds in both cases; without a choice the list just does not
        // hold {B}.
        ASSERT_TRUE(finder->GetSelectedDataList(list));
        EXPECT_EQ(list.contains(QStringLiteral("王五盗窃案")), c.shown);
    }
}

TEST_F(CaseFindWindows, OkTextOptionCaptionsTheChoice)
{
    EXPECT_EQ(OpenFinder(conditionXml({{"oktext", "加入卷宗"}}))->cmdOK->text(), QStringLiteral("加入卷宗"));
    // An empty caption is taken as given and does not fall back to the default 选择.
    EXPECT_EQ(OpenFinder(conditionXml({{"oktext", ""}}))->cmdOK->text(), QString());
}

TEST_F(CaseFindWindows, ChoiceNeedsASelectedRowAndHandsBackTheRowsInListOrder)
{
    auto finder = OpenFinder();
    Find(finder->pfcFind, QStringLiteral("2024"));
    ASSERT_TRUE(finder->pdlList->SelectDataItem(QStringLiteral("{A}")));
    // The focus stays on a row, but no row is selected.
    finder->pdlList->DataListControl()->selectionModel()->clearSelection();
    QApplication::processEvents();
    {
        MessageRecorder messages;
        // The button is enabled by hand, because click() on a disabled one does nothing and the
        // check behind it would not be reached.
        finder->cmdOK->setEnabled(true);
        finder->cmdOK->click();
        // The message is the finder's own text for a choice without rows, and the window has to
        // stay open after it.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您还没有选择卷宗。")});
        EXPECT_TRUE(finder->isVisible());
        EXPECT_FALSE(finder->InputOK());
    }
    ASSERT_TRUE(finder->pdlList->SelectDataItem(QStringLiteral("{B}")));
    finder->cmdOK->click();
    EXPECT_TRUE(finder->InputOK());
    EXPECT_FALSE(finder->isVisible());
    QString list;
    ASSERT_TRUE(finder->GetSelectedDataList(list));
    PcuDataset selected;
    ASSERT_TRUE(selected.Parse(list)) << list.toStdString();
    QString row;
    ASSERT_TRUE(selected.GetDataRow(QStringLiteral("R"), 1, row));
    // The row comes back with the index 2 it had in the answer, although it is the first one in
    // the list handed back.
    EXPECT_TRUE(row.contains(QStringLiteral("{B}")) && row.contains(QStringLiteral("index=\"2\""))) << row.toStdString();
    // Accepts both ways the data set may report that there is no second row: false, or true with
    // an empty text.
    EXPECT_FALSE(selected.GetDataRow(QStringLiteral("R"), 2, row) && !row.isEmpty());
    // One search in all: the choice is copied out of the answer already held and does not ask the
    // engine again.
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("exec case.finditemlist")});
}

TEST_F(CaseFindWindows, SearchWithoutCasesShowsTheEmptyText)
{
    // An empty result is not a failure: the search succeeds, the list shows its text for it, and
    // the choice stays disabled because there is no row to choose.
    engine.answer = kNothing;
    auto finder = OpenFinder();
    Find(finder->pfcFind, QStringLiteral("无此案"));
    EXPECT_EQ(finder->pdlList->DataCount(), 0);
    EXPECT_EQ(finder->pdlList->DataListControl()->EmptyText(), QStringLiteral("\r\n没有找到任何符合条件的卷宗。"));
    EXPECT_FALSE(finder->cmdOK->isEnabled());
    EXPECT_TRUE(finder->isVisible());
}

TEST_F(CaseFindWindows, DialogHandsBackTheConditionAloneOrWithTheCasesFound)
{
    auto only = OpenDialog(true);
    Find(only->pfcFind, QStringLiteral("张三"));
    EXPECT_TRUE(only->InputOK());
    EXPECT_FALSE(only->isVisible());
    // Taking the condition alone must not touch the engine at all, and the list of found cases is
    // then an empty text.
    EXPECT_TRUE(engine.calls.isEmpty());
    QString text;
    ASSERT_TRUE(only->GetConditionData(text));
    EXPECT_EQ(itemOf(text, "data"), QStringLiteral("*张三*"));
    ASSERT_TRUE(only->GetFoundDataList(text));
    EXPECT_TRUE(text.isEmpty());

    engine.answer = kNothing;
    auto search = OpenDialog(false);
    Find(search->pfcFind, QStringLiteral("无此案"));
    // Finding nothing still counts as input, so the dialog closes and hands back its condition. A
    // failed search, by contrast, keeps it open.
    EXPECT_TRUE(search->InputOK());
    // The dialog asks by "get" for the rows, where the finder uses "exec" for the whole entry.
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("get case.finditemlist")});
    ASSERT_TRUE(search->GetCompoundData(text));
    PcuDataset data;
    ASSERT_TRUE(data.Parse(text)) << text.toStdString();
    QString block;
    ASSERT_TRUE(data.GetData(QStringLiteral("result"), block));
    // The result block is present but has no rows, so a caller can read it without treating the
    // empty case apart.
    EXPECT_FALSE(block.contains(QStringLiteral("<row")));
    ASSERT_TRUE(data.GetDataRow(QStringLiteral("condition"), 1, block));
    EXPECT_EQ(itemOf(block, "data"), QStringLiteral("*无此案*"));
}

TEST_F(CaseFindWindows, DialogHeightFollowsThePanel)
{
    auto dialog = OpenDialog(true);
    PucSectionPanel *sections = dialog->pfcFind->TaskPanel();
    PucPanelSection *scope = nullptr;
    // Sections count from 1. The test looks for the one that can be collapsed by its property, not
    // by a fixed position.
    for (qint32 i = 1; i <= sections->SectionCount(); ++i) {
        if (sections->Section(i)->Collapsible())
            scope = sections->Section(i);
    }
    ASSERT_NE(scope, nullptr);
    const auto heights = [&] {
        // The events have to run before measuring, so that the panel's new height has reached the
        // dialog.
        QApplication::processEvents();
        return std::pair(dialog->height(), dialog->pfcFind->ClientHeight());
    };
    const auto [tall, tallNeed] = heights();
    EXPECT_EQ(tall, tallNeed);
    // Collapsing makes the panel need less, and the dialog has to shrink with it, not merely keep
    // enough room.
    scope->SetExpanded(false);
    const auto [low, lowNeed] = heights();
    EXPECT_LT(low, tall);
    EXPECT_EQ(low, lowNeed);
    scope->SetExpanded(true);
    const auto [grown, grownNeed] = heights();
    // Opening the section again must lead back to the very same height; a few pixels gained in
    // each round would add up.
    EXPECT_EQ(grown, tall);
    EXPECT_EQ(grown, grownNeed);
}

TEST_F(CaseFindWindows, BothWindowsShowTheirTextsWholeSmallestAndLarger)
{
    auto finder = OpenFinder();
    Find(finder->pfcFind, QStringLiteral("2024"));
    // The smallest size is the larger of the layout's hint and the set minimum in each direction;
    // at that size a cut text is most likely to show.
    for (const QSize &size : {finder->minimumSizeHint().expandedTo(finder->minimumSize()), QSize(900, 560)}) {
        finder->resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(size.width());
        // The splitter must leave the list a usable width even in the smallest window.
        EXPECT_GE(finder->findChild<QWidget *>(QStringLiteral("picList"))->width(), 200);
        ExpectTextsWhole(finder.get());
        Grab(finder.get(), QStringLiteral("frmCaseFind"));
    }
    auto dialog = OpenDialog(false);
    // The width alone is varied, because the dialog's height follows its panel.
    for (const QSize &size : {dialog->minimumSize(), QSize(520, dialog->height())}) {
        dialog->resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(size.width());
        ExpectTextsWhole(dialog.get());
        Grab(dialog.get(), QStringLiteral("frmCaseGetFindCond"));
    }
}

#include "CaseFindWindowsTest.moc"
