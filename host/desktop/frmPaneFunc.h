// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QWidget>

class QTreeWidget;

// "系统功能": a spare pane of the host that nothing creates or shows. Its tree is never filled and
// fills the pane, at least 20 × 20 pixels, unless the pane is minimised.
class frmPaneFunc : public QWidget
{
    Q_OBJECT

public:
    explicit frmPaneFunc(QWidget *parent = nullptr);
    ~frmPaneFunc() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidget *tvFuncList = nullptr;
};
