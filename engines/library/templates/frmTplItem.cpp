// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTplItem.h"

#include "ITplItemEvents.h"
#include "LibraryThisUtils.h"
#include "SkinClientUtils.h"
#include "frmTplOption.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Item data roles of both combo boxes: TypeRole holds an entry's number, TagRole its code text.
// SelectedType, SelectType and CollectInput work through these roles, so the displayed names can
// change without touching the stored values.
constexpr int TypeRole = Qt::UserRole + 1;
constexpr int TagRole = Qt::UserRole + 2;

// Hands back the widget it was given, so that creating, naming and assigning a control fit in one
// expression. The template keeps the concrete type, and no cast is needed.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// What the user types or pastes stops at nMax characters; texts the program writes stay whole.
void limitInput(QLineEdit *box, qsizetype nMax)
{
    // textEdited fires for user input but not for setText, which is why long stored texts survive
    // and why the setText below does not call this handler again. QLineEdit's own maxLength would
    // cut texts written by the program as well.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, nMax](const QString &text) {
        if (text.size() > nMax) {
            // setText moves the cursor to the end, so the position is saved first. With a limit of
            // 16, a character inserted at position 3 of a full box gives 17 characters: the last
            // one drops off and the cursor stays at 4. A paste that ends at position 20 leaves it
            // at 16.
            const int cursor = box->cursorPosition();
            box->setText(text.left(nMax));
            box->setCursorPosition(std::min<int>(cursor, int(nMax)));
        }
    });
}

void selectAllOf(QWidget *control)
{
    // QLineEdit and QPlainTextEdit share no base class that offers selectAll, hence the two casts.
    // For other controls, such as the combo boxes, nothing happens.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(control))
        text->selectAll();
}

} // namespace

// Creates and wires the controls, but fills no list and shows no row: Load and SetData do that.
// m_values holds the template between the steps: ParseRow fills it, ShowData copies it to the
// controls, CollectInput copies the controls back, and BuildRow turns it into the row handed to
// the owner. What the controls do not show, such as the GUID and the variable configuration, lives
// in m_values alone.
frmTplItem::frmTplItem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTplItem"));
    setWindowTitle(QStringLiteral("模板属性"));

    icTplType = named(new QComboBox(this), QStringLiteral("icTplType"));
    txtName = named(new QLineEdit(this), QStringLiteral("txtName"));
    txtDesc = named(new QPlainTextEdit(this), QStringLiteral("txtDesc"));
    txtDesc->setTabChangesFocus(true);
    txtDesc->setFixedHeight(60);
    txtID = named(new QLineEdit(this), QStringLiteral("txtID"));
    txtVersion = named(new QLineEdit(QStringLiteral("1.0"), this), QStringLiteral("txtVersion"));
    limitInput(txtName, 32);
    limitInput(txtID, 16);
    limitInput(txtVersion, 16);
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change. The
    // setPlainText call emits textChanged again; m_filling stops that second round, and ShowData
    // sets the same flag to show a longer stored text whole.
    connect(txtDesc, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling || txtDesc->toPlainText().size() <= 128)
            return;
        m_filling = true;
        txtDesc->setPlainText(txtDesc->toPlainText().left(128));
        // setPlainText puts the cursor at the start; without this move, typing at the limit would
        // continue in front of the text.
        txtDesc->moveCursor(QTextCursor::End);
        m_filling = false;
    });

    fraTplOption = named(new QGroupBox(QStringLiteral("模板选项"), this), QStringLiteral("fraTplOption"));
    icTplFileType = named(new QComboBox(fraTplOption), QStringLiteral("icTplFileType"));
    cmdTplConfig = named(new QPushButton(QStringLiteral("设置模板变量..."), fraTplOption), QStringLiteral("cmdTplConfig"));
    chkShare = named(new QCheckBox(QStringLiteral("设置为共享"), this), QStringLiteral("chkShare"));
    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), QStringLiteral("cmdOK"));
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("cmdCancel"));
    // Enter moves between the boxes: no button may take it as a click.
    for (QPushButton *button : {cmdTplConfig, cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // The parent is passed in because the file type label belongs to fraTplOption and must be
    // greyed together with that box.
    const auto label = [this](const QString &text, const QString &name, QWidget *buddy, QWidget *parent) {
        auto *l = named(new QLabel(text, parent), name);
        l->setBuddy(buddy);
        return l;
    };
    // Created without a parent; the addLayout call further down hands it to the dialog's main
    // layout, which then owns it.
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("模板类别："), QStringLiteral("lblTplType"), icTplType, this), 0, 0);
    grid->addWidget(icTplType, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("模板名称："), QStringLiteral("lblName"), txtName, this), 1, 0);
    grid->addWidget(txtName, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("详细说明："), QStringLiteral("lblDesc"), txtDesc, this), 2, 0, Qt::AlignTop);
    grid->addWidget(txtDesc, 2, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("模板编号："), QStringLiteral("lblID"), txtID, this), 3, 0);
    grid->addWidget(txtID, 3, 1);
    grid->addWidget(label(QStringLiteral("版本："), QStringLiteral("lblVersion"), txtVersion, this), 3, 2);
    grid->addWidget(txtVersion, 3, 3);
    grid->setColumnMinimumWidth(1, 130);
    grid->setColumnMinimumWidth(3, 80);

    auto *option = new QHBoxLayout(fraTplOption);
    option->addWidget(label(QStringLiteral("文件类型："), QStringLiteral("lblFileType"), icTplFileType, fraTplOption));
    option->addWidget(icTplFileType, 1);
    option->addWidget(cmdTplConfig);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkShare);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint: the user cannot resize it, and it adjusts itself when
    // InitControls hides chkShare.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addWidget(fraTplOption);
    layout->addLayout(buttons);

    // This order also serves the Enter key, because eventFilter moves on with focusNextPrevChild.
    // A new control has to be entered here to be reached in its visual place.
    QWidget *order[] = {icTplType, txtName, txtDesc, txtID, txtVersion, icTplFileType, cmdTplConfig, chkShare, cmdOK, cmdCancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Only these five get the select-on-focus and Enter handling of eventFilter. The file type
    // list, the check box and the buttons keep Qt's normal key behaviour.
    for (QWidget *w : std::initializer_list<QWidget *>{icTplType, txtName, txtDesc, txtID, txtVersion})
        w->installEventFilter(this);
    // activated reports a choice by the user, not setCurrentIndex. Code that selects an entry
    // itself therefore has to call the matching _Click method afterwards, as InitControls and
    // ShowData do.
    connect(icTplType, &QComboBox::activated, this, [this] { icTplType_Click(); });
    connect(icTplFileType, &QComboBox::activated, this, [this] { icTplFileType_Click(); });
    connect(cmdTplConfig, &QPushButton::clicked, this, &frmTplItem::cmdTplConfig_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTplItem::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTplItem::cmdCancel_Click);
    // Brings the controls in line with the default mode, so their state is defined even before
    // SetMode is called.
    ApplyMode();
}

