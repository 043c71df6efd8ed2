#include "engine/base/redacted_url.hpp"

#include <gtest/gtest.h>

TEST(RedactedUrl, CredentialsAndParameterValuesAreHiddenTheRestStays) {
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"http://127.0.0.1:8080/events", "http://127.0.0.1:8080/events"},
        {"https://user:pass@host/p", "https://***@host/p"},
        {"https://token@host:443", "https://***@host:443"},
        {"https://a@b@host/x@y", "https://***@host/x@y"}, // '@' in the path is not userinfo
        {"http://host/p?token=abc&x=1", "http://host/p?token=***&x=***"},
        {"http://host/p?abcdef", "http://host/p?***"},
        {"http://host/p?a=&&b=2&", "http://host/p?a=***&&b=***&"},
        {"http://host?key=1#access_token=z", "http://host?key=***#access_token=***"},
        {"http://host/p#frag", "http://host/p#***"},
        {"http://u:p@host?t=1", "http://***@host?t=***"},
        {"not a url?secret=1", "not a url?secret=***"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::redactedUrl(c.url), c.logged) << c.url;
}
