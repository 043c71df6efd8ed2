/*
 * Builds the version text, adding the commit in brackets only when one is known.
 */
#include "app/version.hpp"

namespace skyshift {

std::string versionText() {
    std::string text = "skyshift " + std::string(versionNumber());
    if (!buildCommit().empty()) text += " (commit " + std::string(buildCommit()) + ")";
    return text;
}

} // namespace skyshift