frmTplItem::~frmTplItem()
{
    // Covers an owner that did not call Unload. The host must still exist here if the dialog is
    // registered; after an earlier Unload this call does nothing.
    Unload();
}

void frmTplItem::SetHostObj(IPelkHost *cIHostObj)
{
    // Has to be set before Load, which registers with this host and reads the lists from it.
    // Unload signs off from whatever host is kept here, so it must not be exchanged between the
    // two.
    m_host = cIHostObj;
}

void frmTplItem::Load()
{
    // m_registered records the host's answer, so a second Load does not register twice and Unload
    // signs off only after a successful registration.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_bInputOK = false;
    // The lists must be filled before ShowData, which finds its entries by searching them.
    InitControls();
    try {
        ShowData();
    } catch (...) {
    }
}

void frmTplItem::Unload()
{
    if (!m_registered || !m_host)
        return;
    // Cleared before the call, so that neither an exception nor a later Unload from the destructor
    // leads to a second sign-off.
    m_registered = false;
    try {
        m_host->UnRegisterSkinClient(this);
    } catch (...) {
    }
}

void frmTplItem::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}

qint32 frmTplItem::SelectedType(QComboBox *cCombo) const
{
    // 0 stands for "nothing selected"; icTplType_Click relies on that to recognise that there was
    // no earlier file type.
    return cCombo->currentIndex() < 0 ? 0 : cCombo->currentData(TypeRole).toInt();
}

void frmTplItem::SelectType(QComboBox *cCombo, qint32 nType)
{
    // An unknown type makes findData return -1, which clears the selection instead of leaving the
    // former entry in place. LoadFileTypes uses this to notice that a remembered type is no longer
    // offered.
    cCombo->setCurrentIndex(cCombo->findData(nType, TypeRole));
}

