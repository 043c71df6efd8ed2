/*
 * Starts an Xvfb child process, learns its display number through a pipe, and stops the child when
 * the object goes. The constructor forks, the child becomes Xvfb holding the pipe's write end, and
 * the parent waits in readDisplay. A number becomes display_; anything else ends in a throw.
 */
#include "common/private_x_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace test {

namespace {
constexpr int kStartTimeoutMs = 20000;

// Reads the display number Xvfb writes once it listens, or nothing if it exits first.
std::string readDisplay(int fd) {
    std::string text;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kStartTimeoutMs);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return {};
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        text.append(buffer, static_cast<std::size_t>(got));
        // The bytes may arrive in pieces: "1" and then "7\n" gather to "17". Without the newline
        // the number may be cut short.
        if (const auto end = text.find('\n'); end != std::string::npos) return text.substr(0, end);
    }
}
} // namespace

PrivateXServer::PrivateXServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error(std::string("Xvfb: no pipe: ") + std::strerror(errno));
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the pipe, so the descriptor's number is passed to Xvfb as text.
    const std::string writeEnd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, 0);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        throw std::runtime_error(std::string("Xvfb: cannot fork: ") + std::strerror(errno));
    }
    // The parent has closed its own write end, so a child that exits early gives end of file here,
    // not a full timeout.
    const std::string number = readDisplay(fds[0]);
    ::close(fds[0]);
    // A constructor that throws runs no destructor, so the child is killed and reaped here.
    if (number.empty()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (no display reported within 20 s)");
    }
    display_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace test
