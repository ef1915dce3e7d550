// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucCaseInput.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PdsCaseViewRight.h"

#include "IPdaeDataAccess.h"
#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PelkError.h"
#include "ThisUtils.h"
#include "mduPelk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

// Lets the user name a case by number or through a find window, and keeps the GUID, number and row
// XML of the case that was found. Typed text, a picked case and the setters all end in LoadCase,
// which empties the held values, asks QueryCaseRow for the row and signals the outcome. While the
// user edits, the text and the held case can differ until a focus-out or CheckInputData looks the
// text up. Lookups need a host, so SetHostObj has to come first.
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kTypedCaseUnknown = QStringLiteral("您输入的卷宗编号不存在。");
constexpr int kButtonWidth = 28;
constexpr int kMinimumWidth = 80;
constexpr int kGap = 3;

[[noreturn]] void fail(const QString &sText)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sText);
}

} // namespace

PucCaseInput::PucCaseInput(QWidget *parent)
    : QWidget(parent),
      m_err(std::make_unique<PcuErrObject>()),
      m_txtCaseID(new QLineEdit(this)),
      m_cmdFindCase(new QPushButton(QStringLiteral("…"), this))
{
    m_txtCaseID->setObjectName(QStringLiteral("txtCaseID"));
    m_cmdFindCase->setObjectName(QStringLiteral("cmdFindCase"));
    // Clicking the button must not take the focus from the text: the typed number goes to the find
    // window rather than being looked up first.
    m_cmdFindCase->setFocusPolicy(Qt::NoFocus);
    m_cmdFindCase->setToolTip(QStringLiteral("查找卷宗"));
    setFocusProxy(m_txtCaseID);
    m_txtCaseID->installEventFilter(this);
    connect(m_cmdFindCase, &QPushButton::clicked, this, &PucCaseInput::FindCase);
    setMinimumSize(minimumSizeHint());
}

PucCaseInput::~PucCaseInput()
{
    m_txtCaseID->removeEventFilter(this);
}

QString PucCaseInput::GetLastError() const
{
    return m_err->GetErrorMsg();
}

void PucCaseInput::SetHostObj(IPelkHost *cHObj)
{
    m_host = cHObj;
}

// When the lookup fails the held number is empty, so ShowCaseID blanks the box. Setting the text
// starts no second lookup, because lookups hang on focus and not on text changes.
bool PucCaseInput::SetCaseGUID(const QString &sGUID)
{
    const bool found = LoadCase(sGUID, {}, true);
    ShowCaseID();
    return found;
}

bool PucCaseInput::SetCaseID(const QString &sID)
{
    const bool found = LoadCase({}, sID, true);
    ShowCaseID();
    return found;
}

QString PucCaseInput::CaseGUID() const
{
    return m_caseGUID;
}

QString PucCaseInput::CaseID() const
{
    return m_caseID;
}

QString PucCaseInput::CaseDataItem() const
{
    return m_caseData;
}

bool PucCaseInput::Enabled() const
{
    return isEnabled();
}

void PucCaseInput::SetEnabled(bool bEnabled)
{
    setEnabled(bEnabled);
    m_txtCaseID->setEnabled(bEnabled);
    // A locked input keeps its find button off even when it is enabled again.
    m_cmdFindCase->setEnabled(bEnabled && !m_locked);
}

void PucCaseInput::SetLocked(bool bLocked)
{
    m_locked = bLocked;
    m_txtCaseID->setReadOnly(bLocked);
    m_cmdFindCase->setEnabled(!bLocked);
}

// For callers that need the case while the box still has the focus. The lookup is repeated on each
// call, even for unchanged text.
void PucCaseInput::CheckInputData()
{
    CommitCaseText();
}

void PucCaseInput::ApplySkin(IPelkSkin *cISkin)
{
    if (!cISkin)
        return;
    const QIcon icon = cISkin->GetSmallIcon(QStringLiteral("btn.file.gif"), QStringLiteral("@pic"));
    if (!icon.isNull()) {
        m_cmdFindCase->setIcon(icon);
        m_cmdFindCase->setText({});
    }
}

