/*
 * Checks Request, an event whose handlers return a value. Ask runs the handlers in the order they
 * subscribed and gives the last one's answer in an optional, which is empty when there is no
 * handler. Subscriptions use the same tokens as events, so releasing one changes who answers next.
 */
#include "engine/events/request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(Request, EveryHandlerRunsInOrderAndTheLastAnswers) {
    Request<std::string(const std::string&)> request;
    std::vector<std::string> calls;
    // This handler runs and logs its call, but "miss" is dropped as long as a later handler
    // answers. Once the second token is released it becomes the last one.
    Subscription first = request.Subscribe([&calls](const std::string& shot) {
        calls.push_back("first:" + shot);
        return std::string("miss");
    });
    Subscription second = request.Subscribe([&calls](const std::string& shot) {
        calls.push_back("second:" + shot);
        return std::string("score");
    });

    EXPECT_EQ(request.Ask("layup"), std::optional<std::string>("score"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:layup", "second:layup"}));

    second.Release();
    EXPECT_EQ(request.Ask("dunk"), std::optional<std::string>("miss"));
}

TEST(Request, NoHandlerGivesNoAnswer) {
    Request<int(int)> request;
    // An empty optional tells "nobody answered" apart from an answer of 0.
    EXPECT_EQ(request.Ask(3), std::nullopt);

    Subscription token = request.Subscribe([](int value) { return value * 2; });
    EXPECT_EQ(request.Ask(3), std::optional<int>(6));
    token.Release();
    EXPECT_EQ(request.Ask(3), std::nullopt);
    EXPECT_TRUE(request.Empty());
}

// A falsy answer from the last handler is still the answer.
TEST(Request, LastAnswerWinsEvenWhenFalsy) {
    Request<int()> request;
    Subscription first = request.Subscribe([] { return 7; });
    Subscription second = request.Subscribe([] { return 0; });
    EXPECT_EQ(request.Ask(), std::optional<int>(0));
}

}  // namespace
}  // namespace eng
