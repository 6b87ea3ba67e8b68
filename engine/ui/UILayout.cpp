// UI layout: canvases, rect transforms, canvas groups and scroll offsets turned into screen
// placements in draw order.
#include "engine/ui/UILayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Vedevuz {

// Turns an object tree into a flat list of UI elements in draw order, each with its transform to
// screen pixels. Collect runs a Walker over a workspace: Visit searches for the outermost enabled
// canvases, Emit records an object and descends, and Place derives each child's frame from its
// parent's. Frames are passed down by value, so what a child changes reaches its descendants but
// not its siblings. Finish then sorts the records by canvas order, batch and walk order. The walk
// order matters beyond drawing, since a scroll view and its viewport must be recorded before the
// content they shift.
Affine2D Affine2D::Rotation(float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c, s, -s, c, 0.0f, 0.0f};
}

// The right-hand map is applied first: Translation({10, 0}) * Scale({2, 2}) takes x = 3 to 6 and
// then to 16.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Affine2D> Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // The determinant is the factor by which the map scales areas; near zero the divisions below
    // would blow up.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part, so it is the inverse linear part applied to
    // the negated offset.
    return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Measures the length of each transformed axis, so neither a rotation nor the flip of y alters the
// size or makes it negative.
Vector2 UIElement::ScreenSizeOf() const {
    return {std::hypot(LocalToScreen.a, LocalToScreen.b) * LocalRect.w,
            std::hypot(LocalToScreen.c, LocalToScreen.d) * LocalRect.h};
}

// Takes the direction of the local x axis on screen. Since y points down there, a child turned by
// +30 degrees in an unrotated canvas gives -30.
float UIElement::ScreenRotationDegrees() const {
    return std::atan2(LocalToScreen.b, LocalToScreen.a) * kRadToDeg;
}

float UILayout::ScaleFactor(const CanvasScaler* scaler, ScreenSize screen) {
    // The logarithms need positive ratios, so a missing scaler or a size of zero or less falls
    // back to 1. Callers may divide by the result.
    if (scaler == nullptr || scaler->ReferenceWidth <= 0.0f || scaler->ReferenceHeight <= 0.0f) return 1.0f;
    if (screen.Width <= 0 || screen.Height <= 0) return 1.0f;
    // Blending logarithms lets opposite ratios cancel: a 1080x1920 reference on a 2160x960 screen
    // has ratios 2 and 0.5, logs 1 and -1, and at an even match the scale is 1, where a plain
    // average would give 1.25.
    const float logWidth = std::log2(static_cast<float>(screen.Width) / scaler->ReferenceWidth);
    const float logHeight = std::log2(static_cast<float>(screen.Height) / scaler->ReferenceHeight);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(scaler->MatchWidthOrHeight)));
}

namespace {

// What an object hands down to its children: its placement, the state of the canvas groups and
// raycaster so far, and the batch it draws in.
struct Frame {
    Affine2D LocalToScreen;
    UIRect Rect;
    float Alpha = 1.0f;
    bool Blocks = true;
    bool Interactable = true;
    bool Raycast = true;
    float Scale = 1.0f;
    int Batch = 0;
};

// An element with its sort keys. Batch is an index into BatchOrders, not the sorting order itself.
struct Ordered {
    UIElement Element;
    int Batch = 0;
    std::size_t Sequence = 0;
};

struct PendingScroll {
    const ScrollRect* Scroll = nullptr;
    const GameObject* Viewport = nullptr;
};

} // namespace

struct UILayoutWorkspace::Buffers {
    std::vector<Ordered> Items;
    std::vector<int> BatchOrders;
    std::map<const GameObject*, PendingScroll> Scrolls;
    std::vector<UIElement> Out;
};

UILayoutWorkspace::UILayoutWorkspace() : m_Buffers(std::make_unique<Buffers>()) {}
// Defined here because destroying the unique_ptr needs the full Buffers type, which the header
// only declares.
UILayoutWorkspace::~UILayoutWorkspace() = default;

namespace {

class Walker {
public:
    Walker(ScreenSize screen, UILayoutWorkspace::Buffers& work)
        : m_Screen(screen), m_Items(work.Items), m_BatchOrders(work.BatchOrders), m_Scrolls(work.Scrolls), m_Out(work.Out) {
        m_Items.clear();
        m_BatchOrders.clear();
        m_Scrolls.clear();
    }

