// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPaneFunc.h"

#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {

// The tree never shrinks below this, however small the pane.
constexpr int kMinimumTreeSize = 20;

} // namespace

frmPaneFunc::frmPaneFunc(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPaneFunc"));
    setWindowTitle(QStringLiteral("系统功能"));
    tvFuncList = new QTreeWidget(this);
    tvFuncList->setObjectName(QStringLiteral("tvFuncList"));
    tvFuncList->setHeaderHidden(true);
    // The design's place; the first resize lets the tree fill the pane.
    tvFuncList->setGeometry(3, 3, 201, 416);
    resize(207, 422);
}

frmPaneFunc::~frmPaneFunc() = default;

void frmPaneFunc::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    tvFuncList->setGeometry(0, 0, std::max(kMinimumTreeSize, width()), std::max(kMinimumTreeSize, height()));
}
