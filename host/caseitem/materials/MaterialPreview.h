// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QWidget>

class QTextBrowser;
class QTextEdit;
class QUrl;

// The material preview of the case window's materials tab and of the material management window:
// a web view and a read-only text view taking turns in one place. The web view shows only what the
// program prepared (a library book through the installed stylesheet, HTML, pictures; no script, no
// load of anything outside the page, on the disk or the network; "about:blank" is the empty page); http and https addresses open in the desktop's browser,
// other prepared files go to the desktop unless the host's document rule refuses them, and nothing
// else is followed. The text view takes text (UTF-8 or GB18030) and RTF files.
class MaterialPreview : public QWidget
{
    Q_OBJECT

public:
    // The two views' object names, as each window names them.
    MaterialPreview(const QString &sWebName, const QString &sTextName, QWidget *parent = nullptr);

    QTextBrowser *Web() const { return m_web; }
    // The text view, made at the first ask: a window that previews no text makes none.
    QTextEdit *Text();
    // Whether the text view holds no text (none made holds none).
    bool TextEmpty() const;
    // Where the web view stands ("about:blank" when empty).
    QString WebLocation() const { return m_webLocation; }
    // Which view shows; the other is hidden.
    void ShowTextView(bool bText);
    // The system data folder's book page: a prepared book may name it by its full path as well as a
    // stylesheet beside it. Empty: none.
    void SetBookStyleSheet(const QString &sFile) { m_bookStyleSheet = sFile; }

    // Loads a file into the text view (text as UTF-8 or GB18030, RTF); throws pelk::Error.
    void LoadText(const QString &sFile);
    // Shows a target in the web view; throws pelk::Error for what it refuses. sPageKind is the
    // extension the material's file type names ("xml" for a book, "htm", "png", ...): a prepared
    // file is shown as that kind whatever its name ends in.
    void Navigate(const QString &sTarget, bool bPreparedFile, const QString &sPageKind = QString());
    void ClearWeb();
    // The web view's empty page, the text view's empty text.
    void Clear();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowPreparedFile(const QString &sFile, const QString &sPageKind);
    void Web_AnchorClicked(const QUrl &cUrl);

    QString m_webLocation;
    QString m_bookStyleSheet;
    QString m_textName;
    QTextBrowser *m_web;
    QTextEdit *m_text = nullptr;
    // Which view shows, the text view whether made yet or not.
    bool m_textShown = true;
};
