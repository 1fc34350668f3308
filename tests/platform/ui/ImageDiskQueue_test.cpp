// The disk cache's changes made on their own thread: until a change is made reads see what it
// will leave, and the file ends as the last change said.
#include "platform/ui/ImageDiskQueue.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

class ImageDiskQueueTest : public UiTest {
  protected:
    std::shared_ptr<Sandbox> sandbox = Sandbox::makeTemporary();
    std::filesystem::path file = sandbox->caches() / "ImageCache" / "k";
};

TEST_F(ImageDiskQueueTest, ReadsSeeTheLastChangeQueuedAndTheDiskEndsWithIt) {
    using Content = ImageDiskQueue::Content;
    const std::vector<std::vector<Content>> runs = {
        {std::string("a")},
        {std::string("a"), std::nullopt},
        {std::string("a"), std::nullopt, std::string("b")},
        {std::string("a"), std::string("b"), std::string("c")},
    };
    for (const auto& changes : runs) {
        ImageDiskQueue queue;
        EXPECT_FALSE(queue.pending(file));
        for (const auto& change : changes) {
            if (change)
                queue.write(file, *change);
            else
                queue.remove(file);
            // What the change leaves shows at once, whether or not it is made yet.
            const auto seen = queue.pending(file);
            if (seen) EXPECT_EQ(*seen, change);
        }
        queue.flush();
        EXPECT_FALSE(queue.pending(file));
        const auto& last = changes.back();
        const auto onDisk = FileManager::readFile(file);
        ASSERT_EQ(onDisk.ok(), last.has_value());
        if (last) EXPECT_EQ(*onDisk, *last);
    }
}

TEST_F(ImageDiskQueueTest, TheQueueFinishesItsChangesAsItGoes) {
    {
        ImageDiskQueue queue;
        queue.write(file, "kept");
    }
    EXPECT_EQ(*FileManager::readFile(file), "kept");
    // The main loop waits for the changes as for other work done elsewhere.
    ImageDiskQueue queue;
    queue.remove(file);
    ASSERT_TRUE(loop().runUntilIdle(20));
    EXPECT_FALSE(FileManager::exists(file));
}

}  // namespace
}  // namespace platform
