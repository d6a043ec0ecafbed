#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace quellon::Commons::Data {
namespace {

struct KilledRun {
    std::string output;  // what the program printed before it was killed
};

// Starts the stress program on dir, kills it with SIGKILL `delay` after its first acknowledged save (so
// a slow start on a busy machine does not eat the delay), and collects its output.
KilledRun RunAndKill(const std::filesystem::path& dir, std::chrono::milliseconds delay) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(VANTREL_SAVE_STRESS, VANTREL_SAVE_STRESS, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    KilledRun run;
    char buffer[4096];
    ssize_t count = 0;
    // Bounded: a program that never saves is killed after 20 s and the test fails on its output.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (run.output.find('\n') == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        if ((count = read(pipeEnds[0], buffer, sizeof buffer)) <= 0) break;
        run.output.append(buffer, count);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, count);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) throw std::runtime_error("the stress program ended by itself: " + run.output);
    return run;
}

// The last counter the program acknowledged: the last complete line.
std::optional<std::int32_t> LastAcknowledged(const std::string& output) {
    const std::size_t end = output.rfind('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::size_t start = output.rfind('\n', end - 1);
    return std::stoi(output.substr(start == std::string::npos ? 0 : start + 1, end));
}

// A save killed at any moment, mostly in the middle of writing, must read back whole: the counter the
// program last reported as saved, or the one it was saving, with every other value matching it.
TEST(CrashSafetyTest, KillingASaveAtAnyMomentNeverLosesOrCorruptsTheSave) {
    constexpr int kRuns = 30;
    testsupport::TempDir dir;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(5, 120);
    std::int32_t acknowledged = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const KilledRun killed = RunAndKill(dir.Path(), std::chrono::milliseconds(delayMs(random)));
        if (const auto last = LastAcknowledged(killed.output)) acknowledged = *last;

        eng::ScopedLogCapture log;
        Persistence store(dir.Path());
        // No save yet reads as 0, where the program starts counting.
        const std::int32_t counter = store.GetData<std::int32_t>(CommonData::LevelIndex, 0);
        EXPECT_EQ(log.Entries().size(), 0u) << log.Entries().front().message;
        ASSERT_TRUE(counter == acknowledged || counter == acknowledged + 1)
            << "read " << counter << ", last acknowledged " << acknowledged;
        if (counter > 0) {
            EXPECT_EQ(store.GetData<std::int32_t>(CommonData::SoftCurrency, -1), counter * 2);
            EXPECT_EQ(*store.GetData<std::string>(CommonData::Player, nullptr),
                      "player-" + std::to_string(counter));
            EXPECT_EQ(store.GetData<IntMap>(3, nullptr)->at(counter % 50), counter);
        }
        acknowledged = counter;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        }
    }
    EXPECT_GT(acknowledged, 0) << "the program never got to save";
}

}  // namespace
}  // namespace quellon::Commons::Data
