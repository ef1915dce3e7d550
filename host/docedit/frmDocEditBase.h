// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostWindow.h"
#include "IPelkDocEditor.h"

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class IPelkCmdProcess;
class IPelkDocEditHandler;
class IPelkHost;
class IPelkSkin;

// What the four document editor windows share, in the order "doc.edit" drives them: host, handler
// and options; loading (skin client); the process; StartDocEdit (options read, the file checked, the
// editor's own LoadDocument); and the closing order when the window unloads:
//   QueryClose     the editor's confirmation; false keeps the window open
//   CloseDocument  the editor's own closing, the hand-back of the file included; false keeps it open
//   then, once:    PostEditAction (DocumentName), the handler unregistered, the skin client
//                  unregistered, the process closed, the file deleted unless kept or not the host's
//
// A window deleted without being closed (the window library unloads an editor whose start failed)
// runs the closing order from PostEditAction on, so the handler always hears of the end.
class frmDocEditBase : public QWidget,
                       public IPelkDocEditor,
                       public IPelkContainerForm,
                       public IHostWindow,
                       public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkDocEditor IPelkContainerForm IHostWindow IPelkSkinClient)

public:
    ~frmDocEditBase() override;

    // IPelkDocEditor and IPelkContainerForm
    void RaiseLastError() override;
    QString GetLastError() override;
    // IPelkDocEditor
    void SetHostObj(IPelkHost *cHostObj) override;
    void SetOption(const PcuGeneralItems &cOptions) override;
    void SetDocEditHandler(IPelkDocEditHandler *cHandler) override;
    bool StartDocEdit() final;
    // IHostWindow: registers the window as a skin client of the host.
    bool Load() override;
    // IPelkContainerForm: MDI mode, no child form, a refresh that does nothing.
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    // IPelkSkinClient: the skin's colour set, then the editor's own step.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // True when the option "keepfile" read as the number 0; the file is then deleted on closing when
    // the host registered it as a temp file inside its temp folder.
    bool DeleteOnClose() const { return m_bDeleteOnClose; }

protected:
    frmDocEditBase(const QString &sClassName, const QString &sCaption, QWidget *parent = nullptr);

    // Opens the file (it exists) in the editor's own way; throws to fail the start.
    virtual void LoadDocument() = 0;
    // After a successful start.
    virtual void AfterStart() {}
    // The editor's confirmation before it closes; true lets it close.
    virtual bool QueryClose() { return true; }
    // The editor's own closing steps; false cancels the unload.
    virtual bool CloseDocument() { return true; }
    // The editor's skin step after the colour set.
    virtual void ApplySkin(IPelkSkin *) {}

    // Closes the window, or its MDI frame when it stands in one.
    void CloseWindow();
    // The name PostEditAction receives.
    void SetDocumentName(const QString &sName) { m_sDocumentName = sName; }
    QString DocumentName() const { return m_sDocumentName; }
    // A file whose hand-back failed is not deleted.
    void KeepWorkingFile(bool bKeep) { m_bKeepWorkingFile = bKeep; }

    IPelkHost *Host() const { return m_cHostObj; }
    // The handler while its engine keeps it, else nullptr.
    IPelkDocEditHandler *Handler() const;
    const PcuGeneralItems &Options() const { return m_cOptions; }
    QString FileName() const { return m_sFileName; }
    bool ReadOnly() const { return m_bReadOnly; }
    bool Started() const { return m_bStarted; }

    void closeEvent(QCloseEvent *event) override;

private:
    void prvReadOptions();
    void prvFinishUnload();

    PcuErrObject m_cErr;
    PcuGeneralItems m_cOptions;
    IPelkHost *m_cHostObj = nullptr;
    IPelkDocEditHandler *m_cHandler = nullptr;
    QPointer<QObject> m_cHandlerObject;
    IPelkCmdProcess *m_cProcess = nullptr;
    QPointer<QObject> m_cProcessObject;
    QString m_sFileName;
    QString m_sDocumentName;
    bool m_bReadOnly = false;
    bool m_bDeleteOnClose = false;
    bool m_bKeepWorkingFile = false;
    bool m_bStarted = false;
    bool m_bUnloaded = false;
};
