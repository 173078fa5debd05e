/*
 * Keeps registry keys as a tree of maps in which each key owns its subkeys. Lookup, creation and
 * deletion split the path first and then walk down from root_, upper-casing each component to
 * match the map keys, while the name fields keep the spelling for Listing. String and DWORD
 * setters and getters share one Value record, whose isDword flag says which field counts. Setting
 * a value does not create its key, so CreateKey must come first for anything but the root.
 */
#include "sys/memory/registry_tree.h"

#include <cstdio>
#include <utility>

#include "sys/ascii.h"

namespace zuv::sys {

namespace {

// The components of a key path; nothing when one is empty.
std::optional<std::vector<std::string>> SplitKeyPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string trimmed = path;
    // Only one trailing separator is dropped: "a\b\" gives a and b, while "a\b\\" still ends in an
    // empty component and is refused.
    if (trimmed.ends_with("\\")) trimmed.pop_back();
    // An empty path or a lone "\" gives an empty list, which the callers take as the root.
    if (trimmed.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = trimmed.find('\\', start);
        std::string part = trimmed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty()) return std::nullopt;
        parts.push_back(std::move(part));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

const RegistryTree::Key* RegistryTree::Find(const std::string& path) const {
    const auto parts = SplitKeyPath(path);
    if (!parts) return nullptr;
    const Key* key = &root_;
    for (const std::string& part : *parts) {
        const auto found = key->subkeys.find(UpperAscii(part));
        if (found == key->subkeys.end()) return nullptr;
        key = found->second.get();
    }
    return key;
}

RegistryTree::Key* RegistryTree::Find(const std::string& path) {
    // as_const picks the const overload; without it this function would call itself forever. The
    // cast back is allowed because this object is not const here.
    return const_cast<Key*>(std::as_const(*this).Find(path));
}

Error RegistryTree::CreateKey(const std::string& path) {
    const auto parts = SplitKeyPath(path);
    if (!parts) return Error::InvalidName;
    Key* key = &root_;
    for (const std::string& part : *parts) {
        // A missing name gets an empty pointer here, filled below. An existing key keeps its first
        // spelling, values and subkeys.
        auto& slot = key->subkeys[UpperAscii(part)];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->name = part;
        }
        key = slot.get();
    }
    return Error::None;
}

Error RegistryTree::SetValue(const std::string& path, Value value) {
    Key* key = Find(path);
    if (!key) return Error::FileNotFound;
    // An existing value is replaced whole, so its type and spelling can change too.
    key->values[UpperAscii(value.name)] = std::move(value);
    return Error::None;
}

Error RegistryTree::SetString(const std::string& path, const std::string& name, const std::string& text) {
    Value value;
    value.name = name;
    value.text = text;
    return SetValue(path, std::move(value));
}

Error RegistryTree::SetDword(const std::string& path, const std::string& name, std::uint32_t number) {
    Value value;
    value.name = name;
    value.isDword = true;
    value.number = number;
    return SetValue(path, std::move(value));
}

Error RegistryTree::DeleteKey(const std::string& path) {
    const auto parts = SplitKeyPath(path);
    if (!parts) return Error::InvalidName;
    // The root has no parent map to be erased from.
    if (parts->empty()) return Error::AccessDenied;
    Key* parent = &root_;
    for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
        const auto found = parent->subkeys.find(UpperAscii((*parts)[i]));
        if (found == parent->subkeys.end()) return Error::FileNotFound;
        parent = found->second.get();
    }
    // Erasing the entry destroys the key with its whole subtree, so pointers to those keys or
    // their values dangle afterwards.
    return parent->subkeys.erase(UpperAscii(parts->back())) == 0 ? Error::FileNotFound : Error::None;
}

const RegistryTree::Value* RegistryTree::FindValue(const std::string& path, const std::string& name) const {
    const Key* key = Find(path);
    if (!key) return nullptr;
    const auto found = key->values.find(UpperAscii(name));
    return found == key->values.end() ? nullptr : &found->second;
}

std::optional<std::string> RegistryTree::GetString(const std::string& path, const std::string& name) const {
    const Value* value = FindValue(path, name);
    if (!value || value->isDword) return std::nullopt;
    return value->text;
}

std::optional<std::uint32_t> RegistryTree::GetDword(const std::string& path, const std::string& name) const {
    const Value* value = FindValue(path, name);
    if (!value || !value->isDword) return std::nullopt;
    return value->number;
}

void RegistryTree::List(const Key& key, const std::string& prefix, std::vector<std::string>& lines) {
    for (const auto& [upper, value] : key.values) {
        if (value.isDword) {
            char number[16];
            // Eight digits, zero-padded: 255 is listed as 000000ff.
            std::snprintf(number, sizeof number, "%08x", static_cast<unsigned>(value.number));
            lines.push_back(prefix + "\\" + value.name + "=dword:" + number);
        } else {
            lines.push_back(prefix + "\\" + value.name + "=" + value.text);
        }
    }
    for (const auto& [upper, subkey] : key.subkeys) {
        // The root's prefix is empty, so top-level keys start without a "\". A key with no values
        // adds no line of its own.
        List(*subkey, prefix.empty() ? subkey->name : prefix + "\\" + subkey->name, lines);
    }
}

std::vector<std::string> RegistryTree::Listing() const {
    std::vector<std::string> lines;
    List(root_, "", lines);
    return lines;
}

}  // namespace zuv::sys
