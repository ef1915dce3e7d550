// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmVersionInfo.h"

#include "HostThisUtils.h"

#include "PcuGeneralItems.h"

#include "ComponentFactory.h"
#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {

namespace utils = phost::ThisUtils;

// Shown in the version column in place of a version when the path does not lead to a regular file.
const QString kFileNotFound = QStringLiteral("*** File not found ***");

// The smallest size resizeEvent lays out for. It does not stop the window itself from getting
// smaller; the controls are then cut off instead of getting negative sizes.
constexpr int kMinWidth = 210;
constexpr int kMinHeight = 150;

} // namespace

frmVersionInfo::frmVersionInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVersionInfo"));
    setWindowTitle(QStringLiteral("Version Information"));

    lblTitle = new QLabel(QStringLiteral("系统和组件版本信息(&V)："), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(11, 10, 357, 18);

    lvList = new QTreeWidget(this);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->setRootIsDecorated(false);
    lvList->setColumnCount(4);
    lvList->setHeaderLabels({QStringLiteral("Component"), QStringLiteral("Version"), QStringLiteral("File Size"),
                             QStringLiteral("Date")});
    // The paths share the installation's folders: their ends tell the components apart. Version,
    // size and date fit whole at the first size; the date column takes what is left and grows with
    // the window (it never shrinks below its own width, so that is kept small).
    lvList->setTextElideMode(Qt::ElideMiddle);
    lvList->header()->resizeSection(0, 155);
    lvList->header()->resizeSection(1, 70);
    lvList->header()->resizeSection(2, 70);
    lvList->header()->resizeSection(3, 70);
    lvList->move(11, 30);
    // The buddy makes the label's &V shortcut put the focus into the list, so the list has to
    // exist by now.
    lblTitle->setBuddy(lvList);

    cmdClose = new QPushButton(QStringLiteral("关闭"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->resize(80, 22);
    // The button closes the window, and so does Escape, as with any dialog.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after the controls are created, because resizeEvent uses all three of them without a
    // check.
    resize(400, 210);
}

frmVersionInfo::~frmVersionInfo() = default;

// Items arrive with the component in Name, its file in Value and its version in TypeString, and
// leave as path, version, size and date. The stored list and the rows on screen are replaced only
// after parsing and saving have succeeded, so a failure there shows a message, returns false and
// keeps the earlier contents.
bool frmVersionInfo::SetObjectList(const QString &sObjectList)
{
    try {
        PcuGeneralItems items;
        QString message;
        if (!items.Parse(sObjectList, false, {}, &message))
            throw pelk::Error(pelk::ErrorNumber::Internal, message);

        // A component without a file is found by its deliverable; one file is listed once.
        QStringList known;
        for (const PcuGeneralItemPtr &item : items) {
            if (!item->Value().isEmpty()) {
                known.append(item->Value());
                continue;
            }
            const QString file = prvFindComponentFile(item->Name());
            // A component whose file is not found, or is already known, keeps its empty value, and
            // the next loop removes it.
            if (!file.isEmpty() && !known.contains(file)) {
                item->SetValue(file);
                known.append(file);
            }
        }
        // Item and Remove count from 1. Going backwards, a removal shifts only items that have
        // been looked at already, so none is skipped.
        for (qint32 i = items.Count(); i >= 1; --i) {
            if (items.Item(i)->Value().isEmpty())
                items.Remove(i);
        }

        for (const PcuGeneralItemPtr &item : items) {
            const QString file = item->Value();
            // File and version are copied out first, because the setters below reuse the same
            // fields for other things.
            const QString version = item->TypeString();
            item->SetName(file);
            const QFileInfo info(file);
            // A folder at that path, or a file without a readable date, counts as not found too.
            if (info.exists() && info.isFile() && info.lastModified().isValid()) {
                item->SetValue(version);
                item->SetExtraValue(pelk::conv::dateText(info.lastModified().date()));
                item->SetTypeString(pelk::conv::numberText(qint64(info.size())));
            } else {
                item->SetValue(kFileNotFound);
                item->SetTypeString(QString());
                item->SetExtraValue(QString());
            }
        }

        QString fileList;
        if (!items.Save(fileList, QStringLiteral("file"), QStringLiteral("item"), &message))
            throw pelk::Error(pelk::ErrorNumber::Internal, message);
        m_sFileList = fileList;

        lvList->clear();
        for (const PcuGeneralItemPtr &item : items) {
            auto *row = new QTreeWidgetItem(lvList);
            row->setText(0, item->Name());
            row->setText(1, item->Value());
            row->setText(2, item->TypeString());
            row->setText(3, item->ExtraValue());
        }
        return true;
    } catch (...) {
        // Whatever was thrown above ends here: the user sees its text and the caller gets only
        // false.
        utils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// The XML of the last successful SetObjectList; a failed call does not change it.
QString frmVersionInfo::FileList() const
{
    return m_sFileList;
}

void frmVersionInfo::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    // At the minimum of 210 by 150 the list still gets 188 by 78, so the sizes below stay
    // positive.
    const int width = std::max(event->size().width(), kMinWidth);
    const int height = std::max(event->size().height(), kMinHeight);
    const QPoint listPos = lvList->pos();
    const int titleTop = lblTitle->y();
    // The list's left edge and the title's top serve as the margins on the right and at the
    // bottom. At 400 by 210 the button lands at 309, 178, and the list becomes 378 wide and 138
    // high.
    cmdClose->move(width - listPos.x() - cmdClose->width(), height - titleTop - cmdClose->height());
    lvList->resize(width - 2 * listPos.x(), cmdClose->y() - listPos.y() - titleTop);
}

QString frmVersionInfo::prvFindComponentFile(const QString &sClassName)
{
    // Only a deliverable's name is looked for, and only in the plugin folders.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The part before the first dot names the deliverable: "Abc.clsX" gives "Abc", and a name
    // without a dot is used whole.
    const QString deliverable = sClassName.trimmed().section(u'.', 0, 0);
    // Letters, digits and underscores only, so a name with a path separator or a wildcard never
    // becomes part of a file name.
    if (!identifier.match(deliverable).hasMatch())
        return {};
    const QString wanted = QStringLiteral("lib") + deliverable + QStringLiteral(".so");
    pelk::ComponentFactory factory;
    for (const QString &folder : factory.PluginFolders()) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            // Case is ignored, since a class name may be spelled differently from the file. The
            // first match in folder order wins, and the path keeps the spelling on disk.
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return dir.absoluteFilePath(name);
        }
    }
    // An empty answer makes SetObjectList drop the component from the list instead of showing it
    // as not found.
    return {};
}
