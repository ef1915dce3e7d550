// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtWidgets/QWidget>

class IPelkSkin;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Where the block-text input's buttons stand.
enum PBTI_BUTTON_POS_ENUM : qint32 {
    PBP_LEFT = 1,
    PBP_TOP = 2,
    PBP_RIGHT = 3,
    PBP_BOTTOM = 4,
};

// One long free text: a multi-line box with a live character count, Clear (asks first), Load (a text
// file or a Word document, .docx or .doc, into the box) and Save (only raises SaveButtonClicked).
// Every setting is made at run time by the owning window. Text comes out with LF line breaks; a line break counts as
// one character both in the count and in the limits.
class PELK_USER_CTRL_EXPORT PucBlockTextInput : public QWidget
{
    Q_OBJECT

public:
    explicit PucBlockTextInput(QWidget *parent = nullptr);
    ~PucBlockTextInput() override;

    // A colour number (red + 256 green + 65536 blue, or a system colour).
    qint32 BackColor() const;
    void SetBackColor(qint32 nColor);
    // 0 = no limit; negative values are ignored. The current text is not cut, but typing beyond the
    // limit is refused.
    void SetMaxLength(qint32 nMaxLen);
    qint32 MaxLength() const;
    bool ShowSaveButton() const;
    void SetShowSaveButton(bool bShow);
    bool ShowLoadButton() const;
    void SetShowLoadButton(bool bShow);
    bool ShowWordCount() const;
    void SetShowWordCount(bool bShow);
    // Any number is kept; values outside PBTI_BUTTON_POS_ENUM leave the children where they are.
    qint32 ButtonPosition() const;
    void SetButtonPosition(qint32 eButtonPos);
    // The box, the buttons and the count labels together, whatever the read-only flag.
    bool Enabled() const;
    void SetEnabled(bool bEnabled);
    void SetReadOnly(bool bReadOnly);
    QString Text() const;
    // CR LF or LF line breaks; the text is cut to MaxLength.
    void SetText(const QString &sText);
    // sText receives Text. With nMaxLen above 0 a longer text fails: the message (when asked for),
    // an empty sText and false.
    bool GetText(QString &sText, qint32 nMaxLen = 0, bool bShowLenExceedError = true) const;
    // Accepted like on the other controls; the input takes nothing from a skin.
    void ApplySkin(IPelkSkin *cISkin);

    // Reads a file into the box as Load does after its dialog: .docx through its document text, .doc
    // converted to .docx by LibreOffice first, anything else as text (UTF-8 with or without BOM, else GB18030). A failure shows its
    // message, keeps the text and answers false.
    bool LoadFile(const QString &sPath);

    // The least size that shows the box beside its buttons: a layout gives no less, so that no button
    // is cut at the control's edge.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void SaveButtonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void prvChangeUpdate();
    void prvContentsChange(int nPosition, int nRemoved, int nAdded);
    void prvClearClicked();
    void prvLoadClicked();
    void prvLayout();
    QSize prvLeastSize() const;

    QPlainTextEdit *txtInput;
    QPushButton *cmdSave;
    QPushButton *cmdLoad;
    QPushButton *cmdClear;
    QLabel *lblLen;
    QLabel *lblLenTitle;

    qint32 m_eButtonPos = PBP_BOTTOM;
    qint32 m_nMaxLen = 0;
    qint32 m_nBackColor;
    bool m_bReadOnly = false;
    bool m_bShowLoadButton = true;
    bool m_bShowSaveButton = false;
    bool m_bShowWordCount = true;
    bool m_bCutting = false;
};
