// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostThisUtils.h"

#include "mduPELK.h"

#include "PelkNumberFormat.h"

#include "PelkGuid.h"
#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace phost::ThisUtils {

namespace {

constexpr qint32 KeyBackspace = 8;
constexpr qint32 KeyLineFeed = 10;
constexpr qint32 KeyEnter = 13;

bool isDigit(qint32 key)
{
    return key >= '0' && key <= '9';
}

} // namespace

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

QString NormalizeFolderPath(const QString &sFolder)
{
    if (sFolder.isEmpty())
        return {};
    QString out = sFolder;
    out.replace(u'\\', u'/');
    if (!out.endsWith(u'/'))
        out += u'/';
    return out;
}

void SelectTextBoxText(QLineEdit *txtBox, bool bSetFocus)
{
    if (!txtBox)
        return;
    txtBox->setSelection(0, int(txtBox->text().size()));
    if (bSetFocus)
        txtBox->setFocus();
}

void SetTextBoxNumber(QLineEdit *txtBox, double dValue, bool bAllowNegative)
{
    if (!txtBox)
        return;
    try {
        if (dValue < 0 && !bAllowNegative)
            dValue = 0;
        QString text = pelk::NumberFormat(txtBox->property("Tag").toString()).format(dValue);
        if (text.endsWith(u'.'))
            text.chop(1);
        if (text.startsWith(u'.'))
            text.prepend(u'0');
        txtBox->setText(text);
        txtBox->setSelection(0, int(text.size()));
    } catch (...) {
        // A box that cannot show the number keeps what it has.
    }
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

bool FilterTextBoxNumberKey(qint32 &KeyAscii, QWidget *ctl)
{
    auto *txt = qobject_cast<QLineEdit *>(ctl);
    if (!txt)
        return false;
    if (KeyAscii == KeyEnter || KeyAscii == KeyLineFeed) {
        KeyAscii = 0;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(txt, &tab);
        return true;
    }
    const QString format = txt->property("Tag").toString();
    if (format.isEmpty())
        return false;

    const QString text = txt->text();
    const qsizetype selStart = txt->hasSelectedText() ? txt->selectionStart() : txt->cursorPosition();
    const qsizetype selLength = txt->hasSelectedText() ? txt->selectedText().size() : 0;
    const qsizetype formatPoint = format.indexOf(u'.');
    const qsizetype maxBefore = formatPoint < 0 ? format.size() : formatPoint;
    const qsizetype maxFrom = formatPoint < 0 ? 0 : format.size() - formatPoint;

    if (KeyAscii == '-') {
        if (text.contains(u'-') || selStart != 0)
            KeyAscii = 0;
        return false;
    }
    if (!isDigit(KeyAscii) && KeyAscii != KeyBackspace && KeyAscii != '.') {
        KeyAscii = 0;
        return false;
    }
    if (KeyAscii == '.') {
        // The point already typed counts as replaced only when the selection covers it.
        const qsizetype textPoint = text.indexOf(u'.');
        if (textPoint >= 0 && !(textPoint >= selStart && textPoint < selStart + selLength)) {
            KeyAscii = 0;
            return false;
        }
    }
    if (KeyAscii == KeyBackspace)
        return true;

    const QString result = text.left(selStart) + QChar(char16_t(KeyAscii)) + text.mid(selStart + selLength);
    const qsizetype resultPoint = result.indexOf(u'.');
    const qsizetype before = resultPoint < 0 ? result.size() : resultPoint;
    const qsizetype from = resultPoint < 0 ? 0 : result.size() - resultPoint;
    if (before > maxBefore || from > maxFrom) {
        KeyAscii = 0;
        return false;
    }
    return true;
}

} // namespace phost::ThisUtils
