// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucBlockTextInput.h"

#include "PcuAnsiText.h"
#include "PelkMessage.h"
#include "PucBlockTextInputDocx.h"
#include "PucSkinUtils.h"
#include "ThisUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QStringDecoder>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// Runs a multi-line text box with Save, Load and Clear buttons and a character count. Text enters
// by typing, through SetText, or from a file by way of LoadFile, which picks a reader by suffix
// and hands the result to SetText. Changes in the document reach prvContentsChange, which enforces
// the length limit, and prvChangeUpdate, which refreshes the count and the Clear button. The flag
// m_bCutting tells prvContentsChange to stay out while the code itself changes the text. Setters
// that affect the arrangement end in prvLayout, which places the children by hand without a Qt
// layout.
constexpr int buttonWidth = 72;
constexpr int buttonHeight = 22;
// The default background: the system's button face.
constexpr qint32 defaultBackColor = qint32(0x8000000F);

// Removes each CR, which turns CR LF into LF: "a\r\nb" becomes "a\nb". A CR standing alone
// disappears and leaves no break behind.
QString withoutCr(const QString &sText)
{
    QString s = sText;
    s.remove(u'\r');
    return s;
}

// UTF-8 when marked by its BOM or when every byte sequence is valid UTF-8, else GB18030.
QString decodeText(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    // A BOM settles the question: the rest is read as UTF-8 even if some bytes are invalid, and
    // GB18030 is not tried.
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    // Stateless makes an incomplete sequence at the end of the data count as an error; otherwise
    // the decoder would wait for more bytes. Example: the bytes D6 D0 are invalid as UTF-8,
    // because D0 cannot continue a sequence, so they are read as GB18030. Plain ASCII passes as
    // UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return pcu::fromGb18030(bytes);
}

void showReadError(const QString &sDescription)
{
    // Without a description no box appears; the caller still reports the failure through its
    // return value.
    if (sDescription.isEmpty())
        return;
    pelk::showMessage({pelk::MessageIcon::Error,
                       QStringLiteral("打开所选文件出现下列错误：") + QStringLiteral("\n\n") + sDescription,
                       QStringLiteral("错误"), pelk::MessageButtons::Ok, 1});
}

bool readTextFile(const QString &sPath, QString &sText)
{
    sText.clear();
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly)) {
        showReadError(file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure value of its own and returns whatever it got, so the file's error
    // state has to be asked before the bytes are used.
    if (file.error() != QFileDevice::NoError) {
        showReadError(file.errorString());
        return false;
    }
    sText = decodeText(bytes);
    return true;
}

} // namespace

