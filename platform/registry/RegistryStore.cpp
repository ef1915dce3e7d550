// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistryStore.h"

#include "PelkUserFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace pelk::registry {

namespace {

// Keeps a tree of keys and values, modelled on the Windows registry, in one UTF-8 text file. Every
// call of Store that looks up or changes something parses the whole file into a fresh Tree, so
// changes by other processes show at the next call. Writers go through modify, which locks, reads,
// applies the change and replaces the file; readers take no lock. A file that does not parse stops
// both, so it is not overwritten. Failures give a Status and leave their message in m_error.
constexpr std::array<RootKey, 7> allRoots = {RootKey::ClassesRoot,     RootKey::CurrentUser,   RootKey::LocalMachine,
                                             RootKey::Users,           RootKey::PerformanceData,
                                             RootKey::CurrentConfig,   RootKey::DynData};

// How long a writer waits for another one to finish.
constexpr int lockTimeoutMs = 5000;

// A node of the tree, owning its subkeys. They are held by pointer so that a Key keeps its address
// while the vector grows. Names are compared without regard to case but keep the spelling they
// were first stored with.
struct Key
{
    QString name;
    QList<Value> values;
    std::vector<std::unique_ptr<Key>> subkeys;

    Key *child(const QString &childName) const
    {
        for (const auto &k : subkeys) {
            if (k->name.compare(childName, Qt::CaseInsensitive) == 0)
                return k.get();
        }
        return nullptr;
    }

    // Does not look for a key of the same name; makeKey asks child first, which keeps siblings
    // unique.
    Key *addChild(const QString &childName)
    {
        subkeys.push_back(std::make_unique<Key>());
        subkeys.back()->name = childName;
        return subkeys.back().get();
    }

