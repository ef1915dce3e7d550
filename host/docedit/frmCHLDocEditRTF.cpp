// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDocEditRTF.h"

#include "DocEditTextFile.h"
#include "RichTextSelection.h"
#include "SkinPicture.h"

#include "HostThisUtils.h"

#include "IPelkSkin.h"

#include "RtfReader.h"
#include "RtfWriter.h"

#include "PelkError.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <algorithm>

using pelk::richtext::RtfDropped;
namespace Selection = phost::RichTextSelection;

// Edits an RTF document in a text box below a formatting toolbar, converting between RTF bytes and
// the box's QTextDocument on load, save, copy and paste. Buttons and combo boxes are known by id,
// and their signals lead to Execute, which runs the command and then lets UpdateToolbar set the
// controls again from the cursor, the read-only state and the modified state. Loading and pasting
// RTF record in m_dropped which kinds of content the reader left out, and ConfirmSave asks about
// them before they are lost. UpdateToolbar does nothing until both the edit box and the toolbar
// actions exist.
const QString frmCHLDocEditRTF::kRtfMimeType = QStringLiteral("text/rtf");

namespace {

// The bitmap's images, in order; the last three belong to no control of this window.
const int kIconIds[] = {101, 102, 201, 202, 203, 204, 205, 206, 301, 302, 303, 304, 305, 401, 402, 403, 1001, 1002, 1003};

// Kept as text because UpdateToolbar looks up the selection's size by exact text: a new entry must
// be spelled the way Selection::SizeText writes it, or it would never be shown as the current one.
const char *const kSizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// Gives the name under which ConfirmSave lists a dropped kind to the user.
QString DroppedName(RtfDropped eDropped)
{
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // added to RtfDropped without a name here.
    switch (eDropped) {
    case RtfDropped::Tables: return QStringLiteral("表格");
    case RtfDropped::Pictures: return QStringLiteral("图片和对象");
    case RtfDropped::Fields: return QStringLiteral("域");
    case RtfDropped::HeadersFooters: return QStringLiteral("页眉页脚");
    case RtfDropped::Footnotes: return QStringLiteral("脚注");
    case RtfDropped::Styles: return QStringLiteral("样式");
    case RtfDropped::PageSetup: return QStringLiteral("页面设置");
    case RtfDropped::Indents: return QStringLiteral("段落缩进和间距");
    case RtfDropped::Lists: return QStringLiteral("项目编号");
    case RtfDropped::OtherCharacterFormats: return QStringLiteral("其他字符格式");
    }
    return {};
}

// The RTF formats other programs put on the clipboard.
QByteArray ClipboardRtf(const QMimeData *cData)
{
    // QClipboard::mimeData may return null, and callers pass its result straight on.
    if (!cData)
        return {};
    // The order matters: text/rtf wins when several formats are present, and that is the format
    // prvCopy writes and then reads back to check a cut.
    for (const QString &type : {frmCHLDocEditRTF::kRtfMimeType, QStringLiteral("application/rtf"),
                                QStringLiteral("text/richtext")})
        if (cData->hasFormat(type))
            return cData->data(type);
    return {};
}

} // namespace

frmCHLDocEditRTF::frmCHLDocEditRTF(QWidget *parent)
    : frmCHLDocEditTextBase(QStringLiteral("frmCHLDocEditRTF"), QStringLiteral("RTF文本编辑"), parent)
{
    rtfEdit = new QTextEdit(this);
    rtfEdit->setObjectName(QStringLiteral("rtfEdit"));
    // Keyboard pastes take plain text: HTML from the clipboard brings formats the file cannot keep.
    rtfEdit->setAcceptRichText(false);
    // Must come before the closing UpdateToolbar call, which returns early while m_actions is
    // empty.
    prvInitToolbar();
    setTabOrder(rtfEdit, cmdSave);
    setTabOrder(cmdSave, cmdSaveAndClose);
    setTabOrder(cmdSaveAndClose, cmdCancel);
    connect(rtfEdit, &QTextEdit::textChanged, this, &frmCHLDocEditRTF::EditChanged);
    connect(rtfEdit, &QTextEdit::selectionChanged, this, &frmCHLDocEditRTF::UpdateToolbar);
    connect(rtfEdit, &QTextEdit::cursorPositionChanged, this, &frmCHLDocEditRTF::UpdateToolbar);
    // Paste depends on what the clipboard holds, which other programs can change while this window
    // is idle.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &frmCHLDocEditRTF::UpdateToolbar);
    UpdateToolbar();
}

