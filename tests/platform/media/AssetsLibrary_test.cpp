/*
 * Checks how the assets library lists albums, finds a photo by its address and saves new ones,
 * against the shared PhotoLibrary that stands for the device. A test fills or configures that
 * shared library, calls the assets library with blocks, sees that nothing has come back yet, and
 * then runs the main run loop until it is idle to receive the answers. Saved photos are checked on
 * the device side too, along with the change notification. Because the device, the notifications
 * and the run loop are shared, the fixture resets the shared instances around each test.
 */
#include "platform/media/AssetsLibrary.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/media/Asset.h"
#include "platform/media/PhotoLibrary.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

namespace type = assets_group_type;

// The head of a JPEG of the given size: enough for the library to know the picture.
std::string jpegHead(unsigned w, unsigned h) {
    // High byte first, as JPEG stores its numbers: 640 is 0x0280 and becomes 02 80.
    const auto be16 = [](unsigned v) {
        return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    };
    // A JPEG frame header puts the height before the width. The block is 1 + 2 + 2 + 10 = 15 bytes
    // long, and the length written in front of it counts its own two bytes as well, giving 17.
    std::string frame = std::string("\x08", 1) + be16(h) + be16(w) + std::string(10, '\x01');
    return std::string("\xFF\xD8\xFF\xC0", 4) + be16(frame.size() + 2) + frame + "\xFF\xD9";
}

class AssetsLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SharedInstances::resetAll();
        RunLoop::main().setClock(std::make_shared<VirtualClock>(1000));
    }
    void TearDown() override {
        // Work still queued runs while the fixture's library and the shared instances it may use
        // still exist.
        RunLoop::main().runUntilIdle();
        SharedInstances::resetAll();
    }
    // Returns the path of a new file in the sandbox. The check inside is an EXPECT because a gtest
    // ASSERT can only be used in a function that returns nothing.
    std::string picture(const std::string& name, unsigned w, unsigned h) {
        const auto path = box->root() / name;
        EXPECT_TRUE(FileManager::writeFile(path, jpegHead(w, h)));
        return path.string();
    }
    std::shared_ptr<Sandbox> box = Sandbox::makeTemporary();
    AssetsLibrary library;
};

TEST_F(AssetsLibraryTest, AlbumsAreReadOffMainAndHandedToMainInTheirOrderThenNone) {
    auto& device = PhotoLibrary::shared();
    auto all = device.addGroup("图库", type::Library);
    device.addPhotoFromFile(all, picture("a.jpg", 640, 480));
    auto saved = device.savedPhotos();
    device.addPhotoFromFile(saved, picture("b.jpg", 3000, 4000));
    device.addPhotoFromFile(saved, picture("c.jpg", 100, 50));
    device.addGroup("空相册", type::Album);
    // Neither the .txt name nor a size of 0 × 0 makes a photo, so the device answers null.
    EXPECT_EQ(device.addPhotoFromFile(all, picture("d.txt", 0, 0)), nullptr);

    struct Case {
        AssetsGroupType types;
        std::vector<std::string> names;
    };
    // The groups are expected in the order the test first touched them. "Camera Roll" is the name
    // of the group that savedPhotos() gave. No group is a photo stream, yet that case still has to
    // get its one closing call.
    for (const Case& c : {Case{type::All, {"图库", "Camera Roll", "空相册"}},
                          Case{type::SavedPhotos | type::Album, {"Camera Roll", "空相册"}},
                          Case{type::PhotoStream, {}}}) {
        std::vector<std::string> names;
        int ends = 0;
        bool onMain = true;
        const auto mainThread = std::this_thread::get_id();
        library.enumerateGroupsWithTypes(
            c.types,
            [&](const std::shared_ptr<AssetsGroup>& g, bool&) {
                // Once false it stays false, so a single call on another thread fails the case.
                onMain = onMain && std::this_thread::get_id() == mainThread;
                // A null group closes the listing; it is counted apart from the names so that a
                // missing or doubled end shows.
                if (g) {
                    names.push_back(g->name());
                } else {
                    ++ends;
                }
            },
            [&](const std::string&) { ADD_FAILURE() << "no failure expected"; });
        // Nothing may arrive inside the call itself. The blocks refer to this round's locals, so
        // the loop has to run dry before the round ends.
        EXPECT_TRUE(names.empty());
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(onMain);
    }

    saved->setAssetsFilter(AssetsFilter::AllPhotos);
    EXPECT_EQ(saved->numberOfAssets(), 2u);
    std::vector<std::size_t> indexes;
    saved->enumerateAssetsUsingBlock(
        [&](const std::shared_ptr<Asset>& a, std::size_t i, bool&) { indexes.push_back(i); });
    // Assets, unlike groups, are handed over before the call returns, so no run loop turn is
    // needed. After the two photos comes one closing call whose index is kNoIndex.
    EXPECT_EQ(indexes, (std::vector<std::size_t>{0, 1, AssetsGroup::kNoIndex}));
    EXPECT_EQ(saved->posterImage()->size(), Size(150, 150));

    // The screen-sized rendition fits the screen's pixels (750 × 1334) at scale 1.
    std::shared_ptr<Asset> big;
    // Without the stop, the second photo and the closing call would replace the first one in big.
    saved->enumerateAssetsUsingBlock([&](const std::shared_ptr<Asset>& a, std::size_t, bool& stop) {
        big = a;
        stop = true;
    });
    const auto rep = big->defaultRepresentation();
    EXPECT_EQ(rep.fullResolutionImage->size(), Size(3000, 4000));
    // The tighter side decides: 750 / 3000 = 0.25 against 1334 / 4000 = 0.3335, so both sides
    // shrink to a quarter, 750 × 1000.
    EXPECT_EQ(rep.fullScreenImage->size(), Size(750, 1000));
    EXPECT_EQ(rep.fullScreenImage->scale(), 1);
    EXPECT_EQ(rep.filename, "b.jpg");
    EXPECT_EQ(big->urls().at("public.jpeg"), big->url());
}

