#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/WorkQueue.h"

namespace platform {

// The image disk cache's changes, a file written or a file removed, made in order on a thread of
// their own, so that the main thread never waits for the disk (a write is flushed to it). Until a
// change is made, what it will leave is what reads see: the bytes being written, or no file. The
// changes count as the main run loop's external work; the destructor finishes what is queued.
// Main thread only.
class ImageDiskQueue {
  public:
    // A file as the queue will leave it: its bytes, or none once removed.
    using Content = std::optional<std::string>;

    ImageDiskQueue();
    ~ImageDiskQueue();
    ImageDiskQueue(const ImageDiskQueue&) = delete;
    ImageDiskQueue& operator=(const ImageDiskQueue&) = delete;

    // Replaces the file atomically, its folder made when missing.
    void write(const std::filesystem::path& file, std::string bytes);
    void remove(const std::filesystem::path& file);
    // What the queued changes will leave at the file; nothing when none is queued for it.
    std::optional<Content> pending(const std::filesystem::path& file) const;
    // Returns once every change queued so far is made.
    void flush();

  private:
    struct Changes;
    void queue(const std::filesystem::path& file, Content content);

    std::shared_ptr<Changes> changes_;
    // Last, so that it finishes its work before the rest goes.
    WorkQueue worker_;
};

}  // namespace platform
