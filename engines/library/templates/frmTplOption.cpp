// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTplOption.h"

#include "LibraryThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PdsUpDown.h"

#include "CaseDocVars.h"

#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeySequence>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace EngineUtils = pce3::ThisUtils;

namespace {

template <typename W>
W *named(W *widget, const QString &name)
{
    // Returns the same pointer, so a control can be created, named and stored in one expression.
    widget->setObjectName(name);
    return widget;
}

// Arrow keys as the key-down handler's codes; other keys give 0.
qint32 keyDownCode(const QKeyEvent *event)
{
    // The numbers are the Windows virtual-key codes for the up and down arrows, the form
    // StepNumberOnArrowKey is given. With 0 the event filter skips the stepping and treats the key
    // as typed input.
    switch (event->key()) {
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

} // namespace

// Builds three groups: the template's relations with the contact count, one row per possible
// contact, and the list of variables these settings make available. m_config carries the settings
// as text: SetData puts it in, ShowData spreads it over the controls, and cmdOK_Click writes it
// anew from CollectValues. Between those steps the controls are the only place where changes live,
// and each relevant change rebuilds the variable list through ShowVarNotes.
frmTplOption::frmTplOption(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTplOption"));
    setWindowTitle(QStringLiteral("设置模板选项"));

    fraTpl = named(new QGroupBox(QStringLiteral("模板"), this), QStringLiteral("fraTpl"));
    chkCaseRelated = named(new QCheckBox(QStringLiteral("卷宗相关模板－选中即可插入卷宗变量(&J)"), fraTpl),
                           QStringLiteral("chkCaseRelated"));
    chkContactRelated = named(new QCheckBox(QStringLiteral("联系人相关模板(&C)"), fraTpl),
                              QStringLiteral("chkContactRelated"));
    lblContactCount = named(new QLabel(QStringLiteral("请输入模板涉及到联系人数量："), fraTpl),
                            QStringLiteral("lblContactCount"));
    // The count and the contact rows start disabled; chkContactRelated_Click switches them
    // according to the check box.
    lblContactCount->setEnabled(false);
    txtContactCount = named(new QLineEdit(QStringLiteral("1"), fraTpl), QStringLiteral("txtContactCount"));
    txtContactCount->setAlignment(Qt::AlignCenter);
    txtContactCount->setProperty("Tag", QStringLiteral("0"));
    txtContactCount->setFixedWidth(40);
    // Every typed character must reach the key filter.
    txtContactCount->setAttribute(Qt::WA_InputMethodEnabled, false);
    udContactCount = named(new PdsUpDown(fraTpl), QStringLiteral("udContactCount"));
    // The arrows take their limits from the same constants that ClampedCount's callers and the row
    // loops build on, so a changed limit has to be made in TplOptionRules.
    udContactCount->SetMin(TplOptionRules::kMinCount);
    udContactCount->SetMax(TplOptionRules::kMaxCount);
    auto *count = new QHBoxLayout;
    count->addSpacing(20);
    count->addWidget(lblContactCount);
    count->addWidget(txtContactCount);
    count->addWidget(udContactCount);
    count->addStretch(1);
    auto *tpl = new QVBoxLayout(fraTpl);
    tpl->addWidget(chkCaseRelated);
    tpl->addWidget(chkContactRelated);
    tpl->addLayout(count);

    fraContactSetting = named(new QGroupBox(QStringLiteral("相关联系人设定"), this), QStringLiteral("fraContactSetting"));
    fraContactSetting->setEnabled(false);
    auto *rows = new QGridLayout(fraContactSetting);
    // The loop below reads one title per row, so raising kMaxCount above four needs further
    // entries here. These are only starting texts: ShowData replaces them on Load.
    const QString designTitles[] = {QStringLiteral("甲方"), QStringLiteral("乙方"), QStringLiteral("第三方"), QString()};
    for (int i = 0; i < TplOptionRules::kMaxCount; ++i) {
        const QString n = QString::number(i);
        // Rows are counted from 0 in the arrays and object names but from 1 on screen: i = 0 gives
        // lblContactName0 with the caption number 1. The & before the number makes it the shortcut
        // that leads to the row's title box through the buddy set below.
        lblContactName[size_t(i)] = named(new QLabel(QStringLiteral("联系人&%1 称谓：").arg(i + 1), fraContactSetting),
                                          QStringLiteral("lblContactName") + n);
        txtContactName[size_t(i)] = named(new QLineEdit(designTitles[i], fraContactSetting), QStringLiteral("txtContactName") + n);
        txtContactName[size_t(i)]->setMinimumWidth(120);
        lblContactName[size_t(i)]->setBuddy(txtContactName[size_t(i)]);
        // Each row's kinds in a container of their own, so that each row has its own choice.
        picContactType[size_t(i)] = named(new QWidget(fraContactSetting), QStringLiteral("picContactType") + n);
        optCompanyOnly[size_t(i)] = named(new QRadioButton(QStringLiteral("单位"), picContactType[size_t(i)]),
                                          QStringLiteral("optCompanyOnly") + n);
        optPersonOnly[size_t(i)] = named(new QRadioButton(QStringLiteral("个人"), picContactType[size_t(i)]),
                                         QStringLiteral("optPersonOnly") + n);
        optBoth[size_t(i)] = named(new QRadioButton(QStringLiteral("单位或个人"), picContactType[size_t(i)]),
                                   QStringLiteral("optBoth") + n);
        // One kind has to be checked from the start, as radio buttons begin with none selected. It
        // is also the kind CollectValues assumes when neither of the other two is checked.
        optBoth[size_t(i)]->setChecked(true);
        auto *kinds = new QHBoxLayout(picContactType[size_t(i)]);
        kinds->setContentsMargins(0, 0, 0, 0);
        kinds->addWidget(optCompanyOnly[size_t(i)]);
        kinds->addWidget(optPersonOnly[size_t(i)]);
        kinds->addWidget(optBoth[size_t(i)]);
        rows->addWidget(lblContactName[size_t(i)], i, 0);
        rows->addWidget(txtContactName[size_t(i)], i, 1);
        rows->addWidget(picContactType[size_t(i)], i, 2);
    }

    // The dialog has no editor of the template: its variables are listed to be copied into one.
    fraVars = named(new QGroupBox(QStringLiteral("模板可用的变量"), this), QStringLiteral("fraVars"));
    auto *varsHint = named(new QLabel(QStringLiteral("在模板中写入变量（连同两边的 %），生成文档时换成卷宗或联系人的内容。"
                                                     "选中后按“复制变量”或 Ctrl+C。"),
                                      fraVars),
                           QStringLiteral("lblVarsHint"));
    varsHint->setWordWrap(true);
    lvwVars = named(new QTreeWidget(fraVars), QStringLiteral("lvwVars"));
    lvwVars->setHeaderLabels({QStringLiteral("变量"), QStringLiteral("含义"), QStringLiteral("示例")});
    lvwVars->setRootIsDecorated(false);
    lvwVars->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwVars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwVars->setFixedHeight(240);
    lvwVars->setMinimumWidth(640);
    lvwVars->header()->setStretchLastSection(true);
    // Needed for Ctrl+C, which eventFilter turns into the same action as the copy button.
    lvwVars->installEventFilter(this);
    cmdCopyVars = named(new QPushButton(QStringLiteral("复制变量(&P)"), fraVars), QStringLiteral("cmdCopyVars"));
    cmdCopyVars->setAutoDefault(false);
    auto *copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    copyRow->addWidget(cmdCopyVars);
    auto *vars = new QVBoxLayout(fraVars);
    vars->addWidget(varsHint);
    vars->addWidget(lvwVars);
    vars->addLayout(copyRow);

    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), QStringLiteral("cmdOK"));
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("cmdCancel"));
    // Keeps Enter in one of the boxes from pressing a button and closing the dialog
    // unintentionally; cmdCopyVars is treated the same way above.
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    // Fixes the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fraTpl);
    layout->addWidget(fraContactSetting);
    layout->addWidget(fraVars);
    layout->addLayout(buttons);

    QWidget *order[] = {chkCaseRelated, chkContactRelated, txtContactCount};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Carries the chain from row to row: each control is placed behind the one before it, starting
    // at the count and ending at the variable list. Within a row the title comes first, then the
    // three kinds.
    QWidget *previous = txtContactCount;
    for (int i = 0; i < TplOptionRules::kMaxCount; ++i) {
        for (QWidget *w : std::initializer_list<QWidget *>{txtContactName[size_t(i)], optCompanyOnly[size_t(i)],
                                                           optPersonOnly[size_t(i)], optBoth[size_t(i)]}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, lvwVars);
    setTabOrder(lvwVars, cmdCopyVars);
    setTabOrder(cmdCopyVars, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    txtContactCount->installEventFilter(this);
    // clicked is emitted for the user but not for setChecked, so ShowData has to call this slot
    // itself. The textChanged and toggled connections below react to changes made by code as well.
    connect(chkContactRelated, &QCheckBox::clicked, this, &frmTplOption::chkContactRelated_Click);
    connect(txtContactCount, &QLineEdit::textChanged, this, &frmTplOption::txtContactCount_Change);
    // The arrows only change the text of the box; its textChanged signal then updates the rows and
    // the variable list.
    connect(udContactCount, &PdsUpDown::UpClicked, this,
            [this] { EngineUtils::StepTextBoxNumber(udContactCount, txtContactCount, true, 1); });
    connect(udContactCount, &PdsUpDown::DownClicked, this,
            [this] { EngineUtils::StepTextBoxNumber(udContactCount, txtContactCount, false, 1); });
    connect(chkCaseRelated, &QCheckBox::toggled, this, &frmTplOption::ShowVarNotes);
    connect(chkContactRelated, &QCheckBox::toggled, this, &frmTplOption::ShowVarNotes);
    connect(txtContactCount, &QLineEdit::textChanged, this, &frmTplOption::ShowVarNotes);
    for (int i = 0; i < TplOptionRules::kMaxCount; ++i) {
        connect(txtContactName[size_t(i)], &QLineEdit::textChanged, this, &frmTplOption::ShowVarNotes);
        // Changing the kind toggles two buttons, one off and one on. Reacting only to the one
        // switched on rebuilds the list once, and at a moment when the new choice is already in
        // place.
        for (QRadioButton *kind : {optCompanyOnly[size_t(i)], optPersonOnly[size_t(i)], optBoth[size_t(i)]})
            connect(kind, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    ShowVarNotes();
            });
    }
    connect(cmdCopyVars, &QPushButton::clicked, this, &frmTplOption::cmdCopyVars_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTplOption::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTplOption::cmdCancel_Click);
}

