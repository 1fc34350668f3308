/*
 * Binds a TCP socket to a loopback port chosen by the system and reads the number back. If binding
 * fails, port_ stays 0.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net::testing {

RefusingPort::RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
}

RefusingPort::~RefusingPort() {
    release();
}

void RefusingPort::release() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second call, such as the destructor's after an explicit release(), do nothing.
    fd_ = -1;
}

}  // namespace platform::net::testing
