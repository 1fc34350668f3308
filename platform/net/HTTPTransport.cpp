#include "platform/net/HTTPTransport.h"

#include "platform/foundation/SpinWait.h"
#include "platform/net/HTTPTransfer.h"

#include <chrono>
#include <thread>

namespace platform::net {

namespace {

constexpr std::size_t kIdleHandles = 8;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HTTPTransport::HTTPTransport() {
    initCurlOnce();
    multi_ = curl_multi_init();
}

HTTPTransport::~HTTPTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        attention_ = true;
        curl_multi_wakeup(multi_);
    }
    // Without a worker (nothing was ever sent) the handle is still this thread's to free.
    if (worker_.joinable()) {
        worker_.join();
    } else {
        curl_multi_cleanup(multi_);
    }
}

void HTTPTransport::start(std::shared_ptr<HTTPTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        // The worker comes with the first transfer: many clients are made and never send, and
        // making a thread costs most of a millisecond on some machines.
        if (!worker_.joinable()) {
            worker_ = std::thread([this] {
                run();
                // The handles are the worker's to the end: it frees them itself, so the thread
                // that ends the transport (the main thread, as a client goes) only waits for it.
                for (CURL* easy : idleHandles_) curl_easy_cleanup(easy);
                curl_multi_cleanup(multi_);
            });
        }
    }
    push({false, std::move(transfer)});
}

void HTTPTransport::cancel(std::shared_ptr<HTTPTransfer> transfer) {
    push({true, std::move(transfer)});
}

void HTTPTransport::push(Command command) {
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(command));
        attention_ = true;
    }
    // Ordered after the flag: either the worker, before it sleeps, sees the flag, or this sees
    // that it sleeps.
    if (asleep_.load()) curl_multi_wakeup(multi_);
}

bool HTTPTransport::takeCommands(std::deque<Command>& out) {
    std::lock_guard lock(mutex_);
    out.swap(inbox_);
    attention_ = stopping_;
    return stopping_;
}

void HTTPTransport::apply(const Command& command) {
    auto& transfer = command.transfer;
    if (!command.cancel) {
        if (transfer->begin(acquireHandle())) {
            curl_multi_add_handle(multi_, transfer->handle());
            active_[transfer->handle()] = transfer;
        } else {
            recycle(*transfer);
        }
        return;
    }
    auto it = active_.find(transfer->handle());
    if (it == active_.end() || it->second != transfer) return;  // already reported
    curl_multi_remove_handle(multi_, it->first);
    it->second->abort();
    recycle(*it->second);
    active_.erase(it);
}

CURL* HTTPTransport::acquireHandle() {
    if (idleHandles_.empty()) return curl_easy_init();
    CURL* easy = idleHandles_.back();
    idleHandles_.pop_back();
    return easy;
}

void HTTPTransport::recycle(HTTPTransfer& transfer) {
    CURL* easy = transfer.takeHandle();
    if (!easy) return;
    if (idleHandles_.size() < kIdleHandles) {
        idleHandles_.push_back(easy);
    } else {
        curl_easy_cleanup(easy);
    }
}

void HTTPTransport::collectFinished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = active_.find(easy);
        curl_multi_remove_handle(multi_, easy);
        if (it == active_.end()) continue;
        auto transfer = it->second;
        if (transfer->hopDone(code)) {
            curl_multi_add_handle(multi_, easy);
        } else {
            recycle(*transfer);
            active_.erase(it);
        }
    }
}

void HTTPTransport::abortAll() {
    for (auto& [easy, transfer] : active_) {
        curl_multi_remove_handle(multi_, easy);
        transfer->abort();
        recycle(*transfer);
    }
    active_.clear();
}

// Requests come in bursts (a reply is often followed at once by the next call), so after any
// activity the worker keeps looking without sleeping for a moment before it blocks: a sleeping
// thread's wake-up costs more than the whole round trip on loopback. With nothing under way it
// watches only for commands, which costs no system call; each one costs a virtual machine
// several microseconds, and the next request waited for them.
void HTTPTransport::pollBriefly() {
    const auto spinEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    if (active_.empty()) {
        const auto commanded = [this] { return attention_.load(std::memory_order_relaxed); };
        if (!spinUntil(commanded, spinEnd)) sleepUntilActivity();
        return;
    }
    while (std::chrono::steady_clock::now() < spinEnd) {
        int events = 0;
        curl_multi_poll(multi_, nullptr, 0, 0, &events);
        if (events > 0 || attention_.load()) return;
        std::this_thread::yield();
    }
    sleepUntilActivity();
}

void HTTPTransport::sleepUntilActivity() {
    asleep_ = true;
    if (!attention_.load()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    asleep_ = false;
}

void HTTPTransport::run() {
    std::deque<Command> commands;
    for (;;) {
        bool stop = takeCommands(commands);
        for (const auto& command : commands) apply(command);
        commands.clear();
        if (stop) {
            abortAll();
            return;
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectFinished();
        // Re-added handles (redirects) need a perform before the poll may sleep.
        if (!active_.empty() && running < static_cast<int>(active_.size())) continue;
        pollBriefly();
    }
}

}  // namespace platform::net