// Fills the kinds, lets icTplType_Click fill the matching file types and then selects the default
// file type. It may run again on a later Load, since both lists are cleared before they are
// filled.
void frmTplItem::InitControls()
{
    QString kinds;
    QString fileTypes;
    QObject *object = nullptr;
    // Missing lists leave the lists empty; the checks then stop at the kind.
    if (m_host && m_host->QueryObject(HOID_LOOKUPDATAMGR, object)) {
        if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(object)) {
            lookup->GetLookupDataXml(QStringLiteral("s_s_doc_type"), kinds);
            lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), fileTypes);
        }
    }
    m_rules.SetLists(kinds, fileTypes);
    icTplType->clear();
    for (const TplItemRules::Entry &kind : m_rules.TemplateTypes()) {
        icTplType->addItem(kind.name);
        icTplType->setItemData(icTplType->count() - 1, kind.type, TypeRole);
        icTplType->setItemData(icTplType->count() - 1, kind.tag, TagRole);
    }
    if (icTplType->count() > 0)
        icTplType->setCurrentIndex(0);
    // On the first load the file type list is still empty, so the previous type is 0 and the
    // refusal check is skipped. The default file type can be selected only after this call has
    // filled the list.
    icTplType_Click();
    SelectType(icTplFileType, TplItemRules::kDefaultFileType);
    // The default goes into m_values as well, because ShowData selects the file type from there
    // and would otherwise undo the selection just made. If the default is not offered, this stores
    // 0 and an empty code.
    m_values.fileType = SelectedType(icTplFileType);
    m_values.fileTypeCode = icTplFileType->currentIndex() < 0 ? QString() : icTplFileType->currentData(TagRole).toString();
    chkShare->setVisible(m_showShare);
}

void frmTplItem::LoadFileTypes(qint32 nTplType)
{
    // Read before clear() wipes the selection. If type 2 was selected and the new kind offers 1
    // and 2, type 2 is selected again; if it offers 1 and 3, the search fails and the first entry
    // is taken.
    const qint32 remembered = SelectedType(icTplFileType);
    icTplFileType->clear();
    for (const TplItemRules::Entry &type : m_rules.FileTypes(nTplType)) {
        icTplFileType->addItem(type.name);
        icTplFileType->setItemData(icTplFileType->count() - 1, type.type, TypeRole);
        icTplFileType->setItemData(icTplFileType->count() - 1, type.tag, TagRole);
    }
    SelectType(icTplFileType, remembered);
    if (icTplFileType->currentIndex() < 0 && icTplFileType->count() > 0)
        icTplFileType->setCurrentIndex(0);
    // Selecting in code does not emit activated, so the button state is refreshed by hand.
    icTplFileType_Click();
}

void frmTplItem::icTplType_Click()
{
    // An empty name box takes the kind's name as a suggestion; a name already there is left alone.
    if (txtName->text().trimmed().isEmpty() && icTplType->currentIndex() >= 0)
        txtName->setText(icTplType->currentText());
    const qint32 kind = SelectedType(icTplType);
    // Must be read before LoadFileTypes, which may move the selection to another type. ChooseKind
    // needs the type that was valid before the kind changed.
    const qint32 previous = SelectedType(icTplFileType);
    const TplItemRules::KindChoice choice = m_rules.ChooseKind(kind, previous, m_fileTypeSelectable);
    LoadFileTypes(kind);
    // With a fixed file type the kind has to suit the type, not the other way round. If the user
    // may choose the type, or none was selected yet, the choice made by LoadFileTypes stands.
    if (!m_fileTypeSelectable && previous != 0) {
        if (choice.refused) {
            EngineUtils::ShowErrorMsg(QStringLiteral("该文件类型不适合你所选中的模板类别，请重新选择。"));
            // The list already holds the refused kind's file types, so after going back to
            // choice.tplType it has to be loaded again before the file type can be selected in it.
            SelectType(icTplType, choice.tplType);
            LoadFileTypes(choice.tplType);
        }
        SelectType(icTplFileType, choice.fileType);
        icTplFileType_Click();
    }
}

void frmTplItem::icTplFileType_Click()
{
    // Asks the rules on each change, since the variables depend on both the file type and the
    // mode. Outside the new mode the button is unavailable in any case, because ApplyMode disables
    // the group box around it.
    cmdTplConfig->setEnabled(m_rules.VariablesAvailable(SelectedType(icTplFileType), m_mode == PCU_DIOPMODE_NEW));
}

void frmTplItem::SetMode(qint32 eMode)
{
    // Call this before SetData: ShowData ends up in icTplFileType_Click, which reads the mode to
    // decide about the variables button.
    m_mode = eMode;
    ApplyMode();
}

