/*
 * Packs an animation's choices into one integer: bits 0 to 4 are independent flags, while bits 16
 * to 18 and 20 to 22 each hold one small number.
 */
#pragma once

#include <cstdint>

namespace platform {

// The platform's animation option bits, so that values such as the keyboard's curve 7 << 16 can
// be passed through unchanged.
using AnimationOptions = std::uint64_t;

namespace animation_options {
constexpr AnimationOptions LayoutSubviews = 1 << 0;
constexpr AnimationOptions AllowUserInteraction = 1 << 1;
constexpr AnimationOptions BeginFromCurrentState = 1 << 2;
constexpr AnimationOptions Repeat = 1 << 3;
constexpr AnimationOptions Autoreverse = 1 << 4;
// Curves are numbers, not flags: this one is 0 and CurveLinear (3) contains the bits of both 1 and
// 2, so compare options & CurveMask with a curve instead of testing its bits.
constexpr AnimationOptions CurveEaseInOut = 0 << 16;
constexpr AnimationOptions CurveEaseIn = 1 << 16;
constexpr AnimationOptions CurveEaseOut = 2 << 16;
constexpr AnimationOptions CurveLinear = 3 << 16;
constexpr AnimationOptions TransitionNone = 0 << 20;
constexpr AnimationOptions TransitionFlipFromLeft = 1 << 20;
constexpr AnimationOptions TransitionFlipFromRight = 2 << 20;
constexpr AnimationOptions TransitionCurlUp = 3 << 20;
constexpr AnimationOptions TransitionCurlDown = 4 << 20;
constexpr AnimationOptions TransitionCrossDissolve = 5 << 20;
constexpr AnimationOptions TransitionFlipFromTop = 6 << 20;
constexpr AnimationOptions TransitionFlipFromBottom = 7 << 20;
constexpr AnimationOptions CurveMask = 7 << 16;
constexpr AnimationOptions TransitionMask = 7 << 20;
}  // namespace animation_options

}  // namespace platform
