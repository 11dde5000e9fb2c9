// Logging with levels, to stderr, with a sink that tests can read.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, const std::string& message);
    static void SetLevel(LogLevel minimum);
    static LogLevel Level();
    // Adds a sink beside stderr; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Silences stderr (the sinks still see everything); for tests that provoke errors on purpose.
    static void SetStderr(bool on);

    template <class... A>
    static void Debug(const A&... parts) {
        Emit(LogLevel::Debug, parts...);
    }
    template <class... A>
    static void Info(const A&... parts) {
        Emit(LogLevel::Info, parts...);
    }
    template <class... A>
    static void Warning(const A&... parts) {
        Emit(LogLevel::Warning, parts...);
    }
    template <class... A>
    static void Error(const A&... parts) {
        Emit(LogLevel::Error, parts...);
    }

private:
    template <class... A>
    static void Emit(LogLevel level, const A&... parts) {
        if (level < Level()) return;
        std::ostringstream out;
        (out << ... << parts);
        Write(level, out.str());
    }
};

// Collects every log line while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return text_; }
    bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    int count() const { return count_; }
    void Clear() {
        text_.clear();
        count_ = 0;
    }

private:
    int id_;
    std::string text_;
    int count_ = 0;
};

}  // namespace eng