frmTplOption::~frmTplOption()
{
    // Signs off from the host if the caller has not done so; after an earlier Unload this has no
    // effect.
    Unload();
}

bool frmTplOption::SetData(const QString &sOptionXml)
{
    // Parsed into a local that is thrown away: the read only tests the text. What is kept is the
    // original string, or an empty one if it cannot be read.
    TplOptionRules::Values values;
    const bool read = TplOptionRules::Read(sOptionXml, values);
    m_config = read ? sOptionXml : QString();
    return read;
}

bool frmTplOption::GetData(QString &sOptionXml)
{
    // Gives the text from the last OK, or the one from SetData if the dialog was cancelled. The
    // caller has to ask InputOK to tell the two apart.
    sOptionXml = m_config;
    return true;
}

void frmTplOption::Load()
{
    // Registers at most once, even if Load is called again; m_registered keeps the host's answer
    // for Unload.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_bInputOK = false;
    // Shows what SetData stored, so SetData has to come first. A configuration set after Load
    // would not appear in the controls.
    ShowData();
}

void frmTplOption::Unload()
{
    if (!m_registered || !m_host)
        return;
    // Reset before the call, so an exception in the host cannot cause a second attempt from the
    // destructor.
    m_registered = false;
    try {
        m_host->UnRegisterSkinClient(this);
    } catch (...) {
    }
}

