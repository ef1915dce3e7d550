// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCHLDocEditTextBase.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>

class QAction;
class QComboBox;
class QFileDialog;
class QTextEdit;
class QToolBar;

namespace pelk::richtext {
enum class RtfDropped;
}

// The editor window of an RTF document (type 3): the text editor's buttons and save, a toolbar
// "编辑" of editing and formatting commands above the edit box, and the import of another file over
// the whole content. What the file holds beyond the editor's RTF (tables, pictures ...) is read as
// text only; the first save after such a load asks before it writes the file without it.
class frmCHLDocEditRTF final : public frmCHLDocEditTextBase
{
    Q_OBJECT

public:
    // The toolbar's command ids; 201 and 202 (undo, redo) are never shown.
    enum ToolbarId {
        ID_IMPORT = 101, ID_SAVE = 102, ID_UNDO = 201, ID_REDO = 202, ID_CUT = 203, ID_COPY = 204,
        ID_PASTE = 205, ID_CLEAR = 206, ID_FONT = 301, ID_SIZE = 302, ID_BOLD = 303, ID_ITALIC = 304,
        ID_UNDERLINE = 305, ID_LEFT = 401, ID_CENTER = 402, ID_RIGHT = 403,
    };

    explicit frmCHLDocEditRTF(QWidget *parent = nullptr);
    ~frmCHLDocEditRTF() override;

    // The toolbar's control of an id (the combo boxes' too), or nullptr.
    QAction *ToolbarAction(int nId) const;
    // The execute notification: runs the command of a toolbar control, then UpdateToolbar.
    void Execute(int nId);
    void UpdateToolbar();
    // Replaces the content by a chosen file after asking; false when nothing was imported.
    bool ImportDocument();
    // The file the import takes; by default the window's file dialog. An empty answer cancels.
    void SetImportFileChooser(std::function<QString()> cChooser);

    QToolBar *cmdbarRTF = nullptr;
    QComboBox *cboFont = nullptr;
    QComboBox *cboSize = nullptr;
    QTextEdit *rtfEdit = nullptr;
    QFileDialog *cmdlgOpen = nullptr;

    // The MIME type of RTF on the clipboard.
    static const QString kRtfMimeType;

protected:
    QWidget *EditBox() const override;
    int EditTop() const override;
    void LayoutTopEdge(int nWidth) override;
    void ReadDocFile(const QString &sFileName) override;
    QByteArray DocumentBytes() override;
    void SetEditReadOnly(bool bReadOnly) override;
    void UpdateState() override;
    bool ConfirmSave() override;
    void ApplySkin(IPelkSkin *cSkin) override;

private:
    void prvInitToolbar();
    void prvFillFontLists();
    QString prvChooseImportFile();
    // Reads an RTF or, by its extension, a text file into the edit box.
    void prvLoadFile(const QString &sFileName, bool bTextByExtension);
    void prvCopy(bool bCut);
    void prvPaste();
    bool prvClipboardHasText() const;

    QHash<int, QAction *> m_actions;
    std::function<QString()> m_chooser;
    QList<pelk::richtext::RtfDropped> m_dropped;
    bool m_bDroppedAccepted = false;
};
