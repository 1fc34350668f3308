#include "platform/net/HTTPClient.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/HTTPOperation.h"
#include "platform/net/HTTPTransfer.h"
#include "platform/net/HTTPTransport.h"
#include "platform/net/Reachability.h"

namespace platform::net {

namespace {

bool parsesAsCertificate(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) return false;
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    bool ok = cert != nullptr;
    X509_free(cert);
    BIO_free(bio);
    return ok;
}

// Every client reads the same authority file as it is made, and parsing it costs more than
// reading it: the texts found to hold a certificate are remembered for the process, by the text
// itself, so a changed file is parsed again.
bool holdsCertificate(const std::string& pem) {
    static std::mutex mutex;
    static auto* known = new std::set<std::string>();
    {
        std::lock_guard lock(mutex);
        if (known->count(pem)) return true;
    }
    if (!parsesAsCertificate(pem)) return false;
    std::lock_guard lock(mutex);
    known->insert(pem);
    return true;
}

}  // namespace

struct HTTPClient::Core : std::enable_shared_from_this<Core> {
    std::unique_ptr<HTTPTransport> transport = std::make_unique<HTTPTransport>();
    std::shared_ptr<const std::string> caBundle;
    std::size_t maxBodyBytes = 64u << 20;
    std::size_t maxDownloadBytes = std::size_t{4} << 30;
    std::vector<std::shared_ptr<HTTPOperation>> running;
    std::vector<std::shared_ptr<HTTPOperation>> kept;
    std::weak_ptr<Reachability> watched;
    Reachability::ObserverId observerId = 0;

    ~Core() {
        for (auto& op : running) op->abandon();
        for (auto& op : kept) op->abandon();
        if (auto r = watched.lock()) r->removeObserver(observerId);
        transport.reset();  // joins the worker; its last reports only balance the loop's count
    }

    void send(const std::shared_ptr<HTTPOperation>& op);
    void startTransfer(const std::shared_ptr<HTTPOperation>& op);
    void transferEnded(const std::shared_ptr<HTTPOperation>& op, HTTPResponse response,
                       std::optional<HTTPError> error, bool cancelled,
                       const std::shared_ptr<DownloadFile>& download);
    void keep(const std::shared_ptr<HTTPOperation>& op);
    void watchReachability();
    void resendKept();
    void forget(std::vector<std::shared_ptr<HTTPOperation>>& list, const HTTPOperation* op) {
        std::erase_if(list, [op](const auto& p) { return p.get() == op; });
    }
};

void HTTPClient::Core::send(const std::shared_ptr<HTTPOperation>& op) {
    if (op->isCancelled()) return;
    if (Reachability::shared()->isReachable()) {
        startTransfer(op);
        return;
    }
    if (op->keepAndResend()) {
        keep(op);
        return;
    }
    RunLoop::main().post([op] {
        op->finish(HTTPResponse{}, HTTPError::transport(HTTPErrorCode::NotConnectedToInternet));
    });
}

void HTTPClient::Core::startTransfer(const std::shared_ptr<HTTPOperation>& op) {
    HTTPRequest request = op->makeRequest();
    request.caBundle = caBundle;
    request.maxBodyBytes = maxBodyBytes;
    request.maxDownloadBytes = maxDownloadBytes;
    if (!op->skipsCookies()) request.cookies = CookieStorage::shared();

    std::weak_ptr<Core> weakCore = weak_from_this();
    HTTPTransfer::Callbacks callbacks;
    // The worker holds the operation only weakly, and hands its one strong reference back to
    // the main loop, so the operation (and the app's handlers in it) always dies on main.
    std::weak_ptr<HTTPOperation> weakOp = op;
    callbacks.uploadProgress = [weakOp](double f) {
        RunLoop::main().post([weakOp, f] {
            if (auto o = weakOp.lock()) o->reportUploadProgress(f);
        });
    };
    callbacks.downloadProgress = [weakOp](double f) {
        RunLoop::main().post([weakOp, f] {
            if (auto o = weakOp.lock()) o->reportDownloadProgress(f);
        });
    };
    // The main loop, likely asleep by now, starts waking while the rest of the answer is read.
    callbacks.answerStarted = [] { RunLoop::main().expectPostSoon(); };
    callbacks.finished = [op, weakCore](HTTPResponse response, std::optional<HTTPError> error,
                                        bool cancelled,
                                        std::unique_ptr<DownloadFile> download) mutable {
        // The count ends with the post rather than in the posted task, so that a loop reset that
        // drops the task cannot leave it counted.
        RunLoop::main().postEndingExternalWork(
            [op = std::move(op), weakCore, response = std::move(response), error = std::move(error),
             cancelled, file = std::shared_ptr<DownloadFile>(std::move(download))]() mutable {
                if (auto core = weakCore.lock()) {
                    core->transferEnded(op, std::move(response), std::move(error), cancelled, file);
                }
            });
    };
    auto transfer = std::make_shared<HTTPTransfer>(std::move(request), std::move(callbacks));
    running.push_back(op);
    std::weak_ptr<HTTPTransfer> weakTransfer = transfer;
    op->setCancelHook([weakCore, weakTransfer, raw = op.get()] {
        auto core = weakCore.lock();
        if (!core) return;
        core->forget(core->running, raw);
        if (auto t = weakTransfer.lock()) core->transport->cancel(t);
    });
    RunLoop::main().beginExternalWork();
    transport->start(std::move(transfer));
}

