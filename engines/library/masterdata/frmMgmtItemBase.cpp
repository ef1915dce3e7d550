// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtItemBase.h"

#include "IMgmtItemEvents.h"
#include "LibraryThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Used by the throw sites below. SetData and GetData catch the error themselves and show its
// description, while LoadCaseCatCombo lets it go on to its caller.
pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// The combo draws its texts plainly: the level becomes leading spaces, the two texts one line.
void plainTexts(QComboBox *combo)
{
    // Works in place on the texts it reads back, so it may run only once per fill; a second pass
    // would put the indent in front again. An entry "A" of level 2 becomes two full-width spaces
    // and "A"; level 0, or no level stored, leaves it unindented.
    for (int i = 0; i < combo->count(); ++i) {
        QString text = combo->itemText(i);
        text.remove(u'\r');
        const int level = combo->itemData(i, PcuDataCtrlHelper::IndentRole).toInt();
        combo->setItemText(i, QString(level, QChar(0x3000)) + text);
    }
}

// sFirst (when given) as the first entry with an empty key; nothing chosen.
void insertFirst(QComboBox *combo, const QString &first)
{
    // Runs after the fill and after plainTexts, as index 0 pushes the filled entries down by one.
    if (!first.isEmpty()) {
        combo->insertItem(0, first);
        combo->setItemData(0, QString(), PcuDataCtrlHelper::KeyRole);
        combo->setItemData(0, 0, PcuDataCtrlHelper::IndentRole);
    }
    // Qt makes the first item put into an empty combo the current one, so "nothing chosen" has to
    // be set explicitly.
    combo->setCurrentIndex(-1);
}

// Any other control, a combo for example, falls through both casts and is left alone.
void selectAllOf(QWidget *control)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        box->selectAll();
}

} // namespace

frmMgmtItemBase::frmMgmtItemBase(QWidget *parent, const QString &sCaption, const char *sAddNewIcon)
    : frmItemDialogFrame(parent, sAddNewIcon)
{
    // The title is also the caption of the error messages this class shows.
    setWindowTitle(sCaption);
}

frmMgmtItemBase::~frmMgmtItemBase() = default;

// Lists come first, so that ShowData finds the entries it selects. An exception from LoadLists
// leaves the method before the frame is loaded; one from ShowData is dropped and the dialog stays
// usable. The mode is applied here and not in the constructor because that step calls virtual
// methods of the derived dialog.
void frmMgmtItemBase::Load()
{
    LoadLists();
    LoadFrame();
    prvApplyMode();
    try {
        ShowData();
    } catch (...) {
    }
}

void frmMgmtItemBase::SetMode(qint32 eMode)
{
    // Stored before it is applied: prvApplyMode reads the member, and so may ApplyModeExtra.
    m_mode = eMode;
    prvApplyMode();
}

void frmMgmtItemBase::prvApplyMode()
{
    cmdAddNew->setVisible(m_mode == PCU_DIOPMODE_NEW);
    // Editing has to be named to be allowed, so an unknown mode locks the boxes just as viewing
    // does.
    prvLockInput(m_mode != PCU_DIOPMODE_NEW && m_mode != PCU_DIOPMODE_EDIT);
    // Comes last, so an entity can still change what the two lines above have set.
    ApplyModeExtra();
}

void frmMgmtItemBase::prvLockInput(bool bLocked)
{
    // Read-only instead of disabled keeps the text selectable for copying. A widget of another
    // class in EditBoxes gets the colour but no lock.
    for (QWidget *box : EditBoxes()) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setReadOnly(bLocked);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
            text->setReadOnly(bLocked);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, bLocked ? palette().color(QPalette::Window) : QColor(Qt::white));
        box->setPalette(colours);
    }
    // With the input locked there is nothing to save, so OK goes off with it.
    cmdOK->setEnabled(!bLocked);
}

bool frmMgmtItemBase::SetData(const QString &sDataXml)
{
    bool read = true;
    try {
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sDataXml, false, QStringLiteral("col"), &why))
            throw internalError(why);
        // The GUID is taken before the columns, so AfterRead can already ask the owner about this
        // very item. If a later step throws, the GUID and the columns read so far stay in the
        // members.
        m_sGUID = row.GetItemValueByName(QStringLiteral("_guid_"));
        ReadColumns(row);
        AfterRead();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description(), windowTitle());
        read = false;
    }
    // Runs after a failure too, so the controls match whatever the members hold now. An exception
    // in here does not change the answer.
    try {
        ShowData();
    } catch (...) {
    }
    return read;
}

