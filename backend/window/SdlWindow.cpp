// The SDL window, its renderer and its events.
#include "backend/window/SdlWindow.h"

#include "backend/render/DrawListRenderer.h"
#include "backend/render/SdlHandles.h"
#include "backend/render/SdlSubsystems.h"
#include "backend/window/Gamepads.h"
#include "backend/window/PointerSources.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vedevuz {

// Opens the window, chooses the renderer it draws with, and turns SDL's events into the game's
// input. PumpEvents drains SDL's queue into Impl::Handle, which offers each event to Pads first
// and passes the others to Sources, to Target or to the Open flag. Pointer positions go through
// FromWindow or FromTouch on the way, so that Sources gets output pixels counted from the bottom
// left. Draw, ReadPixels and Present share the one Renderer the constructor settled on, in that
// order within a frame.
struct SdlWindow::Impl {
    explicit Impl(Input& input) : Target(input), Sources(input), Pads(input) {}

    Vector2 FromWindow(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;
    void Handle(const SDL_Event& event);

    // Declared first so that SDL is up before Pads starts its controller part, and is let go last,
    // after the window and the renderer. Moving it down would break both.
    SdlSubsystems Subsystems{SdlSubsystems::Fonts | SdlSubsystems::Video};
    Input& Target;
    PointerSources Sources;
    Gamepads Pads;
    WindowHandle Window;
    RendererHandle Renderer;
    std::unique_ptr<DrawListRenderer> Drawing;
    bool VSync = true;
    bool Open = true;
    std::optional<SDL_FingerID> Finger; // the finger that stands for the game's one finger
};

namespace {

// The GL_RENDERER string of an OpenGL renderer that runs on the processor (Mesa's llvmpipe or
// softpipe, or another software rasteriser); empty for a GPU, or when the renderer is no OpenGL one.
std::string SoftwareOpenGlName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A prefix test, so "opengl" and "opengles2" both pass. For other renderers there may be no
    // OpenGL context to ask, so they leave here.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // The renderer's context is current after SDL_CreateRenderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // Without an answer the result is empty, which the constructor reads as a GPU: it keeps the
    // renderer it has.
    if (getString == nullptr) return {};
    const unsigned char* name = getString(kGlRenderer);
    if (name == nullptr) return {};
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (text.find(software) != std::string::npos) return text;
    return {};
}

// Why the window should not try a GPU renderer at all; empty when it should. On Linux a machine
// without any GPU device node can only emulate OpenGL, and merely loading that emulation costs
// a fifth of a second and tens of megabytes. SDL_RENDER_DRIVER, when set, always decides.
std::string NoGpuReason() {
#ifdef __linux__
    if (SDL_getenv("SDL_RENDER_DRIVER") != nullptr) return {};
    std::error_code error;
    // The error_code overloads do not throw; a path that cannot be looked up counts as absent.
    const bool gpu = std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
    if (!gpu) return "no GPU device in /dev/dri";
#endif
    return {};
}

} // namespace