void HTTPClient::Core::transferEnded(const std::shared_ptr<HTTPOperation>& op,
                                     HTTPResponse response, std::optional<HTTPError> error,
                                     bool cancelled,
                                     const std::shared_ptr<DownloadFile>& download) {
    forget(running, op.get());
    // A finished download is renamed over its target only here, on main, so that an operation
    // cancelled meanwhile never touches the target: dropping the file removes it.
    if (cancelled || op->isCancelled()) return;
    if (download && !download->commit()) {
        error = HTTPError::transport(HTTPErrorCode::CannotWriteToFile);
    }
    if (error && error->isNoNetwork() && op->keepAndResend()) {
        keep(op);
        return;
    }
    op->finish(std::move(response), std::move(error));
}

void HTTPClient::Core::keep(const std::shared_ptr<HTTPOperation>& op) {
    watchReachability();
    kept.push_back(op);
    std::weak_ptr<Core> weakCore = weak_from_this();
    op->setCancelHook([weakCore, raw = op.get()] {
        if (auto core = weakCore.lock()) core->forget(core->kept, raw);
    });
}

void HTTPClient::Core::watchReachability() {
    auto monitor = Reachability::shared();
    if (watched.lock() == monitor) return;
    if (auto old = watched.lock()) old->removeObserver(observerId);
    std::weak_ptr<Core> weakCore = weak_from_this();
    observerId = monitor->addObserver([weakCore](NetworkStatus status) {
        if (status == NetworkStatus::NotReachable) return;
        if (auto core = weakCore.lock()) core->resendKept();
    });
    watched = monitor;
}

void HTTPClient::Core::resendKept() {
    auto waiting = std::move(kept);
    kept.clear();
    for (auto& op : waiting) {
        op->setCancelHook(nullptr);
        send(op);
    }
}

HTTPClient::HTTPClient() : core_(std::make_shared<Core>()) {
    if (auto file = Settings::shared().find("net.trustedCAFile"); file && !file->empty()) {
        setTrustedCAFiles({*file});
    }
}

HTTPClient::~HTTPClient() = default;

std::shared_ptr<HTTPOperation> HTTPClient::operation(std::string url) {
    return operation(std::move(url), HTTPParameters{}, "GET");
}

std::shared_ptr<HTTPOperation> HTTPClient::operation(std::string url,
                                                     const HTTPParameters& parameters,
                                                     std::string method) {
    return std::make_shared<HTTPOperation>(std::move(url), parameters, std::move(method));
}

void HTTPClient::enqueue(const std::shared_ptr<HTTPOperation>& operation) {
    if (!operation || operation->wasStarted() || operation->isCancelled()) return;
    operation->markStarted();
    core_->send(operation);
}

bool HTTPClient::setTrustedCAFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        core_->caBundle.reset();
        return true;
    }
    // Only the extra authorities: each connection adds the system's from SystemTrust.
    std::string bundle;
    for (const auto& path : paths) {
        const auto pem = FileManager::readFile(path);
        if (!pem || !holdsCertificate(*pem)) return false;
        bundle += "\n" + *pem;
    }
    core_->caBundle = std::make_shared<const std::string>(std::move(bundle));
    return true;
}

void HTTPClient::setMaxBodyBytes(std::size_t bytes) {
    core_->maxBodyBytes = bytes;
}
void HTTPClient::setMaxDownloadBytes(std::size_t bytes) {
    core_->maxDownloadBytes = bytes;
}
std::size_t HTTPClient::runningCount() const {
    return core_->running.size();
}
std::size_t HTTPClient::keptCount() const {
    return core_->kept.size();
}

}  // namespace platform::net
