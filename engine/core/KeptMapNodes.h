// The nodes of a std::map's entries kept for reuse: an entry taken out keeps its node, and with
// it the room its value holds (a string's, a list's), for the next entry put in, so that a map
// whose entries come and go allocates only when it holds more of them than ever before.
#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace Vedevuz {

template <class Map>
class KeptMapNodes {
public:
    using Node = typename Map::node_type;
    using Key = typename Map::key_type;
    using Mapped = typename Map::mapped_type;

    // At most capacity nodes are kept; those kept beyond it are let go.
    explicit KeptMapNodes(std::size_t capacity = std::numeric_limits<std::size_t>::max()) : m_Capacity(capacity) {}

    // Makes count nodes ahead (no more than the capacity), each value readied by prepare.
    template <class Prepare>
    void Make(std::size_t count, Prepare&& prepare) {
        for (std::size_t i = 0; i < count && m_Spares.size() < m_Capacity; ++i) {
            Map made;
            auto it = made.try_emplace(Key{}).first;
            prepare(it->second);
            Room(1);
            m_Spares.push_back(made.extract(it));
        }
    }

    // The entry of key in the map: the one there, as it is; else a kept node's, its value as it
    // was left; else a new entry, its value readied by prepare.
    template <class Prepare>
    typename Map::iterator Put(Map& map, const Key& key, Prepare&& prepare) {
        if (auto it = map.find(key); it != map.end()) return it;
        if (m_Spares.empty()) {
            auto it = map.try_emplace(key).first;
            prepare(it->second);
            Room(1);
            return it;
        }
        Node node = std::move(m_Spares.back());
        m_Spares.pop_back();
        node.key() = key;
        return map.insert(std::move(node)).position;
    }
    typename Map::iterator Put(Map& map, const Key& key) {
        return Put(map, key, [](Mapped&) {});
    }

    // Takes the entry out of the map and keeps its node.
    void Keep(Map& map, typename Map::iterator it) { Keep(map.extract(it)); }
    // Keeps a node taken out of a map (an empty one is ignored).
    void Keep(Node node) {
        if (node.empty()) return;
        if (m_Spares.size() < m_Capacity) {
            m_Spares.push_back(std::move(node));
        } else {
            --m_Made;
        }
    }

    std::size_t Count() const { return m_Spares.size(); }
    // Lets every kept node go.
    void Clear() {
        m_Made -= m_Spares.size();
        m_Spares.clear();
    }

private:
    // Room among the kept nodes for every node made here (up to the capacity), so that keeping
    // one never grows the list.
    void Room(std::size_t made) {
        m_Made += made;
        m_Spares.reserve(m_Made < m_Capacity ? m_Made : m_Capacity);
    }

    std::size_t m_Capacity;
    std::size_t m_Made = 0;
    std::vector<Node> m_Spares;
};

} // namespace Vedevuz
