/*
 * Splits each version text at its dots into pieces of a leading number and the text after it, then
 * walks both lists in step until a pair differs. The pieces hold views into the caller's strings,
 * so those must outlive the comparison.
 */
#include "state/version_compare.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace glim {

namespace {

struct Piece {
    uint64_t number = 0;
    std::string_view rest;
};

std::vector<Piece> Split(std::string_view text) {
    std::vector<Piece> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        Piece piece;
        size_t digits = 0;
        while (digits < part.size() && std::isdigit(static_cast<unsigned char>(part[digits]))) {
            // Absurdly long numbers saturate instead of wrapping round.
            const uint64_t next = piece.number * 10 + static_cast<uint64_t>(part[digits] - '0');
            piece.number = next / 10 == piece.number ? next : UINT64_MAX;
            ++digits;
        }
        piece.rest = part.substr(digits);
        pieces.push_back(piece);
        // An empty text still yields one piece of number 0, and so does the end of "1.", which
        // makes "1." equal to "1".
        if (end == text.size()) break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    const std::vector<Piece> left = Split(a);
    const std::vector<Piece> right = Split(b);
    const size_t count = left.size() > right.size() ? left.size() : right.size();
    for (size_t i = 0; i < count; ++i) {
        const Piece l = i < left.size() ? left[i] : Piece{};
        const Piece r = i < right.size() ? right[i] : Piece{};
        if (l.number != r.number) return l.number < r.number ? -1 : 1;
        // Text is compared only when the numbers tie, and no text sorts first: "1.2" is older than
        // "1.2b".
        if (const int c = l.rest.compare(r.rest); c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace glim