// Order matters here: the children exist first, then the signals are connected, and only then the
// setters run, since they touch the box, the buttons and the labels. SetText with empty text
// brings the count to 0 and disables Clear.
PucBlockTextInput::PucBlockTextInput(QWidget *parent)
    : QWidget(parent)
    , txtInput(new QPlainTextEdit(this))
    , cmdSave(new QPushButton(QStringLiteral("保存"), this))
    , cmdLoad(new QPushButton(QStringLiteral("读取..."), this))
    , cmdClear(new QPushButton(QStringLiteral("清除"), this))
    , lblLen(new QLabel(this))
    , lblLenTitle(new QLabel(QStringLiteral("字数："), this))
    , m_nBackColor(defaultBackColor)
{
    txtInput->setObjectName(QStringLiteral("txtInput"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    lblLen->setObjectName(QStringLiteral("lblLen"));
    lblLenTitle->setObjectName(QStringLiteral("lblLenTitle"));
    // Tab moves on to the buttons instead of entering a tab character, so the keyboard can leave
    // the box.
    txtInput->setTabChangesFocus(true);
    for (QPushButton *button : {cmdSave, cmdLoad, cmdClear})
        button->resize(buttonWidth, buttonHeight);
    setTabOrder(txtInput, cmdSave);
    setTabOrder(cmdSave, cmdLoad);
    setTabOrder(cmdLoad, cmdClear);
    // prvLayout reads the title's width and height but never sets them, so they have to be right
    // from here on.
    lblLenTitle->adjustSize();
    // Labels stay under the buttons where a small control makes them meet.
    lblLen->lower();
    lblLenTitle->lower();

    // The limit needs the position and the number of characters added, which contentsChange
    // carries and textChanged does not.
    connect(txtInput->document(), &QTextDocument::contentsChange, this, &PucBlockTextInput::prvContentsChange);
    connect(txtInput, &QPlainTextEdit::textChanged, this, &PucBlockTextInput::prvChangeUpdate);
    connect(cmdSave, &QPushButton::clicked, this, &PucBlockTextInput::SaveButtonClicked);
    connect(cmdLoad, &QPushButton::clicked, this, &PucBlockTextInput::prvLoadClicked);
    connect(cmdClear, &QPushButton::clicked, this, &PucBlockTextInput::prvClearClicked);

    SetBackColor(m_nBackColor);
    SetShowSaveButton(false);
    SetText({});
    resize(315, 198);
}

// The widgets were created with this control as parent, so Qt deletes them.
PucBlockTextInput::~PucBlockTextInput() = default;

qint32 PucBlockTextInput::BackColor() const
{
    return m_nBackColor;
}

// Keeps the number as given, for BackColor to return, and converts it for the palette only.
void PucBlockTextInput::SetBackColor(qint32 nColor)
{
    m_nBackColor = nColor;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, PucSkinUtils::ColorOf(nColor));
    setPalette(pal);
    // A plain child widget does not paint its own Window colour unless this is on.
    setAutoFillBackground(true);
}

void PucBlockTextInput::SetMaxLength(qint32 nMaxLen)
{
    if (nMaxLen >= 0)
        m_nMaxLen = nMaxLen;
}

qint32 PucBlockTextInput::MaxLength() const
{
    return m_nMaxLen;
}

bool PucBlockTextInput::ShowSaveButton() const
{
    return m_bShowSaveButton;
}

void PucBlockTextInput::SetShowSaveButton(bool bShow)
{
    m_bShowSaveButton = bShow;
    cmdSave->setVisible(bShow);
    // Showing a button does not unlock a read-only text.
    cmdSave->setEnabled(txtInput->isEnabled() && !m_bReadOnly);
    prvLayout();
}

bool PucBlockTextInput::ShowLoadButton() const
{
    return m_bShowLoadButton;
}

void PucBlockTextInput::SetShowLoadButton(bool bShow)
{
    m_bShowLoadButton = bShow;
    cmdLoad->setVisible(bShow);
    // Showing a button does not unlock a read-only text.
    cmdLoad->setEnabled(txtInput->isEnabled() && !m_bReadOnly);
    // Load's place is given up when it is hidden: prvLayout moves Save, and in a column Clear as
    // well, into the gap.
    prvLayout();
}

bool PucBlockTextInput::ShowWordCount() const
{
    return m_bShowWordCount;
}

void PucBlockTextInput::SetShowWordCount(bool bShow)
{
    m_bShowWordCount = bShow;
    for (QLabel *label : {lblLen, lblLenTitle}) {
        label->setVisible(bShow);
        label->setEnabled(txtInput->isEnabled());
    }
    prvLayout();
}

qint32 PucBlockTextInput::ButtonPosition() const
{
    return m_eButtonPos;
}

void PucBlockTextInput::SetButtonPosition(qint32 eButtonPos)
{
    m_eButtonPos = eButtonPos;
    // The least size differs between a row and a column of buttons, so a surrounding layout must
    // ask for minimumSizeHint again.
    updateGeometry();
    prvLayout();
}

bool PucBlockTextInput::Enabled() const
{
    // The box stands for the whole group. Qt also answers false here while a parent of the box is
    // disabled.
    return txtInput->isEnabled();
}

void PucBlockTextInput::SetEnabled(bool bEnabled)
{
    // The list type is spelled out because the elements are pointers to different classes, from
    // which the compiler cannot deduce one.
    for (QWidget *w : std::initializer_list<QWidget *>{txtInput, cmdLoad, cmdClear, cmdSave, lblLenTitle, lblLen})
        w->setEnabled(bEnabled);
}

// The buttons become usable only if the text is editable and the box enabled; Clear also needs
// something to clear.
void PucBlockTextInput::SetReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    txtInput->setReadOnly(bReadOnly);
    const bool bEditable = !bReadOnly && txtInput->isEnabled();
    cmdLoad->setEnabled(bEditable);
    cmdSave->setEnabled(bEditable);
    cmdClear->setEnabled(bEditable && !txtInput->document()->isEmpty());
}

QString PucBlockTextInput::Text() const
{
    return withoutCr(txtInput->toPlainText());
}

