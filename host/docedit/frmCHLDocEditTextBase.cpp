// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDocEditTextBase.h"

#include "DocEditTextFile.h"

#include "HostThisUtils.h"

#include "IPelkDocEditHandler.h"

#include "PelkError.h"

#include <QtWidgets/QPushButton>

namespace {

// Runs the common part of an edit window and reaches the edit box only through the subclass's
// virtual methods. LoadDocument fills the box and clears the modified flag; from then on
// EditChanged sets it, which enables the two save buttons. SaveDoc writes the file first, then
// passes it to the handler, and clears the flag after both. QueryClose reads the same flag to
// decide whether to ask.
constexpr int kMargin = 4;
constexpr int kButtonWidth = 132;
constexpr int kButtonHeight = 23;
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;

const QString kLoadError = QStringLiteral("载入文本文件出错。");
const QString kDiscardQuestion = QStringLiteral("该文档已经被修改，确定放弃你所作的修改吗？");
// A handler that refuses without saying why has still not stored the document.
const QString kNotHandedBack = QStringLiteral("文档没有能够交回保存。");

} // namespace

frmCHLDocEditTextBase::frmCHLDocEditTextBase(const QString &sClassName, const QString &sCaption, QWidget *parent)
    : frmDocEditBase(sClassName, sCaption, parent)
{
    const auto button = [this](const char *name, const QString &text) {
        auto *cmd = new QPushButton(text, this);
        cmd->setObjectName(QString::fromLatin1(name));
        return cmd;
    };
    cmdSave = button("cmdSave", QStringLiteral("保存文档(&S)"));
    cmdSaveAndClose = button("cmdSaveAndClose", QStringLiteral("保存文档并关闭(&X)"));
    cmdCancel = button("cmdCancel", QStringLiteral("取消文档编辑"));
    // The design size, widened only when a caption would not fit in it.
    int width = kButtonWidth;
    int height = kButtonHeight;
    for (QPushButton *cmd : {cmdSave, cmdSaveAndClose, cmdCancel}) {
        // With width hints of 120, 160 and 110 the start value 132 grows to 160, and all three
        // buttons get it.
        width = qMax(width, cmd->sizeHint().width());
        height = qMax(height, cmd->sizeHint().height());
    }
    for (QPushButton *cmd : {cmdSave, cmdSaveAndClose, cmdCancel})
        cmd->setFixedSize(width, height);
    setMinimumSize(kMinWidth, kMinHeight);
    connect(cmdSave, &QPushButton::clicked, this, &frmCHLDocEditTextBase::cmdSave_Click);
    connect(cmdSaveAndClose, &QPushButton::clicked, this, &frmCHLDocEditTextBase::cmdSaveAndClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCHLDocEditTextBase::CloseWindow);
    // Called directly, since the virtual UpdateState would not reach a subclass's override while
    // this constructor runs.
    UpdateButtons();
}

frmCHLDocEditTextBase::~frmCHLDocEditTextBase() = default;

void frmCHLDocEditTextBase::SetOption(const PcuGeneralItems &cOptions)
{
    frmDocEditBase::SetOption(cOptions);
    SetDocumentName(Options().GetItemValueByName(QStringLiteral("filename")));
}

int frmCHLDocEditTextBase::EditTop() const
{
    return kMargin;
}

void frmCHLDocEditTextBase::UpdateState()
{
    UpdateButtons();
}

void frmCHLDocEditTextBase::EditChanged()
{
    SetModified(true);
}

void frmCHLDocEditTextBase::SetModified(bool bModified)
{
    m_bModified = bModified;
    UpdateState();
}

void frmCHLDocEditTextBase::UpdateButtons()
{
    cmdSave->setEnabled(m_bModified);
    cmdSaveAndClose->setEnabled(m_bModified);
}

void frmCHLDocEditTextBase::LoadDocument()
{
    SetEditReadOnly(ReadOnly());
    // No message box here: the throw carries the failure to StartDocEdit, which reports it through
    // the error object.
    if (!LoadDocFile(FileName(), false))
        throw pelk::Error(pelk::ErrorNumber::Internal, kLoadError);
    // The load itself raised the change notification.
    SetModified(false);
}