void frmTplItem::ApplyMode()
{
    // Starts with all options off, so each mode has to name only what it allows. Editing leaves
    // them off but keeps the text boxes writable; a mode that is neither new nor edit makes the
    // whole form read-only.
    fraTplOption->setEnabled(false);
    icTplFileType->setEnabled(false);
    cmdTplConfig->setEnabled(false);
    bool readOnly = false;
    if (m_mode == PCU_DIOPMODE_NEW) {
        fraTplOption->setEnabled(true);
        // The flag is read at this point, so SetFileTypeSelectable has to come before SetMode to
        // show its effect.
        icTplFileType->setEnabled(m_fileTypeSelectable);
        cmdTplConfig->setEnabled(true);
    } else if (m_mode != PCU_DIOPMODE_EDIT) {
        readOnly = true;
    }
    SetReadOnly(readOnly);
}

void frmTplItem::SetReadOnly(bool bReadOnly)
{
    icTplType->setEnabled(!bReadOnly);
    // The boxes are made read-only rather than disabled, so their text can still be selected and
    // copied.
    txtName->setReadOnly(bReadOnly);
    txtDesc->setReadOnly(bReadOnly);
    txtID->setReadOnly(bReadOnly);
    txtVersion->setReadOnly(bReadOnly);
    chkShare->setEnabled(!bReadOnly && m_showShare);
    cmdOK->setEnabled(!bReadOnly);
    for (QWidget *box : std::initializer_list<QWidget *>{txtName, txtDesc, txtID, txtVersion}) {
        // A read-only box keeps its normal background by itself; painting it in the window colour
        // shows that it takes no input.
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, bReadOnly ? palette().color(QPalette::Window) : QColor(Qt::white));
        box->setPalette(colours);
    }
}

bool frmTplItem::SetData(const QString &sDataXml)
{
    QString why;
    const bool read = TplItemRules::ParseRow(sDataXml, m_values, why);
    if (!read)
        EngineUtils::ShowErrorMsg(why);
    try {
        // Runs after a failed read too, so the controls match whatever m_values then holds. The
        // caller learns of the failure from the return value.
        ShowData();
    } catch (...) {
    }
    return read;
}