void PucBlockTextInput::SetText(const QString &sText)
{
    // CRs go before the length is measured, so that a CR LF pair counts once. With a limit of 3,
    // "a\r\nbc" first becomes "a\nbc", four characters, and is then cut to "a\nb".
    QString s = withoutCr(sText);
    if (m_nMaxLen > 0 && s.size() > m_nMaxLen)
        s.truncate(m_nMaxLen);
    {
        // A text given by the window is cut above, not refused as typing would be.
        const QScopedValueRollback<bool> cutting(m_bCutting, true);
        txtInput->setPlainText(s);
    }
    prvChangeUpdate();
}

// nMaxLen is a limit for this call alone and independent of MaxLength. With 10, ten characters
// pass and eleven fail.
bool PucBlockTextInput::GetText(QString &sText, qint32 nMaxLen, bool bShowLenExceedError) const
{
    sText = Text();
    if (nMaxLen > 0 && sText.size() > nMaxLen) {
        if (bShowLenExceedError) {
            ThisUtils::ShowErrorMsg(QStringLiteral("您输入的文本超过限定的长度，请调整至") + QString::number(nMaxLen)
                                    + QStringLiteral("个字以内。"));
        }
        sText.clear();
        return false;
    }
    return true;
}

void PucBlockTextInput::ApplySkin(IPelkSkin *)
{
}

bool PucBlockTextInput::LoadFile(const QString &sPath)
{
    // The suffix is what follows the last dot, in lower case, so "a.b.DOCX" is read as a Word
    // document.
    const QString suffix = QFileInfo(sPath).suffix().toLower();
    QString sText;
    if (suffix == QLatin1String("doc")) {
        QString sError;
        if (!PucReadDocText(sPath, sText, sError)) {
            showReadError(sError);
            return false;
        }
    } else if (suffix == QLatin1String("docx")) {
        QString sError;
        if (!PucReadDocxText(sPath, sText, sError)) {
            showReadError(sError);
            return false;
        }
    } else if (!readTextFile(sPath, sText)) {
        return false;
    }
    // Reached only after a successful read, which is why a failed one leaves the box as it was. A
    // file longer than MaxLength is cut here without a message.
    SetText(sText);
    return true;
}

void PucBlockTextInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

// Runs after changes by the user and by SetText alike, so the count and the Clear button follow
// the text whatever its source.
void PucBlockTextInput::prvChangeUpdate()
{
    const qsizetype n = txtInput->toPlainText().size();
    lblLen->setText(QString::number(n));
    // The row arrangement only moves this label, so its width has to be fitted to the digits here.
    lblLen->adjustSize();
    cmdClear->setEnabled(n >= 1 && txtInput->isEnabled() && !m_bReadOnly);
}

