#pragma once

#include <string>
#include <string_view>

namespace skyshift {

// The project's version ("0.1"), set where the build is configured.
std::string_view versionNumber();
// The git commit the game was built from, or empty when the sources were no git checkout.
std::string_view buildCommit();
// "skyshift 0.1 (commit 0123456789ab)": what --version prints, the log's first line and what
// every analytics event of the run carries.
std::string versionText();

} // namespace skyshift
