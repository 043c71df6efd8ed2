#pragma once

namespace eng {

// Sets libcurl up once for the whole program; call on the main thread before the first
// handle is made.
void setUpCurl();

} // namespace eng