void frmTplOption::SetSkin(IPelkSkin *cINewSkin)
{
    // Without a skin the buttons keep the icons they have.
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}

void frmTplOption::ShowData()
{
    TplOptionRules::Values values;
    // The result is not checked, because SetData has already replaced unreadable text with an
    // empty string. The controls then show whatever Read leaves in values.
    TplOptionRules::Read(m_config, values);
    chkCaseRelated->setChecked(values.caseRelated);
    chkContactRelated->setChecked(values.contactRelated);
    txtContactCount->setText(values.countText);
    // Type 1 checks the company button, 2 the person button, and any other number the button for
    // both. CollectValues maps them back to 1, 2 and 3.
    for (size_t i = 0; i < values.contacts.size(); ++i) {
        const TplOptionRules::Contact &contact = values.contacts[i];
        txtContactName[i]->setText(contact.title);
        (contact.type == 1 ? optCompanyOnly[i] : contact.type == 2 ? optPersonOnly[i] : optBoth[i])->setChecked(true);
    }
    // Setting the check box in code emitted no clicked, and the count's textChanged may have run
    // while the box still had its former enabled state. This call brings the count and all rows in
    // line.
    chkContactRelated_Click();
    // The signals above have rebuilt the list while only part of the controls was filled; this
    // last pass works on the complete state, and it also covers the case where no control changed.
    ShowVarNotes();
}