TEST_F(AssetsLibraryTest, ARefusedOrFailingLibraryCallsTheFailureBlockOnly) {
    PhotoLibrary::shared().addGroup("图库", type::Library);
    struct Case {
        AuthorizationStatus status;
        std::optional<std::string> error;
        std::string failure;
    };
    // The first two cases fail through the permission alone, the third through an error set on the
    // device despite the permission. Both settings are written in every round, so no case inherits
    // the one before.
    for (const Case& c : {Case{AuthorizationStatus::Denied, std::nullopt, "User denied access"},
                          Case{AuthorizationStatus::Restricted, std::nullopt, "User denied access"},
                          Case{AuthorizationStatus::Authorized, "disk full", "disk full"}}) {
        PhotoLibrary::shared().setAuthorizationStatus(c.status);
        PhotoLibrary::shared().setEnumerationError(c.error);
        std::string failure;
        int groups = 0;
        library.enumerateGroupsWithTypes(
            type::All, [&](const auto&, bool&) { ++groups; },
            [&](const std::string& e) { failure = e; });
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(failure, c.failure);
        // Zero also rules out the closing call with a null group: after a failure the group block
        // is not called at all.
        EXPECT_EQ(groups, 0);
    }
}

TEST_F(AssetsLibraryTest, ASavedPhotoIsFoundByItsAddressWithItsMetadataAndTheChangeIsPosted) {
    const nlohmann::json metadata = {{"Orientation", 6}, {"{Exif}", {{"PixelXDimension", 4032}}}};
    std::string url;
    library.writeImageDataToSavedPhotosAlbum(
        jpegHead(4032, 3024), metadata,
        [&](const std::string& u, const std::optional<std::string>& e) {
            // An ASSERT in a block leaves only the block. On an error the address then stays
            // empty, and the check after the run loop ends the test.
            ASSERT_FALSE(e);
            url = u;
        });
    EXPECT_TRUE(url.empty());
    RunLoop::main().runUntilIdle();
    ASSERT_FALSE(url.empty());
    const auto posts = NotificationCenter::defaultCenter().posts();
    EXPECT_TRUE(std::any_of(posts.begin(), posts.end(), [](const auto& p) {
        return p.name == ALAssetsLibraryChangedNotification;
    }));

    std::shared_ptr<Asset> found;
    bool answered = false;
    // The second address has the right form but an id that was never given out. It is answered
    // with a null asset through the same block, not treated as a failure.
    for (const std::string& look : {url, std::string("assets-library://asset/asset.JPG?id=999")}) {
        // Cleared again so that the second lookup cannot pass on the first one's answer.
        answered = false;
        library.assetForURL(
            look,
            [&](const std::shared_ptr<Asset>& a) {
                answered = true;
                found = a;
            },
            nullptr);
        RunLoop::main().runUntilIdle();
        EXPECT_TRUE(answered);
        if (look == url) {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->defaultRepresentation().metadata, metadata);
            // The size is the one in the JPEG's header, 4032 × 3024; the orientation of 6 is kept
            // in the metadata and does not swap the sides.
            EXPECT_EQ(found->defaultRepresentation().fullResolutionImage->size(), Size(4032, 3024));
        } else {
            EXPECT_FALSE(found);
        }
    }
    EXPECT_EQ(PhotoLibrary::shared().savedPhotos()->numberOfAssets(), 1u);

    // Bytes that are no picture are not saved.
    std::optional<std::string> error;
    library.writeImageDataToSavedPhotosAlbum("not a picture", {},
                                             [&](const auto&, const auto& e) { error = e; });
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(error);
    EXPECT_EQ(PhotoLibrary::shared().savedPhotos()->numberOfAssets(), 1u);
}

TEST_F(AssetsLibraryTest, AnImageWithoutPixelsIsNoPhotoAndChangesNothing) {
    auto& device = PhotoLibrary::shared();
    auto saved = device.savedPhotos();
    EXPECT_EQ(device.addPhoto(saved, std::make_shared<Image>(Image::Description{}), {}), nullptr);
    // A width of 0 leaves no pixels even though the height is 10, so this is refused like the
    // image made from an empty description.
    EXPECT_EQ(device.addPhoto(saved, Image::solid(Color::redColor(), {0, 10}), {}), nullptr);
    std::optional<std::string> error;
    bool answered = false;
    // The refusal takes the same way as a success: the block is called from the run loop, with an
    // error and an empty address.
    library.writeImageToSavedPhotosAlbum(
        std::make_shared<Image>(Image::Description{}), {},
        [&](const std::string& url, const std::optional<std::string>& e) {
            answered = true;
            error = e;
            EXPECT_TRUE(url.empty());
        });
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(error);
    EXPECT_EQ(saved->numberOfAssets(), 0u);
    const auto posts = NotificationCenter::defaultCenter().posts();
    // Checked before the valid picture below is added, so a post seen here could only come from
    // one of the refused images.
    EXPECT_FALSE(std::any_of(posts.begin(), posts.end(), [](const auto& p) {
        return p.name == ALAssetsLibraryChangedNotification;
    }));
    // A picture with pixels still goes in.
    EXPECT_TRUE(device.addPhoto(saved, Image::solid(Color::redColor(), {4, 3}), {}));
}

}  // namespace
}  // namespace platform
