// The video mode the interpreter sets up on the PC.
#pragma once

#include "machine/interpreter.h"

namespace tarn::console {

// videoSegment and colourAdapter for the terminal type; on the PC a text
// mode (also used by EDIT before the editor starts).
void SetUpVideo(machine::Interpreter& in);

}  // namespace tarn::console