void PucBlockTextInput::prvContentsChange(int nPosition, int, int nAdded)
{
    // Leaves early for the code's own changes, when there is no limit, and for pure deletions,
    // which cannot exceed it.
    if (m_bCutting || m_nMaxLen <= 0 || nAdded <= 0)
        return;
    // Typing or pasting beyond the limit keeps only what fits of the inserted text.
    const int nLength = txtInput->document()->characterCount() - 1;
    // The document counts one closing separator that is not text, hence the 1 taken off above.
    // Example with limit 10: pasting 5 characters at position 3 into a text of 8 gives length 13
    // and an excess of min(5, 3) = 3. The minimum protects text that was already too long when the
    // limit was set: only inserted characters are ever removed.
    const int nExcess = std::min(nAdded, nLength - m_nMaxLen);
    if (nExcess <= 0)
        return;
    // Removing text sends contentsChange again; the flag makes that nested call return at once.
    const QScopedValueRollback<bool> cutting(m_bCutting, true);
    QTextCursor cursor(txtInput->document());
    // Selects the end of the insertion, in the example from 3 + 5 - 3 = 5 to 8. The first two
    // pasted characters stay, and so does the old text behind them.
    cursor.setPosition(nPosition + nAdded - nExcess);
    cursor.setPosition(nPosition + nAdded, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void PucBlockTextInput::prvClearClicked()
{
    // Text made only of white space is cleared without asking.
    if (!txtInput->toPlainText().trimmed().isEmpty()) {
        const pelk::MessageAnswer answer =
            pelk::showMessage({pelk::MessageIcon::Warning, QStringLiteral("您确实要清除输入的所有内容吗？          "),
                               QStringLiteral("警告"), pelk::MessageButtons::YesNo, 2});
        if (answer != pelk::MessageAnswer::Yes)
            return;
    }
    SetText({});
    // Emptying the text has disabled Clear, which can no longer hold the focus, so typing can go
    // on in the box.
    txtInput->setFocus();
}

void PucBlockTextInput::prvLoadClicked()
{
    // Legacy Word documents are offered only where LibreOffice can convert them.
    const QString word = PucCanReadDoc() ? QStringLiteral("Microsoft Word文档(*.docx *.DOCX *.doc *.DOC)")
                                         : QStringLiteral("Microsoft Word文档(*.docx *.DOCX)");
    // The patterns name both letter cases because file name matching is case-sensitive on some
    // platforms.
    const QString sPath = QFileDialog::getOpenFileName(
        this, {}, {}, QStringLiteral("文本文件(*.txt *.TXT);;") + word + QStringLiteral(";;所有文件(*)"));
    // An empty path means the dialog was cancelled.
    if (sPath.isEmpty())
        return;
    LoadFile(sPath);
}

QSize PucBlockTextInput::minimumSizeHint() const
{
    return prvLeastSize();
}

// With buttons of 72 by 22 this gives 2 * (72 + 3) = 150 by 31 for a row and 2 * (72 + 4) = 152 by
// 27 for a column.
QSize PucBlockTextInput::prvLeastSize() const
{
    const int cw = cmdClear->width();
    const int ch = cmdClear->height();
    const int gy = 5;
    const bool bRow = m_eButtonPos == PBP_TOP || m_eButtonPos == PBP_BOTTOM;
    const int gx = bRow ? 3 : 4;
    return {2 * (cw + gx), bRow ? ch + gy + 4 : ch + gy};
}

void PucBlockTextInput::prvLayout()
{
    // Clear's size is the measure for the whole arrangement, which is why Clear is only moved
    // below and never resized.
    const int cw = cmdClear->width();
    const int ch = cmdClear->height();
    const int L = m_bShowLoadButton ? 1 : 0;
    const int gy = 5;
    const bool bRow = m_eButtonPos == PBP_TOP || m_eButtonPos == PBP_BOTTOM;
    const int gx = bRow ? 3 : 4;
    const QSize least = prvLeastSize();
    // A control smaller than the least size is laid out as if it had that size, which keeps the
    // box from getting a negative width or height.
    const int W = std::max(width(), least.width());
    const int H = std::max(height(), least.height());

    switch (m_eButtonPos) {
    case PBP_LEFT:
    case PBP_RIGHT: {
        const bool bLeft = m_eButtonPos == PBP_LEFT;
        const int x = bLeft ? 0 : W - cw;
        txtInput->setGeometry(bLeft ? cw + gx : 0, 0, W - gx - cw, H);
        cmdLoad->setGeometry(x, 0, cw, ch);
        // L is 1 or 0. With Load shown, Clear stands at 22 + 5 = 27 and Save at 54; without it
        // they move up to 0 and 27.
        cmdClear->move(x, L * (ch + gy));
        cmdSave->move(x, cmdClear->y() + ch + gy);
        lblLenTitle->move(cmdSave->x(), H - lblLenTitle->height());
        // The count gets what the title leaves of the button column's width, and never less than
        // nothing.
        lblLen->setGeometry(lblLenTitle->x() + lblLenTitle->width(), lblLenTitle->y(),
                            std::max(0, cmdSave->width() - lblLenTitle->width()), lblLenTitle->height());
        break;
    }
    case PBP_TOP:
    case PBP_BOTTOM: {
        const bool bTop = m_eButtonPos == PBP_TOP;
        const int y = bTop ? 0 : H - ch;
        txtInput->setGeometry(0, bTop ? ch + gy : 0, W, H - gy - ch);
        // The row is built from the right. At 315 wide Clear stands at 243, Load at 315 - 144 - 3
        // = 168 and Save at 168 - 75 = 93, or at 168 itself when Load is hidden.
        cmdLoad->setGeometry(W - 2 * cw - gx, y, cw, ch);
        cmdClear->move(W - cw, y);
        cmdSave->setGeometry(cmdLoad->x() - L * (cw + gx), y, cw, ch);
        lblLenTitle->move(0, cmdClear->y() + gy / 2);
        lblLen->move(lblLenTitle->x() + lblLenTitle->width() + gx, lblLenTitle->y());
        break;
    }
    default:
        break;
    }
}
