#pragma once
// Which copy of a content file to use when the cache and the built-in content both have one.
#include <optional>
#include <string>

#include "state/records/parse_json.h"

namespace glim {

// The side that wins when both copies carry the same version.
enum class OnEqualVersion { KeepBuiltin, KeepCached };

// A missing copy is never chosen while the other exists; otherwise the higher `version`,
// and on a tie the side the file's rule prefers.
template <class Record>
std::optional<Record> NewestCopy(std::optional<Record> cached, std::optional<Record> builtin,
                                 OnEqualVersion tie) {
    if (!cached) return builtin;
    if (!builtin) return cached;
    if (cached->version == builtin->version) {
        return tie == OnEqualVersion::KeepCached ? cached : builtin;
    }
    return cached->version > builtin->version ? cached : builtin;
}

// The record of a copy's text; nothing for a missing, empty or unreadable copy (logged).
template <class Record>
std::optional<Record> ReadCopy(const std::optional<std::string>& text, const std::string& what) {
    if (!text || text->empty()) return std::nullopt;
    Record record;
    if (!ParseJson(*text, record, what)) return std::nullopt;
    return record;
}

}  // namespace glim
