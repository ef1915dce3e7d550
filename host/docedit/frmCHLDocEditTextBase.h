// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmDocEditBase.h"

class QPushButton;

// What the text and RTF editor windows share: the three buttons in the bottom right corner, the
// modified flag, the save through a ".bak" copy followed by the handler's SaveDocument after each
// save, the question before unsaved changes are dropped, and the layout with its 200 x 150 minimum.
// The editor itself edits the document in its own edit box.
class frmCHLDocEditTextBase : public frmDocEditBase
{
    Q_OBJECT

public:
    ~frmCHLDocEditTextBase() override;

    // The option list; "filename" is also what PostEditAction receives, even when the start fails.
    void SetOption(const PcuGeneralItems &cOptions) override;

    bool Modified() const { return m_bModified; }

    QPushButton *cmdSave = nullptr;
    QPushButton *cmdSaveAndClose = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    frmCHLDocEditTextBase(const QString &sClassName, const QString &sCaption, QWidget *parent);

    // The edit box, placed by the layout.
    virtual QWidget *EditBox() const = 0;
    // The top of the edit box: below whatever the editor puts at the window's top edge.
    virtual int EditTop() const;
    // Places what the editor shows above the edit box, across the window's width.
    virtual void LayoutTopEdge(int) {}
    // Fills the edit box from the file; throws pelk::Error.
    virtual void ReadDocFile(const QString &sFileName) = 0;
    // The file's new content; throws pelk::Error.
    virtual QByteArray DocumentBytes() = 0;
    // Locks the edit box against typing.
    virtual void SetEditReadOnly(bool bReadOnly) = 0;
    // Brings the buttons (and what else shows the state) up to date.
    virtual void UpdateState();
    // Asked before a save writes the file; false cancels the save.
    virtual bool ConfirmSave() { return true; }

    // The edit box's change notification.
    void EditChanged();
    void SetModified(bool bModified);

    // LoadDocFile: the file into the edit box; with messages a failure shows its description.
    bool LoadDocFile(const QString &sFileName, bool bMessages);
    // SaveDoc: writes the file and hands it to the handler; false, after telling the user, when the
    // file or the handler failed (the flag then stays set).
    bool SaveDoc();
    void UpdateButtons();
    void Layout();

    void LoadDocument() override;
    bool QueryClose() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool prvWriteDocFile(const QString &sFileName);
    void cmdSave_Click();
    void cmdSaveAndClose_Click();

    bool m_bModified = false;
};