    // A disabled canvas counts as a plain object, so the search goes on beneath it. Once an
    // enabled one is found Emit takes over its subtree, and canvases nested in it are handled by
    // Place.
    void Visit(const GameObject& object) {
        if (!object.ActiveSelf()) return;
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->Enabled()) canvas = nullptr;
        if (canvas == nullptr) {
            for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i));
            return;
        }
        // A root canvas: it covers the screen at its scaler's scale.
        Frame frame;
        frame.Scale = UILayout::ScaleFactor(object.GetComponent<CanvasScaler>(), m_Screen);
        // The canvas rectangle is in reference units and centred on the origin: a 2160x3840 screen
        // at scale 2 gives 1080x1920, from (-540, -960).
        const float w = static_cast<float>(m_Screen.Width) / frame.Scale;
        const float h = static_cast<float>(m_Screen.Height) / frame.Scale;
        frame.Rect = {-w * 0.5f, -h * 0.5f, w, h};
        // Moves the origin to the screen's middle and flips y. In that same example the top edge,
        // y = 960, lands at 1920 - 2 * 960 = 0.
        frame.LocalToScreen = Affine2D::Translation({static_cast<float>(m_Screen.Width) * 0.5f,
                                                     static_cast<float>(m_Screen.Height) * 0.5f}) *
                              Affine2D::Scale({frame.Scale, -frame.Scale});
        frame.Batch = NewBatch(canvas->SortingOrder());
        Emit(object, frame);
    }

    const std::vector<UIElement>& Finish() {
        // Sequence numbers are unique, so the order is total and needs no stable sort (which
        // would allocate).
        std::sort(m_Items.begin(), m_Items.end(), [this](const Ordered& l, const Ordered& r) {
            const int lo = m_BatchOrders[static_cast<std::size_t>(l.Batch)];
            const int ro = m_BatchOrders[static_cast<std::size_t>(r.Batch)];
            if (lo != ro) return lo < ro;
            // Canvases with equal orders must not mix. A nested canvas with its own sorting gets a
            // later batch, so it draws after everything in its parent's batch even at the same
            // order.
            if (l.Batch != r.Batch) return l.Batch < r.Batch;
            return l.Sequence < r.Sequence;
        });
        m_Out.clear();
        for (Ordered& item : m_Items) m_Out.push_back(item.Element);
        return m_Out;
    }

