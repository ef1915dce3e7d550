// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostXmlUtils.h"

#include "IPelkSkin.h"

#include "PelkConvert.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <cmath>

namespace phost::XmlUtils {

namespace {

constexpr qint32 kWhite = 0xFFFFFF;

// A skin number: the leading decimal number of the text, or the hexadecimal digits after "&H"; 0 for
// an empty or non-numeric text.
qint32 skinNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        quint32 value = 0;
        for (const QChar c : QStringView(trimmed).mid(2)) {
            const char16_t u = c.unicode();
            quint32 digit = 0;
            if (u >= u'0' && u <= u'9')
                digit = u - u'0';
            else if (u >= u'a' && u <= u'f')
                digit = u - u'a' + 10;
            else if (u >= u'A' && u <= u'F')
                digit = u - u'A' + 10;
            else
                break;
            value = value * 16 + digit;
        }
        return qint32(value);
    }
    return pelk::conv::toInt32(std::round(pelk::conv::val(trimmed))).value_or(0);
}

qint32 skinColor(IPelkSkin *skin, const QString &name)
{
    QString value;
    if (!skin->GetOption(QStringLiteral("main"), QStringLiteral("colorset"), name, value))
        return kWhite;
    return skinNumber(value);
}

QColor fromSkinColor(qint32 value)
{
    const quint32 bgr = quint32(value);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString controlType(const QWidget *widget)
{
    const QVariant given = widget->property("ControlType");
    if (given.isValid())
        return given.toString().toLower();
    if (qobject_cast<const QCheckBox *>(widget))
        return QStringLiteral("checkbox");
    if (qobject_cast<const QGroupBox *>(widget))
        return QStringLiteral("groupbox");
    if (qobject_cast<const QTabWidget *>(widget))
        return QStringLiteral("tabcontrol");
    if (qobject_cast<const QSplitter *>(widget))
        return QStringLiteral("sssplitter");
    // Only a plain frame: labels and scroll areas are frames too in Qt's class tree.
    if (widget->metaObject() == &QFrame::staticMetaObject)
        return QStringLiteral("frame");
    return {};
}

} // namespace

QByteArray StrToUtf8Bytes(const QString &sText)
{
    return sText.toUtf8();
}

void ApplyColorSet(IPelkSkin *cSkin, QWidget *frm)
{
    const QColor back = fromSkinColor(skinColor(cSkin, QStringLiteral("backcolor")));
    const QColor tabBack = fromSkinColor(skinColor(cSkin, QStringLiteral("tabbackcolor")));
    setBackground(frm, back);
    for (QWidget *control : frm->findChildren<QWidget *>()) {
        const QString type = controlType(control);
        if (type == u"checkbox" || type == u"groupbox" || type == u"frame") {
            setBackground(control, tabBack);
        } else if (type == u"picturebox") {
            if (auto *frame = qobject_cast<QFrame *>(control))
                frame->setFrameShape(QFrame::NoFrame);
            setBackground(control, tabBack);
        } else if (type == u"tabcontrol") {
            if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
                QPalette palette = tabs->tabBar()->palette();
                palette.setColor(QPalette::Button, tabBack);
                palette.setColor(QPalette::Window, tabBack);
                tabs->tabBar()->setPalette(palette);
            }
        } else if (type == u"sssplitter") {
            if (auto *splitter = qobject_cast<QSplitter *>(control))
                splitter->setFrameShape(QFrame::NoFrame);
            setBackground(control, back);
        }
    }
}

} // namespace phost::XmlUtils
