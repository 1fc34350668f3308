/*
 * Drives picture loading by address from end to end: views and buttons ask the shared manager,
 * which looks in memory, then on disk in a temporary sandbox, then asks a loopback server. The
 * registered handlers log each path before they answer, so a test tells a cached picture from a
 * fetched one by what the server saw. Memory hits and some refusals complete inside the call,
 * while other answers need settle() to run the loop, which is why checks stand on both sides of
 * it. Handlers run on server threads and share the log with the test under a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PictureTestKit.h"
#include "UiTest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/LoopbackServer.h"
#include "platform/ui/Button_WebCache.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/ScreenText.h"

namespace platform {
namespace {

using Completion = WebImageManager::Completion;

// Collects what a completion was given. The single fields hold the latest call, while types grows
// with each one, so a load that answers twice, cached and then fresh, shows both sources in order.
struct Seen {
    int calls = 0;
    std::shared_ptr<const Image> image;
    std::optional<WebImageError> error;
    ImageCacheType type = ImageCacheType::None;
    std::vector<ImageCacheType> types;
    std::string url;
};

class WebImageTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Points the caches at a temporary directory before any test loads a picture, so files
        // from one test can't answer a load in another.
        Sandbox::setCurrent(sandbox);
        // The two pictures differ in size, so a width of 8 or 16 tells which one arrived. PNG is
        // lossless and can be compared pixel for pixel; the JPEG is checked by its width.
        png = *ImagePNGRepresentation(Image::imageWithBitmap(testing::quarters(8, 6)));
        jpeg = *ImageJPEGRepresentation(Image::imageWithBitmap(testing::quarters(16, 16)), 0.5);
        serve("/a.png", [this] { return png; });
        serve("/pics/avatar-000000042.png", [this] { return png; });
        // Ends in the same file name as the address above but answers the JPEG, so the cache key
        // test can tell a shared key from a real fetch.
        serve("/other/avatar-000000042.png", [this] { return jpeg; });
        serve("/b.jpg", [this] { return jpeg; });
        serve("/changing", [this] {
            // This body is read on a server thread while a test may be replacing it.
            std::lock_guard lock(mutex);
            return changing;
        });
        serve("/broken", [] { return std::string("not a picture"); });
        // Holds its answer until release is set, which keeps a transfer in flight for as long as a
        // test needs. The flag is atomic because the test thread sets it while this handler spins.
        serve("/slow", [this] {
            while (!release) std::this_thread::yield();
            return png;
        });
        // Registered directly because serve() gives a handler no way to set a status.
        server.server().Get("/missing",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                record(req.path);
                                res.status = 404;
                            });
        ASSERT_TRUE(server.start());
        placeholder = Image::solid(Color::grayColor(), {4, 4});
    }

    void TearDown() override {
        // A handler still spinning on /slow has to return before the server is stopped, and a test
        // that failed early may not have released it.
        release = true;
        SharedInstances::resetAll();
        EXPECT_TRUE(loop().runUntilIdle(20));
        server.stop();
        UiTest::TearDown();
    }

    void serve(const std::string& path, std::function<std::string()> body) {
        server.server().Get(path,
                            [this, body](const httplib::Request& req, httplib::Response& res) {
                                // Logged before the body is made, so a request shows up in
                                // requested() even while /slow is still waiting. record() has also
                                // let go of the mutex by then, which the /changing body locks
                                // again; holding it across both would deadlock.
                                record(req.path);
                                res.set_content(body(), "application/octet-stream");
                            });
    }
    void record(const std::string& path) {
        std::lock_guard lock(mutex);
        requests.push_back(path);
    }
    // Returns a copy, so the caller can look through it without the lock while handlers go on
    // appending.
    std::vector<std::string> requested() {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::string url(const std::string& path) { return server.url(path); }
    // A failed assertion here leaves this helper, not the calling test, which carries on with its
    // own checks.
    void settle() { ASSERT_TRUE(loop().runUntilIdle(20)); }

    // The completion keeps a reference to seen, so seen must outlive the load: declare it in the
    // test and settle before it goes out of scope.
    static Completion watch(Seen& seen) {
        return [&seen](std::shared_ptr<const Image> image, std::optional<WebImageError> error,
                       ImageCacheType type, const std::string& url) {
            ++seen.calls;
            seen.image = image;
            seen.error = error;
            seen.type = type;
            seen.types.push_back(type);
            seen.url = url;
        };
    }

    std::shared_ptr<Sandbox> sandbox = Sandbox::makeTemporary();
    net::testing::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> requests;
    std::string changing = "x";
    // Stays true once set, so /slow blocks just until its first release within a test.
    std::atomic<bool> release{false};
    std::string png, jpeg;
    std::shared_ptr<const Image> placeholder;
};

TEST_F(WebImageTest, ASecondLoadComesFromMemoryThenDiskAndTheServerSeesOneRequest) {
    auto first = std::make_shared<ImageView>();
    Seen seen;
    ImageView_WebCache::setImageWithURL(*first, url("/a.png"), placeholder, 0, watch(seen));
    // Checked before the loop runs: the placeholder is set inside the call, not when the answer
    // comes.
    EXPECT_EQ(first->image(), placeholder);
    settle();
    ASSERT_EQ(seen.calls, 1);
    EXPECT_FALSE(seen.error);
    EXPECT_EQ(seen.type, ImageCacheType::None);
    EXPECT_EQ(seen.url, url("/a.png"));
    ASSERT_TRUE(first->image() && first->image()->bitmap());
    EXPECT_EQ(*first->image()->bitmap(), *testing::quarters(8, 6));

    auto second = std::make_shared<ImageView>();
    Seen fromMemory;
    ImageView_WebCache::setImageWithURL(*second, url("/a.png"), placeholder, 0, watch(fromMemory));
    EXPECT_EQ(fromMemory.type, ImageCacheType::Memory);  // at once, as the platform does
    // Compares pointers, so both views share one decoded picture rather than two equal ones.
    EXPECT_EQ(second->image(), first->image());

    // Leaves the file on disk, so the next load has to decode it and finishes after settle()
    // instead of inside the call.
    ImageCache::sharedImageCache().clearMemory();
    Seen fromDisk;
    ImageView_WebCache::setImageWithURL(*second, url("/a.png"), placeholder, 0, watch(fromDisk));
    settle();
    EXPECT_EQ(fromDisk.type, ImageCacheType::Disk);
    EXPECT_EQ(*second->image()->bitmap(), *testing::quarters(8, 6));
    // Three loads of the address have run by now, and just the first reached the server.
    EXPECT_EQ(requested(), std::vector<std::string>{"/a.png"});

    // The file is named by the key's digest, inside the sandbox's caches, holding the bytes.
    const auto file = ImageCache::defaultCachePathForKey(url("/a.png"));
    EXPECT_EQ(file.parent_path().parent_path(), sandbox->caches());
    EXPECT_EQ(file.filename().string().size(), 32u);
    EXPECT_EQ(file.filename().string().find("a.png"), std::string::npos);
    // The file holds the bytes as they were served, not the picture encoded again.
    EXPECT_EQ(*FileManager::readFile(file), png);
}

TEST_F(WebImageTest, TheCacheKeyFunctionIsReadAsEachLoadStarts) {
    auto& manager = WebImageManager::sharedManager();
    // Both avatar addresses end in "r-000000042.png", which is exactly 15 characters, so this
    // filter gives them one key although their directories differ.
    const auto last15 = [](const std::string& u) {
        return u.size() > 15 ? u.substr(u.size() - 15) : u;
    };
    manager.setCacheKeyFilter(last15);
    auto view = std::make_shared<ImageView>();
    ImageView_WebCache::setImageWithURL(*view, url("/pics/avatar-000000042.png"), placeholder);
    manager.setCacheKeyFilter(nullptr);  // after the start: the load keeps its key
    settle();
    EXPECT_TRUE(ImageCache::sharedImageCache().imageFromMemoryCacheForKey("r-000000042.png"));
    EXPECT_FALSE(ImageCache::sharedImageCache().imageFromMemoryCacheForKey(
        url("/pics/avatar-000000042.png")));

    // Another address with the same last 15 characters is the same picture to the cache.
    manager.setCacheKeyFilter(last15);
    Seen seen;
    ImageView_WebCache::setImageWithURL(*view, url("/other/avatar-000000042.png"), placeholder, 0,
                                        watch(seen));
    EXPECT_EQ(seen.type, ImageCacheType::Memory);
    // No function: the whole address is the key, so this one is fetched.
    manager.setCacheKeyFilter(nullptr);
    ImageView_WebCache::setImageWithURL(*view, url("/other/avatar-000000042.png"), placeholder, 0,
                                        watch(seen));
    settle();
    EXPECT_EQ(seen.type, ImageCacheType::None);
    EXPECT_EQ(seen.image->bitmap()->width(), 16u);  // the JPEG
    // One key per load started, in order, including the load that memory answered. The third is
    // the whole address because the filter had been cleared by then.
    EXPECT_EQ(manager.loadKeys(), (std::vector<std::string>{"r-000000042.png", "r-000000042.png",
                                                            url("/other/avatar-000000042.png")}));
    EXPECT_EQ(requested(), (std::vector<std::string>{"/pics/avatar-000000042.png",
                                                     "/other/avatar-000000042.png"}));
}

TEST_F(WebImageTest, AFailedLoadKeepsThePlaceholderAndIsNotRetriedUnlessAsked) {
    struct Case {
        std::string path;
        long code;
    };
    // Each address is loaded three times: a fetch that fails, a plain load refused because of that
    // failure, and a load with RetryFailed that fetches again. The server therefore sees each path
    // twice.
    for (const Case& c : {Case{"/missing", 404}, Case{"/broken", WebImageError::kNotAPicture}}) {
        SCOPED_TRACE(c.path);
        auto view = std::make_shared<ImageView>();
        Seen seen;
        ImageView_WebCache::setImageWithURL(*view, url(c.path), placeholder, 0, watch(seen));
        settle();
        ASSERT_EQ(seen.calls, 1);
        ASSERT_TRUE(seen.error);
        EXPECT_EQ(seen.error->code, c.code);
        EXPECT_FALSE(seen.image);
        EXPECT_EQ(view->image(), placeholder);
        EXPECT_TRUE(WebImageManager::sharedManager().hasFailed(url(c.path)));

        ImageView_WebCache::setImageWithURL(*view, url(c.path), placeholder, 0, watch(seen));
        // Nothing has run the loop since the call, so the refusal has to come inside it.
        EXPECT_EQ(seen.error->code, WebImageError::kFailedBefore);
        ImageView_WebCache::setImageWithURL(*view, url(c.path), placeholder, web_image::RetryFailed,
                                            watch(seen));
        settle();
        EXPECT_EQ(seen.error->code, c.code);
    }
    EXPECT_EQ(requested(),
              (std::vector<std::string>{"/missing", "/missing", "/broken", "/broken"}));

    // A refused connection says nothing about the address: tried again next time.
    net::testing::RefusingPort refusing;
    // Nothing accepts connections on this port, so the load fails before any HTTP status or
    // picture bytes exist. Unlike a 404 or an undecodable body, that leaves the address unmarked.
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/x.png";
    auto view = std::make_shared<ImageView>();
    Seen seen;
    ImageView_WebCache::setImageWithURL(*view, nowhere, placeholder, 0, watch(seen));
    settle();
    ASSERT_TRUE(seen.error);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_FALSE(WebImageManager::sharedManager().hasFailed(nowhere));

    Seen empty;
    ImageView_WebCache::setImageWithURL(*view, "", placeholder, 0, watch(empty));
    // An empty address is turned down inside the call, with no loop run, and the view still gets
    // its placeholder.
    EXPECT_EQ(empty.error->code, WebImageError::kBadURL);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(WebImageTest, ALaterLoadOnTheSameViewCancelsTheEarlierOnesEffect) {
    auto view = std::make_shared<ImageView>();
    Seen early, late;
    ImageView_WebCache::setImageWithURL(*view, url("/a.png"), placeholder, 0, watch(early));
    ImageView_WebCache::setImageWithURL(*view, url("/b.jpg"), nullptr, 0, watch(late));
    // The second load has no placeholder, so it clears the one the first load had just set instead
    // of leaving it on show.
    EXPECT_FALSE(view->image());
    settle();
    EXPECT_EQ(early.calls, 0);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(view->image()->bitmap()->width(), 16u);
    EXPECT_EQ(ImageView_WebCache::imageURL(*view), url("/b.jpg"));

    // Loads already in flight: the earlier answer arrives and is dropped for this view.
    ImageView_WebCache::setImageWithURL(*view, url("/slow"), nullptr, 0, watch(early));
    // Waits until the handler has logged the request. Without this the later load could replace
    // the earlier one before it was sent, which is the case already covered above.
    ASSERT_TRUE(loop().runUntil([&] { return requested().back() == "/slow"; }, 20));
    ImageView_WebCache::setImageWithURL(*view, url("/b.jpg"), nullptr, 0, watch(late));
    // Released after the view has moved on to /b.jpg, so the /slow answer is bound to arrive late.
    release = true;
    settle();
    EXPECT_EQ(early.calls, 0);
    EXPECT_EQ(view->image()->bitmap()->width(), 16u);

    // A button's states load apart; a view that goes away is never touched.
    auto button = std::make_shared<Button>();
    Button_WebCache::setImageWithURL(*button, url("/a.png"), control_state::Normal, placeholder);
    Button_WebCache::setBackgroundImageWithURL(*button, url("/b.jpg"), control_state::Selected);
    auto gone = std::make_shared<ImageView>();
    Seen never;
    // With memory empty, the load below can't complete inside its call, so the view is destroyed
    // while its load is still pending.
    ImageCache::sharedImageCache().clearMemory();
    ImageView_WebCache::setImageWithURL(*gone, url("/a.png"), nullptr, 0, watch(never));
    gone.reset();
    settle();
    EXPECT_EQ(button->imageForState(control_state::Normal)->bitmap()->width(), 8u);
    EXPECT_EQ(button->backgroundImageForState(control_state::Selected)->bitmap()->width(), 16u);
    EXPECT_EQ(never.calls, 0);
}

// Neither load has finished when the second begins, so the cache can't be what saves the request:
// the second load joins the first. Both views end up with the same picture object, not two decoded
// copies.
TEST_F(WebImageTest, LoadsOfOneAddressAtOnceShareOneTransfer) {
    auto a = std::make_shared<ImageView>(), b = std::make_shared<ImageView>();
    ImageView_WebCache::setImageWithURL(*a, url("/b.jpg"), placeholder);
    ImageView_WebCache::setImageWithURL(*b, url("/b.jpg"), placeholder);
    settle();
    EXPECT_EQ(requested(), std::vector<std::string>{"/b.jpg"});
    EXPECT_EQ(a->image(), b->image());
    EXPECT_NE(a->image(), placeholder);
}

TEST_F(WebImageTest, MemoryOnlyRefreshAndLowPriorityOptions) {
    auto view = std::make_shared<ImageView>();
    ImageView_WebCache::setImageWithURL(*view, url("/a.png"), nullptr, web_image::CacheMemoryOnly);
    settle();
    EXPECT_TRUE(ImageCache::sharedImageCache().imageFromMemoryCacheForKey(url("/a.png")));
    EXPECT_FALSE(ImageCache::sharedImageCache().diskImageExistsWithKey(url("/a.png")));

    // Refresh: the cached picture at once, the new one once the address answers something new.
    changing = png;
    ImageView_WebCache::setImageWithURL(*view, url("/changing"), nullptr);
    settle();
    {
        std::lock_guard lock(mutex);
        changing = jpeg;
    }
    Seen refreshed;
    ImageView_WebCache::setImageWithURL(*view, url("/changing"), nullptr, web_image::RefreshCached,
                                        watch(refreshed));
    // Still the old 8-wide picture, shown from memory inside the call. The 16-wide one replaces it
    // after the loop has run, with a second completion.
    EXPECT_EQ(view->image()->bitmap()->width(), 8u);
    settle();
    EXPECT_EQ(refreshed.types,
              (std::vector<ImageCacheType>{ImageCacheType::Memory, ImageCacheType::None}));
    EXPECT_EQ(view->image()->bitmap()->width(), 16u);
    Seen same;
    ImageView_WebCache::setImageWithURL(*view, url("/changing"), nullptr, web_image::RefreshCached,
                                        watch(same));
    settle();
    // The server was asked again but its bytes had not changed, so no second completion follows
    // the one from memory.
    EXPECT_EQ(same.types, std::vector<ImageCacheType>{ImageCacheType::Memory});
    // One request for /a.png and three for /changing: the first load and two refreshes. The last
    // refresh did go out, although its view was told nothing new.
    EXPECT_EQ(requested().size(), 4u);

    // With one transfer at a time, waiting loads of normal priority go first.
    ImageCache::sharedImageCache().clearMemory();
    // The disk has to be emptied as well, or /b.jpg would be answered from its file and never join
    // the queue of transfers.
    ImageCache::sharedImageCache().clearDisk();
    WebImageManager::sharedManager().setMaxConcurrentDownloads(1);
    auto v1 = std::make_shared<ImageView>(), v2 = std::make_shared<ImageView>(),
         v3 = std::make_shared<ImageView>();
    // Goes first despite its low priority, because the single slot is free when it is asked for.
    // The other two wait, and /b.jpg then overtakes /broken, which was queued before it.
    ImageView_WebCache::setImageWithURL(*v1, url("/a.png"), nullptr, web_image::LowPriority);
    ImageView_WebCache::setImageWithURL(*v2, url("/broken"), nullptr, web_image::LowPriority);
    ImageView_WebCache::setImageWithURL(*v3, url("/b.jpg"), nullptr);
    settle();
    const auto all = requested();
    // Compares the last three entries, since the log still holds the four requests made earlier in
    // this test.
    EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
              (std::vector<std::string>{"/a.png", "/b.jpg", "/broken"}));
}

TEST_F(WebImageTest, TheCacheStoresRemovesAndClears) {
    auto& cache = ImageCache::sharedImageCache();
    auto image = Image::imageWithBitmap(testing::quarters(4, 2));
    cache.storeImage(image, "k1", true);
    cache.storeImage(image, "k2", false);
    EXPECT_TRUE(cache.diskImageExistsWithKey("k1"));
    EXPECT_FALSE(cache.diskImageExistsWithKey("k2"));
    cache.clearMemory();
    EXPECT_FALSE(cache.imageFromMemoryCacheForKey("k1"));
    auto back = cache.imageFromDiskCacheForKey("k1");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->bitmap(), *image->bitmap());
    // Memory was cleared above and nothing has been stored since, so reading from disk is what put
    // the picture back in memory.
    EXPECT_TRUE(cache.imageFromMemoryCacheForKey("k1"));
    cache.removeImageForKey("k1");
    EXPECT_FALSE(cache.imageFromMemoryCacheForKey("k1"));
    EXPECT_FALSE(cache.diskImageExistsWithKey("k1"));
    cache.storeImage(image, "k3", true);
    cache.clearDisk();
    EXPECT_FALSE(cache.diskImageExistsWithKey("k3"));
    // A damaged file reads as no picture.
    ASSERT_TRUE(FileManager::createDirectory(ImageCache::diskCachePath()));
    // Begins like a PNG but has no picture behind it, so a look at the first bytes is not enough
    // to accept it.
    ASSERT_TRUE(FileManager::writeFile(ImageCache::defaultCachePathForKey("bad"), "\x89PNG junk"));
    EXPECT_FALSE(cache.imageFromDiskCacheForKey("bad"));
}

TEST_F(WebImageTest, APictureEvictedFromMemoryStillShowsAndLoadsAgainFromDisk) {
    // Room for the 8 × 6 PNG (192 bytes) or the 16 × 16 JPEG (1,024), not both.
    auto& cache = ImageCache::sharedImageCache();
    // A picture costs width × height × 4 bytes: 8 × 6 × 4 = 192 and 16 × 16 × 4 = 1,024. Together
    // they make 1,216, which is over 1,100, so storing the second pushes out the first.
    cache.setMaxMemoryCost(1100);
    auto first = std::make_shared<ImageView>(), second = std::make_shared<ImageView>();
    ImageView_WebCache::setImageWithURL(*first, url("/a.png"), placeholder);
    settle();
    ImageView_WebCache::setImageWithURL(*second, url("/b.jpg"), placeholder);
    settle();
    EXPECT_FALSE(cache.imageFromMemoryCacheForKey(url("/a.png")));
    EXPECT_TRUE(cache.imageFromMemoryCacheForKey(url("/b.jpg")));
    EXPECT_EQ(cache.memoryCost(), 1024u);
    // The view on screen keeps its picture.
    ASSERT_TRUE(first->image() && first->image()->bitmap());
    // Eviction drops the cache's own reference; the view holds another, so the pixels stay alive.
    EXPECT_EQ(*first->image()->bitmap(), *testing::quarters(8, 6));

    Seen again;
    auto third = std::make_shared<ImageView>();
    ImageView_WebCache::setImageWithURL(*third, url("/a.png"), placeholder, 0, watch(again));
    settle();
    EXPECT_EQ(again.types, std::vector<ImageCacheType>{ImageCacheType::Disk});
    ASSERT_TRUE(third->image() && third->image()->bitmap());
    EXPECT_EQ(*third->image()->bitmap(), *testing::quarters(8, 6));
    EXPECT_EQ(requested(), (std::vector<std::string>{"/a.png", "/b.jpg"}));
    // Decoded again, it is the most recent and the JPEG made room for it.
    EXPECT_TRUE(cache.imageFromMemoryCacheForKey(url("/a.png")));
    // The same sum the other way round: 1,024 + 192 is over the limit again, and this time the
    // JPEG is the older of the two.
    EXPECT_FALSE(cache.imageFromMemoryCacheForKey(url("/b.jpg")));
    EXPECT_EQ(cache.maxMemoryCost(), 1100u);
}

TEST_F(WebImageTest, TheScreenReadsAPictureLoadedByAddressAsItsFileName) {
    auto view = std::make_shared<ImageView>(Rect{0, 0, 20, 20});
    ImageView_WebCache::setImageWithURL(*view, url("/pics/avatar-000000042.png?size=2"),
                                        placeholder);
    // Until the load finishes, the line describes the placeholder, not the address being loaded.
    EXPECT_EQ(ScreenText::lineOf(*view), "image solid " + Color::grayColor().description());
    settle();
    // Both the directories and the query "?size=2" are dropped from the address.
    EXPECT_EQ(ScreenText::lineOf(*view), "image avatar-000000042.png");
    // A picture set by hand takes the loaded one's place, so the file name must not linger in the
    // line.
    view->setImage(Image::solid(Color::redColor(), {2, 2}));
    EXPECT_EQ(ScreenText::lineOf(*view), "image solid " + Color::redColor().description());

    auto button = std::make_shared<Button>(Rect{0, 0, 20, 20});
    Button_WebCache::setImageWithURL(*button, url("/b.jpg"), control_state::Normal, placeholder);
    settle();
    EXPECT_EQ(ScreenText::lineOf(*button), "[image:b.jpg]");
}

}  // namespace
}  // namespace platform
