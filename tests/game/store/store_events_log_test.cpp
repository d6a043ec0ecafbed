/*
 * Raises the store's events under a recording log and checks the JSON lines it writes. The types
 * are registered first, then the log is created over them and the events are registered with it,
 * so raising comes last. Each line is parsed and reduced to its event name and compact arguments.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/type_registry.h"
#include "engine/events/event_log.h"
#include "game/game_types.h"
#include "game/store/store_system.h"

namespace quellon::store_testing {
namespace events_log_test {
namespace {

using ::testing::ElementsAre;
using Vantrel::Store::StoreSystem;

// Event name and arguments of each line of a recording run.
TEST(StoreEventLog, TheSevenEventsAreRecordedWithTheirArguments) {
    eng::TypeRegistry types;
    Vantrel::RegisterAllTypes(types);
    std::ostringstream out;
    {
        // The inner block destroys the log before the stream is read, while out and types,
        // declared outside, outlive it.
        eng::EventLog log(out, types);
        Vantrel::RegisterAllEvents(log);
        StoreSystem::OnStoreClicked.Raise();
        StoreSystem::OnPurchaseEvent.Raise();
        StoreSystem::OnStoreIsReady.Raise();
        StoreSystem::OnStoreIsReadyForGUI.Raise();
        StoreSystem::OnSkinEquiped.Raise("Ball Red");
        StoreSystem::OnPlayRandomUnlockAnimation.Raise("Shooter Cap");
        StoreSystem::OnUpdateSkinCamera.Raise(SkinTypes::PoolSkin);
        // The same event a second time, now with an empty optional, which must be written as null.
        // Seven events thus give eight lines.
        StoreSystem::OnUpdateSkinCamera.Raise(std::nullopt);
    }
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        // ordered_json keeps the keys in written order, so dump() gives text that can be compared
        // exactly.
        const auto parsed = nlohmann::ordered_json::parse(line);
        lines.push_back(parsed["event"].get<std::string>() + " " + parsed["args"].dump());
    }
    EXPECT_THAT(lines, ElementsAre("StoreSystem.OnStoreClicked {}", "StoreSystem.OnPurchaseEvent {}",
                                   "StoreSystem.OnStoreIsReady {}", "StoreSystem.OnStoreIsReadyForGUI {}",
                                   R"(StoreSystem.OnSkinEquiped {"skinName":"Ball Red"})",
                                   R"(StoreSystem.OnPlayRandomUnlockAnimation {"skinName":"Shooter Cap"})",
                                   R"(StoreSystem.OnUpdateSkinCamera {"skinType":"PoolSkin"})",
                                   R"(StoreSystem.OnUpdateSkinCamera {"skinType":null})"));
}

}  // namespace
}  // namespace events_log_test
}  // namespace quellon::store_testing
