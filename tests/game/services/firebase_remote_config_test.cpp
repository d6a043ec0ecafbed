#include "game/services/firebase_remote_config.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace quellon::Vantrel::Support::RemoteConfig::Providers {
namespace {

// Every lookup of the provider, through the base as the parameter store asks, with a value set before.
TEST(FirebaseRemoteConfigTest, AnswersNoLookupAndLeavesEachValueAtItsTypesDefault) {
    FirebaseRemoteConfig provider;
    const RemoteConfigBase& remote = provider;
    std::string text = "set";
    bool flag = true;
    std::int32_t number = 7;
    std::int64_t wide = 7;
    float real = 7.0f;
    double precise = 7.0;
    std::any object = 7;

    EXPECT_FALSE(remote.TryGetValue("Price", text));
    EXPECT_FALSE(remote.TryGetValue("Price", flag));
    EXPECT_FALSE(remote.TryGetValue("Price", number));
    EXPECT_FALSE(remote.TryGetValue("Price", wide));
    EXPECT_FALSE(remote.TryGetValue("Price", real));
    EXPECT_FALSE(remote.TryGetValue("Price", precise));
    EXPECT_FALSE(remote.TryGetValue("Price", object));

    EXPECT_EQ(text, "");
    EXPECT_FALSE(flag);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(wide, 0);
    EXPECT_EQ(real, 0.0f);
    EXPECT_EQ(precise, 0.0);
    EXPECT_FALSE(object.has_value());
    EXPECT_TRUE(remote.GetRemoteKeys().empty());
    EXPECT_FALSE(remote.HasStronglyTypedKeyControl());
}

// The base reports on its own event; the provider's listeners are on the provider's, so they hear its
// time-out but not its Initialize, which goes to the base.
TEST(FirebaseRemoteConfigTest, ListenersHearTheTimeOutButNotTheInitialisationTheBaseReports) {
    std::vector<std::string> heard;
    RemoteConfigBase base;
    const auto baseListener =
        base.OnDone().Subscribe([&](bool fetched) { heard.push_back(fetched ? "base true" : "base false"); });
    FirebaseRemoteConfig provider;
    RemoteConfigBase& remote = provider;
    const auto providerListener = remote.OnDone().Subscribe(
        [&](bool fetched) { heard.push_back(fetched ? "provider true" : "provider false"); });

    base.Initialize();
    remote.Initialize(true, 3);
    EXPECT_EQ(heard, std::vector<std::string>{"base false"});

    eng::ScopedLogCapture log;
    provider.OnTimeOut("connection");
    EXPECT_EQ(heard, (std::vector<std::string>{"base false", "provider false"}));
    EXPECT_TRUE(log.Contains("[RemoteConfig] Timeout.", eng::LogLevel::Info));
    EXPECT_FALSE(provider.IsInitialized());
}

}  // namespace
}  // namespace quellon::Vantrel::Support::RemoteConfig::Providers