bool frmMgmtItemBase::GetData(QString &sDataXml)
{
    try {
        PcuGeneralItems row;
        // Added before the entity's columns, which fixes its place at the head of the row.
        row.Add(QStringLiteral("_guid_"), m_sGUID);
        WriteColumns(row);
        QString why;
        if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw internalError(why);
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description(), windowTitle());
        return false;
    }
}

void frmMgmtItemBase::ShowMultiLine(QPlainTextEdit *cBox, const QString &sStored)
{
    // Goes through CR LF to reach one form: "a\nb" and "a\r\nb" both end as "a\nb", a single break
    // per line.
    QString text = EngineUtils::LfToCrLf(sStored);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cBox->setPlainText(text);
}

QString frmMgmtItemBase::ReadMultiLine(const QPlainTextEdit *cBox)
{
    // Trimming comes after the conversion and also takes blank lines at both ends: " a\nb \n" is
    // stored as "a\r\nb".
    return EngineUtils::LfToCrLf(cBox->toPlainText()).trimmed();
}

// The constant false lets a check end with "return FailAt(...)".
bool frmMgmtItemBase::FailAt(QWidget *cControl, const QString &sMsg)
{
    EngineUtils::ShowErrorMsg(sMsg, windowTitle());
    if (cControl && cControl->isEnabled()) {
        cControl->setFocus();
        selectAllOf(cControl);
    }
    return false;
}

std::optional<bool> frmMgmtItemBase::CheckUsed(const QString &sCheck, const QString &sValue)
{
    bool used = false;
    QString error;
    // The item's own GUID goes along so that it is not counted as another user of the value. For a
    // new item it is still empty at the first check, since PrepareRow makes it afterwards. Without
    // an owner the answer is "not used".
    if (m_events)
        m_events->CheckUsedAction(sCheck, sValue, m_sGUID, used, error);
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(error, windowTitle());
        return std::nullopt;
    }
    return used;
}

bool frmMgmtItemBase::CheckUnused(QWidget *cControl, const QString &sCheck, const QString &sValue,
                                  const QString &sUsedText)
{
    // Three outcomes: no value means the check failed and its message was already shown, so
    // nothing more is said here; true is reported at the control; false lets the save go on.
    const std::optional<bool> used = CheckUsed(sCheck, sValue);
    if (!used)
        return false;
    if (*used)
        return FailAt(cControl, sUsedText);
    return true;
}

QLabel *frmMgmtItemBase::NamedLabel(const char *sName, const QString &sText, QWidget *cBuddy, QWidget *cParent)
{
    // The parent widget owns the label and deletes it.
    auto *label = new QLabel(sText, cParent ? cParent : this);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(sName));
    label->setBuddy(cBuddy);
    return label;
}

void frmMgmtItemBase::SelectQuietly(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, const QString &sKey)
{
    // Blocked until the method returns, so handlers of the combo's change signal do not take this
    // for a choice by the user.
    const QSignalBlocker quiet(cCombo);
    if (!cFiller.ImageCombo_SelectItemByIDString(cCombo, sKey))
        cCombo->setCurrentIndex(-1);
}

void frmMgmtItemBase::WatchSingleLine(QWidget *cControl)
{
    cControl->installEventFilter(this);
}

void frmMgmtItemBase::WatchMultiLine(QPlainTextEdit *cBox)
{
    cBox->installEventFilter(this);
}

