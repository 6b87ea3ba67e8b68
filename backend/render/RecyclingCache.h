// A cache from text keys to values that holds a fixed number of entries and reuses their storage:
// when it is full, a new key takes the node of the least recently used entry, its key string and
// its value (whose buffers the caller refills). Every node is made with the cache, and entries
// dropped for disuse or over the caller's budget give their nodes back for later keys (their
// values released by the caller, keeping their buffers), so looking up and storing allocates
// nothing unless a key is longer than any its node held before or a single frame uses more
// entries than the capacity (the cache then grows).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vedevuz {

template <class T>
class RecyclingCache {
public:
    // Room kept in every new key, so that keys of most texts fit when the node is reused.
    static constexpr std::size_t kKeyRoom = 64;

    // All capacity nodes are made here, each value readied by prepare (to reserve its buffers).
    template <class Prepare>
    RecyclingCache(std::size_t capacity, Prepare&& prepare) : m_Capacity(std::max<std::size_t>(capacity, 1)) {
        m_Entries.reserve(m_Capacity);
        m_Spare.reserve(m_Capacity);
        while (m_Spare.size() < m_Capacity) {
            std::string key;
            key.reserve(kKeyRoom);
            auto made = m_Entries.emplace(std::move(key), Kept{}).first;
            prepare(made->second.Value);
            m_Spare.push_back(m_Entries.extract(made));
        }
    }
    explicit RecyclingCache(std::size_t capacity) : RecyclingCache(capacity, [](T&) {}) {}

    // The value stored under key, marked as used in frame; null when there is none.
    T* Find(const std::string& key, long long frame) {
        auto found = m_Entries.find(key);
        if (found == m_Entries.end()) return nullptr;
        Touch(found->second, frame);
        return &found->second.Value;
    }

    // A place for a new key (not in the cache), marked as used in frame. Its value is that of a
    // reused entry (the caller overwrites it, keeping its buffers) or a default one. When the
    // cache is full it evicts the least recently used entry, unless that was used in this very
    // frame (a frame drawing more texts than the cache holds): then the cache grows instead.
    T& Insert(const std::string& key, long long frame) {
        typename Map::node_type node;
        if (!m_Spare.empty()) {
            node = std::move(m_Spare.back());
            m_Spare.pop_back();
        } else if (m_Entries.size() >= m_Capacity) {
            auto oldest = std::min_element(m_Entries.begin(), m_Entries.end(),
                                           [](const auto& l, const auto& r) { return l.second.Stamp < r.second.Stamp; });
            if (oldest->second.LastUsed == frame) ++m_Capacity;
            else node = m_Entries.extract(oldest);
        }
        if (node.empty()) {
            std::string fresh;
            fresh.reserve(std::max(kKeyRoom, key.size()));
            fresh = key;
            auto placed = m_Entries.emplace(std::move(fresh), Kept{}).first;
            Touch(placed->second, frame);
            return placed->second.Value;
        }
        node.key() = key; // within the key's capacity, no allocation
        auto placed = m_Entries.insert(std::move(node)).position;
        Touch(placed->second, frame);
        return placed->second.Value;
    }

    // Drops the entries not used for more than keep frames before frame: each value is given to
    // release (to free what it holds, keeping its buffers) and the node kept for a later key.
    template <class Release>
    void DropUnused(long long frame, long long keep, Release&& release) {
        for (auto it = m_Entries.begin(); it != m_Entries.end();) {
            if (frame - it->second.LastUsed > keep) {
                auto next = std::next(it);
                typename Map::node_type node = m_Entries.extract(it);
                release(node.mapped().Value);
                m_Spare.push_back(std::move(node));
                it = next;
            } else {
                ++it;
            }
        }
    }

    // While over() holds, drops the least recently used entry not used in frame, as DropUnused
    // does (release is to make over() turn false); entries used in frame are always kept.
    template <class Over, class Release>
    void DropLeastRecentWhile(Over&& over, long long frame, Release&& release) {
        while (over()) {
            auto oldest = m_Entries.end();
            for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
                if (it->second.LastUsed != frame && (oldest == m_Entries.end() || it->second.Stamp < oldest->second.Stamp))
                    oldest = it;
            if (oldest == m_Entries.end()) return;
            typename Map::node_type node = m_Entries.extract(oldest);
            release(node.mapped().Value);
            m_Spare.push_back(std::move(node));
        }
    }

    // Drops every entry, as DropUnused does.
    template <class Release>
    void Clear(Release&& release) {
        while (!m_Entries.empty()) {
            typename Map::node_type node = m_Entries.extract(m_Entries.begin());
            release(node.mapped().Value);
            m_Spare.push_back(std::move(node));
        }
    }
    std::size_t Size() const { return m_Entries.size(); }
    std::size_t Capacity() const { return m_Capacity; }

private:
    struct Kept {
        T Value{};
        long long LastUsed = 0; // frame
        long long Stamp = 0;    // order of use, for the least recently used
    };
    using Map = std::unordered_map<std::string, Kept>;

    void Touch(Kept& kept, long long frame) {
        kept.LastUsed = frame;
        kept.Stamp = ++m_Uses;
    }

    std::size_t m_Capacity;
    Map m_Entries;
    std::vector<typename Map::node_type> m_Spare; // dropped entries' nodes, values released
    long long m_Uses = 0;
};

} // namespace Vedevuz
