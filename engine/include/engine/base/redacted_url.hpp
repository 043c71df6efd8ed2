#pragma once

#include <string>
#include <string_view>

namespace eng {

// `url` as it may be written to a log: a user name and password before the host, and the
// value of every query and fragment parameter, become "***", so that credentials and tokens
// in an address never reach the log. The scheme, host, port, path and parameter names stay.
//   "https://user:pw@host/p?token=abc&x=1" -> "https://***@host/p?token=***&x=***"
std::string redactedUrl(std::string_view url);

} // namespace eng
