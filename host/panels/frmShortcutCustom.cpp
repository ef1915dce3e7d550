// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmShortcutCustom.h"
#include "HostDialogSkin.h"

#include "frmShortcutBar.h"

#include "HostDesktopEntries.h"
#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "PelkImage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QBitmap>
#include <QtGui/QFileSystemModel>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFileIconProvider>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kBlock = phost::shortcut::kBlock.toString();
const QString kTitle = QStringLiteral("title");
const QString kCmd = QStringLiteral("cmd");
const QString kIcon = QStringLiteral("icon");
const QString kIconIndex = QStringLiteral("iconindex");
const QString kStatus = QStringLiteral("status");
const QString kNew = QStringLiteral("new");
const QString kDel = QStringLiteral("del");
// The list item's id: its row's "iconindex".
constexpr int kIndexRole = Qt::UserRole;
// One third of an inch at 96 dots per inch: the picture an added program's icon is drawn on.
constexpr int kPictureSize = 32;

void showCaught(const QString &sTitle = {})
{
    PcuErrObject err;
    err.SetError();
    phost::ThisUtils::ShowErrorMsg(err.GetErrorMsg(), sTitle);
}

// Rows cannot be added to a data set that does not exist, and a list without the block (an empty
// or foreign text, an unreadable default) must still take additions.
PcuGeneralItemsPtr rowCols(PcuDataset &cData, qint32 nRow)
{
    PcuGeneralItemsPtr cols = cData.GetDataRowColItems(kBlock, nRow);
    if (!cols)
        cData.RaiseLastError();
    return cols;
}

QString rowXml(const PcuGeneralItems &cols)
{
    QString row, why;
    if (!cols.Save(row, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw phost::internalError(why);
    return row;
}

// White is transparent in the list's icons, as in the bitmaps the dialog writes.
QIcon listIcon(const QImage &cPicture)
{
    if (cPicture.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(cPicture);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return QIcon(pixmap);
}

bool isDesktopEntry(const QFileInfo &cFile)
{
    return cFile.suffix() == QStringLiteral("desktop");
}

// What the desktop shows for the program: a desktop entry's own icon (a file or a theme name), else
// the icon the desktop gives the file.
QIcon programIcon(const QFileInfo &cFile, const phost::DesktopEntries::Entry *cEntry)
{
    if (!cEntry)
        return QFileIconProvider().icon(cFile);
    if (cEntry->icon.isEmpty())
        return {};
    if (QFileInfo(cEntry->icon).isAbsolute())
        return phost::ThisUtils::LoadPictureFile(cEntry->icon);
    return QIcon::fromTheme(cEntry->icon);
}

// The icon at the top left of a white square one third of an inch wide; null without an icon.
QImage programPicture(const QIcon &cIcon)
{
    if (cIcon.isNull())
        return {};
    const QPixmap icon = cIcon.pixmap(QSize(kPictureSize, kPictureSize), 1.0);
    if (icon.isNull())
        return {};
    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, icon);
    return picture;
}

void saveBitmap(const QImage &cPicture, const QString &sFile)
{
    QSaveFile file(sFile);
    if (!file.open(QIODevice::WriteOnly) || !cPicture.save(&file, "BMP") || !file.commit())
        throw phost::internalError(QStringLiteral("保存图标文件失败：") + sFile);
}

// The chooser's view: folders, executable files and desktop entries.
class ProgramFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int nSourceRow, const QModelIndex &cSourceParent) const override
    {
        const auto *model = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!model)
            return true;
        const QFileInfo info = model->fileInfo(model->index(nSourceRow, 0, cSourceParent));
        return info.isDir() || isDesktopEntry(info) || info.isExecutable();
    }
};

// Every caption stands beside its picture's place, so that shortcuts without a picture line up with
// the others.
class IconSpaceDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(kPictureSize, kPictureSize);
    }
};

} // namespace

