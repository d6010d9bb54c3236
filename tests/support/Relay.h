// A loopback TCP relay between the program and the test server that can lose a reply on purpose, as a
// network drop after the server answered would. It passes bytes unread, so TLS goes through unchanged.
#pragma once

#include <QString>

#include <atomic>
#include <thread>

class Relay {
public:
    // Listens on 127.0.0.1 at a free port and forwards each connection to the server at host:port.
    Relay(const QString& host, unsigned port);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    unsigned Port() const { return port_; }
    // The next bytes a client sends still reach the server, but once the server answers, both sockets of
    // that connection are closed and the answer is never passed on.
    void DropNextReply() { armed_ = true; }
    int RepliesDropped() const { return dropped_; }
    // As a server stopped and started again: Stop closes every open connection and refuses each new one (taken and
    // closed at once) until Start. Stop returns once the open connections are closed.
    void Stop();
    void Start() { stopped_ = false; }
    // As a server still starting: the next n new connections are taken and closed at once, the later ones relayed.
    void RefuseNext(int n) { refuseNext_ = n; }
    int ConnectionsAccepted() const { return accepted_; }
    int ConnectionsRefused() const { return refused_; }
    int ConnectionsOpen() const { return open_; }

private:
    void Loop();

    int listenFd_ = -1;
    int wake_[2] = {-1, -1};
    unsigned port_ = 0;
    unsigned targetPort_ = 0;
    QString targetHost_;
    std::atomic<bool> armed_{false};
    std::atomic<bool> stopped_{false};
    std::atomic<int> refuseNext_{0};
    std::atomic<int> refused_{0};
    std::atomic<int> dropped_{0};
    std::atomic<int> accepted_{0};
    std::atomic<int> open_{0};
    std::thread thread_;
};
