#pragma once

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/DownloadFile.h"
#include "platform/net/HTTPError.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/HTTPResponse.h"

namespace platform::net {

// One request on one libcurl easy handle, driven by the transport's worker thread: it sets up
// each hop, follows redirects itself (so that every hop's "Set-Cookie" reaches the cookie store
// and every hop sends the cookies of its own address), streams the body to memory or to a
// download file, and reports exactly once through `finished`. Worker thread only.
class HTTPTransfer {
  public:
    struct Callbacks {
        std::function<void(double)> uploadProgress;
        std::function<void(double)> downloadProgress;
        // An answer's status line came: the transfer is likely to report soon.
        std::function<void()> answerStarted;
        // Called exactly once; `cancelled` when the transfer was stopped (nothing to deliver).
        // A successful download hands over its written file, still under its temporary name:
        // the receiver commits it, or drops it to remove it.
        std::function<void(HTTPResponse, std::optional<HTTPError>, bool cancelled,
                           std::unique_ptr<DownloadFile> download)>
            finished;
    };

    HTTPTransfer(HTTPRequest request, Callbacks callbacks);
    ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    CURL* handle() const { return easy_; }
    // Prepares the first hop on `easy`, a fresh or reset handle the transfer keeps until
    // takeHandle(). False when the transfer already failed (reported).
    bool begin(CURL* easy);
    // Gives the handle back, reset, for the next transfer (null when there is none).
    CURL* takeHandle();
    // The current hop ended with `code`. True when a further hop is prepared and the handle must
    // be added again; false when the transfer has been reported.
    bool hopDone(CURLcode code);
    // Stops and reports as cancelled; the temporary download file is removed.
    void abort();

  private:
    enum class Sink { Undecided, Discard, Memory, File };

    bool setUpHop();
    curl_slist* buildHeaders() const;
    bool isRedirectToFollow() const;
    bool followRedirect();
    void fail(HTTPError error);
    void succeed();
    void report(std::optional<HTTPError> error, bool cancelled);
    void chooseSink();
    bool isDownloading() const { return file_ && file_->isOpen(); }

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow);
    // A connection given extra authorities as a blob trusts the system's besides.
    static CURLcode addSystemTrust(CURL* easy, void* context, void* unused);

    HTTPRequest request_;
    Callbacks callbacks_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::unique_ptr<DownloadFile> file_;
    HTTPResponse response_;
    std::string url_;
    std::string method_;
    bool sendsBody_ = false;
    int redirects_ = 0;
    Sink sink_ = Sink::Undecided;
    std::size_t fileBytes_ = 0;
    std::optional<HTTPError> localFailure_;  // a write or header limit that stopped the hop
    double lastUpload_ = -1;
    double lastDownload_ = -1;
    bool reported_ = false;
};

}  // namespace platform::net