// Reads the controls as they stand, disabled rows included, and leaves the count as raw text.
// Interpreting it is left to the rules, so ValidateInput can still see a wrong entry.
TplOptionRules::Values frmTplOption::CollectValues() const
{
    TplOptionRules::Values values;
    values.caseRelated = chkCaseRelated->isChecked();
    values.contactRelated = chkContactRelated->isChecked();
    values.countText = txtContactCount->text();
    for (size_t i = 0; i < values.contacts.size(); ++i) {
        values.contacts[i].title = txtContactName[i]->text();
        values.contacts[i].type = optCompanyOnly[i]->isChecked() ? 1 : optPersonOnly[i]->isChecked() ? 2 : 3;
    }
    return values;
}

void frmTplOption::chkContactRelated_Click()
{
    const bool on = chkContactRelated->isChecked();
    lblContactCount->setEnabled(on);
    txtContactCount->setEnabled(on);
    udContactCount->setEnabled(on);
    // Has to come last, because txtContactCount_Change takes the enabled state of the count box as
    // its switch for the rows.
    txtContactCount_Change();
}

void frmTplOption::txtContactCount_Change()
{
    const bool countEnabled = txtContactCount->isEnabled();
    fraContactSetting->setEnabled(countEnabled);
    for (int i = 0; i < TplOptionRules::kMaxCount; ++i) {
        // RowEnabled counts rows from 1, the arrays from 0, hence i + 1. It is asked on each
        // keystroke, so the rows follow the count while it is being typed.
        const bool on = TplOptionRules::RowEnabled(i + 1, txtContactCount->text(), countEnabled);
        for (QWidget *w : std::initializer_list<QWidget *>{lblContactName[size_t(i)], txtContactName[size_t(i)],
                                                           optCompanyOnly[size_t(i)], optPersonOnly[size_t(i)],
                                                           optBoth[size_t(i)]})
            w->setEnabled(on);
    }
}

// Corrects the count when the field is left, not during typing, so an unfinished entry is not
// changed under the user's hands.
void frmTplOption::txtContactCount_LostFocus()
{
    const qint32 count = TplOptionRules::ClampedCount(txtContactCount->text());
    // The box is rewritten only if clamping changed the number or the box is blank. Blank needs
    // its own test, since the comparison works on numbers and cannot be relied on to reveal
    // missing text.
    if (count != TplOptionRules::CountOf(txtContactCount->text()) || txtContactCount->text().trimmed().isEmpty())
        EngineUtils::SetTextBoxNumber(txtContactCount, count, false);
}

