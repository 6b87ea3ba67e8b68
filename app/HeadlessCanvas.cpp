// Collect, then draw, in the software renderer.
#include "app/HeadlessCanvas.h"

namespace Vedevuz {

HeadlessCanvas::HeadlessCanvas(FrameProgram& program, WindowSize size)
    : m_Program(program), m_Renderer(size.Width, size.Height, program.Resolvers()), m_FontLanguage(program.FontLanguage()) {
    m_List.Prepare(DrawList::kItemsPrepared);
}

void HeadlessCanvas::Show() {
    // m_FontLanguage is a std::string holding its own copy, so the comparison does not depend on
    // an earlier view staying valid. The reset comes before Draw, so a frame in a new language
    // gets reloaded fonts.
    const std::string_view language = m_Program.FontLanguage();
    if (language != m_FontLanguage) {
        m_FontLanguage = language;
        m_Renderer.ResetFonts();
    }
    m_Program.Collect(m_List, m_Renderer.Width(), m_Renderer.Height());
    m_Renderer.Draw(m_List);
}

} // namespace Vedevuz
