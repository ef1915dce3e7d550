// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostThisUtils.h"

#include "HostMduPelk.h"

#include "PelkConvert.h"
#include "PelkImage.h"
#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace phost::ThisUtils {

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.isEmpty())
        return;
    pelk::showMessage({pelk::MessageIcon::Error, sMsg, sTitle.isEmpty() ? mduPELK::GetProductName() : sTitle,
                       pelk::MessageButtons::Ok, 1});
}

QString CaseChangedText()
{
    return QStringLiteral("该卷宗已被其他用户修改，请重新读取后再保存。");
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

bool IsOpenableDocument(const QString &sFileName)
{
    return ::ThisUtils::IsOpenableDocumentName(sFileName);
}

bool IsProgramOrScript(const QFileInfo &cFile)
{
    return ::ThisUtils::IsRunnableFile(cFile);
}

QUrl SafeMailLink(const QString &sLink)
{
    QUrl url(sLink.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"mailto" || url.path().isEmpty() || !url.authority().isEmpty())
        return {};
    // Each field stays as written, still encoded, so that a decoded "&" or "=" of a value never
    // becomes a field of its own; only the names are decoded to be compared.
    QStringList kept;
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString &field : query.split(u'&', Qt::SkipEmptyParts)) {
        const QString name = QUrl::fromPercentEncoding(field.section(u'=', 0, 0).toUtf8());
        bool ascii = true;
        for (const QChar c : name)
            ascii = ascii && c.unicode() <= 0x7F;
        const QString lower = name.toLower();
        if (ascii && (lower == u"subject" || lower == u"body" || lower == u"cc" || lower == u"bcc"))
            kept.append(field);
    }
    url.setFragment({});
    url.setQuery(kept.isEmpty() ? QString() : kept.join(u'&'), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QIcon LoadPictureFile(const QString &sFile)
{
    const QImage picture = sFile.isEmpty() ? QImage() : pelk::readImage(sFile);
    if (picture.isNull())
        return {};
    return QIcon(QPixmap::fromImage(picture));
}

void BringFormToTop(QWidget *frm)
{
    if (!frm)
        return;
    // The window moves to the top of the order without being restored or given the focus. A window in
    // the main window's work area becomes its active one, so its tab comes to the front.
    for (QWidget *up = frm; up; up = up->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(up)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    }
    frm->window()->raise();
}

std::optional<bool> ReadBoolean(const QString &sText)
{
    const QString text = sText.trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = pelk::conv::toNumber(text))
        return *number != 0;
    return std::nullopt;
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