private:
    int NewBatch(int order) {
        m_BatchOrders.push_back(order);
        return static_cast<int>(m_BatchOrders.size() - 1);
    }

    // Records the object (placed by frame) and walks its children inside it.
    void Emit(const GameObject& object, Frame frame) {
        // The group is applied before the object is recorded, so it affects the object itself as
        // well as its children. With alpha 0.5 inside a group of 0.5 the result is 0.25, or 0.5
        // when parent groups are ignored.
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
            if (group->IgnoreParentGroups()) {
                frame.Alpha = group->Alpha();
                frame.Blocks = group->BlocksRaycasts();
                frame.Interactable = group->Interactable();
            } else {
                frame.Alpha *= group->Alpha();
                frame.Blocks = frame.Blocks && group->BlocksRaycasts();
                frame.Interactable = frame.Interactable && group->Interactable();
            }
        }
        // The nearest raycaster decides alone: its state replaces the inherited one instead of
        // being combined with it.
        if (const GraphicRaycaster* raycaster = object.GetComponent<GraphicRaycaster>()) frame.Raycast = raycaster->Enabled();

        Ordered item;
        item.Element.Object = &object;
        item.Element.LocalToScreen = frame.LocalToScreen;
        item.Element.LocalRect = frame.Rect;
        item.Element.Alpha = frame.Alpha;
        item.Element.BlocksRaycasts = frame.Blocks;
        item.Element.Interactable = frame.Interactable;
        item.Element.RaycastEnabled = frame.Raycast;
        item.Element.CanvasOrder = m_BatchOrders[static_cast<std::size_t>(frame.Batch)];
        item.Element.CanvasScale = frame.Scale;
        item.Batch = frame.Batch;
        item.Sequence = m_Items.size();
        m_Items.push_back(item);

        // Noted before the children are walked, so that Place finds the entry when it reaches the
        // content. If two scroll views name the same content, the later one wins.
        if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll != nullptr && scroll->Enabled()) {
            if (const GameObject* content = scroll->Content())
                m_Scrolls[content] = PendingScroll{scroll, scroll->Viewport()};
        }

        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const GameObject& child = object.Child(i);
            if (!child.ActiveSelf()) continue;
            Emit(child, Place(child, frame));
        }
    }

    // The frame of a child inside its parent's frame.
    Frame Place(const GameObject& child, const Frame& parent) {
        RectPlacement placement;
        const Vector3& local = child.LocalTransform().LocalPosition;
        if (const RectTransform* rect = child.GetComponent<RectTransform>())
            placement = rect->ComputePlacement(parent.Rect);
        else
            placement = PlaceRect({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {local.x, local.y}, parent.Rect);

        // The scroll shift has to come before the transform below, which is built from the pivot
        // position.
        if (auto pending = m_Scrolls.find(&child); pending != m_Scrolls.end()) ApplyScroll(pending->second, parent, placement);

        const Transform& t = child.LocalTransform();
        // Read from right to left: the child is scaled and turned about its own pivot, then the
        // pivot is moved to its place in the parent.
        const Affine2D toParent = Affine2D::Translation(placement.PivotPosition) * Affine2D::Rotation(t.LocalRotation.EulerZ()) *
                                  Affine2D::Scale({t.LocalScale.x, t.LocalScale.y});
        Frame frame = parent;
        frame.LocalToScreen = parent.LocalToScreen * toParent;
        // Makes the rectangle relative to the pivot: a left edge at 100 with the pivot at 200
        // becomes -100.
        frame.Rect = {placement.Rect.x - placement.PivotPosition.x, placement.Rect.y - placement.PivotPosition.y,
                      placement.Rect.w, placement.Rect.h};
        // Descendants inherit the new batch through the frame. The canvas scale stays that of the
        // root canvas.
        if (const Canvas* canvas = child.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting())
            frame.Batch = NewBatch(canvas->SortingOrder());
        return frame;
    }

    // Moves the content of a scroll view so that its normalised position holds.
    void ApplyScroll(const PendingScroll& pending, const Frame& parent, RectPlacement& placement) {
        UIRect view = parent.Rect;
        if (pending.Viewport != nullptr) {
            // The viewport is placed before the content it shows (it is its parent or earlier).
            auto placed = std::find_if(m_Items.rbegin(), m_Items.rend(),
                                       [&](const Ordered& item) { return item.Element.Object == pending.Viewport; });
            // A viewport that has not been recorded, for example an inactive one, leaves the
            // content where its own placement put it and the extent unreported.
            if (placed == m_Items.rend()) return;
            // The viewport's rectangle in the content's parent space (both are axis aligned).
            const std::optional<Affine2D> toParent = parent.LocalToScreen.Inverse();
            if (!toParent) return;
            const Affine2D map = *toParent * placed->Element.LocalToScreen;
            const Vector2 low = map.Apply(placed->Element.LocalRect.Min());
            const Vector2 high = map.Apply(placed->Element.LocalRect.Max());
            view = {std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
        }
        // How far the content overflows the view on each axis; zero when it fits.
        const Vector2 extent{std::max(0.0f, placement.Rect.w - view.w), std::max(0.0f, placement.Rect.h - view.h)};
        pending.Scroll->SetScrollableExtent(extent);
        // Position 0 lines up the low edges and 1 the high edges. With a view from 0 to 400 and
        // content 1000 wide the extent is 600, so position 0.25 puts the left edge at -150. As y
        // points up, vertical 0 shows the bottom of the content.
        Vector2 shift;
        if (pending.Scroll->Horizontal())
            shift.x = view.x - pending.Scroll->HorizontalNormalizedPosition() * extent.x - placement.Rect.x;
        if (pending.Scroll->Vertical())
            shift.y = view.y - pending.Scroll->VerticalNormalizedPosition() * extent.y - placement.Rect.y;
        // Pivot and rectangle move by the same amount, so the local rectangle that Place derives
        // from them stays unchanged.
        placement.PivotPosition = placement.PivotPosition + shift;
        placement.Rect.x += shift.x;
        placement.Rect.y += shift.y;
    }

    ScreenSize m_Screen;
    std::vector<Ordered>& m_Items;
    std::vector<int>& m_BatchOrders;
    std::map<const GameObject*, PendingScroll>& m_Scrolls;
    std::vector<UIElement>& m_Out;
};

} // namespace

std::vector<UIElement> UILayout::Collect(const GameObject& root, ScreenSize screen) {
    UILayoutWorkspace work;
    Collect(root, screen, work);
    // The workspace ends with this call, so its list is moved out instead of copied.
    return std::move(work.Get().Out);
}

const std::vector<UIElement>& UILayout::Collect(const GameObject& root, ScreenSize screen, UILayoutWorkspace& work) {
    Walker walker(screen, work.Get());
    walker.Visit(root);
    return walker.Finish();
}

// A size depends on all the parents, so this lays out the whole tree from its top on each call. An
// inactive object, or one below an inactive parent, also gives nullopt.
std::optional<UIRect> UILayout::LocalRectOf(const GameObject& object, ScreenSize screen) {
    const GameObject* top = &object;
    while (top->Parent() != nullptr) top = top->Parent();
    for (const UIElement& element : Collect(*top, screen))
        if (element.Object == &object) return element.LocalRect;
    return std::nullopt;
}

} // namespace Vedevuz
