#pragma once

#include <string>

#include <sys/types.h>

namespace test {

// An Xvfb server of this test's own. The server picks a free display itself (-displayfd), so
// tests started at the same moment never race for one, as xvfb-run -a's guess does.
class PrivateXServer {
public:
    PrivateXServer(int width, int height); // throws when the server does not come up
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& display() const { return display_; } // ":N"

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace test
