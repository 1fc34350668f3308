/*
 * Loads photos from a local HTTP server and checks the state, the listener's events, and the
 * picture's size or the error. The listener writes its calls as words, so their order can be
 * compared. A load begins at once but ends in the loop, so the state is read both before and after
 * running it.
 */
#include "platform/ui/PhotoBrowserPhoto.h"

#include <gtest/gtest.h>

#include "../net/LoopbackServer.h"
#include "UiTest.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

class Listener : public PhotoLoadingListener {
  public:
    void photoLoadingDidStart(PhotoBrowserPhoto&) override { events.push_back("start"); }
    void photoLoadingDidFinish(PhotoBrowserPhoto&) override { events.push_back("finish"); }
    void photoLoadingDidFail(PhotoBrowserPhoto&, const std::string&) override {
        events.push_back("fail");
    }
    std::vector<std::string> events;
};

class PhotoBrowserPhotoTest : public UiTest {};

TEST_F(PhotoBrowserPhotoTest, PhotosFromAddressesLoadThroughTheHTTPClientAndOnlyPicturesCount) {
    net::testing::LoopbackServer server;
    // The lengths are given because the data holds zero bytes, which would end a plain C string
    // early.
    const std::string png =
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\xc0", 24) +
        std::string(5, '\0');
    server.server().Get("/p.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    server.server().Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html></html>", "text/html");
    });
    ASSERT_TRUE(server.start());

    struct Case {
        std::string path;
        PhotoLoadingState state;
    };
    // The HTML page is answered with success but is no picture, and the last path has no route, so
    // the server answers 404; both must end as failures.
    for (const Case& c :
         {Case{"/p.png", PhotoLoadingState::Loaded}, Case{"/page.html", PhotoLoadingState::Failed},
          Case{"/missing.png", PhotoLoadingState::Failed}}) {
        SCOPED_TRACE(c.path);
        auto listener = std::make_shared<Listener>();
        auto photo = PhotoBrowserPhoto::photoWithURL(server.url(c.path));
        // The listener is set before the load, or it would miss the start.
        photo->setLoadingListener(listener);
        photo->loadUnderlyingImageAndNotify();
        photo->loadUnderlyingImageAndNotify();  // once while it runs
        EXPECT_EQ(photo->loadingState(), PhotoLoadingState::Loading);
        ASSERT_TRUE(loop().runUntilIdle(20));
        EXPECT_EQ(photo->loadingState(), c.state);
        const bool loaded = c.state == PhotoLoadingState::Loaded;
        EXPECT_EQ(listener->events,
                  (std::vector<std::string>{"start", loaded ? "finish" : "fail"}));
        if (loaded) EXPECT_EQ(photo->underlyingImage()->size(), Size(256, 192));
        if (!loaded) EXPECT_FALSE(photo->loadingError().empty());
    }
    SharedInstances::resetAll();  // the photos' HTTP client goes before the server
}

}  // namespace
}  // namespace platform