bool frmMgmtItemBase::eventFilter(QObject *watched, QEvent *event)
{
    // One filter serves both kinds of box; the key branch tells them apart by class, which leaves
    // Enter to the multi-line box.
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && event->type() == QEvent::FocusIn) {
        // Queued: a mouse press that gave the focus would otherwise place the cursor over the selection.
        QMetaObject::invokeMethod(
            control, [control] { selectAllOf(control); }, Qt::QueuedConnection);
    } else if (control && event->type() == QEvent::KeyPress && !qobject_cast<QPlainTextEdit *>(control)) {
        const std::optional<qint32> key = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        // A combo takes Enter only; a line box also the line feed (Ctrl+Enter).
        const bool moves = key && (*key == 13 || (*key == 10 && !qobject_cast<QComboBox *>(control)));
        if (moves) {
            focusNextPrevChild(true);
            // Swallowing the key keeps Enter from reaching the dialog, where it would press the
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmMgmtItemBase::LoadTreeCombo(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, const QString &sList,
                                    const QString &sValue, const QString &sTextField, const QString &sTextField2,
                                    const QString &sFirstText)
{
    QString xml;
    QString error;
    if (m_events)
        m_events->LoadListAction(sList, sValue, xml, error);
    // Tested before the combo is touched, so after a failure the old entries and the old choice
    // remain.
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(error, windowTitle());
        return false;
    }
    const QSignalBlocker quiet(cCombo);
    // An empty or unreadable list gives no entries but the first.
    cCombo->clear();
    if (!xml.isEmpty() && cFiller.LoadXml(xml)) {
        cFiller.ImageCombo_LoadHierData(cCombo, QStringLiteral("_guid_"), QStringLiteral("_pguid_"), sTextField,
                                        sTextField2, QStringLiteral("tag"));
    }
    // Indenting before the first entry is added leaves sFirstText as it was given.
    plainTexts(cCombo);
    insertFirst(cCombo, sFirstText);
    return true;
}

void frmMgmtItemBase::LoadGroupCombo(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, const QString &sTreeXml)
{
    const QSignalBlocker quiet(cCombo);
    cCombo->clear();
    if (!sTreeXml.isEmpty() && cFiller.LoadXml(sTreeXml)) {
        cFiller.ImageCombo_LoadHierData(cCombo, QStringLiteral("_guid_"), QStringLiteral("_pguid_"),
                                        QStringLiteral("_name_"), QString(), QStringLiteral("path_str"));
    }
    plainTexts(cCombo);
    const QIcon folder = cCombo->style()->standardIcon(QStyle::SP_DirIcon);
    for (int i = 0; i < cCombo->count(); ++i)
        cCombo->setItemIcon(i, folder);
    // Undoes the choice Qt made when the first group was added.
    cCombo->setCurrentIndex(-1);
}

void frmMgmtItemBase::LoadCaseCatCombo(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, qint32 nCaseTypeBit,
                                       const QString &sFirstText)
{
    QObject *object = nullptr;
    auto *lookup = HostObj() && HostObj()->QueryObject(HOID_LOOKUPDATAMGR, object)
                       ? qobject_cast<PdsLookupDataMgr *>(object)
                       : nullptr;
    // A missing host, a host without the object and an object of another class all end here.
    if (!lookup)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    QString xml;
    if (!lookup->GetLookupDataXml(QStringLiteral("s_l_case_category"), xml, QStringLiteral("index_str")))
        throw internalError(lookup->GetLastError());
    const QSignalBlocker quiet(cCombo);
    // Unlike LoadTreeCombo, an unreadable list is an error here and does not just leave the combo
    // empty.
    if (!cFiller.LoadXml(xml) ||
        !cFiller.ImageCombo_LoadData(cCombo, QStringLiteral("_guid_"), QStringLiteral("_code_"),
                                     QStringLiteral("_name_"), QStringLiteral("case_type_flag")))
        throw internalError(cFiller.GetLastError());
    // Goes backwards because removing an entry moves up those behind it.
    for (int i = cCombo->count() - 1; i >= 0; --i) {
        const QString flags = cCombo->itemData(i, PcuDataCtrlHelper::TagRole).toString();
        // With flags "6" a case kind of bit 2 keeps the entry (6 & 2 = 2) and one of bit 1 removes
        // it (6 & 1 = 0). Flags that read as 0 serve no kind.
        if ((EngineUtils::StrToLong(flags, 0) & nCaseTypeBit) == 0)
            cCombo->removeItem(i);
    }
    plainTexts(cCombo);
    insertFirst(cCombo, sFirstText);
}

void frmMgmtItemBase::AfterAddNew()
{
    // PrepareRow makes a GUID only while m_sGUID is empty, so the next item gets one of its own
    // only if it is empty by then.
    ClearData();
    ShowData();
}

bool frmMgmtItemBase::PrepareRow(QString &sDataXml)
{
    // Checked before CollectInput, so refused input never reaches the members.
    if (!ValidateInput())
        return false;
    CollectInput();
    // Made once: a refused save sends the same item again, and the checks then leave it out.
    if (m_sGUID.isEmpty() && m_mode == PCU_DIOPMODE_NEW)
        m_sGUID = EngineUtils::GenerateGUID();
    return GetData(sDataXml);
}

void frmMgmtItemBase::SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg)
{
    // Without an owner sErrMsg stays as the caller passed it.
    if (!m_events)
        return;
    if (bAdd)
        m_events->DataToAddAction(m_sGUID, sDataXml, sErrMsg);
    else
        m_events->DataToUpdateAction(m_sGUID, sDataXml, sErrMsg);
}

void frmMgmtItemBase::ShowError(const QString &sMsg) const
{
    EngineUtils::ShowErrorMsg(sMsg, windowTitle());
}
