// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstddef>
#include <list>
#include <optional>
#include <utility>
#include <vector>

namespace pelk::db::detail {

// What a backend keeps of the statements of one connection, by statement text, at most a fixed number:
// putting a new text in when the cache is full gives back the least recently used one, for the backend
// to release. A statement is taken out while it runs, so a statement in use is never handed out twice
// nor released under its user.
template <class Prepared>
class StatementCache
{
public:
    explicit StatementCache(std::size_t capacity) : m_capacity(capacity) {}

    bool isFull() const { return m_order.size() >= m_capacity; }

    // The statement kept for text, no longer kept; nothing when there is none.
    std::optional<Prepared> take(const QString &text) { return take(Key(text)); }

    // Keeps prepared for text as the most recently used; what it displaced (the same text's earlier
    // statement, or the least recently used one when the cache was full) comes back.
    std::optional<Prepared> put(const QString &text, Prepared prepared)
    {
        const Key key(text);
        std::optional<Prepared> displaced = take(key);
        if (!displaced && m_order.size() >= m_capacity && !m_order.empty()) {
            displaced.emplace(std::move(m_order.front().second));
            m_index.remove(Key(m_order.front().first));
            m_order.pop_front();
        }
        m_order.emplace_back(text, std::move(prepared));
        m_index.insert(key, std::prev(m_order.end()));
        return displaced;
    }

    // Everything kept, least recently used first; the cache is empty afterwards.
    std::vector<Prepared> takeAll()
    {
        std::vector<Prepared> out;
        out.reserve(m_order.size());
        for (auto &entry : m_order)
            out.push_back(std::move(entry.second));
        m_order.clear();
        m_index.clear();
        return out;
    }

    // Calls fn on every statement kept, in place.
    template <class Fn>
    void forEach(Fn fn)
    {
        for (auto &entry : m_order)
            fn(entry.second);
    }

private:
    // A statement text with a hash of its length and its two ends. Every call looks its statement up
    // twice, and a definition's statement runs to thousands of characters: hashing all of it cost more
    // than the rest of the look-up. Texts that share both ends only share a bucket; equality still
    // compares them whole.
    struct Key
    {
        explicit Key(const QString &t) : text(t), hash(sampledHash(t)) {}

        static std::size_t sampledHash(QStringView t)
        {
            constexpr qsizetype ends = 64;
            if (t.size() <= 2 * ends)
                return qHash(t);
            return qHash(t.first(ends), qHash(t.last(ends), std::size_t(t.size())));
        }

        friend bool operator==(const Key &a, const Key &b) { return a.hash == b.hash && a.text == b.text; }
        friend std::size_t qHash(const Key &key, std::size_t seed) { return key.hash ^ seed; }

        QString text;
        std::size_t hash;
    };

    std::optional<Prepared> take(const Key &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.cend())
            return std::nullopt;
        const auto entry = it.value();
        m_index.erase(it);
        std::optional<Prepared> out(std::move(entry->second));
        m_order.erase(entry);
        return out;
    }

    using Order = std::list<std::pair<QString, Prepared>>;
    std::size_t m_capacity;
    Order m_order; // least recently used first
    QHash<Key, typename Order::iterator> m_index;
};

} // namespace pelk::db::detail
