/*
 * Routes engine messages through one logger that rewrites a line where needed before its sinks see
 * it, and lets a scope record the result. EscapingLogger asks NeedsEscape and forwards most simply
 * the lines that need no change; the others are rebuilt by Escaped, which Excerpt shares. Both
 * helpers rely on Utf8Sequence and Invisible, so a change there affects the test and the rewriting
 * alike. LogCapture hooks a ring buffer into the same logger and therefore sees lines after
 * escaping.
 */
#include "platform/log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace plat {

namespace {
std::string Escaped(std::string_view text, size_t max_bytes, bool double_backslash);
bool NeedsEscape(std::string_view text, size_t max_bytes);

// Every line passes one door: whatever a message quotes, it reaches the sinks as one line of at
// most kMaxLineBytes, its control and invisible direction characters escaped.
class EscapingLogger : public spdlog::logger {
  public:
    using spdlog::logger::logger;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!NeedsEscape({msg.payload.data(), msg.payload.size()}, kMaxLineBytes)) {
            spdlog::logger::sink_it_(msg);
            return;
        }
        // Backslashes stay single here, since a message may already quote Excerpt() output whose
        // escapes would otherwise be doubled.
        const std::string text =
            Escaped({msg.payload.data(), msg.payload.size()}, kMaxLineBytes, false);
        spdlog::details::log_msg safe = msg;
        // The payload is only a view, so `text` has to live until the sinks have run.
        safe.payload = text;
        spdlog::logger::sink_it_(safe);
    }
};
}  // namespace

spdlog::logger& Log() {
    // Built on the first call; the language runs this initialiser once even when threads race for
    // it.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<EscapingLogger>(
            "glimmora", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

namespace {

// Length of the UTF-8 sequence starting at `s` (its code point in `cp`), 0 when it is not one.
size_t Utf8Sequence(std::string_view s, uint32_t* cp) {
    // `s` must not be empty, as the lead byte is read unchecked; both callers loop only while
    // input is left.
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    size_t len = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xe  ? 3
                 : (lead >> 3) == 0x1e ? 4
                                       : 0;
    if (len == 0 || len > s.size()) return 0;
    // Keeps the payload bits of the lead byte: for three bytes the mask is 0x0f, so e2 80 ae
    // starts as 0x2 and ends as 0x202e.
    uint32_t v = len == 1 ? lead : lead & (0x7f >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xc0) != 0x80) return 0;
        v = (v << 6) | (b(i) & 0x3f);
    }
    // Indexed by length: a value below its entry is an overlong form, such as c0 af for '/', and
    // is rejected.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kSmallest[len] || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff)) return 0;
    *cp = v;
    return len;
}

// Characters that change how a terminal or an editor shows the rest of the line.
bool Invisible(uint32_t cp) {
    // Newline and tab fall in the first range, so a message of several lines becomes one line with
    // \x0a in it.
    return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x61c ||
           (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202e) ||
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xfeff;
}

bool NeedsEscape(std::string_view text, size_t max_bytes) {
    // Length alone is reason enough, because the cutting happens in Escaped.
    if (text.size() > max_bytes) return true;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        const size_t len = Utf8Sequence(text.substr(i), &cp);
        if (len == 0 || Invisible(cp)) return true;
        i += len;
    }
    return false;
}

std::string Escaped(std::string_view text, size_t max_bytes, bool double_backslash) {
    std::string out;
    size_t i = 0;
    // The limit counts input bytes and is tested between sequences, so a character starting below
    // it is taken whole.
    while (i < text.size() && i < max_bytes) {
        uint32_t cp = 0;
        const size_t len = Utf8Sequence(text.substr(i), &cp);
        if (len == 0) {
            // Only the one bad byte is consumed, so decoding picks up again at the next byte.
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[i]));
            ++i;
        } else if (Invisible(cp)) {
            out += cp < 0x80 ? fmt::format("\\x{:02x}", cp) : fmt::format("\\u{:04x}", cp);
            i += len;
        } else if (cp == '\\' && double_backslash) {
            out += "\\\\";
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    // 200 plain letters cut at 120 end in "... (80 more bytes)".
    if (i < text.size()) out += fmt::format("... ({} more bytes)", text.size() - i);
    return out;
}

}  // namespace

std::string Excerpt(std::string_view text, size_t max_bytes) {
    return Escaped(text, max_bytes, true);
}

// The ring holds 4096 lines; after that the oldest drop out of Lines() and Count().
LogCapture::LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096)) {
    // Needed here because the pattern set in Log() reached only the sinks present at that time.
    sink_->set_pattern("[%l] %v");
    // spdlog does not lock this list, so a capture must begin and end while no other thread is
    // logging.
    Log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Log().sinks();
    // Matches by pointer, so overlapping captures may end in any order.
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink_));
}

std::vector<std::string> LogCapture::Lines() const {
    return sink_->last_formatted();
}

size_t LogCapture::Count(std::string_view needle) const {
    size_t n = 0;
    for (const auto& line : Lines()) {
        if (line.find(needle) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace plat
