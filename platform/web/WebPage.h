#pragma once

#include <memory>
#include <string>

#include "platform/web/HTMLDocument.h"
#include "platform/web/URLRequest.h"

namespace platform {

// A page a web view has loaded: the request that brought it, the address it came from (after
// any redirects), the answer's status and the read document, whose form fields keep what was
// typed. History entries are these pages, so going back shows a page as it was left.
struct WebPage {
    URLRequest request;
    std::string URL;
    long statusCode = 0;
    std::string MIMEType;
    std::shared_ptr<HTMLDocument> document;
};

// The kinds of navigation, numbered as the older web view numbers them.
enum class WebNavigationKind {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

// One navigation a web view is asked to make.
struct WebNavigation {
    enum class Source { Request, HTMLString, History };

    long identifier = 0;
    Source source = Source::Request;
    WebNavigationKind kind = WebNavigationKind::Other;
    URLRequest request;
    // For an HTML string: the text (the request holds the base address).
    std::string HTMLString;
    // For a step in the history: the entry to show.
    long historyIndex = -1;
    // Where it is to show: the main frame, or no frame at all (a link with a target such as
    // "_blank"). A page's inner frames are not loaded, so no navigation targets one unless a
    // test feeds it.
    bool targetsMainFrame = true;
    bool hasTargetFrame = true;
    // A server's redirect within a load already started.
    bool isRedirect = false;
    // The page shown takes the place of the current history entry (a script's location.replace).
    bool replacesEntry = false;
};

}  // namespace platform
