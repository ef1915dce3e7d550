// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmVersionInfo.h"

#include "HostComponentList.h"
#include "HostThisUtils.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

frmVersionInfo::frmVersionInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVersionInfo"));
    setWindowTitle(QStringLiteral("Version Information"));

    lblTitle = new QLabel(QStringLiteral("系统和组件版本信息(&V)："), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));

    lvList = new QTreeWidget(this);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->setRootIsDecorated(false);
    lvList->setColumnCount(4);
    lvList->setHeaderLabels({QStringLiteral("Component"), QStringLiteral("Version"), QStringLiteral("File Size"),
                             QStringLiteral("Date")});
    // The paths share the installation's folders: their ends tell the components apart, so the path
    // column takes the room left and is shortened in the middle. Version, size and date stay whole.
    lvList->setTextElideMode(Qt::ElideMiddle);
    QHeaderView *header = lvList->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= 3; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    lblTitle->setBuddy(lvList);

    cmdClose = new QPushButton(QStringLiteral("关闭"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // The button closes the window, and so does Escape, as with any dialog.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lvList, 1);
    layout->addLayout(buttons);

    // Wide enough at first for a few paths beside the version, size and date.
    resize(sizeHint().expandedTo(QSize(400, 210)));
}

frmVersionInfo::~frmVersionInfo() = default;

bool frmVersionInfo::SetObjectList(const QString &sObjectList)
{
    HostComponentList components;
    if (!components.Load(sObjectList)) {
        phost::ThisUtils::ShowErrorMsg(components.GetLastError());
        return false;
    }
    m_fileList = components.FileList();
    lvList->clear();
    for (const HostComponentList::Row &component : components.Rows()) {
        auto *row = new QTreeWidgetItem(lvList);
        row->setText(0, component.file);
        row->setText(1, component.version);
        row->setText(2, component.size);
        row->setText(3, component.date);
    }
    return true;
}

QString frmVersionInfo::FileList() const
{
    return m_fileList;
}
