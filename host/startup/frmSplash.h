// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

// The splash window, which is also the About box: the program's picture with its version and one
// status line. The host builds the information it shows (an item list "info" of "option" items:
// "version", "status", "titleimg" and others that the window keeps). During the start-up it shows one
// status line per step; as the About box its close button is switched on, and its version button
// lists the program's components.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // Whether the close button may close the window; off at first.
    void EnableCancel(bool bEnable);
    void ShowCancelButton(bool bShow);
    void ShowVersionInfoButton(bool bShow);
    // Makes the window ready to show: the close button visible exactly when it may close, the window
    // on top, its picture loaded (the title picture, else "splash.bmp" of the skin folder).
    void Load();
    // Takes new information; false when the text cannot be read (the labels then show empty values).
    bool SetInfoData(const QString &sInfoData);
    // Shows the status line at once, then waits nPauseMs milliseconds; the line already shown changes
    // nothing and costs no wait.
    void SetStatusInfo(const QString &sStatus, qint32 nPauseMs);
    // The components the version button lists: an item list, name the class name, value the file or
    // empty, type the version the caller knows.
    void SetObjectList(const QString &sObjectList);

public Q_SLOTS:
    // Escape closes the window only when its close button may.
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdCancel_Click();
    void cmdVersionInfo_Click();
    void prvLoadPicture(const QString &sFile);

    bool m_enableCancel = false;
    QString m_objectList;
    QString m_titleImg;
    PcuGeneralItems m_info;
    QPixmap m_picture;
    QLabel *lblVersion = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdVersionInfo = nullptr;
    QPushButton *cmdCancel = nullptr;
};