frmCHLDocEditRTF::~frmCHLDocEditRTF() = default;

void frmCHLDocEditRTF::prvInitToolbar()
{
    cmdbarRTF = new QToolBar(QStringLiteral("编辑"), this);
    cmdbarRTF->setObjectName(QStringLiteral("cmdbarRTF"));
    cmdbarRTF->setMovable(false);
    cmdbarRTF->setFloatable(false);
    cmdbarRTF->setIconSize(QSize(16, 16));
    // Creates cboFont and cboSize, which the combo helper below dereferences, so it has to run
    // before the toolbar is filled.
    prvFillFontLists();
    const auto button = [this](int id, const QString &caption, bool checkable) {
        QAction *action = cmdbarRTF->addAction(caption);
        action->setObjectName(QStringLiteral("tbr%1").arg(id));
        action->setData(id);
        action->setToolTip(caption);
        action->setCheckable(checkable);
        // triggered comes from a user's click but not from setChecked, so UpdateToolbar can set
        // the check marks without running the commands again.
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        m_actions.insert(id, action);
        return action;
    };
    button(ID_IMPORT, QStringLiteral("读取"), false);
    button(ID_SAVE, QStringLiteral("保存"), false);
    cmdbarRTF->addSeparator();
    // Undo and redo stay in m_actions though hidden, so ToolbarAction finds them; Execute has no
    // case for them and only refreshes the toolbar.
    button(ID_UNDO, QStringLiteral("撤销"), false)->setVisible(false);
    button(ID_REDO, QStringLiteral("重复"), false)->setVisible(false);
    button(ID_CUT, QStringLiteral("剪切"), false);
    button(ID_COPY, QStringLiteral("复制"), false);
    button(ID_PASTE, QStringLiteral("粘贴"), false);
    button(ID_CLEAR, QStringLiteral("清除"), false);
    cmdbarRTF->addSeparator();
    const auto combo = [this](int id, QComboBox *box, const QString &caption) {
        box->setToolTip(caption);
        QAction *action = cmdbarRTF->addWidget(box);
        action->setObjectName(QStringLiteral("tbr%1").arg(id));
        action->setData(id);
        action->setText(caption);
        m_actions.insert(id, action);
        // activated is sent when the user picks an entry, not when setCurrentIndex is called; with
        // currentIndexChanged, merely moving the cursor would make UpdateToolbar reformat the
        // text.
        connect(box, &QComboBox::activated, this, [this, id] { Execute(id); });
    };
    combo(ID_FONT, cboFont, QStringLiteral("字体"));
    combo(ID_SIZE, cboSize, QStringLiteral("大小"));
    cmdbarRTF->addSeparator();
    button(ID_BOLD, QStringLiteral("粗体"), true);
    button(ID_ITALIC, QStringLiteral("斜体"), true);
    button(ID_UNDERLINE, QStringLiteral("下划线"), true);
    cmdbarRTF->addSeparator();
    button(ID_LEFT, QStringLiteral("左对齐"), true);
    button(ID_CENTER, QStringLiteral("居中"), true);
    button(ID_RIGHT, QStringLiteral("右对齐"), true);
}

