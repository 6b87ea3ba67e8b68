// Small UI trees for the engine's UI tests: canvases and boxes placed from the canvas centre.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Vedevuz::Testing {

// A box at (x, y) from the canvas centre (y up), w x h reference pixels, with an image.
inline GameObject& AddBox(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject& box = parent.AddChild(name);
    auto& rect = box.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    box.AddComponent<Image>();
    return box;
}

// A canvas of sorting order `order` with its scaler.
inline GameObject& AddCanvas(GameObject& root, const std::string& name, int order) {
    GameObject& canvas = root.AddChild(name);
    canvas.AddComponent<Canvas>().SetSortingOrder(order);
    canvas.AddComponent<CanvasScaler>();
    return canvas;
}

} // namespace Vedevuz::Testing
