#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

namespace services::test {

// A TCP connection to 127.0.0.1 whose reads give up after `timeoutMs`, so no test can hang on a
// server that never answers.
class LoopbackSocket {
public:
    explicit LoopbackSocket(int port, int timeoutMs = 10000) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~LoopbackSocket() { ::close(m_fd); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    bool connected() const { return m_connected; }
    bool SendAll(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Up to `count` bytes; empty at the peer's close, a time-out or an error.
    std::string Receive(std::size_t count = 65536) {
        std::string bytes(count, '\0');
        const ssize_t n = ::recv(m_fd, bytes.data(), count, 0);
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return bytes;
    }
    bool ReceiveExactly(std::string& out, std::size_t count) {
        while (out.size() < count) {
            const std::string more = Receive(count - out.size());
            if (more.empty()) return false;
            out += more;
        }
        return true;
    }
    // Everything until the peer closes (or the time-out).
    std::string ReceiveAll() {
        std::string all;
        for (std::string more = Receive(); !more.empty(); more = Receive()) all += more;
        return all;
    }
    // Shrinks the receive buffer before connecting is too late; this is for a reader that stalls.
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    bool m_connected = false;
};

struct HttpAnswer {
    int status = 0;  // 0: no answer at all
    std::string headers;
    std::string body;
};

inline HttpAnswer ParseHttpAnswer(const std::string& raw) {
    HttpAnswer answer;
    const std::size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.", 0) != 0 || end == std::string::npos) return answer;
    answer.status = std::stoi(raw.substr(9, 3));
    answer.headers = raw.substr(0, end);
    answer.body = raw.substr(end + 4);
    return answer;
}

inline HttpAnswer HttpGet(int port, const std::string& target, const std::string& extraHeaders = "") {
    LoopbackSocket socket(port);
    if (!socket.connected()) return {};
    socket.SendAll("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders + "\r\n");
    return ParseHttpAnswer(socket.ReceiveAll());
}

// A WebSocket client that reads the server's text frames (servers send them unmasked).
class WebSocketClient {
public:
    explicit WebSocketClient(int port, int timeoutMs = 10000) : m_socket(port, timeoutMs) {}

    // True when the server accepted the handshake for `path`.
    bool Open(const std::string& path, const std::string& origin = "") {
        if (!m_socket.connected()) return false;
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                              "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                              "Sec-WebSocket-Version: 13\r\n";
        if (!origin.empty()) request += "Origin: " + origin + "\r\n";
        if (!m_socket.SendAll(request + "\r\n")) return false;
        std::string head;
        while (head.find("\r\n\r\n") == std::string::npos) {
            const std::string more = m_socket.Receive(1);
            if (more.empty()) return false;
            head += more;
        }
        return head.rfind("HTTP/1.1 101", 0) == 0;
    }

    // The next text frame; empty when the server closed, the read timed out or a close came.
    std::optional<std::string> Next() {
        while (true) {
            std::string header;
            if (!m_socket.ReceiveExactly(header, 2)) return std::nullopt;
            const int opcode = header[0] & 0x0f;
            std::uint64_t length = static_cast<unsigned char>(header[1]) & 0x7f;
            std::string extended;
            if (length == 126 || length == 127) {
                const std::size_t bytes = length == 126 ? 2 : 8;
                if (!m_socket.ReceiveExactly(extended, bytes)) return std::nullopt;
                length = 0;
                for (const char c : extended) length = (length << 8) | static_cast<unsigned char>(c);
            }
            std::string payload;
            if (!m_socket.ReceiveExactly(payload, length)) return std::nullopt;
            if (opcode == 0x1) return payload;
            if (opcode == 0x8) return std::nullopt;
            if (opcode == 0x9) SendPong(payload);
        }
    }

    LoopbackSocket& socket() { return m_socket; }

private:
    void SendPong(const std::string& payload) {
        std::string frame{static_cast<char>(0x8a), static_cast<char>(0x80 | payload.size())};
        frame.append(4, '\0');  // a zero mask leaves the payload as it is
        m_socket.SendAll(frame + payload);
    }

    LoopbackSocket m_socket;
};

}  // namespace services::test
