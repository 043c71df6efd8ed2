#pragma once

#include <string>

#include "common/headless_world.hpp"
#include "common/loopback_server.hpp"

namespace test {

// A copy of the project's content in `content` whose promotion templates ask `descriptorUrl`.
void pointPromotionAt(const TempDir& content, const std::string& descriptorUrl);

// Serves the sample under content/promo/sample of `content` on `server` at /sample/..., with its
// icon addresses moved to the server.
void servePromotionSample(const TempDir& content, LoopbackServer& server);

} // namespace test
