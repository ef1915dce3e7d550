// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class HostEmpLists;
class IPelkHost;
class IPelkSkin;
class QLabel;
class QTimer;

// The six counters of the logged-on employee below the side bar's command groups (the side bar's
// information picture "picInfo"): current alerts, the open top tasks with today's and the other
// recent ones, the recently opened cases and the cases in progress. Each row is a 16 x 16 picture and
// a label whose count stands between the caption's square brackets.
//
// A timer ("Timer", 5 seconds) refreshes all six while a host is set; a tick does nothing before
// log-on (no current employee) and never starts while another tick runs. The task rows use the
// desktop's one division (HostTaskDivision), so the counts agree with the desktop's lists: done and
// cancelled tasks are in none of them. A failing read leaves its rows at 0 and shows no message box:
// the failure goes once into the main window's status line and is cleared there by the next tick
// that succeeds. The alerts are asked only when a library claims "pm.getpmdata"; without one, or
// when the host refuses the command (no right), the row shows no count ("即时提醒：[]") and the
// status line is left alone. The open cases and the top tasks come through the host's one reader
// (HostEmpLists), which the desktop shares. A click on the picture opens the desktop ("desktop.mgmt").
//
// The side bar owns it, places it (its size is the skin's "bg_width" x "bg_height"), hands it the
// host and the skin and may put its own buttons on it.
class frmSideBarInfo : public QWidget
{
    Q_OBJECT

public:
    // The rows top to bottom, 1-based as the captions are numbered.
    enum Row : qint32 {
        RowRemind = 1,   // "即时提醒", "pm.getpmdata" "alert"
        RowTask = 2,     // "我的任务", open top tasks (today's and recent)
        RowTaskJR = 3,   // ">今日"
        RowTaskZJ = 4,   // ">最近"
        RowHistory = 5,  // "最近打开卷宗", the user's case history
        RowStartCase = 6 // "进展中的卷宗", "case.getcaselist_toclose"
    };

    explicit frmSideBarInfo(QWidget *parent = nullptr);
    ~frmSideBarInfo() override;

    // Keeps the host (not owned; it outlives the picture), takes the data access and the current
    // employee from it and starts the timer; nullptr stops the timer. A log-off the host's user
    // announces zeroes the counts at once.
    void SetHostObj(IPelkHost *cHostObj);
    // The row pictures: the skin icons "bg_remind", "bg_overdue", "bg_acting", "bg_news",
    // "bg_approve", "bg_case" as plain pictures; a missing icon, or nullptr, keeps the picture.
    void SetSkin(IPelkSkin *cSkin);
    // The picture behind the rows (the skin's "infobg", loaded by the side bar), drawn from the top
    // left corner at its own size; a null picture shows none.
    void SetBackground(const QPixmap &cPicture);
    // The same picture from a file (a checked path; empty: none), read when the panel first paints:
    // the side bar is skinned while the main window is still hidden.
    void SetBackgroundFile(const QString &sFile);

    // One tick's refresh, as the timer runs it (tests call it directly). The day of the task division
    // is today unless a test fixes it.
    void Timer_Timer();
    void SetToday(const QDate &dtToday);

    // The count a row shows now (the number between its brackets); -1 outside 1 to 6 and for a row
    // that shows no count.
    qint32 Count(qint32 nRow) const;
    // The label of a row; nullptr outside 1 to 6.
    QLabel *RowLabel(qint32 nRow) const;
    // The failure the status line was last given, empty when the last tick succeeded.
    QString ShownFailure() const;
    // The last error recorded (the message text).
    QString GetLastError() const;

    // Room for the six rows: 200 pixels wide.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void prvBuildRows();
    void prvSetCount(qint32 nRow, qint32 nCount);
    void prvSetNoCount(qint32 nRow);
    // The parts of one refresh; each throws on failure.
    void prvCountAlerts();
    void prvCountCaseHistory();
    void prvCountStartCases();
    void prvCountTasks();
    QString prvGetEmpRows(const QString &sFuncName) const;
    void prvShowFailure(const QString &sFailure);
    void prvOpenDesktop();
    // The host's user announced a change: nobody logged on shows no one's counts.
    void prvUserChanged();
    // The host, nullptr when none is set or the host object is gone.
    IPelkHost *prvHost() const;

    IPelkHost *m_cHostObj = nullptr;
    // The host as an object, to notice when it is gone; nullptr for a host that is no QObject.
    QPointer<QObject> m_cHostObject;
    bool m_bHostIsObject = false;
    // The host's data access (IPdaeDataAccess); owned by the host.
    QPointer<QObject> m_cDAE;
    // The host's user (PdsUser), whose log-off is heard; owned by the host.
    QPointer<QObject> m_cUser;
    PcuErrObject m_cErr;
    QString m_sEmpGUID;
    QDate m_dtToday;
    bool m_bRefreshing = false;
    // The host's shared lists whose changes start a tick.
    QPointer<HostEmpLists> m_cListsHeard;
    bool m_bPressed = false;
    QString m_sShownFailure;
    QPixmap m_cBackground;
    // The file the background is still to be read from; empty once read.
    QString m_sBackgroundFile;

    QTimer *Timer = nullptr;
    QLabel *m_imgRows[6] = {};
    QLabel *m_labRows[6] = {};
};
