#pragma once

#include <cstdint>

namespace postgresql {

// How many statements and scripts the links of this process have sent, each a round trip to the server: a
// measure of what an operation costs over a network.
std::int64_t RoundTrips();
// How many statements the server ran for them, those of a round trip and each script counted one by one.
std::int64_t StatementsSent();

}  // namespace postgresql
