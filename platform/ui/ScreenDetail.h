#pragma once

namespace platform {

// How much the screen text tells. Plain: what a person reads. Handles: also what a person can
// type back to reach each thing (the host's form): lists numbered when more than one shows, rows
// with their index paths and boundaries, switches with their label, and `#name` for views that
// take touches but show nothing else.
enum class ScreenDetail { Plain, Handles };

}  // namespace platform
