#pragma once

// What a movie player posts through the default notification centre, its own object as the
// sender; the names and keys keep the platform's spelling.
namespace platform {

inline constexpr const char* MPMoviePlayerPlaybackStateDidChangeNotification =
    "MPMoviePlayerPlaybackStateDidChangeNotification";
inline constexpr const char* MPMoviePlayerPlaybackDidFinishNotification =
    "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* MPMovieDurationAvailableNotification =
    "MPMovieDurationAvailableNotification";
// The finish notification's reason, a MovieFinishReason number.
inline constexpr const char* MPMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

enum class MoviePlaybackState {
    Stopped = 0,
    Playing = 1,
    Paused = 2,
    Interrupted = 3,
    SeekingForward = 4,
    SeekingBackward = 5
};
enum class MovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };
enum class MovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2 };

}  // namespace platform