SdlWindow::SdlWindow(WindowOptions options, RenderResolvers resolvers, Input& input)
    : m_Impl(std::make_unique<Impl>(input)) {
    // Kept beyond the constructor because Handle sets it again when the window comes back.
    m_Impl->VSync = options.VSync;
    WindowSize size = options.Size;
    // One missing dimension discards both: 800 x 0 is fitted to the display just like 0 x 0.
    if (size.Width <= 0 || size.Height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        // Zeros tell FitPortraitWindow that the display is unknown, which gives the default 540 x
        // 960.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        size = FitPortraitWindow(usable.w, usable.h);
    }
    m_Impl->Window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width,
                                          size.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    // A throw from here on skips ~SdlWindow, but m_Impl still goes, and its members are destroyed
    // in reverse order: drawing, renderer, window.
    if (!m_Impl->Window) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.VSync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    // Both a switch and a message: while it is empty the GPU is tried, and once filled it ends up
    // in the log line as the reason for the software renderer.
    std::string why = NoGpuReason();
    if (why.empty()) {
        m_Impl->Renderer.reset(SDL_CreateRenderer(m_Impl->Window.get(), -1, flags));
        if (!m_Impl->Renderer) {
            // SDL's error text is copied now, before the second SDL_CreateRenderer can replace it.
            why = std::string("no GPU renderer: ") + SDL_GetError();
        } else if (const std::string emulated = SoftwareOpenGlName(m_Impl->Renderer.get()); !emulated.empty()) {
            // OpenGL emulated on the processor draws slower than SDL's own software renderer
            // and holds far more memory.
            why = "OpenGL runs on the processor here: " + emulated;
            // A window takes only one renderer at a time, so this one must be gone before the
            // software one is made.
            m_Impl->Renderer.reset();
        }
    }
    if (!m_Impl->Renderer) {
        // The software renderer's frame goes to the window through X's shared memory, not
        // through an OpenGL texture (SDL's default, which would load the emulation after all).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_Impl->Renderer.reset(SDL_CreateRenderer(m_Impl->Window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!m_Impl->Renderer) throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
    Log::Info("Window renderer: " + RendererName() + (why.empty() ? std::string() : " (" + why + ")"));
    // Made last, since it needs the final renderer; swapping the renderer later would leave it
    // with a dead pointer.
    m_Impl->Drawing = std::make_unique<DrawListRenderer>(m_Impl->Renderer.get(), std::move(resolvers));
}

SdlWindow::~SdlWindow() {
    // Textures go before their renderer, the renderer before its window.
    m_Impl->Drawing.reset();
    m_Impl->Renderer.reset();
    m_Impl->Window.reset();
}

// Mouse events count in window units, which on a high-DPI display are larger than pixels. With a
// 540 x 960 window and a 1080 x 1920 output both scales are 2, so (100, 200) becomes (200, 1920 -
// 400) = (200, 1520).
Vector2 SdlWindow::Impl::FromWindow(float x, float y) const {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(Window.get(), &windowWidth, &windowHeight);
    // Starting from the window's size makes the scale 1 if SDL cannot tell the output size.
    int outputWidth = windowWidth;
    int outputHeight = windowHeight;
    SDL_GetRendererOutputSize(Renderer.get(), &outputWidth, &outputHeight);
    const float sx = static_cast<float>(outputWidth) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    const float sy = static_cast<float>(outputHeight) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    // The game counts screen rows from the bottom.
    return {x * sx, static_cast<float>(outputHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window from its top left, so the window's size is
// not needed: (0.25, 0.1) on a 1080 x 1920 output becomes (270, 1728).
Vector2 SdlWindow::Impl::FromTouch(float x, float y) const {
    int outputWidth = 1;
    int outputHeight = 1;
    SDL_GetRendererOutputSize(Renderer.get(), &outputWidth, &outputHeight);
    return {x * static_cast<float>(outputWidth), (1.0f - y) * static_cast<float>(outputHeight)};
}

void SdlWindow::Impl::Handle(const SDL_Event& event) {
    using Source = PointerSources::Source;
    // Must come first: a navigation key that Pads takes does not reach the key cases below.
    if (Pads.Handle(event)) return;
    switch (event.type) {
    case SDL_QUIT: Open = false; break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Open = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Target.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases that happen while another window has the focus never reach us.
            Sources.ReleaseAll();
            Pads.ReleaseAll();
            // The finger's release may never arrive, and a finger still remembered would block
            // every later touch.
            Finger.reset();
            Target.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: Target.SetMinimized(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Target.SetMinimized(false);
            // Some drivers drop the swap interval while the window is away.
            SDL_RenderSetVSync(Renderer.get(), VSync ? 1 : 0);
            break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id. The finger cases handle those,
        // so counting them here would press twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            Sources.Press(Source::Mouse, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            // Moves first, so that the release happens where the button came up and not at the
            // last motion event.
            Sources.Move(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            Sources.Release(Source::Mouse);
        }
        break;
    case SDL_MOUSEMOTION:
        // While a finger is tracked, the mouse must not pull the pointer away from it.
        if (event.motion.which != SDL_TOUCH_MOUSEID && !Finger)
            Sources.Move(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
        // Only a new touch can become the tracked finger. If A is down, B is ignored, and B stays
        // ignored after A lifts until it touches again.
        if (!Finger) {
            Finger = event.tfinger.fingerId;
            Sources.Press(Source::Touch, FromTouch(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (Finger && *Finger == event.tfinger.fingerId) Sources.Move(FromTouch(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (Finger && *Finger == event.tfinger.fingerId) {
            Sources.Move(FromTouch(event.tfinger.x, event.tfinger.y));
            Sources.Release(Source::Touch);
            Finger.reset();
        }
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding Escape is one back press and holding F11 one
        // full-screen press.
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_SPACE) Sources.Press(Source::SpaceBar);
        else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                 event.key.keysym.sym == SDLK_AC_BACK)
            Target.PressBackKey();
        else if (event.key.keysym.sym == SDLK_F11)
            Target.PressFullScreenKey();
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_SPACE) Sources.Release(Source::SpaceBar);
        break;
    default: break;
    }
}

// Empties the queue even after a close event. Open is never set back to true, so each later call
// returns false too.
bool SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) m_Impl->Handle(event);
    return m_Impl->Open;
}

// The null pointer makes SDL leave the event in the queue for the next PumpEvents.
bool SdlWindow::WaitForEvent(int timeoutMs) { return SDL_WaitEventTimeout(nullptr, timeoutMs) != 0; }

WindowSize SdlWindow::OutputSize() const {
    // Stays 0 x 0 if SDL cannot tell the size.
    WindowSize size;
    SDL_GetRendererOutputSize(m_Impl->Renderer.get(), &size.Width, &size.Height);
    return size;
}

void SdlWindow::Draw(const DrawList& list) { m_Impl->Drawing->Draw(list); }

RgbaImage SdlWindow::ReadPixels() const {
    RgbaImage image;
    const WindowSize size = OutputSize();
    image.Width = size.Width;
    image.Height = size.Height;
    // Four bytes per pixel, widened before multiplying so that the product does not overflow an
    // int: 540 x 960 takes 2,073,600 bytes in rows of 2,160.
    image.Pixels.assign(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height) * 4, 0);
    if (SDL_RenderReadPixels(m_Impl->Renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(), size.Width * 4) != 0) {
        Log::Error(std::string("Cannot read the window's pixels: ") + SDL_GetError());
        return {};
    }
    // RGBA32 is R, G, B, A in memory on any byte order, so index 3 is the first alpha. Blending
    // may leave other values there, though the window itself shows opaque.
    for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    return image;
}

void SdlWindow::Present() { SDL_RenderPresent(m_Impl->Renderer.get()); }

TextCacheStats SdlWindow::TextStats() const { return m_Impl->Drawing->TextStats(); }
void SdlWindow::ResetFonts() { m_Impl->Drawing->ResetFonts(); }

bool SdlWindow::SetFullScreen(bool fullScreen) {
    // Asking for the current state succeeds without a call to SDL.
    if (fullScreen == IsFullScreen()) return true;
    if (SDL_SetWindowFullscreen(m_Impl->Window.get(), fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
        Log::Error(std::string("Cannot ") + (fullScreen ? "fill the screen" : "leave the full screen") + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlWindow::IsFullScreen() const {
    // The desktop flag includes SDL's plain full-screen bit, so either kind of full screen counts.
    return (SDL_GetWindowFlags(m_Impl->Window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_Impl->Renderer.get(), &info) != 0) return "unknown";
    return info.name;
}

} // namespace Vedevuz
