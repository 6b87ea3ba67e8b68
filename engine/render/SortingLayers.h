// The order of the sorting layers, back to front. A sprite's layer decides first, its order
// within the layer second.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class SortingLayers {
public:
    // "Default" below "UI".
    SortingLayers() : m_Names{"Default", "UI"} {}
    // Names back to front; must be distinct and hold "Default".
    explicit SortingLayers(std::vector<std::string> backToFront) : m_Names(std::move(backToFront)) {}

    const std::vector<std::string>& Names() const { return m_Names; }
    bool Contains(std::string_view name) const { return Find(name) >= 0; }
    // Position of the layer, back to front; an unknown name sorts as "Default".
    int IndexOf(std::string_view name) const {
        const int found = Find(name);
        return found >= 0 ? found : Find("Default");
    }

private:
    int Find(std::string_view name) const {
        for (std::size_t i = 0; i < m_Names.size(); ++i)
            if (m_Names[i] == name) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> m_Names;
};

} // namespace Vedevuz
