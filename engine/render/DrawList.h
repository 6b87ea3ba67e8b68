// What one frame shows, as a flat list the backends draw in order: textured quads (sprites, UI
// images, particles) and text runs, already sorted back to front and placed in screen pixels.
// The object tree is turned into a DrawList each frame; backends never read the tree.
#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vedevuz {

class GameObject;

// A rectangle in screen pixels, origin at the top left, y growing down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

struct DrawQuad {
    std::string Texture;        // asset name of the texture ("Assets/Game/Textures/...png"); empty: a plain colour
    ScreenRect Destination;     // where the quad lands before rotation
    ScreenRect SourceUV{0.0f, 0.0f, 1.0f, 1.0f}; // part of the texture, in 0..1 (offset and repeat included: w/h may exceed 1)
    float RotationDegrees = 0.0f; // clockwise on screen, around the centre of Destination
    Color Tint;                 // multiplied with the texture; alpha includes canvas-group alpha
    bool FlipX = false;
    bool FlipY = false;
    // Filled images: the visible share (0..1) and how it is cut.
    enum class Fill : std::uint8_t { None, Horizontal, Vertical, Radial360 } FillMethod = Fill::None;
    float FillAmount = 1.0f;
    bool FillFromEnd = false;   // horizontal: from the right; vertical: from the top; radial: counter-clockwise
    std::uint8_t FillOrigin = 0; // radial: the edge the fill starts from, 0 bottom, 1 right, 2 top, 3 left
};

struct DrawText {
    std::string Text;           // UTF-8, already localised
    std::string Font;           // font name as the game spells it ("ARLRDBD")
    float PixelSize = 32.0f;    // glyph height in screen pixels
    ScreenRect Box;             // the text's rectangle
    // UI texts: the size of their rect in reference pixels; the text is wrapped and shrunk to
    // fit Box (which is this size on the screen). Zero: drawn at its size, lines only at '\n'.
    Vector2 FitSize;
    enum class Align : std::uint8_t { Left, Center, Right } Alignment = Align::Center;
    Color Tint;
};

struct DrawItem {
    enum class Kind : std::uint8_t { Quad, Text } Type = Kind::Quad;
    DrawQuad Quad;
    DrawText Text;
    // The object this item draws, for checks that name what they find (backends ignore it).
    const GameObject* Source = nullptr;

    // Back to a default item, keeping the buffers of its strings.
    void Clear() {
        std::string texture = std::move(Quad.Texture);
        std::string text = std::move(Text.Text);
        std::string font = std::move(Text.Font);
        *this = DrawItem{};
        texture.clear();
        text.clear();
        font.clear();
        Quad.Texture = std::move(texture);
        Text.Text = std::move(text);
        Text.Font = std::move(font);
    }
};

struct DrawList {
    int ScreenWidth = 1080;
    int ScreenHeight = 1920;
    Color Clear{0.0f, 0.0f, 0.0f, 1.0f};
    // Screen pixels a texture pixel covers when a sprite is drawn at its native size (a screen
    // smaller than the design size shows textures shrunk); renderers keep textures at this scale.
    float ArtScale = 1.0f;
    std::vector<DrawItem> Items; // back to front
    // Art to load with this frame without drawing it (Engine::RequestArt): a renderer that keeps
    // textures loads those it lacks. Empty in most frames.
    std::vector<std::string> ArtAhead;

    // Items a list drawn frame after frame keeps ready (Prepare), more than a kitchen frame or a
    // form shows.
    static constexpr std::size_t kItemsPrepared = 512;

    // Makes count items ready for Add, with room in their strings for the longest asset names
    // and most texts, so that frames of up to count items allocate nothing.
    void Prepare(std::size_t count) {
        Items.reserve(count);
        m_Spare.reserve(count);
        while (Items.size() + m_Spare.size() < count) MakeRoom(m_Spare.emplace_back());
    }

    // Empties the list for a new frame; the items' storage is kept for Add.
    void Reset(int width, int height) {
        ScreenWidth = width;
        ScreenHeight = height;
        ArtScale = 1.0f;
        for (DrawItem& item : Items) m_Spare.push_back(std::move(item));
        Items.clear();
        ArtAhead.clear();
    }
    // A new default item at the end, reusing an item of an earlier frame: a list filled frame
    // after frame allocates only when a frame has more items or longer strings than any before.
    DrawItem& Add() {
        if (m_Spare.empty()) return MakeRoom(Items.emplace_back());
        DrawItem& item = Items.emplace_back(std::move(m_Spare.back()));
        m_Spare.pop_back();
        item.Clear();
        return item;
    }

private:
    static constexpr std::size_t kNameRoom = 64;
    // Room in a new item's strings: the spares are reused in another order each frame, so its
    // strings would otherwise keep growing for a while as they meet longer names.
    static DrawItem& MakeRoom(DrawItem& item) {
        item.Quad.Texture.reserve(kNameRoom);
        item.Text.Text.reserve(kNameRoom);
        return item;
    }

    std::vector<DrawItem> m_Spare;
};

} // namespace Vedevuz
