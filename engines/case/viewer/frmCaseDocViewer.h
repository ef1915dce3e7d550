// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocViewer.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class IPelkHost;
namespace pelk::pdfview {
struct PdfViewFunctions;
}
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

// "浏览卷宗文档": shows one document file without the program it belongs to. PDF in a PDF view; the
// built-in image type in a label; text and RTF read-only; Word, Excel and PowerPoint files converted
// to PDF in the temp folder by LibreOffice; web pages and mail as text with no scripts and nothing
// loaded from elsewhere; the four case record files through the stylesheets "xsl_<TYPE>.dat" of the
// system data folder.
//
// Only document files go to the desktop's program, never a program, a script or a desktop entry:
// those are offered to be saved instead. On closing the viewer deletes what it made, and the shown
// file only when the host holds it as a temp file of its temp folder.
class frmCaseDocViewer : public QDialog, public IPelkSkinClient, public ICaseDocViewer
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseDocViewer(QWidget *parent = nullptr);
    ~frmCaseDocViewer() override;

    void SetFolderInfo(const QString &sTempFolder, const QString &sSysDataFolder) override;
    void SetDocInfo(const QString &sTitle) override;
    void SetTempFileKey(IPelkHost *cHost, const QString &sTempFileKey) override;
    bool OpenDoc(const QString &sFilename, const QString &sFileType, bool &bCanceled) override;
    void ShowModal(QWidget *ParentForm) override;
    QString GetLastError() const override { return m_lastError; }
    void SetSkin(IPelkSkin *cINewSkin) override;

    // 2 shown after a conversion or by the PDF view, 1 shown directly, 0 not shown (type code in any
    // letter case).
    static qint32 GetBuiltInSupportFlag(const QString &sFileType);
    // Whether the desktop may be handed the file: the case engine's one rule (ThisUtils::
    // MayOpenExternally), which "doc.openexternal" follows too.
    static bool MayOpenExternally(const QString &sFilename);
    // What the viewer shows of a mail file: its heading fields and its text (the plain part, else the
    // HTML part made text), decoded.
    static QString MailText(const QByteArray &cMail);
    // A web page without scripts, frames, objects, forms and event attributes.
    static QString SanitisedHtml(const QString &sHtml);

    // The page shown: "blank", "text", "pdf" or "image".
    QString ShownPage() const;
    // The generated files the viewer made in the temp folder.
    QStringList GeneratedFiles() const { return m_generated; }

private:
    void ShowFile();
    void ShowPdf(const QString &sPdf);
    void ClosePdf();
    void ShowRecord();
    // The desktop opens the file; for anything else the user may save a copy.
    bool ShellRun(const QString &sFilename);
    bool SaveCopy(const QString &sFilename);
    void cmdAppOpen_Click();
    void Unload();

    QString m_tempFolder;
    QString m_sysDataFolder;
    QString m_title;
    QString m_file;
    QString m_type;
    QString m_lastError;
    QStringList m_generated;
    IPelkHost *m_host = nullptr;
    QString m_tempFileKey;
    bool m_record = false;
    bool m_keepFiles = false;
    bool m_unloaded = false;

    QStackedWidget *wbDoc = nullptr;
    QTextBrowser *txtDoc = nullptr;
    QWidget *pdfDoc = nullptr;
    const pelk::pdfview::PdfViewFunctions *m_pdfView = nullptr;
    QString m_pdfViewFailure;
    QLabel *imgDoc = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdAppOpen = nullptr;
    QPushButton *cmdClose = nullptr;
};