frmShortcutCustom::frmShortcutCustom(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_cData(std::make_unique<PcuDataset>())
{
    prvBuildUI();
    m_cData->Reset();
    phost::EnsureDataBlock(*m_cData, kBlock);
}

frmShortcutCustom::~frmShortcutCustom()
{
    Unload();
}

void frmShortcutCustom::prvBuildUI()
{
    setObjectName(QStringLiteral("frmShortcutCustom"));
    setWindowTitle(QStringLiteral("自定义快捷方式"));

    lblList = new QLabel(QStringLiteral("已有快捷方式："), this);
    lblList->setObjectName(QStringLiteral("lblList"));
    cmdReset = new QPushButton(QStringLiteral("恢复默认"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    lstShortcut = new QListWidget(this);
    lstShortcut->setObjectName(QStringLiteral("lstShortcut"));
    lstShortcut->setIconSize(QSize(kPictureSize, kPictureSize));
    lstShortcut->setSelectionMode(QAbstractItemView::SingleSelection);
    lstShortcut->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    lstShortcut->setMinimumSize(QSize(260, 300));
    lstShortcut->setItemDelegate(new IconSpaceDelegate(lstShortcut));
    cmdAdd = new QPushButton(QStringLiteral("添加"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdRemove = new QPushButton(QStringLiteral("删除"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    phost::NewDialogButtons(this, cmdMoveUp, cmdMoveDown, cmdOK, cmdCancel);
    // Return finishes editing a title in place; it must not confirm the dialog as well.
    for (QPushButton *button : {cmdReset, cmdAdd, cmdRemove, cmdMoveUp, cmdMoveDown, cmdOK, cmdCancel})
        button->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(lblList);
    top->addStretch();
    top->addWidget(cmdReset);

    auto *side = new QVBoxLayout;
    side->addWidget(cmdAdd);
    side->addWidget(cmdRemove);
    side->addSpacing(12);
    side->addWidget(cmdMoveUp);
    side->addWidget(cmdMoveDown);
    side->addStretch();

    auto *middle = new QHBoxLayout;
    middle->addWidget(lstShortcut, 1);
    middle->addLayout(side);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(phost::OkCancelRow(cmdOK, cmdCancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(lstShortcut, &QListWidget::itemSelectionChanged, this, [this] { prvSetButtonsState(); });
    connect(lstShortcut, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { lstShortcut_Renamed(item); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { prvMove(-1); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { prvMove(1); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_bInputOK = false;
        reject();
    });
}

void frmShortcutCustom::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHost = cIHostObj;
    m_sDefaultCfgFile.clear();
    QObject *object = nullptr;
    if (!m_cHost || !m_cHost->QueryObject(HOID_OPTION, object))
        return;
    auto *option = qobject_cast<PcuOption *>(object);
    if (!option)
        return;
    const QString name = option->GetOption(QStringLiteral("shortcutcfg"), QStringLiteral("main"));
    if (!name.isEmpty())
        m_sDefaultCfgFile = phost::mduPELK::GetConfigFolder() + name;
}

bool frmShortcutCustom::SetData(const QString &sDataXml)
{
    m_sStartXml = sDataXml;
    return phost::ReadDialogData(*m_cData, sDataXml, kBlock);
}

bool frmShortcutCustom::GetData(QString &sDataXml)
{
    return m_cData->Save(sDataXml);
}

bool frmShortcutCustom::InputOK() const
{
    return m_bInputOK;
}

void frmShortcutCustom::SetProgramChooser(ProgramChooser chooser)
{
    m_chooser = std::move(chooser);
}

void frmShortcutCustom::Load()
{
    m_bInputOK = false;
    try {
        prvFillList();
        prvSetButtonsState();
    } catch (...) {
        showCaught(QStringLiteral("错误"));
    }
    if (m_cHost && !m_bSkinClient)
        m_bSkinClient = m_cHost->RegisterSkinClient(this);
}

void frmShortcutCustom::Unload()
{
    if (m_bUnloaded)
        return;
    m_bUnloaded = true;
    // Bitmaps made for additions that were not confirmed go again; the starting list names none.
    if (!m_bInputOK) {
        try {
            if (m_cData->Parse(m_sStartXml))
                phost::shortcut::DeleteOrphanIcons(*m_cData, m_cHost);
        } catch (...) {
        }
    }
    if (m_cHost && m_bSkinClient)
        m_cHost->UnRegisterSkinClient(this);
    m_bSkinClient = false;
}

void frmShortcutCustom::prvFillList()
{
    m_bFilling = true;
    const auto done = qScopeGuard([this] { m_bFilling = false; });
    lstShortcut->clear();
    m_icons.clear();
    phost::EnsureDataBlock(*m_cData, kBlock);

    // Every lookup goes through "iconindex", so each row needs one of its own: a row without one
    // (or with one another row took first) gets its row number, or the next free number.
    const qint32 count = m_cData->GetDataRowCount(kBlock);
    std::vector<PcuGeneralItemsPtr> rows;
    std::vector<qint32> indexes;
    QSet<qint32> used;
    for (qint32 i = 1; i <= count; ++i) {
        rows.push_back(rowCols(*m_cData, i));
        const qint32 index = ThisUtils::StrToLong(rows.back()->GetItemValueByName(kIconIndex), 0);
        const bool valid = index > 0 && !used.contains(index);
        indexes.push_back(valid ? index : 0);
        if (valid)
            used.insert(index);
    }
    qint32 highest = count;
    for (qint32 index : used)
        highest = std::max(highest, index);
    for (qint32 i = 1; i <= count; ++i) {
        qint32 &index = indexes[size_t(i - 1)];
        const PcuGeneralItemsPtr &cols = rows[size_t(i - 1)];
        if (index == 0) {
            index = used.contains(i) ? ++highest : i;
            used.insert(index);
            cols->SetItemValueByNameAdd(kIconIndex, QString::number(index));
            if (!m_cData->UpdateDataRow(kBlock, i, rowXml(*cols)))
                m_cData->RaiseLastError();
        }
        if (cols->GetItemValueByName(kStatus) == kDel)
            continue;
        const QString iconText = cols->GetItemValueByName(kIcon);
        if (!iconText.isEmpty()) {
            const QString file = phost::shortcut::ReplacePlaceholders(iconText, m_cHost);
            // A placeholder whose folder is unknown leaves a relative name: nothing to read there.
            if (!QFileInfo(file).isRelative() && QFileInfo(file).isFile()) {
                const QIcon icon = listIcon(pelk::readImage(file));
                if (!icon.isNull())
                    m_icons.insert(index, icon);
            }
        }
        lstShortcut->addItem(prvNewItem(cols->GetItemValueByName(kTitle), index));
    }
    m_nNextIndex = highest + 1;
    if (lstShortcut->count() > 0)
        lstShortcut->setCurrentRow(0);
}

QListWidgetItem *frmShortcutCustom::prvNewItem(const QString &sTitle, qint32 nIconIndex)
{
    auto *item = new QListWidgetItem(m_icons.value(nIconIndex), sTitle);
    item->setData(kIndexRole, nIconIndex);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

qint32 frmShortcutCustom::prvRowOf(qint32 nIconIndex)
{
    const qint32 count = m_cData->GetDataRowCount(kBlock);
    for (qint32 i = 1; i <= count; ++i) {
        PcuGeneralItemsPtr cols = m_cData->GetDataRowColItems(kBlock, i);
        if (cols && ThisUtils::StrToLong(cols->GetItemValueByName(kIconIndex), 0) == nIconIndex)
            return i;
    }
    return 0;
}

void frmShortcutCustom::prvSetRowCol(qint32 nRow, const QString &sName, const QString &sValue)
{
    PcuGeneralItemsPtr cols = rowCols(*m_cData, nRow);
    cols->SetItemValueByNameAdd(sName, sValue);
    if (!m_cData->UpdateDataRow(kBlock, nRow, rowXml(*cols)))
        m_cData->RaiseLastError();
}

void frmShortcutCustom::prvSetButtonsState()
{
    QListWidgetItem *item = lstShortcut->currentItem();
    const bool selected = item && item->isSelected();
    const int row = lstShortcut->currentRow();
    cmdRemove->setEnabled(selected);
    cmdMoveUp->setEnabled(selected && row > 0);
    cmdMoveDown->setEnabled(selected && row < lstShortcut->count() - 1);
}

void frmShortcutCustom::cmdAdd_Click()
{
    try {
        const qint32 limit = phost::shortcut::kMaxItems;
        if (lstShortcut->count() >= limit)
            throw phost::internalError(QStringLiteral("抱歉，快捷工具栏只能添加 ") + QString::number(limit) +
                                       QStringLiteral(" 个命令，请删除不常用项，再继续添加。"));
        const QString chosen = m_chooser ? m_chooser(this) : prvAskForProgram(this);
        // The chooser must give an existing file; anything else is a cancelled choice.
        const QFileInfo file(chosen);
        if (chosen.isEmpty() || !file.isFile())
            return;

        std::optional<phost::DesktopEntries::Entry> entry;
        if (isDesktopEntry(file))
            entry = phost::DesktopEntries::Read(file.absoluteFilePath());
        QString title = entry ? entry->name : QString();
        if (title.isEmpty())
            title = ThisUtils::GetFileBaseName(file.absoluteFilePath());

        const qint32 index = std::max(m_nNextIndex, m_cData->GetDataRowCount(kBlock) + 1);
        PcuGeneralItems cols;
        cols.Add(kTitle, title);
        cols.Add(kCmd, file.absoluteFilePath());
        const QImage picture = programPicture(programIcon(file, entry ? &*entry : nullptr));
        if (!picture.isNull()) {
            m_icons.insert(index, listIcon(picture));
            // Without a logged-on user there is no folder to keep the bitmap in: the shortcut then
            // goes without an icon file.
            const QString folder = phost::shortcut::UserFolder(m_cHost);
            if (!folder.isEmpty()) {
                const QString name = (ThisUtils::GenerateGUID(1) + QStringLiteral(".bmp")).toLower();
                if (!QDir().mkpath(folder))
                    throw phost::internalError(QStringLiteral("创建文件夹失败：") + folder);
                // Noted before it is written: the clean-up deletes only noted files, and a note of a
                // file that never came is dropped by the next clean-up.
                if (!phost::shortcut::RecordMadeIcon(name, m_cHost))
                    throw phost::internalError(QStringLiteral("记录图标文件失败：") + folder + name);
                saveBitmap(picture, folder + name);
                cols.Add(kIcon, phost::shortcut::MadeIconRef(name));
            }
        }
        cols.Add(kIconIndex, QString::number(index));
        cols.Add(kStatus, kNew);
        phost::EnsureDataBlock(*m_cData, kBlock);
        if (!m_cData->AddDataRow(kBlock, rowXml(cols)))
            m_cData->RaiseLastError();
        m_nNextIndex = index + 1;

        {
            m_bFilling = true;
            const auto done = qScopeGuard([this] { m_bFilling = false; });
            lstShortcut->addItem(prvNewItem(title, index));
        }
        lstShortcut->setFocus();
        lstShortcut->setCurrentRow(lstShortcut->count() - 1);
        prvSetButtonsState();
    } catch (...) {
        showCaught();
    }
}

void frmShortcutCustom::cmdRemove_Click()
{
    try {
        QListWidgetItem *item = lstShortcut->currentItem();
        if (!item || !item->isSelected())
            throw phost::internalError(QStringLiteral("请先在列表中选定要删除的快捷方式。"));
        // The row stays, hidden, until "确定": cancelling must find it as it was.
        const qint32 row = prvRowOf(item->data(kIndexRole).toInt());
        if (row > 0)
            prvSetRowCol(row, kStatus, kDel);
        delete lstShortcut->takeItem(lstShortcut->row(item));
        prvSetButtonsState();
    } catch (...) {
        showCaught();
    }
}

void frmShortcutCustom::prvMove(qint32 nStep)
{
    try {
        QListWidgetItem *item = lstShortcut->currentItem();
        if (!item || !item->isSelected())
            throw phost::internalError(QStringLiteral("请先在列表中选定要调整的快捷方式。"));
        const int from = lstShortcut->row(item);
        const int to = from + nStep;
        if (to < 0 || to >= lstShortcut->count())
            return;
        // The row goes next to the row of the item it passes, so that hidden removed rows between
        // them cannot change the order of the rows shown.
        const qint32 row = prvRowOf(item->data(kIndexRole).toInt());
        const qint32 neighbour = prvRowOf(lstShortcut->item(to)->data(kIndexRole).toInt());
        if (row <= 0 || neighbour <= 0)
            throw phost::internalError(QStringLiteral("快捷方式的记录不存在。"));
        QString xml;
        if (!m_cData->GetDataRow(kBlock, row, xml) || !m_cData->DeleteDataRow(kBlock, row))
            m_cData->RaiseLastError();
        // Before the neighbour when moving up; after it when moving down, where the removal moved
        // it one place up.
        if (!m_cData->InsertDataRow(kBlock, xml, neighbour))
            m_cData->RaiseLastError();

        m_bFilling = true;
        const auto done = qScopeGuard([this] { m_bFilling = false; });
        QListWidgetItem *moved = lstShortcut->takeItem(from);
        lstShortcut->insertItem(to, moved);
        lstShortcut->setCurrentRow(to);
        prvSetButtonsState();
    } catch (...) {
        showCaught();
    }
}

void frmShortcutCustom::lstShortcut_Renamed(QListWidgetItem *item)
{
    // The list also reports items it is given and their icons; only the user's edits count.
    if (m_bFilling || !item)
        return;
    try {
        const qint32 row = prvRowOf(item->data(kIndexRole).toInt());
        if (row <= 0)
            return;
        PcuGeneralItemsPtr cols = rowCols(*m_cData, row);
        if (cols->GetItemValueByName(kTitle) != item->text())
            prvSetRowCol(row, kTitle, item->text());
    } catch (...) {
        showCaught();
    }
}

void frmShortcutCustom::cmdReset_Click()
{
    try {
        // An unreadable default leaves an empty list, as the installation offers no shortcuts then.
        if (m_sDefaultCfgFile.isEmpty() || !m_cData->ParseFile(m_sDefaultCfgFile))
            m_cData->Reset();
        prvFillList();
        prvSetButtonsState();
    } catch (...) {
        showCaught();
    }
}

void frmShortcutCustom::cmdOK_Click()
{
    try {
        phost::EnsureDataBlock(*m_cData, kBlock);
        for (qint32 i = m_cData->GetDataRowCount(kBlock); i >= 1; --i) {
            PcuGeneralItemsPtr cols = rowCols(*m_cData, i);
            if (cols->GetItemValueByName(kStatus) == kDel) {
                if (!m_cData->DeleteDataRow(kBlock, i))
                    m_cData->RaiseLastError();
                continue;
            }
            cols->RemoveItemByName(kIconIndex);
            cols->RemoveItemByName(kStatus);
            if (!m_cData->UpdateDataRow(kBlock, i, rowXml(*cols)))
                m_cData->RaiseLastError();
        }
        phost::shortcut::DeleteOrphanIcons(*m_cData, m_cHost);
        m_bInputOK = true;
        accept();
    } catch (...) {
        showCaught();
    }
}

void frmShortcutCustom::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    phost::SkinDialogButtons(cINewSkin, cmdOK, cmdCancel, cmdMoveUp, cmdMoveDown);
}

void frmShortcutCustom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    phost::CentreOnFirstShow(this, m_bCentred);
}

QString frmShortcutCustom::prvAskForProgram(QWidget *parent)
{
    // Programs here carry no icons of their own and no ".exe": the dialog offers executable files
    // and desktop entries, and keeps a link's own name, as the user chose it.
    QFileDialog dialog(parent, QStringLiteral("请选择外部可执行文件"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("可执行文件(*)"));
    dialog.setProxyModel(new ProgramFilter(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
