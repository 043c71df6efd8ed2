#include "curl_setup.hpp"

#include <mutex>

#include <curl/curl.h>

namespace eng {

void setUpCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace eng
