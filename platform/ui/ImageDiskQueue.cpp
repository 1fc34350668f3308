#include "platform/ui/ImageDiskQueue.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

// The changes queued and not yet made, the latest for each file.
struct ImageDiskQueue::Changes {
    struct Change {
        Content content;
        std::uint64_t number = 0;
    };
    mutable std::mutex mutex;
    std::map<std::filesystem::path, Change> byFile;
    std::uint64_t queued = 0;
};

namespace {

void makeChange(const std::filesystem::path& file, const ImageDiskQueue::Content& content) {
    if (!content) {
        FileManager::removeItem(file);
    } else if (FileManager::createDirectory(file.parent_path())) {
        FileManager::replaceFileAtomically(file, *content);
    }
}

}  // namespace

ImageDiskQueue::ImageDiskQueue()
    : changes_(std::make_shared<Changes>()), worker_(1, RunLoop::main()) {}

ImageDiskQueue::~ImageDiskQueue() = default;

void ImageDiskQueue::write(const std::filesystem::path& file, std::string bytes) {
    queue(file, std::move(bytes));
}

void ImageDiskQueue::remove(const std::filesystem::path& file) {
    queue(file, std::nullopt);
}

std::optional<ImageDiskQueue::Content> ImageDiskQueue::pending(
    const std::filesystem::path& file) const {
    std::lock_guard lock(changes_->mutex);
    const auto it = changes_->byFile.find(file);
    if (it == changes_->byFile.end()) return std::nullopt;
    return it->second.content;
}

void ImageDiskQueue::flush() {
    worker_.drain();
}

void ImageDiskQueue::queue(const std::filesystem::path& file, Content content) {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(changes_->mutex);
        number = ++changes_->queued;
        changes_->byFile[file] = {content, number};
    }
    // One thread makes the changes in the order queued, so the file ends as the last one says.
    worker_.async([changes = changes_, file, content = std::move(content), number] {
        makeChange(file, content);
        std::lock_guard lock(changes->mutex);
        const auto it = changes->byFile.find(file);
        if (it != changes->byFile.end() && it->second.number == number) changes->byFile.erase(it);
    });
}

}  // namespace platform
