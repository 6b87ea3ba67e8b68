// The press-and-hold rule as the kitchen reads it, in one place: the kitchen runs while a finger
// (or the primary mouse button) is down that went down on the kitchen. A press that began over a
// UI element belongs to the UI, and so does its lift. Both edges of one frame are seen, so a
// press and a lift within a frame still end an input. A finger already down on the kitchen when
// the kitchen becomes ready (Common mode, paused) counts as pressed then.
#pragma once

namespace Vedevuz {

class KitchenFinger {
public:
    // The finger went down on the kitchen this frame, or a finger down on the kitchen finds the
    // kitchen waiting paused in the Common mode.
    static bool WentDown();
    // The finger that went down on the kitchen was lifted this frame.
    static bool WentUp();
    // A finger that went down on the kitchen is down now.
    static bool IsDown();
};

} // namespace Vedevuz