void frmTplOption::ShowVarNotes()
{
    const TplOptionRules::Values values = CollectValues();
    std::vector<CaseDocVars::SlotNote> contacts;
    if (values.contactRelated) {
        // The text may be half typed or empty when a signal arrives here, so the clamped count is
        // used. A clamped count of 2 passes on rows 0 and 1; the second loop condition keeps the
        // index inside the array whatever the limit is.
        const qint32 count = TplOptionRules::ClampedCount(values.countText);
        for (qint32 k = 0; k < count && size_t(k) < values.contacts.size(); ++k)
            contacts.push_back({values.contacts[size_t(k)].title, values.contacts[size_t(k)].type});
    }
    // Deletes the old items, and with them the user's selection, so a changed setting means
    // selecting the variables again.
    lvwVars->clear();
    // The items are collected first and inserted in one call; the tree then owns them and deletes
    // them on the next clear().
    QList<QTreeWidgetItem *> items;
    for (const CaseDocVars::VarNote &note : CaseDocVars::VarNotes(values.caseRelated, contacts))
        items.append(new QTreeWidgetItem(QStringList{note.sPlaceholder, note.sMeaning, note.sExample}));
    lvwVars->addTopLevelItems(items);
    // Follows the new contents, so it has to come after the insert. The last column is not sized
    // here because the header stretches it.
    lvwVars->resizeColumnToContents(0);
    lvwVars->resizeColumnToContents(1);
}

void frmTplOption::cmdCopyVars_Click()
{
    QStringList chosen;
    // In the list's order, not the order of clicking.
    for (int i = 0; i < lvwVars->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = lvwVars->topLevelItem(i); item->isSelected())
            chosen.append(item->text(0));
    // With nothing selected the clipboard keeps its contents, and the focus goes to the list where
    // the selection has to be made.
    if (chosen.isEmpty()) {
        EngineUtils::ShowErrorMsg(QStringLiteral("请先在列表中选中要复制的变量。"));
        lvwVars->setFocus();
        return;
    }
    // Only the first column, the placeholder, is copied, one per line, so the text can be pasted
    // straight into a template.
    QGuiApplication::clipboard()->setText(chosen.join(u'\n'));
}

bool frmTplOption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvwVars && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        cmdCopyVars_Click();
        // Stops the tree from running its own copy, which would put the current cell's text on the
        // clipboard in place of the selected placeholders.
        return true;
    }
    if (watched == txtContactCount) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            qint32 down = keyDownCode(key);
            if (down != 0) {
                // The code is passed by reference: a 0 afterwards means the step has used up the
                // key, and it must not reach the box as well.
                EngineUtils::StepNumberOnArrowKey(txtContactCount, udContactCount, down, 1);
                if (down == 0)
                    return true;
            }
            if (const std::optional<qint32> typed = EngineUtils::KeyAscii(key)) {
                qint32 code = *typed;
                // Works the same way for typed characters: the filter sets the code to 0 for one
                // the number box must not take. Keys for which KeyAscii gives no value pass on to
                // normal handling.
                EngineUtils::FilterTextBoxNumberKey(code, txtContactCount);
                if (code == 0)
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving for a pop-up or another window is no leaving the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                txtContactCount_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmTplOption::ValidateInput()
{
    const TplOptionRules::Verdict verdict = TplOptionRules::Validate(CollectValues());
    // A negative field means passed, 0 means the count box, and a positive one the contact row
    // counted from 1: field 3 leads to txtContactName[2].
    if (verdict.field < 0)
        return true;
    EngineUtils::ShowErrorMsg(verdict.message);
    QLineEdit *box = verdict.field == 0 ? txtContactCount : txtContactName[size_t(verdict.field - 1)];
    // Focus and selection make sense only for a box the user can reach; the message has been shown
    // either way.
    if (box->isEnabled() && box->isVisible()) {
        box->setFocus();
        box->selectAll();
    }
    return false;
}

void frmTplOption::cmdOK_Click()
{
    try {
        if (!ValidateInput())
            return;
        // If Write throws, m_config keeps the former text, InputOK stays false and the dialog
        // remains open after the message.
        m_config = TplOptionRules::Write(CollectValues());
        m_bInputOK = true;
        accept();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmTplOption::cmdCancel_Click()
{
    // m_config still holds the text from SetData, so nothing has to be undone. Closing by the
    // title bar skips this slot, but the flag is false since Load.
    m_bInputOK = false;
    reject();
}
