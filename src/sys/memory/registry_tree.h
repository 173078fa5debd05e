// The registry of the memory machine below HKEY_LOCAL_MACHINE: keys and
// value names compared without regard to case, string and DWORD values.
// Key paths are "a\b\c"; a trailing "\" does not count, an empty component
// makes the path invalid.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sys/system.h"

namespace zuv::sys {

class RegistryTree {
public:
    // Each returns Error::None on success.
    Error CreateKey(const std::string& path);
    Error SetString(const std::string& path, const std::string& name, const std::string& value);
    Error SetDword(const std::string& path, const std::string& name, std::uint32_t value);
    Error DeleteKey(const std::string& path);

    // Empty when the key or the value is missing or the value has the other type.
    std::optional<std::string> GetString(const std::string& path, const std::string& name) const;
    std::optional<std::uint32_t> GetDword(const std::string& path, const std::string& name) const;

    std::vector<std::string> Listing() const;

private:
    struct Value {
        std::string name;
        bool isDword = false;
        std::string text;
        std::uint32_t number = 0;
    };
    struct Key {
        std::string name;
        std::map<std::string, std::unique_ptr<Key>> subkeys;  // by upper-cased name
        std::map<std::string, Value> values;                  // by upper-cased name
    };

    const Key* Find(const std::string& path) const;
    Key* Find(const std::string& path);
    const Value* FindValue(const std::string& path, const std::string& name) const;
    Error SetValue(const std::string& path, Value value);
    static void List(const Key& key, const std::string& prefix, std::vector<std::string>& lines);

    Key root_;
};

}  // namespace zuv::sys
