/*
 * Sends log messages to one process-wide sink, looked up again for each message. The Log functions
 * go through the local Write to Log::Sink(), which falls back to a stderr stream sink when none is
 * set. ScopedLogCapture installs itself in that same slot and puts the earlier sink back when
 * destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <iostream>

#include "engine/object/object.h"

namespace eng {

namespace {

// Built on first use, so a message logged during another file's static initialization still finds
// a sink.
StreamLogSink& DefaultSink() {
    static StreamLogSink sink;
    return sink;
}

// Null selects the default sink. The pointer is not owned, so an installed sink must be replaced
// before it is destroyed.
ILogSink* currentSink = nullptr;

void Write(LogLevel level, std::string_view message, const Object* context) {
    Log::Sink().Write(level, message, context);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

ILogSink::~ILogSink() = default;

void Log::Debug(std::string_view message, const Object* context) {
    Write(LogLevel::Debug, message, context);
}
void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::SetSink(ILogSink* sink) {
    currentSink = sink;
}

ILogSink& Log::Sink() {
    return currentSink != nullptr ? *currentSink : DefaultSink();
}

StreamLogSink::StreamLogSink() : StreamLogSink(std::cerr) {}

StreamLogSink::StreamLogSink(std::ostream& out) : out_(out) {}

void StreamLogSink::Write(LogLevel level, std::string_view message, const Object* context) {
    // Built first and written once, so a line is never split by another writer.
    std::string line;
    line.reserve(message.size() + 16);
    line += '[';
    line += LogLevelName(level);
    line += "] ";
    line += message;
    if (context != nullptr) {
        line += " (context: ";
        line += context->Name();
        line += ')';
    }
    line += '\n';
    // The flush makes each line visible at once, even on a buffered stream.
    out_ << line << std::flush;
}

// Copies the message and the context's name, so an entry stays valid after the caller's text and
// object are gone.
void CapturingLogSink::Write(LogLevel level, std::string_view message, const Object* context) {
    entries_.push_back(
        LogEntry{level, std::string(message), context != nullptr ? context->Name() : std::string()});
    if (forwardTo_ != nullptr) {
        forwardTo_->Write(level, message, context);
    }
}

// The search is case-sensitive, and an empty substring matches every entry of the wanted level.
bool CapturingLogSink::Contains(std::string_view substring, std::optional<LogLevel> level) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
        return (!level || entry.level == *level) && entry.message.find(substring) != std::string::npos;
    });
}

int CapturingLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [level](const LogEntry& entry) { return entry.level == level; }));
}

// Passes no forward sink to the base, so captured messages do not reach the previous one.
ScopedLogCapture::ScopedLogCapture() : previous_(&Log::Sink()) {
    Log::SetSink(this);
}

// Nested captures must end in reverse order, or a finished one would be put back as the current
// sink.
ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(previous_);
}

}  // namespace eng