QLineEdit *PucCaseInput::CaseIdEdit() const
{
    return m_txtCaseID;
}

QPushButton *PucCaseInput::FindButton() const
{
    return m_cmdFindCase;
}

QSize PucCaseInput::sizeHint() const
{
    return {251, m_txtCaseID->sizeHint().height()};
}

QSize PucCaseInput::minimumSizeHint() const
{
    return {kMinimumWidth, m_txtCaseID->sizeHint().height()};
}

bool PucCaseInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtCaseID) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->text() == u'\n') {
                // Enter moves on like Tab, and leaving the box looks the number up.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // The Tab passes this same filter, matches none of the tests above and so reaches
                // the line edit, which moves the focus. Returning true keeps Enter from a
                // surrounding dialog, whose default button it could press.
                QCoreApplication::sendEvent(m_txtCaseID, &tab);
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // Queued, because a mouse click sets the caret after the focus has arrived and would
            // undo a selection made at once.
            QMetaObject::invokeMethod(m_txtCaseID, &QLineEdit::selectAll, Qt::QueuedConnection);
            break;
        case QEvent::FocusOut: {
            // The box's own menu and another window taking the focus do not leave the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // The focus widget is already the new one when this event arrives. The button takes no
            // focus by click or Tab, so the last test matters for focus given in code.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                QApplication::focusWidget() != m_cmdFindCase)
                CommitCaseText();
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PucCaseInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Below 80 pixels the children keep their places and are clipped. At a width of 251 the button
    // starts at 223 and the text is 220 wide, which leaves the gap of 3.
    const int w = qMax(width(), kMinimumWidth);
    const int h = m_txtCaseID->sizeHint().height();
    m_cmdFindCase->setGeometry(w - kButtonWidth, 0, kButtonWidth, h);
    m_txtCaseID->setGeometry(0, 0, w - kButtonWidth - kGap, h);
}

// Empties the held case before the query, so a failure leaves nothing of the old case behind. Two
// empty keys clear it without a signal. bShowErrors governs just the not-found message;
// QueryCaseRow shows its own errors either way.
bool PucCaseInput::LoadCase(const QString &sGUID, const QString &sID, bool bShowErrors)
{
    m_err->Clear();
    // Noted before the clearing, so that looking up the same case again refreshes the row without
    // a signal.
    const QString noted = m_caseGUID;
    ClearCaseData();
    if (sGUID.isEmpty() && sID.isEmpty())
        return false;
    const std::unique_ptr<PcuGeneralItems> row = QueryCaseRow(sGUID, sID);
    QString rowXml;
    if (!row || !row->Save(rowXml, QStringLiteral("row"), QStringLiteral("col"))) {
        m_err->SetError2(-1, kCaseNotFound);
        if (bShowErrors)
            ThisUtils::ShowErrorMsg(m_err->GetErrorMsg());
        Q_EMIT CaseDataChanged(m_caseGUID, m_caseID, m_caseData);
        return false;
    }
    m_caseGUID = row->GetItemValueByName(QStringLiteral("_guid_"));
    m_caseID = row->GetItemValueByName(QStringLiteral("case_id"));
    m_caseData = rowXml;
    if (m_caseGUID != noted)
        Q_EMIT CaseDataChanged(m_caseGUID, m_caseID, m_caseData);
    return true;
}

// Fetches the row by GUID or, when that is empty, by number. Null stands for an unknown case, a
// refused one and an error alike; errors are caught and shown here.
std::unique_ptr<PcuGeneralItems> PucCaseInput::QueryCaseRow(const QString &sGUID, const QString &sID)
{
    try {
        PcuGeneralItems params;
        QString function;
        if (!sGUID.isEmpty()) {
            params.Add(QStringLiteral("guid"), sGUID);
            function = QStringLiteral("case.getcaseinfobyguid");
        } else if (!sID.isEmpty()) {
            params.Add(QStringLiteral("caseid"), sID);
            function = QStringLiteral("case.getcaseinfobyid");
        } else {
            return nullptr;
        }
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        QObject *object = nullptr;
        m_host->QueryObject(HOID_PDAENGINE, object);
        auto *data = qobject_cast<IPdaeDataAccess *>(object);
        if (!data)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        QString rowXml;
        if (!data->SimpleGetDataItem(function, &params, rowXml, true))
            fail(data->GetLastError());
        if (rowXml.trimmed().isEmpty())
            return nullptr;
        auto row = std::make_unique<PcuGeneralItems>();
        QString parseError;
        if (!row->Parse(rowXml, false, {}, &parseError))
            fail(parseError);
        // A case the user may not look at is answered as an unknown one.
        QString userGUID;
        m_host->QueryData(QStringLiteral("@userguid"), userGUID);
        // Checked after the row is parsed, since a lookup by number learns the GUID from the row.
        if (!PdsCaseViewRight::HasViewRight(data, userGUID, row->GetItemValueByName(QStringLiteral("_guid_"))))
            return nullptr;
        return row;
    } catch (const pelk::Error &error) {
        if (!error.description().trimmed().isEmpty())
            ThisUtils::ShowErrorMsg(error.description());
    } catch (const std::exception &error) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
    }
    return nullptr;
}

