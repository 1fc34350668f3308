/*
 * Checks a photo made from a name, an address, a file path or bytes, which records the source it
 * was made from as a type from 0 to 3. Setting a path also reads that file, so the path and the
 * data change together, and a path that can't be read leaves the photo without data. The fixture
 * gives each test a temporary folder of its own for such files.
 */
#include "app/composer/model/KibPhoto.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"

namespace {

class KibPhotoTest : public ::testing::Test {
  protected:
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
};

TEST_F(KibPhotoTest, EachInitialiserSetsItsSourceAndType) {
    // The type of an empty photo is already the one for names, so the type alone doesn't tell that
    // a name is there.
    EXPECT_EQ(KibPhoto().photoType(), KibPhoto::kImageName);
    EXPECT_FALSE(KibPhoto().imageName());

    auto named = KibPhoto::initWithImageName("helper");
    EXPECT_EQ(named->photoType(), 0);
    EXPECT_EQ(named->imageName(), "helper");
    auto addressed = KibPhoto::initWithImageUrl("http://img.example/p/1.jpg");
    EXPECT_EQ(addressed->photoType(), 1);
    EXPECT_EQ(addressed->imageUrl(), "http://img.example/p/1.jpg");
    EXPECT_FALSE(addressed->imagePath());
    // The length is passed because the bytes hold a zero: without it the string would end after
    // four bytes instead of six.
    auto bytes = KibPhoto::initWithImageData(std::string("\x89PNG\0\1", 6));
    EXPECT_EQ(bytes->photoType(), 3);
    EXPECT_EQ(bytes->imageData()->size(), 6u);
}

TEST_F(KibPhotoTest, ImagePathReadsTheWholeFile) {
    auto file = box->root() / "照片.jpg";
    // The content is longer than 64 KiB and is no valid UTF-8, so a read that stops after one such
    // block or treats the bytes as text would show.
    std::string content(70000, '\xff');
    ASSERT_TRUE(platform::FileManager::writeFile(file, content));
    auto photo = KibPhoto::initWithImagePath(file.string());
    EXPECT_EQ(photo->photoType(), 2);
    EXPECT_EQ(photo->imagePath(), file.string());
    ASSERT_TRUE(photo->imageData());
    EXPECT_EQ(*photo->imageData(), content);
}

TEST_F(KibPhotoTest, UnreadablePathsLeaveNoData) {
    auto missing = KibPhoto::initWithImagePath((box->root() / "nothing.jpg").string());
    EXPECT_EQ(missing->photoType(), 2);
    EXPECT_FALSE(missing->imageData());

    // Starting with data lets the first path, a folder, prove that old bytes are dropped when the
    // new path can't be read. The path itself is kept as given, even when it is empty.
    auto photo = KibPhoto::initWithImageData("bytes");
    for (const std::string& path : {box->root().string(), std::string("http://img.example/a.jpg"),
                                    std::string("relative/a.jpg"), std::string()}) {
        photo->setImagePath(path);
        EXPECT_EQ(photo->imagePath(), path);
        EXPECT_FALSE(photo->imageData()) << path;
    }
    // No path at all is a state of its own, apart from the empty path kept in the loop's last
    // round.
    photo->setImagePath(std::nullopt);
    EXPECT_FALSE(photo->imagePath());
}

TEST_F(KibPhotoTest, CallersSetNameFilterAndIndexAfterMaking) {
    auto photo = KibPhoto::initWithImageUrl("http://img.example/sig?x=1");
    photo->setImageName("r-55");
    photo->setFilter("r-55160x160");
    photo->setIndex(3);
    EXPECT_EQ(photo->imageName(), "r-55");
    EXPECT_EQ(photo->filter(), "r-55160x160");
    EXPECT_EQ(photo->index(), 3);
}

}  // namespace