void frmCHLDocEditRTF::prvFillFontLists()
{
    const auto box = [this](const char *name, int width) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        // Editable, so that a name or size without an entry (10.5) can show as text.
        combo->setEditable(true);
        // A typed text is not added to the list, so the entries stay the screen's fonts and the
        // fixed sizes.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setFixedWidth(width);
        return combo;
    };
    cboFont = box("cboFont", 150);
    cboSize = box("cboSize", 80);
    // Plain character-code order, case counting; equal names keep the screen's order.
    QStringList families = QFontDatabase::families();
    // By character code "Zapf" comes before "arial", since Z is 0x5A and a is 0x61.
    std::stable_sort(families.begin(), families.end(),
                     [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    cboFont->addItems(families);
    for (const char *size : kSizes)
        cboSize->addItem(QString::fromLatin1(size));
    // Filling an empty box selects its first entry; -1 takes that back, so that no font or size is
    // shown that did not come from the document.
    cboFont->setCurrentIndex(-1);
    cboSize->setCurrentIndex(-1);
}

QAction *frmCHLDocEditRTF::ToolbarAction(int nId) const
{
    // value returns nullptr for an unknown id and leaves the table alone, where operator[] would
    // add an empty entry.
    return m_actions.value(nId);
}

// An empty function brings the window's own dialog back into use, because prvChooseImportFile
// tests it before calling.
void frmCHLDocEditRTF::SetImportFileChooser(std::function<QString()> cChooser)
{
    m_chooser = std::move(cChooser);
}

QWidget *frmCHLDocEditRTF::EditBox() const
{
    return rtfEdit;
}

int frmCHLDocEditRTF::EditTop() const
{
    // This is the height LayoutTopEdge has set, so the toolbar must be laid out before the edit
    // box is placed under it.
    return cmdbarRTF->height();
}

void frmCHLDocEditRTF::LayoutTopEdge(int nWidth)
{
    cmdbarRTF->setGeometry(0, 0, nWidth, cmdbarRTF->sizeHint().height());
}

void frmCHLDocEditRTF::ReadDocFile(const QString &sFileName)
{
    // With false the extension is ignored: the document's own file is read as RTF even if its name
    // ends in .txt.
    prvLoadFile(sFileName, false);
}

void frmCHLDocEditRTF::prvLoadFile(const QString &sFileName, bool bTextByExtension)
{
    // Only an import gets here with true; the test ignores case, so "A.TXT" counts as text and any
    // other name is read as RTF.
    if (bTextByExtension && sFileName.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        const QString text = phost::DocEditTextFile::ReadText(sFileName);
        rtfEdit->setPlainText(text);
        // Plain text loses nothing on reading. m_bDroppedAccepted may keep its value, since it has
        // no effect while the list is empty and prvPaste clears it when it adds a kind.
        m_dropped.clear();
        rtfEdit->moveCursor(QTextCursor::Start);
        return;
    }
    const QByteArray bytes = phost::DocEditTextFile::ReadBytes(sFileName);
    // Read apart first: a file that does not read leaves the content as it was.
    QTextDocument document;
    const QList<RtfDropped> dropped = pelk::richtext::RtfReader::read(bytes, document);
    QTextCursor cursor(rtfEdit->document());
    cursor.select(QTextCursor::Document);
    cursor.insertFragment(QTextDocumentFragment(&document));
    // The first block's paragraph format is the fragment's own.
    QTextCursor first(rtfEdit->document());
    first.setBlockFormat(document.begin().blockFormat());
    // Replaced only after the read has succeeded, so that after a failed read the list still
    // describes the content that stayed in the box. The earlier consent is withdrawn with it, as
    // it was given for other content.
    m_dropped = dropped;
    m_bDroppedAccepted = false;
    // A document opens at its beginning.
    rtfEdit->moveCursor(QTextCursor::Start);
}

QByteArray frmCHLDocEditRTF::DocumentBytes()
{
    // Written anew from the edit box, so content the reader dropped is not in the result.
    return pelk::richtext::RtfWriter::write(*rtfEdit->document());
}

void frmCHLDocEditRTF::SetEditReadOnly(bool bReadOnly)
{
    rtfEdit->setReadOnly(bReadOnly);
    UpdateToolbar();
}

void frmCHLDocEditRTF::UpdateState()
{
    UpdateToolbar();
}

bool frmCHLDocEditRTF::ConfirmSave()
{
    // After one Yes, later saves pass without a question until another RTF file is loaded or a
    // paste brings a kind not yet listed.
    if (m_dropped.isEmpty() || m_bDroppedAccepted)
        return true;
    QStringList names;
    // Tables and pictures, for example, appear in the question as "表格、图片和对象".
    for (const RtfDropped dropped : m_dropped)
        names.append(DroppedName(dropped));
    if (!ThisUtils::ShowYesNoMsg(QStringLiteral("该文档含有本编辑器不能保留的内容（%1），保存后这些内容将会丢失。确定保存吗？")
                                     .arg(names.join(QStringLiteral("、"))),
                                 QString(), true))
        return false;
    m_bDroppedAccepted = true;
    return true;
}

bool frmCHLDocEditRTF::prvClipboardHasText() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Accepts what prvPaste can use: RTF alone is enough, even if its source offers no plain text.
    return data && (data->hasText() || !ClipboardRtf(data).isEmpty());
}

