// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostThisUtils.h"

#include "mduPELK.h"

#include "PelkGuid.h"
#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace phost::ThisUtils {

QString GeneratePureGUID()
{
    return pelk::newGuidText(false);
}

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.isEmpty())
        return;
    pelk::showMessage({pelk::MessageIcon::Error, sMsg, sTitle.isEmpty() ? mduPELK::GetProductName() : sTitle,
                       pelk::MessageButtons::Ok, 1});
}

bool FolderExists(const QString &sFolder)
{
    if (sFolder.isEmpty())
        return false;
    return QFileInfo(NormalizeFolderPath(sFolder)).isDir();
}

bool MakeFolder(const QString &sFolder)
{
    if (sFolder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QString(sFolder).replace(u'\\', u'/'));
    const QFileInfo info(path);
    // One level only, as the caller's parent folder is expected to exist.
    return info.dir().exists() && QDir().mkdir(path);
}

QIcon LoadPictureFile(const QString &sFile)
{
    QPixmap picture;
    if (sFile.isEmpty() || !picture.load(sFile))
        return {};
    return QIcon(picture);
}

void BringFormToTop(QWidget *frm)
{
    if (!frm)
        return;
    // The window moves to the top of the order without being restored or given the focus.
    frm->window()->raise();
}

QString TruncateText(const QString &sText, qint32 nLimit)
{
    const QString text = sText.trimmed();
    if (text.size() <= qsizetype(nLimit) + 1)
        return text;
    return text.left(std::max<qsizetype>(0, nLimit - 2)) + QStringLiteral("..");
}

void StepTextBoxNumber(const QSpinBox *udCtl, QLineEdit *txtBox, bool bUp, double dStep)
{
    const double upper = udCtl ? udCtl->maximum() : 0;
    const double lower = udCtl ? udCtl->minimum() : 0;
    double value = GetTextBoxNumber(txtBox);
    value = bUp ? std::min(value + dStep, upper) : std::max(value - dStep, lower);
    // Limits given the wrong way round still leave a value inside both.
    value = std::min(std::max(value, lower), upper);
    SetTextBoxNumber(txtBox, value, true);
}

} // namespace phost::ThisUtils
