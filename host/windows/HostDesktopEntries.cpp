// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDesktopEntries.h"

#include "HostMduPelk.h"
#include "PelkImage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QIconEngine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace phost::DesktopEntries {

namespace {

struct Program
{
    QString name;
    QString title;
    QString categories;
};

QString iconsFolder(const QString &root)
{
    return root + QStringLiteral("/share/icons/hicolor");
}

// An icon whose pictures are read when one is first drawn: Qt's own file icon asks every image plugin
// for each file's format as the file is added, which costs the start-up.
class FileIconEngine : public QIconEngine
{
public:
    explicit FileIconEngine(QStringList files) : m_files(std::move(files)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new FileIconEngine(*this); }
    QString key() const override { return QStringLiteral("PelkFileIconEngine"); }

private:
    const QIcon &icon()
    {
        if (!m_loaded) {
            m_loaded = true;
            for (const QString &file : std::as_const(m_files)) {
                const QImage picture = pelk::readImage(file);
                if (!picture.isNull())
                    m_icon.addPixmap(QPixmap::fromImage(picture));
            }
        }
        return m_icon;
    }

    QStringList m_files;
    QIcon m_icon;
    bool m_loaded = false;
};

// The installation's icon files of a program, by their size folder ("48x48/apps/pelk.png").
QStringList iconFiles(const QString &root, const QString &program)
{
    QStringList files;
    const QDir icons(iconsFolder(root));
    for (const QString &size : icons.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = size + QStringLiteral("/apps/") + program + QStringLiteral(".png");
        if (QFileInfo(icons.filePath(file)).isFile())
            files.append(file);
    }
    return files;
}

// A value of type string: backslash and the control characters escaped.
QString escapeString(QString value)
{
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\t', QStringLiteral("\\t"));
    value.replace(u'\r', QStringLiteral("\\r"));
    return value;
}

// The program's path as the one argument of Exec: "%" is a field code unless doubled; a path with a
// reserved character goes in double quotes, inside which '"', '`', '$' and '\' take a backslash.
// The string escape comes last, as a reader undoes it first.
QString execValue(const QString &path)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument = path;
    argument.replace(u'%', QStringLiteral("%%"));
    bool quote = false;
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    if (quote) {
        QString quoted;
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        argument = u'"' + quoted + u'"';
    }
    return escapeString(argument);
}

bool writeFile(const QString &file, const QByteArray &bytes, QString &why)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        why = QStringLiteral("无法创建文件夹 - ") + QFileInfo(file).absolutePath();
        return false;
    }
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    why = out.errorString() + QStringLiteral(" - ") + file;
    return false;
}

QByteArray entry(const Program &program, const QString &executable)
{
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + escapeString(program.title),
        QStringLiteral("Exec=") + execValue(executable),
        QStringLiteral("TryExec=") + escapeString(executable),
        QStringLiteral("Icon=") + program.name,
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=") + program.categories,
        // The window's class and, on Wayland, its application id: the desktop finds the entry's icon.
        QStringLiteral("StartupWMClass=") + program.name,
    };
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace

bool Register(const QString &sRoot, QString &sMessage)
{
    sMessage.clear();
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) {
        sMessage = QStringLiteral("找不到用户的数据文件夹，请确认用户的主文件夹（HOME）已经设置。");
        return false;
    }
    const QString root = QDir::cleanPath(sRoot);
    const Program programs[] = {
        {QStringLiteral("pelk"), phost::mduPELK::GetProductName(), QStringLiteral("Office;")},
        {QStringLiteral("pelkcalc"), QStringLiteral("诉讼费计算器"), QStringLiteral("Office;Finance;")},
    };
    const QString applications = dataHome + QStringLiteral("/applications");
    for (const Program &program : programs) {
        const QString executable = root + QStringLiteral("/bin/") + program.name;
        if (!QFileInfo(executable).isExecutable()) {
            // The workstation is the one that registers: without it the installation is broken.
            if (program.name == u"pelk") {
                sMessage = QStringLiteral("程序没有安装完整，请重新安装。找不到：") + executable;
                return false;
            }
            continue;
        }
        QString why;
        for (const QString &icon : iconFiles(root, program.name)) {
            QFile source(iconsFolder(root) + u'/' + icon);
            if (!source.open(QIODevice::ReadOnly)) {
                sMessage = source.errorString() + QStringLiteral(" - ") + source.fileName();
                return false;
            }
            if (!writeFile(dataHome + QStringLiteral("/icons/hicolor/") + icon, source.readAll(), why)) {
                sMessage = why;
                return false;
            }
        }
        // The entry last: the menu shows it as soon as it appears, with its icon already there.
        if (!writeFile(applications + u'/' + program.name + QStringLiteral(".desktop"), entry(program, executable), why)) {
            sMessage = why;
            return false;
        }
    }
    sMessage = applications;
    return true;
}

QIcon InstalledIcon(const QString &sRoot, const QString &sProgram)
{
    QStringList files;
    for (const QString &file : iconFiles(QDir::cleanPath(sRoot), sProgram))
        files.append(iconsFolder(QDir::cleanPath(sRoot)) + u'/' + file);
    if (files.isEmpty())
        return {};
    return QIcon(new FileIconEngine(files));
}

Entry Read(const QString &sFile)
{
    // A desktop entry is a short text; anything longer is no entry worth reading.
    constexpr qint64 kMaxEntrySize = 256 * 1024;
    Entry entry;
    QFile file(sFile);
    if (file.size() > kMaxEntrySize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inEntry = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inEntry || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString *value = key == u"Type" ? &entry.type
                         : key == u"Name" ? &entry.name
                         : key == u"Icon" ? &entry.icon
                         : key == u"Exec" ? &entry.exec
                                          : nullptr;
        if (value != nullptr && value->isEmpty())
            *value = line.mid(eq + 1).trimmed();
    }
    return entry;
}

} // namespace phost::DesktopEntries
