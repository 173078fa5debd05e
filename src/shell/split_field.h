// Taking the fields of a script entry off its front, one at a time.
#pragma once

#include <string>

namespace zuv::shell {

// field := the text before the first separator, source := the text after
// it. Without a separator, field := the whole source and the source stays
// as it is, so asking for more fields than an entry has yields its last
// field again.
void SplitField(std::string& source, char separator, std::string& field);

}  // namespace zuv::shell
