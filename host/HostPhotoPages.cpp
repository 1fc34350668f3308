/*
 * Turns the pages of the photo browser in front, one step or straight to a page. Without a photo
 * browser in front the answer is an empty optional, which is not the same as a failed command. The
 * count and index read before the move decide whether it may happen, and the browser is asked
 * again after it for the message.
 */
#include "host/HostPhotoPages.h"

#include "host/HostNumber.h"
#include "host/HostSession.h"
#include "platform/ui/Driver.h"
#include "platform/ui/PhotoBrowser.h"

namespace host {

std::optional<HostCommandResult> HostPhotoPages::turn(HostSession& session, const std::string& way,
                                                      const std::string& rest) {
    auto* browser = dynamic_cast<platform::PhotoBrowser*>(session.driver().visiblePage());
    if (!browser) return std::nullopt;
    const std::size_t count = browser->numberOfPhotos();
    const std::size_t at = browser->currentIndex();
    auto shown = [browser] {
        // The message counts from 1, while "page N" counts from 0: index 2 of 5 photos reads "page
        // 3 of 5".
        return HostCommandResult::done("page " + std::to_string(browser->currentIndex() + 1) +
                                       " of " + std::to_string(browser->numberOfPhotos()));
    };
    if (way == "right" || way == "down") {
        // Both numbers are unsigned, so count - 1 would wrap around on an empty browser; at + 1 >=
        // count refuses that case as well.
        if (at + 1 >= count) return HostCommandResult::failed("the last page is shown");
        browser->showNextPhotoAnimated(true);
        return shown();
    }
    if (way == "left" || way == "up") {
        if (at == 0) return HostCommandResult::failed("the first page is shown");
        browser->showPreviousPhotoAnimated(true);
        return shown();
    }
    if (way == "page") {
        const auto page = hostNumber<long>(rest);
        if (!page || *page < 0 || static_cast<std::size_t>(*page) >= count) {
            return HostCommandResult::failed("the browser's pages are 0 to " +
                                             std::to_string(count == 0 ? 0 : count - 1));
        }
        browser->setCurrentPhotoIndex(static_cast<std::size_t>(*page));
        return shown();
    }
    return HostCommandResult::failed("the photo browser turns right, left or to page N");
}

}  // namespace host
