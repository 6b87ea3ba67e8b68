// A program's frames drawn without a window, in the software renderer: what a headless run's
// screenshot shows and what the drawing benchmarks measure.
#pragma once

#include "app/FrameProgram.h"
#include "backend/headless/SoftwareRenderer.h"
#include "backend/window/WindowLayout.h"

#include <string>

namespace Vedevuz {

class HeadlessCanvas {
public:
    // A picture of size; the program is borrowed and must outlive the canvas. Throws
    // std::runtime_error as SoftwareRenderer does.
    HeadlessCanvas(FrameProgram& program, WindowSize size);

    WindowSize Size() const { return {m_Renderer.Width(), m_Renderer.Height()}; }
    // Collects the program's current frame and draws it; the fonts are reloaded first when the
    // program's language changed since the last frame drawn.
    void Show();
    // The picture drawn last.
    RgbaImage Snapshot() const { return m_Renderer.Snapshot(); }
    // The frame drawn last, as collected.
    const DrawList& List() const { return m_List; }

private:
    FrameProgram& m_Program;
    SoftwareRenderer m_Renderer;
    DrawList m_List;
    std::string m_FontLanguage;
};

} // namespace Vedevuz
