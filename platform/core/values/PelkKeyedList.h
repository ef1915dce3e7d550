// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkError.h"
#include "PelkName.h"

#include <QtCore/QString>

#include <iterator>
#include <memory>
#include <vector>

namespace pelk {

// An ordered list of shared items, positions counted from 1, where an item may be registered under a
// key (unique, compared without regard to case). Unknown positions and keys and used keys throw
// pelk::Error (5 and 457), as the system's collections always did.
template<typename T>
class KeyedList
{
public:
    using Ptr = std::shared_ptr<T>;

private:
    struct Entry
    {
        Ptr item;
        QString key;
    };

public:
    qint32 size() const { return qint32(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    // Appends item, registered under key when key is not empty; a used key appends nothing and throws.
    void append(Ptr item, const QString &key = {})
    {
        if (!key.isEmpty() && find(key) >= 0)
            throw Error(ErrorNumber::DuplicateKey,
                        QStringLiteral("集合中已经有使用这个关键字的元素"));
        m_entries.push_back({std::move(item), key});
    }

    const Ptr &at(qint32 position) const { return m_entries[index(position)].item; }
    const Ptr &at(const QString &key) const { return m_entries[index(key)].item; }
    void remove(qint32 position) { m_entries.erase(m_entries.begin() + index(position)); }
    void remove(const QString &key) { m_entries.erase(m_entries.begin() + index(key)); }
    void clear() { m_entries.clear(); }

    // Position (from 1) of the entry registered under key, 0 when there is none.
    qint32 positionOf(const QString &key) const { return find(key) + 1; }

    class const_iterator
    {
    public:
        using Inner = typename std::vector<Entry>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = Ptr;
        using difference_type = std::ptrdiff_t;
        using pointer = const Ptr *;
        using reference = const Ptr &;
        const_iterator() = default;
        explicit const_iterator(Inner it) : m_it(it) {}
        const Ptr &operator*() const { return m_it->item; }
        const Ptr *operator->() const { return &m_it->item; }
        const_iterator &operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_it; return old; }
        bool operator==(const const_iterator &o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator &o) const { return m_it != o.m_it; }
    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }

private:
    [[noreturn]] static void invalid()
    {
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("无效的过程调用或参数"));
    }
    std::size_t index(qint32 position) const
    {
        if (position < 1 || position > size())
            invalid();
        return std::size_t(position - 1);
    }
    std::size_t index(const QString &key) const
    {
        const qsizetype i = find(key);
        if (i < 0)
            invalid();
        return std::size_t(i);
    }
    qsizetype find(const QString &key) const
    {
        if (key.isEmpty())
            return -1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            // ASCII case only, as names are compared everywhere: Unicode folding would make "ſ" an "s".
            if (name::sameText(m_entries[i].key, key))
                return qsizetype(i);
        }
        return -1;
    }

    std::vector<Entry> m_entries;
};

} // namespace pelk
