// Watches a scene's start-up for trouble: every error logged, and every "start-up:" warning about an
// object the game looked for and did not find. A test scene that starts with either is a broken scene,
// and the fixture that built it throws, so the test fails where the scene is made instead of somewhere
// later, or not at all. Header only, so the benchmarks' scenes can use it too.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace feltline::testing {

class StartupLog {
public:
    static constexpr std::string_view kStartupWarning = "start-up: ";

    StartupLog()
        : sink_(eng::Log::AddSink([this](eng::LogLevel level, const std::string& line) {
              if (level == eng::LogLevel::Error ||
                  (level == eng::LogLevel::Warning && line.rfind(kStartupWarning, 0) == 0))
                  problems_ += line + "\n";
          })) {}
    ~StartupLog() { Stop(); }
    StartupLog(const StartupLog&) = delete;
    StartupLog& operator=(const StartupLog&) = delete;

    const std::string& problems() const { return problems_; }

    // Stops watching; throws if anything went wrong while it watched.
    void Finish(std::string_view scene) {
        Stop();
        if (!problems_.empty())
            throw std::runtime_error("the " + std::string(scene) + " did not start cleanly:\n" + problems_);
    }

private:
    void Stop() {
        if (sink_ < 0) return;
        eng::Log::RemoveSink(sink_);
        sink_ = -1;
    }

    std::string problems_;
    int sink_;
};

}  // namespace feltline::testing