    qsizetype valueIndex(const QString &valueName) const
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (values[i].name.compare(valueName, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // Replaces a value in its place, so the order in the file stays. Setting "PATH" where "Path"
    // is stored changes the data and keeps "Path".
    void set(const Value &value)
    {
        const qsizetype i = valueIndex(value.name);
        if (i < 0) {
            values.append(value);
            return;
        }
        // Taken before the assignment, which overwrites the name along with the data.
        const QString stored = values[i].name;
        values[i] = value;
        values[i].name = stored;
    }
};

struct Tree
{
    std::array<Key, allRoots.size()> roots;

    // The enumerator itself is the index, so the values of RootKey must run from 0 to 6 without
    // gaps, and a new root must also be added to allRoots.
    Key &root(RootKey r) { return roots[std::size_t(r)]; }
};

// Covers the line feed too: inside a key name it would split the section line when the file is
// read.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The key names of a path; nothing when a step is empty or holds a control character.
std::optional<QStringList> splitPath(const QString &path)
{
    // An empty path means the root key itself. Split would turn it into one empty step, which the
    // loop refuses, as it does for "A\\" or "\\A" with a backslash at the end or the start.
    if (path.isEmpty())
        return QStringList();
    const QStringList steps = path.split(u'\\');
    for (const QString &step : steps) {
        if (step.isEmpty())
            return std::nullopt;
        for (QChar c : step) {
            if (isControl(c))
                return std::nullopt;
        }
    }
    return steps;
}

// With no steps this gives the root key, which always exists; otherwise null as soon as one step
// is missing.
Key *findKey(Tree &tree, RootKey root, const QStringList &steps)
{
    Key *key = &tree.root(root);
    for (const QString &step : steps) {
        key = key->child(step);
        if (!key)
            return nullptr;
    }
    return key;
}

// Creates whatever is missing on the way, so "A\\B\\C" may add up to three keys; existing ones are
// reused.
Key *makeKey(Tree &tree, RootKey root, const QStringList &steps)
{
    Key *key = &tree.root(root);
    for (const QString &step : steps) {
        Key *next = key->child(step);
        key = next ? next : key->addChild(step);
    }
    return key;
}

// ---- the text form ----

QString quoted(const QString &text)
{
    // Escapes exactly what readQuoted undoes; the two must change together. Line breaks have to be
    // escaped because parse splits the text into lines before it looks at quotes.
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (isControl(c))
                out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// Examples: the number 255 gives dword:000000ff, the bytes 01 and ff give hex:01,ff, and no bytes
// give a bare hex: that parseValueLine reads back as empty.
QString valueLine(const Value &v)
{
    QString line = v.name.isEmpty() ? QStringLiteral("@") : quoted(v.name);
    line += u'=';
    switch (v.kind) {
    case ValueKind::String:
        line += quoted(v.text);
        break;
    case ValueKind::DWord:
        line += QStringLiteral("dword:") + QString::number(v.number, 16).rightJustified(8, u'0');
        break;
    case ValueKind::Binary: {
        QStringList pairs;
        // The cast keeps a byte such as ff from being widened as a negative number, which would
        // give more than two digits.
        for (char b : v.bytes)
            pairs << QString::number(uchar(b), 16).rightJustified(2, u'0');
        line += QStringLiteral("hex:") + pairs.join(u',');
        break;
    }
    }
    return line;
}

// Writes a key before its subkeys, each section under its full path, so the nesting can be rebuilt
// from the names alone.
void writeKey(QString &out, const Key &key, const QString &fullName, bool withHeader)
{
    if (withHeader) {
        out += u'[' + fullName + QStringLiteral("]\n");
        for (const Value &v : key.values)
            out += valueLine(v) + u'\n';
        out += u'\n';
    }
    // Subkeys get their header even without values; otherwise an empty key would vanish with the
    // next write.
    for (const auto &sub : key.subkeys)
        writeKey(out, *sub, fullName + u'\\' + sub->name, true);
}

// Starts from fixed comment lines. Comments that somebody added by hand are not part of the Tree,
// so the next write drops them.
QByteArray serialise(const Tree &tree)
{
    QString out = QStringLiteral(
        "; Pelk registry: keys and values in place of the Windows registry.\n"
        "; Strings in double quotes (escapes \\\\ \\\" \\n \\r \\t \\uXXXX), dword:<8 hex digits>, hex:<bytes>;\n"
        "; @ is a key's default value.\n\n");
    for (RootKey r : allRoots) {
        const Key &root = tree.roots[std::size_t(r)];
        // A root key always exists: its section is only needed for values of its own.
        writeKey(out, root, rootKeyName(r), !root.values.isEmpty());
    }
    return out.toUtf8();
}

// Reads one quoted text starting at pos (on the opening quote); pos ends behind the closing quote.
std::optional<QString> readQuoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the text counts as
        // unfinished.
        if (++pos >= line.size())
            return std::nullopt;
        switch (line[pos].unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'"':
            out += u'"';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'u': {
            bool ok = false;
            const ushort code = line.mid(pos + 1, 4).toUShort(&ok, 16);
            if (!ok || line.mid(pos + 1, 4).size() != 4)
                return std::nullopt;
            out += QChar(code);
            // Moves to the last digit; the loop's own step then goes past it.
            pos += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Reads one line as valueLine writes it, and accepts a little more: blanks after the data, blanks
// around the byte pairs and prefixes in either case. The equals sign must follow the name
// directly.
std::optional<Value> parseValueLine(const QString &line)
{
    Value v;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        const std::optional<QString> name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        v.name = *name;
    }
    if (pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    const QString data = line.mid(pos + 1);
    if (data.startsWith(u'"')) {
        qsizetype p = 0;
        const std::optional<QString> text = readQuoted(data, p);
        // Only blanks may follow the closing quote; any other rest makes the line unreadable
        // instead of being dropped silently.
        if (!text || !data.mid(p).trimmed().isEmpty())
            return std::nullopt;
        v.kind = ValueKind::String;
        v.text = *text;
        return v;
    }
    if (data.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6).trimmed();
        bool ok = false;
        const quint32 number = digits.toUInt(&ok, 16);
        // The conversion would accept a sign or leading zeros beyond eight digits, so both are
        // refused separately.
        if (!ok || digits.size() > 8 || digits.startsWith(u'+') || digits.startsWith(u'-'))
            return std::nullopt;
        v.kind = ValueKind::DWord;
        v.number = number;
        return v;
    }
    if (data.startsWith(QStringLiteral("hex:"), Qt::CaseInsensitive)) {
        v.kind = ValueKind::Binary;
        const QString list = data.mid(4).trimmed();
        if (list.isEmpty())
            return v;
        for (const QString &pair : list.split(u',')) {
            const QString digits = pair.trimmed();
            bool ok = false;
            const uint byte = digits.toUInt(&ok, 16);
            // Each byte needs two characters: "hex:0a,ff" is read, "hex:a,ff" is not.
            if (!ok || digits.size() != 2)
                return std::nullopt;
            v.bytes.append(char(byte));
        }
        return v;
    }
    return std::nullopt;
}

// Adds to the tree line by line and stops at the first bad one, with the lines before it already
// applied; the tree is of no use after false. A section that appears twice is merged, and of two
// values with one name the later wins.
bool parse(const QByteArray &bytes, Tree &tree, QString &why)
{
    QString text = QString::fromUtf8(bytes);
    // A byte order mark left in front would keep the first line from being recognised as a section
    // or comment.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    Key *current = nullptr;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Accepts files saved with CR LF line ends, which leave the CR behind after the split.
        if (line.endsWith(u'\r'))
            line.chop(1);
        qsizetype start = 0;
        while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
            ++start;
        line = line.mid(start);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        const auto bad = [&] {
            // The index starts at 0 and the message at 1; it shows the line as it stands in the
            // file, before trimming.
            why = QStringLiteral("设置文件的第 %1 行无法识别，请改正或删除这一行：").arg(n + 1) + lines[n].trimmed();
            return false;
        };
        if (line.startsWith(u'[')) {
            while (line.endsWith(u' ') || line.endsWith(u'\t'))
                line.chop(1);
            if (!line.endsWith(u']'))
                return bad();
            // Only the last bracket closes the section, so a key name may contain one:
            // "[HKEY_USERS\\a]b]" names the key "a]b".
            const QString full = line.mid(1, line.size() - 2);
            const qsizetype slash = full.indexOf(u'\\');
            const std::optional<RootKey> root = rootKeyFromName(slash < 0 ? full : full.left(slash));
            const std::optional<QStringList> steps = splitPath(slash < 0 ? QString() : full.mid(slash + 1));
            if (!root || !steps)
                return bad();
            // The key is made even when no value follows, which is how empty keys survive a round
            // trip.
            current = makeKey(tree, *root, *steps);
            continue;
        }
        const std::optional<Value> v = parseValueLine(line);
        // A value in front of the first section has no key to belong to and is refused like a
        // malformed line.
        if (!current || !v)
            return bad();
        current->set(*v);
    }
    return true;
}

} // namespace

// These names are both written to the file and matched when it is read, so changing one makes
// existing files with that section unreadable.
QString rootKeyName(RootKey root)
{
    switch (root) {
    case RootKey::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RootKey::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RootKey::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RootKey::Users:
        return QStringLiteral("HKEY_USERS");
    case RootKey::PerformanceData:
        return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case RootKey::CurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    case RootKey::DynData:
        return QStringLiteral("HKEY_DYN_DATA");
    }
    return {};
}

std::optional<RootKey> rootKeyFromName(const QString &name)
{
    for (RootKey r : allRoots) {
        if (rootKeyName(r).compare(name, Qt::CaseInsensitive) == 0)
            return r;
    }
    return std::nullopt;
}

Value Value::string(const QString &name, const QString &text)
{
    Value v;
    v.name = name;
    v.kind = ValueKind::String;
    v.text = text;
    return v;
}

Value Value::dword(const QString &name, quint32 number)
{
    Value v;
    v.name = name;
    v.kind = ValueKind::DWord;
    v.number = number;
    return v;
}

Value Value::binary(const QString &name, const QByteArray &bytes)
{
    Value v;
    v.name = name;
    v.kind = ValueKind::Binary;
    v.bytes = bytes;
    return v;
}

// The environment variable wins, so a process can be pointed at a registry of its own; otherwise
// the file lies in the user's configuration folder.
QString Store::defaultPath()
{
    const QString overridden = qEnvironmentVariable("PELK_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/pelk/registry.conf");
}

Store::Store(QString fileName)
    : m_fileName(std::move(fileName))
{
}

namespace {

// Reads the file into tree; a missing file is an empty registry.
Status readTree(const QString &fileName, Tree &tree, QString &why)
{
    // Expects an empty tree, as parse only adds to it. The tree may be used only after Ok.
    QFile file(fileName);
    if (!file.exists())
        return Status::Ok;
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("无法读取设置文件，请确认有权读取：") + fileName + QStringLiteral("（") + file.errorString() + u'）';
        return QFileInfo(fileName).isReadable() ? Status::IoError : Status::AccessDenied;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got so far even on an error, so the state of the file is asked
    // before a partial text is parsed.
    if (file.error() != QFileDevice::NoError) {
        why = QStringLiteral("无法读取设置文件，请确认有权读取：") + fileName + QStringLiteral("（") + file.errorString() + u'）';
        return Status::IoError;
    }
    if (!parse(bytes, tree, why)) {
        why += QStringLiteral("（文件：") + fileName + u'）';
        return Status::Corrupt;
    }
    return Status::Ok;
}

Status writeTree(const QString &fileName, const Tree &tree, QString &why)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves the
    // old registry intact and a reader without the lock sees either the old or the new file.
    QSaveFile file(fileName);
    const QByteArray bytes = serialise(tree);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return Status::Ok;
    why = QStringLiteral("无法保存设置文件，请确认有权写入：") + fileName + QStringLiteral("（") + file.errorString() + u'）';
    const QFileInfo info(fileName);
    // Tells a lack of rights from other failures: an existing file is judged by itself, a missing
    // one by its folder.
    const bool writable = info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
    return writable ? Status::IoError : Status::AccessDenied;
}

// Read, change and write back under the lock; change answers Ok for a registry to be written.
Status modify(const QString &fileName, QString &why, const std::function<Status(Tree &)> &change)
{
    const QFileInfo info(fileName);
    // The folder must exist before the lock is taken, since the lock file lies beside the
    // registry.
    if (!QDir().mkpath(info.absolutePath())) {
        why = QStringLiteral("无法创建文件夹 - ") + info.absolutePath();
        return Status::AccessDenied;
    }
    QLockFile lock(fileName + QStringLiteral(".lock"));
    if (!pelk::userfiles::tryLock(lock, fileName + QStringLiteral(".lock"), lockTimeoutMs)) {
        why = QStringLiteral("设置文件正被其他程序使用，请稍后再试：") + fileName;
        return lock.error() == QLockFile::PermissionError ? Status::AccessDenied : Status::IoError;
    }
    // Read only now that the lock is held; a tree read earlier could miss another writer's change
    // and undo it on writing.
    Tree tree;
    Status status = readTree(fileName, tree, why);
    if (status != Status::Ok)
        return status;
    // Any status but Ok leaves the file untouched; the change has then set its own message.
    status = change(tree);
    if (status != Status::Ok)
        return status;
    return writeTree(fileName, tree, why);
}

} // namespace

Status Store::createKey(RootKey root, const QString &path)
{
    m_error.clear();
    const std::optional<QStringList> steps = splitPath(path);
    if (!steps) {
        m_error = QStringLiteral("设置项的键名无效：") + path;
        return Status::BadKeyName;
    }
    // A first look without the lock, so that asking for an existing key needs no right to write.
    // If it is missing, modify reads again, and makeKey copes with another process having created
    // it meanwhile.
    Tree existing;
    Status status = readTree(m_fileName, existing, m_error);
    if (status != Status::Ok)
        return status;
    // Opening a key that exists writes nothing.
    if (findKey(existing, root, *steps))
        return Status::Ok;
    return modify(m_fileName, m_error, [&](Tree &tree) {
        makeKey(tree, root, *steps);
        return Status::Ok;
    });
}

Status Store::deleteKey(RootKey root, const QString &path)
{
    m_error.clear();
    const std::optional<QStringList> steps = splitPath(path);
    if (!steps) {
        m_error = QStringLiteral("设置项的键名无效：") + path;
        return Status::BadKeyName;
    }
    return modify(m_fileName, m_error, [&](Tree &tree) {
        // Must come first: a path without steps has no last step to look up below.
        if (steps->isEmpty()) {
            m_error = QStringLiteral("根键不能删除：") + rootKeyName(root);
            return Status::AccessDenied;
        }
        // For "A\\B" the parent is A; for a single step it is the root key.
        Key *parent = findKey(tree, root, steps->mid(0, steps->size() - 1));
        Key *key = parent ? parent->child(steps->last()) : nullptr;
        if (!key) {
            m_error = QStringLiteral("没有这个设置键：") + path;
            return Status::NotFound;
        }
        if (!key->subkeys.empty()) {
            m_error = QStringLiteral("这个设置键下还有子键，请先删除子键：") + path;
            return Status::AccessDenied;
        }
        // Compares addresses to remove this very node. That destroys it together with its values,
        // so key must not be used afterwards.
        std::erase_if(parent->subkeys, [key](const std::unique_ptr<Key> &k) { return k.get() == key; });
        return Status::Ok;
    });
}

// Only checks that the key can be reached and leaves nothing open; the outcome and the message are
// those of values.
Status Store::openKey(RootKey root, const QString &path)
{
    QList<Value> ignored;
    return values(root, path, ignored);
}

// out is assigned only on success. With no file yet, a root key answers Ok with no values and any
// other path NotFound.
Status Store::values(RootKey root, const QString &path, QList<Value> &out)
{
    m_error.clear();
    const std::optional<QStringList> steps = splitPath(path);
    if (!steps) {
        m_error = QStringLiteral("设置项的键名无效：") + path;
        return Status::BadKeyName;
    }
    Tree tree;
    const Status status = readTree(m_fileName, tree, m_error);
    if (status != Status::Ok)
        return status;
    const Key *key = findKey(tree, root, *steps);
    if (!key) {
        m_error = QStringLiteral("没有这个设置键：") + path;
        return Status::NotFound;
    }
    out = key->values;
    return Status::Ok;
}

// An empty name asks for the default value, the one written as @ in the file. out stays as it was
// when nothing is found.
Status Store::value(RootKey root, const QString &path, const QString &name, Value &out)
{
    QList<Value> all;
    const Status status = values(root, path, all);
    if (status != Status::Ok)
        return status;
    for (const Value &v : all) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            out = v;
            return Status::Ok;
        }
    }
    m_error = QStringLiteral("没有这个设置值：") + name;
    return Status::NotFound;
}

// Does not create the key: createKey has to come before, or the answer is NotFound and nothing is
// written. An existing value may change its kind, as the whole entry is replaced.
Status Store::setValue(RootKey root, const QString &path, const Value &value)
{
    m_error.clear();
    const std::optional<QStringList> steps = splitPath(path);
    if (!steps) {
        m_error = QStringLiteral("设置项的键名无效：") + path;
        return Status::BadKeyName;
    }
    return modify(m_fileName, m_error, [&](Tree &tree) {
        Key *key = findKey(tree, root, *steps);
        if (!key) {
            m_error = QStringLiteral("没有这个设置键：") + path;
            return Status::NotFound;
        }
        key->set(value);
        return Status::Ok;
    });
}

} // namespace pelk::registry
