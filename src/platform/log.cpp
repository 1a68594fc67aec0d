#include "platform/log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace plat {

spdlog::logger& Log() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>(
            "glimmora", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

LogCapture::LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096)) {
    sink_->set_pattern("[%l] %v");
    Log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Log().sinks();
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
