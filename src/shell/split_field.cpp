/*
 * Copies the front field out before erasing it and its separator from source, so "a~" leaves
 * source empty.
 */
#include "shell/split_field.h"

namespace zuv::shell {

void SplitField(std::string& source, char separator, std::string& field) {
    const std::size_t at = source.find(separator);
    if (at == std::string::npos) {
        field = source;
        return;
    }
    field = source.substr(0, at);
    source.erase(0, at + 1);
}

}  // namespace zuv::shell
