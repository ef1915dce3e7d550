// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QWidget>

class QToolButton;

// An up-down control: two arrow buttons beside a text box, with the range the box's number is held
// in. It keeps no value of its own; its clicks go to the window, which steps the box.
class PdsUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit PdsUpDown(QWidget *parent = nullptr);
    ~PdsUpDown() override;

    qint32 Min() const;
    void SetMin(qint32 value);
    qint32 Max() const;
    void SetMax(qint32 value);

    QToolButton *UpButton() const;
    QToolButton *DownButton() const;

Q_SIGNALS:
    void UpClicked();
    void DownClicked();

private:
    qint32 m_min = 0;
    qint32 m_max = 10;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};
