// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PcuProgressUpdater;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The case engine's window for a long operation: a status line, a percentage and a progress bar, with
// a cancel button that the option "cancel_enabled" enables. The caller configures it hidden
// (SetHostObj, SetOption, SetProgressUpdater), shows it, and starts its work on StartOperation, which
// the window raises once after it has become visible; progress then arrives through the updater.
//
// Shown modally, the window takes the user's input on each notification (the updater itself leaves
// input queued), so that "取消" can be clicked while the operation runs.
class frmProgressUpdater : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmProgressUpdater(QWidget *parent = nullptr);
    ~frmProgressUpdater() override;

    // The host the window registers with as a skin client while it is loaded; not owned.
    void SetHostObj(IPelkHost *cIHostObj);
    // General-items XML: "title" (the caption, empty when missing) and "cancel_enabled" (a whole
    // number, not 0 enables the cancel button); names in any case. A text that does not parse leaves
    // both at their defaults.
    void SetOption(const QString &sOptionXml);
    // The updater whose notifications the window shows, replacing any earlier one; not owned.
    void SetProgressUpdater(PcuProgressUpdater *cUpdater);
    // Takes the cancel button's icon from the skin; nothing for nullptr or a skin without the icon.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The percentage shown for nCurrent of nTotal: 0 for a total of 0, otherwise rounded to the nearest
    // whole number (halves to the even one), computed in 64 bits and kept within 0 to 100.
    static qint32 Percentage(qint32 nTotal, qint32 nCurrent);

Q_SIGNALS:
    // Once per loading, at the first tick of the start timer that finds the window visible.
    void StartOperation();
    // The user clicked the enabled cancel button; a handler that sets Cancel keeps the window open.
    void OperationCanceling(bool &Cancel);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public Q_SLOTS:
    void done(int r) override;

private:
    void prvLoad();
    void prvUnload();
    void InitControls();
    void ApplySkin(IPelkSkin *cSkin);
    void prvStartTick();
    void prvProgressChanged(qint32 nTotal, qint32 nCurrent, const QString &sStatus);
    void prvCancelClicked();

    QProgressBar *pbProgress;
    QLineEdit *txtStatus;
    QLineEdit *txtPercent;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *cmdCancel;
    QTimer *tmStart;

    IPelkHost *m_cHostObj = nullptr;
    QString m_sTitle;
    bool m_bCancelEnabled = false;
    QPointer<PcuProgressUpdater> m_cProgUpdater;
    bool m_bLoaded = false;
    bool m_bRegistered = false;
};