void frmTplItem::ShowData()
{
    SelectType(icTplType, m_values.tplType);
    // Fills the file type list for the selected kind; the stored type can only be found in it
    // afterwards. It may also put the kind's name into an empty name box, which is why the name is
    // written later.
    icTplType_Click();
    // A stored type that the list does not offer leaves the box without a selection.
    // m_values.fileType keeps the number, and outside the new mode ValidateInput and CollectInput
    // rely on that.
    SelectType(icTplFileType, m_values.fileType);
    icTplFileType_Click();
    txtName->setText(m_values.name);
    // Keeps the length handler quiet while the stored description is written, so one of 200
    // characters appears uncut.
    m_filling = true;
    // Stored with CR LF; the box shows plain line breaks.
    txtDesc->setPlainText(QString(m_values.desc).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_filling = false;
    txtID->setText(m_values.id);
    txtVersion->setText(m_values.version);
    chkShare->setChecked(m_values.shared);
    txtName->setFocus();
}

bool frmTplItem::GetData(QString &sDataXml)
{
    try {
        QString empGUID;
        QString author;
        // Creator and author are looked up only for a new row; for an edit both go to BuildRow
        // empty.
        if (m_mode == PCU_DIOPMODE_NEW && m_host) {
            empGUID = m_host->GetCurrentEmpGUID();
            m_host->QueryData(QStringLiteral("@username"), author);
        }
        sDataXml = TplItemRules::BuildRow(m_values, m_mode == PCU_DIOPMODE_NEW, empGUID, author);
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// Copies the controls into m_values. cmdOK_Click calls it after ValidateInput has passed, so
// refused input does not reach m_values.
void frmTplItem::CollectInput()
{
    m_values.name = txtName->text().trimmed();
    // The box separates lines with a bare LF; the conversion restores the CR LF form that ShowData
    // undoes.
    m_values.desc = EngineUtils::LfToCrLf(txtDesc->toPlainText().trimmed());
    m_values.id = txtID->text().trimmed();
    m_values.version = txtVersion->text().trimmed();
    m_values.tplType = SelectedType(icTplType);
    // Only a new template chooses its file type: a stored template's file stays what it is, whatever
    // the kind's list now offers.
    if (m_mode == PCU_DIOPMODE_NEW) {
        m_values.fileType = SelectedType(icTplFileType);
        m_values.fileTypeCode = icTplFileType->currentIndex() < 0 ? QString() : icTplFileType->currentData(TagRole).toString();
    }
    m_values.shared = chkShare->isChecked();
    // Generated once and then kept: if the owner refuses to store the template, the next attempt
    // sends the same GUID.
    if (m_mode == PCU_DIOPMODE_NEW && m_values.guid.isEmpty())
        m_values.guid = EngineUtils::GenerateGUID();
}

bool frmTplItem::ValidateInput()
{
    TplItemRules::Input input;
    input.guid = m_values.guid;
    input.tplType = SelectedType(icTplType);
    // An edit is checked against its stored type, as the list may show no selection for it.
    input.fileType = m_mode == PCU_DIOPMODE_NEW ? SelectedType(icTplFileType) : m_values.fileType;
    input.name = txtName->text();
    input.id = txtID->text();
    const TplItemRules::Verdict verdict =
        TplItemRules::Validate(input, [this](const QString &sID, const QString &sExcludeGUID) -> std::optional<bool> {
            // The number is checked by the owner. An error is shown here at once and answered with
            // nullopt, which keeps "could not be checked" apart from "used" and "free". Without an
            // owner the number counts as unused.
            bool used = false;
            QString error;
            if (m_events)
                m_events->CheckTplIDAction(sID, sExcludeGUID, used, error);
            if (!error.isEmpty()) {
                EngineUtils::ShowErrorMsg(error);
                return std::nullopt;
            }
            return used;
        });
    if (verdict.passed)
        return true;
    // An empty message means there is nothing more to tell the user, for instance when the number
    // check has already shown its own error.
    if (!verdict.message.isEmpty())
        EngineUtils::ShowErrorMsg(verdict.message);
    QWidget *focus = nullptr;
    switch (verdict.field) {
    case TplItemRules::Field::TplType:
        focus = icTplType;
        break;
    case TplItemRules::Field::FileType:
        focus = icTplFileType;
        break;
    case TplItemRules::Field::Name:
        focus = txtName;
        break;
    case TplItemRules::Field::ID:
        focus = txtID;
        break;
    case TplItemRules::Field::None:
        break;
    }
    // A disabled control cannot take the focus; this concerns the file type list when the type is
    // fixed.
    if (focus && focus->isEnabled()) {
        focus->setFocus();
        selectAllOf(focus);
    }
    return false;
}

void frmTplItem::cmdTplConfig_Click()
{
    try {
        auto dialog = std::make_unique<frmTplOption>(this);
        dialog->SetHostObj(m_host);
        // The configuration has to be in place before Load, because Load is what shows it in the
        // controls.
        dialog->SetData(m_values.config);
        dialog->Load();
        EngineUtils::PositionForm(dialog.get(), this);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        // The new configuration only reaches m_values here. It is stored with the rest of the row
        // when this dialog is confirmed with OK.
        if (dialog->InputOK()) {
            QString config;
            if (dialog->GetData(config))
                m_values.config = config;
        }
        dialog->Unload();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Validates, collects, builds the row and hands it to the owner, in that order. Each failure
// returns before accept(), so the dialog stays open with the input and OK can be pressed again.
void frmTplItem::cmdOK_Click()
{
    try {
        if (!ValidateInput())
            return;
        CollectInput();
        QString row;
        if (!GetData(row))
            return;
        QString error;
        if (m_mode == PCU_DIOPMODE_NEW) {
            // Nobody to store it: never report a template as saved.
            error = QStringLiteral("Failed to add data.");
            if (m_events) {
                // The preset text serves the case without an owner. With one it must be cleared
                // first, because after the call an empty string means success.
                error.clear();
                m_events->DataToAddAction(m_values.guid, row, m_groupGUID, error);
            }
        } else if (m_mode == PCU_DIOPMODE_EDIT) {
            error = QStringLiteral("更新模板数据出错，修改没有保存，请重试。");
            if (m_events) {
                error.clear();
                m_events->DataToUpdateAction(m_values.guid, row, error);
            }
        }
        if (!error.isEmpty()) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        m_bInputOK = true;
        accept();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmTplItem::cmdCancel_Click()
{
    // Closing the window by its title bar does not pass through here, but Load has already set the
    // flag to false.
    m_bInputOK = false;
    reject();
}

bool frmTplItem::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && event->type() == QEvent::FocusIn && control != icTplType) {
        // Queued: a mouse press that gave the focus would otherwise place the cursor over the selection.
        QMetaObject::invokeMethod(control, [control] { selectAllOf(control); }, Qt::QueuedConnection);
    } else if (control && event->type() == QEvent::KeyPress && control != txtDesc) {
        // txtDesc is left out above because Enter has to insert a line break there.
        const std::optional<qint32> key = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        // The kind list takes Enter only; a line box also the line feed (Ctrl+Enter).
        if (key && (*key == 13 || (*key == 10 && control != icTplType))) {
            focusNextPrevChild(true);
            // Swallows the key, so neither the control nor the dialog acts on the same Enter
            // again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
