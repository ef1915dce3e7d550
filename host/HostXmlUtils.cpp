// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostXmlUtils.h"

#include "IPelkSkin.h"
#include "SkinNumber.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace phost::XmlUtils {

namespace {

constexpr qint32 kWhite = 0xFFFFFF;

qint32 skinColor(IPelkSkin *skin, const QString &name)
{
    QString value;
    if (!skin->GetOption(QStringLiteral("main"), QStringLiteral("colorset"), name, value))
        return kWhite;
    return phost::SkinNumber(value);
}

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Whether what shows below a splitter is the form's own background of that colour already: the form
// fills it, and nothing between them paints (plain widgets and splitters without a frame, no style
// sheet). A fill of it again would paint the same; a palette set again is passed down to every child.
bool showsFormBackground(const QWidget *splitter, const QWidget *form, const QColor &color)
{
    if (!qApp->styleSheet().isEmpty() || !form->autoFillBackground() || !form->styleSheet().isEmpty())
        return false;
    const QBrush &brush = form->palette().brush(QPalette::Window);
    if (brush.style() != Qt::SolidPattern || brush.color() != color ||
        splitter->palette().color(QPalette::Window) != color)
        return false;
    for (const QWidget *below = splitter->parentWidget(); below != form; below = below->parentWidget()) {
        if (!below || below->autoFillBackground() || !below->styleSheet().isEmpty())
            return false;
        const auto *between = qobject_cast<const QSplitter *>(below);
        if (between ? between->frameShape() != QFrame::NoFrame : below->metaObject() != &QWidget::staticMetaObject)
            return false;
    }
    return true;
}

QString controlType(const QWidget *widget)
{
    // Only a widget given one has it: the property by name is looked up through its class first.
    const QVariant given = widget->dynamicPropertyNames().contains(QByteArrayLiteral("ControlType"))
                               ? widget->property("ControlType")
                               : QVariant();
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

// One control of a form the colour set paints, by its control type.
void applyControlColors(QWidget *control, const QWidget *form, const QColor &back, const QColor &tabBack)
{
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
        if (!control->autoFillBackground() && form && showsFormBackground(control, form, back))
            return;
        setBackground(control, back);
    }
}

} // namespace

QByteArray StrToUtf8Bytes(const QString &sText)
{
    return sText.toUtf8();
}

void ApplyColorSet(IPelkSkin *cSkin, QWidget *frm)
{
    const QColor back = phost::SkinColor(skinColor(cSkin, QStringLiteral("backcolor")));
    const QColor tabBack = phost::SkinColor(skinColor(cSkin, QStringLiteral("tabbackcolor")));
    setBackground(frm, back);
    for (QWidget *control : frm->findChildren<QWidget *>())
        applyControlColors(control, frm, back, tabBack);
}

void ApplyColorSetToPart(IPelkSkin *cSkin, QWidget *part)
{
    const QColor back = phost::SkinColor(skinColor(cSkin, QStringLiteral("backcolor")));
    const QColor tabBack = phost::SkinColor(skinColor(cSkin, QStringLiteral("tabbackcolor")));
    applyControlColors(part, nullptr, back, tabBack);
    for (QWidget *control : part->findChildren<QWidget *>())
        applyControlColors(control, nullptr, back, tabBack);
}

} // namespace phost::XmlUtils