void frmCHLDocEditRTF::UpdateToolbar()
{
    // The lines below use operator[] on m_actions, which yields a null pointer for a missing id,
    // so nothing may run before the toolbar is filled.
    if (!rtfEdit || m_actions.isEmpty())
        return;
    const Selection::State state = Selection::Read(rtfEdit->textCursor());
    // Read-only locks every command that would change the document; copying stays.
    const bool editable = !ReadOnly();
    const bool selected = state.length > 0;
    m_actions[ID_IMPORT]->setEnabled(editable);
    m_actions[ID_SAVE]->setEnabled(editable && Modified());
    m_actions[ID_CUT]->setEnabled(editable && selected);
    m_actions[ID_COPY]->setEnabled(selected);
    m_actions[ID_CLEAR]->setEnabled(editable && selected);
    m_actions[ID_PASTE]->setEnabled(editable && prvClipboardHasText());
    for (const int id : {ID_FONT, ID_SIZE, ID_BOLD, ID_ITALIC, ID_UNDERLINE, ID_LEFT, ID_CENTER, ID_RIGHT})
        m_actions[id]->setEnabled(editable);
    cboFont->setEnabled(editable);
    cboSize->setEnabled(editable);

    m_actions[ID_BOLD]->setChecked(state.bold);
    m_actions[ID_ITALIC]->setChecked(state.italic);
    m_actions[ID_UNDERLINE]->setChecked(state.underline);
    // The three actions form no exclusive group; comparing each with the same alignment leaves at
    // most one checked, and none for justified text.
    m_actions[ID_LEFT]->setChecked(state.alignment == Qt::AlignLeft);
    m_actions[ID_CENTER]->setChecked(state.alignment == Qt::AlignHCenter);
    m_actions[ID_RIGHT]->setChecked(state.alignment == Qt::AlignRight);

    // The text first, then the first entry equal to it (none for 10.5 or a font the screen lacks).
    cboFont->setCurrentIndex(cboFont->findText(state.fontName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (cboFont->currentIndex() < 0)
        cboFont->setEditText(state.fontName);
    // A size of zero or less shows as an empty box. The text "12" selects index 4 of the list,
    // while "10.5" finds no entry and is written into the edit line after the index has become -1.
    const QString size = state.pointSize > 0 ? Selection::SizeText(state.pointSize) : QString();
    cboSize->setCurrentIndex(size.isEmpty() ? -1 : cboSize->findText(size, Qt::MatchExactly));
    if (cboSize->currentIndex() < 0)
        cboSize->setEditText(size);

    UpdateButtons();
    // Set after UpdateButtons, so that for these two buttons the condition here has the last word.
    cmdSave->setEnabled(editable && Modified());
    cmdSaveAndClose->setEnabled(editable && Modified());
}

void frmCHLDocEditRTF::Execute(int nId)
{
    // Checked again although UpdateToolbar disables the controls, because Execute is public and
    // can be called without a click.
    const bool editable = !ReadOnly();
    try {
        QTextCursor cursor = rtfEdit->textCursor();
        // The Selection functions work on a copy of the edit box's cursor; setting it back lets
        // the box take over what they changed in the cursor itself.
        const auto apply = [&] { rtfEdit->setTextCursor(cursor); };
        switch (nId) {
        case ID_IMPORT:
            if (editable)
                ImportDocument();
            rtfEdit->setFocus();
            break;
        case ID_SAVE:
            if (editable && Modified())
                SaveDoc();
            break;
        case ID_CUT:
        case ID_COPY:
            if (nId == ID_COPY || editable)
                prvCopy(nId == ID_CUT);
            break;
        case ID_PASTE:
            if (editable)
                prvPaste();
            break;
        case ID_CLEAR:
            // Edits the document directly, so the cursor need not be set back; without a selection
            // it does nothing.
            if (editable)
                cursor.removeSelectedText();
            break;
        case ID_FONT:
            // Index -1 means that the box shows a text without an entry: nothing is applied, and
            // the closing UpdateToolbar shows the selection's font again.
            if (editable && cboFont->currentIndex() >= 0) {
                Selection::ApplyFontName(cursor, cboFont->currentText());
                apply();
            }
            break;
        case ID_SIZE:
            if (editable && cboSize->currentIndex() >= 0) {
                Selection::ApplyPointSize(cursor, cboSize->currentText().toDouble());
                apply();
            }
            break;
        case ID_BOLD:
        case ID_ITALIC:
        case ID_UNDERLINE:
            if (editable) {
                Selection::ApplyToggle(cursor, nId == ID_BOLD     ? Selection::Toggle::Bold
                                               : nId == ID_ITALIC ? Selection::Toggle::Italic
                                                                  : Selection::Toggle::Underline);
                apply();
            }
            break;
        case ID_LEFT:
        case ID_CENTER:
        case ID_RIGHT:
            if (editable) {
                Selection::ApplyAlignment(cursor, nId == ID_LEFT     ? Qt::AlignLeft
                                                  : nId == ID_CENTER ? Qt::AlignHCenter
                                                                     : Qt::AlignRight);
                apply();
            }
            break;
        default:
            break;
        }
    } catch (const pelk::Error &error) {
        phost::ThisUtils::ShowErrorMsg(error.description());
    }
    // Runs after a reported error too. A click flips a checkable button by itself: pressing "left"
    // in a left-aligned paragraph unchecks it, and this call checks it again from the document.
    UpdateToolbar();
}

void frmCHLDocEditRTF::prvCopy(bool bCut)
{
    QTextCursor cursor = rtfEdit->textCursor();
    if (!cursor.hasSelection())
        return;
    QTextDocument selection;
    // The writer takes a whole document, so the selection is first put into one of its own.
    QTextCursor(&selection).insertFragment(cursor.selection());
    const QByteArray rtf = pelk::richtext::RtfWriter::write(selection);
    // Plain text beside the RTF, so that programs without RTF find the text too.
    auto *data = new QMimeData;
    data->setData(kRtfMimeType, rtf);
    data->setText(selection.toPlainText());
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard takes ownership of data, which must not be deleted or used afterwards.
    clipboard->setMimeData(data);
    // The selection goes only once the clipboard holds it.
    if (bCut && ClipboardRtf(clipboard->mimeData()) == rtf)
        cursor.removeSelectedText();
}

void frmCHLDocEditRTF::prvPaste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    QTextCursor cursor = rtfEdit->textCursor();
    const QByteArray rtf = ClipboardRtf(data);
    if (!rtf.isEmpty()) {
        QTextDocument pasted;
        try {
            // Read into a separate document first, so RTF that fails halfway leaves nothing in the
            // edit box before the plain text is tried.
            const QList<RtfDropped> dropped = pelk::richtext::RtfReader::read(rtf, pasted);
            cursor.insertFragment(QTextDocumentFragment(&pasted));
            for (const RtfDropped d : dropped)
                if (!m_dropped.contains(d)) {
                    // Each kind is listed once. A new one cancels an earlier consent, since the
                    // user agreed to lose other things; pasting a kind already listed does not ask
                    // again.
                    m_dropped.append(d);
                    m_bDroppedAccepted = false;
                }
            return;
        } catch (const pelk::Error &) {
            // Unreadable RTF: the plain text below stands in.
        }
    }
    if (data->hasText())
        cursor.insertText(data->text());
}

bool frmCHLDocEditRTF::ImportDocument()
{
    // Asks before the file is chosen. A refusal, a cancelled choice and a failed read all return
    // false with the content unchanged, because prvLoadFile reads the file before it touches the
    // edit box.
    if (!ThisUtils::ShowYesNoMsg(QStringLiteral("导入文档将覆盖现存所有内容，你确定继续吗？"), QString(), true))
        return false;
    const QString file = prvChooseImportFile();
    if (file.isEmpty())
        return false;
    try {
        prvLoadFile(file, true);
        return true;
    } catch (const pelk::Error &error) {
        // Reported here, so Execute's own handler does not show the same error a second time.
        phost::ThisUtils::ShowErrorMsg(error.description());
    }
    return false;
}

QString frmCHLDocEditRTF::prvChooseImportFile()
{
    if (m_chooser)
        return m_chooser();
    // Created on first use and kept for later imports; as a child of this window it is destroyed
    // with it.
    if (!cmdlgOpen) {
        cmdlgOpen = new QFileDialog(this, QStringLiteral("读取文档"));
        cmdlgOpen->setObjectName(QStringLiteral("cmdlgOpen"));
        cmdlgOpen->setFileMode(QFileDialog::ExistingFile);
        cmdlgOpen->setAcceptMode(QFileDialog::AcceptOpen);
        cmdlgOpen->setNameFilters({QStringLiteral("文本文件(*.txt)"), QStringLiteral("Rich Text Format格式文件(*.rtf)")});
    }
    if (cmdlgOpen->exec() != QDialog::Accepted || cmdlgOpen->selectedFiles().isEmpty())
        return {};
    return cmdlgOpen->selectedFiles().first();
}

void frmCHLDocEditRTF::ApplySkin(IPelkSkin *cSkin)
{
    // A skin without the option (or with a picture that does not read) leaves the captions alone.
    QString name;
    if (!cSkin->GetOption(QStringLiteral("main"), QStringLiteral("doceditor"), QStringLiteral("rtftoolbar"), name) ||
        name.trimmed().isEmpty())
        return;
    const QPixmap strip = phost::SkinPictureFile(cSkin, name);
    constexpr int count = int(std::size(kIconIds));
    // A strip with fewer pixels than images would give a cell width of 0.
    if (strip.isNull() || strip.width() < count)
        return;
    // The 19 images share the width equally: a strip of 304 pixels gives cells of 16, and the
    // image for bold, at index 10, starts at 160. A remainder at the right edge is not used.
    const int width = strip.width() / count;
    for (int i = 0; i < count; ++i) {
        const int id = kIconIds[i];
        // Ids without a control yield nullptr and are passed over, yet they must stay in the table
        // to count towards the cell width. Font and size are combo boxes and take no icon.
        if (QAction *action = m_actions.value(id); action && id != ID_FONT && id != ID_SIZE)
            action->setIcon(QIcon(strip.copy(i * width, 0, width, strip.height())));
    }
    // Icons can change the toolbar's size hint, from which LayoutTopEdge takes its height.
    Layout();
}
