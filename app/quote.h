// Quoting of user-typed text in messages: in single quotes, control characters escaped so a message stays one line.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string Quote(std::string_view text);

}  // namespace app
