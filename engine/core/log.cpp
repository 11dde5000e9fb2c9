/*
 * Filters messages by level, escapes control characters and hands each accepted line to stderr and
 * the registered sinks. One LogState, made on first use, holds the level, the stderr switch and
 * the sink list beside a mutex. LogCapture is a client of this: it registers a sink that gathers
 * the lines.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/strings.h"

namespace eng {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    // One event, one line: text from outside (a typed name, a download) cannot split it or forge another.
    const std::string line = Strings::EscapeControls(message);
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Emit makes the same test, but Write is public and can be called without it.
        if (level < s.level) return;
        if (s.toStderr) std::fprintf(stderr, "feltline %s: %s\n", LevelName(level), line.c_str());
        // Copying the list lets the sinks run after the mutex is released, so a sink that logs or
        // removes itself does not deadlock.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetLevel(LogLevel minimum) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().level = minimum;
}

LogLevel Log::Level() { return State().level; }

int Log::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(State().mutex);
    const int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    auto& v = State().sinks;
    // Ids are handed out once, so the search ends at the first match; an unknown id changes
    // nothing.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            v.erase(it);
            break;
        }
}

void Log::SetStderr(bool on) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().toStderr = on;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it.
    id_ = Log::AddSink([this](LogLevel, const std::string& m) {
        text_ += m;
        text_ += '\n';
        ++count_;
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

}  // namespace eng