bool frmCHLDocEditTextBase::LoadDocFile(const QString &sFileName, bool bMessages)
{
    try {
        ReadDocFile(sFileName);
        return true;
    } catch (const pelk::Error &error) {
        if (bMessages)
            phost::ThisUtils::ShowErrorMsg(error.description());
    }
    return false;
}

bool frmCHLDocEditTextBase::prvWriteDocFile(const QString &sFileName)
{
    try {
        // DocumentBytes finishes before WriteWithBackup is entered, so a text that fails to encode
        // throws while the file is still untouched.
        phost::DocEditTextFile::WriteWithBackup(sFileName, DocumentBytes());
        return true;
    } catch (const pelk::Error &error) {
        phost::ThisUtils::ShowErrorMsg(error.description());
    }
    return false;
}

bool frmCHLDocEditTextBase::SaveDoc()
{
    if (!ConfirmSave())
        return false;
    if (!prvWriteDocFile(FileName()))
        return false;
    QString error;
    try {
        // Fetched anew for each save, because Handler() turns null once the engine has dropped its
        // handler.
        IPelkDocEditHandler *handler = Handler();
        if (!handler)
            throw pelk::Error(pelk::ErrorNumber::Internal, kNotHandedBack);
        if (!handler->SaveDocument(FileName(), true)) {
            // Throws the handler's own error if it has one; the next line covers a return without
            // a throw.
            handler->RaiseLastError();
            throw pelk::Error(pelk::ErrorNumber::Internal, kNotHandedBack);
        }
    } catch (const pelk::Error &raised) {
        error = raised.description();
    } catch (...) {
        error = kNotHandedBack;
    }
    if (!error.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(error);
        return false;
    }
    SetModified(false);
    return true;
}

void frmCHLDocEditTextBase::cmdSave_Click()
{
    if (!SaveDoc())
        return;
    UpdateState();
    ThisUtils::ShowInfoMsg(QStringLiteral("文档保存成功。"));
}

void frmCHLDocEditTextBase::cmdSaveAndClose_Click()
{
    if (!SaveDoc())
        return;
    UpdateState();
    // The flag is clear by now, so QueryClose lets the window go without its question.
    CloseWindow();
}

bool frmCHLDocEditTextBase::QueryClose()
{
    return !m_bModified || ThisUtils::ShowYesNoMsg(kDiscardQuestion, QString(), true);
}

void frmCHLDocEditTextBase::resizeEvent(QResizeEvent *event)
{
    frmDocEditBase::resizeEvent(event);
    Layout();
}

void frmCHLDocEditTextBase::Layout()
{
    if (isMinimized())
        return;
    // A smaller window is laid out as if it had the minimum size.
    const int w = qMax(kMinWidth, width());
    const int h = qMax(kMinHeight, height());
    // Comes before EditTop is asked, so an editor can derive that top from what it has just
    // placed.
    LayoutTopEdge(w);
    // The buttons run leftwards from the right corner. At 600 x 400 with buttons of 132 x 23, top
    // is 400 - 4 - 23 = 373 and the x values are 464, 328 and 192.
    const int top = h - kMargin - cmdCancel->height();
    cmdCancel->move(w - kMargin - cmdCancel->width(), top);
    cmdSaveAndClose->move(cmdCancel->x() - kMargin - cmdSaveAndClose->width(), top);
    cmdSave->move(cmdSaveAndClose->x() - kMargin - cmdSave->width(), top);
    if (QWidget *edit = EditBox()) {
        const int editTop = EditTop();
        // In the same window the box is 592 wide and 373 - 4 - 4 = 365 high. The qMax stops a tall
        // top edge from giving a negative height.
        edit->setGeometry(kMargin, editTop, w - 2 * kMargin, qMax(0, top - kMargin - editTop));
    }
}