// Empty text drops the held case without signal or message. An unknown number drops it too, but
// LoadCase signals that and the typed text stays in the box. The message of LoadCase is off
// because the one shown here speaks of the typed number.
void PucCaseInput::CommitCaseText()
{
    const QString text = m_txtCaseID->text().trimmed();
    if (text.isEmpty()) {
        ClearCaseData();
        return;
    }
    if (LoadCase({}, text, false))
        ShowCaseID();
    else
        ThisUtils::ShowErrorMsg(kTypedCaseUnknown);
}

// Passes the typed text to the find command and takes the case number from row 1 of the answer.
// The number then goes through CommitCaseText, so a picked case meets the same view-right check as
// a typed one. An empty answer, no row or no number leaves the text and the held case as they
// were.
void PucCaseInput::FindCase()
{
    try {
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems options;
        options.Add(QStringLiteral("data"), m_txtCaseID->text().trimmed(), QStringLiteral("data"));
        options.Add(QStringLiteral("field"), QStringLiteral("id"), QStringLiteral("data"));
        const QString cmdXml = mduPelk::GenerateCmdXml(QStringLiteral("case.find"), &options);
        QVariant result;
        if (!m_host->RunCmd(cmdXml, &result, OwnerWindow()))
            fail(m_host->GetLastError());
        const QString resultXml = result.toString();
        if (resultXml.trimmed().isEmpty())
            return;
        PcuDataset dataset;
        if (!dataset.AddData(QStringLiteral("D"), resultXml))
            fail(QStringLiteral("查找卷宗的结果无法读取。"));
        const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), 1);
        if (!row)
            return;
        const QString caseID = row->GetItemValueByName(QStringLiteral("case_id"));
        if (caseID.isEmpty())
            return;
        m_txtCaseID->setText(caseID);
        CommitCaseText();
    } catch (const pelk::Error &error) {
        ThisUtils::ShowErrorMsg(error.description());
    } catch (const std::exception &error) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void PucCaseInput::ShowCaseID()
{
    m_txtCaseID->setText(m_caseID);
}

void PucCaseInput::ClearCaseData()
{
    m_caseGUID.clear();
    m_caseID.clear();
    m_caseData.clear();
}

// Finds the owner to pass to RunCmd. Inside an MDI subwindow the answer is null, where window()
// would give the top-level window around it. An input that is itself a window has no owner either.
QWidget *PucCaseInput::OwnerWindow() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w))
            return nullptr;
    }
    QWidget *owner = window();
    return owner == this ? nullptr : owner;
}
