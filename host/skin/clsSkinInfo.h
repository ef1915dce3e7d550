// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QString>

// One installed skin file as the skin list knows it: its path, its data folder and its information
// group (group "general" of section "definition"). Parse reads the information only; the version is
// not looked at, so the list names skins that loading then refuses.
class clsSkinInfo
{
public:
    clsSkinInfo();
    ~clsSkinInfo();
    clsSkinInfo(const clsSkinInfo &) = delete;
    clsSkinInfo &operator=(const clsSkinInfo &) = delete;

    // Reads the information group of the skin file; false with the reason recorded (a file that
    // cannot be read, or has no information group).
    bool Parse(const QString &sSkinFile);

    // The options "skinid", "name", "version" and "desc"; SkinInfo any option of the group by name
    // (case-blind). Empty when missing, and before a successful Parse.
    QString SkinID() const;
    QString SkinName() const;
    QString SkinVersion() const;
    QString SkinDesc() const;
    QString SkinInfo(const QString &sInfoID) const;
    // The full path of the skin file, and its data folder: the file's folder followed by the option
    // "folder", in the platform's form with a closing separator.
    QString SkinFile() const;
    QString SkinPrivateFolder() const;

    QString GetLastError() const;
    void RaiseLastError() const;

private:
    QString m_skinFile;
    QString m_skinPrivateFolder;
    PcuGeneralItemsPtr m_skinInfo;
    PcuErrObject m_err;
};
