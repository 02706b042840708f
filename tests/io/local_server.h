// A one-connection HTTP server on the loopback for tests: reads the request up to its
// blank line, sends the reply parts with a pause between them, then ends the reply (or,
// stalling, holds the connection until finished).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

struct LocalServer {
    int lsock = -1;
    unsigned short port = 0;
    std::string request;
    std::thread th;
    std::atomic<bool> stop{false};

    LocalServer(std::vector<std::string> parts, bool stall = false)
    {
        lsock = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(lsock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(lsock, (sockaddr*)&a, sizeof a);
        listen(lsock, 1);
        socklen_t len = sizeof a;
        getsockname(lsock, (sockaddr*)&a, &len);
        port = ntohs(a.sin_port);
        th = std::thread([this, parts, stall] {
            const int c = accept(lsock, nullptr, nullptr);
            if (c < 0) return;
            char buf[512];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, (size_t)n);
            }
            for (const std::string& p : parts) {
                send(c, p.data(), p.size(), MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            while (stall && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // end the reply, then read what is left so the close resets nothing
            shutdown(c, SHUT_WR);
            while (!stall && recv(c, buf, sizeof buf, 0) > 0) {}
            close(c);
        });
    }
    // the request as read, once the connection has ended
    const std::string& finish()
    {
        stop = true;
        if (th.joinable()) th.join();
        return request;
    }
    ~LocalServer()
    {
        finish();
        close(lsock);
    }
};

