#include "engine/base/redacted_url.hpp"

namespace eng {

namespace {

constexpr std::string_view kHidden = "***";

// "a=1&b&c=3" -> "a=***&***&c=***": a part without "=" may be a bare token.
std::string redactedParameters(std::string_view parameters) {
    std::string out;
    for (std::size_t at = 0; at <= parameters.size();) {
        std::size_t end = parameters.find('&', at);
        if (end == std::string_view::npos) end = parameters.size();
        const std::string_view part = parameters.substr(at, end - at);
        // Only the first "=" splits, so "a=b=c" becomes "a=***".
        if (const std::size_t equals = part.find('='); equals != std::string_view::npos) out.append(part.substr(0, equals + 1));
        // An empty part, as in "a=1&&b=2", keeps its "&" but gets no mask.
        if (!part.empty()) out.append(kHidden);
        if (end < parameters.size()) out += '&';
        at = end + 1;
    }
    return out;
}

} // namespace

std::string redactedUrl(std::string_view url) {
    std::string out;
    std::size_t at = 0;
    if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        const std::size_t hostStart = scheme + 3;
        std::size_t authorityEnd = url.find_first_of("/?#", hostStart);
        if (authorityEnd == std::string_view::npos) authorityEnd = url.size();
        out.append(url.substr(0, hostStart));
        const std::string_view authority = url.substr(hostStart, authorityEnd - hostStart);
        // The last "@" ends the user info, so a password that itself holds "@" is hidden whole:
        // "u:p@q@h" gives "***@h".
        if (const std::size_t userEnd = authority.rfind('@'); userEnd != std::string_view::npos) {
            out.append(kHidden);
            out.append(authority.substr(userEnd));
        } else {
            out.append(authority);
        }
        at = authorityEnd;
    }
    const std::size_t query = url.find_first_of("?#", at);
    out.append(url.substr(at, query == std::string_view::npos ? std::string_view::npos : query - at));
    if (query == std::string_view::npos) return out;
    // When "#" comes first, this finds the same position as `query`; the "?" branch is then
    // skipped and a later "?" counts as fragment text.
    const std::size_t fragment = url.find('#', query);
    if (url[query] == '?') {
        out += '?';
        const std::size_t end = fragment == std::string_view::npos ? url.size() : fragment;
        out.append(redactedParameters(url.substr(query + 1, end - query - 1)));
    }
    if (fragment != std::string_view::npos) {
        out += '#';
        out.append(redactedParameters(url.substr(fragment + 1)));
    }
    return out;
}

} // namespace eng
