// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// "Version Information": the program's component files with their version, size and date. It is
// given a component list (an item list: name the class name "Deliverable.Class", value the file or
// empty, type the version the caller knows); HostComponentList finds the files and the window shows
// one row per file.
class frmVersionInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmVersionInfo(QWidget *parent = nullptr);
    ~frmVersionInfo() override;

    // Prepares and shows the file list: a component without a file is looked up in the plugin
    // folders and left out when it is not there or its file is listed already; a file that cannot be
    // read shows "*** File not found ***". False, with the reason shown, when the list cannot be read.
    bool SetObjectList(const QString &sObjectList);
    // The prepared list: root "file", one "item" per file: name the path, value the version, type
    // the size in bytes, extra the date.
    QString FileList() const;

private:
    QString m_fileList;
    QLabel *lblTitle = nullptr;
    QTreeWidget *lvList = nullptr;
    QPushButton *cmdClose = nullptr;
};
