#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

struct ILogSink {
    virtual ~ILogSink();
    virtual void Write(LogLevel level, std::string_view message, const Object* context) = 0;
};

// Main thread only, like the rest of the engine.
class Log {
  public:
    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);

    // The sink is not owned; nullptr restores the default stderr sink.
    static void SetSink(ILogSink* sink);
    static ILogSink& Sink();
};

// One line per entry: "[warning] message (context: name)".
class StreamLogSink : public ILogSink {
  public:
    // Defaults to std::cerr.
    StreamLogSink();
    explicit StreamLogSink(std::ostream& out);

    void Write(LogLevel level, std::string_view message, const Object* context) override;

  private:
    std::ostream& out_;
};

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string contextName;  // empty without a context
};

class CapturingLogSink : public ILogSink {
  public:
    // Entries are also passed on to forwardTo when it is given.
    explicit CapturingLogSink(ILogSink* forwardTo = nullptr) : forwardTo_(forwardTo) {}

    void Write(LogLevel level, std::string_view message, const Object* context) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    // True when some message contains substring (and has the given level, when one is given).
    bool Contains(std::string_view substring, std::optional<LogLevel> level = {}) const;
    int Count(LogLevel level) const;

  private:
    ILogSink* forwardTo_;
    std::vector<LogEntry> entries_;
};

// Captures everything logged while it lives, then puts the previous sink back.
class ScopedLogCapture : public CapturingLogSink {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture() override;
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  private:
    ILogSink* previous_;
};

}  // namespace eng
