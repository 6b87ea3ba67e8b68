// Lays out the UI of an object tree for one screen size: every element of every canvas with
// its placement on screen, its inherited canvas-group alpha and flags, in draw order (canvas
// batches by sorting order, then tree order inside a batch). Shared by the render collector
// and the hit test, so that what is drawn on top is what is hit.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <optional>
#include <vector>

namespace Vedevuz {

struct ScreenSize {
    int Width = 1080;
    int Height = 1920;
};

// p' = (a·x + c·y + tx, b·x + d·y + ty)
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Counter-clockwise in a y-up space.
    static Affine2D Rotation(float degrees);
    Affine2D operator*(const Affine2D& o) const; // this after o
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Inverse; nullopt when the map collapses (zero scale).
    std::optional<Affine2D> Inverse() const;
};

struct UIElement {
    const GameObject* Object = nullptr;
    // Element local space (origin at its pivot, reference pixels, y up) to screen pixels
    // (origin top left, y down).
    Affine2D LocalToScreen;
    UIRect LocalRect;            // the element's rectangle in its local space
    float Alpha = 1.0f;          // product of the canvas-group alphas above it
    bool BlocksRaycasts = true;  // every canvas group above it blocks
    bool Interactable = true;    // every canvas group above it is interactable
    bool RaycastEnabled = true;  // its canvas's raycaster (if any) is enabled
    int CanvasOrder = 0;         // sorting order of the batch it draws in
    float CanvasScale = 1.0f;    // reference pixels to screen pixels of its root canvas

    // The local rectangle's centre, size and angle on screen (size includes the scale,
    // rotation clockwise on screen).
    Vector2 ScreenCentre() const { return LocalToScreen.Apply(LocalRect.Centre()); }
    Vector2 ScreenSizeOf() const;
    float ScreenRotationDegrees() const;
};

// What a layout works in, kept between frames by a caller that lays out every frame: its
// buffers keep their size, so a frame's layout allocates nothing once the UI stops growing.
class UILayoutWorkspace {
public:
    UILayoutWorkspace();
    ~UILayoutWorkspace();
    UILayoutWorkspace(const UILayoutWorkspace&) = delete;
    UILayoutWorkspace& operator=(const UILayoutWorkspace&) = delete;

    struct Buffers;
    Buffers& Get() { return *m_Buffers; }

private:
    std::unique_ptr<Buffers> m_Buffers;
};

class UILayout {
public:
    // Reference to screen scale of a canvas scaler: width and height ratios blended in log
    // space by MatchWidthOrHeight (0 width, 1 height). No scaler: 1.
    static float ScaleFactor(const CanvasScaler* scaler, ScreenSize screen);

    // Every active object under a canvas (the canvas objects included), in draw order.
    static std::vector<UIElement> Collect(const GameObject& root, ScreenSize screen);
    // The same into work; the elements stay valid until work's next layout.
    static const std::vector<UIElement>& Collect(const GameObject& root, ScreenSize screen, UILayoutWorkspace& work);
    // The rectangle of one object in its own local space for this screen; nullopt when it is
    // not under a canvas.
    static std::optional<UIRect> LocalRectOf(const GameObject& object, ScreenSize screen);
};

} // namespace Vedevuz
