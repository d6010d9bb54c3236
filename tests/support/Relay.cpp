/*
 * Accepts loopback connections and pairs each with a new connection to the target server, copying
 * bytes both ways on one background thread. That thread alone owns the list of pairs and sleeps in
 * poll; other threads steer it through atomic flags and counters, and wake it through a pipe when
 * it must close connections or end. A reply is lost by marking the pair whose client sent next and
 * closing it when its server answers.
 */
#include "support/Relay.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {

// send may take only part of the data: if 6000 of 10000 bytes go out, the loop resumes at offset
// 6000 with 4000 left. MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE
// that would end the process.
bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// Tries only the first IPv4 address found and returns a negative number on any failure; otherwise
// the caller owns the socket.
int ConnectTo(const QString& host, unsigned port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        ::close(fd);
        ::freeaddrinfo(found);
        return -1;
    }
    ::freeaddrinfo(found);
    return fd;
}

struct Pair {
    int client;
    int server;
    bool dropReply = false;  // the client's statement went through; the server's answer is to be lost
};

}  // namespace

Relay::Relay(const QString& host, unsigned port) : targetPort_(port), targetHost_(host) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back for Port().
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listenFd_, 8) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len) != 0 ||
        ::pipe(wake_) != 0) {
        // A throwing constructor runs no destructor, so the socket is closed here. The pipe is
        // made last, so no failure leaves it open.
        if (listenFd_ >= 0) ::close(listenFd_);
        throw std::runtime_error("the relay cannot listen");
    }
    port_ = ntohs(a.sin_port);
    // Started last, once everything Loop uses is set up.
    thread_ = std::thread([this] { Loop(); });
}

Relay::~Relay() {
    const char stop = 0;
    (void)!::write(wake_[1], &stop, 1);
    // The join comes before the closes, so the thread never polls a descriptor that is already
    // closed.
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    ::close(listenFd_);
}

void Relay::Stop() {
    // Set before the byte is sent, so a connection accepted after the closing round is refused.
    stopped_ = true;
    const char closeAll = 1;
    (void)!::write(wake_[1], &closeAll, 1);
    while (open_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void Relay::Loop() {
    std::vector<Pair> pairs;
    auto closePair = [&](size_t i) {
        ::close(pairs[i].client);
        ::close(pairs[i].server);
        pairs.erase(pairs.begin() + std::ptrdiff_t(i));
        --open_;
    };
    char buffer[65536];
    for (;;) {
        // Rebuilt each round: pair i sits at 2 + 2i and 3 + 2i, so pair 1 has its client at 4 and
        // its server at 5.
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Pair& p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents) {
            char what = 0;
            if (::read(wake_[0], &what, 1) != 1 || what == 0) break;
            // After this the poll results no longer match the pairs, hence the new round.
            for (size_t i = pairs.size(); i-- > 0;) closePair(i);
            continue;
        }
        // Each pair is looked at once per round, newest first, so closing one does not shift the others.
        for (size_t i = pairs.size(); i-- > 0;) {
            const short fromClient = fds[2 + 2 * i].revents;
            const short fromServer = fds[3 + 2 * i].revents;
            Pair& p = pairs[i];
            if (fromClient) {
                const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
                if (n <= 0 || !WriteAll(p.server, buffer, n)) {
                    closePair(i);
                    continue;
                }
                // The exchange lets exactly one pair claim the request, and only after its bytes
                // were forwarded.
                if (armed_.exchange(false)) p.dropReply = true;
            }
            if (fromServer) {
                const ssize_t n = ::recv(p.server, buffer, sizeof buffer, 0);
                // A server that closes without sending anything does not count as a dropped reply.
                if (n > 0 && p.dropReply) {
                    ++dropped_;
                    closePair(i);
                    continue;
                }
                if (n <= 0 || !WriteAll(p.client, buffer, n)) closePair(i);
            }
        }
        // New pairs are added only after the scan, since they have no entry in fds yet.
        if (fds[1].revents) {
            const int client = ::accept(listenFd_, nullptr, nullptr);
            if (client < 0) continue;
            // While stopped, the refusal count is not used up. After RefuseNext(2), two
            // connections are refused and the third is relayed.
            if (stopped_ || (refuseNext_ > 0 && refuseNext_-- > 0)) {
                ++refused_;
                ::close(client);
                continue;
            }
            const int server = ConnectTo(targetHost_, targetPort_);
            // A failed server connection counts as neither accepted nor refused.
            if (server < 0) {
                ::close(client);
                continue;
            }
            ++accepted_;
            ++open_;
            pairs.push_back({client, server});
        }
    }
    for (size_t i = pairs.size(); i-- > 0;) closePair(i);
}
