// Loaded assets: the base of every asset kind, and the raw text or bytes of a file.
#pragma once

#include <string>

namespace Vedevuz {

class Asset {
public:
    virtual ~Asset() = default;
};

// The bytes of a file; text assets (tables, configs, dictionaries, prefabs) are read from it.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : m_Text(std::move(text)) {}
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

} // namespace Vedevuz
